/*
 * Plays the whole clicker on a headless host, with a canvas that records what it is told and a
 * sound that does the same. The fixture starts the game, taps and steps frames, then reads the
 * results from the game data, the canvas and the tracked events. Progress survives between two
 * starts only through the shared preferences, which is how the save tests resume a run or plant a
 * broken one. Time passes only when frames are run, at 60 to the second, so the waits are exact.
 * The last part puts a fake sub-game behind the tower scenario to test the handover and the
 * return.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/preferences/cached_preferences.h"
#include "localization/small_localization.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/clicker/tiny_clicker_obstacle.h"
#include "onboarding/support/fake_canvas.h"
#include "onboarding/support/recording_sound.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/storage/folders.h"
#include "platform/support/temp_folder.h"

namespace orvik::onboarding {
namespace {

using testing::FakeCanvas;

// Anything a test wants to influence, such as the sound, the scenario override or a planted save,
// must be set before Start, because Init reads it there.
class TinyClickerTest : public ::testing::Test {
 protected:
  // The preferences are shared by all tests in the process, so a save left by one would be resumed
  // by the next. It is therefore deleted on both sides of a test.
  void SetUp() override { Prefs().DeleteKey(TinyClicker::SaveKey); }
  void TearDown() override {
    // The override is static and would otherwise carry its scenario into the following tests.
    TinyClicker::OverrideClickerScenario.reset();
    Prefs().DeleteKey(TinyClicker::SaveKey);
  }

  static engine::PlayerPrefsWithCache& Prefs() { return engine::PlayerPrefsWithCache::Shared(); }

  // Makes the game's scene, with a canvas that draws nothing, and starts the game.
  void Start(int group = 0) {
    // A second Start in one test stands for a relaunch: the old scene and its clicker go, the
    // preferences stay. Pointers taken from the earlier game are dead after this line.
    if (scene) host.GetWorld().UnloadScene("TinyClicker");
    events.clear();
    scene = &host.GetWorld().CreateScene("TinyClicker");
    platform::Node& root = scene->CreateRoot("TinyClicker");
    // Init is not handed the canvas, so it has to be in the tree before the game starts.
    canvas = &root.AddChild("Canvas").AddComponent<FakeCanvas>();
    clicker = &root.AddComponent<TinyClicker>();
    TinyInitData init;
    init.AccountGId = group;
    init.Sound = sound;
    init.Track = [this](const std::string& name, const generic::Json& props) {
      // A name and its properties are pushed together, which lets a test find the properties of an
      // event by its position.
      events.push_back(name);
      props_.push_back(props);
    };
    clicker->Init(init);
    host.RunFrames(2);
  }

  // Seven frames are about 0.117 s, just over the tenth of a second within which a second tap is
  // ignored, so each of these taps counts.
  void Tap(int times = 1) {
    for (int i = 0; i < times; ++i) {
      clicker->TapButtonClicked();
      host.RunFrames(7);
    }
  }

  // Taps and hires heroes until the game has passed `level` levels or gives up.
  void PlayUntilLevel(int level, int hero = 20) {
    // The click on the hero is refused while the coins are short, so it can be repeated before
    // every tap. Hero 0 does not exist, which makes 0 the way to play with taps alone. The 4000
    // rounds keep a stuck game from hanging the test.
    for (int i = 0; i < 4000 && clicker->Data().CurrentLevel < level && !clicker->IsCompleted(); ++i) {
      clicker->HeroLevelButtonClicked(hero);
      Tap();
    }
  }

  // The screen counts levels from 1 and CurrentLevel from 0, so a CurrentLevel of 2 is shown as
  // Level(3).
  static std::string Level(int n) {
    return localization::SmallLocalization::Shared().Get("LEVEL") + " " + std::to_string(n);
  }

  int Count(const std::string& name) const {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
  }

  // The order of these three matters: the folder must exist before the paths point into it, and
  // both before the host. Destruction runs backwards, so the host goes first.
  platform::testing::TempFolder folder;
  platform::ScopedFolders folders{platform::Folders::UnderRoot(folder.Path())};
  platform::HeadlessHost host;
  platform::Scene* scene = nullptr;
  FakeCanvas* canvas = nullptr;
  TinyClicker* clicker = nullptr;
  testing::RecordingSound* sound = nullptr;
  std::vector<std::string> events;
  std::vector<generic::Json> props_;
};

// The first minute of a new player: 23 taps beat the five goblins of level 1 and the first of level 2,
// which is exactly enough for hero 20.
TEST_F(TinyClickerTest, TwentyThreeTapsEarnTheFirstHero) {
  Start();
  EXPECT_EQ(clicker->Scenario(), TinyClickerScenario::Clicker);
  EXPECT_EQ(canvas->levelText, Level(1));
  EXPECT_EQ(clicker->ObstacleQueueLength(), 2U);
  // Each tap deals 1: five goblins of 3 take 15 taps and the first goblin of 8 takes the other 8.
  Tap(23);
  EXPECT_EQ(clicker->Data().TotalObstacles, 6);
  EXPECT_EQ(clicker->Data().CurrentLevel, 1);
  EXPECT_EQ(clicker->Data().Coins, Quad(54));
  EXPECT_EQ(canvas->coins, Quad(54));
  EXPECT_EQ(Count("tinyclicker_tutorial_1_step_passed"), 1);
  TinyClickerHero* hero = clicker->Data().GetHero(20);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->State, TinyHeroState::Ownable);
  clicker->HeroLevelButtonClicked(20);
  EXPECT_EQ(hero->Level, 1);
  // Hero 20 costs 50, which leaves 4 of the 54 coins.
  EXPECT_EQ(clicker->Data().Coins, Quad(4));
  EXPECT_EQ(canvas->dps, Quad(5));
  // A stale enabled button: the next level costs 53, and the click is refused.
  clicker->HeroLevelButtonClicked(20);
  EXPECT_EQ(hero->Level, 1);
  EXPECT_EQ(clicker->Data().Coins, Quad(4));
  // Two seconds at 5 damage per second make 10, enough for a goblin of 8 without a tap.
  host.RunFrames(120);
  EXPECT_GT(clicker->Data().TotalObstacles, 6) << "hero 20 kills goblins on its own";
}

// The game's sound: each level starts its ambient in place of the others, and every monster that falls
// drops its gold with a sound; a game given no sound plays none.
TEST_F(TinyClickerTest, AKillingTapDropsGoldWithItsSound) {
  testing::RecordingSound recording;
  sound = &recording;
  Start();
  ASSERT_GE(recording.played.size(), 2U);
  EXPECT_EQ(recording.played[0], "remove ambients");
  // A result of 0 from rfind at position 0 means that the entry begins with "ambient"; which
  // ambient it is does not matter.
  EXPECT_EQ(recording.played[1].rfind("ambient", 0), 0U);
  EXPECT_EQ(recording.lastAmbient.Setting, engine::SoundSetting::Clicker);
  // The older ambients were already removed by the separate call before it, so the new one does
  // not ask for it again.
  EXPECT_FALSE(recording.lastAmbient.RemovePrevAmbients);
  // The first goblin has 3 hit points: two taps leave it at 1, and the third kills it and drops
  // the gold.
  Tap(2);
  EXPECT_EQ(recording.Count("sound clicker_gold_drop"), 0) << "the goblin still stands";
  Tap(1);
  EXPECT_EQ(recording.Count("sound clicker_gold_drop"), 1);
  EXPECT_EQ(recording.lastSound.Rule, engine::SoundPlayRule::Unconditional);
  EXPECT_EQ(recording.lastSound.Setting, engine::SoundSetting::Clicker);
  EXPECT_EQ(recording.lastSound.SType, engine::SoundType::ClickerMobSound);
  // This brings the total to 23 taps and six kills, the last of them in level 2, so one sound per
  // kill and a second change of ambient are expected.
  Tap(20);
  EXPECT_EQ(recording.Count("sound clicker_gold_drop"), clicker->Data().TotalObstacles);
  EXPECT_EQ(recording.Count("remove ambients"), 2) << "the second level starts its own ambient";
  sound = nullptr;
}

TEST_F(TinyClickerTest, TapsCloserThanATenthOfASecondCountOnce) {
  Start();
  auto head = clicker->GetCurrentObstacle();
  clicker->TapButtonClicked();
  // Two frames are about 0.03 s, so the next tap is ignored and the goblin stays at 2.
  host.RunFrames(2);
  clicker->TapButtonClicked();
  EXPECT_EQ(head->Hp(), Quad(2));
  // Now seven frames have passed since the tap that counted but only five, about 0.08 s, since the
  // ignored one. The third tap lands, so an ignored tap does not start the wait anew.
  host.RunFrames(5);
  clicker->TapButtonClicked();
  EXPECT_EQ(head->Hp(), Quad(1));
}

// Levels of 5, 10 and 10 goblins, then the boss; passing it asks for the name and completes the game.
TEST_F(TinyClickerTest, ClickerScenarioPlaysToItsEnd) {
  Start(0);
  // The scenario has four levels, so the loop can also end through IsCompleted. The frames after
  // it give the ending time to play out.
  PlayUntilLevel(4);
  host.RunFrames(120);
  ASSERT_TRUE(clicker->IsCompleted());
  EXPECT_EQ(canvas->enterTexts, 1);
  std::vector<std::string> passed;
  for (const auto& e : events)
    if (e.find("_step_passed") != std::string::npos) passed.push_back(e);
  EXPECT_EQ(passed, (std::vector<std::string>{
                        "tinyclicker_tutorial_1_step_passed", "tinyclicker_tutorial_2_step_passed",
                        "tinyclicker_tutorial_3_step_passed", "tinyclicker_tutorial_4_step_passed"}));
  // Completion is tracked last, after the step of the fourth level, so back() finds both its name
  // and its properties.
  ASSERT_EQ(events.back(), "tinyclicker_tutorial_completed");
  EXPECT_EQ(props_.back()["tiny_set"], generic::Json(0));
  EXPECT_EQ(props_.back()["account_group_id"], generic::Json(0));
  EXPECT_EQ(Count("tinyclicker_tutorial_started"), 1);
}

TEST_F(TinyClickerTest, ALostBossRestartsItsLevelWithAFullTimer) {
  Start();
  // The three goblin levels need 5 x 3 + 10 x 8 + 10 x 20 = 295 taps, well inside the 4000 rounds.
  PlayUntilLevel(3, 0);  // taps only: the boss is out of reach
  ASSERT_EQ(clicker->Data().CurrentLevel, 3);
  // 31 s outlast the boss's 30 s by one, so the fresh timer must still stand above 28, and the new
  // boss has all of its 250.
  host.RunFrames(31 * 60);
  EXPECT_EQ(Count("tinyclicker_boss_failed"), 1);
  EXPECT_EQ(clicker->Data().CurrentLevel, 3);
  EXPECT_GT(clicker->BossTimer(), 28.0F);
  EXPECT_EQ(clicker->GetCurrentObstacle()->Hp(), Quad(250));
}

TEST_F(TinyClickerTest, AKilledRunResumesAtItsLevelWithItsCoinsAndHeroes) {
  Start();
  PlayUntilLevel(2);
  Tap(3);
  ASSERT_EQ(clicker->Data().CurrentLevel, 2);
  clicker->SaveGame();
  // These are copied by value because the next Start destroys the clicker they come from.
  Quad coins = clicker->Data().Coins;
  int level20 = clicker->Data().GetHero(20)->Level;
  int obstacle = clicker->Data().CurrentObstacle;
  Start();
  EXPECT_EQ(clicker->Data().CurrentLevel, 2);
  EXPECT_EQ(clicker->Data().Coins, coins);
  EXPECT_EQ(clicker->Data().CurrentObstacle, obstacle);
  EXPECT_EQ(clicker->Data().GetHero(20)->Level, level20);
  EXPECT_EQ(canvas->levelText, Level(3));
}

TEST_F(TinyClickerTest, ADamagedSaveStartsFresh) {
  // The padding alone is MaxSaveBytes long, so the whole string is over the limit.
  const std::string oversized = R"({"CurrentLevel":1,"Coins":{"b":0,"s":0,"e":0},"Heroes":[],"x":")" +
                                std::string(TinyClicker::MaxSaveBytes, 'a') + "\"}";
  // The others are a save cut off in the middle, an array, blanks, a level past the scenario's
  // four, missing fields and a negative level. Each must lead to a new game at level 0 with no
  // coins, not to a crash or a half-loaded state.
  for (const std::string& save :
       {std::string("{\"CurrentLevel\":2,\"Heroes\":[{\"Conf"), std::string("[1,2,3]"), std::string("   "),
        std::string(R"({"CurrentLevel":7,"Heroes":[]})"), std::string(R"({"CurrentLevel":1})"),
        std::string(R"({"CurrentLevel":-1,"Heroes":[]})"), oversized}) {
    Prefs().SetString(TinyClicker::SaveKey, save);
    Start();
    EXPECT_EQ(clicker->Data().CurrentLevel, 0) << save.substr(0, 40);
    EXPECT_EQ(clicker->Data().Coins, Quad()) << save.substr(0, 40);
  }
  // This save is well formed, written by the same code the game data uses, and only its coins are
  // impossible. It is refused as a whole: the level falls back to 0 too.
  Prefs().SetString(TinyClicker::SaveKey, generic::WriteJson(generic::WriteRecord([] {
                      TinyClickerSaveData save;
                      save.CurrentLevel = 1;
                      save.Coins = Quad(-5);
                      return save;
                    }())));
  Start();
  EXPECT_EQ(clicker->Data().CurrentLevel, 0);
}

TEST_F(TinyClickerTest, TotalCoinsNeverFallBelowCoins) {
  TinyClickerSaveData save;
  save.CurrentLevel = 1;
  save.Coins = Quad(40);
  // A total below the coins in hand contradicts itself. Unlike negative coins it is repaired, by
  // raising the total from 10 to 40, and the save is kept.
  save.TotalCoins = Quad(10);
  Prefs().SetString(TinyClicker::SaveKey, generic::WriteJson(generic::WriteRecord(save)));
  Start();
  EXPECT_EQ(clicker->Data().Coins, Quad(40));
  EXPECT_EQ(clicker->Data().TotalCoins, Quad(40));
}

TEST_F(TinyClickerTest, WebClickerRevealsHeroesOneAffordableStepAtATime) {
  // Init chooses the scenario, so the override has to come before Start.
  TinyClicker::OverrideClickerScenario = TinyClickerScenario::WebClicker;
  Start();
  EXPECT_EQ(clicker->SelectedSet(), 1);
  ASSERT_EQ(canvas->states.size(), 9U);
  EXPECT_EQ(canvas->states[0], TinyHeroState::Available);
  EXPECT_EQ(canvas->states[1], TinyHeroState::Available);
  for (std::size_t i = 2; i < 9; ++i) EXPECT_EQ(canvas->states[i], TinyHeroState::Hidden) << i;
  clicker->UnlockHero(1, 0);  // a roster refresh with 50 coins
  // The coins are written straight into the data, so the states follow only once UpdateAllHeroes
  // runs. The 50 coins meet the price of the hero at position 1, which becomes Ownable and reveals
  // the one after it; position 3 stays hidden.
  clicker->Data().Coins = Quad(50);
  clicker->UpdateAllHeroes();
  EXPECT_EQ(canvas->states[1], TinyHeroState::Ownable);
  EXPECT_EQ(canvas->states[2], TinyHeroState::Available);
  EXPECT_EQ(canvas->states[3], TinyHeroState::Hidden);
  EXPECT_EQ(canvas->ready, TinyHeroState::Ownable);
}

TEST_F(TinyClickerTest, UnlockingAHeroOutsideTheSetInsertsItByBaseDamage) {
  Start();
  // Hero 30 is not hired here but granted at level 4. It has to land between 20 and the stronger
  // heroes, not at the end of the roster.
  TinyClickerHero* prize = clicker->UnlockHero(30, 4);
  ASSERT_NE(prize, nullptr);
  std::vector<int> ids;
  for (const auto& hero : clicker->Data().GetHeroes()) ids.push_back(hero->Config->Id);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], 20);
  EXPECT_EQ(ids[2], 30);
  // An id without a config gives null.
  EXPECT_EQ(clicker->UnlockHero(12345, 1), nullptr);
}

TEST_F(TinyClickerTest, AchievementsCompleteAtTheirThresholdOnce) {
  Start();
  EXPECT_EQ(clicker->AchieveTotal().Total, 21);
  // Reaching the threshold exactly is enough. The second call returns false although its value is
  // higher, because the achievement is already complete.
  EXPECT_TRUE(clicker->UpdAchieve(config::AchievementType::GoldEarned, Quad(500000)));
  EXPECT_FALSE(clicker->UpdAchieve(config::AchievementType::GoldEarned, Quad(500001)));
  EXPECT_EQ(clicker->AchieveTotal().Current, 1);
}

TEST_F(TinyClickerTest, ArtifactShopOffersInItsOrder) {
  Start();
  EXPECT_EQ(clicker->Data().ArtifactsShop, (std::vector<int>{50, 20, 160}));
  // A click on the selected offer clears the selection, so the third click selects it again for
  // the purchase.
  clicker->OnArtifactsShopClick(1);
  EXPECT_EQ(clicker->SelectedShopArtifact(), 1);
  clicker->OnArtifactsShopClick(1);
  EXPECT_FALSE(clicker->SelectedShopArtifact());
  clicker->OnArtifactsShopClick(1);
  // Buying takes the selected offer, position 1, which is artifact 20, and then drops the
  // selection.
  clicker->OnArtifactBuyClick();
  EXPECT_FALSE(clicker->SelectedShopArtifact());
  ASSERT_EQ(clicker->Data().Artifacts.size(), 1U);
  EXPECT_EQ(clicker->Data().Artifacts[0].ArtifactId, 20);
  // The whole offer is drawn again after a purchase; the two unsold artifacts are not simply kept
  // with one added.
  EXPECT_EQ(clicker->Data().ArtifactsShop, (std::vector<int>{8030, 50, 10}));
  clicker->OnArtifactUpgClick(0);
  EXPECT_EQ(clicker->Data().Artifacts[0].Level, 2);
}

TEST(TinyClickerCoinsTest, CoinParticlesAreCappedForHugeRewards) {
  EXPECT_EQ(TinyClicker::CoinParticles(Quad(22)), 8);
  EXPECT_EQ(TinyClicker::CoinParticles(Quad(1)), 1);
  EXPECT_EQ(TinyClicker::CoinParticles(Quad::Parse("1E+30")), TinyClicker::MaxCoinParticles);
  // 1E+400 is beyond the range of a double, so the cap must hold even for rewards that no built-in
  // number type can carry.
  EXPECT_EQ(TinyClicker::CoinParticles(Quad::Parse("1E+400")), TinyClicker::MaxCoinParticles);
}

}  // namespace
}  // namespace orvik::onboarding

namespace orvik::onboarding {
namespace {

// A sub-game that finishes when told to.
class FakeSubGame final : public platform::Component, public ITinyGame {
 public:
  // The lists and counters are plain members, so the test plays the sub-game's part: it sets the
  // counters and then raises a list.
  generic::NotificationList<int>& OnRestart() override { return restart; }
  generic::NotificationList<int>& OnOpponentDisable() override { return opponent; }
  generic::NotificationList<int>& OnStep() override { return step; }
  bool IsCompleted() const override { return completed; }
  // There is no canvas or tutorial behind this sub-game, so the handover has to cope with null for
  // both.
  ITinyCanvas* Canvas() const override { return nullptr; }
  ITinyTutorial* Tutorial() const override { return nullptr; }
  int OpponentsDisabled() const override { return opponents; }
  int RestartCount() const override { return restarts; }
  int Steps() const override { return steps; }

  generic::NotificationList<int> restart, opponent, step;
  bool completed = false;
  int opponents = 0, restarts = 0, steps = 0;
};

TEST_F(TinyClickerTest, ALostTowerBossHandsOverToTheTowerGameAndPaysItsPrize) {
  FakeSubGame* sub = nullptr;
  int loads = 0;
  // The factory runs when the clicker loads the scene, not here, so sub stays null until the boss
  // is lost. The count of loads shows that it happens once.
  host.GetWorld().RegisterScene("TinyTowerGame", [&](platform::Scene& made) {
    sub = &made.CreateRoot("Tower").AddComponent<FakeSubGame>();
    ++loads;
  });
  TinyClicker::OverrideClickerScenario = TinyClickerScenario::Tower;
  Start(4);
  // The tower scenario has two levels and the second is the boss, so passing one level is enough
  // to reach it.
  PlayUntilLevel(1, 0);
  ASSERT_EQ(clicker->Data().CurrentLevel, 1);
  Quad coins = clicker->Data().Coins;
  // The 250 of the boss are out of reach in its 10 s: the talk, then the Tower game in its place.
  host.RunFrames(11 * 60);
  ASSERT_EQ(loads, 1);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(Count("tinyclicker_boss_failed"), 1);
  EXPECT_EQ(Count("tinyclicker_tinygame_start"), 1);
  ASSERT_FALSE(canvas->talks.empty());
  // The canvas records a talk as its text, a "|" and the portrait. This cuts off the portrait, so
  // the text can be compared with its translation.
  auto said = [](const std::string& talk) { return talk.substr(0, talk.find('|')); };
  EXPECT_EQ(said(canvas->talks.front()),
            localization::SmallLocalization::Shared().Get("DIDU_VADEROD_DIALOG_LOST_BOSS"));
  EXPECT_NE(canvas->talks.front().back(), '|') << "the tutorial hero's portrait";
  ASSERT_FALSE(canvas->toggles.empty());
  EXPECT_FALSE(canvas->toggles.back()) << "the clicker's screen is off while the sub-game plays";
  sub->steps = 3;
  sub->restarts = 1;
  sub->opponents = 2;
  // The counters are set before this, because the tracked event carries all three of them and not
  // just the raised number.
  sub->step.Raise(3);
  sub->restart.Raise(1);
  ASSERT_EQ(Count("tinyclicker_tinygame_step"), 1);
  const generic::Json& step = props_[static_cast<std::size_t>(
      std::find(events.begin(), events.end(), "tinyclicker_tinygame_step") - events.begin())];
  EXPECT_EQ(step["steps"].AsInt(), 3);
  EXPECT_EQ(step["restarts"].AsInt(), 1);
  EXPECT_EQ(step["count"].AsInt(), 2);
  EXPECT_EQ(step["account_group_id"].AsInt(), 4);
  EXPECT_EQ(Count("tinyclicker_tinygame_restart"), 1);
  // Every 5 s of play a time event, with the opponents beaten so far.
  host.RunFrames(11 * 60);
  // Eleven seconds of play pass the marks at 5 and 10 but not the one at 15.
  EXPECT_EQ(Count("tinyclicker_tinygame_time_5"), 1);
  EXPECT_EQ(Count("tinyclicker_tinygame_time_10"), 1);
  EXPECT_EQ(Count("tinyclicker_tinygame_time_15"), 0);
  EXPECT_EQ(clicker->Data().CurrentLevel, 1) << "the clicker waits inside the level switch";

  // No list is raised for the end: the clicker notices IsCompleted while frames run, so a few are
  // needed for the scene to be unloaded and the prize paid.
  sub->completed = true;
  host.RunFrames(10);
  EXPECT_EQ(Count("tinyclicker_tinygame_complete"), 1);
  EXPECT_TRUE(canvas->toggles.back());
  EXPECT_EQ(host.GetWorld().FindScene("TinyTowerGame"), nullptr) << "the sub-game's scene is unloaded";
  // The prize: hero 30 at level 4, the same boss again with a full timer, and no gold in this scenario.
  TinyClickerHero* prize = clicker->Data().GetHero(30);
  ASSERT_NE(prize, nullptr);
  EXPECT_EQ(prize->Level, 4);
  EXPECT_EQ(clicker->Data().CurrentLevel, 1);
  // The boss's full time is 10 s, so more than 9 left means that the timer was restarted and not
  // resumed.
  EXPECT_GT(clicker->BossTimer(), 9.0F);
  EXPECT_EQ(clicker->Data().Coins, coins);
  EXPECT_EQ(said(canvas->talks.back()),
            localization::SmallLocalization::Shared().Get("DIDU_VADEROD_DIALOG_PRIZE"));
}

}  // namespace
}  // namespace orvik::onboarding
