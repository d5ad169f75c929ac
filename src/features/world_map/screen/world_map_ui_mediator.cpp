/*
 * Drives the world map screen: it lays out the level blocks, places event, mission, info and altar
 * markers on them, and turns taps into notifications for the rest of the game. Opening runs from
 * Initialize through UpdateMap, which builds the blocks, to RefreshMap, which hands the view its
 * markers and does nothing until UpdateMap has succeeded once. Game events arrive through the
 * subscriptions made in Please and PleaseCastle, and many lead back to RefreshMap or UpdateCastle.
 * Blocks count from 1 in the records and from 0 in the view's scrolling calls, hence the many
 * subtractions of one. In landscape the SlidePanel routine closes the screen by watching
 * _isActive, and a stored castle lock decides whether the map opens on the castle.
 */
#include "features/world_map/screen/world_map_ui_mediator.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "config/caves/caves_config.h"
#include "config/constants/global_config.h"
#include "config/enumerations/enum_rules.h"
#include "config/levels/level_entries.h"
#include "config/levels/levels_config.h"
#include "config/missions/mission_entry.h"
#include "config/missions/missions_config.h"
#include "core/gameplay/currency_caves_helper.h"
#include "engine/orientation/orientation.h"
#include "engine/preferences/cached_preferences.h"
#include "features/realms/castles/castle_owners.h"
#include "features/realms/castles/castle_render.h"
#include "features/world_map/custom_levels/custom_level_popup.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/time/calendar.h"
#include "localization/localization.h"
#include "model/events/clicker_events.h"
#include "model/events/missions_events.h"
#include "model/events/pvp_events.h"
#include "model/events/realm_events.h"
#include "model/events/settings_events.h"
#include "model/events/world_map_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/heroes/hero_recycle.h"
#include "model/missions/missions_controller.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/pvp/pvp_profile.h"
#include "model/realm/realm_entities_controller.h"
#include "model/realm/realms_controller.h"
#include "model/save/player_profile_snapshot.h"
#include "model/settings/game_settings.h"
#include "model/sieges/siege_services.h"
#include "model/time/date_time_provider.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_config.h"
#include "model/world_map/world_map_controller.h"
#include "model/world_map/world_map_event_entry.h"
#include "model/world_map/world_map_extensions.h"
#include "model/world_map/world_map_state.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::world_map {

using config::MissionCompletionState;
using config::WorldMapEventType;
using model::GameMode;
using model::IWorldMapHelper;
using model::UIEvents;
using model::ViewType;

namespace {

// The map is laid out no further than this level, however far the player has come.
constexpr std::int32_t kLastLevel = 100000;
// Stands for "no such block": it lies beyond the block indices UpdateMap loops over, so
// comparisons against it stay false.
constexpr std::int32_t kNoBlock = 100001;
// The index that the view turns into its topmost cell, the castle.
constexpr std::int32_t kCastleIndex = INT32_MAX - 1;

engine::PlayerPrefsWithCache& Prefs() { return engine::PlayerPrefsWithCache::Shared(); }

std::string Localized(std::string_view key) { return localization::Localization::Shared().GetOrKey(key); }

// The time from `now` until `until` in two units, or nothing once it has come.
std::string TimeLeft(generic::DateTime until, generic::DateTime now) {
  // A moment equal to now counts as already come, so a zero timer is never formatted.
  if (until <= now) return {};
  return ui::UIHelper::FormatTimer((until - now).TotalSeconds(), 2, Localized);
}

}  // namespace

// The order matters. Event states are brought up to date before anything reads them, and the
// blocks and marker tables are built before RefreshMap passes them to the view. If the view cannot
// be initialized, nothing is subscribed or started.
void WorldMapUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  WorldMapController->UpdateEventStates();
  WorldMapController->ClearFinishedEvents();
  // The setting may have been changed while no view existed, so the remembered value is applied to
  // the new one.
  View->SetMapScrollEnabled(_mapScrollIsEnabled);
  Please(true);
  _initialLevelPackID = 0;
  UpdateMap();
  UpdateInfoMarkerStates();
  UpdateAltarMarkerStates();
  const std::int32_t entry = GameplayParams->CustomLevelMapEntryID();
  if (entry > 0) {
    // An event without saved state is shown as standing at its level 1.
    const model::WorldMapEventState* state = (*CavesController)[entry];
    RefreshMap(entry, state != nullptr ? state->CurrentLevel : 1);
  } else {
    RefreshMap(entry, ProgressProfile->CurrentLevel());
  }
  // Sets the hint buttons for the first time. False keeps this call from overwriting the stored
  // castle lock, which GetScrollPosition still has to read below.
  OnWorldMapScrolled(false);
  View->SetAutoAdvanceState(GameSettings->AutoAdvanceIsOn());
  // Up to a highest level of 199 a stored castle lock is dropped, so the map opens on the player's
  // own position; from 200 on the lock is kept. This has to come before GetScrollPosition.
  if (ProgressProfile->MaxReachedLevel() <= 199) SetMapOnCastleLock(false);
  View->CenterOnBlock(GetScrollPosition());
  UpdateShortcuts();
  // Must be set before SlidePanel starts: with the panel at 0 and this flag false, the routine's
  // first pass would take the screen for a closed one and hide it.
  _isActive = true;
  PleaseCastle(true);
  UpdateCastle();
  // The castles are asked for at once, so that they are there when the player scrolls up to them.
  if (RealmEntitiesController) RealmEntitiesController->Request(config::RealmEntityType::DarkCastle);
  if (engine::OR::Landscape()) {
    if (_panelRoutine) generic::RoutineExtensions::Stop(*RoutineExecutor, _panelRoutine);
    _panelRoutine = View->StartRoutine(SlidePanel());
  } else {
    // In portrait there is no slide, so the panel simply counts as fully open.
    _panelPosition = 1;
  }
}

void WorldMapUIMediator::Remove() {
  // Back to 0, so that the next opening in landscape slides in from the start.
  _panelPosition = 0;
  _isActive = false;
  // Both unsubscriptions reach the view's signals through View, so they have to run before
  // RemoveView.
  Please(false);
  PleaseCastle(false);
  if (WorldMapUIView* view = View.Get(); view != nullptr && _panelRoutine) view->StopRoutine(_panelRoutine);
  _panelRoutine.reset();
  RemoveView();
}

// One list serves both directions: the same calls subscribe with true and unsubscribe with false,
// so a handler added here is also released by Remove. The view's signals are skipped when there is
// no view, while the game's notifiers are handled regardless.
void WorldMapUIMediator::Please(bool subscribe) {
  if (WorldMapUIView* view = View.Get()) {
    view->HideButtonClicked.Please(subscribe, this, &WorldMapUIMediator::OnHideButtonClick);
    view->NormalMarkerClicked.Please(subscribe, this, &WorldMapUIMediator::OnNormalMarkerClick);
    view->CustomMarkerClicked.Please(subscribe, this, &WorldMapUIMediator::OnCustomMarker);
    view->InfoMarkerClicked.Please(subscribe, this, &WorldMapUIMediator::OnInfoMarkerClick);
    view->AltarMarkerClicked.Please(subscribe, this, &WorldMapUIMediator::OnAltarMarkerClick);
    view->BottomHintButtonClicked.Please(subscribe, this, &WorldMapUIMediator::OnBottomHintButtonClick);
    view->TopHintButtonClicked.Please(subscribe, this, &WorldMapUIMediator::OnTopHintButtonClick);
    view->ScrollerWasScrolled.Please(subscribe, this, &WorldMapUIMediator::OnScrolled);
    view->AutoAdvanceClicked.Please(subscribe, this, &WorldMapUIMediator::OnAutoAdvanceClicked);
    view->PVPButtonClicked.Please(subscribe, this, &WorldMapUIMediator::OnPvpClicked);
    view->DailyBossButtonClicked.Please(subscribe, this, &WorldMapUIMediator::ShowDailyBossPopup);
    view->LevelPacksButtonClicked.Please(subscribe, this, &WorldMapUIMediator::OnLevelPacksClicked);
    view->MinesListButtonClicked.Please(subscribe, this, &WorldMapUIMediator::OnMinesClicked);
    view->CastleButtonClicked.Please(subscribe, this, &WorldMapUIMediator::OnCastleButtonClick);
    view->CastlePlayerClicked.Please(subscribe, this, &WorldMapUIMediator::OnCastlePlayerClick);
  }
  PVPNotifier->Please<model::PVPEvents::PVPEncountered>(subscribe, this,
                                                        &WorldMapUIMediator::OnPvpEncountered);
  UINotifier->Please<UIEvents::SwitchToMainCave>(subscribe, this, &WorldMapUIMediator::OnSwitchToMainCave);
  UINotifier->Please<UIEvents::SwitchToCustomLocationButtonClicked>(
      subscribe, this, &WorldMapUIMediator::OnSwitchToCustomLocation);
  ClickerNotifier->Please<model::ClickerEvents::SwitchLevel>(subscribe, this,
                                                             &WorldMapUIMediator::OnSwitchLevel);
  ClickerNotifier->Please<model::ClickerEvents::NewLevelReached>(subscribe, this,
                                                                 &WorldMapUIMediator::OnNewLevelReached);
  WorldMapNotifier->Please<model::WorldMapEvents::EventStateChanged>(
      subscribe, this, &WorldMapUIMediator::OnEventStateChanged);
  SettingsNotifier->Please<model::SettingsEvents::AutoAdvanceChanged>(
      subscribe, this, &WorldMapUIMediator::OnAutoAdvanceChanged);
  MissionsNotifier->Please<model::MissionsEvents::MissionsChanged>(subscribe, this,
                                                                   &WorldMapUIMediator::OnMissionsChanged);
}

// Building the blocks and refreshing their markers.

std::int32_t WorldMapUIMediator::CloudsBlock() {
  // OnWorldMapScrolled needs this block on every call, so the helper's answer is kept and asked
  // for again when the current maximum level differs from the last one seen. A change of the
  // clouds from any other cause goes unnoticed until then.
  const std::int32_t max = ProgressProfile->CurrentMaxLevel();
  if (max != _lastMaxLevel) {
    _lastMaxLevel = max;
    _cloudsBlock = WorldMapHelper->CloudsBlock();
  }
  return _cloudsBlock;
}

// Rebuilds the whole list of blocks from the player's progress. The markers are not part of it, so
// a caller that wants them shown has to call RefreshMap afterwards.
void WorldMapUIMediator::UpdateMap() {
  WorldMapUIView* view = View.Get();
  if (view == nullptr) return;
  // The map reaches 50 levels past the current maximum, so there is something to see above the
  // player, but stops at kLastLevel.
  const std::int32_t n =
      IWorldMapHelper::GetBlockForLevel(std::min(ProgressProfile->CurrentMaxLevel() + 50, kLastLevel));
  if (n < 1) return;
  view->ClearItems();
  // With b levels to a big boss and five levels to a block, c is the number of blocks between
  // bosses, and r is the number of blocks the player has already passed. For a highest level of
  // 37, r is 36 / 5 = 7.
  const std::int32_t b = GlobalConfig->LevelsPerBigBoss();
  const std::int32_t c = b / 5;
  const std::int32_t r = (ProgressProfile->MaxReachedLevel() - 1) / 5;
  // Finds the boss block that closes the player's present stretch. With b = 25 and r = 7, c is 5
  // and d is 5 * (7 / 5 + 1) = 10. Below five levels to a boss c would be 0, and the check keeps
  // the division from being reached.
  const std::int32_t d = b >= 5 ? c * (r / c + 1) : kNoBlock;
  const std::int32_t k = CloudsBlock();
  // A boss block at or above the clouds marks no limit, since the clouds already cover what
  // follows it.
  const std::int32_t g = d < k ? d : kNoBlock;
  std::int32_t fortCounter = 1;
  std::int32_t previousTemplate = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t blockNumber = i + 1;
    // A block holds five levels, so index 0 starts at level 1, index 1 at level 6 and index 7 at
    // level 36.
    const std::int32_t startLevel = 5 * i + 1;
    const auto row = LevelsConfig->GetLevelEntry(startLevel);
    // A row's own block template wins; without one the setting index doubles as the template.
    const std::int32_t templateId = row->BlockID > 0 ? row->BlockID : row->SettingIndex;
    // With the clouds at block 12, block 12 gets Hide, block 13 and those above get Tile, and
    // blocks 1 to 11 get None.
    const WorldMapCloudsState clouds = blockNumber == k ? WorldMapCloudsState::Hide
                                       : i >= k         ? WorldMapCloudsState::Tile
                                                        : WorldMapCloudsState::None;
    std::optional<std::string> fort;
    // Every c-th block carries a fort: with c = 5, blocks 5, 10 and 15 take fort entries 1, 2 and
    // 3. Forts in blocks already passed get the broken sprite, so with r = 7 the fort of block 5
    // is broken and that of block 10 stands.
    if (c >= 1 && blockNumber % c == 0) {
      if (auto fortRow = LevelsConfig->GetFortEntry(fortCounter))
        fort = fortRow->NormalSprite + (i < r ? "_broken" : "");
      // Counts on even when no entry was found, so that later forts keep their own numbers.
      ++fortCounter;
    }
    // The two flags start right after the limit block and one block later: with g = 10 the first
    // holds from block 11 and the second from block 12. Without a limit both stay false.
    view->AddItem(blockNumber, templateId, row->SettingIndex, previousTemplate, clouds, std::move(fort),
                  i >= g, i >= g + 1, startLevel);
    previousTemplate = templateId;
  }
  _mapUpdated = true;
}

// Sends the view the current markers and the player's position. An event id of zero or less means
// whatever is being played now, so RefreshMap(0, 0) is the plain "draw it again" call. The info
// and altar tables are passed as they stand, so whoever changes their source has to rebuild them
// first.
void WorldMapUIMediator::RefreshMap(std::int32_t newEventID, std::int32_t newLevel) {
  WorldMapUIView* view = View.Get();
  if (view == nullptr || !_mapUpdated) return;
  std::int32_t current = 0;
  if (newEventID < 0) {
    current = ProgressProfile->CurrentLevel();
    newEventID = 0;
  }
  // In the main cave this may still leave zero, and then the level comes from the player's profile
  // below.
  if (newEventID == 0) newEventID = GameplayParams->CustomLevelMapEntryID();
  if (newEventID > 0) {
    const model::WorldMapEventState* state = (*CavesController)[newEventID];
    current = state != nullptr ? state->CurrentLevel : 1;
  } else {
    current = ProgressProfile->CurrentLevel();
  }
  view->RefreshMap(CalculateMapStateEntries(), _infoMarkerStates, _altarMarkerStates, current,
                   ProgressProfile->CurrentMaxLevel(), newEventID, newLevel);
}

// Joins each saved event record with its config entry. Mission entries also get a marker made from
// the mission's present state.
std::map<std::int32_t, EventAndLockState> WorldMapUIMediator::CalculateMapStateEntries() {
  std::map<std::int32_t, EventAndLockState> events;
  for (const auto& [id, record] : WorldMapState->Records()) {
    const model::IWorldMapEventEntry* entry = WorldMapConfig->GetEventEntry(id);
    // A record unknown to the config stops the whole refresh with an exception instead of being
    // left off the map.
    if (entry == nullptr) throw std::out_of_range("Can't find WorldMapEntry for id " + std::to_string(id));
    EventAndLockState state{entry, record, std::nullopt};
    if (entry->Type() == WorldMapEventType::Mission)
      state.MissionMarker = GetMarkerInfo(model::IWorldMapConfig::MapEventIDToMission(id));
    events.emplace(id, std::move(state));
  }
  return events;
}

// Picks the marker's sprite by the mission's state. A mission without a config row gets an empty
// sprite name, but a state other than the three handled here is an error and throws.
MissionMarkerInfo WorldMapUIMediator::GetMarkerInfo(std::int32_t missionID) {
  MissionMarkerInfo info;
  info.MissionId = missionID;
  info.State = MissionsController->GetMissionState(model::MissionId::ForMine(missionID));
  const auto row = MissionsConfig->GetEntry(missionID);
  switch (info.State) {
    case MissionCompletionState::Idle:
      info.MarkerSprite = row ? row->IdleMarkerSpriteName : "";
      break;
    case MissionCompletionState::InProgress:
      info.MarkerSprite = row ? row->InProgressSpriteName : "";
      break;
    case MissionCompletionState::Finished:
      info.MarkerSprite = row ? row->FinishedSpriteName : "";
      break;
    default:
      throw std::out_of_range("A mine's marker has no state " + generic::EnumToString(info.State));
  }
  // The function holds a plain pointer to this mediator, so it may be called only while the
  // mediator exists.
  info.TimerFunc = [this](std::int32_t id) { return MissionTimerFunction(id); };
  return info;
}

// Looks up both the synced time and the expiry at each call, so a countdown follows a mission
// whose expiry has changed.
double WorldMapUIMediator::MissionTimerFunction(std::int32_t missionId) const {
  return generic::calendar::SecondsUntilExpired(
      DateTimeProvider->OnlineSyncTime(),
      MissionsController->GetMissionExpired(model::MissionId::ForMine(missionId)));
}

void WorldMapUIMediator::UpdateInfoMarkerStates() {
  // Rebuilt from nothing, keyed by level, while the watched flag is looked up by the row's id. A
  // row with id 3 at level 40 is stored under 40, and if two rows share a level the one read later
  // wins.
  _infoMarkerStates.clear();
  for (const auto& [id, row] : LevelsConfig->GetAllLevelInfos())
    if (row)
      _infoMarkerStates[row->Level] = InfoMarkerState{row->ID, WorldMapState->IsMarkerWatched(row->ID)};
}

void WorldMapUIMediator::UpdateAltarMarkerStates() {
  // Keyed by level like the info markers, but no watched state is read: the flag is true for all
  // altars.
  _altarMarkerStates.clear();
  for (const auto& [id, row] : LevelsConfig->GetAllLevelAltars())
    if (row) _altarMarkerStates[row->Level] = AltarMarkerState{row->ID, true};
}

// Taps.

void WorldMapUIMediator::OnNormalMarkerClick(std::int32_t level) {
  switch (GameplayController->CurrentMode()) {
    case GameMode::Custom:
      // From a custom location a tap leads back to the main cave at the tapped level, and markers
      // above the current maximum are ignored.
      if (level <= ProgressProfile->CurrentMaxLevel()) UINotifier->Notify<UIEvents::SwitchToMainCave>(level);
      break;
    case GameMode::Clicker:
      // Tapping the level being played does nothing.
      if (level != ProgressProfile->CurrentLevel())
        UINotifier->Notify<UIEvents::SwitchLevelButtonClicked>(level);
      break;
    default:
      // A fight of another mode is not left from the map.
      break;
  }
}

void WorldMapUIMediator::OnInfoMarkerClick(std::int32_t id) {
  const auto row = LevelsConfig->GetInfoEntry(id);
  if (!row) return;
  auto args = CustomLevelPopupArgs::ForInfo(WorldMapPopupType::Info, row->DescriptionID, row->IconID);
  // The marker counts as watched when the popup closes, not when it opens. The table is rebuilt
  // before the refresh because RefreshMap would otherwise pass on the old flag.
  args->OnCloseCallback = [this, id] {
    WorldMapState->SetMarkerWatched(id);
    UpdateInfoMarkerStates();
    RefreshMap(0, 0);
  };
  ShowCustomLevelPopup(*PopupManager, std::move(args));
}

void WorldMapUIMediator::OnAltarMarkerClick(std::int32_t id) {
  const auto row = LevelsConfig->GetAltarEntry(id);
  if (!row) return;
  HeroRecycleHelper->ShowRecyclePopup(row->RecycleLevel, row->Level);
  UpdateAltarMarkerStates();
}

// Enters an event, switches level inside it or opens its popup, depending on the entry's type and
// on whether it is already being played. Besides marker taps, SwitchToOtherEvent and
// OnLevelPackItemClick come through here. Ids below 1 and ids without an entry are ignored.
void WorldMapUIMediator::OnCustomMarkerClick(std::int32_t eventId, std::int32_t level, std::int32_t block) {
  if (eventId < 1) return;
  const model::IWorldMapEventEntry* entry = WorldMapConfig->GetEventEntry(eventId);
  if (entry == nullptr) return;
  if (entry->Type() == WorldMapEventType::WithEvents) {
    const model::WorldMapEventState* state = (*CavesController)[eventId];
    // For example, an event at level 3 with a highest level of 7, no progress on 7 and 10 levels
    // in all is moved to 7 by this tap. With some progress on level 7, or with the current level
    // already there, the tap goes on to enter.
    if (state != nullptr && state->CurrentLevel < state->MaxLevel && state->MaxLevelProgress == 0 &&
        state->MaxLevel <= entry->MaxLevels()) {
      // A started event that lags behind its highest level is caught up first; the next tap enters.
      CavesController->UpdateEvent(eventId, state->MaxLevel, std::nullopt, std::nullopt);
      return;
    }
  }
  // The event that announces the switch carries no level, so it is kept here for
  // OnSwitchToCustomLocation to read.
  _customLevelNumber = level;
  // An entry with no setting of its own takes on the look of the block its marker stands in, read
  // from that block's first level.
  const std::int32_t setting =
      entry->Setting() > 0
          ? entry->Setting()
          : LevelsConfig->GetLevelEntry(IWorldMapHelper::GetFirstLevelForBlock(block))->SettingIndex;
  const model::IWorldMapEventEntry* playing = GameplayParams->WorldMapEntry();
  const bool alreadyIn = playing != nullptr && playing->ID() == entry->ID();
  // The popup's callback runs after this method has returned, so it holds a shared copy instead of
  // relying on the config's pointer.
  auto copy = std::make_shared<const model::WorldMapEventEntry>(model::WorldMapEventEntry::Clone(*entry));
  // The notification takes a pointer to a clone that ends with this call, so a handler may use the
  // entry but must not keep the pointer.
  const auto enter = [this, setting](const model::IWorldMapEventEntry& which) {
    model::WorldMapEventEntry shown = model::WorldMapEventEntry::Clone(which);
    UINotifier->Notify<UIEvents::SwitchToCustomLocationButtonClicked>(&shown, setting, false);
  };
  switch (entry->Type()) {
    case WorldMapEventType::Gold:
    case WorldMapEventType::Bottles: {
      // Leaving here keeps a tap on the cave being played from running the reset below on a run in
      // progress.
      if (alreadyIn) return;
      auto oneLevel =
          core::CurrencyCavesHelper::ResetStateAndCreateEventEntry(entry, *CavesController, *CavesConfig);
      if (oneLevel) enter(*oneLevel);
      return;
    }
    case WorldMapEventType::Mission:
      WorldMapClientHelper->ShowMissionPopup(model::IWorldMapConfig::MapEventIDToMission(eventId));
      return;
    case WorldMapEventType::WithEvents:
      // A finished event can be neither entered nor switched, so this check comes before both.
      if (CavesController->IsEventFinished(eventId, 0)) return;
      if (alreadyIn) {
        UINotifier->Notify<UIEvents::SwitchLevelButtonClicked>(level);
        return;
      }
      // A new entry goes through the popup first, and the switch happens when its first callback
      // is run.
      WorldMapClientHelper->ShowPopup(
          model::WorldMapPopupLocation::OnEnter, copy, [enter, copy] { enter(*copy); }, [] {}, {});
      return;
    default:
      if (alreadyIn)
        UINotifier->Notify<UIEvents::SwitchLevelButtonClicked>(level);
      else
        enter(*entry);
      return;
  }
}

// Scrolling and the hints.

std::int32_t WorldMapUIMediator::GetScrollPosition() {
  // The index to open the map on, by priority: the castle if locked, then a newly unlocked event,
  // then the event being played, and last the player's current level. Blocks become indices by
  // subtracting one, so block 8 gives 7, and a block of 0 is held at 0.
  if (MapOnCastleLocked()) return kCastleIndex;
  const std::int32_t k = CloudsBlock();
  if (model::WorldMapEventData* fresh = WorldMapController->NewEventState();
      fresh != nullptr && fresh->IsUnlocked && fresh->Block < k) {
    // Cleared so that the map goes to this event once. One still locked or hidden by the clouds is
    // left in place for a later opening.
    WorldMapController->SetNewEventState(nullptr);
    return std::max(0, fresh->Block - 1);
  }
  const std::int32_t entryId = GameplayParams->CustomLevelMapEntryID();
  if (entryId > 0) {
    const model::IWorldMapEventEntry* entry = WorldMapConfig->GetEventEntry(entryId);
    const model::WorldMapEventData* record = WorldMapState->Get(entryId);
    // Events of a level pack are left out, so during one the map opens at the player's ordinary
    // level.
    if (entry != nullptr && record != nullptr && entry->Fields().LevelPack < 1 && record->Block < k)
      return std::max(0, record->Block - 1);
  }
  return std::max(0, IWorldMapHelper::GetBlockForLevel(ProgressProfile->CurrentLevel()) - 1);
}

// The lock lives in the preferences, so it outlasts the view. A key never written reads as 0,
// which means unlocked.
bool WorldMapUIMediator::MapOnCastleLocked() const { return Prefs().GetInt(MapOnCastleLockKey, 0) == 1; }

void WorldMapUIMediator::SetMapOnCastleLock(bool locked) {
  Prefs().SetInt(MapOnCastleLockKey, locked ? 1 : 0);
}

// Gathers the visible, unlocked events that have a block, with their position relative to the
// view: below zero lies under it, above zero over it. With belowClouds set, events at the clouds
// block or higher are dropped. The result is empty without a view.
std::vector<WorldMapUIMediator::Counted> WorldMapUIMediator::CountingEvents(bool belowClouds) {
  std::vector<Counted> counted;
  WorldMapUIView* view = View.Get();
  if (view == nullptr) return counted;
  const std::int32_t k = CloudsBlock();
  for (const auto& [id, record] : WorldMapState->Records()) {
    if (record.Block < 1 || !record.IsVisible || !record.IsUnlocked) continue;
    if (belowClouds && record.Block >= k) continue;
    counted.push_back({record.Block, view->BlockRelativePosition(record.Block - 1)});
  }
  return counted;
}

void WorldMapUIMediator::OnWorldMapScrolled(bool updateCastleBlock) {
  WorldMapUIView* view = View.Get();
  if (view == nullptr) return;
  bool below = false, above = false;
  for (const Counted& evt : CountingEvents(true)) {
    below = below || evt.position < 0;
    above = above || evt.position > 0;
  }
  const bool castle = view->CenteredOnCastle();
  // The top hint also serves as the way to the castle, so it stays on even with no event above. It
  // goes off when the map rests on the castle and nothing lies higher.
  const bool top = !(castle && !above);
  // The buttons are touched only on a change, since this can run many times during one scroll.
  if (below != _bottomHintVisible) {
    _bottomHintVisible = below;
    view->ToggleBottomHintButton(below);
  }
  if (top != _topHintVisible) {
    _topHintVisible = top;
    view->ToggleTopHintButton(top);
  }
  if (updateCastleBlock) SetMapOnCastleLock(castle);
  // The castle's shortcuts follow the map onto the castle and off it at once, as well as at their
  // cycle's next update: a map that came to rest on the castle between two updates showed it for up to
  // half a second without its rules, which a tap then missed.
  if (_isActive && _castleCutsCentred != castle) UpdateCastleShortcuts();
}

void WorldMapUIMediator::OnBottomHintButtonClick() {
  std::int32_t best = 0;
  // Of the events below, the nearest has the highest block: with events at 4 and 9 beneath the
  // view, 9 is chosen and the map glides to index 8.
  for (const Counted& evt : CountingEvents(false))
    if (evt.position < 0) best = std::max(best, evt.block);
  if (best == 0 || View.Get() == nullptr) return;
  SetMapOnCastleLock(false);
  View->SmoothCenterOnBlock(best - 1, GlideSpeed, GlideStop);
}

void WorldMapUIMediator::OnTopHintButtonClick() {
  std::int32_t best = 0;
  // Of the events above, the nearest has the lowest block. Zero means none found yet, as blocks
  // counted here start at 1.
  for (const Counted& evt : CountingEvents(false))
    if (evt.position > 0 && (best == 0 || evt.block < best)) best = evt.block;
  if (View.Get() == nullptr) return;
  // With no event above, the next stop upwards is the castle.
  if (best == 0) {
    OnCastleButtonClick();
    return;
  }
  SetMapOnCastleLock(false);
  View->SmoothCenterOnBlock(best - 1, GlideSpeed, GlideStop);
}

void WorldMapUIMediator::OnCastleButtonClick() {
  if (View.Get() == nullptr) return;
  // Stored as well as scrolled to, so that the next opening of the map starts at the castle.
  SetMapOnCastleLock(true);
  View->SmoothCenterOnCastle(GlideSpeed, GlideStop);
}

// Glides to the first shown event of the given type in the records' order. An eventId of 0 accepts
// any event of that type, and if none fits the map stays where it is.
void WorldMapUIMediator::ScrollToEvent(config::WorldMapEventType type, std::int32_t eventId) {
  WorldMapUIView* view = View.Get();
  if (view == nullptr) return;
  for (const auto& [id, record] : WorldMapState->Records()) {
    if (record.Block < 1 || !record.IsVisible || !record.IsUnlocked) continue;
    const model::IWorldMapEventEntry* entry = WorldMapConfig->GetEventEntry(id);
    if (entry == nullptr || entry->Type() != type || (eventId != 0 && id != eventId)) continue;
    view->SmoothCenterOnBlock(record.Block - 1, GlideSpeed, GlideStop);
    return;
  }
}

// Switching events.

void WorldMapUIMediator::SwitchToOtherEvent(int eventId) {
  WorldMapController->ClearFinishedEvents();
  // Zero asks for the main cave, and from any mode but Clicker this leads there at the player's
  // current level.
  if (eventId == 0 && GameplayController->CurrentMode() != GameMode::Clicker) {
    UINotifier->Notify<UIEvents::SwitchToMainCave>(ProgressProfile->CurrentLevel());
    return;
  }
  const model::IWorldMapEventEntry* entry = WorldMapConfig->GetEventEntry(eventId);
  if (entry == nullptr) throw std::out_of_range("Can't find WorldMapEntry for id " + std::to_string(eventId));
  const WorldMapEventType type = entry->Type();
  // Other types are silently ignored: gold, bottle and mission entries, for instance, cannot be
  // started this way.
  if (type != WorldMapEventType::Tutorial && type != WorldMapEventType::Test &&
      type != WorldMapEventType::WithEvents)
    return;
  // The level serves to find a block, from which OnCustomMarkerClick takes the setting if the
  // entry has none. An entry without a level uses the current maximum.
  const std::int32_t level = entry->Level() >= 1 ? entry->Level() : ProgressProfile->CurrentMaxLevel();
  OnCustomMarkerClick(eventId, 0, IWorldMapHelper::GetBlockForLevel(level));
}

// Starts a currency cave over again. Unlike a tap on its marker it does not stop when that cave is
// already being played, which is the point of the call. A missing entry or one of another type is
// ignored.
void WorldMapUIMediator::ForceCurrencyCaveReenter(std::shared_ptr<const model::IWorldMapEventEntry> evt) {
  if (!evt || !config::WorldMapEventTypeExtensions::IsCurrencyCave(evt->Type())) return;
  auto entry =
      core::CurrencyCavesHelper::ResetStateAndCreateEventEntry(evt.get(), *CavesController, *CavesConfig);
  if (!entry) return;
  const std::int32_t level = entry->Level() >= 1 ? entry->Level() : ProgressProfile->CurrentMaxLevel();
  const std::int32_t setting = model::WorldMapExtensions::GetEventSetting(*entry, *LevelsConfig, level);
  model::WorldMapEventEntry shown = model::WorldMapEventEntry::Clone(*entry);
  UINotifier->Notify<UIEvents::SwitchToCustomLocationButtonClicked>(&shown, setting, false);
}

// Small operations.

void WorldMapUIMediator::SetMapScrollEnabled(bool enabled) {
  // Remembered even without a view, and applied by Initialize when one appears.
  _mapScrollIsEnabled = enabled;
  if (WorldMapUIView* view = View.Get()) view->SetMapScrollEnabled(enabled);
}

void WorldMapUIMediator::SetLevelOnScroller(std::int32_t levelNumber) {
  // While the map is not shown there is nothing to move, and Initialize reads the level afresh.
  if (IsShown()) RefreshMap(GameplayParams->CustomLevelMapEntryID(), levelNumber);
}

void WorldMapUIMediator::ScrollToPosition(float position) {
  if (WorldMapUIView* view = View.Get()) view->SetScrollPosition(position);
}

// Shortcuts, level packs, the back button and the side panel.

void WorldMapUIMediator::UpdateShortcuts() {
  WorldMapShortcuts* bar = View.Get() != nullptr ? View->Shortcuts() : nullptr;
  if (bar == nullptr) return;
  // The level packs button is there up to a highest level of 399 and goes at 400.
  bar->ToggleButton(Shortcut::LevelPacks, ProgressProfile->MaxReachedLevel() < 400);
  bar->ToggleButton(Shortcut::PvpButton, PVPProfile->HasPending());
  bar->ToggleButton(Shortcut::DailyBoss, DailyBossController->CanAttack());
  bar->ToggleButton(Shortcut::Mines, true);
  bar->ToggleButton(Shortcut::Castle, true);
}

void WorldMapUIMediator::OnPvpEncountered() {
  // This handler can only switch the button on; UpdateShortcuts is what switches it off when
  // nothing is pending.
  if (WorldMapShortcuts* bar = View.Get() != nullptr ? View->Shortcuts() : nullptr)
    bar->ToggleButton(Shortcut::PvpButton, true);
}

void WorldMapUIMediator::OnPvpClicked() {
  UINotifier->Notify<UIEvents::SwitchToPVPButtonClicked>(model::PVPReason::RandomPVPOnLevel);
}

void WorldMapUIMediator::OnMinesClicked() { UINotifier->Notify<UIEvents::ShowMissionsListPopup>(); }

void WorldMapUIMediator::ShowDailyBossPopup() { UINotifier->Notify<UIEvents::ShowDailyBoss>(); }

void WorldMapUIMediator::ShowLevelPacksPopup() {
  // Finished events are cleared before packs are matched to events, so the list is built on the
  // up-to-date state.
  WorldMapController->UpdateEventStates();
  WorldMapController->ClearFinishedEvents();
  _levelPacks.clear();
  for (const auto& row : LevelsConfig->GetAllLevelPacks()) {
    if (!row) continue;
    const std::int32_t e = WorldMapController->GetEventForPack(row->ID);
    model::LevelPackInfo info;
    info.ID = row->ID;
    info.IsEnabled = e > 0;
    info.Progress = WorldMapController->GetPackProgress(row->ID);
    // The check for e > 0 matters in the main cave: a pack without an event has 0, which would
    // otherwise equal a current entry id of 0 and be marked as being played.
    info.IsCurrent = e > 0 && e == GameplayParams->CustomLevelMapEntryID();
    info.NameID = row->NameID;
    info.IconID = row->IconID;
    _levelPacks.push_back(std::move(info));
  }
  WorldMapClientHelper->ShowEntryPopupForLevelPacks(
      _levelPacks, [this](std::int32_t id) { OnLevelPackItemClick(id); }, _levelPacksScrollEnabled,
      _initialLevelPackID);
}

void WorldMapUIMediator::OnLevelPackItemClick(std::int32_t id) {
  // The event is looked up again at the tap, as it may have changed while the popup was open. A
  // pack with no event leaves the popup standing.
  const std::int32_t e = WorldMapController->GetEventForPack(id);
  if (e <= 0) return;
  PopupManager->ClosePopup<CustomLevelUIPopup>(true, true);
  // The pack is already being played, so there is nothing to enter and the player is simply
  // returned to the game.
  if (e == GameplayParams->CustomLevelMapEntryID()) {
    OpenHud();
    return;
  }
  const model::WorldMapEventState* state = (*CavesController)[e];
  OnCustomMarkerClick(e, state != nullptr ? state->CurrentLevel : 1,
                      IWorldMapHelper::GetBlockForLevel(ProgressProfile->CurrentLevel()));
}

void WorldMapUIMediator::OpenHud() { ScreenManager->OpenPanelByView(ViewType::GameHUDView, {}, true, true); }

void WorldMapUIMediator::OnHideButtonClick() {
  if (engine::OR::Landscape()) {
    // In landscape this only flags the wish to close. SlidePanel sees it on its next pass, slides
    // the panel out and then hides the view and opens the HUD itself.
    _isActive = false;
    return;
  }
  ScreenManager->HideView(ViewType::WorldMapUIView, false);
  OpenHud();
}

// Moves the panel towards 1 while the screen is active and towards 0 once it is not. It keeps
// running while the panel is fully open, because it is also what notices the closing.
generic::Steps WorldMapUIMediator::SlidePanel() {
  while (true) {
    const float step = generic::RoutineClock().ScaledFrameTime() * PanelSpeed;
    const float target = _isActive ? 1.0F : 0.0F;
    // Each step is cut off at the target: from 0.95 with a step of 0.1 the panel lands on 1, not
    // 1.05. Once there, the position no longer changes and the view is left alone.
    const float next = _panelPosition < target ? std::min(target, _panelPosition + step)
                                               : std::max(target, _panelPosition - step);
    if (next != _panelPosition) {
      _panelPosition = next;
      if (WorldMapUIView* view = View.Get()) view->SetPanelPosition(next);
    }
    // Both conditions are needed: a panel just starting to open also stands at 0, but is active.
    if (_panelPosition <= 0 && !_isActive) {
      ScreenManager->HideView(ViewType::WorldMapUIView, true);
      OpenHud();
      co_return;
    }
    co_yield generic::NextFrame();
  }
}

// The game's events.

void WorldMapUIMediator::OnSwitchToCustomLocation(model::IWorldMapEventEntry* entry, int, bool) {
  // The level was put aside by OnCustomMarkerClick, as this event does not bring one.
  if (entry != nullptr) RefreshMap(entry->ID(), _customLevelNumber);
}

void WorldMapUIMediator::OnSwitchLevel(std::int32_t level, bool, bool) {
  RefreshMap(GameplayParams->CustomLevelMapEntryID(), level);
}

void WorldMapUIMediator::OnNewLevelReached(std::int32_t) {
  // A new level can move the clouds, break a fort and lengthen the map, so the blocks are rebuilt
  // first and the markers put on them after.
  UpdateMap();
  RefreshMap(0, 0);
}

void WorldMapUIMediator::OnMissionsChanged(std::vector<model::MissionId> ids) {
  // One change can concern both parts of the map, so the two checks are independent: mines redraw
  // the markers, castle and realm missions the castle.
  if (std::any_of(ids.begin(), ids.end(), [](const model::MissionId& id) { return id.IsMine(); }))
    RefreshMap(0, 0);
  if (std::any_of(ids.begin(), ids.end(), [](const model::MissionId& id) {
        return id.IsMainDarkCastle() || id.IsAvanpost() || id.IsRealmMission();
      }))
    UpdateCastle();
}

void WorldMapUIMediator::UpdateCastle() {
  WorldMapUIView* view = View.Get();
  if (view == nullptr) return;
  UpdateCastleShortcuts();
  const model::RealmInfo* realm = RealmsController ? RealmsController->CurrentRealm() : nullptr;
  // Without a realm the castle is emptied rather than left showing the previous one.
  if (realm == nullptr) return view->SetCastleData(nullptr, nullptr, false);
  // The plates name the realm's king, then his admins in their order, and nobody without a king: a
  // plate with no holder is not shown, and a holder whose name is blank is called as the game calls
  // every nameless player.
  std::vector<realms::CastleUserUIData> owners;
  if (realm->King) {
    const auto owner = [this](const model::Player& player) {
      auto avatar = ProfileHelper ? ProfileHelper->AvatarInfo(&player, false) : nullptr;
      return realms::CastleUserUIData(ui::UIHelper::ShownPlayerName(player.Name, player.PlayerType),
                                      avatar.get());
    };
    owners.push_back(owner(*realm->King));
    for (const model::Player& admin : realm->Admins) owners.push_back(owner(admin));
  }
  std::vector<realms::CastleUIData> castles;
  // A missing controller gives an empty list, and a castle without its addition counts as not
  // captured.
  if (RealmEntitiesController)
    for (const realms::castle_owners::Entity& castle :
         realms::castle_owners::Ordered(*RealmEntitiesController))
      castles.push_back({.Battle = castle->Battle.has_value(),
                         .Captured = castle->DarkCastleAddition && castle->DarkCastleAddition->Captured});
  // The shield counts while its expiry lies strictly ahead of the synced time, the same test
  // CanShowShield makes, so the picture and the shortcut agree.
  const bool shield = realm->DarkCastleShield && realm->DarkCastleShield->ExpiresAt &&
                      *realm->DarkCastleShield->ExpiresAt > DateTimeProvider->OnlineSyncTime();
  // Both lists are locals of this call, so the view has to take what it needs before returning.
  view->SetCastleData(&owners, &castles, shield);
}

void WorldMapUIMediator::OnCastlePlayerClick(std::int32_t index) {
  // An owner opens his castle; the castle itself opens the overview.
  UINotifier->Notify<UIEvents::ShowCastlePopup>(index);
}

void WorldMapUIMediator::OnAutoAdvanceChanged(bool on) {
  if (WorldMapUIView* view = View.Get()) view->SetAutoAdvanceState(on);
}

void WorldMapUIMediator::OnAutoAdvanceClicked(bool on) {
  // Only asks for the change. The button is set when the settings answer with AutoAdvanceChanged,
  // which keeps it in step with the stored value.
  SettingsNotifier->Notify<model::SettingsEvents::ChangeAutoAdvance>(on);
}

// The castle's subscriptions, routines and shortcuts.

void WorldMapUIMediator::PleaseCastle(bool subscribe) {
  if (RoutineExecutor) {
    generic::RoutineExtensions::Stop(*RoutineExecutor, _updateCastleRoutine);
    generic::RoutineExtensions::Stop(*RoutineExecutor, _updateShortcutsRoutine);
  }
  if (WorldMapUIView* view = View.Get()) {
    view->CastleShieldClicked.Please(subscribe, this, &WorldMapUIMediator::OnCastleShieldClick);
    view->CastleRulesClicked.Please(subscribe, this, &WorldMapUIMediator::OnCastleRulesClick);
    view->CastlePretendentClicked.Please(subscribe, this, &WorldMapUIMediator::OnCastlePretendentClick);
  }
  if (RealmNotifier)
    RealmNotifier->Please<model::RealmEvents::CurrentRealmUpdated>(
        subscribe, this, &WorldMapUIMediator::OnCurrentRealmUpdated);
  if (!subscribe || !RoutineExecutor) return;
  _updateCastleRoutine = RoutineExecutor->StartRoutine(UpdateCastleCycle());
  _updateShortcutsRoutine = RoutineExecutor->StartRoutine(UpdateShortcutsCycle());
}

generic::Steps WorldMapUIMediator::UpdateCastleCycle() {
  // The view is fetched anew after each wait, since it may have gone meanwhile; then the cycle
  // ends by itself. The castles are requested again only while the map rests on them.
  while (WorldMapUIView* view = View.Get()) {
    if (RealmEntitiesController && view->CenteredOnCastle())
      RealmEntitiesController->Request(config::RealmEntityType::DarkCastle);
    co_yield generic::Wait::ScaledSeconds(UpdateCastleTimeout);
  }
}

generic::Steps WorldMapUIMediator::UpdateShortcutsCycle() {
  while (View.Get() != nullptr) {
    // The shortcuts show remaining times, so they are written again at every pass even when
    // nothing else has changed.
    UpdateCastleShortcuts();
    co_yield generic::Wait::ScaledSeconds(UpdateShortcutsTimeout);
  }
}

void WorldMapUIMediator::UpdateCastleShortcuts() {
  WorldMapUIView* view = View.Get();
  WorldMapShortcuts* bar = view != nullptr ? view->CastleCuts() : nullptr;
  if (bar == nullptr) return;
  const bool centred = view->CenteredOnCastle();
  // Recorded so that OnWorldMapScrolled can tell whether the shortcuts still match the map's
  // position.
  _castleCutsCentred = centred;
  bar->ToggleButton(Shortcut::CastleRules, centred);
  // Away from the castle all three shortcuts are off. On it the rules are always shown, while the
  // king and shield buttons exclude each other and the king's comes first.
  if (!centred) {
    bar->ToggleButton(Shortcut::CastleShield, false);
    bar->ToggleButton(Shortcut::CastleKing, false);
    return;
  }
  std::string text;
  if (HasPretendent(text)) {
    bar->ToggleButton(Shortcut::CastleKing, true);
    bar->SetupText(Shortcut::CastleKing, text);
    bar->ToggleButton(Shortcut::CastleShield, false);
    return;
  }
  bar->ToggleButton(Shortcut::CastleKing, false);
  // Reuses the text that HasPretendent has cleared; CanShowShield clears it again before filling
  // it.
  const bool shield = CanShowShield(text);
  bar->ToggleButton(Shortcut::CastleShield, shield);
  if (shield) bar->SetupText(Shortcut::CastleShield, text);
}

bool WorldMapUIMediator::HasPretendent(std::string& text) const {
  text.clear();
  const model::RealmInfo* realm = RealmsController ? RealmsController->CurrentRealm() : nullptr;
  if (realm == nullptr || !realm->Pretendent) return false;
  // Once the time has come the text is empty, yet the result is still true: the button stays,
  // without a countdown.
  text = TimeLeft(realm->Pretendent->PossibleTime, DateTimeProvider->OnlineSyncTime());
  return true;
}

// True in two cases: a shield is running, and the text is its time left, or the player may set one
// up, and the text stays empty. Without a king clan there is neither.
bool WorldMapUIMediator::CanShowShield(std::string& text) const {
  text.clear();
  const model::RealmInfo* realm = RealmsController ? RealmsController->CurrentRealm() : nullptr;
  if (realm == nullptr || !realm->KingClan) return false;
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  if (realm->DarkCastleShield && realm->DarkCastleShield->ExpiresAt &&
      *realm->DarkCastleShield->ExpiresAt > now) {
    text = TimeLeft(*realm->DarkCastleShield->ExpiresAt, now);
    return true;
  }
  // No shield runs: the king clan's leader and admins may set one up.
  if (!UserProfile) return false;
  const std::optional<std::string> clan = UserProfile->ClanId();
  const model::ClanRank rank = UserProfile->ClanData().Rank;
  // The rank alone is not enough: a leader of any other clan gets no button, nor does a player
  // without a clan.
  return clan && *clan == realm->KingClan->ID &&
         (rank == model::ClanRank::Leader || rank == model::ClanRank::Admin);
}

void WorldMapUIMediator::OpenCastles(std::int32_t preloadIndex) {
  if (!CastlesMediator) return;
  // Both values are set before the popup is shown, so that they are in place when it opens.
  CastlesMediator->SetOpenMapOnClose(true);
  CastlesMediator->SetPreloadIndex(preloadIndex);
  ScreenManager->ShowPopup(ViewType::Castles);
}

}  // namespace orvik::features::world_map
