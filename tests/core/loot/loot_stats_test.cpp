/*
 * Checks how LootStats turns held loot and bonuses from named sources into stat modifiers.
 * Currency events, the multiplier setters and NeedRecalculate merely ask for a recalculation; the
 * work happens when the routine executor takes its next step. The tests therefore change
 * something, call Step, and then read the modifiers and the log from the recording stats object.
 */
#include "core/loot/loot_stats.h"

#include <gtest/gtest.h>

#include <map>

#include "../artifacts/artifact_fakes.h"
#include "config/enumerations/enumerations.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/events/currency_events.h"
#include "model/events/heroes_events.h"
#include "model/loot/loot_helper.h"

namespace orvik::core {
namespace {

using config::Element;
using config::LootType;
using generic::Quad;

// Holdings by loot kind.
struct Holdings : model::ILootHelper {
  std::map<LootType, Quad> held;
  bool Spend(LootType, Quad, std::int32_t) override { return false; }
  Quad Count(LootType type, std::int32_t, model::LootStorageType) const override {
    // Uses find because Count is const and a kind not held must read as zero without being added.
    auto found = held.find(type);
    return found == held.end() ? Quad::Zero : found->second;
  }
  std::int64_t SpendInteger(LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, Quad) override { return false; }
  void SetupGoldAfterAscend(Quad) override {}
  void TransferSouls() override {}
};

class LootStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lootStats.CurrencyNotifier = &currency;
    lootStats.ClickerStats = &stats;
    lootStats.RoutineExecutor = &executor;
    lootStats.LootHelper = &holdings;
    // Called after the four dependencies are set, since the object starts its work from them here.
    lootStats.OnInjected();
  }
  void TearDown() override { lootStats.OnDispose(); }

  // at() throws for a key that was not written, so a missing modifier fails the test and does not
  // pass as a default value.
  Quad Modifier(const std::string& key) { return stats.modifiers.at(key).Value; }

  framework::Notifier<model::ICurrencyEvent> currency;
  fakes::RecordingStats stats;
  generic::RoutineRunner executor;
  Holdings holdings;
  LootStats lootStats;
};

TEST_F(LootStatsTest, HoldingsAndMultipliersBecomeOneModifierPerElement) {
  lootStats.NeedRecalculate();
  executor.Step();
  EXPECT_EQ(Modifier("hearts_souls_pvp_hp_modifier"), Quad(1));
  EXPECT_EQ(Modifier("hearts_souls_and_artifacts_dps_multiplier_Neutral"), Quad(1));
  EXPECT_EQ(Modifier("hearts_souls_and_artifacts_dps_multiplier_Ice"), Quad(1));

  // Changing the map announces nothing; it is the SetDPSMultiplier call below that gets the new
  // amounts picked up.
  holdings.held = {{LootType::Soul, Quad(10)},
                   {LootType::Heart, Quad(5)},
                   {LootType::GreenShard, Quad(5)},
                   {LootType::InactiveSoul, Quad(100)}};
  lootStats.SetDPSMultiplier("artifact_4_DPSMultiplierEffect", Element::Fire, 0.5);
  executor.Step();
  // Souls, hearts and green shards add up to 10 + 5 + 5 = 20, and 20 * 0.1 on top of 1 gives 3.
  // The 100 inactive souls are left out.
  EXPECT_EQ(Modifier("hearts_souls_and_artifacts_dps_multiplier_Neutral"), Quad(1) + Quad(20) * Quad(0.1));
  EXPECT_EQ(Modifier("hearts_souls_pvp_hp_modifier"), Quad(1) + Quad(20) * Quad(0.1));
  // The bonus from holdings goes to Neutral and not to Fire, which gets 1 + 0.5 from its own
  // source.
  EXPECT_EQ(Modifier("hearts_souls_and_artifacts_dps_multiplier_Fire"), Quad(1.5));
  // The bonus of inactive souls can still be asked for, 100 * 0.1 = 10, although it is not part of
  // the modifiers.
  EXPECT_EQ(lootStats.LootBonus(LootType::InactiveSoul), Quad(100) * Quad(0.1));
  EXPECT_EQ(lootStats.LootBonus(LootType::Gold), Quad::Zero);

  // A source stops its bonus by writing 0.
  lootStats.SetDPSMultiplier("artifact_4_DPSMultiplierEffect", Element::Fire, 0);
  executor.Step();
  EXPECT_EQ(Modifier("hearts_souls_and_artifacts_dps_multiplier_Fire"), Quad(1));
}

TEST_F(LootStatsTest, ABurstWithinAFrameRecalculatesOnce) {
  currency.Notify<model::CurrencyEvents::SoulsChanged>(true);
  currency.Notify<model::CurrencyEvents::HeartsChanged>();
  currency.Notify<model::CurrencyEvents::GreenShardsChanged>();
  lootStats.SetPVPHPMultiplier("a", 0.5);
  lootStats.SetDPSMultiplier("b", Element::Neutral, 0.5);
  EXPECT_TRUE(stats.log.empty()) << "nothing before the next frame";
  executor.Step();
  EXPECT_EQ(std::count(stats.log.begin(), stats.log.end(), "recalculate"), 1);
  // Nothing is held here, so the value is 1 plus the 0.5 from source "a".
  EXPECT_EQ(Modifier("hearts_souls_pvp_hp_modifier"), Quad(1.5));
  stats.log.clear();
  // A step with no new request does nothing, so the first step must have used up the pending one.
  executor.Step();
  EXPECT_TRUE(stats.log.empty());
}

}  // namespace
}  // namespace orvik::core
