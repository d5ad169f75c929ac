/*
 * Runs the resource loader over a local server and checks that one load brings both the asset
 * bundle and the content files. SetUp publishes a packed bundle with its index, Serve answers and
 * counts requests, NewProcess rebuilds the loader and what it works with, and Load drives it to
 * the end. The addresses must be set, by Serve or by hand, and NewProcess called before a load.
 * The data folder and preferences outlive NewProcess, which is how a second start is played.
 */
#include "app/content/resource_loader.h"

#include <gtest/gtest.h>

#include <map>

#include "app/content/content_downloader.h"
#include "app/support/startup_fixture.h"
#include "engine/bundles/bundles_manager.h"
#include "platform/assets/asset_bundle.h"
#include "platform/storage/atomic_file.h"

namespace orvik::app::testing {
namespace {

namespace fs = std::filesystem;
using local_server::RouteContext;
using local_server::RouteTable;
using local_server::ServerRequest;
using local_server::ServerResponse;

class ResourceLoaderTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    auto packed = _root / "packed";
    ASSERT_TRUE(platform::WriteBundle(packed, {{"views/hello.xml", platform::ToBytes("<Node/>")}}).Ok());
    // The bundle is packed to a side file and read back first, because the index entry below must
    // state its exact size in bytes as Item2.
    auto bytes = *platform::ReadWholeFile(packed);
    WriteContent("bundles/clicker_base", std::string(platform::AsText(bytes)));
    WriteContent("bundles/total.json",
                 R"({"clicker_base":{"Item1":"h1","Item2":)" + std::to_string(bytes.size()) + "}}");
    UseBootstrapUrls({"http://127.0.0.1:1/bootstrap"});
  }

  // The server, counting what is fetched by the last part of its path.
  void Serve() {
    StartServer([this](RouteTable& routes) {
      // The first group tells the two kinds apart and the second is the last part of the path. A
      // request for /content/gloomdelver/heroes.csv is counted as heroes.csv and read from
      // content/gloomdelver/heroes.csv, while under /bundles/ the folders in between are dropped
      // and the file is read from content/bundles.
      routes.Add(
          "GET", "/(bundles|content)/(?:.*/)?([^/]+)", [this](const ServerRequest& request, RouteContext&) {
            // Counted before the file is looked up, so requests for missing files are included.
            _fetched[request.matches.at(1)]++;
            fs::path file =
                _root / "content" /
                (request.matches.at(0) == "bundles" ? "bundles/" + request.matches.at(1)
                                                    : request.path.substr(std::string("/content/").size()));
            auto bytes = platform::ReadWholeFile(file);
            if (!bytes) return ServerResponse{404, "missing", "text/plain"};
            return ServerResponse{200, std::string(platform::AsText(*bytes)), "application/octet-stream"};
          });
      local_server::game::InstallGame(routes);
    });
    _config.Networking.BackendUrl = BaseUrl();
    _config.Networking.AssetsUrl = BaseUrl() + "/content/";
    _config.Networking.BundlesUrl = BaseUrl() + "/bundles";
    _params.OnBootstrapLoaded(BaseUrl(), std::nullopt);
  }

  // A fresh process: its own registry and downloader over the same data folder.
  void NewProcess() {
    _bundles = std::make_unique<engine::BundlesManager>(
        engine::BundleServices{&_http, _prefs.get(), _root / "client" / "data"});
    _content = std::make_unique<ContentDownloader>(
        ContentServices{&_http, &_params, &_config, _root / "client" / "server"});
    ResourceServices services;
    services.Content = _content.get();
    services.Bundles = _bundles.get();
    services.Params = &_params;
    services.Config = &_config;
    services.Prefs = _prefs.get();
    services.Text = [](const std::string& key) { return key == "LOADING_RESOURCES" ? "Loading" : key; };
    // Built last, because it is given plain pointers to the registry and the downloader made
    // above.
    _loader = std::make_unique<ResourceLoader>(services);
    // The parameters belong to the fixture and outlive the loader. Both hashes are dropped so that
    // a second start has to learn the content's state again, as a real restart would.
    _params.CurrentContentData.reset();
    _params.BootstrapContentData.reset();
  }

  // Progress is appended to the same list on every load, so a test that loads twice sees both runs
  // in it.
  bool Load() {
    return Drive(_runner.StartRoutine(_loader->Run(
        [this](float p, const std::string& text) { _progress.emplace_back(p, text); }, &_handler)));
  }

  // Members are destroyed in reverse order, so the loader goes before the registry and downloader
  // it points to.
  std::unique_ptr<engine::BundlesManager> _bundles;
  std::unique_ptr<ContentDownloader> _content;
  std::unique_ptr<ResourceLoader> _loader;
  std::map<std::string, int> _fetched;
  std::vector<std::pair<float, std::string>> _progress;
};

TEST_F(ResourceLoaderTest, AnEmptyDataFolderDownloadsEverythingAndASecondStartNothing) {
  Serve();
  NewProcess();
  ASSERT_TRUE(Load());
  EXPECT_TRUE(_loader->Loaded());
  EXPECT_EQ(_fetched["clicker_base"], 1);
  EXPECT_EQ(_fetched["heroes.csv"], 1);
  ASSERT_NE(_bundles->BaseBundle(), nullptr);
  EXPECT_EQ(_bundles->BaseBundle()->Status, engine::BundleStatus::Available);
  EXPECT_TRUE(fs::exists(_root / "client" / "server" / "heroes.csv"));
  EXPECT_TRUE(_params.IsContentHashValid());
  EXPECT_TRUE(_handler.shown.empty());
  ASSERT_FALSE(_progress.empty());
  // The last progress report carries an empty text, so no "Loading" label is left standing.
  EXPECT_EQ(_progress.back().second, "");

  _fetched.clear();
  NewProcess();
  ASSERT_TRUE(Load());
  // Reading an absent key of the map gives 0, so these hold when no request came at all. The index
  // total.json is still asked for once on each start, since it tells whether the bundle has
  // changed.
  EXPECT_EQ(_fetched["clicker_base"], 0);
  EXPECT_EQ(_fetched["heroes.csv"], 0);
  EXPECT_EQ(_fetched["total.json"], 1);
  EXPECT_TRUE(_loader->Loaded());
}

TEST_F(ResourceLoaderTest, AServerDownShowsTheErrorAndOkFinishesOnceItIsBack) {
  ChooseClosedPort();
  _config.Networking.BackendUrl = BaseUrl();
  _config.Networking.AssetsUrl = BaseUrl() + "/content/";
  _config.Networking.BundlesUrl = BaseUrl() + "/bundles";
  _params.OnBootstrapLoaded(BaseUrl(), std::nullopt);
  NewProcess();
  // Both halves show their errors; the server comes back once, after the second.
  bool back = false;
  _handler.onOk = [this, &back] {
    // Waiting for the second error makes sure that both the bundles and the content have failed.
    // The flag keeps later presses of OK from starting the server again.
    if (_handler.shown.size() >= 2 && !back) {
      back = true;
      Serve();
    }
  };
  ASSERT_TRUE(Load());
  EXPECT_GE(_handler.shown.size(), 2u);
  EXPECT_TRUE(_loader->Loaded());
  EXPECT_TRUE(_params.IsContentHashValid());
}

TEST_F(ResourceLoaderTest, TheEntryPointsPassStopsAtItsFirstErrorAndTheTaskRedoesIt) {
  ChooseClosedPort();
  _config.Networking.BackendUrl = BaseUrl();
  _config.Networking.AssetsUrl = BaseUrl() + "/content/";
  _config.Networking.BundlesUrl = BaseUrl() + "/bundles";
  NewProcess();
  // There is no error handler here, so the pass cannot wait for an OK and must end by itself. It
  // has to leave the loader neither loaded nor running, or the full run below could not redo the
  // work.
  ASSERT_TRUE(Drive(_runner.StartRoutine(_loader->RunStatic(nullptr, true, nullptr))));
  EXPECT_FALSE(_loader->Loaded());
  EXPECT_FALSE(_loader->Running());
  Serve();
  ASSERT_TRUE(Load());
  EXPECT_TRUE(_loader->Loaded());
  // The failure of the first pass stays silent, and the second run meets no error of its own.
  EXPECT_TRUE(_handler.shown.empty());
}

}  // namespace
}  // namespace orvik::app::testing
