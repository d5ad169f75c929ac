// The neighbours of the daily boss's tests: the boss and mob tables, a heroes helper that picks from a
// roster, a heroes list that records who is taken out of play, a purse of bottles, and a gameplay
// controller and spinner that count their holders.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../core/support/fake_gameplay.h"
#include "config/abilities/ability_configs.h"
#include "config/abilities/ability_entries.h"
#include "config/levels/daily_boss_entry.h"
#include "config/levels/daily_bosses_config.h"
#include "core/heroes/heroes_revive_controller.h"
#include "model/heroes/hero_services.h"
#include "model/loot/loot_helper.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::daily_boss::testing {

// Boss 10 is mob 7 with 1000 hit points, armour 2 and a toll of two heroes; boss 20 names no mob.
class Bosses final : public config::IDailyBossesConfig {
 public:
  // The two bosses differ only in ID and mob; setting, hit points, armour and power are the same,
  // so a test can put a different outcome down to the mob. Mob 99 has no entry in Mobs, which
  // holds only mob 7, so looking up boss 20's mob gives null.
  Bosses() {
    for (auto [id, mob] : {std::pair{10, 7}, {20, 99}}) {
      auto entry = std::make_shared<config::DailyBossEntry>();
      entry->ID = id;
      entry->BossID = mob;
      entry->SettingID = 3;
      entry->BossHP = generic::Quad(1000);
      entry->BossArmor = 2;
      entry->BossPower = 2;
      // The map holds pointers to const, so an entry has to be filled in before it is stored here.
      bosses[id] = entry;
    }
  }
  // An unknown id gives null and adds nothing to the map: GetEntry(30) is null, GetEntry(10) is
  // the entry built above.
  std::shared_ptr<const config::DailyBossEntry> GetEntry(int32_t id) const override {
    auto it = bosses.find(id);
    return it == bosses.end() ? nullptr : it->second;
  }
  std::map<int32_t, std::shared_ptr<const config::DailyBossEntry>> bosses;
};

// Knows mob 7 alone, with every field but its ID left as MobEntry sets it up.
class Mobs final : public config::IMobsConfig {
 public:
  Mobs() {
    auto mob = std::make_shared<config::MobEntry>();
    mob->ID = 7;
    mobs[7] = mob;
  }
  std::shared_ptr<const config::MobEntry> GetEntry(int32_t id) const override {
    auto it = mobs.find(id);
    return it == mobs.end() ? nullptr : it->second;
  }
  // Empty whatever the map holds: code that walks all mobs sees none, and mob 7 is found only by
  // its id.
  std::vector<std::shared_ptr<const config::MobEntry>> GetAllEntries() const override { return {}; }
  std::map<int32_t, std::shared_ptr<const config::MobEntry>> mobs;
};

// One object stands behind three interfaces, so a single roster and a single record serve the code
// under test whichever interface it calls. The figures are neutral: multipliers are 1, bonuses and
// stats are 0.
class Heroes final : public model::IHeroesHelper,
                     public model::IHeroesController,
                     public core::IHeroesReviveController {
 public:
  float GetGildBasedMultiplier(std::int32_t) const override { return 1; }
  double GetStarsMultiplier(std::int32_t) const override { return 1; }
  double GetRarityDPSBonus(std::int32_t) const override { return 0; }
  std::int32_t GetRarityLevelCap(std::int32_t) const override { return 0; }
  generic::Quad GetHeroDPS(std::int32_t, bool) override { return generic::Quad(0); }
  generic::Quad GetHeroDPSWithAllBonuses(std::int32_t) override { return generic::Quad(0); }
  std::vector<std::int32_t> GetHeroesToIncreaseRarity() override { return rarityCandidates; }
  generic::Quad GetPVPCharacterHP(std::int32_t) const override { return generic::Quad(0); }
  generic::Quad GetTotalMainStatForLevel(std::int32_t, std::int32_t) override { return generic::Quad(0); }
  bool AnyDPSHeroes() const override { return anyDps; }
  generic::Quad GetTotalStatWithAllBonuses(std::int32_t, std::int32_t) override { return generic::Quad(0); }
  // Takes heroes from the front of the roster. The skip and allowDead arguments are recorded but
  // do not change the pick: with the roster 4, 5, 6 and a count of 2 the answer is {4, 5} even
  // when skip is 4.
  std::set<std::int32_t> SelectLostHeroes(std::int32_t skip, std::int32_t count, bool allowDead,
                                          const std::vector<std::int32_t>&) override {
    // Holds the last call only, in the order skip, count, allowDead as 1 or 0; it stays empty
    // until the first call.
    asked = {skip, count, allowDead ? 1 : 0};
    std::set<std::int32_t> picked;
    // The size is compared as a signed number, so a negative count picks nobody. A count above the
    // roster's size returns the whole roster.
    for (std::int32_t hero : roster)
      if (static_cast<std::int32_t>(picked.size()) < count) picked.insert(hero);
    return picked;
  }
  model::DiscordHeroState GetDiscordHeroState() const override { return model::DiscordHeroState::Disabled; }
  bool HasAbilities(const std::vector<std::int32_t>&, const std::set<config::HeroAbilityType>&, bool,
                    bool) const override {
    return false;
  }
  const std::vector<std::int32_t>& BaseHeroes() const override { return roster; }
  // Keeps one timer per hero, so disabling the same hero again replaces the earlier value.
  void DisableHero(std::int32_t heroId, double timer, bool) override { disabled[heroId] = timer; }
  std::int32_t DefaultDeathTime() const override { return 4; }
  std::int32_t GetReviveCost(double) const override { return 0; }
  std::int32_t GetReviveCostOf(std::int32_t) const override { return 0; }
  std::shared_ptr<net::RequestTask> TryToReviveHeroes(const std::vector<std::int32_t>&,
                                                      const std::vector<std::string>&, std::int64_t,
                                                      std::int64_t) override {
    return nullptr;
  }

  std::vector<std::int32_t> roster{4, 5, 6};
  std::vector<std::int32_t> rarityCandidates;
  std::vector<std::int32_t> asked;
  std::map<std::int32_t, double> disabled;
  bool anyDps = true;
};

class Bottles final : public model::ILootHelper {
 public:
  bool Spend(config::LootType type, generic::Quad count, std::int32_t) override {
    // A refusal leaves the purse as it was. Spending exactly what is held is allowed: 100 of 100
    // succeeds and leaves 0.
    if (type != config::LootType::Bottle || generic::Quad(held) < count) return false;
    held -= static_cast<std::int64_t>(count);
    return true;
  }
  // The loot type is not looked at, so a question about any loot is answered with the bottles.
  generic::Quad Count(config::LootType, std::int32_t, model::LootStorageType) const override {
    return generic::Quad(held);
  }
  std::int64_t SpendInteger(config::LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, generic::Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, generic::Quad) override { return false; }
  void SetupGoldAfterAscend(generic::Quad) override {}
  void TransferSouls() override {}
  std::int64_t held = 100;
};

// Counts the holders of the interaction lock and of the spinner.
class Locks final : public core::testing::FakeGameplay, public ui::ISpinner {
 public:
  // Enabling interaction releases the owner's lock, the reverse of Toggle below, where enabling
  // adds a holder. Owners are kept in a set: locking twice counts once, and one release ends it.
  void ToggleInteraction(bool enable, const void* owner) override {
    if (enable) {
      locks.erase(owner);
    } else {
      locks.insert(owner);
    }
  }
  bool IsActive() const override { return !spinners.empty(); }
  void ShowText(const std::string&) override {}
  bool TestVisible() const override { return false; }
  void AddOnClose(generic::Handler<>) override {}
  void RemoveOnClose(generic::Handler<>) override {}
  void Toggle(bool enable, const generic::Tracked* owner, float, bool, float, bool, bool) override {
    if (enable) {
      spinners.insert(owner);
    } else {
      spinners.erase(owner);
    }
  }
  void Reset() override { spinners.clear(); }
  void ToggleTest(bool) override {}
  // Owners are compared by address and never dereferenced. The same object may have different
  // addresses in the two sets, since one receives a plain pointer and the other a pointer to its
  // Tracked base.
  std::set<const void*> locks, spinners;
};

}  // namespace orvik::features::daily_boss::testing
