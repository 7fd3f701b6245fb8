#pragma once

#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "cached.h"
#include "focus_ring.h"
#include "text_measure.h"

// A push button's or a check box's style option for a caption in font, in a
// control of the given size: what the style needs to tell the caption's room
// before the control exists.
inline QStyleOptionButton SizedButtonOption(const QString& caption, const QFont& font,
                                            const QSize& size) {
  QStyleOptionButton option;
  option.rect = QRect(QPoint(0, 0), size);
  option.state = QStyle::State_Enabled;
  option.text = caption;
  option.fontMetrics = QFontMetrics(font);
  return option;
}

// The largest size on font's steps at which a button's caption fits its
// room by its advance. The last fit is kept for the next: the five Keep
// boxes ask for the same one after the other. Never destroyed: a font must
// not outlive the application's font database.
inline QFont FitButtonCaption(const QFont& font, const QString& caption, const QSize& room) {
  static auto* const last = new Cached<QFont, QFont, QString, QSize>;
  return last->Get(font, caption, room, [&] { return AdvanceMeasure().Fit(font, caption, room); });
}

// A button whose caption is drawn in the toolkit's default font, made
// smaller only where its text would not fit the room its style gives it
// inside the button's fixed size: the command button and the check box
// alike. Button is the Qt button the control is; the control tells where
// its style puts the caption's room and paints itself, in the caption font.
// Drawing in the caption font rather than setting it as the control's font
// keeps the control following the desktop's default font when that changes.
template <typename Button>
class FittedCaption : public Button {
 public:
  using Button::Button;

  // The font the caption is drawn in at the control's size and font.
  QFont CaptionFont() const {
    return caption_.Get(this->font(), this->text(), this->size(), this->style(), [this] {
      QStyleOptionButton option;
      this->initStyleOption(&option);
      return FitButtonCaption(this->font(), this->text(), CaptionRoom(option));
    });
  }

 protected:
  // The room the control's style gives its caption in the control that
  // option describes.
  virtual QSize CaptionRoom(const QStyleOptionButton& option) const = 0;
  // Paints the control as option has it, its font metrics and the
  // painter's font the caption font's.
  virtual void Paint(QStylePainter& painter, QStyleOptionButton& option) = 0;
  // Fits the caption again at the next paint, for a change of the room that
  // the control's text, font, size and style do not show.
  void Refit() { caption_.Forget(); }
  // The focus ring's colour as last judged (PaintWithFocusRing).
  FocusRingColour& RingColour() const { return ringColour_; }

  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    const QFont caption = CaptionFont();
    painter.setFont(caption);
    option.fontMetrics = QFontMetrics(caption);
    Paint(painter, option);
  }

  // A style can be replaced by another at the same address.
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::StyleChange) {
      Refit();
      ringColour_.Forget();
    }
    Button::changeEvent(event);
  }

 private:
  mutable Cached<QFont, QFont, QString, QSize, const QStyle*> caption_;
  mutable FocusRingColour ringColour_;
};
