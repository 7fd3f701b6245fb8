#include "form1.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <array>

#include "card_face.h"
#include "card_points.h"
#include "card_words.h"
#include "easter_egg.h"
#include "form_layout.h"
#include "hand_evaluation.h"
#include "heart_icon_pixels.h"
#include "message_box.h"
#include "runtime_error.h"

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

Form1::Form1(QWidget* parent) : Form1(nullptr, SuitFace::Named(), parent) {}

Form1::Form1(RandomSource& random, const SuitFace& suitFace, QWidget* parent)
    : Form1(&random, suitFace, parent) {}

Form1::Form1(RandomSource* random, const SuitFace& suitFace, QWidget* parent)
    : Form(parent), TableState(random), cD(this), suitFace_(suitFace) {
  CreateControls();
  QCoreApplication::instance()->installEventFilter(this);
  for (QScreen* onScreen : QGuiApplication::screens()) FollowScale(onScreen);
  connect(qApp, &QGuiApplication::screenAdded, this, &Form1::FollowScale);
  // The window's Load event: the start-up runs before the window is shown.
  Form_Load();
}

Form1::~Form1() = default;

void Form1::CreateControls() {
  setWindowTitle(QStringLiteral("Zelmar 2003 by Quorvin -- \"That's Wack!\""));
  setWindowIcon(HeartIcon());

  // Placed, sized and given their card fonts by LayOut.
  for (const ControlRow& row : kControls) Create(row);
  LayOut();
  // The suit label's designed caption is the spade's code, as the rank's is
  // an ace; Deal replaces both before the window is shown. Shown only in the
  // face LayOut has sized, so that the face is not opened at the designed
  // size as well.
  for (SuitLabel* suit : lblSuit) {
    suit->SetCaption(std::string(1, static_cast<char>(kSuitSymbolCodes[0])));
  }

  // Keep boxes 0..4, then Trade Cards, then Deal New Game; the frame and the
  // labels take no focus.
  for (std::int16_t k = 0; k < 4; ++k) setTabOrder(cmdKeep[k], cmdKeep[k + 1]);
  setTabOrder(cmdKeep[4], cmdTrade);
  setTabOrder(cmdTrade, cmdDealNew);
  cmdKeep[0]->setFocus();
}

void Form1::Create(const ControlRow& row) {
  QWidget* parent = row.inFrame ? static_cast<QWidget*>(Frame1) : this;
  const QString caption = QString::fromLatin1(row.caption);
  const auto k = static_cast<std::int16_t>(row.index);
  switch (row.name) {
    case Control::Frame1:
      Frame1 = new Frame(caption, QPoint(), parent);
      return;
    case Control::lblVal:
      lblVal[k] = new RankLabel(parent, kCardPoints);
      lblVal[k]->SetCaption(row.caption);
      return;
    case Control::lblSuit:
      // The top of the label lies above the frame and is cut off by it. Its
      // face, sized for the table, and its caption are given after LayOut.
      lblSuit[k] = new SuitLabel(parent);
      connect(lblSuit[k], &Label::Click, this,
              [this, k] { RunHandler(this, [this, k] { lblSuit_Click(k); }); });
      cardFaces[k] = new CardFace(Frame1, QRect());
      return;
    case Control::cmdKeep:
      cmdKeep[k] = new CheckBox(caption, parent);
      return;
    case Control::cmdTrade:
      cmdTrade = new CommandButton(caption, parent);
      cmdTrade->setEnabled(false);
      connect(cmdTrade, &QPushButton::clicked, this,
              [this] { RunHandler(this, [this] { cmdTrade_Click(); }); });
      return;
    case Control::cmdDealNew:
      cmdDealNew = new CommandButton(caption, parent);
      connect(cmdDealNew, &QPushButton::clicked, this,
              [this] { RunHandler(this, [this] { cmdDealNew_Click(); }); });
      return;
    case Control::lblStatus:
      lblStatus = new StatusLine(caption, parent);
      return;
  }
}

QWidget* Form1::Widget(const ControlRow& row) const {
  const auto k = static_cast<std::int16_t>(row.index);
  switch (row.name) {
    case Control::Frame1:
      return Frame1;
    case Control::lblVal:
      return lblVal[k];
    case Control::lblSuit:
      return lblSuit[k];
    case Control::cmdKeep:
      return cmdKeep[k];
    case Control::cmdTrade:
      return cmdTrade;
    case Control::cmdDealNew:
      return cmdDealNew;
    case Control::lblStatus:
      return lblStatus;
  }
  return nullptr;
}

void Form1::LayOut() {
  // A desktop with larger text gets a larger table, every length alike, as
  // far as the screen the window opens on (before it is shown, the primary
  // one) has room; without any screen there is no room at all.
  const QScreen* onScreen = screen();
  const TableFit fit =
      FitTable(*style(), font(), onScreen ? onScreen->availableGeometry() : QRect(),
               onScreen ? onScreen->devicePixelRatio() : 1.0);
  // The size follows from the scale alone: at the same scale every control
  // stays where it is, and only what the fit was asked for is new.
  const bool sameScale = fit_ && fit_->scale == fit.scale;
  fit_ = fit;
  // Even at the same scale: a window that kept a refused table was given
  // the size its window system left it (KeepWithinWindow).
  setFixedSize(fit.size);
  if (sameScale) return;
  const LayoutScale scale = fit.scale;

  const TwipsBox& start = FrameContentStart();
  Frame1->SetContentOrigin(scale.Point(start.left, start.top));
  // The face is resolved against the installed fonts at the first scale and
  // kept so, as at the window's start, whatever the desktop changes later.
  suitFace_ =
      suitFace_.Sized(scale.Points(kCardPoints), scale.Pixels(BoxOf(Control::lblSuit).width));
  for (const ControlRow& row : kControls) {
    const auto k = static_cast<std::int16_t>(row.index);
    if (row.name == Control::lblVal) lblVal[k]->SetPointSize(scale.Points(kCardPoints));
    if (row.name == Control::lblSuit) lblSuit[k]->SetFace(suitFace_);
    Widget(row)->setGeometry(scale.Rect(row.box));
    if (row.name == Control::cmdKeep) cmdKeep[k]->SetIndicatorScale(scale.Factor());
  }

  // A rank's room is worked out here, once for each scale, from where the
  // table puts the suit signs beside it: a rank label paints without asking
  // its neighbours.
  std::optional<int> signsBeforeLast;
  for (std::int16_t k = 0; k <= 4; ++k) {
    const QRect rank = lblVal[k]->geometry();
    const QRect suit = lblSuit[k]->geometry();
    const auto [signsFirst, signsLast] = suitFace_.SignColumns(suit.size());
    lblVal[k]->SetRoom(RankRoom(rank, suit.x() + signsFirst, signsBeforeLast));
    cardFaces[k]->Cover(rank.united(suit));
    signsBeforeLast = suit.x() + signsLast;
  }
}

// A desktop font or style changed while the game runs lays the whole table
// out again, as at its start: the scale its captions need may have changed.
void Form1::changeEvent(QEvent* event) {
  Form::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) LayOutAgain();
}

// Judged as at the start: a refusal, or a table shrunk to its screen, is
// told in the same line, and a refused table stays as it was.
bool Form1::LayOutAgain() {
  const std::optional<TableFit> before = fit_;
  try {
    LayOut();
  } catch (const UnusableDesktop& unusable) {
    // Workaround (Qt 6.6+): these releases tell of one change of the
    // screen's dots per inch twice (its ratio and its dots per inch): the
    // same refusal is said once.
    if (refused_ != unusable.what()) {
      refused_ = unusable.what();
      SayLine(QString::fromUtf8(unusable.what()));
    }
    return false;
  }
  refused_.clear();
  if (fit_->Shrunk() && before != fit_) {
    SayLine(ShrunkNotice(*fit_));
  }
  KeepOnScreen();
  return true;
}

// A window grown while it is shown grows right and down from where it was,
// and may run past the screen's edge: it is moved back inside the screen's
// free area, as a window manager places a new window. Not on Wayland, where
// the compositor alone places windows.
void Form1::KeepOnScreen() {
  const QScreen* onScreen = screen();
  if (!isVisible() || onScreen == nullptr ||
      QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    return;
  }
  const QRect room = onScreen->availableGeometry();
  // The window manager's frame as it was round the window, round its new size.
  const QRect frame = frameGeometry();
  const QSize decoration = frame.size() - geometry().size();
  const QRect grown(frame.topLeft(), size() + decoration);
  if (room.contains(grown)) return;
  const int x = std::max(room.left(), std::min(grown.left(), room.right() + 1 - grown.width()));
  const int y = std::max(room.top(), std::min(grown.top(), room.bottom() + 1 - grown.height()));
  move(x, y);
}

// On X11 a screen's dots per inch follow the desktop's text scaling
// (Xft/DPI, GNOME's Large Text) while the game runs, and Qt then draws the
// window at the new device pixel ratio. Later releases tell of it by a
// DevicePixelRatioChange to the window, their screen's logical dots per
// inch staying at 96.
// Workaround (Qt 6.4): Qt 6.4 tells of it only through the screen's logical
// dots per inch.
void Form1::FollowScale(QScreen* onScreen) {
  connect(
      onScreen, &QScreen::logicalDotsPerInchChanged, this,
      [this, onScreen] {
        if (onScreen == screen()) FollowNewRatio();
      },
      Qt::QueuedConnection);
}

// Workaround (Qt 6.4): Qt 6.6 brought the DevicePixelRatioChange event. Its
// number is written out
// so that a build against Qt 6.4 follows it too where it runs on a later Qt
// (Debian 12's package installed on Debian 13); Qt 6.4 sends no event of that
// number.
constexpr auto kDevicePixelRatioChange = static_cast<QEvent::Type>(222);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
static_assert(kDevicePixelRatioChange == QEvent::DevicePixelRatioChange);
#endif

bool Form1::event(QEvent* event) {
  // The opening status tells a blind player how to start: announced once
  // the window is first active, after a reader has read the window and the
  // focused box, as each later status is.
  if (event->type() == QEvent::WindowActivate && !openingAnnounced_) {
    openingAnnounced_ = true;
    QMetaObject::invokeMethod(
        this, [this] { lblStatus->Announce(); }, Qt::QueuedConnection);
  }
  if (event->type() == kDevicePixelRatioChange) {
    const bool handled = Form::event(event);
    // Workaround (Qt 6.8): it paints at the new ratio before a queued follow
    // runs.
    KeepWithinWindow();
    // Followed once Qt has told all of the change, as the dots per inch are
    // (FollowScale): the screen's other figures may come after the ratio.
    QMetaObject::invokeMethod(this, &Form1::FollowNewRatio, Qt::QueuedConnection);
    return handled;
  }
  return Form::event(event);
}

// The window system keeps a window's device pixels through a new ratio, so
// a window shrinks to as many pixels of a larger ratio (Qt 6.8). Painted at
// its old size in pixels of the new ratio, the form would need a backing
// store the ratio's square times as large as the window: at 10,000 dots per
// inch, gigabytes. So it is never larger than its window.
void Form1::KeepWithinWindow() {
  const QWindow* window = windowHandle();
  if (window == nullptr) return;
  const QSize within = size().boundedTo(window->size());
  if (within != size()) setFixedSize(within);
}

// The table is laid out again, as at a start at the new ratio. Qt leaves the
// window at its old size in device pixels even where the table's size stays
// the same, and may even have resized the window to that many pixels of the
// new ratio before telling of the ratio. So the window is given the table's
// size once more, which Qt turns into device pixels at the new ratio.
// Workaround (Qt 6.8): the early resize, under GNOME's Large Text at times.
void Form1::FollowNewRatio() {
  if (!LayOutAgain()) {
    // A refused table keeps its layout, in the window as the window system
    // has it.
    KeepWithinWindow();
    return;
  }
  if (fit_) resize(fit_->size);
  if (QWindow* window = windowHandle()) window->resize(size());
  if (QBackingStore* store = backingStore()) store->resize(size());
  // Workaround (Qt 6.4): styles keep what they drew (Fusion its buttons'
  // faces) in the pixmap cache, which Qt 6.4 keys without the ratio.
  QPixmapCache::clear();
  update();
}

// Workaround (Qt 6.4): Qt 6.4 tells only the application object that its
// default font has changed, and the widgets already made keep the old one. The window takes
// the new font itself, which passes it on to every control without a font
// of its own and raises the FontChange that lays the table out again.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationFontChange) {
    setFont(QApplication::font(this));
  }
  return Form::eventFilter(watched, event);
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
