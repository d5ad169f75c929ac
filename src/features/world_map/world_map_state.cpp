/*
 * Keeps one record per catalogue event and a cache of seen markers for the running game.
 * Initialize makes the records and has the helper place each one; Get and Search then read them.
 * Marker flags are read lazily from the preferences and written through at once, so clearing both
 * maps when the game stops loses no stored flag.
 */
#include "features/world_map/world_map_state.h"

#include "engine/preferences/cached_preferences.h"
#include "model/events/global_events.h"
#include "model/players/user_profile.h"
#include "model/world_map/world_map_config.h"

namespace orvik::features::world_map {

void WorldMapState::Please(bool subscribe) {
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this, &WorldMapState::OnGameStopped);
}

void WorldMapState::OnGameStopped(model::StopArgs) {
  // The cache is keyed by marker id alone, without the player's id, so flags kept past this point
  // would be answered for whichever player comes next.
  _markers.clear();
  _datas.clear();
}

void WorldMapState::Initialize() {
  _datas.clear();
  for (const auto& entry : WorldMapConfig->Events()) {
    // The record is stored before it is filled. References into a std::map survive later
    // insertions, so the helper can write straight into it.
    model::WorldMapEventData& record =
        _datas.insert_or_assign(entry->ID(), model::WorldMapEventData()).first->second;
    WorldMapHelper->SetEventBlockAndPoint(record, *entry, entry->Level());
  }
}

std::string WorldMapState::MarkerKey(std::int32_t markerId) const {
  return UserProfile->Id() + "_" + std::to_string(markerId);
}

bool WorldMapState::IsMarkerWatched(std::int32_t markerId) const {
  if (auto cached = _markers.find(markerId); cached != _markers.end()) return cached->second;
  // The comparison is strict: a highest level of 199 still reads the preference, while 200 counts
  // as seen without reading it. Either answer is then cached.
  const bool watched = UserProfile->CurrentPlayer().MaxReachedLevel > AllMarkersSeenAbove ||
                       engine::PlayerPrefsWithCache::Shared().GetInt(MarkerKey(markerId), 0) == 1;
  _markers[markerId] = watched;
  return watched;
}

void WorldMapState::SetMarkerWatched(std::int32_t markerId) {
  _markers[markerId] = true;
  engine::PlayerPrefsWithCache::Shared().SetInt(MarkerKey(markerId), 1);
}

// The pointer leads into the map and is valid only until the next Initialize or game stop.
model::WorldMapEventData* WorldMapState::Get(std::int32_t eventId) {
  auto found = _datas.find(eventId);
  return found == _datas.end() ? nullptr : &found->second;
}

const model::WorldMapEventData* WorldMapState::Search(std::int32_t notId, bool visible, std::int32_t block,
                                                      std::int32_t point) const {
  // The map is walked in ascending id order, so among several matches the lowest id wins.
  for (const auto& [id, record] : _datas)
    if (id != notId && record.IsVisible == visible && record.Block == block && record.Point == point)
      return &record;
  return nullptr;
}

}  // namespace orvik::features::world_map
