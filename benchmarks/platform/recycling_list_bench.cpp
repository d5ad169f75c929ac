/*
 * Times a recycling list in two ways: scrolling it a step per frame, and rebuilding it with
 * ReloadData. Both benchmarks first build a ListScreen, which makes the list from inline templates
 * and gives it Rows as its source, then time only their own loop. The list asks Rows for the
 * number, size and content of its cells, so the row template and the count are set before the
 * first reload.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_loop.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/widget_components.h"

namespace orvik::platform {
namespace {

// Rows of 60 units, each a panel with a label, numbered as they come into view.
class Rows final : public IRecyclingListSource {
 public:
  TemplateRef cell;
  int count = 0;
  int NumberOfCells(RecyclingList&) override { return count; }
  float CellSize(RecyclingList&, int) override { return 60; }
  // Sets the text on every call, because a cell taken from the list may last have shown another
  // index. The label is used unchecked, so the row template must contain one.
  RecyclingCell& CellAt(RecyclingList& list, int index) override {
    RecyclingCell& c = list.TakeCell(cell);
    c.OwnerNode()
        .GetComponentInChildren<Label>(Search::IncludeInactive)
        ->SetText("Hero " + std::to_string(index));
    return c;
  }
};

// A 400 by 600 list on a 1280 by 720 canvas, scrolled 23 units a frame over the first 5,000 units,
// so that lists of any length scroll through the same rows.
struct ListScreen {
  // Declared first because the loop, the canvases and the library are built on it; members are
  // destroyed in reverse order, so the world outlives them.
  World world;
  FrameLoop loop{world};
  CanvasSystem canvases{world};
  TemplateLibrary library{world, "no-such-folder"};
  Rows rows;
  RecyclingList* list = nullptr;

  explicit ListScreen(int count) {
    InstallWidgetComponents();
    canvases.Attach(loop);
    library.AddSource("row",
                      R"(<Image size="400, 60"><RecyclingCell/><Label anchor="stretch" text="-"/></Image>)");
    library.AddSource("list", R"(<Graphic size="400, 600"><RectMask/><ScrollRect horizontal="false"/>
      <RecyclingList/><Node id="content"/></Graphic>)");
    world.CreateScene("Bench");
    Node& top = world.ActiveScene().Holder().AddChild("Canvas");
    top.AddComponent<Canvas>();
    Node& made = library.Instantiate("list", &top);
    rows.cell = TemplateRef(library, "row");
    rows.count = count;
    list = made.GetComponent<RecyclingList>();
    list->SetSource(&rows);
    list->ReloadData();
    // Runs one frame before any timing starts, so first-frame work stays out of the results.
    loop.Tick(1.0 / 60);
  }
};

void BM_RecyclingListScroll(benchmark::State& state) {
  ListScreen screen(static_cast<int>(state.range(0)));
  float position = 0;
  for (auto _ : state) {
    position += 23;
    // Steps of 23 reach 4,991; the next would be 5,014, so the position returns to 0. The shorter
    // list has 100 rows of 60, or 6,000 units, and a 600-unit view can scroll to 5,400 of them, so
    // the limit fits both lengths.
    if (position > 5000) position = 0;
    screen.list->SetScrollPosition(position);
    screen.loop.Tick(1.0 / 60);
  }
  state.counters["cells"] = screen.list->ActiveCellCount();
}
BENCHMARK(BM_RecyclingListScroll)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_RecyclingListReload(benchmark::State& state) {
  ListScreen screen(static_cast<int>(state.range(0)));
  // No frame is ticked here, so the time covers the reload call alone.
  for (auto _ : state) screen.list->ReloadData(true);
}
BENCHMARK(BM_RecyclingListReload)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::platform
