// What the game does when its server goes away, or publishes new content, while a player is in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/composition/quiet_loader.h"
#include "app/content/update_game.h"
#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/support/headless_game.h"
#include "app/support/startup_fixture.h"
#include "app/support/test_server.h"
#include "config/constants/global_config.h"
#include "config/enumerations/enumerations.h"
#include "engine/settings/build_settings.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "generic/handlers/handler.h"
#include "generic/numbers/quad.h"
#include "generic/text/scrambler.h"
#include "local_server/server/local_server.h"
#include "localization/localization.h"
#include "model/events/global_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_helper.h"
#include "model/networking/networking_params.h"
#include "net/session/online_controller.h"
#include "net/sync/validation_controller.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/storage/atomic_file.h"
#include "platform/widgets/button.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

namespace fs = std::filesystem;
using generic::Quad;

// The free part of the scene right of the heroes list, where a tap reaches the monster.
constexpr glm::vec2 Scene{1000, 420};

// The game against a local server outside it, which the test stops, starts again, or publishes new
// content on, with the server's clock going along with the frames.
class DuringPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    const int port = testing::SilentListener().Port();
    game = std::make_unique<testing::HeadlessGame>(
        testing::HeadlessGame::Options{.serverUrl = "http://127.0.0.1:" + std::to_string(port)});
    url = "http://127.0.0.1:" + std::to_string(port);
    this->port = port;
  }
  void TearDown() override {
    if (game) game->Runtime().Shutdown();
    if (server) server->Stop();
  }
  void StartServer() {
    server = testing::MakeServer(data, port, &game->ServerClock(), {}, content);
    server->Start();
  }
  void StopServer() {
    server->Stop();
    server.reset();
  }
  void Launch() {
    game->Start();
    StartServer();
    ASSERT_TRUE(game->RunUntil([&] { return game->StartedUp(); }, 60));
    main = game->Runtime().Application()->Facade()->GlobalContainer();
    popups = main->Resolve<ui::IPopupManager>();
    gameplay = main->Resolve<model::IGameplayController>();
    ASSERT_TRUE(game->RunUntil([&] { return gameplay->Enabled(); }, 10));
  }
  // Frames of 1/60 s with the server's clock going along, until `done` holds.
  bool Play(const std::function<bool()>& done, double seconds = 60) {
    return game->RunUntil(
        [&] {
          game->ServerClock().Advance(generic::TimeSpan::FromSeconds(1.0 / 60));
          return done();
        },
        seconds);
  }
  Quad Gold() const {
    return model::loot_helper::Count(*main->Resolve<model::ILootHelper>(), config::LootType::Gold);
  }
  // Taps the monster ten times a second until the purse has grown.
  bool EarnGold() {
    const Quad before = Gold();
    for (int tap = 0; tap < 600 && !(Gold() > before); ++tap) {
      game->Host().Tap(Scene);
      game->Host().RunFrames(6);
    }
    return Gold() > before;
  }
  ui::MessagePopup* MessageShown() const { return dynamic_cast<ui::MessagePopup*>(popups->OpenedPopup()); }
  bool Shows(ui::MessagePopup& popup, const std::string& text) const {
    for (auto* label : popup.OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->Text() == text) return true;
    return false;
  }

  fs::path data = testing::HeadlessGame::FreshFolder("server");
  fs::path content = fs::current_path() / "content_server";
  std::string url;
  int port = 0;
  std::unique_ptr<testing::HeadlessGame> game;
  std::unique_ptr<local_server::LocalServer> server;
  framework::Container* main = nullptr;
  ui::IPopupManager* popups = nullptr;
  model::IGameplayController* gameplay = nullptr;
};

// The sync's own next package meets the stopped server: the game stops behind the no-connection
// popup. Its button tries again while the server is still away, which start-up shows and retries;
// once the server is back a new session restores the game, and play and the sync carry on.
TEST_F(DuringPlay, AServerLostDuringPlayStopsTheGameBehindThePopupAndOnceBackTheGameCarriesOn) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(EarnGold());
  auto* params = main->Resolve<model::NetworkingParams>();
  auto* validation = main->Resolve<net::IValidationController>();
  const std::string session = params->SessionId;

  StopServer();
  ASSERT_TRUE(Play([&] { return MessageShown() != nullptr; }))
      << "the sync's heartbeat finds the server gone";
  ui::MessagePopup& popup = *MessageShown();
  EXPECT_TRUE(Shows(popup, localization::Localization::Shared().Get("POPUP_NO_SERVER_CONNECTION")));
  EXPECT_FALSE(gameplay->Enabled()) << "the game is stopped behind the popup";
  EXPECT_FALSE(validation->Connected()) << "nothing more is queued or sent";
  EXPECT_FALSE(main->Resolve<net::IOnlineController>()->Connected());

  platform::Button* reconnect = nullptr;
  for (auto* button : popup.OwnerNode().GetComponentsInChildren<platform::Button>())
    if (button->OwnerNode().Name() == "_closeButton") reconnect = button;
  ASSERT_NE(reconnect, nullptr);
  ASSERT_EQ(game->AwaitStill(60), "") << "the popup comes to rest before its button is tapped";
  game->Host().Tap(platform::RectTransform::Of(reconnect->OwnerNode()).WorldBounds().Center());
  auto* loader = main->Resolve<composition::QuietLoader>();
  const int errorsBefore = loader->ErrorsShown();
  ASSERT_TRUE(Play([&] { return loader->ErrorsShown() >= errorsBefore + 2; }))
      << "the new session's start fails while the server is away, and is tried again";
  EXPECT_FALSE(game->StartedUp());

  StartServer();
  ASSERT_TRUE(Play([&] { return game->StartedUp() && gameplay->Enabled(); }));
  EXPECT_NE(params->SessionId, session);
  EXPECT_FALSE(popups->AnyPopupVisible());
  ASSERT_TRUE(EarnGold()) << "the game plays on";
  const generic::DateTime flushed = validation->LastFlushTime();
  ASSERT_TRUE(Play([&] { return validation->LastFlushTime() > flushed; })) << "and the sync with it";
  EXPECT_TRUE(validation->Connected());
  EXPECT_EQ(MessageShown(), nullptr);
}

// New tables published while the game runs are announced by the next reply's content state: the game
// downloads them and puts them in force in place, without a restart or a popup, and plays on.
TEST_F(DuringPlay, ContentPublishedDuringPlayIsDownloadedAndPutInForceWithoutARestart) {
  // The server hands out a copy of the packed content, which the test can publish over.
  const fs::path published = testing::HeadlessGame::FreshFolder("content");
  fs::copy(content, published, fs::copy_options::recursive);
  content = published;
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* params = main->Resolve<model::NetworkingParams>();
  auto* global = main->Resolve<config::IGlobalConfig>();
  ASSERT_EQ(global->BossTimer(), 30);
  ASSERT_TRUE(params->IsContentHashValid());
  const std::string oldHash = params->BootstrapContentData->Hash;
  int updated = 0;
  auto onUpdated = generic::Handler<>::Closure([&updated] { ++updated; });
  main->Resolve<framework::INotifier<framework::IGlobalEvent>>()
      ->Please<model::GlobalEvents::ServerFilesUpdated>(true, onUpdated);

  // The bosses of the new content give the player longer.
  const auto key = engine::Settings::S().ContentKey;
  const fs::path table = published / "gloomdelver" / "constants.constants.csv";
  auto scrambled = platform::ReadWholeFile(table, 1u << 20);
  ASSERT_TRUE(scrambled);
  auto text = generic::scrambler::DecryptString(std::string(scrambled->begin(), scrambled->end()), key);
  ASSERT_TRUE(text);
  const std::size_t at = text->find("boss_timer;30");
  ASSERT_NE(at, std::string::npos);
  text->replace(at, 13, "boss_timer;120");
  const std::string republished = generic::scrambler::EncryptString(*text, key);
  ASSERT_TRUE(platform::WriteFileAtomically(table, std::string_view(republished)).Ok());

  ASSERT_TRUE(Play([&] { return updated > 0; }, 90)) << "the next package's reply announces the new content";
  EXPECT_EQ(global->BossTimer(), 120);
  EXPECT_TRUE(params->IsContentHashValid());
  EXPECT_NE(params->BootstrapContentData->Hash, oldHash);
  EXPECT_FALSE(UpdateGameCommand::IsRunning());
  EXPECT_TRUE(game->StartedUp()) << "the same session goes on";
  EXPECT_FALSE(popups->AnyPopupVisible());
  EXPECT_TRUE(EarnGold());
  main->Resolve<framework::INotifier<framework::IGlobalEvent>>()
      ->Please<model::GlobalEvents::ServerFilesUpdated>(false, onUpdated);
}

}  // namespace
}  // namespace orvik::app
