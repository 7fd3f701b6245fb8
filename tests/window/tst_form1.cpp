// The table window driven through its controls: layout, fonts, focus,
// keyboard, the game's states, the trade through the Keep boxes, the hand
// display and the fault path.

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <set>

#include "color_value.h"
#include "designed_pixels.h"
#include "dialog_answerer.h"
#include "form1.h"
#include "reference_evaluator.h"
#include "rigged_random.h"
#include "shown_texts.h"
#include "test_cards.h"

namespace {

// A point on the check box's indicator: a click on the middle of a wide box
// may miss it.
QPoint IndicatorPoint(QCheckBox* box) {
  return QPoint(8, box->height() / 2);
}

void Tick(QCheckBox* box) {
  const bool before = box->isChecked();
  QTest::mouseClick(box, Qt::LeftButton, {}, IndicatorPoint(box));
  QVERIFY(box->isChecked() != before);
}

void VerifyShowsHand(Form1& form) {
  for (int k = 0; k <= 4; ++k) {
    const Card& card = form.Hand[k];
    QCOMPARE(form.lblVal[k]->Caption(), RankCaption(card.Value));
    QCOMPARE(form.lblSuit[k]->Caption(), SuitCode(card.Suit));
    QCOMPARE(form.lblVal[k]->ForeColor(), form.SuitColors[card.Suit]);
    QCOMPARE(form.lblSuit[k]->ForeColor(), form.SuitColors[card.Suit]);
    QCOMPARE(form.lblVal[k]->palette().color(QPalette::WindowText),
             ColorFromValue(form.SuitColors[card.Suit]));
    QVERIFY(!form.cmdKeep[k]->isChecked());
  }
}

}  // namespace

class TestForm1 : public QObject {
  Q_OBJECT

 private slots:
  void layout_data();
  void layout();
  void windowTitleAndSize();
  void fonts();
  void suitSignsWithoutASymbolFace();
  void opensInTheOpeningState();
  void focusOrder();
  void accessKeys();
  void gameStates();
  void dealTwiceShufflesTwice();
  void tradeThroughKeepBoxes_data();
  void tradeThroughKeepBoxes();
  void boxesTickedOutsideAGameDoNotCount();
  void dealColoursEachCardBySuit();
  void faultInAHandlerIsReported();
};

// Every control of the layout table, at the designed scale.
void TestForm1::layout_data() {
  QTest::addColumn<int>("row");
  for (std::size_t k = 0; k < kControls.size(); ++k) {
    const ControlRow& row = kControls[k];
    const QString name =
        row.name == Control::lblVal || row.name == Control::lblSuit || row.name == Control::cmdKeep
            ? QStringLiteral("%1(%2)").arg(QLatin1String(row.text)).arg(row.index)
            : QLatin1String(row.text);
    QTest::newRow(qPrintable(name)) << static_cast<int>(k);
  }
}

void TestForm1::layout() {
  QFETCH(int, row);
  const ControlRow& designed = kControls[static_cast<std::size_t>(row)];
  Form1 form;
  QWidget* control = form.Widget(designed);
  QVERIFY(control != nullptr);
  QCOMPARE(control->geometry(), DesignedPixels{1}.Box(designed.box));
  QCOMPARE(control->parentWidget(),
           designed.inFrame ? static_cast<QWidget*>(form.Frame1) : static_cast<QWidget*>(&form));
  const QString caption = QString::fromLatin1(designed.caption);
  if (auto* button = qobject_cast<QAbstractButton*>(control)) QCOMPARE(button->text(), caption);
  if (auto* frame = qobject_cast<QGroupBox*>(control)) QCOMPARE(frame->title(), caption);
  if (control == form.lblStatus) QCOMPARE(form.lblStatus->text(), kOpeningText);
  // Only the buttons and the Keep boxes take the focus.
  const bool focusable = qobject_cast<QAbstractButton*>(control) != nullptr;
  QCOMPARE(control->focusPolicy() != Qt::NoFocus, focusable);
}

void TestForm1::windowTitleAndSize() {
  Form1 form;
  const QString title = form.windowTitle();
  QCOMPARE(title, kTitleText);
  QCOMPARE(title.size(), 40);
  QCOMPARE(form.size(), QSize(528, 184));
  QCOMPARE(form.minimumSize(), form.maximumSize());
  QVERIFY(!form.windowIcon().isNull());
  QVERIFY(form.windowIcon().availableSizes().contains(QSize(32, 32)));
  QVERIFY(form.windowIcon().availableSizes().contains(QSize(16, 16)));
}

void TestForm1::fonts() {
  Form1 form;
  for (int k = 0; k <= 4; ++k) {
    const QFont rank = form.lblVal[k]->font();
    QCOMPARE(rank.family(), QStringLiteral("AGaramond"));
    QCOMPARE(rank.pointSize(), 48);
    QCOMPARE(rank.weight(), QFont::Normal);
    QVERIFY(!rank.italic() && !rank.underline() && !rank.strikeOut());
    QCOMPARE(QFontInfo(rank).family(), QStringLiteral("EB Garamond 12"));

    const QFont suit = form.lblSuit[k]->font();
    QCOMPARE(suit.family(), QStringLiteral("Symbol"));
    QCOMPARE(suit.pointSize(), 48);
    QVERIFY(QFontInfo(suit).family().startsWith(QStringLiteral("Standard Symbols PS")));
  }
  for (QWidget* other : std::initializer_list<QWidget*>{form.cmdDealNew, form.cmdTrade,
                                                        form.lblStatus, form.cmdKeep[0]}) {
    QCOMPARE(other->font(), QApplication::font(other));
  }

  // The Symbol face draws the suit codes themselves, and each fits its label.
  const SuitFace face = SuitFace::Named();
  QVERIFY(face.SymbolEncoded());
  for (int code : {170, 169, 167, 168}) {
    const std::string bytes(1, static_cast<char>(code));
    QCOMPARE(face.Display(bytes), QString(QChar(code)));
    QVERIFY(QFontMetrics(face.Font()).horizontalAdvance(QChar(code)) <= 49);
  }
}

void TestForm1::suitSignsWithoutASymbolFace() {
  const SuitFace face = SuitFace::Named(QStringLiteral("zelmar-no-such-face"));
  QVERIFY(!face.SymbolEncoded());
  // Sized for the designed 49-pixel labels.
  const SuitFace sized = face.Sized(48, 49);
  const std::pair<int, char16_t> signs[] = {
      {170, u'\u2660'}, {169, u'\u2665'}, {167, u'\u2663'}, {168, u'\u2666'}};
  for (const auto& [code, sign] : signs) {
    QCOMPARE(face.Display(std::string(1, static_cast<char>(code))), QString(QChar(sign)));
    QVERIFY(QFontMetrics(sized.Font()).inFont(QChar(sign)));
    QVERIFY2(QFontMetrics(sized.Font()).horizontalAdvance(QChar(sign)) <= 49,
             qPrintable(QString::number(sized.Font().pointSizeF())));
  }

  // A hand of all four suits: each label shows its own card's sign.
  RiggedRandom random;
  random.Queue(HandFromText("2S 3H 4C 5D 6S"));
  Form1 form(random, face);
  for (int k = 0; k <= 4; ++k) {
    QCOMPARE(form.lblSuit[k]->Caption(), SuitCode(form.Hand[k].Suit));
    QCOMPARE(form.lblSuit[k]->text(), QString(UnicodeSuitSign(form.Hand[k].Suit)));
    QCOMPARE(form.lblSuit[k]->font(), sized.Font());
  }
}

void TestForm1::opensInTheOpeningState() {
  Form1 form;
  QCOMPARE(form.lblStatus->text(), kOpeningText);
  QCOMPARE(form.lblStatus->text().size(), 30);
  QVERIFY(!form.cmdTrade->isEnabled());
  QVERIFY(form.cmdDealNew->isEnabled());
  for (int k = 0; k <= 4; ++k) QCOMPARE(form.Hand[k], form.Deck[k + 1]);
  VerifyShowsHand(form);
  QCOMPARE(form.EggStep, std::int16_t{0});
}

void TestForm1::focusOrder() {
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QCOMPARE(QApplication::focusWidget(), form.cmdKeep[0]);

  const auto tabThrough = [&](const std::vector<QWidget*>& expected) {
    for (QWidget* next : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  };
  // Trade Cards is disabled in the opening state and is passed over.
  tabThrough({form.cmdKeep[1], form.cmdKeep[2], form.cmdKeep[3], form.cmdKeep[4], form.cmdDealNew,
              form.cmdKeep[0]});

  form.cmdDealNew->click();
  QVERIFY(form.cmdTrade->isEnabled());
  form.cmdKeep[0]->setFocus();
  tabThrough({form.cmdKeep[1], form.cmdKeep[2], form.cmdKeep[3], form.cmdKeep[4], form.cmdTrade,
              form.cmdDealNew, form.cmdKeep[0]});
}

void TestForm1::accessKeys() {
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QSignalSpy tradeClicks(form.cmdTrade, &QPushButton::clicked);
  QSignalSpy dealClicks(form.cmdDealNew, &QPushButton::clicked);

  // Alt+T does nothing while Trade Cards is disabled: it does not press the
  // button, and no click follows. A mnemonic presses its button at once and
  // clicks it a moment later, so a click Alt+T had started would come before
  // the one of the Alt+D pressed after it.
  QTest::keyClick(&form, Qt::Key_T, Qt::AltModifier);
  QVERIFY(!form.cmdTrade->isDown());
  QCOMPARE(form.lblStatus->text(), kOpeningText);

  QTest::keyClick(&form, Qt::Key_D, Qt::AltModifier);
  QTRY_COMPARE(dealClicks.count(), 1);
  QCOMPARE(tradeClicks.count(), 0);
  QTRY_COMPARE(form.lblStatus->text(), kTradingText);
  QVERIFY(form.cmdTrade->isEnabled());

  QTest::keyClick(&form, Qt::Key_T, Qt::AltModifier);
  QTRY_COMPARE(tradeClicks.count(), 1);
  QVERIFY(!form.cmdTrade->isEnabled());
  QVERIFY(form.lblStatus->text() != kTradingText);
}

void TestForm1::gameStates() {
  Form1 form;
  form.show();

  // Opening -> Trading
  QTest::mouseClick(form.cmdDealNew, Qt::LeftButton);
  QCOMPARE(form.lblStatus->text(), kTradingText);
  QVERIFY(form.cmdTrade->isEnabled());
  VerifyShowsHand(form);

  // Trading -> Finished: the result replaces the status, Trade Cards is off.
  QTest::mouseClick(form.cmdTrade, Qt::LeftButton);
  QCOMPARE(form.lblStatus->text(), ResultMessage(ReferenceCategory(form.Hand)));
  QVERIFY(!form.cmdTrade->isEnabled());
  VerifyShowsHand(form);

  // A click on the disabled button changes nothing.
  const HandCards finished = form.Hand;
  QTest::mouseClick(form.cmdTrade, Qt::LeftButton);
  QCOMPARE(form.Hand, finished);

  // Clicks on the labels and the frame have no effect.
  for (QWidget* inert :
       std::initializer_list<QWidget*>{form.lblStatus, form.Frame1, form.lblVal[2]}) {
    QTest::mouseClick(inert, Qt::LeftButton);
  }
  QCOMPARE(form.Hand, finished);
  QVERIFY(!form.cmdTrade->isEnabled());

  // Finished -> Trading
  QTest::mouseClick(form.cmdDealNew, Qt::LeftButton);
  QCOMPARE(form.lblStatus->text(), kTradingText);
  QVERIFY(form.cmdTrade->isEnabled());
  VerifyShowsHand(form);
}

void TestForm1::dealTwiceShufflesTwice() {
  Form1 form;
  form.show();
  QTest::mouseClick(form.cmdDealNew, Qt::LeftButton);
  const DeckCards first = form.Deck;
  QTest::mouseClick(form.cmdDealNew, Qt::LeftButton);
  QVERIFY(form.Deck != first);
  QCOMPARE(form.lblStatus->text(), kTradingText);
  QVERIFY(form.cmdTrade->isEnabled());
  for (int k = 0; k <= 4; ++k) QCOMPARE(form.Hand[k], form.Deck[k + 1]);
}

void TestForm1::tradeThroughKeepBoxes_data() {
  QTest::addColumn<QString>("keep");  // K: box ticked, x: not
  QTest::addColumn<QList<int>>("positions");
  QTest::newRow("none kept") << "xxxxx" << QList<int>{6, 7, 8, 9, 10};
  QTest::newRow("all kept") << "KKKKK" << QList<int>{1, 2, 3, 4, 5};
  QTest::newRow("slots 1 and 3 traded") << "KxKxK" << QList<int>{1, 7, 3, 9, 5};
}

void TestForm1::tradeThroughKeepBoxes() {
  QFETCH(QString, keep);
  QFETCH(QList<int>, positions);
  Form1 form;
  form.show();
  QTest::mouseClick(form.cmdDealNew, Qt::LeftButton);
  const DeckCards deck = form.Deck;
  for (int k = 0; k <= 4; ++k) {
    if (keep[k] == 'K') Tick(form.cmdKeep[k]);
  }

  QTest::mouseClick(form.cmdTrade, Qt::LeftButton);

  QCOMPARE(form.Deck, deck);
  for (int k = 0; k <= 4; ++k) QCOMPARE(form.Hand[k], deck[positions[k]]);
  VerifyShowsHand(form);  // shown again, boxes cleared, even where all were kept
  QCOMPARE(form.lblStatus->text(), ResultMessage(ReferenceCategory(form.Hand)));
  QVERIFY(!form.cmdTrade->isEnabled());
}

void TestForm1::boxesTickedOutsideAGameDoNotCount() {
  Form1 form;
  form.show();
  Tick(form.cmdKeep[0]);
  Tick(form.cmdKeep[3]);
  QTest::mouseClick(form.cmdDealNew, Qt::LeftButton);
  for (int k = 0; k <= 4; ++k) QVERIFY(!form.cmdKeep[k]->isChecked());

  QTest::mouseClick(form.cmdTrade, Qt::LeftButton);
  Tick(form.cmdKeep[1]);  // in the finished state
  QTest::mouseClick(form.cmdDealNew, Qt::LeftButton);
  QVERIFY(!form.cmdKeep[1]->isChecked());
  const DeckCards deck = form.Deck;
  QTest::mouseClick(form.cmdTrade, Qt::LeftButton);
  for (int k = 0; k <= 4; ++k) QCOMPARE(form.Hand[k], deck[k + 6]);
}

void TestForm1::dealColoursEachCardBySuit() {
  Form1 form;
  form.show();
  // The start-up colours: spades and clubs black, hearts and diamonds red.
  QCOMPARE(form.SuitColors[1], 0u);
  QCOMPARE(form.SuitColors[2], 255u);

  // A colour given to hearts shows on every heart, rank and sign alike, and
  // on nothing else. Deal again until the hand has a heart and another suit.
  form.SuitColors[2] = 0x00C08040;  // blue 0xC0, green 0x80, red 0x40
  bool sawHeart = false;
  bool sawOther = false;
  for (int round = 0; round < 200 && !(sawHeart && sawOther); ++round) {
    QTest::mouseClick(form.cmdDealNew, Qt::LeftButton);
    VerifyShowsHand(form);
    for (int k = 0; k <= 4; ++k) (form.Hand[k].Suit == 2 ? sawHeart : sawOther) = true;
  }
  QVERIFY(sawHeart && sawOther);

  // What is drawn has that colour too.
  for (int k = 0; k <= 4; ++k) {
    if (form.Hand[k].Suit != 2) continue;
    const QImage image = form.lblSuit[k]->grab().toImage();
    bool found = false;
    for (int y = 0; y < image.height() && !found; ++y) {
      for (int x = 0; x < image.width() && !found; ++x) {
        found = image.pixelColor(x, y) == QColor(0x40, 0x80, 0xC0);
      }
    }
    QVERIFY(found);
  }
}

void TestForm1::faultInAHandlerIsReported() {
  Form1 form;
  form.show();
  QTest::mouseClick(form.cmdDealNew, Qt::LeftButton);
  for (int k = 0; k <= 4; ++k) Tick(form.cmdKeep[k]);
  form.Hand[2].Suit = 9;  // no such suit

  {
    DialogAnswerer answerer(form);
    QTest::mouseClick(form.cmdTrade, Qt::LeftButton);
    QCOMPARE(answerer.opened.size(), std::size_t{1});
    QVERIFY(answerer.opened[0].kind == DialogAnswerer::Opened::Kind::Box);
    QCOMPARE(answerer.opened[0].text,
             QStringLiteral("Run-time error: index 9 is outside the range 1..4"));
    QCOMPARE(answerer.opened[0].title, kFaultTitle);
  }
  // The display stopped at the suit of column 2: the columns before it and
  // that column's box and rank were done, the rest was not.
  QVERIFY(!form.cmdKeep[0]->isChecked() && !form.cmdKeep[1]->isChecked());
  QVERIFY(!form.cmdKeep[2]->isChecked());
  QCOMPARE(form.lblVal[2]->Caption(), RankCaption(form.Hand[2].Value));
  QVERIFY(form.cmdKeep[3]->isChecked() && form.cmdKeep[4]->isChecked());
  // CheckWin and the rest of the handler did not run.
  QCOMPARE(form.lblStatus->text(), kTradingText);
  QVERIFY(form.cmdTrade->isEnabled());

  // Called directly, the handler raises the fault to its caller.
  for (int k = 0; k <= 2; ++k) Tick(form.cmdKeep[k]);
  form.Hand[2].Suit = 9;
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, form.cmdTrade_Click());
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
