// Weeks of the game's fights, each played by several players on one server whose clock crosses a day's
// end and a week's end: one plays his own game, which is closed and started again in the middle of the
// week, the others call the server as their own games would. What each holds after the restart and at
// the week's close is what a sound game keeps: every step and point counted once, every price paid once,
// nothing carried into the wrong week, and no refusal that stops the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "config/ratings/rating_boss_config.h"
#include "config/ratings/rating_boss_entry.h"
#include "features/rating_boss/rating_boss_fight.h"
#include "features/rating_boss/rating_boss_ui.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_helper.h"
#include "model/ratings/rating_boss_controller.h"
#include "model/ratings/rating_boss_fight.h"
#include "model/ratings/rating_records.h"
#include "model/ratings/rating_services.h"
#include "model/realm/realms_controller.h"
#include "net/session/online_controller.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"

namespace orvik::app::testing {
namespace {

using features::rating_boss::RatingBossUIView;
using model::ViewType;
using platform::HttpMethod;

constexpr std::int32_t kBottles = 10;
constexpr std::int32_t kDamageHero = 2;

class FightWeeks : public PlaySession {
 protected:
  // A player of the world under his own name, with a fresh account of his own.
  std::string Player(const std::string& name, std::int32_t number) {
    char id[40];
    std::snprintf(id, sizeof id, "f16e0000-0000-4000-8000-%012d", number);
    auto db = Server();
    StorePlayer(db, id, name);
    return id;
  }
  void Give(const std::string& uid, std::int32_t item, std::int64_t amount) {
    auto db = Server();
    db.Prepare(
          "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
          " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount")
        .Bind(1, uid)
        .Bind(2, std::to_string(item))
        .Bind(3, amount)
        .Run();
  }
  std::int64_t HeldOnServer(const std::string& uid, std::int32_t item) {
    auto db = Server();
    auto row =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    row.Bind(1, uid).Bind(2, std::to_string(item));
    return row.Step() ? row.Int(0) : 0;
  }
  std::int64_t WeekPoints(const std::string& uid, std::int32_t period) {
    auto db = Server();
    auto read = db.Prepare(
        "SELECT points FROM world_standings WHERE board = 'weekly' AND period = ? AND player_id = ?");
    read.Bind(1, static_cast<std::int64_t>(period));
    read.Bind(2, uid);
    return read.Step() ? read.Int(0) : 0;
  }
  // The climb the server keeps for the player: its week, the steps killed and whether a fight is open.
  struct StoredClimb {
    std::int64_t period = -1, killed = -1, open = -1;
  };
  StoredClimb ClimbOf(const std::string& uid) {
    auto db = Server();
    auto read = db.Prepare("SELECT period, killed, open FROM rating_boss_climbs WHERE account_uid = ?");
    read.Bind(1, uid);
    StoredClimb climb;
    if (read.Step()) climb = {read.Int(0), read.Int(1), read.Int(2)};
    return climb;
  }
  OtherPlayer& As(const std::string& uid) {
    auto& player = _others[uid];
    player = std::make_unique<OtherPlayer>();
    auto db = Server();
    player->SignIn(*game, db, uid);
    return *player;
  }

  generic::Quad Held(std::int32_t id) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), id);
  }
  std::shared_ptr<const config::RatingBossEntry> Boss(std::int32_t id) {
    return container->Resolve<config::IRatingBossConfig>()->GetBossById(id);
  }
  RatingBossUIView* View() {
    return dynamic_cast<RatingBossUIView*>(screens->GetView(ViewType::RatingBossView));
  }
  RatingBossUIView::State Panel() {
    RatingBossUIView* view = View();
    return view != nullptr && ViewActive(ViewType::RatingBossView) ? view->CurrentState()
                                                                   : RatingBossUIView::State::None;
  }
  platform::Node& Shown() { return View()->Panel(Panel())->OwnerNode(); }
  features::rating_boss::RatingBossChooseBossPopup* Choice() {
    return dynamic_cast<features::rating_boss::RatingBossChooseBossPopup*>(
        View()->Panel(RatingBossUIView::State::SelectBoss));
  }
  std::vector<std::int32_t> Offered() {
    std::vector<std::int32_t> offered;
    for (const auto& boss : Choice()->Bosses()) offered.push_back(boss->ID);
    return offered;
  }
  model::IRatingBossClickerController* Fight() {
    return container->Resolve<model::IRatingBossClickerController>();
  }
  model::IGameplayController* Gameplay() { return container->Resolve<model::IGameplayController>(); }
  std::int32_t Killed() { return container->Resolve<model::IRatingBossController>()->Data().Killed; }
  bool Connected() { return container->Resolve<net::IOnlineController>()->Connected(); }

  void OpenBossScreen() {
    ui::LeftButton* button = ShowShortcut(ui::ShortcutButtonType::RatingBoss);
    ASSERT_NE(button, nullptr) << "the rating boss's shortcut shows in a levels week";
    TapOn(button->OwnerNode());
    ASSERT_TRUE(Await([&] { return Panel() != RatingBossUIView::State::None; }, 10));
    ASSERT_TRUE(Settled());
  }
  void Choose(std::int32_t variant) {
    ASSERT_EQ(Panel(), RatingBossUIView::State::SelectBoss);
    auto* choice = Choice();
    features::rating_boss::RatingBossListUiItem* cell = nullptr;
    for (auto* each : choice->Cells())
      if (choice->Bosses()[static_cast<std::size_t>(each->Index)]->ID == variant) cell = each;
    ASSERT_NE(cell, nullptr) << "variant " << variant << " is offered";
    TapOn(cell->OwnerNode());
    Press(One(Shown(), "_selectButton"));
    ASSERT_EQ(Panel(), RatingBossUIView::State::StartFight);
    ASSERT_TRUE(Settled());
  }
  // Fights the variant through the screen to its end and back to the step's choice; `paid` presses the
  // pay button rather than the free attack. True when the boss fell.
  bool FightVariant(std::int32_t variant, bool paid) {
    bool won = false;
    [&] {
      ASSERT_NO_FATAL_FAILURE(OpenBossScreen());
      ASSERT_NO_FATAL_FAILURE(Choose(variant));
      Press(One(Shown(), paid ? "_payButton" : "_attackButton"));
      ASSERT_TRUE(Await([&] { return Fight()->BattleInProgress(); }, 20)) << "the fight of " << variant;
      // A kill attack that takes a hero shows him while the fight goes on; its panel is closed, as a
      // player closes it, and the fight is fought on.
      for (int attack = 0; attack < 4; ++attack) {
        ASSERT_TRUE(Await(
            [&] {
              return Panel() == RatingBossUIView::State::BossDefeated ||
                     Panel() == RatingBossUIView::State::HeroesLost;
            },
            240));
        if (Panel() != RatingBossUIView::State::HeroesLost || !Fight()->BattleInProgress()) break;
        ASSERT_TRUE(Settled());
        Press(One(Shown(), "_failedBack"));
        Frames(2);
      }
      won = Panel() == RatingBossUIView::State::BossDefeated;
      ASSERT_TRUE(Settled());
      Press(One(Shown(), won ? "_defeatedBack" : "_failedBack"));
      if (!won) {
        ASSERT_TRUE(Await(
            [&] { return Gameplay()->CurrentMode() == model::GameMode::Clicker && Gameplay()->Enabled(); },
            30))
            << "a lost fight leads back to the clicker";
        return;
      }
      ASSERT_EQ(Panel(), RatingBossUIView::State::SelectBoss);
      ASSERT_TRUE(Settled());
    }();
    return won;
  }
  void BackToTheClicker() {
    Press(One(Shown(), "_chooseBack"));
    ASSERT_TRUE(Await(
        [&] { return Gameplay()->CurrentMode() == model::GameMode::Clicker && Gameplay()->Enabled(); }, 30))
        << "the game plays on in the clicker";
  }
  void PlayOnFrames() {
    ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
    RunTheServerClockOnFrames();
    ASSERT_TRUE(Answered());
  }

  std::map<std::string, std::unique_ptr<OtherPlayer>> _others;
};

// The rating boss's week: the player climbs two steps through his game, a free one and a paid one, with
// a restart and a day's end between them; a rival pays for a variant through his own game, asks again
// and loses it. The week's close starts both climbs again at the first step, keeps the closed week's
// points as they stood, and spends no bottle of either again.
TEST_F(FightWeeks, TheRatingBossWeekCountsEachStepAndPriceOnceAcrossARestartAndTheWeeksClose) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string me = AccountUid();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(60));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(60));
  (void)PutHero(kDamageHero, 400, true);
  ASSERT_NO_FATAL_FAILURE(GrantItem(kBottles, 130));
  const std::string rival = Player("Brannoch", 1);
  Give(rival, kBottles, 150);
  {
    auto db = Server();
    ASSERT_EQ(StoreRunLevel(db, rival, 60), 1);
  }
  ASSERT_NO_FATAL_FAILURE(UntilALevelsWeek(Landscape));
  const model::RatingPeriod week = container->Resolve<model::IRealmsController>()->RatingsCurrentPeriod();
  ASSERT_GT(week.end - game->ServerClock().UtcNow(), generic::TimeSpan::FromDays(2))
      << "the week has a day's end to cross before its close";
  ASSERT_NO_FATAL_FAILURE(PlayOnFrames());

  // The first step, free, won through the screen.
  const auto free = Boss(1);
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(Killed(), 0);
  EXPECT_TRUE(FightVariant(1, false)) << "the first step's boss falls to the hero";
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Killed(), 1);
  EXPECT_EQ(Offered(), (std::vector<std::int32_t>{3, 4})) << "the second step's variants";
  ASSERT_NO_FATAL_FAILURE(BackToTheClicker());
  EXPECT_EQ(Held(kBottles), generic::Quad(130)) << "a free variant costs nothing";

  // The rival pays for the first step's paid variant; asking again charges nothing, a variant of
  // another step is refused, and the fight lost counts no step.
  const auto paid = Boss(2);
  ASSERT_NE(paid, nullptr);
  ASSERT_GT(paid->BottlesCost, 0);
  OtherPlayer& brannoch = As(rival);
  EXPECT_EQ(brannoch.Send(HttpMethod::Post, "/api/pvp/rating/start", R"({"boss_id":4})").status, 409)
      << "a variant of a step he has not reached";
  EXPECT_EQ(HeldOnServer(rival, kBottles), 150);
  (void)brannoch.Ok(HttpMethod::Post, "/api/pvp/rating/start", R"({"boss_id":2})");
  (void)brannoch.Ok(HttpMethod::Post, "/api/pvp/rating/start", R"({"boss_id":2})");
  EXPECT_EQ(HeldOnServer(rival, kBottles), 150 - paid->BottlesCost) << "the variant's price is paid once";
  const generic::Json lost = brannoch.Ok(HttpMethod::Post, "/api/pvp/rating/finish", R"({"result":1})");
  EXPECT_EQ(lost["rating_boss"]["killed"].AsInt(), 0) << generic::WriteJson(lost);
  EXPECT_EQ(brannoch.Send(HttpMethod::Post, "/api/pvp/rating/finish", R"({"result":0})").status, 409)
      << "a fight told over twice is no second win";
  EXPECT_EQ(ClimbOf(rival).killed, 0);
  EXPECT_EQ(WeekPoints(rival, week.period), 0) << "a lost fight scores nothing";

  // The player closes his game and comes back the next day: the restart keeps the step and the bottles,
  // and the climb is the week's, not the day's.
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::int64_t afterFirst = WeekPoints(me, week.period);
  EXPECT_GE(afterFirst, free->Points) << "the win scores in the week's rating";
  AwayFor(generic::TimeSpan::FromDays(1));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Killed(), 1) << "the climb outlasts the restart";
  EXPECT_EQ(Held(kBottles), generic::Quad(130));
  EXPECT_GE(WeekPoints(me, week.period), afterFirst);

  ASSERT_NO_FATAL_FAILURE(PlayOnFrames());
  ASSERT_LT(game->ServerClock().UtcNow(), week.end);
  const auto dear = Boss(4);
  ASSERT_NE(dear, nullptr);
  ASSERT_LE(dear->BottlesCost, 130);
  // The second step's paid variant outlasts the hero: its price is paid once and no step is counted.
  EXPECT_FALSE(FightVariant(4, true)) << "the second step's boss outlasts the hero";
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Killed(), 1) << "a lost fight climbs no step";
  EXPECT_EQ(Held(kBottles), generic::Quad(130 - dear->BottlesCost));
  ASSERT_TRUE(Answered());
  EXPECT_EQ(HeldOnServer(me, kBottles), 130 - dear->BottlesCost) << "the server took the price once";
  EXPECT_TRUE(Connected());

  // The week closes while the game runs.
  game->ServerClock().Set(week.end + generic::TimeSpan::FromMinutes(1));
  ASSERT_NO_FATAL_FAILURE(PlayOnFrames());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::int64_t closed = WeekPoints(me, week.period);
  EXPECT_GE(closed, afterFirst) << "the win stands in the week that closed";
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(PlayOnFrames());
  EXPECT_TRUE(Connected());
  EXPECT_EQ(Killed(), 0) << "the new week's climb starts at its first step";
  EXPECT_EQ(Held(kBottles), generic::Quad(130 - dear->BottlesCost)) << "no price is paid again";
  ASSERT_NO_FATAL_FAILURE(OpenBossScreen());
  EXPECT_EQ(Offered(), (std::vector<std::int32_t>{1, 2})) << "the first step's variants again";
  ASSERT_NO_FATAL_FAILURE(BackToTheClicker());
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(WeekPoints(me, week.period), closed) << "the closed week's standing is fixed";
  EXPECT_EQ(HeldOnServer(me, kBottles), 130 - dear->BottlesCost);
  EXPECT_EQ(HeldOnServer(rival, kBottles), 150 - paid->BottlesCost);
  EXPECT_EQ(WeekPoints(rival, week.period), 0);
}

// The week's close across open fights: the player pays for a variant through his game a minute before
// the week's end and closes the game in the middle of the fight; a rival pays for one too and asks for
// it again after the close. Neither price is taken twice nor given back, the fight stays the one they
// paid for, a lost one climbs no step of the new week, and a fresh start of the new week pays anew.
TEST_F(FightWeeks, AFightPaidBeforeTheWeeksCloseIsPaidOnceAcrossItAndARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string me = AccountUid();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(60));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(60));
  (void)PutHero(kDamageHero, 400, true);
  ASSERT_NO_FATAL_FAILURE(GrantItem(kBottles, 130));
  const std::string rival = Player("Ysolde", 2);
  Give(rival, kBottles, 150);
  {
    auto db = Server();
    ASSERT_EQ(StoreRunLevel(db, rival, 60), 1);
  }
  ASSERT_NO_FATAL_FAILURE(UntilALevelsWeek(Landscape));
  const model::RatingPeriod week = container->Resolve<model::IRealmsController>()->RatingsCurrentPeriod();
  const auto paid = Boss(2);
  ASSERT_NE(paid, nullptr);
  ASSERT_GT(paid->BottlesCost, 0);
  ASSERT_LE(paid->BottlesCost, 130);
  game->ServerClock().Set(week.end - generic::TimeSpan::FromMinutes(1));
  ASSERT_NO_FATAL_FAILURE(PlayOnFrames());

  // The rival's paid start, a minute before the close.
  OtherPlayer& ysolde = As(rival);
  (void)ysolde.Ok(HttpMethod::Post, "/api/pvp/rating/start", R"({"boss_id":2})");
  EXPECT_EQ(HeldOnServer(rival, kBottles), 150 - paid->BottlesCost);

  // The player's paid start through the screen; the game is closed while the boss stands.
  ASSERT_NO_FATAL_FAILURE(OpenBossScreen());
  ASSERT_NO_FATAL_FAILURE(Choose(2));
  Press(One(Shown(), "_payButton"));
  ASSERT_TRUE(Await([&] { return Fight()->BattleInProgress(); }, 20)) << "the fight began";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(kBottles), generic::Quad(130 - paid->BottlesCost));
  ASSERT_LT(game->ServerClock().UtcNow(), week.end) << "the fight began before the close";
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(HeldOnServer(me, kBottles), 130 - paid->BottlesCost) << "the server took the price once";
  EXPECT_EQ(ClimbOf(me).open, 1) << "the fight stays open while the game is away";

  // The week closes while both are away.
  AwayFor(week.end - serverNow + generic::TimeSpan::FromMinutes(5));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(PlayOnFrames());
  EXPECT_TRUE(Connected()) << "the open fight across the close stops nothing";
  EXPECT_EQ(Killed(), 0) << "the new week's climb starts at its first step";
  EXPECT_EQ(Held(kBottles), generic::Quad(130 - paid->BottlesCost)) << "the price neither back nor again";

  // The rival asks for his fight again after the close: it is the one he paid for, charged nothing;
  // lost, it climbs no step; a fresh start in the new week pays anew.
  OtherPlayer& again = As(rival);
  const generic::Json resumed = again.Ok(HttpMethod::Post, "/api/pvp/rating/start", R"({"boss_id":2})");
  EXPECT_EQ(resumed["rating_boss"]["config_id"].AsInt(), 2) << generic::WriteJson(resumed);
  EXPECT_EQ(HeldOnServer(rival, kBottles), 150 - paid->BottlesCost)
      << "the carried fight is not charged again";
  const generic::Json lost = again.Ok(HttpMethod::Post, "/api/pvp/rating/finish", R"({"result":1})");
  EXPECT_EQ(lost["rating_boss"]["killed"].AsInt(), 0) << generic::WriteJson(lost);
  (void)again.Ok(HttpMethod::Post, "/api/pvp/rating/start", R"({"boss_id":2})");
  EXPECT_EQ(HeldOnServer(rival, kBottles), 150 - 2 * paid->BottlesCost) << "a new fight is paid anew";
  EXPECT_EQ(ClimbOf(rival).period, week.period + 1);

  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(HeldOnServer(me, kBottles), 130 - paid->BottlesCost);
  EXPECT_EQ(WeekPoints(rival, week.period), 0);
  EXPECT_EQ(WeekPoints(rival, week.period + 1), 0) << "lost fights score in no week";
}

}  // namespace
}  // namespace orvik::app::testing
