/*
 * Checks object pools and the effects that live in them. Pop takes a parked instance from the
 * prefab's stack, or makes one, and returns a handle; Push parks it again under that stack's heap.
 * A PrefabFX played with a manager pushes its own instance back once its animators and particles
 * have been idle long enough. Prefabs stand in a hidden scene, and time moves only when a test
 * calls Frame.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/fx/prefab_fx.h"
#include "engine/pools/pool_manager.h"
#include "platform/animation/animator.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/world/particle_system.h"

namespace orvik::engine {
namespace {

using platform::Node;

// Counts the pool's callbacks, so a test can tell a first creation from a reuse and a real return
// from an ignored one.
class Counter final : public PoolBehaviour {
 public:
  int initialized = 0, activated = 0, deactivated = 0;
  void OnInitialize() override { ++initialized; }
  void OnActivate(Node*) override { ++activated; }
  void OnDeactivate() override { ++deactivated; }
};

class PoolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstallEngineComponents(platform::ComponentRegistry::Global());
    // The registry belongs to the process, so the type is registered only if it is not there yet.
    if (!platform::ComponentRegistry::Global().Find(typeid(Counter)))
      platform::ComponentRegistry::Global().Register<Counter>("TestPoolCounter");
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->states.push_back({.name = "idle", .length = 1, .loop = true});
    // A burst that does not loop comes to an end by itself after 0.5 s, which is what lets the
    // effect finish.
    controller->states.push_back({.name = "burst", .length = 0.5f});
    platform::AnimatorController::Register("test/coins", controller);
  }
  void SetUp() override {
    Node& coins = prototypes.CreateRoot("Coins");
    // The prefab is put together while inactive and switched on last, so its settings and children
    // are in place when it becomes active.
    coins.SetActive(false);
    coins.AddComponent<PrefabFX>().animatorState = "burst";
    coins.AddChild("Sprite").AddComponent<platform::Animator>().controllerName = "test/coins";
    coins.AddComponent<Counter>();
    coin = &coins;
    coins.SetActive(true);
  }
  // One whole frame. Destroyed nodes are gone after EndOfFrame, and a delta of 0 stands for a
  // paused game, since unscaledDelta is left as the test set it.
  void Frame(double delta = 0.1) {
    time.delta = delta;
    time.frame++;
    world.RunStarts();
    world.RunUpdate(time);
    world.EndOfFrame();
  }

  platform::World world;
  // Initialized from world, so it has to stay declared after it.
  platform::Scene& prototypes = world.CreateHiddenScene("prototypes");
  Node* coin = nullptr;
  platform::FrameTime time;
};

TEST_F(PoolTest, PopMakesAStackHeapAndPlacesTheInstanceAtTheTop) {
  PoolManager pools(&world);
  ASSERT_NE(pools.Heap(), nullptr);
  // Parked instances hang under this inactive node, so they are inactive too, whatever their own
  // flag says.
  EXPECT_FALSE(pools.Heap()->ActiveSelf());
  EXPECT_EQ(pools.Heap()->Position(), glm::vec3(0, 0, -1000));
  auto handle = pools.Pop(*coin, glm::vec3(1, 2, 3));
  Node* instance = handle->Instance();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(pools.Heap()->Child(0).Name(), "Coins Stack Heap");
  EXPECT_EQ(instance->Parent(), nullptr);
  EXPECT_EQ(instance->LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(handle->Active());
  EXPECT_TRUE(pools.IsObjectRegistered(*instance));
  // The manager knows the instances it made, not the prefab they were made from.
  EXPECT_FALSE(pools.IsObjectRegistered(*coin));
  Counter* counter = instance->GetComponent<Counter>();
  EXPECT_EQ(counter->initialized, 1);
  EXPECT_EQ(counter->activated, 1);
  EXPECT_TRUE(counter->Enabled());
}

TEST_F(PoolTest, ReturnsAreLastInFirstOutAndASecondReturnIsIgnored) {
  PoolManager pools(&world);
  auto a = pools.Pop(*coin);
  auto b = pools.Pop(*coin);
  pools.Push(*a->Instance());
  pools.Push(*a->Instance());
  pools.Push(*b);
  PoolObjectStack* stack = pools.StackOf(*coin);
  EXPECT_EQ(stack->ObjectCount(), 2) << "a returned once";
  EXPECT_EQ(a->Instance()->GetComponent<Counter>()->deactivated, 1);
  EXPECT_EQ(a->Instance()->Parent(), stack->StackHeap());
  EXPECT_FALSE(a->Instance()->GetComponent<Counter>()->Enabled());
  // b went in last, so it comes out first.
  EXPECT_EQ(pools.Pop(*coin), b);
  EXPECT_EQ(pools.Pop(*coin), a);
  // The stack is empty by now, so this is a new instance, and the false leaves it inactive.
  auto idle = pools.Pop(*coin, false);
  pools.Push(*idle);
  EXPECT_EQ(stack->ObjectCount(), 0) << "an instance never activated is not taken back";
}

TEST_F(PoolTest, PlacementWithoutParentingAndTheScrapyard) {
  PoolManager pools(&world);
  Node& parent = world.ActiveScene().CreateRoot("Parent");
  parent.SetPosition(glm::vec3(10, 0, 0));
  parent.SetLocalEulerAngles(glm::vec3(0, 90, 0));
  auto placed = pools.Pop(*coin, glm::vec3(1, 0, 0), &parent, true, true);
  Node* instance = placed->Instance();
  EXPECT_NE(instance->Parent(), &parent);
  // The offset is added in world axes, 10 + 1 = 11. Turned with the parent by 90 degrees it would
  // point along z and x would stay 10.
  EXPECT_NEAR(instance->Position().x, 11, 1e-4);
  EXPECT_NEAR(glm::dot(instance->Rotation(), parent.Rotation()), 1, 1e-4);
  Node* before = instance->Parent();
  // With these flags the instance keeps its parent and is moved out of sight instead of going
  // under the stack heap.
  pools.Push(*instance, false, true);
  EXPECT_EQ(instance->Parent(), before);
  EXPECT_EQ(instance->LocalPosition(), PoolObjectStack::ScrapyardLocation);
}

TEST_F(PoolTest, PreloadsFillUpToTheWantedCount) {
  PoolManager pools(&world);
  std::vector<PoolPreloadData> data = {{coin, 15, 5}};
  pools.PreloadStacks(data);
  EXPECT_EQ(pools.StackOf(*coin)->ObjectCount(), 5);
  pools.PreloadStacks(data);
  EXPECT_EQ(pools.StackOf(*coin)->ObjectCount(), 5);
  // Takes three of the five parked instances, so the next preload has to make three more.
  // Instances in use do not count towards the five.
  for (int i = 0; i < 3; ++i) (void)pools.Pop(*coin);
  pools.PreloadStacks(data);
  EXPECT_EQ(pools.StackOf(*coin)->ObjectCount(), 5);
}

TEST_F(PoolTest, ClearForgetsInstancesAndDestroysTheParkedOnes) {
  PoolManager pools(&world);
  auto out = pools.Pop(*coin);
  auto parked = pools.Pop(*coin);
  pools.Push(*parked);
  pools.Clear(true);
  // The parked instance is destroyed by the end of the frame, and its handle then reads null. The
  // one in use survives but is no longer registered.
  Frame();
  EXPECT_EQ(parked->Instance(), nullptr);
  ASSERT_NE(out->Instance(), nullptr);
  EXPECT_FALSE(pools.IsObjectRegistered(*out->Instance()));
  Node* parent = out->Instance()->Parent();
  out->ReturnToPool();
  EXPECT_EQ(out->Instance()->Parent(), parent) << "its stack heap is gone, so it stays";
}

TEST_F(PoolTest, FakeManagerMakesAndDestroys) {
  FakePoolManager fake;
  auto made = fake.Pop(*coin);
  ASSERT_NE(made->Instance(), nullptr);
  // Unlike the real manager, the fake one answers yes for the prefab as well.
  EXPECT_TRUE(fake.IsObjectRegistered(*coin));
  fake.Push(*made);
  EXPECT_EQ(made->Instance(), nullptr);
}

TEST_F(PoolTest, APooledEffectPlaysAndReturnsToItsPool) {
  PoolManager pools(&world);
  // The second round plays the instance the first one returned, so state left over from a play
  // would show. A count of 1 after both rounds proves that no second instance was made.
  for (int round = 0; round < 2; ++round) {
    auto handle = pools.Pop(*coin);
    Node* instance = handle->Instance();
    auto* fx = instance->GetComponent<PrefabFX>();
    int finished = 0;
    fx->FinishedPlaying.Subscribe(generic::Handler<PrefabFX*>::Closure([&](PrefabFX*) { ++finished; }));
    fx->Play(&pools);
    EXPECT_TRUE(fx->IsPlaying());
    auto* animator = instance->Find("Sprite")->GetComponent<platform::Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("burst"));
    int frames = 0;
    while (fx->IsPlaying() && frames < 50) {
      Frame();
      ++frames;
    }
    EXPECT_FALSE(fx->IsPlaying());
    // The burst of 0.5 s takes five frames of 0.1 s.
    EXPECT_EQ(frames, 7) << "five frames of the burst, then two idle ones";
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(pools.StackOf(*coin)->ObjectCount(), 1);
    EXPECT_EQ(instance->Parent(), pools.StackOf(*coin)->StackHeap());
    EXPECT_FALSE(animator->Enabled());
    // The handler refers to finished, which ends with this round, while the effect lives on in the
    // pool. It must be dropped before the next play.
    fx->FinishedPlaying.Free();
  }
}

TEST_F(PoolTest, AStoppedEffectFinishes) {
  PoolManager pools(&world);
  auto handle = pools.Pop(*coin);
  auto* fx = handle->Instance()->GetComponent<PrefabFX>();
  // No idle frames are tolerated, so the one Frame after Stop is enough. Stop itself does not
  // finish the effect; that is decided as frames run.
  fx->allowInactiveCount = 0;
  fx->Play(&pools);
  Frame();
  fx->Stop();
  EXPECT_TRUE(fx->IsPlaying()) << "one idle frame counted at once";
  Frame();
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_EQ(pools.StackOf(*coin)->ObjectCount(), 1);
}

TEST_F(PoolTest, ParticlesHoldTheEffectUntilTheyDieAlsoInUnscaledTime) {
  Node& sparks = prototypes.CreateRoot("Sparks");
  sparks.AddComponent<PrefabFX>();
  auto& system = sparks.AddChild("Emitter").AddComponent<platform::ParticleSystem>();
  // Keeps the emitter silent until Play starts it.
  system.playOnAwake = false;
  system.duration = 0.3f;
  system.startLifetime = {0.2f, 0.2f};
  PoolManager pools(&world);
  auto handle = pools.Pop(sparks);
  auto* fx = handle->Instance()->GetComponent<PrefabFX>();
  auto* emitter = handle->Instance()->Find("Emitter")->GetComponent<platform::ParticleSystem>();
  fx->Play(&pools, true);
  ASSERT_EQ(fx->Particles().size(), 1u);
  EXPECT_TRUE(emitter->useUnscaledTime);
  EXPECT_EQ(fx->PlayingObjects(), (std::vector<platform::Component*>{emitter}));
  // The game is paused: only the unscaled clock runs.
  time.unscaledDelta = 0.1;
  int frames = 0;
  while (fx->IsPlaying() && frames < 50) {
    Frame(0);
    ++frames;
  }
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_GE(frames, 5);  // 0.3 s of emission and 0.2 s of life, then two idle frames
  EXPECT_LE(frames, 9);
  // The flag was set for this play and is undone at its end, so the next user of the instance gets
  // scaled time again.
  EXPECT_FALSE(emitter->useUnscaledTime);
  EXPECT_EQ(pools.StackOf(sparks)->ObjectCount(), 1);

  // A stopped looping emitter lets its effect finish too.
  auto again = pools.Pop(sparks);
  emitter->loop = true;
  fx->Play(&pools);
  Frame();
  fx->Stop(true);
  for (frames = 0; fx->IsPlaying() && frames < 10; ++frames) Frame();
  EXPECT_FALSE(fx->IsPlaying());
}

}  // namespace
}  // namespace orvik::engine
