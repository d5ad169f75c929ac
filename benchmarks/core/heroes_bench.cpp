// The hero and ability rules over the shipped tables: a full rebuild of every hero's modifiers, a run
// of single-level upgrades with the batch that carries them, and one frame of running abilities.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "../../tests/core/support/hero_world.h"
#include "config/offers/offers_config.h"
#include "config/pvp/pvp_items_config.h"
#include "core/abilities/abilities_controller.h"
#include "model/events/heroes_events.h"

namespace orvik::core {
namespace {

void UseShippedTables() { ::setenv("ORVIK_SOURCE_DIR", ".", 0); }

// Every shipped hero owned at level 1000, rebuilt as after a login or an artifact change.
void BM_RebuildEveryHero(benchmark::State& state) {
  UseShippedTables();
  testing::HeroWorld world;
  for (const auto& entry : world.heroes.GetAllHeroes()) world.profile.ActivateHero(entry->ID, 1000, 3);
  for (auto _ : state) world.levels.RecalculateHeroStats();
  state.counters["heroes"] = static_cast<double>(world.heroes.GetAllHeroes().size());
}
BENCHMARK(BM_RebuildEveryHero)->Unit(benchmark::kMicrosecond);

// A hundred presses of x1 on one hero, then the batch leaves.
void BM_HundredUpgradesAndTheirBatch(benchmark::State& state) {
  UseShippedTables();
  testing::HeroWorld world;
  for (auto _ : state) {
    state.PauseTiming();
    world.profile.ActivateHero(3, 1);
    world.profile.SetHeroLevel(3, 1);
    world.SetGold(generic::Quad(1e300));
    world.requests.sent.clear();
    state.ResumeTiming();
    for (int i = 0; i < 100; ++i)
      world.heroesEvents.Notify<model::HeroesEvents::DoHeroUpgrade>(3, model::HeroUpgradeStep::One);
    world.actions.FlushHeroes();
  }
}
BENCHMARK(BM_HundredUpgradesAndTheirBatch)->Unit(benchmark::kMicrosecond);

// One frame with every ability running or cooling down.
void BM_AbilitiesFrame(benchmark::State& state) {
  UseShippedTables();
  testing::HeroWorld world;
  auto& data = testing::HeroWorld::Data();
  framework::Notifier<model::IAbilityEvent> abilityEvents;
  framework::Notifier<model::IQuestEvent> quests;
  framework::Notifier<model::IOffersEvent> offers;
  framework::Notifier<model::IMobsEvent> mobs;
  AbilitiesController abilities;
  abilities.NetworkingNotifier = &world.networking;
  abilities.AbilitiesNotifier = &abilityEvents;
  abilities.HeroesNotifier = &world.heroesEvents;
  abilities.GlobalNotifier = &world.globalEvents;
  abilities.QuestsNotifier = &quests;
  abilities.OffersNotifier = &offers;
  abilities.GameplayNotifier = &world.gameplayEvents;
  abilities.MobsNotifier = &mobs;
  abilities.HeroesProfile = &world.profile;
  abilities.ClickerStats = &world.stats;
  abilities.GameplayParams = &world.params;
  abilities.GameplayController = &world.gameplay;
  abilities.OffersConfig = &data.Config<config::IOffersConfig>();
  abilities.AbilitiesConfig = &data.Config<config::IActiveAbilitiesConfig>();
  abilities.HeroAbilitiesConfig = &world.heroAbilities;
  abilities.PVPItemsConfig = &data.Config<config::IPVPItemsConfig>();
  abilities.LootConfig = &world.lootConfig;
  abilities.LootController = &world.lootController;
  abilities.DateTimeProvider = &world.serverTime;
  abilities.RequestController = &world.requests;
  abilities.RoutineExecutor = &world.runner;
  abilities.Restore(model::AbilitiesSnapshot{});
  for (model::IActiveAbility* ability : abilities.Abilities())
    if (ability->Type() != config::AbilityType::AutoClicks) abilities.ActivateAbility(ability->Type(), true);
  for (auto _ : state) abilities.Step(1.0f / 60);
  abilities.OnDispose();
}
BENCHMARK(BM_AbilitiesFrame)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace orvik::core
