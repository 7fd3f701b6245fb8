// Start-up floor: the game's controls, captions and fonts with no game behind
// them: what the layout alone costs to show.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "card_columns.h"
#include "card_face.h"
#include "check_box.h"
#include "command_button.h"
#include "display_fonts.h"
#include "frame.h"
#include "text_label.h"
#include "twips.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("floor"));
  window.setFixedSize(TwipsToPixels(7920), TwipsToPixels(2760));

  auto* frame = new Frame(QStringLiteral("Hand"),
                          TwipsRect(kCardColumns[0].valueLeft, 120, 0, 0).topLeft(), &window);
  frame->setGeometry(TwipsRect(120, 120, 7695, 1695));
  const QFont rankFont = RankFont();
  const SuitFace suitFace = SuitFace::Resolve();
  const char* ranks[] = {"10", "J", "Q", "K", "A"};
  const char suits[] = {'\xAA', '\xA9', '\xA7', '\xA8', '\xAA'};
  for (std::size_t k = 0; k < kCardColumns.size(); ++k) {
    const CardColumn& column = kCardColumns[k];
    auto* rank = new QLabel(QString::fromLatin1(ranks[k]), frame);
    rank->setGeometry(TwipsRect(column.valueLeft, 120, column.valueWidth, 1095));
    rank->setFont(rankFont);
    rank->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* suit = new QLabel(suitFace.Display(std::string_view(&suits[k], 1)), frame);
    suit->setGeometry(TwipsRect(column.suitLeft, -120, 735, 1095));
    suit->setFont(suitFace.Font());
    new CardFace(frame, rank->geometry().united(suit->geometry()));
    auto* keep = new CheckBox(QStringLiteral("Keep"), frame);
    keep->setGeometry(TwipsRect(column.keepLeft, 1200, 735, 375));
  }
  auto* trade = new CommandButton(QStringLiteral("&Trade Cards"), &window);
  trade->setGeometry(TwipsRect(3240, 1920, 3015, 375));
  trade->setEnabled(false);
  auto* deal = new CommandButton(QStringLiteral("&Deal New Game"), &window);
  deal->setGeometry(TwipsRect(120, 1920, 1455, 375));
  auto* status = new TextLabel(QStringLiteral("Click \"Deal New Game\" to play!"), &window);
  status->setGeometry(TwipsRect(120, 2400, 7695, 255));

  window.show();
  return QApplication::exec();
}
