#pragma once

// The chi-square statistic and its upper tail probability, for the fairness
// tests.

#include <cmath>
#include <stdexcept>
#include <vector>

// P(X >= x) for X chi-square distributed with k degrees of freedom: the
// regularized upper incomplete gamma function Q(k/2, x/2), by its series
// below a + 1 and by its continued fraction above.
inline double ChiSquareUpperTail(double x, double k) {
  const double a = k / 2.0;
  const double z = x / 2.0;
  if (z <= 0) return 1.0;
  const double logPrefix = a * std::log(z) - z - std::lgamma(a);
  if (z < a + 1.0) {
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n < 100000; ++n) {
      term *= z / (a + n);
      sum += term;
      if (term < sum * 1e-15) break;
    }
    return 1.0 - sum * std::exp(logPrefix);
  }
  // Lentz's method for the continued fraction of Q.
  constexpr double kTiny = 1e-300;
  double b = z + 1.0 - a;
  double c = 1.0 / kTiny;
  double d = 1.0 / b;
  double h = d;
  for (int n = 1; n < 100000; ++n) {
    const double an = -n * (n - a);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    const double delta = d * c;
    h *= delta;
    if (std::fabs(delta - 1.0) < 1e-15) break;
  }
  return std::exp(logPrefix) * h;
}

// Sum over the cells of (observed - expected)^2 / expected.
inline double ChiSquare(const std::vector<double>& observed, const std::vector<double>& expected) {
  if (observed.size() != expected.size()) throw std::invalid_argument("cell counts differ");
  double statistic = 0;
  for (std::size_t i = 0; i < observed.size(); ++i) {
    const double d = observed[i] - expected[i];
    statistic += d * d / expected[i];
  }
  return statistic;
}
