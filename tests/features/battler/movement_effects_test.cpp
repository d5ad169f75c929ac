/*
 * Steps the attack move, knock-back, trail and projectile effects through a small two-card world
 * and checks where cards, trail and ball end up. Each test builds a Field, sets the effect's
 * private curves and factors by hand, and hands the returned routine to RunFrames, which drives it
 * to its end. Distances and curve lengths are round numbers, so an expected position or frame
 * count can be worked out from the setup.
 */
#include <gtest/gtest.h>

#include "action_fixture.h"
#include "engine/orientation/orientation.h"
#include "features/battler/effects/movement_effects.h"
#include "features/battler/effects/projectile_effects.h"
#include "generic/routines/routine.h"

namespace orvik::features::battler {
namespace {

using testing::ActionWorld;

// The source card keeps its place and the target is moved to `distance` along x, so with the
// default a full flight ends at x = 4. Effects hang under a root of their own, apart from both
// cards.
struct Field : ActionWorld {
  BattlerCard* source;
  BattlerCard* target;
  platform::Node* effects;
  Field(float distance = 4) {
    source = &MakeCard(0);
    target = &MakeCard(1);
    target->OwnerNode().SetPosition({distance, 0, 0});
    effects = &scene->CreateRoot("Effects");
  }
  // The effect is marked activated here by hand, so a test can play it straight away.
  template <class T>
  T& Effect() {
    auto& effect = effects->AddChild("Effect").AddComponent<T>();
    effect.IsActivated = true;
    return effect;
  }
};

TEST(BattlerMovementEffectTest, TheFlightLastsItsCurveAndAResetLandsTheCard) {
  Field field;
  auto& move = field.Effect<BattlerAttackActionSourceMovementEffect>();
  move._duration = 5;
  // The curve ends at 0.6 s while _duration says 5, and the curve decides: 0.6 / 0.05 gives 12
  // steps, the first of which uses the frame run beforehand, so 11 frames are counted. A length
  // taken from _duration would need about 100.
  move._forwardReach = platform::Curve::Linear(0, 0, 0.6F, 1);
  BattlerActionEffectPlayParams there(field.source, field.target, false, true, false);
  field.Frame(0.05);  // the move starts in a frame of 0.05 s, which its first step counts
  const int frames = field.RunFrames(move.Play(there), 1000, 0.05);
  EXPECT_EQ(frames, 11);
  EXPECT_NEAR(field.source->CardTransform().Position().x, 4, 1e-4);

  // The way back lasts a full second, so one frame and one step by hand leave it unfinished and
  // the reset has a running move to end.
  move._backwardReach = platform::Curve::Linear(0, 0, 1, 1);
  auto back = generic::Routine::Run(
      move.Play(BattlerActionEffectPlayParams(field.source, field.target, true, true, false)));
  field.Frame(0.05);
  back->MoveNext();
  EXPECT_TRUE(move.IsMoving());
  // A reset in mid-flight must put the card at the end of the way back, x = 0, and not leave it
  // where the flight was cut off.
  move.ResetEffect(field.runner);
  EXPECT_FALSE(move.IsMoving());
  EXPECT_NEAR(field.source->CardTransform().Position().x, 0, 1e-4);
}

TEST(BattlerMovementEffectTest, AKnockBackTowardItsOwnPlaceLeavesTheCardStanding) {
  Field field;
  auto& hit = field.source->OwnerNode().AddComponent<BattlerCardAttackHitEffect>();
  hit._hitReach = platform::Curve::Linear(0, 0, 0.2F, 1);
  // The hit point equals the card's own place, so there is no direction to push along. Normalizing
  // that zero vector would give NaN coordinates, which the near check would catch.
  field.RunFrames(hit.Hit(field.source->InitialPosition(), generic::Ref<BattlerCard>(field.source)));
  EXPECT_NEAR(glm::length(field.source->CardTransform().Position()), 0, 1e-5);
  field.RunFrames(hit.Hit({2, 0, 0}, generic::Ref<BattlerCard>(field.source)));
  EXPECT_NEAR(field.source->CardTransform().Position().x, -1, 1e-4);  // one unit away from the point
}

TEST(BattlerEffectTrailTest, TheTrailStartsBehindAndEndsBeyondItsPoints) {
  Field field;
  auto& trail = field.effects->AddChild("Trail").AddComponent<BattlerEffectTrail>();
  // The cards stand 4 apart. Half a unit added at the start gives a length of 4.5 and moves the
  // trail's origin back to x = -0.5; half a unit more at the end gives 5.
  trail._startLengthChange = 0.5F;
  field.RunFrames(trail.Apply(generic::Ref<platform::Node>(&field.source->InitialPoint()),
                              generic::Ref<platform::Node>(&field.target->InitialPoint()), 0, 1));
  EXPECT_NEAR(trail.OwnerNode().LocalScale().z, 4.5F, 1e-4);
  EXPECT_NEAR(trail.OwnerNode().Position().x, -0.5F, 1e-4);
  trail._endLengthChange = 0.5F;
  field.RunFrames(trail.Apply(generic::Ref<platform::Node>(&field.source->InitialPoint()),
                              generic::Ref<platform::Node>(&field.target->InitialPoint()), 0, 1));
  EXPECT_NEAR(trail.OwnerNode().LocalScale().z, 5, 1e-4);
}

TEST(BattlerProjectileEffectTest, LongerShotsFlySlowerAndAShotOverNoDistanceStillFlies) {
  Field field(25);
  auto& shot = field.Effect<BattlerAttackActionSourceProjectileEffect>();
  shot._distanceDependentDuration = true;
  shot._distanceFactor = 0.8F;
  // With a factor of 0.8, the 25 units between the cards double the flight time. No distance gives
  // 1 and not 0, because a scale of 0 would leave the flight no time at all.
  EXPECT_FLOAT_EQ(shot.DistanceScale(field.source->InitialPosition(), field.target->InitialPosition()), 2);
  EXPECT_FLOAT_EQ(shot.DistanceScale(field.source->InitialPosition(), field.source->InitialPosition()), 1);

  platform::Node& ball = field.effects->AddChild("Ball");
  BattlerEffectProjectile projectile;
  projectile.ReachCurve = platform::Curve::Linear(0, 0, 0.5F, 1);
  projectile.HeightCurve = platform::Curve::Constant(1);
  projectile.DistanceHeightScale = 1.5F;
  projectile.LookTowards = false;
  // The 2 passed here is the distance scale, the value DistanceScale gave above. It stretches the
  // curve's time and also raises the height: 1 from the constant curve times 1.5 times 2 is 3,
  // still held at landing.
  const int frames = field.RunFrames(
      projectile.Launch(generic::Ref<platform::Node>(&ball),
                        generic::Ref<platform::Node>(&field.source->CardTransform()),
                        generic::Ref<platform::Node>(&field.target->CardTransform()), 0, 2, false),
      1000, 0.05);
  EXPECT_NEAR(frames, 20, 1);  // 0.5 s of curve at twice the time: a second
  EXPECT_NEAR(ball.Position().x, 25, 1e-3);
  EXPECT_NEAR(ball.Position().y, 3, 1e-3);  // the height multiplier is 1.5 times the distance scale

  // A backward play has no way back: it asks to be given back at once.
  int released = 0;
  shot.CanBeReleased.Please(true, generic::Handler<>::Closure([&released] { ++released; }));
  field.RunFrames(shot.Play(BattlerActionEffectPlayParams(field.source, field.target, true, true, false)));
  EXPECT_EQ(released, 1);
}

TEST(BattlerProjectileEffectTest, AFinalOffsetTurnsOnceInTheTallLayout) {
  engine::OR::Setup(720, 1280, "");
  BattlerEffectProjectile projectile;
  projectile._finalOffset = {1, 0, 0};
  projectile.Init();
  // Init runs twice on purpose: the turn from x to z must be applied once, and a second quarter
  // turn would move the offset off the z axis again.
  projectile.Init();
  EXPECT_EQ(projectile._finalOffset, glm::vec3(0, 0, 1));
}

}  // namespace
}  // namespace orvik::features::battler
