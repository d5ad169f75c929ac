/*
 * Drives the quest routes through whole days: drawing a cycle of daily tasks, making progress,
 * claiming rewards, and turning the clock to the cycle's end. The cases share the fixture's
 * player, server and clock, so a step sees what the earlier ones left. In the list, config id 1
 * stands for the day's points and their steps and config id 2 for the newbie list; the other
 * entries are single quests. Rewards are checked by the difference in what the player holds, which
 * exposes one paid twice as well as one not paid.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "config/abilities/hero_abilities_config.h"
#include "config/enumerations/enum_rules.h"
#include "config/quests/quests_config.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/quests/quest_store.h"
#include "model/mail/letters.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::WriteJson;
using platform::HttpMethod;

// The state of a quest whose goal is reached and whose reward still waits to be claimed; claiming
// moves it to the finalized state below.
constexpr std::int64_t kUnlooted = 2;
constexpr std::int64_t kFinalized = 10;

class QuestRoutesTest : public PlayTest {
 protected:
  Json Quests() { return Ok(HttpMethod::Get, "/api/profile/quests")["quests"]; }

  // The result points into the list passed in, so it lasts no longer than that list: keep the list
  // in a variable, or use the pointer within the same expression. A quest that is not in the list
  // gives null, which most callers here dereference unchecked.
  static const Json* Find(const Json& list, std::int64_t configId) {
    for (const Json& quest : list.AsArray())
      if (quest["config_id"].AsInt() == configId) return &quest;
    return nullptr;
  }

  config::QuestType TypeOf(std::int64_t configId) {
    return Data().Quests().Map(static_cast<std::int32_t>(configId));
  }

  // The daily tasks drawn for the current cycle, by config id.
  std::vector<std::int64_t> Tasks(const Json& list) {
    std::vector<std::int64_t> tasks;
    for (const Json& quest : list.AsArray()) {
      // The list also carries the newbie quests and the entries 1 and 2, so an entry counts as a
      // task only when it has a table row and that row's group is daily.
      auto row = Data().Quests().Get(static_cast<std::int32_t>(quest["config_id"].AsInt()));
      if (row && config::QuestRules::IsDaily(row->Group)) tasks.push_back(quest["config_id"].AsInt());
    }
    return tasks;
  }

  // Starts the ability `times` times as the game does, each after its cooldown was bought back: the
  // server counts the abilities' quests by the activations it takes.
  void UseAbility(std::int32_t type, std::int64_t times) {
    auto [heroId, level] = Data().HeroAbilities().FindHero(static_cast<config::AbilityType>(type));
    // The hero is put at the very level the ability asks for; an id of 0 means there is no hero to
    // put in play.
    if (heroId != 0) PutHero(ActiveHero(heroId, level));
    for (std::int64_t i = 0; i < times; ++i) {
      RouteContext context = Direct();
      game::ResetAbilityCooldowns(context, _player.account);
      Ok(HttpMethod::Post, "/api/clicker/abilities/" + std::to_string(type) + "/activate", "{}");
    }
  }

  // Draws new cycles until one holds a task of the kind: the draw depends on the account.
  std::int64_t CycleWith(config::QuestType type) {
    // The cycle already running is looked at first and kept if it has such a task. Otherwise it is
    // replaced, so tasks and progress of an earlier cycle may be gone after this call. When 100
    // draws fail, the test is marked failed but runs on with id 0.
    for (int i = 0; i < 100; ++i) {
      for (std::int64_t id : Tasks(Quests()))
        if (TypeOf(id) == type) return id;
      RouteContext context = Direct();
      game::quests::RenewCycle(context, _player.account);
    }
    ADD_FAILURE() << "no cycle drew the kind";
    return 0;
  }

  // The report begins and ends on level 1 and names no gold, leaving the kill counts as what it
  // brings.
  void ReportKills(std::int64_t mobs, std::int64_t bosses) {
    Ok(HttpMethod::Put, "/api/clicker/progress",
       R"({"begin":1,"end":1,"begp":0,"endp":0,"mobs":)" + std::to_string(mobs) + R"(,"bosses":)" +
           std::to_string(bosses) + "}");
  }
};

TEST_F(QuestRoutesTest, ANewDayDrawsFiveNewTasksUnderNewIdsAndTheCycleOutlivesARestart) {
  Json first = Quests();
  std::vector<std::int64_t> tasks = Tasks(first);
  ASSERT_EQ(tasks.size(), 5u);
  // A set drops duplicates, so five entries in it mean that no task was drawn twice.
  EXPECT_EQ(std::set<std::int64_t>(tasks.begin(), tasks.end()).size(), 5u);
  const Json* daily = Find(first, 1);
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ((*daily)["skip_price"].AsInt(), game::quests::kSkipPrice);
  EXPECT_NE(Find(first, 2), nullptr) << "the newbie list comes with the first cycle";
  // The server's own ids, unlike the config ids, tell one drawing of a quest from the next; they
  // are kept to compare with the next day's.
  std::set<std::string> firstIds;
  for (const Json& quest : first.AsArray()) firstIds.insert(quest["id"].AsString());

  RestartServer();
  Resume();
  // Comparing the written lists covers ids, order, progress and expiry at once.
  EXPECT_EQ(WriteJson(Quests()), WriteJson(first));

  auto expires = generic::DateTime::Parse((*daily)["expires_at"].AsString());
  // The clock stands exactly on the expiry, not past it: that instant already belongs to the new
  // cycle.
  _clock.Set(expires);
  Json next = Quests();
  EXPECT_EQ(Tasks(next).size(), 5u);
  for (const Json& quest : next.AsArray()) {
    auto row = Data().Quests().Get(static_cast<std::int32_t>(quest["config_id"].AsInt()));
    // The daily entry and its tasks must come under new ids, while the newbie list and its quests
    // must keep theirs, or their progress would start over each day.
    bool cycles = quest["config_id"].AsInt() == 1 || (row && config::QuestRules::IsDaily(row->Group));
    EXPECT_EQ(firstIds.contains(quest["id"].AsString()), !cycles) << WriteJson(quest);
  }
  EXPECT_GT(generic::DateTime::Parse((*Find(next, 1))["expires_at"].AsString()), expires);
}

TEST_F(QuestRoutesTest, KillsCountFromTheReportsAndTheClientNamesOnlyWhatItAloneSees) {
  std::int64_t kill = CycleWith(config::QuestType::KillMonsters);
  Ok(HttpMethod::Post, "/api/profile/quests/update_many",
     "{\"datas\":[" + std::to_string(kill) + ",100000]}");
  EXPECT_EQ((*Find(Quests(), kill))["progress"].AsInt(), 0) << "the server counts kills itself";
  // Three monsters and one boss are reported and the task moves to 3, not 4: a boss is not counted
  // as a monster.
  ReportKills(3, 1);
  EXPECT_EQ((*Find(Quests(), kill))["progress"].AsInt(), 3);

  std::int64_t tap = CycleWith(config::QuestType::DoTaps);
  auto row = Data().Quests().Get(static_cast<std::int32_t>(tap));
  // A minute of taps: more than the task asks.
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  // The body is a flat list of config id and progress in turn. The progress is a total, not an
  // addition: 7 followed by 5 leaves 7, where adding would give 12.
  Ok(HttpMethod::Post, "/api/profile/quests/update_many", "{\"datas\":[" + std::to_string(tap) + ",7]}");
  Ok(HttpMethod::Post, "/api/profile/quests/update_many", "{\"datas\":[" + std::to_string(tap) + ",5]}");
  EXPECT_EQ((*Find(Quests(), tap))["progress"].AsInt(), 7) << "progress never goes back";
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/quests/" + std::to_string(tap) + "/complete"), 409);
  // A total far beyond the goal is cut to the goal and finishes the task.
  Json done = Ok(HttpMethod::Post, "/api/profile/quests/update_many",
                 "{\"datas\":[" + std::to_string(tap) + ",999999999]}");
  EXPECT_EQ((*Find(done["quests"], tap))["progress"].AsInt(), row->Progress);
  EXPECT_EQ((*Find(done["quests"], tap))["state"].AsInt(), kUnlooted);
  // An id without its progress makes the flat list odd in length, and the request is refused.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/quests/update_many", R"({"datas":[7]})"), 400);
}

TEST_F(QuestRoutesTest, ATasksRewardAndAPointStepAreGrantedOnceAndKeptAfterARestart) {
  std::int64_t skill = CycleWith(config::QuestType::UseClickerSkill);
  auto row = Data().Quests().Get(static_cast<std::int32_t>(skill));
  const auto& steps = Data().Quests().Scores();
  // The amounts checked below rest on these two facts of the table: the first step needs 10
  // points, and it pays the same item as the task, so one count covers both rewards.
  ASSERT_EQ(steps.front().Score, 10);
  ASSERT_EQ(row->Loot->ID, steps.front().Loot->ID) << "the fixture counts one item";
  std::int32_t item = row->Loot->ID;
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/quests/1/complete"), 409) << "no points yet";
  UseAbility(row->IntParam1, row->Progress);
  // Read after the ability was used and before the first claim, so the difference at the end holds
  // the two rewards alone.
  std::int64_t before = Held(item);
  Json reply = Ok(HttpMethod::Post, "/api/profile/quests/" + std::to_string(skill) + "/complete");
  EXPECT_EQ((*Find(reply["quests"], skill))["state"].AsInt(), kFinalized);
  EXPECT_EQ(reply["loot"][0]["amount"].AsInt(), row->Loot->Count);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/quests/" + std::to_string(skill) + "/complete"), 409);

  // The finished task's ten points reach the first step, and nothing beyond it.
  Json step = Ok(HttpMethod::Post, "/api/profile/quests/1/complete");
  EXPECT_EQ((*Find(step["quests"], 1))["progress"].AsInt(), 10);
  // The 10 points have paid for the first step, and the next one is not reached, so a second claim
  // finds nothing to give.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/quests/1/complete"), 409);

  RestartServer();
  Resume();
  EXPECT_EQ(Held(item) - before, row->Loot->Count + steps.front().Loot->Count);
}

// What a finished day still owes reaches its player by letter at the day's turn, once, and a day
// whose rewards were all taken sends nothing.
TEST_F(QuestRoutesTest, RewardsNotTakenByMidnightComeByLetterOnceTheNextDayIsDrawn) {
  const auto letters = [this] {
    std::vector<Json> found;
    const Json inbox = Ok(HttpMethod::Get, "/api/profile/messages")["inbox"];
    for (const Json& letter : inbox.AsArray())
      if (letter["type"].AsString() == "quests") found.push_back(letter);
    return found;
  };
  const auto finish = [this](std::int64_t task) {
    auto row = Data().Quests().Get(static_cast<std::int32_t>(task));
    UseAbility(row->IntParam1, row->Progress);
  };
  // The clock moves to the day's end, and the player signs in again as a client does each day.
  const auto midnight = [this] {
    // The expiry has to be read while the old day still runs. The token is issued after the clock
    // has moved, so that it belongs to the new day, and the session is resumed last.
    _clock.Set(generic::DateTime::Parse((*Find(Quests(), 1))["expires_at"].AsString()));
    RouteContext context = Direct();
    _player.token = backend::IssueToken(context, _player.account);
    Resume();
  };
  const auto& step = Data().Quests().Scores().front();
  std::int64_t skill = CycleWith(config::QuestType::UseClickerSkill);
  auto row = Data().Quests().Get(static_cast<std::int32_t>(skill));
  finish(skill);
  // Reading the list here confirms that the reward is owed before the day turns; without it the
  // letters below would prove nothing.
  ASSERT_EQ((*Find(Quests(), skill))["state"].AsInt(), kUnlooted);
  std::int32_t item = row->Loot->ID;
  std::int64_t before = Held(item);

  // The claim sent a second after midnight finds the new day; the reward waits in the mail instead.
  midnight();
  _clock.Advance(generic::TimeSpan::FromSeconds(1));
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/quests/" + std::to_string(skill) + "/complete"), 409);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/quests/1/complete"), 409);
  std::vector<Json> owed = letters();
  ASSERT_EQ(owed.size(), 2u) << "the task's reward and the point step its points reached";
  std::map<std::string, Json> bySubtype;
  // The letter's body is JSON text inside a JSON string and needs parsing of its own. Keying by
  // subtype frees the checks from the order of the inbox.
  for (const Json& letter : owed)
    bySubtype[generic::ParseJson(letter["body"].AsString())["subtype"].AsString()] = letter;
  ASSERT_TRUE(bySubtype.contains("quest_reward") && bySubtype.contains("points_reward"));
  EXPECT_EQ(bySubtype["quest_reward"]["items"][std::to_string(item)].AsInt(), row->Loot->Count);
  // The game reads them as its daily tasks' letters of a task's and of the points' reward.
  for (auto [subtype, expected] : {std::pair{"quest_reward", model::DailyTasksMailSubtype::TaskReward},
                                   std::pair{"points_reward", model::DailyTasksMailSubtype::PointsReward}}) {
    const auto parsed = model::LetterData::ParseLetter(bySubtype[subtype], _player.account, false);
    ASSERT_NE(parsed, nullptr) << subtype;
    EXPECT_EQ(parsed->Type, model::MailType::DailyTasksMail);
    EXPECT_EQ(parsed->Subtype, static_cast<std::int32_t>(expected));
  }
  EXPECT_EQ(generic::ParseJson(bySubtype["points_reward"]["body"].AsString())["icon"].AsString(),
            step.IconId);
  // A task's letter is drawn with the task's own icon, as its tile in the list is, where its letter
  // stood with an empty picture in the mail.
  ASSERT_FALSE(row->IconId.empty());
  const Json taskBody = generic::ParseJson(bySubtype["quest_reward"]["body"].AsString());
  ASSERT_TRUE(taskBody["icon"].IsString()) << "the task's letter names the task's icon";
  EXPECT_EQ(taskBody["icon"].AsString(), row->IconId);

  RestartServer();
  Resume();
  EXPECT_EQ(letters().size(), 2u) << "read again, and after a restart, the day is not paid twice";
  Json ids = Json::MakeArray();
  for (const Json& letter : owed) ids.Push(letter["id"].AsString());
  Json body = Json::MakeObject();
  body.Set("ids", std::move(ids));
  // Deleting the letters hands over what they carry, which is why the held amount is compared only
  // after this call.
  Ok(HttpMethod::Delete, "/api/profile/messages/destroy_many", WriteJson(body));
  EXPECT_EQ(Held(item) - before, row->Loot->Count + step.Loot->Count);

  // A day whose task and step were taken, and one whose task was not finished, owe nothing.
  std::int64_t next = CycleWith(config::QuestType::UseClickerSkill);
  finish(next);
  Ok(HttpMethod::Post, "/api/profile/quests/" + std::to_string(next) + "/complete");
  Ok(HttpMethod::Post, "/api/profile/quests/1/complete");
  // The first turn closes the day whose rewards were claimed, the second the day after it, on
  // which nothing was done.
  midnight();
  midnight();
  EXPECT_TRUE(letters().empty());
}

TEST_F(QuestRoutesTest, SkippingCostsItsPriceWhileTheCycleRunsAndRenewingAfterItIsFree) {
  std::int32_t bottle = Unique(config::LootType::Bottle);
  std::string firstId = (*Find(Quests(), 1))["id"].AsString();
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/quests/1/complete", R"({"cost":50})"), 409)
      << "too few bottles";
  Grant(bottle, 60);
  // The player could pay now, but the offered cost differs from the server's price, so the skip is
  // refused rather than made at the client's figure.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/quests/1/complete", R"({"cost":5})"), 409);
  // The route that claims a point step also skips the cycle when the body offers a cost: 60
  // bottles less 50 leave 10, and the new id shows that a new cycle was drawn.
  Json skipped = Ok(HttpMethod::Post, "/api/profile/quests/1/complete", R"({"cost":50})");
  EXPECT_EQ(Held(bottle), 10);
  std::string secondId = (*Find(skipped["quests"], 1))["id"].AsString();
  EXPECT_NE(secondId, firstId);

  // At the cycle's end exactly the renewal is free, whatever the client offered.
  _clock.Set(generic::DateTime::Parse((*Find(skipped["quests"], 1))["expires_at"].AsString()));
  Json renewed = Ok(HttpMethod::Post, "/api/profile/quests/1/complete", R"({"cost":50})");
  EXPECT_EQ(Held(bottle), 10);
  EXPECT_NE((*Find(renewed["quests"], 1))["id"].AsString(), secondId);
}

TEST_F(QuestRoutesTest, TheNewbieListRunsToItsFinalReward) {
  const auto& config = Data().Quests();
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/quests/2/complete"), 409) << "nothing done yet";
  // Every shipped newbie quest is counted by the server: hires, boss kills and hero levels.
  for (const auto& row : config.GetAll()) {
    if (row->Group != config::QuestGroup::Newbie) continue;
    RouteContext context = Direct();
    // Boss kills go through the progress route as in play, while hires and hero levels are
    // advanced directly in the store. A newbie quest of another kind would get no progress here
    // and fail the state check below.
    if (row->Type == config::QuestType::KillBosses) ReportKills(0, row->Progress);
    if (row->Type == config::QuestType::TakeHero || row->Type == config::QuestType::UpgradeHeroes) {
      game::quests::AdvanceQuests(context, _player.account, row->Type, row->Progress, row->IntParam1);
    }
    EXPECT_EQ((*Find(Quests(), row->Id))["state"].AsInt(), kUnlooted) << row->Id;
    Ok(HttpMethod::Post, "/api/profile/quests/" + std::to_string(row->Id) + "/complete");
  }
  // The list itself becomes claimable once its quests have been claimed; the refusal at the start
  // showed that it was not so before.
  EXPECT_EQ((*Find(Quests(), 2))["state"].AsInt(), kUnlooted);
  // Only the first item of the final reward is counted.
  const auto& reward = config.NewbieReward()->front();
  std::int64_t before = Held(reward.ID);
  Ok(HttpMethod::Post, "/api/profile/quests/2/complete");
  EXPECT_EQ(Held(reward.ID) - before, reward.Count);
  EXPECT_EQ((*Find(Quests(), 2))["state"].AsInt(), kFinalized);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/quests/2/complete"), 409);
}

}  // namespace
}  // namespace orvik::local_server::testing
