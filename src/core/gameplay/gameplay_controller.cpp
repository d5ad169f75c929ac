/*
 * Runs one tapping mode at a time and passes frames, taps and obstacle events to its controller. A
 * SwitchTo method packs its arguments into a request, Switch checks that the mode exists, and the
 * SwitchController routine ends the old mode, sets the map parameters and starts the new one.
 * Whether the fight accepts play depends on the interaction lock and the scrolling flag, which
 * ApplyEnabled pushes to the active mode after either changes and after a switch.
 */
#include "core/gameplay/gameplay_controller.h"

#include "config/artifacts/artifact_entries.h"
#include "config/enumerations/enum_rules.h"
#include "core/gameplay/currency_caves_helper.h"
#include "engine/orientation/screen.h"
#include "engine/rendering/game_camera.h"
#include "model/events/abilities_events.h"
#include "model/events/artifacts_events.h"
#include "model/events/clicker_event_args.h"
#include "model/events/clicker_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/scene_controller.h"
#include "model/obstacles/obstacle.h"
#include "model/obstacles/obstacle_loop.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_event_entry.h"
#include "net/session/split.h"

namespace orvik::core {

namespace {

constexpr const char* kLockId = "GAMEPLAY_CONTROLLER";

}  // namespace

GameplayController::GameplayController() : _lock(std::make_unique<generic::MultiLock>(kLockId)) {}

// Null only when no switch has reached its mode yet and the clicker was never entered, so callers
// test the result.
const GameModeEntry* GameplayController::ActiveEntry() const {
  return _active != nullptr ? _active : _modes.Playing(model::GameMode::Undefined);
}

model::IClickerControllerBase* GameplayController::ActiveController() const {
  const GameModeEntry* entry = ActiveEntry();
  return entry != nullptr ? entry->Controller : nullptr;
}

bool GameplayController::IsBossLevel() const {
  const GameModeEntry* entry = ActiveEntry();
  return entry != nullptr && entry->Game != nullptr && entry->Game->IsBossLevel();
}

// Must be called after a change of the lock or of _scrolling, since the game holds its own enabled
// flag and does not read them. For instance, an open lock with scrolling on still disables the
// game.
void GameplayController::ApplyEnabled() {
  const GameModeEntry* entry = ActiveEntry();
  if (entry != nullptr && entry->Game != nullptr) {
    entry->Game->SetEnabled(!_scrolling && Enabled());
  }
}

void GameplayController::SetScrolling(bool value) {
  _scrolling = value;
  ApplyEnabled();
}

void GameplayController::ToggleInteraction(bool enable, const void* owner) {
  _lock->Toggle(enable, owner);
  ApplyEnabled();
}

// Replacing the lock drops the holds of all owners at once, whatever they had toggled. The unlock
// under this object's own address matches the owner that the pause handlers use.
void GameplayController::ResetInteraction() {
  _lock = std::make_unique<generic::MultiLock>(kLockId);
  _lock->Unlock(static_cast<const void*>(this));
  _scrolling = false;
  ApplyEnabled();
}

// The controller hears of the pause before the lock changes. The hold is taken under this object
// as owner, and OnGameUnpaused must release it under the same one.
void GameplayController::OnGamePaused(bool) {
  if (auto* active = ActiveController()) {
    active->OnGamePaused();
  }
  ToggleInteraction(false, this);
}

void GameplayController::OnGameUnpaused() {
  if (auto* active = ActiveController()) {
    active->OnGameUnpaused();
  }
  ToggleInteraction(true, this);
}

void GameplayController::Switch(model::GameMode mode, ModeSwitch request) {
  const GameModeEntry* entry = _modes.Find(mode);
  if (entry == nullptr || RoutineExecutor.Get() == nullptr) {
    // A mode that no feature has entered cannot be played; the running fight goes on.
    return;
  }
  // The mode changes here, while _active follows later inside the routine, so CurrentMode may
  // already name the new mode while ActiveController still gives the old one.
  _currentMode = mode;
  RoutineExecutor->StartRoutine(SwitchController(*entry, mode, std::move(request)));
}

void GameplayController::SwitchToClicker(bool) { Switch(model::GameMode::Clicker, {}); }

void GameplayController::SwitchToPVP(model::PVPReason reason) {
  ModeSwitch request;
  request.Reason = reason;
  Switch(model::GameMode::PVP, std::move(request));
}

void GameplayController::SwitchToCustomGame(std::shared_ptr<const model::IWorldMapEventEntry> entry,
                                            std::int32_t setting, bool) {
  // Checked before the type is read; a custom game without an entry leaves the running fight as it
  // is.
  if (entry == nullptr) {
    return;
  }
  if (config::WorldMapEventTypeExtensions::IsCurrencyCave(entry->Type()) && CavesController && CavesConfig) {
    // Swapped before the request is built, so the map parameters, Prepare and the events below all
    // see the one-level entry. The type was just tested, so the helper does not return null here.
    entry = CurrencyCavesHelper::ResetStateAndCreateEventEntry(entry.get(), *CavesController, *CavesConfig);
  }
  ModeSwitch request;
  request.Entry = std::move(entry);
  request.Setting = setting;
  Switch(model::GameMode::Custom, std::move(request));
}

void GameplayController::SwitchToDailyBoss(std::shared_ptr<const model::IWorldMapEventEntry> entry,
                                           std::int32_t setting) {
  ModeSwitch request;
  request.Entry = std::move(entry);
  request.Setting = setting;
  Switch(model::GameMode::DailyBoss, std::move(request));
}

void GameplayController::SwitchToArena(std::int32_t setting) {
  ModeSwitch request;
  request.Setting = setting;
  Switch(model::GameMode::Arena, std::move(request));
}

void GameplayController::SwitchToRatingBoss(std::int32_t setting) {
  ModeSwitch request;
  request.Setting = setting;
  Switch(model::GameMode::RatingBoss, std::move(request));
}

void GameplayController::SurrenderCurrentFight() {
  // Only controllers that also implement IVersusController can surrender; in other modes the call
  // does nothing.
  if (auto* versus = dynamic_cast<model::IVersusController*>(ActiveController())) {
    versus->Surrender();
  }
}

// The entry and request are taken by value because the routine outlives the call that started it
// and must own what it reads after a suspension.
generic::Steps GameplayController::SwitchController(GameModeEntry entry, model::GameMode mode,
                                                    ModeSwitch request) {
  // Before the first switch this is the clicker, so it gets OnDeactivate without having been
  // activated by this class. A switch to the mode already running also ends it and starts it
  // afresh.
  if (const GameModeEntry* old = ActiveEntry()) {
    if (old->Game != nullptr) {
      // Disabled before OnDeactivate, so that the old game is no longer enabled while its
      // controller winds down.
      old->Game->SetEnabled(false);
    }
    old->Controller->OnDeactivate();
  }
  // The action between: the mode's map parameters, then what the mode itself sets.
  switch (entry.Setting) {
    case MapSetting::ClickerLevel: {
      // LevelSetting belongs to another interface than the entry's controller pointer, hence the
      // cast; a controller without it yields no setting.
      auto* clicker = dynamic_cast<model::IClickerController*>(entry.Controller);
      GameplayParams->SetMapParams(
          nullptr, clicker != nullptr ? std::optional(clicker->LevelSetting()) : std::nullopt);
      break;
    }
    case MapSetting::None:
      GameplayParams->SetMapParams(nullptr, std::nullopt);
      break;
    case MapSetting::Given:
      GameplayParams->SetMapParams(nullptr, request.Setting);
      break;
    case MapSetting::EntryAndGiven:
      GameplayParams->SetMapParams(request.Entry, request.Setting);
      break;
  }
  // Runs after the map parameters are set, so a mode can rely on them or replace them.
  if (entry.Prepare) {
    entry.Prepare(request);
  }
  if (mode == model::GameMode::Custom && request.Entry != nullptr) {
    // The const is cast away to pass the entry as the event's argument; the object itself is not
    // changed here.
    auto* shown = const_cast<model::IWorldMapEventEntry*>(request.Entry.get());
    if (request.Entry->Type() == config::WorldMapEventType::WithEvents) {
      // An event chain is announced only if the caves controller agrees to start it, while an
      // infinity cave has no such step and is announced at once.
      if (CavesController && CavesController->StartEvent(request.Entry->ID())) {
        ClickerNotifier->Notify<model::ClickerEvents::CustomLevelStarted>(shown);
      }
    } else if (request.Entry->Type() == config::WorldMapEventType::Infinity) {
      ClickerNotifier->Notify<model::ClickerEvents::CustomLevelStarted>(shown);
    }
  }
  // Listeners run while _active is still the old entry, so a query such as IsBossLevel made from
  // them answers for the mode that is ending.
  GameplayNotifier->Notify<model::GameplayEvents::SwitchedGameMode>(_currentMode);
  // Set before activation, so that frames, taps and obstacle events arriving while the routine is
  // suspended go to the new controller.
  _active = _modes.Find(mode);
  co_yield entry.Controller->ActivateRoutine();
  // Gives the new game its first enabled state after activation, taking in a pause or scroll that
  // began during the switch.
  ApplyEnabled();
}

generic::Steps GameplayController::UpdateRoutine() {
  while (true) {
    // Waiting comes first, so a restarted routine does no update in the frame that starts it.
    co_yield generic::NextFrame();
    const float deltaTime = RoutineExecutor->ExecuteRoutineStep();
    if (Enabled() && _updateEnabled) {
      if (auto* active = ActiveController()) {
        active->Update(deltaTime);
      }
    }
    // Sent even while the fight is locked, with the lock state as an argument, so listeners can go
    // on running and tell the two cases apart.
    ClickerNotifier->Notify<model::ClickerEvents::Updated>(deltaTime, Enabled());
  }
}

void GameplayController::OnObstacleDestroyed(model::IObstacle* obstacle) {
  if (auto* active = ActiveController()) {
    active->OnObstacleDestroyed(obstacle);
  }
}

void GameplayController::OnDamagedByClick(std::shared_ptr<const model::ObstacleTappedEventArgs> args) {
  if (auto* active = ActiveController()) {
    active->OnObstacleTapped(std::move(args));
  }
}

void GameplayController::OnTap(generic::Pair<float> point) {
  if (auto* active = ActiveController()) {
    active->OnSceneTap(point);
  }
}

void GameplayController::OnTryToSwitchToLevel(int level) {
  if (auto* active = ActiveController()) {
    active->OnTryToSwitchToLevel(level);
  }
}

void GameplayController::OnAutoClick() {
  generic::Pair<float> point;
  if (Camera) {
    // The centre of the game area: the screen less the panels beside it.
    const float left = engine::BaseGameCamera::LeftOffset;
    const float right = engine::BaseGameCamera::RightOffset;
    const glm::vec2 screen = engine::screen::Size();
    // On a screen 1000 wide with offsets of 200 and 100, the free width is 700 and the point lies
    // at 200 + 350 = 550.
    point.First = left + (screen.x - left - right) * 0.5F;
    point.Second = screen.y * 0.5F;
  }
  if (!Enabled()) {
    return;
  }
  // While scrolling, an auto click only draws its tap effect, coloured by the current obstacle's
  // weakness, and does not reach the controller.
  if (_scrolling) {
    if ((_currentMode == model::GameMode::Custom || _currentMode == model::GameMode::Clicker) && FXManager) {
      const model::IObstacle* obstacle = ClickerLoop ? ClickerLoop->CurrentObstacle() : nullptr;
      const config::Element element =
          obstacle != nullptr ? obstacle->WeakElement() : config::Element::Neutral;
      FXManager->PlayTapFX(point, model::TapType::Normal, element, generic::Quad(0));
    }
    return;
  }
  // ActiveController would give the clicker before the first switch, so this test keeps auto
  // clicks from tapping a mode that has not been started.
  if (_currentMode != model::GameMode::Undefined) {
    if (auto* active = ActiveController()) {
      active->OnSceneTap(point);
    }
  }
}

void GameplayController::OnArtifactChanged(std::int32_t, config::ArtifactEffectType type) {
  // Undefined passes too, as it does not rule out a change in the mob count; other effects cannot
  // move the level target and are dropped.
  if (type != config::ArtifactEffectType::LevelMobCountReduction &&
      type != config::ArtifactEffectType::Undefined) {
    return;
  }
  const GameModeEntry* entry = ActiveEntry();
  if (entry != nullptr && entry->Game != nullptr) {
    entry->Game->RefreshLevelTarget();
  }
}

void GameplayController::Please(bool subscribe) {
  GameplayNotifier->Please<model::GameplayEvents::ObstacleDestroyed>(
      subscribe, this, &GameplayController::OnObstacleDestroyed);
  GameplayNotifier->Please<model::GameplayEvents::ObstacleTapped>(subscribe, this,
                                                                  &GameplayController::OnDamagedByClick);
  // Read again when unsubscribing, so the answer must be the same both times for the handlers to
  // come off.
  if (net::Split::UsePauseFocus()) {
    GlobalNotifier->Please<model::GlobalEvents::GameUnpausedOrGainedFocus>(
        subscribe, this, &GameplayController::OnGameUnpaused);
    GlobalNotifier->Please<model::GlobalEvents::GamePausedOrLostFocus>(subscribe, this,
                                                                       &GameplayController::OnGamePaused);
  }
  UINotifier->Please<model::UIEvents::SceneTapped>(subscribe, this, &GameplayController::OnTap);
  UINotifier->Please<model::UIEvents::SwitchLevelButtonClicked>(subscribe, this,
                                                                &GameplayController::OnTryToSwitchToLevel);
  AbilitiesNotifier->Please<model::AbilitiesEvents::AutoClickAbilityProcess>(
      subscribe, this, &GameplayController::OnAutoClick);
  // Cleared on disposal before the routine is stopped, so a step that still ran would not update
  // the controller.
  _updateEnabled = subscribe;
  if (RoutineExecutor) {
    if (subscribe) {
      generic::RoutineExtensions::Restart(*RoutineExecutor, UpdateRoutine(), _updateRoutine);
    } else {
      generic::RoutineExtensions::Stop(*RoutineExecutor, _updateRoutine);
    }
  }
  ArtifactNotifier->Please<model::ArtifactsEvents::ArtifactChanged>(subscribe, this,
                                                                    &GameplayController::OnArtifactChanged);
}

}  // namespace orvik::core
