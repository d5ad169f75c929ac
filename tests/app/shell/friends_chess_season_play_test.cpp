// The last week of an autochess season, played by two friends each in a game of his own on one server:
// one plays a match to its end on the Sunday, the other on the Monday past the week's end, each game
// restarted after its match; past the season's end each finds his season's letters once, takes their
// loot as the server pays it, and after a restart finds no letter come again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/shell/mail_session.h"
#include "features/autochess/commands/start_chess_match_command.h"
#include "features/autochess/controller/chess_battle_controller.h"
#include "features/autochess/hud/chess_bonus_pickers.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/scene/chess_scene_controller.h"
#include "framework/core/facade.h"
#include "generic/json/json.h"
#include "model/chess/chess_frames.h"
#include "model/chess/chess_networking.h"
#include "model/players/user_profile.h"
#include "platform/widgets/button.h"
#include "ui/battler/bonus_items.h"
#include "ui/battler/bonus_menus.h"

namespace orvik::app {
namespace {

using features::autochess::ChessBattleController;
using features::autochess::ChessSceneController;
using features::autochess::ChessUI;
using generic::DateTime;
using generic::Quad;
using model::MailType;
using model::chess::RoomState;

constexpr std::int32_t Bottle = 10;
// The season's period that holds the end of June; the next begins on the first of July.
constexpr std::int64_t JunesPeriod = 2;
constexpr std::int64_t SeasonPoints = 200;

class FriendsChessSeason : public testing::MailSession {
 protected:
  ChessBattleController& Controller() {
    return *dynamic_cast<ChessBattleController*>(
        container->Resolve<features::autochess::IChessBattleController>());
  }
  ChessSceneController& Board() {
    return *dynamic_cast<ChessSceneController*>(
        container->Resolve<features::autochess::IChessSceneController>());
  }
  RoomState State() { return Controller().CurrentSnapshot()->State.State; }
  // Moves the server's clock to the end of the room's step as the game was told it, and no further.
  void EndStep() {
    const generic::TimeSpan left =
        Controller().CurrentSnapshot()->State.NextStepTime - game->ServerClock().UtcNow();
    if (left > generic::TimeSpan::Zero()) game->ServerClock().Advance(left);
  }
  // A bonus the round offers is chosen as a player would, its first row and then the confirm.
  void ChooseOfferedBonus() {
    ChessUI* hud = Board().UI();
    ASSERT_NE(hud, nullptr);
    auto choose = [&](auto* picker) {
      if (!picker || picker->_buttons.empty() || !picker->_buttons[0] ||
          !picker->_buttons[0]->ActiveInHierarchy())
        return;
      Press(*picker->_buttons[0]->template GetComponentInChildren<platform::Button>());
      ASSERT_TRUE(Await([&] { return picker->_button && picker->_button->ActiveInHierarchy(); }, 5));
      Press(*picker->_button->template GetComponentInChildren<platform::Button>());
      ASSERT_TRUE(Await([&] { return !hud->_bonusesRoot->ActiveInHierarchy(); }, 10))
          << "the bonus picker closes once a bonus is chosen";
    };
    ASSERT_NO_FATAL_FAILURE(choose(hud->BonusAbility()));
    ASSERT_NO_FATAL_FAILURE(choose(hud->BonusRarity()));
  }
  // Plays a match against the bots from the development entry to its results, the room's steps ended
  // one at a time on the server's clock, then lets the bots play it out and closes the game; the place
  // the results showed.
  int PlayAMatchToItsEnd() {
    ReachAutochess();
    auto start = std::make_shared<features::autochess::StartChessMatchCommand>();
    container->Resolve<framework::ICommandRunner>()->ExecuteCommand(*start);
    EXPECT_TRUE(
        Await([&] { return Controller().Connected() && Controller().GetOwnSnapshot() != nullptr; }, 30))
        << "the game is in the room";
    if (!Controller().Connected() || Controller().GetOwnSnapshot() == nullptr) return -1;
    EXPECT_TRUE(Await([&] { return State() == RoomState::Preparing; }, 30));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    while (!Controller().ResultShown() && !::testing::Test::HasFatalFailure()) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the match shows no result";
        return -1;
      }
      ChooseOfferedBonus();
      const auto step = Controller().CurrentSnapshot()->State.NextStepTime;
      EndStep();
      (void)Await(
          [&] {
            return Controller().ResultShown() || Controller().CurrentSnapshot()->State.NextStepTime != step;
          },
          30);
    }
    const int place = Controller().GetOwnSnapshot()->Position;
    // The bots play the match out on the server's clock.
    game->ServerClock().Advance(generic::TimeSpan::FromHours(3));
    Frames(30);
    return place;
  }
  struct Recorded {
    std::int64_t matches = 0;
    std::int64_t before = -1;
    std::int64_t rating = -1;
    std::int64_t period = 0;
    std::string state;
  };
  Recorded MatchesOf(const std::string& uid) {
    auto db = Server();
    auto read = db.Prepare(
        "SELECT COUNT(*), MAX(u.period), MAX(m.state), MAX(u.new_rating), MAX(u.rating) FROM "
        "chess_room_users u"
        " JOIN chess_matches m ON m.room_id = u.room_id WHERE u.account = ?");
    read.Bind(1, uid);
    Recorded recorded;
    if (read.Step()) {
      recorded.matches = read.Int(0);
      recorded.period = read.IsNull(1) ? 0 : read.Int(1);
      recorded.state = read.OptText(2).value_or("");
      recorded.rating = read.IsNull(3) ? -1 : read.Int(3);
      recorded.before = read.IsNull(4) ? -1 : read.Int(4);
    }
    return recorded;
  }
  // The points a player scored in the season's earlier matches.
  void PutSeasonPoints(const std::string& uid, std::int64_t points) {
    auto db = Server();
    db.Prepare(
          "INSERT INTO world_standings (board, period, player_id, grp, points) VALUES ('autochess', ?, ?, 0, "
          "?)")
        .Bind(1, JunesPeriod)
        .Bind(2, uid)
        .Bind(3, points)
        .Run();
  }
  struct Standing {
    std::int64_t points = -1;
    std::int64_t place = -1;
  };
  // The player's frozen standing in the season's period, once it has closed.
  Standing StandingOf(const std::string& uid) {
    auto db = Server();
    auto read = db.Prepare(
        "SELECT points, place FROM world_standings WHERE board = 'autochess' AND period = ? AND player_id = "
        "?");
    read.Bind(1, JunesPeriod);
    read.Bind(2, uid);
    Standing standing;
    if (read.Step()) standing = {read.Int(0), read.Int(1)};
    return standing;
  }
  std::vector<std::shared_ptr<model::LetterInfo>> SeasonLetters() {
    std::vector<std::shared_ptr<model::LetterInfo>> found;
    for (const auto& letter : Mail()->IncomeLetters())
      if (letter->Type == MailType::Chess) found.push_back(letter);
    return found;
  }
  static std::string Subtype(const model::LetterInfo& letter) {
    const generic::Json& body = letter.Data->Contents;
    return body.Contains("subtype") && body["subtype"].IsString() ? body["subtype"].AsString() : "";
  }
  static std::int64_t BottlesIn(const model::LetterInfo& letter) {
    std::int64_t bottles = 0;
    for (const auto& loot : letter.Data->Loot)
      if (loot.Id() == Bottle) bottles += static_cast<std::int64_t>(loot.Count());
    return bottles;
  }
  // Past the season's end: the player's season letters as his mail lists them, each checked against
  // his frozen standing, taken one after another; the bottles they held.
  std::int64_t TakeTheSeasonsLetters(const std::string& uid) {
    if (::testing::Test::HasFatalFailure()) return 0;
    OpenMail();
    // The first request after the season's end closes it; the mail lists what it posted.
    EXPECT_TRUE(Answered());
    screens->HideView(model::ViewType::MailView, true);
    OpenMail();
    const Standing standing = StandingOf(uid);
    EXPECT_GE(standing.place, 1) << "the season closed with his place";
    int places = 0, scores = 0;
    std::int64_t bottles = 0;
    for (const auto& letter : SeasonLetters()) {
      EXPECT_EQ(letter->Data->Contents["period"].AsInt(), JunesPeriod) << "a letter of the season that ended";
      (Subtype(*letter) == "place" ? places : scores) += 1;
      bottles += BottlesIn(*letter);
    }
    // The season's tables reward the places 1 to 8, and each of the scores 100 and 300 reached.
    EXPECT_EQ(places, standing.place >= 1 && standing.place <= 8 ? 1 : 0) << "his place " << standing.place;
    EXPECT_EQ(scores, (standing.points >= 100 ? 1 : 0) + (standing.points >= 300 ? 1 : 0))
        << "his points " << standing.points;
    for (int taken = 0; !SeasonLetters().empty() && taken < 4 && !::testing::Test::HasFatalFailure();
         ++taken) {
      PlaySession::OpenLetter(*SeasonLetters().front());
      if (::testing::Test::HasFatalFailure()) break;
      const std::size_t before = SeasonLetters().size();
      if (BottlesIn(*SeasonLetters().front()) > 0) {
        TakeLetter();
      } else {
        break;
      }
      EXPECT_EQ(SeasonLetters().size(), before - 1);
    }
    EXPECT_TRUE(Answered());
    return bottles;
  }
};

TEST_F(FriendsChessSeason, TwoFriendsMatchesCountInTheSeasonThatEndsAndItsLettersComeOnce) {
  // Sunday noon, in the season's last week.
  serverNow = DateTime(2026, 6, 28, 12, 0);
  ASSERT_NO_FATAL_FAILURE(OpenTheReadersGame());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string first = writer;
  const std::string second = reader;
  // Each comes to the last week with 200 points of the season: whatever place his match brings, he
  // ends it with 160 to 240, past the season's first score reward and short of its second.
  PutSeasonPoints(first, SeasonPoints);
  PutSeasonPoints(second, SeasonPoints);

  // The first plays his match on the Sunday; his game restarts after it.
  root = writerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  const int firstPlace = PlayAMatchToItsEnd();
  ASSERT_GE(firstPlace, 1) << "the results show his place";
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  const model::ChessScore shown = container->Resolve<model::IUserProfile>()->CurrentPlayer().ChessRank;
  ASSERT_NO_FATAL_FAILURE(Stop());
  Recorded firsts = MatchesOf(first);
  EXPECT_EQ(shown.Points, firsts.rating) << "his game knows the rating the match left him";
  EXPECT_GT(shown.Rank, 0) << "his game knows his standing";
  EXPECT_EQ(firsts.matches, 1);
  EXPECT_EQ(firsts.period, JunesPeriod);
  EXPECT_EQ(firsts.state, "finished");
  EXPECT_EQ(firsts.before, SeasonPoints) << "the match began from his season's points";

  // Past the week's end the second plays his, on the Monday.
  serverNow = DateTime(2026, 6, 29, 10, 0);
  root = readerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  const int secondPlace = PlayAMatchToItsEnd();
  ASSERT_GE(secondPlace, 1) << "the results show his place";
  ASSERT_NO_FATAL_FAILURE(Stop());
  Recorded seconds = MatchesOf(second);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  seconds = MatchesOf(second);
  EXPECT_EQ(seconds.matches, 1);
  EXPECT_EQ(seconds.period, JunesPeriod) << "a week's end does not end the season";
  EXPECT_EQ(seconds.state, "finished");
  EXPECT_EQ(seconds.before, SeasonPoints);
  EXPECT_NE(seconds.rating, SeasonPoints) << "a rated match moves the rating";

  // Past the season's end, each takes his season's letters once; after a restart none comes again.
  serverNow = DateTime(2026, 7, 1, 0, 30);
  for (const auto& [uid, folder] : {std::pair{first, writerRoot}, std::pair{second, readerRoot}}) {
    SCOPED_TRACE(uid == first ? "the first" : "the second");
    root = folder;
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_TRUE(Answered());
    const std::int64_t stored = ServerItem(uid, Bottle);
    const Quad held = Held(Bottle);
    ASSERT_EQ(held, Quad(stored)) << "the game holds what the server keeps";
    const std::int64_t rewarded = TakeTheSeasonsLetters(uid);
    EXPECT_EQ(Held(Bottle), held + Quad(rewarded)) << "the letters' bottles are his";
    ASSERT_NO_FATAL_FAILURE(Stop());
    EXPECT_EQ(ServerItem(uid, Bottle), stored + rewarded) << "the server paid the letters' bottles once";
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(OpenMail());
    ASSERT_TRUE(Answered());
    EXPECT_TRUE(SeasonLetters().empty()) << "no season letter comes twice";
    EXPECT_EQ(Held(Bottle), held + Quad(rewarded));
    ASSERT_NO_FATAL_FAILURE(Stop());
    EXPECT_EQ(ServerItem(uid, Bottle), stored + rewarded);
  }
  EXPECT_EQ(MatchesOf(first).matches, 1) << "a match counts once";
  EXPECT_EQ(MatchesOf(second).matches, 1) << "a match counts once";
}

}  // namespace
}  // namespace orvik::app
