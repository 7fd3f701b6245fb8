#include "form1.h"

#include <QIcon>
#include <array>
#include <memory>

#include "accessible_roles.h"
#include "card_columns.h"
#include "card_face.h"
#include "card_words.h"
#include "easter_egg.h"
#include "hand_evaluation.h"
#include "message_box.h"
#include "rank_text.h"
#include "runtime_error.h"
#include "twips.h"

Form1::Form1(QWidget* parent) : Form1(nullptr, SuitFace::Resolve(), parent) {}

Form1::Form1(RandomSource& random, const SuitFace& suitFace, QWidget* parent)
    : Form1(&random, suitFace, parent) {}

Form1::Form1(RandomSource* random, const SuitFace& suitFace, QWidget* parent)
    : QWidget(parent), TableState(random), cD(this) {
  CreateControls(suitFace);
  // The window's Load event: the start-up runs before the window is shown.
  Form_Load();
}

Form1::~Form1() = default;

void Form1::CreateControls(const SuitFace& suitFace) {
  ExposeAsWindow(this);
  setWindowTitle(QStringLiteral("Zelmar 2003 by Quorvin -- \"That's Wack!\""));
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/zelmar2003-32.png"));
  icon.addFile(QStringLiteral(":/icons/zelmar2003-16.png"));
  setWindowIcon(icon);
  setFixedSize(TwipsToPixels(7920), TwipsToPixels(2760));

  // The caption stays above the card labels, whose top-left corner in the
  // first column is the rank label's.
  Frame1 = new Frame(QStringLiteral("Hand"),
                     TwipsRect(kCardColumns[0].valueLeft, 120, 0, 0).topLeft(), this);
  Frame1->setGeometry(TwipsRect(120, 120, 7695, 1695));

  const QFont rankFont = RankFont();
  // One shaper for the five rank labels, which keeps each rank it has shaped.
  const auto rankText = std::make_shared<const RankText>(rankFont);
  const Label::Painter drawRank = [rankText](QPainter& painter, const QRect& rect,
                                             const QString& text) {
    rankText->Draw(painter, rect, text);
  };
  const auto suitCharacters = [suitFace](std::string_view bytes) {
    return suitFace.Display(bytes);
  };
  for (std::int16_t k = 0; k <= 4; ++k) {
    const CardColumn& column = kCardColumns[static_cast<std::size_t>(k)];

    // Created before the suit label, so that where the two overlap the suit
    // sign is drawn on top and takes the click.
    lblVal[k] = new Label(Frame1);
    lblVal[k]->setGeometry(TwipsRect(column.valueLeft, 120, column.valueWidth, 1095));
    lblVal[k]->setFont(rankFont);
    // Set flush right, the rank stands just left of its own suit sign, which
    // overlaps the label's right edge.
    lblVal[k]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblVal[k]->SetPainter(drawRank);
    lblVal[k]->SetCaption("A");

    // The top 120 twips lie above the frame and are cut off by it.
    lblSuit[k] = new Label(Frame1, suitCharacters);
    lblSuit[k]->setGeometry(TwipsRect(column.suitLeft, -120, 735, 1095));
    lblSuit[k]->setFont(suitFace.Font());
    lblSuit[k]->SetPainter(suitFace.Painter());
    lblSuit[k]->SetCaption(std::string(1, static_cast<char>(170)));
    connect(lblSuit[k], &Label::Click, this,
            [this, k] { RunHandler(this, [this, k] { lblSuit_Click(k); }); });
    // A reader presses the sign it names; its press is this same Click.
    ExposeAsPressable(lblSuit[k]);

    cardFaces[k] = new CardFace(Frame1, lblVal[k]->geometry().united(lblSuit[k]->geometry()));
    ExposeAsDecoration(cardFaces[k]);

    cmdKeep[k] = new CheckBox(QStringLiteral("Keep"), Frame1);
    cmdKeep[k]->setGeometry(TwipsRect(column.keepLeft, 1200, 735, 375));
  }

  cmdTrade = new CommandButton(QStringLiteral("&Trade Cards"), this);
  cmdTrade->setGeometry(TwipsRect(3240, 1920, 3015, 375));
  cmdTrade->setEnabled(false);
  connect(cmdTrade, &QPushButton::clicked, this,
          [this] { RunHandler(this, [this] { cmdTrade_Click(); }); });

  cmdDealNew = new CommandButton(QStringLiteral("&Deal New Game"), this);
  cmdDealNew->setGeometry(TwipsRect(120, 1920, 1455, 375));
  connect(cmdDealNew, &QPushButton::clicked, this,
          [this] { RunHandler(this, [this] { cmdDealNew_Click(); }); });

  lblStatus = new TextLabel(QStringLiteral("Click \"Deal New Game\" to play!"), this);
  lblStatus->setGeometry(TwipsRect(120, 2400, 7695, 255));
  ExposeAsStatusLine(lblStatus);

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
  lblStatus->setText(QStringLiteral("Trade in as many cards as you like!"));
  AnnounceStatus(lblStatus);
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
  lblStatus->setText(QString::fromUtf8(HandMessage(EvaluateHand(Hand))));
  AnnounceStatus(lblStatus);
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
