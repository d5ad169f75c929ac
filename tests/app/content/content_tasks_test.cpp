/*
 * Publishes a language file with unusable content, downloads it, and lets the config task find the
 * damage, to see that the file is fetched a second time. The code under test reads process-wide
 * state, so the fixture points the folders and the HTTP client at this test and the test body
 * fills in the server addresses. TearDown puts back the defaults so that the next test does not
 * inherit them.
 */
#include "app/content/content_tasks.h"

#include <gtest/gtest.h>

#include "app/content/content_downloader.h"
#include "app/content/game_content.h"
#include "app/shell/app_host.h"
#include "app/startup/game_networking_params.h"
#include "app/support/startup_fixture.h"
#include "config/configure/game_initializer.h"
#include "framework/container/container.h"
#include "localization/localization.h"
#include "platform/storage/folders.h"

namespace orvik::app::testing {
namespace {

namespace fs = std::filesystem;
using local_server::RouteContext;
using local_server::RouteTable;
using local_server::ServerRequest;
using local_server::ServerResponse;

class ContentTasksTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    _folders = std::make_unique<platform::ScopedFolders>(platform::Folders::UnderRoot(_root / "client"));
    AppHost::Current().http = &_http;
  }
  void TearDown() override {
    // The test stops driving frames as soon as the file is back, so the task's routine may still
    // be unfinished here. It is stopped before the HTTP client it may use is taken away.
    _runner.StopAll();
    AppHost::Current().http = nullptr;
    GameNetworkingParams() = model::NetworkingParams{};
    GameBootstrapConfig() = BootstrapConfig{};
    StartupTest::TearDown();
  }
  std::unique_ptr<platform::ScopedFolders> _folders;
};

TEST_F(ContentTasksTest, ADamagedLanguageFileThatIsDeletedIsDownloadedBeforeTheNextTry) {
  // The name comes from the localization code, so the damaged file is the very one that the game
  // looks for.
  const std::string file = localization::Localization::FileNameOf("english");
  WriteContent("gloomdelver/" + file, "not a language file");
  int fetched = 0;
  StartServer([&](RouteTable& routes) {
    routes.Add("GET", "/content/gloomdelver/" + file, [&](const ServerRequest&, RouteContext&) {
      ++fetched;
      return ServerResponse{200, "not a language file", "application/octet-stream"};
    });
    local_server::game::InstallGame(routes);
  });
  GameBootstrapConfig().Networking.BackendUrl = BaseUrl();
  GameBootstrapConfig().Networking.AssetsUrl = BaseUrl() + "/content/";
  GameNetworkingParams().OnBootstrapLoaded(BaseUrl(), std::nullopt);
  std::optional<std::string> error;
  ASSERT_TRUE(Drive(_runner.StartRoutine(GameContent().DownloadServerFiles(
      nullptr, [&error](model::NetworkingException e) { error = e.what(); }, nullptr, false, 20))));
  ASSERT_EQ(error, std::nullopt);
  // Exactly one fetch so far, so a count of 2 below can only come from the task.
  ASSERT_EQ(fetched, 1);

  framework::Container container;
  config::GameInitializer initializer(&container);
  InitializeConfigsTask task;
  _runner.StartRoutine(task.Finish(&initializer, &_handler, false));
  // The file is deleted as damaged, the error shown, and the next try finds it downloaded again.
  bool downloadedAgain = false;
  // Both conditions are needed: the file exists before the task deletes it, and the second request
  // is counted before its answer is on disk. The server keeps sending the same damaged text, so
  // the loop waits for the download and not for the task to succeed.
  for (int frame = 0; frame < 2000 && !downloadedAgain; ++frame) {
    Frame();
    downloadedAgain = fetched >= 2 && fs::exists(ServerFilesPath() / file);
  }
  EXPECT_TRUE(downloadedAgain);
  EXPECT_GE(_handler.shown.size(), 1u);
}

}  // namespace
}  // namespace orvik::app::testing
