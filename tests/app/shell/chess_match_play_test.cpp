// An autochess match played headless through taps from the development entry: a place in the queue,
// the board and its HUD on screen, heroes bought from the shop, one dragged from the reserve onto the
// field, rounds fought against the bots on the server's clock and the final place shown; the shop's lock,
// reroll and experience by their buttons; three of one hero bought by taps merging into a two-star card,
// a buy the money does not cover forged past the shop and refused with nothing changed, and a socket
// cut mid-match that the game reconnects to the same board and money.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "app/shell/caption_check.h"
#include "app/shell/readable_text_check.h"
#include "drawn_text.h"
#include "features/autochess/commands/start_chess_match_command.h"
#include "features/autochess/controller/chess_battle_controller.h"
#include "features/autochess/hud/chess_bonus_pickers.h"
#include "features/autochess/hud/chess_inactive_panel.h"
#include "features/autochess/hud/chess_inventory_panel.h"
#include "features/autochess/hud/chess_prepare_alliances.h"
#include "features/autochess/hud/chess_results_panel.h"
#include "features/autochess/hud/chess_round_panels.h"
#include "features/autochess/hud/chess_shop_panel.h"
#include "features/autochess/hud/chess_top_panel.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/hud/chess_user.h"
#include "features/autochess/scene/chess_location.h"
#include "features/autochess/scene/chess_scene_controller.h"
#include "framework/core/facade.h"
#include "generic/enums/enums.h"
#include "gui/sprites/image_bind.h"
#include "list_place_check.h"
#include "local_server/server/local_server.h"
#include "model/chess/chess_frames.h"
#include "model/chess/chess_networking.h"
#include "model/players/user_profile.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/http/web_socket.h"
#include "platform/input/input_events.h"
#include "platform/scene/node.h"
#include "platform/text/text_layout.h"
#include "platform/widgets/button.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_text.h"
#include "play_session.h"
#include "portrait_check.h"
#include "screen_place_check.h"
#include "ui/battler/bonus_items.h"
#include "ui/battler/bonus_menus.h"
#include "veil_check.h"

namespace orvik::app::testing {
namespace {

using features::autochess::BoardCell;
using features::autochess::ChessBattleController;
using features::autochess::ChessSceneController;
using features::autochess::ChessUI;
using model::chess::ChessCard;
using model::chess::ClientSnapshot;
using model::chess::RoomState;

class ChessMatchPlay : public PlaySession {
 protected:
  // The match controller's own log, each line with the wall-clock seconds since the match began and
  // the server's clock, shown only when the test fails: why the game left a match, reconnected or
  // timed out is told there.
  void TearDown() override {
    if (HasFailure() && !matchLog->empty()) {
      std::fprintf(stderr, "the match log:\n");
      for (const std::string& line : *matchLog) std::fprintf(stderr, "  %s\n", line.c_str());
    }
  }
  // Starts a match from the development entry, its log kept, and waits until the game is in the room.
  void StartMatch(glm::ivec2 screen = Landscape) {
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    // The player has come as far as the game opens autochess to him.
    ReachAutochess();
    const auto began = std::chrono::steady_clock::now();
    Controller().SetMatchLog([log = matchLog, began, clock = &game->ServerClock()](std::string_view text) {
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      log->push_back(fmt::format("{:8.3f} s, server {}: {}", wall, clock->UtcNow().ToString(), text));
    });
    auto start = std::make_shared<features::autochess::StartChessMatchCommand>();
    container->Resolve<framework::ICommandRunner>()->ExecuteCommand(*start);
    ASSERT_TRUE(
        Await([&] { return Controller().Connected() && Controller().GetOwnSnapshot() != nullptr; }, 30));
  }
  std::shared_ptr<std::vector<std::string>> matchLog = std::make_shared<std::vector<std::string>>();
  ChessBattleController& Controller() {
    return *dynamic_cast<ChessBattleController*>(
        container->Resolve<features::autochess::IChessBattleController>());
  }
  ChessSceneController& Board() {
    return *dynamic_cast<ChessSceneController*>(
        container->Resolve<features::autochess::IChessSceneController>());
  }
  const ClientSnapshot& Me() { return *Controller().GetOwnSnapshot(); }
  std::size_t Cards() {
    const ClientSnapshot& me = Me();
    return (me.FieldCards() ? me.FieldCards()->size() : 0) +
           (me.ReserveCards() ? me.ReserveCards()->size() : 0);
  }
  RoomState State() { return Controller().CurrentSnapshot()->State.State; }
  // Ends the room's steps on the server's clock one at a time until `done` holds: each step is ended
  // once the game was told of it, and the clock stands while the game waits for the next, so that what
  // the game shows of a step comes however long the server and the game take over their messages.
  // The steps give up only once both that much wall time and as much of the game's time have passed, as
  // `Await` does, so that a loaded machine, whose frames take longer, is given the frames of the match.
  bool Steps(const std::function<bool()>& done, double seconds = 120) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const double played = game->Host().Loop().UnscaledTime() + seconds;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline && game->Host().Loop().UnscaledTime() > played)
        return false;
      const auto step = Controller().CurrentSnapshot()->State.NextStepTime;
      EndStep();
      if (!Await([&] { return done() || Controller().CurrentSnapshot()->State.NextStepTime != step; }, 30)) {
        const auto& state = Controller().CurrentSnapshot()->State;
        ADD_FAILURE() << "the room stands in " << generic::EnumName(state.State) << " of round "
                      << static_cast<int>(state.Round) << ", its step ending "
                      << (state.NextStepTime - game->ServerClock().UtcNow()).TotalSeconds()
                      << " s from the server's clock; the player's health " << static_cast<int>(Me().Health)
                      << ", connected " << Controller().Connected();
        return false;
      }
    }
    return true;
  }
  glm::vec2 ScreenOf(glm::vec3 world) {
    const glm::vec3 point = Board()._camera->WorldToScreenPoint(world);
    return {point.x, point.y};
  }
  std::vector<ChessCard> OwnCards() {
    const ClientSnapshot& me = Me();
    std::vector<ChessCard> cards;
    for (const auto* list : {me.FieldCards(), me.ReserveCards()})
      if (list) cards.insert(cards.end(), list->begin(), list->end());
    return cards;
  }
  // Starts a match from the development entry and waits for its first preparation, the shop open.
  void StartPreparing() {
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    // The room begins its first preparation as soon as the player is in, with the clock standing.
    ASSERT_TRUE(Await([&] { return State() == RoomState::Preparing && !Me().Shop.empty(); }, 30));
    ASSERT_NO_FATAL_FAILURE(ToggleShop(true));
  }
  void ToggleShop(bool open) {
    ChessUI* hud = Board().UI();
    ASSERT_NE(hud, nullptr);
    if (hud->ShopActive() != open)
      Press(*hud->BottomButtonsPanel()->_shopGlowRoot->Parent()->GetComponentInChildren<platform::Button>());
    ASSERT_EQ(hud->ShopActive(), open);
  }
  // A bonus the round offers is chosen as a player would, its first row and then the confirm: after
  // the round's income panel its picker covers the board and the shop until a choice is made.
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
  // The seconds the preparation has left on the server's clock, which the HUD's timer counts down.
  double PreparationLeft() {
    if (State() != RoomState::Preparing) return 0;
    return (Controller().CurrentSnapshot()->State.NextStepTime - game->ServerClock().UtcNow()).TotalSeconds();
  }
  // A round's opening, its income panel and then any bonus it offers, plays over the shop: waits for
  // it to end, choosing the bonus as a player would, before the shop is tapped.
  void AwaitRoundOpening() {
    ChessUI* hud = Board().UI();
    ASSERT_NE(hud, nullptr);
    auto opening = [&] { return Controller().RoundOpening(); };
    ASSERT_TRUE(Await([&] { return !opening() || hud->_bonusesRoot->ActiveInHierarchy(); }, 30))
        << "the round's income panel passes";
    ASSERT_NO_FATAL_FAILURE(ChooseOfferedBonus());
    ASSERT_TRUE(Await([&] { return !opening(); }, 10)) << "the round's opening ends";
  }
  // Taps an offer until its buy is answered. The round's income panel and then a bonus it offers
  // cover the shop for a while after the round begins; a tap they took is made again once the bonus
  // is chosen, as a player would.
  void BuyByTap(std::size_t slot, const std::function<bool()>& answered) {
    for (int press = 0; press < 3 && !answered(); ++press) {
      ASSERT_NO_FATAL_FAILURE(ChooseOfferedBonus());
      if (Controller().CanBuy(static_cast<std::int32_t>(slot))) Press(Offer(slot));
      (void)Await(answered, 10);
    }
  }
  // The results' leave button asks first: the question says what it asks and dims the match once,
  // the place under its veil, where it left the board black. `yes` is the question's answer to leave.
  void AskToLeaveFromTheResults(ChessUI* hud, platform::Button*& yes) {
    platform::Button* leave = nullptr;
    ASSERT_TRUE(Await(
        [&] {
          for (auto* button : hud->OwnerNode().GetComponentsInChildren<platform::Button>())
            for (auto* label : button->OwnerNode().GetComponentsInChildren<platform::Label>())
              if (label->Text() == "Leave" && button->IsInteractable()) leave = button;
          return leave != nullptr;
        },
        10))
        << "the results offer to leave";
    const bool look = platform::testing::SharedWindow();
    std::optional<platform::Image> alone;
    std::optional<testing::Veil> lowerVeil;
    if (look) {
      ASSERT_TRUE(Still());
      alone = Drawn();
      lowerVeil = testing::VeilOver(hud->OwnerNode());
    }
    Press(*leave);
    yes = nullptr;
    ASSERT_TRUE(Await(
        [&] {
          for (auto* button : game->Host().GetWorld().FindObjectsOfType<platform::Button>())
            if (button->OwnerNode().Name() == "_yesButton" && button->OwnerNode().ActiveInHierarchy())
              yes = button;
          return yes != nullptr;
        },
        5))
        << "leaving asks first";
    bool asked = false;
    for (auto* label : game->Host().GetWorld().FindObjectsOfType<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() &&
          label->Text().find("The match is over. Back to the dungeon?") != std::string_view::npos)
        asked = true;
    EXPECT_TRUE(asked) << "the question says what it asks";
    if (look) {
      // The question dims the match once, with the place under its veil, where it left the board black.
      ASSERT_TRUE(Still());
      const platform::Image stacked = Drawn();
      platform::Node* question = &yes->OwnerNode();
      while (question != nullptr && question->Name() != "_content") question = question->Parent();
      platform::Node* place = nullptr;
      for (auto* node : hud->OwnerNode().GetComponentsInChildren<platform::RectTransform>())
        if (node->OwnerNode().Name() == "_placeRoot") place = &node->OwnerNode();
      ASSERT_TRUE(question != nullptr && question->ChildCount() > 1 && place != nullptr);
      ASSERT_NO_FATAL_FAILURE(testing::ExpectDimmedOnce(
          {*alone, lowerVeil, stacked, *question, platform::RectTransform::Of(*place).WorldBounds(),
           platform::RectTransform::Of(question->Child(1)).WorldBounds()},
          "leaving asked over the match's results"));
    }
  }
  // Moves the server's clock to the end of the room's current step as the game was told it, and no
  // further: the step that follows then lasts until the test moves the clock again, however long the
  // server and the game take over their messages.
  void EndStep() {
    const generic::TimeSpan left =
        Controller().CurrentSnapshot()->State.NextStepTime - game->ServerClock().UtcNow();
    if (left > generic::TimeSpan::Zero()) game->ServerClock().Advance(left);
  }
  // Waits with the server's clock standing and the game's frames a thousandth of a second each, so that
  // what the game shows for a second or two stays on screen while the server's message comes in.
  bool Held(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      game->Host().RunFrames(1, 0.001);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }
  platform::Button& Offer(std::size_t slot) {
    auto* button = Board().UI()->Shop()->_cards[slot]->OwnerNode().GetComponentInChildren<platform::Button>();
    if (button == nullptr)
      throw std::runtime_error("the shop shows no offer in slot " + std::to_string(slot));
    return *button;
  }
  // The money the top bar shows.
  std::string Coins() { return std::string(Board().UI()->Top()->_coins->Text()); }
  // A press, a slow move across and a release, a frame apart.
  void Drag(glm::vec2 from, glm::vec2 to) {
    platform::HeadlessHost& host = game->Host();
    host.PointerMove(from);
    Frames(2);
    host.PointerDown(from);
    Frames(3);
    for (int step = 1; step <= 10; ++step) {
      host.PointerMove(from + (to - from) * (static_cast<float>(step) / 10.0F));
      Frames(1);
    }
    Frames(3);
    host.PointerUp(to);
    Frames(5);
  }
};

TEST_F(ChessMatchPlay, TheDevelopmentEntryPlaysAMatchAgainstBotsToItsPlaceByTaps) {
  ASSERT_NO_FATAL_FAILURE(StartMatch());
  ASSERT_EQ(Controller().CurrentSnapshot()->Clients.size(), 8u) << "bots fill the room";
  ChessUI* hud = Board().UI();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->OwnerNode().ActiveInHierarchy()) << "the match HUD is on screen";
  ASSERT_TRUE(Await([&] { return State() == RoomState::Preparing && !Me().Shop.empty(); }, 30));

  // The board stands in a hall of its own: its camera sees every cell of both halves and nothing of the
  // clicker's level, which stays where it is during a match.
  {
    const platform::Camera& camera = *Board()._camera;
    const glm::vec2 size(game->Host().ScreenSize());
    auto inView = [&](glm::vec3 world) {
      const glm::vec3 p = camera.WorldToScreenPoint(world);
      return p.z > camera.nearClip && p.z < camera.farClip && p.x >= 0 && p.x <= size.x && p.y >= 0 &&
             p.y <= size.y;
    };
    const features::autochess::BoardGeometry& board = Board().Geometry();
    for (int column = 0; column < board.Width; ++column)
      for (int row = 0; row < board.Height; ++row)
        EXPECT_TRUE(inView(board.GetPosition({column, row}))) << "cell " << column << ", " << row;
    const platform::Scene& hall = Board().OwnerNode().OwnerScene();
    std::string seen;
    for (const auto* sprite : game->Host().GetWorld().FindObjectsOfType<platform::SpriteRenderer>())
      if (&sprite->OwnerNode().OwnerScene() != &hall && inView(sprite->OwnerNode().Position()))
        seen += " " + sprite->OwnerNode().Path();
    EXPECT_TRUE(seen.empty()) << "the board's camera sees" << seen;
  }

  // Two heroes bought by tapping their offers: the first stands on the field, the second waits in the
  // reserve.
  if (!hud->ShopActive())
    Press(*hud->BottomButtonsPanel()->_shopGlowRoot->Parent()->GetComponentInChildren<platform::Button>());
  ASSERT_TRUE(hud->ShopActive());
  auto offer = [&](int slot) -> platform::Button& {
    return *hud->Shop()
                ->_cards[static_cast<std::size_t>(slot)]
                ->OwnerNode()
                .GetComponentInChildren<platform::Button>();
  };
  const std::int16_t money = Me().Money;
  Press(offer(0));
  ASSERT_TRUE(Await([&] { return Cards() == 1; }, 10));
  Press(offer(1));
  ASSERT_TRUE(Await([&] { return Cards() == 2; }, 10));
  EXPECT_LT(Me().Money, money);
  ASSERT_EQ(Me().ReserveCards()->size(), 1u);
  const std::int16_t reserved = Me().ReserveCards()->front().Id;

  // The reserve's hero dragged onto a free cell of the own half, once the shop is closed.
  if (hud->ShopActive())
    Press(*hud->BottomButtonsPanel()->_shopGlowRoot->Parent()->GetComponentInChildren<platform::Button>());
  const auto& slots = Board().Location()->Slots();
  // Reserve slots count from 1.
  const std::size_t slot = Me().ReserveCards()->front().Position.X;
  ASSERT_TRUE(slot >= 1 && slot <= slots.size());
  const glm::vec3 from = slots[slot - 1]->Position();
  BoardCell free{0, 0};
  if (!Me().FieldCards()->empty() && Me().FieldCards()->front().Position.X == 0 &&
      Me().FieldCards()->front().Position.Y == 0)
    free = BoardCell{1, 0};
  Drag(ScreenOf(from), ScreenOf(Board().Geometry().GetPosition(free)));
  ASSERT_TRUE(Await(
      [&] {
        for (const auto& card : *Me().FieldCards())
          if (card.Id == reserved) return true;
        return false;
      },
      10))
      << "the dragged hero stands on the field";

  // After the first creature round a bonus item is offered: a row tapped, then the confirm, and the
  // server grants it.
  features::autochess::ChessUIAbilityBonus* picker = hud->BonusAbility();
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(Steps(
      [&] { return State() == RoomState::Preparing && Controller().CurrentSnapshot()->State.Round == 2; }));
  // The round's presentation plays before the choice, with the server's clock standing, so that the
  // preparation does not pass while the player chooses.
  ASSERT_TRUE(
      Await([&] { return !picker->_buttons.empty() && picker->_buttons[0]->ActiveInHierarchy(); }, 30))
      << "the bonus items are offered";
  Press(*picker->_buttons[0]->GetComponentInChildren<platform::Button>());
  ASSERT_TRUE(Await([&] { return picker->_button && picker->_button->ActiveInHierarchy(); }, 5));
  Press(*picker->_button->GetComponentInChildren<platform::Button>());
  ASSERT_TRUE(Await([&] { return Me().BonusItems.size() == 1; }, 10)) << "the chosen item is the player's";

  // Rounds on the server's clock until the match ends with the player's place.
  std::int32_t rounds = 0;
  bool fought = false;
  ASSERT_TRUE(Steps(
      [&] {
        if (State() == RoomState::Battling) fought = true;
        rounds = Controller().CurrentSnapshot()->State.Round;
        return Controller().ResultShown();
      },
      600));
  EXPECT_TRUE(fought);
  EXPECT_GT(rounds, 1);
  EXPECT_TRUE(hud->Results()->ResultsVisible()) << "the place is shown";

  // Leaving from the results, confirmed, brings the clicker back, and nothing of the match's HUD
  // stays over it.
  platform::Button* yes = nullptr;
  ASSERT_NO_FATAL_FAILURE(AskToLeaveFromTheResults(hud, yes));
  Press(*yes);
  ASSERT_TRUE(Await([&] { return !hud->OwnerNode().ActiveInHierarchy(); }, 10)) << "the match HUD is gone";
  const glm::vec2 middle = glm::vec2(game->Host().ScreenSize()) * 0.5F;
  for (auto* hit = game->Host().Canvases().Raycast(middle); hit != nullptr; hit = hit->Parent())
    EXPECT_FALSE(hit->IsChildOf(hud->OwnerNode())) << hit->Path() << " covers the clicker";
}

// The shop's own buttons by taps: the lock on and off, a reroll for its price, and experience, whose
// button the money left does not cover until the next round's income.
// In both layouts the board marks the player's health with a drawn heart and the field's count with
// drawn crossed swords, each clear of the number it marks.
TEST_F(ChessMatchPlay, TheBoardsHealthAndFieldCountAreMarkedByDrawnPicturesInBothLayouts) {
  for (const glm::ivec2 screen : {Landscape, Portrait}) {
    SCOPED_TRACE(screen == Landscape ? "wide" : "tall");
    if (game) ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(StartMatch(screen));
    {
      // The round's banner, "The match begins", stands clear of the board's count of its heroes, where
      // on the tall screen it covered "0 / 1" and its caption while it showed.
      platform::Node* banner = nullptr;
      ASSERT_TRUE(Await(
          [&] {
            ChessUI* hud = Board().UI();
            banner = hud ? testing::NodeNamed(hud->OwnerNode(), "_roundRoot") : nullptr;
            return banner != nullptr && banner->ActiveInHierarchy() && Board().Location() != nullptr;
          },
          30))
          << "the round's banner shows";
      if (banner->ActiveInHierarchy()) {
        Save(screen == Landscape ? "chess_round_banner_wide" : "chess_round_banner_tall");
        const platform::Rect box = platform::RectTransform::Of(*banner).WorldBounds();
        for (const char* part : {"CardsCurrent", "Slash", "CardsLimit", "CardsCaption"}) {
          const platform::Node* node = Board().Location()->OwnerNode().Find(std::string("Labels/") + part);
          ASSERT_NE(node, nullptr) << part;
          const glm::vec2 at = ScreenOf(node->Position());
          EXPECT_FALSE(at.x > box.x && at.x < box.Right() && at.y > box.y && at.y < box.Top())
              << "the round's banner covers the board's " << part;
        }
        // Nor does it stand over the shop's offers, whose names the wide banner covered: the shop is
        // opened while the banner shows.
        ASSERT_NO_FATAL_FAILURE(ToggleShop(true));
        ASSERT_TRUE(banner->ActiveInHierarchy()) << "the round's banner still shows over the open shop";
        Save(screen == Landscape ? "chess_round_banner_shop_wide" : "chess_round_banner_shop_tall");
        ChessUI* hud = Board().UI();
        for (const auto& card : hud->Shop()->_cards) {
          if (!card || !card->OwnerNode().ActiveInHierarchy()) continue;
          const platform::Rect offer = platform::RectTransform::Of(card->OwnerNode()).WorldBounds();
          const bool apart = offer.Right() <= box.x || offer.x >= box.Right() || offer.Top() <= box.y ||
                             offer.y >= box.Top();
          EXPECT_TRUE(apart) << "the round's banner covers a shop offer";
        }
      }
    }
    ASSERT_TRUE(Await([&] { return State() == RoomState::Preparing; }, 30));
    features::autochess::ChessLocation* location = Board().Location();
    ASSERT_NE(location, nullptr);
    const struct {
      const char* mark;
      const char* sprite;
      const char* number;
    } marks[] = {{"HealthMark", "chess_heart", "Counter"}, {"CardsMark", "chess_swords", "CardsCurrent"}};
    for (const auto& m : marks) {
      const platform::Node* mark = location->OwnerNode().Find(std::string("Labels/") + m.mark);
      const platform::Node* number = location->OwnerNode().Find(std::string("Labels/") + m.number);
      ASSERT_TRUE(mark != nullptr && number != nullptr) << m.mark;
      const auto* picture = mark->GetComponent<platform::SpriteRenderer>();
      ASSERT_NE(picture, nullptr) << m.mark << " is drawn as a picture, not as a glyph of the emoji font";
      EXPECT_EQ(picture->SpriteName(), m.sprite);
      EXPECT_GT(glm::distance(mark->Position(), number->Position()), 0.6F)
          << m.mark << " stands clear of " << m.number;
    }
    // The count of the heroes on the field against its limit reads across as one figure, "0 / 1", in
    // both layouts, where the tall board stacked its three parts down its side; both boards caption it
    // under the row, where the wide board's stood as crossed swords over two figures.
    {
      const platform::Node* current = location->OwnerNode().Find("Labels/CardsCurrent");
      const platform::Node* slash = location->OwnerNode().Find("Labels/Slash");
      const platform::Node* limit = location->OwnerNode().Find("Labels/CardsLimit");
      ASSERT_TRUE(current != nullptr && slash != nullptr && limit != nullptr);
      for (const platform::Node* part : {slash, limit}) {
        EXPECT_NEAR(part->Position().z, current->Position().z, 0.05F)
            << part->Name() << " on the count's line";
        EXPECT_NEAR(part->Position().y, current->Position().y, 0.05F) << part->Name();
      }
      EXPECT_LT(current->Position().x, slash->Position().x);
      EXPECT_LT(slash->Position().x, limit->Position().x);
      {
        const platform::Node* caption = location->OwnerNode().Find("Labels/CardsCaption");
        ASSERT_NE(caption, nullptr) << "the board's count has its caption";
        const auto* text = caption->GetComponent<platform::WorldText>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Text(), "On the board");
        EXPECT_NEAR(caption->Position().x, slash->Position().x, 0.05F) << "under the count's middle";
        EXPECT_LT(caption->Position().z, current->Position().z) << "under the count";
      }
    }
    // The HUD's place says what it counts. The count of the heroes on the field is the board's own and
    // is shown once, where a captioned box of the HUD beside the board repeated it.
    ChessUI* hud = Board().UI();
    ASSERT_NE(hud, nullptr);
    {
      platform::Node* node = testing::NodeNamed(hud->OwnerNode(), "Place");
      ASSERT_NE(node, nullptr);
      platform::Node* label = testing::NodeNamed(*node, "Caption");
      ASSERT_NE(label, nullptr) << "the place has a caption";
      EXPECT_TRUE(label->ActiveInHierarchy());
      EXPECT_EQ(label->GetComponent<platform::Label>()->Text(), "Place");
      // The captioned box stands clear of the alliances the board is building.
      platform::Node* alliances = testing::NodeNamed(hud->OwnerNode(), "_prepareAlliances");
      ASSERT_NE(alliances, nullptr);
      const platform::Rect a = platform::RectTransform::Of(*node).WorldBounds();
      const platform::Rect b = platform::RectTransform::Of(*alliances).WorldBounds();
      const bool apart =
          a.Right() <= b.x + 1 || b.Right() <= a.x + 1 || a.Top() <= b.y + 1 || b.Top() <= a.y + 1;
      EXPECT_TRUE(apart) << "the place overlaps the alliances' panel";
      int counts = 0;
      for (auto* text : hud->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (text->OwnerNode().ActiveInHierarchy() && text->Text() == "On the board") ++counts;
      EXPECT_EQ(counts, 0) << "the HUD repeats the board's count of its heroes";
    }
    // The top bar's coins and health stand on their pictures' line, where their figures stood at the
    // top of the bar over the pictures' middle.
    for (platform::Label* figure : {hud->Top()->_coins.Get(), hud->Top()->_health.Get()}) {
      ASSERT_NE(figure, nullptr);
      Frames(2);
      const platform::TextLayout& layout = figure->Layout();
      ASSERT_FALSE(layout.Lines().empty());
      const platform::Rect box = platform::RectTransform::Of(figure->OwnerNode()).WorldBounds();
      const float perPixel = box.height / (figure->Rectangle().Size().y * figure->LayoutScale());
      // The digits' middle: half their height over the baseline, the box's top at y 0 and y up.
      const float digits = box.Top() + (layout.Lines()[0].baseline + 0.36F * layout.FontSize()) * perPixel;
      platform::CanvasImage* picture =
          figure->OwnerNode().Parent()->Child(0).GetComponentInChildren<platform::CanvasImage>();
      ASSERT_NE(picture, nullptr);
      const platform::Rect icon = platform::RectTransform::Of(picture->OwnerNode()).WorldBounds();
      EXPECT_NEAR(digits, icon.y + icon.height / 2, icon.height * 0.2F)
          << figure->OwnerNode().Name() << " \"" << figure->Text() << "\" beside its picture";
    }
    // The board as the player first sees it, once the cover it connected under has gone.
    ASSERT_TRUE(Await(
        [&] {
          const auto* cover = hud->Inactive();
          return cover == nullptr || cover->_inactiveStateRoot.Get() == nullptr ||
                 !cover->_inactiveStateRoot->ActiveInHierarchy();
        },
        10))
        << "the connecting cover goes";
    SaveTheLook("board");
  }
}

// The caption the HUD's place box reads, drawn as the HUD's captions are.
float PlaceCaptionSize(ChessUI& hud) {
  platform::Node* place = testing::NodeNamed(hud.OwnerNode(), "Place");
  platform::Node* caption = place != nullptr ? testing::NodeNamed(*place, "Caption") : nullptr;
  return caption != nullptr ? DrawnTextSize(*caption->GetComponent<platform::Label>()) : 0;
}

// Holds the shown rows of a list of players: `count` of them in `columns` columns, apart and inside the
// list's own rectangle, each captioning its health, level, coins and worth over the figure, its
// captions drawn no smaller than `caption` pixels. Gives the rows' rectangles.
std::vector<platform::Rect> ExpectPlayerRowsRead(
    const std::vector<generic::Ref<features::autochess::ChessUser>>& users, platform::Node& list,
    float caption, std::size_t count, std::size_t columns) {
  const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  std::vector<platform::Rect> rows;
  for (const auto& row : users) {
    if (!row || !row->OwnerNode().ActiveInHierarchy()) continue;
    rows.push_back(bounds(row->OwnerNode()));
    for (const auto& [text, figure] :
         {std::pair{"Health", row->_userValue.Get()}, std::pair{"Level", row->_userLevel.Get()},
          std::pair{"Coins", row->_userCoins.Get()}, std::pair{"Worth", row->_userCost.Get()}}) {
      EXPECT_TRUE(figure != nullptr && testing::CaptionedOver(row->OwnerNode(), text, figure->OwnerNode(), 8))
          << row->_userTitle->Text() << "'s " << text << " is captioned over its figure";
    }
    for (auto* label : row->OwnerNode().GetComponentsInChildren<platform::Label>()) {
      const std::string text(label->Text());
      if (text == "Health" || text == "Level" || text == "Coins" || text == "Worth")
        EXPECT_GE(DrawnTextSize(*label), caption - 1.0F)
            << row->_userTitle->Text() << "'s \"" << text << "\" against the HUD's captions";
    }
  }
  EXPECT_EQ(rows.size(), count) << "a row a player";
  std::vector<float> lefts;
  for (const platform::Rect& r : rows)
    if (std::ranges::none_of(lefts, [&](float x) { return std::abs(x - r.x) < 2; })) lefts.push_back(r.x);
  EXPECT_EQ(lefts.size(), columns) << "the rows' columns";
  const platform::Rect whole = bounds(list);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const platform::Rect& r = rows[i];
    EXPECT_TRUE(r.x >= whole.x && r.Right() <= whole.Right() && r.y >= whole.y && r.Top() <= whole.Top())
        << "row " << i + 1 << " inside the list";
    for (std::size_t j = 0; j < i; ++j) {
      const platform::Rect a = r.Intersect(rows[j]);
      EXPECT_FALSE(a.width > 1 && a.height > 1) << "rows " << j + 1 << " and " << i + 1 << " overlap";
    }
  }
  return rows;
}

// The players list, opened from its button, reads as the HUD's other captions read: each figure's
// caption is drawn as large as the place's caption, where the wide list, drawn at three quarters,
// shrank them to 8 pixels. The wide list lays its eight rows two a line, each as large as the tall list
// draws it, under the top bar and over the bottom buttons; the tall list stands in one column between
// its bars.
TEST_F(ChessMatchPlay, ThePlayersListReadsAsTheHudsOtherCaptionsAndStandsBetweenItsBarsInBothLayouts) {
  std::optional<float> tallRow;
  for (const glm::ivec2 screen : {Portrait, Landscape}) {
    const bool wide = screen == Landscape;
    SCOPED_TRACE(wide ? "wide" : "tall");
    if (game) ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(StartMatch(screen));
    ASSERT_TRUE(Await([&] { return State() == RoomState::Preparing && !Me().Shop.empty(); }, 30));
    ASSERT_NO_FATAL_FAILURE(AwaitRoundOpening());
    ChessUI* hud = Board().UI();
    ASSERT_NE(hud, nullptr);
    // A hero bought stands on the field, and the alliances it counts towards are each named beside
    // their picture, over their bar, where a picture and a bar stood uncaptioned.
    ASSERT_NO_FATAL_FAILURE(ToggleShop(true));
    ASSERT_NO_FATAL_FAILURE(BuyByTap(0, [&] { return Cards() == 1; }));
    ASSERT_EQ(Cards(), 1u);
    ASSERT_NO_FATAL_FAILURE(ToggleShop(false));
    features::autochess::ChessPrepareAlliancesPanel* alliances = hud->PrepareAlliancesPanel();
    ASSERT_NE(alliances, nullptr);
    const auto shownRows = [&] {
      std::vector<ui::BattleBonusItem*> rows;
      for (std::size_t i = 0; i < alliances->RowsMade(); ++i)
        if (auto* row = alliances->Row(i); row != nullptr && row->OwnerNode().ActiveInHierarchy())
          rows.push_back(row);
      return rows;
    };
    ASSERT_TRUE(Await([&] { return !shownRows().empty(); }, 10)) << "the hero's alliances are listed";
    ASSERT_TRUE(Still());
    for (ui::BattleBonusItem* row : shownRows()) {
      platform::Label* name = row->Text();
      ASSERT_TRUE(name != nullptr && name->OwnerNode().ActiveInHierarchy()) << "the alliance is named";
      EXPECT_FALSE(name->Text().empty());
      EXPECT_FALSE(name->Overflows()) << name->Text();
      EXPECT_GE(testing::DrawnTextSize(*name), 12.0F) << name->Text();
      const platform::Rect named = platform::RectTransform::Of(name->OwnerNode()).WorldBounds();
      const platform::Rect icon = platform::RectTransform::Of(row->_icon->OwnerNode()).WorldBounds();
      const platform::Rect bar = platform::RectTransform::Of(row->_progress->OwnerNode()).WorldBounds();
      EXPECT_GE(named.x, icon.Right() - 1) << name->Text() << " beside its picture";
      EXPECT_GE(named.y, bar.Top() - 1) << name->Text() << " over its bar";
    }
    Press(*hud->BottomButtonsPanel()->_usersGlowRoot->Parent()->GetComponentInChildren<platform::Button>());
    ASSERT_TRUE(Await([&] { return hud->UsersVisible(); }, 5)) << "the players button opens the list";
    ASSERT_TRUE(Still());
    Save(wide ? "chess_players_first_round_wide" : "chess_players_first_round_tall");

    const float caption = PlaceCaptionSize(*hud);
    ASSERT_GT(caption, 12.0F) << "the place's caption reads";
    const std::vector<platform::Rect> rows =
        ExpectPlayerRowsRead(hud->_userRoots, *hud->_userList, caption, 8, wide ? 2 : 1);
    ASSERT_FALSE(rows.empty());
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const float height = rows.front().height;
    if (!wide)
      tallRow = height;
    else if (tallRow)
      EXPECT_GE(height, *tallRow - 1) << "the wide rows as tall as the tall ones";
    // The list stands on the screen between the top bar and the bottom buttons.
    const platform::Rect list = bounds(*hud->_userList);
    const platform::Rect top = bounds(hud->Top()->OwnerNode());
    const platform::Rect bottom = bounds(hud->BottomButtonsPanel()->OwnerNode());
    const glm::vec2 size(game->Host().ScreenSize());
    EXPECT_LE(list.Top(), top.y + 1) << "under the top bar";
    const platform::Rect placed = bounds(*testing::NodeNamed(hud->OwnerNode(), "Place")).Intersect(list);
    EXPECT_FALSE(placed.width > 1 && placed.height > 1) << "clear of the place";
    EXPECT_GE(list.y, bottom.Top() - 1) << "over the bottom buttons";
    EXPECT_TRUE(list.x >= 0 && list.Right() <= size.x) << "within the screen's width";
    Press(
        *hud->BottomButtonsPanel()->_inventoryGlowRoot->Parent()->GetComponentInChildren<platform::Button>());
    // The war chest, opened from its button, takes the players list's place, where it opened over the
    // list with both buttons lit, and names the alliances on the board as the alliances' panel does.
    ASSERT_TRUE(Await([&] { return hud->RightPanel() && hud->RightPanel()->IsVisible(); }, 5));
    ASSERT_TRUE(Still());
    Save(wide ? "chess_right_panel_wide" : "chess_right_panel_tall");
    EXPECT_FALSE(hud->UsersVisible()) << "the war chest closes the players list";
    EXPECT_FALSE(hud->BottomButtonsPanel()->_usersGlowRoot->ActiveSelf()) << "the players button is unlit";
    ASSERT_GT(hud->RightPanel()->AllianceRowsMade(), 0u);
    for (std::size_t i = 0; i < hud->RightPanel()->AllianceRowsMade(); ++i) {
      ui::BattleBonusItem* row = hud->RightPanel()->AllianceRow(i);
      if (row == nullptr || !row->OwnerNode().ActiveInHierarchy()) continue;
      platform::Label* name = row->Text();
      ASSERT_TRUE(name != nullptr && name->OwnerNode().ActiveInHierarchy())
          << "the war chest names the alliance";
      EXPECT_FALSE(name->Text().empty());
      EXPECT_FALSE(name->Overflows()) << name->Text();
    }
    // It reads at the HUD's sizes in both layouts, where the wide one was drawn at seven tenths, and
    // stands whole between the top bar and the bottom buttons.
    platform::Node* chest = testing::NodeNamed(hud->RightPanel()->OwnerNode(), "InventoryFrame");
    ASSERT_NE(chest, nullptr);
    for (auto* label : chest->GetComponentsInChildren<platform::Label>()) {
      if (!label->OwnerNode().ActiveInHierarchy() || label->Text().empty()) continue;
      EXPECT_GE(testing::DrawnTextSize(*label), 13.0F) << "\"" << label->Text() << "\" in the war chest";
    }
    const platform::Rect chestAt = bounds(*chest);
    EXPECT_LE(chestAt.Top(), top.y + 1) << "the war chest under the top bar";
    EXPECT_TRUE(chestAt.y >= bottom.Top() - 1 || chestAt.Right() <= bottom.x + 1 ||
                chestAt.x >= bottom.Right() - 1)
        << "the war chest clear of the bottom buttons";
    EXPECT_TRUE(chestAt.x >= 0 && chestAt.Right() <= size.x && chestAt.y >= 0)
        << "the war chest on the screen";
  }
}

// The boxes that open over the match from the HUD stand wholly on the screen in each layout: the shop,
// the alliances on the board, the war chest and its pages (every alliance, the rules, every bonus item
// with its first tier and an item's popup) and an alliance's levels. The catalogue of every item reaches
// leftward from the war chest's place across the wide screen, as the lobby's once reached past the
// screen's left edge.
TEST_F(ChessMatchPlay, TheBoxesOpenedFromTheHudStandWhollyOnTheScreenInBothLayouts) {
  for (const glm::ivec2 layout : {Portrait, Landscape}) {
    const bool wide = layout == Landscape;
    const std::string named = wide ? "_wide" : "_tall";
    SCOPED_TRACE(wide ? "wide" : "tall");
    if (game) ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(StartMatch(layout));
    ASSERT_TRUE(Await([&] { return State() == RoomState::Preparing && !Me().Shop.empty(); }, 30));
    ASSERT_NO_FATAL_FAILURE(AwaitRoundOpening());
    ChessUI* hud = Board().UI();
    ASSERT_NE(hud, nullptr);
    const glm::vec2 screen(game->Host().ScreenSize());
    const auto pressUnder = [&](platform::Node& under, const char* name) {
      platform::Node* node = testing::NodeNamed(under, name);
      ASSERT_NE(node, nullptr) << name;
      Press(*node->GetComponentInChildren<platform::Button>());
    };

    ASSERT_NO_FATAL_FAILURE(ToggleShop(true));
    ASSERT_TRUE(Still());
    testing::ExpectWhollyOnTheScreen(hud->Shop()->OwnerNode(), screen, "the shop");
    if (wide) {
      // The wide shop stands as a strip under the board, where it stood over the whole board: the
      // board's upper rows stay in view beside it, and its offers' names read larger than they did.
      const platform::Rect shop = platform::RectTransform::Of(hud->Shop()->OwnerNode()).WorldBounds();
      const features::autochess::BoardGeometry& board = Board().Geometry();
      int clear = 0;
      for (int column = 0; column < board.Width; ++column)
        for (int row = 0; row < board.Height; ++row)
          clear += ScreenOf(board.GetPosition({column, row})).y > shop.Top();
      EXPECT_GE(clear * 2, board.Width * board.Height)
          << "half the board's cells or more stand clear of the shop";
      for (const auto& card : hud->Shop()->_cards)
        if (auto* title = card->_title.Get(); title != nullptr && title->OwnerNode().ActiveInHierarchy())
          EXPECT_GE(testing::SetTextSize(*title), 15) << "\"" << title->Text() << "\" in the shop";
    }
    ASSERT_NO_FATAL_FAILURE(BuyByTap(0, [&] { return Cards() == 1; }));
    ASSERT_NO_FATAL_FAILURE(ToggleShop(false));
    features::autochess::ChessPrepareAlliancesPanel* alliances = hud->PrepareAlliancesPanel();
    ASSERT_NE(alliances, nullptr);
    ASSERT_TRUE(Await(
        [&] { return alliances->RowsMade() > 0 && alliances->Row(0)->OwnerNode().ActiveInHierarchy(); }, 10));
    ASSERT_TRUE(Still());
    for (std::size_t i = 0; i < alliances->RowsMade(); ++i)
      if (auto* row = alliances->Row(i); row != nullptr && row->OwnerNode().ActiveInHierarchy())
        testing::ExpectWhollyOnTheScreen(row->OwnerNode(), screen, "an alliance on the board");

    Press(
        *hud->BottomButtonsPanel()->_inventoryGlowRoot->Parent()->GetComponentInChildren<platform::Button>());
    ASSERT_TRUE(Await([&] { return hud->RightPanel() && hud->RightPanel()->IsVisible(); }, 5));
    features::autochess::ChessInventoryPanel& chest = *hud->RightPanel();
    ASSERT_TRUE(Still());

    // Every bonus item, its first tier readable, and the popup of its first item.
    Press(Captioned(chest.OwnerNode(), "All items"));
    features::autochess::ChessItemsPanel* items = chest.Items();
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(Await([&] { return items->Shown() && !items->Items().empty(); }, 5)) << "every item is shown";
    ASSERT_TRUE(Still());
    Save("chess_match_items" + named);
    ASSERT_NO_FATAL_FAILURE(testing::ExpectTheItemsCatalogueWhole(*items, screen, "the catalogue of items"));
    {
      // The catalogue stands in the screen's middle, as wide as the match's few items and a few more,
      // where across the wide screen it reached 1,030 pixels with its two items at the left.
      const platform::Rect box =
          platform::RectTransform::Of(*testing::NodeNamed(*items->_itemsRoot, "ItemsBox")).WorldBounds();
      EXPECT_NEAR(box.Center().x, screen.x / 2, 2.0F) << "the catalogue stands in the screen's middle";
      const platform::Rect item =
          platform::RectTransform::Of(items->Items().front()->OwnerNode()).WorldBounds();
      EXPECT_LT(box.width, 8 * item.width) << "the catalogue is as wide as a few items";
      EXPECT_GT(box.width, 5 * item.width) << "the catalogue holds a few more";
    }
    TapOn(items->Items().front()->OwnerNode());
    ASSERT_TRUE(Await([&] { return items->PopupShown(); }, 5)) << "an item opens its popup";
    ASSERT_TRUE(Still());
    Save("chess_match_item_popup" + named);
    testing::ExpectWhollyOnTheScreen(*items->_popupTitle->OwnerNode().Parent(), screen, "the item's popup");
    Press(*items->_popupRootButton);
    ASSERT_TRUE(Await([&] { return !items->PopupShown(); }, 5)) << "the popup closes by a tap";
    ASSERT_NO_FATAL_FAILURE(pressUnder(*items->_itemsRoot, "ItemsBack"));
    ASSERT_TRUE(Await([&] { return !items->Shown(); }, 5)) << "back closes the catalogue";

    // Every alliance, and the rules.
    for (const auto& [caption, root, box, back] :
         {std::tuple{"Alliances", "AlliancesPageRoot", "AlliancesBox", "AlliancesBack"},
          std::tuple{"Rules", "RulesPageRoot", "RulesBox", "RulesBack"}}) {
      SCOPED_TRACE(caption);
      Press(Captioned(chest.OwnerNode(), caption));
      platform::Node* page = testing::NodeNamed(chest.OwnerNode(), root);
      ASSERT_NE(page, nullptr);
      ASSERT_TRUE(Await([&] { return page->ActiveInHierarchy(); }, 5)) << "the page opens";
      ASSERT_TRUE(Still());
      Save(std::string("chess_match_") + caption + named);
      testing::ExpectWhollyOnTheScreen(*testing::NodeNamed(*page, box), screen, caption);
      ASSERT_NO_FATAL_FAILURE(pressUnder(*page, back));
      ASSERT_TRUE(Await([&] { return !page->ActiveInHierarchy(); }, 5)) << "back closes the page";
    }

    // An alliance of the board's, tapped in the war chest, opens its levels.
    ASSERT_GT(chest.AllianceRowsMade(), 0u);
    TapOn(chest.AllianceRow(0)->OwnerNode());
    ui::BattleBonusGroupMenu* levels = hud->AlliancesMenu();
    ASSERT_NE(levels, nullptr);
    ASSERT_TRUE(Await([&] { return levels->IsShown(); }, 5)) << "the alliance's levels open";
    ASSERT_TRUE(Still());
    Save("chess_match_alliance_levels" + named);
    testing::ExpectWhollyOnTheScreen(levels->_contentRoot ? *levels->_contentRoot : *levels->_root, screen,
                                     "the alliance's levels");
    ASSERT_TRUE(levels->_backButton);
    Press(*levels->_backButton);
    ASSERT_TRUE(Await([&] { return !levels->IsShown(); }, 5)) << "back closes the alliance's levels";

    // A bonus item of the player's own, tapped in the war chest, opens its popup over the war chest,
    // where the popup, shown only within the closed catalogue, was never seen.
    ASSERT_TRUE(Steps(
        [&] { return State() == RoomState::Preparing && Controller().CurrentSnapshot()->State.Round == 2; }));
    // The round's bonus picker, offered with the war chest open over the board, closes the war chest,
    // which covered the picker and took its taps.
    ASSERT_TRUE(Await([&] { return hud->_bonusesRoot->ActiveInHierarchy(); }, 30)) << "a bonus is offered";
    EXPECT_FALSE(chest.IsVisible()) << "the war chest closes for the bonus picker";
    ASSERT_NO_FATAL_FAILURE(AwaitRoundOpening());
    ASSERT_TRUE(Await([&] { return Me().BonusItems.size() == 1; }, 10)) << "the chosen item is the player's";
    if (!chest.IsVisible())
      Press(*hud->BottomButtonsPanel()
                 ->_inventoryGlowRoot->Parent()
                 ->GetComponentInChildren<platform::Button>());
    ASSERT_TRUE(Await(
        [&] {
          return chest.IsVisible() && chest.ItemIconsMade() > 0 &&
                 chest.ItemIcon(0)->OwnerNode().ActiveInHierarchy();
        },
        5))
        << "the war chest shows the item held";
    ASSERT_TRUE(Still());
    TapOn(chest.ItemIcon(0)->OwnerNode());
    platform::Node& popup = *items->_popupTitle->OwnerNode().Parent();
    ASSERT_TRUE(Await([&] { return popup.ActiveInHierarchy(); }, 5)) << "the item held opens its popup";
    ASSERT_TRUE(Still());
    Save("chess_match_held_item_popup" + named);
    EXPECT_FALSE(items->Shown()) << "the catalogue stays closed under the popup";
    testing::ExpectWhollyOnTheScreen(popup, screen, "the held item's popup");
    // Beside the item held, where it stood over the board away from it: at its left across the wide
    // screen, under it on the tall one, whose war chest leaves no room at its sides.
    testing::ExpectBeside(popup, chest.ItemIcon(0)->OwnerNode(), 40, "the held item's popup");
    const platform::Rect held = platform::RectTransform::Of(chest.ItemIcon(0)->OwnerNode()).WorldBounds();
    const platform::Rect shown = platform::RectTransform::Of(popup).WorldBounds();
    if (wide)
      EXPECT_LE(shown.Right(), held.x + 1) << "the popup stands at the item's left";
    else
      EXPECT_LE(shown.Top(), held.y + 1) << "the popup stands under the item";
    Press(*items->_popupRootButton);
    ASSERT_TRUE(Await([&] { return !popup.ActiveInHierarchy(); }, 5)) << "the popup closes by a tap";
    EXPECT_TRUE(chest.IsVisible()) << "the war chest stays open";
  }
}

// A match played to its end in each layout, every offered bonus taken: the results show the place,
// and leaving from them asks first, over the results dimmed once. Answered no, the results' players
// button shows the final standings laid out as the players list is, each figure captioned; the back key
// asks again and yes brings the clicker back.
TEST_F(ChessMatchPlay, TheResultsAskBeforeLeavingAndShowTheFinalStandingsInBothLayouts) {
  for (const glm::ivec2 screen : {Portrait, Landscape}) {
    const bool wide = screen == Landscape;
    SCOPED_TRACE(wide ? "wide" : "tall");
    if (game) ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(StartMatch(screen));
    ChessUI* hud = Board().UI();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(Await([&] { return State() == RoomState::Preparing; }, 30));
    ASSERT_TRUE(Steps(
        [&] {
          ChooseOfferedBonus();
          return Controller().ResultShown();
        },
        600));
    EXPECT_TRUE(hud->Results()->ResultsVisible()) << "the place is shown";
    const float caption = PlaceCaptionSize(*hud);
    platform::Button* yes = nullptr;
    ASSERT_NO_FATAL_FAILURE(AskToLeaveFromTheResults(hud, yes));
    platform::Node* question = &yes->OwnerNode();
    while (question != nullptr && question->Name() != "_content") question = question->Parent();
    ASSERT_NE(question, nullptr);
    platform::Button* no = nullptr;
    for (auto* button : question->GetComponentsInChildren<platform::Button>())
      if (button->OwnerNode().Name() == "_noButton") no = button;
    ASSERT_NE(no, nullptr) << "the question offers to stay";
    Press(*no);
    ASSERT_TRUE(Await([&] { return !yes->OwnerNode().ActiveInHierarchy(); }, 5)) << "no keeps the results";

    Press(Captioned(hud->Results()->OwnerNode(), "Players"));
    features::autochess::ChessResultsPanel* results = hud->Results();
    ASSERT_TRUE(Await([&] { return results->UsersResultsVisible(); }, 5)) << "the final standings show";
    ASSERT_TRUE(Still());
    Save(wide ? "chess_final_standings_wide" : "chess_final_standings_tall");
    // The list of every player's end is titled as the final standings, not as the player's own place.
    bool titled = false;
    for (auto* label : results->_resultsUsersRoot->GetComponentsInChildren<platform::Label>())
      titled = titled || label->Text() == "Final standings";
    EXPECT_TRUE(titled) << "the final standings say what they are";
    ASSERT_NO_FATAL_FAILURE(
        (void)ExpectPlayerRowsRead(results->_users, *results->_resultsUsersRoot, caption, 8, wide ? 2 : 1));
    const platform::Rect list = platform::RectTransform::Of(*results->_resultsUsersRoot).WorldBounds();
    const glm::vec2 size(game->Host().ScreenSize());
    EXPECT_TRUE(list.x >= 0 && list.y >= 0 && list.Right() <= size.x && list.Top() <= size.y)
        << "the standings within the screen";

    yes = nullptr;
    ASSERT_TRUE(Await(
        [&] {
          // The match's own question, not the game's whether to quit. While it is on screen but not yet
          // to be pressed (it is still coming in) the back key is not pressed again, which would close
          // it: on a slow machine the next press came before it could be answered, over and over.
          bool asking = false;
          for (auto* button : game->Host().GetWorld().FindObjectsOfType<platform::Button>())
            if (button->OwnerNode().Name() == "_yesButton" && button->OwnerNode().ActiveInHierarchy())
              for (auto* up = button->OwnerNode().Parent(); up != nullptr; up = up->Parent())
                if (up->Name() == "MatchConfirmationPopup") {
                  asking = true;
                  if (button->IsInteractable()) yes = button;
                }
          if (!asking) game->Host().KeyPress(platform::keys::kEscape);
          Frames(3);
          return yes != nullptr;
        },
        10))
        << "the back key asks to leave";
    bool over = false;
    platform::Node* asking = &yes->OwnerNode();
    while (asking->Name() != "MatchConfirmationPopup") asking = asking->Parent();
    for (auto* label : asking->GetComponentsInChildren<platform::Label>())
      over = over || label->Text().find("The match is over. Back to the dungeon?") != std::string_view::npos;
    EXPECT_TRUE(over) << "the back key's question says the match is over";
    Press(*yes);
    ASSERT_TRUE(Await([&] { return !hud->OwnerNode().ActiveInHierarchy(); }, 10)) << "the match HUD is gone";
  }
}

TEST_F(ChessMatchPlay, TheShopIsLockedRerolledAndBuysExperienceByTapsForTheServersPrices) {
  ASSERT_NO_FATAL_FAILURE(StartMatch());
  ASSERT_TRUE(Await([&] { return State() == RoomState::Preparing && !Me().Shop.empty(); }, 30));
  ChessUI* hud = Board().UI();
  ASSERT_NE(hud, nullptr);
  if (!hud->ShopActive())
    Press(*hud->BottomButtonsPanel()->_shopGlowRoot->Parent()->GetComponentInChildren<platform::Button>());
  ASSERT_TRUE(hud->ShopActive());
  // A button of the shop by its caption, pressable or not.
  auto button = [&](std::string_view caption) -> platform::Button* {
    for (auto* b : hud->Shop()->OwnerNode().GetComponentsInChildren<platform::Button>())
      for (auto* label : b->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->Text() == caption) return b;
    return nullptr;
  };
  ASSERT_NE(button("Lock"), nullptr);
  ASSERT_NE(button("Reroll"), nullptr);
  ASSERT_NE(button("Buy XP"), nullptr);
  // The server's clock stands while each command is answered, so that no round passes meanwhile.

  Press(*button("Lock"));
  ASSERT_TRUE(Await([&] { return Me().ShopIsLocked; }, 5));
  EXPECT_TRUE(hud->Shop()->_shopLockRoot->ActiveSelf()) << "the shop shows its lock";
  Press(*button("Lock"));
  ASSERT_TRUE(Await([&] { return !Me().ShopIsLocked; }, 5));

  const std::int16_t money = Me().Money;
  const std::uint8_t rerollCost = Me().ShopRefreshCost;
  ASSERT_GE(money, rerollCost);
  Press(*button("Reroll"));
  ASSERT_TRUE(Await(
      [&] {
        const ClientSnapshot& me = Me();
        return !Controller().RerollPending() && me.Money == money - rerollCost &&
               std::ranges::any_of(me.Shop, [](const auto& offer) { return offer.HeroId != 0; });
      },
      10))
      << "the server sends new offers for the reroll's price";

  // Experience is pressable exactly while the money covers it: not with what the reroll left of the
  // first round's money, again once the next round's income comes.
  EXPECT_EQ(button("Buy XP")->IsInteractable(), Me().Money >= Me().ExpBuyCost);
  EXPECT_EQ(button("Reroll")->IsInteractable(), Me().Money >= Me().ShopRefreshCost);
  ASSERT_TRUE(Steps([&] { return State() == RoomState::Preparing && Me().Money >= Me().ExpBuyCost; }));
  ASSERT_NO_FATAL_FAILURE(AwaitRoundOpening());
  ASSERT_TRUE(Await([&] { return button("Buy XP")->IsInteractable(); }, 5));
  if (!hud->ShopActive())
    Press(*hud->BottomButtonsPanel()->_shopGlowRoot->Parent()->GetComponentInChildren<platform::Button>());
  const std::int16_t before = Me().Money;
  const std::uint8_t expCost = Me().ExpBuyCost;
  const auto exp = Me().ExpInfo;
  Press(*button("Buy XP"));
  ASSERT_TRUE(Await(
      [&] {
        const ClientSnapshot& me = Me();
        return !Controller().ExpPending() && me.Money == before - expCost &&
               (me.ExpInfo.Lvl > exp.Lvl || me.ExpInfo.Experience > exp.Experience);
      },
      10))
      << "the server counts the experience bought";
}

// A battle whose show the next round cuts short, the server's clock running ahead of the game's, in
// its versus title: the title goes with the battle, and the shop's offers take taps in the new round.
TEST_F(ChessMatchPlay, TheNextRoundTakesTheVersusTitleOffTheShop) {
  ASSERT_NO_FATAL_FAILURE(StartPreparing());
  ChessUI* hud = Board().UI();
  // A hero bought, so that the round's battle has a show.
  auto affordable = [&]() -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < Me().Shop.size(); ++i)
      if (Controller().CanBuy(static_cast<std::int32_t>(i))) return i;
    return std::nullopt;
  };
  ASSERT_NO_FATAL_FAILURE(AwaitRoundOpening());
  const std::optional<std::size_t> first = affordable();
  ASSERT_TRUE(first.has_value());
  const std::size_t owned = OwnCards().size();
  // The game moves the match's first card onto the field by itself once the server has sold it. Kept
  // by the subscription, which outlives the test's own frame.
  auto moved = std::make_shared<bool>(false);
  container->Resolve<model::chess::IChessNetworking>()->OnChessResponseCardMoved.Subscribe(
      generic::Handler<model::chess::CardMovedDTO>::Closure(
          [moved, own = Controller().OwnId()](model::chess::CardMovedDTO dto) {
            if (dto.ClientId == own) *moved = true;
          }));
  ASSERT_NO_FATAL_FAILURE(BuyByTap(*first, [&] { return OwnCards().size() > owned; }));
  ASSERT_GT(OwnCards().size(), owned);
  // The preparation ends only once the server has answered that move: ended while the move was on its
  // way, the server refused it as coming after the step, and the battle had no card to show.
  ASSERT_TRUE(Await([&] { return *moved; }, 10)) << "the server moves the bought card onto the field";
  // The preparation ends on the server's clock, which then stands while the battle's show begins.
  const std::int32_t round = Controller().CurrentSnapshot()->State.Round;
  EndStep();
  ASSERT_TRUE(
      Await([&] { return State() == RoomState::Battling && hud->_versusRoot->ActiveInHierarchy(); }, 30))
      << "the versus title shows";
  // The round's battle passes on the server's clock at once, within the title's two seconds.
  EndStep();
  bool titleUp = true;
  ASSERT_TRUE(Held(
      [&] {
        if (State() == RoomState::Preparing) return true;
        titleUp = hud->_versusRoot->ActiveInHierarchy();
        return false;
      },
      30))
      << "the next round begins";
  ASSERT_EQ(static_cast<std::int32_t>(Controller().CurrentSnapshot()->State.Round), round + 1);
  ASSERT_TRUE(titleUp) << "the next round came while the versus title stood";
  ASSERT_NO_FATAL_FAILURE(AwaitRoundOpening());
  EXPECT_FALSE(hud->_versusRoot->ActiveInHierarchy()) << "the versus title went with its battle";
  ASSERT_NO_FATAL_FAILURE(ToggleShop(true));
  const std::optional<std::size_t> slot = affordable();
  ASSERT_TRUE(slot.has_value()) << "an offer the money covers";
  const std::int16_t money = Me().Money;
  Press(Offer(*slot));
  EXPECT_LT(Me().Money, money) << "the tap on the offer buys it";
}

// Three of one hero bought by tapping the shop's offers, through as many rounds as the money and the
// deals take: the third offer is marked as completing a set before it is bought, the server merges
// the three into one card of two stars as the shop foretold, and the players list shows it so.
TEST_F(ChessMatchPlay, ThreeOfOneHeroBoughtByTapsMergeIntoATwoStarCard) {
  // The player has chosen his backend picture as his portrait.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  {
    auto db = Server();
    StoreAvatar(db, AccountUid(), "xel://" + AccountUid());
  }
  ASSERT_NO_FATAL_FAILURE(StartPreparing());
  ChessUI* hud = Board().UI();
  std::int32_t hero = 0;
  auto held = [&](std::uint8_t stars) {
    return std::ranges::count_if(OwnCards(),
                                 [&](const ChessCard& c) { return c.HeroId == hero && c.Stars == stars; });
  };
  bool foretold = false;
  for (int round = 0; round < 12 && (hero == 0 || held(2) == 0); ++round) {
    ASSERT_TRUE(Steps([&] { return State() == RoomState::Preparing && !Me().Shop.empty(); }));
    ASSERT_NO_FATAL_FAILURE(AwaitRoundOpening());
    ASSERT_NO_FATAL_FAILURE(ToggleShop(true));
    // The hero with the most offers in the first shop is the one collected.
    if (hero == 0) {
      std::map<std::int32_t, int> offers;
      for (const auto& offer : Me().Shop)
        if (offer.HeroId != 0) ++offers[offer.HeroId];
      hero = std::ranges::max_element(offers, {}, [](const auto& e) { return e.second; })->first;
    }
    for (bool bought = true; bought && held(2) == 0;) {
      bought = false;
      for (std::size_t slot = 0; slot < Me().Shop.size() && held(2) == 0; ++slot) {
        if (Me().Shop[slot].HeroId != hero || !Controller().CanBuy(static_cast<std::int32_t>(slot))) continue;
        const bool completes = held(1) == 2;
        if (completes) {
          EXPECT_TRUE(hud->Shop()->_cards[slot]->_canStackHeroRoot->ActiveInHierarchy())
              << "the offer that completes three is marked";
          foretold = true;
        }
        const std::size_t before = OwnCards().size();
        auto answered = [&] { return OwnCards().size() != before || held(2) > 0; };
        ASSERT_NO_FATAL_FAILURE(BuyByTap(slot, answered));
        ASSERT_TRUE(answered()) << "the server's cards follow the buy";
        EXPECT_EQ(OwnCards().size(), completes ? before - 1 : before + 1);
        bought = true;
      }
      // No offer of the hero left: a new deal while the money covers one and a card besides.
      if (!bought && held(2) == 0 && Me().Money >= Me().ShopRefreshCost + 2) {
        const std::int16_t money = Me().Money;
        ASSERT_NO_FATAL_FAILURE(ChooseOfferedBonus());
        Press(Captioned(hud->Shop()->OwnerNode(), "Reroll"));
        ASSERT_TRUE(Await([&] { return !Controller().RerollPending() && Me().Money < money; }, 10));
        bought = true;
      }
    }
    if (held(2) > 0) break;
    const std::int32_t current = Controller().CurrentSnapshot()->State.Round;
    ASSERT_TRUE(Steps([&] {
      return Controller().CurrentSnapshot()->State.Round > current && State() == RoomState::Preparing;
    }));
  }
  ASSERT_EQ(held(2), 1) << "three of hero " << hero << " make one card of two stars";
  EXPECT_EQ(held(1), 0);
  EXPECT_TRUE(foretold);

  // The players list, opened from its button, shows the own row's card with its two stars.
  ASSERT_NO_FATAL_FAILURE(ToggleShop(false));
  Press(*hud->BottomButtonsPanel()->_usersGlowRoot->Parent()->GetComponentInChildren<platform::Button>());
  ASSERT_TRUE(Await([&] { return hud->UsersVisible(); }, 5));
  int twoStars = 0;
  for (const auto& row : hud->_userRoots) {
    if (!row || !row->OwnerNode().ActiveInHierarchy() || !row->_ownBackground->ActiveSelf()) continue;
    for (const auto& cell : row->_userCards) {
      if (!cell || !cell->_root->ActiveInHierarchy()) continue;
      int stars = 0;
      for (const auto& star : cell->_starRoots) stars += star && star->ActiveSelf() ? 1 : 0;
      if (stars == 2) ++twoStars;
    }
  }
  EXPECT_EQ(twoStars, 1) << "the own row shows the card of two stars";
  // Each row says what its figures count, each caption over its figure, where icons stood beside bare
  // numbers.
  ASSERT_TRUE(Still());
  for (const auto& row : hud->_userRoots) {
    if (!row || !row->OwnerNode().ActiveInHierarchy()) continue;
    for (const auto& [caption, figure] :
         {std::pair{"Health", row->_userValue.Get()}, std::pair{"Level", row->_userLevel.Get()},
          std::pair{"Coins", row->_userCoins.Get()}, std::pair{"Worth", row->_userCost.Get()}}) {
      ASSERT_NE(figure, nullptr);
      EXPECT_TRUE(testing::CaptionedOver(row->OwnerNode(), caption, figure->OwnerNode(), 8))
          << row->_userTitle->Text() << "'s " << caption << " is captioned";
    }
  }
  Save("chess_players_wide");
  // Every player's row shows his portrait: the player's picture and the bots' chosen avatars.
  EXPECT_EQ(PortraitsDrawn(*hud->_userList, "Portrait"), 8);
  EXPECT_EQ(PortraitPicturesDrawn(*hud->_userList, "Portrait"), 1) << "the player's own picture";
}

// A buy the money does not cover: the shop's offer does nothing when tapped, and the same buy sent
// past the shop is refused by the server, which leaves the money, the offers and the cards as they
// stood; the player stays in the match.
TEST_F(ChessMatchPlay, ABuyTheMoneyDoesNotCoverIsRefusedAndNothingChanges) {
  ASSERT_NO_FATAL_FAILURE(StartPreparing());
  ASSERT_NO_FATAL_FAILURE(AwaitRoundOpening());
  ASSERT_NO_FATAL_FAILURE(ToggleShop(true));
  // The offers bought by taps, the cheapest first, until one is out of reach.
  auto outOfReach = [&]() -> std::optional<std::size_t> {
    for (std::size_t slot = 0; slot < Me().Shop.size(); ++slot)
      if (Me().Shop[slot].HeroId != 0 && Me().Shop[slot].Price > Me().Money) return slot;
    return std::nullopt;
  };
  for (int round = 0; round < 6 && !outOfReach(); ++round) {
    while (!outOfReach()) {
      std::optional<std::size_t> cheapest;
      for (std::size_t slot = 0; slot < Me().Shop.size(); ++slot)
        if (Controller().CanBuy(static_cast<std::int32_t>(slot)) &&
            (!cheapest || Me().Shop[slot].Price < Me().Shop[*cheapest].Price))
          cheapest = slot;
      if (!cheapest) break;
      const std::int16_t money = Me().Money;
      const std::size_t cards = OwnCards().size();
      // The game takes the price and empties the offer at the tap, and the card comes with the
      // server's answer: the buy counts once that answer is in, so that the state the refusal is
      // checked against below has no answer still on its way.
      auto bought = [&] {
        return Me().Money < money && Me().Shop[*cheapest].HeroId == 0 && OwnCards().size() != cards;
      };
      ASSERT_NO_FATAL_FAILURE(BuyByTap(*cheapest, bought));
      ASSERT_TRUE(bought()) << "the offer tapped is bought";
    }
    if (outOfReach()) break;
    // Everything bought: the next round deals again.
    const std::int32_t current = Controller().CurrentSnapshot()->State.Round;
    ASSERT_TRUE(Steps([&] {
      return Controller().CurrentSnapshot()->State.Round > current && State() == RoomState::Preparing;
    }));
    ASSERT_NO_FATAL_FAILURE(AwaitRoundOpening());
    ASSERT_NO_FATAL_FAILURE(ToggleShop(true));
  }
  const std::optional<std::size_t> slot = outOfReach();
  ASSERT_TRUE(slot.has_value()) << "an offer the money does not cover";
  const ClientSnapshot before = Me();
  const std::string coins = Coins();

  ASSERT_NO_FATAL_FAILURE(ChooseOfferedBonus());
  Press(Offer(*slot));
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Me().Money, before.Money) << "the shop does not buy what the money does not cover";

  // The same buy sent past the shop.
  auto* socket = container->Resolve<model::chess::IChessNetworking>();
  // Kept by the subscription, which outlives the test's own frame.
  auto refusals = std::make_shared<std::vector<model::chess::ChessErrorType>>();
  socket->OnChessResponseError.Subscribe(generic::Handler<model::chess::ChessErrorDTO>::Closure(
      [refusals](model::chess::ChessErrorDTO error) { refusals->push_back(error.Type); }));
  socket->SendBuyCard(static_cast<int>(*slot));
  ASSERT_TRUE(Await([&] { return !refusals->empty(); }, 10)) << "the server answers";
  EXPECT_EQ(refusals->front(), model::chess::ChessErrorType::InvalidArguments);
  // A lock sent after the refused buy is answered on the same connection: the refusal closed nothing.
  socket->SendLockCards();
  ASSERT_TRUE(Await([&] { return Me().ShopIsLocked != before.ShopIsLocked; }, 10))
      << "the server answers what follows the refusal";
  EXPECT_TRUE(Controller().Connected()) << "the player stays";
  EXPECT_FALSE(Controller().PrepareToExit());
  EXPECT_EQ(Me().Money, before.Money);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Me().Shop[*slot].HeroId, before.Shop[*slot].HeroId) << "the offer stays";
  EXPECT_EQ(OwnCards().size(), (before.FieldCards() ? before.FieldCards()->size() : 0) +
                                   (before.ReserveCards() ? before.ReserveCards()->size() : 0));
  EXPECT_TRUE(Board().UI()->OwnerNode().ActiveInHierarchy());
  for (auto* label : game->Host().GetWorld().FindObjectsOfType<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy())
      EXPECT_EQ(label->Text().find("No connection"), std::string_view::npos) << "no popup ends the match";
}

// The match's socket cut while the player prepares: the server hands the seat to another connection
// with the same ticket, closing the game's, and the game reconnects within its three seconds to the
// same board and money, taking the seat back.
TEST_F(ChessMatchPlay, ASocketCutWhilePreparingReconnectsToTheSameBoardAndMoney) {
  ASSERT_NO_FATAL_FAILURE(StartPreparing());
  Press(Offer(0));
  ASSERT_TRUE(Await([&] { return OwnCards().size() == 1; }, 10));
  ASSERT_NO_FATAL_FAILURE(ToggleShop(false));
  const std::vector<ChessCard> cards = OwnCards();
  const std::int16_t money = Me().Money;
  const std::string coins = Coins();
  ASSERT_EQ(Controller().Connections(), 1);
  ASSERT_TRUE(Controller().Token() && Controller().Token()->ConnectId);
  const auto secret = model::chess::Guid::Parse(*Controller().Token()->ConnectId);

  auto* socket = container->Resolve<model::chess::IChessNetworking>();
  auto snapshots = std::make_shared<int>(0);
  socket->OnChessResponseSnapshot.Subscribe(generic::Handler<model::chess::RoomSnapshot>::Closure(
      [snapshots](model::chess::RoomSnapshot) { ++*snapshots; }));
  std::atomic<bool> opened{false};
  std::atomic<bool> closed{false};
  platform::WebSocket intruder(game->Runtime().Server()->MatchAddress(),
                               {.opened = [&] { opened = true; },
                                .binary = [](std::vector<std::uint8_t>) {},
                                .closed = [&](int, std::string) { closed = true; }});
  ASSERT_TRUE(Await([&] { return opened.load(); }, 10));
  intruder.Send(model::chess::EncodeFrame(model::chess::ChessClientCommandType::Connect,
                                          model::chess::ConnectPayload(secret)));
  ASSERT_TRUE(Await([&] { return Controller().Connections() == 2; }, 10)) << "the game connects again";
  ASSERT_TRUE(Await([&] { return closed.load(); }, 10)) << "and takes its seat back";
  ASSERT_TRUE(Await([&] { return *snapshots > 0; }, 5)) << "the server sends the room again";
  ASSERT_TRUE(Answered());
  EXPECT_TRUE(Controller().Connected());
  EXPECT_FALSE(Controller().PrepareToExit()) << "the reconnect came within its time";
  EXPECT_EQ(State(), RoomState::Preparing);
  EXPECT_EQ(Me().Money, money);
  EXPECT_EQ(Coins(), coins);
  const std::vector<ChessCard> again = OwnCards();
  ASSERT_EQ(again.size(), cards.size());
  for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_TRUE(again[i].Equals(cards[i])) << "card " << i;
  EXPECT_NE(Board().PlacedCard(cards.front().Id), nullptr) << "the card stands on the board";
}

// A match played to its end, its place shown, and the game and its server closed before anything
// asked for the match's results: after the restart the place stands in the history and the rating
// the lobby shows is the one the place gave, where the match stayed unrecorded across restarts.
TEST_F(ChessMatchPlay, AMatchsPlaceShownBeforeARestartIsRecordedAfterIt) {
  ASSERT_NO_FATAL_FAILURE(StartMatch());
  ASSERT_TRUE(Await([&] { return State() == RoomState::Preparing && !Me().Shop.empty(); }, 30));
  ASSERT_TRUE(Steps(
      [&] {
        ChooseOfferedBonus();
        return Controller().ResultShown();
      },
      600));
  const int place = Me().Position;
  ASSERT_GE(place, 1);
  // The bots play the match out on the server's clock.
  game->ServerClock().Advance(generic::TimeSpan::FromHours(3));
  Frames(30);
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  std::int64_t position = -1, rating = -1;
  std::string state;
  {
    auto db = Server();
    auto read = db.Prepare(
        "SELECT u.position, u.new_rating, m.state FROM chess_room_users u"
        " JOIN chess_matches m ON m.room_id = u.room_id");
    ASSERT_TRUE(read.Step());
    position = read.Int(0);
    rating = read.Int(1);
    state = read.Text(2);
  }
  EXPECT_EQ(state, "finished");
  EXPECT_EQ(position, place - 1) << "the place shown is the place kept";
  const model::ChessScore& shown = container->Resolve<model::IUserProfile>()->CurrentPlayer().ChessRank;
  EXPECT_GT(shown.Rank, 0) << "the game knows the player's standing";
  EXPECT_EQ(shown.Points, rating);
}

}  // namespace
}  // namespace orvik::app::testing
