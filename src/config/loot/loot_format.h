// One entry of a loot list text (a loot item with its amount, or a pack opened some times), and the
// one reader of that text for the whole game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::config {

// The most times one pack entry may open: a content cell beyond it is refused, so that a typing slip
// cannot make one drop loop for hours.
inline constexpr int64_t kMaxPackOpenings = 10000;

class LootFormat {
 public:
  LootFormat() = default;
  LootFormat(bool isPack, int32_t id, int64_t count, int64_t limit)
      : IsPack(isPack), ID(id), Count(count), Limit(limit) {}

  // Entries joined by ","; "L:id[:count[-limit]]" for an item, "pack[:times]" for a pack. Nothing for
  // blank or malformed text: one bad entry voids the list, and so does a pack opened more than
  // kMaxPackOpenings times. A pack id below 1 is skipped.
  static std::optional<std::vector<LootFormat>> ParseListFromString(std::string_view value);

  LootFormat Copy(int64_t mult) const { return LootFormat(IsPack, ID, Count * mult, Limit * mult); }
  int32_t GetHashCode() const;
  // "7:2" for a pack, "L:7:2" for an item; for diagnostics only.
  std::string ToString() const;
  bool operator==(const LootFormat&) const = default;

  bool IsPack = false;
  // The pack id of a pack, else the loot id.
  int32_t ID = 0;
  // The amount of the item, or how many times the pack opens.
  int64_t Count = 0;
  // Above 0, the amount is a range from Count to Limit.
  int64_t Limit = 0;
};

}  // namespace orvik::config
