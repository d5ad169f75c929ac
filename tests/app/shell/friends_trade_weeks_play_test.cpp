// Weeks of players on one server, played as players play them. Two friends, each in a game of his own:
// letters with loot between them, a listing of one bought by the other on the market just before the
// day's end, the same promo code redeemed by both. A player's last evening of an autochess season, its
// match played out past the season's end. What each holds is kept across restarts, the day's end, the
// week's end and the season's, nothing lost and nothing paid twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/mail_session.h"
#include "features/autochess/commands/start_chess_match_command.h"
#include "features/autochess/controller/chess_battle_controller.h"
#include "features/autochess/hud/chess_bonus_pickers.h"
#include "features/autochess/hud/chess_results_panel.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/scene/chess_scene_controller.h"
#include "features/loot/loot_popups.h"
#include "features/mail/list/mail_ui_item.h"
#include "features/market/market_controller.h"
#include "features/market/views/market_cells.h"
#include "features/market/views/market_creation.h"
#include "features/market/views/market_panels.h"
#include "features/settings/server_list/server_list_view.h"
#include "framework/core/facade.h"
#include "generic/numbers/quad.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/time_span.h"
#include "gui/widgets/action_button.h"
#include "model/bank/promos_controller.h"
#include "model/chess/chess_networking.h"
#include "model/mail/mail_controller.h"
#include "model/players/user_profile.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using model::PromoUseResult;
using model::ViewType;

constexpr std::int32_t Doubloon = 39;
constexpr std::int32_t Bottle = 10;
constexpr std::int32_t Iron = 101;
constexpr const char* kLetterText = "Five for your forge, friend. The crypt can wait a day.";

class FriendsTradeWeeks : public testing::MailSession {
 protected:
  features::market::MarketView* Market() {
    return dynamic_cast<features::market::MarketView*>(screens->GetView(ViewType::Marketplace));
  }
  std::optional<PromoUseResult> Redeem(const std::string& code) {
    std::optional<PromoUseResult> answer;
    auto* promos = container->Resolve<model::IPromosController>();
    container->Resolve<generic::IRoutineExecutor>()->StartRoutine(
        promos->TryToUsePromoCode(code, [&answer](PromoUseResult result) { answer = result; }, false));
    EXPECT_TRUE(Await([&] { return answer.has_value(); }, 20)) << code;
    EXPECT_TRUE(Settled());
    // What the code granted is shown over the game until the player puts it away.
    auto* popups = container->Resolve<ui::IPopupManager>();
    EXPECT_TRUE(PlayOnUntil([&] { return popups->OpenedPopup() == nullptr; }, 300));
    EXPECT_TRUE(Settled());
    return answer;
  }
  void SetLevel(const std::string& uid, std::int64_t level) {
    auto db = Server();
    auto update = db.Prepare("UPDATE game_progress SET max_reached_level = ? WHERE account_uid = ?");
    update.Bind(1, level);
    update.Bind(2, uid);
    update.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  void GrantItemTo(const std::string& uid, std::int32_t lootId, std::int64_t amount) {
    auto db = Server();
    auto grant = db.Prepare(
        "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
        " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount");
    grant.Bind(1, uid);
    grant.Bind(2, std::to_string(lootId));
    grant.Bind(3, amount);
    grant.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  // The marketplace through the HUD's shortcut list, as a player past level 200 finds it.
  void OpenMarket() {
    ui::LeftButton* button = ShowShortcut(ui::ShortcutButtonType::Marketplace);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Still());
    TapOn(button->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::Marketplace); }, 10));
    ASSERT_TRUE(Settled());
  }
  std::vector<features::market::MarketLotScrollItem*> Stalls() {
    std::vector<features::market::MarketLotScrollItem*> cells;
    auto* search = Market()->SearchView();
    platform::Node* viewport = search->OwnerNode().Find("Node/_searchList/_searchViewport");
    if (viewport == nullptr) return cells;
    const platform::Rect view = platform::RectTransform::Of(*viewport).WorldBounds();
    for (auto* cell : search->OwnerNode().GetComponentsInChildren<features::market::MarketLotScrollItem>()) {
      if (!cell->OwnerNode().ActiveInHierarchy() || cell->LotId().empty() ||
          cell->OwnerNode().IsChildOf(search->LotView()->OwnerNode()))
        continue;
      const platform::Rect bounds = platform::RectTransform::Of(cell->OwnerNode()).WorldBounds();
      if (view.Contains({bounds.x + 1, bounds.y + 1}) &&
          view.Contains({bounds.x + bounds.width - 1, bounds.y + bounds.height - 1}))
        cells.push_back(cell);
    }
    return cells;
  }
  const model::MarketLot* Shown(const std::string& id) {
    for (const auto& lot : Market()->SearchView()->Shown())
      if (lot && lot->Id == id) return lot.get();
    return nullptr;
  }
  void OpenOwnLots() {
    Press(One(ViewNode(ViewType::Marketplace), "_selfOffersButton"));
    ASSERT_TRUE(Await([&] { return Market()->PlayerOffers()->Opened(); }, 20))
        << "the player's lots open once they came";
    ASSERT_TRUE(Settled());
  }
  // Puts up all the held iron at the price by taps, from the player's own lots; the listing's id.
  std::string PutUpIron(const std::string& price) {
    platform::Node& market = ViewNode(ViewType::Marketplace);
    auto* own = Market()->PlayerOffers();
    auto* form = Market()->LotCreation();
    OpenOwnLots();
    if (HasFatalFailure()) return "";
    Press(One(market, "_offersCreate"));
    EXPECT_TRUE(Await([&] { return form->Opened(); }, 5));
    EXPECT_TRUE(Settled());
    Press(One(market, "_lotSelect"));
    auto* popup = form->Popup();
    EXPECT_TRUE(Await([&] { return popup->Shown(); }, 5));
    EXPECT_TRUE(Settled());
    features::loot::CollectedLootUIItemButton* iron = nullptr;
    for (auto* cell : popup->OwnerNode().GetComponentsInChildren<features::loot::CollectedLootUIItemButton>())
      if (cell->Id() == Iron && cell->OwnerNode().ActiveInHierarchy()) iron = cell;
    if (iron == nullptr) {
      ADD_FAILURE() << "the held iron is offered";
      return "";
    }
    Press(One(iron->OwnerNode(), "_frame"));
    EXPECT_TRUE(Await([&] { return popup->CounterShown(); }, 5));
    EXPECT_TRUE(Settled());
    Press(One(market, "_countAttach"));
    EXPECT_EQ(form->SelectedItemId, Iron);
    form->PriceInput()->SetText(price);
    EXPECT_TRUE(Await([&] { return std::to_string(form->Price) == price; }, 5)) << "the form takes the price";
    EXPECT_TRUE(Still());
    Press(One(market, "_lotPutUp"));
    EXPECT_TRUE(Await([&] { return own->Opened() && own->Shown().size() == 1; }, 20)) << "the listing is up";
    EXPECT_TRUE(Settled());
    return own->Shown().empty() ? std::string() : own->Shown().front()->Id;
  }
  // Buys the listing from the stalls, as the buyer finds it by scrolling, and closes what it told.
  void Buy(const std::string& lotId, const generic::Quad& left) {
    Press(One(ViewNode(ViewType::Marketplace), "_searchButton"));
    auto* search = Market()->SearchView();
    ASSERT_TRUE(Await([&] { return search->Opened() && !Stalls().empty(); }, 20));
    ASSERT_TRUE(Settled());
    features::market::MarketLotScrollItem* theirs = nullptr;
    // Half a day of the bots' listings stands before it, newest first: the player scrolls down, page
    // after page, waiting for each to come.
    auto found = [&] {
      for (auto* cell : Stalls())
        if (cell->LotId() == lotId) theirs = cell;
      return theirs != nullptr;
    };
    for (int turn = 0; turn < 120 && !found(); ++turn) {
      platform::Node* viewport = search->OwnerNode().Find("Node/_searchList/_searchViewport");
      ASSERT_NE(viewport, nullptr);
      game->Host().Wheel(platform::RectTransform::Of(*viewport).WorldBounds().Center(), {0, -6});
      Frames(2);
      if (turn % 4 == 3) (void)Answered();
    }
    ASSERT_TRUE(found()) << "the friend's listing is among the " << search->Shown().size() << " stalls";
    ASSERT_FALSE(Shown(lotId)->Own);
    TapOn(theirs->OwnerNode());
    auto* detail = search->LotView();
    ASSERT_TRUE(Await([&] { return detail->Opened(); }, 5));
    ASSERT_TRUE(Settled());
    Press(*detail->ConfirmButton()->Button());
    ASSERT_TRUE(Await([&] { return Held(Doubloon) == left; }, 20)) << "the price is spent";
    ASSERT_TRUE(Await(
        [&] {
          return !Buttons(UiRoot(), "_confirmButton").empty() || !Buttons(UiRoot(), "_closeButton").empty();
        },
        10));
    ASSERT_TRUE(Settled());
    auto told = Buttons(UiRoot(), "_confirmButton");
    Press(told.empty() ? One(UiRoot(), "_closeButton") : *told.front());
    ASSERT_TRUE(Settled());
  }
  std::shared_ptr<model::LetterInfo> LetterOf(model::MailType type) {
    for (const auto& letter : Mail()->IncomeLetters())
      if (letter->Type == type) return letter;
    return nullptr;
  }
  // The mail opened beside the game, and the loot of its letter of that type taken with its button.
  void TakeLetterOf(model::MailType type) {
    if (ViewActive(ViewType::Marketplace)) screens->HideView(ViewType::Marketplace, true);
    // The mail opens afresh, on its list, as a player comes back to it for the next letter.
    if (ViewActive(ViewType::MailView)) {
      screens->HideView(ViewType::MailView, true);
      ASSERT_TRUE(Settled());
    }
    screens->OpenPanelByView(ViewType::MailView);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::MailView) && LetterOf(type) != nullptr; }, 20))
        << "the letter came";
    ASSERT_TRUE(Settled());
    features::mail::MailUIItem* row = Row(LetterOf(type)->ID);
    ASSERT_NE(row, nullptr) << "the letter's row shows";
    Press(One(row->OwnerNode(), "_background"));
    // The letter opens beside the list in the wide layout, its loot under its first button.
    auto take = [&]() -> platform::Button* {
      for (auto* button : Buttons(UiRoot(), "_firstButton"))
        if (button->OwnerNode().ActiveInHierarchy() && button->Interactable()) return button;
      return nullptr;
    };
    ASSERT_TRUE(Await([&] { return take() != nullptr; }, 10)) << "the letter opens";
    ASSERT_TRUE(Settled());
    Press(*take());
    auto* requests = container->Resolve<features::mail::INetMailReqs>();
    ASSERT_TRUE(Await([&] { return !requests->HasUnconfirmedRemovedLetters(); }, 20))
        << "the taken letter's deletion reached the server";
    ASSERT_TRUE(Settled());
    // What the loot brought is shown over the game until the player puts it away.
    auto* popups = container->Resolve<ui::IPopupManager>();
    ASSERT_TRUE(PlayOnUntil([&] { return popups->OpenedPopup() == nullptr; }, 300))
        << "the loot's popup closes";
    ASSERT_TRUE(Settled());
  }
  std::int64_t LettersOf(model::MailType type) {
    std::int64_t count = 0;
    for (const auto& letter : Mail()->IncomeLetters())
      if (letter->Type == type) ++count;
    return count;
  }
};

// Monday the writer sends his friend five of an item, redeems the promo code and puts up his iron dearer
// than any bot pays; at ten to midnight the friend redeems the same code and buys the iron; after the
// day's end he takes both letters, and after the week's end the writer takes the proceeds. Each grant is
// on the server once, and the same after each restart.
TEST_F(FriendsTradeWeeks, LettersALotBoughtBeforeMidnightAndAPromoCodeKeepEveryGrantOnceAcrossTheWeek) {
  ASSERT_NO_FATAL_FAILURE(OpenTheReadersGame());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(MakeWriter(writer));
  ASSERT_NO_FATAL_FAILURE(GrantItemTo(writer, Iron, 4));
  ASSERT_NO_FATAL_FAILURE(GrantItemTo(writer, Bottle, 5));
  ASSERT_NO_FATAL_FAILURE(SetLevel(reader, 250));
  ASSERT_NO_FATAL_FAILURE(GrantItemTo(reader, Doubloon, 1000));
  ASSERT_NO_FATAL_FAILURE(GrantItemTo(reader, Bottle, 0));

  // Monday noon: the writer's letter, his code and his listing.
  root = writerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Write(reader, "", kLetterText, 5));
  EXPECT_EQ(Held(Item), generic::Quad(15));
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::UsedSuccessfully);
  EXPECT_EQ(Held(Bottle), generic::Quad(305));
  ASSERT_NO_FATAL_FAILURE(OpenMarket());
  const std::string lotId = PutUpIron("900");
  ASSERT_FALSE(lotId.empty());
  EXPECT_EQ(Held(Iron), generic::Quad(0));
  const generic::Quad deposit = generic::Quad(305) - Held(Bottle);
  EXPECT_GE(deposit, generic::Quad(0));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(writer, Item), 15) << "the letter's five left the writer once";
  EXPECT_EQ(ServerItem(writer, Bottle), 305 - static_cast<std::int64_t>(deposit));
  EXPECT_EQ(ServerItem(writer, Iron), 0);

  // Ten to midnight: the friend redeems the same code and buys the iron before the day ends.
  AwayFor(generic::TimeSpan::FromHours(11) + generic::TimeSpan::FromMinutes(50));
  root = readerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return Mail()->HasUnreadMail(); }, 15)) << "the friend's letter waits unread";
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::UsedSuccessfully) << "the code is each player's once";
  EXPECT_EQ(Held(Bottle), generic::Quad(300));
  ASSERT_NO_FATAL_FAILURE(OpenMarket());
  ASSERT_NO_FATAL_FAILURE(Buy(lotId, generic::Quad(100)));
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(reader, Doubloon), 100);
  EXPECT_EQ(ServerItem(reader, Bottle), 300);

  // Past midnight: both letters are taken, once, and stay taken across a restart.
  AwayFor(generic::TimeSpan::FromHours(1));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Doubloon), generic::Quad(100)) << "the day's end gave nothing back";
  ASSERT_NO_FATAL_FAILURE(TakeLetterOf(model::MailType::PrivateMail));
  EXPECT_EQ(Held(Item), generic::Quad(5));
  ASSERT_NO_FATAL_FAILURE(TakeLetterOf(model::MailType::Market));
  EXPECT_TRUE(Await([&] { return Held(Iron) == generic::Quad(4); }, 10)) << "the iron came by letter";
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::AlreadyUsed) << "a new day gives no second use";
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Item), generic::Quad(5));
  EXPECT_EQ(Held(Iron), generic::Quad(4));
  EXPECT_EQ(Held(Bottle), generic::Quad(300));
  EXPECT_EQ(Held(Doubloon), generic::Quad(100));
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  EXPECT_EQ(LettersOf(model::MailType::PrivateMail), 0) << "the taken letter does not come back";
  EXPECT_EQ(LettersOf(model::MailType::Market), 0);
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(reader, Item), 5);
  EXPECT_EQ(ServerItem(reader, Iron), 4);

  // The next Monday, past the week's end: the writer's proceeds, less the commission, with his deposit.
  AwayFor(generic::TimeSpan::FromDays(6));
  root = writerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad before = Held(Doubloon);
  EXPECT_EQ(LettersOf(model::MailType::PrivateMail), 0);
  ASSERT_NO_FATAL_FAILURE(TakeLetterOf(model::MailType::Market));
  EXPECT_TRUE(Await([&] { return Held(Doubloon) == before + generic::Quad(855); }, 10))
      << "the proceeds are " << Held(Doubloon).ToString();
  EXPECT_EQ(Held(Bottle), generic::Quad(305)) << "the deposit came back";
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::AlreadyUsed) << "a new week gives no second use";
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Doubloon), before + generic::Quad(855)) << "taken once";
  EXPECT_EQ(Held(Bottle), generic::Quad(305));
  EXPECT_EQ(Held(Item), generic::Quad(15));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(writer, Doubloon), static_cast<std::int64_t>(before) + 855);
  EXPECT_EQ(ServerItem(writer, Bottle), 305);
  EXPECT_EQ(ServerItem(reader, Doubloon), 100) << "the buyer paid once";
}

// The last evening of an autochess season: a player who has scored all season plays a match to its end
// against the room's bots, the bots play it out past midnight, when the season ends and the next
// begins. His place moves his rating as the result showed it; the season's rewards come by letter once,
// and stay once across restarts and the next day, whatever place the match's draws gave him.
class ChessSeasonWeek : public FriendsTradeWeeks {
 protected:
  features::autochess::ChessBattleController& Controller() {
    return *dynamic_cast<features::autochess::ChessBattleController*>(
        container->Resolve<features::autochess::IChessBattleController>());
  }
  features::autochess::ChessSceneController& Board() {
    return *dynamic_cast<features::autochess::ChessSceneController*>(
        container->Resolve<features::autochess::IChessSceneController>());
  }
  void ChooseOfferedBonus() {
    features::autochess::ChessUI* hud = Board().UI();
    ASSERT_NE(hud, nullptr);
    auto choose = [&](auto* picker) {
      if (!picker || picker->_buttons.empty() || !picker->_buttons[0] ||
          !picker->_buttons[0]->ActiveInHierarchy())
        return;
      Press(*picker->_buttons[0]->template GetComponentInChildren<platform::Button>());
      ASSERT_TRUE(Await([&] { return picker->_button && picker->_button->ActiveInHierarchy(); }, 5));
      Press(*picker->_button->template GetComponentInChildren<platform::Button>());
      ASSERT_TRUE(Await([&] { return !hud->_bonusesRoot->ActiveInHierarchy(); }, 10));
    };
    ASSERT_NO_FATAL_FAILURE(choose(hud->BonusAbility()));
    ASSERT_NO_FATAL_FAILURE(choose(hud->BonusRarity()));
  }
  // Ends the room's steps on the server's clock one at a time until `done` holds, each once the game
  // was told of it, so that the match takes the frames it needs however loaded the machine is.
  bool Steps(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const double played = game->Host().Loop().UnscaledTime() + seconds;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline && game->Host().Loop().UnscaledTime() > played)
        return false;
      const auto step = Controller().CurrentSnapshot()->State.NextStepTime;
      const generic::TimeSpan left = step - game->ServerClock().UtcNow();
      if (left > generic::TimeSpan::Zero()) game->ServerClock().Advance(left);
      if (!Await([&] { return done() || Controller().CurrentSnapshot()->State.NextStepTime != step; }, 30))
        return false;
    }
    return true;
  }
  void SetSeasonPoints(const std::string& uid, std::int64_t period, std::int64_t points) {
    auto db = Server();
    auto row = db.Prepare(
        "INSERT INTO world_standings (board, period, player_id, grp, points) VALUES ('autochess', ?, ?, 0, ?)"
        " ON CONFLICT (board, period, player_id) DO UPDATE SET points = excluded.points");
    row.Bind(1, period);
    row.Bind(2, uid);
    row.Bind(3, points);
    row.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  std::int64_t SeasonPoints(const std::string& uid, std::int64_t period) {
    auto db = Server();
    auto row = db.Prepare(
        "SELECT points FROM world_standings WHERE board = 'autochess' AND period = ? AND player_id = ?");
    row.Bind(1, period);
    row.Bind(2, uid);
    return row.Step() ? row.Int(0) : -1;
  }
  // The season's letters the player has not taken (a taken one is kept as deleted).
  std::int64_t ChessLetters(const std::string& uid) {
    auto db = Server();
    auto row = db.Prepare(
        "SELECT COUNT(*) FROM world_letters WHERE recipient = ? AND type = 'autochess' AND state <> 4");
    row.Bind(1, uid);
    return row.Step() ? row.Int(0) : -1;
  }
};

TEST_F(ChessSeasonWeek, AMatchOnTheSeasonsLastEveningMovesItsRatingAndItsRewardsComeOnce) {
  // Tuesday the 30th of June, 18:00: the second season's last evening.
  serverNow = generic::DateTime(2026, 6, 30, 18, 0);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string uid = AccountUid();
  ASSERT_NO_FATAL_FAILURE(SetSeasonPoints(uid, 2, 290));
  ASSERT_NO_FATAL_FAILURE(GrantItemTo(uid, Bottle, 0));
  ReachAutochess();

  ASSERT_NO_FATAL_FAILURE(Launch());
  container->Resolve<framework::ICommandRunner>()->ExecuteCommand(
      *std::make_shared<features::autochess::StartChessMatchCommand>());
  ASSERT_TRUE(Await([&] { return Controller().Connected() && Controller().GetOwnSnapshot() != nullptr; }, 30))
      << "the game is in the room";
  ASSERT_TRUE(Steps(
      [&] {
        ChooseOfferedBonus();
        return Controller().ResultShown();
      },
      600))
      << "the match is played to the player's place";
  const int place = Controller().GetOwnSnapshot()->Position;
  ASSERT_GE(place, 1);
  ASSERT_LE(place, 8);
  // The bots play the match out on the server's clock within the evening; the restart records it.
  game->ServerClock().Advance(generic::TimeSpan::FromHours(3));
  Frames(30);
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  const model::ChessScore shown = container->Resolve<model::IUserProfile>()->CurrentPlayer().ChessRank;
  ASSERT_NO_FATAL_FAILURE(Stop());
  static constexpr int kChanges[] = {40, 25, 15, 5, -5, -15, -25, -40};
  const std::int64_t rating = 290 + kChanges[place - 1];
  EXPECT_EQ(shown.Points, rating) << "the game shows the rating the place made";
  EXPECT_GT(shown.Rank, 0);
  {
    auto db = Server();
    auto read =
        db.Prepare("SELECT position, rating, new_rating, period FROM chess_room_users WHERE account = ?");
    read.Bind(1, uid);
    ASSERT_TRUE(read.Step()) << "the match is recorded";
    EXPECT_EQ(read.Int(0), place - 1) << "the place shown is the place kept";
    EXPECT_EQ(read.Int(1), 290);
    EXPECT_EQ(read.Int(2), rating);
    EXPECT_EQ(read.Int(3), 2) << "the match counts in the season it was played in";
  }

  // Past midnight, the new season's first hour: the ended season closes, its rewards by letter; a score
  // over 100 earns one whatever the place.
  serverNow = generic::DateTime(2026, 7, 1, 1, 0);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(SeasonPoints(uid, 2), rating) << "the closed season keeps its standing";
  const std::int64_t letters = ChessLetters(uid);
  EXPECT_GE(letters, 1) << "the season's rewards came";
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  ASSERT_TRUE(Await([&] { return LettersOf(model::MailType::Chess) == letters; }, 20))
      << "the mail lists the season's " << letters << " letters, not " << LettersOf(model::MailType::Chess);
  ASSERT_NO_FATAL_FAILURE(TakeLetterOf(model::MailType::Chess));
  const generic::Quad taken = Held(Bottle);
  EXPECT_GT(taken, generic::Quad(0)) << "the letter brought its bottles";
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(uid, Bottle), static_cast<std::int64_t>(taken));
  EXPECT_EQ(ChessLetters(uid), letters - 1) << "the taken letter is gone and no season closed twice";

  // The next day: nothing more for the closed season, nothing lost.
  AwayFor(generic::TimeSpan::FromDays(1));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Bottle), taken);
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ChessLetters(uid), letters - 1);
  EXPECT_EQ(SeasonPoints(uid, 2), rating);
  EXPECT_EQ(ServerItem(uid, Bottle), static_cast<std::int64_t>(taken));
}

// A player starts again on a second realm the evening he redeemed the promo code on his first, and
// moves back after the day's end: each realm's player keeps what he holds, the code's grant stays with
// the first once, and the second's new start takes nothing of it.
class SecondRealmDay : public FriendsTradeWeeks {
 protected:
  model::IUserProfile& User() { return *container->Resolve<model::IUserProfile>(); }
  platform::Node& List() { return ViewNode(ViewType::ServerList); }
  features::settings::ServerListScrollItem* RealmRow(std::int32_t realm) {
    for (auto* row : List().GetComponentsInChildren<features::settings::ServerListScrollItem>())
      if (row->RealmId() == realm) return row;
    return nullptr;
  }
  // The settings' realm row, its list, the realm's button and the move confirmed, as a player taps them.
  void MoveTo(std::int32_t realm, std::string_view button) {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    platform::Node& page = ViewNode(ViewType::SettingsView);
    auto reachable = [&] {
      for (auto* found : page.GetComponentsInChildren<platform::Button>()) {
        if (!found->OwnerNode().ActiveInHierarchy()) continue;
        bool realms = false;
        for (auto* label : found->OwnerNode().GetComponentsInChildren<platform::Label>())
          realms = realms || label->Text() == "Realms";
        if (!realms) continue;
        const glm::vec2 at = platform::RectTransform::Of(found->OwnerNode()).WorldBounds().Center();
        for (auto* hit = game->Host().Canvases().Raycast(at); hit != nullptr; hit = hit->Parent())
          if (hit == &found->OwnerNode()) return true;
      }
      return false;
    };
    ASSERT_TRUE(WheelUntil(page, reachable, -3) || WheelUntil(page, reachable, 3)) << "the realm row";
    Press(Captioned(page, "Realms"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ServerList); }, 20)) << "the row opens the list";
    ASSERT_TRUE(Settled());
    features::settings::ServerListScrollItem* row = RealmRow(realm);
    ASSERT_NE(row, nullptr) << "realm " << realm << " is listed";
    Press(One(row->OwnerNode(), button));
    ASSERT_TRUE(Settled());
    Press(One(List(), "_actionButton"));
    ASSERT_TRUE(Await(
        [&] { return User().RealmId() == realm && game->StartedUp() && !ViewActive(ViewType::ServerList); },
        60))
        << "the game moves to realm " << realm;
    ASSERT_TRUE(Settled());
  }
};

TEST_F(SecondRealmDay, ThePromoCodesGrantStaysWithTheFirstRealmsPlayerAcrossANewStartAndTheDaysEnd) {
  serverNow = generic::DateTime(2026, 4, 7, 21, 30);
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string uid = AccountUid();
  ASSERT_NO_FATAL_FAILURE(SetLevel(uid, 30));
  ASSERT_NO_FATAL_FAILURE(GrantItemTo(uid, Bottle, 7));
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  const std::string first = User().Id();
  ASSERT_EQ(User().RealmId(), 1);
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::UsedSuccessfully);
  EXPECT_EQ(Held(Bottle), generic::Quad(307));

  // A new start on the second realm: a player of his own, with nothing of the first's purse.
  ASSERT_NO_FATAL_FAILURE(MoveTo(2, "_createButton"));
  ASSERT_NE(User().Id(), first);
  const generic::Quad fresh = Held(Bottle);
  EXPECT_LT(fresh, generic::Quad(307)) << "the first realm's bottles stay there";
  const std::optional<PromoUseResult> second = Redeem("GLOOMGIFT");
  ASSERT_TRUE(second == PromoUseResult::UsedSuccessfully || second == PromoUseResult::AlreadyUsed);
  const generic::Quad secondHeld =
      fresh + (second == PromoUseResult::UsedSuccessfully ? generic::Quad(300) : generic::Quad(0));
  EXPECT_EQ(Held(Bottle), secondHeld) << "the code grants the second player once or not at all";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past midnight the game starts on the second realm as it was left, then moves back to the first.
  AwayFor(generic::TimeSpan::FromHours(3));
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  EXPECT_EQ(User().RealmId(), 2) << "the game starts on the realm last played";
  EXPECT_EQ(Held(Bottle), secondHeld);
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::AlreadyUsed);
  ASSERT_NO_FATAL_FAILURE(MoveTo(1, "_switchButton"));
  EXPECT_EQ(User().Id(), first);
  EXPECT_EQ(Held(Bottle), generic::Quad(307)) << "the first player's grant is there once";
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::AlreadyUsed) << "the new day gives no second use";
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  EXPECT_EQ(User().Id(), first);
  EXPECT_EQ(Held(Bottle), generic::Quad(307));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(uid, Bottle), 307);
}

}  // namespace
}  // namespace orvik::app
