// The deck bonus ladders, and how far up a ladder a set of cards reaches.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "battle_engine/card_sets.h"
#include "config/battler/battler_bonus_entry.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/tables/configurable.h"

namespace orvik::config {

// The cards a check reads: those in the deck, and those that could still be added.
using BattlerCards = std::span<const std::shared_ptr<const BattlerHeroEntry>>;

class IBattlerBonusesConfig {
 public:
  virtual ~IBattlerBonusesConfig() = default;
  // Null for an unknown id.
  virtual std::shared_ptr<const BattlerBonusEntry> GetBonus(int32_t id) const = 0;
  // The group's enabled bonus ids, ascending; null for an unknown group.
  virtual const std::vector<int32_t>* GetBonusGroup(int32_t groupId) const = 0;
  // Every group id, in order of first appearance in the table.
  virtual std::vector<int32_t> BonusGroups() const = 0;
  // The id of the highest bonus of the unbroken run from the bottom of the group's ladder that the
  // cards reach, 0 when none; `progress` and `specs` are the deck's and the addition's share of the
  // last bonus checked. A locked bonus counts only when `unlocked` holds its group.
  virtual int32_t CheckPossibleGroup(int32_t groupId, BattlerCards heroes, BattlerCards addition,
                                     int32_t& progress, int32_t& specs,
                                     const std::unordered_set<int32_t>* unlocked = nullptr) const = 0;
};

namespace battler_bonuses_detail {
struct Data {
  std::map<int32_t, std::shared_ptr<const BattlerBonusEntry>> bonuses;
  // In file order of the bonuses, for MainBonuses.
  std::vector<int32_t> fileOrder;
  std::map<int32_t, std::vector<int32_t>> bonusGroups;
  std::vector<int32_t> groupOrder;
};
}  // namespace battler_bonuses_detail

class BattlerBonusesConfig final : public StagedConfigurable<battler_bonuses_detail::Data>,
                                   public IBattlerBonusesConfig {
 public:
  // Fails without exactly one bonus table, on a repeated bonus id or on a condition that does not parse.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  std::shared_ptr<const BattlerBonusEntry> GetBonus(int32_t id) const override;
  const std::vector<int32_t>* GetBonusGroup(int32_t groupId) const override;
  std::vector<int32_t> BonusGroups() const override { return Live().groupOrder; }
  int32_t CheckPossibleGroup(int32_t groupId, BattlerCards heroes, BattlerCards addition, int32_t& progress,
                             int32_t& specs,
                             const std::unordered_set<int32_t>* unlocked = nullptr) const override;

  // The enabled bonuses that are neither locked nor hidden, in file order.
  std::vector<int32_t> MainBonuses() const;

  static bool IsBonusUnlocked(const BattlerBonusEntry& entry, const std::unordered_set<int32_t>* unlocked);
  static battle_engine::Checker::Result CheckCondition(const battle_engine::ICondition& condition,
                                                       BattlerCards heroes, BattlerCards addition);
  // One set a card, in card order.
  static std::vector<battle_engine::MKlass> GetClasses(BattlerCards heroes);
  static std::vector<battle_engine::MRace> GetRaces(BattlerCards heroes);
};

}  // namespace orvik::config
