#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <optional>
#include <string_view>
#include <utility>

// The suit face: "Symbol", whose encoding draws the codes 170, 169, 167 and
// 168 as spade, heart, club and diamond. Where no Symbol-encoded face is
// installed, the same codes are shown as the Unicode suit signs in a face
// that has them, at the largest size at which each sign fits the label
// width; where no installed face has them all, as outlines of the table's
// own.
class SuitFace {
 public:
  enum class Source { SymbolFace, UnicodeFace, Outlines };

  // The suit face asked for by family's name. Which installed face draws
  // the signs is settled against the installed fonts when the face is
  // first used, at the size it has then: a table sized before its signs
  // are shown opens a face only at the size it draws in. Its font has the
  // cards' designed size (kCardPoints) until it is Sized.
  static SuitFace Named(const QString& family = QStringLiteral("Symbol"));
  // The same face for labels labelWidth pixels wide, at pointSize or, for a
  // Unicode face, smaller where a sign would not fit across.
  SuitFace Sized(double pointSize, int labelWidth) const;

  const QFont& Font() const {
    Settle();
    return font_;
  }
  Source SignSource() const {
    Settle();
    return *source_;
  }
  bool SymbolEncoded() const { return SignSource() == Source::SymbolFace; }

  // The characters a suit label shows for its caption's bytes.
  QString Display(std::string_view bytes) const;
  // The columns, first and last, that any of the four signs may ink in a
  // label of the given size, left aligned as the labels have them.
  std::pair<int, int> SignColumns(const QSize& label) const;

 private:
  // Settles which installed face draws the signs, once.
  void Settle() const;

  // Until the face is settled, the font asked for; then the one drawn in.
  mutable QFont font_;
  mutable std::optional<Source> source_;
};
