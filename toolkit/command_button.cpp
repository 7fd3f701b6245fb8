#include "command_button.h"

#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QRectF>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "contrast.h"
#include "focus_ring.h"

namespace {

// Return, or Enter on the keypad (which carries the keypad modifier), with
// no other modifier: Alt+Return and the like stay other keys.
bool IsReturn(const QKeyEvent& event) {
  return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
         (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The same key event of Space. Qt gives Return and Enter to a push button
// only as a dialog's default button; as Space they press it the way Space
// does: down on the press, clicked on the release, auto-repeat ignored, and
// no click when the press was elsewhere.
QKeyEvent AsSpace(const QKeyEvent& event) {
  return QKeyEvent(event.type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                   event.isAutoRepeat());
}

// The colour of the most pixels of image inside rect, in device pixels.
QColor DominantColour(const QImage& image, const QRect& rect) {
  QHash<QRgb, int> counts;
  const QRect inside = rect.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
  }
  QRgb most = 0;
  int mostCount = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > mostCount) {
      most = it.key();
      mostCount = it.value();
    }
  }
  return QColor(most);
}

}  // namespace

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : FittedCaption<QPushButton>(caption, parent) {}

double CommandButton::CaptionFilling(const QStyle& style, const QString& caption, const QFont& font,
                                     const QSize& size) {
  return AdvanceMeasure().Filling(font, caption,
                                  TextRoom(style, SizedButtonOption(caption, font, size), nullptr));
}

QSize CommandButton::CaptionRoom(const QStyleOptionButton& option) const {
  return TextRoom(*style(), option, this);
}

QSize CommandButton::TextRoom(const QStyle& style, const QStyleOptionButton& option,
                              const QWidget* button) {
  return RoomInsideFocusRing(style.subElementRect(QStyle::SE_PushButtonContents, &option, button),
                             PushButtonFocusRing(style, option, button))
      .size();
}

// As QPushButton paints, but in the caption font, the caption in a colour
// that stands out on the face (FaceCaptionColour), and with the focus ring
// in place of the style's focus frame.
void CommandButton::Paint(QStylePainter& painter, QStyleOptionButton& option) {
  // The ring shows the focus in place of the style's own.
  option.state &= ~QStyle::State_HasFocus;
  const QColor behind = palette().color(QPalette::Window);
  const QColor& caption = captionColours_.Get(
      {style(), palette().cacheKey(), size(), devicePixelRatioF()}, static_cast<int>(option.state),
      [&] { return FaceCaptionColour(option, behind); });
  const QPalette::ColorGroup group = option.palette.currentColorGroup();
  if (option.palette.color(group, QPalette::ButtonText) != caption)
    option.palette.setColor(group, QPalette::ButtonText, caption);
  PaintWithFocusRing(
      *this, painter, hasFocus(), PushButtonFocusRing(*style(), option, this), caption, behind,
      RingColour(), static_cast<int>(option.state), text(),
      [&](QPainter& on) { style()->drawControl(QStyle::CE_PushButton, &option, &on, this); });
}

QColor CommandButton::FaceCaptionColour(const QStyleOptionButton& option,
                                        const QColor& behind) const {
  QStyleOptionButton bare = option;
  bare.text.clear();
  bare.icon = QIcon();
  QImage face = UnfocusedCanvas(*this, behind);
  {
    QPainter on(&face);
    style()->drawControl(QStyle::CE_PushButton, &bare, &on, this);
  }
  const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  const qreal ratio = devicePixelRatioF();
  const QRect under =
      QRectF(QPointF(contents.topLeft()) * ratio, QSizeF(contents.size()) * ratio).toAlignedRect();
  const QColor faceColour = DominantColour(face, under);
  const QPalette& given = option.palette;
  const QPalette::ColorGroup group = given.currentColorGroup();
  const QColor text = given.color(group, QPalette::ButtonText);
  // A disabled caption is drawn faint on purpose and need not stand out at
  // 4.5 : 1: the palette's where its enabled caption would stand out on
  // the face.
  const QPalette::ColorGroup judged = group == QPalette::Disabled ? QPalette::Active : group;
  if (CaptionStandsOut(given.color(judged, QPalette::ButtonText),
                       given.color(judged, QPalette::Button), faceColour))
    return text;
  // Looked up only here: the style makes a whole palette for them.
  const QColor own = style()->standardPalette().color(group, QPalette::ButtonText);
  if (group != QPalette::Disabled)
    return CaptionColourOn(text, given.color(group, QPalette::Button), faceColour, own);
  // Otherwise as faint as the style's own, or the palette's where that
  // stands out more.
  return ContrastRatio(text, faceColour) >= ContrastRatio(own, faceColour) ? text : own;
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
  if (!IsReturn(*event)) return QPushButton::keyPressEvent(event);
  QKeyEvent space = AsSpace(*event);
  QPushButton::keyPressEvent(&space);
  event->setAccepted(space.isAccepted());
}

void CommandButton::keyReleaseEvent(QKeyEvent* event) {
  if (!IsReturn(*event)) return QPushButton::keyReleaseEvent(event);
  QKeyEvent space = AsSpace(*event);
  QPushButton::keyReleaseEvent(&space);
  event->setAccepted(space.isAccepted());
}

// A style can be replaced by another at the same address.
void CommandButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::StyleChange) captionColours_ = {};
  FittedCaption<QPushButton>::changeEvent(event);
}
