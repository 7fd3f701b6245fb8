// Start-up floor: the game's window as stock Qt widgets (QGroupBox, QLabel,
// QCheckBox, QPushButton) at the same place, scale and faces, opening the
// same font files, with none of the game's code beyond its layout table: no
// caption fitting, no scale search, no shaping of its own. What showing the
// table costs Qt.
//
// Usage: floor_layout WIDTHxHEIGHT [POINTS], the size of the game's window,
// which the benchmark takes from the game in the same run: the layout's
// scale is its width over the designed one. POINTS, where given, are the
// sizes the game draws its captions at, one for each control of the layout
// table that fits a caption, in the table's order, separated by commas: the
// floor draws each in the default font at that size, as the game shows it,
// without fitting it.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

// The game's layout table and its twips-to-pixels rounding, both header-only
// data and arithmetic: the floor places its widgets in the same boxes, at
// the same pixels, as the game does.
#include "card_points.h"
#include "form_layout.h"
#include "twips.h"

namespace {

QFont Face(const QString& family, double points) {
  QFont font(family);
  font.setPointSizeF(points);
  return font;
}

// The point sizes of a comma-separated list, one for each control that fits
// a caption; nothing where the list is not that.
std::optional<std::vector<double>> CaptionPoints(const char* list) {
  std::vector<double> points;
  for (const QString& item : QString::fromLatin1(list).split(QLatin1Char(','))) {
    bool number = false;
    const double value = item.toDouble(&number);
    if (!number || !(value > 0)) return std::nullopt;
    points.push_back(value);
  }
  const auto captions =
      std::count_if(kControls.begin(), kControls.end(),
                    [](const ControlRow& row) { return row.fitsBy != FitsBy::Points; });
  if (points.size() != static_cast<std::size_t>(captions)) return std::nullopt;
  return points;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  int width = 0;
  int height = 0;
  const std::optional<std::vector<double>> captionPoints =
      argc > 2 ? CaptionPoints(argv[2]) : std::vector<double>{};
  if (argc < 2 || argc > 3 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 ||
      !captionPoints) {
    std::fprintf(stderr, "usage: floor_layout WIDTHxHEIGHT [POINTS]\n");
    return 2;
  }
  const LayoutScale twips(static_cast<double>(width) * LayoutScale::kTwipsPerPixel / kFormWidth);
  QWidget window;
  window.setWindowTitle(QStringLiteral("floor"));
  window.setFixedSize(width, height);

  // The faces the game's cards resolve to: EB Garamond's display cut for the
  // ranks, and for the suits the Symbol-encoded face fontconfig gives
  // "Symbol" (URW's Standard Symbols PS), drawing codes 170.. as the signs.
  const QFont rankFont = Face(QStringLiteral("EB Garamond 12"), twips.Points(kCardPoints));
  const QFont suitFont = Face(QStringLiteral("Symbol"), twips.Points(kCardPoints));
  const std::array<QString, 5> ranks{QStringLiteral("10"), QStringLiteral("J"), QStringLiteral("Q"),
                                     QStringLiteral("K"), QStringLiteral("A")};
  const std::array<QChar, 5> suits{QChar(0xAA), QChar(0xA9), QChar(0xA7), QChar(0xA8), QChar(0xAA)};
  QGroupBox* frame = nullptr;
  QLabel* rank = nullptr;
  std::vector<QWidget*> captioned;
  for (const ControlRow& row : kControls) {
    QWidget* parent = row.inFrame ? static_cast<QWidget*>(frame) : &window;
    const QString caption = QString::fromLatin1(row.caption);
    const auto k = static_cast<std::size_t>(row.index);
    QWidget* control = nullptr;
    switch (row.name) {
      case Control::Frame1:
        control = frame = new QGroupBox(caption, parent);
        break;
      case Control::lblVal:
        control = rank = new QLabel(ranks[k], parent);
        rank->setFont(rankFont);
        rank->setAlignment(Qt::AlignRight | Qt::AlignTop);
        break;
      case Control::lblSuit: {
        auto* suit = new QLabel(QString(suits[k]), parent);
        control = suit;
        suit->setFont(suitFont);
        suit->setGeometry(twips.Rect(row.box));
        // The white face beneath every label (a suit sign reaches over the
        // next column's face) and below the frame's caption, as the game's
        // faces lie.
        auto* face = new QWidget(frame);
        face->lower();
        QRect area = rank->geometry().united(suit->geometry()).intersected(frame->rect());
        area.setTop(std::max(area.top(), frame->fontMetrics().height()));
        face->setGeometry(area);
        QPalette white = face->palette();
        white.setColor(QPalette::Window, Qt::white);
        face->setPalette(white);
        face->setAutoFillBackground(true);
        break;
      }
      case Control::cmdKeep:
        control = new QCheckBox(caption, parent);
        break;
      case Control::cmdTrade:
        control = new QPushButton(caption, parent);
        control->setEnabled(false);
        break;
      case Control::cmdDealNew:
        control = new QPushButton(caption, parent);
        break;
      case Control::lblStatus:
        control = new QLabel(caption, parent);
        break;
    }
    control->setGeometry(twips.Rect(row.box));
    if (row.fitsBy != FitsBy::Points) captioned.push_back(control);
  }
  // Only once every face is placed, so that the faces keep the places the
  // default font gives them.
  for (std::size_t i = 0; i < captionPoints->size(); ++i) {
    QFont font = QApplication::font();
    font.setPointSizeF((*captionPoints)[i]);
    captioned[i]->setFont(font);
  }

  window.show();
  return QApplication::exec();
}
