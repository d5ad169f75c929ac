#pragma once

// What a game that a player has played for a while keeps in its data folder, written while the game
// is stopped: the player's level, the tutorials he has been through, the questions he has answered.
// The play tests and the benchmarks both start their games from such a folder, so that what they meet
// is what a player coming back meets, rather than a half of it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "local_server/server/database.h"
#include "platform/storage/folders.h"
#include "platform/storage/preferences.h"

namespace orvik::app::testing {

// Where the local server's clock starts: a Monday noon in the second week of the shipped weekly
// schedules, so that this week and the last one each have their league, ratings and sieges.
inline generic::DateTime PlayedWeekNoon() { return generic::DateTime(2026, 4, 6, 12, 0); }

// The progress the last level-pack stage writes once it is completed.
inline constexpr std::int64_t TutorialPlayedStage = 7000200;

// The device's notification question counts as put: from the third start on it comes over the first
// screen until it is answered.
inline void StoreNotificationsQuestionPut(const std::filesystem::path& root) {
  platform::Preferences prefs(platform::Folders::UnderRoot(root).PreferencesFile());
  (void)prefs.Load();
  prefs.SetInt("NOTIFICATIONS_REQUESTED", 1);
  (void)prefs.Save();
}

// Marks the level-pack tutorial as played in the server's copy of every player who has one, as a
// player who comes back past level 16 has: otherwise it starts at once, turns play off and folds the
// side panel away until it is played through. Players whose copy is further on keep theirs.
inline void StoreTutorialPlayed(local_server::Database& db) {
  std::vector<std::pair<std::string, generic::Json>> players;
  auto read = db.Prepare("SELECT account_uid, snapshot FROM game_players");
  while (read.Step()) {
    const std::optional<std::string> text = read.OptText(1);
    players.emplace_back(read.Text(0), text ? generic::ParseJson(*text) : generic::Json::MakeObject());
  }
  for (auto& [uid, snapshot] : players) {
    if (!snapshot.IsObject()) snapshot = generic::Json::MakeObject();
    generic::Json user = snapshot.Contains("usr_data") && snapshot["usr_data"].IsObject()
                             ? snapshot["usr_data"]
                             : generic::Json::MakeObject();
    const std::int64_t stage = user.Contains("t_st") && user["t_st"].IsInteger() ? user["t_st"].AsInt() : 0;
    if (stage >= TutorialPlayedStage) continue;
    user.Set("t_st", TutorialPlayedStage);
    snapshot.Set("usr_data", std::move(user));
    auto write = db.Prepare("UPDATE game_players SET snapshot = ? WHERE account_uid = ?");
    write.Bind(1, generic::WriteJson(snapshot));
    write.Bind(2, uid);
    write.Run();
  }
}

// The highest level the stored players have reached; how many rows it changed.
inline std::int64_t StoreMaxReachedLevel(local_server::Database& db, std::int64_t level) {
  auto update = db.Prepare("UPDATE game_progress SET max_reached_level = ?");
  update.Bind(1, level);
  update.Step();
  return db.Changes();
}

// Raises the highest level the stored players have reached to at least `level`; how many rows it changed.
inline std::int64_t StoreReachedAtLeast(local_server::Database& db, std::int64_t level) {
  auto update = db.Prepare("UPDATE game_progress SET max_reached_level = MAX(max_reached_level, ?)");
  update.Bind(1, level);
  update.Step();
  return db.Changes();
}

// Puts the account's run on `level`, as the level played and the run's maximum, with no kills made
// there yet; the run's row is written only once a level has been played, so it is made when missing.
// How many rows it changed.
inline std::int64_t StoreRunLevel(local_server::Database& db, const std::string& accountUid,
                                  std::int64_t level) {
  auto update = db.Prepare(
      "INSERT INTO game_run_levels (account_uid, current_level, current_max_level, current_progress)"
      " VALUES (?, ?, ?, -1) ON CONFLICT (account_uid) DO UPDATE SET"
      " current_level = excluded.current_level, current_max_level = excluded.current_max_level,"
      " current_progress = -1");
  update.Bind(1, accountUid);
  update.Bind(2, level);
  update.Bind(3, level);
  update.Step();
  return db.Changes();
}

}  // namespace orvik::app::testing
