/*
 * Steps the bonus action and the fading card text by hand. Their routines take time from the
 * world's clock, so each frame is an Advance followed by a MoveNext, and Run already performs the
 * first step.
 */
#include <gtest/gtest.h>

#include "card_fixture.h"
#include "features/battler/card/bonus_action.h"
#include "features/battler/card/card_text.h"
#include "generic/routines/routine.h"

namespace orvik::features::battler {
namespace {

using testing::CardWorld;
using testing::MakeSnapshot;

// Position is an index into the card list given to Process, and Hp is the value the card ends
// with, not a loss.
battle_engine::BonusResult Bonus(std::int32_t position, std::int64_t hp) {
  battle_engine::BonusDelta delta;
  delta.Position = position;
  delta.Hp = hp;
  delta.Status = battle_engine::CardStatusMask::Rage;
  return battle_engine::BonusResult({}, {delta});
}

TEST(BattlerBonusActionTest, ChangesTheEndStateAtOnceAndTheShownOneAfterItsPause) {
  CardWorld world;
  BattlerCard& card = world.MakeCard();
  card.SetData(MakeSnapshot(7, 5), nullptr, {SnapshotType::Animated, SnapshotType::Target});
  auto& action = world.scene->CreateRoot("Bonus").AddComponent<BattlerBonusAction>();
  const CardList cards{generic::Ref<BattlerCard>(&card)};

  world.clock.Advance(0.1);
  auto ignored = generic::Routine::Run(action.Process(Bonus(1, 0), cards));  // past the last slot
  EXPECT_TRUE(ignored->IsFinished());
  EXPECT_EQ(card.TargetSnapshot().Hp(), 5);

  auto routine = generic::Routine::Run(action.Process(Bonus(0, 0), cards));
  EXPECT_EQ(card.TargetSnapshot().Hp(), 0);
  EXPECT_EQ(card.Hp(), 5);
  // These frames are not enough to end the pause; the 0.15 s after them is, and only then does the
  // shown state follow the end state.
  for (int i = 0; i < 5; ++i) {
    world.clock.Advance(0.1);
    routine->MoveNext();
  }
  EXPECT_EQ(card.Hp(), 5);
  world.clock.Advance(0.15);
  routine->MoveNext();
  EXPECT_EQ(card.Hp(), 0);
  EXPECT_EQ(card.Status(), battle_engine::CardStatusMask::Rage);

  // Dead and staying dead: both states at once.
  auto dead = generic::Routine::Run(action.Process(Bonus(0, 0), cards));
  EXPECT_TRUE(dead->IsFinished());
}

TEST(BattlerCardTextTest, FadesBetweenAFifthAndSevenTenthsOfItsTime) {
  CardWorld world;
  platform::Node& node = world.scene->CreateRoot("Text");
  auto& text = node.AddComponent<BattlerCardText>();
  text._text = &node.AddChild("Label").AddComponent<platform::WorldText>();
  world.clock.Advance(0.05);
  // The first step, inside the call, counts the 0.05 s of the frame that started it.
  auto routine = generic::Routine::Run(text.Appear({0, 0, 0}, 1, 2));
  struct Step {
    int frames;
    float alpha;
  };
  // The steps add up on one routine: 0.05 + 3 x 0.05 = 0.2 s, still opaque; five more make 0.45 s,
  // halfway from 0.2 to 0.7; six more make 0.75 s, past the end.
  for (Step step : {Step{3, 1.0F}, Step{5, 0.5F}, Step{6, 0.0F}}) {
    for (int i = 0; i < step.frames; ++i) {
      world.clock.Advance(0.05);
      routine->MoveNext();
    }
    EXPECT_NEAR(text.Alpha(), step.alpha, 1e-4);
  }
  EXPECT_GT(node.Position().z, 1.0F);
}

}  // namespace
}  // namespace orvik::features::battler
