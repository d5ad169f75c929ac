/*
 * Times three kinds of per-frame work: drawing sprites and particles, stepping tweens, and
 * simulating rigid bodies. Each benchmark builds its objects before the timed loop and then
 * advances them by a fixed 60th of a second per iteration, so the simulated time does not depend
 * on the speed of the machine.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/animation/tween.h"
#include "platform/frame/frame_loop.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/world/camera.h"
#include "platform/world/particle_system.h"
#include "platform/world/physics.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_view.h"

namespace orvik::platform {
namespace {

// A battlefield of 2,000 sprites at scattered depths, seen by one camera, and a spark effect of
// up to 1,000 particles.
struct Field {
  World world;
  // Needs `world` to be declared above it, since members are initialised in declaration order.
  Scene& scene = world.CreateScene("Field");
  WorldView view{world};
  Renderer renderer{false};
  ParticleSystem* sparks = nullptr;

  Field() {
    Node& camera = scene.CreateRoot("Camera");
    camera.SetLocalPosition({0, 0, -20});
    camera.AddComponent<Camera>().orthographic = true;
    for (int i = 0; i < 2000; ++i) {
      Node& node = scene.CreateRoot("Sprite");
      // Forms a grid of 50 columns and 40 rows, 0.2 apart, with x from -5 to 4.8 and y from -4 to
      // 3.8. The depth jumps between neighbours: sprite 1 gives 7919 % 100 = 19, so 1.9, sprite 2
      // gives 3.8 and sprite 6 gives 1.4. Each of the 100 depths from 0 to 9.9 comes up 20 times.
      node.SetLocalPosition({static_cast<float>(i % 50) * 0.2F - 5, static_cast<float>(i / 50) * 0.2F - 4,
                             static_cast<float>((i * 7919) % 100) * 0.1F});
      // At 0.3 wide and 0.2 apart, neighbouring sprites overlap.
      node.AddComponent<SpriteRenderer>().size = {0.3F, 0.3F};
    }
    Node& fx = scene.CreateRoot("Sparks");
    sparks = &fx.AddComponent<ParticleSystem>();
    sparks->emissionRate = 1000;
    sparks->maxParticles = 1000;
    sparks->startLifetime = {1, 1};
    sparks->loop = true;
    sparks->randomSeed = 1;
    // With 1,000 particles a second living one second each, the count levels off after about a
    // second; running 1.5 seconds ahead starts the timing in that steady state.
    sparks->Simulate(1.5F, true);
  }
};

void BM_WorldFrameOf2000SpritesAnd1000Particles(benchmark::State& state) {
  Field field;
  double time = 0;
  for (auto _ : state) {
    field.sparks->Step(1.0F / 60);
    field.view.Draw(field.renderer, time += 1.0 / 60);
  }
  state.counters["particles"] = field.sparks->ParticleCount();
  state.counters["draws"] =
      static_cast<double>(field.renderer.Stats().drawCalls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorldFrameOf2000SpritesAnd1000Particles)->Unit(benchmark::kMicrosecond);

void BM_Step1000Tweens(benchmark::State& state) {
  TweenRunner& runner = TweenRunner::Shared();
  std::vector<float> values(1000);
  // The lambdas refer to the vector's elements, so `values` must not be resized while the tweens
  // exist. The huge duration keeps them from finishing during the run.
  for (float& v : values) Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 1e9F);
  for (auto _ : state) runner.Step(1.0F / 60, 1.0F / 60);
  // The runner is shared and outlives this function, so the tweens must go before `values` does;
  // otherwise a later step would write to freed memory.
  runner.KillAll();
}
BENCHMARK(BM_Step1000Tweens)->Unit(benchmark::kMicrosecond);

// A shower of 20 coins bouncing on a table among a few static boxes: one frame's physics step.
void BM_CoinShowerStepOf20Bodies(benchmark::State& state) {
  World world;
  Scene& scene = world.CreateScene("Table");
  Node& table = scene.CreateRoot("Table");
  // Half the table's height of 1 below zero, which puts its top at y = 0; the cards, 0.1 high and
  // centred at 0.05, lie on it.
  table.SetLocalPosition({0, -0.5F, 0});
  table.AddComponent<BoxCollider>().size = {10, 1, 10};
  for (int i = 0; i < 6; ++i) {
    Node& card = scene.CreateRoot("Card");
    card.SetLocalPosition({static_cast<float>(i) - 3, 0.05F, 1});
    card.AddComponent<BoxCollider>().size = {0.8F, 0.1F, 1.2F};
  }
  std::vector<Rigidbody*> coins;
  // Puts the coins back in four layers of five and restores their speeds. Coin 7 is in column 2 of
  // layer 1, so it starts at x = 0, y = 1.2 with a sideways velocity of 0. The list is captured by
  // reference, so it can be filled after this point.
  auto reset = [&] {
    for (std::size_t i = 0; i < coins.size(); ++i) {
      coins[i]->OwnerNode().SetPosition(
          {static_cast<float>(i % 5) * 0.3F - 0.6F, 1 + static_cast<float>(i / 5) * 0.2F, 0});
      coins[i]->velocity = {static_cast<float>(i % 3) - 1, 3, 0.5F};
      coins[i]->angularVelocity = {1, 2, 0.5F};
    }
  };
  for (int i = 0; i < 20; ++i) {
    Node& coin = scene.CreateRoot("Coin");
    auto& box = coin.AddComponent<BoxCollider>();
    box.size = {0.25F, 0.05F, 0.25F};
    box.bounciness = 0.5F;
    coins.push_back(&coin.AddComponent<Rigidbody>());
  }
  reset();
  int frames = 0;
  for (auto _ : state) {
    physics::Simulate(world, 1.0F / 60);
    // Every 180 steps, or three simulated seconds, the shower starts again so that the timing
    // keeps covering moving coins; the reset itself is not timed.
    if (++frames == 180) {
      state.PauseTiming();
      reset();
      frames = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_CoinShowerStepOf20Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::platform
