// Binds the world map's screen: builds its blocks, hands the view the state of every event, info and
// altar sign, turns taps on them into switches, entries and popups, keeps the hints and the scroll
// position right, and offers the HUD, the hints and the tutorial a small interface. It decides no
// event's visibility: the world-map controller does.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/world_map/screen/world_map_records.h"
#include "features/world_map/screen/world_map_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "model/missions/mission_id.h"
#include "model/realm/castles_screen.h"
#include "model/world_map/world_map_client_helper.h"
#include "model/world_map/world_map_ui.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class ICavesConfig;
class IGlobalConfig;
class ILevelsConfig;
class IMissionsConfig;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class ICavesController;
class IDailyBossController;
class IDateTimeProvider;
class IGameSettings;
class IGameplayController;
class IGameplayParams;
class IHeroRecycleHelper;
class IMissionsController;
class IProfileHelper;
class IProgressProfile;
class ICastlesMediator;
class IUserProfile;
class IPVPProfile;
class IRealmEntitiesController;
class IRealmsController;
class IWorldMapConfig;
class IWorldMapController;
class IWorldMapHelper;
class IWorldMapState;
struct IClickerEvent;
struct IMissionEvent;
struct IPVPEvent;
struct IRealmEvent;
struct ISettingsEvent;
struct IWorldMapEvent;
}  // namespace orvik::model

namespace orvik::ui {
class IPopupManager;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::world_map {

class WorldMapUIMediator final : public ui::BaseMediator<WorldMapUIView>, public model::IWorldMapUIMediator {
 public:
  static constexpr float PanelSpeed = 5;
  static constexpr const char* MapOnCastleLockKey = "map_on_castle_lock";
  static constexpr float GlideSpeed = 5;
  static constexpr float GlideStop = 16;
  // Game seconds between requests of the castles' data, and between updates of the castle's shortcuts.
  static constexpr float UpdateCastleTimeout = 10;
  static constexpr float UpdateShortcutsTimeout = 0.5F;

  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(framework::INotifier<model::IWorldMapEvent>, WorldMapNotifier);
  DEPENDENCY(framework::INotifier<model::IMissionEvent>, MissionsNotifier);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IWorldMapState, WorldMapState);
  DEPENDENCY(model::IPVPProfile, PVPProfile);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(config::ILevelsConfig, LevelsConfig);
  DEPENDENCY(model::IWorldMapConfig, WorldMapConfig);
  DEPENDENCY(config::IMissionsConfig, MissionsConfig);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IWorldMapController, WorldMapController);
  DEPENDENCY(model::IWorldMapHelper, WorldMapHelper);
  DEPENDENCY(model::IWorldMapClientHelper, WorldMapClientHelper);
  DEPENDENCY(model::IMissionsController, MissionsController);
  DEPENDENCY(model::IDailyBossController, DailyBossController);
  DEPENDENCY(model::ICavesController, CavesController);
  DEPENDENCY(model::IHeroRecycleHelper, HeroRecycleHelper);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(config::ICavesConfig, CavesConfig);
  // The realm's castles above the map; without them the castle shows its NPC owners.
  DEPENDENCY(model::IRealmEntitiesController, RealmEntitiesController);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(framework::INotifier<model::IRealmEvent>, RealmNotifier);
  DEPENDENCY(model::IUserProfile, UserProfile);
  // The castles screen, told which panel to open and that closing it comes back here.
  DEPENDENCY(model::ICastlesMediator, CastlesMediator);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  // The map's interface.
  float NormalizedPanelPosition() const override { return _panelPosition; }
  bool MapScrollEnabled() const override { return _mapScrollIsEnabled; }
  void SetMapScrollEnabled(bool enabled) override;
  bool LevelPacksScrollEnabled() const override { return _levelPacksScrollEnabled; }
  void SetLevelPacksScrollEnabled(bool enabled) override { _levelPacksScrollEnabled = enabled; }
  void SetLevelOnScroller(std::int32_t levelNumber) override;
  void ScrollToPosition(float position) override;
  void ScrollToEvent(config::WorldMapEventType type, std::int32_t eventId) override;
  void SwitchToOtherEvent(int eventId) override;
  void SetInitialLevelPack(std::int32_t pack) override { _initialLevelPackID = pack; }
  void ForceCurrencyCaveReenter(std::shared_ptr<const model::IWorldMapEventEntry> entry) override;
  void ShowDailyBossPopup() override;
  void ShowLevelPacksPopup() override;
  bool IsShown() const override { return IsInitialized() && View.Get() != nullptr; }

  // The map's own steps, reached by the view's events and by tests.
  std::int32_t GetScrollPosition();
  void RefreshMap(std::int32_t newEventID, std::int32_t newLevel);
  void UpdateMap();
  void UpdateInfoMarkerStates();
  void UpdateAltarMarkerStates();
  std::map<std::int32_t, EventAndLockState> CalculateMapStateEntries();
  MissionMarkerInfo GetMarkerInfo(std::int32_t missionID);
  double MissionTimerFunction(std::int32_t missionId) const;
  std::int32_t CloudsBlock();
  bool MapOnCastleLocked() const;
  const std::vector<model::LevelPackInfo>& LevelPacks() const { return _levelPacks; }
  bool MapUpdated() const { return _mapUpdated; }

  void OnNormalMarkerClick(std::int32_t level);
  void OnCustomMarkerClick(std::int32_t eventId, std::int32_t level, std::int32_t block);
  void OnInfoMarkerClick(std::int32_t id);
  void OnAltarMarkerClick(std::int32_t id);
  void OnLevelPackItemClick(std::int32_t id);
  void OnHideButtonClick();
  void OnBottomHintButtonClick();
  void OnTopHintButtonClick();
  void OnCastleButtonClick();
  // The castle above the map with the realm's owners, sieges and shield.
  void UpdateCastle();
  void OnCastlePlayerClick(std::int32_t index);
  void OnWorldMapScrolled(bool updateCastleBlock);
  // The castle's own shortcuts, shown only while the map is centred on the castle: the rules always,
  // the claimant's countdown while the realm has one, else the shield's while it runs or while the
  // player may set one up.
  void UpdateCastleShortcuts();
  // Whether the realm has a claimant; `text` is the time left until his claim, empty once it is due.
  bool HasPretendent(std::string& text) const;
  // Whether the shield's shortcut shows; `text` is the running shield's time left, else empty.
  bool CanShowShield(std::string& text) const;
  void OnCastleShieldClick() { OpenCastles(model::ICastlesMediator::ShieldPopup); }
  void OnCastleRulesClick() { OpenCastles(model::ICastlesMediator::FullRules); }
  void OnCastlePretendentClick() { OpenCastles(model::ICastlesMediator::PretendentPopup); }

 private:
  void Please(bool subscribe);
  // The castle's subscriptions and routines, made when the screen opens and removed when it closes.
  void PleaseCastle(bool subscribe);
  generic::Steps UpdateCastleCycle();
  generic::Steps UpdateShortcutsCycle();
  void OpenCastles(std::int32_t preloadIndex);
  void OnCurrentRealmUpdated() { UpdateCastle(); }
  void UpdateShortcuts();
  void OpenHud();
  generic::Steps SlidePanel();
  struct Counted {
    std::int32_t block = 0;
    std::int32_t position = 0;
  };
  std::vector<Counted> CountingEvents(bool belowClouds);
  void SetMapOnCastleLock(bool locked);

  // Event handlers.
  void OnScrolled() { OnWorldMapScrolled(true); }
  void OnSwitchToMainCave(std::int32_t level) { RefreshMap(-1, level); }
  void OnSwitchToCustomLocation(model::IWorldMapEventEntry* entry, int setting, bool scrolling);
  void OnSwitchLevel(std::int32_t level, bool custom, bool scrolling);
  void OnNewLevelReached(std::int32_t level);
  void OnEventStateChanged(std::int32_t) { RefreshMap(0, 0); }
  void OnMissionsChanged(std::vector<model::MissionId> ids);
  void OnPvpEncountered();
  void OnAutoAdvanceChanged(bool on);
  void OnAutoAdvanceClicked(bool on);
  void OnPvpClicked();
  void OnMinesClicked();
  void OnLevelPacksClicked() { ShowLevelPacksPopup(); }
  void OnCustomMarker(std::int32_t eventId, std::int32_t level, std::int32_t block) {
    OnCustomMarkerClick(eventId, level, block);
  }

  bool _mapScrollIsEnabled = true;
  bool _bottomHintVisible = true, _topHintVisible = true;
  // Whether the castle's shortcuts were last set for a map centred on the castle; none before they were.
  std::optional<bool> _castleCutsCentred;
  std::int32_t _customLevelNumber = 0;
  bool _mapUpdated = false;
  bool _isActive = false;
  std::int32_t _initialLevelPackID = 0;
  std::vector<model::LevelPackInfo> _levelPacks;
  std::map<std::int32_t, InfoMarkerState> _infoMarkerStates;
  std::map<std::int32_t, AltarMarkerState> _altarMarkerStates;
  std::int32_t _lastMaxLevel = -1, _cloudsBlock = 0;
  float _panelPosition = 0;
  bool _levelPacksScrollEnabled = true;
  std::shared_ptr<generic::IRoutine> _panelRoutine;
  std::shared_ptr<generic::IRoutine> _updateCastleRoutine, _updateShortcutsRoutine;
};

}  // namespace orvik::features::world_map
