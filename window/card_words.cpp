#include "card_words.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStringBuilder>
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

// Each card's words, made the first time the card is named: each Deal names
// every column again.
QString CardInWords(const Card& card) {
  static IndexedArray<IndexedArray<QString, 1, 4>, 2, 14> words;
  QString& named = words[card.Value][card.Suit];
  if (named.isNull()) {
    named = QStringLiteral("%1 of %2")
                .arg(QLatin1StringView(kRankWords[card.Value]),
                     QLatin1StringView(kSuitWords[card.Suit]));
  }
  return named;
}

QString SuitInWords(std::int16_t suit) {
  static IndexedArray<QString, 1, 4> words;
  QString& named = words[suit];
  if (named.isNull()) named = QLatin1StringView(kSuitWords[suit]);
  return named;
}

QString HandInWords(const HandCards& hand) {
  QStringList cards;
  for (std::int16_t k = 0; k <= 4; ++k) cards << CardInWords(hand[k]);
  return cards.join(QStringLiteral(", "));
}

void NameCardColumn(QLabel* rank, QLabel* suit, QAbstractButton* keep, const Card& card) {
  // A name that stays the same is not set again: a screen reader would be
  // told of a change that is none.
  const auto name = [](QWidget* control, const QString& name) {
    if (control->accessibleName() != name) control->setAccessibleName(name);
  };
  const QString words = CardInWords(card);
  name(rank, words);
  name(suit, SuitInWords(card.Suit));
  name(keep, keep->text() % QLatin1StringView(", ") % words);
}
