// The ids of the world's bots and NPC clans: GUIDs made from the world's seed, marked so that no
// player's id (a random GUID of version 4) can ever be one of them, and read back to what they name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik::local_server::world {

enum class WorldIdKind : std::uint8_t {
  LeagueBot = 1,    // group: the league id; index: the place in the league's bots
  ClanBot = 2,      // group: the clan's number; index: the place among its members
  NpcClan = 3,      // group: the clan's number; index 0
  RealmEntity = 4,  // group 0; index: the entity's number, the main castle 0
  RealmCastle = 5,  // group: the realm's number; index: the castle's slot, the main castle 0
  RealmMine = 6,    // group: the day's number; index: the mine's slot; the tag: the realm's own
};

struct WorldIdParts {
  WorldIdKind kind = WorldIdKind::LeagueBot;
  std::uint16_t group = 0;
  std::uint8_t index = 0;
  friend bool operator==(const WorldIdParts&, const WorldIdParts&) = default;
};

// "tttttttt-gggg-8kii-vccc-cccccccccccc" in lower case: t the world's tag (from the seed), g the group,
// 8 the GUID version that marks the world's ids, k the kind, i the index, v the variant and c a check
// drawn from all of them. Written this way, an id names its bot without a table.
std::string WorldId(std::uint64_t seed, WorldIdParts parts);
// What an id of this world names; none for a player's id, another world's or a mistyped one.
std::optional<WorldIdParts> ReadWorldId(std::uint64_t seed, std::string_view id);
// Whether a GUID has the world's version: such an id is never given to a player.
bool IsWorldVersion(std::string_view guid);

}  // namespace orvik::local_server::world
