/*
 * Hands out event indices from 0 upwards; relaxed order suffices because only uniqueness matters.
 */
#include "framework/events/event.h"

#include <atomic>

namespace orvik::framework::detail {

std::size_t NextEventIndex() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace orvik::framework::detail
