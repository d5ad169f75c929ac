/*
 * Announces new content to the update command while its config initializer is bound to fail, and
 * checks that the command ends, reports the error and leaves the content marked invalid. The
 * command, the networking parameters and the HTTP client are process-wide, so the fixture sets
 * them up for the test and TearDown resets them. Execute only starts the work; the test then
 * drives frames until the command says it is no longer running.
 */
#include "app/content/update_game.h"

#include <gtest/gtest.h>

#include "app/bootstrap/bootstrap_task.h"
#include "app/content/content_downloader.h"
#include "app/content/game_content.h"
#include "app/shell/app_host.h"
#include "app/startup/game_networking_params.h"
#include "app/support/recorded_events.h"
#include "app/support/startup_fixture.h"
#include "config/configure/game_initializer.h"
#include "framework/container/container.h"
#include "platform/storage/folders.h"

namespace orvik::app::testing {
namespace {

// The update over the game's own download state, against the local server.
class UpdateGameTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    _folders = std::make_unique<platform::ScopedFolders>(platform::Folders::UnderRoot(_root / "client"));
    AppHost::Current().http = &_http;
    StartServer();
    BootstrapTask::BootstrapUrl = BaseUrl() + "/bootstrap";
  }
  void TearDown() override {
    AppHost::Current().http = nullptr;
    GameNetworkingParams() = model::NetworkingParams{};
    // The command keeps its state in statics, which would otherwise carry this test's run over
    // into the next one.
    UpdateGameCommand::Reset();
    StartupTest::TearDown();
  }

  std::unique_ptr<platform::ScopedFolders> _folders;
  RecordedEvents _events;
};

TEST_F(UpdateGameTest, AnUpdateWhoseConfigsFailReportsItAndMarksTheContentInvalid) {
  model::NetworkingParams& params = GameNetworkingParams();
  params.OnBootstrapLoaded(BaseUrl(), std::nullopt);
  model::ContentHash old;
  old.Hash = "old";
  // Both stored hashes start out equal, so the content counts as matching until the announcement
  // below brings a different one.
  params.CurrentContentData = old;
  params.BootstrapContentData = old;
  model::ContentHash announced;
  announced.Hash = "announced";
  announced.Time = _clock.UtcNow();
  params.OnHashReceived(announced);

  // No config objects are registered, so the new tables cannot be configured.
  framework::Container container;
  config::GameInitializer initializer(&container);
  initializer.RegisterMainConfig();
  UpdateGameCommand::Services services{&initializer, &_runner, nullptr};
  int updated = 0;
  // Counts the calls made after a successful update; it has to stay at 0 here.
  services.ServerFilesUpdated = [&updated] { ++updated; };
  UpdateGameCommand::Execute(services, false);
  EXPECT_TRUE(UpdateGameCommand::IsRunning());
  UpdateGameCommand::Execute(services, false);  // a second announcement while one runs is ignored

  // The limit of 2000 frames turns an update that never ends into a failed expectation instead of
  // a hanging test.
  for (int frame = 0; frame < 2000 && UpdateGameCommand::IsRunning(); ++frame) Frame();
  EXPECT_FALSE(UpdateGameCommand::IsRunning());
  EXPECT_EQ(std::get<1>(UpdateGameCommand::RunningData()), 1);
  EXPECT_EQ(updated, 0);
  EXPECT_FALSE(params.IsContentHashValid());
  // Either error event is accepted. What counts is that one of them is sent and the finished event
  // is not.
  EXPECT_TRUE(_events.Find("conf_upd_error") || _events.Find("conf_con_error"));
  EXPECT_FALSE(_events.Find("conf_upd_finished"));
}

}  // namespace
}  // namespace orvik::app::testing
