/*
 * Keeps the progress of the gold and bottle caves and of the world map events. _rewardedCaves,
 * which maps a config id to a rewarded level, is the lasting record; _gold and _bottles are
 * derived from it by RecalculateCave, while _states holds the events by id. RestoreCaves replaces
 * both maps and derives the caves anew. Finishing a currency cave only marks and records it: the
 * next one appears through TryToSpawnNextCave, a switch to clicker mode or another recalculation.
 */
#include "features/caves/caves_controller.h"

#include <algorithm>

#include "config/caves/caves_config.h"
#include "config/constants/global_config.h"
#include "config/enumerations/enum_rules.h"
#include "model/events/clicker_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/formulas/core_math.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/save/warp_data.h"
#include "model/world_map/world_map_config.h"
#include "model/world_map/world_map_controller.h"

namespace orvik::features::caves {

using config::WorldMapEventType;
using model::WorldMapEventState;

namespace {

// StartEvent, ResetEvent and a time warp share this starting value, so a reset event looks just
// like a newly started one.
WorldMapEventState Fresh(std::int32_t eventId) { return WorldMapEventState{eventId, 1, 1, 0}; }

}  // namespace

// The same handlers are attached with true and detached with false. Each notifier is optional, and
// a null one is skipped.
void CavesController::Please(bool subscribe) {
  if (NetworkingNotifier) {
    NetworkingNotifier->Please<model::NetworkingSessionEvents::UpdateCaves>(subscribe, this,
                                                                            &CavesController::RestoreCaves);
    NetworkingNotifier->Please<model::NetworkingEvents::TimeWarped>(subscribe, this,
                                                                    &CavesController::OnTimeWarped);
  }
  if (ClickerNotifier)
    ClickerNotifier->Please<model::ClickerEvents::NewLevelReached>(subscribe, this,
                                                                   &CavesController::OnNewLevelReached);
  if (GameplayNotifier)
    GameplayNotifier->Please<model::GameplayEvents::SwitchedGameMode>(subscribe, this,
                                                                      &CavesController::OnSwitchGameMode);
}

// Returns the member itself for changing in place. Null marks a type that is not a currency cave,
// and callers given an arbitrary type rely on that.
model::CurrencyCaveState* CavesController::Currency(WorldMapEventType type) {
  if (type == WorldMapEventType::Gold) return &_gold;
  if (type == WorldMapEventType::Bottles) return &_bottles;
  return nullptr;
}

const WorldMapEventState* CavesController::operator[](std::int32_t eventId) const {
  auto found = _states.find(eventId);
  return found == _states.end() ? nullptr : &found->second;
}

// Hands out a copy, so changing it does not touch the controller. Other types get a default state.
model::CurrencyCaveState CavesController::operator[](WorldMapEventType type) const {
  if (type == WorldMapEventType::Gold) return _gold;
  if (type == WorldMapEventType::Bottles) return _bottles;
  return {};
}

// Picks the first level after the highest one rewarded for this type. If 40 was the highest, the
// search starts at 41; with nothing rewarded, last is -1 and the search starts at 0.
void CavesController::RecalculateCave(WorldMapEventType type, std::int32_t maxLevel) {
  model::CurrencyCaveState* cave = Currency(type);
  if (cave == nullptr) return;
  *cave = {};
  std::int32_t last = -1;
  for (const auto& [id, level] : _rewardedCaves) {
    // The map mixes both currencies with finished events, so entries of another type, or with an
    // id the config does not know, must not count.
    auto entry = CavesConfig->GetEntry(id);
    if (entry && entry->Type == type) last = std::max(last, level);
  }
  if (auto entry = CavesConfig->FindNearestEntry(type, last + 1)) {
    cave->Level = config::CavesConfigExtensions::TakeLevel(*entry, last + 1);
    cave->IsVisible = maxLevel >= cave->Level;
  } else {
    // No entry is left, so the cave rests as completed at its last rewarded level, or at -1 if
    // there was none.
    cave->Level = last;
    cave->IsCompleted = true;
  }
}

void CavesController::RestoreCaves(std::map<std::int32_t, std::int32_t> caves,
                                   std::map<std::int32_t, WorldMapEventState> states) {
  // Both maps are replaced, not merged, and this must come before the recalculation, which reads
  // _rewardedCaves.
  _rewardedCaves = std::move(caves);
  _states = std::move(states);
  const std::int32_t maxLevel = ProgressProfile->CurrentMaxLevel();
  RecalculateCave(WorldMapEventType::Bottles, maxLevel);
  RecalculateCave(WorldMapEventType::Gold, maxLevel);
}

// The level in the event is ignored in favour of the profile's maximum. Only visibility changes
// here; the cave's level stays.
void CavesController::OnNewLevelReached(std::int32_t) {
  const std::int32_t maxLevel = ProgressProfile->CurrentMaxLevel();
  bool changed = false;
  for (model::CurrencyCaveState* cave : {&_gold, &_bottles}) {
    // A cave at level 50 is hidden at a maximum of 49 and shown at 50. A completed one stays
    // hidden until it is recalculated.
    const bool visible = !cave->IsCompleted && maxLevel >= cave->Level;
    changed = changed || visible != cave->IsVisible;
    cave->IsVisible = visible;
  }
  if (changed && WorldMapController) WorldMapController->UpdateEventStates();
}

// Gives completed caves another chance to move on. An open cave is left alone, and the map is
// refreshed only if a cave really reopened, not if the config still has no further entry.
void CavesController::OnSwitchGameMode(model::GameMode mode) {
  if (mode != model::GameMode::Clicker) return;
  const std::int32_t maxLevel = ProgressProfile->CurrentMaxLevel();
  bool reopened = false;
  for (WorldMapEventType type : {WorldMapEventType::Bottles, WorldMapEventType::Gold}) {
    model::CurrencyCaveState* cave = Currency(type);
    if (!cave->IsCompleted) continue;
    RecalculateCave(type, maxLevel);
    reopened = reopened || !cave->IsCompleted;
  }
  if (reopened && WorldMapController) WorldMapController->UpdateEventStates();
}

// Visibility is judged by the maximum level carried in the warp data, not by the profile.
// _rewardedCaves is untouched, so the currency caves keep their place.
void CavesController::OnTimeWarped(std::shared_ptr<const model::WarpData> warp) {
  if (!warp) return;
  RecalculateCave(WorldMapEventType::Bottles, warp->CurrentMaxLevel);
  RecalculateCave(WorldMapEventType::Gold, warp->CurrentMaxLevel);
  for (const auto& entry : WorldMapConfig->Events()) {
    if (entry->Type() != WorldMapEventType::Infinity) continue;
    // Overwrites a running state or creates a missing one. Only the first Infinity event in the
    // config's order is restarted.
    _states.insert_or_assign(entry->ID(), Fresh(entry->ID()));
    break;
  }
}

// True means the next cave is both open and visible. On false the cave may still have advanced to
// a level that is not reached yet; a repeated call then returns at once, because it is no longer
// completed.
bool CavesController::TryToSpawnNextCave(WorldMapEventType type) {
  model::CurrencyCaveState* cave = Currency(type);
  if (cave == nullptr || !cave->IsCompleted) return false;
  RecalculateCave(type, ProgressProfile->CurrentMaxLevel());
  return !cave->IsCompleted && cave->IsVisible;
}

// Does not derive the next cave itself, so the state keeps the finished level until something
// recalculates it. An unknown type yields an empty reward.
model::CurrencyCaveReward CavesController::FinishCurrencyCave(WorldMapEventType type) {
  model::CurrencyCaveReward reward;
  model::CurrencyCaveState* cave = Currency(type);
  if (cave == nullptr) return reward;
  reward.Level = cave->Level;
  cave->IsCompleted = true;
  auto entry = CavesConfig->FindNearestEntry(type, cave->Level);
  // Without a config entry the reward carries only the level, and nothing is recorded as rewarded.
  if (!entry) return reward;
  // One entry keeps a single level, so a later finish under the same id replaces the earlier one.
  _rewardedCaves[entry->ID] = cave->Level;
  reward.ConfigId = entry->ID;
  if (type == WorldMapEventType::Bottles) {
    reward.Loot = config::LootData::Make(entry->Loot);
  } else {
    using namespace model::core_math;
    // The config coefficient is applied after the conversion, so it scales the gold directly and
    // does not pass through ObstacleHP2Gold.
    reward.Gold = ObstacleHP2Gold(Level2ObstacleHP(cave->Level) * BossHPMult) *
                  generic::Quad(GlobalConfig->GoldCaveCoeffitient());
  }
  return reward;
}

// An event already started keeps its progress, and the result is false.
bool CavesController::StartEvent(std::int32_t eventId) {
  return _states.emplace(eventId, Fresh(eventId)).second;
}

bool CavesController::ResetEvent(std::int32_t eventId) {
  auto found = _states.find(eventId);
  if (found == _states.end()) return false;
  found->second = Fresh(eventId);
  return true;
}

// Empty optionals leave their fields as they are: passing only a level of 3 changes CurrentLevel
// and nothing else. Events not started, unknown to the config or of the Infinity type are ignored.
void CavesController::UpdateEvent(std::int32_t eventId, std::optional<std::int32_t> level,
                                  std::optional<std::int32_t> maxLevel,
                                  std::optional<std::int32_t> progress) {
  auto found = _states.find(eventId);
  if (found == _states.end()) return;
  const model::IWorldMapEventEntry* entry = WorldMapConfig->GetEventEntry(eventId);
  if (entry == nullptr || entry->Type() == WorldMapEventType::Infinity) return;
  if (level) found->second.CurrentLevel = *level;
  if (maxLevel) found->second.MaxLevel = *maxLevel;
  if (progress) found->second.MaxLevelProgress = *progress;
}

// The reward mark does not depend on a started state: an event absent from _states is still
// recorded as finished.
void CavesController::FinishEvent(std::int32_t eventId) {
  const model::IWorldMapEventEntry* entry = WorldMapConfig->GetEventEntry(eventId);
  if (entry == nullptr || entry->Type() != WorldMapEventType::WithEvents) return;
  if (auto found = _states.find(eventId); found != _states.end()) {
    found->second.CurrentLevel = entry->MaxLevels();
    found->second.MaxLevel = entry->MaxLevels();
  }
  // The stored 0 is not a level that gets compared. For these events IsEventFinished checks only
  // that the key is present.
  if (entry->ConfigID() != 0) _rewardedCaves[entry->ConfigID()] = 0;
}

bool CavesController::IsEventFinished(std::int32_t eventId, std::int32_t level) const {
  const model::IWorldMapEventEntry* entry = WorldMapConfig->GetEventEntry(eventId);
  if (entry == nullptr) return false;
  if (config::WorldMapEventTypeExtensions::IsCurrencyCave(entry->Type())) {
    auto cave = CavesConfig->FindEntry(entry->Type(), level);
    if (!cave) return false;
    auto rewarded = _rewardedCaves.find(cave->ID);
    // The level matters only for currency caves. With 12 stored for an entry, its level 10 counts
    // as finished and its level 13 does not.
    return rewarded != _rewardedCaves.end() && rewarded->second >= level;
  }
  if (entry->Type() == WorldMapEventType::Infinity) return false;
  return _rewardedCaves.contains(entry->ConfigID());
}

}  // namespace orvik::features::caves

namespace orvik::features::caves {

// Keeps only started, unfinished WithEvents events. Finished ones are already told by
// _rewardedCaves, and states whose event has left the config are dropped. The 0 passed as the
// level is not used for this type.
std::vector<WorldMapEventState> CavesController::StatesToSave() const {
  std::vector<WorldMapEventState> saved;
  for (const auto& [id, state] : _states) {
    const model::IWorldMapEventEntry* entry = WorldMapConfig->GetEventEntry(id);
    if (entry != nullptr && entry->Type() == WorldMapEventType::WithEvents && !IsEventFinished(id, 0))
      saved.push_back(state);
  }
  return saved;
}

}  // namespace orvik::features::caves
