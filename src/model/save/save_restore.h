#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "generic/time/date_time.h"
#include "model/loot/offers_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/save/online_storage.h"
#include "model/save/player_profile_snapshot.h"
#include "model/settings/game_settings.h"

namespace orvik::model {

// The live objects that a save is made from and a restore writes into, and the few values that
// come from the running game.
struct SaveParts {
  PlayerProfile* Player = nullptr;
  PVPProfile* Pvp = nullptr;
  GameSettings* Settings = nullptr;
  StatisticsProfile* Statistics = nullptr;
  OffersProfile* Offers = nullptr;
  ClanArenaSnapshot* Arena = nullptr;
  // The server-synchronised time.
  std::function<generic::DateTime()> Now;
  // The application's running time in seconds.
  std::function<float()> SecondsPlayed;
  // A new non-negative seed.
  std::function<std::int32_t()> NewSeed;
  // The world-map event states worth saving: known to the map, with events, not finished.
  std::function<std::vector<WorldMapEventState>()> EventStates;
  // Seeds the game's random service with the restored seed.
  std::function<void(std::int32_t)> SeedRandom;
  // Whether the PvP encounters are on at all.
  bool RandomPvpEnabled = true;
};

// Builds the six save snapshots from the live profiles.
class SaveDataPreparer {
 public:
  explicit SaveDataPreparer(SaveParts parts) : _parts(std::move(parts)) {}
  bool TryExecute(IDataStorage& storage);

 private:
  SaveParts _parts;
};

// Reads a loaded save state back into the profiles; a snapshot that is missing gives its defaults.
class RestoreDataLogic {
 public:
  explicit RestoreDataLogic(SaveParts parts) : _parts(std::move(parts)) {}
  // Returns true when sounds were switched off by the restore.
  bool Execute(const IDataStorage& storage);

 private:
  SaveParts _parts;
};

}  // namespace orvik::model
