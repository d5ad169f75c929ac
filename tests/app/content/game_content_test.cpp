#include "app/content/game_content.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/bootstrap/bootstrap_config.h"
#include "app/content/resource_loader.h"
#include "app/shell/app_host.h"
#include "engine/bundles/bundles_manager.h"
#include "platform/http/http_client.h"
#include "platform/storage/folders.h"

namespace orvik::app {
namespace {

namespace fs = std::filesystem;

// Two games of one process, one after the other, each with its own server and data folder. The next
// game's HTTP client is made where the last one's stood, as the allocator often makes it.
class GameContentAcrossGames : public ::testing::Test {
 protected:
  void TearDown() override {
    ForgetGameContent();
    AppHost::Current() = AppHost{};
    GameBootstrapConfig() = BootstrapConfig{};
    std::error_code ignored;
    fs::remove_all(_root, ignored);
  }
  // A game of that server over the one client, in a data folder of its own; ended as a game ends.
  void Play(const std::string& server, const std::string& folder, const std::function<void()>& during) {
    platform::ScopedFolders folders(platform::Folders::UnderRoot(_root / folder));
    AppHost::Current().http = &_client;
    GameBootstrapConfig().Networking.BundlesUrl = server;
    during();
    ForgetGameContent();
    AppHost::Current() = AppHost{};
    GameBootstrapConfig() = BootstrapConfig{};
  }

  fs::path _root = fs::temp_directory_path() / ("gloomdelver-content-" + std::to_string(::getpid()));
  platform::HttpClient _client;
};

TEST_F(GameContentAcrossGames, TheNextGameAsksItsOwnServerForTheBundlesAndKeepsThemInItsOwnFolder) {
  std::string first;
  Play("http://127.0.0.1:41001", "first", [&] { first = GameResources().BundlesUrl(); });
  EXPECT_EQ(first.rfind("http://127.0.0.1:41001/", 0), 0U) << first;

  std::string next;
  fs::path kept;
  Play("http://127.0.0.1:41002", "next", [&] {
    next = GameResources().BundlesUrl();
    kept = engine::BundlesManager::Shared().Services().PersistentFolder;
  });
  EXPECT_EQ(next.rfind("http://127.0.0.1:41002/", 0), 0U) << "not the last game's server: " << next;
  EXPECT_EQ(kept, platform::Folders::UnderRoot(_root / "next").data);
}

}  // namespace
}  // namespace orvik::app
