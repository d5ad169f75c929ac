/*
 * Checks how finished chess matches, their participants and a player's statistics are read from
 * server JSON. The tests parse text into a Json variable, pass its address to a Parse method and
 * inspect the record that comes back. Bad elements inside a list are dropped one by one and the
 * rest survive, while a null pointer gives an empty list or no statistics. History pages are keyed
 * by start time, which is what lets separate pages be merged.
 */
#include "model/networking/chess_history_records.h"

#include <gtest/gtest.h>

#include "config/chess/chess_entries.h"
#include "generic/json/json.h"

namespace orvik::model {
namespace {

using generic::DateTime;
using generic::Json;
using generic::ParseJson;

// Builds one history record as JSON text. The arguments are pasted in unescaped, so id and created
// must not contain quotes, and extra must be a member list without a leading comma. The default
// room is finished because records in the other states tried here are rejected.
std::string Row(const std::string& id, const std::string& created, const std::string& extra,
                const std::string& room = R"({"state": "finished"})") {
  return R"({"id": ")" + id + R"(", "created_at": ")" + created +
         R"(", "updated_at": "2026-03-01T10:20:00Z", "room": )" + room + (extra.empty() ? "" : ", " + extra) +
         "}";
}

TEST(ChessHistoryData, OnlyFinishedWellFormedRecordsAreKept) {
  struct Case {
    std::string row;
    bool kept;
  };
  // A record with a position needs both ratings: "f" lacks the old one and "g" the new one. The
  // blank id, the missing room, the blank state and the unreadable time are each tried as well,
  // and the last row is not an object at all.
  const Case cases[] = {
      {Row("a", "2026-03-01T10:00:00Z", R"("position": 2, "rating": 1500, "new_rating": 1480)"), true},
      {Row("b", "2026-03-01T10:00:00Z", R"("position": 2, "rating": 1500)", R"({"state": "battle"})"), false},
      {Row("c", "2026-03-01T10:00:00Z", R"("position": 2, "rating": 1500)", R"({"state": " "})"), false},
      {R"({"id": "d", "created_at": "2026-03-01T10:00:00Z", "updated_at": "2026-03-01T10:20:00Z"})", false},
      {Row(" ", "2026-03-01T10:00:00Z", R"("position": 1, "rating": 1500, "new_rating": 1510)"), false},
      {Row("e", "not a time", R"("position": 1, "rating": 1500, "new_rating": 1510)"), false},
      {Row("f", "2026-03-01T10:00:00Z", R"("position": 1, "new_rating": 1510)"), false},
      {Row("g", "2026-03-01T10:00:00Z", R"("position": 1, "rating": 1500)"), false},
      {"7", false},
  };
  for (const Case& c : cases) {
    Json json = ParseJson(c.row);
    EXPECT_EQ(ChessHistoryData::Parse(&json).has_value(), c.kept) << c.row;
  }
}

TEST(ChessHistoryData, APlacelessRecordIsInvalidAndAPrivateOneKeepsItsRating) {
  // Without a position the record is still returned, so a caller must check IsValid as well as the
  // optional. The missing new rating is tolerated here, unlike in row "g" above, which has a
  // position. 11:00 at +01:00 is stored as 10:00 universal time.
  Json placeless = ParseJson(Row("a", "2026-03-01T11:00:00+01:00", R"("rating": 1500)"));
  auto record = ChessHistoryData::Parse(&placeless);
  ASSERT_TRUE(record);
  EXPECT_FALSE(record->IsValid());
  EXPECT_EQ(record->NewRating, 1500) << "a missing new rating falls back to the old one";
  EXPECT_EQ(record->CreatedAt, DateTime::Parse("2026-03-01T10:00:00Z")) << "read in universal time";

  // In a private room the server's new rating of 1700 is ignored and NewRating stays at the old
  // 1500, so the match shows no rating change.
  Json closed =
      ParseJson(Row("p", "2026-03-01T10:00:00Z", R"("position": 0, "rating": 1500, "new_rating": 1700)",
                    R"({"state": "finished", "private": true})"));
  record = ChessHistoryData::Parse(&closed);
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->Private);
  EXPECT_EQ(record->NewRating, 1500);
}

TEST(ChessHistoryDataList, PagesMergeByStartTimeAndTheRecordHeldWins) {
  // The page arrives newest first, but the list is ordered by start time, so First is the oldest.
  // "old" and "twin" start at the same moment and the first one read keeps the slot; with the bare
  // 5 skipped, two records remain.
  Json page = ParseJson(
      "[" + Row("new", "2026-03-02T10:00:00Z", R"("position": 0, "rating": 1, "new_rating": 2)") + ", " +
      Row("old", "2026-03-01T10:00:00Z", R"("position": 0, "rating": 1, "new_rating": 2)") + ", " +
      Row("twin", "2026-03-01T10:00:00Z", R"("position": 0, "rating": 1, "new_rating": 2)") + ", 5]");
  ChessHistoryDataList list = ChessHistoryDataList::Parse(&page, "u1");
  EXPECT_EQ(list.UserId(), "u1");
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.First()->Id, "old");
  EXPECT_EQ(list.Last()->Id, "new");

  ChessHistoryDataList more = list;
  // "later twin" starts at the same moment as "new", which is already held, so it is discarded.
  // "older" has a free start time and is added, giving 2 + 1 = 3 records.
  Json second = ParseJson(
      "[" + Row("later twin", "2026-03-02T10:00:00Z", R"("position": 1, "rating": 1, "new_rating": 2)") +
      ", " + Row("older", "2026-02-28T10:00:00Z", R"("position": 1, "rating": 1, "new_rating": 2)") + "]");
  ChessHistoryDataList parsed = ChessHistoryDataList::Parse(&second, "u1");
  // Reading two entries by iterator relies on both rows having parsed under different start times;
  // with fewer, the second access would run past the end.
  more.Merge({parsed.begin()->second, std::next(parsed.begin())->second});
  ASSERT_EQ(more.Count(), 3u);
  EXPECT_EQ(more.First()->Id, "older");
  EXPECT_EQ(more.Last()->Id, "new");

  EXPECT_TRUE(ChessHistoryDataList::Parse(nullptr, "u2").Empty());
  // First on an empty list gives an empty result, so it must be tested before use.
  EXPECT_FALSE(ChessHistoryDataList(std::string("u3")).First());
}

TEST(ChessHistoryUserDataList, ParticipantsAreOrderedByPlaceAndDropWhatDoesNotRead) {
  // Positions count from zero and Place from one, so position 1 becomes place 2. "Old" is dropped
  // because it has no heroes member, while an empty heroes object is enough to keep a participant.
  Json users = ParseJson(R"([
    {"name": "Second", "money": 4, "position": 1, "health": 20,
     "heroes": {"worth": 9, "lvl": 3, "heroes": [{"hero_id": 7, "stars": 2, "rarity": 3}, null, 4]}},
    {"name": "Old", "position": 0},
    {"name": "First", "position": 0, "heroes": {}},
    {"name": "Also second", "position": 1, "heroes": {}},
    "text"])");
  ChessHistoryUserDataList list = ChessHistoryUserDataList::Parse(&users);
  ASSERT_EQ(list.Users.size(), 3u);
  EXPECT_EQ(list.Users[0].User.Name, "First");
  EXPECT_EQ(list.Users[1].User.Name, "Second") << "ties keep the server's order";
  EXPECT_EQ(list.Users[2].User.Name, "Also second");
  const ChessHistoryUserData& second = list.Users[1];
  // A participant without an id gets the all-zero guid text, not an empty string.
  EXPECT_EQ(second.User.ID, "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(second.Place, 2);
  EXPECT_EQ(second.Coins, 4);
  EXPECT_EQ(second.Health, 20);
  EXPECT_EQ(second.Cost, 9);
  EXPECT_EQ(second.Level, 3);
  // The null and the 4 in the hero array are skipped without losing the participant or the one
  // readable card.
  ASSERT_EQ(second.Cards.size(), 1u);
  EXPECT_EQ(second.Cards[0].HeroId, 7);
  EXPECT_EQ(second.Cards[0].Stars, 2);
  EXPECT_EQ(second.Cards[0].Rarity, 3);
  EXPECT_TRUE(ChessHistoryUserDataList::Parse(nullptr).Users.empty());
}

// Makes a config entry for the statistics test. A sub of 0 marks a plain stat whose value stands
// directly under the key; another number selects one pair from the array under that key.
std::shared_ptr<const config::ChessStatEntry> Stat(std::int32_t id, std::string key, std::int32_t sub) {
  auto entry = std::make_shared<config::ChessStatEntry>();
  entry->Id = id;
  entry->StatKey = std::move(key);
  entry->StatSubKey = sub;
  return entry;
}

TEST(ChessStatsData, PlainStatsComeFirstThenSubKeyedOnesGroupedByKey) {
  const std::vector<std::shared_ptr<const config::ChessStatEntry>> entries = {
      Stat(1, "race", 2), Stat(2, "games", 0), Stat(3, "odd", 1),
      Stat(4, "race", 5), Stat(5, "wins", 0),  Stat(6, "race", 9)};
  // A sub-keyed array is a flat run of sub-key and value pairs. "race" reads as 2 to 7, 5 to 1 and
  // 2 to 8, so sub-key 2 ends at 8. "odd" has three numbers, which cannot be paired, so none of
  // its values are used.
  Json reply = ParseJson(
      R"({"user": {"realm_id": 4, "user_info_ex": {"name": "Ann", "clan_info": {"id": "c1", "name": "Crows", "prefix": "CR"}}},
    "score": {"points": 1520, "rank": 3, "max_points": 1600},
    "games": 12, "race": [2, 7, 5, 1, 2, 8], "odd": [1, 2, 3]})");
  auto stats = ChessStatsData::Parse("u9", &reply, entries);
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->Player.ID, "u9");
  EXPECT_EQ(stats->Player.Name, "Ann");
  EXPECT_EQ(stats->Player.RealmId, 4);
  ASSERT_TRUE(stats->Player.Clan);
  EXPECT_EQ(stats->Player.Clan->Prefix, "CR");
  EXPECT_EQ(stats->Player.ChessRank, (ChessScore{1520, 3, 1600}));
  std::vector<std::pair<std::int32_t, std::optional<std::int64_t>>> got;
  for (const ChessStat& stat : stats->Stats) got.emplace_back(stat.Id, stat.Value);
  // Plain stats 2 and 5 lead. The groups follow in the order their keys first appear in the
  // config, so "race" (1, 4, 6) precedes "odd" (3) although it sorts after it by name. Stats the
  // reply does not cover stay in the list without a value.
  const std::vector<std::pair<std::int32_t, std::optional<std::int64_t>>> expected = {
      {2, 12}, {5, std::nullopt}, {1, 8}, {4, 1}, {6, std::nullopt}, {3, std::nullopt}};
  EXPECT_EQ(got, expected) << "a later pair wins; an odd array reads as empty";

  // A missing score reads as a zero rank, but a reply without a user object gives no statistics at
  // all.
  Json noScore = ParseJson(R"({"user": {"user_info_ex": {}}})");
  auto zeros = ChessStatsData::Parse("u9", &noScore, entries);
  ASSERT_TRUE(zeros);
  EXPECT_EQ(zeros->Player.ChessRank, ChessScore{});
  Json noUser = ParseJson(R"({"games": 1})");
  EXPECT_FALSE(ChessStatsData::Parse("u9", &noUser, entries));
  EXPECT_FALSE(ChessStatsData::Parse("u9", nullptr, entries));
}

}  // namespace
}  // namespace orvik::model
