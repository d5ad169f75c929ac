/*
 * Runs a CommonSessionController against a loopback HTTP server and checks the request bodies, the
 * events raised and the identity it keeps. The server's routes store each body from the server's
 * own thread, so a mutex guards what they share with the test. Nothing moves on the client side
 * unless the test pumps it, which RunUntil does by turns for the HTTP client and the routine
 * runner. Two plain tests cover the provider names and the defaults used when a reply is read.
 */
#include "net/session/common_session_controller.h"

#include <gtest/gtest.h>

#include <mutex>

#include "backend_sdk/core/task.h"
#include "generic/debug/errors.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/request_events.h"
#include "net/requests/account_access.h"
#include "net/requests/request_controller.h"
#include "platform/http/http_client.h"
#include "platform/storage/gzip.h"
#include "platform/support/loopback_server.h"

namespace orvik::net {
namespace {

using generic::Json;

// Counts as signed in from the start, so requests can go out without a login; there is no refresh
// to wait for.
class NoAccount final : public IAccountAccess {
 public:
  Credentials CurrentCredentials() const override { return {"t", "d"}; }
  bool Authenticated() const override { return true; }
  std::shared_ptr<ostrel::ITask> RefreshMainAccount() override { return nullptr; }
};

// The facts and the attribution id are public so that a test can change them between two requests
// of the same session.
class Host final : public ISessionHost {
 public:
  std::string DeviceName() const override { return "Desk"; }
  std::string Locale() const override { return "de"; }
  std::string Provider() const override { return "standalone"; }
  std::int64_t AccountGroupId() const override { return -1; }
  std::optional<std::string> LanguageCode() const override { return std::nullopt; }
  SessionDeviceFacts DeviceFacts() override { return facts; }
  std::string AttributionUserId() override {
    // Counting the asks shows whether the controller keeps an id it has already been given.
    ++attributionAsks;
    return attributionId;
  }
  void FormAttributionData(Json& meta) override { meta.Set("adjust_adid", "aa"); }

  // The density of 95.9 is sent as 95: the fraction is cut off, not rounded.
  SessionDeviceFacts facts{.BundleId = "com.b", .DisplayPpi = 95.9, .AppVersion = "1.0", .DeviceUid = "u"};
  std::string attributionId;
  int attributionAsks = 0;
};

TEST(CommonSessionDataTest, EachStoreEditionNamesItsProvider) {
  using engine::Platform;
  // The names are not unique: both GPlay editions report "android", and the two standalone
  // editions share "standalone".
  const std::pair<Platform, const char*> cases[] = {{Platform::Apple, "ios"},
                                                    {Platform::GPlay, "android"},
                                                    {Platform::GPlayStandalone, "android"},
                                                    {Platform::Steam, "steam"},
                                                    {Platform::MailRuGames, "mailru_games"},
                                                    {Platform::SelfStandalone, "standalone"},
                                                    {Platform::AndroidStandalone, "standalone"},
                                                    {Platform::Huawei, "huawei"}};
  for (const auto& [platform, provider] : cases) EXPECT_EQ(ProviderValue(platform), provider);
  // The browser edition reports the portal it runs in; an edition with no provider sends nothing.
  CommonDataProfile::SetWebProvider("kongregate");
  EXPECT_EQ(ProviderValue(Platform::Web), "kongregate");
  // The provider name is static and outlives this test, so it is cleared again here.
  CommonDataProfile::WebProviderName().reset();
  EXPECT_THROW(ProviderValue(Platform::Amazon), generic::NotImplementedError);
}

TEST(CommonSessionDataTest, RepliesAreReadWithTheirDefaults) {
  // The seed does not fit in 32 bits and is clamped to 2147483647 instead of wrapping. Xrand and
  // OpenId are missing from the reply and read as 1, while a missing session id stays empty.
  auto data = CommonSessionData::Parse(generic::ParseJson(R"({"seed": 99999999999, "first_session": true,
      "profile": {"account_first": true}})"));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Seed, 2147483647);
  EXPECT_EQ(data->Xrand, 1);
  EXPECT_EQ(data->OpenId, 1);
  EXPECT_FALSE(data->SessionId);
  EXPECT_TRUE(data->FirstSession);
  EXPECT_TRUE(data->FirstProfile);
  // A seed of the wrong type counts as missing and becomes 1; the rest of the reply is still read.
  auto bare = CommonSessionData::Parse(generic::ParseJson(R"({"seed": "x"})"));
  EXPECT_EQ(bare->Seed, 1);
  EXPECT_FALSE(bare->FirstProfile);
  // A default-constructed Json gives no data at all, unlike an object whose fields cannot be used.
  EXPECT_FALSE(CommonSessionData::Parse(Json()));
}

class CommonSessionControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Routes().Post("/api/session", [this](const httplib::Request& q, httplib::Response& r) {
      std::string body = q.body;
      // Bodies may arrive compressed. One that does not decompress is kept as it came, so the
      // tests compare plain JSON either way.
      if (auto plain = platform::GzipDecompress(platform::AsBytes(body), 1 << 20))
        body = platform::AsText(*plain);
      // The route runs on a server thread while the test reads the same list.
      std::lock_guard lock(mutex);
      bodies.push_back(body);
      r.set_content(R"({"session_id":"abc","seed":7,"backend_time":"2025-03-04T05:06:07Z"})",
                    "application/json");
    });
    server.Routes().Put("/api/session/metadata", [this](const httplib::Request& q, httplib::Response& r) {
      std::string body = q.body;
      if (auto plain = platform::GzipDecompress(platform::AsBytes(body), 1 << 20))
        body = platform::AsText(*plain);
      std::lock_guard lock(mutex);
      bodies.push_back(body);
      // Read under the lock taken above, because a test changes the status while the server is
      // running. The body is recorded first, so refused requests are counted too.
      if (metadataStatus != 200) {
        r.status = metadataStatus;
        r.set_content(R"({"error":"refused"})", "application/json");
        return;
      }
      r.set_content("{}", "application/json");
    });
    server.Start();
    params.OnBootstrapLoaded(server.Url(""), "1");
  }

  // Gives up after eight seconds without reporting it, so the caller has to check the outcome
  // itself. The condition that never holds makes the client pump for its full 2 ms before the
  // runner takes one step.
  void RunUntil(const std::function<bool()>& condition) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!condition() && std::chrono::steady_clock::now() < until) {
      client.PumpUntil([] { return false; }, std::chrono::milliseconds(2));
      runner.Step();
    }
  }

  std::mutex mutex;
  std::vector<std::string> bodies;
  int metadataStatus = 200;  // what the metadata's route answers
  // Takes the mutex, which is not recursive, so it must not be called while the caller holds it.
  std::size_t Count() {
    std::lock_guard lock(mutex);
    return bodies.size();
  }
  // Declared after what its routes write: it stops answering before those are gone.
  platform::testing::LoopbackServer<> server;
  // The order of these members matters: requests is built from the ones above it, and session from
  // requests and the host. Destruction runs the other way round, so neither outlives what it was
  // given.
  generic::RoutineRunner runner;
  platform::HttpClient client;
  NetworkingParams params;
  NoAccount account;
  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::INetworkingEvent> networking;
  RequestController requests{runner, client, params, account, networking};
  Host host;
  CommonSessionController session{requests, runner, params, host, global, networking};
};

TEST_F(CommonSessionControllerTest, StartingASessionStopsTheGameAndKeepsTheIdentity) {
  // Before the first reply the seed is 0, not the 1 that a reply without a seed would give.
  EXPECT_EQ(session.Seed(), 0);
  EXPECT_FALSE(session.SessionStarted());
  std::vector<std::string> log;
  global.Subscribe<model::GlobalEvents::GameStopped>(model::GlobalEvents::GameStopped::Handler::Closure(
      [&log](const model::StopArgs& args) { log.push_back("stopped " + args.reason); }));
  networking.Subscribe<model::NetworkingSessionEvents::SessionDataReceived>(
      model::NetworkingSessionEvents::SessionDataReceived::Handler::Closure(
          [&log](const Json& reply) { log.push_back("reply " + reply["session_id"].AsString()); }));
  networking.Subscribe<model::NetworkingEvents::ServerTimeReceived>(
      model::NetworkingEvents::ServerTimeReceived::Handler::Closure(
          [&log](generic::DateTime, bool start) { log.push_back(start ? "time start" : "time"); }));
  bool failed = false;
  auto routine = runner.StartRoutine(
      session.StartSessionRoutine(true, [&failed](const model::NetworkingException&) { failed = true; }));
  RunUntil([&] { return routine->IsFinished(); });
  EXPECT_FALSE(failed);
  // The game is stopped before the reply comes in, and the server time follows the reply, marked
  // as a session start.
  EXPECT_EQ(log, (std::vector<std::string>{"stopped StartSession", "reply abc", "time start"}));
  EXPECT_EQ(session.Seed(), 7);
  EXPECT_EQ(params.SessionId, "abc");
  EXPECT_EQ(session.SessionStartTime(), generic::DateTime(2025, 3, 4, 5, 6, 7));
  ASSERT_EQ(bodies.size(), 1u);
  // Compared as text, so the order of the keys is fixed as well. Unknown values such as the
  // installer name are sent as null, but an unknown advertising id leaves its key out.
  EXPECT_EQ(
      bodies[0],
      R"({"device_name":"Desk","locale":"de","provider":"standalone",)"
      R"("meta":{"installer_name":null,"bundle_id":"com.b","display_ppi":95,"app_version":"1.0","adjust_adid":"aa","duid":"u"},"account_group_id":-1,"usr_lang":null})");

  // The optional fields appear once they are known; conversion data that is no object is left out.
  host.facts.AdvertisingId = "ad";
  host.facts.ConversionData = R"({"c":1})";
  host.facts.ConversionKey = "conv";
  host.facts.WebConversionData = "[1]";
  host.attributionId = "af";
  // A key given by the caller replaces the collected one in place: "app_version" becomes "x" and
  // keeps its position.
  Json extra;
  extra.Set("app_version", "x");
  session.UpdateSessionData(extra);
  // The count rises inside the route, before the client has seen the answer, so the wait also
  // needs the request controller to be idle.
  RunUntil([&] { return Count() == 2 && !requests.Any(); });
  ASSERT_EQ(bodies.size(), 2u);
  // ConversionKey names the field that holds the parsed conversion data. An update wraps its
  // fields in "data", where the session start used "meta".
  EXPECT_EQ(bodies[1],
            R"({"data":{"installer_name":null,"bundle_id":"com.b","display_ppi":95,"app_version":"x",)"
            R"("adid":"ad","appsflyer_uid":"af","conv":{"c":1},"adjust_adid":"aa","duid":"u"}})");
  // A known attribution id is kept rather than asked for again.
  host.attributionId.clear();
  session.UpdateSessionData(Json());
  RunUntil([&] { return Count() == 3 && !requests.Any(); });
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_NE(bodies[2].find(R"("appsflyer_uid":"af")"), std::string::npos);
  // The start and the first update each asked; the second update reused "af" although the host no
  // longer had it.
  EXPECT_EQ(host.attributionAsks, 2);
}

// The device's description is sent and forgotten: a refusal of it stops nothing, and the requests go
// on being sent.
TEST_F(CommonSessionControllerTest, ARefusedMetadataUpdateStopsNothing) {
  int errors = 0;
  networking.Subscribe<model::RequestEvents::NetworkingError>(
      model::RequestEvents::NetworkingError::Handler::Closure(
          [&errors](std::shared_ptr<const model::NetworkingException>) { ++errors; }));
  // One status from the client error range and one from the server error range, so neither kind
  // gets special treatment.
  for (const int status : {413, 500}) {
    {
      // The inner scope releases the lock before Count takes it again.
      std::lock_guard lock(mutex);
      metadataStatus = status;
    }
    const std::size_t sent = Count();
    session.UpdateSessionData(Json());
    // Exactly one more request is expected. A repeated send would push the count past the target,
    // and the check below would fail after the wait runs out.
    RunUntil([&] { return Count() == sent + 1 && !requests.Any(); });
    EXPECT_EQ(Count(), sent + 1) << status;
  }
  EXPECT_EQ(errors, 0) << "no networking error stops the game";
  {
    std::lock_guard lock(mutex);
    metadataStatus = 200;
  }
  session.UpdateSessionData(Json());
  // Three requests: the two refused ones and this one.
  RunUntil([&] { return Count() == 3 && !requests.Any(); });
  EXPECT_EQ(Count(), 3U) << "the next update is sent as before";
}

}  // namespace
}  // namespace orvik::net
