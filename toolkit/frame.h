#pragma once

#include <QGroupBox>
#include <QRegion>

#include "cached.h"
#include "focus_ring.h"

// A frame as classic desktops draw one: an etched border whose top line runs
// through the middle of the caption, which stands on the top edge and
// interrupts it. The caption is drawn in the toolkit's default font, made
// smaller where needed to stay above the controls inside, which leave a
// clear gap below it. Child controls are
// placed relative to the frame's top-left corner and clipped to it. The
// caption is plain text: a frame takes no focus and has no access key.
class Frame : public QGroupBox {
  Q_OBJECT

 public:
  // contentOrigin is where the controls inside begin: the caption starts at
  // its x and ends above its y.
  Frame(const QString& caption, QPoint contentOrigin, QWidget* parent);
  // Where the controls inside begin once they have moved.
  void SetContentOrigin(QPoint contentOrigin);

  // The font the caption is drawn in.
  QFont CaptionFont() const;
  // How much a caption in font fills the room above the controls inside a
  // frame of this size, whose controls begin at contentOrigin (Filling):
  // its letters' height against the rows above them, and its width against
  // the frame's less their margin on either side.
  static double CaptionFilling(const QString& caption, const QFont& font, const QSize& size,
                               QPoint contentOrigin);
  // The clear rows the controls inside leave between the caption's ink and
  // whatever they draw below it: a row for every eight rows of ink, so that
  // the gap grows with the caption.
  static int GapBelow(int inkHeight) { return (inkHeight + 7) / 8; }
  // Everything inside the border that the caption, with the gap it leaves
  // in the border line on either side, leaves clear.
  QRegion ClearInside() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Layout {
    QFont font;
    QPoint baseline;      // where the caption's text starts
    QRect caption;        // the caption's ink and its gap in the border line
    int borderTop = 0;    // the first of the top border's rows
    QRegion clearInside;  // ClearInside's
    QRegion border;       // where the border is drawn: all but the caption
  };
  // Laid out again only when the caption's text, font, the frame's size or
  // its content origin has changed: the five card faces ask for the clear
  // inside at each paint.
  const Layout& CaptionLayout() const;
  Layout Fit() const;

  QPoint contentOrigin_;
  mutable Cached<Layout, QString, QFont, QSize, QPoint> layout_;
  CaptionColourKept captionColour_;
};
