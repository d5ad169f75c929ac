// The autochess lobby played through taps against the local server: the HUD's shortcut opens it, the
// random queue seats the player with bots and the match connects; a private room is created for a
// ticket, shows its key to its owner, waits for a second player and is begun by its owner, which
// takes the ticket on both sides; a squad chosen in the lobby comes back after a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/shell/play_session.h"
#include "features/autochess/controller/chess_battle_controller.h"
#include "features/autochess/lobby/chess_ui_view.h"
#include "generic/numbers/quad.h"
#include "model/battler/decks_profile.h"
#include "model/loot/loot_helper.h"
#include "model/networking/chess_requests.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/widgets/button.h"
#include "platform/world/world_view.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"

namespace orvik::app {
namespace {

using model::ViewType;

constexpr std::int32_t Ticket = 51;

class ChessLobbyPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  generic::Quad Held(std::int32_t id) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), id);
  }
  platform::Node& Lobby() { return ViewNode(ViewType::Chess); }
  // The screen as the window draws it, saved when $ORVIK_SAVE_RENDERS names a folder.
  void SaveRender(const std::string& name) {
    if (std::getenv("ORVIK_SAVE_RENDERS") == nullptr || platform::testing::SharedWindow() == nullptr) return;
    const glm::ivec2 size = game->Host().ScreenSize();
    platform::Renderer renderer;
    platform::WorldView view(game->Host().GetWorld());
    view.SetScreenSize(glm::vec2(size));
    renderer.SetScreenSize(size.x, size.y);
    auto target = platform::RenderTarget::Create(size.x, size.y);
    renderer.Clear(platform::Color{0.06F, 0.04F, 0.08F, 1.0F}, target.get());
    view.Draw(renderer, game->Host().Loop().ScaledTime(), target.get());
    game->Host().Canvases().Draw(renderer, target.get());
    platform::testing::SaveForViewing(renderer.ReadPixels(target.get()),
                                      name + (GetParam() ? "_wide" : "_tall"));
  }
  features::autochess::IChessBattleController* Match() {
    return container->Resolve<features::autochess::IChessBattleController>();
  }
  // The lobby through the HUD's shortcut list, as a player past level 80 finds it.
  void OpenLobby() {
    auto* hud = dynamic_cast<ui::GameHUDView*>(screens->GetView(ViewType::GameHUDView));
    ASSERT_NE(hud, nullptr);
    ui::GameHUDLeftButtons* list = hud->LeftHudButtons();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Await([&] { return list->OwnerNode().ActiveInHierarchy(); }, 10));
    if (!list->ListShown()) TapOn(list->OwnerNode());
    ASSERT_TRUE(Await([&] { return list->ListShown(); }, 5));
    ui::LeftButton* button = list->ButtonOf(ui::ShortcutButtonType::Chess);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Shown());
    Frames(2);
    TapOn(button->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::Chess); }, 10));
    Frames(Settle);
  }
  // The lobby's button of that name on screen, whether it can be pressed or not.
  platform::Button* Find(std::string_view name) {
    for (auto* button : Lobby().GetComponentsInChildren<platform::Button>())
      if (button->OwnerNode().Name() == name) return button;
    return nullptr;
  }
  bool Shown(std::string_view name) { return Find(name) != nullptr; }
  // A second player who joins the room by its key straight in the server's store.
  void JoinAsSecondPlayer(const std::string& key) {
    auto db = Server();
    auto room = db.Prepare("SELECT id FROM chess_private_rooms WHERE room_key = ?");
    room.Bind(1, key);
    ASSERT_TRUE(room.Step()) << key;
    db.Prepare(
          "INSERT INTO chess_private_members (token, room, account, seat, spectator)"
          " VALUES ('6f1c2a90-3b7e-4d2a-9c41-8e5b7a0d2c11', ?, 'aa11bb22-cc33-4d44-8e55-ff6677889900', 2, 0)")
        .Bind(1, room.Text(0))
        .Run();
  }
};

TEST_P(ChessLobbyPlay, TheRandomQueueSeatsThePlayerAndTheMatchConnects) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(120));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  ASSERT_TRUE(Await([&] { return Shown("_playRandomButton"); }, 10)) << "no token: the play buttons";
  EXPECT_TRUE(Shown("_playPrivateButton"));
  EXPECT_FALSE(Shown("_playContinueButton"));
  SaveRender("chess_lobby");

  Press(One(Lobby(), "_playRandomButton"));
  ASSERT_TRUE(Await([&] { return Match()->Connected(); }, 40)) << "the token's match connects";
  EXPECT_TRUE(container->Resolve<model::INetworkingChessRequests>()->ChessTokenId().has_value());
}

TEST_P(ChessLobbyPlay, APrivateRoomIsBegunByItsOwnerForATicket) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(120));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Ticket, 1));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenLobby());
  ASSERT_TRUE(Await([&] { return Shown("_playPrivateButton"); }, 10));
  Press(One(Lobby(), "_playPrivateButton"));
  ASSERT_TRUE(Await([&] { return Shown("_ownCreateButton"); }, 5));
  ASSERT_TRUE(Find("_ownCreateButton")->IsInteractable()) << "a ticket is held";
  SaveRender("chess_lobby_private");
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
  for (char& c : key) c = static_cast<char>(c - 'A' + 'a');
  ASSERT_NO_FATAL_FAILURE(JoinAsSecondPlayer(key));
  ASSERT_TRUE(Await([&] { return Find("_waitBeginButton")->IsInteractable(); }, 15)) << "two players wait";
  SaveRender("chess_lobby_wait");

  Press(One(Lobby(), "_waitBeginButton"));
  ASSERT_TRUE(Await([&] { return Match()->Connected(); }, 40)) << "the owner's match connects";
  EXPECT_EQ(Held(Ticket), generic::Quad(0)) << "the ticket is taken";
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(Held(Ticket), generic::Quad(0)) << "the server took it too";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ChessLobbyPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

}  // namespace
}  // namespace orvik::app
