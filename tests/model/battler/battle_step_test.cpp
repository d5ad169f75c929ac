// Reading a live realm battle's step: where the step sits, the queues by unit id, round counters,
// zombies, repeated players and the parties built on first use.
#include <gtest/gtest.h>

#include "generic/json/json.h"
#include "model/battler/battle_step.h"
#include "model/formulas/battle_name_mask.h"

namespace orvik::model {
namespace {

using generic::Json;

// The names are masked with a key made from this id, so the same id has to be passed to Parse for
// them to be read back.
constexpr const char* kBattle = "1f2e3d4c-0000-4000-8000-000000000000";

// Turns a plain text into the list of numbers in which a step carries its names, so that a test
// can state the expected name in clear.
Json Masked(std::string_view text) {
  Json list = Json::MakeArray();
  for (std::uint64_t n : name_mask::Mask(text, name_mask::KeyOf(kBattle))) list.Push(Json(n));
  return list;
}

// The step describes only units 3 and 9. The ids 4, 77 and 55 appear in queues or parties without
// a description, to show that such references are dropped.
Json StepJson() {
  Json step = generic::ParseJson(R"({"step":5,"actions":{},
    "users":[{"id":"p1","role":0},{"id":"p1"},{"role":1}],
    "snapshot":{"info":{"units":[{"id":3,"cid":2001,"c":7,"u":"p1"},{"id":9,"config_id":2002,"count":2},{"id":-1,"cid":1}],
                        "parties":[{"o":"p1","id":"40","u":[3,9,77]},{"o":"p2","id":"41","u":[55]}],
                        "rounds":{"12":2,"x":1,"3":"many"},"rmax":3},
                "queue":{"atk_ids":[3,4],"def_ids":[9],"atk_count":2,"def_count":1},
                "decks":[[null,{"id":0,"zombie":true}],[]]},
    "created_at":"2026-04-01T00:00:10Z"})");
  Json users = step["users"];
  Json first = users[0];
  first.Set("shame", Masked("Wanderer"));
  first.Set("ctag", Masked("DLV"));
  Json list = Json::MakeArray();
  list.Push(first);
  list.Push(users[1]);
  list.Push(users[2]);
  step.Set("users", list);
  return step;
}

TEST(BattleStep, AStepReadsItsQueuesCountersAndPlayers) {
  std::optional<BattleStep> step = BattleStep::Parse(kBattle, StepJson());
  ASSERT_TRUE(step.has_value());
  EXPECT_EQ(step->Step, 5);
  EXPECT_TRUE(step->Round.has_value());
  ASSERT_EQ(step->Users.size(), 1u) << "a repeated id keeps the first, a user without one is dropped";
  EXPECT_EQ(step->Users.at("p1").Name, "Wanderer");
  EXPECT_EQ(step->Users.at("p1").Prefix, "DLV");
  ASSERT_EQ(step->FirstQueue.size(), 1u) << "unit 4 is not described";
  EXPECT_EQ(step->FirstQueue[0].Count, 7);
  EXPECT_EQ(step->SecondQueue[0].ConfigId, 2002);
  // The count is taken from "atk_count" and not from the queue, which holds just one card here.
  EXPECT_EQ(step->FirstCardsCount, 2);
  // The key "x" is no number and is dropped, whereas "3" is kept with 0 because its value cannot
  // be read as a number.
  EXPECT_EQ(step->Counters, (std::map<std::int32_t, std::int32_t>{{3, 0}, {12, 2}}));
  EXPECT_TRUE(step->Zombies.empty()) << "a zombie needs an id of 1 or more";
  EXPECT_EQ(step->SelectCardOwner(3), "p1");
  // Unit 9 is described without a "u", so it gets the shared empty owner id.
  EXPECT_EQ(step->SelectCardOwner(9), CardSnapshot::EmptyOwnerId());

  const PartyQueueData* party = step->SelectParty(9);
  ASSERT_NE(party, nullptr);
  // The party lists 3, 9 and 77; the undescribed 77 falls out, which leaves two cards.
  EXPECT_EQ(party->Party->Cards.size(), 2u);
  EXPECT_EQ(party->UserName, "Wanderer");
  EXPECT_EQ(party->RoundMax, 3);
  // The pointers themselves are compared: asking for another unit of the same party must return
  // the object already built, not an equal second one.
  EXPECT_EQ(step->SelectParty(3), party) << "one party for all of its units";
  EXPECT_EQ(step->SelectParty(55), nullptr) << "none of its units is known";
  EXPECT_EQ(step->SelectParty(1), nullptr);
}

TEST(BattleStep, TheStepIsReadFromLogsOnlyWithoutActions) {
  EXPECT_EQ(BattleStep::Parse(kBattle, generic::ParseJson(R"({"logs":{"step":5}})"))->Step, 5);
  // Even an empty "actions" keeps the logs from being consulted, and without a step of its own the
  // message is refused.
  EXPECT_FALSE(
      BattleStep::Parse(kBattle, generic::ParseJson(R"({"actions":{},"logs":{"step":5}})")).has_value());
  std::optional<BattleStep> bare = BattleStep::Parse(kBattle, generic::ParseJson(R"({"step":2})"));
  ASSERT_TRUE(bare.has_value());
  EXPECT_FALSE(bare->Round.has_value());
  // Decks that are not two lists leave the step as read so far.
  auto broken = BattleStep::Parse(
      kBattle,
      generic::ParseJson(R"({"step":1,"snapshot":{"queue":{"atk":[{"id":1,"cid":2}]},"decks":[[]]}})"));
  ASSERT_TRUE(broken.has_value());
  EXPECT_EQ(broken->FirstQueue.size(), 1u);
  EXPECT_EQ(broken->CreatedAt, generic::DateTime());
}

}  // namespace
}  // namespace orvik::model
