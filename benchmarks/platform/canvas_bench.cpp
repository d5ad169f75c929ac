/*
 * Measures a canvas frame on a large widget tree, once with a few labels changing and once with
 * none. Both benchmarks build the same screen, whose constructor already runs one tick and one
 * canvas update, so the first layout is left out of the timing. The first benchmark then sets
 * texts, updates and draws in each pass, while the second only updates.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_loop.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace orvik::platform {
namespace {

// A screen of 100 cells in a grid, each a sliced panel with an icon, a row of three labels and
// fifteen small decorations: 2,000 nodes and 300 labels. Ten labels change every frame.
struct Screen {
  // The loop and the canvas system are built from the world, so it is declared first and destroyed
  // last.
  World world;
  FrameLoop loop{world};
  CanvasSystem canvases{world};
  // Plain pointers to components that sit on the world's nodes, usable only while those nodes
  // exist.
  std::vector<Label*> labels;

  Screen() {
    // The atlas goes into shared resources, while a screen is built each time a benchmark function
    // runs. The static initialiser adds it once per process.
    static bool atlasMade = [] {
      auto atlas = std::make_unique<SpriteAtlas>("bench", 256);
      // Borders of 16 on a 48 by 48 image leave a 16 by 16 centre to stretch.
      atlas->Add("panel", Image(48, 48, {60, 50, 70, 255}), {16, 16, 16, 16});
      atlas->Add("icon", Image(32, 32, {230, 190, 110, 255}));
      atlas->Build();
      CanvasResources::Shared().AddAtlas(std::move(atlas));
      return true;
    }();
    (void)atlasMade;
    world.CreateScene("Bench");
    Node& top = world.ActiveScene().Holder().AddChild("Canvas");
    top.AddComponent<Canvas>();
    Node& gridNode = top.AddChild("Grid");
    RectTransform::Of(gridNode).SetAnchors({0, 0}, {1, 1});
    RectTransform::Of(gridNode).SetSizeDelta({0, 0});
    auto& grid = gridNode.AddComponent<GridLayout>();
    grid.SetCellSize({120, 70});
    grid.SetColumns(10);
    // Each cell adds 21 nodes: the panel, icon, row, three labels and fifteen pips.
    for (int cell = 0; cell < 100; ++cell) {
      Node& panel = gridNode.AddChild("Cell");
      auto& background = panel.AddComponent<CanvasImage>();
      background.SetSpriteName("panel");
      background.SetType(ImageType::Sliced);
      Node& icon = panel.AddChild("Icon");
      RectTransform::Of(icon).SetSizeDelta({24, 24});
      icon.AddComponent<CanvasImage>().SetSpriteName("icon");
      Node& rowNode = panel.AddChild("Row");
      // Anchored over half the height with no extra size, so a 120 by 70 cell gives the row 120 by
      // 35.
      RectTransform::Of(rowNode).SetAnchors({0, 0}, {1, 0.5F});
      RectTransform::Of(rowNode).SetSizeDelta({0, 0});
      rowNode.AddComponent<RowLayout>().SetGap(4);
      for (int i = 0; i < 3; ++i) {
        Node& text = rowNode.AddChild("Label");
        auto& label = text.AddComponent<Label>();
        label.SetFontSize(14);
        label.SetOutline(1, colors::Black);
        label.SetText("Lv " + std::to_string(cell * 3 + i));
        labels.push_back(&label);
      }
      for (int i = 0; i < 15; ++i) {
        Node& dot = panel.AddChild("Pip");
        RectTransform::Of(dot).SetSizeDelta({4, 4});
        RectTransform::Of(dot).SetAnchoredPosition({-50.0F + static_cast<float>(i) * 6, 30});
        // Five of the fifteen pips carry an image; the other ten are bare nodes that still count
        // in the tree.
        if (i % 3 == 0) dot.AddComponent<CanvasImage>().SetSpriteName("icon");
      }
    }
    loop.Tick(1.0 / 60);
    canvases.Update();
  }
};

void BM_CanvasFrameWithTenChangingLabels(benchmark::State& state) {
  Screen screen;
  Renderer renderer;
  int next = 0;
  std::uint64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < 10; ++i) {
      Label* label = screen.labels[static_cast<std::size_t>(next)];
      // Walks on ten labels a frame and wraps at 300, so a label comes round again after 30
      // frames.
      next = (next + 1) % static_cast<int>(screen.labels.size());
      // On its next turn a label's number has moved on by 30, also across the wrap (980 becomes
      // 10), so the text really changes.
      label->SetText("Lv " + std::to_string(frame % 1000));
    }
    screen.canvases.Update();
    // Cleared before each draw, so the draw call counter shows the last frame and not a sum over
    // all passes.
    renderer.ResetStats();
    screen.canvases.Draw(renderer);
  }
  state.counters["draw_calls"] = renderer.Stats().drawCalls;
  state.counters["vertices"] = screen.canvases.Stats().vertices;
  state.counters["meshes_rebuilt"] = screen.canvases.Stats().meshesRebuilt;
}
BENCHMARK(BM_CanvasFrameWithTenChangingLabels)->Unit(benchmark::kMicrosecond);

void BM_CanvasFrameWithNothingChanging(benchmark::State& state) {
  Screen screen;
  // No widget is touched between passes and nothing is drawn, so this is the cost of an idle
  // update.
  for (auto _ : state) screen.canvases.Update();
  state.counters["lists_rebuilt"] = screen.canvases.Stats().listsRebuilt;
}
BENCHMARK(BM_CanvasFrameWithNothingChanging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::platform
