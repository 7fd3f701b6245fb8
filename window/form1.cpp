#include "form1.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <array>

#include "card_face.h"
#include "card_words.h"
#include "easter_egg.h"
#include "form_layout.h"
#include "hand_evaluation.h"
#include "heart_icon_pixels.h"
#include "message_box.h"
#include "runtime_error.h"
#include "twips.h"

namespace {

QIcon HeartIcon() {
  QIcon icon;
  // The images are the program's own data, which outlives every copy.
  icon.addPixmap(QPixmap::fromImage(
      QImage(reinterpret_cast<const uchar*>(kHeartIcon32), 32, 32, QImage::Format_ARGB32)));
  icon.addPixmap(QPixmap::fromImage(
      QImage(reinterpret_cast<const uchar*>(kHeartIcon16), 16, 16, QImage::Format_ARGB32)));
  return icon;
}

}  // namespace

Form1::Form1(QWidget* parent) : Form1(nullptr, SuitFace::Resolve(), parent) {}

Form1::Form1(RandomSource& random, const SuitFace& suitFace, QWidget* parent)
    : Form1(&random, suitFace, parent) {}

Form1::Form1(RandomSource* random, const SuitFace& suitFace, QWidget* parent)
    : Form(parent), TableState(random), cD(this) {
  CreateControls(suitFace);
  // The window's Load event: the start-up runs before the window is shown.
  Form_Load();
}

Form1::~Form1() = default;

void Form1::CreateControls(const SuitFace& suitFace) {
  setWindowTitle(QStringLiteral("Zelmar 2003 by Quorvin -- \"That's Wack!\""));
  setWindowIcon(HeartIcon());
  // A desktop with larger text gets a larger table, every length alike, as
  // far as the screen the window opens on (before it is shown, the primary
  // one) has room; without any screen there is no room at all.
  const QScreen* onScreen = screen();
  fit_ = FitTable(*style(), font(), onScreen ? onScreen->availableGeometry() : QRect(),
                  onScreen ? onScreen->devicePixelRatio() : 1.0);
  const Twips twips = fit_.twips;
  setFixedSize(fit_.size);

  // The caption stays above the card labels, whose top-left corner in the
  // first column is the rank label's.
  Frame1 = new Frame(QString::fromLatin1(kFrame1Caption),
                     twips.Point(kCardColumns[0].valueLeft, kValueTop), this);
  Frame1->setGeometry(twips.Rect(kFrame1));

  const SuitFace signs = suitFace.Sized(twips.Points(kCardPoints), twips.Pixels(kSuitWidth));
  for (std::int16_t k = 0; k <= 4; ++k) {
    const CardColumn& column = kCardColumns[static_cast<std::size_t>(k)];

    // Created before the suit label, so that where the two overlap the suit
    // sign is drawn on top and takes the click.
    lblVal[k] = new RankLabel(Frame1, twips.Points(kCardPoints));
    lblVal[k]->setGeometry(twips.Rect(ValueBox(column)));
    lblVal[k]->SetCaption("A");

    // The top of the label lies above the frame and is cut off by it. Its
    // designed caption is the spade's code, as the rank's is an ace; Deal
    // replaces both before the window is shown.
    lblSuit[k] = new SuitLabel(Frame1, signs);
    lblSuit[k]->setGeometry(twips.Rect(SuitBox(column)));
    lblSuit[k]->SetCaption(std::string(1, static_cast<char>(kSuitSymbolCodes[0])));
    connect(lblSuit[k], &Label::Click, this,
            [this, k] { RunHandler(this, [this, k] { lblSuit_Click(k); }); });
    lblVal[k]->KeepClearOf(lblSuit[k], k > 0 ? lblSuit[k - 1] : nullptr);

    cardFaces[k] = new CardFace(Frame1, lblVal[k]->geometry().united(lblSuit[k]->geometry()));

    cmdKeep[k] = new CheckBox(QString::fromLatin1(kKeepCaption), Frame1);
    cmdKeep[k]->setGeometry(twips.Rect(KeepBox(column)));
  }

  cmdTrade = new CommandButton(QString::fromLatin1(kTradeCaption), this);
  cmdTrade->setGeometry(twips.Rect(kTrade));
  cmdTrade->setEnabled(false);
  connect(cmdTrade, &QPushButton::clicked, this,
          [this] { RunHandler(this, [this] { cmdTrade_Click(); }); });

  cmdDealNew = new CommandButton(QString::fromLatin1(kDealNewCaption), this);
  cmdDealNew->setGeometry(twips.Rect(kDealNew));
  connect(cmdDealNew, &QPushButton::clicked, this,
          [this] { RunHandler(this, [this] { cmdDealNew_Click(); }); });

  lblStatus = new StatusLine(QString::fromLatin1(kOpeningStatus), this);
  lblStatus->setGeometry(twips.Rect(kStatus));

  // Keep boxes 0..4, then Trade Cards, then Deal New Game; the frame and the
  // labels take no focus.
  for (std::int16_t k = 0; k < 4; ++k) setTabOrder(cmdKeep[k], cmdKeep[k + 1]);
  setTabOrder(cmdKeep[4], cmdTrade);
  setTabOrder(cmdTrade, cmdDealNew);
  cmdKeep[0]->setFocus();
}

void Form1::Form_Load() {
  FillTables();
  Shuffle();
  Deal();
}

void Form1::cmdDealNew_Click() {
  Shuffle();
  Deal();
  // A screen reader reads the new hand after the status text.
  lblStatus->SetCaption(QString::fromLatin1(kTradingStatus), HandInWords(Hand));
  cmdTrade->setEnabled(true);
}

void Form1::cmdTrade_Click() {
  std::array<bool, 5> keep{};
  for (std::int16_t k = 0; k <= 4; ++k) {
    keep[static_cast<std::size_t>(k)] = cmdKeep[k]->checkState() != Qt::Unchecked;
  }
  TradeIn(keep);
  Deal();
  CheckWin();
  cmdTrade->setEnabled(false);
}

void Form1::Deal() {
  // Each column is finished before the next is started, and every table
  // look-up is checked: a card out of range stops the display at that step,
  // with the columns before it already shown.
  for (std::int16_t k = 0; k <= 4; ++k) {
    const Card& c = Hand[k];
    cmdKeep[k]->setChecked(false);
    lblVal[k]->SetCaption(ValueNames[c.Value]);
    lblSuit[k]->SetCaption(SuitSymbols[c.Suit]);
    lblVal[k]->SetForeColor(SuitColors[c.Suit]);
    lblSuit[k]->SetForeColor(SuitColors[c.Suit]);
    NameCardColumn(lblVal[k], lblSuit[k], cmdKeep[k], c);
  }
}

void Form1::CheckWin() {
  lblStatus->SetCaption(QString::fromUtf8(HandMessage(EvaluateHand(Hand))), HandInWords(Hand));
}

void Form1::lblSuit_Click(std::int16_t Index) {
  if (AdvanceSuitSequence(EggStep, Hand[Index].Suit)) EasterEgg();
}

void Form1::EasterEgg() {
  ChooseSuitColors(
      *this,
      {cD, [this](const QString& prompt, const QString& title) { MsgBox(this, prompt, title); },
       [this] { Deal(); }});
}
