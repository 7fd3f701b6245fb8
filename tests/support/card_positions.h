#pragma once

// How often each card lands at each deck position over many shuffles of the
// game's real, clock-seeded deck, and the chi-square test of uniformity.

#include <vector>

#include "chi_square.h"
#include "table_state.h"

struct CardPositionCounts {
  int shuffles = 0;
  // Row: the card, in the order 2S 2H 2C 2D 3S ... AD; column: position 1..52.
  std::vector<double> cells = std::vector<double>(52 * 52, 0.0);

  double Expected() const { return shuffles / 52.0; }
  double& At(const Card& card, int position) {
    return cells[static_cast<std::size_t>(((card.Value - 2) * 4 + card.Suit - 1) * 52 + position -
                                          1)];
  }

  // Every row and every column sums to the number of shuffles: 51 x 51
  // degrees of freedom. Each shuffle adds a whole permutation, not 52
  // independent draws, which makes every cell vary by 52/51 times what a
  // multinomial table would (its variance is n (1/52)(51/52)); the statistic
  // is scaled back by 51/52 so that it follows the chi-square distribution.
  static constexpr double kFreedom = 51.0 * 51.0;
  double Statistic() const {
    return ChiSquare(cells, std::vector<double>(cells.size(), Expected())) * 51.0 / 52.0;
  }
  double P() const { return ChiSquareUpperTail(Statistic(), kFreedom); }
};

inline CardPositionCounts CountCardPositions(int shuffles) {
  CardPositionCounts counts;
  counts.shuffles = shuffles;
  TableState table;
  for (int n = 0; n < shuffles; ++n) {
    table.Shuffle();
    for (int p = 1; p <= 52; ++p) counts.At(table.Deck[p], p) += 1;
  }
  return counts;
}
