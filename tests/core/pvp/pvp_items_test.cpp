// PvP items: their price, the stat modifiers of a level and its abilities, the batched upgrade
// requests and the restore from the server's levels.
#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "../artifacts/artifact_world.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/pvp/pvp_items_config.h"
#include "core/clicker/clicker_stats.h"
#include "core/pvp/pvp_items_controller.h"
#include "core/pvp/pvp_items_helper.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"
#include "model/events/pvp_items_events.h"
#include "model/events/request_events.h"
#include "model/profiles/player_profiles.h"

namespace orvik::core {
namespace {

using generic::Json;
using generic::Quad;
using model::PVPItemsEvents;

// Item 1 raises tap damage and unlocks an ability at 5 (and a disabled one at 7); item 2 raises the
// PvP health; item 12 shares item 1's id as a prefix; item 3 has two levels only.
config::testing::FixtureTables ItemTables() {
  // An abilities cell pairs a level with an ability id, so 5:11 puts ability 11 at level 5.
  // Ability 12 has isenabled 0 and a cost of 9999, which would stand out in a price that counted
  // it. The expendables table has a header and no rows.
  config::testing::FixtureTables tables;
  tables
      .Add(config::tables::PVPItemsConfigTable,
           "id;nameid;descrid;iconid;basecost;maxlevel;bonustype;bonusvalue;abilities;ishidden;isenabled\n"
           "1;I1;I1D;i1;100;50;1;0.05;5:11,7:12;0;1\n"
           "2;I2;I2D;i2;100;50;2;0.1;;0;1\n"
           "3;I3;I3D;i3;10;2;4;0.01;;0;1\n"
           "12;I12;I12D;i12;100;50;5;0.02;;0;1\n")
      .Add(config::tables::PVPItemsAbilitiesConfigTable,
           "id;nameid;descrid;iconid;cost;bonustype;bonusvalue;ishidden;isenabled\n"
           "11;A11;A11D;a11;1000;1;0.25;0;1\n"
           "12;A12;A12D;a12;9999;3;0.5;0;0\n")
      .Add(config::tables::PVPItemsExpendablesConfigTable,
           "id;nameid;descrid;iconid;lootid;effecttype;effectvalue;timer;ishidden;isenabled\n");
  return tables;
}

// Runs a PVPItemsController and real ClickerStats on the world's recorded requests, gold and
// executor, so a test sends an event and then reads levels, modifiers, gold and sent requests.
// Time moves when a test calls Run.
class PvpItemsTest : public fakes::ArtifactWorld {
 protected:
  void SetUp() override {
    ArtifactWorld::SetUp();
    config::testing::ConfigurePass(items, ItemTables());
    config::testing::FixtureTables constants;
    constants.Add(config::tables::ConstantsConfigTable, "key;value\ndefaut_click_damage;1\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n10;25;4\n");
    config::testing::ConfigurePass(globalConfig, constants);
    stats.GameplayNotifier = &gameplay;
    stats.GlobalNotifier = &global;
    stats.GlobalConfig = &globalConfig;
    stats.OnInjected();
    controller.PvpItemsNotifier = &itemEvents;
    controller.GlobalNotifier = &global;
    controller.PVPProfile = &pvp;
    controller.ClickerStats = &stats;
    controller.PVPItemsConfig = &items;
    controller.RequestController = &requests;
    controller.RoutineExecutor = &executor;
    controller.LootHelper = &helper;
    controller.LootController = &lootController;
    controller.LootConfig = &loot;
    controller.NetworkingNotifier = &networking;
    controller.OnInjected();
  }
  void TearDown() override {
    // The controller goes first, as the requests, executor and loot objects it points to belong to
    // the base world.
    controller.OnDispose();
    ArtifactWorld::TearDown();
  }

  // Sets the balance to the amount instead of adding to it, so later checks start from a known
  // sum.
  void Gold(std::int64_t amount) { gold.Restore(Quad(amount), 0); }
  // Goes through the notifier, so a refused upgrade shows up just as unchanged state, with no
  // return value to test.
  void Buy(std::int32_t item) { itemEvents.Notify<PVPItemsEvents::DoItemUpgrade>(item); }
  bool Has(const std::string& id) const { return stats.Stats().Modifiers().Contains(id); }
  const model::StatsModifier& Modifier(const std::string& id) const {
    const auto* found = stats.Stats().Modifiers().Find(id);
    // A missing modifier throws, which fails the test with its id in place of reading through a
    // null pointer.
    if (found == nullptr) throw std::out_of_range(id);
    return **found;
  }
  // The upgrade requests sent so far, as "path level".
  std::vector<std::string> Upgrades() const {
    std::vector<std::string> sent;
    for (const auto& task : requests.sent)
      sent.push_back(task->ShortUrl + " " + std::to_string(task->Params.Find("level")->AsInt()));
    return sent;
  }

  config::PVPItemsConfig items;
  config::GlobalConfig globalConfig;
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<model::IPVPItemsEvent> itemEvents;
  ClickerStats stats;
  model::PVPProfile pvp;
  PVPItemsController controller;
};

TEST_F(PvpItemsTest, PricesFollowTheCurveAndAddEnabledAbilities) {
  const struct {
    std::int32_t item, from, to;
    std::int64_t price;
  } cases[] = {
      {1, 0, 1, 100},         // the first level is the base cost
      {1, 1, 2, 107},         // trunc(100 x 1.07)
      {1, 3, 4, 122},         // trunc(100 x 1.07^3)
      {1, 4, 5, 131 + 1000},  // trunc(100 x 1.07^4) and the ability unlocked at 5
      {1, 6, 7, 150},         // the ability at 7 is disabled
      {99, 0, 1, 0},          // no such item
  };
  for (const auto& c : cases) {
    // One level up from n costs trunc(100 x 1.07^n): from 6 that is 150.07, cut to 150, with no
    // 9999 for the disabled ability. An unknown item costs 0 and raises no error.
    EXPECT_EQ(pvp_items_helper::GetUpgradeCost(items, c.item, c.from, c.to), Quad(c.price))
        << c.item << ": " << c.from << " to " << c.to;
  }
}

TEST_F(PvpItemsTest, AnUpgradeChargesAppliesAtOnceAndSendsItsLastLevelAfterTheWait) {
  pvp.SetItemLevel(1, 2);
  Gold(1'000'000);
  // The three taps start from level 2 and cost 114 (trunc of 100 x 1.07^2), 122 and 131 + 1000,
  // 1367 in all.
  Buy(1);
  Buy(1);
  Buy(1);
  EXPECT_EQ(pvp.ItemLevel(1), 5);
  EXPECT_EQ(gold.Gold(), Quad(1'000'000 - 114 - 122 - 1131)) << "levels 3, 4 and 5, each at its own price";
  // This multiplicative bonus is stored as a whole factor: 1 + 5 x 0.05 = 1.25.
  EXPECT_EQ(Modifier("pvp-item-modifier_1").Value, Quad(1.25));
  EXPECT_EQ(Modifier("pvp-item-modifier_1").Type, model::ModifierType::Multiplicative);
  EXPECT_EQ(Modifier("pvp-item-modifier_1_pvp-item-ability-modifier_11").Value, Quad(0.25))
      << "the ability unlocked at 5 adds its own bonus";
  EXPECT_TRUE(requests.sent.empty());
  // Two runs straddle the wait: 4.9 s falls short of it and 4.9 + 0.3 = 5.2 s is past it.
  Run(4.9);
  EXPECT_TRUE(requests.sent.empty()) << "the upgrades wait 5 s";
  Run(0.3);
  // Three taps on one item make one request, which names the level reached and not the number of
  // taps.
  EXPECT_EQ(Upgrades(), (std::vector<std::string>{"pvp/abilities/1/upgrade 5"}));
  EXPECT_EQ(requests.sent[0]->Sync, net::RequestSync::Mobs);
}

TEST_F(PvpItemsTest, UpgradesThatCannotBePaidOrGoPastTheMaximumAreIgnored) {
  Gold(50);
  Buy(1);
  EXPECT_EQ(pvp.ItemLevel(1), 0);
  EXPECT_EQ(gold.Gold(), Quad(50));
  // Two is item 3's maxlevel; the gold is plentiful here, so the maximum alone stops the tap.
  pvp.SetItemLevel(3, 2);
  Gold(1000);
  Buy(3);
  Buy(99);
  EXPECT_EQ(pvp.ItemLevel(3), 2);
  EXPECT_EQ(gold.Gold(), Quad(1000));
  Run(6);
  EXPECT_TRUE(requests.sent.empty());
}

TEST_F(PvpItemsTest, PendingUpgradesGoFirstWhenARequestNeedsThemOrTheGameStops) {
  Gold(10'000);
  // Two items make two batches, and so two requests, where repeated taps on one item would share
  // one.
  Buy(1);
  Buy(2);
  requests.Sync(net::RequestSync::Mobs);
  EXPECT_TRUE(requests.sent.empty()) << "another flag leaves them waiting";
  // The upgrade requests carry Mobs themselves, yet that flag does not pull them out; the PvpItems
  // bit does, even when other bits come along.
  requests.Sync(net::RequestSync::PvpItems | net::RequestSync::Mobs);
  EXPECT_EQ(Upgrades(), (std::vector<std::string>{"pvp/abilities/1/upgrade 1", "pvp/abilities/2/upgrade 1"}));
  Run(6);
  EXPECT_EQ(requests.sent.size(), 2U) << "the wait ended with the flush";

  // Their gold is spent: a stop must not lose them.
  Buy(2);
  // Item 2 stands at level 1 from the flush above, so the batch that this send must save is its
  // step to 2.
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_EQ(Upgrades().back(), "pvp/abilities/2/upgrade 2");
  Run(6);
  EXPECT_EQ(requests.sent.size(), 3U);
}

// An item's batch the server turns down, 4xx or 5xx, is told and taken back while nothing was built on
// it: the item stands at the level the batch began from, with its stats, and the batch's gold comes
// back. A batch built on by a newer tap, and a lost connection, stop the game.
TEST_F(PvpItemsTest, ARefusedBatchIsToldAndTakenBackUnlessANewerTapBuiltOnIt) {
  std::vector<std::int32_t> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          &log, [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  // Plays the server's answer: the task is failed with the status set, then its failure is
  // dispatched, so the controller has reacted by the time this returns.
  const auto refuse = [](const net::TaskPtr& task, std::int32_t status) {
    auto failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
  };
  // Level 2 gives a factor of 1.1, kept in before for comparison with the state after each
  // refusal.
  itemEvents.Notify<PVPItemsEvents::RestoreItems>(std::map<std::int32_t, std::int32_t>{{1, 2}});
  const Quad before = Modifier("pvp-item-modifier_1").Value;
  for (std::int32_t status : {409, 500}) {
    SCOPED_TRACE(status);
    Gold(1'000'000);
    // Two taps cost 114 + 122 = 236, and the refusal must return both to bring the balance back to
    // 1'000'000.
    Buy(1);
    Buy(1);
    controller.SendUpgrades();
    refuse(requests.sent.back(), status);
    EXPECT_EQ(pvp.ItemLevel(1), 2);
    EXPECT_EQ(gold.Gold(), Quad(1'000'000));
    EXPECT_EQ(Modifier("pvp-item-modifier_1").Value, before);
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_TRUE(requests.stopped.empty());

  Buy(1);
  controller.SendUpgrades();
  Buy(1);
  // The last task sent is still the first tap's batch; the second tap is waiting and stands on a
  // level the server has just refused.
  refuse(requests.sent.back(), 409);
  EXPECT_EQ(requests.stopped, std::vector<std::int32_t>{409}) << "a newer tap was priced from it";
  controller.SendUpgrades();
  // Nothing newer is built on this batch; here it is the status of 0 that stops the game.
  refuse(requests.sent.back(), 0);
  EXPECT_EQ(requests.stopped, (std::vector<std::int32_t>{409, 0}));
}

TEST_F(PvpItemsTest, StatsReplaceOnlyTheirOwnItemsModifiers) {
  pvp_items_helper::SetItemStats(*items[12], 3, stats);
  pvp_items_helper::SetItemStats(*items[2], 1, stats);
  EXPECT_EQ(Modifier("pvp-item-modifier_2").Value, Quad(0.1)) << "health takes the bare bonus";
  EXPECT_EQ(Modifier("pvp-item-modifier_12").Value, Quad(0.06));
  EXPECT_EQ(Modifier("pvp-item-modifier_12").Type, model::ModifierType::Additive);
  pvp_items_helper::SetItemStats(*items[1], 6, stats);
  // Level 6 set both the item's modifier and ability 11's; level 0 removes them instead of leaving
  // a bonus of nothing.
  pvp_items_helper::SetItemStats(*items[1], 0, stats);
  EXPECT_FALSE(Has("pvp-item-modifier_1"));
  EXPECT_FALSE(Has("pvp-item-modifier_1_pvp-item-ability-modifier_11"));
  EXPECT_TRUE(Has("pvp-item-modifier_12")) << "item 1's key is a prefix of item 12's, not its own";
}

TEST_F(PvpItemsTest, ARestoreReplacesEveryLevelAndModifier) {
  pvp.SetHasPending(true);
  itemEvents.Notify<PVPItemsEvents::RestoreItems>(std::map<std::int32_t, std::int32_t>{{1, 5}, {2, 3}});
  EXPECT_TRUE(Has("pvp-item-modifier_1_pvp-item-ability-modifier_11"));
  // Item 1 is listed at 0 and item 2 is left out; both must end at 0 and lose their modifiers, so
  // the map is the full state and not a set of changes.
  itemEvents.Notify<PVPItemsEvents::RestoreItems>(
      std::map<std::int32_t, std::int32_t>{{1, 0}, {12, 2}, {77, 4}});
  EXPECT_EQ(pvp.ItemLevel(1), 0);
  EXPECT_EQ(pvp.ItemLevel(2), 0);
  EXPECT_EQ(pvp.ItemLevel(12), 2);
  EXPECT_EQ(pvp.ItemLevel(77), 4) << "a level the data has no row for is still the player's";
  EXPECT_FALSE(Has("pvp-item-modifier_1"));
  EXPECT_FALSE(Has("pvp-item-modifier_1_pvp-item-ability-modifier_11"));
  EXPECT_FALSE(Has("pvp-item-modifier_2"));
  EXPECT_TRUE(Has("pvp-item-modifier_12"));
  EXPECT_TRUE(pvp.HasPending()) << "a restore keeps the pending encounter";
}

}  // namespace
}  // namespace orvik::core
