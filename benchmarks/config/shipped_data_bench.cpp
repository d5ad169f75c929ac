// Loading and configuring the game's own tables, as start-up does: the whole pass over content/.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/abilities/ability_configs.h"
#include "config/configure/clicker_configs.h"
#include "config/configure/configure_order.h"
#include "config/configure/feature_configs.h"
#include "config/configure/game_initializer.h"
#include "config/loading/config_provider.h"
#include "config/loot/loot_config.h"
#include "framework/container/container.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"

namespace orvik::config {
namespace {

// A copy of the shipped tables, made once: a loader deletes a local file that it refuses, and that
// must never be a file of the source tree.
struct ShippedCopy {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("orvik_config_bench_shipped_" + std::to_string(::getpid()));
  ShippedCopy() {
    const char* root = std::getenv("ORVIK_SOURCE_DIR");
    // Process ids are reused, so a run that was cut short may have left a folder of this name.
    // Copying onto files that already exist would throw.
    std::filesystem::remove_all(path);
    // Without the environment variable the path is relative to the working directory, which must
    // then be the source root. The default copy options take the files directly in the folder and
    // leave out subfolders.
    std::filesystem::copy(std::filesystem::path(root != nullptr ? root : ".") / "content" / "tables", path);
  }
  ~ShippedCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

std::string ShippedTables() {
  static const ShippedCopy copy;
  return copy.path.string();
}

// Takes the steps by value and keeps them in a local routine until they finish, so whatever the
// steps refer to need only live until this returns.
void RunToEnd(generic::Steps steps) {
  generic::Routine routine(std::move(steps));
  generic::RoutineExecute::RunToEnd(routine);
}

struct NoData {};
// Stands in for a config object whose feature is not built yet.
class NotBuiltYet final : public StagedConfigurable<NoData> {
 public:
  // The co_return is what makes this a coroutine: it yields steps that finish at once without
  // reading a table.
  generic::Steps Configure(bool, ConfigTables) override { co_return; }
};

class AnyWorldMap final : public IWorldMapConfigure {
 public:
  bool ConfigureFromSettings(std::string_view) override { return true; }
};

void BM_LoadAndConfigureShippedData(benchmark::State& state) {
  // Declared before the container and so destroyed after it, as the container is given references
  // to these objects. Holding them by pointer keeps their addresses fixed while the vector grows.
  std::vector<std::unique_ptr<NotBuiltYet>> standIns;
  AnyWorldMap worldMap;
  framework::Container container;
  GameInitializer initializer(&container);
  initializer.RegisterMainConfig();
  AddClickerConfigs(initializer);
  // These lookups happen now, so a config must have been registered by the calls above to be found
  // here.
  AddFeatureConfigs(initializer, container.TryResolve<IMobsConfig>(), container.TryResolve<ILootConfig>(),
                    container.TryResolve<IHeroesConfig>());
  for (const ConfigureStep& step : ConfigureOrder()) {
    if (container.TryResolve<IConfigurable>(step.key) == nullptr) {
      standIns.push_back(std::make_unique<NotBuiltYet>());
      container.RegisterInstance<IConfigurable>(*standIns.back(), step.key);
    }
  }
  container.RegisterInstance<IWorldMapConfigure>(worldMap);
  for (auto _ : state) {
    ConfigProvider provider(ShippedTables());
    std::string notLoaded;
    RunToEnd(
        initializer.LoadMainConfig(&provider, [&](const std::string& text) { notLoaded = text; }, false));
    RunToEnd(initializer.Configure(false, true, true));
    if (!notLoaded.empty() || initializer.Error()) {
      // SkipWithError marks the run as failed but does not leave the loop, hence the break. Either
      // source may be empty: a load message can come without an error, so value_or supplies an
      // empty text.
      state.SkipWithError((notLoaded + initializer.Error().value_or("")).c_str());
      break;
    }
    // Cleaning up is part of the timed iteration and leaves the initializer ready for the next
    // load.
    initializer.CleanUpMainConfig();
  }
}
BENCHMARK(BM_LoadAndConfigureShippedData)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvik::config
