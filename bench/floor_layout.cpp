// Start-up floor: the game's controls, captions and fonts with no game behind
// them, laid out at the same scale as the game's window: what the layout
// alone costs to show.

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include "card_face.h"
#include "check_box.h"
#include "command_button.h"
#include "form_layout.h"
#include "frame.h"
#include "rank_text.h"
#include "suit_face.h"
#include "table_fit.h"
#include "text_label.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("floor"));
  const QScreen* screen = window.screen();
  const TableFit fit = FitTable(*window.style(), window.font(), screen->availableGeometry(),
                                screen->devicePixelRatio());
  const Twips twips = fit.twips;
  window.setFixedSize(fit.size);

  auto* frame = new Frame(QString::fromLatin1(kFrame1Caption),
                          twips.Point(kCardColumns[0].valueLeft, kValueTop), &window);
  frame->setGeometry(twips.Rect(kFrame1));
  const QFont rankFont = RankFont(twips.Points(kCardPoints));
  const SuitFace suitFace =
      SuitFace::Resolve().Sized(twips.Points(kCardPoints), twips.Pixels(kSuitWidth));
  const char* ranks[] = {"10", "J", "Q", "K", "A"};
  const char suits[] = {'\xAA', '\xA9', '\xA7', '\xA8', '\xAA'};
  for (std::size_t k = 0; k < kCardColumns.size(); ++k) {
    const CardColumn& column = kCardColumns[k];
    auto* rank = new QLabel(QString::fromLatin1(ranks[k]), frame);
    rank->setGeometry(twips.Rect(ValueBox(column)));
    rank->setFont(rankFont);
    rank->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* suit = new QLabel(suitFace.Display(std::string_view(&suits[k], 1)), frame);
    suit->setGeometry(twips.Rect(SuitBox(column)));
    suit->setFont(suitFace.Font());
    new CardFace(frame, rank->geometry().united(suit->geometry()));
    auto* keep = new CheckBox(QString::fromLatin1(kKeepCaption), frame);
    keep->setGeometry(twips.Rect(KeepBox(column)));
  }
  auto* trade = new CommandButton(QString::fromLatin1(kTradeCaption), &window);
  trade->setGeometry(twips.Rect(kTrade));
  trade->setEnabled(false);
  auto* deal = new CommandButton(QString::fromLatin1(kDealNewCaption), &window);
  deal->setGeometry(twips.Rect(kDealNew));
  auto* status = new TextLabel(QString::fromLatin1(kOpeningStatus), &window);
  status->setGeometry(twips.Rect(kStatus));

  window.show();
  return QApplication::exec();
}
