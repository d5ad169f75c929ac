/*
 * Builds the list of map events and its index by id from the settings, the missions and the caves,
 * then answers lookups by id and by chain. ConfigureFromSettings parses the text and gathers the
 * tables; Configure makes the events, checks them and replaces both members at the end. The index
 * holds bare pointers to events that the list owns, so the two must be replaced together.
 */
#include "features/world_map/world_map_config.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "config/caves/caves_config.h"
#include "config/missions/missions_config.h"
#include "generic/debug/errors.h"

namespace orvik::features::world_map {

using model::IWorldMapEventEntry;

namespace {
// The highest level that the map draws.
constexpr std::int32_t kLastMapLevel = 100000;
}  // namespace

bool WorldMapConfig::ConfigureFromSettings(std::string_view json) {
  std::optional<model::WorldMapSettings> settings = model::WorldMapSettings::Load(json);
  if (!settings) return false;
  // Without the caves table the list stays empty, and Configure then throws for an event that
  // names a cave.
  std::vector<std::shared_ptr<const config::CaveEntry>> caves;
  if (CavesConfig) caves = CavesConfig->GetAllEntries();
  std::vector<std::shared_ptr<const config::MissionEntry>> missions;
  if (MissionsConfig) missions = MissionsConfig->GetAllMissions();
  Configure(&*settings, &missions, &caves);
  return true;
}

void WorldMapConfig::Configure(const model::WorldMapSettings* settings,
                               const std::vector<std::shared_ptr<const config::MissionEntry>>* missions,
                               const std::vector<std::shared_ptr<const config::CaveEntry>>* caves) {
  // Built aside and taken only once whole, so that a failure leaves the catalogue in force.
  std::vector<std::shared_ptr<const IWorldMapEventEntry>> events;
  std::map<std::int32_t, const IWorldMapEventEntry*> byId;
  // Null settings skip the building and the checks, which leaves an empty catalogue, without the
  // missions too.
  if (settings != nullptr) {
    for (const model::WorldMapEventEntry& entry : settings->Entries) {
      if (entry.ID() >= MissionEventOffset)
        throw generic::ArgumentError(
            "settings", "Event ID '" + std::to_string(entry.ID()) + "' overlaps with missions id!");
      // The entry is copied because the settings may go away after this call, as they do in
      // ConfigureFromSettings.
      auto owned = std::make_shared<const model::WorldMapEventEntry>(entry);
      if (!byId.emplace(entry.ID(), owned.get()).second)
        throw generic::ArgumentError("settings", "Event ID '" + std::to_string(entry.ID()) + "' is repeated");
      events.push_back(std::move(owned));
    }
    // Stands in for a null missions pointer, so the loop has a vector to refer to and copies
    // nothing.
    static const std::vector<std::shared_ptr<const config::MissionEntry>> none;
    for (const auto& mission : missions != nullptr ? *missions : none) {
      // The limit itself is allowed: a mission at level 100000 is kept, one at 100001 is skipped.
      if (!mission || mission->UnlockLevel > kLastMapLevel || mission->SpawnLevel > kLastMapLevel) continue;
      model::WorldMapEventFields fields;
      fields.ID = MissionIDToMapEvent(mission->ID);
      fields.Type = config::WorldMapEventType::Mission;
      fields.Level = mission->SpawnLevel;
      // The helper's check needs the current level to exceed this value, so an UnlockLevel of 40
      // opens the mission at 41.
      fields.UnlockConditions = {
          {model::WorldMapConditionType::LevelCompleted, double(mission->UnlockLevel)}};
      auto owned = std::make_shared<const model::WorldMapEventEntry>(std::move(fields));
      if (!byId.emplace(owned->ID(), owned.get()).second)
        throw generic::ArgumentError("missions", "Mission '" + std::to_string(mission->ID) + "' is repeated");
      events.push_back(std::move(owned));
    }
    if (caves == nullptr) throw generic::ArgumentError("caves");
    for (const auto& event : events) {
      if (event->ConfigID() <= 0) continue;
      const bool found = std::any_of(caves->begin(), caves->end(),
                                     [&](const auto& cave) { return cave && cave->ID == event->ConfigID(); });
      if (!found)
        throw std::runtime_error("[WorldMapConfig] Can not find cave for event with id " +
                                 std::to_string(event->ID()) + " and name " + event->Name());
    }
  }
  // Moving the list keeps the events at their addresses, so the pointers in the index stay valid.
  // Pointers handed out from the previous catalogue don't keep their events alive.
  _events = std::move(events);
  _byId = std::move(byId);
}

const IWorldMapEventEntry* WorldMapConfig::GetEventEntry(std::int32_t id) const {
  auto found = _byId.find(id);
  return found == _byId.end() ? nullptr : found->second;
}

std::vector<const IWorldMapEventEntry*> WorldMapConfig::GetLinkedEntries(
    const IWorldMapEventEntry& current) const {
  // An event not marked as connected stands alone, even if it has a next event.
  if (!current.Fields().ConnectedEntry) return {&current};
  std::vector<std::int32_t> chain{current.ID()};
  const auto inChain = [&](std::int32_t id) {
    return std::find(chain.begin(), chain.end(), id) != chain.end();
  };
  // Walks backwards by searching for the event that points at the front of the chain; if several
  // do, the first in the list wins. With links 1 to 2 to 3 and current 2, this puts 1 in front and
  // the loop below adds 3. The inChain test ends both walks when the links form a ring.
  while (true) {
    const IWorldMapEventEntry* before = nullptr;
    for (const auto& event : _events) {
      if (!inChain(event->ID()) && event->NextEventID() == chain.front()) {
        before = event.get();
        break;
      }
    }
    if (before == nullptr) break;
    chain.insert(chain.begin(), before->ID());
  }
  for (const IWorldMapEventEntry* at = &current; at->NextEventID() >= 1;) {
    const IWorldMapEventEntry* next = GetEventEntry(at->NextEventID());
    if (next == nullptr || inChain(next->ID())) break;
    chain.push_back(next->ID());
    at = next;
  }
  std::vector<const IWorldMapEventEntry*> entries;
  // The current event is taken from the argument, so it is in the result even if the catalogue
  // doesn't hold its id.
  for (std::int32_t id : chain)
    if (const IWorldMapEventEntry* entry = id == current.ID() ? &current : GetEventEntry(id))
      entries.push_back(entry);
  return entries;
}

}  // namespace orvik::features::world_map
