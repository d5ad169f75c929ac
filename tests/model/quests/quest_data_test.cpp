/*
 * Checks how quest records are read from the server and merged with progress made locally. The
 * config id selects the record type, and Restore then takes a freshly parsed record and decides
 * what to accept from it. The merge tests run as sequences on one object, so each expectation
 * rests on the calls before it.
 */
#include "model/quests/quest_data.h"

#include <gtest/gtest.h>

#include "config/enumerations/enumerations.h"

namespace orvik::model {
namespace {

using config::QuestType;
using generic::DateTime;
using generic::ParseJson;

TEST(QuestData, ReadsEachKindOfRecordFromTheList) {
  // Elements that are not objects are skipped, and a record without an id is stored under the
  // empty key. Progress may come as text, state as a name or number, and an unknown state reads as
  // Active. A missing creation time becomes the maximum date.
  auto quests = QuestData::ParseList(ParseJson(R"([3, null,
    {"id": "d", "config_id": 1, "progress": 40, "created_at": "2024-01-01T00:00:00Z",
     "expires_at": "2024-01-02T00:00:00Z", "skip_price": 25},
    {"id": "n", "config_id": 2, "state": "finalized"},
    {"id": "q", "config_id": 77, "progress": "3", "state": 2}, {"config_id": 78, "state": "odd"}])"));
  ASSERT_EQ(quests.size(), 4u);
  auto* daily = dynamic_cast<EverydayQuestData*>(quests.at("d").get());
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->SkipPrice(), 25);
  EXPECT_EQ(daily->ExpiresAt(), DateTime(2024, 1, 2));
  EXPECT_NE(dynamic_cast<NewbiqQuestData*>(quests.at("n").get()), nullptr);
  EXPECT_EQ(quests.at("n")->State(), QuestState::Finalized);
  EXPECT_EQ(quests.at("n")->CreatedAt(), DateTime::MaxValue());
  EXPECT_EQ(quests.at("q")->ToString(), "[77:3:Unlooted]");
  EXPECT_EQ(quests.at("")->State(), QuestState::Active);
  EXPECT_TRUE(QuestData::ParseList(ParseJson("{}")).empty());
}

TEST(QuestData, RestoreKeepsLocalProgressAndReportsAsTheServerSees) {
  auto server = [](const char* text) { return QuestData::Parse(ParseJson(text)); };
  auto mine = server(R"({"config_id": 9, "progress": 5})");
  // For this quest type a lower server value does not undo local progress, so 5 stays.
  EXPECT_FALSE(mine->Restore(*server(R"({"config_id": 9, "progress": 4})"), QuestType::KillMonsters));
  EXPECT_EQ(mine->Progress(), 5);
  // A false result does not mean nothing changed: at equal progress the state still moves to
  // Unlooted.
  EXPECT_FALSE(
      mine->Restore(*server(R"({"config_id": 9, "progress": 5, "state": 2})"), QuestType::UpgradeHero));
  EXPECT_EQ(mine->State(), QuestState::Unlooted);
  // This quest type does accept a lower server value, and progress drops from 5 to 3.
  EXPECT_TRUE(mine->Restore(*server(R"({"config_id": 9, "progress": 3})"), QuestType::UpgradeHero));
  // While a local change is pending, even the higher server value of 8 is refused.
  mine->LocalChanged = true;
  EXPECT_FALSE(mine->Restore(*server(R"({"config_id": 9, "progress": 8})"), QuestType::UpgradeHero));
  EXPECT_EQ(mine->Progress(), 3);
}

TEST(QuestData, TheDailyRecordTakesANewCycleWhole) {
  auto daily = QuestData::Parse(ParseJson(R"({"config_id": 1, "progress": 30,
    "created_at": "2024-01-01T00:00:00Z", "expires_at": "2024-01-02T00:00:00Z"})"));
  // record and daily refer to the same object, so changes made through one show in the other.
  auto& record = dynamic_cast<EverydayQuestData&>(*daily);
  record.UpdateLocal(50);
  daily->Complete();
  // Complete leaves the daily record Active.
  EXPECT_EQ(daily->State(), QuestState::Active);
  // A start two seconds later still counts as the same cycle, so the local 50 outlasts the
  // server's 40.
  EXPECT_FALSE(daily->Restore(*QuestData::Parse(ParseJson(R"({"config_id": 1, "progress": 40,
    "created_at": "2024-01-01T00:00:02Z", "expires_at": "2024-01-02T00:00:00Z"})")),
                              QuestType::Undefined));
  EXPECT_EQ(daily->Progress(), 50);
  // A start one day later is a new cycle: progress falls to 0, the skip price is replaced and the
  // local change mark is cleared.
  EXPECT_TRUE(daily->Restore(*QuestData::Parse(ParseJson(R"({"config_id": 1, "progress": 0, "skip_price": 9,
    "created_at": "2024-01-02T00:00:00Z", "expires_at": "2024-01-03T00:00:00Z"})")),
                             QuestType::Undefined));
  EXPECT_EQ(daily->Progress(), 0);
  EXPECT_EQ(record.SkipPrice(), 9);
  EXPECT_FALSE(record.LocalChanged);

  auto newbie = QuestData::Parse(ParseJson(R"({"config_id": 2, "progress": 3})"));
  // State 10 means Finalized, but it is taken only with higher progress: 3 against 3 is refused, 4
  // against 3 is accepted.
  EXPECT_FALSE(newbie->Restore(
      *QuestData::Parse(ParseJson(R"({"config_id": 2, "progress": 3, "state": 10})")), QuestType::Undefined));
  EXPECT_EQ(newbie->State(), QuestState::Active);
  EXPECT_TRUE(newbie->Restore(*QuestData::Parse(ParseJson(R"({"config_id": 2, "progress": 4, "state": 10})")),
                              QuestType::Undefined));
  EXPECT_EQ(newbie->State(), QuestState::Finalized);
}

}  // namespace
}  // namespace orvik::model
