#pragma once

#include <tuple>

// A value kept with the inputs it was worked out from, and worked out again
// only when one of them has changed: what a control looks up at every paint
// but what changes only with its text, font, size or style.
template <typename Value, typename... Inputs>
class Kept {
 public:
  // The value for inputs: the one kept where they are those it was worked
  // out from, and otherwise work()'s, kept from now on.
  template <typename Work>
  const Value& Get(const Inputs&... inputs, Work&& work) {
    if (!known_ || inputs_ != std::tie(inputs...)) {
      value_ = work();
      inputs_ = std::tuple<Inputs...>(inputs...);
      known_ = true;
    }
    return value_;
  }
  // Worked out again at the next Get whatever the inputs: for what it
  // depends on that they do not show, such as a style replaced by another
  // at the same address.
  void Forget() { known_ = false; }

 private:
  // A plain tuple and a flag rather than an optional one: GCC 14 takes an
  // optional's unset payload for uninitialised where it is compared.
  std::tuple<Inputs...> inputs_{};
  bool known_ = false;
  Value value_{};
};
