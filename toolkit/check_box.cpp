#include "check_box.h"

#include <QEvent>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "accessible_roles.h"
#include "focus_ring.h"

namespace {

// The indicator's square within the room the style gives it: as large as
// classic check boxes draw theirs, centred where the style's is larger.
constexpr int kLargestSide = 16;

void DrawIndicator(QPainter& painter, const QStyleOptionButton& option, const QRect& room) {
  const int side = std::min({room.width(), room.height(), kLargestSide});
  const QRect box(room.x() + (room.width() - side) / 2, room.y() + (room.height() - side) / 2, side,
                  side);
  const QPalette& palette = option.palette;
  const bool pressed = (option.state & QStyle::State_Sunken) != 0;
  painter.save();
  painter.fillRect(box, palette.color(pressed ? QPalette::Button : QPalette::Base));
  // A crisp one-pixel outline: its every pixel has the text colour itself.
  painter.setPen(QPen(palette.color(QPalette::WindowText), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box.adjusted(0, 0, -1, -1));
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

}  // namespace

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
  UseAccessibleRoles();
}

bool CheckBox::CaptionFits(const QStyle& style, const QString& caption, const QFont& font,
                           const QSize& size) {
  return TextFits(font, caption,
                  CheckBoxTextRoom(style, SizedButtonOption(caption, font, size), nullptr));
}

QFont CheckBox::CaptionFont() const {
  return caption_.Get(font(), text(), size(), style(), [this] {
    QStyleOptionButton option;
    initStyleOption(&option);
    return FitText(font(), text(), CheckBoxTextRoom(*style(), option, this));
  });
}

// The parts a style's check box is made of, the indicator drawn here and
// the caption in the caption font, and the focus ring round the caption.
void CheckBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QFont& caption = CaptionFont();
  painter.setFont(caption);
  option.fontMetrics = QFontMetrics(caption);

  QStyleOptionButton label = option;
  label.rect = CheckBoxCaptionRoom(*style(), option, this);
  // The ring shows the focus in place of the style's own focus frame.
  label.state &= ~QStyle::State_HasFocus;
  const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
  const QRect line = style()->itemTextRect(
      option.fontMetrics, label.rect,
      QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter), isEnabled(),
      text());
  PaintWithFocusRing(*this, painter, hasFocus(), FocusRingRound(line, rect()),
                     palette().color(QPalette::WindowText), palette().color(QPalette::Window),
                     [&](QPainter& on) {
                       DrawIndicator(on, label, indicator);
                       style()->drawControl(QStyle::CE_CheckBoxLabel, &label, &on, this);
                     });
}

void CheckBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::StyleChange) caption_.Invalidate();
  QCheckBox::changeEvent(event);
}
