#pragma once

#include <optional>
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
    if (!inputs_ || *inputs_ != std::tie(inputs...)) {
      value_ = work();
      inputs_.emplace(inputs...);
    }
    return value_;
  }
  // Worked out again at the next Get whatever the inputs: for what it
  // depends on that they do not show, such as a style replaced by another
  // at the same address.
  void Forget() { inputs_.reset(); }

 private:
  std::optional<std::tuple<Inputs...>> inputs_;
  Value value_{};
};
