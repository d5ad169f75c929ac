/*
 * Checks the shared fight code: taps dealt through a loop, the opponent's timed abilities, hit
 * points worked out from damage, and battle outcomes. The fixture joins a loop to ClickerStats, an
 * opponent controller and a scripted random source. In the tap tests the target goes to both the
 * loop and the opponent first; dealing a tap then draws from the script and announces the result
 * on the gameplay notifier. Ability events travel over the PvP notifier instead, and a listener on
 * each side records them. The hit point helper and the battle controller are built inside their
 * own tests.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "config/abilities/ability_entries.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/pvp/pvp_config.h"
#include "core/clicker/clicker_stats.h"
#include "core/pvp/opponent_controller_base.h"
#include "core/pvp/versus_controller_base.h"
#include "core/pvp/versus_helper.h"
#include "core/pvp/versus_loop.h"
#include "model/clans/science_controller.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"
#include "model/events/pvp_events.h"
#include "model/formulas/random_generator.h"
#include "model/obstacles/obstacle_models.h"
#include "model/profiles/player_profiles.h"

namespace orvik::core {
namespace {

using generic::Quad;
using model::PVPAbilityProcType;
using model::TapType;

// Answers float draws from a queue (then the last value), integer ranges with their lower bound.
struct ScriptedRandom final : model::IRandomGenerator {
  std::deque<float> floats;
  float last = 0.5F;
  std::int32_t rangeOffset = 0;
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
  float Range(float lower, float) override { return lower; }
  std::int32_t Range(std::int32_t lower, std::int32_t upper) override {
    // An offset larger than the range gives its top value, upper - 1, so one setting can serve
    // ranges of different widths.
    return std::min(lower + rangeOffset, upper - 1);
  }
};

struct TestOpponent final : OpponentControllerBase {
  using OpponentControllerBase::RemoveFinishedAbility;
};

// The loop asks for its opponent through a virtual method; this one answers with a plain pointer
// that is null until SetUp fills it.
struct TestLoop final : VersusLoop {
  model::IVersusOpponentController* opponent = nullptr;
  model::IVersusOpponentController* VersusOpponentController() const override { return opponent; }
  using VersusLoop::ApplyRegen;
};

struct Taps : generic::Tracked {
  std::vector<model::ObstacleTappedEventArgs> seen;
  void OnTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) { seen.push_back(*args); }
};

struct Abilities : generic::Tracked {
  std::vector<model::PVPAbilityProcArgs> procs;
  std::vector<model::VersusAbilityFinishedArgs> finished;
  int stops = 0;
  void OnProc(model::PVPAbilityProcArgs args) { procs.push_back(args); }
  void OnFinished(model::VersusAbilityFinishedArgs args) { finished.push_back(args); }
  void OnStop() { ++stops; }
};

// The constants are rows pasted under the header, so each must be key;value and end in a newline.
config::testing::FixtureTables PvpTables(std::string constants) {
  config::testing::FixtureTables tables;
  tables.Add(config::tables::PVPNamesConfigTable, "name;group;level\nGrimble;north;12\n")
      .Add(config::tables::PVPFlagsConfigTable, "group;flags;countrycodes\nnorth;FIN;fi\n")
      .Add(config::tables::PVPCountriesConfigTable, "country;disabled;enabled\n")
      .Add(config::tables::NickIconsConfigTable, "id;icon;animatedavatar;hidden\n")
      .Add(config::tables::NickNamesConfigTable, "name;language;icon\n")
      .Add(config::tables::ConstantsConfigTable, "key;value\n" + constants);
  return tables;
}

class VersusCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::FixtureTables tables;
    tables.Add(config::tables::ConstantsConfigTable, "key;value\ndefaut_click_damage;1\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n10;25;4\n");
    config::testing::ConfigurePass(globalConfig, tables);
    config::testing::ConfigurePass(
        pvpConfig, PvpTables("pvp_ability_duration;5\npvp_ability_regen_value;0.1\n"
                             "pvp_ability_armor_value;0.5\npvp_ability_dodge_value;0.3\n"
                             "modified_crit_chance;0.25\nhp_by_damage_factor_min;1\n"
                             "hp_by_damage_factor_max;3\nhp_by_damage_factor_battles_to_win;10\n"));
    stats.GameplayNotifier = &gameplay;
    stats.GlobalNotifier = &global;
    stats.GlobalConfig = &globalConfig;
    stats.OnInjected();
    // The tests do not repeat the damage figure: they compare with Tap(), which reads the stat.
    // The crit multiplier is 1 plus the 4 below, hence the factor of 5 they expect.
    stats.SetModifier("tap", StatType::ClickDamage, ModifierType::Additive, Quad(99), Element::Neutral);
    stats.SetModifier("crit", StatType::CritMultiplier, ModifierType::Additive, Quad(4), Element::Neutral);
    loop.GameplayNotifier = &gameplay;
    loop.Stats = &stats;
    loop.RandomGenerator = &random;
    loop.opponent = &opponent;
    opponent.PVPConfig = &pvpConfig;
    opponent.PVPNotifier = &pvp;
    gameplay.Subscribe<model::GameplayEvents::ObstacleTapped>(&taps, &Taps::OnTapped);
    pvp.Subscribe<model::PVPEvents::PVPAbilityProc>(&abilities, &Abilities::OnProc);
    pvp.Subscribe<model::PVPEvents::VersusAbilityFinished>(&abilities, &Abilities::OnFinished);
    pvp.Subscribe<model::PVPEvents::PVPAbilityStop>(&abilities, &Abilities::OnStop);
  }
  void TearDown() override { stats.OnDispose(); }

  // Returned by value, so the test owns the obstacle and must keep it in scope while the loop and
  // the opponent use its address. A cap of 1 leaves the critical chance unrestricted.
  model::VersusObstacle Opponent(Quad hp, std::int32_t armor, double dodge, double cap = 1) {
    model::ObstacleHpData data;
    data.Hp = hp;
    return model::VersusObstacle(std::string("Grimble"), data, armor, dodge, std::nullopt,
                                 model::ObstacleType::PVP, model::HPSource::Level, cap);
  }
  Quad Tap() const { return stats.GetStatValue(StatType::PVPDamage, Element::Neutral); }

  config::GlobalConfig globalConfig;
  config::PVPConfig pvpConfig;
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::IPVPEvent> pvp;
  ClickerStats stats;
  ScriptedRandom random;
  TestOpponent opponent;
  TestLoop loop;
  Taps taps;
  Abilities abilities;
};

TEST_F(VersusCoreTest, ATapThatIsDodgedIsShownUnreducedAndDealsNothing) {
  auto target = Opponent(Quad(1000), 2, 1.0);
  loop.SetNewObstacle(&target);
  opponent.Activate(&target);
  // 0.999 is under the dodge of 1.0, so the tap misses. The two plates neither reduce the shown
  // damage nor wear off.
  random.floats = {0.999F};
  EXPECT_EQ(loop.DealTapDamage({3, 4}), Quad(0));
  ASSERT_EQ(taps.seen.size(), 1U);
  EXPECT_EQ(taps.seen[0].Type, TapType::Miss);
  EXPECT_EQ(taps.seen[0].Damage, Tap());
  EXPECT_EQ(taps.seen[0].Element, config::Element::Neutral);
  EXPECT_EQ(target.Health(), Quad(1000));
  EXPECT_EQ(target.Armor(), 2);

  // No opponent, or a dead one: nothing at all.
  target.SetHealth(Quad(0));
  EXPECT_EQ(loop.DealTapDamage({}), Quad(0));
  EXPECT_EQ(taps.seen.size(), 1U);
}

TEST_F(VersusCoreTest, ArmourNeverCritsAndTheArmourAbilityMarksEveryReducedTap) {
  auto target = Opponent(Quad(1e9), 2, 0.0);
  loop.SetNewObstacle(&target);
  opponent.Activate(&target);
  stats.SetModifier("chance", StatType::CritChance, ModifierType::Additive, Quad(1), Element::Neutral);
  random.last = 0.5F;  // above the dodge of 0, below the crit chance
  // The share let through is the plates already lost over the plates at the start: 0/2, then 1/2,
  // then the whole tap. Both armoured taps wear one plate away, the first included, though it
  // deals nothing. The added critical chance of 1 shows no effect until the plates are gone.
  EXPECT_EQ(loop.DealTapDamage({}), Quad(0)) << "full plates let nothing through";
  EXPECT_EQ(loop.DealTapDamage({}), Tap() * Quad(1) / Quad(2));
  EXPECT_EQ(taps.seen[1].Type, TapType::Armor);
  EXPECT_EQ(target.Armor(), 0);
  EXPECT_EQ(loop.DealTapDamage({}), Tap() * Quad(4 + 1)) << "bare: a crit";
  EXPECT_EQ(taps.seen[2].Type, TapType::Crit);

  opponent.ProcAbility(PVPAbilityProcType::Armor);
  // No plates are left, so the tap can crit and is then halved by the ability: 5 x 0.5 = 2.5 taps.
  EXPECT_EQ(loop.DealTapDamage({}), Tap() * Quad(5) * Quad(0.5));
  EXPECT_EQ(taps.seen[3].Type, TapType::Armor) << "a reduced crit shows as armour";
}

TEST_F(VersusCoreTest, TheOpponentsCapLimitsTheCriticalChance) {
  auto target = Opponent(Quad(1e9), 0, 0.0, 0.0);
  loop.SetNewObstacle(&target);
  opponent.Activate(&target);
  stats.SetModifier("chance", StatType::CritChance, ModifierType::Additive, Quad(1), Element::Neutral);
  // Each tap draws twice, for the dodge and then the crit. With the chance of 1 cut to 0, 0.01
  // fails and 0.0 passes, so a draw equal to the chance counts as a crit.
  random.floats = {0.5F, 0.01F, 0.5F, 0.0F};
  EXPECT_EQ(loop.DealTapDamage({}), Tap());
  EXPECT_EQ(loop.DealTapDamage({}), Tap() * Quad(5)) << "a cap of 0 crits only on a draw of 0";
}

TEST_F(VersusCoreTest, RegenerationStopsAtTheMaximum) {
  auto target = Opponent(Quad(100), 0, 0.0);
  loop.SetNewObstacle(&target);
  opponent.Activate(&target);
  target.SetHealth(Quad(50));
  loop.ApplyRegen(1.0);
  EXPECT_EQ(target.Health(), Quad(50)) << "no regeneration before the ability";
  opponent.ProcAbility(PVPAbilityProcType::Regen);
  // Two seconds at 0.1 x 100 give 20, so 50 becomes 70; the 10 s that follow would add 100 and are
  // held at the maximum.
  loop.ApplyRegen(2.0);
  EXPECT_NEAR(static_cast<double>(target.Health()), 70, 1e-4) << "a tenth of the maximum a second";
  loop.ApplyRegen(10.0);
  EXPECT_EQ(target.Health(), Quad(100));
}

TEST_F(VersusCoreTest, AbilitiesRunTheirTimeAndUndoWhatTheyAdded) {
  auto target = Opponent(Quad(100), 0, 0.8);
  opponent.Activate(&target);
  // The proc asks for 0.3 on top of 0.8, and the cap of 1.0 lets in 0.2.
  opponent.ProcAbility(PVPAbilityProcType::Dodge);
  EXPECT_DOUBLE_EQ(opponent.DodgeChance(), 1.0) << "capped at the maximum";
  // The time passed in adds up over the calls: 4 s of the 5 s duration leave the ability running,
  // and 1 s more ends it right at 5.
  EXPECT_EQ(opponent.TryRemoveFinishedAbility(4.0), PVPAbilityProcType::Undefined);
  EXPECT_EQ(opponent.TryRemoveFinishedAbility(1.0), PVPAbilityProcType::Dodge);
  // The capped proc added only 0.2: the opponent's own dodge comes back, not 0.5.
  EXPECT_DOUBLE_EQ(opponent.DodgeChance(), 0.8);
  ASSERT_EQ(abilities.finished.size(), 1U);
  EXPECT_FALSE(abilities.finished[0].Interrupted);
  EXPECT_EQ(abilities.stops, 1);

  opponent.ProcAbility(PVPAbilityProcType::Regen);
  EXPECT_EQ(opponent.ActiveProcType(), PVPAbilityProcType::Regen);
  // Cutting an ability short still announces its end, marked as interrupted. Deactivate also
  // clears the opponent's own dodge, so the chance reads 0 and not 0.8.
  opponent.Deactivate();
  EXPECT_EQ(opponent.ActiveProcType(), PVPAbilityProcType::Undefined);
  EXPECT_TRUE(abilities.finished.back().Interrupted);
  EXPECT_EQ(opponent.RegenValue(), 0);
  EXPECT_EQ(opponent.DodgeChance(), 0);
  EXPECT_EQ(abilities.stops, 2);

  opponent.ProcAbility(PVPAbilityProcType::HeroKill);
  EXPECT_EQ(abilities.procs.back().ProcType, PVPAbilityProcType::HeroKill);
  // Undefined is what TryRemoveFinishedAbility returns for nothing finished; asking to remove it
  // directly throws instead of being ignored.
  EXPECT_THROW(opponent.RemoveFinishedAbility(PVPAbilityProcType::Undefined, false), std::out_of_range);
}

struct FixedInfluence final : model::IInfluenceController {
  std::int32_t won = 0;
  std::int64_t Points() const override { return 0; }
  bool CanFight() const override { return true; }
  std::int32_t BattlesFought() const override { return won; }
  std::int32_t BattlesWon() const override { return won; }
  double Timer() override { return 0; }
  std::int32_t CalculateResetCooldownPrice() const override { return 0; }
  void ResetCooldown(std::int32_t) override {}
};

TEST_F(VersusCoreTest, HitPointsFromDamageLeaveOutRunningAbilitiesAndGrowWithWins) {
  model::StatisticsProfile statistics;
  FixedInfluence influence;
  VersusHelper helper;
  helper.StatisticsProfile = &statistics;
  helper.Stats = &stats;
  helper.PVPConfig = &pvpConfig;
  helper.RandomGenerator = &random;
  helper.InfluenceController = &influence;

  // Read before the two modifiers go in. Counted, the first would multiply the damage by 10 and
  // the second would add 1000, so equality afterwards shows that both were left out.
  const Quad clean = helper.GetStatsForVersusCalculation().ClickDamage;
  stats.SetModifier("CLICK_DAMAGE_INCREASE_ABILITY_MODIFIER", StatType::ClickDamage,
                    ModifierType::Multiplicative, Quad(10), Element::Neutral);
  stats.SetModifier("artifact_150_DPSBonusWhileIdleEffect", StatType::ClickDamage, ModifierType::Additive,
                    Quad(1000), Element::Neutral);
  EXPECT_EQ(helper.GetStatsForVersusCalculation().ClickDamage, clean);

  // Never used abilities, no crit chance, nothing won: 30 taps of the clean damage at the minimum factor.
  float cap = -1;
  // The cap comes back through the argument; starting it at -1 shows that the call writes it.
  EXPECT_EQ(helper.GetVersusObstacleHPByDamage(cap), clean * Quad(30));
  EXPECT_EQ(cap, 1.0F);
  // Twenty wins are beyond the 10 set in the constants, so the factor stops at its maximum of 3
  // and the health is 90 clean taps.
  influence.won = 20;
  EXPECT_EQ(helper.GetVersusObstacleHPByDamage(cap), clean * Quad(3) * Quad(30)) << "past the wins: max";

  (*statistics.AbilitiesActivationCount)[config::AbilityType::CritIncrease] = 40;
  // Lifts the integer draws by 11 unless the range ends sooner; the 0.25 expected below is
  // modified_crit_chance from the fixture's constants.
  random.rangeOffset = 11;
  helper.GetVersusObstacleHPByDamage(cap);
  EXPECT_EQ(cap, 0.25F) << "a draw of 11 or more among many crit boosts caps the chance";

  const struct {
    double n;
    double factor;
  } factors[] = {{0, 1}, {0.5, 1}, {1, 1.085}, {1000, 3}};
  // The factor has a floor of 1, seen at 0 and 0.5, and a ceiling given by the last argument, seen
  // at 1000.
  for (const auto& row : factors) {
    EXPECT_NEAR(VersusHelper::AbilityFactor(row.n, 0.21, 2.17, 3), row.factor, 1e-9) << row.n;
  }
}

// Collects outcomes without ending anything, so one test can raise several in a row.
struct TestVersus final : VersusControllerBase {
  std::vector<model::VersusOutcome> outcomes;
  void Update(float) override {}
  void OnSceneTap(generic::Pair<float>) override {}
  void FinishBattle(model::VersusOutcome outcome) override { outcomes.push_back(outcome); }
};

TEST_F(VersusCoreTest, TheBaseTurnsLifeEventsIntoOutcomes) {
  TestVersus versus;
  versus.PVPNotifier = &pvp;
  auto routine = versus.ActivateRoutine();
  // Activation is a routine that advances on MoveNext, so it is stepped to its end before the
  // events below are sent.
  while (routine.MoveNext()) {
  }
  pvp.Notify<model::PVPEvents::PVPExpendableUsed>(config::PVPExpendableType::Bomb);
  pvp.Notify<model::PVPEvents::PVPExpendableUsed>(config::PVPExpendableType::Peace);
  versus.OnObstacleDestroyed(nullptr);
  versus.Surrender();
  versus.OnDeactivate();
  // After OnDeactivate, Peace adds no fifth outcome; the Bomb above added none either.
  pvp.Notify<model::PVPEvents::PVPExpendableUsed>(config::PVPExpendableType::Peace);
  using O = model::VersusOutcome;
  EXPECT_EQ(versus.outcomes, (std::vector<O>{O::Draw, O::Victory, O::PlayerSurrendered, O::PlayerLeft}));
  EXPECT_FALSE(versus.IsBossLevel());
}

}  // namespace
}  // namespace orvik::core
