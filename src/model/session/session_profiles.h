#pragma once

#include <cstdint>

namespace orvik::model {

class ClickerSessionData;
class GoldProfile;
class HeroesProfile;
class LootProfile;
class ProgressProfile;

// The profiles a session start rebuilds from the server's copy.
struct SessionProfiles {
  ProgressProfile* Progress = nullptr;
  HeroesProfile* Heroes = nullptr;
  LootProfile* Loot = nullptr;
  GoldProfile* Gold = nullptr;
  // The loot config id of gold.
  std::int32_t GoldId = 0;
};

// Replaces the profiles with the session's state, nothing merged: progress, then the saved game's
// heroes and items, then the gold. Without a saved game only the gold is taken and false returned.
bool RestoreProfiles(const ClickerSessionData& session, const SessionProfiles& profiles);

}  // namespace orvik::model
