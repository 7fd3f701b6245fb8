// Playing without a mouse and without sight: Return and Enter press the
// focused command button (once, and only without a modifier), and what a
// screen reader is given (the window's role and name, the cards in words, the
// status line's role, the suit signs it can press), read and used through
// Qt's accessibility interfaces as the AT-SPI bridge reads and uses them. Qt
// sends accessibility events only to a running reader, so that the status
// line is announced is shown by the end-to-end run with Orca.

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "card_words.h"
#include "check_box.h"
#include "color_value.h"
#include "dialog_answerer.h"
#include "form1.h"
#include "hand_evaluation.h"
#include "rigged_table.h"
#include "shown_texts.h"
#include "test_cards.h"

namespace {

using Kind = DialogAnswerer::Opened::Kind;

// One key event of a sequence typed at the window: where it goes, the Keep
// box in column 0 or Deal New Game, is where the focus is.
struct KeyStep {
  enum class At { Button, KeepBox };
  QEvent::Type type;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool autoRepeat = false;
  At at = At::Button;
};

// A key pressed and released, or held for a few auto-repeats, on the
// button. As X servers deliver a held key, the repeats come as presses
// alone, or as pairs of release and press, all marked as auto-repeated.
QList<KeyStep> Typed(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  return {{QEvent::KeyPress, key, modifiers}, {QEvent::KeyRelease, key, modifiers}};
}

QList<KeyStep> Held(Qt::Key key, Qt::KeyboardModifiers modifiers, bool repeatedReleases) {
  QList<KeyStep> steps{{QEvent::KeyPress, key, modifiers}};
  for (int repeat = 0; repeat < 5; ++repeat) {
    if (repeatedReleases) steps.append({QEvent::KeyRelease, key, modifiers, true});
    steps.append({QEvent::KeyPress, key, modifiers, true});
  }
  steps.append({QEvent::KeyRelease, key, modifiers});
  return steps;
}

QString Name(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface != nullptr ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

QAccessible::Role Role(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface != nullptr ? iface->role() : QAccessible::NoRole;
}

// The status line is a nameless status bar whose one child, a notification
// without a widget, carries the text.
void VerifyStatusLine(QLabel* status, const QString& text) {
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(status);
  QVERIFY(bar != nullptr);
  QCOMPARE(bar->role(), QAccessible::StatusBar);
  QCOMPARE(bar->text(QAccessible::Name), QString());
  QCOMPARE(bar->childCount(), 1);
  QAccessibleInterface* notification = bar->child(0);
  QVERIFY(notification != nullptr && notification->isValid());
  QCOMPARE(notification->role(), QAccessible::Notification);
  QCOMPARE(notification->text(QAccessible::Name), text);
  QCOMPARE(notification->parent(), bar);
  QCOMPARE(bar->indexOfChild(notification), 0);
  // A reader finds it where the line is on screen, and gets the same object
  // each time.
  QCOMPARE(notification->rect(), bar->rect());
  QCOMPARE(bar->childAt(bar->rect().center().x(), bar->rect().center().y()), notification);
  QCOMPARE(bar->child(0), notification);
}

// Every object in the accessible tree below iface, as a reader walks it.
struct Object {
  QAccessible::Role role;
  QString name;
};

void CollectObjects(QAccessibleInterface* iface, std::vector<Object>& objects) {
  objects.push_back({iface->role(), iface->text(QAccessible::Name)});
  for (int i = 0; i < iface->childCount(); ++i) CollectObjects(iface->child(i), objects);
}

// The actions a reader is offered on a widget, as the AT-SPI bridge lists
// them.
QStringList Actions(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  if (iface == nullptr || iface->actionInterface() == nullptr) return {};
  return iface->actionInterface()->actionNames();
}

// A reader's press of a suit sign, as the bridge performs it.
void Press(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  QVERIFY(iface != nullptr && iface->actionInterface() != nullptr);
  iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// A reported fault asks the event loop to end the program, and until the
// application's loop runs again every modal dialog returns at once. A test
// that goes on after a fault runs it once.
void ForgetExitRequest() {
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
}

// Everything a suit click may change, or must leave alone, with the dialogs
// it opened.
struct TableView {
  std::int16_t eggStep;
  HandCards hand;
  std::vector<std::uint32_t> suitColors;  // spades, hearts, clubs, diamonds
  std::vector<std::string> captions;
  std::vector<std::uint32_t> foreColors;
  std::vector<bool> kept;
  QString status;
  bool tradeEnabled;
  QWidget* focus;
  std::vector<DialogAnswerer::Opened> dialogs;
};

TableView View(Form1& form, const DialogAnswerer& answerer) {
  TableView view{form.EggStep,
                 form.Hand,
                 {form.SuitColors.begin(), form.SuitColors.end()},
                 {},
                 {},
                 {},
                 form.lblStatus->text(),
                 form.cmdTrade->isEnabled(),
                 form.focusWidget(),
                 answerer.opened};
  for (int k = 0; k <= 4; ++k) {
    view.captions.push_back(form.lblVal[k]->Caption());
    view.captions.push_back(form.lblSuit[k]->Caption());
    view.foreColors.push_back(form.lblVal[k]->ForeColor());
    view.foreColors.push_back(form.lblSuit[k]->ForeColor());
    view.kept.push_back(form.cmdKeep[k]->isChecked());
  }
  return view;
}

// The same view of two windows.
void VerifySameView(const TableView& pressed, const TableView& clicked, Form1& pressedForm,
                    Form1& clickedForm) {
  QCOMPARE(pressed.eggStep, clicked.eggStep);
  QCOMPARE(pressed.hand, clicked.hand);
  QCOMPARE(pressed.suitColors, clicked.suitColors);
  QCOMPARE(pressed.captions, clicked.captions);
  QCOMPARE(pressed.foreColors, clicked.foreColors);
  QCOMPARE(pressed.kept, clicked.kept);
  QCOMPARE(pressed.status, clicked.status);
  QCOMPARE(pressed.tradeEnabled, clicked.tradeEnabled);
  // The window's own focus, which it gives back when it is active again.
  const auto focused = [](Form1& form, QWidget* focus) {
    for (int k = 0; k <= 4; ++k) {
      if (focus == form.cmdKeep[k]) return QStringLiteral("Keep %1").arg(k);
    }
    if (focus == form.cmdDealNew) return QStringLiteral("Deal New Game");
    if (focus == form.cmdTrade) return QStringLiteral("Trade Cards");
    return focus == nullptr ? QStringLiteral("none") : QStringLiteral("another widget");
  };
  QCOMPARE(focused(pressedForm, pressed.focus), focused(clickedForm, clicked.focus));
  QCOMPARE(pressed.dialogs.size(), clicked.dialogs.size());
  for (std::size_t i = 0; i < pressed.dialogs.size(); ++i) {
    QVERIFY(pressed.dialogs[i].kind == clicked.dialogs[i].kind);
    QCOMPARE(pressed.dialogs[i].text, clicked.dialogs[i].text);
    QCOMPARE(pressed.dialogs[i].title, clicked.dialogs[i].title);
    QCOMPARE(pressed.dialogs[i].startColor, clicked.dialogs[i].startColor);
    QCOMPARE(pressed.dialogs[i].suitColorsShown, clicked.dialogs[i].suitColorsShown);
  }
}

}  // namespace

Q_DECLARE_METATYPE(KeyStep)

class TestAccessibility : public QObject {
  Q_OBJECT

 private slots:
  void commandButtonKeys_data();
  void commandButtonKeys();
  void commandButtonKeySequences_data();
  void commandButtonKeySequences();
  void disabledTradeCardsIsNotPressed_data();
  void disabledTradeCardsIsNotPressed();
  void cardInWords_data();
  void cardInWords();
  void cardInWordsChecksItsRanges();
  void windowAndStatusRoles();
  void statusIsAnnouncedWithTheHand();
  void statusIsSpokenWithAFullStop_data();
  void statusIsSpokenWithAFullStop();
  void cardColumnsNameTheirCard_data();
  void cardColumnsNameTheirCard();
  void noObjectIsNamedByASign();
  void rolesReplaceAnInterfaceAlreadyBuilt();
  void onlySuitSignsArePressed_data();
  void onlySuitSignsArePressed();
  void pressIsAClick_data();
  void pressIsAClick();
  void pressIsDroppedWhileAModalDialogIsOpen();
};

void TestAccessibility::commandButtonKeys_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
              {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
              {"Space", Qt::Key_Space, Qt::NoModifier}};
  for (const char* button : {"Deal New Game", "Trade Cards"}) {
    for (const auto& key : keys) {
      QTest::addRow("%s on %s", key.name, button) << button << int(key.key) << key.modifiers;
    }
  }
}

// The focused button goes down on the key press and is pressed, once, on
// the release, as with Space; the handler behind it runs.
void TestAccessibility::commandButtonKeys() {
  QFETCH(QString, button);
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  RiggedTable table({"AS 7D QC 4H 9S", "8S 8H KC TD 5S", "QH JH TH 9H 7C"});
  Form1& form = *table.form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  const bool trade = button == "Trade Cards";
  if (trade) form.cmdDealNew->click();
  QPushButton* pressed = trade ? form.cmdTrade : form.cmdDealNew;
  QPushButton* other = trade ? form.cmdDealNew : form.cmdTrade;
  pressed->setFocus();
  QCOMPARE(QApplication::focusWidget(), pressed);
  QSignalSpy clicks(pressed, &QPushButton::clicked);
  QSignalSpy otherClicks(other, &QPushButton::clicked);

  QTest::keyPress(pressed, Qt::Key(key), modifiers);
  QVERIFY(pressed->isDown());
  QCOMPARE(clicks.count(), 0);
  QTest::keyRelease(pressed, Qt::Key(key), modifiers);
  QCOMPARE(clicks.count(), 1);
  QCOMPARE(otherClicks.count(), 0);
  QVERIFY(!pressed->isDown());

  if (trade) {
    // Nothing kept: the hand from deck position 6 on, and its result.
    QCOMPARE(form.Hand, HandFromText("2S 2H 2C 2D 3S"));
    QCOMPARE(form.lblStatus->text(), QStringLiteral("Four of a Kind!"));
    QVERIFY(!form.cmdTrade->isEnabled());
  } else {
    QCOMPARE(form.Hand, HandFromText("8S 8H KC TD 5S"));
    QCOMPARE(form.lblStatus->text(), kTradingText);
    QVERIFY(form.cmdTrade->isEnabled());
  }
}

void TestAccessibility::commandButtonKeySequences_data() {
  QTest::addColumn<QList<KeyStep>>("steps");
  QTest::addColumn<int>("clicks");
  const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
  QTest::newRow("Alt+Return") << Typed(Qt::Key_Return, Qt::AltModifier) << 0;
  QTest::newRow("Ctrl+Return") << Typed(Qt::Key_Return, Qt::ControlModifier) << 0;
  QTest::newRow("Shift+Return") << Typed(Qt::Key_Return, Qt::ShiftModifier) << 0;
  QTest::newRow("Shift+keypad Enter") << Typed(Qt::Key_Enter, keypad | Qt::ShiftModifier) << 0;
  QTest::newRow("Alt+keypad Enter") << Typed(Qt::Key_Enter, keypad | Qt::AltModifier) << 0;
  QTest::newRow("Return held, repeated presses") << Held(Qt::Key_Return, {}, false) << 1;
  QTest::newRow("Return held, repeated releases and presses")
      << Held(Qt::Key_Return, {}, true) << 1;
  QTest::newRow("keypad Enter held, repeated releases and presses")
      << Held(Qt::Key_Enter, keypad, true) << 1;
  QTest::newRow("Return released, never pressed")
      << QList<KeyStep>{{QEvent::KeyRelease, Qt::Key_Return, {}}} << 0;
  QTest::newRow("Return pressed on a Keep box, released on the button")
      << QList<KeyStep>{{QEvent::KeyPress, Qt::Key_Return, {}, false, KeyStep::At::KeepBox},
                        {QEvent::KeyRelease, Qt::Key_Return, {}}}
      << 0;
  QTest::newRow("Return typed twice") << Typed(Qt::Key_Return) + Typed(Qt::Key_Return) << 2;
}

// Only Return and keypad Enter without Alt, Ctrl or Shift press a command
// button, once for each time the key goes down on it and comes up: a held
// key's auto-repeats add nothing, and a release alone is no press.
void TestAccessibility::commandButtonKeySequences() {
  QFETCH(QList<KeyStep>, steps);
  QFETCH(int, clicks);
  Form1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QSignalSpy pressed(form.cmdDealNew, &QPushButton::pressed);
  QSignalSpy clicked(form.cmdDealNew, &QPushButton::clicked);
  QSignalSpy keepToggled(form.cmdKeep[0], &QCheckBox::toggled);

  for (const KeyStep& step : steps) {
    QWidget* at =
        step.at == KeyStep::At::KeepBox ? static_cast<QWidget*>(form.cmdKeep[0]) : form.cmdDealNew;
    at->setFocus();
    QKeyEvent event(step.type, step.key, step.modifiers, QStringLiteral("\r"), step.autoRepeat);
    QApplication::sendEvent(at, &event);
  }

  QCOMPARE(clicked.count(), clicks);
  // The button went down once for each click, and is up again.
  QCOMPARE(pressed.count(), clicks);
  QVERIFY(!form.cmdDealNew->isDown());
  QCOMPARE(form.lblStatus->text(), clicks > 0 ? kTradingText : kOpeningText);
  QCOMPARE(keepToggled.count(), 0);
}

void TestAccessibility::disabledTradeCardsIsNotPressed_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<bool>("finished");  // after a trade, or in the opening state
  for (bool finished : {false, true}) {
    const char* state = finished ? "finished" : "opening";
    QTest::addRow("Return, %s", state)
        << int(Qt::Key_Return) << Qt::KeyboardModifiers() << finished;
    QTest::addRow("keypad Enter, %s", state)
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << finished;
    QTest::addRow("Space, %s", state) << int(Qt::Key_Space) << Qt::KeyboardModifiers() << finished;
  }
}

// Keys sent to the disabled button itself, as if it still had the focus.
void TestAccessibility::disabledTradeCardsIsNotPressed() {
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(bool, finished);
  RiggedTable table({"AS 7D QC 4H 9S", "8S 8H KC TD 5S"});
  Form1& form = *table.form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  if (finished) {
    form.cmdDealNew->click();
    form.cmdTrade->click();
  }
  QVERIFY(!form.cmdTrade->isEnabled());
  const HandCards hand = form.Hand;
  const QString status = form.lblStatus->text();
  QSignalSpy clicks(form.cmdTrade, &QPushButton::clicked);

  QTest::keyClick(form.cmdTrade, Qt::Key(key), modifiers);

  QCOMPARE(clicks.count(), 0);
  QCOMPARE(form.Hand, hand);
  QCOMPARE(form.lblStatus->text(), status);
}

void TestAccessibility::cardInWords_data() {
  QTest::addColumn<QString>("card");
  QTest::addColumn<QString>("words");
  QTest::newRow("lowest") << "2S"
                          << "two of spades";
  QTest::newRow("ten") << "TD"
                       << "ten of diamonds";
  QTest::newRow("jack") << "JC"
                        << "jack of clubs";
  QTest::newRow("queen") << "QH"
                         << "queen of hearts";
  QTest::newRow("king") << "KS"
                        << "king of spades";
  QTest::newRow("ace") << "AH"
                       << "ace of hearts";
  QTest::newRow("eight") << "8C"
                         << "eight of clubs";
}

void TestAccessibility::cardInWords() {
  QFETCH(QString, card);
  QFETCH(QString, words);
  QCOMPARE(CardInWords(CardFromText(card.toStdString())), words);
}

void TestAccessibility::cardInWordsChecksItsRanges() {
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, CardInWords(Card{15, 1}));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, CardInWords(Card{1, 1}));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, CardInWords(Card{2, 0}));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, CardInWords(Card{2, 5}));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, SuitInWords(0));
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, SuitInWords(5));
}

void TestAccessibility::windowAndStatusRoles() {
  RiggedTable table({"AS 7D QC 4H 9S", "8S 8H KC TD 5S"});
  Form1& form = *table.form;
  form.show();

  QCOMPARE(Role(&form), QAccessible::Window);
  QCOMPARE(Name(&form), kTitleText);
  VerifyStatusLine(form.lblStatus, kOpeningText);
  QCOMPARE(Role(form.Frame1), QAccessible::Grouping);
  QCOMPARE(Name(form.Frame1), QStringLiteral("Hand"));
  QCOMPARE(Role(form.cmdDealNew), QAccessible::Button);
  QCOMPARE(Name(form.cmdDealNew), QStringLiteral("Deal New Game"));
  QCOMPARE(Role(form.cmdTrade), QAccessible::Button);
  QCOMPARE(Name(form.cmdTrade), QStringLiteral("Trade Cards"));
  // The notification's name follows the line's text.
  form.cmdDealNew->click();
  VerifyStatusLine(form.lblStatus, kTradingText);
}

void TestAccessibility::cardColumnsNameTheirCard_data() {
  QTest::addColumn<QString>("face");
  QTest::addColumn<QString>("hand");
  QTest::addColumn<QStringList>("words");
  const QStringList words{"ace of spades", "ten of hearts", "two of clubs", "queen of diamonds",
                          "eight of spades"};
  // The spade's caption is code 170 in either face; the Unicode fallback
  // shows another character for it. The names never depend on either.
  QTest::newRow("Symbol face") << "Symbol"
                               << "AS TH 2C QD 8S" << words;
  QTest::newRow("Unicode signs") << "zelmar-no-such-face"
                                 << "AS TH 2C QD 8S" << words;
}

void TestAccessibility::cardColumnsNameTheirCard() {
  QFETCH(QString, face);
  QFETCH(QString, hand);
  QFETCH(QStringList, words);
  RiggedTable table({"KH KD KC KS 3D", hand, "7S 7H 7C 7D 9H"}, face);
  Form1& form = *table.form;
  form.show();
  form.cmdDealNew->click();

  const auto verifyColumns = [&form](const QStringList& expected) {
    for (int k = 0; k <= 4; ++k) {
      QCOMPARE(Role(form.lblVal[k]), QAccessible::StaticText);
      QCOMPARE(Role(form.lblSuit[k]), QAccessible::Button);
      QCOMPARE(Role(form.cmdKeep[k]), QAccessible::CheckBox);
      QCOMPARE(Name(form.lblVal[k]), expected[k]);
      // The sign by its suit alone: the card is read once, by the rank.
      QCOMPARE(Name(form.lblSuit[k]), expected[k].section(QStringLiteral(" of "), 1));
      QCOMPARE(Name(form.cmdKeep[k]), "Keep, " + expected[k]);
      // The captions themselves stay the designed codes.
      QCOMPARE(form.lblSuit[k]->Caption(), form.SuitSymbols[form.Hand[k].Suit]);
      QCOMPARE(form.lblVal[k]->Caption(), form.ValueNames[form.Hand[k].Value]);
      QCOMPARE(form.cmdKeep[k]->text(), QStringLiteral("Keep"));
    }
  };
  verifyColumns(words);
  QCOMPARE(form.lblSuit[0]->Caption(), SuitCode(1));

  // A trade renames the columns whose card changed: slots 1 and 3 traded
  // get deck positions 7 and 9, the 2H and (the 2C being in the hand) the 3S.
  form.cmdKeep[0]->setChecked(true);
  form.cmdKeep[2]->setChecked(true);
  form.cmdKeep[4]->setChecked(true);
  form.cmdTrade->click();
  verifyColumns({words[0], "two of hearts", words[2], "three of spades", words[4]});
  // So does a new deal.
  form.cmdDealNew->click();
  verifyColumns({"seven of spades", "seven of hearts", "seven of clubs", "seven of diamonds",
                 "nine of hearts"});
}

// Each Deal New Game and each trade describe the status notification by the
// new hand in words, in column order, which a reader reads after the status
// text; the line itself shows the status text alone.
void TestAccessibility::statusIsAnnouncedWithTheHand() {
  RiggedTable table({"AS 7D QC 4H 9S", "8S 8H KC TD 5S", "QH JH TH 9H 7C"});
  Form1& form = *table.form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QAccessibleInterface* notification =
      QAccessible::queryAccessibleInterface(form.lblStatus)->child(0);
  struct Step {
    QPushButton* button;
    QString status;
    QString hand;
  } const steps[] = {
      {form.cmdDealNew, kTradingText,
       "eight of spades, eight of hearts, king of clubs, ten of diamonds, five of spades"},
      {form.cmdDealNew, kTradingText,
       "queen of hearts, jack of hearts, ten of hearts, nine of hearts, seven of clubs"},
      // Nothing kept: deck positions 6 to 10 of the last deal's deck.
      {form.cmdTrade, QStringLiteral("Four of a Kind!"),
       "two of spades, two of hearts, two of clubs, two of diamonds, three of spades"},
  };
  for (const Step& step : steps) {
    step.button->click();
    QCOMPARE(notification->text(QAccessible::Name), step.status);
    QCOMPARE(notification->text(QAccessible::Description), step.hand);
    QCOMPARE(form.lblStatus->text(), step.status);
    // Its text is the hand too, which has no place on screen; the bar
    // itself stays nameless and undescribed.
    QAccessibleTextInterface* text = notification->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), step.hand.size());
    QCOMPARE(text->text(0, text->characterCount()), step.hand);
    QCOMPARE(text->text(0, 8), step.hand.left(8));
    QCOMPARE(text->characterRect(0), QRect());
    QCOMPARE(text->selectionCount(), 0);
    QAccessibleInterface* bar = notification->parent();
    QCOMPARE(bar->text(QAccessible::Name), QString());
    QCOMPARE(bar->text(QAccessible::Description), QString());
    QCOMPARE(bar->textInterface(), nullptr);
  }
}

void TestAccessibility::statusIsSpokenWithAFullStop_data() {
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("details");
  QTest::addColumn<QString>("spoken");
  const QString hand = QStringLiteral("ace of clubs, king of diamonds");
  QTest::newRow("Pair") << "Pair" << hand << "Pair. " + hand;
  QTest::newRow("No Hand") << "No Hand" << hand << "No Hand. " + hand;
  QTest::newRow("Two Pair!") << "Two Pair!" << hand << "Two Pair! " + hand;
  QTest::newRow("ends in a full stop") << "Done." << hand << "Done. " + hand;
  QTest::newRow("a question") << "Again?" << hand << "Again? " + hand;
  QTest::newRow("no details") << "No Hand" << QString() << "No Hand";
  QTest::newRow("no text") << QString() << hand << hand;
}

// What a reader is told of a new status in one breath (with Qt 6.8, an
// announcement, which Orca 48 says as it is): the text, then the hand,
// parted by a full stop where the text ends without a sign, so that a
// pause parts the two. The line shows the text as it is, and names its
// notification by it.
void TestAccessibility::statusIsSpokenWithAFullStop() {
  QFETCH(QString, shown);
  QFETCH(QString, details);
  QFETCH(QString, spoken);
  Form window;
  auto* status = new StatusLine(QStringLiteral("Pair"), &window);
  window.show();
  status->SetCaption(shown, details);
  QCOMPARE(status->Spoken(), spoken);
  QCOMPARE(status->text(), shown);
  VerifyStatusLine(status, shown);
  QCOMPARE(QAccessible::queryAccessibleInterface(status)->child(0)->text(QAccessible::Description),
           details);
}

// A lone character as a name is what a reader spells out: "section",
// "copyright", or "A" for a spade. Every name is plain words, but for the
// card faces behind the columns, fillers drawn for their looks, nameless
// (Qt would name them "Hand" after the frame), which readers pass over, and
// the status bar, whose notification gives the text.
void TestAccessibility::noObjectIsNamedByASign() {
  for (const QString& face : {QStringLiteral("Symbol"), QStringLiteral("zelmar-no-such-face")}) {
    RiggedTable table({"AS 7D QC 4H 9S", "8S 8H KC TD 5S"}, face);
    Form1& form = *table.form;
    form.show();
    const auto verifyNames = [&form, &face] {
      std::vector<Object> objects;
      CollectObjects(QAccessible::queryAccessibleInterface(&form), objects);
      // The window, the frame, five columns of a face and three controls,
      // two buttons, and the status bar with its notification.
      QCOMPARE(objects.size(), std::size_t{1 + 1 + 5 * 4 + 2 + 2});
      int nameless = 0;
      for (const auto& [role, name] : objects) {
        if (role == QAccessible::Client || role == QAccessible::StatusBar) {
          QCOMPARE(name, QString());
          ++nameless;
          continue;
        }
        QVERIFY2(name.size() > 1, qPrintable(face + ": '" + name + "'"));
        for (QChar c : name) QVERIFY2(c.unicode() >= 32 && c.unicode() < 127, qPrintable(name));
      }
      QCOMPARE(nameless, 5 + 1);
    };
    verifyNames();
    form.cmdDealNew->click();
    verifyNames();
  }
}

// Qt builds an object's interface the first time anyone asks for it and
// keeps it; with a screen reader running that happens while a control is
// being built, before it is of its own class (a label given its text in its
// base's constructor). Each control's own interface replaces that one.
void TestAccessibility::rolesReplaceAnInterfaceAlreadyBuilt() {
  // Asks for each child's interface as the child is added to the window,
  // which is while it is still being built, as a reader may.
  class AskWhenAdded : public QObject {
   public:
    std::vector<QAccessible::Role> asked;

   protected:
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(child)) {
          asked.push_back(iface->role());
        }
      }
      return false;
    }
  } reader;
  Form window;
  window.installEventFilter(&reader);
  auto* status = new StatusLine(QStringLiteral("Pair"), &window);
  auto* sign = new SuitLabel(&window, SuitFace::Named().Sized(48, 49));
  auto* box = new CheckBox(QStringLiteral("&Keep && go"), &window);
  window.removeEventFilter(&reader);
  // All three were asked about as plain widgets.
  QCOMPARE(reader.asked, (std::vector<QAccessible::Role>{QAccessible::Client, QAccessible::Client,
                                                         QAccessible::Client}));
  sign->SetCaption(SuitCode(1));
  window.show();

  QCOMPARE(Role(&window), QAccessible::Window);
  VerifyStatusLine(status, QStringLiteral("Pair"));
  QCOMPARE(Role(sign), QAccessible::Button);
  QCOMPARE(Actions(sign), QStringList{QAccessibleActionInterface::pressAction()});
  QCOMPARE(Role(box), QAccessible::CheckBox);
  QCOMPARE(Actions(box), (QStringList{QAccessibleActionInterface::toggleAction(),
                                      QAccessibleActionInterface::setFocusAction()}));
  // Without a name of its own, the caption without its access key.
  QCOMPARE(Name(box), QStringLiteral("Keep & go"));
  // Asked again, the same interface: nothing is rebuilt a second time.
  QAccessibleInterface* line = QAccessible::queryAccessibleInterface(status);
  QAccessibleInterface* pressable = QAccessible::queryAccessibleInterface(sign);
  auto* another = new StatusLine(QStringLiteral("No Hand"), &window);
  QCOMPARE(Role(another), QAccessible::StatusBar);
  QCOMPARE(QAccessible::queryAccessibleInterface(status), line);
  QCOMPARE(QAccessible::queryAccessibleInterface(sign), pressable);
}

void TestAccessibility::onlySuitSignsArePressed_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("suit");
  const char* const suits[] = {"spades", "hearts", "clubs", "diamonds", "spades"};
  for (int k = 0; k <= 4; ++k) QTest::addRow("column %d", k) << k << suits[k];
}

// Each suit sign offers the press action alone, and keeps out of the focus
// chain; the rank label beside it offers nothing to do, and the Keep box
// nothing to press.
void TestAccessibility::onlySuitSignsArePressed() {
  QFETCH(int, column);
  QFETCH(QString, suit);
  RiggedTable table({"2S 2H 2C 2D 3S"});
  Form1& form = *table.form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));

  QCOMPARE(Actions(form.lblSuit[column]), QStringList{QAccessibleActionInterface::pressAction()});
  QCOMPARE(Role(form.lblSuit[column]), QAccessible::Button);
  QCOMPARE(Name(form.lblSuit[column]), suit);
  QAccessibleInterface* sign = QAccessible::queryAccessibleInterface(form.lblSuit[column]);
  QVERIFY(!sign->state().focusable);
  QCOMPARE(sign->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
           QStringList());
  QCOMPARE(form.lblSuit[column]->focusPolicy(), Qt::NoFocus);
  QCOMPARE(Actions(form.lblVal[column]), QStringList());
  // The Keep box offers what a check box offers, on every Qt: Toggle, which
  // ticks and clears it as Space does, and SetFocus; nothing to press.
  QCheckBox* box = form.cmdKeep[column];
  QCOMPARE(Actions(box), (QStringList{QAccessibleActionInterface::toggleAction(),
                                      QAccessibleActionInterface::setFocusAction()}));
  QAccessibleInterface* keep = QAccessible::queryAccessibleInterface(box);
  QVERIFY(keep->state().checkable);
  for (const bool ticked : {true, false}) {
    keep->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(box->isChecked(), ticked);
    QCOMPARE(bool(keep->state().checked), ticked);
  }
  // What the box does not offer does nothing.
  keep->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QVERIFY(!box->isChecked());
  // Tab walks the Keep boxes and the enabled buttons only.
  std::vector<QWidget*> walked;
  for (int i = 0; i < 6; ++i) {
    walked.push_back(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  const std::vector<QWidget*> chain{form.cmdKeep[0], form.cmdKeep[1], form.cmdKeep[2],
                                    form.cmdKeep[3], form.cmdKeep[4], form.cmdDealNew};
  QVERIFY(walked == chain);
}

void TestAccessibility::pressIsAClick_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("stepBefore");
  QTest::addColumn<int>("stepAfter");
  QTest::addColumn<bool>("run");
  // On the hand 2S 2H 2C 2D 3S.
  QTest::newRow("spade starts") << 0 << 0 << 1 << false;
  QTest::newRow("heart follows a spade") << 1 << 1 << 2 << false;
  QTest::newRow("club follows a heart") << 2 << 2 << 3 << false;
  QTest::newRow("diamond completes and runs") << 3 << 3 << 0 << true;
  QTest::newRow("spade of column 4 starts") << 4 << 0 << 1 << false;
  QTest::newRow("heart before a spade is ignored") << 1 << 0 << 0 << false;
  QTest::newRow("spade awaiting a club is ignored") << 4 << 2 << 2 << false;
  // A step out of range is a fault in lblSuit_Click, reported by a message
  // box, as from a mouse click.
  QTest::newRow("a fault is reported") << 0 << 9 << 9 << false;
}

// A reader's press of suit sign k does what a mouse click on it does, the
// same way: on one window the sign is pressed, on another in the same state
// it is clicked, and everything they show after is the same, message boxes
// and colour choosers included. The press returns before the click runs.
void TestAccessibility::pressIsAClick() {
  QFETCH(int, column);
  QFETCH(int, stepBefore);
  QFETCH(int, stepAfter);
  QFETCH(bool, run);
  const QStringList hands{"KH KD KC KS 3D", "2S 2H 2C 2D 3S"};
  const std::deque<std::optional<QColor>> picks{QColor(0x00, 0x60, 0xC0), QColor(0xC0, 0x60, 0x00),
                                                std::nullopt, QColor(0x80, 0x00, 0xC0)};
  RiggedTable pressedTable(hands);
  RiggedTable clickedTable(hands);
  std::vector<TableView> views;
  for (RiggedTable* table : {&pressedTable, &clickedTable}) {
    Form1& form = *table->form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.cmdDealNew->click();
    form.cmdKeep[1]->setChecked(true);
    form.cmdKeep[4]->setChecked(true);
    form.cmdKeep[2]->setFocus();
    form.EggStep = static_cast<std::int16_t>(stepBefore);
    DialogAnswerer answerer(form, picks);
    QSignalSpy clicks(form.lblSuit[column], &Label::Click);
    if (table == &pressedTable) {
      Press(form.lblSuit[column]);
      // Nothing has happened yet: the click waits for the event loop.
      QCOMPARE(clicks.count(), 0);
      QCOMPARE(form.EggStep, stepBefore);
      QVERIFY(answerer.opened.empty());
      QCOMPARE(QApplication::activeModalWidget(), nullptr);
      QCoreApplication::sendPostedEvents(form.lblSuit[column]);
    } else {
      QTest::mouseClick(form.lblSuit[column], Qt::LeftButton);
    }
    // One click, not two.
    QCOMPARE(clicks.count(), 1);
    views.push_back(View(form, answerer));
    if (stepBefore > 3) ForgetExitRequest();
  }
  const TableView& pressed = views[0];
  VerifySameView(pressed, views[1], *pressedTable.form, *clickedTable.form);
  if (QTest::currentTestFailed()) return;

  // And what that is, exactly.
  Form1& form = *pressedTable.form;
  QCOMPARE(pressed.eggStep, stepAfter);
  QCOMPARE(pressed.hand, HandFromText("2S 2H 2C 2D 3S"));
  QCOMPARE(pressed.status, kTradingText);
  QVERIFY(pressed.tradeEnabled);
  QCOMPARE(pressed.focus, form.cmdKeep[2]);
  const std::vector<std::uint32_t> base{form.ColorBlack, form.ColorRed, form.ColorBlack,
                                        form.ColorRed};
  if (run) {
    QCOMPARE(pressed.dialogs.size(), std::size_t{8});
    for (std::size_t i = 0; i < 4; ++i) {
      QVERIFY(pressed.dialogs[2 * i].kind == Kind::Box);
      QCOMPARE(pressed.dialogs[2 * i].text, EggMessage(static_cast<int>(i) + 1));
      QCOMPARE(pressed.dialogs[2 * i].title, kEggTitle);
      QVERIFY(pressed.dialogs[2 * i + 1].kind == Kind::Chooser);
    }
    const std::vector<std::uint32_t> picked{0xC06000, 0x0060C0, form.ColorBlack, 0xC00080};
    QCOMPARE(pressed.suitColors, picked);
    QCOMPARE(pressed.kept, std::vector<bool>(5, false));
  } else {
    QCOMPARE(pressed.suitColors, base);
    QCOMPARE(pressed.kept, (std::vector<bool>{false, true, false, false, true}));
    if (stepBefore > 3) {
      QCOMPARE(pressed.dialogs.size(), std::size_t{1});
      QVERIFY(pressed.dialogs[0].kind == Kind::Box);
      QCOMPARE(pressed.dialogs[0].title, kFaultTitle);
      QVERIFY2(pressed.dialogs[0].text.startsWith(QStringLiteral("Run-time error: ")),
               qPrintable(pressed.dialogs[0].text));
    } else {
      QCOMPARE(pressed.dialogs.size(), std::size_t{0});
    }
  }
}

// While a modal dialog is open the window takes no clicks, and so no press:
// neither one made then, nor one made before whose click would come while
// the dialog is open. Once it is closed, a press works again.
void TestAccessibility::pressIsDroppedWhileAModalDialogIsOpen() {
  RiggedTable table({"2S 2H 2C 2D 3S"});
  Form1& form = *table.form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QCOMPARE(form.EggStep, 0);
  {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Other"), QStringLiteral("Open"),
                    QMessageBox::Ok, &form);
    box.open();
    QCOMPARE(QApplication::activeModalWidget(), &box);
    Press(form.lblSuit[0]);
    QCoreApplication::processEvents();
    QCOMPARE(form.EggStep, 0);
    box.close();
  }
  Press(form.lblSuit[0]);
  {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Other"), QStringLiteral("Open"),
                    QMessageBox::Ok, &form);
    box.open();
    QCoreApplication::processEvents();
    QCOMPARE(form.EggStep, 0);
    box.close();
  }
  Press(form.lblSuit[0]);
  QCoreApplication::processEvents();
  QCOMPARE(form.EggStep, 1);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
