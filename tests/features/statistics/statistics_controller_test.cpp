/*
 * Drives a StatisticsController through the game's event notifiers and checks the figures it keeps
 * in a StatisticsProfile. The fixture owns both, along with the fake clock, the fake stats and the
 * routine runner, and wires them together before each test. Plain totals change as soon as an
 * event is sent, whereas gold per minute and best taps per second come from a routine, so those
 * tests have to run frames before they look. Ascension is not an event here: the tests call the
 * controller for it directly. The last test takes the profile through the save's text and back.
 */
#include "features/statistics/statistics_controller.h"

#include <gtest/gtest.h>

#include "config/abilities/ability_entries.h"
#include "config/enumerations/enumerations.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "model/events/abilities_events.h"
#include "model/events/clicker_event_args.h"
#include "model/events/currency_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"
#include "model/events/heroes_events.h"
#include "model/obstacles/obstacle_models.h"
#include "model/profiles/player_profiles.h"
#include "model/save/online_storage.h"
#include "model/save/save_restore.h"
#include "model/stats/clicker_stats.h"
#include "model/time/date_time_provider.h"

namespace orvik::features::statistics {
namespace {

using config::AbilityType;
using generic::DateTime;
using generic::Quad;
using generic::TimeSpan;
using model::ObstacleType;

// A server clock that moves only when a test writes to its fields. The session dates return the
// same moving value as the current time, so no session length can be measured with it.
struct ManualServerTime final : model::IDateTimeProvider {
  bool Initialized() const override { return initialized; }
  DateTime OnlineSyncTime() const override { return now; }
  float GetTimeSinceSessionStart() const override { return 0; }
  float GetTimeSinceLoadComplete() const override { return 0; }
  DateTime FirstSessionTime() const override { return now; }
  DateTime StartSessionTime() const override { return now; }
  // True by default, so that the OnInjected call in SetUp already finds a known server time; the
  // test of the unknown time has to dispose the controller and inject it again.
  bool initialized = true;
  DateTime now = DateTime(2026, 3, 1, 12, 0);
};

// Only the damage per second is read.
struct FixedDps final : model::IClickerStats {
  std::int64_t TimeStamp() const override { return 0; }
  // There is no data object to return a reference to, so a controller that began to read it would
  // fail with an exception instead of working on invented numbers.
  const model::IClickerStatsData& Stats() const override { throw std::logic_error("not used"); }
  void SetModifier(std::string, model::StatType, model::ModifierType, Quad, model::Element) override {}
  Quad GetModifierValue(std::string_view) const override { return Quad::Zero; }
  Quad GetBaseModifiersValue(
      const std::function<bool(const std::string&, const model::StatsModifier&)>&) const override {
    return Quad::Zero;
  }
  Quad GetBaseMultiplicativeModifiersValue(std::string_view, model::StatType, model::Element) override {
    return Quad::Zero;
  }
  Quad GetBaseAdditiveModifiersValue(std::string_view, model::StatType, model::Element) override {
    return Quad::Zero;
  }
  Quad GetStatValue(model::StatType type, model::Element element) const override {
    // Both the stat type and the element have to match. A request for another element's damage
    // gets zero, and the ascension test, which expects 50, would then fail.
    return type == model::StatType::DPS && element == model::Element::Neutral ? dps : Quad::Zero;
  }
  void RemoveAllModifiers(const std::function<bool(const std::string&)>&) override {}
  bool RemoveModifier(std::string_view) override { return false; }
  void Reset() override {}
  Quad PrecalculateStat(model::StatType, model::ModifierType, Quad, model::Element) const override {
    return Quad::Zero;
  }
  std::int32_t CountModifiersOfType(model::ModifierType) const override { return 0; }
  std::map<std::string, double> GetStatInfo(model::StatType) const override { return {}; }
  Quad GetRecalculatedValue(model::StatType, Quad&) const override { return Quad::Zero; }
  void PrepareRecalculation() override {}
  void Recalculate() override {}
  Quad dps = Quad(50);
};

class StatisticsControllerTest : public ::testing::Test {
 protected:
  // OnInjected comes last because the controller has to find its notifiers, clocks and profile
  // already in place. The routine clock is a global setting, so it is set here and cleared again
  // in TearDown.
  void SetUp() override {
    generic::SetRoutineClock(&routineClock);
    controller.HeroNotifier = &heroes;
    controller.CurrencyNotifier = &currency;
    controller.GameplayNotifier = &gameplay;
    controller.GlobalNotifier = &global;
    controller.AbilitiesNotifier = &abilities;
    controller.RoutineExecutor = &executor;
    controller.DateTimeProvider = &time;
    controller.ClickerStats = &stats;
    controller.StatisticsProfile = &profile;
    controller.OnInjected();
  }
  // The controller is disposed while the routine clock is still set. Clearing the clock afterwards
  // matters because the global pointer would otherwise refer to a member of a destroyed fixture.
  void TearDown() override {
    controller.OnDispose();
    generic::SetRoutineClock(nullptr);
  }

  // One frame of `seconds`, on the server clock and the routines' clock alike.
  void Frame(double seconds = 0.25) {
    // Both clocks move before the runner steps, so the routine sees the new time within the same
    // frame. Frame(0) therefore lets the routine do its work without any time passing.
    time.now = time.now + TimeSpan::FromSeconds(seconds);
    routineClock.Advance(seconds);
    executor.Step();
  }
  void Tap(model::TapType type = model::TapType::Normal) {
    gameplay.Notify<model::GameplayEvents::ObstacleTapped>(std::make_shared<model::ObstacleTappedEventArgs>(
        nullptr, Quad(1), type, model::Element::Neutral, generic::Pair<float>{0, 0}));
  }
  // The obstacle lives on this method's stack and its address is what gets sent, so a handler has
  // to read the type during the call and must not keep the pointer.
  void Destroy(ObstacleType type) {
    model::Obstacle obstacle({}, 0, {}, 0, 1.0F, type);
    gameplay.Notify<model::GameplayEvents::ObstacleDestroyed>(&obstacle);
  }
  void Gold(double amount) { currency.Notify<model::CurrencyEvents::GoldEarned>(Quad(amount)); }

  generic::ManualRoutineClock routineClock;
  framework::Notifier<model::IHeroesEvent> heroes;
  framework::Notifier<model::ICurrencyEvent> currency;
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<model::IGlobalEvent> global;
  framework::Notifier<model::IAbilityEvent> abilities;
  generic::RoutineRunner executor;
  ManualServerTime time;
  FixedDps stats;
  model::StatisticsProfile profile;
  // Declared last, so it is destroyed first, while the notifiers, the runner, the clock and the
  // profile it points to still exist.
  StatisticsController controller;
};

// No frame is run here, which shows that these counters do not wait for the routine. A critical
// tap counts both as a click and as a crit, so two taps give 2 and 1. The PVP and Undefined
// obstacles add to none of the three kill counters checked.
TEST_F(StatisticsControllerTest, CountsTapsKillsAndEarnings) {
  Tap();
  Tap(model::TapType::Crit);
  Destroy(ObstacleType::Mob);
  Destroy(ObstacleType::Chest);
  Destroy(ObstacleType::Boss);
  Destroy(ObstacleType::PVP);
  Destroy(ObstacleType::Undefined);
  currency.Notify<model::CurrencyEvents::HeartsEarned>(Quad(4));
  // A negative amount is not an earning: the total has to stay at 4 and not drop to 1.
  currency.Notify<model::CurrencyEvents::HeartsEarned>(Quad(-3));
  // The last field, 25, is what goes into the session's level-ups; the 30 before it is not added.
  heroes.Notify<model::HeroesEvents::HeroLevelUpgraded>(model::HeroLevelUpgradeData{7, 30, Quad(9), 25});
  abilities.Notify<model::AbilitiesEvents::AbilityActivated>(AbilityType::GoldIncrease);
  // An undefined ability must not even create an entry in the map, which is why the check below
  // uses contains and not a count of zero.
  abilities.Notify<model::AbilitiesEvents::AbilityActivated>(AbilityType::Undefined);

  EXPECT_EQ(profile.TotalClicks, 2);
  EXPECT_EQ(profile.TotalCrits, 1);
  EXPECT_EQ(profile.MobsKilled, 2);  // the chest counts as a mob as well
  EXPECT_EQ(profile.ChestOpened, 1);
  EXPECT_EQ(profile.BossesKilled, 1);
  EXPECT_EQ(profile.TotalHeartsEarned, Quad(4));
  EXPECT_EQ(profile.TotalSessionHeroesLevelUps, 25);
  EXPECT_EQ(profile.AbilitiesActivationCount->at(AbilityType::GoldIncrease), 1);
  EXPECT_FALSE(profile.AbilitiesActivationCount->contains(AbilityType::Undefined));
}

// With frames of 0.25 s, the 5 is earned at 0 s and the 7 at 30 s, so together they give 12. After
// 124 more frames it is 61 s: the 5 has left the window, while the 7 is only 31 s old. Another 30
// s removes the 7 as well, but the overall total stays at 12.
TEST_F(StatisticsControllerTest, GoldOfTheLastMinute) {
  Gold(5);
  for (int i = 0; i < 120; ++i) Frame();  // 30 s
  Gold(7);
  // A frame without time, needed because the per-minute figure is brought up to date by the
  // routine and not by the earning itself.
  Frame(0);
  EXPECT_EQ(profile.GoldEarnedPerMinute, Quad(12));
  for (int i = 0; i < 124; ++i) Frame();  // 61 s after the first earning
  EXPECT_EQ(profile.GoldEarnedPerMinute, Quad(7));
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(profile.GoldEarnedPerMinute, Quad(0));
  EXPECT_EQ(profile.TotalGoldEarned, Quad(12));

  Gold(3);
  global.Notify<model::GlobalEvents::GameUnpausedOrGainedFocus>();
  Frame();
  EXPECT_EQ(profile.GoldEarnedPerMinute, Quad(0));  // the window is emptied, the totals stay
  // 5 + 7 + 3: the gold earned just before the focus event still counts for the session.
  EXPECT_EQ(profile.TotalSessionGoldEarned, Quad(15));
}

TEST_F(StatisticsControllerTest, BestTapsOfAClosedSecond) {
  profile.MaxClicksPerSecond = 12;
  Frame();
  for (int i = 0; i < 10; ++i) Tap();
  for (int i = 0; i < 5; ++i) Frame(0.255);  // the window closes after 1.02 s
  EXPECT_EQ(profile.MaxClicksPerSecond, 12);
  profile.MaxClicksPerSecond = 3;
  for (int i = 0; i < 10; ++i) Tap();
  for (int i = 0; i < 5; ++i) Frame(0.255);
  EXPECT_EQ(profile.MaxClicksPerSecond, 10);
}

// Taps and gold that arrive before the server time is known go into the totals but not into the
// timed windows. Six frames make 1.5 s, so a window holding the five early taps would have closed
// by then and set a record.
TEST_F(StatisticsControllerTest, WindowsStartEmptyOnceServerTimeIsKnown) {
  controller.OnDispose();
  time.initialized = false;
  controller.OnInjected();
  for (int i = 0; i < 5; ++i) Tap();
  Gold(10);
  Frame();
  EXPECT_EQ(profile.TotalClicks, 5);
  EXPECT_EQ(profile.TotalGoldEarned, Quad(10));
  time.initialized = true;
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(profile.GoldEarnedPerMinute, Quad(0));
  EXPECT_EQ(profile.MaxClicksPerSecond, 0);
}

TEST_F(StatisticsControllerTest, AscensionGivesUpTheSession) {
  Gold(1000);
  heroes.Notify<model::HeroesEvents::HeroLevelUpgraded>(model::HeroLevelUpgradeData{1, 5, Quad(1), 4});
  Frame();
  controller.UpdateOnAscendTheWorld();
  EXPECT_EQ(profile.TotalGoldSacrificedOnAscend, Quad(1000));
  EXPECT_EQ(profile.TotalDPSSacrificedOnAscend, Quad(50));
  EXPECT_EQ(profile.TotalSessionGoldEarned, Quad(0));
  EXPECT_EQ(profile.TotalSessionHeroesLevelUps, 0);
  EXPECT_EQ(profile.GoldEarnedPerMinute, Quad(0));
  // A further frame proves that the window itself was emptied: if only the shown figure had been
  // cleared, the routine would bring the 1000 back.
  Frame();
  EXPECT_EQ(profile.GoldEarnedPerMinute, Quad(0));
  EXPECT_EQ(profile.TotalGoldEarned, Quad(1000));

  // An ascension the server turned down is taken back whole, once.
  Gold(500);
  Frame();
  // A copy taken before the second ascension, when 1000 gold and 50 damage are already given up.
  // Taking back must return to these values and not to zero.
  const model::StatisticsProfile before = profile;
  controller.UpdateOnAscendTheWorld();
  controller.TakeBackAscension();
  EXPECT_EQ(profile.TotalGoldSacrificedOnAscend, before.TotalGoldSacrificedOnAscend);
  EXPECT_EQ(profile.TotalDPSSacrificedOnAscend, before.TotalDPSSacrificedOnAscend);
  EXPECT_EQ(profile.TotalSessionGoldEarned, Quad(500));
  EXPECT_EQ(profile.GoldEarnedPerMinute, before.GoldEarnedPerMinute);
  // The second call has nothing left to undo. If it subtracted again, the sacrificed gold would
  // fall from 1000 to 500.
  controller.TakeBackAscension();
  EXPECT_EQ(profile.TotalGoldSacrificedOnAscend, before.TotalGoldSacrificedOnAscend);
}

// The counters go through the save's text and come back into a fresh profile.
TEST_F(StatisticsControllerTest, CountersSurviveASave) {
  for (int i = 0; i < 3; ++i) Tap();
  Tap(model::TapType::Crit);
  Destroy(ObstacleType::Chest);
  Destroy(ObstacleType::Boss);
  Gold(1e300);
  currency.Notify<model::CurrencyEvents::HeartsEarned>(Quad(8));
  abilities.Notify<model::AbilitiesEvents::AbilityActivated>(AbilityType::Ascension);
  // The order matters: the ascension moves the session's gold to the sacrificed total and clears
  // the session, so the level-ups sent after it are the ones that reach the save as 6.
  controller.UpdateOnAscendTheWorld();
  heroes.Notify<model::HeroesEvents::HeroLevelUpgraded>(model::HeroLevelUpgradeData{1, 5, Quad(1), 6});
  // 1.25 s of frames closes the tap window, so that the four taps become a record before the
  // profile is saved.
  for (int i = 0; i < 5; ++i) Frame();

  model::PlayerProfile player;
  model::PVPProfile pvp;
  model::GameSettings settings;
  model::OffersProfile offers;
  model::ClanArenaSnapshot arena;
  // Builds the same set of parts for saving and for restoring, with only the statistics swapped.
  // The parts point to the locals above, which have to outlive both uses.
  auto parts = [&](model::StatisticsProfile* statistics) {
    model::SaveParts result;
    result.Player = &player;
    result.Pvp = &pvp;
    result.Settings = &settings;
    result.Statistics = statistics;
    result.Offers = &offers;
    result.Arena = &arena;
    return result;
  };
  model::OnlineStorage outgoing;
  ASSERT_TRUE(model::SaveDataPreparer(parts(&profile)).TryExecute(outgoing));
  generic::Json state;
  // The routine is advanced just once, so its callback has to fill the state within that first
  // step.
  generic::Routine::Make(outgoing.GetSerializedData([&](const auto& result) { state = *result; }, true))
      ->MoveNext();
  // Writing the state to text and parsing it again makes a figure that does not survive as text
  // show up here, 1e300 above all.
  generic::Json stored = generic::ParseJson(generic::WriteJson(state));

  model::StatisticsProfile restored;
  restored.TotalClicks = 999;  // a restore replaces what was there
  model::OnlineStorage incoming;
  incoming.AddLoadedData(&stored);
  model::RestoreDataLogic(parts(&restored)).Execute(incoming);

  EXPECT_EQ(restored.TotalClicks, 4);
  EXPECT_EQ(restored.TotalCrits, 1);
  EXPECT_EQ(restored.MaxClicksPerSecond, 4);
  EXPECT_EQ(restored.MobsKilled, 1);
  EXPECT_EQ(restored.ChestOpened, 1);
  EXPECT_EQ(restored.BossesKilled, 1);
  EXPECT_EQ(restored.TotalGoldEarned, Quad(1e300));
  EXPECT_EQ(restored.TotalSessionGoldEarned, Quad(0));
  EXPECT_EQ(restored.TotalGoldSacrificedOnAscend, Quad(1e300));
  EXPECT_EQ(restored.TotalDPSSacrificedOnAscend, Quad(50));
  EXPECT_EQ(restored.TotalHeartsEarned, Quad(8));
  EXPECT_EQ(restored.TotalSessionHeroesLevelUps, 6);
  EXPECT_EQ(restored.AbilitiesActivationCount->at(AbilityType::Ascension), 1);
  EXPECT_EQ(restored.GoldEarnedPerMinute, Quad(0));  // not saved
}

}  // namespace
}  // namespace orvik::features::statistics
