#include "card_words.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>

#include "indexed_array.h"

namespace {

// Indexed by Value and by Suit, and checked like the game's own tables.
template <int First, int Last, std::size_t N>
IndexedArray<const char*, First, Last> WordTable(const char* const (&words)[N]) {
  static_assert(N == Last - First + 1);
  IndexedArray<const char*, First, Last> table;
  for (int i = First; i <= Last; ++i) table[i] = words[i - First];
  return table;
}

const char* const kRanks[] = {"two",  "three", "four", "five",  "six",  "seven", "eight",
                              "nine", "ten",   "jack", "queen", "king", "ace"};
const char* const kSuits[] = {"spades", "hearts", "clubs", "diamonds"};
const auto kRankWords = WordTable<2, 14>(kRanks);
const auto kSuitWords = WordTable<1, 4>(kSuits);

}  // namespace

QString CardInWords(const Card& card) {
  return QStringLiteral("%1 of %2")
      .arg(QLatin1StringView(kRankWords[card.Value]), QLatin1StringView(kSuitWords[card.Suit]));
}

QString SuitInWords(std::int16_t suit) {
  return QLatin1StringView(kSuitWords[suit]);
}

QString HandInWords(const HandCards& hand) {
  QStringList cards;
  for (std::int16_t k = 0; k <= 4; ++k) cards << CardInWords(hand[k]);
  return cards.join(QStringLiteral(", "));
}

void NameCardColumn(QLabel* rank, QLabel* suit, QAbstractButton* keep, const Card& card) {
  const QString words = CardInWords(card);
  rank->setAccessibleName(words);
  suit->setAccessibleName(SuitInWords(card.Suit));
  keep->setAccessibleName(keep->text() + QStringLiteral(", ") + words);
}
