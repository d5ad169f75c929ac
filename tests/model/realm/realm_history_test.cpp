// The chronicle and siege logs: spans between captures, pages merged by time, and the sieges kept or
// refused by their battle's state.
#include <gtest/gtest.h>

#include "generic/json/json.h"
#include "model/realm/realm_history.h"

namespace orvik::model {
namespace {

using generic::DateTime;
using generic::Json;

// The clan id is the same for each event, so records can be told apart by id and time alone.
Json Event(int id, const char* at) {
  return generic::ParseJson(
      std::string(R"({"id":)") + std::to_string(id) +
      R"(,"clan_id":"c1a7b6e4-0000-4000-8000-000000000001","name":"Delvers","created_at":")" + at + "\"}");
}

Json List(std::initializer_list<Json> items) {
  Json list = Json::MakeArray();
  for (const Json& item : items) list.Push(item);
  return list;
}

// A capture's end is not in the reply: it is the start of the next capture in time. Merging a page
// therefore has to work the spans out again.
TEST(CastleHistoryLog, EachCaptureSpansUntilTheNextAndPagesMergeByTime) {
  const char* t0 = "2026-04-01T00:00:00Z";
  const char* t1 = "2026-04-02T00:00:00Z";
  const char* t2 = "2026-04-03T00:00:00Z";
  const char* t3 = "2026-04-04T00:00:00Z";
  // Two events of one time keep the first, and the rest of the page still reads.
  CastleHistoryLog log = CastleHistoryLog::Parse(
      MissionId::Default(), List({Event(3, t3), Event(1, t1), Event(2, t2), Event(9, t2), Event(-1, t0)}));
  // Of the five events, id 9 repeats the time t2 and id -1 is refused, which leaves t1, t2 and t3.
  // Id 0 is accepted in the merge below.
  ASSERT_EQ(log.Count(), 3u);
  std::vector<std::optional<DateTime>> finished;
  for (const auto& [time, record] : log) finished.push_back(record.Finished);
  // The page came unsorted, yet the spans run t1 to t2, t2 to t3, and t3 onwards with no end,
  // since nobody has captured the castle after it.
  EXPECT_EQ(finished,
            (std::vector<std::optional<DateTime>>{DateTime::Parse(t2), DateTime::Parse(t3), std::nullopt}));
  EXPECT_EQ(log.First()->Clan.ID, "c1a7b6e4-0000-4000-8000-000000000001");
  EXPECT_EQ(log.First()->Clan.Name, "Delvers");
  EXPECT_EQ(std::next(log.begin())->second.Id, 2);
  // The event at t0 is new and goes in front, ending at t1. The one at t3 meets a held time and is
  // ignored, so the count grows by one, from 3 to 4.
  log.Merge({*CastleHistoryData::Parse(Event(0, t0)), *CastleHistoryData::Parse(Event(7, t3))});
  ASSERT_EQ(log.Count(), 4u);
  EXPECT_EQ(log.First()->Finished, DateTime::Parse(t1));
  EXPECT_EQ(log.Last()->Id, 3) << "a time already held keeps its record";
  EXPECT_FALSE(CastleHistoryData::Parse(generic::ParseJson(R"({"id":1})")).has_value()) << "no clan id";
}

// Extra is pasted after the attacker object, so it must be empty or begin with a comma.
Json Siege(const char* state, const char* extra) {
  return generic::ParseJson(
      std::string(
          R"({"id":"s1","success":"true","created_at":"2026-04-01T00:00:00Z","battle":{"id":"b1","steps":9,"state":")") +
      state + R"(","updated_at":"2026-04-01T00:10:00Z"},"attacker":{"id":"c1","name":"A","prefix":"AAA"})" +
      extra + "}");
}

// A battle in progress keeps the siege out of the log, while an unknown state such as "whatever"
// lets it in as finished.
TEST(EntityBattleLog, OnlyFinishedSiegesEnterAndTheAttackerStandsInForTheBest) {
  EXPECT_FALSE(EntityBattleHistoryData::Parse(Siege("in_progress", "")).has_value());
  for (const char* state : {"finished", "failed", "expired", "whatever"})
    EXPECT_TRUE(EntityBattleHistoryData::Parse(Siege(state, "")).has_value()) << state;
  auto alone = EntityBattleHistoryData::Parse(Siege("finished", ""));
  // Without a "top_attackers" key the attacker fills the list. An empty list that was really sent
  // stays empty, as checked below.
  ASSERT_EQ(alone->BestAttackers.size(), 1u);
  EXPECT_EQ(alone->BestAttackers[0].ID, "c1");
  EXPECT_TRUE(alone->Success);
  // The finish is the battle's "updated_at", ten minutes after the siege's own "created_at".
  EXPECT_EQ(alone->FinishedTime, DateTime::Parse("2026-04-01T00:10:00Z"));
  EXPECT_TRUE(
      EntityBattleHistoryData::Parse(Siege("finished", R"(,"top_attackers":[])"))->BestAttackers.empty());

  EntityBattleLog log = EntityBattleLog::Parse(MissionId::Default(), Json::MakeArray());
  EXPECT_EQ(log.First(), nullptr);
  EXPECT_EQ(log.LastBattleTime(), DateTime::MinValue());
  log.Merge({*alone});
  // The last battle time follows the siege's creation and not its finish.
  EXPECT_EQ(log.LastBattleTime(), DateTime::Parse("2026-04-01T00:00:00Z"));
  // Freeing drops the records but keeps the last battle time, so code that asks for it afterwards
  // still gets the old answer and not MinValue.
  log.Free();
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(log.LastBattleTime(), DateTime::Parse("2026-04-01T00:00:00Z"));
}

// The caller's id is used when the reply has none, and is stored in lower case. If the reply does
// carry an id, the two must agree, and an empty id is refused.
TEST(BattleState, AnUnknownStateIsOverAndAMismatchedIdIsRefused) {
  auto state =
      BattleState::Parse("6b1c2d3e-0000-4000-8000-00000000000A", generic::ParseJson(R"({"state":"later"})"));
  ASSERT_TRUE(state.has_value());
  EXPECT_TRUE(state->Finished());
  EXPECT_EQ(state->GuidId, "6b1c2d3e-0000-4000-8000-00000000000a");
  EXPECT_FALSE(BattleState::Parse("a", generic::ParseJson(R"({"id":"b"})")).has_value());
  EXPECT_FALSE(BattleState::Parse("", generic::ParseJson(R"({"steps":1})")).has_value());
  EXPECT_EQ(BattleState::Parse("x", generic::ParseJson(R"({"id":"x","steps":3,"state":"in_progress"})"))
                ->ToString(),
            "'x' steps=3 state=InProgress");
}

}  // namespace
}  // namespace orvik::model
