#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "gui/scrolling/custom_effects.h"
#include "gui/scrolling/wheel_picker_scroll_rect.h"
#include "gui/widgets/gui_components.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/graphic.h"
#include "platform/frame/frame_loop.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"

namespace orvik::gui {
namespace {

// A vertical drum of `count` labelled items on a 1280 by 720 canvas, with or without the 3D wheel
// mesh effect above its content.
struct PickerScreen {
  platform::World world;
  platform::FrameLoop loop{world};
  platform::CanvasSystem canvases{world};
  platform::TemplateLibrary library{world, "no-such-folder"};
  WheelPickerScrollRect* picker = nullptr;

  PickerScreen(int count, bool mesh) {
    InstallGuiComponents();
    canvases.Attach(loop);
    library.AddSource("picker",
                      std::string(R"(<Graphic size="200, 300" color="#00000000"><RectMask/>
      <WheelPickerScrollRect content="content" itemSource="item" itemSize="180, 50" horizontal="false"
                             wheelEffect="true" itemCount=")") +
                          std::to_string(count) + R"("/><WheelPickerTexts/>)" +
                          (mesh ? R"(<CustomWheelEffect3D radius="150" polygonSplitLength="8"/>)" : "") +
                          R"(<Node id="content"><WheelPickerLayoutGroup/></Node>
      <Node id="item" size="180, 50"><WheelPickerLabelItem _label="label"/><Graphic anchor="stretch"/>
        <Label id="label" anchor="stretch" text="-"/></Node></Graphic>)");
    world.CreateScene("Bench");
    platform::Node& top = world.ActiveScene().Holder().AddChild("Canvas");
    top.AddComponent<platform::Canvas>();
    picker = library.Instantiate("picker", &top).GetComponent<WheelPickerScrollRect>();
    loop.Tick(1.0 / 60);
  }
};

// One frame of a drum turned 7 units: the items are placed on the wheel again and rebound as they
// pass the window's edge.
void BM_WheelPickerTurn(benchmark::State& state) {
  PickerScreen screen(static_cast<int>(state.range(0)), state.range(1) != 0);
  float lo = std::min(-screen.picker->firstItemPosition(), -screen.picker->lastItemPosition());
  float hi = std::max(-screen.picker->firstItemPosition(), -screen.picker->lastItemPosition());
  // Over the first 5,000 units, so that drums of any length turn through the same items.
  hi = std::min(hi, lo + 5000);
  float position = lo;
  for (auto _ : state) {
    position += 7;
    if (position > hi) position = lo;
    screen.picker->ScrollTo(position, true);
    screen.loop.Tick(1.0 / 60);
  }
}
BENCHMARK(BM_WheelPickerTurn)
    ->Args({100, 0})
    ->Args({100000, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMicrosecond);

// Cutting and bending one 180 by 50 quad, centred as a graphic's mesh is, into 8-unit slices.
void BM_WheelEffectSplit(benchmark::State& state) {
  PickerScreen screen(3, true);
  auto* effect = screen.picker->OwnerNode().GetComponent<CustomWheelEffect3D>();
  platform::Mesh quad;
  platform::Vertex v;
  quad.AddQuad(v, v, v, v);
  quad.vertices[0].position = {-90, -25, 0};
  quad.vertices[1].position = {90, -25, 0};
  quad.vertices[2].position = {90, 25, 0};
  quad.vertices[3].position = {-90, 25, 0};
  platform::Mesh mesh;
  for (auto _ : state) {
    mesh = quad;
    effect->SplitAndCurveMesh(mesh);
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
  state.counters["triangles"] = static_cast<double>(mesh.indices.size() / 3);
}
BENCHMARK(BM_WheelEffectSplit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::gui
