#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "cached.h"

class QStyle;
class QStyleOptionButton;
class QWidget;

// The keyboard focus is shown as a solid ring round a check box's caption
// or on a push button's face. Styles draw theirs in a tint of the window's
// colour or dotted, one pixel wide, which a dark or high-contrast palette
// all but hides; the ring is two pixels wide, in the caption's colour
// wherever that stands out against what lies under the ring and beside it,
// so that it tells the focused control from the others at a glance. It is
// drawn wherever the focus is, from the first frame: some styles (Fusion)
// show the focus only once the keyboard has moved it, which leaves a
// keyboard player to guess where it starts.

// What the window paints under a control that draws no background of its
// own: the background colour of the nearest of the control and its
// ancestors that fills its background, the window itself where none does,
// in that widget's palette. A desktop can hand the controls a palette
// other than the window's: Qt 6.8's GTK theme gives check boxes, labels
// and group boxes GNOME's palette while a style such as Adwaita-Dark
// replaces the window's with its own, dark one.
QColor PaintedBehind(const QWidget& control);

// The colour a control draws its caption in, of role in group of its
// palette: that colour where it stands out against what is painted under
// the control (PaintedBehind) at 4.5 : 1, or at least as well as against
// its palette's own window colour where that is less; otherwise the text
// colour of the palette whose background lies there where that stands out
// at 4.5 : 1, and black or white, whichever stands out more, where that
// does not either.
QColor CaptionColour(const QWidget& control, QPalette::ColorGroup group, QPalette::ColorRole role);

// Whether a caption in text, which its palette pairs with paired, stands
// out on under: at 4.5 : 1, or at least as well as against paired where
// that is less (a palette that pairs its text lower, one that hides a
// caption in the colour under it, keeps it).
bool CaptionStandsOut(const QColor& text, const QColor& paired, const QColor& under);

// The colour a caption whose palette gives it text, paired with paired, is
// drawn in on under: text where it stands out there (CaptionStandsOut);
// otherwise theirs, the text colour of whatever paints under, where that
// stands out at 4.5 : 1, and black or white, whichever stands out more,
// where that does not either.
QColor CaptionColourOn(const QColor& text, const QColor& paired, const QColor& under,
                       const QColor& theirs);

// The caption colour as last judged for a control, kept with the keys of
// its palette and of the palette painted under it, and the group: judged
// again only when one of them changes.
using CaptionColourKept = Cached<QColor, qint64, qint64, int>;
const QColor& KeptCaptionColour(const QWidget& control, QPalette::ColorGroup group,
                                QPalette::ColorRole role, CaptionColourKept& kept);

// The ring's width, and the clear pixels it keeps beside a caption's text.
inline constexpr int kFocusRingWidth = 2;
inline constexpr int kFocusRingGap = 1;

// The room a caption keeps within contents so that a ring drawn inside
// bounds round it leaves it clear: contents less the ring, and beside the
// text its gap too, wherever contents reach that close to the edge of
// bounds. Above and below, the line's own height keeps the ink clear: it
// holds the room above the capitals and below the descenders, where a
// glyph's ink runs to the very ends of its advance.
QRect RoomInsideFocusRing(const QRect& contents, const QRect& bounds);

// The ring round a caption's line of text, as close as the gap allows,
// inside bounds.
QRect FocusRingRound(const QRect& text, const QRect& bounds);

// A push button's ring: where its style draws its own focus frame, on the
// button's face, where it lies on the face's colours alone. Along the edge
// it would lie on a bevel or border that some palettes draw in a light and
// a dark shade, next to the window's colour, which no one colour stands out
// against.
QRect PushButtonFocusRing(const QStyle& style, const QStyleOptionButton& option,
                          const QWidget* button);

// The ring's colour as last judged for a control, kept with what it was
// judged from: the control's style, palette, size and device pixel ratio,
// the colour under it, the ring, the state the style draws the control in,
// and its font and caption. Judged again only when one of them changes, so
// that the control is painted a second time, without the ring, only then
// and not at every paint.
using FocusRingColour =
    Cached<QColor, const QStyle*, qint64, QSize, qreal, QRgb, QRect, int, QFont, QString>;

// For PaintWithFocusRing: the image a control is painted on without the
// focus, filled with behind, in device pixels.
QImage UnfocusedCanvas(const QWidget& control, const QColor& behind);
// The colour of a ring along the inside of ring, judged from unfocused.
QColor JudgedRingColour(const QWidget& control, const QRect& ring, const QColor& preferred,
                        const QColor& behind, const QImage& unfocused);
// The ring along the inside of ring, in colour.
void FillFocusRing(QPainter& painter, const QRect& ring, const QColor& colour);

// Paints a control with paint, which draws its parts without the focus,
// and, when focused, the ring along the inside of ring: the ring alone
// shows the focus. Its colour is preferred where that stands at 3 : 1 or
// more against every pixel the control shows there without the ring and
// on either side of it (the parent's behind colour where the control draws
// nothing), and otherwise the grey that stands out most: some styles draw a
// button's face in their own colours whatever the palette's button text.
// The colour is kept in kept, judged again only where the control is drawn
// otherwise (FocusRingColour), state being the state its style draws it in.
// A template rather than a std::function, which would allocate for the
// captures of a paint at each paint.
template <typename Paint>
void PaintWithFocusRing(QWidget& control, QPainter& painter, bool focused, const QRect& ring,
                        const QColor& preferred, const QColor& behind, FocusRingColour& kept,
                        int state, const QString& caption, Paint&& paint) {
  paint(painter);
  if (!focused) return;
  const QColor& colour = kept.Get(
      control.style(), control.palette().cacheKey(), control.size(), control.devicePixelRatioF(),
      behind.rgba(), ring, state, painter.font(), caption, [&] {
        QImage unfocused = UnfocusedCanvas(control, behind);
        {
          QPainter scratch(&unfocused);
          scratch.setFont(painter.font());
          paint(scratch);
        }
        return JudgedRingColour(control, ring, preferred, behind, unfocused);
      });
  FillFocusRing(painter, ring, colour);
}
