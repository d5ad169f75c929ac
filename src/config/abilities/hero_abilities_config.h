// The abilities heroes unlock as they level, and the links between heroes and the active abilities,
// daily rewards and combinations that those abilities grant.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "config/abilities/ability_entries.h"
#include "config/heroes/hero_entries.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class IHeroAbilitiesConfig {
 public:
  virtual ~IHeroAbilitiesConfig() = default;
  virtual std::shared_ptr<const HeroAbilityEntry> operator[](int32_t abilityId) const = 0;
  // Hero id to the combination abilities that need that hero, in file order.
  virtual const std::map<int32_t, std::vector<std::shared_ptr<const HeroAbilityEntry>>>& ComboHeroes()
      const = 0;
  // Writes the hero's abilities by level and its bonus curves, and links the hero here.
  virtual void ResolveHero(HeroConfigEntry* hero) = 0;
  // (hero id, unlock level) of the hero that grants the active ability; (0, 0) for none.
  virtual std::pair<int32_t, int32_t> FindHero(AbilityType activeAbility) const = 0;
  // The hero that owns a daily-bonus ability; 0 for none.
  virtual int32_t FindDailyHero(int32_t abilityId) const = 0;
  virtual const std::set<int32_t>& PerfectMiners() const = 0;
  virtual AbilityType GetActiveAbility(int32_t heroId) const = 0;
};

namespace hero_ability_detail {
struct Links {
  std::map<int32_t, std::shared_ptr<const HeroAbilityEntry>> abilities;
  std::map<AbilityType, std::shared_ptr<const HeroAbilityEntry>> activeAbilities;
  std::map<int32_t, std::vector<std::shared_ptr<const HeroAbilityEntry>>> heroesWithCombo;
  std::map<int32_t, AbilityType> heroes2actives;
  std::map<AbilityType, std::pair<int32_t, int32_t>> actives2heroes;
  std::map<int32_t, int32_t> dailyAbilities;
  std::set<int32_t> perfectMiners;
};
}  // namespace hero_ability_detail

class HeroAbilitiesConfig final : public StagedConfigurable<hero_ability_detail::Links>,
                                  public IHeroAbilitiesConfig {
 public:
  // The ability every hero that is not for war gets at level 0.
  static constexpr int32_t NotForWar = 20000;
  // With `wait`, a frame passes after every 300 rows.
  static constexpr int RowsPerFrame = 300;

  generic::Steps Configure(bool wait, ConfigTables tables) override;

  std::shared_ptr<const HeroAbilityEntry> operator[](int32_t abilityId) const override;
  // The ability that grants an active ability type, or null.
  std::shared_ptr<const HeroAbilityEntry> operator[](AbilityType type) const;
  const std::map<int32_t, std::vector<std::shared_ptr<const HeroAbilityEntry>>>& ComboHeroes()
      const override {
    return Live().heroesWithCombo;
  }
  void ResolveHero(HeroConfigEntry* hero) override;
  std::pair<int32_t, int32_t> FindHero(AbilityType activeAbility) const override;
  int32_t FindDailyHero(int32_t abilityId) const override;
  const std::set<int32_t>& PerfectMiners() const override { return Live().perfectMiners; }
  AbilityType GetActiveAbility(int32_t heroId) const override;
};

}  // namespace orvik::config
