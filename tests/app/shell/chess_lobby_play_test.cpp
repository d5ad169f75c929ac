// The autochess lobby played through taps against the local server: the HUD's shortcut opens it, the
// random queue seats the player with bots and the match connects; a private room is created for a
// ticket, shows its key to its owner, waits for a second player and is begun by its owner, which
// takes the ticket on both sides; a second game joins a private room by its key, and both continue
// into the same match after a restart; a squad chosen in the lobby comes back after a restart; a random
// match is continued after a restart of the game; the history lists a finished match and opens its
// final standings; the profile counts a won match; the squad editor saves a squad that a restart
// keeps; the standings show the player's own row and open his profile; the rules, the season's notes
// and the catalogues of alliances and items open from the lobby's buttons.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/content/game_content.h"
#include "app/shell/caption_check.h"
#include "app/shell/card_details_check.h"
#include "app/shell/drawn_marks_check.h"
#include "app/shell/drawn_text.h"
#include "app/shell/list_place_check.h"
#include "app/shell/paging_mark_check.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "app/shell/readable_text_check.h"
#include "app/shell/screen_place_check.h"
#include "app/shell/slot_spread_check.h"
#include "app/shell/veil_check.h"
#include "app/support/refused_routes.h"
#include "app/support/startup_fixture.h"
#include "config/battler/battler_config.h"
#include "config/chess/chess_config.h"
#include "config/chess/chess_entries.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "features/autochess/controller/chess_battle_controller.h"
#include "features/autochess/history/chess_history_view.h"
#include "features/autochess/hud/chess_catalogue_panels.h"
#include "features/autochess/hud/chess_inactive_panel.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/hud/chess_user.h"
#include "features/autochess/hud/chess_wait_user.h"
#include "features/autochess/lobby/chess_ratings_panel.h"
#include "features/autochess/lobby/chess_ui_view.h"
#include "features/autochess/profile/chess_profile_view.h"
#include "features/autochess/scene/chess_scene_controller.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/heroes/battle_card/hero_sharing_row.h"
#include "features/heroes/hero_cells.h"
#include "features/ratings/weekly_ratings_ui_item.h"
#include "framework/events/notifier.h"
#include "generic/numbers/quad.h"
#include "gui/sprites/image_bind.h"
#include "gui/sprites/sprite_manager.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/battler/decks_profile.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_data.h"
#include "model/loot/loot_helper.h"
#include "model/networking/chess_requests.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "net/session/online_controller.h"
#include "panel_fit_check.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/input/input_events.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/recycling_list.h"
#include "ui/battler/bonus_items.h"
#include "ui/battler/bonus_menus.h"
#include "ui/battler/rating_panel.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/loaded_list/loaded_ui_list.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager.h"

namespace orvik::app {
namespace {

using model::ViewType;

constexpr std::int32_t Ticket = 51;
// The account of a second player who joins a private room.
constexpr const char* SecondPlayer = "aa11bb22-cc33-4d44-8e55-ff6677889900";
constexpr const char* SecondName = "Edda Thornquist";

class ChessLobbyPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  generic::Quad Held(std::int32_t id) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), id);
  }
  platform::Node& Lobby() { return ViewNode(ViewType::Chess); }
  // The screen over the field, named after the layout, with the checks every saved screen is held to.
  void SaveRender(const std::string& name) { Save(name + (GetParam() ? "_wide" : "_tall")); }
  features::autochess::IChessBattleController* Match() {
    return container->Resolve<features::autochess::IChessBattleController>();
  }
  // The player's account, made at a first start, brought to level 120 while the game is stopped, as a
  // player past level 80 who may play autochess.
  void PastLevelEighty() {
    ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(120));
  }
  // The same player holding `tickets` of the private rooms, his game started at the lobby.
  void AtTheLobby(std::int64_t tickets = 0) {
    ASSERT_NO_FATAL_FAILURE(PastLevelEighty());
    if (tickets > 0) ASSERT_NO_FATAL_FAILURE(GrantItem(Ticket, tickets));
    ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
  }
  // The lobby through the HUD's shortcut list, as a player past level 80 finds it. The session's answers
  // can still add shortcuts ahead of this one while the list stands open, which moves its button: a tap
  // is aimed where the button stands in the frame it is made, and made again, as a player would, when
  // the lobby did not come.
  void OpenLobby() {
    for (int tap = 0; tap < 5 && !ViewActive(ViewType::Chess); ++tap) {
      ui::LeftButton* button = ShowShortcut(ui::ShortcutButtonType::Chess);
      ASSERT_NE(button, nullptr);
      if (!TapWhereItStands(button->OwnerNode())) continue;
      (void)Await([&] { return ViewActive(ViewType::Chess); }, 5);
    }
    ASSERT_TRUE(ViewActive(ViewType::Chess)) << "the lobby opens from its shortcut";
    ASSERT_TRUE(Still());
  }
  // Taps the middle of a node where it stands once nothing lies over it there; false when something
  // still covers it after a while, or when the node is destroyed while the tap waits for it.
  bool TapWhereItStands(platform::Node& target) {
    const generic::Ref<platform::Node> node(&target);
    const std::string path = target.Path();
    glm::vec2 point{};
    const bool reachable = Await(
        [&] {
          if (!node) return true;
          point = platform::RectTransform::Of(*node).WorldBounds().Center();
          for (auto* hit = game->Host().Canvases().Raycast(point); hit != nullptr; hit = hit->Parent())
            if (hit == node.Get()) return true;
          return false;
        },
        10);
    if (!node) {
      ADD_FAILURE() << path << " was destroyed before the tap could reach it";
      return false;
    }
    if (!reachable) {
      auto* top = game->Host().Canvases().Raycast(point);
      ADD_FAILURE() << path << " is covered by " << (top ? top->Path() : std::string("nothing"));
      return false;
    }
    game->Host().Tap(point);
    Frames(3);
    return true;
  }
  static platform::Rect Bounds(platform::Node& node) {
    return platform::RectTransform::Of(node).WorldBounds();
  }
  // How many columns the nodes stand in, told apart by where they begin.
  static std::size_t ColumnsOf(const std::vector<platform::Node*>& nodes) {
    std::vector<float> columns;
    for (auto* node : nodes) {
      const float x = Bounds(*node).x;
      if (std::none_of(columns.begin(), columns.end(), [&](float at) { return std::abs(at - x) < 2; }))
        columns.push_back(x);
    }
    return columns.size();
  }
  // How far apart the darkest and the brightest pixel of a place on the screen are (red, green and blue
  // summed): a flat ground gives none, a button drawn there its border and caption.
  int ContrastWithin(platform::Rect place) {
    const platform::Image frame = Drawn();
    int least = 3 * 255, most = 0;
    const int top = frame.Height() - static_cast<int>(place.Top());
    for (int y = std::max(top, 0); y < std::min(top + static_cast<int>(place.height), frame.Height()); ++y) {
      for (int x = std::max(static_cast<int>(place.x), 0);
           x < std::min(static_cast<int>(place.Right()), frame.Width()); ++x) {
        const platform::Rgba8 p = frame.At(x, y);
        least = std::min(least, p.r + p.g + p.b);
        most = std::max(most, p.r + p.g + p.b);
      }
    }
    return most - least;
  }
  // The lobby's button of that name on screen, whether it can be pressed or not.
  platform::Button* Find(std::string_view name) {
    for (auto* button : Lobby().GetComponentsInChildren<platform::Button>())
      if (button->OwnerNode().Name() == name) return button;
    return nullptr;
  }
  bool Shown(std::string_view name) { return Find(name) != nullptr; }
  // The game started and the match history opened by the lobby's button, as the player opens it.
  void OpenTheHistory() {
    ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(Await([&] { return Shown("_mainHistoryButton"); }, 10));
    Press(One(Lobby(), "_mainHistoryButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ChessHistory); }, 10)) << "the history opens";
  }
  // A ranked match that the player finished, as the server records one: its room, when it began (it
  // lasted half an hour), the player's seat in it with his place, his rating before and after and the
  // rating's period, and every seat's record at its end.
  struct FinishedMatch {
    std::string room;
    std::string seat;
    std::int64_t start = 639000000000000000;
    int position = 0;
    int rating = 1500;
    int newRating = 1500;
    int period = 1;
    std::string users = "[]";
  };
  void StoreAFinishedMatch(local_server::Database& db, const FinishedMatch& match) {
    db.Prepare(
          "INSERT INTO chess_matches (room_id, private, seed, created_at, finished_at, state, users)"
          " VALUES (?, 0, '7', ?, ?, 'finished', ?)")
        .Bind(1, match.room)
        .Bind(2, match.start)
        .Bind(3, match.start + 18000000000LL)
        .Bind(4, match.users)
        .Run();
    db.Prepare(
          "INSERT INTO chess_room_users (id, room_id, account, token, seat, created_at, position, rating,"
          " new_rating, period) VALUES (?, ?, ?, '', 0, ?, ?, ?, ?, ?)")
        .Bind(1, match.seat)
        .Bind(2, match.room)
        .Bind(3, AccountUid())
        .Bind(4, match.start)
        .Bind(5, match.position)
        .Bind(6, match.rating)
        .Bind(7, match.newRating)
        .Bind(8, match.period)
        .Run();
  }
  features::autochess::ChessUIView* LobbyView() {
    return dynamic_cast<features::autochess::ChessUIView*>(screens->GetView(ViewType::Chess));
  }
  // The lobby's dialog that holds the node of that name, drawn as large across the wide screen as the
  // lobby is: at least that share of the screen's width in each layout.
  void ExpectADialogOf(std::string_view name, float wideShare, float tallShare) {
    platform::Button* button = Find(name);
    ASSERT_NE(button, nullptr) << name;
    platform::Node* dialog = button->OwnerNode().Parent();
    while (dialog != nullptr && dialog->GetComponent<platform::SizeFitter>() == nullptr)
      dialog = dialog->Parent();
    ASSERT_NE(dialog, nullptr) << name << " stands in a dialog";
    const float share = Bounds(*dialog).width / Bounds(Lobby()).width;
    EXPECT_GT(share, GetParam() ? wideShare : tallShare)
        << name << "'s dialog takes " << share << " of the width";
  }
  // The squad's place i, from 0, in the lobby's strip.
  platform::Node* SquadSlot(int i) { return testing::NodeNamed(Lobby(), fmt::format("_slot{}", i + 1)); }
  // The place i of the strip shows an empty frame that says it is free: the dim mark of a hero to add
  // in it and "Free place" under it, no portrait, no hero's frame and no hero's name.
  void ExpectAnEmptyPlace(int i) {
    platform::Node* slot = SquadSlot(i);
    ASSERT_NE(slot, nullptr) << i;
    std::vector<std::string> drawn;
    for (auto* image : slot->GetComponentsInChildren<platform::CanvasImage>())
      if (image->OwnerNode().ActiveInHierarchy()) drawn.push_back(image->OwnerNode().Name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"SlotFrame", "FreeMark"}))
        << "place " << i << " draws its empty frame and the mark of a free place";
    auto* name = testing::NodeNamed(*slot, "Name")->GetComponent<platform::Label>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text(), "") << "place " << i << " names no hero";
    bool said = false;
    for (auto* label : slot->GetComponentsInChildren<platform::Label>())
      said = said || (label->OwnerNode().ActiveInHierarchy() && label->Text() == "Free place");
    EXPECT_TRUE(said) << "place " << i << " says it is free";
  }
  // A filled place of the strip says nothing of a free place.
  void ExpectNoFreePlaceSaid(int i) {
    platform::Node* slot = SquadSlot(i);
    ASSERT_NE(slot, nullptr) << i;
    for (auto* label : slot->GetComponentsInChildren<platform::Label>())
      EXPECT_FALSE(label->OwnerNode().ActiveInHierarchy() && label->Text() == "Free place") << "place " << i;
  }
  // A hero of the player's on the server, as the hero screens would have hired him.
  void HireOnServer(std::int32_t heroId) { (void)PutHero(heroId, 100); }
  // The first card of the squad editor's list that may still be taken.
  platform::Node* FreeCard(features::battler::BattlerCardsPanel& cards) {
    for (auto* row : cards.OwnerNode().GetComponentsInChildren<features::heroes::HeroSharingRow>()) {
      if (!row->OwnerNode().ActiveInHierarchy()) continue;
      for (std::size_t i = 0; i < row->Cards().size() && i < row->_items.size(); ++i)
        if (!row->Cards()[i].Grayscale && row->_items[i]) return &row->_items[i]->OwnerNode();
    }
    return nullptr;
  }
  // Whether a tap at the fight's tap button reaches it.
  bool FightReachable() {
    for (auto* button : game->Host().GetWorld().FindObjectsOfType<ui::InvisibleButton>()) {
      const glm::vec2 centre = platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center();
      for (auto* hit = game->Host().Canvases().Raycast(centre); hit != nullptr; hit = hit->Parent())
        if (hit == &button->OwnerNode()) return true;
    }
    return false;
  }
  // A second player, who made his profile as SecondName, joins the room by its key straight in the
  // server's store.
  void JoinAsSecondPlayer(const std::string& key) {
    auto db = Server();
    testing::StorePlayer(db, SecondPlayer, SecondName);
    auto room = db.Prepare("SELECT id FROM chess_private_rooms WHERE room_key = ?");
    room.Bind(1, key);
    ASSERT_TRUE(room.Step()) << key;
    db.Prepare(
          "INSERT INTO chess_private_members (token, room, account, seat, spectator)"
          " VALUES ('6f1c2a90-3b7e-4d2a-9c41-8e5b7a0d2c11', ?, ?, 2, 0)")
        .Bind(1, room.Text(0))
        .Bind(2, std::string(SecondPlayer))
        .Run();
  }
};

TEST_P(ChessLobbyPlay, TheRandomQueueSeatsThePlayerAndTheMatchConnects) {
  ASSERT_NO_FATAL_FAILURE(AtTheLobby());
  ASSERT_TRUE(Await([&] { return Shown("_playRandomButton"); }, 10)) << "no token: the play buttons";
  EXPECT_TRUE(Shown("_playPrivateButton"));
  EXPECT_FALSE(Shown("_playContinueButton"));
  SaveRender("chess_lobby");
  {
    // The player's rating says what it counts, "Rating" over its figure, where a lone 0 stood at the end
    // of his name's row.
    platform::Node* score = testing::NodeNamed(Lobby(), "_score");
    ASSERT_NE(score, nullptr);
    const platform::Rect figure = Bounds(*score);
    bool captioned = false;
    for (auto* label : Lobby().GetComponentsInChildren<platform::Label>()) {
      if (label->Text() != "Rating" || !label->OwnerNode().ActiveInHierarchy()) continue;
      const platform::Rect caption = Bounds(label->OwnerNode());
      captioned = captioned || (caption.y >= figure.Top() - 2 && caption.y <= figure.Top() + 20 &&
                                caption.x < figure.Right() && figure.x < caption.Right());
    }
    EXPECT_TRUE(captioned) << "the rating's caption stands over it";
  }
  {
    // The player and his squad beside the ways into the game across the wide screen, above them in the
    // tall one.
    const platform::Rect screen = Bounds(Lobby());
    platform::Node* squadNode = Lobby().Find("_main/_squadColumn");
    platform::Node* playNode = Lobby().Find("_main/_playColumn");
    ASSERT_TRUE(squadNode != nullptr && playNode != nullptr);
    const platform::Rect squad = Bounds(*squadNode), play = Bounds(*playNode);
    const platform::Rect random = Bounds(Find("_playRandomButton")->OwnerNode());
    EXPECT_GE(random.x, play.x);
    EXPECT_LE(random.Right(), play.Right());
    if (GetParam()) {
      EXPECT_GE(play.x, squad.Right()) << "the play column stands beside the squad";
      EXPECT_NEAR(play.y, squad.y, 2);
      EXPECT_NEAR(play.height, squad.height, 2);
      // The lobby stands over the middle of the wide screen, clear of its tab columns.
      platform::Node* mainNode = Lobby().Find("_main");
      ASSERT_NE(mainNode, nullptr);
      EXPECT_GT(play.Right() - squad.x, Bounds(*mainNode).width * 0.9F) << "the two take the lobby's width";
    } else {
      EXPECT_LE(play.Top(), squad.y + 1) << "the play column stands under the squad";
      EXPECT_NEAR(play.x, squad.x, 2);
      EXPECT_NEAR(play.width, squad.width, 2);
    }
    // The squad's six places stand three a line between its tabs and its editor's button, drawn large
    // and spread over the height between the two, where a line of six small places stood in the middle
    // of empty bands.
    std::vector<platform::Node*> slotNodes;
    std::vector<platform::Rect> slots;
    for (int i = 0; i < 6; ++i) {
      platform::Node* slot = SquadSlot(i);
      ASSERT_NE(slot, nullptr) << i;
      slotNodes.push_back(slot);
      slots.push_back(Bounds(*slot));
    }
    const platform::Rect tabs = Bounds(One(Lobby(), "_preset2").OwnerNode());
    const platform::Rect edit = Bounds(Find("_mainEditCardsButton")->OwnerNode());
    EXPECT_EQ(ColumnsOf(slotNodes), 3U);
    testing::ExpectTheSlotsSpreadBetween(tabs, edit, slots, "the editor's button");
    EXPECT_GT(Bounds(*testing::NodeNamed(*slotNodes[0], "SlotFrame")).height, screen.height * 0.09F)
        << "the places are drawn large";
    for (const platform::Rect& slot : slots) {
      EXPECT_GE(slot.x, squad.x - 1) << "the places stand in the squad's column";
      EXPECT_LE(slot.Right(), squad.Right() + 1);
      EXPECT_LE(slot.Top(), tabs.y + 1) << "the places stand under the squad's tabs";
      EXPECT_GE(slot.y, edit.Top() - 1) << "the places stand over the editor's button";
    }
    // The game's notes, the lobby's pages and the play buttons stand in the play column, the pages
    // between the notes and the buttons: three a line in the tall layout, two a line drawn about as
    // tall as the play button across the wide screen, in the middle of the height between.
    platform::Node* notesNode = Lobby().Find("_main/_playColumn/_descriptionBox");
    ASSERT_NE(notesNode, nullptr);
    const platform::Rect notes = Bounds(*notesNode);
    std::vector<platform::Node*> pageNodes;
    float pagesTop = 0, pagesBottom = screen.Top();
    for (const char* name : {"_mainRatingsButton", "_mainHistoryButton", "_mainRulesButton",
                             "_mainInfoButton", "_mainAlliancesButton", "_mainItemsButton"}) {
      platform::Button* button = Find(name);
      ASSERT_NE(button, nullptr) << name;
      pageNodes.push_back(&button->OwnerNode());
      const platform::Rect page = Bounds(button->OwnerNode());
      EXPECT_GE(page.x, play.x - 1) << name;
      EXPECT_LE(page.Right(), play.Right() + 1) << name;
      EXPECT_LE(page.Top(), notes.y + 1) << name << " stands under the game's notes";
      EXPECT_GE(page.y, random.Top() - 1) << name << " stands over the play buttons";
      if (GetParam()) EXPECT_GT(page.height, random.height * 0.8F) << name << " is drawn large";
      pagesTop = std::max(pagesTop, page.Top());
      pagesBottom = std::min(pagesBottom, page.y);
    }
    EXPECT_EQ(ColumnsOf(pageNodes), GetParam() ? 2U : 3U);
    if (GetParam()) {
      EXPECT_GT(Bounds(*testing::NodeNamed(*slotNodes[0], "SlotFrame")).height, screen.height * 0.14F)
          << "the places are drawn large across the wide screen";
      EXPECT_NEAR(notes.Top(), Bounds(squadNode->Child(0)).Top(), 2)
          << "the game's notes stand beside the player at the top";
      EXPECT_LT(notes.y - pagesTop, screen.height * 0.12F) << "no empty band over the pages";
      EXPECT_LT(pagesBottom - random.Top(), screen.height * 0.12F) << "no empty band under the pages";
      EXPECT_NEAR(notes.y - pagesTop, pagesBottom - random.Top(), screen.height * 0.03F)
          << "the pages stand in the middle of the height between the notes and the play buttons";
    }
    // A new player's squad holds no hero: each place is an empty frame that says it is free.
    for (int i = 0; i < 6; ++i) ExpectAnEmptyPlace(i);
  }

  Press(One(Lobby(), "_playRandomButton"));
  // A queue match is rated: while it connects, its cover tells the rating at stake by place.
  auto hint = [&]() -> platform::Node* {
    for (auto* label : game->Host().GetWorld().FindObjectsOfType<platform::Label>())
      if (label->OwnerNode().Name() == "_ratingHint1Text" && label->OwnerNode().ActiveInHierarchy())
        return &label->OwnerNode();
    return nullptr;
  };
  ASSERT_TRUE(Await([&] { return hint() != nullptr; }, 40)) << "the rating hint shows";
  EXPECT_EQ(hint()->GetComponent<platform::Label>()->Text(), "+40");
  SaveRender("chess_match_connecting");
  // The cover shows the hall's floor, its ring round the waiting swords, where it was a black screen
  // with the swords, the state and the ratings low in it under an empty band; the three stand in the
  // middle of the screen's height.
  {
    platform::Node* inactive = hint();
    while (inactive != nullptr && inactive->Name() != "_inactive") inactive = inactive->Parent();
    ASSERT_NE(inactive, nullptr);
    platform::Node* cover = testing::NodeNamed(*inactive, "_hideCover");
    ASSERT_NE(cover, nullptr);
    bool floorDrawn = false;
    for (auto* image : cover->GetComponentsInChildren<platform::CanvasImage>())
      floorDrawn |= image->OwnerNode().ActiveInHierarchy() && image->SpriteName() == "chess_floor";
    EXPECT_TRUE(floorDrawn) << "the cover draws the hall's floor";
    const platform::Rect screen = Bounds(*inactive);
    const platform::Rect swords = Bounds(*testing::NodeNamed(*inactive, "_waitRoot"));
    const platform::Rect stake = Bounds(*testing::NodeNamed(*inactive, "_ratingsHint"));
    const float over = screen.Top() - swords.Top(), under = stake.y - screen.y;
    EXPECT_NEAR(over, under, screen.height * 0.04F)
        << "the swords, the state and the ratings stand in the middle of the screen's height";
  }
  ASSERT_TRUE(Await([&] { return Match()->Connected(); }, 40)) << "the token's match connects";
  EXPECT_TRUE(container->Resolve<model::INetworkingChessRequests>()->ChessTokenId().has_value());
  // The wait ended when the match took it over: its panel is gone from under the match, and with it
  // its hold on the front of the game's popups, where it stayed the opened popup for the whole match.
  EXPECT_FALSE(LobbyView()->WaitPanelVisible()) << "the wait panel went with the wait";
  EXPECT_NE(container->Resolve<ui::IPopupManager>()->OpenedPopup(), LobbyView()->WaitRoot())
      << "the wait holds no popups back under the match";
}

// A seat found with no match server to reach says so over the lobby, where the message waited unseen
// behind the wait panel, which stood on with its players and nothing to wait for.
TEST_P(ChessLobbyPlay, ASeatWithNoMatchServerToReachSaysSoOverTheLobby) {
  ASSERT_NO_FATAL_FAILURE(PastLevelEighty());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  // The address is the process's own; the tests after this one find it as it was.
  struct Restore {
    std::optional<std::string> url = GameBootstrapConfig().Chess.BackendUrl;
    ~Restore() { GameBootstrapConfig().Chess.BackendUrl = url; }
  } restore;
  GameBootstrapConfig().Chess.BackendUrl = "";
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  ASSERT_TRUE(Await([&] { return Shown("_playRandomButton"); }, 10));
  Press(One(Lobby(), "_playRandomButton"));
  auto* popups = container->Resolve<ui::IPopupManager>();
  auto message = [&] { return dynamic_cast<ui::MessagePopup*>(popups->OpenedPopup()); };
  ASSERT_TRUE(Await([&] { return message() != nullptr; }, 40)) << "the player is told";
  EXPECT_TRUE(ui::ScreenManager::IsActive()) << "the game did not switch to a match";
  EXPECT_FALSE(LobbyView()->WaitPanelVisible());
  EXPECT_TRUE(Shown("_playContinueButton")) << "the seat is there to continue";
  bool told = false;
  for (auto* label : message()->OwnerNode().GetComponentsInChildren<platform::Label>())
    told = told || (label->OwnerNode().ActiveInHierarchy() &&
                    label->Text() == "No connection. Check your internet and try again.");
  EXPECT_TRUE(told) << "the message says what is wrong";
}

TEST_P(ChessLobbyPlay, APrivateRoomIsBegunByItsOwnerForATicket) {
  ASSERT_NO_FATAL_FAILURE(AtTheLobby(1));
  ASSERT_TRUE(Await([&] { return Shown("_playPrivateButton"); }, 10));
  Press(One(Lobby(), "_playPrivateButton"));
  ASSERT_TRUE(Await([&] { return Shown("_ownCreateButton"); }, 5));
  ASSERT_TRUE(Find("_ownCreateButton")->IsInteractable()) << "a ticket is held";
  SaveRender("chess_lobby_private");
  ExpectADialogOf("_ownCreateButton", 0.38F, 0.75F);
  Press(One(Lobby(), "_ownCreateButton"));

  // The owner sees the key and a begin button that waits for a second player.
  std::string key;
  auto keyShown = [&] {
    for (auto* label : Lobby().GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (label->OwnerNode().Name() == "_waitKeyText") key = std::string(label->Text());
    return key.size() == 8;
  };
  ASSERT_TRUE(Await(keyShown, 15)) << key;
  ASSERT_TRUE(Shown("_waitBeginButton"));
  EXPECT_FALSE(Find("_waitBeginButton")->IsInteractable()) << "one player waits";
  EXPECT_FALSE(LobbyView()->OwnPanelVisible()) << "the private room's panel steps aside for the waiting room";
  for (char& c : key) c = static_cast<char>(c - 'A' + 'a');
  // The second player shows his backend picture, the owner his icon.
  {
    auto db = Server();
    testing::StoreAvatar(db, SecondPlayer, std::string("xel://") + SecondPlayer);
  }
  ASSERT_NO_FATAL_FAILURE(JoinAsSecondPlayer(key));
  ASSERT_TRUE(Await([&] { return Find("_waitBeginButton")->IsInteractable(); }, 15)) << "two players wait";
  SaveRender("chess_lobby_wait");
  ExpectADialogOf("_waitCancelButton", 0.7F, 0.85F);
  EXPECT_EQ(testing::PortraitsDrawn(Lobby(), "Portrait"), 2) << "each waiting player shows his portrait";
  EXPECT_EQ(testing::SilhouettesDrawn(Lobby(), "Portrait"), 0) << "none of them the grey silhouette";
  {
    const std::string own = container->Resolve<model::IUserProfile>()->Nickname();
    platform::Node* wait = nullptr;
    for (auto* rect : Lobby().GetComponentsInChildren<platform::RectTransform>())
      if (rect->OwnerNode().Name() == "_waitPanel") wait = &rect->OwnerNode();
    ASSERT_NE(wait, nullptr);
    std::vector<std::string> names;
    for (auto* label : wait->GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && (label->Text() == SecondName || label->Text() == own))
        names.emplace_back(label->Text());
    EXPECT_EQ(names.size(), 2U) << "each waiting player shows the name of his profile";
    EXPECT_NE(std::find(names.begin(), names.end(), SecondName), names.end());
  }
  {
    // The waiting room is as tall as its places, its key and its buttons, and no taller, in either
    // layout: two rows of four places or one of eight.
    const platform::RectTransform* panel = nullptr;
    for (auto* rect : Lobby().GetComponentsInChildren<platform::RectTransform>())
      if (rect->OwnerNode().Name() == "_waitPanel") panel = rect;
    ASSERT_NE(panel, nullptr);
    const float rows = GetParam() ? 1 : 2;
    const float content = 24 + 56 + 20 + rows * 150 + (rows - 1) * 12 + 20 + 64 + 20 + 76 + 30;
    EXPECT_NEAR(panel->Size().y, content, 1) << "the title, the places, the key and the buttons";
  }

  Press(One(Lobby(), "_waitBeginButton"));
  ASSERT_TRUE(Await([&] { return Match()->Connected(); }, 40)) << "the owner's match connects";
  EXPECT_EQ(Held(Ticket), generic::Quad(0)) << "the ticket is taken";
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(Held(Ticket), generic::Quad(0)) << "the server took it too";
}

// A private room created in one game and joined by its key from a second game, another device of
// another player on the same server: the owner's begin is pressable once both wait and takes his one
// ticket, and after a restart each game continues into the same match, the ticket still spent.
// The private room's panel steps aside while its room waits, and a cancelled wait gives it back, as the
// way to try again.
TEST_P(ChessLobbyPlay, APrivateRoomsWaitCancelledGivesBackThePrivateRoomsPanel) {
  ASSERT_NO_FATAL_FAILURE(AtTheLobby(1));
  ASSERT_TRUE(Await([&] { return Shown("_playPrivateButton"); }, 10));
  Press(One(Lobby(), "_playPrivateButton"));
  ASSERT_TRUE(Await([&] { return Shown("_ownCreateButton"); }, 5));
  Press(One(Lobby(), "_ownCreateButton"));
  ASSERT_TRUE(Await([&] { return LobbyView()->WaitPanelVisible() && Shown("_waitCancelButton"); }, 15));
  EXPECT_FALSE(LobbyView()->OwnPanelVisible()) << "the private room's panel steps aside for the waiting room";
  Press(One(Lobby(), "_waitCancelButton"));
  ASSERT_TRUE(Await([&] { return !LobbyView()->WaitPanelVisible(); }, 15)) << "the wait is cancelled";
  EXPECT_TRUE(LobbyView()->OwnPanelVisible()) << "the private room's panel comes back";
}

TEST_P(ChessLobbyPlay, APrivateRoomJoinedByKeyFromASecondGameBeginsTheSameMatchForBoth) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::filesystem::path ownerRoot = root;
  root = testing::HeadlessGame::FreshFolder("guest");
  std::filesystem::create_directory_symlink(ownerRoot / "server", root / "server");
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::filesystem::path guestRoot = root;
  {
    auto db = Server();
    db.Prepare("UPDATE game_progress SET max_reached_level = 120").Run();
  }
  // The owner is the first account.
  ASSERT_NO_FATAL_FAILURE(GrantItem(Ticket, 1));

  // The owner creates the room and reads its key.
  root = ownerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  ASSERT_TRUE(Await([&] { return Shown("_playPrivateButton"); }, 10));
  Press(One(Lobby(), "_playPrivateButton"));
  ASSERT_TRUE(Await([&] { return Shown("_ownCreateButton"); }, 5));
  Press(One(Lobby(), "_ownCreateButton"));
  std::string key;
  ASSERT_TRUE(Await(
      [&] {
        for (auto* label :
             Lobby().GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
          if (label->OwnerNode().Name() == "_waitKeyText") key = std::string(label->Text());
        return key.size() == 8;
      },
      15))
      << key;
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The second player types the key in his own game and waits beside the owner.
  root = guestRoot;
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  ASSERT_TRUE(Await([&] { return Shown("_playPrivateButton"); }, 10));
  Press(One(Lobby(), "_playPrivateButton"));
  ASSERT_TRUE(Await([&] { return Shown("_ownJoinButton"); }, 5));
  platform::InputField* keyInput = nullptr;
  for (auto* field : Lobby().GetComponentsInChildren<platform::InputField>())
    if (field->OwnerNode().Name() == "_joinKeyInput") keyInput = field;
  ASSERT_NE(keyInput, nullptr);
  keyInput->SetText(key);
  Press(One(Lobby(), "_ownJoinButton"));
  auto waiting = [&] {
    int rows = 0;
    for (auto* user : Lobby().GetComponentsInChildren<features::autochess::ChessWaitUser>())
      if (user->_root && user->_root->ActiveInHierarchy()) ++rows;
    return rows;
  };
  ASSERT_TRUE(Await([&] { return waiting() == 2; }, 15)) << "both players wait";
  EXPECT_TRUE(Buttons(Lobby(), "_waitBeginButton").empty()) << "only the owner begins";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The owner continues into his waiting room and begins it for his ticket.
  root = ownerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  ASSERT_TRUE(Await([&] { return Shown("_playContinueButton"); }, 20)) << "the owner's token stands";
  Press(One(Lobby(), "_playContinueButton"));
  ASSERT_TRUE(Await([&] { return waiting() == 2 && Find("_waitBeginButton")->IsInteractable(); }, 20))
      << "two players wait";
  Press(One(Lobby(), "_waitBeginButton"));
  ASSERT_TRUE(Await([&] { return Match()->Connected(); }, 40)) << "the owner's match connects";
  EXPECT_EQ(Held(Ticket), generic::Quad(0)) << "the ticket is taken";
  auto* owned = dynamic_cast<features::autochess::ChessBattleController*>(Match());
  ASSERT_NE(owned, nullptr);
  ASSERT_TRUE(Await([&] { return owned->CurrentSnapshot().has_value(); }, 20));
  const std::string room = owned->CurrentSnapshot()->Id.ToString();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The second player continues into the same match.
  root = guestRoot;
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  ASSERT_TRUE(Await([&] { return Shown("_playContinueButton"); }, 20)) << "the second player's token stands";
  Press(One(Lobby(), "_playContinueButton"));
  ASSERT_TRUE(Await([&] { return Match()->Connected(); }, 40)) << "the second player's match connects";
  auto* joined = dynamic_cast<features::autochess::ChessBattleController*>(Match());
  ASSERT_NE(joined, nullptr);
  ASSERT_TRUE(Await([&] { return joined->CurrentSnapshot().has_value(); }, 20));
  EXPECT_EQ(joined->CurrentSnapshot()->Id.ToString(), room) << "the same match";
  ASSERT_NO_FATAL_FAILURE(Stop());

  root = ownerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(Held(Ticket), generic::Quad(0)) << "the owner's ticket stays spent after a restart";
}

TEST_P(ChessLobbyPlay, ARandomMatchIsContinuedAfterARestartOfTheGame) {
  ASSERT_NO_FATAL_FAILURE(AtTheLobby());
  ASSERT_TRUE(Await([&] { return Shown("_playRandomButton"); }, 10));
  Press(One(Lobby(), "_playRandomButton"));
  ASSERT_TRUE(Await([&] { return Match()->Connected(); }, 40));
  const std::string token = *container->Resolve<model::INetworkingChessRequests>()->ChessTokenId();
  std::string room;
  {
    auto db = Server();
    auto read = db.Prepare("SELECT room_id FROM chess_room_users WHERE token = ?");
    read.Bind(1, token);
    ASSERT_TRUE(read.Step());
    room = read.Text(0);
  }

  // The game and its server start again: the lobby offers to continue, and continuing seats the
  // player in the same room.
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  ASSERT_TRUE(Await([&] { return Shown("_playContinueButton"); }, 20)) << "the stored token stands";
  EXPECT_FALSE(Shown("_playRandomButton"));
  ASSERT_TRUE(Still());
  SaveRender("chess_lobby_continue");
  {
    // The lobby's title heads it, set a third larger than its pages' captions, and its way back as large
    // as they are, in both layouts: across the wide screen the pages' buttons stood drawn over both, and
    // then the title stood hardly larger than they and the way back smaller.
    auto size = [&](std::string_view text) {
      for (auto* label : Lobby().GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().ActiveInHierarchy() && label->Text() == text)
          return testing::SetTextSize(*label);
      ADD_FAILURE() << "no \"" << text << "\" in the lobby";
      return 0.0F;
    };
    const float page = size("Rules");
    EXPECT_GT(size("Autochess"), page * 1.3F) << "the title over the pages";
    EXPECT_GE(size("Back"), page * 0.98F) << "the way back beside the pages";
    platform::Node* player = Lobby().Find("_main/_squadColumn");
    ASSERT_NE(player, nullptr);
    EXPECT_GE(Bounds(One(Lobby(), "_closeButton").OwnerNode()).y, Bounds(player->Child(0)).Top() - 1)
        << "the way back stands over the player's panel";
  }
  Press(One(Lobby(), "_playContinueButton"));
  ASSERT_TRUE(Await([&] { return Match()->Connected(); }, 40)) << "the same match connects again";
  EXPECT_EQ(*container->Resolve<model::INetworkingChessRequests>()->ChessTokenId(), token);
  auto* controller = dynamic_cast<features::autochess::ChessBattleController*>(Match());
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(Await([&] { return controller->CurrentSnapshot().has_value(); }, 20));
  EXPECT_EQ(controller->CurrentSnapshot()->Id.ToString(), room);
}

TEST_P(ChessLobbyPlay, TheHistoryListsAFinishedMatchAndOpensItsFinalBoards) {
  ASSERT_NO_FATAL_FAILURE(PastLevelEighty());
  {
    // Before any match the history says there is none, in a panel as tall as what it shows: a picture
    // of its own drawn over most of the list and the line under it, as every empty list says why.
    ASSERT_NO_FATAL_FAILURE(OpenTheHistory());
    platform::Node& history = ViewNode(ViewType::ChessHistory);
    ASSERT_TRUE(Await(
        [&] {
          for (auto* item : history.GetComponentsInChildren<features::autochess::ChessHistoryEmptyUIItem>())
            if (item->OwnerNode().ActiveInHierarchy()) return true;
          return false;
        },
        15))
        << "the empty history's line";
    ASSERT_TRUE(Still());
    SaveRender("chess_history_empty");
    testing::ExpectItSays(history,
                          "No finished matches yet. Play one from the lobby and it will be listed here.",
                          "the empty match history");
    platform::Node* list = history.Find("_mainRoot");
    ASSERT_NE(list, nullptr);
    EXPECT_LT(Bounds(*list).height, Bounds(history).height * 0.75F) << "the empty history is a short panel";
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectAnEmptyListFilled(history, "_list", "_emptyPicture", "_emptyText"));
    ASSERT_NO_FATAL_FAILURE(Stop());
  }
  // A ranked match of eight that the player finished third, 1500 to 1515, as the server records one:
  // every seat, his own among them, with its place, its avatar and what its board held at the end.
  // He plays as "Mirela Ashdown"; the seven others are the room's other players.
  constexpr std::array<const char*, 8> names = {"Orla",           "Brannoc Vey",      "Mirela Ashdown",
                                                "Tamsin Greaves", "Oswin Harrowgate", "Ysolde Marr",
                                                "Corrigan Lusk",  "Wynn Ashgrove"};
  constexpr std::size_t ownPlace = 2;
  {
    auto db = Server();
    testing::StorePlayer(db, AccountUid(), names[ownPlace]);
    std::string users = "[";
    for (std::size_t place = 0; place < names.size(); ++place) {
      const std::string heroes = place == 0 ? R"([{"hero_id": 1001, "stars": 2, "rarity": 1}])" : "[]";
      users += fmt::format(
          R"({}{{"user_info": {{"name": "{}", "country": "FIN", "avatar_url": "icon_{}"}}, "money": {},)"
          R"( "health": {}, "position": {}, "heroes": {{"worth": {}, "lvl": {}, "heroes": {}}}}})",
          place == 0 ? "" : ", ", names[place], place + 1, 12 - place, place == 0 ? 40 : 0, place,
          30 - 3 * place, 6 - place / 2, heroes);
    }
    users += "]";
    StoreAFinishedMatch(db, {.room = "11111111-2222-4333-8444-555555555555",
                             .seat = "99999999-8888-4777-8666-555555555555",
                             .position = static_cast<int>(ownPlace),
                             .newRating = 1515,
                             .users = users});
  }
  ASSERT_NO_FATAL_FAILURE(OpenTheHistory());
  // The tall lobby's frame meets the screen's edges as the other tall screens' do, with no dark margin.
  if (const glm::ivec2 screen = game->Host().ScreenSize(); screen.y > screen.x) {
    platform::Node* lobby = ViewNode(ViewType::Chess).Find("_main");
    ASSERT_NE(lobby, nullptr);
    const platform::Rect frame = Bounds(*lobby);
    EXPECT_LE(frame.x, 1.0F) << "the tall lobby meets the screen's left edge";
    EXPECT_GE(frame.width, static_cast<float>(screen.x) - 2) << "and its right one";
    EXPECT_GE(frame.height, static_cast<float>(screen.y) - 2) << "and its top and foot";
  }
  platform::Node& history = ViewNode(ViewType::ChessHistory);
  auto row = [&]() -> features::autochess::ChessHistoryUIItem* {
    for (auto* item : history.GetComponentsInChildren<features::autochess::ChessHistoryUIItem>())
      if (item->OwnerNode().ActiveInHierarchy()) return item;
    return nullptr;
  };
  ASSERT_TRUE(Await([&] { return row() != nullptr; }, 15)) << "the finished match is listed";
  ASSERT_TRUE(Still());
  EXPECT_EQ(row()->_place->Text(), "Place 3");
  EXPECT_TRUE(std::string(row()->_rating->Text()).starts_with("1,515 (+15)")) << row()->_rating->Text();
  SaveRender("chess_history");
  // A match opens its final boards by the drawn arrow on, where a written "›" ended its row.
  testing::ExpectMarksDrawn(row()->OwnerNode(), {"mark_next"}, "the finished match's row");
  {
    // The list is wider across the wide screen, and a match still takes its line.
    platform::Node* list = history.Find("_mainRoot");
    ASSERT_NE(list, nullptr);
    const platform::Rect at = Bounds(*list), screen = Bounds(history), match = Bounds(row()->OwnerNode());
    EXPECT_NEAR(at.Center().x, screen.Center().x, 2);
    EXPECT_GT(at.width, screen.width * (GetParam() ? 0.65F : 0.85F));
    EXPECT_GT(match.width, at.width * 0.85F) << "a match takes the list's width";
    // A match's line reads at one size in both layouts: the wide screen's smaller units are drawn
    // larger, where its line stood two thirds as high as the tall screen's.
    EXPECT_GT(match.height, std::min(screen.width, screen.height) * 0.11F) << "the match's line's size";
    // One match is a short panel in the middle of the screen, not one row in a full-height one.
    EXPECT_NEAR(at.Center().y, screen.Center().y, 2);
    EXPECT_LT(at.height, screen.height * 0.5F) << "the panel is as tall as what it lists";
    EXPECT_GE(match.y, at.y);
    EXPECT_LE(match.Top(), at.Top());
    // Its frame ends under the match's line, where half a line's height stood empty under it.
    platform::Node* frame = history.Find("_mainRoot/_list");
    ASSERT_NE(frame, nullptr);
    EXPECT_LT(match.y - Bounds(*frame).y, match.height * 0.5F) << "the frame ends under the match";
    // The history stands on the lobby it was opened from, dimmed, in both layouts: the lobby's back
    // button beside the panel is drawn, where the tall layout laid its ground over the whole lobby.
    if (platform::testing::SharedWindow()) {
      const platform::Rect back = Bounds(One(Lobby(), "_closeButton").OwnerNode());
      EXPECT_TRUE(back.y >= at.Top() || back.Right() <= at.x)
          << "the lobby's back button is beside the panel";
      EXPECT_GT(ContrastWithin(back), 40) << "the lobby is drawn behind its history";
    }
  }

  TapOn(row()->OwnerNode());
  auto plates = [&] {
    std::vector<features::autochess::ChessUser*> shown;
    for (auto* plate : history.GetComponentsInChildren<features::autochess::ChessUser>())
      if (plate->OwnerNode().ActiveInHierarchy()) shown.push_back(plate);
    return shown;
  };
  ASSERT_TRUE(Await([&] { return plates().size() == names.size(); }, 15))
      << "every participant's final board";
  ASSERT_TRUE(Still());
  std::set<std::string> icons;
  for (std::size_t place = 0; place < names.size(); ++place) {
    SCOPED_TRACE(place);
    EXPECT_EQ(plates()[place]->_userTitle->Text(), names[place]);
    EXPECT_EQ(plates()[place]->_placeValue->Text(), std::to_string(place + 1)) << "every place in its order";
    for (auto* icon : plates()[place]->OwnerNode().GetComponentsInChildren<gui::ImageBind>())
      if (icon->OwnerNode().Name() == "PortraitIcon" && icon->OwnerNode().ActiveInHierarchy())
        icons.insert(std::string(icon->SpriteName()));
  }
  EXPECT_EQ(icons.size(), names.size()) << "each player shows his own avatar";
  // The player's own seat stands at the place his row of the history gives, under his own name.
  EXPECT_EQ(container->Resolve<model::IUserProfile>()->Nickname(), names[ownPlace]);
  EXPECT_EQ(plates()[ownPlace]->_userTitle->Text(), container->Resolve<model::IUserProfile>()->Nickname())
      << "the player's own row in his match's standings";
  // Each place says what its figures count, each caption over its figure, where four icons stood
  // beside bare numbers.
  for (auto* plate : plates()) {
    platform::Node& under = plate->OwnerNode();
    for (const auto& [caption, figure] :
         {std::pair{"Health", plate->_userValue.Get()}, std::pair{"Level", plate->_userLevel.Get()},
          std::pair{"Coins", plate->_userCoins.Get()}, std::pair{"Worth", plate->_userCost.Get()}}) {
      ASSERT_NE(figure, nullptr);
      EXPECT_FALSE(figure->Text().empty()) << caption;
      EXPECT_TRUE(testing::CaptionedOver(under, caption, figure->OwnerNode(), 8))
          << plate->_userTitle->Text() << "'s " << caption << " is captioned";
    }
  }
  {
    // Eight places on the screen: two columns of four across the wide one, one column in the tall one.
    const platform::Rect screen = Bounds(history);
    std::vector<platform::Node*> places;
    for (auto* plate : plates()) {
      places.push_back(&plate->OwnerNode());
      const platform::Rect at = Bounds(plate->OwnerNode());
      EXPECT_GE(at.x, screen.x);
      EXPECT_LE(at.Right(), screen.Right());
      EXPECT_GE(at.y, screen.y) << "every place within the screen's height";
      EXPECT_LE(at.Top(), screen.Top());
    }
    EXPECT_EQ(ColumnsOf(places), GetParam() ? 2U : 1U);
    // Across the wide screen the two columns take most of its width, drawn larger than the tall
    // screen's one.
    if (GetParam()) {
      float left = screen.Right(), right = screen.x;
      for (platform::Node* place : places) {
        left = std::min(left, Bounds(*place).x);
        right = std::max(right, Bounds(*place).Right());
      }
      EXPECT_GT(right - left, screen.width * 0.7F) << "the standings' width";
    }
    // A place reads at about one size in both layouts, where the wide screen drew it smaller: there as
    // large as the width beside the tab columns lets two of them stand.
    for (platform::Node* place : places)
      EXPECT_GT(Bounds(*place).height, std::min(screen.width, screen.height) * (GetParam() ? 0.135F : 0.145F))
          << "a place's size";
  }
  // The winner's card shows its battle hero's portrait, a sprite the game has.
  const std::string portrait(plates()[0]->_userCards[0]->_icon->SpriteName());
  EXPECT_NE(gui::SpriteManager::FindSprite(portrait, false), nullptr) << portrait;
  SaveRender("chess_history_room");

  // Back to the list, and closing one's own history brings the lobby back.
  Press(Captioned(history, "Back"));
  ASSERT_TRUE(Await([&] { return row() != nullptr; }, 5));
  Press(Captioned(history, "Back"));
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::ChessHistory) && ViewActive(ViewType::Chess); }, 10));
}

TEST_P(ChessLobbyPlay, AHistoryOfManyMatchesTakesTheScreensHeightAndScrolls) {
  ASSERT_NO_FATAL_FAILURE(PastLevelEighty());
  // Twelve ranked matches a day apart, more than one screen holds.
  {
    auto db = Server();
    for (int match = 0; match < 12; ++match) {
      StoreAFinishedMatch(db, {.room = fmt::format("31111111-2222-4333-8444-5555555555{:02}", match),
                               .seat = fmt::format("39999999-8888-4777-8666-5555555555{:02}", match),
                               .start = 639000000000000000 + match * 864000000000LL,
                               .position = 2,
                               .newRating = 1510});
    }
  }
  ASSERT_NO_FATAL_FAILURE(OpenTheHistory());
  // The tall lobby's frame meets the screen's edges as the other tall screens' do, with no dark margin.
  if (const glm::ivec2 screen = game->Host().ScreenSize(); screen.y > screen.x) {
    platform::Node* lobby = ViewNode(ViewType::Chess).Find("_main");
    ASSERT_NE(lobby, nullptr);
    const platform::Rect frame = Bounds(*lobby);
    EXPECT_LE(frame.x, 1.0F) << "the tall lobby meets the screen's left edge";
    EXPECT_GE(frame.width, static_cast<float>(screen.x) - 2) << "and its right one";
    EXPECT_GE(frame.height, static_cast<float>(screen.y) - 2) << "and its top and foot";
  }
  platform::Node& history = ViewNode(ViewType::ChessHistory);
  auto* view =
      dynamic_cast<features::autochess::ChessHistoryUIView*>(screens->GetView(ViewType::ChessHistory));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Await(
      [&] {
        return view->List() && view->List()->Scroller() && view->List()->Scroller()->NumberOfCells() >= 12;
      },
      15))
      << "the matches are listed";
  ASSERT_TRUE(Still());
  platform::Node* list = history.Find("_mainRoot");
  ASSERT_NE(list, nullptr);
  const platform::Rect at = Bounds(*list), screen = Bounds(history);
  EXPECT_GE(at.y, screen.y);
  EXPECT_LE(at.Top(), screen.Top());
  EXPECT_GT(at.height, screen.height * 0.9F) << "a long history takes the screen's height";
  platform::RecyclingList& rows = *view->List()->Scroller();
  EXPECT_GT(rows.ContentLength(), rows.ViewLength()) << "and scrolls";
  SaveRender("chess_history_long");
}

TEST_P(ChessLobbyPlay, TheProfileCountsTheWinsOfThePeriod) {
  ASSERT_NO_FATAL_FAILURE(PastLevelEighty());
  const std::string account = AccountUid();
  {
    auto db = Server();
    StoreAFinishedMatch(db, {.room = "21111111-2222-4333-8444-555555555555",
                             .seat = "29999999-8888-4777-8666-555555555555",
                             .rating = 0,
                             .newRating = 40,
                             .period = 4});
  }
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  // The profile opens over the lobby, which fills the screen, as a tap on a row of its standings opens it.
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  container->Resolve<framework::INotifier<model::IUIEvent>>()->Notify<model::UIEvents::ShowChessProfile>(
      account, 4);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ChessProfile); }, 10));
  auto* view =
      dynamic_cast<features::autochess::ChessProfileUIView*>(screens->GetView(ViewType::ChessProfile));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Await([&] { return view->OwnerNode().ActiveInHierarchy(); }, 15)) << "the statistics came";
  ASSERT_TRUE(Still());
  // Wins, games and top-four finishes, then the count of each place.
  ASSERT_EQ(view->MainStats().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(view->MainStats()[i]->OwnerNode().ActiveSelf()) << i;
    EXPECT_EQ(view->MainStats()[i]->_score->Text(), "1") << i;
  }
  ASSERT_EQ(view->RaceStats().size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_TRUE(view->RaceStats()[i]->OwnerNode().ActiveSelf()) << i;
    EXPECT_EQ(view->RaceStats()[i]->_score->Text(), i == 0 ? "1" : "0") << i;
  }
  // Each place has a picture of its own, one the game draws, where the second to the eighth places
  // stood under one medal.
  std::set<std::string> pictures;
  for (const auto& place : view->RaceStats()) {
    const std::string sprite(place->_icon->SpriteName());
    EXPECT_NE(gui::SpriteManager::FindSprite(sprite, false), nullptr) << sprite;
    pictures.insert(sprite);
  }
  EXPECT_EQ(pictures.size(), view->RaceStats().size()) << "a picture a place";
  SaveRender("chess_profile");
  {
    // Across the wide screen the profile is drawn as large as the lobby's dialogs, and stands whole.
    platform::Node* dialog = testing::NodeNamed(view->OwnerNode(), "ProfileDialog");
    ASSERT_NE(dialog, nullptr);
    const platform::Rect at = Bounds(*dialog), screen = Bounds(view->OwnerNode());
    EXPECT_GT(at.width / screen.width, GetParam() ? 0.4F : 0.85F) << "the profile's width";
    EXPECT_GE(at.y, screen.y - 1);
    EXPECT_LE(at.Top(), screen.Top() + 1);
  }
  {
    // It stands in the middle of the lobby it is opened over, in both layouts.
    platform::Node* dialog = testing::NodeNamed(view->OwnerNode(), "ProfileDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_NEAR(Bounds(*dialog).Center().x, Bounds(Lobby()).Center().x, 2) << "the profile over the lobby";
  }
  Press(Captioned(view->OwnerNode(), "Back"));
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::ChessProfile); }, 10));
  EXPECT_TRUE(ViewActive(ViewType::Chess)) << "the lobby stands under the profile";
}

TEST_P(ChessLobbyPlay, TheSquadEditorOfAPlayerWithNoHeroOfTheSetSaysWhereHeroesComeFrom) {
  ASSERT_NO_FATAL_FAILURE(AtTheLobby());
  ASSERT_TRUE(Await([&] { return Shown("_mainEditCardsButton"); }, 10));
  Press(One(Lobby(), "_mainEditCardsButton"));
  features::battler::BattlerCardsPanel* cards = LobbyView()->EditCardsPanel();
  ASSERT_NE(cards, nullptr);
  ASSERT_TRUE(Await([&] { return cards->IsShown(); }, 5));
  ASSERT_TRUE(Still());
  SaveRender("chess_lobby_editor_empty");
  EXPECT_TRUE(cards->Rows().empty()) << "no hero of the set is owned";
  auto* empty = cards->_emptyText.Get();
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->OwnerNode().ActiveInHierarchy());
  EXPECT_EQ(empty->Text(),
            "No hero to offer for this squad yet. The heroes of the autochess set that you hire are offered "
            "here.");
  const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  const platform::Rect list = bounds(cards->_list->OwnerNode());
  const platform::Rect text = bounds(empty->OwnerNode());
  EXPECT_TRUE(text.x >= list.x && text.Right() <= list.Right() && text.y >= list.y &&
              text.Top() <= list.Top())
      << "the text stands in the list";
  // The empty list says why right under its picture, drawn over most of the list, as every empty list
  // does, where a picture little larger than a card stood in the list's middle.
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectAnEmptyListFilled(cards->OwnerNode(), "_listFrame", "_emptyPicture", "_emptyText"));
}

TEST_P(ChessLobbyPlay, ASquadEditedInTheLobbyComesBackAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  // A hero of the autochess set that the player owns.
  constexpr std::int32_t BattlerId = 1001;
  auto hero = container->Resolve<config::IBattlerConfig>()->FindByBattlerId(BattlerId);
  ASSERT_NE(hero, nullptr);
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(120));
  ASSERT_NO_FATAL_FAILURE(HireOnServer(hero->ID));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  ASSERT_TRUE(Await([&] { return Shown("_mainEditCardsButton"); }, 10));
  Press(One(Lobby(), "_mainEditCardsButton"));
  features::autochess::ChessUIView* view = LobbyView();
  ASSERT_NE(view, nullptr);
  features::battler::BattlerCardsPanel* cards = view->EditCardsPanel();
  ASSERT_NE(cards, nullptr) << "the lobby's layout holds the squad editor";
  ASSERT_TRUE(Await([&] { return cards->IsShown(); }, 5));
  ASSERT_TRUE(Still());

  // The owned hero taken into the squad from his details, and the squad saved.
  platform::Node* card = FreeCard(*cards);
  ASSERT_NE(card, nullptr) << "the owned hero is listed";
  TapOn(*card);
  features::battler::BattlerAddCardPanel* add = view->AddCardPanel();
  ASSERT_NE(add, nullptr);
  ASSERT_TRUE(Await([&] { return add->IsVisible(); }, 5));
  ASSERT_TRUE(Still());
  SaveRender("chess_lobby_editor_card");
  // The hero's details stand whole, laid out for the screen: across the wide screen side by side at
  // the details' wide scale with every text of them at the tall column's sizes, where they stood at the
  // screen's own scale with their ability lines and stats at 9 to 10 pixels.
  ASSERT_NO_FATAL_FAILURE(testing::ExpectTheDetailsWhole(
      *add, platform::RectTransform::Of(add->OwnerNode()).WorldBounds(), "the lobby's hero details"));
  Press(One(add->OwnerNode(), "_applyButton"));
  ASSERT_TRUE(Await([&] { return !add->IsVisible(); }, 5));
  ASSERT_TRUE(Still());
  SaveRender("chess_lobby_editor");
  // The one hero's card is drawn large, and the picture of a squad's cards under it about as large as
  // the card, in both layouts, where the picture stood over the list's whole height left, three times
  // the card's size.
  if (!GetParam()) ASSERT_NO_FATAL_FAILURE(testing::ExpectLargeCardsInTheList(cards->OwnerNode(), "_list"));
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectAPictureAsLargeAsTheCards(cards->OwnerNode(), "_list", "_underImage"));
  // The picture is the board the squad is chosen for, where a fan of card backs stood in a glow.
  platform::Node* board = testing::NodeNamed(cards->OwnerNode(), "_underImage");
  ASSERT_TRUE(board != nullptr && board->GetComponent<platform::CanvasImage>() != nullptr);
  EXPECT_EQ(board->GetComponent<platform::CanvasImage>()->SpriteName(), "under_squad_board");
  // The only owned hero stands in the squad: the other slots still show their frames, where a hero
  // would go.
  const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  const platform::Rect list = bounds(cards->_list->OwnerNode());
  const platform::Rect panel = bounds(cards->OwnerNode()), screen = bounds(Lobby());
  // A phone column in the tall layout: the slots in a line over the list. Across the wide screen the
  // editor spans the lobby, its slots three a line beside a list of the panel's height.
  std::vector<platform::Node*> frames;
  if (GetParam()) {
    platform::Node* lobby = Lobby().Find("_main");
    ASSERT_NE(lobby, nullptr);
    EXPECT_GT(panel.width, bounds(*lobby).width * 0.9F) << "the editor spans the wide lobby";
    // The list's place takes the panel's height; the list stands at its top, its frame ended under the
    // one hero's rows, and the picture of a squad's cards is drawn in the height they leave.
    platform::Node* place = testing::NodeNamed(cards->OwnerNode(), "_listPlace");
    platform::Node* listFrame = testing::NodeNamed(cards->OwnerNode(), "_listFrame");
    platform::Node* picture = testing::NodeNamed(cards->OwnerNode(), "_underPicture");
    ASSERT_TRUE(place && listFrame && picture);
    const platform::Rect whole = bounds(*place), framed = bounds(*listFrame);
    EXPECT_GT(whole.height, panel.height * 0.85F) << "the list's place takes the panel's height";
    EXPECT_NEAR(framed.Top(), whole.Top(), 2) << "the list stands at the top of its place";
    EXPECT_LT(framed.height, whole.height * 0.6F) << "the list's frame ends under its rows";
    EXPECT_TRUE(picture->ActiveInHierarchy()) << "the picture of a squad's cards fills the height left";
  }
  std::size_t emptySlots = 0;
  for (const auto& portrait : cards->Portraits()) {
    ASSERT_TRUE(portrait);
    platform::Node* frame = portrait->OwnerNode().Parent();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Name(), "SlotFrame");
    auto* image = frame->GetComponentInChildren<platform::CanvasImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->OwnerNode().ActiveInHierarchy()) << "each slot's frame is drawn";
    const platform::Rect slot = bounds(*frame);
    const platform::Rect portraitBounds = bounds(portrait->OwnerNode());
    EXPECT_GE(slot.width, portraitBounds.width - 1) << "the frame holds a hero";
    EXPECT_GE(slot.height, portraitBounds.height - 1) << "the frame holds a hero";
    if (GetParam()) {
      EXPECT_LE(slot.Right(), list.x) << "the slots stand beside the list";
      EXPECT_GT(slot.height, screen.height * 0.17F) << "the slots are drawn large across the wide screen";
    } else {
      EXPECT_GE(slot.y, list.Top()) << "the slots stand over the list";
    }
    frames.push_back(frame);
    if (!portrait->OwnerNode().ActiveSelf()) ++emptySlots;
  }
  EXPECT_EQ(ColumnsOf(frames), GetParam() ? 3U : 6U);
  std::vector<platform::Rect> slots;
  for (platform::Node* frame : frames) slots.push_back(bounds(*frame));
  platform::Node* title = cards->_title ? &cards->_title->OwnerNode() : nullptr;
  platform::Node* back = cards->_backButton ? &cards->_backButton->OwnerNode() : nullptr;
  ASSERT_NE(title, nullptr);
  ASSERT_NE(back, nullptr);
  if (GetParam()) {
    // The slots' two lines spread over the left part's height between the title and back and apply,
    // where they stood at its top over an empty third.
    testing::ExpectTheSlotsSpreadBetween(bounds(*title), bounds(*back), slots, "back and apply");
  } else {
    for (const platform::Rect& slot : slots) {
      EXPECT_NEAR(slot.y, slots.front().y, 1) << "the six slots stand in one line";
      EXPECT_LE(slot.Top(), bounds(*title).y + 1) << "the slots stand under the title";
    }
  }
  EXPECT_EQ(emptySlots, cards->Portraits().size() - 1) << "one hero in the squad";
  // A hero taken into the squad stays listed, marked: the list says nothing of an absence.
  EXPECT_FALSE(cards->Rows().empty());
  EXPECT_FALSE(cards->_emptyText && cards->_emptyText->OwnerNode().ActiveInHierarchy());
  Press(One(cards->OwnerNode(), "_applyButton"));
  ASSERT_TRUE(Await([&] { return !cards->IsShown(); }, 5)) << "saving closes the editor";
  auto* decks = container->Resolve<model::IDecksProfile>();
  ASSERT_FALSE(decks->Chess().Parties.empty());
  EXPECT_EQ(decks->Chess().Parties[static_cast<std::size_t>(decks->ChessIndex())].front(), BattlerId);

  // The server kept it: the next start shows the hero in the lobby's strip.
  ASSERT_TRUE(Still());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  decks = container->Resolve<model::IDecksProfile>();
  ASSERT_FALSE(decks->Chess().Parties.empty());
  EXPECT_EQ(decks->Chess().Parties[static_cast<std::size_t>(decks->ChessIndex())].front(), BattlerId);
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  ASSERT_TRUE(Still());
  SaveRender("chess_lobby_squad");
  // The squad's first place shows the hero in his frame with his name; the five others stay empty.
  platform::Node* first = SquadSlot(0);
  ASSERT_NE(first, nullptr);
  platform::Node* portrait = testing::NodeNamed(*first, "Portrait");
  platform::Node* frame = testing::NodeNamed(*first, "Frame");
  ASSERT_TRUE(portrait != nullptr && frame != nullptr);
  EXPECT_TRUE(portrait->ActiveInHierarchy()) << "the squad's first hero has his portrait";
  EXPECT_TRUE(frame->ActiveInHierarchy()) << "and his frame";
  EXPECT_EQ(portrait->GetComponent<gui::ImageBind>()->SpriteName(),
            features::heroes::HeroPortrait::AvatarSprite(hero->ID));
  auto* name = testing::NodeNamed(*first, "Name")->GetComponent<platform::Label>();
  ASSERT_NE(name, nullptr);
  EXPECT_FALSE(name->Text().empty()) << "the hero is named under his portrait";
  ExpectNoFreePlaceSaid(0);
  EXPECT_EQ(name->Text(), container->Resolve<localization::ILocalization>()->Get(
                              container->Resolve<config::IBattlerConfig>()->GetHeroEntry(BattlerId)->NameID));
  for (int i = 1; i < 6; ++i) ExpectAnEmptyPlace(i);
  // A tap on the hero opens his details.
  features::battler::BattlerAddCardPanel* details = LobbyView()->AddCardPanel();
  ASSERT_NE(details, nullptr);
  TapOn(*first);
  EXPECT_TRUE(Await([&] { return details->IsVisible(); }, 5)) << "the hero's details open from his place";
}

TEST_P(ChessLobbyPlay, TheStandingsListThePlayersOwnRowAndOpenHisProfile) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  const std::int32_t period = [&] {
    auto* time = container->Resolve<model::IDateTimeProvider>();
    auto entry = container->Resolve<config::IChessConfig>()->GetPeriod(time->OnlineSyncTime());
    return entry ? entry->Period : 0;
  }();
  ASSERT_GT(period, 0) << "a season runs";
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(120));
  // The player's score of the period, as rated matches leave it.
  const std::string account = AccountUid();
  Server()
      .Prepare(
          "INSERT INTO world_standings (board, period, player_id, grp, points) VALUES ('autochess', ?, ?, 0, "
          "55)")
      .Bind(1, static_cast<std::int64_t>(period))
      .Bind(2, account)
      .Run();
  // The player shows his backend picture.
  {
    auto db = Server();
    testing::StoreAvatar(db, account, "xel://" + account);
  }
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  ASSERT_TRUE(Await([&] { return Shown("_mainRatingsButton"); }, 10));
  Press(One(Lobby(), "_mainRatingsButton"));
  features::autochess::ChessRatingsPanel* ratings = LobbyView()->RatingsPanel();
  ASSERT_NE(ratings, nullptr) << "the lobby's layout holds the standings";
  auto ownRow = [&]() -> features::ratings::WeeklyRatingsUIItem* {
    for (auto* item : ratings->OwnerNode().GetComponentsInChildren<features::ratings::WeeklyRatingsUIItem>())
      for (auto* label : item->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->Text() == "55") return item;
    return nullptr;
  };
  ASSERT_TRUE(Await([&] { return ratings->IsShown() && ownRow() != nullptr; }, 15))
      << "the own row is listed";
  const auto own = std::ranges::find_if(ratings->Datas(), [](const auto& row) { return row.IsOwnRating; });
  ASSERT_NE(own, ratings->Datas().end());
  EXPECT_EQ(own->Score, 55);
  ASSERT_TRUE(Still());
  SaveRender("chess_lobby_standings");
  // The seasons' arrows at the head turn a page: they do not wear the arrow of the Back at the foot.
  ASSERT_NO_FATAL_FAILURE(testing::ExpectPagingMarkedApartFromBack(
      ratings->OwnerNode(), {"_prevButton", "_nextButton"}, "_backButton", "the standings"));
  {
    // The standings take the wide screen with two rows a line, and one in the tall layout.
    std::vector<platform::Node*> rows;
    for (auto* item : ratings->OwnerNode().GetComponentsInChildren<features::ratings::WeeklyRatingsUIItem>())
      if (item->OwnerNode().ActiveInHierarchy()) rows.push_back(&item->OwnerNode());
    ASSERT_GE(rows.size(), 4U);
    EXPECT_EQ(ColumnsOf(rows), GetParam() ? 2U : 1U);
    platform::Node* board = ratings->OwnerNode().Find("_board");
    ASSERT_NE(board, nullptr);
    // Across the wide screen the board spans the lobby, which stands clear of the tab columns.
    platform::Node* lobby = GetParam() ? Lobby().Find("_main") : &Lobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_GT(Bounds(*board).width, Bounds(*lobby).width * (GetParam() ? 0.9F : 0.85F));
    // Where the places jump from the first ones to the player's, the separator stands across the list on
    // a line of its own, where in two columns it took one cell beside a player's row.
    platform::Node* separator = nullptr;
    for (auto* label : ratings->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->Text() == "• • •" && label->OwnerNode().ActiveInHierarchy())
        separator = label->OwnerNode().Parent();
    ASSERT_NE(separator, nullptr) << "the standings jump from the first places to the player's";
    const platform::Rect across = Bounds(*separator), list = Bounds(ratings->List()->OwnerNode());
    EXPECT_GT(across.width, list.width * 0.9F) << "the separator stands across the list";
    for (platform::Node* row : rows) {
      if (row->Find("_separatorRoot") != nullptr && row->Find("_separatorRoot")->ActiveSelf()) continue;
      if (!row->Find("_itemRoot")->ActiveSelf()) continue;
      const platform::Rect at = Bounds(*row);
      EXPECT_TRUE(at.y >= across.Top() - 1 || at.Top() <= across.y + 1)
          << "a player's row stands beside the separator";
    }
  }
  EXPECT_TRUE(testing::PortraitPictureDrawn(ownRow()->OwnerNode()))
      << "the own row shows the player's portrait";

  // The own row opens the player's profile of the period; the lobby's header took the score.
  TapOn(ownRow()->OwnerNode());
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ChessProfile); }, 10));
  platform::Node& profile = ViewNode(ViewType::ChessProfile);
  ASSERT_TRUE(Await([&] { return profile.ActiveInHierarchy(); }, 15)) << "the statistics came";
  ASSERT_TRUE(Still());
  {
    // The period's best is never below the rating it holds, though the standing came without one.
    auto line = [&](const char* name) {
      platform::Node* node = testing::NodeNamed(profile, name);
      return node ? std::regex_replace(std::string(node->GetComponent<platform::Label>()->Text()),
                                       std::regex("<[^>]*>"), "")
                  : std::string();
    };
    EXPECT_EQ(line("_chessScore"), "Rating: 55");
    EXPECT_EQ(line("_chessMaxScore"), "Best rating: 55");
  }
  Press(Captioned(profile, "Back"));
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::ChessProfile); }, 10));
  game->Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(Await([&] { return !ratings->IsShown(); }, 5)) << "the back key closes the standings";
  platform::Label* score = nullptr;
  for (auto* label : Lobby().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().Name() == "_score") score = label;
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->Text(), "55");
}

TEST_P(ChessLobbyPlay, TheRulesTheSeasonAndTheCataloguesOpenByTheirButtonsAndCloseByTheBackKey) {
  ASSERT_NO_FATAL_FAILURE(AtTheLobby());
  features::autochess::ChessUIView* view = LobbyView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Rules(), nullptr) << "the lobby's layout holds its pages";
  ASSERT_NE(view->Info(), nullptr);
  ASSERT_NE(view->Alliances(), nullptr);
  ASSERT_NE(view->ItemsPanel(), nullptr);
  ASSERT_NE(view->AlliancesPopupPanel(), nullptr);
  auto back = [&] {
    game->Host().KeyPress(platform::keys::kEscape);
    ASSERT_TRUE(Settled());
  };

  // The rules: both tables, read from their texts.
  ASSERT_TRUE(Await([&] { return Shown("_mainRulesButton"); }, 10));
  Press(One(Lobby(), "_mainRulesButton"));
  ASSERT_TRUE(Await([&] { return view->Rules()->Shown(); }, 5));
  EXPECT_GT(view->Rules()->_expTableRoot->ChildCount(), 2u);
  ASSERT_TRUE(Still());
  SaveRender("chess_lobby_rules");
  // A page over the lobby dims the whole screen, where its dim stood in the pages' column and left
  // the lobby lit at its sides (about a third of the wide screen).
  const auto dimsTheScreen = [&](platform::Node& page) {
    const glm::vec2 screen(game->Host().ScreenSize());
    for (auto* graphic : page.GetComponentsInChildren<platform::Graphic>()) {
      const platform::Rect bounds = platform::RectTransform::Of(graphic->OwnerNode()).WorldBounds();
      if (graphic->OwnerNode().ActiveInHierarchy() && bounds.x <= 0 && bounds.y <= 0 &&
          bounds.Right() >= screen.x && bounds.Top() >= screen.y)
        return true;
    }
    return false;
  };
  EXPECT_TRUE(dimsTheScreen(*view->Rules()->_root)) << "the rules dim the whole screen";
  {
    // The box is as tall as its tables: its way back stands right under the longer one.
    const platform::Rect table = platform::RectTransform::Of(*view->Rules()->_expTableRoot).WorldBounds();
    const platform::Rect backButton =
        platform::RectTransform::Of(One(*view->Rules()->_root, "RulesBack").OwnerNode()).WorldBounds();
    EXPECT_GT(table.y, backButton.Top());
    EXPECT_LT(table.y - backButton.Top(), backButton.height) << "no empty band under the tables";
  }
  back();
  EXPECT_FALSE(view->Rules()->Shown()) << "the back key closes the rules";
  EXPECT_TRUE(ViewActive(ViewType::Chess));

  // The running season's name over its notes, closed by its own button.
  Press(One(Lobby(), "_mainInfoButton"));
  ASSERT_TRUE(Await([&] { return view->Info()->Shown(); }, 5));
  EXPECT_FALSE(view->Info()->_title->Text().empty());
  EXPECT_FALSE(view->Info()->_text->Text().empty());
  ASSERT_TRUE(Still());
  SaveRender("chess_lobby_season");
  EXPECT_TRUE(dimsTheScreen(*view->Info()->_root)) << "the season's notes dim the whole screen";
  Press(One(Lobby(), "LobbyInfoBack"));
  ASSERT_TRUE(Await([&] { return !view->Info()->Shown(); }, 5));

  // Every alliance; a row opens its levels, and the back key closes the levels before the list.
  Press(One(Lobby(), "_mainAlliancesButton"));
  ASSERT_TRUE(Await([&] { return view->Alliances()->Shown(); }, 5));
  ASSERT_FALSE(view->Alliances()->Rows(false).empty());
  ASSERT_TRUE(Still());
  SaveRender("chess_lobby_alliances");
  EXPECT_TRUE(dimsTheScreen(*view->Alliances()->_root)) << "the alliances dim the whole screen";
  TapOn(view->Alliances()->Rows(false).front()->OwnerNode());
  ASSERT_TRUE(Await([&] { return view->AlliancesPopupPanel()->IsShown(); }, 5)) << "a row opens its levels";
  EXPECT_FALSE(view->AlliancesPopupPanel()->Items().empty());
  ASSERT_TRUE(Still());
  SaveRender("chess_lobby_alliance_levels");
  // Each level reads as the lobby's own text does: what it gives at the body's size, and its
  // alliance's picture and bar large enough to tell, where they stood small in the tall layout.
  for (const auto& level : view->AlliancesPopupPanel()->Items()) {
    ASSERT_TRUE(level);
    platform::Node* text = testing::NodeNamed(level->OwnerNode(), "Text");
    platform::Node* icon = testing::NodeNamed(level->OwnerNode(), "Icon");
    ASSERT_TRUE(text != nullptr && icon != nullptr);
    auto* label = text->GetComponent<platform::Label>();
    EXPECT_GE(testing::DrawnTextSize(*label), 18.0F) << "\"" << label->Text() << "\" reads";
    EXPECT_FALSE(label->Overflows()) << "\"" << label->Text() << "\" is whole";
    EXPECT_GE(platform::RectTransform::Of(*icon).WorldBounds().height, 40.0F) << "the level's picture";
  }
  {
    // The levels' dialog is as tall as its levels: its way back stands under the last of them.
    const auto& levels = view->AlliancesPopupPanel()->Items();
    platform::Node* way = testing::NodeNamed(view->AlliancesPopupPanel()->OwnerNode(), "BonusGroupBack");
    ASSERT_TRUE(way != nullptr && levels.back());
    const platform::Rect last = Bounds(levels.back()->OwnerNode()), backButton = Bounds(*way);
    EXPECT_GT(last.y, backButton.Top()) << "the way back stands under the levels";
    EXPECT_LT(last.y - backButton.Top(), backButton.height) << "no empty band over the way back";
    // Across the wide screen the levels are drawn as large as the page of alliances they open over.
    EXPECT_GT(last.width / Bounds(*view->Alliances()->_root).width, 0.75F)
        << "the levels read as large as the page of alliances";
  }
  back();
  EXPECT_FALSE(view->AlliancesPopupPanel()->IsShown());
  EXPECT_TRUE(view->Alliances()->Shown());
  back();
  EXPECT_FALSE(view->Alliances()->Shown());

  // Every item by tier; an item's popup tells what it does.
  Press(One(Lobby(), "_mainItemsButton"));
  ASSERT_TRUE(Await([&] { return view->ItemsPanel()->Shown(); }, 5));
  ASSERT_FALSE(view->ItemsPanel()->Items().empty());
  ASSERT_TRUE(Still());
  {
    // The catalogue stands on the screen with its tiers' titles and items, in the screen's middle, where
    // across the wide screen it reached past the screen's left edge and hid its first tier.
    const glm::vec2 screen(game->Host().ScreenSize());
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectTheItemsCatalogueWhole(*view->ItemsPanel(), screen, "the catalogue"));
    const platform::Rect place = Bounds(*testing::NodeNamed(*view->ItemsPanel()->_itemsRoot, "ItemsBox"));
    EXPECT_NEAR(place.x + place.width / 2, screen.x / 2, screen.x * 0.05F)
        << "the catalogue stands in the middle";
    const platform::Rect first = Bounds(view->ItemsPanel()->Items().front()->OwnerNode());
    EXPECT_GE(first.width, 60.0F) << "the items are drawn as large as the lobby's pages";
  }
  TapOn(view->ItemsPanel()->Items().front()->OwnerNode());
  ASSERT_TRUE(Await([&] { return view->ItemsPanel()->PopupShown(); }, 5)) << "an item opens its popup";
  EXPECT_FALSE(view->ItemsPanel()->_popupText->Text().empty());
  ASSERT_TRUE(Still());
  SaveRender("chess_lobby_item");
  {
    // The item's popup dims the whole screen, where its dim stood in the pages' column alone.
    ASSERT_TRUE(view->ItemsPanel()->_popupRootButton);
    const platform::Rect dim = Bounds(view->ItemsPanel()->_popupRootButton->OwnerNode());
    const glm::vec2 screen(game->Host().ScreenSize());
    EXPECT_TRUE(dim.x <= 0 && dim.y <= 0 && dim.Right() >= screen.x && dim.Top() >= screen.y)
        << "the item's popup dims the whole screen";
    const platform::Rect popup = Bounds(*view->ItemsPanel()->_popupTitle->OwnerNode().Parent());
    EXPECT_NEAR(popup.x + popup.width / 2, screen.x / 2, screen.x * 0.05F)
        << "the item's popup stands in the middle";
  }
  back();
  EXPECT_FALSE(view->ItemsPanel()->Shown());
  EXPECT_TRUE(ViewActive(ViewType::Chess)) << "each page took one press of the back key";
  back();
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::Chess); }, 5)) << "then the lobby closes";
}

// A server that wants a newer client refuses the queue with the latest version, and the lobby tells
// the player so, with the support address and the way back.
TEST_P(ChessLobbyPlay, AnOldClientIsToldOfTheNewerVersionWithTheSupportLines) {
  ASSERT_NO_FATAL_FAILURE(PastLevelEighty());
  {
    // The game's own server reads the setting as it starts.
    struct Setting {
      Setting() { ::setenv("GLOOMDELVER_CHESS_MIN_VERSION", "99.0", 1); }
      ~Setting() { ::unsetenv("GLOOMDELVER_CHESS_MIN_VERSION"); }
    } wanted;
    ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  }
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  ASSERT_TRUE(Await([&] { return Shown("_playRandomButton"); }, 10));
  Press(One(Lobby(), "_playRandomButton"));
  platform::Node* popup = Lobby().Find("_updatePopupRoot");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Await([&] { return popup->ActiveInHierarchy(); }, 20))
      << "the refusal tells of the new version";
  ASSERT_TRUE(Still());
  auto text = [&](std::string_view name) {
    for (auto* label : popup->GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (label->OwnerNode().Name() == name) return std::string(label->Text());
    return std::string("(none)");
  };
  EXPECT_NE(text("_updatePopupText").find("99.0"), std::string::npos) << text("_updatePopupText");
  EXPECT_EQ(text("_updatePopupSupportTitle"), "Trouble updating? Write to us:");
  EXPECT_FALSE(text("_updatePopupSupportLink").empty()) << "the support address";
  SaveRender("chess_lobby_update");
  EXPECT_FALSE(Match()->Connected());

  Press(Captioned(*popup, "Back"));
  ASSERT_TRUE(Await([&] { return !popup->ActiveInHierarchy(); }, 5));
  EXPECT_TRUE(Shown("_playRandomButton")) << "the play buttons stay";
}

// The history's list shows once its first page has come, and the lobby under it goes on waiting: a
// match the queue seats meanwhile begins with the history still open. Leaving that match brings the
// lobby back alone, and closing the lobby brings back a fight that a tap reaches.
TEST_P(ChessLobbyPlay, AMatchBegunUnderTheHistoryLeavesNoHistoryOverTheClicker) {
  ASSERT_NO_FATAL_FAILURE(AtTheLobby());
  ASSERT_TRUE(Await([&] { return Shown("_playRandomButton"); }, 10));
  Press(One(Lobby(), "_playRandomButton"));
  container->Resolve<framework::INotifier<model::IUIEvent>>()->Notify<model::UIEvents::ShowChessHistory>(
      container->Resolve<model::IUserProfile>()->Id());
  ASSERT_TRUE(Await([&] { return Match()->Connected(); }, 40)) << "the queue's match connects";
  ASSERT_TRUE(ViewActive(ViewType::ChessHistory)) << "the match began under the open history";

  // The back key asks whether to leave the match; yes brings the lobby back.
  auto yes = [&]() -> platform::Button* {
    for (auto* button : game->Host().GetWorld().FindObjectsOfType<platform::Button>())
      if (button->OwnerNode().Name() == "_yesButton" && button->OwnerNode().ActiveInHierarchy() &&
          button->IsInteractable())
        for (auto* up = button->OwnerNode().Parent(); up != nullptr; up = up->Parent())
          if (up->Name() == "MatchConfirmationPopup") return button;
    return nullptr;
  };
  // The match over the history, as the player sees it before he asks.
  auto* board = dynamic_cast<features::autochess::ChessSceneController*>(
      container->Resolve<features::autochess::IChessSceneController>());
  ASSERT_TRUE(board != nullptr && board->UI() != nullptr);
  platform::Node& hud = board->UI()->OwnerNode();
  // The match's cover fades with the hall as the match connects: the picture waits for its fade's end.
  features::autochess::ChessInactivePanel* inactive = board->UI()->Inactive();
  ASSERT_TRUE(inactive != nullptr && inactive->_hide.Get() != nullptr);
  float cover = -1;
  ASSERT_TRUE(Await(
      [&] {
        const float now = inactive->_hide->GetColor().a;
        const bool rests = now == cover;
        cover = now;
        return rests;
      },
      10))
      << "the match's cover comes to rest";
  ASSERT_TRUE(Still());
  const platform::Image alone = Drawn();
  const std::optional<testing::Veil> lowerVeil = testing::VeilOver(hud);
  ASSERT_TRUE(Await(
      [&] {
        if (yes() == nullptr) game->Host().KeyPress(platform::keys::kEscape);
        Frames(3);
        return yes() != nullptr;
      },
      10))
      << "the back key asks to leave";
  // The question dims what stands under it once: the match's cover with its rating hint over the
  // history, neither left undimmed nor dimmed a second time by the history's own veil.
  {
    ASSERT_TRUE(Still());
    const platform::Image stacked = Drawn();
    platform::Node* question = &yes()->OwnerNode();
    while (question != nullptr && question->Name() != "_content") question = question->Parent();
    platform::Node* hint = testing::NodeNamed(hud, "_ratingsHint");
    ASSERT_TRUE(question != nullptr && question->ChildCount() > 1 && hint != nullptr);
    ASSERT_NO_FATAL_FAILURE(testing::ExpectDimmedOnce(
        {alone, lowerVeil, stacked, *question, platform::RectTransform::Of(*hint).WorldBounds(),
         platform::RectTransform::Of(question->Child(1)).WorldBounds()},
        "leaving the match asked over the history"));
  }
  Press(*yes());
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::Chess) && !Match()->Connected(); }, 10))
      << "the lobby comes back";
  ASSERT_TRUE(Still());
  EXPECT_FALSE(ViewActive(ViewType::ChessHistory)) << "the history went with the match";

  // The lobby's back key closes it over the fight.
  game->Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::Chess); }, 5));
  EXPECT_TRUE(Await([&] { return FightReachable(); }, 10)) << "a tap reaches the fight";
}

// A match server that takes the connection and never answers holds the match at its cover, here begun
// with the history open over the lobby, as a continued match may. The back key there gives the
// connection up: the lobby comes back alone with the seat to continue, no failure follows once the
// connection's time would have run out, and the next press closes the lobby over the fight.
TEST_P(ChessLobbyPlay, TheBackKeyWhileTheMatchConnectsGivesItUpForTheLobby) {
  ASSERT_NO_FATAL_FAILURE(PastLevelEighty());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  testing::SilentListener silent;
  // The address is the process's own; the tests after this one find it as it was.
  struct Restore {
    std::optional<std::string> url = GameBootstrapConfig().Chess.BackendUrl;
    ~Restore() { GameBootstrapConfig().Chess.BackendUrl = url; }
  } restore;
  GameBootstrapConfig().Chess.BackendUrl = "ws://127.0.0.1:" + std::to_string(silent.Port());
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  ASSERT_TRUE(Await([&] { return Shown("_playRandomButton"); }, 10));
  Press(One(Lobby(), "_playRandomButton"));
  container->Resolve<framework::INotifier<model::IUIEvent>>()->Notify<model::UIEvents::ShowChessHistory>(
      container->Resolve<model::IUserProfile>()->Id());
  ASSERT_TRUE(Await([&] { return !ui::ScreenManager::IsActive(); }, 40)) << "the seated match connects";
  ASSERT_TRUE(Still());
  ASSERT_FALSE(Match()->Connected());
  ASSERT_EQ(screens->CurrentView(), ViewType::ChessHistory);

  game->Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(Await([&] { return ui::ScreenManager::IsActive() && ViewActive(ViewType::Chess); }, 10))
      << "the back key gives the connection up";
  EXPECT_FALSE(ViewActive(ViewType::ChessHistory)) << "the history went with the match";
  auto* popups = container->Resolve<ui::IPopupManager>();
  auto failureShown = [&] { return dynamic_cast<ui::MessagePopup*>(popups->OpenedPopup()) != nullptr; };
  EXPECT_FALSE(Await(failureShown, 15)) << "no failure once the connection's time is over";
  EXPECT_FALSE(Match()->Connected());
  EXPECT_FALSE(LobbyView()->WaitPanelVisible());
  EXPECT_TRUE(Shown("_playContinueButton")) << "the seat is there to continue";

  game->Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::Chess); }, 5));
  EXPECT_TRUE(Await([&] { return FightReachable(); }, 10)) << "a tap reaches the fight";
}

// The squad shown is told by its tab: the chosen tab's numeral stands bright, the others' dim, and a tap
// on another moves the brightness to it, where the three read alike.
TEST_P(ChessLobbyPlay, TheChosenSquadsTabStandsOutFromTheOthers) {
  ASSERT_NO_FATAL_FAILURE(AtTheLobby());
  auto brightness = [&](int tab) {
    platform::Node* button = testing::NodeNamed(Lobby(), "_preset" + std::to_string(tab));
    platform::Node* node = button ? testing::NodeNamed(*button, "caption") : nullptr;
    EXPECT_NE(node, nullptr) << tab;
    const platform::Color c = node ? node->GetComponent<platform::Label>()->GetColor() : platform::Color{};
    return 0.2126F * c.r + 0.7152F * c.g + 0.0722F * c.b;
  };
  for (int chosen : {1, 2}) {
    SCOPED_TRACE(chosen);
    if (chosen != 1) {
      Press(One(Lobby(), "_preset" + std::to_string(chosen)));
      ASSERT_TRUE(Still());
    }
    for (int other = 1; other <= 3; ++other)
      if (other != chosen)
        EXPECT_GT(brightness(chosen), brightness(other) + 0.3F)
            << "tab " << chosen << " stands out from tab " << other;
  }
}

class ChessLobbyRefusedPlay : public ChessLobbyPlay {
 protected:
  ChessLobbyRefusedPlay() {
    serverRoutesFirst = refusals.First();
    serverRoutesInstalled = refusals.Installed();
  }
  ui::MessagePopup* Message() {
    return dynamic_cast<ui::MessagePopup*>(container->Resolve<ui::IPopupManager>()->OpenedPopup());
  }

  // Tells the refusal shown, by the game's own words, closes it and finds the game still connected.
  void Told(const char* key) {
    ASSERT_TRUE(Await([&] { return Message() != nullptr; }, 30)) << "the refusal is told";
    std::string text;
    for (auto* label : Message()->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_text") text = label->Text();
    EXPECT_EQ(text, localization::Localization::Shared().Get(key));
    EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected()) << "a refusal stops nothing";
    Press(One(Message()->OwnerNode(), "_closeButton"));
    ASSERT_TRUE(Await([&] { return Message() == nullptr; }, 30));
  }

  testing::RefusedRoutes refusals{{{"POST", "/api/autochess/queue_tokens"},
                                   {"GET", "/api/autochess/user_stats/([^/]{1,64})"},
                                   {"GET", "/api/autochess/scores/?"}}};
};

// A seat the server turns down for a reason the lobby reads nothing into, or fails at, is told over the
// lobby, which goes on with its play buttons, where the refusal stopped the game behind the networking
// error.
TEST_P(ChessLobbyRefusedPlay, ARefusedSeatIsToldAndTheLobbyGoesOn) {
  ASSERT_NO_FATAL_FAILURE(AtTheLobby());
  for (const auto& [status, key] :
       {std::pair{400, "POPUP_REQUEST_REFUSED"}, std::pair{500, "POPUP_SERVER_TROUBLE"}}) {
    SCOPED_TRACE(status);
    refusals.Refuse("POST", "/api/autochess/queue_tokens", status);
    ASSERT_TRUE(Await([&] { return Shown("_playRandomButton"); }, 10));
    Press(One(Lobby(), "_playRandomButton"));
    ASSERT_TRUE(Await([&] { return Message() != nullptr; }, 30)) << "the refusal is told";
    std::string text;
    for (auto* label : Message()->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_text") text = label->Text();
    EXPECT_EQ(text, testing::RefusalWords(key, "REFUSED_SEAT")) << "the seat's own words";
    EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected()) << "a refusal stops nothing";
    Press(One(Message()->OwnerNode(), "_closeButton"));
    ASSERT_TRUE(Await([&] { return Message() == nullptr && Shown("_playRandomButton"); }, 30))
        << "the lobby's play buttons stay";
    EXPECT_TRUE(ViewActive(ViewType::Chess));
    EXPECT_FALSE(Match()->Connected());
  }
  EXPECT_EQ(refusals.Refused("POST", "/api/autochess/queue_tokens"), 2);
}

// A player's profile that the server turns down is told and the profile closes over the lobby, which
// goes on, where the refusal stopped the game behind the networking error; it opens once the server
// answers again.
TEST_P(ChessLobbyRefusedPlay, ARefusedProfileIsToldAndTheLobbyGoesOn) {
  ASSERT_NO_FATAL_FAILURE(AtTheLobby());
  const std::string account = AccountUid();
  auto* ui = container->Resolve<framework::INotifier<model::IUIEvent>>();
  refusals.Refuse("GET", "/api/autochess/user_stats/([^/]{1,64})", 500);
  ui->Notify<model::UIEvents::ShowChessProfile>(account, 0);
  ASSERT_NO_FATAL_FAILURE(Told("POPUP_SERVER_TROUBLE"));
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::ChessProfile); }, 10)) << "the profile closes";
  EXPECT_TRUE(ViewActive(ViewType::Chess)) << "the lobby goes on";
  EXPECT_EQ(refusals.Refused("GET", "/api/autochess/user_stats/([^/]{1,64})"), 1);
  refusals.Refuse("GET", "/api/autochess/user_stats/([^/]{1,64})", 0);
  ui->Notify<model::UIEvents::ShowChessProfile>(account, 0);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ChessProfile); }, 10));
  auto* view =
      dynamic_cast<features::autochess::ChessProfileUIView*>(screens->GetView(ViewType::ChessProfile));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Await([&] { return view->OwnerNode().ActiveInHierarchy(); }, 15)) << "the statistics came";
}

// The standings that the lobby reads in passing as it opens, refused by the server, go unsaid; those the
// player asks for by the standings' button are told, the panel standing as it was and the lobby going on,
// where either refusal stopped the game behind the networking error.
TEST_P(ChessLobbyRefusedPlay, RefusedStandingsAreToldOnlyWhenAskedAndTheLobbyGoesOn) {
  ASSERT_NO_FATAL_FAILURE(PastLevelEighty());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  refusals.Refuse("GET", "/api/autochess/scores/?", 500);
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  ASSERT_TRUE(Await([&] { return refusals.Refused("GET", "/api/autochess/scores/?") >= 1; }, 15));
  ASSERT_TRUE(Still());
  EXPECT_EQ(Message(), nullptr) << "a read in passing tells nothing";
  EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected());
  const int passing = refusals.Refused("GET", "/api/autochess/scores/?");
  ASSERT_TRUE(Await([&] { return Shown("_mainRatingsButton"); }, 10));
  Press(One(Lobby(), "_mainRatingsButton"));
  ASSERT_NO_FATAL_FAILURE(Told("POPUP_SERVER_TROUBLE"));
  EXPECT_GT(refusals.Refused("GET", "/api/autochess/scores/?"), passing);
  EXPECT_TRUE(ViewActive(ViewType::Chess)) << "the lobby goes on";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ChessLobbyRefusedPlay, ::testing::Values(true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Wide" : "Tall";
                         });

INSTANTIATE_TEST_SUITE_P(Layouts, ChessLobbyPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

}  // namespace
}  // namespace orvik::app
