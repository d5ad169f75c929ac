/*
 * Runs BundlesManager against a loopback server and a temporary folder, from fetching the list to
 * looking up assets. Obtaining goes in two stages: LoadOrDownloadBundle leaves a downloaded bundle
 * Completed in memory, and LoadBundlesContent then saves it and makes it Available. The fixture
 * serves the list and the bundle bytes and counts the requests per name, which is how the tests
 * tell a reused copy from a new download. Routines move only while a test steps them, so the HTTP
 * client has to be polled between steps.
 */
#include "engine/bundles/bundles_manager.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "generic/routines/routine.h"
#include "platform/http/http_client.h"
#include "platform/scene/world.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/preferences.h"
#include "platform/support/loopback_server.h"
#include "platform/support/temp_folder.h"
#include "platform/templates/template_library.h"

namespace orvik::engine {
namespace {

using namespace std::chrono_literals;
using platform::AssetKind;
using platform::Bytes;

// Goes through a real file because WriteBundle writes to a path; the bytes read back are what the
// server sends. The packed file stays outside the "data" folder, so the manager doesn't meet it as
// a device copy.
Bytes MakeBundle(const platform::testing::TempFolder& temp, const std::string& name,
                 const std::vector<std::pair<std::string, std::string>>& assets) {
  std::vector<std::pair<std::string, Bytes>> packed;
  for (const auto& [path, text] : assets) packed.emplace_back(path, platform::ToBytes(text));
  std::filesystem::path file = temp.Path() / ("packed-" + name);
  EXPECT_TRUE(platform::WriteBundle(file, packed).Ok());
  return *platform::ReadWholeFile(file);
}

std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The hash goes into the JSON unescaped, so it must hold no quotes or backslashes.
std::string Entry(const std::string& hash, std::size_t size) {
  return "{\"Item1\":\"" + hash + "\",\"Item2\":" + std::to_string(size) + "}";
}

// Sets up two bundles that share the path "shared.txt", which lets a test see which of them a
// lookup searched first.
class BundlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = AsString(MakeBundle(temp, "base",
                               {{"views/hello.xml", "<Node><Node/><Node/></Node>"},
                                {"texts/greeting.txt", "hello"},
                                {"shared.txt", "from base"}}));
    extra = AsString(MakeBundle(temp, "extra", {{"texts/extra.txt", "more"}, {"shared.txt", "from extra"}}));
    files["clicker_base"] = base;
    files["extra"] = extra;
    SetList({{"clicker_base", "h1", base.size()}, {"extra", "h2", extra.size()}});
    server.Routes().Get(R"(/content/android/(.+))",
                        [this](const httplib::Request& request, httplib::Response& response) {
                          std::string name = request.matches[1];
                          // Counted before the name is looked up, so requests answered with 404
                          // count too.
                          ++requests[name];
                          std::lock_guard lock(mutex);
                          if (name == "total.json") {
                            response.set_content(list, "application/json");
                          } else if (auto found = files.find(name); found != files.end()) {
                            response.set_content(found->second, "application/octet-stream");
                          } else {
                            // A listed name without an entry in `files` ends here, which is how a
                            // test gets a download that fails on the server.
                            response.status = 404;
                          }
                        });
    server.Start();
    // The address is asked for only after Start, when the server is running.
    url = server.Url("/content/android/");
    manager.SetServices({&http, &preferences, temp.Path() / "data"});
  }

  void SetList(const std::vector<std::tuple<std::string, std::string, std::size_t>>& entries) {
    // Takes the same mutex as the route, so a test can replace the list while the server is
    // answering.
    std::lock_guard lock(mutex);
    list = "{";
    // The text holds just "{" before the first entry, so a size over 1 means that a comma is
    // needed.
    for (const auto& [name, hash, size] : entries)
      list += (list.size() > 1 ? "," : "") + ("\"" + name + "\":") + Entry(hash, size);
    list += "}";
  }

  // Steps a routine as the frame loop would, polling the HTTP client between frames.
  void Drive(generic::Steps body) {
    auto routine = generic::Routine::Make(std::move(body));
    auto deadline = std::chrono::steady_clock::now() + 20s;
    // Without the Poll in each round a routine waiting for a response would see no progress and
    // run into the deadline.
    while (routine->MoveNext()) {
      http.Poll();
      std::this_thread::sleep_for(1ms);
      // The assertion leaves only Drive: the calling test records the failure and goes on.
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the routine never ended";
    }
  }

  // Stops after the first stage: the bundles are in memory, but nothing is saved or searchable
  // until the test drives LoadBundlesContent. Lookups that are limited to the base bundle also
  // need the SetBaseBundle call at the end.
  void ObtainAll() {
    Drive(manager.LoadBundlesData(url));
    ASSERT_NE(manager.TotalBundles(), nullptr);
    for (const auto& [name, data] : manager.TotalBundles()->Datas)
      Drive(manager.LoadOrDownloadBundle(name, url));
    manager.SetBaseBundle(BundlesManager::BaseBundleName);
  }

  std::filesystem::path Local(const std::string& name) { return manager.LocalBundlePath(name); }

  // Comes first because the preferences path is built from it. The client and the preferences
  // stand before the manager, which holds pointers to them, so the manager is destroyed before
  // either.
  platform::testing::TempFolder temp;
  platform::HttpClient http;
  platform::Preferences preferences{temp.Path() / "prefs.txt"};
  BundlesManager manager;
  std::string url, base, extra;
  std::mutex mutex;
  std::string list;
  std::map<std::string, std::string> files;
  // Indexing a name that was never requested inserts a zero, so a test can compare it with 0
  // directly. The counts are atomic because the route raises them while the tests run.
  std::map<std::string, std::atomic<int>> requests;
  // Declared after what its routes write: it stops answering before those are gone.
  platform::testing::LoopbackServer<> server;
};

TEST_F(BundlesTest, DownloadsSavesLoadsAndServesTemplates) {
  ObtainAll();
  // Completed is the state between the stages: the download is whole, but its content isn't
  // loaded.
  EXPECT_EQ(manager.Find("clicker_base")->Status, BundleStatus::Completed);
  EXPECT_FLOAT_EQ(manager.Find("clicker_base")->Progress, 1.0f);
  bool failed = false;
  Drive(manager.LoadBundlesContent(true, [&] { failed = true; }));
  EXPECT_FALSE(failed);
  for (const char* name : {"clicker_base", "extra"}) {
    Bundle* bundle = manager.Find(name);
    EXPECT_EQ(bundle->Status, BundleStatus::Available) << name << ": " << bundle->ErrorMessage;
    // The finished request is let go once the content is loaded.
    EXPECT_EQ(bundle->Request, nullptr);
    EXPECT_TRUE(std::filesystem::exists(Local(name)));
  }
  // The listed hash is recorded under "bundles_" plus the name; a later run compares it with the
  // list.
  EXPECT_EQ(preferences.GetString("bundles_clicker_base"), "h1");
  EXPECT_EQ(preferences.GetString("bundles_extra"), "h2");

  EXPECT_EQ(manager.LoadAsset("shared.txt", false, false)->Text(), "from base")
      << "the base bundle is searched first";
  EXPECT_EQ(manager.LoadAsset("texts/extra.txt", AssetKind::Text, true)->Text(), "more");
  // The line before cached this path as a text. The cached asset answers for the path even when
  // another kind is asked for, so the result is null.
  EXPECT_EQ(manager.LoadAsset("texts/extra.txt", AssetKind::Texture, true), nullptr) << "cached as text";
  ASSERT_NE(manager.LoadAsset("texts/greeting.txt", AssetKind::Text, false), nullptr);
  // "extra" has no such file. The lookup succeeds only because the line above put the path into
  // the cache, so these two must keep their order.
  EXPECT_EQ(manager.LoadAssetFrom("texts/greeting.txt", "extra")->Text(), "hello") << "a cached path wins";
  EXPECT_EQ(manager.LoadAssetFrom("views/nowhere.xml", "extra"), nullptr);
  EXPECT_EQ(manager.LoadAsset("views/nowhere.xml", true, false), nullptr) << "a miss is cached";
  EXPECT_EQ(manager.LoadAssets(AssetKind::Text, true).size(), 4u);

  platform::World world;
  // The library's own folder doesn't exist, so the template can come only from the bundle.
  platform::TemplateLibrary library(world, temp.Path() / "no-content");
  EXPECT_EQ(manager.AddTemplates(library), 1u);
  // The template's name is its path in the bundle without ".xml".
  platform::Node& made = library.Instantiate("views/hello");
  EXPECT_EQ(made.ChildCount(), 2u);
}

TEST_F(BundlesTest, AMatchingDeviceCopyIsUsedWithoutARequestAndAChangedHashDownloadsAgain) {
  ObtainAll();
  Drive(manager.LoadBundlesContent(true, nullptr));
  EXPECT_EQ(requests["clicker_base"], 1);

  // A new manager on the same preferences and folder stands for the next start of the application.
  // It finds the file and the recorded "h1", which equals the listed hash, so the status is Saved
  // and the request count stays 1.
  BundlesManager second({&http, &preferences, temp.Path() / "data"});
  Drive(second.LoadBundlesData(url));
  Drive(second.LoadOrDownloadBundle("clicker_base", url));
  EXPECT_EQ(second.Find("clicker_base")->Status, BundleStatus::Saved);
  EXPECT_EQ(requests["clicker_base"], 1);

  // Only the hash differs while the bytes and the size stay the same, so the hash alone must cause
  // the second download.
  SetList({{"clicker_base", "h1-new", base.size()}, {"extra", "h2", extra.size()}});
  BundlesManager third({&http, &preferences, temp.Path() / "data"});
  Drive(third.LoadBundlesData(url));
  Drive(third.LoadOrDownloadBundle("clicker_base", url));
  EXPECT_EQ(third.Find("clicker_base")->Status, BundleStatus::Completed);
  EXPECT_EQ(requests["clicker_base"], 2);
  // The new bytes are only in memory at this point, as LoadBundlesContent hasn't run for this
  // manager.
  EXPECT_FALSE(std::filesystem::exists(Local("clicker_base"))) << "the outdated copy is deleted first";
}

TEST_F(BundlesTest, ACopyWithoutItsPreferenceIsDownloadedAgain) {
  // Puts a file in place with no hash recorded for it. A file alone doesn't prove which version it
  // is, so it must not be used.
  ASSERT_TRUE(platform::CreateFolders(Local("extra").parent_path()).Ok());
  ASSERT_TRUE(platform::WriteFileAtomically(Local("extra"), std::string_view("stale")).Ok());
  Drive(manager.LoadOrDownloadBundle("extra", url));
  EXPECT_EQ(manager.Find("extra")->Status, BundleStatus::Completed);
  EXPECT_EQ(requests["extra"], 1);
}

TEST_F(BundlesTest, BundlesThatCameWithTheApplicationNeedNoDownload) {
  std::filesystem::path packaged = temp.Path() / "packaged";
  ASSERT_TRUE(platform::CreateFolders(packaged).Ok());
  ASSERT_TRUE(platform::WriteFileAtomically(packaged / "clicker_base", std::string_view(base)).Ok());
  // Has the right name but unreadable content, which sends the later "extra" load on to the
  // server.
  ASSERT_TRUE(platform::WriteFileAtomically(packaged / "extra", std::string_view("not a bundle")).Ok());
  BundleServices services{&http, &preferences, temp.Path() / "data"};
  EXPECT_FALSE(BundlesManager(services).StreamingAssetsBundlesAvailable()) << "none by default";
  services.StreamingAssetsFolder = packaged;
  BundlesManager withPackaged(services);
  EXPECT_TRUE(withPackaged.StreamingAssetsBundlesAvailable());
  // Packaged bundles and device copies are told apart: nothing has been saved to the data folder
  // yet.
  EXPECT_FALSE(withPackaged.PersistentBundlesAvailable());

  Drive(withPackaged.LoadOrDownloadBundle("clicker_base", url));
  // A packaged bundle becomes Available in one go, without the Completed state and without
  // LoadBundlesContent.
  EXPECT_EQ(withPackaged.Find("clicker_base")->Status, BundleStatus::Available);
  EXPECT_EQ(requests["clicker_base"], 0);
  EXPECT_FALSE(std::filesystem::exists(Local("clicker_base"))) << "no device copy is made of it";
  withPackaged.SetBaseBundle(BundlesManager::BaseBundleName);
  EXPECT_EQ(withPackaged.LoadAsset("texts/greeting.txt", AssetKind::Text, false)->Text(), "hello");

  // A packaged copy that can't be loaded is passed over for the listed download.
  Drive(withPackaged.LoadOrDownloadBundle("extra", url));
  EXPECT_EQ(withPackaged.Find("extra")->Status, BundleStatus::Completed);
  EXPECT_EQ(requests["extra"], 1);

  // Synchronous loads, and names that are not plain file names, which find nothing.
  Bundle record;
  EXPECT_TRUE(withPackaged.LoadBundleStreamingAssets(&record, "clicker_base"));
  EXPECT_EQ(record.Status, BundleStatus::Available);
  Bundle outside;
  // A real bundle lies exactly where "../x" would lead from the packaged folder. The load could
  // succeed if the name were simply joined to the path, so a false result shows that the name
  // itself is refused.
  ASSERT_TRUE(platform::WriteFileAtomically(temp.Path() / "x", std::string_view(base)).Ok());
  EXPECT_FALSE(withPackaged.LoadBundleStreamingAssets(&outside, "../x"));
  // The packaged copy was never saved to the device, so the persistent load has nothing to open.
  EXPECT_FALSE(withPackaged.LoadBundlePersistent(&outside, "clicker_base"));
  EXPECT_EQ(outside.Status, BundleStatus::None);
}

// Every broken download ends in an error and leaves neither a file nor a recorded hash behind.
TEST_F(BundlesTest, BrokenDownloadsEndInErrorsWithNothingLeftBehind) {
  struct Case {
    const char* name;
    std::string body;
    std::size_t listed;
  };
  // "cut" and "longer" disagree with the listed size. "damaged" has the right length, so only
  // loading its content can show that it is broken. "unsized" is a good bundle listed with size 0,
  // and "missing" has no file on the server.
  std::vector<Case> cases = {
      {"cut", extra.substr(0, extra.size() / 2), extra.size()},
      {"longer", extra + "x", extra.size()},
      {"damaged", std::string(extra.size(), 'z'), extra.size()},
      {"unsized", extra, 0},
      {"missing", "", 10},
  };
  std::vector<std::tuple<std::string, std::string, std::size_t>> entries;
  for (const Case& c : cases) {
    if (std::string(c.name) != "missing") files[c.name] = c.body;
    entries.emplace_back(c.name, "h", c.listed);
  }
  // Not a plain file name, so it must fail before any request is sent; its count is checked at the
  // end.
  entries.emplace_back("../x", "h", 10);
  SetList(entries);
  Drive(manager.LoadBundlesData(url));
  for (const auto& [name, hash, size] : entries) Drive(manager.LoadOrDownloadBundle(name, url));
  bool failed = false;
  Drive(manager.LoadBundlesContent(true, [&] { failed = true; }));
  // A bundle that can't be loaded is marked in its own record. It doesn't call the failure
  // callback, unlike a save that fails.
  EXPECT_FALSE(failed);
  for (const auto& [name, hash, size] : entries) {
    Bundle* bundle = manager.Find(name);
    EXPECT_EQ(bundle->Status, BundleStatus::Error) << name;
    EXPECT_NE(bundle->ErrorMessage, "n/a") << name;
    EXPECT_EQ(bundle->Content, nullptr) << name;
    EXPECT_FALSE(preferences.HasKey("bundles_" + name)) << name;
  }
  std::error_code error;
  std::filesystem::path folder = temp.Path() / "data" / "bundles";
  // The folder may be absent altogether, which is as good as empty here.
  if (std::filesystem::exists(folder)) {
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "nothing is left in the bundle folder";
  }
  // This is where "../x" would land if it were joined to the bundle folder.
  EXPECT_FALSE(std::filesystem::exists(temp.Path() / "data" / "x"));
  EXPECT_EQ(requests["../x"], 0);
  EXPECT_EQ(requests["damaged"], 2) << "a copy that can't be loaded is fetched once more";
}

TEST_F(BundlesTest, ASecondRunWhileDownloadingSendsNoSecondRequest) {
  Drive(manager.LoadBundlesData(url));
  // Held by hand instead of through Drive, so that it can be left in the middle of its download. A
  // single step is enough to reach Loading.
  auto first = generic::Routine::Make(manager.LoadOrDownloadBundle("extra", url));
  first->MoveNext();
  EXPECT_EQ(manager.Find("extra")->Status, BundleStatus::Loading);
  // Drive polls the shared client, so the first download may move on meanwhile, but the first
  // routine itself advances only in the loop below.
  Drive(manager.LoadOrDownloadBundle("extra", url));
  while (first->MoveNext()) {
    http.Poll();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(manager.Find("extra")->Status, BundleStatus::Completed);
  EXPECT_EQ(requests["extra"], 1);
}

TEST_F(BundlesTest, AFailedSaveStopsContentLoading) {
  ObtainAll();
  // A file where the bundle folder should be makes every save fail.
  ASSERT_TRUE(
      platform::WriteFileAtomically(temp.Path() / "data" / "bundles", std::string_view("in the way")).Ok());
  // Two records wait to be saved, yet one call is expected: the base bundle's save fails and the
  // loop ends there. Both stay Completed, so neither counts as loaded.
  int calls = 0;
  Drive(manager.LoadBundlesContent(true, [&] { ++calls; }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(manager.Find("clicker_base")->Status, BundleStatus::Completed);
  EXPECT_EQ(manager.Find("extra")->Status, BundleStatus::Completed) << "later records are not visited";
}

TEST_F(BundlesTest, MissesAreCachedUntilAnotherBundleBecomesAvailable) {
  Drive(manager.LoadBundlesData(url));
  Drive(manager.LoadOrDownloadBundle("clicker_base", url));
  manager.SetBaseBundle("clicker_base");
  // A Completed bundle has no content to search yet, so the result is empty even with the base
  // bundle set.
  EXPECT_TRUE(manager.LoadAssets(AssetKind::Text, false).empty()) << "the base bundle is not loaded yet";
  Drive(manager.LoadBundlesContent(true, nullptr));
  // Stores the miss. If it were kept after "extra" becomes Available, the same lookup at the end
  // would still give null.
  EXPECT_EQ(manager.LoadAsset("texts/extra.txt", AssetKind::Text, true), nullptr);
  Drive(manager.LoadOrDownloadBundle("extra", url));
  Drive(manager.LoadBundlesContent(true, nullptr));
  ASSERT_NE(manager.LoadAsset("texts/extra.txt", AssetKind::Text, true), nullptr);
}

TEST_F(BundlesTest, AsyncLookupsCallBackFromTheCacheAtOnceAndLaterOtherwise) {
  ObtainAll();
  Drive(manager.LoadBundlesContent(true, nullptr));
  AssetPtr got;
  // A true result means only that the load has begun; `got` is filled later, from within
  // PollAsyncLoads.
  ASSERT_TRUE(
      manager.LoadAssetAsync("texts/greeting.txt", AssetKind::Text, [&](AssetPtr a) { got = a; }, false));
  // Gives up after 2000 rounds of at least a millisecond each, so a load that never ends fails the
  // assertion below instead of hanging.
  for (int i = 0; i < 2000 && !got; ++i) {
    manager.PollAsyncLoads();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->Text(), "hello");
  bool called = false;
  EXPECT_TRUE(
      manager.LoadAssetAsync("texts/greeting.txt", AssetKind::Text, [&](AssetPtr) { called = true; }, false));
  EXPECT_TRUE(called) << "a cached path calls back before returning";
  // A path that no bundle holds is reported by the result alone, even with a null callback.
  EXPECT_FALSE(manager.LoadAssetAsync("nowhere.txt", AssetKind::Text, nullptr, true));
}

// The manager here has no services and no list, so these lookups must cope with having neither.
TEST(BundlesManager, UntypedLookupsWithoutABaseBundleFindNothing) {
  BundlesManager manager;
  EXPECT_EQ(manager.LoadAsset("a.txt", false, false), nullptr);
  EXPECT_EQ(manager.LoadAsset("a.txt", true, false), nullptr);
  // An unknown bundle has size 0 but no hash at all, so the hash is the one that tells unknown
  // from empty.
  EXPECT_EQ(manager.GetBundleSize("a"), 0);
  EXPECT_EQ(manager.GetBundleHash("a"), std::nullopt);
  EXPECT_FALSE(BundlesManager::IsPlainFileName("../x"));
  EXPECT_FALSE(BundlesManager::IsPlainFileName("a/b"));
  EXPECT_TRUE(BundlesManager::IsPlainFileName("clicker_base"));
}

}  // namespace
}  // namespace orvik::engine
