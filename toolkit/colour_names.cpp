/*
 * Puts a colour into words by finding the table entry that looks nearest to it. ColourName turns
 * the colour and each entry into CIELAB with LabFromColour, measures the distance between them
 * with Ciede2000 and keeps the smallest. SpokenColour adds the hex value, so that two colours
 * sharing a name can still be told apart. Only red, green and blue count; alpha is ignored.
 */
#include "colour_names.h"

#include <QColor>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

struct NamedColour {
  const char* name;
  // Red is in the highest of the three bytes, as QColor::fromRgb takes it: the reverse of the
  // values in color_value.h, where 255 is pure red.
  unsigned rgb;
};

// Each name at the colour most people give it; between two entries a colour
// takes the name it looks nearer to. The greys, the primaries and their
// mixes at full strength are named as they are commonly called.
constexpr std::array kNames{
    NamedColour{"black", 0x000000},        NamedColour{"dark grey", 0x404040},
    NamedColour{"grey", 0x808080},         NamedColour{"light grey", 0xc0c0c0},
    NamedColour{"white", 0xffffff},        NamedColour{"red", 0xff0000},
    NamedColour{"dark red", 0x8b0000},     NamedColour{"maroon", 0x5c0a1e},
    NamedColour{"pink", 0xffc0cb},         NamedColour{"hot pink", 0xff69b4},
    NamedColour{"rose", 0xff007f},         NamedColour{"salmon", 0xfa8072},
    NamedColour{"coral", 0xff7f50},        NamedColour{"orange", 0xff8000},
    NamedColour{"peach", 0xffcba4},        NamedColour{"brown", 0x8b4513},
    NamedColour{"dark brown", 0x4a2c12},   NamedColour{"tan", 0xd2b48c},
    NamedColour{"beige", 0xf5f5dc},        NamedColour{"cream", 0xfffdd0},
    NamedColour{"gold", 0xffd700},         NamedColour{"yellow", 0xffff00},
    NamedColour{"light yellow", 0xffffa0}, NamedColour{"olive", 0x808000},
    NamedColour{"dark olive", 0x4b5320},   NamedColour{"yellow green", 0x9acd32},
    NamedColour{"lime green", 0x80ff00},   NamedColour{"bright green", 0x00ff00},
    NamedColour{"green", 0x00a000},        NamedColour{"dark green", 0x006400},
    NamedColour{"light green", 0x90ee90},  NamedColour{"mint green", 0x98ff98},
    NamedColour{"sea green", 0x2e8b57},    NamedColour{"teal", 0x008080},
    NamedColour{"turquoise", 0x40e0d0},    NamedColour{"cyan", 0x00ffff},
    NamedColour{"light cyan", 0xb0ffff},   NamedColour{"sky blue", 0x87ceeb},
    NamedColour{"light blue", 0xadd8e6},   NamedColour{"blue", 0x0000ff},
    NamedColour{"royal blue", 0x4169e1},   NamedColour{"navy blue", 0x000080},
    NamedColour{"indigo", 0x4b0082},       NamedColour{"purple", 0x800080},
    NamedColour{"violet", 0x8f00ff},       NamedColour{"lavender", 0xb9a0e6},
    NamedColour{"lilac", 0xc8a2c8},        NamedColour{"magenta", 0xff00ff},
    NamedColour{"plum", 0x8e4585},         NamedColour{"mauve", 0xb07090},
    NamedColour{"khaki", 0xc3b091},        NamedColour{"slate blue", 0x5a5a8c},
    NamedColour{"slate grey", 0x708090},   NamedColour{"dark blue", 0x003366},
};

// Undoes sRGB's transfer curve for a channel from 0 to 1; the XYZ matrix holds only for linear
// light.
double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// CIELAB's f, with the linear part below (6/29)^3.
double LabF(double t) {
  constexpr double kEpsilon = 216.0 / 24389.0;
  constexpr double kKappa = 24389.0 / 27.0;
  // Both branches give 6/29 at the threshold, so the curve has no jump there.
  return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

double Degrees(double radians) {
  // atan2 gives -180 to 180, while the hue formulas below count from 0 to 360: -90 becomes 270.
  const double degrees = radians * 180.0 / std::numbers::pi;
  return degrees < 0 ? degrees + 360.0 : degrees;
}

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

}  // namespace

Lab LabFromColour(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  const double r = Linear(rgb.redF());
  const double g = Linear(rgb.greenF());
  const double b = Linear(rgb.blueF());
  // sRGB's primaries to XYZ, each over D65's white.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  // White's Y is 1 already, so only x and z are divided.
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = LabF(x);
  const double fy = LabF(y);
  const double fz = LabF(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double Ciede2000(const Lab& one, const Lab& other) {
  const auto seventh = [](double c) { return std::pow(c, 7.0); };
  const double kPow25 = seventh(25.0);
  const double chromaMean = (std::hypot(one.a, one.b) + std::hypot(other.a, other.b)) / 2.0;
  // Stretches the a axis for colours near grey: g is 0.5 at no chroma and falls towards 0 as
  // chroma grows. Chroma and hue are both taken after the stretch.
  const double g = 0.5 * (1.0 - std::sqrt(seventh(chromaMean) / (seventh(chromaMean) + kPow25)));
  const double a1 = (1.0 + g) * one.a;
  const double a2 = (1.0 + g) * other.a;
  const double c1 = std::hypot(a1, one.b);
  const double c2 = std::hypot(a2, other.b);
  const double h1 = c1 == 0 ? 0 : Degrees(std::atan2(one.b, a1));
  const double h2 = c2 == 0 ? 0 : Degrees(std::atan2(other.b, a2));

  const double deltaL = other.l - one.l;
  const double deltaC = c2 - c1;
  double deltaHue = 0;
  if (c1 * c2 != 0) {
    // Takes the short way round the hue circle: from 350 to 10 the difference is -340, which
    // becomes 20.
    deltaHue = h2 - h1;
    if (deltaHue > 180) deltaHue -= 360;
    if (deltaHue < -180) deltaHue += 360;
  }
  const double deltaH = 2.0 * std::sqrt(c1 * c2) * std::sin(Radians(deltaHue) / 2.0);

  const double lMean = (one.l + other.l) / 2.0;
  const double cMean = (c1 + c2) / 2.0;
  // A colour without chroma has no hue and counts as 0, so the sum is then the other colour's hue
  // and must not be halved.
  double hMean = h1 + h2;
  if (c1 * c2 != 0) {
    if (std::abs(h1 - h2) <= 180) {
      hMean = (h1 + h2) / 2.0;
    } else {
      // The mean must lie on the short arc too: 350 and 10 give 0, not 180, and 10 and 200 give
      // 285.
      hMean = (h1 + h2 < 360 ? h1 + h2 + 360 : h1 + h2 - 360) / 2.0;
    }
  }
  const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30)) +
                   0.24 * std::cos(Radians(2 * hMean)) + 0.32 * std::cos(Radians(3 * hMean + 6)) -
                   0.20 * std::cos(Radians(4 * hMean - 63));
  const double deltaTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
  const double rc = 2.0 * std::sqrt(seventh(cMean) / (seventh(cMean) + kPow25));
  const double lOff = (lMean - 50.0) * (lMean - 50.0);
  // Lightness differences weigh most at a mean of 50, where sl is 1; near black or white it rises
  // to about 1.75.
  const double sl = 1.0 + 0.015 * lOff / std::sqrt(20.0 + lOff);
  const double sc = 1.0 + 0.045 * cMean;
  const double sh = 1.0 + 0.015 * cMean * t;
  // Ties chroma and hue differences together for strong blues: deltaTheta peaks at a mean hue of
  // 275 and fades quickly on either side.
  const double rt = -std::sin(Radians(2.0 * deltaTheta)) * rc;
  const double l = deltaL / sl;
  const double c = deltaC / sc;
  const double h = deltaH / sh;
  return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

QString ColourName(const QColor& colour) {
  const Lab lab = LabFromColour(colour);
  const char* nearest = kNames.front().name;
  double best = std::numeric_limits<double>::infinity();
  for (const NamedColour& named : kNames) {
    const double difference = Ciede2000(lab, LabFromColour(QColor::fromRgb(named.rgb)));
    // On a tie the entry listed first keeps the name, so the table's order matters there.
    if (difference < best) {
      best = difference;
      nearest = named.name;
    }
  }
  return QString::fromLatin1(nearest);
}

QString SpokenColour(const QColor& colour) {
  // Pure red gives "red, #ff0000".
  return ColourName(colour) + QStringLiteral(", ") + colour.toRgb().name(QColor::HexRgb);
}
