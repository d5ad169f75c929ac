// The siege list's ticker on the shipped list at 720 by 1280: once a second each live boss's row
// gets its time left and the big-boss block its countdown; measured alone and with the frame that
// lays the new texts out.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "features/heroes/hero_cells.h"
#include "features/heroes/install.h"
#include "features/sieges/install.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "model/heroes/hero_frame_data.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/frame/frame_loop.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/ui_components.h"

namespace orvik::features::sieges {
namespace {

// Measures the once-a-second update of the siege list, first as text writes alone and then with
// the frame that follows. SiegeList builds the shipped list with this many rows, fills them once
// and runs a frame, so both benchmarks start from a list already laid out. After that only the
// times change.
constexpr int kBosses = 4;

struct SiegeList {
  platform::World world;
  platform::FrameLoop loop{world};
  platform::CanvasSystem canvases{world};
  std::unique_ptr<platform::TemplateLibrary> library;
  BossSiegesWidget* list = nullptr;
  double left = 3 * 3600;

  SiegeList() {
    ui::InstallUiComponents();
    // The hero components are registered only when the shared registry lacks them, since both
    // benchmarks build a SiegeList in one process and the registry outlives each.
    if (platform::ComponentRegistry::Global().Find(typeid(heroes::HeroPortrait)) == nullptr)
      heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    canvases.Attach(loop);
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    library = std::make_unique<platform::TemplateLibrary>(
        world, std::filesystem::path(source ? source : ".") / "content");
    library->LoadTheme();
    if (!platform::LoadCanvasTheme(*library, platform::CanvasResources::Shared())) std::abort();
    library->AddSource("bench/sieges", R"(<Canvas anchor="stretch"><CanvasScaler reference="720, 1280"/>
      <Node anchor="center-stretch" width="640"><Use template="sieges/siege_list"/></Node></Canvas>)");
    world.CreateScene("Bench");
    platform::Node& made = library->Instantiate("bench/sieges", &world.ActiveScene().Holder());
    list = made.GetComponentInChildren<BossSiegesWidget>(platform::Search::IncludeInactive);
    if (list == nullptr) std::abort();
    // Sets the number of rows before they are filled by index below.
    list->Init(kBosses);
    // Health drops by 1,000 from row to row, from 700000 to 697000 out of 1000000, and the final
    // flag is true for the last row only.
    for (int i = 0; i < kBosses; ++i)
      list->SetSiegeData(i, "siege-" + std::to_string(i), "Tower Warden of the Seventh Gate",
                         "boss_ogre_king", "", model::HeroFrameData{}, 700000 - i * 1000, 1000000, 500, 12,
                         30, i == 3);
    list->SetBigBossInfo(BossSiegesWidget::BigBossState::Soon, 5000, nullptr);
    list->Show();
    loop.Tick(1.0 / 60);
  }

  // What the ticker writes each second.
  void Tick() {
    // Lowered before it is written, so every call brings new values. The first call takes 10800 to
    // 10799 and gives the rows 10799, 11399, 11999 and 12599 seconds, and the big boss 12599.
    left -= 1;
    for (int i = 0; i < kBosses; ++i) list->SetSiegeTime(i, left + i * 600);
    list->SetBigBossInfo(BossSiegesWidget::BigBossState::Soon, left + 1800, nullptr);
  }
};

void BM_SiegeListTick(benchmark::State& state) {
  SiegeList screen;
  // No frame runs here, so any layout the new texts cause is left out of this figure.
  for (auto _ : state) screen.Tick();
}
BENCHMARK(BM_SiegeListTick)->Unit(benchmark::kMicrosecond);

// The ticker's second with the frame that lays out what it wrote.
void BM_SiegeListTickFrame(benchmark::State& state) {
  SiegeList screen;
  for (auto _ : state) {
    screen.Tick();
    screen.loop.Tick(1.0 / 60);
  }
}
BENCHMARK(BM_SiegeListTickFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::features::sieges
