#pragma once

#include <QFont>
#include <QString>
#include <string_view>

// The two faces the card columns are drawn in, resolved against the fonts
// that are installed.

// The rank face: 48-point "AGaramond". That face is rarely installed, so the
// name is mapped to EB Garamond's display cut, then to any serif.
QFont RankFont();

// The suit face: 48-point "Symbol", whose encoding draws the codes 170, 169,
// 167 and 168 as spade, heart, club and diamond. Where no Symbol-encoded face
// is installed, the same codes are shown as the Unicode suit signs in a face
// that has them, at the largest size at which each sign fits the label width.
class SuitFace {
 public:
  static SuitFace Resolve(const QString& family = QStringLiteral("Symbol"), int labelWidth = 49);

  const QFont& Font() const { return font_; }
  bool SymbolEncoded() const { return symbolEncoded_; }

  // The characters a suit label shows for its caption's bytes.
  QString Display(std::string_view bytes) const;

 private:
  QFont font_;
  bool symbolEncoded_ = false;
};
