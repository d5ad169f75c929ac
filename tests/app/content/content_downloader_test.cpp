/*
 * Drives the content downloader against a local server whose content the tests rewrite, and checks
 * what was fetched, what landed in the client folder and what list.dat records. Serve has to come
 * before Pass, because it points the config and the networking parameters at the running server.
 * Pass then runs one download routine to its end and hands back its error. The downloader and the
 * parameters live on between the passes of a test, and the list of fetched names grows until the
 * test clears it.
 */
#include "app/content/content_downloader.h"

#include <gtest/gtest.h>

#include "app/support/startup_fixture.h"
#include "generic/json/json.h"
#include "platform/storage/atomic_file.h"

namespace orvik::app::testing {
namespace {

namespace fs = std::filesystem;
using local_server::RouteContext;
using local_server::RouteTable;
using local_server::ServerRequest;
using local_server::ServerResponse;

class ContentDownloaderTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    _folder = _root / "client" / "server";
  }

  // The server's routes, with the content files counted as they are fetched.
  void Serve(std::function<void(RouteTable&)> before = {}) {
    // The first matching route answers, so the order matters: a route added by before takes
    // precedence over the counting one and over the game's own. Fetches answered by such a route
    // do not show up in _fetched.
    StartServer([this, before](RouteTable& routes) {
      if (before) before(routes);
      routes.Add("GET", "/content/(.+)", [this](const ServerRequest& request, RouteContext&) {
        // The match is the whole path after /content/, so gloomdelver/heroes.csv is recorded as
        // heroes.csv. The name is recorded before the file is read, so a request that ends in a
        // 404 counts too.
        _fetched.push_back(fs::path(request.matches.at(0)).filename().string());
        auto bytes = platform::ReadWholeFile(_root / "content" / request.matches.at(0));
        if (!bytes) return ServerResponse{404, "missing", "text/plain"};
        return ServerResponse{200, std::string(platform::AsText(*bytes)), "application/octet-stream"};
      });
      local_server::game::InstallGame(routes);
    });
    _config.Networking.BackendUrl = BaseUrl();
    _config.Networking.AssetsUrl = BaseUrl() + "/content/";
    _params.OnBootstrapLoaded(BaseUrl(), std::nullopt);
  }

  // Made on first use and then kept, so that several passes share one object. It holds pointers to
  // the fixture's config and parameters, and resetting _downloader makes the next call build a
  // fresh one over the same folder.
  ContentDownloader& Downloader() {
    if (!_downloader)
      _downloader = std::make_unique<ContentDownloader>(ContentServices{&_http, &_params, &_config, _folder});
    return *_downloader;
  }

  // One pass with at most `routines` downloads at once; the error it reported, if any.
  std::optional<std::string> Pass(int routines = 20) {
    // The error callback writes to this local, so the routine has to be over before Pass returns;
    // Drive sees to that. It stays empty when the callback is not called.
    std::optional<std::string> error;
    auto routine = _runner.StartRoutine(Downloader().DownloadServerFiles(
        nullptr, [&error](model::NetworkingException e) { error = e.what(); }, nullptr, false, routines));
    EXPECT_TRUE(Drive(routine));
    EXPECT_FALSE(Downloader().DownloadingServerFiles);
    return error;
  }

  // A file that is not there reads as "(missing)", which makes a failed comparison say so instead
  // of dereferencing an empty result.
  std::string Local(const std::string& name) {
    auto text = platform::ReadTextFile(_folder / name);
    return text ? *text : std::string("(missing)");
  }

  fs::path _folder;
  std::unique_ptr<ContentDownloader> _downloader;
  std::vector<std::string> _fetched;
};

TEST_F(ContentDownloaderTest, AnEmptyFolderDownloadsEverythingAndASecondPassNothing) {
  Serve();
  EXPECT_EQ(Pass(), std::nullopt);
  EXPECT_EQ(Local("heroes.csv"), "id;name\n1;Ayla\n");
  EXPECT_EQ(Local("localization.en.bin"), "texts");
  // Up to 20 downloads run at once and may be answered in any order, so the names are sorted
  // before they are compared.
  std::sort(_fetched.begin(), _fetched.end());
  EXPECT_EQ(_fetched, (std::vector<std::string>{"heroes.csv", "localization.en.bin"}));
  EXPECT_TRUE(_params.IsContentHashValid());
  auto manifest = generic::ParseJson(Local("list.dat"));
  EXPECT_TRUE(manifest.Contains("gloomdelver/heroes.csv"));

  _fetched.clear();
  // The new object has no memory of the first pass, so it has to find out from the folder and the
  // parameters that nothing needs fetching.
  _downloader.reset();  // a second start
  EXPECT_EQ(Pass(), std::nullopt);
  EXPECT_TRUE(_fetched.empty());
}

TEST_F(ContentDownloaderTest, AChangedFileIsFetchedAgainAndAnUnlistedOneRemoved) {
  Serve();
  ASSERT_EQ(Pass(), std::nullopt);
  // The new text is exactly as long as the old one, 15 bytes, so a comparison of sizes alone would
  // miss the change.
  WriteContent("gloomdelver/heroes.csv", "id;name\n1;Bren\n");
  // This file is in the folder but not in the server's list. The manifest list.dat is not listed
  // either, yet it must survive the removal of unlisted files.
  ASSERT_TRUE(platform::WriteFileAtomically(_folder / "stale.csv", std::string_view("old")));
  _fetched.clear();
  EXPECT_EQ(Pass(), std::nullopt);
  EXPECT_EQ(_fetched, (std::vector<std::string>{"heroes.csv"}));
  EXPECT_EQ(Local("heroes.csv"), "id;name\n1;Bren\n");
  EXPECT_FALSE(fs::exists(_folder / "stale.csv"));
  EXPECT_TRUE(fs::exists(_folder / "list.dat"));
}

// The second pass must recognise Mobs.csv as up to date, and the file must keep its capital on
// disk.
TEST_F(ContentDownloaderTest, ANameWithCapitalsIsNotFetchedOnEveryPass) {
  WriteContent("gloomdelver/Mobs.csv", "id\n1\n");
  Serve();
  ASSERT_EQ(Pass(), std::nullopt);
  _fetched.clear();
  EXPECT_EQ(Pass(), std::nullopt);
  EXPECT_TRUE(_fetched.empty());
  EXPECT_EQ(Local("Mobs.csv"), "id\n1\n");
}

TEST_F(ContentDownloaderTest, AFailedFileKeepsWhatFinishedAndTheNextPassFetchesTheRest) {
  bool broken = true;
  Serve([&](RouteTable& routes) {
    routes.Add("GET", "/content/gloomdelver/localization.en.bin", [&](const ServerRequest&, RouteContext&) {
      // The status is 200, but the body is a web page instead of the file, and the pass has to
      // treat that as a failure.
      if (broken) return ServerResponse{200, "<html>portal</html>", "text/html"};
      return ServerResponse{200, "texts", "application/octet-stream"};
    });
  });
  // A failure ends the pass, and a download still under way then is not kept. One download at a time,
  // in the list's order, makes heroes.csv finish before the other file fails, however the machine
  // orders concurrent answers.
  auto error = Pass(1);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(Local("heroes.csv"), "id;name\n1;Ayla\n");
  EXPECT_FALSE(_params.IsContentHashValid());
  // The manifest is written even though the pass failed, and it names only the finished file. That
  // is what lets the next pass skip heroes.csv.
  auto manifest = generic::ParseJson(Local("list.dat"));
  EXPECT_TRUE(manifest.Contains("gloomdelver/heroes.csv"));
  EXPECT_FALSE(manifest.Contains("gloomdelver/localization.en.bin"));

  // The route reads this flag by reference, so the running server changes its answer without a
  // restart.
  broken = false;
  _fetched.clear();
  EXPECT_EQ(Pass(), std::nullopt);
  // heroes.csv is up to date; the other file came through the test's own route.
  EXPECT_TRUE(_fetched.empty());
  EXPECT_EQ(Local("localization.en.bin"), "texts");
  EXPECT_TRUE(_params.IsContentHashValid());
}

TEST_F(ContentDownloaderTest, ContentRepublishedAfterAFailureBecomesTheContentToMatch) {
  bool broken = true;
  Serve([&](RouteTable& routes) {
    routes.Add("GET", "/content/gloomdelver/heroes.csv", [&](const ServerRequest&, RouteContext&) {
      if (broken) return ServerResponse{500, "{}"};
      return ServerResponse{200, "id;name\n1;Cora\n", "application/octet-stream"};
    });
  });
  ASSERT_TRUE(Pass().has_value());
  // The failed pass already stored the hash of the list it was working from. The next pass must
  // not hold on to that hash once the server publishes another.
  std::string first = _params.CurrentContentData->Hash;
  broken = false;
  // The file itself comes from the test's route; writing it to the content folder as well is what
  // changes the hash of the server's list.
  WriteContent("gloomdelver/heroes.csv", "id;name\n1;Cora\n");
  EXPECT_EQ(Pass(), std::nullopt);
  EXPECT_NE(_params.CurrentContentData->Hash, first);
  EXPECT_TRUE(_params.IsContentHashValid());
}

TEST_F(ContentDownloaderTest, AListOlderThanTheKnownContentChangesNothing) {
  Serve();
  model::ContentHash newer;
  newer.Hash = "future";
  // A date far ahead of any the server's list can carry. The pass then ends without an error and
  // without touching the folder, so not even list.dat appears.
  newer.Time = generic::DateTime(2999, 1, 1);
  _params.CurrentContentData = newer;
  EXPECT_EQ(Pass(), std::nullopt);
  EXPECT_TRUE(_fetched.empty());
  EXPECT_FALSE(fs::exists(_folder / "list.dat"));
}

TEST_F(ContentDownloaderTest, BadListsFailWithTheirReason) {
  struct Case {
    ServerResponse reply;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error;
  };
  // The first row is a good list without its digest header. In the second, a single space before
  // the brace is enough for "Wrong json", while an array or unparsable text that starts with a
  // brace gives "Wrong asset json".
  const Case cases[] = {
      {{200, R"({"a":"a"})"}, {}, "Wrong content hash"},
      {{200, R"( {"a":"a"})"}, {{"X-Content-Digest", "d"}}, "Wrong json"},
      {{200, R"([1,2])"}, {{"X-Content-Digest", "d"}}, "Wrong asset json"},
      {{200, R"({"a":})"}, {{"X-Content-Digest", "d"}}, "Wrong asset json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Each case needs its own list route, so the previous server is stopped before Serve starts
    // the next.
    StopServer();
    Serve([&](RouteTable& routes) {
      routes.Add("GET", "/remote_assets", [&](const ServerRequest&, RouteContext&) {
        ServerResponse reply = c.reply;
        reply.headers = c.headers;
        return reply;
      });
    });
    EXPECT_EQ(Pass(), c.error);
  }
}

TEST_F(ContentDownloaderTest, ListedNamesNeverLeaveTheFolderNorReplaceTheManifest) {
  Serve([&](RouteTable& routes) {
    routes.Add("GET", "/remote_assets", [&](const ServerRequest&, RouteContext&) {
      // The key gives the local name and the value the path to fetch. By their last parts the
      // first two keys would land on ".." and on list.dat, the manifest itself, so both are
      // skipped without failing the pass, and only a/heroes.csv is fetched.
      ServerResponse reply{200, R"({"..":"x","sub/list.dat":"x","a/heroes.csv":"gloomdelver/heroes.csv"})"};
      reply.headers = {{"X-Content-Digest", "d"}, {"X-Content-Ts", "100"}};
      return reply;
    });
  });
  EXPECT_EQ(Pass(), std::nullopt);
  EXPECT_EQ(_fetched, (std::vector<std::string>{"heroes.csv"}));
  auto manifest = generic::ParseJson(Local("list.dat"));
  EXPECT_EQ(generic::WriteJson(manifest), R"({"a/heroes.csv":"gloomdelver/heroes.csv"})");
}

}  // namespace
}  // namespace orvik::app::testing
