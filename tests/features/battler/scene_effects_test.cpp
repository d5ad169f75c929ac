/*
 * Checks what a battle scene shows: hit and miss texts, effect instances taken from a pool, and a
 * card's shield and crash effects. SceneWorld builds a field with the own side at x -10 and the
 * opponent's at 10 around a centre at 0, and joins the scene to its runner, pool and location. The
 * scene tests ask for effects or texts and then read the scene's counts and nodes. The shield and
 * crash tests step routines by hand, a world frame first and MoveNext after it, so a state can be
 * read at a chosen moment.
 */
#include <gtest/gtest.h>

#include "action_fixture.h"
#include "engine/orientation/orientation.h"
#include "engine/pools/pool_manager.h"
#include "features/battler/card/battler_texts.h"
#include "features/battler/card/card_text.h"
#include "features/battler/effects/card_state_effects.h"
#include "features/battler/locations/battler_location.h"
#include "features/battler/scene/battler_scene_controller_base.h"
#include "generic/routines/routine.h"
#include "platform/templates/component_registry.h"
#include "platform/world/world_components.h"
#include "platform/world/world_text.h"

namespace orvik::features::battler {
namespace {

using testing::ActionWorld;

// The first text holds the damage and the second the limit change. Zero damage leaves the first
// text empty when the limit changed (0 and -150), but gives "0" when neither did, so the hit still
// shows something. An effect's mark is appended to the damage: Burn adds a sprite tag to -30,
// while Stun leaves -5 bare.
TEST(BattlerTextsTest, HitTextsCarryTheDamageTheLimitChangeAndTheEffectsMark) {
  struct Case {
    CardHit hit;
    std::string first, second;
    platform::Color secondColor;
  };
  const Case cases[] = {
      {{-120, 0, true, battle_engine::Effect::None}, "-120", "", battler_utils::buffColor},
      {{0, -150, false, battle_engine::Effect::None}, "", "-150", battler_utils::debuffColor},
      {{0, 0, true, battle_engine::Effect::None}, "0", "", battler_utils::buffColor},
      {{-30, 0, true, battle_engine::Effect::Burn},
       "-30<sprite=\"status_burn_c\" index=0>",
       "",
       battler_utils::buffColor},
      {{-5, 40, false, battle_engine::Effect::Stun}, "-5", "40", battler_utils::buffColor},
      {{-12500, -3000, true, battle_engine::Effect::None}, "-12500", "-3000", battler_utils::debuffColor},
  };
  for (const Case& c : cases) {
    const auto texts = battler_utils::MakeHitTexts(c.hit);
    EXPECT_EQ(texts.First, c.first);
    EXPECT_EQ(texts.Second, c.second);
    // The colour follows the sign of the limit change: 40 and 0 take the buff colour, -150 and
    // -3000 the debuff colour. Comparing red alone needs the two colours to differ in red.
    EXPECT_EQ(texts.SecondColor.r, c.secondColor.r);
  }
}

// A battle scene over one field, with a real pool and the runner of the action fixture.
class TestScene final : public BattlerSceneControllerBase {
 public:
  // The three pointers are borrowed and stay null until SceneWorld fills them, so the scene can't
  // be used before that.
  generic::IRoutineExecutor* executor = nullptr;
  engine::IPoolManager* pool = nullptr;
  IBattlerLocation* location = nullptr;
  bool skip = false;
  generic::IRoutineExecutor* RoutineExecutor() const override { return executor; }
  engine::IPoolManager* PoolManager() const override { return pool; }
  bool SkipEffects() const override { return skip; }
  void SetSkipEffects(bool value) override { skip = value; }
  IBattlerLocation* GetLocation() const override { return location; }
};

// The pointers lead to components that live in the scene graph: nothing here deletes them, and
// they must not be used once the world is gone.
struct SceneWorld : ActionWorld {
  // The host comes from the base, which is built before this member and destroyed after it, so the
  // pool has its world for its whole life.
  engine::PoolManager pool{&host.GetWorld()};
  TestScene* battle = nullptr;
  BattlerLocation* location = nullptr;
  BattlerCard* own = nullptr;
  BattlerCard* opponent = nullptr;

  SceneWorld() {
    // This runs again for each SceneWorld built in the process, so registering the same components
    // twice has to be harmless.
    platform::InstallWorldComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    platform::Node& field = scene->CreateRoot("Field");
    platform::Node& center = field.AddChild("Center");
    center.SetPosition({0, 0, 0});
    // The mount and the card point keep their default place under the side's node, so both stand
    // at the side's own x. An effect mounted on the opponent's side therefore starts from x 10
    // before any offset.
    auto side = [&center](const char* name, float x) -> BattlerLocationSide& {
      platform::Node& node = center.AddChild(name);
      node.SetPosition({x, 0, 0});
      auto& s = node.AddComponent<BattlerLocationSide>();
      s._effectMountpoint = generic::Ref<platform::Node>(&node.AddChild("Mount"));
      s._cardPoints.push_back({generic::Ref<platform::Node>(&node.AddChild("Point")), 1});
      return s;
    };
    auto& sides = field.AddComponent<BattlerLocationSides>();
    sides._ownSide = &side("Own", -10);
    sides._opponentSide = &side("Opponent", 10);
    location = &field.AddComponent<BattlerLocation>();
    location->_sides = &sides;
    battle = &scene->CreateRoot("Battle").AddComponent<TestScene>();
    battle->executor = &runner;
    battle->pool = &pool;
    battle->location = location;
    own = &MakeCard(0);
    opponent = &MakeCard(1);
  }

  // Makes a template whose instances are shifted from their side towards the centre by a fraction:
  // top applies on the opponent's side and bottom on the own side, as the positions in the first
  // scene test show. The template node is switched off so that it does not count as a live effect
  // itself.
  EffectTemplate SideEffect(MountPoint mount, float top, float bottom) {
    platform::Node& node = prototypes->AddChild("SideEffect");
    node.SetActive(false);
    auto& effect = node.AddComponent<BattlerActionSingleEffect>();
    effect._mountPoint = mount;
    auto& offset = node.AddComponent<SideEffectOffset>();
    offset._top = top;
    offset._bottom = bottom;
    // The effect reaches its offset through this pointer, so having both components on one node is
    // not relied on.
    effect._sideOffset = &offset;
    return EffectTemplate::Of(node);
  }
};

TEST(BattlerSceneControllerBaseTest, EffectsSitPartWayToTheCentreAndGoBackOnce) {
  // The orientation is shared by the whole process and not part of the world, so it is set before
  // the field is built. The positions expected below are those of the portrait layout.
  engine::OR::Setup(720, 1280, "");
  ASSERT_TRUE(engine::OR::Portrait());
  SceneWorld world;
  const EffectTemplate opposite = world.SideEffect(MountPoint::OppositeSide, 0.4F, 1.5F);

  // The own card's opposite side is at x 10, and 0.4 of the way to 0 leaves 6. For the opponent's
  // card the side is at -10 and the fraction 1.5; uncapped it would overshoot to 5.
  auto fromOwn = world.battle->GetActionEffectInstance(world.own, opposite);
  ASSERT_TRUE(fromOwn);
  // The opponent's side, 40% of the way to the centre.
  EXPECT_NEAR(fromOwn->OwnerNode().Position().x, 6.0F, 1e-4);
  auto fromOpponent = world.battle->GetActionEffectInstance(world.opponent, opposite);
  ASSERT_TRUE(fromOpponent);
  EXPECT_NEAR(fromOpponent->OwnerNode().Position().x, 0.0F, 1e-4);  // 1.5 is capped at the centre
  EXPECT_EQ(world.battle->Popped().at(generic::Ref<BattlerCard>(world.own)).size(), 1U);

  fromOwn->Release();
  // A second release must change nothing, or one instance could be given back to the pool twice.
  // The card keeps its entry in the map with an empty list, which is why at() still finds it.
  fromOwn->Release();
  EXPECT_TRUE(world.battle->Popped().at(generic::Ref<BattlerCard>(world.own)).empty());
  // Releasing switches the node off but does not destroy it, so the handle can still be read here.
  EXPECT_FALSE(fromOwn->OwnerNode().ActiveSelf());

  world.battle->skip = true;
  // With effects skipped the scene returns an empty handle, so callers have to test the result
  // before using it.
  EXPECT_FALSE(world.battle->GetActionEffectInstance(world.own, opposite));
}

// Skipping silences the hit and the cure, but a miss still gets its text.
TEST(BattlerSceneControllerBaseTest, WhileEffectsAreSkippedOnlyMissesRise) {
  SceneWorld world;
  platform::Node& text = world.prototypes->AddChild("Text");
  text.SetActive(false);
  auto& label = text.AddComponent<BattlerCardText>();
  label._text = &text.AddChild("Label").AddComponent<platform::WorldText>();
  world.battle->_text = &label;
  world.battle->_root = generic::Ref<platform::Node>(&world.scene->CreateRoot("Texts"));

  world.battle->skip = true;
  world.battle->CardHit(world.own, CardHit{-10, 0, true, battle_engine::Effect::None});
  world.battle->CardCure(world.own, 5);
  EXPECT_EQ(world.battle->ShownTextCount(), 0U);
  world.battle->CardMiss(world.own);
  EXPECT_EQ(world.battle->ShownTextCount(), 1U);
  // Forty frames of 0.05 are two seconds, longer than a text lasts, so the count must fall back to
  // zero.
  for (int i = 0; i < 40; ++i) world.Frame(0.05);
  EXPECT_EQ(world.battle->ShownTextCount(), 0U);
}

// A hit's number stands over the card's picture, in proportion to the card, and rises from there
// without leaving the frame: the status marks above the frame and the bar below it stay clear, at any
// card scale a field uses.
TEST(BattlerTextsTest, AHitsNumberRisesInsideTheCardsFrameAtEveryScale) {
  // A new world for each scale starts with no texts, so the count of one below belongs to this
  // hit.
  for (const float scale : {1.0F, 0.6F}) {
    SceneWorld world;
    platform::Node& text = world.prototypes->AddChild("Text");
    text.SetActive(false);
    auto& label = text.AddComponent<BattlerCardText>();
    label._pixelsPerSize = 12;
    label._text = &text.AddChild("Label").AddComponent<platform::WorldText>();
    world.battle->_text = &label;
    platform::Node& texts = world.scene->CreateRoot("Texts");
    world.battle->_root = generic::Ref<platform::Node>(&texts);
    // The scale must be set before the hit, because the number takes its size from the card.
    world.own->SetScale(false, scale, false);
    const float cardY = world.own->InitialPosition().y;
    // The frame reaches one unit above the card's position at full scale and 0.6 at the smaller
    // one.
    const float frameTop = cardY + 1.0F * scale;

    world.battle->CardHit(world.own, CardHit{-1080, 0, true, battle_engine::Effect::None});
    world.Frame(0.05);
    ASSERT_EQ(world.battle->ShownTextCount(), 1U) << scale;
    const BattlerCardText* shown = nullptr;
    for (auto* t : texts.GetComponentsInChildren<BattlerCardText>(platform::Search::IncludeInactive))
      shown = t;
    ASSERT_NE(shown, nullptr) << scale;
    // Style size over pixels per unit gives the height in world units: 0.6 at full scale, 0.36 at
    // 0.6. The node's position is taken as the text's middle, so half the height below it is the
    // bottom edge.
    const float height = shown->_text->Style().size / shown->_text->pixelsPerUnit;
    EXPECT_NEAR(height, 0.6F * scale, 1e-4) << "the number keeps to the card's proportions";
    const float bottom = shown->OwnerNode().Position().y - height / 2;
    EXPECT_GE(bottom, cardY - 0.5F * scale)
        << scale << ": the number stands over the picture, clear of the bar";
    EXPECT_LE(bottom + height, frameTop) << scale << ": and under the frame's top, clear of the marks";
    float last = bottom;
    for (int i = 0; i < 40; ++i) {
      world.Frame(0.05);
      // Once the text has faded its place means nothing, so the loop ends before reading it.
      if (world.battle->ShownTextCount() == 0) break;
      const float now = shown->OwnerNode().Position().y - height / 2;
      EXPECT_GE(now, last - 1e-5F) << "it only rises";
      EXPECT_LE(now + height, frameTop + 1e-4F) << scale << ": its rise stays inside the frame";
      last = now;
    }
    EXPECT_EQ(world.battle->ShownTextCount(), 0U) << "and fades";
  }
}

}  // namespace
}  // namespace orvik::features::battler

namespace orvik::features::battler {
namespace {

using testing::MakeSnapshot;

TEST(BattlerSceneControllerBaseTest, ClearingABattleGivesEveryInstanceBackAndStopsTheCardsEffects) {
  SceneWorld world;
  const EffectTemplate plain = world.SideEffect(MountPoint::Root, 0, 0);
  auto first = world.battle->GetActionEffectInstance(world.own, plain);
  auto second = world.battle->GetActionEffectInstance(world.opponent, plain);
  ASSERT_TRUE(first && second);
  // Stands in for a card effect that is still running when the battle ends. It captures nothing
  // and takes its count by value, so the routine does not depend on this lambda or on locals.
  auto longRun = [](int frames) -> generic::Steps {
    for (int i = 0; i < frames; ++i) co_yield generic::NextFrame();
  };
  world.executor->StartRoutine(longRun(100));
  const CardList cards{generic::Ref<BattlerCard>(world.own), generic::Ref<BattlerCard>(world.opponent)};
  world.battle->ClearAfterBattle(cards);
  EXPECT_FALSE(world.executor->Any());
  // Clearing removes the cards' entries as well, unlike a single release, which leaves an empty
  // list behind.
  EXPECT_TRUE(world.battle->Popped().empty());
  EXPECT_FALSE(first->OwnerNode().ActiveSelf());
  world.battle->ClearAfterBattle(cards);  // nothing left to do
  EXPECT_TRUE(world.battle->Popped().empty());
}

// The shield of the strong state, frame by frame at 20 frames a second.
TEST(BattlerCardStrongEffectTest, TheShieldStartsLoopsAndEndsInItsOwnTime) {
  ActionWorld world;
  platform::Node& node = world.scene->CreateRoot("Strong");
  auto& strong = node.AddComponent<BattlerCardStrongEffect>();
  strong._effectRoot = generic::Ref<platform::Node>(&node.AddChild("Shield"));
  strong._effectRoot->SetActive(false);
  // Time moves before the routine does, so each step sees the new frame. It stops early once the
  // routine ends, which lets callers pass a generous count.
  auto frames = [&world](generic::IRoutine& routine, int n) {
    for (int i = 0; i < n && !routine.IsFinished(); ++i) {
      world.Frame(0.05);
      routine.MoveNext();
    }
  };
  world.Frame(0.05);
  auto play = generic::Routine::Run(strong.Play(std::nullopt));
  EXPECT_EQ(strong.Current, StrongState::Stopped);  // the default half-second delay from rest
  // Eleven frames are 0.55 seconds, just past the half-second delay; the 17 after them, 0.85
  // seconds, carry the shield through its start into the loop.
  frames(*play, 11);
  EXPECT_EQ(strong.Current, StrongState::Start);
  EXPECT_TRUE(strong._effectRoot->ActiveSelf());
  frames(*play, 17);
  EXPECT_EQ(strong.Current, StrongState::Playing);
  auto again = generic::Routine::Run(strong.Play(0.0F));  // already looping: nothing
  EXPECT_TRUE(again->IsFinished());
  auto stop = generic::Routine::Run(strong.Stop());
  // It is the routine from Play that is stepped here, and it brings the shield to rest: Stop asks
  // for the end, and the running Play carries it out. Stop's own routine then needs a step or two
  // to notice.
  frames(*play, 60);
  EXPECT_EQ(strong.Current, StrongState::Stopped);
  EXPECT_FALSE(strong._effectRoot->ActiveSelf());
  frames(*stop, 2);
  EXPECT_TRUE(stop->IsFinished());

  // From its end the shield goes back into its loop without starting again.
  auto restart = generic::Routine::Run(strong.Play(0.0F));
  EXPECT_EQ(strong.Current, StrongState::Start);
  // The state is set by hand to reach the ending phase without waiting for it.
  strong.Current = StrongState::Finish;
  auto back = generic::Routine::Run(strong.Play(0.0F));
  EXPECT_EQ(strong.Current, StrongState::Playing);
  strong.ForceStop();
  EXPECT_EQ(strong.Current, StrongState::Stopped);
  // ForceStop changes the state at once but leaves both routines suspended; they must see the stop
  // and end by themselves.
  frames(*restart, 80);
  frames(*back, 80);
  EXPECT_TRUE(restart->IsFinished());
  EXPECT_TRUE(back->IsFinished());
}

TEST(BattlerCardCrashEffectTest, ACrashStoppedDuringItsDelayShowsNothing) {
  ActionWorld world;
  BattlerCard& card = world.MakeCard(0);
  card.SetData(MakeSnapshot(5, 10), nullptr, {SnapshotType::Animated, SnapshotType::Target});
  auto& crash = card.OwnerNode().AddChild("Crash").AddComponent<BattlerCardCrashEffect>();
  crash._delay = 0.3F;
  crash._effectRoot = generic::Ref<platform::Node>(&crash.OwnerNode().AddChild("Burst"));
  crash._effectRoot->SetActive(false);
  auto stopped = generic::Routine::Run(crash.Crash(generic::Ref<BattlerCard>(&card)));
  // The crash counts as playing from its first step, while the delay is still running, so Stop has
  // something to cancel.
  EXPECT_TRUE(crash.IsPlaying);
  crash.Stop();
  // Up to a second passes, well beyond the 0.3 delay, so a crash that ignored Stop would have
  // hidden the card by now.
  for (int i = 0; i < 20 && !stopped->IsFinished(); ++i) {
    world.Frame(0.05);
    stopped->MoveNext();
  }
  EXPECT_TRUE(stopped->IsFinished());
  EXPECT_TRUE(card.IsShown());
  EXPECT_FALSE(crash._effectRoot->ActiveSelf());

  // Not stopped: the card goes and the burst shows.
  world.RunFrames(crash.Crash(generic::Ref<BattlerCard>(&card)));
  EXPECT_FALSE(card.IsShown());
  EXPECT_TRUE(crash._effectRoot->ActiveSelf());
  EXPECT_FALSE(crash.IsPlaying);
}

// A card struck down stands at its last hit points only while the blow is on its way: the frame its
// shown hit points reach nothing, it falls, however long the crash's delay.
TEST(BattlerCardCrashEffectTest, ACardShowingNoHitPointsFallsAtOnce) {
  ActionWorld world;
  BattlerCard& card = world.MakeCard(0);
  card.SetData(MakeSnapshot(5, 10), nullptr, {SnapshotType::Animated, SnapshotType::Target});
  auto& crash = card.OwnerNode().AddChild("Crash").AddComponent<BattlerCardCrashEffect>();
  // The fall comes after five frames, 0.25 seconds, so a delay of two seconds cannot be what
  // causes it. No burst node is set, so the crash must also manage without one.
  crash._delay = 2.0F;
  auto falling = generic::Routine::Run(crash.Crash(generic::Ref<BattlerCard>(&card)));
  for (int i = 0; i < 4; ++i) {
    world.Frame(0.05);
    falling->MoveNext();
  }
  EXPECT_TRUE(card.IsShown()) << "still standing at 10 while the blow flies";
  card.SetData(MakeSnapshot(5, 0), nullptr, {SnapshotType::Animated, SnapshotType::Target});
  world.Frame(0.05);
  falling->MoveNext();
  EXPECT_FALSE(card.IsShown()) << "at 0 it leaves the field the same frame";
  // The card is hidden before the routine is done, so a few more frames are allowed for it to
  // finish.
  for (int i = 0; i < 5 && !falling->IsFinished(); ++i) {
    world.Frame(0.05);
    falling->MoveNext();
  }
  EXPECT_TRUE(falling->IsFinished());
}

}  // namespace
}  // namespace orvik::features::battler
