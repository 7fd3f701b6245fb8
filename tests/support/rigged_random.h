#pragma once

// A random source that makes each shuffle deal chosen cards: the shuffle
// places the cards 2S, 2H, 2C, 2D, 3S, ... in turn, and this source answers
// each placement's draw with the position it wants for that card: slots
// 1..5 for the cards of the next wanted hand, the first free position from 6
// on for every other card. No draw is ever refused, so each shuffle takes
// exactly 52 draws.

#include <deque>
#include <set>
#include <stdexcept>

#include "random_source.h"
#include "table_state.h"
#include "test_cards.h"

class RiggedRandom final : public RandomSource {
 public:
  // The first hand of each coming shuffle, in order.
  void Queue(const HandCards& hand) { hands_.push_back(hand); }

  void Reseed() override {}
  float NextRandom() override {
    if (placed_ == 0) {
      if (hands_.empty()) throw std::logic_error("no hand queued for this shuffle");
      hand_ = hands_.front();
      hands_.pop_front();
      taken_.clear();
    }
    const Card card = CardInOrder(placed_);
    int position = 0;
    for (int k = 0; k <= 4; ++k) {
      if (hand_[k] == card) position = k + 1;
    }
    for (int p = 6; position == 0; ++p) {
      if (!taken_.count(p)) position = p;
    }
    taken_.insert(position);
    placed_ = (placed_ + 1) % 52;
    return (static_cast<float>(position) - 0.5f) / 52.0f;
  }

 private:
  std::deque<HandCards> hands_;
  HandCards hand_;
  std::set<int> taken_;
  int placed_ = 0;
};
