#pragma once

#include <cstdint>
#include <map>

#include "generic/enums/enums.h"
#include "generic/numbers/quad.h"

namespace orvik::config {
enum class LootType : std::int32_t;
}  // namespace orvik::config

namespace orvik::model {

struct LootProfileData;

// Which store of a loot kind is meant; the profiles hold only the default one.
ORVIK_ENUM(LootStorageType, std::int32_t, Undefined = 0, Default = 1, Pending = 2)

// A store of countable loot, asked in turn by the loot helper for the kinds it can hold.
class ILootAggregator {
 public:
  virtual ~ILootAggregator() = default;
  // True once after each change.
  virtual bool CheckChanges() = 0;
  virtual bool Can(config::LootType lootType) const = 0;
  virtual std::map<std::int32_t, generic::Quad> All(LootStorageType storage) const = 0;
  virtual generic::Quad Count(std::int32_t lootId, LootStorageType storage) const = 0;
  virtual void Set(std::int32_t lootId, generic::Quad count, LootStorageType storage) = 0;
  virtual bool Has(std::int32_t lootId, LootStorageType storage) const = 0;
  virtual bool Any(LootStorageType storage) const = 0;
};

// The store of the single gold amount.
class IGoldProfile : public ILootAggregator {
 public:
  virtual void Restore(generic::Quad gold, std::int32_t goldId) = 0;
};

// The store of every countable item but gold.
class ILootProfile : public ILootAggregator {
 public:
  virtual bool HasPendingLoot() const = 0;
  virtual void Restore(const LootProfileData* data, bool hasPendingLoot) = 0;
  virtual void Restore(bool hasPendingLoot) = 0;
};

// The stand-in for loot kinds that no store keeps: it holds nothing and takes nothing.
class EmptyAggregator final : public ILootAggregator {
 public:
  bool CheckChanges() override { return false; }
  bool Can(config::LootType) const override { return true; }
  std::map<std::int32_t, generic::Quad> All(LootStorageType) const override { return {}; }
  generic::Quad Count(std::int32_t, LootStorageType) const override { return generic::Quad::Zero; }
  void Set(std::int32_t, generic::Quad, LootStorageType) override {}
  bool Has(std::int32_t, LootStorageType) const override { return false; }
  bool Any(LootStorageType) const override { return false; }
};

}  // namespace orvik::model
