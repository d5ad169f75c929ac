/*
 * Packs a size into one 64-bit key, width in the high half, so that sorting plain integers orders
 * sizes by width first. Resolutions turns the modes into such keys, sorted and without duplicates.
 * Next and Prev build that list afresh on each call, search it by key and unpack the neighbour
 * they find.
 */
#include "engine/monitor/resolutions.h"

#include <algorithm>

namespace orvik::engine::resolutions {

std::int64_t Uniq(Resolution r) {
  // The unsigned cast keeps a negative height from borrowing from the width: 1920 x 1080 becomes
  // 1920 * 2^32 + 1080.
  return (static_cast<std::int64_t>(r.width) << 32) +
         static_cast<std::int64_t>(static_cast<std::uint32_t>(r.height));
}

std::int64_t Uniq(Resolution r, bool forceHorizontal) {
  if (forceHorizontal && r.height >= r.width) return Uniq({r.height, r.width});
  return Uniq(r);
}

Resolution FromKey(std::int64_t key) {
  return {static_cast<std::int32_t>(key >> 32), static_cast<std::int32_t>(static_cast<std::uint32_t>(key))};
}

std::string MakeString(Resolution r) { return std::to_string(r.width) + " x " + std::to_string(r.height); }

std::vector<std::int64_t> Resolutions(const std::vector<Resolution>& modes, Resolution current,
                                      bool includeCurrent, bool horizontalOnly) {
  std::vector<std::int64_t> keys;
  for (Resolution mode : modes) keys.push_back(Uniq(mode, horizontalOnly));
  if (includeCurrent) keys.push_back(Uniq(current, horizontalOnly));
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

Resolution Next(Resolution r, const std::vector<Resolution>& modes, Resolution current, bool includeCurrent,
                bool horizontalOnly) {
  std::vector<std::int64_t> keys = Resolutions(modes, current, includeCurrent, horizontalOnly);
  if (keys.empty()) return r;
  // The given size need not be listed: among 800 x 600 and 1280 x 720, 1024 x 768 steps to 1280 x
  // 720, which itself wraps to 800 x 600.
  auto next = std::upper_bound(keys.begin(), keys.end(), Uniq(r));
  return FromKey(next == keys.end() ? keys.front() : *next);
}

Resolution Prev(Resolution r, const std::vector<Resolution>& modes, Resolution current, bool includeCurrent,
                bool horizontalOnly) {
  std::vector<std::int64_t> keys = Resolutions(modes, current, includeCurrent, horizontalOnly);
  if (keys.empty()) return r;
  // Lands on the size itself or the first larger one, so the entry before it is strictly smaller.
  auto at = std::lower_bound(keys.begin(), keys.end(), Uniq(r));
  return FromKey(at == keys.begin() ? keys.back() : *(at - 1));
}

}  // namespace orvik::engine::resolutions
