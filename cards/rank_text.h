#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <memory>

class QPainter;

// The rank face: "AGaramond" at the given size. That face is rarely
// installed, so the name is mapped to EB Garamond's display cut, then to any
// serif.
QFont RankFont(double pointSize);

// Draws a card rank in a label: in lining figures, right-aligned at the top
// of the label, and squeezed across where it would not fit between the
// label's edges.
//
// Qt of this version cannot ask a face for an OpenType feature, and a
// Garamond's default figures are old-style (a "2" at x-height, a "7" below
// the baseline). So the text is shaped by HarfBuzz with the `lnum` feature
// on the face the font resolves to, and the glyphs it picks are drawn as
// they stand. A face without `lnum` comes out as its default glyphs; one
// that lacks a character of the text is left to Qt's own shaping, which
// can fall back to another face.
class RankText {
 public:
  explicit RankText(const QFont& font);
  // One shaper for every label of a font, which keeps each rank it has
  // shaped, for as long as a label holds it.
  static std::shared_ptr<const RankText> Shared(const QFont& font);
  ~RankText();
  RankText(const RankText&) = delete;
  RankText& operator=(const RankText&) = delete;

  // Draws text inside rect with the painter's pen.
  void Draw(QPainter& painter, const QRect& rect, const QString& text) const;

 private:
  struct Shaped;
  struct Face;
  const Shaped& Shape(const QString& text) const;

  std::unique_ptr<Face> face_;
};
