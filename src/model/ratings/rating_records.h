#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "generic/random/random_sequence.h"
#include "generic/time/date_time.h"
#include "model/players/player_kinds.h"
#include "model/players/player_records.h"

namespace orvik::model {

// One row of a weekly rating: a player or a clan.
struct RatingItem {
  bool IsClan = false;
  std::optional<std::string> Id;
  std::int32_t Place = 0;
  std::int64_t Score = 0;
  // The autochess room of a player row.
  std::optional<std::string> ChessRoom;
  std::optional<PlayerRatingData> Player;
  std::optional<ClanRatingData> Clan;

  // A clan row when the row has "clan_id", else a player row; none for a value that is not an object.
  static std::optional<RatingItem> Parse(const generic::Json& row);
  static RatingItem ParsePlayer(const generic::Json& row);
  static RatingItem ParseClan(const generic::Json& row);
  // The object rows in order; with an order, sorted by place ascending (true) or descending (false).
  static std::vector<RatingItem> ParseList(const generic::Json& list,
                                           std::optional<bool> order = std::nullopt);
  static bool Comparer(const RatingItem& x, const RatingItem& y) { return x.Place < y.Place; }
};

// A weekly rating of players and clans.
struct RatingData {
  std::int32_t Period = 0;
  std::int32_t TotalUsers = 0;
  std::int32_t TotalClans = 0;
  // None where the reply lacks the list.
  std::optional<std::vector<RatingItem>> Score;
  std::optional<std::vector<RatingItem>> ClanScore;

  // None without a positive period.
  static std::optional<RatingData> Parse(const generic::Json& data);
};

// One period of the realm's calendar: which rating, siege or labyrinth runs in it, and when.
struct RatingPeriod {
  std::int32_t period = 0;
  std::int32_t configId = 0;
  generic::DateTime start;
  generic::DateTime end;

  RatingPeriod(std::int32_t period, std::int32_t configId, generic::DateTime start, generic::DateTime end)
      : period(period), configId(configId), start(start), end(end) {}
  // "[period][config][start - end]".
  std::string ToString() const;
};

// The private shields of a battler rating reply: player id to shield end.
using BattlerShields = std::map<std::string, generic::DateTime>;

// One player of a battler league, with the defence power shown to others.
struct BattlerRatingScore {
  // The mark of a row that came without a deck.
  static constexpr std::int64_t NoDeck = INT64_MIN;

  std::optional<std::string> Id;
  std::int32_t Points = 0;
  std::int32_t SafePoints = 0;
  std::int32_t Place = 0;
  std::optional<std::string> Name;
  std::optional<std::string> Country;
  std::optional<std::string> AvatarUrl;
  std::optional<ClanBaseData> ClanData;
  ClanRank Rank = ClanRank::Unknown;
  generic::DateTime ShieldUntil;
  std::int64_t DefensePower = 0;

  static BattlerRatingScore Parse(const generic::Json& row, const std::optional<BattlerShields>& shields);
  // The most another player's defence power is shown below its true value.
  static constexpr std::int64_t MostDeviation = 100000000;

  // The object rows in order, each other player's defence power shown lower by up to a fifth of it,
  // at most MostDeviation.
  static std::vector<BattlerRatingScore> ParseList(const generic::Json& list,
                                                   const std::optional<BattlerShields>& shields,
                                                   std::int32_t leagueId, const generic::RandomSequence& rnd);
};

// One league of the battler rating.
struct BattlerRatingLeagueData {
  std::int32_t Id = 0;
  std::vector<BattlerRatingScore> Scores;
  std::int32_t TotalUsers = 0;

  // Throws generic::FormatError for a league key that is not a number.
  static std::map<std::int32_t, BattlerRatingLeagueData> ParseAll(
      const generic::Json& leagues, const std::optional<BattlerShields>& shields,
      const generic::DateTime& time);
};

// The card battler's rating of one period.
struct BattlerRatingData {
  std::int32_t Period = 0;
  std::map<std::int32_t, BattlerRatingLeagueData> Leagues;

  // None for a value that is not an object; throws generic::FormatError for a league key that is not a
  // number.
  static std::optional<BattlerRatingData> Parse(const generic::Json& data);
};

}  // namespace orvik::model
