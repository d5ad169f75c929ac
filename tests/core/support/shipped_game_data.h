// The game's own tables under content/, configured once for the whole test program, the way the game
// configures them; the configs are immutable, so every test may share them.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/configure/clicker_configs.h"
#include "config/configure/configure_order.h"
#include "config/configure/feature_configs.h"
#include "config/configure/game_initializer.h"
#include "config/loading/config_provider.h"
#include "framework/container/container.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"

namespace orvik::core::testing {

class ShippedGameData {
 public:
  // The first call does the whole loading and later calls return the same object. If the
  // constructor throws, nothing is kept, and the next call tries again from the start.
  static ShippedGameData& Get() {
    static ShippedGameData data;
    return data;
  }

  template <class T>
  T& Config() {
    T* config = container.TryResolve<T>();
    if (config == nullptr) throw std::runtime_error("a config that the shipped pass does not make");
    return *config;
  }

 private:
  struct NoData {};
  // Fills a step of the configure order that has no config registered, and finishes at once so
  // that the pass can go on.
  class NotBuiltYet final : public config::StagedConfigurable<NoData> {
   public:
    generic::Steps Configure(bool, config::ConfigTables) override { co_return; }
  };
  class WorldMapStandIn final : public config::IWorldMapConfigure {
   public:
    // Looks only at the first character, so empty text or text with leading white space is
    // refused.
    bool ConfigureFromSettings(std::string_view json) override {
      return !json.empty() && json.front() == '{';
    }
  };

  static void RunToEnd(generic::Steps steps) {
    generic::Routine routine(std::move(steps));
    generic::RoutineExecute::RunToEnd(routine);
  }

  ShippedGameData() : initializer(&container) {
    const char* root = std::getenv("ORVIK_SOURCE_DIR");
    if (root == nullptr) throw std::runtime_error("ORVIK_SOURCE_DIR is not set");
    // A copy, since a loader deletes a local file that it refuses.
    const auto copy =
        std::filesystem::temp_directory_path() / ("orvik_core_shipped_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left behind. The copy that follows
    // takes the files directly in the folder, not those in subfolders.
    std::filesystem::remove_all(copy);
    std::filesystem::copy(std::filesystem::path(root) / "content" / "tables", copy);
    initializer.RegisterMainConfig();
    config::AddClickerConfigs(initializer);
    // Has to follow the registrations above, because the mobs, loot and heroes configs are looked
    // up in the container at this point.
    config::AddFeatureConfigs(initializer, container.TryResolve<config::IMobsConfig>(),
                              container.TryResolve<config::ILootConfig>(),
                              container.TryResolve<config::IHeroesConfig>());
    for (const config::ConfigureStep& step : config::ConfigureOrder()) {
      if (container.TryResolve<config::IConfigurable>(step.key) == nullptr) {
        standIns.push_back(std::make_unique<NotBuiltYet>());
        container.RegisterInstance<config::IConfigurable>(*standIns.back(), step.key);
      }
    }
    container.RegisterInstance<config::IWorldMapConfigure>(worldMap);
    config::ConfigProvider provider(copy.string());
    std::string notLoaded;
    RunToEnd(
        initializer.LoadMainConfig(&provider, [&](const std::string& text) { notLoaded = text; }, false));
    RunToEnd(initializer.Configure(false, false, true));
    std::error_code ignored;
    // The copy is removed before the result is checked, so a failed configuration does not leave
    // it on disk. The error code keeps a failed removal from throwing.
    std::filesystem::remove_all(copy, ignored);
    if (!notLoaded.empty() || initializer.Error())
      throw std::runtime_error("the shipped tables do not configure");
  }

  std::vector<std::unique_ptr<NotBuiltYet>> standIns;
  WorldMapStandIn worldMap;
  framework::Container container;
  config::GameInitializer initializer;
};

}  // namespace orvik::core::testing
