/*
 * Checks a single tower character on a node tree built by hand, with no template or game around
 * it. Its routines are stepped by a frame helper, so their lengths are counted in frames of a
 * sixtieth of a second. Starting a routine runs it up to its first wait, and several checks rely
 * on seeing its effects before any step is taken. Frame counts allow a difference of one, because
 * summed float steps may reach a duration a frame early or late.
 */
#include <gtest/gtest.h>

#include "engine/fx/prefab_fx.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/support/frames.h"
#include "onboarding/tower/tower_character.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/world/world_components.h"
#include "platform/world/world_text.h"
#include "ui/scene/monster_animation_controller.h"

namespace orvik::onboarding {
namespace {

// A character with two looks under a pivot, its two counter labels, a dust effect and a part that
// drops off when it is beaten.
class TowerCharacterTest : public ::testing::Test {
 protected:
  // Does by hand what a template would: the parts are nodes below the root, and the character is
  // given references to them through its fields. Init is left to the tests, since each needs
  // another type or counter.
  void SetUp() override {
    engine::InstallEngineComponents(platform::ComponentRegistry::Global());
    platform::InstallWorldComponents();
    InstallTinyClickerComponents(platform::ComponentRegistry::Global());
    scene = &host.GetWorld().CreateScene("Tower");
    root = &scene->CreateRoot("Skeleton");
    character = &root->AddComponent<TowerCharacter>();
    platform::Node& pivot = root->AddChild("Pivot");
    // The order fixes the variant numbers: Plain is 0 and Armoured is 1.
    for (const char* name : {"Plain", "Armoured"})
      character->_controllers.emplace_back(
          &pivot.AddChild(name).AddComponent<ui::scene::MonsterAnimationController>());
    counter = &root->AddChild("Counter").AddComponent<platform::WorldText>();
    blink = &root->AddChild("Blink").AddComponent<platform::WorldText>();
    character->_counterText = counter;
    character->_counterBlink = blink;
    dust = &root->AddChild("ground_dust").AddComponent<engine::PrefabFX>();
    character->_otherEffects.emplace_back(dust);
    helmet = &root->AddChild("Helmet");
    character->_disabled.emplace_back(helmet);
    // The fall test depends on this height: half of it, 1, is how far the pivot is raised for the
    // spin.
    character->_height = 2;
  }

  platform::HeadlessHost host;
  testing::Frames frames;
  platform::Scene* scene = nullptr;
  platform::Node* root = nullptr;
  TowerCharacter* character = nullptr;
  platform::WorldText* counter = nullptr;
  platform::WorldText* blink = nullptr;
  engine::PrefabFX* dust = nullptr;
  platform::Node* helmet = nullptr;
};

TEST_F(TowerCharacterTest, InitShowsTheCounterAndPicksALookVariant) {
  // 14 is the starting counter and 1 the look, hence the second controller below.
  character->Init(TowerCharacterData::Opponent(2, 14, 1, 0.2F));
  EXPECT_EQ(character->Type, TowerCharacterType::Opponent);
  EXPECT_EQ(character->State(), TowerCharacterState::Idle);
  EXPECT_EQ(character->Controller(), character->_controllers[1].Get());
  EXPECT_FALSE(character->_controllers[0]->OwnerNode().ActiveSelf());
  EXPECT_TRUE(character->_controllers[1]->OwnerNode().ActiveSelf());
  EXPECT_EQ(counter->Text(), "14");
  EXPECT_TRUE(counter->OwnerNode().ActiveSelf());
  EXPECT_FALSE(blink->OwnerNode().ActiveSelf());
  EXPECT_GT(counter->SortingOrder(), 0) << "counters stand in front of the scene";

  // Zero hides the label, and the next number above zero has to bring it back.
  character->SetCounter(0);
  EXPECT_FALSE(counter->OwnerNode().ActiveSelf()) << "nothing left: no counter";
  character->SetCounter(29);
  EXPECT_TRUE(counter->OwnerNode().ActiveSelf());
  EXPECT_EQ(blink->Text(), "29") << "both labels carry the latest number";

  // With two looks, 0 and 1 are valid, and a number outside that range falls back to 0. The first
  // case starts from look 1, so it shows that the fallback really switches.
  for (int beyond : {2, 7, -1}) {
    character->SetVariant(beyond);
    EXPECT_EQ(character->Controller(), character->_controllers[0].Get()) << beyond;
  }
  // Passing false changes the stored starting value but leaves the current 29 alone; the reset
  // then copies the 5 over.
  character->SetInitCounter(5, false);
  EXPECT_EQ(character->GetCounter(), 29);
  character->ResetCharacter();
  EXPECT_EQ(character->GetCounter(), 5);
}

TEST_F(TowerCharacterTest, ADefeatDropsItsPartsAndAResetBringsItBack) {
  character->Init(TowerCharacterType::Opponent, 8, 0);
  // The state and the dropped part change as soon as the routine starts, before its first wait.
  auto defeat = frames.Start(character->DisableRoutine());
  EXPECT_EQ(character->State(), TowerCharacterState::Disabled);
  EXPECT_FALSE(helmet->ActiveSelf());
  EXPECT_NEAR(frames.RunToEnd(*defeat), 60, 1) << "a second of real time";
  // Counter and active flag are spoiled on purpose, so the reset has to restore them along with
  // the state. The 8 it returns to comes from Init, not from the last counter set.
  character->SetCounter(0);
  root->SetActive(false);
  character->ResetCharacter();
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(character->State(), TowerCharacterState::Idle);
  EXPECT_EQ(character->GetCounter(), 8);

  // Without controllers the death and the trigger reset are skipped.
  platform::Node& bare = scene->CreateRoot("Bare");
  auto& plain = bare.AddComponent<TowerCharacter>();
  // Look 3 does not exist here, as the list of controllers is empty; the controller stays null and
  // nothing may dereference it.
  plain.Init(TowerCharacterType::Target, 0, 3);
  plain.Disable();
  plain.Enable();
  plain.Randomize(1);
  EXPECT_EQ(plain.Controller(), nullptr);
  EXPECT_EQ(plain.State(), TowerCharacterState::Idle);
}

TEST_F(TowerCharacterTest, EffectsPlayByNameAndAttacksLastTheirDuration) {
  character->Init(TowerCharacterType::Player, 5, 0);
  // Switched off first, so that finding it active later proves the effect was played.
  dust->OwnerNode().SetActive(false);
  // An unknown name ends the routine at once instead of failing.
  auto missing = frames.Start(character->PlayEffect("no such dust", 0));
  EXPECT_TRUE(missing->IsFinished());
  auto now = frames.Start(character->PlayEffect("ground_dust", 0));
  EXPECT_TRUE(now->IsFinished()) << "no delay: played in the same frame";
  EXPECT_TRUE(dust->OwnerNode().ActiveSelf());
  // Half a second is 30 frames.
  auto later = frames.Start(character->WaitAndPlay(dust, 0.5F));
  EXPECT_NEAR(frames.RunToEnd(*later), 30, 1);

  // A spawned effect becomes a new root of the scene, added last, so the old count is its index.
  // The character's own dust is not the node that is placed.
  std::size_t before = scene->RootCount();
  auto spawn = frames.Start(character->SpawnEffect("ground_dust", {3, 1, 0}, 0));
  EXPECT_TRUE(spawn->IsFinished());
  ASSERT_EQ(scene->RootCount(), before + 1);
  EXPECT_EQ(scene->RootAt(before).Position(), glm::vec3(3, 1, 0));

  // 0.5 seconds make 30 frames, and one more for the animation gives 31.
  character->_attackDuration = 0.5F;
  auto attack = frames.Start(character->AttackRoutine(false));
  EXPECT_NEAR(frames.RunToEnd(*attack), 31, 1) << "a frame for the animation, then half a second";
}

TEST_F(TowerCharacterTest, AFallSpinsToTheGroundAndPutsThePivotBack) {
  character->Init(TowerCharacterType::Player, 0, 0);
  // The looks hang below the pivot, so the pivot is reached as the parent of the current look's
  // node.
  platform::Node& pivot = *character->Controller()->OwnerNode().Parent();
  // The depth of -3 is there to be corrected: the character has to land at (2, 0, 0), keeping x
  // and returning to depth 0.
  root->SetPosition({2, 10, -3});
  // An upward speed makes it rise above 10 before it drops, which the highest point records.
  character->SetSpeed({0, 4, 0});
  auto fall = frames.Start(character->FallRoutine(3, std::nullopt, 1));
  EXPECT_EQ(pivot.LocalPosition(), glm::vec3(0, 1, 0)) << "spun about half its height";
  bool spun = false;
  float highest = 10;
  int took = 0;
  // Step returns false once the routine has ended. The cap of 2000 frames turns an endless fall
  // into failed checks rather than a hang.
  while (frames.Step(*fall) && ++took < 2000) {
    highest = std::max(highest, root->Position().y);
    // Remembered across frames, because the angle is back at zero by the time the fall is over.
    spun = spun || std::abs(pivot.LocalEulerAngles().z) > 0.01F;
  }
  EXPECT_GT(highest, 10) << "knocked up first";
  EXPECT_TRUE(spun);
  EXPECT_EQ(root->Position(), glm::vec3(2, 0, 0));
  EXPECT_EQ(pivot.LocalPosition(), glm::vec3(0));
  // Compared with a tolerance, unlike the positions, since the angle may come back with a rounding
  // error.
  EXPECT_NEAR(pivot.LocalEulerAngles().z, 0, 1e-3);

  // Started on the ground it only resets.
  auto none = frames.Start(character->FallRoutine(3, std::nullopt, 1));
  EXPECT_TRUE(none->IsFinished());
  EXPECT_EQ(root->Position(), glm::vec3(2, 0, 0));
}

TEST_F(TowerCharacterTest, TheCounterBlinksForAThirdOfASecond) {
  character->Init(TowerCharacterType::Player, 10, 0);
  // The second label appears at the start, before any step.
  auto run = frames.Start(character->BlinkCounter(3));
  EXPECT_TRUE(blink->OwnerNode().ActiveSelf());
  frames.Step(*run);
  EXPECT_GT(counter->OwnerNode().LocalScale().x, 1.5F) << "swollen";
  // One step was already taken above, so it is added back: 20 frames in total, a third of a
  // second.
  EXPECT_NEAR(frames.RunToEnd(*run) + 1, 20, 1);
  EXPECT_FALSE(blink->OwnerNode().ActiveSelf());
  // The swelling must leave no trace, or repeated blinks would make the label grow.
  EXPECT_EQ(counter->OwnerNode().LocalScale(), glm::vec3(1));
  character->SetCounterAlpha(0.25F);
  EXPECT_FLOAT_EQ(character->GetCounterAlpha(), 0.25F);
}

}  // namespace
}  // namespace orvik::onboarding
