// The miniature clicker's logic: one frame of a boss fight with its timer, heroes and taps, the
// refresh of a roster of all fifteen built-in heroes, and the save written after a monster falls.
#include <benchmark/benchmark.h>

#include <memory>

#include "../../tests/onboarding/support/fake_canvas.h"
#include "../../tests/platform/support/temp_folder.h"
#include "engine/preferences/cached_preferences.h"
#include "generic/records/fields.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/storage/folders.h"

namespace orvik::onboarding {
namespace {

// A clicker on a canvas that draws nothing, in a folder of its own; `level` starts it there.
struct Run {
  explicit Run(int level) {
    TinyClickerSaveData save;
    save.CurrentLevel = level;
    save.Heroes = {{20, 1}};
    engine::PlayerPrefsWithCache::Shared().SetString(TinyClicker::SaveKey,
                                                     generic::WriteJson(generic::WriteRecord(save)));
    platform::Node& root = host.GetWorld().CreateScene("TinyClicker").CreateRoot("TinyClicker");
    root.AddChild("Canvas").AddComponent<testing::FakeCanvas>();
    clicker = &root.AddComponent<TinyClicker>();
    clicker->Init(TinyInitData{});
    host.RunFrames(2);
  }
  platform::testing::TempFolder folder;
  platform::ScopedFolders folders{platform::Folders::UnderRoot(folder.Path())};
  platform::HeadlessHost host;
  TinyClicker* clicker = nullptr;
};

// A frame of the boss level: the timer and the hero's damage, a boss that outlasts it and a level
// that starts again each 30 seconds of game time.
void BM_BossFrame(benchmark::State& state) {
  Run run(3);
  for (auto _ : state) run.host.RunFrames(1);
  if (run.clicker->IsCompleted()) state.SkipWithError("the boss fell: the frames measured nothing");
}
BENCHMARK(BM_BossFrame)->Unit(benchmark::kMicrosecond);

// Every built-in hero in the roster, priced, stated and shown again, as after each coin change.
void BM_RosterRefreshOfFifteenHeroes(benchmark::State& state) {
  Run run(0);
  for (int id : {30, 40, 50, 60, 70, 80, 90}) run.clicker->UnlockHero(id, 5);
  for (auto _ : state) run.clicker->UpdateAllHeroes();
  state.counters["heroes"] = static_cast<double>(run.clicker->Data().GetHeroes().size());
}
BENCHMARK(BM_RosterRefreshOfFifteenHeroes)->Unit(benchmark::kMicrosecond);

// The save written through to disk after a monster falls.
void BM_SaveAfterAKill(benchmark::State& state) {
  Run run(1);
  for (auto _ : state) run.clicker->SaveGame();
}
BENCHMARK(BM_SaveAfterAKill)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::onboarding
