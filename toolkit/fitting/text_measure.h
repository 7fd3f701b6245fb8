#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// What a caption needs of its room in a font, measured one of the ways a
// control measures its caption; how much of a room that fills is Filling
// (fit_font.h). Each kind of control fits its caption by one of these, in
// the room its style gives the caption (its CaptionFilling), and the
// window's scale search asks each control of the layout in turn.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;

  // The text's lengths across and down in font.
  virtual QSize Needed(const QFont& font, const QString& text) const = 0;
  // How much of room text fills in font (Filling).
  double Filling(const QFont& font, const QString& text, const QSize& room) const;
  // The largest size on font's steps at which text fits room (FitFont,
  // with its unevenness).
  QFont Fit(const QFont& font, const QString& text, const QSize& room, double unevenness = 0) const;
};

// A single line of text, & marking an access key: its advance across and
// its line height down.
const TextMeasure& AdvanceMeasure();

// A single line of text by its ink: from the left of its ink or of its
// start, whichever is further left, to the right of its ink or of its
// advance, whichever is further right, in whole pixels, across; its line
// height down. For text whose ink may overhang its start (a T or a W).
const TextMeasure& InkMeasure();
// How far the ink of text in font reaches left of its start, in whole
// pixels: where InkMeasure's span begins.
int InkOverhang(const QFont& font, const QString& text);

// A caption standing on its baseline at the bottom of its room: its ink's
// width across, and its ink's height above the baseline down (below the
// baseline lies a gap that is not the caption's room).
const TextMeasure& InkAboveBaselineMeasure();
