#include <benchmark/benchmark.h>

#include <memory>

#include "platform/animation/tween.h"
#include "platform/frame/frame_loop.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/world/camera.h"
#include "platform/world/particle_system.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_view.h"

namespace orvik::platform {
namespace {

// A battlefield of 2,000 sprites at scattered depths, seen by one camera, and a spark effect of
// up to 1,000 particles.
struct Field {
  World world;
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
      node.SetLocalPosition({static_cast<float>(i % 50) * 0.2F - 5, static_cast<float>(i / 50) * 0.2F - 4,
                             static_cast<float>((i * 7919) % 100) * 0.1F});
      node.AddComponent<SpriteRenderer>().size = {0.3F, 0.3F};
    }
    Node& fx = scene.CreateRoot("Sparks");
    sparks = &fx.AddComponent<ParticleSystem>();
    sparks->emissionRate = 1000;
    sparks->maxParticles = 1000;
    sparks->startLifetime = {1, 1};
    sparks->loop = true;
    sparks->randomSeed = 1;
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
  for (float& v : values) Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 1e9F);
  for (auto _ : state) runner.Step(1.0F / 60, 1.0F / 60);
  runner.KillAll();
}
BENCHMARK(BM_Step1000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::platform
