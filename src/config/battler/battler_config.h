// The card battler's settings and tables that the hero rules read: which heroes may carry runes,
// whether one rune may be carried twice, and each rune's removal price.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "config/tables/configurable.h"

namespace orvik::config {

// One rune of the battler's rune table.
struct BattlerRuneEntry {
  int32_t ID = 0;
  // The loot item that is the rune in the inventory.
  int32_t LootID = 0;
  // Bottles that pulling the rune out of its slot costs.
  int32_t PullCost = 0;
  bool IsHidden = false;
  bool IsEnabled = true;
};

class IBattlerConfig {
 public:
  virtual ~IBattlerConfig() = default;
  // The rarity from which a hero without valor may carry runes.
  virtual int32_t RuneRarityId() const = 0;
  virtual bool AllowSameRunes() const = 0;
  // The rune whose item has this loot id, or none.
  virtual std::shared_ptr<const BattlerRuneEntry> GetRuneEntryByLoot(int32_t lootId) const = 0;
};

namespace battler_detail {
struct Data {
  bool allowSameRunes = true;
  std::map<int32_t, std::shared_ptr<const BattlerRuneEntry>> runesByLoot;
};
}  // namespace battler_detail

class BattlerConfig final : public StagedConfigurable<battler_detail::Data>, public IBattlerConfig {
 public:
  static constexpr int32_t FixedRuneRarityId = 350;
  static constexpr const char* SameRunesKey = "allow_same_runes";

  // Fails without the rune table; the constants may lack the key, which then allows the same rune.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  int32_t RuneRarityId() const override { return FixedRuneRarityId; }
  bool AllowSameRunes() const override { return Live().allowSameRunes; }
  std::shared_ptr<const BattlerRuneEntry> GetRuneEntryByLoot(int32_t lootId) const override;
};

}  // namespace orvik::config
