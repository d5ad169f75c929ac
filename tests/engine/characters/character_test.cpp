/*
 * Builds a small goblin with an animator and follows it through spawning, hits, running and
 * attacks. State names drive the setup: CharacterStates finds the actions by names such as "Hit"
 * and "Hit1", while the behaviours attached to the states report the current action back. The
 * fixture keeps the prototype in a hidden scene, and the tests spawn copies of it. Frame()
 * advances the manual clock and the world together, so animations and timers run without real
 * waiting.
 */
#include <gtest/gtest.h>

#include "engine/characters/character_animation.h"
#include "engine/characters/character_states.h"
#include "generic/random/random.h"
#include "generic/routines/routine_clock.h"
#include "platform/animation/animator.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"

namespace orvik::engine {
namespace {

using platform::AnimatorController;
using platform::AnimatorHash;
using platform::AnimatorParameterType;
using platform::Node;

// Makes a controller in which a hit can start from any state and falls back to idle, and a bool
// switches between idle and running. There are no walk or attack states, which the tests rely on.
std::shared_ptr<AnimatorController> Goblin() {
  auto c = std::make_shared<AnimatorController>();
  auto labelled = [](const char* label, ActionType action) {
    return std::vector<std::shared_ptr<platform::StateMachineBehaviour>>{
        std::make_shared<AnimatorBehaviour>(label, action, 0)};
  };
  c->states.push_back(
      {.name = "Battleidle", .length = 1, .loop = true, .behaviours = labelled("idle", ActionType::Idle)});
  // Each hit lasts 0.5 seconds and leaves for idle at its end, as an exitTime of 1.0 is the full
  // length.
  for (const char* hit : {"Hit", "Hit1", "Hit2", "Hit3"}) {
    c->states.push_back({.name = hit,
                         .length = 0.5f,
                         .transitions = {{.to = "Battleidle", .exitTime = 1.0f}},
                         .behaviours = labelled("hit", ActionType::Hit)});
  }
  c->states.push_back(
      {.name = "Run", .length = 1, .loop = true, .behaviours = labelled("run", ActionType::Run)});
  c->states.push_back({.name = "Taunt", .length = 1});
  c->states.push_back({.name = "Taunt1", .length = 1});
  // The indexes follow the order of the push_back calls: 0 is Battleidle, 1 to 4 are the hits and
  // 5 is Run. A state added earlier in the list would shift them.
  c->states[0].transitions.push_back({.to = "Run", .conditions = {{"run", true}}});
  c->states[5].transitions.push_back({.to = "Battleidle", .conditions = {{"run", false}}});
  // The trigger leads to Hit1 whatever number hit_num holds, so a test can name the state it
  // expects.
  c->anyState.push_back({.to = "Hit1", .conditions = {{"hit_t"}}});
  c->parameters = {{"hit_t", AnimatorParameterType::Trigger},
                   {"hit_num", AnimatorParameterType::Int},
                   {"run", AnimatorParameterType::Bool},
                   {"taunt_num", AnimatorParameterType::Int}};
  return c;
}

class CharacterTest : public ::testing::Test {
 protected:
  // Runs once for the suite, since the component registry and the controller names are shared by
  // all its tests.
  static void SetUpTestSuite() {
    InstallCharacterComponents(platform::ComponentRegistry::Global());
    AnimatorController::Register("test/goblin", Goblin());
  }
  void SetUp() override {
    generic::SetRoutineClock(&clock);
    // A fixed seed makes the random variants the same on each run.
    generic::random_utils::SetSeed(7);
    Node& goblin = prototypes.CreateRoot("Goblin");
    // Stays inactive until the controller name and both references are set, so that the components
    // don't wake half configured.
    goblin.SetActive(false);
    Node& body = goblin.AddChild("Body");
    body.AddComponent<platform::Animator>().controllerName = "test/goblin";
    auto& events = body.AddComponent<AnimatorEvents>();
    goblin.AddComponent<CharacterAnimationController>().animatorEvents =
        generic::Ref<AnimatorEvents>(&events);
    goblin.AddChild("Shadow");
    goblin.GetComponent<CharacterAnimationController>()->shadow = generic::Ref<Node>(goblin.Find("Shadow"));
    goblin.SetActive(true);
    original = &goblin;
  }
  void TearDown() override { generic::SetRoutineClock(nullptr); }
  // Clock and delta are set before anything runs, so the starts, the updates and the routines of
  // one frame agree on the time.
  void Frame(double delta = 0.1) {
    clock.Advance(delta);
    time.delta = delta;
    world.RunStarts();
    world.RunUpdate(time);
    world.Routines().Step();
    world.EndOfFrame();
  }

  generic::ManualRoutineClock clock;
  platform::World world;
  // Needs `world` to exist already, so it has to stay below it.
  platform::Scene& prototypes = world.CreateHiddenScene("prototypes");
  Node* original = nullptr;
  platform::FrameTime time;
};

TEST_F(CharacterTest, StatesFoundByTheNamingConvention) {
  CharacterAnimationController* goblin = CharacterAnimationController::Spawn(original);
  ASSERT_NE(goblin, nullptr);
  CharacterStates& states = *goblin->States();
  EXPECT_EQ(states.Title(), "Body");
  EXPECT_EQ(states.Pack(ActionType::Hit)->Value, AnimatorHash("Hit"));
  // The plain "Hit" is the pack's single value; Hit1 to Hit3 are its numbered variants.
  EXPECT_EQ(states.Pack(ActionType::Hit)->Values.size(), 3u);
  // Holds the number of variants and the hash of the parameter that picks one, here 3 and
  // "hit_num".
  EXPECT_EQ(states.ActionCountKey().at(ActionType::Hit), std::make_pair(3, AnimatorHash("hit_num")));
  EXPECT_EQ(states.ActionCountKey().at(ActionType::Taunt).first, 1) << "one numbered taunt is no choice";
  EXPECT_FALSE(states.RandomizeAction(ActionType::Taunt, false));
  EXPECT_EQ(states.GetStateCount(ActionType::Attack), 0);
  EXPECT_TRUE(states.HasState(ActionType::Idle));
  EXPECT_FALSE(states.CheckBool(ActionType::Walk));
  std::int32_t last = 0;
  // Twenty draws from three variants make a repeat very likely if the last one were not excluded.
  for (int i = 0; i < 20; ++i) {
    std::int32_t next = states.Pack(ActionType::Hit)->GetRandValue();
    EXPECT_NE(next, last) << "never the variant chosen just before";
    last = next;
  }
}

TEST_F(CharacterTest, ACharacterGoesThroughItsAnimationStates) {
  CharacterAnimationController* goblin = CharacterAnimationController::Spawn(original);
  ASSERT_NE(goblin, nullptr);
  std::vector<ActionType> actions;
  // Set before the first Frame(), so that the first change to idle is logged as well.
  goblin->OnSetAction = [&](ActionType action) { actions.push_back(action); };
  platform::Animator& animator = *goblin->States()->Animator();
  Frame();
  EXPECT_EQ(goblin->CurrentAction(), ActionType::Idle);

  EXPECT_TRUE(goblin->PlayHit(false, false));
  // PlayHit only asks for the hit; the animator changes state during the next frame.
  Frame();
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Hit1"));
  EXPECT_EQ(goblin->CurrentAction(), ActionType::Hit);
  EXPECT_EQ(goblin->PrevAction(), ActionType::Idle);
  std::int32_t variant = animator.GetInteger(AnimatorHash("hit_num"));
  // The parameter counts from 0, so three variants give 0 to 2.
  EXPECT_GE(variant, 0);
  EXPECT_LT(variant, 3);
  // Six frames of 0.1 seconds outlast the hit of 0.5.
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(goblin->CurrentAction(), ActionType::Idle) << "the hit ends back in idle";

  EXPECT_TRUE(goblin->SetRunning(true, true)) << "no walk states, so it runs";
  Frame();
  EXPECT_EQ(goblin->CurrentAction(), ActionType::Run);
  EXPECT_TRUE(goblin->IsRunning());
  goblin->SetRunning(false, false);
  Frame();
  EXPECT_EQ(goblin->CurrentAction(), ActionType::Idle);
  // Each change is reported once and in order, and the frames spent inside a state add nothing.
  EXPECT_EQ(actions, (std::vector<ActionType>{ActionType::Idle, ActionType::Hit, ActionType::Idle,
                                              ActionType::Run, ActionType::Idle}));

  EXPECT_TRUE(goblin->States()->PlayState(ActionType::Hit, false, true));
  // Going from index 0 to 1 before the choice gives Hit2, not Hit1.
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Hit2")) << "the index advances before use";
  // This way of playing enters the state slightly past its start, not at 0.
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.01f);
  goblin->ToggleShadow(false);
  EXPECT_FALSE(goblin->shadow.Get()->ActiveSelf());
}

TEST_F(CharacterTest, WithoutAttackStatesATimerStandsInForTheHits) {
  CharacterAnimationController* goblin = CharacterAnimationController::Spawn(original);
  int hits = 0;
  goblin->AttackHitEvent = [&](const std::string& key) {
    EXPECT_EQ(key, "");
    ++hits;
  };
  goblin->SetAttacking(true, false);
  // The repeated call must not start a second timer, which would add hits of its own to the count
  // below.
  goblin->SetAttacking(true, false);
  EXPECT_TRUE(goblin->IsTestAttacking());
  // 25 frames are 2.5 seconds, in which two hits fall due.
  for (int i = 0; i < 25; ++i) Frame();
  EXPECT_EQ(hits, 2);
  goblin->SetAttacking(false, false);
  // Another 1.5 seconds without a new hit show that the timer has really stopped.
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_EQ(hits, 2);
  EXPECT_FALSE(goblin->IsTestAttacking());
}

TEST_F(CharacterTest, SpawningATemplateWithoutAControllerLeavesNothing) {
  Node& plain = prototypes.CreateRoot("Plain");
  std::size_t before = world.ActiveScene().RootCount();
  EXPECT_EQ(CharacterAnimationController::Spawn(&plain), nullptr);
  // An equal root count shows that no copy of the template stays behind in the active scene.
  EXPECT_EQ(world.ActiveScene().RootCount(), before);
  EXPECT_EQ(CharacterAnimationController::Spawn(nullptr), nullptr);
}

TEST(CharacterSounds, TitlesAndShuffleBag) {
  EXPECT_EQ(CharacterSoundEffects::GetSoundTitle(ActionType::Hit, "goblin"), "sound_obj_goblin_hit");
  // The title's ending is not always the action's name: Attack gives "meleeattack" and Disable
  // gives "death".
  EXPECT_EQ(CharacterSoundEffects::GetSoundTitle(ActionType::Attack, "goblin"),
            "sound_obj_goblin_meleeattack");
  EXPECT_EQ(CharacterSoundEffects::GetSoundTitle(ActionType::Disable, "goblin"), "sound_obj_goblin_death");
  std::set<std::int32_t> used;
  std::set<std::int32_t> seen;
  // No value is -1, so the first draw has nothing to avoid.
  std::int32_t last = -1;
  // `used` keeps what was drawn, so three draws out of three give 0, 1 and 2 in some order.
  for (int i = 0; i < 3; ++i) seen.insert(last = CharacterAnimationController::GetNextRndVal(used, last, 3));
  EXPECT_EQ(seen, (std::set<std::int32_t>{0, 1, 2}));
  // The bag is used up, so it starts afresh with this draw as its only entry. The value drawn last
  // is still avoided, so no sound plays twice in a row across the refill.
  std::int32_t fourth = CharacterAnimationController::GetNextRndVal(used, last, 3);
  EXPECT_NE(fourth, last);
  EXPECT_EQ(used, (std::set<std::int32_t>{fourth}));
  // With a single value a repeat can't be avoided, so 0 follows 0.
  EXPECT_EQ(CharacterAnimationController::GetNextRndVal(used, 0, 1), 0);
}

}  // namespace
}  // namespace orvik::engine
