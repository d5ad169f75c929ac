// The Pyramid game's logic: one frame of the clicker's board of 25 towers and 13 characters, whose
// player's character looks for what it can reach over the towers' level paths every frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/device/quality_selector.h"
#include "engine/fx/prefab_fx.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/pyramid/tiny_pyramid_game.h"
#include "platform/animation/animator.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/world_components.h"
#include "ui/ui_components.h"

namespace orvik::onboarding {
namespace {

std::filesystem::path Content() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "content";
}

void BM_PyramidFrame(benchmark::State& state) {
  platform::HeadlessHost host({1280, 720});
  ui::InstallUiComponents();
  platform::InstallWorldComponents();
  platform::InstallAnimationComponents(platform::ComponentRegistry::Global());
  engine::InstallEngineComponents(platform::ComponentRegistry::Global());
  InstallTinyClickerComponents(platform::ComponentRegistry::Global());
  platform::TemplateLibrary library(host.GetWorld(), Content());
  library.LoadTheme();
  TinyPyramidGame::Override = platform::TemplateRef(library, "onboarding/pyramid/scenario_clicker");
  host.GetWorld().CreateScene("TinyPyramidGame");
  platform::Node& root =
      library.Instantiate("onboarding/pyramid/game", &host.GetWorld().ActiveScene().Holder());
  auto* game = root.GetComponent<TinyPyramidGame>();
  // Past the still first second and the hint's fade-in.
  host.RunFrames(180, 1.0 / 60);
  for (auto _ : state) host.RunFrames(1, 1.0 / 60);
  if (game == nullptr || game->Player() == nullptr) state.SkipWithError("no board was built");
  TinyPyramidGame::Override = platform::TemplateRef();
}
BENCHMARK(BM_PyramidFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::onboarding
