#include "check_box.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cmath>

#include "accessible_roles.h"
#include "focus_ring.h"

namespace {

// The indicator's square within the room the style gives it: as large as
// classic check boxes draw theirs (at the table's designed scale), centred
// where the style's is larger.
constexpr int kLargestSide = 16;

void DrawIndicator(QPainter& painter, const QStyleOptionButton& option, const QRect& room,
                   double scale) {
  const int side =
      std::min({room.width(), room.height(), static_cast<int>(std::lround(kLargestSide * scale))});
  const QRect box(room.x() + (room.width() - side) / 2, room.y() + (room.height() - side) / 2, side,
                  side);
  const QPalette& palette = option.palette;
  const bool pressed = (option.state & QStyle::State_Sunken) != 0;
  painter.save();
  painter.fillRect(box, palette.color(pressed ? QPalette::Button : QPalette::Base));
  // A crisp one-pixel outline: its every pixel has the text colour itself.
  // Its four sides are filled as pixel-wide strips rather than stroked: at a
  // fractional device pixel ratio (GNOME's Large Text scales by 1.25) a
  // one-pixel pen can fall between the device's pixels and leave a side
  // undrawn, while a strip always covers at least one row of them.
  const QColor outline = palette.color(QPalette::WindowText);
  painter.fillRect(QRect(box.left(), box.top(), side, 1), outline);
  painter.fillRect(QRect(box.left(), box.bottom(), side, 1), outline);
  painter.fillRect(QRect(box.left(), box.top(), 1, side), outline);
  painter.fillRect(QRect(box.right(), box.top(), 1, side), outline);
  if ((option.state & QStyle::State_On) != 0) {
    const QRectF mark = QRectF(box).adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2);
    QPainterPath tick;
    tick.moveTo(mark.left(), mark.top() + mark.height() * 0.55);
    tick.lineTo(mark.left() + mark.width() * 0.38, mark.bottom());
    tick.lineTo(mark.right(), mark.top());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.color(QPalette::Text), std::max(2.0, side / 7.0), Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(tick);
  }
  painter.restore();
}

// A check box with the actions a check box has on every Qt: Toggle, and
// SetFocus. From 6.8 on Qt's own interface offers Press as well, which
// toggles the box too, so that a reader would list two actions for one.
// What Qt tells of a check box otherwise is told the same way.
class CheckBoxAccessible : public QAccessibleWidget {
 public:
  explicit CheckBoxAccessible(CheckBox* box) : QAccessibleWidget(box, QAccessible::CheckBox) {}

  QString text(QAccessible::Text kind) const override {
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty()) {
      // The caption without its access key's ampersand ("&&" is one "&").
      static const QRegularExpression ampersand(QStringLiteral("&(.)"));
      text = box()->text().replace(ampersand, QStringLiteral("\\1"));
    }
    return text;
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = box()->checkState() == Qt::Checked;
    state.checkStateMixed = box()->checkState() == Qt::PartiallyChecked;
    state.pressed = box()->isDown();
    return state;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (box()->isEnabled()) names << toggleAction();
    return names << QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action != toggleAction()) return QAccessibleWidget::doAction(action);
    if (box()->isEnabled()) box()->toggle();
  }

 private:
  CheckBox* box() const { return static_cast<CheckBox*>(widget()); }
};

QAccessibleInterface* MakeAccessible(QObject* object) {
  return new CheckBoxAccessible(static_cast<CheckBox*>(object));
}

}  // namespace

CheckBox::CheckBox(const QString& caption, QWidget* parent)
    : FittedCaption<QCheckBox>(caption, parent) {
  UseAccessible(staticMetaObject, &MakeAccessible);
}

void CheckBox::SetIndicatorScale(double scale) {
  indicatorScale_ = scale;
  Refit();
  update();
}

CheckBox::Parts CheckBox::Layout(const QStyle& style, const QStyleOptionButton& option,
                                 const QWidget* box, double indicatorScale) {
  const QRect room = style.subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
  const QSize grown(static_cast<int>(std::lround(room.width() * indicatorScale)),
                    static_cast<int>(std::lround(room.height() * indicatorScale)));
  // Grown about the style's vertical middle, from its left edge; whatever
  // stands right of the indicator moves right by its growth.
  const int shift = grown.width() - room.width();
  const QRect indicator(QPoint(room.left(), room.top() - (grown.height() - room.height()) / 2),
                        grown);
  // The caption's room keeps clear of the focus ring drawn round it.
  const QRect contents =
      style.subElementRect(QStyle::SE_CheckBoxContents, &option, box).adjusted(shift, 0, 0, 0);
  return {indicator, RoomInsideFocusRing(contents, option.rect),
          style.subElementRect(QStyle::SE_CheckBoxFocusRect, &option, box).translated(shift, 0)};
}

double CheckBox::CaptionFilling(const QStyle& style, const QString& caption, const QFont& font,
                                const QSize& size, double indicatorScale) {
  return AdvanceMeasure().Filling(
      font, caption,
      Layout(style, SizedButtonOption(caption, font, size), nullptr, indicatorScale)
          .contents.size());
}

QSize CheckBox::CaptionRoom(const QStyleOptionButton& option) const {
  return Layout(*style(), option, this, indicatorScale_).contents.size();
}

// The parts a style's check box is made of, the indicator drawn here and
// the caption in the caption font, and the focus ring round the caption.
void CheckBox::Paint(QStylePainter& painter, QStyleOptionButton& option) {
  const Placed& placed = placed_.Get(painter.font(), text(), size(), style(), indicatorScale_,
                                     layoutDirection(), isEnabled(), [&] { return Place(option); });
  QStyleOptionButton label = option;
  label.rect = placed.parts.contents;
  // The ring shows the focus in place of the style's own focus frame.
  label.state &= ~QStyle::State_HasFocus;
  const QPalette::ColorGroup group = label.palette.currentColorGroup();
  const QColor& caption = KeptCaptionColour(*this, group, QPalette::WindowText, captionColour_);
  // Where the palette's own colour will not do, the caption is drawn in
  // the one judged, whichever role the style draws it in (Adwaita's styles
  // take the text colour); the indicator keeps the palette's colours.
  QStyleOptionButton captionOption = label;
  if (label.palette.color(group, QPalette::WindowText) != caption) {
    captionOption.palette.setColor(group, QPalette::WindowText, caption);
    captionOption.palette.setColor(group, QPalette::Text, caption);
  }
  // The ticked box's indicator lies outside the ring: the ring's colour is
  // judged alike for both.
  PaintWithFocusRing(*this, painter, hasFocus(), FocusRingRound(placed.line, rect()), caption,
                     PaintedBehind(*this), RingColour(),
                     static_cast<int>(label.state & ~QStyle::State_On), text(), [&](QPainter& on) {
                       DrawIndicator(on, label, placed.parts.indicator, indicatorScale_);
                       style()->drawControl(QStyle::CE_CheckBoxLabel, &captionOption, &on, this);
                     });
}

// A style can be replaced by another at the same address.
void CheckBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::StyleChange) placed_.Forget();
  FittedCaption<QCheckBox>::changeEvent(event);
}

CheckBox::Placed CheckBox::Place(const QStyleOptionButton& option) const {
  const Parts parts = Layout(*style(), option, this, indicatorScale_);
  const QRect line = style()->itemTextRect(
      option.fontMetrics, parts.contents,
      QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter), isEnabled(),
      text());
  return {parts, line};
}
