// An amount of one loot item, the record that every reward, price, stock and drop of the game is
// made of.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/numbers/quad.h"
#include "generic/records/fields.h"

namespace orvik::config {

class LootFormat;

class LootData {
 public:
  LootData() = default;
  LootData(int32_t id, generic::Quad count) : _id(id), _count(count) {}

  int32_t Id() const { return _id; }
  generic::Quad Count() const { return _count; }

  static LootData Make(int32_t id, generic::Quad count) { return LootData(id, count); }
  // A single-loot entry gives its id and count; a pack entry gives id 0 and amount 0.
  static LootData Make(const LootFormat& loot);
  static std::vector<LootData> Single(int32_t id, generic::Quad count) { return {LootData(id, count)}; }
  // The shared empty amount: id 0, amount 0.
  static const LootData& Empty();

  // "[id:amount]", the amount saturated to a 64-bit integer.
  std::string ToString() const;
  friend bool operator==(const LootData& a, const LootData& b) {
    return a._id == b._id && a._count == b._count;
  }

 private:
  int32_t _id = 0;
  generic::Quad _count;
};

// The two members of a loot amount as requests and letters write it.
struct LootDataSerializable {
  int32_t config_id = 0;
  int64_t amount = 0;

  ORVIK_FIELDS(LootDataSerializable, {"config_id", &LootDataSerializable::config_id},
               {"amount", &LootDataSerializable::amount})
};

}  // namespace orvik::config
