#pragma once

#include <QFont>
#include <QString>
#include <string_view>

#include "label.h"

// The two faces the card columns are drawn in, resolved against the fonts
// that are installed.

// The rank face: 48-point "AGaramond". That face is rarely installed, so the
// name is mapped to EB Garamond's display cut, then to any serif.
QFont RankFont();

// The suit face: 48-point "Symbol", whose encoding draws the codes 170, 169,
// 167 and 168 as spade, heart, club and diamond. Where no Symbol-encoded face
// is installed, the same codes are shown as the Unicode suit signs in a face
// that has them, at the largest size at which each sign fits the label width;
// where no installed face has them all, as outlines of the table's own.
class SuitFace {
 public:
  enum class Source { SymbolFace, UnicodeFace, Outlines };

  static SuitFace Resolve(const QString& family = QStringLiteral("Symbol"), int labelWidth = 49);

  const QFont& Font() const { return font_; }
  Source SignSource() const { return source_; }
  bool SymbolEncoded() const { return source_ == Source::SymbolFace; }

  // The characters a suit label shows for its caption's bytes.
  QString Display(std::string_view bytes) const;
  // How a suit label draws them: empty where the font does.
  Label::Painter Painter() const;

 private:
  QFont font_;
  Source source_ = Source::UnicodeFace;
};
