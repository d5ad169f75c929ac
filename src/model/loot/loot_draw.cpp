/*
 * Reads one number at the counter's position and advances the counter only when the sequence was
 * read.
 */
#include "model/loot/loot_draw.h"

namespace orvik::model {

std::int32_t LootDraw::NextRandomRange(const generic::RandomSequence* sequence, std::int32_t min,
                                       std::int32_t max, std::int32_t& generation) {
  if (sequence == nullptr) return min;
  // Widened to 64 bits first, because max - min can overflow 32 bits.
  if (static_cast<std::int64_t>(max) - min <= 1) return min;
  const std::int32_t value = sequence->Take(generation, min, max);
  generation = static_cast<std::int32_t>(static_cast<std::uint32_t>(generation) + 1u);
  return value;
}

}  // namespace orvik::model
