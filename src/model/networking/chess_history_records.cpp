/*
 * Turns chess JSON into typed records: finished matches, their participants, and a player's
 * statistics. Each Parse accepts a null pointer or a value of the wrong kind and answers with
 * nothing or an empty list instead of failing. The list parsers skip elements that cannot be read
 * and keep the rest. Matches are keyed by creation time, participants are sorted by place, and
 * statistics follow the config entries, not the order of the data.
 */
#include "model/networking/chess_history_records.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "config/chess/chess_entries.h"
#include "generic/debug/debug.h"
#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

namespace {

// The all-zero identifier a participant of a finished match is read under.
constexpr const char* kEmptyGuid = "00000000-0000-0000-0000-000000000000";

void HistoryLog(std::string_view message) {
  generic::debug::Log(std::string("[ChessHistoryData] ") + std::string(message));
}

// Folds a missing value and one of another kind into null, so that callers need a single check.
const Json* AsObject(const Json* value) { return value != nullptr && value->IsObject() ? value : nullptr; }

// Nothing for a missing key and for text that is no time alike.
std::optional<DateTime> ReadTime(const Json& data, std::string_view key) {
  std::optional<std::string> text = dict::GetText(data, key);
  if (!text) return std::nullopt;
  return DateTime::TryParse(*text);
}

}  // namespace

std::optional<ChessHistoryData> ChessHistoryData::Parse(const Json* data) {
  data = AsObject(data);
  if (data == nullptr) {
    HistoryLog("Dictionary is null");
    return std::nullopt;
  }
  const Json* room = AsObject(data->Find("room"));
  if (room == nullptr) {
    HistoryLog("Room data is null");
    return std::nullopt;
  }
  std::string state = dict::GetText(*room, "state").value_or("");
  // Also true for empty text, so a missing state ends here. The unsigned char matters: isspace is
  // undefined for negative values.
  if (std::all_of(state.begin(), state.end(), [](unsigned char c) { return std::isspace(c) != 0; })) {
    HistoryLog("Room state is blank");
    return std::nullopt;
  }
  // A match in another state is no error, so it is passed over without a log line.
  if (state != "finished") return std::nullopt;

  ChessHistoryData record;
  record.Id = dict::GetText(*data, "id").value_or("");
  // -1 marks a missing number for the checks below.
  record.Position = dict::GetInt(*data, "position", -1);
  record.OldRating = dict::GetInt(*data, "rating", -1);
  record.NewRating = dict::GetInt(*data, "new_rating", -1);
  record.Private = dict::GetBool(*room, "private");
  // A private match leaves the rating as it was: 1200 with a new rating of 1215 is recorded as
  // 1200 and 1200. Done before the checks, so a private record is not refused for lacking a new
  // rating.
  if (record.Private) record.NewRating = record.OldRating;
  if (std::all_of(record.Id.begin(), record.Id.end(), [](unsigned char c) { return std::isspace(c) != 0; })) {
    HistoryLog("Id is blank");
    return std::nullopt;
  }
  std::optional<DateTime> created = ReadTime(*data, "created_at");
  std::optional<DateTime> finished = ReadTime(*data, "updated_at");
  if (!created || !finished) {
    HistoryLog("Can not parse time");
    return std::nullopt;
  }
  record.CreatedAt = *created;
  record.FinishedAt = *finished;
  // Without a position the ratings are not required. A missing new rating takes the old one, and
  // if both are missing the record is kept with -1 in each.
  if (record.Position < 0) {
    if (record.NewRating < 0) record.NewRating = record.OldRating;
    return record;
  }
  if (record.OldRating < 0) {
    HistoryLog("Wrong old rating");
    return std::nullopt;
  }
  if (record.NewRating < 0) {
    generic::debug::LogWarning("[ChessHistoryData] Wrong new rating");
    return std::nullopt;
  }
  return record;
}

// The first record for a creation time stays. Merging an overlapping list adds only the new times
// and does not update records already held.
void ChessHistoryDataList::Merge(const std::vector<ChessHistoryData>& records) {
  for (const ChessHistoryData& record : records) _records.try_emplace(record.CreatedAt, record);
}

// Null when there are no records. The pointer leads into the list's own storage, so it must not
// outlive the list; the same holds for Last.
const ChessHistoryData* ChessHistoryDataList::First() const {
  return _records.empty() ? nullptr : &_records.begin()->second;
}

const ChessHistoryData* ChessHistoryDataList::Last() const {
  return _records.empty() ? nullptr : &_records.rbegin()->second;
}

// The list carries the user id even when the input is no array and it stays empty.
ChessHistoryDataList ChessHistoryDataList::Parse(const Json* array, const std::string& userId) {
  ChessHistoryDataList list(userId);
  if (array == nullptr || !array->IsArray()) return list;
  std::vector<ChessHistoryData> records;
  for (const Json& element : array->AsArray())
    if (std::optional<ChessHistoryData> record = ChessHistoryData::Parse(&element))
      records.push_back(std::move(*record));
  list.Merge(records);
  return list;
}

std::optional<ChessHistoryUserData> ChessHistoryUserData::Parse(const Json* data) {
  data = AsObject(data);
  if (data == nullptr) {
    HistoryLog("Null data");
    return std::nullopt;
  }
  // The heroes snapshot is required, as the cost, level and cards are read from it.
  const Json* heroes = AsObject(data->Find("heroes"));
  if (heroes == nullptr) {
    HistoryLog("Old log, snapshot is null");
    return std::nullopt;
  }
  ChessHistoryUserData user;
  user.User = PlayerRatingData::Parse(kEmptyGuid, *data);
  user.Coins = dict::GetInt(*data, "money");
  // Positions count from 0 and places from 1: position 0 gives place 1, and a missing position
  // gives 0.
  user.Place = dict::GetInt(*data, "position", -1) + 1;
  user.Health = dict::GetInt(*data, "health");
  user.Cost = dict::GetInt(*heroes, "worth");
  user.Level = dict::GetInt(*heroes, "lvl");
  if (const Json* cards = dict::GetList(*heroes, "heroes"))
    for (const Json& card : cards->AsArray()) {
      // A null entry, or one of another kind, holds no hero.
      if (!card.IsObject()) continue;
      user.Cards.push_back(
          {dict::GetInt(card, "hero_id"), dict::GetInt(card, "stars"), dict::GetInt(card, "rarity")});
    }
  return user;
}

ChessHistoryUserDataList ChessHistoryUserDataList::Parse(const Json* array) {
  ChessHistoryUserDataList list;
  if (array == nullptr || !array->IsArray()) {
    HistoryLog("Null datas");
    return list;
  }
  for (const Json& element : array->AsArray())
    if (std::optional<ChessHistoryUserData> user = ChessHistoryUserData::Parse(&element))
      list.Users.push_back(std::move(*user));
  // Stable, so participants with the same place keep the order of the data.
  std::stable_sort(
      list.Users.begin(), list.Users.end(),
      [](const ChessHistoryUserData& a, const ChessHistoryUserData& b) { return a.Place < b.Place; });
  return list;
}

std::optional<PlayerChessStatsData> PlayerChessStatsData::Parse(const std::string& userId, const Json* data) {
  data = AsObject(data);
  if (data == nullptr) return std::nullopt;
  const Json* user = AsObject(data->Find("user"));
  const Json* info = user ? AsObject(user->Find("user_info_ex")) : nullptr;
  // The user and its info are required; the clan and the score below are optional and keep their
  // defaults when absent.
  if (info == nullptr) return std::nullopt;
  PlayerChessStatsData player;
  // Assigns only the base part of the player; the derived fields are filled in below.
  static_cast<PlayerBaseData&>(player) = PlayerBaseData::ParseBase(userId, *info);
  player.RealmId = dict::GetInt(*user, "realm_id");
  if (const Json* clan = AsObject(info->Find("clan_info"))) player.Clan = ClanBaseData::Parse(*clan);
  if (const Json* score = AsObject(data->Find("score"))) {
    player.ChessRank.Points = dict::GetInt(*score, "points");
    player.ChessRank.Rank = dict::GetInt(*score, "rank");
    player.ChessRank.ReachedScore = dict::GetInt(*score, "max_points");
  }
  return player;
}

// Entries with sub key 0 come first, then those with a positive sub key, grouped by stat key in
// the order the keys first appear. Each of these entries yields a stat even when the data has no
// value for it; an entry with a negative sub key yields none.
std::optional<ChessStatsData> ChessStatsData::Parse(
    const std::string& userId, const Json* data,
    const std::vector<std::shared_ptr<const config::ChessStatEntry>>& entries) {
  data = AsObject(data);
  if (data == nullptr) return std::nullopt;
  std::optional<PlayerChessStatsData> player = PlayerChessStatsData::Parse(userId, data);
  if (!player) return std::nullopt;
  ChessStatsData stats;
  stats.Player = std::move(*player);
  stats.Stats.reserve(entries.size());
  for (const auto& entry : entries) {
    if (entry->StatSubKey != 0) continue;
    ChessStat stat{entry->Id, std::nullopt};
    // A key missing from the data leaves the stat without a value, which is not the same as 0.
    if (const Json* value = data->Find(entry->StatKey)) stat.Set(dict::ToLong(*value));
    stats.Stats.push_back(stat);
  }
  std::vector<std::string> subKeyed;
  for (const auto& entry : entries)
    if (entry->StatSubKey > 0 &&
        std::find(subKeyed.begin(), subKeyed.end(), entry->StatKey) == subKeyed.end())
      subKeyed.push_back(entry->StatKey);
  for (const std::string& key : subKeyed) {
    std::vector<std::int64_t> values;
    // The list is flat, sub key and value in turn. An element that is no number becomes 0 instead
    // of being skipped, since skipping it would shift every later pair.
    if (const Json* list = dict::GetList(*data, key))
      for (const Json& element : list->AsArray()) values.push_back(dict::ToLong(element).value_or(0));
    // An odd count cannot be read as pairs.
    if (values.size() % 2 != 0) values.clear();
    std::unordered_map<std::int64_t, std::int64_t> bySubKey;
    // A list of 1, 10, 2, 7 gives 10 for sub key 1 and 7 for sub key 2. If a sub key repeats, its
    // last pair wins.
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) bySubKey[values[i]] = values[i + 1];
    // Walks the entries, not the pairs read, so the stats keep the config's order and sub keys
    // without an entry are left out.
    for (const auto& entry : entries) {
      if (entry->StatSubKey <= 0 || entry->StatKey != key) continue;
      ChessStat stat{entry->Id, std::nullopt};
      if (auto found = bySubKey.find(entry->StatSubKey); found != bySubKey.end()) stat.Set(found->second);
      stats.Stats.push_back(stat);
    }
  }
  return stats;
}

}  // namespace orvik::model
