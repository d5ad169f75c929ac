// Hiring and levelling heroes on the shipped tables: prices, the batch that carries the levels to the
// server, and the modifiers the levels write.
#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "../support/hero_world.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/loot_extensions.h"
#include "model/events/heroes_events.h"

namespace orvik::core {
namespace {

using generic::Json;
using generic::Quad;
using model::HeroesEvents;
using model::HeroUpgradeStep;

class HeroUpgradesTest : public ::testing::Test {
 protected:
  // Upgrades are raised as events, the same way hiring is, so the tests run the whole path from
  // event to price, profile and pending batch.
  void Upgrade(std::int32_t hero, HeroUpgradeStep step) {
    world.heroesEvents.Notify<HeroesEvents::DoHeroUpgrade>(hero, step);
  }
  void Give(config::LootType type, std::int64_t count) {
    auto loot = config::LootConfigExtensions::Single(world.lootConfig, type, Quad(count));
    world.lootController.Issue(std::span<const config::LootData>(loot), model::LootIssueSource::Default);
  }
  // Refers to the newest request, so at least one must have been sent before the call.
  const net::RequestTask& Last() const { return *world.requests.sent.back(); }

  testing::HeroWorld world;
};

TEST_F(HeroUpgradesTest, HiringCostsTheBaseCostAndLevelsTravelInOneBatch) {
  world.SetGold(Quad(1000));
  world.heroesEvents.Notify<HeroesEvents::CreateBaseHero>(2);
  // Hero 2 costs 10 to hire, whatever a level series would say.
  EXPECT_EQ(world.Gold(), Quad(990));
  EXPECT_EQ(world.profile.HeroLevel(2), 1);
  // The second hire is tried through both events that can bring a hero in, and neither takes gold
  // or sends a request.
  world.heroesEvents.Notify<HeroesEvents::CreateBaseHero>(2);
  world.heroesEvents.Notify<HeroesEvents::DoHeroActivation>(2);
  EXPECT_EQ(world.Gold(), Quad(990)) << "a hero hired twice is paid for once";
  ASSERT_EQ(world.requests.Paths(), std::vector<std::string>{"/profile/heroes/2"});

  // 10 * (1.07^n+1 - 1.07^n) / 0.07, truncated at each step: 10, 11 and 12.
  for (int i = 0; i < 3; ++i) Upgrade(2, HeroUpgradeStep::One);
  EXPECT_EQ(world.Gold(), Quad(990 - 33));
  EXPECT_EQ(world.profile.HeroLevel(2), 4);
  // The two frames add up to 5.1 seconds, so the batch is checked just before and just after the
  // five-second mark.
  world.Frame(4.9);
  EXPECT_EQ(world.requests.sent.size(), 1u) << "the batch waits five seconds";
  world.Frame(0.2);
  ASSERT_EQ(world.requests.sent.size(), 2u);
  EXPECT_EQ(Last().ShortUrl, "/profile/heroes/upgrade_levels");
  // The data field is a string that holds JSON. Under the hero's id it lists every level reached,
  // so going from 1 to 4 gives 2, 3 and 4.
  EXPECT_EQ(Last().Params["data"].AsString(), R"({"2":[2,3,4]})");
  // The batch also carries the gold spent on those levels, 10 + 11 + 12.
  EXPECT_EQ(generic::DeserializeQuad(Last().Params["gold"]), Quad(33));
}

TEST_F(HeroUpgradesTest, UnlockingAnAbilityTheServerMustKnowSendsTheBatchAtOnce) {
  // Far more than any price here, so cost plays no part in when the batch leaves.
  world.SetGold(Quad(1e30));
  world.profile.ActivateHero(3, 5);
  world.profile.ActivateHero(2, 74);
  world.profile.ActivateHero(4, 24);
  // Each hero gains one level: 5 to 6, 24 to 25 and 74 to 75. Only the last is expected to send
  // the batch early.
  Upgrade(3, HeroUpgradeStep::One);
  Upgrade(4, HeroUpgradeStep::One);
  EXPECT_TRUE(world.requests.sent.empty()) << "damage per second at level 25 waits for the batch";
  Upgrade(2, HeroUpgradeStep::One);
  // Level 75 unlocks a gold bonus, so everything pending leaves with it.
  ASSERT_EQ(world.requests.sent.size(), 1u);
  // Heroes appear in the order they were upgraded, 3, 4, 2, and not by id.
  EXPECT_EQ(Last().Params["data"].AsString(), R"({"3":[6],"4":[25],"2":[75]})");
  // Runs past the five seconds started by the first upgrade. The batch has already gone, so no
  // second request may follow.
  world.Frame(6);
  EXPECT_EQ(world.requests.sent.size(), 1u) << "the waiting routine finds nothing left";
}

TEST_F(HeroUpgradesTest, ARefusedUpgradeChangesNothing) {
  std::vector<std::int32_t> changed;
  // Collects the ids of each change notice into the outer vector, so that an unwanted notice shows
  // up at the end.
  struct Listener : generic::Tracked {
    std::vector<std::int32_t>* changed;
    void On(const std::vector<std::int32_t>& ids) { changed->insert(changed->end(), ids.begin(), ids.end()); }
  } listener;
  listener.changed = &changed;
  // Subscribed before the heroes are activated, so the empty list at the end covers the setup
  // calls too.
  world.heroesEvents.Subscribe<HeroesEvents::HeroesAreChanged>(&listener, &Listener::On);
  world.profile.ActivateHero(2, 1);
  world.profile.ActivateHero(3, 200);
  // The first level costs 10, so 5 gold cannot pay for a single one, whichever step is asked for.
  world.SetGold(Quad(5));
  for (HeroUpgradeStep step : {HeroUpgradeStep::One, HeroUpgradeStep::Maximum, HeroUpgradeStep::NextAbility})
    Upgrade(2, step);
  // With gold no longer short, the next two refusals can only come from the level cap and from the
  // hero being shared.
  world.SetGold(Quad(1e30));
  Upgrade(3, HeroUpgradeStep::Hundred);  // at the cap of its rarity
  world.profile.ShareHero(2);
  Upgrade(2, HeroUpgradeStep::One);
  // A level queued by mistake would be sent only after the wait, so the frame must pass before the
  // requests are checked.
  world.Frame(6);
  EXPECT_EQ(world.Gold(), Quad(1e30));
  EXPECT_EQ(world.profile.HeroLevel(2), 1);
  EXPECT_EQ(world.profile.HeroLevel(3), 200);
  EXPECT_TRUE(world.requests.sent.empty());
  EXPECT_TRUE(changed.empty());
}

TEST_F(HeroUpgradesTest, AutomaxBuysWhatTheGoldAllowsAndPendingLevelsGoFirst) {
  world.profile.ActivateHero(2, 1);
  // One run of three levels is priced whole: 34, where three single steps cost 33.
  world.SetGold(Quad(34));
  // 10 * (1.07^4 - 1.07) / 0.07 is 34.4, truncated to 34. A fourth level would bring the run to
  // 47, so the purchase stops at level 4 with no gold left.
  Upgrade(2, HeroUpgradeStep::Automax);
  EXPECT_EQ(world.profile.HeroLevel(2), 4);
  EXPECT_EQ(world.Gold(), Quad(0));
  // The levels still waiting are sent first and the hero query follows, so the query is not
  // answered from levels the server has yet to learn.
  world.heroesEvents.Notify<HeroesEvents::RequestPending>();
  EXPECT_EQ(world.requests.Paths(),
            (std::vector<std::string>{"/profile/heroes/upgrade_levels", "/profile/heroes"}));
  EXPECT_TRUE(world.requests.queue.back()) << "the query waits in the queue behind the levels";

  // The gold is at 0 after the automatic purchase, so nothing joins the pending levels.
  Upgrade(2, HeroUpgradeStep::Ten);  // nothing affordable
  world.SetGold(Quad(1000));
  Upgrade(2, HeroUpgradeStep::One);
  // Comes while the new level is still waiting. Without it the six-second frame would send a third
  // request.
  world.globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  world.Frame(6);
  EXPECT_EQ(world.requests.sent.size(), 2u) << "a stopped game forgets its pending levels";
}

TEST_F(HeroUpgradesTest, ModifiersFollowTheLevelDownAndBackUp) {
  world.profile.ActivateHero(2, 30);
  // Called after each change of the profile in this test, to bring the modifiers into line with
  // the hero's present level.
  world.heroStats.Refresh(2);
  // 30 levels of 1, doubled by its own ability at level 10; the first level milestone is at 50.
  EXPECT_EQ(world.stats.GetModifierValue("hero-modifier_2_"), Quad(60));
  const std::string dps = "hero-modifier_2_ability-modifier_21_stat_DPS";
  EXPECT_EQ(world.stats.GetModifierValue(dps), Quad(1.1));
  world.profile.SetHeroLevel(2, 20);
  world.heroStats.Refresh(2);
  // Level 20 lies below the ability's unlock level, and a modifier that has been taken out reads
  // as 0.
  EXPECT_EQ(world.stats.GetModifierValue(dps), Quad(0)) << "an ability no longer unlocked leaves";
  world.profile.SetHeroLevel(2, 25);
  world.heroStats.Refresh(2);
  EXPECT_EQ(world.stats.GetModifierValue(dps), Quad(1.1));
  // Sharing takes away the hero's own modifier although the level is still 25.
  world.profile.ShareHero(2);
  world.heroStats.Refresh(2);
  EXPECT_EQ(world.stats.GetModifierValue("hero-modifier_2_"), Quad(0));
}

TEST_F(HeroUpgradesTest, GildsAreBoughtOnlyWhenSoulsAndPointsBothSuffice) {
  world.profile.ActivateHero(2, 10);
  Give(config::LootType::Soul, 1000);
  // The 1000 souls are more than enough, so the missing gild point is what refuses this. The souls
  // must stay whole, not be spent before the points are checked.
  world.heroesEvents.Notify<HeroesEvents::DoGildsUpgrade>(2, 1);
  EXPECT_EQ(model::loot_helper::Count(world.lootHelper, config::LootType::Soul), Quad(1000));
  EXPECT_EQ(world.profile.HeroGild(2), 0);
  EXPECT_TRUE(world.requests.sent.empty());

  Give(config::LootType::GildPoint, 1);
  world.heroesEvents.Notify<HeroesEvents::DoGildsUpgrade>(2, 1);
  // One gild costs 50 souls here: 1000 - 50 = 950.
  EXPECT_EQ(model::loot_helper::Count(world.lootHelper, config::LootType::Soul), Quad(950));
  EXPECT_EQ(world.profile.HeroGild(2), 1);
  EXPECT_EQ(world.requests.Paths(), std::vector<std::string>{"/profile/heroes/2/upgrade_guild"});
  // The gild factor: 0.5 a point, so 30 * 2 * 1.5 at level 30.
  world.profile.SetHeroLevel(2, 30);
  EXPECT_EQ(world.helper.GetTotalMainStatForLevel(2, 30), Quad(90));
}

TEST_F(HeroUpgradesTest, LevelMilestonesAreTakenAnewWhenTheConfigsReload) {
  world.profile.ActivateHero(2, 30);
  // Makes the helper work with the milestones of the first config before the swap, so the later
  // result shows that they were taken again.
  EXPECT_EQ(world.helper.GetTotalMainStatForLevel(2, 30), Quad(60));
  // A content update sets a milestone of 2 at levels 10 and 25.
  config::testing::FixtureTables tables;
  tables.Add(config::tables::ConstantsConfigTable, "key;value\n")
      .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n10;25;2\n");
  config::GlobalConfig reloaded;
  config::testing::ConfigurePass(reloaded, tables);
  // Swapping the pointer is all the test does. The helper has to notice the new config by itself
  // and drop what it took from the old one.
  world.helper.GlobalConfig = &reloaded;
  EXPECT_EQ(world.helper.GetTotalMainStatForLevel(2, 30), Quad(240)) << "30 * 2 * 2 * 2";
}

}  // namespace
}  // namespace orvik::core
