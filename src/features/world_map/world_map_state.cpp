#include "features/world_map/world_map_state.h"

#include "model/events/global_events.h"
#include "model/world_map/world_map_config.h"

namespace orvik::features::world_map {

void WorldMapState::Please(bool subscribe) {
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this, &WorldMapState::OnGameStopped);
}

void WorldMapState::OnGameStopped(model::StopArgs) {
  _markers.clear();
  _datas.clear();
}

void WorldMapState::Initialize() {
  _datas.clear();
  for (const auto& entry : WorldMapConfig->Events()) {
    model::WorldMapEventData& record =
        _datas.insert_or_assign(entry->ID(), model::WorldMapEventData()).first->second;
    WorldMapHelper->SetEventBlockAndPoint(record, *entry, entry->Level());
  }
}

model::WorldMapEventData* WorldMapState::Get(std::int32_t eventId) {
  auto found = _datas.find(eventId);
  return found == _datas.end() ? nullptr : &found->second;
}

const model::WorldMapEventData* WorldMapState::Search(std::int32_t notId, bool visible, std::int32_t block,
                                                      std::int32_t point) const {
  for (const auto& [id, record] : _datas)
    if (id != notId && record.IsVisible == visible && record.Block == block && record.Point == point)
      return &record;
  return nullptr;
}

}  // namespace orvik::features::world_map
