// Start-up floor: the game's window as stock Qt widgets (QGroupBox, QLabel,
// QCheckBox, QPushButton) at the same place, scale and faces, opening the
// same font files, with none of the game's code beyond its layout table: no
// caption fitting, no scale search, no shaping of its own. What showing the
// table costs Qt.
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
#include <cstdio>

// The game's layout table and its twips-to-pixels rounding, both header-only
// data and arithmetic: the floor places its widgets in the same boxes, at
// the same pixels, as the game does.
#include "form_layout.h"
#include "twips.h"

namespace {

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
  const LayoutScale twips(static_cast<double>(width) * LayoutScale::kTwipsPerPixel / kFormWidth);
  QWidget window;
  window.setWindowTitle(QStringLiteral("floor"));
  window.setFixedSize(width, height);

  auto* frame = new QGroupBox(QString::fromLatin1(kFrame1Caption), &window);
  frame->setGeometry(twips.Rect(kFrame1));
  // The faces the game's cards resolve to: EB Garamond's display cut for the
  // ranks, and for the suits the Symbol-encoded face fontconfig gives
  // "Symbol" (URW's Standard Symbols PS), drawing codes 170.. as the signs.
  const QFont rankFont = Face(QStringLiteral("EB Garamond 12"), twips.Points(kCardPoints));
  const QFont suitFont = Face(QStringLiteral("Symbol"), twips.Points(kCardPoints));
  const std::array<QString, 5> ranks{QStringLiteral("10"), QStringLiteral("J"), QStringLiteral("Q"),
                                     QStringLiteral("K"), QStringLiteral("A")};
  const std::array<QChar, 5> suits{QChar(0xAA), QChar(0xA9), QChar(0xA7), QChar(0xA8), QChar(0xAA)};
  for (std::size_t k = 0; k < kCardColumns.size(); ++k) {
    const CardColumn& column = kCardColumns[k];
    auto* rank = new QLabel(ranks[k], frame);
    rank->setGeometry(twips.Rect(ValueBox(column)));
    rank->setFont(rankFont);
    rank->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* suit = new QLabel(QString(suits[k]), frame);
    suit->setGeometry(twips.Rect(SuitBox(column)));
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
    auto* keep = new QCheckBox(QString::fromLatin1(kKeepCaption), frame);
    keep->setGeometry(twips.Rect(KeepBox(column)));
  }
  auto* trade = new QPushButton(QString::fromLatin1(kTradeCaption), &window);
  trade->setGeometry(twips.Rect(kTrade));
  trade->setEnabled(false);
  auto* deal = new QPushButton(QString::fromLatin1(kDealNewCaption), &window);
  deal->setGeometry(twips.Rect(kDealNew));
  auto* status = new QLabel(QString::fromLatin1(kOpeningStatus), &window);
  status->setGeometry(twips.Rect(kStatus));

  window.show();
  return QApplication::exec();
}
