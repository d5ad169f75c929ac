/*
 * Checks how match entries from JSON become battle logs seen from one player's side, how a history
 * merges them and marks unrevenged defeats, and how the detailed battles of a match are read.
 * Small helpers build the entries, so each test varies only the ids, winner, time or scores it
 * cares about. Malformed input is met in three ways: a log parses to null, a history skips the
 * entry, and a battle result throws.
 */
#include "model/battler/battle_logs.h"

#include <gtest/gtest.h>

#include "generic/json/json.h"

namespace orvik::model {
namespace {

using generic::DateTime;
using generic::Json;

// The id doubles as the user's name, so one string is enough to tell the players apart.
Json Player(const std::string& id) {
  return generic::ParseJson(R"({"id":")" + id + R"(","user_info_ex":{"name":")" + id + R"("}})");
}

// A match of `attacker` against `defender` at `time`, won by `winner`.
Json Entry(const std::string& id, const std::string& attacker, const std::string& defender,
           const std::string& winner, const std::string& time = "2026-03-01T10:00:00Z", bool scored = true) {
  Json entry;
  entry.Set("id", id);
  entry.Set("attacker", Player(attacker));
  entry.Set("defender", Player(defender));
  entry.Set("winner", winner);
  entry.Set("created_at", time);
  // Leaving the scores out is what makes the parsed log count as training, with empty score
  // changes.
  if (scored)
    entry.Set("scores",
              generic::ParseJson(R"({"attacker":{"old":10,"new":13},"defender":{"old":8,"new":6}})"));
  return entry;
}

TEST(BattleLogs, TheWinnerTextIsReadInAnyCaseAndAnythingElseIsADraw) {
  EXPECT_EQ(ParseBattleWinner("DEFENDER"), BattlerBattleWinner::Defender);
  EXPECT_EQ(ParseBattleWinner("Attacker"), BattlerBattleWinner::Attacker);
  EXPECT_EQ(ParseBattleWinner(""), BattlerBattleWinner::Draw);
  EXPECT_EQ(ParseBattleWinner("draw"), BattlerBattleWinner::Draw);
  EXPECT_EQ(ParseBattleWinner("someone"), BattlerBattleWinner::Draw);
}

TEST(BattleLogs, TheResultIsSeenFromThePlayersSide) {
  const Json entry = Entry("1", "me", "them", "defender");
  BattlerLogPtr mine = BattlerLogData::Parse(entry, nullptr, "me", false);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->Result, BattlerBattleResult::Defeat);
  EXPECT_EQ(mine->RivalUser().ID, "them");
  EXPECT_EQ((mine->AttackerScoreChange), (ScoreChange{10, 13, false}));
  EXPECT_FALSE(mine->Training);
  // A viewer who is neither player sees the match from the defender's side: the defender won, so
  // the result is a win and the rival is the attacker, "me".
  BattlerLogPtr third = BattlerLogData::Parse(entry, nullptr, "someone", false);
  EXPECT_EQ(third->Result, BattlerBattleResult::Win);
  EXPECT_EQ(third->RivalUser().ID, "me");

  BattlerLogPtr training = BattlerLogData::Parse(
      Entry("2", "me", "them", "attacker", "2026-03-01T10:00:00Z", false), nullptr, "me", false);
  EXPECT_TRUE(training->Training);
  EXPECT_EQ(training->DefenderScoreChange, ScoreChange{});

  Json noDefender = entry;
  // A null defender replaces the valid one, and the entry can no longer be read as a log.
  noDefender.Set("defender", Json());
  EXPECT_FALSE(BattlerLogData::Parse(noDefender, nullptr, "me", false));
}

TEST(BattleLogs, EntriesOfOneInstantAreAllKeptATickApart) {
  BattlerLogHistory history("me");
  for (const char* id : {"a", "b", "c"})
    EXPECT_TRUE(history.Merge(BattlerLogData::Parse(Entry(id, "me", "x", "attacker"), nullptr, "me", false)));
  // The repeat is refused by its id, although an equal time alone did not stop "b" and "c" from
  // being added.
  EXPECT_FALSE(history.Merge(BattlerLogData::Parse(Entry("b", "me", "x", "attacker"), nullptr, "me", false)));
  ASSERT_EQ(history.Count(), 3u);
  // The newest entry is the last one. "b" and "c" share the time of "a" and are placed before it,
  // so "a" stays last and "c" ends up first.
  EXPECT_EQ(history.Last()->Id, "a");
  EXPECT_EQ(history.First()->Id, "c");

  // Entries without a time meet at the calendar's first instant and are kept all the same.
  BattlerLogHistory untimed("me");
  for (const char* id : {"a", "b"})
    EXPECT_TRUE(
        untimed.Merge(BattlerLogData::Parse(Entry(id, "me", "x", "attacker", ""), nullptr, "me", false)));
  EXPECT_EQ(untimed.Count(), 2u);
}

TEST(BattleLogs, OnlyTheNewestDefeatByARivalNotBeatenSinceIsUnrevenged) {
  Json list;
  // A won on 2 March but was beaten on 3 March, so that defeat is revenged. B won on 1 March and
  // was not beaten afterwards, so only "loss-b" is marked. The plain string at the end of the list
  // is skipped and leaves a count of 3.
  list.Push(Entry("win-a", "me", "A", "attacker", "2026-03-03T00:00:00Z"));
  list.Push(Entry("loss-a", "A", "me", "attacker", "2026-03-02T00:00:00Z"));
  list.Push(Entry("loss-b", "B", "me", "attacker", "2026-03-01T00:00:00Z"));
  list.Push(Json("not an entry"));
  std::shared_ptr<BattlerLogHistory> history = BattlerLogHistory::Parse("me", list, nullptr);
  ASSERT_EQ(history->Count(), 3u);
  std::vector<std::string> marked;
  for (const BattlerLogPtr& entry : history->Entries())
    if (entry->Unrevenged) marked.push_back(entry->Id);
  EXPECT_EQ(marked, std::vector<std::string>{"loss-b"});

  BattlerLogHistory twice("me");
  const DateTime now(2026, 3, 5, 0, 0);
  // Two defeats by the same rival with no win between them: the mark belongs to the newer one, and
  // the older goes without.
  twice.Merge({BattlerLogData::Parse(Entry("old", "A", "me", "attacker", "2026-03-01T00:00:00Z"), nullptr,
                                     "me", false),
               BattlerLogData::Parse(Entry("new", "A", "me", "attacker", "2026-03-02T00:00:00Z"), nullptr,
                                     "me", false)},
              now);
  EXPECT_TRUE(twice.Last()->Unrevenged);
  EXPECT_FALSE(twice.First()->Unrevenged);
  EXPECT_EQ(twice.Timestamp(), now);
  // The history already holds the id "new", so this merge adds nothing and the timestamp stays at
  // the earlier moment instead of moving to April.
  twice.Merge({BattlerLogData::Parse(Entry("new", "A", "me", "attacker"), nullptr, "me", false)},
              DateTime(2026, 4, 1, 0, 0));
  EXPECT_EQ(twice.Timestamp(), now);
}

TEST(BattleLogs, ABattleNeedsItsRoundsAndBothDecks) {
  const Json battle = generic::ParseJson(
      R"({"winner":2,"rounds":[{"content_type":0,"attacks":[]}],"decks":{"first_deck":[null],"second_deck":[]},"battle_config_id":4})");
  std::optional<BattleResult> result = BattleResult::FromDict(battle);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->Winner, battle_engine::ArenaWinner::Defender);
  EXPECT_EQ(result->Rounds.size(), 1u);
  ASSERT_EQ(result->FirstDeckConfig.size(), 1u);
  // A null card keeps its place in the deck, so the positions of the other cards would not shift.
  EXPECT_EQ(result->FirstDeckConfig[0], nullptr);
  EXPECT_EQ(result->BattleConfigId, 4);

  // In turn: the rounds are missing, the second deck is missing, and a round is a number instead
  // of an object. Each of these throws and gives no partly filled result.
  for (const char* broken :
       {R"({"decks":{"first_deck":[],"second_deck":[]}})", R"({"rounds":[],"decks":{"first_deck":[]}})",
        R"({"rounds":[1],"decks":{"first_deck":[],"second_deck":[]}})"})
    EXPECT_ANY_THROW(BattleResult::FromDict(generic::ParseJson(broken))) << broken;

  Json match = Entry("m", "me", "x", "attacker");
  // A match without a list of battles yields no battle data at all.
  EXPECT_FALSE(BattlerBattleData::Parse(match, nullptr, "me"));
  match["battles"].Push(battle);
  // An unreadable battle keeps its slot as an empty one, so the list still has two entries and the
  // indexes match those of the JSON.
  match["battles"].Push(Json(3));
  std::shared_ptr<BattlerBattleData> data = BattlerBattleData::Parse(match, nullptr, "me");
  ASSERT_TRUE(data);
  ASSERT_EQ(data->Battles.size(), 2u);
  EXPECT_TRUE(data->Battles[0]);
  EXPECT_FALSE(data->Battles[1]);
}

}  // namespace
}  // namespace orvik::model
