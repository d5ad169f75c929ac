/*
 * Turns rating replies into records: weekly player and clan lists through RatingData::Parse,
 * battler leagues through BattlerRatingData::Parse. The battler path gathers the private shields
 * first, then passes them with the reply's time through the leagues down to each row, where they
 * decide the shield end. On the way the defence power is lowered, so the stored figure may differ
 * from the server's. Rows that are not objects are dropped, but a league key that is not a number
 * throws.
 */
#include "model/ratings/rating_records.h"

#include <fmt/core.h>
#include <algorithm>

#include "generic/debug/errors.h"
#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

namespace {

// A missing, non-text, empty or unparsable time gives none, so callers can keep the value they
// already have.
std::optional<DateTime> ParsedTime(const Json& dict, std::string_view key) {
  const Json* value = dict.Find(key);
  if (value == nullptr || !value->IsString() || value->AsString().empty()) return std::nullopt;
  return DateTime::TryParse(value->AsString());
}

// Accepts the role as a name or as a number; when neither reads, the rank is the one numbered 0.
ClanRank ReadRank(const Json& clan) {
  const Json& value = clan["clan_role"];
  if (const std::string* text = value.IfString()) {
    if (auto named = generic::TryParseEnum<ClanRank>(*text, true)) return *named;
  }
  return static_cast<ClanRank>(dict::ToInt(value).value_or(0));
}

}  // namespace

RatingItem RatingItem::ParsePlayer(const Json& row) {
  RatingItem item;
  item.Id = dict::GetText(row, "user_id");
  // The nested record gets empty text for a missing id, while Id itself stays none.
  item.Player = PlayerRatingData::Parse(item.Id.value_or(""), row);
  item.Place = dict::GetInt(row, "rank");
  item.Score = dict::GetLong(row, "points");
  if (const Json* room = dict::GetObject(row, "autochess_room")) item.ChessRoom = dict::GetText(*room, "id");
  return item;
}

RatingItem RatingItem::ParseClan(const Json& row) {
  RatingItem item;
  item.IsClan = true;
  item.Id = dict::GetText(row, "clan_id");
  item.Clan = ClanRatingData::Parse(item.Id.value_or(""), row);
  item.Place = dict::GetInt(row, "rank");
  item.Score = dict::GetLong(row, "points");
  return item;
}

std::optional<RatingItem> RatingItem::Parse(const Json& row) {
  if (!row.IsObject()) return std::nullopt;
  return row.Contains("clan_id") ? ParseClan(row) : ParsePlayer(row);
}

std::vector<RatingItem> RatingItem::ParseList(const Json& list, std::optional<bool> order) {
  std::vector<RatingItem> rows;
  if (!list.IsArray()) return rows;
  for (const Json& item : list.AsArray())
    if (auto row = Parse(item)) rows.push_back(std::move(*row));
  if (order) {
    // Rows with equal places may come out in any order, since std::sort is not stable.
    std::sort(rows.begin(), rows.end(), [ascending = *order](const RatingItem& x, const RatingItem& y) {
      return ascending ? x.Place < y.Place : x.Place > y.Place;
    });
  }
  return rows;
}

std::optional<RatingData> RatingData::Parse(const Json& data) {
  if (!data.IsObject()) return std::nullopt;
  RatingData rating;
  rating.Period = dict::GetInt(data, "period");
  if (rating.Period <= 0) return std::nullopt;
  // A list that is present but malformed gives an empty vector; none is kept for an absent key.
  if (data.Contains("scores")) rating.Score = RatingItem::ParseList(data["scores"]);
  if (data.Contains("clan_scores")) rating.ClanScore = RatingItem::ParseList(data["clan_scores"]);
  rating.TotalUsers = dict::GetInt(data, "total_users");
  rating.TotalClans = dict::GetInt(data, "total_clans");
  return rating;
}

std::string RatingPeriod::ToString() const {
  return fmt::format("[{}][{}][{} - {}]", period, configId, start.ToString(), end.ToString());
}

// Reads one row with its true defence power; ParseList lowers it afterwards. A caller using this
// directly must expect NoDeck as a power.
BattlerRatingScore BattlerRatingScore::Parse(const Json& row, const std::optional<BattlerShields>& shields) {
  BattlerRatingScore score;
  score.Id = dict::GetText(row, "user_id");
  score.Points = dict::GetInt(row, "points");
  score.SafePoints = dict::GetInt(row, "safe_points");
  score.Place = dict::GetInt(row, "rank");
  // The lowest time stands for no shield, so any real shield end compares as later.
  DateTime shield = DateTime::MinValue();
  if (const Json* info = dict::GetObject(row, "user_info")) {
    score.Name = dict::GetText(*info, "name");
    score.Country = dict::GetText(*info, "country", "WOR");
    score.AvatarUrl = dict::GetText(*info, "avatar_url");
    if (const Json* clan = dict::GetObject(*info, "clan_info")) {
      score.ClanData = ClanBaseData::Parse(*clan);
      score.Rank = ReadRank(*clan);
    }
    if (const Json* deck = dict::GetObject(row, "deck")) {
      score.DefensePower = dict::GetLong(*deck, "defence_power");
      if (auto until = ParsedTime(*deck, "shield_until")) shield = *until;
    } else {
      // Set only when "user_info" is there but "deck" is not; without "user_info" the power stays
      // 0.
      score.DefensePower = NoDeck;
    }
  }
  if (shields && score.Id) {
    auto found = shields->find(*score.Id);
    // The later of the two ends wins: a deck shield until 10:00 and a private one until 12:00 give
    // 12:00.
    if (found != shields->end() && found->second > shield) shield = found->second;
  }
  score.ShieldUntil = shield;
  return score;
}

std::vector<BattlerRatingScore> BattlerRatingScore::ParseList(const Json& list,
                                                              const std::optional<BattlerShields>& shields,
                                                              std::int32_t leagueId,
                                                              const generic::RandomSequence& rnd) {
  std::vector<BattlerRatingScore> scores;
  if (!list.IsArray()) return scores;
  const Json::Array& rows = list.AsArray();
  // The index counts skipped elements too, so a row's draw depends on its position in the server's
  // list, not among the rows kept.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].IsObject()) continue;
    BattlerRatingScore score = Parse(rows[i], shields);
    // The mark must be replaced before the subtraction below: taking anything from INT64_MIN would
    // overflow.
    if (score.DefensePower == NoDeck) {
      score.DefensePower = 0;
    } else {
      // Multiplied as unsigned because a large product then wraps, where signed overflow would be
      // undefined. League 3, row 4 gives draw 12.
      auto draw =
          static_cast<std::int32_t>(static_cast<std::uint32_t>(leagueId) * static_cast<std::uint32_t>(i));
      // The deviation hides the true power: up to a hundred million lower, and never more than a
      // fifth of it, so that a deck of a few thousand is shown near its power rather than as nothing.
      const std::int64_t power = std::max<std::int64_t>(0, score.DefensePower);
      // A power of 5000 gives 1001, and 2000000000 gives 100000001, which still fits 32 bits. The
      // added 1 keeps the bound above 0 for powers under 5.
      const auto span = static_cast<std::int32_t>(std::min<std::int64_t>(MostDeviation, power / 5) + 1);
      score.DefensePower = std::max<std::int64_t>(0, score.DefensePower - rnd.Take(draw, 0, span));
    }
    scores.push_back(std::move(score));
  }
  return scores;
}

std::map<std::int32_t, BattlerRatingLeagueData> BattlerRatingLeagueData::ParseAll(
    const Json& leagues, const std::optional<BattlerShields>& shields, const DateTime& time) {
  std::map<std::int32_t, BattlerRatingLeagueData> result;
  if (!leagues.IsObject()) return result;
  // The seed comes from the reply's time, not the local clock, so the same reply gives the same
  // seed. At 13:05:03 in 2024 it is 13 + 2024 + (5 ^ 3) = 2043. The brackets matter, as ^ binds
  // looser than +.
  generic::RandomSequence rnd(time.Hour() + time.Year() + (time.Minute() ^ time.Second()));
  for (const auto& [key, value] : leagues.AsObject()) {
    std::optional<std::int32_t> id = dict::ToInt(Json(key));
    // The key is checked before its value, so a bad key fails the whole rating even when its value
    // would have been skipped.
    if (!id) throw generic::FormatError("A battler league is keyed '" + key + "', not a number");
    if (!value.IsObject()) continue;
    BattlerRatingLeagueData league;
    league.Id = *id;
    league.Scores = BattlerRatingScore::ParseList(value["scores"], shields, *id, rnd);
    league.TotalUsers = dict::GetInt(value, "total_users");
    result.insert_or_assign(*id, std::move(league));
  }
  return result;
}

std::optional<BattlerRatingData> BattlerRatingData::Parse(const Json& data) {
  if (!data.IsObject()) return std::nullopt;
  DateTime time = dict::GetUniversalTime(data, "backend_time", DateTime::MaxValue());
  BattlerRatingData rating;
  rating.Period = dict::GetInt(data, "period");
  std::optional<BattlerShields> shields;
  const Json* list = dict::GetList(data, "private_shields");
  // With no list or an empty one the shields stay none, and rows rely on their deck's shield
  // alone.
  if (list != nullptr && list->Size() > 0) {
    shields.emplace();
    for (const Json& item : list->AsArray()) {
      if (!item.IsObject()) continue;
      std::string id = dict::GetText(item, "user_id", "").value_or("");
      // A repeated player id keeps the last readable end, even if an earlier entry ran longer.
      if (auto expires = ParsedTime(item, "expires_at")) (*shields)[id] = *expires;
    }
  }
  rating.Leagues = BattlerRatingLeagueData::ParseAll(data["leagues"], shields, time);
  return rating;
}

}  // namespace orvik::model
