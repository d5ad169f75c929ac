// The rating boss's abilities over fight time: the kill attack a pause after the start and after every
// ability's end, the random abilities at their checks, one at a time, and the dodge cap; and the fight's
// clock on the synchronised time, which a correction that sets the time back does not wind back.
#include "features/rating_boss/rating_boss_fight.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/pvp/pvp_config.h"
#include "config/ratings/rating_boss_config.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "model/events/pvp_events.h"
#include "model/formulas/random_generator.h"
#include "model/obstacles/obstacle_models.h"
#include "model/pvp/expendables.h"

namespace orvik::features::rating_boss {
namespace {

using model::PVPAbilityProcType;

// The chance is 0 unless a test raises it, which leaves the kill as the only ability. The boss
// reads this object through a pointer, so a test can change `chance` in the middle of a fight.
struct Constants final : config::IRatingBossConfig {
  float chance = 0;
  const config::RatingBossTier* SearchBosses(int32_t, int32_t, int32_t) const override { return nullptr; }
  double MaxDodge() const override { return 0.25; }
  float KillAbilityPause() const override { return 10; }
  float KillAbilityDuration() const override { return 2; }
  float AbilityChance() const override { return chance; }
  int32_t TopHeroesToSkip() const override { return 0; }
  std::shared_ptr<const config::RatingBossEntry> GetBossById(int32_t) const override { return nullptr; }
};

// Float draws from a queue (then the last); the ability picks from a queue (then the first).
struct ScriptedRandom final : model::IRandomGenerator {
  std::deque<float> floats;
  std::deque<std::int32_t> picks;
  float last = 0.5F;
  void Initialize(std::int32_t) override {}
  bool CheckSpecialMobChance(std::int32_t, double) override { return false; }
  bool CheckProbability(double) override { return false; }
  // With `{0.6, 0.5}` queued the draws are 0.6, 0.5 and then 0.5 for good. With nothing queued
  // each draw is 0.5.
  float NextFloat() override {
    if (!floats.empty()) {
      last = floats.front();
      floats.pop_front();
    }
    return last;
  }
  float Range(float lower, float) override { return lower; }
  // The upper bound is ignored, so a test must queue only picks that are valid for the choice
  // being made.
  std::int32_t Range(std::int32_t lower, std::int32_t) override {
    if (picks.empty()) return lower;
    const std::int32_t value = picks.front();
    picks.pop_front();
    return value;
  }
};

// What the boss did, with the fight time of each event.
struct Journal : generic::Tracked {
  // A start is stored with `finished` false, and its `interrupted` flag then means nothing. An end
  // carries the flag as the event gave it.
  struct Entry {
    PVPAbilityProcType type;
    bool finished;
    bool interrupted;
    double at;
  };
  std::vector<Entry> entries;
  // `Run` moves this before it updates the boss, so an event is stamped with the time of the step
  // that raised it.
  double now = 0;
  void OnProc(model::PVPAbilityProcArgs args) { entries.push_back({args.ProcType, false, false, now}); }
  void OnFinished(model::VersusAbilityFinishedArgs args) {
    entries.push_back({args.ProcType, true, args.Interrupted, now});
  }
  int Count(PVPAbilityProcType type, bool finished) const {
    int n = 0;
    for (const Entry& e : entries) n += e.type == type && e.finished == finished ? 1 : 0;
    return n;
  }
};

// Installs a clock of the test's own as the game's for the test's length.
struct GameClock {
  // The global pointer refers to this object's own clock, and the destructor clears it. Copying is
  // deleted because a copy's destructor would take the clock away while the first object still
  // needs it.
  GameClock() { generic::SetRoutineClock(&clock); }
  ~GameClock() { generic::SetRoutineClock(nullptr); }
  GameClock(const GameClock&) = delete;
  GameClock& operator=(const GameClock&) = delete;
  generic::ManualRoutineClock clock;
};

// Records the steps the expendables are given.
struct Expendables final : model::IExpandableController {
  bool IsExpendableEnabled(config::PVPExpendableType) const override { return false; }
  generic::Quad ExpendableCount(config::PVPExpendableType) const override { return generic::Quad(0); }
  void UseExpendable(config::PVPExpendableType) override {}
  double GetExpendableTimer(config::PVPExpendableType) const override { return 0; }
  void Activate(model::IVersusLoop*, model::IVersusOpponentController*, std::function<void(float)>) override {
  }
  bool Deactivate() override { return false; }
  // Keeps the length of each step, so a test can see how the fight's time was cut up.
  void Update(float deltaTime) override { steps.push_back(deltaTime); }
  std::vector<float> steps;
};

class RatingBossFightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::FixtureTables tables;
    // The ability values are chosen to meet the limits under test: an ability lasts 5 s, and its
    // dodge of 0.3 lies above the boss cap of 0.25. Tables with only a header are loaded empty.
    tables.Add(config::tables::PVPNamesConfigTable, "name;group;level\nGrimble;north;12\n")
        .Add(config::tables::PVPFlagsConfigTable, "group;flags;countrycodes\nnorth;FIN;fi\n")
        .Add(config::tables::PVPCountriesConfigTable, "country;disabled;enabled\n")
        .Add(config::tables::NickIconsConfigTable, "id;icon;animatedavatar;hidden\n")
        .Add(config::tables::NickNamesConfigTable, "name;language;icon\n")
        .Add(config::tables::ConstantsConfigTable,
             "key;value\npvp_ability_duration;5\npvp_ability_regen_value;0.1\n"
             "pvp_ability_armor_value;0.5\npvp_ability_dodge_value;0.3\n");
    config::testing::ConfigurePass(pvpConfig, tables);
    boss.PVPConfig = &pvpConfig;
    boss.PVPNotifier = &pvp;
    boss.RatingBossConfig = &constants;
    boss.RandomGenerator = &random;
    // The journal listens before `Activate`, so it would also catch an ability raised by the
    // activation itself.
    pvp.Subscribe<model::PVPEvents::PVPAbilityProc>(&journal, &Journal::OnProc);
    pvp.Subscribe<model::PVPEvents::VersusAbilityFinished>(&journal, &Journal::OnFinished);
    model::ObstacleHpData data;
    data.Hp = generic::Quad(1000);
    // The 0.1 is the boss's own dodge, which must be back once a dodge ability ends. The boss is
    // given a plain pointer, and `obstacle` is declared before `boss` so that it is destroyed
    // after it.
    obstacle =
        std::make_unique<model::VersusObstacle>(std::string("Boss"), data, 0, 0.1, std::nullopt,
                                                model::ObstacleType::Boss, model::HPSource::Level, 1.0);
    boss.Activate(obstacle.get());
  }

  // Steps the fight from the journal's time to `until` seconds in steps of `dt`.
  void Run(double until, float dt = 0.25F) {
    // `until` is a point in fight time and not a length: `Run(10)` after `Run(9.75)` makes a
    // single step. Steps of 0.25 add up exactly in binary, and the tolerance covers other step
    // sizes.
    while (journal.now + static_cast<double>(dt) <= until + 1e-9) {
      journal.now += static_cast<double>(dt);
      boss.Update(journal.now, dt);
    }
  }

  config::PVPConfig pvpConfig;
  framework::Notifier<model::IPVPEvent> pvp;
  Constants constants;
  ScriptedRandom random;
  Journal journal;
  std::unique_ptr<model::VersusObstacle> obstacle;
  RatingBossOpponentController boss;
};

TEST_F(RatingBossFightTest, TheKillComesAPauseAfterTheStartAndAPauseAfterItsEnd) {
  Run(9.75);
  EXPECT_TRUE(journal.entries.empty()) << "no ability before the pause with no chance of one";
  Run(10);
  ASSERT_EQ(journal.entries.size(), 1U);
  EXPECT_EQ(journal.entries[0].type, PVPAbilityProcType::HeroKill);
  Run(12);
  ASSERT_EQ(journal.entries.size(), 2U);
  // Copied by value, because the journal grows during the later runs and a reference into its
  // vector could then be left dangling.
  const Journal::Entry end = journal.entries[1];
  EXPECT_TRUE(end.finished && !end.interrupted && end.type == PVPAbilityProcType::HeroKill);
  EXPECT_GE(end.at, 11.75) << "the kill lasts its duration, counted from the step it began";
  // The pause is counted from the end of the kill and not from its start. If it ended at 12, the
  // next one is due at 22, so a run to 21.75 still shows one kill and a run to 22 shows two.
  EXPECT_DOUBLE_EQ(boss.NextKillTime(), end.at + 10);
  Run(end.at + 9.75);
  EXPECT_EQ(journal.Count(PVPAbilityProcType::HeroKill, false), 1);
  Run(end.at + 10);
  EXPECT_EQ(journal.Count(PVPAbilityProcType::HeroKill, false), 2);

  // The fight's end cuts the kill short: it ends as interrupted, so no hero dies.
  boss.Deactivate();
  // The last entry must be an end marked as interrupted, unlike the first kill, which ran its full
  // two seconds.
  EXPECT_TRUE(journal.entries.back().finished && journal.entries.back().interrupted);
  EXPECT_EQ(boss.ActiveProcType(), PVPAbilityProcType::Undefined);
}

TEST_F(RatingBossFightTest, AbilitiesThatAlwaysComeKeepTheKillAway) {
  constants.chance = 1;
  // A draw equal to the chance counts as a hit, so a draw of 1 against a chance of 1 raises an
  // ability at every free check.
  random.floats = {1.0F};
  // One pick is used for each ability, and the order 0, 2, 1 goes round all three kinds. At 5 s
  // each and one at a time, no more than twelve fit in 60 s, so fifteen picks do not run out.
  random.picks = {0, 2, 1, 0, 2, 1, 0, 2, 1, 0, 2, 1, 0, 2, 1};
  Run(60);
  EXPECT_EQ(journal.Count(PVPAbilityProcType::HeroKill, false), 0)
      << "each ability's end puts the kill a pause away, and the next ability comes before it";
  EXPECT_GE(journal.Count(PVPAbilityProcType::Armor, false), 3);
  EXPECT_GE(journal.Count(PVPAbilityProcType::Regen, false), 3);
  // One at a time: every start after the first follows an end.
  bool active = false;
  // `active` tells whether an ability is running before the entry. A start needs it false and an
  // end needs it true, so one comparison with `finished` covers both cases.
  for (const Journal::Entry& e : journal.entries) {
    EXPECT_EQ(active, e.finished) << (e.finished ? "an end without a start" : "a start during another")
                                  << " at " << e.at;
    active = !e.finished;
  }
  // The first check is a full period into the fight.
  EXPECT_DOUBLE_EQ(journal.entries.front().at, 1.0);
}

TEST_F(RatingBossFightTest, TheDodgeAbilityStopsAtTheBossCapAndLeavesTheBossOwnDodge) {
  constants.chance = 0.5F;
  // The first check, at 1 s, draws 0.6 against 0.5 and misses. The second, at 2 s, draws 0.5 and
  // hits, and pick 1 is the dodge.
  random.floats = {0.6F, 0.5F};
  random.picks = {1};
  Run(1);
  EXPECT_TRUE(journal.entries.empty()) << "a draw above the chance raises nothing";
  Run(2);
  ASSERT_EQ(boss.ActiveProcType(), PVPAbilityProcType::Dodge) << "a draw at the chance raises one";
  // The ability's 0.3 is above the cap even without the boss's own 0.1, so the result is the cap
  // itself.
  EXPECT_DOUBLE_EQ(boss.DodgeChance(), 0.25);
  // Without this a new ability could start as soon as the dodge ends. The dodge began at 2 s and
  // lasts 5 s, so it is over at 7 s and the dodge chance is 0.1 again.
  constants.chance = 0;
  Run(7);
  EXPECT_EQ(boss.ActiveProcType(), PVPAbilityProcType::Undefined);
  EXPECT_DOUBLE_EQ(boss.DodgeChance(), 0.1);
}

TEST_F(RatingBossFightTest, TheClockCountsTheGamesRealTimeWhateverTheTimeScale) {
  // Declared first, so the manual clock is in place before the fight's objects are made and stays
  // until they are destroyed.
  GameClock game;
  Expendables expendables;
  RatingBossLoop loop;
  RatingBossMechanicsController mechanics;
  mechanics.PVPNotifier = &pvp;
  mechanics.ExpandableController = &expendables;
  mechanics.Opponent = &boss;
  mechanics.Loop = &loop;
  // Gives the fight 30 s, from which the remaining time shown to the player is counted down.
  mechanics.AddTime(30);
  struct Shown : generic::Tracked {
    std::vector<double> left;
    void On(double remaining, double) { left.push_back(remaining); }
  } shown;
  pvp.Subscribe<model::PVPEvents::PVPTimerUpdated>(&shown, &Shown::On);

  // The 100 s before the first update must not count. That update only sets the starting point, so
  // it shows 30 s left and passes on a step of 0.
  game.clock.Advance(100);
  mechanics.Update();
  game.clock.Advance(10);
  mechanics.Update();
  // A second update at the same moment adds nothing: the remaining time stays at 20 and the step
  // is 0.
  mechanics.Update();
  // The game paused by its time scale: the fight's seconds still pass.
  game.clock.Advance(5, 0);
  mechanics.Update();
  // The 10 s at normal scale and the 5 s at scale 0 make 15, which leaves 15 of the 30.
  EXPECT_DOUBLE_EQ(mechanics.ElapsedTime(), 15);
  EXPECT_EQ(shown.left, (std::vector<double>{30, 20, 20, 15}));
  EXPECT_EQ(expendables.steps, (std::vector<float>{0, 10, 0, 5}));
  // The single step of 10 s reaches the kill's pause exactly. At 15 s the next kill is still
  // ahead, so the count stays at one.
  EXPECT_EQ(journal.Count(PVPAbilityProcType::HeroKill, false), 1) << "the kill came at ten seconds";
}

}  // namespace
}  // namespace orvik::features::rating_boss
