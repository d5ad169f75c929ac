// A player's first steps on the shipped tables, with no window: taps, hires, batched upgrades, an
// ability, a boss that is failed and then beaten, collected loot, an artifact and an ascension.
#include <gtest/gtest.h>

#include "../artifacts/artifact_world.h"
#include "../support/clicker_world.h"
#include "config/abilities/hero_abilities_config.h"
#include "config/artifacts/artifacts_config.h"
#include "config/loot/loot_extensions.h"
#include "config/offers/offers_config.h"
#include "config/pvp/pvp_items_config.h"
#include "core/abilities/abilities_controller.h"
#include "core/artifacts/artifacts_controller.h"
#include "model/artifacts/artifacts_profile.h"
#include "model/events/abilities_events.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_session_events.h"
#include "model/formulas/artifact_price_helper.h"
#include "model/formulas/core_math.h"

namespace orvik::core {
namespace {

using config::AbilityType;
using generic::Quad;
using model::core_math::Level2ObstacleHP;
using model::core_math::ObstacleHP2Gold;

struct Heard : generic::Tracked {
  std::vector<model::MobData> kills;
  int ascensionAsked = 0;
  void OnKilled(model::MobData mob) { kills.push_back(mob); }
  void OnAscend() { ++ascensionAsked; }
};

// What a kill of a mob of that level pays with no multipliers.
Quad MobGold(std::int32_t level) {
  const Quad gold = Quad::Truncate(ObstacleHP2Gold(Level2ObstacleHP(level)));
  return gold < Quad(1) ? Quad(1) : gold;
}

class HeadlessPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& data = testing::HeroWorld::Data();
    abilities.NetworkingNotifier = &w.h.networking;
    abilities.AbilitiesNotifier = &w.abilities;
    abilities.HeroesNotifier = &w.h.heroesEvents;
    abilities.GlobalNotifier = &w.h.globalEvents;
    abilities.QuestsNotifier = &quests;
    abilities.OffersNotifier = &offers;
    abilities.GameplayNotifier = &w.h.gameplayEvents;
    abilities.MobsNotifier = &w.mobs;
    abilities.HeroesProfile = &w.h.profile;
    abilities.ClickerStats = &w.h.stats;
    abilities.GameplayParams = &w.h.params;
    abilities.GameplayController = &w.gameplay;
    abilities.OffersConfig = &data.Config<config::IOffersConfig>();
    abilities.AbilitiesConfig = &data.Config<config::IActiveAbilitiesConfig>();
    abilities.HeroAbilitiesConfig = &w.h.heroAbilities;
    abilities.PVPItemsConfig = &data.Config<config::IPVPItemsConfig>();
    abilities.LootConfig = &w.h.lootConfig;
    abilities.LootController = &w.h.lootController;
    abilities.DateTimeProvider = &w.h.serverTime;
    abilities.RequestController = &w.h.requests;
    abilities.RoutineExecutor = &w.h.runner;
    abilities.OnInjected();
    w.h.networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::AbilitiesSnapshot>>(
        model::AbilitiesSnapshot{});

    artifactsProfile.ArtifactsNotifier = &w.h.artifacts;
    artifacts.NetworkingNotifier = &w.h.networking;
    artifacts.ArtifactsNotifier = &w.h.artifacts;
    artifacts.GlobalNotifier = &w.h.globalEvents;
    artifacts.ArtifactsConfig = &data.Config<config::IArtifactsConfig>();
    artifacts.LootConfig = &w.h.lootConfig;
    artifacts.ArtifactsProfile = &artifactsProfile;
    artifacts.LootHelper = &w.h.lootHelper;
    artifacts.LootController = &w.h.lootController;
    artifacts.RequestController = &w.h.requests;
    artifacts.OnlineController = &online;
    artifacts.RoutineExecutor = &w.h.runner;
    artifacts.OnInjected();

    w.mobs.Subscribe<model::MobsEvents::MobKilled>(&heard, &Heard::OnKilled);
    w.abilities.Subscribe<model::AbilitiesEvents::TryToAscendTheWorld>(&heard, &Heard::OnAscend);
    w.settings.SetAutoAdvanceIsOn(true);
  }
  void TearDown() override {
    artifacts.OnDispose();
    abilities.OnDispose();
  }

  void Upgrade(std::int32_t hero, model::HeroUpgradeStep step) {
    w.h.heroesEvents.Notify<model::HeroesEvents::DoHeroUpgrade>(hero, step);
  }
  // Frames of a second until the level given is the player's maximum, at most `limit` of them.
  void PlayUntilMaxLevel(std::int32_t level, int limit) {
    for (int frame = 0; frame < limit && w.progress.CurrentMaxLevel() < level; ++frame) w.Frame(1.0);
  }

  testing::ClickerWorld w;
  framework::Notifier<model::IQuestEvent> quests;
  framework::Notifier<model::IOffersEvent> offers;
  AbilitiesController abilities;
  model::ArtifactsProfile artifactsProfile;
  fakes::FakeOnline online;
  ArtifactsController artifacts;
  Heard heard;
};

TEST_F(HeadlessPlayTest, AFirstSessionFromTheFirstTapToAnAscension) {
  w.Start();

  // Taps: level 1 mobs have trunc(10 x (1.6^0 + 0)) = 10 hit points and a tap deals 1.
  ASSERT_EQ(w.Current()->MaxHealth(), Quad(10));
  for (int tap = 0; tap < 100 && heard.kills.size() < 10; ++tap) w.Tap();
  ASSERT_EQ(heard.kills.size(), 10U);
  for (const auto& kill : heard.kills) EXPECT_EQ(kill.Gold, MobGold(1));
  EXPECT_EQ(w.h.Gold(), MobGold(1) * Quad(10));
  // Ten kills complete the level, and automatic advance moves on.
  w.Frame(0);
  EXPECT_EQ(w.progress.CurrentMaxLevel(), 2);
  EXPECT_EQ(w.progress.CurrentLevel(), 2);

  // Hiring costs the hero's base cost: 10 for hero 2.
  w.h.heroesEvents.Notify<model::HeroesEvents::CreateBaseHero>(2);
  EXPECT_EQ(w.h.Gold(), Quad(0));
  const Quad heroDps = w.h.Dps();
  ASSERT_GT(heroDps, Quad(0));

  // The hero farms level 2 until three levels can be bought: 10 + 11 + 12, truncated at each step.
  const std::size_t before = heard.kills.size();
  for (int frame = 0; frame < 600 && w.h.Gold() < Quad(33); ++frame) w.Frame(1.0);
  Quad earned;
  for (std::size_t i = before; i < heard.kills.size(); ++i) {
    EXPECT_EQ(heard.kills[i].Gold, MobGold(heard.kills[i].Level));
    earned += heard.kills[i].Gold;
  }
  EXPECT_EQ(w.h.Gold(), earned);
  const Quad goldBefore = w.h.Gold();
  for (int i = 0; i < 3; ++i) Upgrade(2, model::HeroUpgradeStep::One);
  EXPECT_EQ(w.h.Gold(), goldBefore - Quad(33));
  EXPECT_EQ(w.h.profile.HeroLevel(2), 4);
  w.Frame(5.1);
  bool batched = false;
  for (const auto& task : w.h.requests.sent) {
    if (task->ShortUrl == "/profile/heroes/upgrade_levels") {
      batched = true;
      EXPECT_EQ(task->Params["data"].AsString(), R"({"2":[2,3,4]})");
      EXPECT_EQ(generic::DeserializeQuad(task->Params["gold"]), Quad(33));
    }
  }
  EXPECT_TRUE(batched);

  // The first boss: level 5 has 10 x trunc(10 x (1.6^4 + 4)) = 1050 hit points and 30 seconds.
  PlayUntilMaxLevel(5, 3000);
  ASSERT_EQ(w.progress.CurrentMaxLevel(), 5);
  ASSERT_TRUE(w.controller.IsBossLevel());
  ASSERT_EQ(w.Current()->MaxHealth(), Quad(1050));
  ASSERT_LT(w.h.Dps() * Quad(30), Quad(1050)) << "the hero alone cannot beat it";
  for (int frame = 0; frame < 40 && w.progress.CurrentLevel() == 5; ++frame) w.Frame(1.0);
  w.Frame(0);
  EXPECT_EQ(w.progress.CurrentLevel(), 4) << "the failed boss sends the player back";
  EXPECT_FALSE(w.settings.AutoAdvanceIsOn());
  EXPECT_TRUE(w.controller.CanBeatBoss());

  // Farm and level the hero until, with the doubled damage of the ability, the boss falls in time.
  for (int round = 0; round < 200 && w.h.Dps() * Quad(2) * Quad(25) < Quad(1050); ++round) {
    for (int frame = 0; frame < 30; ++frame) w.Frame(1.0);
    Upgrade(2, model::HeroUpgradeStep::Automax);
  }
  const Quad farmed = w.h.Dps();
  ASSERT_GE(farmed * Quad(2) * Quad(25), Quad(1050));
  w.abilities.Notify<model::AbilitiesEvents::Activate>(AbilityType::DPSIncrease);
  EXPECT_EQ(w.h.Dps(), farmed * Quad(2));
  w.controller.OnTryToSwitchToLevel(5);
  w.Frame(0);
  ASSERT_TRUE(w.controller.IsBossLevel());
  const std::size_t bossKills = heard.kills.size();
  for (int frame = 0; frame < 30 && w.progress.CurrentMaxLevel() == 5; ++frame) w.Frame(1.0);
  EXPECT_EQ(w.progress.CurrentMaxLevel(), 6);
  ASSERT_GT(heard.kills.size(), bossKills);
  EXPECT_EQ(heard.kills[bossKills].Type, 1);
  EXPECT_EQ(heard.kills[bossKills].Gold, Quad::Truncate(ObstacleHP2Gold(Quad(1050))));

  // Loot: with a session seed, the seeded roll of some kill on the top level drops loot, which the
  // server hands over as pending loot.
  w.session.seed = 4242;
  w.settings.SetAutoAdvanceIsOn(true);
  w.controller.OnTryToSwitchToLevel(6);
  w.Frame(0);
  bool dropped = false;
  for (int frame = 0; frame < 600 && !dropped; ++frame) {
    const std::size_t seen = heard.kills.size();
    w.Frame(1.0);
    for (std::size_t i = seen; i < heard.kills.size(); ++i) {
      if (heard.kills[i].Loot) {
        dropped = true;
        w.h.lootController.OnMobKilled(true);
      }
    }
  }
  ASSERT_TRUE(dropped);
  EXPECT_TRUE(w.h.items.HasPendingLoot());
  const std::vector<config::LootData> pending{config::LootData(50, Quad(2))};
  w.h.lootController.OnPendingLootCollected(pending);
  EXPECT_FALSE(w.h.items.HasPendingLoot());
  EXPECT_EQ(w.h.items.Count(50, model::LootStorageType::Default), Quad(2));

  // An artifact: the first one of its currency costs the first row's price of the cost table.
  auto& artifactsConfig = testing::HeroWorld::Data().Config<config::IArtifactsConfig>();
  const auto artifact = artifactsConfig.GetArtifactEntry(20000);
  ASSERT_NE(artifact, nullptr);
  const std::int64_t price = model::artifact_price::GetCostForNextArtifact(
      artifactsConfig, artifactsProfile.Artifacts(), artifact->Currency);
  const auto currency = config::LootData::Single(artifact->Currency, Quad(price + 5));
  w.h.lootController.Issue(currency, model::LootIssueSource::Default);
  w.h.artifacts.Notify<model::ArtifactsEvents::PurchaseArtifact>(20000);
  EXPECT_NE(artifactsProfile.Item(20000), nullptr);
  EXPECT_EQ(w.h.lootHelper.Count(config::LootConfigExtensions::Type(w.h.lootConfig, artifact->Currency), -1,
                                 model::LootStorageType::Default),
            Quad(5));

  // The ascension ability opens once the hero who knows the way down has its level, and then asks for
  // the world's ascension.
  w.abilities.Notify<model::AbilitiesEvents::Activate>(AbilityType::Ascension);
  EXPECT_EQ(heard.ascensionAsked, 0);
  const auto [guide, guideLevel] =
      testing::HeroWorld::Data().Config<config::IHeroAbilitiesConfig>().FindHero(AbilityType::Ascension);
  ASSERT_NE(guide, 0);
  w.h.profile.ActivateHero(guide, guideLevel);
  w.h.heroesEvents.Notify<model::HeroesEvents::HeroesAreChanged>(std::vector<std::int32_t>{guide});
  w.abilities.Notify<model::AbilitiesEvents::Activate>(AbilityType::Ascension);
  EXPECT_EQ(heard.ascensionAsked, 1);
}

}  // namespace
}  // namespace orvik::core
