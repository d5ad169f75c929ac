/*
 * Checks the separate parts that an effect carries along: scale, random seeds, mirroring, screen
 * spans, material values and projectiles. Each test builds a Field with two cards, adds one part
 * to a new effect, lists it in the effect's parts and plays the effect, then reads the nodes or
 * components that the part changed. Most plays run to their end through RunFrames; the mirroring
 * test looks right after the first step. Orientation is shared between tests, so those that depend
 * on it set it before building their field, and those that leave portrait put it back.
 */
#include <gtest/gtest.h>

#include "action_fixture.h"
#include "engine/orientation/orientation.h"
#include "features/battler/effects/projectile_effects.h"
#include "features/battler/effects/separate_parts.h"
#include "features/battler/locations/battler_location.h"
#include "generic/routines/routine.h"
#include "platform/world/camera.h"
#include "platform/world/particle_system.h"
#include "platform/world/sprite_renderer.h"

namespace orvik::features::battler {
namespace {

using testing::ActionWorld;

// The cards and the effects' root belong to the scene; the pointers are borrowed and last as long
// as the world.
struct Field : ActionWorld {
  BattlerCard* source;
  BattlerCard* target;
  platform::Node* effects;
  Field() {
    source = &MakeCard(0);
    target = &MakeCard(1);
    effects = &scene->CreateRoot("Effects");
  }
  BattlerActionSingleEffect& Effect() {
    auto& effect = effects->AddChild("Effect").AddComponent<BattlerActionSingleEffect>();
    // No scene controller hands the effect out here, so it is marked as activated by hand before
    // it is played.
    effect.IsActivated = true;
    return effect;
  }
};

TEST(SepScaleNormalizerTest, UndoesTheChosenCardsScaleAndResetsOnlyAScaledObject) {
  struct Case {
    bool useTarget;
    float sourceScale;
    float targetScale;
    glm::vec3 before;
    glm::vec3 after;
  };
  // The object gets one over the chosen card's scale: 1/2 = 0.5 for the source, 1/4 = 0.25 for the
  // target. At card scale 1 an object at 0.5 goes back to 1, but one whose x is already 1 keeps
  // even its uneven y of 2.
  const Case cases[] = {
      {false, 2, 1, glm::vec3(1), glm::vec3(0.5F)},
      {true, 2, 4, glm::vec3(1), glm::vec3(0.25F)},
      {false, 1, 2, glm::vec3(0.5F), glm::vec3(1)},
      {false, 1, 2, glm::vec3(1, 2, 1), glm::vec3(1, 2, 1)},  // x already 1: left alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sourceScale);
    Field field;
    field.source->Scale = c.sourceScale;
    field.target->Scale = c.targetScale;
    auto& effect = field.Effect();
    platform::Node& obj = effect.OwnerNode().AddChild("Look");
    obj.SetLocalScale(c.before);
    auto& part = effect.OwnerNode().AddComponent<SepScaleNormalizer>();
    part._obj = generic::Ref<platform::Node>(&obj);
    part._useTarget = c.useTarget;
    // The effect reaches the part through this list, so a part that is merely added to the node
    // must be entered here too.
    effect._parts.emplace_back(&part);
    field.RunFrames(
        effect.Play(BattlerActionEffectPlayParams(field.source, field.target, false, true, false)));
    // Exact comparison works because 0.5 and 0.25 have exact binary forms; a card scale such as 3
    // would need a tolerance.
    EXPECT_EQ(obj.LocalScale(), c.after);
  }
}

TEST(SeparateParticlesSetterTest, EveryPlayGivesAGroupOneNewSeedAndAnEmptyGroupDrawsNone) {
  Field field;
  auto& effect = field.Effect();
  auto& a = effect.OwnerNode().AddChild("A").AddComponent<platform::ParticleSystem>();
  auto& b = effect.OwnerNode().AddChild("B").AddComponent<platform::ParticleSystem>();
  auto& c = effect.OwnerNode().AddChild("C").AddComponent<platform::ParticleSystem>();
  auto& part = effect.OwnerNode().AddComponent<SeparateParticlesSetter>();
  // Three groups with the middle one left empty: a and b share a group and so a seed, and c is
  // alone in the last.
  part._sameRandomSystems.resize(3);
  part._sameRandomSystems[0]._systems = {generic::Ref<platform::ParticleSystem>(&a),
                                         generic::Ref<platform::ParticleSystem>(&b)};
  part._sameRandomSystems[2]._systems = {generic::Ref<platform::ParticleSystem>(&c)};
  effect._parts.emplace_back(&part);

  // The empty group between the two draws nothing: the third group's seed is the second draw.
  generic::random_utils::SetSeed(7);
  // Repeats the part's own draws to learn the expected seeds, so the range and the added one must
  // match the part's exactly. With draws from zero up, the added one keeps a seed from being 0.
  const auto first = static_cast<std::uint32_t>(generic::random_utils::Next(2147483646) + 1);
  const auto second = static_cast<std::uint32_t>(generic::random_utils::Next(2147483646) + 1);
  // Seeding again rewinds the sequence, so the play draws the same two numbers. A draw spent on
  // the empty group would give c the third one instead.
  generic::random_utils::SetSeed(7);
  field.RunFrames(effect.Play(BattlerActionEffectPlayParams(field.source, nullptr, false, true, false)));
  EXPECT_EQ(a.randomSeed, first);
  EXPECT_EQ(b.randomSeed, first);
  EXPECT_EQ(c.randomSeed, second);
  EXPECT_NE(a.randomSeed, 0U);
  field.RunFrames(effect.Play(BattlerActionEffectPlayParams(field.source, nullptr, false, true, false)));
  EXPECT_NE(a.randomSeed, first) << "each play draws again";
  EXPECT_EQ(a.randomSeed, b.randomSeed);
}

TEST(SeparateRotateToTopTest, MirrorsByTheCardsPlacesTheMirroredSideAndTheLayoutAtOnce) {
  struct Case {
    bool landscape;
    glm::vec3 targetAt;
    bool mirroredParent;
    bool onTarget;
    bool lookingOnCaster;
    float x;
  };
  // The first row is the plain case, and the next three each change one condition and flip x to
  // -1. On the wide layout the target's x takes over from its z: -5 mirrors and 5 does not.
  const Case cases[] = {
      {false, {0, 0, 5}, false, false, false, 1},   // the target stands above the source
      {false, {0, 0, 5}, true, false, false, -1},   // the source's side is mirrored
      {false, {0, 0, 5}, false, true, false, -1},   // played on the target, which stands above
      {false, {0, 0, 5}, false, false, true, -1},   // the effect looks at the caster
      {true, {-5, 0, 0}, false, false, false, -1},  // wide layout: x decides
      {true, {5, 0, 0}, false, false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.landscape << c.mirroredParent << c.onTarget << c.lookingOnCaster);
    if (c.landscape) {
      engine::OR::Setup(1280, 720, "");
    } else {
      engine::OR::Setup(720, 1280, "");
    }
    Field field;
    field.target->OwnerNode().SetPosition(c.targetAt);
    // A side is mirrored by a negative x scale on a parent, so the part has to take the source's
    // ancestors into account and not just its own scale.
    if (c.mirroredParent) {
      platform::Node& side = field.scene->CreateRoot("Side");
      side.SetLocalScale({-1, 1, 1});
      field.source->OwnerNode().SetParent(&side, false);
    }
    auto& effect = field.Effect();
    if (c.lookingOnCaster) {
      // A look-at entry for the casting card is what makes the effect count as looking at the
      // caster.
      effect._lookAtObjs.push_back(LookRotations{LookAt::CastCard, false, {}});
    }
    platform::Node& obj = effect.OwnerNode().AddChild("Arrow");
    auto& part = effect.OwnerNode().AddComponent<SeparateRotateToTop>();
    // Set in every row, so the rows without such an entry also show that the flag alone does not
    // flip anything.
    part._inverseIfLookingOnCaster = true;
    part._targets.emplace_back(&obj);
    effect._parts.emplace_back(&part);
    // Running the routine takes its first step at once, and no frame follows. The scale must be
    // right by then, or the arrow would be drawn the wrong way round for a frame.
    auto routine = generic::Routine::Run(
        effect.Play(BattlerActionEffectPlayParams(field.source, field.target, false, true, c.onTarget)));
    EXPECT_EQ(obj.LocalScale(), glm::vec3(c.x, 1, 1)) << "set before the first frame";
  }
  // The checks in the loop do not end the test when they fail, so portrait is restored for later
  // tests either way.
  engine::OR::Setup(720, 1280, "");
}

TEST(SeparateScalingTest, SpansTheSmallerScreenSideAndDoesNothingWithoutItsPointCameraOrObjects) {
  struct Case {
    bool landscape;
    SeparateScalingPoints point;
    bool camera;
    float landscapeFactor;
    float scale;
  };
  // An orthographic camera of half height 5 sees 10 units up: on a 720 by 1280 screen 5.625 across,
  // the smaller side; on the wide layout's 1280 by 720 the 10 up are the smaller side.
  const Case cases[] = {
      {false, SeparateScalingPoints::SmallerScreenSide, true, 50, 5.625F * 0.2F},
      {true, SeparateScalingPoints::SmallerScreenSide, true, 0, 10 * 0.2F},
      {true, SeparateScalingPoints::SmallerScreenSide, true, 50, 10 * 0.5F},
      {false, SeparateScalingPoints::None, true, 0, 3},
      {false, SeparateScalingPoints::SmallerScreenSide, false, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.landscape << static_cast<int>(c.point) << c.camera);
    engine::OR::Setup(c.landscape ? 1280 : 720, c.landscape ? 720 : 1280, "");
    Field field;
    if (c.camera) {
      platform::Node& eye = field.scene->CreateRoot("Camera");
      // The part is given no camera and finds it by this tag, so without the tagged node it has
      // nothing to measure.
      eye.SetTag("BattlerCamera");
      eye.SetPosition({0, 20, 0});
      auto& camera = eye.AddComponent<platform::Camera>();
      camera.orthographic = true;
      // The camera's screen size is separate from the orientation set above, and the two have to
      // agree for the span to fit the layout.
      camera.SetScreenSize(c.landscape ? glm::vec2(1280, 720) : glm::vec2(720, 1280));
    }
    auto& effect = field.Effect();
    platform::Node& obj = effect.OwnerNode().AddChild("Wave");
    // Starting at 3, a size none of the computed spans gives, makes an untouched object easy to
    // tell from a scaled one.
    obj.SetLocalScale(glm::vec3(3));
    auto& part = effect.OwnerNode().AddComponent<SeparateScaling>();
    part._scalePoint = c.point;
    part._factor = 20;
    part._landscapeOrientationFactor = c.landscapeFactor;
    part._objects.emplace_back(&obj);
    effect._parts.emplace_back(&part);
    field.RunFrames(effect.Play(BattlerActionEffectPlayParams(field.source, nullptr, false, true, false)));
    EXPECT_NEAR(obj.LocalScale().x, c.scale, 1e-3);
  }
  engine::OR::Setup(720, 1280, "");
}

// A location reduced to its ground object, which it borrows. It offers no mount point, so an
// effect that needs one can't be played against it.
struct Ground final : IBattlerLocation {
  platform::Node* object;
  explicit Ground(platform::Node& node) : object(&node) {}
  platform::Node* GetEffectMountpoint(MountPoint, const BattlerCard&) override { return nullptr; }
  bool IsCardAtOwnSide(const BattlerCard&) const override { return true; }
  platform::Node& LocationObject() const override { return *object; }
};

TEST(SeparateStretchingTest, SpansTheFieldFromTheScreenEdgeNearerTheActingCard) {
  engine::OR::Setup(720, 1280, "");
  // A card at z -3 is nearer the bottom edge and one at 3 nearer the top, so the beam must start
  // at -5 or 5. The None row leaves the beam as it was.
  for (const auto& [points, sourceZ] : {std::pair{SeparateStretchingPoints::ScreenSides, -3.0F},
                                        std::pair{SeparateStretchingPoints::ScreenSides, 3.0F},
                                        std::pair{SeparateStretchingPoints::None, 3.0F}}) {
    SCOPED_TRACE(sourceZ);
    Field field;
    platform::Node& floor = field.scene->CreateRoot("Floor");
    floor.SetPosition({0, 1, 0});
    Ground ground(floor);
    // The card keeps a reference to the local ground, which therefore has to live until the play
    // is over.
    field.source->GetLocationFunc = [&ground]() -> IBattlerLocation* { return &ground; };
    field.source->OwnerNode().SetPosition({0, 1, sourceZ});
    // An orthographic camera looking straight down sees 5.625 across and 10 from the bottom edge to
    // the top.
    platform::Node& eye = field.scene->CreateRoot("Camera");
    eye.SetTag("BattlerCamera");
    eye.SetPosition({0, 20, 0});
    // Looking straight down, the camera needs an up vector other than its line of sight; z makes
    // the top of the screen lie towards positive z.
    eye.LookAt({0, 0, 0}, {0, 0, 1});
    auto& camera = eye.AddComponent<platform::Camera>();
    camera.orthographic = true;
    camera.SetScreenSize({720, 1280});
    auto& effect = field.Effect();
    platform::Node& obj = effect.OwnerNode().AddChild("Beam");
    obj.SetLocalScale({1, 2, 1});
    auto& part = effect.OwnerNode().AddComponent<SeparateStretching>();
    part._stretchPoints = points;
    part._objects.emplace_back(&obj);
    effect._parts.emplace_back(&part);
    field.RunFrames(effect.Play(BattlerActionEffectPlayParams(field.source, nullptr, false, true, false)));
    if (points == SeparateStretchingPoints::None) {
      EXPECT_EQ(obj.LocalScale(), glm::vec3(1, 2, 1));
      EXPECT_EQ(obj.Position(), glm::vec3(0));
      continue;
    }
    EXPECT_NEAR(obj.Position().y, 1, 1e-3);
    EXPECT_NEAR(obj.Position().z, sourceZ > 0 ? 5 : -5, 1e-3);
    // Ten units of field answer to one unit of scale: 5.625 across gives 0.5625, and 10 along
    // gives 1. The y scale of 2 is kept, since the beam is stretched in the ground plane alone.
    EXPECT_NEAR(obj.LocalScale().x, 0.5625F, 1e-3);
    EXPECT_NEAR(obj.LocalScale().y, 2, 1e-3);
    EXPECT_NEAR(obj.LocalScale().z, 1, 1e-3);
  }
}

// The point's local (2, 3, 4) under an effect at x 1 becomes (3, 3, 4) in the world, and w is 0.
// Passing on the local position would give an x of 2.
TEST(SeparateSetPosToMaterialTest, TheObjectsWorldPositionReachesTheRenderersOwnMaterial) {
  Field field;
  auto& effect = field.Effect();
  effect.OwnerNode().SetPosition({1, 0, 0});
  platform::Node& point = effect.OwnerNode().AddChild("Point");
  point.SetLocalPosition({2, 3, 4});
  auto& sprite = effect.OwnerNode().AddChild("Glow").AddComponent<platform::SpriteRenderer>();
  auto& part = effect.OwnerNode().AddComponent<SeparateSetPosToMaterial>();
  part._transform = generic::Ref<platform::Node>(&point);
  part._propertyNm = "_Center";
  part._target = generic::Ref<platform::WorldRenderable>(&sprite);
  effect._parts.emplace_back(&part);
  field.RunFrames(effect.Play(BattlerActionEffectPlayParams(field.source, nullptr, false, true, false)));
  const auto* value = sprite.GetMaterial().Find(platform::Material::PropertyId("_Center"));
  // Find gives null when the property was not set, so the test must end here before the value is
  // read.
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(std::get<glm::vec4>(*value), glm::vec4(3, 3, 4, 0));
}

TEST(SeparateProjectileTest, FliesToTheTargetSlowerWithDistanceAndToItselfWithoutATarget) {
  for (const bool withTarget : {true, false}) {
    SCOPED_TRACE(withTarget);
    Field field;
    field.target->OwnerNode().SetPosition({25, 0, 0});
    auto& effect = field.Effect();
    platform::Node& ball = effect.OwnerNode().AddChild("Ball");
    auto& part = effect.OwnerNode().AddComponent<SeparateProjectile>();
    auto& projectile = part._projectiles.emplace_back();
    projectile.Root = generic::Ref<platform::Node>(&ball);
    // The curve reaches its end after half a second, which is ten frames of 0.05. That is the
    // whole flight when the distance plays no part.
    projectile.ReachCurve = platform::Curve::Linear(0, 0, 0.5F, 1);
    projectile.LookTowards = false;
    part._distanceDependentDuration = withTarget;
    // The factor is set in both runs but changes the length only in the run with
    // distance-dependent duration.
    part._distanceFactor = 0.8F;
    effect._parts.emplace_back(&part);
    // RunFrames returns how many frames the play took, so the count measures the flight time; one
    // frame of leeway covers the first and last steps.
    const int frames = field.RunFrames(effect.Play(BattlerActionEffectPlayParams(
        field.source, withTarget ? field.target : nullptr, false, true, false)));
    if (withTarget) {
      EXPECT_NEAR(frames, 20, 1);  // 25 units at 0.8: twice the curve's half second
      EXPECT_NEAR(ball.Position().x, 25, 1e-3);
    } else {
      EXPECT_NEAR(frames, 10, 1);  // its own length
      EXPECT_NEAR(ball.Position().x, 0, 1e-3);
    }
  }
}

}  // namespace
}  // namespace orvik::features::battler
