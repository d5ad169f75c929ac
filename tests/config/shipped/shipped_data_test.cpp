// The game's own tables under content/: every one loads, passes its checks and configures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/configure/clicker_configs.h"
#include "config/configure/configure_order.h"
#include "config/configure/game_initializer.h"
#include "config/loading/clicker_config.h"
#include "config/loading/config_provider.h"
#include "framework/container/container.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"

namespace orvik::config {
namespace {

// A copy of the shipped tables, since a loader deletes a local file that it refuses.
class ShippedCopy {
 public:
  ShippedCopy()
      : _path(std::filesystem::temp_directory_path() / ("orvik_shipped_" + std::to_string(::getpid()))) {
    const char* root = std::getenv("ORVIK_SOURCE_DIR");
    if (root == nullptr) throw std::runtime_error("ORVIK_SOURCE_DIR is not set");
    std::filesystem::remove_all(_path);
    std::filesystem::copy(std::filesystem::path(root) / "content" / "tables", _path);
  }
  ~ShippedCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  std::string Path() const { return _path.string(); }

 private:
  std::filesystem::path _path;
};

// Stands in for a config object whose feature is not built yet, so that the pass reaches every
// object that is.
struct NoData {};
class NotBuiltYet final : public StagedConfigurable<NoData> {
 public:
  generic::Steps Configure(bool, ConfigTables) override { co_return; }
};

// Stands in for the world map until it is built: it takes any settings that parse as an object.
class WorldMapStandIn final : public IWorldMapConfigure {
 public:
  bool ConfigureFromSettings(std::string_view json) override { return !json.empty() && json.front() == '{'; }
};

void RunToEnd(generic::Steps steps) {
  generic::Routine routine(std::move(steps));
  generic::RoutineExecute::RunToEnd(routine);
}

TEST(ShippedData, EveryTableLoadsAndPassesItsChecks) {
  ShippedCopy shipped;
  ConfigProvider provider(shipped.Path());
  ClickerConfig loader;
  RunToEnd(loader.Load(&provider, false));
  for (const std::string& error : loader.Errors()) ADD_FAILURE() << error;
  std::vector<std::string> failures;
  EXPECT_TRUE(loader.ValidateAll([&](const std::string& text) { failures.push_back(text); }));
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

TEST(ShippedData, ConfiguresEveryObject) {
  // Declared before the container, which releases them as it closes.
  std::vector<std::unique_ptr<NotBuiltYet>> standIns;
  WorldMapStandIn worldMap;
  framework::Container container;
  GameInitializer initializer(&container);
  initializer.RegisterMainConfig();
  AddClickerConfigs(initializer);
  for (const ConfigureStep& step : ConfigureOrder()) {
    if (container.TryResolve<IConfigurable>(step.key) == nullptr) {
      standIns.push_back(std::make_unique<NotBuiltYet>());
      container.RegisterInstance<IConfigurable>(*standIns.back(), step.key);
    }
  }
  container.RegisterInstance<IWorldMapConfigure>(worldMap);
  ShippedCopy shipped;
  ConfigProvider provider(shipped.Path());
  std::string notLoaded;
  RunToEnd(initializer.LoadMainConfig(&provider, [&](const std::string& text) { notLoaded = text; }, false));
  ASSERT_EQ(notLoaded, "");
  RunToEnd(initializer.Configure(false, false, true));
  EXPECT_EQ(initializer.Error(), std::nullopt);
  EXPECT_TRUE(initializer.Configured());
}

}  // namespace
}  // namespace orvik::config
