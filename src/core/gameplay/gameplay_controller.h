// The one owner of which fight runs: switches between the tapping modes, steps the active one every
// frame, routes input and obstacle events to it, and holds the interaction lock that stops the fight.
#pragma once

#include <memory>

#include "core/gameplay/game_modes.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/collections/multi_lock.h"
#include "generic/events/pair.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/routine_executor.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"

namespace orvik::config {
class ICavesConfig;
// The underlying type is stated so that the enum can be passed by value without its header; it
// must match the definition.
enum class ArtifactEffectType : std::int32_t;
}  // namespace orvik::config

namespace orvik::engine {
class IGameCamera;
}

namespace orvik::model {
class ICavesController;
class IFXManager;
class IGameplayParams;
class IObstacleLoop;
struct StopArgs;
}  // namespace orvik::model

namespace orvik::core {

// Lives behind IGameplayController for the rest of the game, while composition uses Modes to fill
// the table. It does not own the mode controllers, whose raw pointers in the entries must outlive
// their use here.
class GameplayController final : public model::IGameplayController,
                                 public framework::IDependent,
                                 public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IArtifactEvent>, ArtifactNotifier);
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IAbilityEvent>, AbilitiesNotifier);
  // Needed for both the frame loop and the switches; without it Switch refuses every request.
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::ICavesController, CavesController);
  DEPENDENCY(config::ICavesConfig, CavesConfig);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  // Read only for the weakness of the current obstacle when an auto click is drawn during
  // scrolling; obstacle events arrive through the notifiers instead.
  DEPENDENCY(model::IObstacleLoop, ClickerLoop);
  DEPENDENCY(model::IFXManager, FXManager);
  DEPENDENCY(engine::IGameCamera, Camera);

  GameplayController();

  // The modes that can be played; the clicker and the custom game are entered at composition, the
  // other modes by their features.
  GameModes& Modes() { return _modes; }

  // Subscribing uses the notifiers unchecked, so it has to wait until the dependencies are set.
  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  bool IsBossLevel() const override;
  model::GameMode CurrentMode() const override { return _currentMode; }
  // Reflects the lock alone; scrolling is kept apart, and the frame loop goes on updating the
  // controller while the scene scrolls.
  bool Enabled() const override { return !_lock->IsLocked(); }
  bool Scrolling() const override { return _scrolling; }
  void SetScrolling(bool value) override;
  // The owner identifies the hold, so whoever disables interaction must enable it again with the
  // same pointer.
  void ToggleInteraction(bool enable, const void* owner) override;
  void ResetInteraction() override;
  void OnGamePaused(bool paused) override;
  void SwitchToClicker(bool scrolling) override;
  void SwitchToPVP(model::PVPReason reason) override;
  void SwitchToCustomGame(std::shared_ptr<const model::IWorldMapEventEntry> entry, std::int32_t setting,
                          bool scrolling) override;
  void SwitchToDailyBoss(std::shared_ptr<const model::IWorldMapEventEntry> entry,
                         std::int32_t setting) override;
  void SwitchToArena(std::int32_t setting) override;
  void SwitchToRatingBoss(std::int32_t setting) override;
  void SurrenderCurrentFight() override;

  // The active mode's controller; the clicker's before the first switch.
  model::IClickerControllerBase* ActiveController() const;

 private:
  void Please(bool subscribe);
  const GameModeEntry* ActiveEntry() const;
  void ApplyEnabled();
  // Does nothing for a mode without an entry, which leaves both _currentMode and the running fight
  // untouched.
  void Switch(model::GameMode mode, ModeSwitch request);
  generic::Steps SwitchController(GameModeEntry entry, model::GameMode mode, ModeSwitch request);
  generic::Steps UpdateRoutine();

  void OnObstacleDestroyed(model::IObstacle* obstacle);
  void OnDamagedByClick(std::shared_ptr<const model::ObstacleTappedEventArgs> args);
  void OnGameUnpaused();
  void OnTap(generic::Pair<float> point);
  void OnTryToSwitchToLevel(int level);
  void OnAutoClick();
  void OnArtifactChanged(std::int32_t artifactId, config::ArtifactEffectType type);

  GameModes _modes;
  // Kept so that disposal can stop the frame loop and a new subscription can restart it without
  // leaving two running.
  std::shared_ptr<generic::IRoutine> _updateRoutine;
  // Held by pointer because ResetInteraction replaces the whole lock; it is created in the
  // constructor, so Enabled can use it unchecked.
  std::unique_ptr<generic::MultiLock> _lock;
  // True between subscribing and disposal; it gates the controller's update separately from the
  // lock.
  bool _updateEnabled = false;
  // Points into the array inside _modes and is null until a first switch gets that far, when
  // ActiveEntry falls back to the clicker.
  const GameModeEntry* _active = nullptr;
  bool _scrolling = false;
  // The mode last asked for, set ahead of _active; Undefined means that no switch has been
  // accepted yet.
  model::GameMode _currentMode = model::GameMode::Undefined;
};

}  // namespace orvik::core
