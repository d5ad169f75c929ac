#include "config/caves/cave_entries.h"
#include "config/caves/caves_config.h"
#include "config/constants/global_config.h"
#include "model/formulas/core_math.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using config::WorldMapEventType;
using generic::Json;
using generic::Quad;
using platform::HttpMethod;

class CavesTest : public PlayTest {
 protected:
  void Reach(std::int64_t level) {
    RouteContext context = Direct();
    game::RunLevels run = game::LoadRunLevels(context, _player.account);
    run.currentMaxLevel = level;
    game::SaveRunLevels(context, _player.account, run);
    game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
    player.maxReachedLevel = level;
    game::SavePlayer(context, player);
  }
  int Complete(std::int32_t cave, const std::string& body) {
    return Status(HttpMethod::Post, "/api/profile/caves/" + std::to_string(cave) + "/complete", body);
  }
  int Start(std::int32_t cave) {
    return Status(HttpMethod::Post, "/api/profile/caves/" + std::to_string(cave) + "/start");
  }
  // The first shipped cave of a kind, and the map's event that leads into it.
  const config::CaveEntry& CaveOf(WorldMapEventType type) {
    for (const auto& cave : Data().Caves().GetAllEntries())
      if (cave->Type == type) return *cave;
    throw std::logic_error("no cave");
  }
  const model::WorldMapEventEntry& EventInto(bool timed) {
    for (const auto& event : Data().WorldMapEvents())
      if (event.ConfigID() > 0 && event.Type() == WorldMapEventType::WithEvents &&
          (event.Timer() > 0) == timed && event.Level() > 0)
        return event;
    throw std::logic_error("no event");
  }
  Json RewardedInSession() { return Resume()["caves"]; }
};

TEST_F(CavesTest, AGoldCavePaysTheServersOwnGoldOnceForEachLevelItIsOfferedAt) {
  const config::CaveEntry& cave = CaveOf(WorldMapEventType::Gold);
  const std::int32_t level = cave.StartLevel;
  Reach(level);
  SetGold(Quad::Zero);
  // The client's own figure is ignored: the server pays what the level is worth.
  ASSERT_EQ(Complete(cave.ID,
                     R"({"level":)" + std::to_string(level) + R"(,"gold":)" + GoldArray(1'000'000'000) + "}"),
            200);
  using namespace model::core_math;
  const Quad paid =
      ObstacleHP2Gold(Level2ObstacleHP(level) * BossHPMult) * Quad(Data().Global().GoldCaveCoeffitient());
  EXPECT_EQ(Gold(), paid);
  EXPECT_EQ(Stat(kGoldEarned), paid) << "a cave's gold is gold earned";
  EXPECT_EQ(RewardedInSession()[std::to_string(cave.ID)].AsInt(), level);

  struct Case {
    const char* what;
    std::int32_t level;
    int status;
  };
  const std::int32_t next = cave.StartLevel + cave.StepLevel;
  for (const Case& c :
       {Case{"the same level again", level, 409}, Case{"a level off the cave's steps", level + 1, 400},
        Case{"a level not reached yet", next, 403}}) {
    EXPECT_EQ(Complete(cave.ID, R"({"level":)" + std::to_string(c.level) + "}"), c.status) << c.what;
    EXPECT_EQ(Gold(), paid) << c.what;
  }
  Reach(next);
  EXPECT_EQ(Complete(cave.ID, R"({"level":)" + std::to_string(next) + "}"), 200);
  EXPECT_GT(Gold(), paid);
}

TEST_F(CavesTest, ABottleCavePaysItsRowsLoot) {
  const config::CaveEntry& cave = CaveOf(WorldMapEventType::Bottles);
  Reach(cave.StartLevel);
  const std::int64_t before = Held(cave.Loot.ID);
  ASSERT_EQ(Complete(cave.ID, R"({"level":)" + std::to_string(cave.StartLevel) + "}"), 200);
  EXPECT_EQ(Held(cave.Loot.ID), before + cave.Loot.Count);
}

TEST_F(CavesTest, AnEventedCavePaysOnceAndOnlyOnceItIsOpen) {
  const model::WorldMapEventEntry& event = EventInto(false);
  const config::CaveEntry& cave = *Data().Caves().GetEntry(event.ConfigID());
  const std::int64_t before = Held(cave.Loot.ID);
  Reach(event.Level() - 1);
  EXPECT_EQ(Complete(cave.ID, R"({"level":0})"), 403);
  Reach(event.Level());
  EXPECT_EQ(Complete(cave.ID, R"({"level":0})"), 200);
  EXPECT_EQ(Complete(cave.ID, R"({"level":0})"), 409);
  EXPECT_EQ(Held(cave.Loot.ID), before + cave.Loot.Count);
  EXPECT_EQ(RewardedInSession()[std::to_string(cave.ID)].AsInt(), 0);
  EXPECT_EQ(Complete(9999, R"({"level":0})"), 404);
}

TEST_F(CavesTest, ATimedCaveTakesItsPriceAtTheStartAndPaysOnlyWhenStarted) {
  const model::WorldMapEventEntry& event = EventInto(true);
  const config::CaveEntry& cave = *Data().Caves().GetEntry(event.ConfigID());
  const Quad price(event.Fields().GoldTimer);
  Reach(event.Level());
  EXPECT_EQ(Complete(cave.ID, R"({"level":0})"), 409) << "never started, never paid for";

  SetGold(price - Quad(1));
  EXPECT_EQ(Start(cave.ID), 409);
  EXPECT_EQ(Gold(), price - Quad(1));
  SetGold(price + Quad(5));
  ASSERT_EQ(Start(cave.ID), 200);
  EXPECT_EQ(Gold(), Quad(5));
  const std::int64_t before = Held(cave.Loot.ID);
  EXPECT_EQ(Complete(cave.ID, R"({"level":0})"), 200);
  EXPECT_EQ(Held(cave.Loot.ID), before + cave.Loot.Count);
  // A finished cave is not entered again, and nothing is taken for trying.
  SetGold(price);
  EXPECT_EQ(Start(cave.ID), 409);
  EXPECT_EQ(Gold(), price);
  EXPECT_EQ(Start(CaveOf(WorldMapEventType::Gold).ID), 404);
}

// A save kept before the first level pack's cave past level 35 took event number 16 holds the level-190
// cave's progress under 16: the server moves it whole to that cave's number now, 30, once, so that the
// player finds it where he left it and the new cave opens fresh. A save that shows its 16 is the new
// cave's keeps it: one that names 30, one of a player who never passed level 189, where the level-190
// cave opens, and one whose level-190 cave (cave 9, which keeps its number) is finished.
TEST_F(CavesTest, AnOldSavesProgressInTheLevel190CaveStaysWithThatCaveUnderItsNewNumber) {
  auto savedCaves = [&] { return Resume()["state"]["data"]["usr_data"]["cst_l"]; };
  auto keep = [&](const std::string& caves) {
    RouteContext context = Direct();
    game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
    player.snapshot = generic::ParseJson(R"({"usr_data":{"marker":"kept","cst_l":)" + caves + "}}");
    game::SavePlayer(context, player);
  };
  struct Case {
    const char* what;
    std::int64_t reached;
    bool level190CaveFinished;
    const char* caves;
    const char* after;
  };
  const char* old = R"([{"id":10,"c_l":2,"m_l":2},{"id":16,"c_l":3,"m_l":4,"m_l_pr":2}])";
  for (const Case& c : {
           Case{"kept before", 250, false, old,
                R"([{"id":10,"c_l":2,"m_l":2},{"id":30,"c_l":3,"m_l":4,"m_l_pr":2}])"},
           Case{"naming 30", 250, false, R"([{"id":16,"c_l":2,"m_l":2},{"id":30,"c_l":1,"m_l":1}])",
                R"([{"id":16,"c_l":2,"m_l":2},{"id":30,"c_l":1,"m_l":1}])"},
           Case{"of a player who never passed level 189", 189, false, old, old},
           Case{"whose level-190 cave is finished", 250, true, old, old},
       }) {
    SCOPED_TRACE(c.what);
    Reach(c.reached);
    keep(c.caves);
    {
      // The store as it was before the move: its saves, and no move done.
      RouteContext context = Direct();
      context.db.Exec("DELETE FROM game_save_moves");
      context.db.Exec("DELETE FROM game_caves");
      if (c.level190CaveFinished)
        context.db.Exec("INSERT INTO game_caves (account_uid, cave_id, level) VALUES ('" + _player.account +
                        "', 9, 0)");
    }
    RestartServer();
    EXPECT_EQ(generic::WriteJson(savedCaves()), c.after);
    EXPECT_EQ(Resume()["state"]["data"]["usr_data"]["marker"].AsString(), "kept")
        << "the rest of the save stays";
  }

  // Progress in the new cave, saved since, is the new cave's after any number of restarts.
  keep(R"([{"id":16,"c_l":2,"m_l":2}])");
  RestartServer();
  RestartServer();
  EXPECT_EQ(generic::WriteJson(savedCaves()), R"([{"id":16,"c_l":2,"m_l":2}])");
}

}  // namespace
}  // namespace orvik::local_server::testing
