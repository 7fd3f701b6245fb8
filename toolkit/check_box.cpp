#include "check_box.h"

#include <QEvent>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "accessible_roles.h"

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

// The parts a style's check box is made of, the indicator drawn here, the
// caption in the caption font, and the focus frame where the style draws it.
void CheckBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Some styles (Fusion) draw the focus only once the keyboard has moved
  // it, which leaves a keyboard player to guess where it starts: it is
  // drawn wherever it is, as the Windows style does.
  option.state |= QStyle::State_KeyboardFocusChange;
  const QFont& caption = CaptionFont();
  painter.setFont(caption);
  option.fontMetrics = QFontMetrics(caption);

  DrawIndicator(painter, option,
                style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this));

  QStyleOptionButton label = option;
  label.rect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
  painter.drawControl(QStyle::CE_CheckBoxLabel, label);

  if ((option.state & QStyle::State_HasFocus) != 0) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.rect = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

void CheckBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::StyleChange) caption_.Invalidate();
  QCheckBox::changeEvent(event);
}
