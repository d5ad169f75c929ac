#include <benchmark/benchmark.h>

#include <string>

#include "platform/frame/frame_loop.h"
#include "platform/scene/world.h"
#include "platform/templates/instantiate.h"

namespace orvik::platform {
namespace {

class Spinner final : public Component {
 public:
  float angle = 0;
  void Update(const FrameTime& time) override { angle += static_cast<float>(time.delta); }
  static void Describe(Fields<Spinner>& f) { f.Optional("angle", &Spinner::angle); }
};

class Quiet final : public Component {};

ComponentRegistry& Registry() {
  static ComponentRegistry registry = [] {
    ComponentRegistry r;
    r.Register<Spinner>("Spinner");
    r.Register<Quiet>("Quiet");
    return r;
  }();
  return registry;
}

// A canvas-like tree: 20 panels of 100 nodes each, every node with a component, 300 of them updating.
Node& BuildCanvas(Scene& scene) {
  Node& canvas = scene.CreateRoot("Canvas");
  int made = 0;
  for (int p = 0; p < 20; ++p) {
    Node& panel = canvas.AddChild("Panel" + std::to_string(p));
    panel.AddComponent<Quiet>();
    for (int i = 0; i < 99; ++i) {
      Node& node = panel.AddChild("Item" + std::to_string(i));
      if (made++ % 7 == 0 && made < 2100) {
        node.AddComponent<Spinner>();
      } else {
        node.AddComponent<Quiet>();
      }
    }
  }
  return canvas;
}

// One frame of a 2,000-node scene: starts, updates, late updates and the end of the frame.
void BM_SceneFrame(benchmark::State& state) {
  World world;
  FrameLoop loop(world);
  BuildCanvas(world.CreateScene("Ui"));
  loop.Tick(1.0 / 60.0);
  for (auto _ : state) loop.Tick(1.0 / 60.0);
  state.counters["nodes"] = 2021;
}
BENCHMARK(BM_SceneFrame);

// Cloning the same tree with its field lists, then destroying the copy.
void BM_CloneCanvas(benchmark::State& state) {
  World world;
  Scene& scene = world.CreateScene("Ui");
  Node& canvas = BuildCanvas(scene);
  canvas.SetActive(false);
  for (auto _ : state) {
    Node& copy = Instantiate(canvas, nullptr, Registry());
    copy.DestroyNow();
  }
}
BENCHMARK(BM_CloneCanvas)->Unit(benchmark::kMillisecond);

void BM_FindByPath(benchmark::State& state) {
  World world;
  BuildCanvas(world.CreateScene("Ui"));
  for (auto _ : state) benchmark::DoNotOptimize(world.Find("/Canvas/Panel19/Item98"));
}
BENCHMARK(BM_FindByPath);

}  // namespace
}  // namespace orvik::platform
