#include "config/abilities/hero_abilities_config.h"
#include "game_fixture.h"
#include "generic/numbers/quad.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "model/session/clicker_session_data.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::Quad;
using platform::HttpMethod;

std::string GoldText(std::uint64_t amount) { return generic::WriteJson(Quad::FromUnsigned(amount).ToDict()); }

std::string Report(std::uint64_t gold, const std::string& extra = "") {
  return R"({"begin":1,"begp":0,"end":3,"endp":2,"gold":)" + GoldText(gold) + R"(,"mobs":21,"bosses":0)" +
         extra + "}";
}

class ProgressTest : public GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    _player = NewPlayer();
    _session = StartSession(_player)["session_id"].AsString();
    HasPlayed(_player);
  }

  platform::HttpResult Put(const std::string& body, const std::string& counter = "") {
    return Send(HttpMethod::Put, "/api/clicker/progress", body, Headers(_player, _session, counter));
  }

  std::unique_ptr<model::ClickerSessionData> Session() {
    return model::ClickerSessionData::Parse(StartSession(_player));
  }

  Player _player;
  std::string _session;
};

// A request that changed nothing keeps no reply: sent again, it is read again. One that changed
// something is answered again from its stored reply and applied once.
TEST_F(ProgressTest, OnlyARequestThatChangedSomethingKeepsItsReply) {
  // A reply is kept under its method and address followed by the request's counter.
  auto stored = [&](const std::string& counter) {
    auto rows =
        _direct->Prepare("SELECT COUNT(*) FROM game_replies WHERE session_id = ? AND counter LIKE '% ' || ?");
    rows.Bind(1, _session).Bind(2, counter);
    rows.Step();
    return rows.Int(0);
  };
  auto profile = Send(HttpMethod::Get, "/api/profile", "", Headers(_player, _session, "5"));
  ASSERT_EQ(profile.status, 200) << profile.BodyText();
  EXPECT_EQ(stored("5"), 0);
  auto report = Put(Report(100), "6");
  ASSERT_EQ(report.status, 200) << report.BodyText();
  EXPECT_EQ(stored("6"), 1);
  auto again = Put(Report(100), "6");
  EXPECT_EQ(again.BodyText(), report.BodyText());
  EXPECT_EQ(Send(HttpMethod::Get, "/api/profile", "", Headers(_player, _session, "5")).status, 200);
  EXPECT_EQ(stored("5"), 0);
  EXPECT_EQ(Session()->Gold.Gold, Quad(100));
}

// A session keeps the replies of its latest writes, enough for what the client can still retry, and
// its replies go once the account has started another session, whose retries they can never answer.
TEST_F(ProgressTest, KeptRepliesAreBoundedBySessionAndGoWithIt) {
  auto kept = [&](const std::string& session) {
    auto rows = _direct->Prepare("SELECT COUNT(*) FROM game_replies WHERE session_id = ?");
    rows.Bind(1, session);
    rows.Step();
    return rows.Int(0);
  };
  const int writes = static_cast<int>(game::kKeptReplies) + 10;
  std::string last;
  for (int i = 1; i <= writes; ++i) {
    auto report = Put(Report(1), std::to_string(i));
    ASSERT_EQ(report.status, 200) << report.BodyText();
    last = report.BodyText();
  }
  // As many as the bound of their bytes allows, and no more than their count's.
  EXPECT_GT(kept(_session), 1);
  EXPECT_LE(kept(_session), game::kKeptReplies);
  // The latest is still answered as it was, and applied once.
  EXPECT_EQ(Put(Report(1), std::to_string(writes)).BodyText(), last);
  const std::string old = _session;
  EXPECT_EQ(Session()->Gold.Gold, Quad(writes));
  EXPECT_EQ(kept(old), 0);
}

TEST_F(ProgressTest, ReportsAddGoldAndLevels) {
  ASSERT_EQ(Put(Report(100), "1").status, 200);
  HasActivated(_player.account, 5);
  ASSERT_EQ(Put(Report(50, R"(,"tgold":)" + GoldText(5)), "2").status, 200);
  // A retry of the first report is answered again but not added again.
  ASSERT_EQ(Put(Report(100), "1").status, 200);
  auto session = Session();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->Gold.Gold, Quad::FromUnsigned(155));
  ASSERT_TRUE(session->Save.has_value());
  EXPECT_EQ(session->Save->MaxReachedLevel, 3);
}

TEST_F(ProgressTest, MalformedReportsChangeNothing) {
  ASSERT_EQ(Put(Report(10)).status, 200);
  for (const std::string& body : {
           std::string("[]"),
           std::string(R"({"begin":1,"end":3})"),
           Report(10, R"(,"souls":-3)"),
           Report(10, R"(,"packs":[1001])"),
           Report(10, R"(,"packs":[1001,-1])"),
           Report(10, R"(,"packs":[1001,"2"])"),
           std::string(R"({"begin":5,"begp":0,"end":3,"endp":0,"gold":{"b":1,"e":1},"mobs":1,"bosses":0})"),
           std::string(R"({"begin":1,"begp":0,"end":3,"endp":0,"gold":7,"mobs":1,"bosses":0})"),
           std::string(R"({"begin":1,"begp":0,"end":99999999999,"endp":0,"mobs":1,"bosses":0})"),
           std::string(R"({"begin":1,"begp":0,"end":3,"endp":0,"mobs":-5,"bosses":0})"),
       }) {
    auto result = Put(body, "3");
    EXPECT_EQ(result.status, 400) << body;
    EXPECT_TRUE(JsonOf(result)["error"].IsString()) << body;
  }
  auto session = Session();
  EXPECT_EQ(session->Gold.Gold, Quad::FromUnsigned(10));
  RouteContext context = Direct();
  EXPECT_EQ(game::LootAmount(context, _player.account, "item", "1001"), 0);
}

std::string Kills(int begin, int startMob, int end, int endKills, const std::string& extra = "") {
  return R"({"begin":)" + std::to_string(begin) + R"(,"begp":)" + std::to_string(startMob) + R"(,"end":)" +
         std::to_string(end) + R"(,"endp":)" + std::to_string(endKills) + R"(,"gold":)" + GoldText(1) +
         R"(,"mobs":)" + std::to_string(std::max(endKills, 1)) + R"(,"bosses":0)" + extra + "}";
}

// The run's levels follow the reports as the client makes them, one after the other, and come back
// in the next session's state.
TEST_F(ProgressTest, TheRunsLevelsFollowTheReportsIntoTheNextSession) {
  struct Step {
    std::string report;
    int level, maxLevel, progress;
    int status = 200;
  };
  const Step steps[] = {
      {Kills(1, 0, 1, 4), 1, 1, 3},    // four kills on level 1
      {Kills(1, 4, 1, 6), 1, 1, 9},    // the level's last kills, counted on from the fifth
      {Kills(1, 0, 3, 2), 3, 3, 1},    // on through level 2 to two kills on level 3
      {Kills(3, 0, 4, 0), 4, 4, -1},   // a new maximum level, with no kill yet
      {Kills(3, 10, 3, 3), 3, 4, -1},  // back one level: the maximum keeps its kills
      // a gold cave's kill, which pays no gold, leaves the run alone
      {R"({"begin":1,"begp":0,"end":1,"endp":1,"gold":)" + GoldText(0) + R"(,"mobs":1,"bosses":0,"eid":1})",
       3, 4, -1},
      {Kills(90, 0, 90, 5), 3, 4, -1, 409},  // far beyond what was reached: refused
      {Kills(4, 0, 4, 2), 4, 4, 1},          // forward to the maximum again
  };
  int counter = 10;
  for (const Step& step : steps) {
    ASSERT_EQ(Put(step.report, std::to_string(++counter)).status, step.status) << step.report;
    Json reply = StartSession(_player);
    _session = reply["session_id"].AsString();
    auto session = model::ClickerSessionData::Parse(reply);
    ASSERT_TRUE(session && session->Save.has_value());
    EXPECT_EQ(session->Save->CurrentLevel, step.level) << step.report;
    EXPECT_EQ(session->Save->CurrentMaxLevel, step.maxLevel) << step.report;
    EXPECT_EQ(session->Save->CurrentLevelProgress, step.progress) << step.report;
  }
}

TEST_F(ProgressTest, TheDarkRitualStartsTheRunAgainAtLevelOne) {
  ASSERT_EQ(Put(Kills(1, 0, 6, 3), "1").status, 200);
  // The ascension ability's hero at the level that unlocks it, as the ritual asks.
  const auto [heroId, level] = game::GameData::Load(TablesFolder(), std::nullopt)
                                   ->HeroAbilities()
                                   .FindHero(config::AbilityType::Ascension);
  model::HeroData hero;
  hero.ConfigId = heroId;
  hero.State = model::HeroState::Active;
  hero.Level = level;
  RouteContext context = Direct();
  game::SaveHero(context, _player.account, hero);
  Json reply = JsonOf(Send(HttpMethod::Post, "/api/profile/heroes/perform_dark_ritual", "{}",
                           Headers(_player, _session, "2")));
  EXPECT_EQ(reply["state"]["current_max_level"].AsInt(), 1);
  auto session = Session();
  ASSERT_TRUE(session && session->Save.has_value());
  EXPECT_EQ(session->Save->CurrentLevel, 1);
  EXPECT_EQ(session->Save->CurrentMaxLevel, 1);
  EXPECT_EQ(session->Save->CurrentLevelProgress, -1);
  EXPECT_EQ(session->Save->MaxReachedLevel, 6);
}

}  // namespace
}  // namespace orvik::local_server::testing
