// A change counter: owners mark modifications, and a reader asks once whether anything changed
// since it last looked.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

namespace orvik::generic {

class TimeStamp {
 public:
  int64_t Stamp = std::numeric_limits<int64_t>::min();
  int64_t OldStamp = std::numeric_limits<int64_t>::min();

  void Modified() { ++Stamp; }
  void Modified(bool condition) {
    if (condition) ++Stamp;
  }
  template <typename Condition>
    requires std::is_invocable_r_v<bool, Condition&>
  void Modified(Condition&& condition) {
    if constexpr (requires { condition == nullptr; }) {
      if (condition == nullptr) return;
    }
    if (condition()) ++Stamp;
  }
  // True once after any number of modifications.
  bool Check() {
    bool changed = Stamp != OldStamp;
    OldStamp = Stamp;
    return changed;
  }
};

}  // namespace orvik::generic
