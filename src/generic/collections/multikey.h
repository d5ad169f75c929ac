// Packs two to four integers into one 64-bit key by shifted, wrapping addition; parts that leave
// their fields carry into the next, so keys are unique only while the parts fit.
#pragma once

#include <cstdint>

namespace orvik::generic::multikey {

namespace detail {
constexpr uint64_t Shifted(int64_t part, int shift) { return static_cast<uint64_t>(part) << shift; }
}  // namespace detail

// a * 2^33 + b.
constexpr int64_t Make(int32_t a, int32_t b) {
  return static_cast<int64_t>(detail::Shifted(a, 33) + static_cast<uint64_t>(int64_t{b}));
}
// a * 2^43 + b * 2^22 + c.
constexpr int64_t Make(int32_t a, int32_t b, int32_t c) {
  return static_cast<int64_t>(detail::Shifted(a, 43) + detail::Shifted(b, 22) +
                              static_cast<uint64_t>(int64_t{c}));
}
// a * 2^49 + b * 2^33 + c * 2^17 + d.
constexpr int64_t Make(int32_t a, int32_t b, int32_t c, int32_t d) {
  return static_cast<int64_t>(detail::Shifted(a, 49) + detail::Shifted(b, 33) + detail::Shifted(c, 17) +
                              static_cast<uint64_t>(int64_t{d}));
}
// The four-part key of a's upper and lower halves, b and c.
constexpr int64_t Make(int64_t a, int32_t b, int32_t c) {
  return Make(static_cast<int32_t>(a >> 32), static_cast<int32_t>(static_cast<uint32_t>(a)), b, c);
}

}  // namespace orvik::generic::multikey
