// A player's party selector over a small card table: the battle configs, the fixture's heroes, the
// card former, held loot and a units bonus that tests may set.
#pragma once

#include <cstdint>
#include <string_view>

#include "../../../core/support/fixture_heroes.h"
#include "battler_world.h"
#include "features/battler/infos/battler_clicker_ui_former.h"
#include "features/battler/parties/battler_party_selector.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/loot/issued_loot.h"
#include "model/stats/clicker_stats.h"
// After the issued loot, which the loot fakes describe.
#include "../../loot/loot_fakes.h"

namespace orvik::features::battler::testing {

// The stats of a player without a units bonus, or with the one it is given.
class UnitsBonus final : public model::IClickerStatsData, public model::IClickerStats {
 public:
  const model::ModifierMap& Modifiers() const override { return _modifiers; }
  // Only the units bonus has a value, the same for each element. It is read from `bonus` at the
  // time of the call, so a test may change it after the selector has been wired.
  generic::Quad GetStatValue(config::StatType type, config::Element) const override {
    return type == config::StatType::UnitsCountBonus ? generic::Quad(bonus) : generic::Quad::Zero;
  }
  // Answers false and stores nothing, so a write through the interface cannot disturb the bonus a
  // test has set.
  bool SetStatValue(config::StatType, generic::Quad, config::Element) override { return false; }
  std::int64_t TimeStamp() const override { return 0; }
  // The object is both the stats and their data, so the reference lives just as long as the object
  // itself.
  const model::IClickerStatsData& Stats() const override { return *this; }
  void SetModifier(std::string, config::StatType, model::ModifierType, generic::Quad,
                   config::Element) override {}
  generic::Quad GetModifierValue(std::string_view) const override { return generic::Quad::Zero; }
  generic::Quad GetBaseModifiersValue(
      const std::function<bool(const std::string&, const model::StatsModifier&)>&) const override {
    return generic::Quad::Zero;
  }
  generic::Quad GetBaseMultiplicativeModifiersValue(std::string_view, config::StatType,
                                                    config::Element) override {
    return generic::Quad::Zero;
  }
  generic::Quad GetBaseAdditiveModifiersValue(std::string_view, config::StatType, config::Element) override {
    return generic::Quad::Zero;
  }
  void RemoveAllModifiers(const std::function<bool(const std::string&)>&) override {}
  bool RemoveModifier(std::string_view) override { return false; }
  void Reset() override {}
  generic::Quad PrecalculateStat(config::StatType, model::ModifierType, generic::Quad,
                                 config::Element) const override {
    return generic::Quad::Zero;
  }
  std::int32_t CountModifiersOfType(model::ModifierType) const override { return 0; }
  std::map<std::string, double> GetStatInfo(config::StatType) const override { return {}; }
  // Hands the running value back unchanged, as there are no modifiers to apply.
  generic::Quad GetRecalculatedValue(config::StatType, generic::Quad& calc) const override { return calc; }
  void PrepareRecalculation() override {}
  void Recalculate() override {}
  // Zero stands for a player without a units bonus.
  std::int64_t bonus = 0;

 private:
  // Nothing here writes to it, so Modifiers() stays empty; it exists because that method must
  // return a reference.
  model::ModifierMap _modifiers;
};

// Wires the former and the selector to members of this same object by address. Keep it where it
// was built: a copy's pointers would still lead to the members of the source.
struct SelectorWorld {
  // With `linkHeroes`, hero cards belong to the clicker heroes of their loot ids: the fixture's own,
  // or those of `heroRows`.
  explicit SelectorWorld(
      std::string_view cards,
      std::string_view constants = "key;value\nbattler_units_limit;100\nbattler_units_min;50\n",
      bool linkHeroes = false, std::string_view heroRows = {})
      : heroes(heroRows), world(cards, "", constants, "id;value\n", linkHeroes ? &heroes.heroes : nullptr) {
    former.HeroesProfile = &world.heroes;
    former.BattlerBonusesConfig = &world.bonusesConfig;
    former.HeroesConfig = &heroes.heroes;
    former.BattlerConfig = &world.battlerConfig;
    former.BattlerUIConfig = &world.uiConfig;
    former.GlobalConfig = &world.globalConfig;
    former.TalentsConfig = &world.talentsConfig;
    former.LootDescriber = &world.loot;
    former.Localization = &world.texts;
    former.RealmsController = &world.realms;
    former.HeroesEliteHelper = &world.elites;
    former.HeroFrameRegistry = &world.frames;
    // Called once the former's fields above are all set, so that nothing it may read is still
    // unset. A new dependency of the former belongs before this call.
    former.OnInjected();
    selector.BattlerConfig = &world.battlerConfig;
    selector.LootConfig = &lootConfig;
    selector.HeroesConfig = &heroes.heroes;
    selector.HeroesProfile = &world.heroes;
    // The selector reads the member itself, so setting `stats.bonus` in a test reaches it without
    // wiring anything again.
    selector.ClickerStats = &stats;
    selector.RealmsController = &world.realms;
    selector.LootHelper = &loot;
    selector.HeroesEliteHelper = &world.elites;
    // The selector gets the very former set up above, and both share the heroes, realms, elites
    // and frames of `world`. A change a test makes there is seen by the two together.
    selector.BattlerClickerUIFormer = &former;
    selector.HeroFrameRegistry = &world.frames;
  }

  // Must stay declared before `world`: members are built in declaration order, and with
  // `linkHeroes` the world's constructor is given the address of `heroes.heroes`.
  core::testing::FixtureHeroes heroes;
  BattlerWorld world;
  BattlerClickerUIFormer former;
  UnitsBonus stats;
  loot::testing::HeldLoot loot;
  loot::testing::FewChests lootConfig;
  // Declared last, so it is destroyed first, while the objects it points to still exist.
  BattlerPartySelector selector;
};

}  // namespace orvik::features::battler::testing
