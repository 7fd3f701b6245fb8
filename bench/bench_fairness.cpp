// Shuffles the real clock-seeded deck many times and draws how often each
// card landed at each position, as a heat map: white is the expected count,
// red above it and blue below, saturated at four standard deviations.
// Usage: bench_fairness OUTPUT.png [SHUFFLES]

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <vector>

#include "card_positions.h"

namespace {

// Layout in pixels: the left margin holds the card labels, the top margin two lines of text and
// the position numbers. The cell of card c at position p starts at (40 + 10p, 48 + 10c).
constexpr int kCell = 10;
constexpr int kLeft = 40;
constexpr int kTop = 48;

QColor Shade(double standardScore) {
  // A score of 0 gives fade 255, which is white on either branch. A score of 2 gives t = 0.5 and
  // fade 128, a half-strength red; beyond 4 the clamp keeps fade at 0.
  const double t = std::clamp(std::abs(standardScore) / 4.0, 0.0, 1.0);
  const int fade = static_cast<int>(std::lround(255 * (1.0 - t)));
  return standardScore > 0 ? QColor(255, fade, fade) : QColor(fade, fade, 255);
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application is constructed, which is when Qt picks its platform plugin.
  // Offscreen needs no display; a platform already named in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_fairness OUTPUT.png [SHUFFLES]\n");
    return 2;
  }
  const int shuffles = argc > 2 ? std::atoi(argv[2]) : 1'000'000;

  const CardPositionCounts counts = CountCardPositions(shuffles);
  const double expected = counts.Expected();
  // The binomial standard deviation of one cell: a given card lands at a given position with
  // probability 1/52, so the variance is n/52 * 51/52. An expected count of 19231 gives about 137.
  const double spread = std::sqrt(expected * (51.0 / 52.0));
  const double statistic = counts.Statistic();
  const double p = counts.P();

  QImage image(kLeft + 52 * kCell + 10, kTop + 52 * kCell + 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(9);
  painter.setFont(font);
  const char* ranks = "23456789TJQKA";
  const char* suits = "SHCD";
  for (int card = 0; card < 52; ++card) {
    for (int position = 0; position < 52; ++position) {
      const double z =
          (counts.cells[static_cast<std::size_t>(card * 52 + position)] - expected) / spread;
      painter.fillRect(kLeft + position * kCell, kTop + card * kCell, kCell, kCell, Shade(z));
    }
    painter.setPen(Qt::black);
    // Four consecutive cards share a rank: card 0 is 2S, card 3 is 2D and card 51 is AD.
    painter.drawText(4, kTop + card * kCell + 9,
                     QStringLiteral("%1%2").arg(ranks[card / 4]).arg(suits[card % 4]));
  }
  // Labels every fifth column, counted from 1: 1, 6, up to 51.
  for (int position = 0; position < 52; position += 5) {
    painter.drawText(kLeft + position * kCell, kTop - 4, QString::number(position + 1));
  }
  font.setPixelSize(12);
  painter.setFont(font);
  painter.drawText(
      4, 16,
      QStringLiteral("Card (rows) against deck position (columns), %1 shuffles").arg(shuffles));
  // 2601 is 51 * 51: every shuffle adds one to each row and each column, so their sums are fixed.
  painter.drawText(4, 32,
                   QStringLiteral("chi-square %1 with 2601 degrees of freedom, p = %2")
                       .arg(statistic, 0, 'f', 1)
                       .arg(p, 0, 'g', 3));
  painter.drawText(4, kTop + 52 * kCell + 20,
                   QStringLiteral("white: the expected %1; red above, blue below, full at %2 off")
                       .arg(expected, 0, 'f', 0)
                       .arg(4 * spread, 0, 'f', 0));
  painter.end();
  if (!image.save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "bench_fairness: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf(
      "Fairness: %d shuffles, card x position chi-square %.1f (2601 degrees of freedom, "
      "p = %.3g); heat map in %s\n",
      shuffles, statistic, p, argv[1]);
  return 0;
}
