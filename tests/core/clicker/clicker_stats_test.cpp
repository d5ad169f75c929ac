/*
 * Drives a ClickerStats through real notifiers and a config read from two small in-memory tables,
 * then checks the stat values it works out and the change events it raises. Tests put modifiers in
 * under string ids and read the outcome through Value, while the recorder collects what is
 * announced on the gameplay notifier. The fixture sets the three pointers before OnInjected and
 * subscribes the recorder after it, so anything raised during set-up is not recorded. Setting an
 * id again replaces its earlier modifier, and several tests lean on that rule.
 */
#include "core/clicker/clicker_stats.h"

#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "framework/events/notifier.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"

namespace orvik::core {
namespace {

using model::StatChangedEventArgs;

// Keeps every announced change in order. Saw compares stat and element but not the value, so a
// test that cares about one step clears the list just before it.
struct Recorder : generic::Tracked {
  std::vector<StatChangedEventArgs> events;
  void OnStat(StatChangedEventArgs args) { events.push_back(args); }
  bool Saw(StatType stat, Element element) const {
    for (const auto& e : events) {
      if (e.StatType == stat && e.Element == element) return true;
    }
    return false;
  }
};

class ClickerStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::FixtureTables tables;
    // The click damage of 1 is the base that later sums count on, such as 101 = 1 + 0.1 * 1000.
    tables.Add(config::tables::ConstantsConfigTable, "key;value\ndefaut_click_damage;1\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n10;25;4\n");
    config::testing::ConfigurePass(globalConfig, tables);
    stats.GameplayNotifier = &gameplay;
    stats.GlobalNotifier = &global;
    stats.GlobalConfig = &globalConfig;
    stats.OnInjected();
    gameplay.Subscribe<model::GameplayEvents::StatChanged>(&recorder, &Recorder::OnStat);
  }
  void TearDown() override { stats.OnDispose(); }

  Quad Value(StatType stat, Element element = Element::Neutral) { return stats.GetStatValue(stat, element); }

  // Members are destroyed in reverse order: the recorder and the stats go first, while the
  // notifiers and the config they were connected to still exist. Keep the notifiers above them.
  config::GlobalConfig globalConfig;
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<framework::IGlobalEvent> global;
  ClickerStats stats;
  Recorder recorder;
};

TEST_F(ClickerStatsTest, ResetGivesTheDefaults) {
  EXPECT_EQ(Value(StatType::ClickDamage), Quad(1));
  EXPECT_EQ(Value(StatType::GoldMultiplier), Quad(1));
  EXPECT_EQ(Value(StatType::CritMultiplier), Quad(1));
  EXPECT_EQ(Value(StatType::CritChance), Quad(0));
  EXPECT_EQ(Value(StatType::PVPDamage), Quad(1));
  // DPS is the one stat here that is kept per element, and without modifiers each of the three
  // elements starts at 0, not at 1 like the multipliers.
  for (Element element : {Element::Neutral, Element::Fire, Element::Ice})
    EXPECT_EQ(Value(StatType::DPS, element), Quad(0));
  // An unknown element is an error for the caller, not a silent zero, so code that holds such an
  // element has to map it first.
  EXPECT_THROW(Value(StatType::DPS, Element::Unknown), generic::ArgumentError);
  // A stopped game drops every bonus.
  stats.SetModifier("bonus", StatType::GoldMultiplier, ModifierType::Additive, Quad(4), Element::Neutral);
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_EQ(Value(StatType::GoldMultiplier), Quad(1));
  // An id that is not held reads as 0. The zero shows that the modifier itself is gone, not just
  // its effect on the stat.
  EXPECT_EQ(stats.GetModifierValue("bonus"), Quad(0));
}

TEST_F(ClickerStatsTest, FoldsAdditivesMultipliersAndConversions) {
  stats.SetModifier("a", StatType::DPS, ModifierType::Additive, Quad(500), Element::Neutral);
  stats.SetModifier("m", StatType::DPS, ModifierType::Multiplicative, Quad(2), Element::Neutral);
  // Additives are summed first and then multiplied: 500 * 2 = 1000.
  EXPECT_EQ(Value(StatType::DPS), Quad(1000));
  stats.SetModifier("c", StatType::ClickDamage, ModifierType::ConversionDPS2DPC, Quad(0.1), Element::Neutral);
  // The conversion adds a tenth of the finished neutral DPS to the base click damage: 1 + 0.1 *
  // 1000 = 101. The comparison is a near one because 0.1 has no exact binary form.
  EXPECT_NEAR(static_cast<double>(Value(StatType::ClickDamage)), 101.0, 1e-9);
  stats.SetModifier("fire", StatType::DPS, ModifierType::ConversionNeutral2Element, Quad(0.5), Element::Fire);
  // The fire share is taken from neutral DPS after its multiplier: 0.5 * 1000 = 500. Taken from
  // the additive alone it would be 250.
  EXPECT_EQ(Value(StatType::DPS, Element::Fire), Quad(500));
  // The click conversion was set for neutral, so fire click damage stays 0 even though fire DPS is
  // now above zero.
  EXPECT_EQ(Value(StatType::ClickDamage, Element::Fire), Quad(0));
  EXPECT_TRUE(recorder.Saw(StatType::DPS, Element::Fire));
  // A raised neutral DPS carries the fire share and the click conversion along.
  stats.SetModifier("a", StatType::DPS, ModifierType::Additive, Quad(1000), Element::Neutral);
  // Neutral DPS is now 1000 * 2 = 2000, which gives 0.5 * 2000 = 1000 for fire and 1 + 0.1 * 2000
  // = 201 for the click.
  EXPECT_EQ(Value(StatType::DPS, Element::Fire), Quad(1000));
  EXPECT_NEAR(static_cast<double>(Value(StatType::ClickDamage)), 201.0, 1e-9);
}

TEST_F(ClickerStatsTest, EventsAndClamps) {
  stats.SetModifier("a", StatType::GoldMultiplier, ModifierType::Additive, Quad(2), Element::Neutral);
  // The first call did change the stat. Its event has to go before the repeated call can be shown
  // to raise none.
  recorder.events.clear();
  stats.SetModifier("a", StatType::GoldMultiplier, ModifierType::Additive, Quad(2), Element::Neutral);
  EXPECT_TRUE(recorder.events.empty()) << "an identical modifier changes nothing";

  stats.SetModifier("c1", StatType::CritChance, ModifierType::Additive, Quad(0.8), Element::Neutral);
  stats.SetModifier("c2", StatType::CritChance, ModifierType::Additive, Quad(0.5), Element::Neutral);
  // The two chances add up to 0.8 + 0.5 = 1.3, and the getter caps that at 1. The event carries
  // the sum before the cap, so a listener must not take its value for a probability.
  EXPECT_EQ(Value(StatType::CritChance), Quad(1));
  ASSERT_FALSE(recorder.events.empty());
  EXPECT_NEAR(static_cast<double>(recorder.events.back().Value), 1.3, 1e-12);

  // PVPDamage refuses an additive modifier.
  EXPECT_THROW(stats.SetModifier("x", StatType::PVPDamage, ModifierType::Additive, Quad(1), Element::Neutral),
               generic::ArgumentError);
  // Stat, type and element are a combination accepted elsewhere, so it is the id ending in _DUMMY
  // that gets this call refused.
  EXPECT_THROW(
      stats.SetModifier("my_DUMMY", StatType::DPS, ModifierType::Additive, Quad(1), Element::Neutral),
      generic::ArgumentError);
  // The refused call threw before anything was stored under its id.
  EXPECT_EQ(stats.GetModifierValue("x"), Quad(0));
}

TEST_F(ClickerStatsTest, ReplacingAModifierLeavesItsOldStat) {
  stats.SetModifier("hero", StatType::DPS, ModifierType::Additive, Quad(40), Element::Fire);
  EXPECT_EQ(Value(StatType::DPS, Element::Fire), Quad(40));
  // Same id and same value but another element: this counts as a real change, and the fire total
  // has to lose its 40 as the ice total gains it.
  stats.SetModifier("hero", StatType::DPS, ModifierType::Additive, Quad(40), Element::Ice);
  EXPECT_EQ(Value(StatType::DPS, Element::Fire), Quad(0));
  EXPECT_EQ(Value(StatType::DPS, Element::Ice), Quad(40));
  // The id now moves to a different stat altogether, so the old stat must be worked out again as
  // well as the new one.
  stats.SetModifier("hero", StatType::GoldMultiplier, ModifierType::Additive, Quad(3), Element::Neutral);
  EXPECT_EQ(Value(StatType::DPS, Element::Ice), Quad(0));
}

TEST_F(ClickerStatsTest, EachElementsChangeIsAnnounced) {
  // Neutral and fire DPS reach the same value: the second is still a change of fire DPS.
  stats.SetModifier("n", StatType::DPS, ModifierType::Additive, Quad(30), Element::Neutral);
  recorder.events.clear();
  stats.SetModifier("f", StatType::DPS, ModifierType::Additive, Quad(30), Element::Fire);
  EXPECT_TRUE(recorder.Saw(StatType::DPS, Element::Fire));
  EXPECT_EQ(Value(StatType::DPS, Element::Fire), Quad(30));
}

TEST_F(ClickerStatsTest, RemovingAndDeferring) {
  stats.SetModifier("f", StatType::DPS, ModifierType::Additive, Quad(7), Element::Fire);
  stats.SetModifier("crit", StatType::CritChance, ModifierType::Additive, Quad(0.2), Element::Neutral);
  recorder.events.clear();
  // The predicate sees each id, and one call takes out modifiers of different stats and elements.
  // Both stats have to be brought up to date and announced.
  stats.RemoveAllModifiers([](const std::string& id) { return id == "f" || id == "crit"; });
  EXPECT_EQ(Value(StatType::DPS, Element::Fire), Quad(0));
  EXPECT_EQ(Value(StatType::CritChance), Quad(0));
  EXPECT_TRUE(recorder.Saw(StatType::DPS, Element::Fire));
  // Removing an id that is already gone reports false and does not throw.
  EXPECT_FALSE(stats.RemoveModifier("f"));

  // From here until Recalculate, modifiers are stored but the stats keep their old values, so a
  // batch is folded once.
  stats.PrepareRecalculation();
  stats.SetModifier("d1", StatType::DPS, ModifierType::Additive, Quad(5), Element::Neutral);
  stats.SetModifier("d2", StatType::DPS, ModifierType::Additive, Quad(6), Element::Neutral);
  EXPECT_EQ(Value(StatType::DPS), Quad(0)) << "deferred until Recalculate";
  stats.Recalculate();
  EXPECT_EQ(Value(StatType::DPS), Quad(11));
  // After Recalculate the deferral is over: this removal shows at once, 11 - 5 = 6.
  EXPECT_TRUE(stats.RemoveModifier("d1"));
  EXPECT_EQ(Value(StatType::DPS), Quad(6));
}

TEST_F(ClickerStatsTest, PreviewsAndBaseValues) {
  stats.SetModifier("hero-modifier_1", StatType::DPS, ModifierType::Additive, Quad(10), Element::Neutral);
  stats.SetModifier("hero-modifier_2", StatType::DPS, ModifierType::Additive, Quad(5), Element::Neutral);
  stats.SetModifier("offer", StatType::DPS, ModifierType::Multiplicative, Quad(3), Element::Neutral);
  const std::int64_t before = stats.TimeStamp();
  // The preview folds the extra 5 as if it were set: (10 + 5 + 5) * 3 = 60. The real value stays
  // (10 + 5) * 3 = 45, and the unchanged time stamp shows that nothing was touched.
  EXPECT_EQ(stats.PrecalculateStat(StatType::DPS, ModifierType::Additive, Quad(5), Element::Neutral),
            Quad(60));
  EXPECT_EQ(Value(StatType::DPS), Quad(45));
  EXPECT_EQ(stats.TimeStamp(), before);
  // Both ids begin with the given text, so their plain additives are summed, 10 + 5 = 15, without
  // the multiplier of 3.
  EXPECT_EQ(stats.GetBaseAdditiveModifiersValue("hero-modifier", StatType::DPS, Element::Neutral), Quad(15));
  EXPECT_EQ(stats.GetBaseMultiplicativeModifiersValue("", StatType::DPS, Element::Neutral), Quad(3));
  // A change is seen by the next query: the cache never outlives it.
  stats.SetModifier("offer", StatType::DPS, ModifierType::Multiplicative, Quad(4), Element::Neutral);
  EXPECT_EQ(stats.GetBaseMultiplicativeModifiersValue("", StatType::DPS, Element::Neutral), Quad(4));
  // The second "offer" took the place of the first, so one multiplicative modifier is counted, not
  // two.
  EXPECT_EQ(stats.CountModifiersOfType(ModifierType::Multiplicative), 1);
}

}  // namespace
}  // namespace orvik::core
