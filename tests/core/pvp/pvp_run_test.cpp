// The moving parts of a PvP run: the opponent's planned abilities and armour, the names it is drawn
// from, and the expendables.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/pvp/pvp_config.h"
#include "config/pvp/pvp_items_config.h"
#include "core/clicker/clicker_stats.h"
#include "core/pvp/expendable_controller.h"
#include "core/pvp/pvp_helper.h"
#include "core/pvp/pvp_loop.h"
#include "core/pvp/pvp_opponents.h"
#include "model/abilities/abilities.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"
#include "model/events/pvp_events.h"
#include "model/formulas/random_generator.h"
#include "model/loot/loot_helper.h"
#include "model/obstacles/obstacle_models.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile.h"

namespace orvik::core {
namespace {

using config::PVPExpendableType;
using generic::Quad;
using model::PVPAbilityProcType;

// Float draws from a queue (then the last), integer and float ranges from queues (then the low end).
struct ScriptedRandom final : model::IRandomGenerator {
  std::deque<float> floats;
  std::deque<float> floatRanges;
  std::deque<std::int32_t> ints;
  // Starts at 0.5 and then repeats the latest queued draw, so a test that queues one float keeps
  // getting it.
  float last = 0.5F;
  void Initialize(std::int32_t) override {}
  bool CheckSpecialMobChance(std::int32_t, double) override { return false; }
  bool CheckProbability(double) override { return false; }
  float NextFloat() override {
    if (!floats.empty()) {
      last = floats.front();
      floats.pop_front();
    }
    return last;
  }
  float Range(float lower, float) override {
    if (floatRanges.empty()) return lower;
    const float value = floatRanges.front();
    floatRanges.pop_front();
    return value;
  }
  std::int32_t Range(std::int32_t lower, std::int32_t upper) override {
    if (ints.empty()) return lower;
    const std::int32_t value = ints.front();
    ints.pop_front();
    // The upper bound is exclusive. A script that has drifted from the order in which the code
    // draws fails here when its value no longer fits the range asked for.
    EXPECT_TRUE(value >= lower && value < upper) << value << " outside " << lower << ".." << upper;
    return value;
  }
};

// The country cells read as group or group:weight: FI bars north and south, ES allows north with
// weight 3 and south with none written. The pvp_ability constants set a 5 s duration and the
// values of the three abilities.
config::testing::FixtureTables PvpTables() {
  config::testing::FixtureTables tables;
  tables
      .Add(config::tables::PVPNamesConfigTable, "name;group;level\nAska;north;5\nBrem;south;9\nCor;west;0\n")
      .Add(config::tables::PVPFlagsConfigTable,
           "group;flags;countrycodes\nnorth;FIN;fi\nsouth;ESP;es\nwest;GBR;gb\n")
      .Add(config::tables::PVPCountriesConfigTable,
           "country;disabled;enabled\nFI;north,south;\nES;;north:3,south\n")
      .Add(config::tables::NickIconsConfigTable, "id;icon;animatedavatar;hidden\n")
      .Add(config::tables::NickNamesConfigTable, "name;language;icon\n")
      .Add(config::tables::ConstantsConfigTable,
           "key;value\npvp_timer;30\npvp_ability_duration;5\npvp_ability_regen_value;0.1\n"
           "pvp_ability_armor_value;0.5\npvp_ability_dodge_value;0.3\n");
  return tables;
}

// Each test fills the random queues just before the call they serve, in the order the code draws,
// since a leftover value would be taken by the next draw.
class PvpRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::ConfigurePass(pvpConfig, PvpTables());
    helper.PVPConfig = &pvpConfig;
    helper.RandomGenerator = &random;
    helper.ProgressProfile = &progress;
  }
  config::PVPConfig pvpConfig;
  ScriptedRandom random;
  model::ProgressProfile progress;
  PVPHelper helper;
};

TEST_F(PvpRunTest, PlannedAbilitiesSurviveTheirChanceAndKeepADurationApart) {
  // No shuffle; times 12, 3 and 10 all pass the chance; in order 3, 10, 12 the last comes 2 s after
  // the one before it and goes.
  random.ints = {0, 1, 2};
  // Sorted, 3 to 10 leaves 7 s, more than the 5 s duration, while 10 to 12 leaves 2. Kinds follow
  // the sorted order and not the draw order: 3 is drawn second here and 2 is drawn third below,
  // yet both get Regen.
  random.floatRanges = {12, 3, 10};
  random.floats = {0.1F, 0.1F, 0.1F};
  auto plan = helper.GetAbilityProcs(0.5);
  EXPECT_EQ(plan, (std::multimap<double, PVPAbilityProcType>{{3, PVPAbilityProcType::Regen},
                                                             {10, PVPAbilityProcType::Armor}}));
  // A time whose draw is above the chance is dropped before the spacing.
  random.ints = {0, 1, 2};
  // Time 1 meets the draw of 0.9, above the chance of 0.5. Were the spacing applied first, 2 would
  // go for lying 1 s after it, and the plan would lose its Regen.
  random.floatRanges = {1, 20, 2};
  random.floats = {0.9F, 0.1F, 0.1F};
  plan = helper.GetAbilityProcs(0.5);
  EXPECT_EQ(plan, (std::multimap<double, PVPAbilityProcType>{{2, PVPAbilityProcType::Regen},
                                                             {20, PVPAbilityProcType::Armor}}));
}

TEST_F(PvpRunTest, ArmourAndDodgeFollowTheLevelTable) {
  const struct {
    std::int32_t level;
    std::deque<std::int32_t> draws;
    std::int32_t armor;
    double dodge;
  } rows[] = {
      {49, {}, 0, 0.0},          // below the table
      {75, {74}, 0, 0.0},        // the 0..100 draw below the level: a plain opponent
      {75, {75, 1, 0}, 5, 0.0},  // at or above it: the row from 50, armour 0 to 5 and no dodge
      {100, {2, 2}, 10, 0.10},   // from 100 on, no draw decides
      {200, {}, 25, 0.25},       // above the last row: its low bounds
  };
  for (const auto& row : rows) {
    progress.Restore(row.level, row.level, -1, row.level);
    // Assigning the queue drops what an earlier row left. Draws are not armour points: a 1 gives 5
    // and a 2 gives 10, and in the row for 100 the second 2 gives a dodge of 0.10.
    random.ints = row.draws;
    auto [armor, dodge] = helper.GetPVPObstacleArmorDodgeValues();
    EXPECT_EQ(armor, row.armor) << row.level;
    EXPECT_NEAR(dodge, row.dodge, 1e-6) << row.level;
  }
}

TEST_F(PvpRunTest, OpponentsAreDrawnByTheirCountrysRules) {
  model::PlayerProfile player;
  // The factory takes names, groups and flags from pvpConfig and the country from the player's
  // profile at each draw, so changing OriginalLocation is enough to change the rules.
  PVPOpponentsFactory factory;
  factory.PVPConfig = &pvpConfig;
  factory.PlayerProfile = &player;
  factory.RandomGenerator = &random;

  EXPECT_FALSE(factory.GetEntryByName("Nobody", std::nullopt));
  EXPECT_EQ(factory.GetEntryByName("Brem", std::string("<odd>"))->Flag, "<odd>") << "a given flag is kept";
  EXPECT_EQ(factory.GetEntryByName("Brem", std::nullopt)->Flag, "ESP");

  // Weights north 3, south 1 over the draw 0..3: 0 to 2 are north, 3 is south.
  EXPECT_EQ(factory.GetRandomRule({{"north", 3}, {"south", 1}}), "north");
  // The call above ran on an empty queue and so drew the low end, 0.
  random.ints = {3};
  EXPECT_EQ(factory.GetRandomRule({{"north", 3}, {"south", 1}}), "south");

  // A Finnish player never meets the north or the south.
  player.OriginalLocation = "FI";
  // With both barred, west is the one group left and Cor its one name, so the draw of 0 has a
  // single candidate.
  random.ints = {0};
  const auto western = factory.GetRandomOpponentEntry();
  EXPECT_EQ(western.Name, "Cor");
  EXPECT_EQ(western.Flag, "GBR");
  // A Spaniard's rule names the group; the flag is the group's.
  player.OriginalLocation = "ES";
  // Two draws: 3 falls just past north's weight of 3 and picks south, then 0 picks the first name
  // in that group.
  random.ints = {3, 0};
  const auto southern = factory.GetRandomOpponentEntry();
  EXPECT_EQ(southern.Name, "Brem");
  EXPECT_EQ(southern.Level, 9);
}

// The expendables on hand: two of each, keyed by loot id 100 + type.
struct Stock final : model::ILootHelper, config::IPVPItemsConfig {
  std::map<std::int32_t, std::int64_t> held;
  std::vector<std::int32_t> spent;
  // Reports success without looking at the balance, so the refusal of an item that has run out
  // must come from the controller.
  bool Spend(config::LootType, Quad count, std::int32_t lootId) override {
    held[lootId] -= static_cast<std::int64_t>(count);
    spent.push_back(lootId);
    return true;
  }
  // An id that was never stocked counts as 0, the same as one used up.
  Quad Count(config::LootType, std::int32_t lootId, model::LootStorageType) const override {
    const auto found = held.find(lootId);
    return Quad(found == held.end() ? 0 : found->second);
  }
  std::int64_t SpendInteger(config::LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, Quad) override { return false; }
  void SetupGoldAfterAscend(Quad) override {}
  void TransferSouls() override {}

  std::shared_ptr<const config::PVPItemEntry> operator[](int32_t) const override { return nullptr; }
  // Makes a fresh entry for whatever type is asked, so the type alone fixes the loot id and the
  // value: 15 for AddTime, 0.5 for Bomb and 2 for the rest, with a timer of 10 in each.
  std::shared_ptr<const config::PVPExpendableEntry> operator[](PVPExpendableType type) const override {
    auto entry = std::make_shared<config::PVPExpendableEntry>();
    entry->EffectType = type;
    entry->LootID = 100 + static_cast<std::int32_t>(type);
    entry->EffectValue = type == PVPExpendableType::AddTime ? 15 : type == PVPExpendableType::Bomb ? 0.5 : 2;
    entry->Timer = 10;
    return entry;
  }
  std::shared_ptr<const config::PVPExpendableEntry> FindExpendable(int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<const config::PVPExpendableEntry>> Expendables() const override { return {}; }
  std::vector<std::shared_ptr<const config::PVPItemEntry>> Items() const override { return {}; }
};

// Has no running ability to offer and keeps the types handed to UseExpendable, so the test can
// tell which uses went through and in what order.
struct NoAbilities final : model::IAbilitiesController {
  std::vector<PVPExpendableType> consumed;
  bool DoubleEffectActivated() const override { return false; }
  config::AbilityType LastUsed() const override { return config::AbilityType::Undefined; }
  generic::DateTime LastAscensionTime() const override { return {}; }
  void UseExpendable(PVPExpendableType type) override { consumed.push_back(type); }
  model::IActiveAbility* operator[](config::AbilityType) const override { return nullptr; }
  std::vector<model::IActiveAbility*> Abilities() const override { return {}; }
};

TEST_F(PvpRunTest, ExpendablesSpendConsumeAndTakeTheirEffect) {
  config::GlobalConfig global;
  config::testing::FixtureTables constants;
  constants.Add(config::tables::ConstantsConfigTable, "key;value\ndefaut_click_damage;1\n")
      .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n10;25;4\n");
  config::testing::ConfigurePass(global, constants);
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<framework::IGlobalEvent> globals;
  framework::Notifier<model::IPVPEvent> pvp;
  ClickerStats stats;
  stats.GameplayNotifier = &gameplay;
  stats.GlobalNotifier = &globals;
  stats.GlobalConfig = &global;
  stats.OnInjected();
  Stock stock;
  // Types 1 to 6 get loot ids 101 to 106, matching the ids Stock puts in its entries.
  for (int type = 1; type <= 6; ++type) stock.held[100 + type] = 2;
  NoAbilities abilities;
  PVPOpponentsController opponent;
  opponent.PVPConfig = &pvpConfig;
  opponent.PVPNotifier = &pvp;
  opponent.PVPHelper = &helper;
  PVPLoop loop;
  loop.GameplayNotifier = &gameplay;
  loop.Stats = &stats;
  loop.RandomGenerator = &random;
  loop.PVPOpponentsController = &opponent;
  ExpandableController expendables;
  expendables.PVPNotifier = &pvp;
  expendables.PVPItemsConfig = &stock;
  expendables.ClickerStats = &stats;
  expendables.AbilitiesController = &abilities;
  expendables.LootHelper = &stock;

  model::ObstacleHpData hp;
  hp.Hp = Quad(1000);
  model::PVPObstacle target(std::string("Aska"), "FIN", hp, model::HPSource::Level, 0, 0.0, 1.0,
                            std::nullopt);
  random.floatRanges = {1, 2, 3};
  opponent.Activate(&target, 0);
  loop.SetNewObstacle(&target);
  float added = 0;
  // Activate has not run on the expendables yet; the stock is filled, so just the lack of a fight
  // holds this use back.
  expendables.UseExpendable(PVPExpendableType::Bomb);
  EXPECT_TRUE(stock.spent.empty()) << "nothing is used outside a fight";
  // The callback is how extra seconds leave the controller; here they add up in a local.
  expendables.Activate(&loop, static_cast<model::IPVPOpponentsController*>(&opponent),
                       [&added](float seconds) { added += seconds; });

  // Read before any boost, so the later checks hold whatever the base multiplier is.
  const Quad multiplier = stats.GetStatValue(config::StatType::PVPMultiplier, config::Element::Neutral);
  expendables.UseExpendable(PVPExpendableType::DPCMultiplier);
  expendables.UseExpendable(PVPExpendableType::DPCMultiplier);
  EXPECT_EQ(stats.GetStatValue(config::StatType::PVPMultiplier, config::Element::Neutral),
            multiplier * Quad(4))
      << "two doublings make four";
  EXPECT_FALSE(expendables.IsExpendableEnabled(PVPExpendableType::DPCMultiplier)) << "none is left";

  EXPECT_FALSE(expendables.IsExpendableEnabled(PVPExpendableType::Antiskill)) << "no ability runs";
  expendables.UseExpendable(PVPExpendableType::Antiskill);
  EXPECT_EQ(stock.held[104], 2) << "a disabled use spends nothing";

  expendables.UseExpendable(PVPExpendableType::AddTime);
  EXPECT_EQ(added, 15.0F);
  // The timer is the share left and not seconds: 1.0 at the start, then (10 - 4) / 10 = 0.6.
  EXPECT_DOUBLE_EQ(expendables.GetExpendableTimer(PVPExpendableType::AddTime), 1.0);
  expendables.Update(4);
  EXPECT_DOUBLE_EQ(expendables.GetExpendableTimer(PVPExpendableType::AddTime), 0.6);

  // The bomb takes 0.5 x 1000 = 500; half of the current health would leave 250.
  target.SetHealth(Quad(500));
  expendables.UseExpendable(PVPExpendableType::Bomb);
  EXPECT_FALSE(Quad(0) < target.Health()) << "half the maximum takes the last half";
  // The early Bomb and the Antiskill are absent: a refused use is not passed on to the abilities.
  EXPECT_EQ(abilities.consumed, (std::vector<PVPExpendableType>{
                                    PVPExpendableType::DPCMultiplier, PVPExpendableType::DPCMultiplier,
                                    PVPExpendableType::AddTime, PVPExpendableType::Bomb}));

  // The first call has running boosts to undo and returns true; the second finds none and returns
  // false. In between, the multiplier is back at its base.
  EXPECT_TRUE(expendables.Deactivate());
  EXPECT_EQ(stats.GetStatValue(config::StatType::PVPMultiplier, config::Element::Neutral), multiplier);
  EXPECT_FALSE(expendables.Deactivate());
  stats.OnDispose();
}

}  // namespace
}  // namespace orvik::core
