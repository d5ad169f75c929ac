// The autochess records of the game server's match history, a finished match's players and a
// player's autochess statistics, with their readers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/players/player_kinds.h"

namespace orvik::config {
struct ChessStatEntry;
}

namespace orvik::model {

// One player's part in one finished match.
struct ChessHistoryData {
  std::string Id;
  generic::DateTime CreatedAt;
  generic::DateTime FinishedAt;
  // The final place counted from 0; negative when the server has none.
  std::int32_t Position = -1;
  std::int32_t OldRating = -1;
  // Equal to the old rating for a private match.
  std::int32_t NewRating = -1;
  bool Private = false;

  bool IsValid() const { return Position >= 0; }
  // None for a record that is malformed or whose room has not finished.
  static std::optional<ChessHistoryData> Parse(const generic::Json* data);
};

// One player's history, ordered by the start of each match, oldest first.
class ChessHistoryDataList {
 public:
  explicit ChessHistoryDataList(std::string userId) : _userId(std::move(userId)) {}

  const std::string& UserId() const { return _userId; }
  // Adds each record whose start time is not yet held; a record already held wins.
  void Merge(const std::vector<ChessHistoryData>& records);
  const ChessHistoryData* First() const;
  const ChessHistoryData* Last() const;
  std::size_t Count() const { return _records.size(); }
  bool Empty() const { return _records.empty(); }
  auto begin() const { return _records.begin(); }
  auto end() const { return _records.end(); }

  // The records of a page's "room_users" array, in array order; a record that does not read is
  // dropped.
  static ChessHistoryDataList Parse(const generic::Json* array, const std::string& userId);

 private:
  std::string _userId;
  std::map<generic::DateTime, ChessHistoryData> _records;
};

// A hero left on a participant's board.
struct ChessHistoryCardData {
  std::int32_t HeroId = 0;
  std::int32_t Stars = 0;
  std::int32_t Rarity = 0;
};

// One participant of a finished match, as the match left him.
struct ChessHistoryUserData {
  PlayerRatingData User;
  std::int32_t Coins = 0;
  std::int32_t Cost = 0;
  std::int32_t Level = 0;
  // Counted from 1.
  std::int32_t Place = 0;
  std::int32_t Health = 0;
  std::vector<ChessHistoryCardData> Cards;

  // None without an object or without the board's snapshot under "heroes".
  static std::optional<ChessHistoryUserData> Parse(const generic::Json* data);
};

// The participants of one match by place, ties in the server's order.
struct ChessHistoryUserDataList {
  std::vector<ChessHistoryUserData> Users;

  static ChessHistoryUserDataList Parse(const generic::Json* array);
};

// One configured statistic and the value the server sent for it, if any.
struct ChessStat {
  std::int32_t Id = 0;
  std::optional<std::int64_t> Value;

  void Set(std::optional<std::int64_t> value) { Value = value; }
};

// The player part of a statistics reply.
struct PlayerChessStatsData : PlayerBaseData {
  std::optional<ClanBaseData> Clan;
  ChessScore ChessRank;
  std::int32_t RealmId = 0;

  static std::optional<PlayerChessStatsData> Parse(const std::string& userId, const generic::Json* data);
};

// A player's autochess standing in one period: the player, then one statistic a configured entry,
// the plain ones first and the sub-keyed ones grouped by key.
struct ChessStatsData {
  PlayerChessStatsData Player;
  std::vector<ChessStat> Stats;

  static std::optional<ChessStatsData> Parse(
      const std::string& userId, const generic::Json* data,
      const std::vector<std::shared_ptr<const config::ChessStatEntry>>& entries);
};

}  // namespace orvik::model
