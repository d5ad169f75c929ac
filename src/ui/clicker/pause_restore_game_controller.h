// Rebuilds the running game from a save: the statistics start again, the profiles are filled from
// the save's data, the number format is applied, the controllers that read restored data start, the
// world map's events are decided again, the left panel shows and the player is back in the clicker.
#pragma once

#include <functional>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"

namespace orvik::framework {
class IFactoryContainer;
template <class G>
class INotifier;
}  // namespace orvik::framework
namespace orvik::model {
class IDataStorage;
class IGameplayController;
class IGameSettings;
struct GameSave;
}  // namespace orvik::model

namespace orvik::ui {

class IScreenManager;

class IPauseRestoreGameController {
 public:
  virtual ~IPauseRestoreGameController() = default;
  // The save itself is not read: its data arrives through `storage`. Errors of the controllers it
  // calls reach the caller, and the steps already done stay done.
  virtual void RestoreGameFromSave(const model::GameSave* save, const model::IDataStorage& storage) = 0;
};

class PauseRestoreGameController final : public IPauseRestoreGameController,
                                         public framework::IDependent,
                                         public generic::Tracked {
 public:
  // Fills the live profiles from the stored data; the composition gives it, since it knows them.
  using RestoreData = std::function<void(const model::IDataStorage&)>;
  // Starts the core controllers through the container that builds them.
  using InitializeControllers = std::function<void(framework::IFactoryContainer&)>;

  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(IScreenManager, ScreenManager);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);

  PauseRestoreGameController(RestoreData restoreData = {}, InitializeControllers initialize = {})
      : _restoreData(std::move(restoreData)), _initializeControllers(std::move(initialize)) {}

  void RestoreGameFromSave(const model::GameSave* save, const model::IDataStorage& storage) override;

 private:
  void InitializeControllersAndCheckScreeningGroups();

  RestoreData _restoreData;
  InitializeControllers _initializeControllers;
};

}  // namespace orvik::ui
