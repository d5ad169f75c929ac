// The records of a lair's timeline, as the royal hunt's history shows it: who fed the lair, when it
// levelled, was captured, recaptured or destroyed, and when its portal was built or destroyed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/players/player_records.h"

namespace orvik::model {

ORVIK_ENUM(LairUpgradeType, std::int32_t, Undefined = 0, Upgrade = 1, Leveled = 2, Captured = 3,
           Recaptured = 4, Destroyed = 5, PortalBuild = 6, PortalDestroy = 7)

// One who fed the lair, with the experience they brought.
struct LairUpgradeUser {
  std::string Id;
  std::int32_t Exp = 0;
  std::string Name;

  // "name" and "exp" of the user's object.
  static LairUpgradeUser Parse(const std::string& id, const generic::Json& data);
};

// One entry of the timeline: `User` for an upgrade, `Clan` and `Level` for the clan records, `Time`
// for clan and portal records.
struct LairUpgradeData {
  LairUpgradeType Type = LairUpgradeType::Undefined;
  std::optional<LairUpgradeUser> User;
  std::optional<ClanBaseData> Clan;
  std::int32_t Level = 0;
  generic::DateTime Time;
};

// "0"/"exp_up", "1"/"level_up", "2"/"level_down", "3"/"recapture", "4"/"level_destroy",
// "5"/"portal_build", "6"/"portal_destroy", in any letter case; anything else is Undefined.
LairUpgradeType ParseLairUpgradeType(std::string_view text);
// The "upgrade_logs" list in order, an upgrade entry giving one record a user (most experience
// first, equal experience by id), and entries that do not read left out.
std::vector<LairUpgradeData> ParseLairUpgrades(const generic::Json& list);

}  // namespace orvik::model
