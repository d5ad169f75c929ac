/*
 * Runs the clicker controller in a prepared game world and follows a fight from damage to reward
 * and level change. Taps, frames or direct loop damage kill the current obstacle; the controller
 * then pays gold, moves the mob number on and, at the target, completes the level. The fixture
 * subscribes its recorder before a test calls Start, so events raised by activation are counted
 * too. Tests use a frame of zero length to let a level change take hold without dealing timed
 * damage.
 */
#include "core/clicker/clicker_controller.h"

#include <gtest/gtest.h>

#include "../support/clicker_world.h"
#include "config/artifacts/artifact_entries.h"
#include "model/events/artifacts_events.h"
#include "model/formulas/core_math.h"
#include "model/obstacles/obstacle_models.h"

namespace orvik::core {
namespace {

using model::core_math::Level2ObstacleHP;
using model::core_math::ObstacleHP2Gold;

// Collects what the world's notifiers announce. Killed mobs are kept in order, so the front is the
// first kill and the back the latest.
struct Events : generic::Tracked {
  int kills = 0;
  int levelsStarted = 0;
  int bossLevels = 0;
  std::vector<model::MobData> killed;
  void OnKilled(model::MobData mob) {
    ++kills;
    killed.push_back(mob);
  }
  void OnLevel(std::shared_ptr<const model::ClickerLevelInitializedEventArgs>) { ++levelsStarted; }
  void OnBoss() { ++bossLevels; }
};

class ClickerControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.mobs.Subscribe<model::MobsEvents::MobKilled>(&events, &Events::OnKilled);
    w.clicker.Subscribe<model::ClickerEvents::ClickerLevelInitialized>(&events, &Events::OnLevel);
    w.clicker.Subscribe<model::ClickerEvents::SwitchedToBossLevel>(&events, &Events::OnBoss);
  }
  // Enough damage per second to kill a mob of the level in one frame.
  void Dps(generic::Quad dps) {
    w.h.stats.SetModifier("test_dps", config::StatType::DPS, model::ModifierType::Additive, dps,
                          config::Element::Neutral);
  }

  testing::ClickerWorld w;
  Events events;
};

TEST_F(ClickerControllerTest, ActivationSpawnsTheObstacleAndTheNextOne) {
  w.Start();
  ASSERT_NE(w.Current(), nullptr);
  EXPECT_EQ(w.scene.obstacles.size(), 2U);
  EXPECT_EQ(w.Current()->MaxHealth(), Level2ObstacleHP(1));
  EXPECT_EQ(events.levelsStarted, 1);
  ASSERT_NE(w.controller.Level(), nullptr);
  EXPECT_FLOAT_EQ(w.controller.Level()->Target(), 10.0F);
  EXPECT_EQ(w.gameplay.CurrentMode(), model::GameMode::Clicker);
  EXPECT_TRUE(w.controller.Enabled());
}

TEST_F(ClickerControllerTest, TapsDealClickDamageAndAKillPaysItsGoldThroughTheLootStore) {
  w.Start();
  const generic::Quad hp = w.Current()->MaxHealth();
  w.Tap();
  EXPECT_EQ(w.Current()->Health(), hp - generic::Quad(1));
  EXPECT_EQ(w.scene.damageAnimations, 1);
  while (events.kills == 0) w.Tap();
  // Gold is cut to whole coins but a kill pays at least one: 0.4 would pay 1, and 2.9 would pay 2.
  const generic::Quad gold = Quad::Truncate(ObstacleHP2Gold(hp));
  EXPECT_EQ(events.killed[0].Gold, gold < generic::Quad(1) ? generic::Quad(1) : gold);
  EXPECT_EQ(w.h.Gold(), events.killed[0].Gold);
  // Mob numbers count from zero, so the first kill is 0 and the tenth is 9. The progress number is
  // that of the last mob killed: 0 after one kill, 2 after three.
  EXPECT_EQ(events.killed[0].Number, 0);
  EXPECT_EQ(w.progress.CurrentMobNumber(), 0);
  // The next obstacle came from the scene, and the one after it was spawned behind.
  EXPECT_EQ(w.scene.obstacles.size(), 2U);
  EXPECT_EQ(w.Current()->Health(), w.Current()->MaxHealth());
}

TEST_F(ClickerControllerTest, TenKillsCompleteTheLevelAndAutomaticAdvanceMovesOn) {
  w.settings.SetAutoAdvanceIsOn(true);
  // Damage per second equal to a level 20 mob's health kills a level 1 mob in each 1 s frame, so
  // ten frames give the ten kills the level needs.
  Dps(Level2ObstacleHP(20));
  w.Start();
  for (int frame = 0; frame < 10; ++frame) w.Frame(1.0);
  EXPECT_EQ(events.kills, 10);
  EXPECT_EQ(w.progress.CurrentMaxLevel(), 2);
  EXPECT_EQ(w.progress.MaxReachedLevel(), 2);
  // The tenth kill already raised the maximum level; the current level is checked only after this
  // extra frame.
  w.Frame(0);
  EXPECT_EQ(w.progress.CurrentLevel(), 2);
  EXPECT_EQ(w.controller.Level()->LevelNumber(), 2);
  EXPECT_EQ(events.killed.back().Number, 9);
}

TEST_F(ClickerControllerTest, ABossThatOutlastsItsTimerSendsThePlayerBackAndABeatenBossCompletesTheLevel) {
  w.settings.SetAutoAdvanceIsOn(true);
  // Level 5 is a boss level. Progress is restored before Start so that activation goes straight to
  // the boss.
  w.progress.Restore(5, 5, -1, 5);
  w.Start();
  ASSERT_TRUE(w.controller.IsBossLevel());
  EXPECT_EQ(events.bossLevels, 1);
  // At the top boss level only the boss is spawned.
  EXPECT_EQ(w.scene.obstacles.size(), 1U);
  // No damage source is set up yet, so the boss survives these 31 seconds and its timer runs out.
  for (int second = 0; second < 31; ++second) w.Frame(1.0);
  w.Frame(0);
  // Losing switches automatic advance off and drops the player to level 4, but the maximum stays
  // 5, so the boss can be tried again.
  EXPECT_FALSE(w.settings.AutoAdvanceIsOn());
  EXPECT_EQ(w.progress.CurrentLevel(), 4);
  EXPECT_EQ(w.progress.CurrentMaxLevel(), 5);
  EXPECT_TRUE(w.controller.CanBeatBoss());

  // Back at the boss with damage enough to beat it in time.
  Dps(Level2ObstacleHP(5) * generic::Quad(10));
  // The switch is only requested here; the zero-length frame carries it out. Ten times the boss's
  // health per second then wins within one 1 s frame.
  w.controller.OnTryToSwitchToLevel(5);
  w.Frame(0);
  ASSERT_TRUE(w.controller.IsBossLevel());
  w.Frame(1.0);
  EXPECT_EQ(w.progress.CurrentMaxLevel(), 6);
  EXPECT_EQ(events.killed.back().Type, 1);
}

TEST_F(ClickerControllerTest, ALockedGameSkipsTheFightButStillTicks) {
  Dps(Level2ObstacleHP(20));
  w.Start();
  int owner = 0;
  w.gameplay.ToggleInteraction(false, &owner);
  // Locking twice with the same owner counts as one lock, so the single unlock below is enough.
  // The owner's address serves as its identity.
  w.gameplay.ToggleInteraction(false, &owner);
  EXPECT_FALSE(w.controller.Enabled());
  // This frame would kill a mob if play were open, so both timed damage and taps are shown to be
  // blocked.
  w.Frame(1.0);
  w.Tap();
  EXPECT_EQ(events.kills, 0);
  w.gameplay.ToggleInteraction(true, &owner);
  EXPECT_TRUE(w.controller.Enabled());
  w.Frame(1.0);
  EXPECT_EQ(events.kills, 1);
}

TEST_F(ClickerControllerTest, AFewerMobsArtifactRefreshesTheTargetWithoutCountingAKill) {
  w.Start();
  // Each hit equals the current obstacle's remaining health, so every pass is exactly one kill.
  for (int kill = 0; kill < 3; ++kill) w.loop.ApplyDamage(w.Current()->Health());
  EXPECT_EQ(w.progress.CurrentMobNumber(), 2);
  // The target falls from 10 to 10 - 5 = 5. The change event triggers the refresh even with an
  // undefined effect type.
  w.h.params.SetLevelMobCountModifier("artifact", 5);
  w.h.artifacts.Notify<model::ArtifactsEvents::ArtifactChanged>(7, config::ArtifactEffectType::Undefined);
  EXPECT_FLOAT_EQ(w.controller.Level()->Target(), 5.0F);
  EXPECT_EQ(w.progress.CurrentMobNumber(), 2) << "no kill was added";
  // The same key replaces the earlier reduction instead of adding to it: 10 - 8 = 2. The three
  // kills already made cover that, so the level completes with no further kill.
  w.h.params.SetLevelMobCountModifier("artifact", 8);
  w.h.artifacts.Notify<model::ArtifactsEvents::ArtifactChanged>(
      7, config::ArtifactEffectType::LevelMobCountReduction);
  EXPECT_EQ(w.progress.CurrentMaxLevel(), 2) << "three kills reach a target of two";
}

TEST_F(ClickerControllerTest, KillGoldBelowOneStillPaysOneAndLargerAmountsAreCutToWholeCoins) {
  w.Start();
  model::ObstacleHpData hp;
  hp.Level = 1;
  hp.Hp = generic::Quad(10);
  // A level 1 mob is worth 1 gold before the multiplier.
  const model::Obstacle mob(1, hp, 0, model::ObstacleGoldData{generic::Quad(1), false, 0}, 1, 1.0F,
                            model::ObstacleType::Mob, nullptr);
  // With a base of 1 gold, 0.4 is cut to 0 and then raised to 1, 2.9 is cut to 2, and a multiplier
  // of 0 pays nothing at all. Souls are cut the same way but have no minimum, so 0.7 pays 0 and
  // 2.5 pays 2.
  struct Case {
    double multiplier;
    double souls;
    generic::Quad gold;
    std::int64_t soulsPaid;
  } cases[] = {{0.4, 0.7, generic::Quad(1), 0}, {2.9, 2.5, generic::Quad(2), 2}, {0, 1, generic::Quad(0), 1}};
  for (const auto& c : cases) {
    // Reusing the key replaces the last round's multiplier. If they piled up, the second round
    // would give 0.4 * 2.9 = 1.16 and pay 1 instead of 2.
    w.h.stats.SetModifier("test_gold", config::StatType::GoldMultiplier, model::ModifierType::Multiplicative,
                          generic::Quad(c.multiplier), config::Element::Neutral);
    w.h.stats.SetModifier("test_souls", config::StatType::HeroSoulsMultiplier,
                          model::ModifierType::Multiplicative, generic::Quad(c.souls),
                          config::Element::Neutral);
    // Gold adds up over the rounds, so each one is measured as a difference.
    const generic::Quad before = w.h.Gold();
    const model::MobData paid = w.controller.DropCurrency(mob, true, true);
    EXPECT_EQ(paid.Gold, c.gold) << c.multiplier;
    EXPECT_EQ(w.h.Gold() - before, c.gold) << c.multiplier;
    EXPECT_EQ(paid.Souls, c.soulsPaid) << c.souls;
  }
}

}  // namespace
}  // namespace orvik::core
