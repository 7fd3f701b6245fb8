// Start-up floor: the game's window as stock Qt widgets (QGroupBox, QLabel,
// QCheckBox, QPushButton) at the same place, scale and faces, opening the
// same font files, with none of the game's code: no caption fitting, no
// scale search, no shaping of its own. What showing the table costs Qt.
//
// Usage: floor_layout WIDTHxHEIGHT, the size of the game's window, which the
// benchmark takes from the game in the same run: the layout's scale is its
// width over the designed one.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

// The window's designed layout in twips, 15 to a pixel at scale 1, as the
// game's form_layout.h has it. Kept here as literals: the floor is a fixed
// reference and must not follow the code it is measured against.
struct Box {
  int left, top, width, height;
};
constexpr int kFormWidth = 7920;
constexpr Box kFrame{120, 120, 7695, 1695};
constexpr Box kDealNew{120, 1920, 1455, 375};
constexpr Box kTrade{3240, 1920, 3015, 375};
constexpr Box kStatus{120, 2400, 7695, 255};
// In each card column: the rank's left and width, the suit's left, the Keep
// box's left; inside the frame.
struct Column {
  int rankLeft, rankWidth, suitLeft, keepLeft;
};
constexpr std::array<Column, 5> kColumns{{{120, 975, 960, 600},
                                          {1560, 1095, 2520, 2160},
                                          {3120, 975, 3960, 3600},
                                          {4560, 975, 5400, 5040},
                                          {6000, 975, 6840, 6480}}};
constexpr int kRankTop = 120;
constexpr int kSuitTop = -120;
constexpr int kSuitWidth = 735;
constexpr int kCardHeight = 1095;
constexpr int kKeepTop = 1200;
constexpr int kKeepWidth = 735;
constexpr int kKeepHeight = 375;
constexpr double kCardPoints = 48;

// Each edge rounded on its own, so that boxes meeting in twips meet in
// pixels, as the game places its controls.
class Scaled {
 public:
  explicit Scaled(double scale) : scale_(scale) {}
  int Pixels(int twips) const { return static_cast<int>(std::lround(twips * scale_ / 15)); }
  QRect Rect(const Box& box) const {
    const int x = Pixels(box.left);
    const int y = Pixels(box.top);
    return QRect(x, y, Pixels(box.left + box.width) - x, Pixels(box.top + box.height) - y);
  }
  double Points(double points) const { return points * scale_; }

 private:
  double scale_;
};

QFont Face(const QString& family, double points) {
  QFont font(family);
  font.setPointSizeF(points);
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  int width = 0;
  int height = 0;
  if (argc < 2 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0) {
    std::fprintf(stderr, "usage: floor_layout WIDTHxHEIGHT\n");
    return 2;
  }
  const Scaled twips(width * 15.0 / kFormWidth);
  QWidget window;
  window.setWindowTitle(QStringLiteral("floor"));
  window.setFixedSize(width, height);

  auto* frame = new QGroupBox(QStringLiteral("Hand"), &window);
  frame->setGeometry(twips.Rect(kFrame));
  // The faces the game's cards resolve to: EB Garamond's display cut for the
  // ranks, and for the suits the Symbol-encoded face fontconfig gives
  // "Symbol" (URW's Standard Symbols PS), drawing codes 170.. as the signs.
  const QFont rankFont = Face(QStringLiteral("EB Garamond 12"), twips.Points(kCardPoints));
  const QFont suitFont = Face(QStringLiteral("Symbol"), twips.Points(kCardPoints));
  const std::array<QString, 5> ranks{QStringLiteral("10"), QStringLiteral("J"), QStringLiteral("Q"),
                                     QStringLiteral("K"), QStringLiteral("A")};
  const std::array<QChar, 5> suits{QChar(0xAA), QChar(0xA9), QChar(0xA7), QChar(0xA8), QChar(0xAA)};
  for (std::size_t k = 0; k < kColumns.size(); ++k) {
    const Column& column = kColumns[k];
    auto* rank = new QLabel(ranks[k], frame);
    rank->setGeometry(twips.Rect({column.rankLeft, kRankTop, column.rankWidth, kCardHeight}));
    rank->setFont(rankFont);
    rank->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* suit = new QLabel(QString(suits[k]), frame);
    suit->setGeometry(twips.Rect({column.suitLeft, kSuitTop, kSuitWidth, kCardHeight}));
    suit->setFont(suitFont);
    // The white face beneath every label (a suit sign reaches over the next
    // column's face) and below the frame's caption, as the game's faces lie.
    auto* face = new QWidget(frame);
    face->lower();
    QRect area = rank->geometry().united(suit->geometry()).intersected(frame->rect());
    area.setTop(std::max(area.top(), frame->fontMetrics().height()));
    face->setGeometry(area);
    QPalette white = face->palette();
    white.setColor(QPalette::Window, Qt::white);
    face->setPalette(white);
    face->setAutoFillBackground(true);
    auto* keep = new QCheckBox(QStringLiteral("Keep"), frame);
    keep->setGeometry(twips.Rect({column.keepLeft, kKeepTop, kKeepWidth, kKeepHeight}));
  }
  auto* trade = new QPushButton(QStringLiteral("&Trade Cards"), &window);
  trade->setGeometry(twips.Rect(kTrade));
  trade->setEnabled(false);
  auto* deal = new QPushButton(QStringLiteral("&Deal New Game"), &window);
  deal->setGeometry(twips.Rect(kDealNew));
  auto* status = new QLabel(QStringLiteral("Click \"Deal New Game\" to play!"), &window);
  status->setGeometry(twips.Rect(kStatus));

  window.show();
  return QApplication::exec();
}
