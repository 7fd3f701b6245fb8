#include "suit_table.h"

#include "card.h"
#include "suit_outlines.h"

const std::array<SuitSign, 4>& SuitSigns() {
  static const std::array<SuitSign, 4> signs{{
      {1, kSuitSymbolCodes[0], u'\u2660', &SpadeOutline},
      {2, kSuitSymbolCodes[1], u'\u2665', &HeartOutline},
      {3, kSuitSymbolCodes[2], u'\u2663', &ClubOutline},
      {4, kSuitSymbolCodes[3], u'\u2666', &DiamondOutline},
  }};
  return signs;
}

const SuitSign* FindSuitSign(QChar c) {
  for (const SuitSign& sign : SuitSigns()) {
    if (c.unicode() == sign.code || c.unicode() == sign.unicode) return &sign;
  }
  return nullptr;
}
