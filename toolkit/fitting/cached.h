#pragma once

#include <QHash>
#include <tuple>

// A value kept with the inputs it was worked out from, and worked out again
// only when one of them has changed: what a control looks up at every paint
// but what changes only with its text, font, size or style.
template <typename Value, typename... Inputs>
class Cached {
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

// Values worked out for many keys under one common input, all of them
// forgotten when that input changes: what each of several texts needs in
// one font, asked again and again while the font stays the same.
template <typename Value, typename Common, typename Key>
class CachedEach {
 public:
  template <typename Work>
  const Value& Get(const Common& common, const Key& key, Work&& work) {
    if (!known_ || !(common_ == common)) {
      common_ = common;
      known_ = true;
      values_.clear();
    }
    auto found = values_.constFind(key);
    if (found == values_.cend()) found = values_.insert(key, work());
    return *found;
  }

 private:
  Common common_{};
  bool known_ = false;
  QHash<Key, Value> values_;
};
