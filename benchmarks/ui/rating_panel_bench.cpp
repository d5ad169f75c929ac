/*
 * Times the rating panel in two cases: filling and updating it with a fresh set of rows, and
 * scrolling rows loaded beforehand. Both build a RatingScreen, which loads the theme and templates
 * from the content folder and opens the panel. Fill hands over the row data, and UpdateRating and
 * a frame tick follow it in both cases.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/frame/frame_loop.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/recycling_list.h"
#include "ui/battler/rating_panel.h"
#include "ui/ui_components.h"

namespace orvik::ui {
namespace {

// The shipped rating list on a 720 by 1280 canvas, as the league screen shows it.
struct RatingScreen {
  platform::World world;
  platform::FrameLoop loop{world};
  platform::CanvasSystem canvases{world};
  // Held by pointer because the content path is worked out in the constructor; declared after
  // `world`, so it is destroyed before it.
  std::unique_ptr<platform::TemplateLibrary> library;
  RatingPanel* panel = nullptr;
  // A fixed time, handed to the panel as its clock, so the shields have the same time left in
  // every run.
  generic::DateTime now{2026, 4, 1, 12, 0};

  RatingScreen() {
    InstallUiComponents();
    canvases.Attach(loop);
    // Without the variable the content folder is looked up under the working directory.
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    library = std::make_unique<platform::TemplateLibrary>(
        world, std::filesystem::path(source ? source : ".") / "content");
    library->LoadTheme();
    // Stops the program, since figures for a panel without its theme would mean nothing.
    if (!platform::LoadCanvasTheme(*library, platform::CanvasResources::Shared())) std::abort();
    library->AddSource("bench/rating", R"(<Canvas anchor="stretch"><CanvasScaler reference="720, 1280"/>
      <Node anchor="center-stretch" width="640"><Use template="battler/rating_panel"/></Node></Canvas>)");
    world.CreateScene("Bench");
    platform::Node& made = library->Instantiate("bench/rating", &world.ActiveScene().Holder());
    panel = made.GetComponentInChildren<RatingPanel>();
    // The callback captures `this`, so the screen must stay at the same address while the panel
    // can call it.
    panel->InitRating([this] { return now; });
    panel->ShowRating();
    loop.Tick(1.0 / 60);
  }

  // A league of `count` players, the player 500th and every tenth shielded, with a separator ahead.
  void Fill(int count) {
    // Clears the old rows first, so that repeated fills do not pile up.
    panel->ClearRating();
    panel->AddRatingData({.IsSeparator = true});
    for (int place = 1; place <= count; ++place) {
      BattlerRatingUIItemData row;
      row.Id = "player-" + std::to_string(place);
      row.Place = place;
      row.PlayerName = "Delver " + std::to_string(place) + " [GLM]";
      // Score and power both fall as the place number rises: place 1 has 4999 and 899,999,000,
      // place 1,000 has 4000 and 899,000,000.
      row.Score = std::to_string(5000 - place);
      row.PlayerPartyPower = 900000000 - place * 1000;
      row.Flag = "WOR";
      row.ShowLocation = true;
      // Only a list of at least 500 rows has the player's own row, so the run with 100 has none.
      // Since 500 is a multiple of ten, that row also gets a shield lasting two hours past `now`.
      row.IsOwnRating = place == 500;
      row.CanPotentiallyAttack = place != 500;
      if (place % 10 == 0) row.DefenseTill = now + generic::TimeSpan::FromHours(2);
      row.AttackClicked = [](const std::string&) { return true; };
      panel->AddRatingData(std::move(row));
    }
  }
};

// The list rebuilt from a new answer: rows made, the list reloaded at the player's row, and the frame
// that draws it.
void BM_RatingListRebuild(benchmark::State& state) {
  RatingScreen screen;
  for (auto _ : state) {
    // Part of the timed work, so the result includes building the strings of every row.
    screen.Fill(static_cast<int>(state.range(0)));
    screen.panel->UpdateRating(true, false, false, true, "");
    screen.loop.Tick(1.0 / 60);
  }
  state.counters["cells"] = screen.panel->List()->ActiveCellCount();
}
BENCHMARK(BM_RatingListRebuild)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// One frame of the list scrolled 23 units, over its first 5,000 units.
void BM_RatingListScroll(benchmark::State& state) {
  RatingScreen screen;
  screen.Fill(static_cast<int>(state.range(0)));
  screen.panel->UpdateRating(false, false, false, true, "");
  screen.loop.Tick(1.0 / 60);
  float position = 0;
  for (auto _ : state) {
    position += 23;
    // The last position before the return to 0 is 4,991, since one more step would give 5,014;
    // both list lengths cover the same stretch.
    if (position > 5000) position = 0;
    screen.panel->List()->SetScrollPosition(position);
    screen.loop.Tick(1.0 / 60);
  }
}
BENCHMARK(BM_RatingListScroll)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::ui
