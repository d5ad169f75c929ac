/*
 * Runs the game through complete start-ups and checks what each leaves behind: an open session,
 * the player and account named to crash reports, sealed credentials, a kept name. A test builds a
 * HeadlessGame, calls Start, then steps it with RunUntil until a condition holds or the limit runs
 * out, and only after that relies on services from the global container. Tests of a later start
 * shut the first game down and end its scope before building the next. Where the folder is the
 * same, it is what links the two. Crash metadata and the account text are read without naming a
 * game, so they are shared by the whole process.
 */
#include <gtest/gtest.h>

#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/startup/continue_game_command.h"
#include "app/startup/initialization_task.h"
#include "app/support/headless_game.h"
#include "app/support/recorded_events.h"
#include "app/support/refused_routes.h"
#include "app/wrappers/crash_reports.h"
#include "backend_sdk/standalone/credentials.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "features/accounts/profile_editor/login_or_edit_profile_popup.h"
#include "features/bank/inapps/in_app_controller.h"
#include "framework/container/container.h"
#include "framework/contexts/context_state_machine.h"
#include "generic/lifetime/tracked.h"
#include "localization/localization.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "model/stats/analytics.h"
#include "net/session/common_session_controller.h"
#include "net/session/online_controller.h"
#include "net/sync/validation_controller.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_loop.h"
#include "platform/storage/folders.h"
#include "platform/storage/key_store.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/button.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

TEST(HeadlessStart, FromAnEmptyDataFolderTheGameRegistersDownloadsAndRestoresTheSession) {
  testing::HeadlessGame game;
  game.Start();
  // Polled from the first step on, when the application, its facade or the container may not exist
  // yet, so each pointer is tested before the next is used and a missing one means "not yet".
  auto started = [&] {
    auto* application = game.Runtime().Application();
    if (!application || !application->Facade() || !application->Facade()->GlobalContainer()) return false;
    auto* main = application->Facade()->GlobalContainer();
    auto* session = main->Resolve<net::ICommonSessionController>();
    auto* states = main->Resolve<framework::IContextStateMachine>();
    return session->SessionStarted() && states->CurrentContextType() != nullptr;
  };
  ASSERT_TRUE(game.RunUntil(started, 30));
  EXPECT_TRUE(ostrel::SdkStub::Instance().Authenticated());
  auto* states =
      game.Runtime().Application()->Facade()->GlobalContainer()->Resolve<framework::IContextStateMachine>();
  // The dereference relies on the wait above, which ended only once the context type was not null.
  EXPECT_EQ(*states->CurrentContextType(), "ClickerContext");
  // A started session and a current context do not prove that start-up has finished, so that is
  // waited for separately before the player is read.
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  // A crash from here on names the player and the account.
  const std::string& user =
      game.Runtime().Application()->Facade()->GlobalContainer()->Resolve<model::IUserProfile>()->Id();
  EXPECT_FALSE(user.empty());
  EXPECT_EQ(CrashReportMetadata::Get("user_id"), user);
  EXPECT_EQ(CrashReportMetadata::Get("account_id"), MainAccountIdText());
}

// The player a crash report names is the running game's: the next game in the process names none
// until its own player is known.
TEST(HeadlessStart, ACrashOfTheNextGameBeforeItsLoginNamesNoPlayerOfTheLast) {
  {
    // The two games get different folders, so the second cannot pick up the first one's player
    // from disk, and any name it reports would have come through the process.
    testing::HeadlessGame first(
        testing::HeadlessGame::Options{.dataRoot = testing::HeadlessGame::FreshFolder("first")});
    first.Start();
    ASSERT_TRUE(first.RunUntil([&] { return first.StartedUp(); }, 30));
    // Guards the checks below: had the first game never set the metadata, finding none for the
    // next game would prove nothing.
    ASSERT_TRUE(CrashReportMetadata::Get("user_id").has_value());
    first.Runtime().Shutdown();
  }
  testing::HeadlessGame next(
      testing::HeadlessGame::Options{.dataRoot = testing::HeadlessGame::FreshFolder("next")});
  next.Start();
  // Read straight after Start, before the first RunUntil, while the new game has not reached its
  // player.
  EXPECT_EQ(CrashReportMetadata::Get("user_id"), std::nullopt);
  EXPECT_EQ(CrashReportMetadata::Get("account_id"), std::nullopt);
  ASSERT_TRUE(next.RunUntil([&] { return next.StartedUp(); }, 30));
  EXPECT_EQ(CrashReportMetadata::Get("user_id"),
            next.Runtime().Application()->Facade()->GlobalContainer()->Resolve<model::IUserProfile>()->Id());
}

// A game seals its device's credentials with the key of its own data folder, also after another game
// in the process: a later start on that folder, in another process too, finds the key and unseals them.
TEST(HeadlessStart, TheNextGameSealsItsCredentialsWithTheKeyOfItsOwnDataFolder) {
  // The second round is the one that matters: a key held over from the first game would seal these
  // credentials so that the key file in the second folder could not open them.
  for (const char* name : {"first", "next"}) {
    const auto root = testing::HeadlessGame::FreshFolder(name);
    {
      testing::HeadlessGame game(testing::HeadlessGame::Options{.dataRoot = root});
      game.Start();
      ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
      game.Runtime().Shutdown();
    }
    // With the game shut down and destroyed, everything is opened anew from the folder path alone,
    // as a later process would do it.
    const platform::Folders folders = platform::Folders::UnderRoot(root);
    const auto keyFile = folders.data / "keystore.key";
    // Checked before KeyStore::Open, so that a missing key file is reported as such and with the
    // folder it belongs to.
    ASSERT_TRUE(std::filesystem::exists(keyFile)) << name << " game's folder holds no key";
    platform::Preferences preferences(folders.PreferencesFile());
    ASSERT_TRUE(preferences.Load().Ok());
    const std::string sealed = preferences.GetString(ostrel::DeviceCredentials::CredentialsKey);
    // Shows that the stored value is in sealed form, so the Unseal below really tests the key.
    ASSERT_TRUE(platform::KeyStore::IsSealed(sealed)) << name;
    auto keys = platform::KeyStore::Open(keyFile);
    ASSERT_TRUE(keys) << keys.ErrorText();
    // The name under which the value is stored is also passed to Unseal, so both uses must stay
    // the same constant.
    EXPECT_TRUE(keys->Unseal(sealed, ostrel::DeviceCredentials::CredentialsKey).has_value()) << name;
  }
}

TEST(HeadlessStart, TheReconnectCommandOpensANewSessionAndRestoresTheGameAgain) {
  testing::HeadlessGame game;
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  auto* main = game.Runtime().Application()->Facade()->GlobalContainer();
  auto* online = main->Resolve<net::IOnlineController>();
  auto reconnect = std::make_shared<ContinueGameCommand>();
  // BuildUp comes before Execute, since the command is made by hand and gets its dependencies from
  // the container only here.
  main->BuildUp(*reconnect);
  reconnect->Execute(main);
  // The connection drops inside Execute, with no step of the game in between. The Connected check
  // at the end can therefore only be met by a new connection.
  EXPECT_FALSE(online->Connected());
  EXPECT_EQ(AbstractCommand::InstanceType(), "ContinueGameCommand");
  // The test gives up its reference while the reconnect is still under way, so the rest must
  // finish without it.
  reconnect.reset();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  EXPECT_TRUE(online->Connected());
}

TEST(HeadlessStart, TheRealmSwitchOpensANewSessionAndSaysSoForANewbie) {
  testing::HeadlessGame game;
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  auto* main = game.Runtime().Application()->Facade()->GlobalContainer();
  testing::RecordedEvents events;
  // The order matters: the recorded events are not cleared between rounds, so with true first, its
  // event would still be found in the false round and fail it.
  for (bool newbie : {false, true}) {
    // Set anew in each round, because the switch before it has restored the game again.
    main->Resolve<model::IUserProfile>()->Data().Newbie = newbie;
    auto command = std::make_shared<CreateGameCommand>();
    main->BuildUp(*command);
    command->Execute(main);
    EXPECT_EQ(events.Find("nb_realm_changed") != nullptr, newbie);
    if (const auto* changed = events.Find("nb_realm_changed"))
      EXPECT_EQ(changed->trackers, model::analytics::PlayerTrackers);
    command.reset();
    // The next round changes the profile and starts another switch, so this one must have finished
    // first.
    ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  }
}

TEST(HeadlessStart, ASecondStartLogsInWithTheSameAccount) {
  auto root = testing::HeadlessGame::FreshFolder("data");
  std::string first;
  {
    testing::HeadlessGame game({.dataRoot = root});
    game.Start();
    ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
    // Copied out before the shutdown, since the same call answers for the second game later on.
    first = MainAccountIdText();
    game.Runtime().Shutdown();
  }
  testing::HeadlessGame again({.dataRoot = root});
  again.Start();
  ASSERT_TRUE(again.RunUntil([&] { return again.StartedUp(); }, 30));
  EXPECT_EQ(MainAccountIdText(), first);
  EXPECT_NE(first, "00000000-0000-0000-0000-000000000000");
  // Tells a login from a registration: the second start found its account and did not create one.
  EXPECT_FALSE(ostrel::SdkStub::Instance().AccountJustCreated());
}

// A newcomer without a name meets the profile editor before the game: the start waits there until the
// offered name is taken, which the server then keeps, so that the next start goes straight in.
TEST(HeadlessStart, ANewcomerWaitsInTheProfileEditorUntilItTakesAName) {
  auto root = testing::HeadlessGame::FreshFolder("newcomer");
  std::string name;
  {
    // With takeOfferedName off, the fixture leaves the editor unanswered, so the test decides when
    // the name is taken.
    testing::HeadlessGame game({.dataRoot = root, .takeOfferedName = false});
    game.Start();
    auto editorOpen = [&] {
      auto* application = game.Runtime().Application();
      auto* main = application && application->Facade() ? application->Facade()->GlobalContainer() : nullptr;
      // TryResolve, because the container can be there before the popup manager is. The cast of a
      // null popup gives null, which counts as not open.
      auto* popups = main ? main->TryResolve<ui::IPopupManager>() : nullptr;
      return popups && dynamic_cast<features::accounts::LoginOrEditProfilePopup*>(popups->OpenedPopup());
    };
    ASSERT_TRUE(game.RunUntil(editorOpen, 30));
    // A condition that is never true runs the game for the whole limit, which gives a start that
    // wrongly passes the editor time to show itself. The result is always false and is ignored.
    game.RunUntil([] { return false; }, 1);
    EXPECT_FALSE(game.StartedUp()) << "the start waits for the editor";
    ASSERT_TRUE(game.TakeOfferedName());
    ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
    EXPECT_FALSE(editorOpen());
    name =
        game.Runtime().Application()->Facade()->GlobalContainer()->Resolve<model::IUserProfile>()->Nickname();
    EXPECT_FALSE(name.empty());
    game.Runtime().Shutdown();
  }
  // Nobody would answer an editor here either, so one that opened would hold the start until the
  // limit. Reaching StartedUp is the proof that none did.
  testing::HeadlessGame again({.dataRoot = root, .takeOfferedName = false});
  again.Start();
  ASSERT_TRUE(again.RunUntil([&] { return again.StartedUp(); }, 30)) << "a named player meets no editor";
  EXPECT_EQ(
      again.Runtime().Application()->Facade()->GlobalContainer()->Resolve<model::IUserProfile>()->Nickname(),
      name);
}

// A newcomer's first profile that the server turns down is told, and the editor asks for the name again,
// where the refusal stopped the start behind the networking error; the name sent again is taken.
TEST(HeadlessStart, ARefusedFirstProfileIsToldAndTheEditorAsksAgain) {
  testing::RefusedRoutes refusals{{{"PUT", "/api/profile"}}};
  // Set before the game starts, so that the very first profile request is refused. The refusals
  // are declared before the game and so outlive it and the routes handed to it.
  refusals.Refuse("PUT", "/api/profile", 500);
  testing::HeadlessGame game({.takeOfferedName = false,
                              .serverRoutesFirst = refusals.First(),
                              .serverRoutesInstalled = refusals.Installed()});
  game.Start();
  // Stricter than a mere look at the opened popup: one that is still on its way in or out gives
  // null, so the test neither reads nor taps it too early.
  auto opened = [&]() -> ui::Popup* {
    auto* application = game.Runtime().Application();
    auto* main = application && application->Facade() ? application->Facade()->GlobalContainer() : nullptr;
    auto* popups = main ? main->TryResolve<ui::IPopupManager>() : nullptr;
    ui::Popup* popup = popups ? popups->OpenedPopup() : nullptr;
    return popup && popup->CurrentState() == ui::Popup::State::Opened ? popup : nullptr;
  };
  auto editorOpen = [&] { return dynamic_cast<features::accounts::LoginOrEditProfilePopup*>(opened()); };
  ASSERT_TRUE(game.RunUntil(editorOpen, 30));
  ASSERT_TRUE(game.TakeOfferedName());
  ASSERT_TRUE(game.RunUntil([&] { return dynamic_cast<ui::MessagePopup*>(opened()) != nullptr; }, 30))
      << "the refusal is told";
  // Exactly one refusal means the request was not quietly repeated before the player was told.
  EXPECT_EQ(refusals.Refused("PUT", "/api/profile"), 1);
  auto* message = dynamic_cast<ui::MessagePopup*>(opened());
  // If no label has this node name, the text stays empty and the comparison below reports it.
  std::string text;
  for (auto* label : message->OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().Name() == "_text") text = label->Text();
  // The server's trouble, and what stands after it: the profile as it was.
  const auto& texts = localization::Localization::Shared();
  // Built from the same localization table as the game's text, so the check does not depend on the
  // wording.
  EXPECT_EQ(text, texts.Format("POPUP_TROUBLE_THEN", {texts.Get("REFUSED_PROFILE")}));
  for (auto* button : message->OwnerNode().GetComponentsInChildren<platform::Button>())
    if (button->OwnerNode().Name() == "_closeButton")
      game.Tap(platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center());
  ASSERT_TRUE(game.RunUntil(editorOpen, 30)) << "the editor asks for the name again";
  EXPECT_FALSE(game.StartedUp());
  // Status 0 ends the refusing. The count is still 1 at the end, which shows that the second
  // request got through.
  refusals.Refuse("PUT", "/api/profile", 0);
  ASSERT_TRUE(game.TakeOfferedName());
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  EXPECT_EQ(refusals.Refused("PUT", "/api/profile"), 1);
  EXPECT_FALSE(game.Runtime()
                   .Application()
                   ->Facade()
                   ->GlobalContainer()
                   ->Resolve<model::IUserProfile>()
                   ->Nickname()
                   .empty());
}

// Two days later the token that the device kept has expired: the first session request is refused
// with 401, and start-up still ends in the game with the same account.
TEST(HeadlessStart, ASecondStartAfterTheTokenExpiredGetsInAgain) {
  auto root = testing::HeadlessGame::FreshFolder("expired");
  std::string first;
  {
    testing::HeadlessGame game({.dataRoot = root});
    game.Start();
    ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
    first = MainAccountIdText();
    game.Runtime().Shutdown();
  }
  // The server's clock is set to the default time plus 2 * 24 + 1 = 49 hours, one hour past two
  // days, so no real waiting is needed. The first game ran at the default time, which makes this
  // the gap between the two starts.
  testing::HeadlessGame again(
      {.dataRoot = root,
       .serverTime = testing::HeadlessGame::Options{}.serverTime + generic::TimeSpan::FromHours(2 * 24 + 1)});
  again.Start();
  ASSERT_TRUE(again.RunUntil([&] { return again.StartedUp(); }, 30));
  // The same account shows that the refused token led to a new login and not to a new player.
  EXPECT_EQ(MainAccountIdText(), first);
}

}  // namespace
}  // namespace orvik::app

namespace orvik::app {
namespace {

TEST(HeadlessQuit, AQuitRequestSendsTheProgressFirstAndThenQuits) {
  testing::HeadlessGame game;
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  auto* main = game.Runtime().Application()->Facade()->GlobalContainer();
  auto* validation = main->Resolve<net::IValidationController>();
  // Taken after start-up has finished, so that a flush made during the start cannot satisfy the
  // check at the end.
  auto flushedBefore = validation->LastFlushTime();

  // False means the quit is held back: the loop goes on running, and the steps of RunUntil below
  // let the save finish before IsQuitting turns true.
  EXPECT_FALSE(game.Host().Loop().RequestQuit()) << "the desktop build saves before it quits";
  ASSERT_TRUE(game.RunUntil([&] { return game.Host().Loop().IsQuitting(); }, 30));
  // Strictly later than before, so an unchanged flush time fails.
  EXPECT_GT(validation->LastFlushTime(), flushedBefore);
}

}  // namespace
}  // namespace orvik::app
