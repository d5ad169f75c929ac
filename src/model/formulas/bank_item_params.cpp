/*
 * Hides a lot id by splitting it into two parts that add up to it and XORing each part with one
 * half of the session GUID and with the seed. Decode applies the same XORs again, which cancels
 * them, and adds the parts. For id 10 and split 3, task carries 3 and stat carries 7.
 */
#include "model/formulas/bank_item_params.h"

#include <limits>

#include "backend_sdk/core/guid.h"

namespace orvik::model::bank_item_params {

std::optional<std::pair<std::uint64_t, std::uint64_t>> SessionHalves(std::string_view sessionId) {
  auto guid = ostrel::Guid::TryParse(sessionId);
  if (!guid) return std::nullopt;
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  // Each shift makes room for the next byte, so the first byte read ends up in the top eight bits.
  for (std::size_t i = 0; i < 8; ++i) a = (a << 8) | guid->Bytes()[i];
  for (std::size_t i = 8; i < 16; ++i) b = (b << 8) | guid->Bytes()[i];
  return std::pair{a, b};
}

Params Encode(std::int32_t id, std::string_view sessionId, std::int32_t seed, std::int32_t split) {
  auto halves = SessionHalves(sessionId);
  if (!halves) return {};
  // Each part is widened with its sign, as the server reads it back.
  auto wide = [](std::int64_t value) { return static_cast<std::uint64_t>(value); };
  std::uint64_t s = wide(seed);
  std::uint64_t c = wide(split);
  // The subtraction runs in 64 bits, so no pair of 32-bit values can overflow it.
  std::uint64_t rest = wide(static_cast<std::int64_t>(id) - split);
  return {.task = halves->second ^ s ^ c, .stat = halves->first ^ s ^ rest};
}

std::optional<std::int32_t> Decode(const Params& params, std::string_view sessionId, std::int32_t seed) {
  auto halves = SessionHalves(sessionId);
  if (!halves) return std::nullopt;
  // The seed must be widened as in Encode: a negative one sets all the upper 32 bits, and they
  // cancel only if both sides set them.
  std::uint64_t s = static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
  auto rest = static_cast<std::int64_t>(params.stat ^ halves->first ^ s);
  auto c = static_cast<std::int64_t>(params.task ^ halves->second ^ s);
  // Each part is a 32-bit number widened with its sign; anything else was not made by Encode.
  auto fits = [](std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
  };
  if (!fits(rest) || !fits(c)) return std::nullopt;
  std::int64_t id = rest + c;
  // Two parts that fit can still have a sum that does not, such as 2000000000 twice.
  if (!fits(id)) return std::nullopt;
  return static_cast<std::int32_t>(id);
}

}  // namespace orvik::model::bank_item_params
