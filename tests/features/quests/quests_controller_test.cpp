/*
 * Tests how QuestsController keeps quest progress, merges server lists into it and reports local
 * progress back in batches. The configs are parsed from small text tables and the notifiers are
 * the real ones, while requests are recorded by a fake and time moves only through Run. Server
 * lists arrive as session JSON through StartSession, and play arrives as Increase events. The
 * tests then look at the quests, the number of change notices and the requests sent.
 */
#include "features/quests/quests_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "../../config/fixtures/fixture_tables.h"
#include "../support/service_fakes.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/enumerations/enumerations.h"
#include "config/quests/quests_config.h"
#include "framework/events/notifier.h"
#include "model/events/global_events.h"
#include "model/events/quest_events.h"
#include "model/session/clicker_session_data.h"
#include "net/features/profile_requests.h"

namespace orvik::features::quests {
namespace {

using config::QuestType;
using model::QuestState;

// Counts QuestsChanged notices. Tests set the count back to zero after their preparation, so that
// only the step under test is measured.
struct Changes : generic::Tracked {
  int count = 0;
  void On() { ++count; }
};

// Quest 10 kills (with loot), 11 uses skill 2, 12 kills bosses (no loot), 13 is a newbie tap quest,
// 14 counts finished dailies, 15 upgrades heroes (the server counts it).
constexpr const char* QuestRows =
    "id;type;descrid;iconid;group;loot;isenabled;progress;param1;param2;param3;paramd1;minlevel\n"
    "10;KillMonsters;D;i;1;L:0:500;1;10;;;;;0\n"
    "11;UseClickerSkill;D;i;3;;1;5;2;;;;0\n"
    "12;KillBosses;D;i;2;;1;3;;;;;0\n"
    "13;DoTaps;D;i;4;;1;2;;;;;0\n"
    "14;CompleteDailies;D;i;1;;1;3;;;;;0\n"
    "15;UpgradeHeroes;D;i;1;;1;4;;;;;0\n";

// The controller holds the addresses of the configs, notifiers, requests and executor. It is
// declared after them and so is destroyed before them.
class QuestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::FixtureTables tables;
    // Row ids matter to the tests: server records name them in config_id. The newbie table asks
    // for a progress of 1, so a single finished newbie quest completes the newbie record.
    tables.Add(config::tables::QuestsConfigTable, QuestRows)
        .Add(config::tables::QuestScoresConfigTable, "points;icon;loot\n20;c1;L:10:1\n50;c2;L:10:2\n")
        .Add(config::tables::QuestNewbiqConfigTable, "key;value\nprogress;1\n");
    config::testing::ConfigurePass(questsConfig, tables);
    config::testing::FixtureTables constants;
    // The modifiers table has its header but no rows, as the tests need only the newbie_quests
    // switch from this config.
    constants.Add(config::tables::ConstantsConfigTable, "key;value\nnewbie_quests;1\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
    config::testing::ConfigurePass(global, constants);
    // The clock is set for all routines and not just this fixture. TearDown has to take it away
    // again because the clock object dies with the fixture.
    generic::SetRoutineClock(&routineClock);
    controller.GlobalNotifier = &globalEvents;
    controller.QuestsNotifier = &questEvents;
    controller.QuestsConfig = &questsConfig;
    controller.GlobalConfig = &global;
    controller.RequestController = &requests;
    controller.RoutineExecutor = &executor;
    // Called once the dependencies are assigned and the configs are loaded.
    controller.OnInjected();
    questEvents.Subscribe<model::QuestEvents::QuestsChanged>(&changes, &Changes::On);
  }
  void TearDown() override {
    // The controller is disposed of and the routines are stopped while the clock they run on is
    // still installed.
    controller.OnDispose();
    executor.StopAll();
    generic::SetRoutineClock(nullptr);
  }

  // The session reply's quests reach the controller as the session controller hands them on.
  void StartSession(const std::string& quests) {
    const std::string text =
        R"({"state": {"data": {"usr_data": {}}, "created_at": "2026-04-01T00:00:00Z", "heroes": [], "base_heroes": [], "items": []},
          "offers": [], "pvp_abilities": {}, "profile": {"id": "p", "realm_id": 1}, "quests": )" +
        quests + "}";
    // Going through the real parser means the tests also cover the JSON field names. A failed
    // ASSERT_NE leaves only this helper, so the calling test would carry on.
    auto session = model::ClickerSessionData::Parse(generic::ParseJson(text));
    ASSERT_NE(session, nullptr);
    std::map<std::string, std::shared_ptr<const model::QuestData>> list;
    // A reply without quests becomes an empty list. The map is copied so that the notice can take
    // it by move.
    if (session->Quests) list = *session->Quests;
    questEvents.Notify<model::QuestEvents::UpdateData>(std::move(list), std::string("session"));
  }

  // Looks up by the server's id, such as "a", and not by config id. An unknown id throws.
  const model::QuestData& Quest(const std::string& id) { return *controller.Quests().at(id); }
  void Increase(QuestType type, std::int32_t delta, std::int32_t arg = 0) {
    model::QuestEvents::Increase(questEvents, type, delta, arg);
  }
  // Advances in half-second steps, moving the clock before each executor step, so Run(5.5) makes
  // 11 steps. The small slack keeps a rounding error in the argument from adding one more.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.5) {
      routineClock.Advance(0.5);
      executor.Step();
    }
  }
  // Gives the payload as JSON text, so one comparison covers both its values and their order.
  std::string SentDatas(std::size_t i) { return generic::WriteJson(requests.sent.at(i)->Params["datas"]); }

  config::QuestsConfig questsConfig;
  config::GlobalConfig global;
  framework::Notifier<framework::IGlobalEvent> globalEvents;
  framework::Notifier<model::IQuestEvent> questEvents;
  testing::FakeRequests requests;
  generic::ManualRoutineClock routineClock;
  generic::RoutineRunner executor;
  QuestsController controller;
  Changes changes;
};

// Quest a stands one kill short of its target of 10. Record f, with config id 1, has no row in the
// table: it is the daily record that Everyday() returns.
constexpr const char* Dailies =
    R"([{"id": "a", "config_id": 10, "progress": 9}, {"id": "b", "config_id": 11, "progress": 0},
        {"id": "c", "config_id": 12, "progress": 1}, {"id": "d", "config_id": 14, "progress": 0},
        {"id": "e", "config_id": 15, "progress": 1}, {"id": "f", "config_id": 1, "progress": 0,
         "expires_at": "2026-04-02T00:00:00Z", "created_at": "2026-04-01T00:00:00Z"}])";

TEST_F(QuestsTest, AKillAdvancesTheQuestAndIsReportedInOneBatch) {
  StartSession(Dailies);
  // The daily record is counted among the six.
  ASSERT_EQ(controller.Quests().size(), 6u);
  ASSERT_NE(controller.Everyday(), nullptr);
  changes.count = 0;

  // 9 + 3 would be 12, but progress stops at 10. Finishing a also moves d from 0 to 1, and the two
  // changes share one notice.
  Increase(QuestType::KillMonsters, 3);
  EXPECT_EQ(Quest("a").Progress(), 10) << "held at the target";
  EXPECT_EQ(Quest("a").State(), QuestState::Unlooted) << "the row has a reward";
  EXPECT_EQ(Quest("d").Progress(), 1) << "the finished dailies are counted";
  EXPECT_EQ(changes.count, 1);
  Increase(QuestType::KillBosses, 1);
  Run(5);
  // c goes from 1 to 2 with the first boss, and this event would make it 7 but stops at the target
  // of 3.
  Increase(QuestType::KillBosses, 5);
  EXPECT_EQ(Quest("c").State(), QuestState::Finalized) << "no reward: done at once";
  EXPECT_TRUE(requests.sent.empty());

  // This is 10.5 seconds after the first event but only 5.5 after the last, so the wait runs from
  // the first and later events do not restart it.
  Run(5.5);
  ASSERT_EQ(requests.sent.size(), 1u) << "three events within ten seconds make one request";
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/profile/quests/update_many");
  // The list is flat pairs of config id and progress. It carries the progress reached, 10 and 3,
  // and not the amounts added.
  EXPECT_EQ(SentDatas(0), "[10,10,12,3]") << "the finished-dailies quest is counted here but not sent";
  EXPECT_TRUE(controller.LocalChanges().empty());

  // A later event waits ten seconds of its own.
  controller.Update({}, "validation");
  // The empty update just before removed the old quests, so these start from the server's zero
  // instead of keeping local progress.
  StartSession(
      R"([{"id": "c", "config_id": 12, "progress": 0}, {"id": "g", "config_id": 10, "progress": 0}])");
  Increase(QuestType::KillMonsters, 1);
  Run(9.5);
  EXPECT_EQ(requests.sent.size(), 1u);
  Run(1);
  ASSERT_EQ(requests.sent.size(), 2u);
  EXPECT_EQ(SentDatas(1), "[10,1]");
}

TEST_F(QuestsTest, ProgressWaitingIsSentBeforeACompletion) {
  StartSession(Dailies);
  Increase(QuestType::KillMonsters, 1);
  // The completion makes the waiting batch go out first, so the server hears of 10 out of 10
  // before it is asked to complete the quest.
  net::Send(net::quest_requests::Complete(10), requests);
  ASSERT_EQ(requests.sent.size(), 2u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/profile/quests/update_many");
  EXPECT_EQ(SentDatas(0), "[10,10]");
  EXPECT_EQ(requests.sent[1]->ShortUrl, "/profile/quests/10/complete");
  Run(11);
  EXPECT_EQ(requests.sent.size(), 2u) << "nothing is left for the timer";
}

TEST_F(QuestsTest, ASkillQuestCountsOnlyItsOwnSkill) {
  StartSession(Dailies);
  // The row for quest 11 names skill 2 in param1, so an event for skill 3 does not count.
  Increase(QuestType::UseClickerSkill, 1, 3);
  EXPECT_EQ(Quest("b").Progress(), 0);
  Increase(QuestType::UseClickerSkill, 1, 2);
  EXPECT_EQ(Quest("b").Progress(), 1);
  // An increase of zero changes nothing: e goes from 1 to 2 through the next call alone.
  Increase(QuestType::UpgradeHeroes, 0);
  Increase(QuestType::UpgradeHeroes, 1);
  EXPECT_EQ(Quest("e").Progress(), 2) << "counted for display";
  EXPECT_FALSE(controller.LocalChanges().Contains(15)) << "but not sent: the server counts it";
}

TEST_F(QuestsTest, ServerListsNeverLowerLocalProgress) {
  StartSession(Dailies);
  Increase(QuestType::KillBosses, 1);  // c: 2 of 3
  changes.count = 0;
  // The list leaves out a, b, d and f, so they are removed. For c the local 2 wins over the
  // server's 1.
  StartSession(R"([{"id": "c", "config_id": 12, "progress": 1}, {"id": "e", "config_id": 15, "progress": 1,
                    "state": 2}])");
  EXPECT_EQ(controller.Quests().size(), 2u);
  EXPECT_EQ(Quest("c").Progress(), 2);
  EXPECT_EQ(Quest("e").State(), QuestState::Unlooted) << "the state of a server kind is taken";
  EXPECT_EQ(changes.count, 1) << "for the removals, not for the state";
  changes.count = 0;
  StartSession(R"([{"id": "c", "config_id": 12, "progress": 1}, {"id": "e", "config_id": 15, "progress": 1,
                    "state": 10}])");
  EXPECT_EQ(changes.count, 0) << "a change of state alone is taken silently";
  // The server's 3 is above the local 2, so this time it is taken and gives a notice.
  StartSession(R"([{"id": "c", "config_id": 12, "progress": 3}, {"id": "e", "config_id": 15}])");
  EXPECT_EQ(Quest("c").Progress(), 3);
  EXPECT_EQ(changes.count, 1);
}

TEST_F(QuestsTest, ACompletedQuestKeepsItsStateUntilTheServerDropsIt) {
  StartSession(Dailies);
  // Completed locally. The next list still gives state 1 but does not reopen the quest.
  controller.Quests().at("c")->Complete();
  StartSession(R"([{"id": "c", "config_id": 12, "progress": 3, "state": 1}])");
  EXPECT_EQ(Quest("c").State(), QuestState::Finalized);
  // The empty list drops the quest, so the next one creates it anew with the server's state.
  StartSession("[]");
  StartSession(R"([{"id": "c", "config_id": 12, "progress": 0, "state": 1}])");
  EXPECT_EQ(Quest("c").State(), QuestState::Active);
}

TEST_F(QuestsTest, TheDailyCycleMovesOnlyWhenItsTimesMoveFar) {
  StartSession(Dailies);
  // The server sends progress 0 in both lists below, so these 20 local points show whether the
  // cycle was kept or replaced.
  controller.Everyday()->UpdateLocal(20);
  StartSession(R"([{"id": "f", "config_id": 1, "progress": 0, "expires_at": "2026-04-02T00:00:01Z",
                    "created_at": "2026-04-01T00:00:00Z"}])");
  EXPECT_EQ(controller.Everyday()->Progress(), 20) << "one second apart: the same cycle";
  // The end has now moved by seconds instead of one, which is enough to drop the local points and
  // start again from the server's record.
  StartSession(R"([{"id": "f", "config_id": 1, "progress": 0, "expires_at": "2026-04-02T00:00:04Z",
                    "created_at": "2026-04-01T00:00:00Z", "skip_price": 30}])");
  EXPECT_EQ(controller.Everyday()->Progress(), 0) << "a new cycle";
  EXPECT_EQ(controller.Everyday()->SkipPrice(), 30);
}

TEST_F(QuestsTest, DailyPointsNeedTheDailyRecord) {
  // Both quests have progress, but without a record of config id 1 the score stays at zero.
  StartSession(
      R"([{"id": "a", "config_id": 10, "progress": 3}, {"id": "b", "config_id": 11, "progress": 5}])");
  EXPECT_EQ(controller.EverydayScores(), 0);
  StartSession(R"([{"id": "a", "config_id": 10, "progress": 3}, {"id": "b", "config_id": 11, "progress": 5},
                   {"id": "f", "config_id": 1}])");
  EXPECT_EQ(controller.EverydayScores(), 3 + 15) << "3 of 10 of ten points, and the whole of fifteen";
}

TEST_F(QuestsTest, TheNewbieRecordCountsFinishedNewbieQuests) {
  // Quest n is one tap short of its target of 2, and config id 2 marks q as the newbie record.
  StartSession(
      R"([{"id": "n", "config_id": 13, "progress": 1}, {"id": "q", "config_id": 2, "progress": 0}])");
  ASSERT_NE(controller.Newbiq(), nullptr);
  EXPECT_TRUE(controller.CanSeeNewbieTasks());
  // This tap finishes n, which raises the newbie record to 1, its whole target, and so hides the
  // newbie tasks.
  Increase(QuestType::DoTaps, 1);
  EXPECT_EQ(Quest("n").State(), QuestState::Finalized);
  EXPECT_EQ(controller.Newbiq()->Progress(), 1);
  EXPECT_EQ(controller.Newbiq()->State(), QuestState::Finalized) << "no newbie reward list";
  EXPECT_FALSE(controller.CanSeeNewbieTasks());
}

TEST_F(QuestsTest, AnyAnswerCarryingQuestsIsApplied) {
  // No request of the controller's own is behind this answer. The stray 7 in the list is not a
  // quest record and is skipped, while the valid one beside it is kept.
  requests.ProcessCallbacks(
      generic::ParseJson(R"({"quests": [{"id": "a", "config_id": 10, "progress": 4}, 7]})"));
  EXPECT_EQ(controller.Quests().size(), 1u);
  requests.ProcessCallbacks(generic::ParseJson(R"({"quests": {"id": "a"}})"));
  EXPECT_EQ(controller.Quests().size(), 1u) << "a value that is no list is ignored";
  // Stopping the game empties the list, so no quest is carried into the next session.
  globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_TRUE(controller.Quests().empty());
}

}  // namespace
}  // namespace orvik::features::quests
