// The configure pass: loads the table source, feeds every config object its tables in the fixed
// order, applies the world-map settings and links the objects to each other. The game and the local
// server run the same pass; callers step its routine and read Configured and Error.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/configure/configure_order.h"
#include "config/loading/clicker_config.h"
#include "config/tables/configurable.h"
#include "framework/container/container.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"

namespace orvik::config {

// What the pass needs of the world map: to be filled from its settings text, once every config object
// is configured (it reads the missions and caves). Registered in the main container.
class IWorldMapConfigure {
 public:
  virtual ~IWorldMapConfigure() = default;
  // False for text that holds no settings; throws for settings it cannot apply.
  virtual bool ConfigureFromSettings(std::string_view json) = 0;
};

// Runs a routine to its end one step a frame, keeping the error it ended with instead of passing it on.
class EnumeratorErrorWrapper {
 public:
  generic::Steps TryEnumerate(generic::Steps routine);
  // The error of the last routine, or null.
  std::exception_ptr Ex;
  std::string ExMessage;
};

class GameInitializer : public generic::Tracked {
 public:
  explicit GameInitializer(framework::Container* mainContainer = nullptr) : _mainContainer(mainContainer) {}

  void Initialize(framework::Container* mainContainer) { _mainContainer = mainContainer; }

  // Makes a config object, owned by the main container for the whole run, and registers it under its
  // interface and as the IConfigurable named by that interface, which is how the configure order
  // finds it.
  template <class IKey, class Impl, class... Args>
  Impl& AddConfig(std::string_view key, Args&&... args) {
    auto owned = std::make_unique<Impl>(std::forward<Args>(args)...);
    Impl& config = *owned;
    _mainContainer->RegisterInstance<IKey>(std::move(owned));
    _mainContainer->RegisterInstance<IConfigurable>(config, key);
    return config;
  }

  // Registers the one table source; with a key the stored texts are scrambled.
  void RegisterMainConfig(std::optional<std::vector<uint8_t>> sharedKey = std::nullopt);
  // Loads every table; when any failed, hands the errors joined by line feeds to `onNotAllLoaded`.
  generic::Steps LoadMainConfig(IConfigProvider* configProvider,
                                std::function<void(const std::string&)> onNotAllLoaded, bool wait);
  // Drops the loaded tables.
  void CleanUpMainConfig();

  // The pass. Without `alwaysUpdate` it does nothing once configured. It never throws: failures are
  // in Error, and a pass that fails leaves every object's previous data in force.
  generic::Steps Configure(bool wait, bool alwaysUpdate, bool skipWaitInsideTblConfigure);
  // Configures the one object registered under the step's key with the given tables.
  generic::Steps ConfigureStepRoutine(const ConfigureStep* step, bool skipWaitInsideTblConfigure,
                                      ConfigTables tables);

  bool Configured() const { return _configured; }
  const std::optional<std::string>& Error() const { return _error; }
  // The objects configured in the running pass, waiting for their links.
  const std::vector<IConfigurable*>& Configs() const { return _configs; }

 private:
  void EndFailedPass();
  std::vector<const ConfigTable*> TablesOf(const ConfigureStep& step, ICommonTblConfig& source);
  void ConfigureWorldMap(std::string_view json, bool& loaded);

  framework::Container* _mainContainer;
  std::vector<IConfigurable*> _configs;
  // Every object the running pass began on, to restore if it fails.
  std::vector<IConfigurable*> _begun;
  bool _configured = false;
  std::optional<std::string> _error;
  EnumeratorErrorWrapper _wrap;
};

}  // namespace orvik::config
