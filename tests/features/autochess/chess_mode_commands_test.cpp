#include "features/autochess/commands/chess_mode_commands.h"

#include <gtest/gtest.h>

#include "../../ui/support/ritual_fakes.h"
#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "engine/rendering/game_camera.h"
#include "features/autochess/commands/chess_match_address.h"
#include "features/autochess/commands/start_chess_match_command.h"
#include "features/autochess/controller/chess_battle_controller_interface.h"
#include "framework/container/container.h"
#include "framework/core/facade.h"
#include "generic/routines/routine_executor.h"
#include "model/events/chess_events.h"
#include "model/events/global_events.h"
#include "model/events/networking_chess_events.h"
#include "model/events/settings_events.h"
#include "model/events/sound_events.h"
#include "model/players/user_profile.h"
#include "ui/popups/message_popup.h"

namespace orvik::features::autochess {
namespace {

using ostrel::Guid;

// Connect writes down the player and the address and drops the connect data. The log is borrowed
// and null at first, so the fixture has to set it before a command runs.
class Matches final : public IChessBattleController {
 public:
  void Connect(const model::ChessConnectData&, const Guid& playerId, const std::string& url) override {
    log->push_back("connect " + playerId.ToString() + " " + url);
  }
  bool ExitView() override { return false; }
  bool Connected() const override { return false; }
  void Exit(bool) override {}
  std::vector<std::string>* log = nullptr;
};

class Address final : public IChessMatchAddress {
 public:
  // An empty optional stands for having no server to connect to. The field is read at each call,
  // so a test can change the answer between two commands.
  std::optional<std::string> GetConnectUrl() const override { return url; }
  std::optional<std::string> url;
};

// Toggle is the only call put on record. Root throws, so a command that reached for the camera's
// node would not pass unnoticed, and Toggled stays true whatever Toggle was given.
class FakeCamera final : public engine::IGameCamera {
 public:
  platform::Camera* Camera() const override { return nullptr; }
  platform::Node& Root() const override { throw std::logic_error("no root"); }
  void Toggle(bool value) override { log->push_back(value ? "camera on" : "camera off"); }
  bool Toggled() const override { return true; }
  bool Controlled() const override { return false; }
  void SetControlled(bool) override {}
  void Shake() override {}
  void UpdateViewport() override {}
  bool SetCamera(platform::Node*) override { return false; }
  std::vector<std::string>* log = nullptr;
};

// One id string also answers for the nickname, the icon and the location, and the player object
// doubles as its own clan data. The setters drop what they are given, so these answers stay the
// same through a test.
class Me final : public model::IUserProfile {
 public:
  const std::string& Id() const override { return id; }
  std::int32_t RealmId() const override { return 1; }
  std::optional<std::string> ClanId() const override { return std::nullopt; }
  const model::Player& CurrentPlayer() const override { return player; }
  model::PlayerClanData& ClanData() override { return player; }
  const std::optional<model::ClanBaseData>& Clan() const override { return player.Clan; }
  model::PlayerServerStatistics& Stats() override { return stats; }
  model::PlayerPrivateData& Data() override { return data; }
  const model::PlayerAccountData& Account() const override { return account; }
  const std::string& Nickname() const override { return id; }
  void SetNickname(const std::string&) override {}
  const std::string& PlayerIcon() const override { return id; }
  void SetPlayerIcon(const std::string&) override {}
  const std::string& PlayerLocation() const override { return id; }
  void SetPlayerLocation(const std::string&) override {}
  std::int32_t VipAccountLevel() const override { return 0; }
  void SetVipAccountLevel(std::int32_t) override {}
  std::int32_t RestartsCount() const override { return 0; }
  void Restore(const model::TitleData&) override {}
  void OnDarkRitual() override {}

  std::string id = "11111111-2222-3333-4444-555555555555";
  model::Player player;
  model::PlayerServerStatistics stats;
  model::PlayerPrivateData data;
  model::PlayerAccountData account;
};

// Only a reference to the container is kept, so the container has to outlive the runner.
class Runner final : public framework::ICommandRunner {
 public:
  explicit Runner(framework::Container& container) : _container(container) {}

 protected:
  framework::IFactoryContainer& CommandContainer() override { return _container; }

 private:
  framework::Container& _container;
};

class ChessModeCommandsTest : public ::testing::Test {
 protected:
  ChessModeCommandsTest() {
    // Both pointers are set before anything can run; Connect and Toggle write through them without
    // a null check.
    matches.log = camera.log = &log;
    container.RegisterInstance<engine::IGameCamera>(camera)
        .RegisterInstance<IChessBattleController>(matches)
        .RegisterInstance<ui::IScreenFade>(fade)
        .RegisterInstance<ui::IScreenManager>(screens)
        .RegisterInstance<ui::IPopupManager>(popups)
        .RegisterInstance<generic::IRoutineExecutor>(executor)
        .RegisterInstance<IChessMatchAddress>(address)
        .RegisterInstance<framework::INotifier<model::IGlobalEvent>>(global)
        .RegisterInstance<framework::INotifier<model::ISettingsEvent>>(settings)
        .RegisterInstance<framework::INotifier<model::ISoundEvent>>(sounds)
        .RegisterInstance<framework::INotifier<model::IChessEvent>>(chess)
        .RegisterInstance<framework::INotifier<model::INetworkingEvent>>(networking)
        .RegisterInstance<net::IRequestController>(requests)
        .RegisterInstance<model::IUserProfile>(profile)
        .RegisterInstance<framework::ICommandRunner>(runner);
    // The events go to the same log as the direct calls, which is how a test can tell that the
    // clicker is hidden after the camera goes off and before the connect.
    global.Subscribe<model::GlobalEvents::ClickerHide>(
        generic::Handler<>::Closure([this] { log.push_back("hide"); }));
    global.Subscribe<model::GlobalEvents::ClickerShow>(
        generic::Handler<>::Closure([this] { log.push_back("show"); }));
    chess.Subscribe<model::ChessEvents::StartChess>(
        generic::Handler<std::string>::Closure([this](std::string url) { log.push_back("start " + url); }));
    // The event's flag becomes part of the text: true is logged as "exit lobby", false as plain
    // "exit".
    chess.Subscribe<model::ChessEvents::ExitChess>(generic::Handler<bool>::Closure(
        [this](bool lobby) { log.push_back(lobby ? "exit lobby" : "exit"); }));
    address.url = "ws://127.0.0.1:8611";
  }

  // Runs the way in and then five routine steps, which have to be enough for the command to
  // finish, since the tests read the log right after. The local pointer keeps the command alive
  // during those steps.
  void In(std::optional<std::string> url) {
    auto command = std::make_shared<SwitchToChessCommand>();
    runner.ExecuteCommand(*command, model::ChessConnectData{}, me, std::move(url));
    for (int i = 0; i < 5; ++i) executor.Step();
  }
  void Out(bool lobby) {
    auto command = std::make_shared<SwitchFromChessCommand>(lobby);
    runner.ExecuteCommand(*command);
    for (int i = 0; i < 5; ++i) executor.Step();
  }

  // The same text as the profile's id. The last test hands over no player id and still expects
  // this one in the connect line, so the two have to stay equal.
  Guid me = Guid::Parse("11111111-2222-3333-4444-555555555555");
  std::vector<std::string> log;
  Matches matches;
  FakeCamera camera;
  ui::testing::RecordingFade fade;
  ui::testing::RecordingScreens screens;
  loot::testing::RecordingPopups popups;
  generic::RoutineRunner executor;
  Address address;
  framework::Notifier<model::IGlobalEvent> global;
  framework::Notifier<model::ISettingsEvent> settings;
  framework::Notifier<model::ISoundEvent> sounds;
  framework::Notifier<model::IChessEvent> chess;
  framework::Notifier<model::INetworkingEvent> networking;
  features::testing::FakeRequests requests;
  Me profile;
  framework::Container container;
  Runner runner{container};
};

TEST_F(ChessModeCommandsTest, TheWayInFadesHidesTheClickerAndConnectsToTheBootstrapsServer) {
  // Without an address of its own the command takes the one the fixture put in Address. The fade
  // holds "in" alone: the way in covers the screen and does not uncover it within these steps.
  In(std::nullopt);
  EXPECT_EQ(fade.log, (std::vector<std::string>{"in"}));
  EXPECT_EQ(log, (std::vector<std::string>{"camera off", "hide",
                                           "connect " + me.ToString() + " ws://127.0.0.1:8611",
                                           "start ws://127.0.0.1:8611"}));
  // Clearing makes the indexes start over: 0 is the camera, 1 the hiding, 2 the connect. An
  // address given to the command wins over the one from Address.
  log.clear();
  In(std::string("ws://127.0.0.1:9000"));
  EXPECT_EQ(log[2], "connect " + me.ToString() + " ws://127.0.0.1:9000");
}

TEST_F(ChessModeCommandsTest, WithoutAnAddressThePlayerStaysAndIsToldThereIsNoConnection) {
  address.url.reset();
  In(std::nullopt);
  // A blank address counts as none, so it too ends in a popup: two attempts, two popups, and
  // neither touches the camera, the clicker or the match.
  In(std::string("  "));
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(fade.log.empty()) << "the screen is never covered";
  EXPECT_EQ(popups.shown.size(), 2u);
}

TEST_F(ChessModeCommandsTest, TheWayBackOpensTheLobbyOnlyWhenAsked) {
  Out(false);
  EXPECT_EQ(log, (std::vector<std::string>{"camera on", "show", "exit"}));
  EXPECT_EQ(screens.hidden, (std::vector<model::ViewType>{model::ViewType::Chess}));
  EXPECT_TRUE(screens.popups.empty());
  EXPECT_EQ(fade.log, (std::vector<std::string>{"out"}));
  // Only the shared log is cleared. The screens keep their record from the first way out, which
  // was checked to hold no popup, so the one found below comes from the second.
  log.clear();
  Out(true);
  EXPECT_EQ(screens.popups, (std::vector<model::ViewType>{model::ViewType::Chess}));
  EXPECT_EQ(log.back(), "exit lobby");
}

TEST_F(ChessModeCommandsTest, TheDevelopmentEntryTakesAPlaceInTheQueueAndSwitchesIntoItsMatch) {
  std::vector<std::string> tokens;
  networking.Subscribe<model::NetworkingChessEvents::RestoreChessToken>(
      generic::Handler<std::string>::Closure([&](std::string id) { tokens.push_back(id); }));
  auto command = std::make_shared<StartChessMatchCommand>();
  runner.ExecuteCommand(*command);
  // No routine step has run yet, so the request has to go out while the command is being executed.
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/autochess/queue_tokens");
  EXPECT_TRUE(log.empty()) << "nothing before the queue answers";
  // The id in this answer is what the restore event must carry, and the steps after it let the
  // command go on from the queue into the switch.
  requests.Answer(requests.sent[0], R"({"queue_token":{"id":"q9","queue":[],"connect_id":"c1"}})");
  for (int i = 0; i < 5; ++i) executor.Step();
  EXPECT_EQ(tokens, (std::vector<std::string>{"q9"}));
  // The match is entered by the same way as above, so the connect is again the third entry, after
  // the camera and the hiding.
  EXPECT_EQ(log[2], "connect " + me.ToString() + " ws://127.0.0.1:8611");
}

}  // namespace
}  // namespace orvik::features::autochess
