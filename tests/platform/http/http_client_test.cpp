/*
 * Runs the HTTP client against real servers on the loopback address and checks the outcome it
 * reports as a result kind, a status and an error text. The fixture starts two servers, so a
 * redirect can stay on its origin or leave it, and the echo route answers with what arrived, which
 * shows the request from the far side. Cases that need only the outcome go through Run; those that
 * watch a transfer on its way call Send and pump or poll for themselves.
 */
#include "platform/http/http_client.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "generic/routines/routine.h"
#include "platform/storage/gzip.h"
#include "platform/support/loopback_server.h"
#include "platform/support/temp_folder.h"
#include "platform/support/test_certificate.h"

namespace orvik::platform {
namespace {

using namespace std::chrono_literals;

class HttpClientTest : public ::testing::Test {
 protected:
  // Routes are in place before Start, since the server looks them up while it serves. The redirect
  // handlers may refer to _other although it starts last: they ask for its address only when a
  // request comes in.
  void SetUp() override {
    auto& routes = _server.Routes();
    // Captures nothing, so one lambda can serve both servers. A missing X-Custom is echoed as an
    // empty value.
    auto echo = [](const httplib::Request& request, httplib::Response& response) {
      response.set_header("X-Echo-Method", request.method);
      response.set_header("X-Echo-Token", request.has_header("x-auth-token") ? "yes" : "no");
      response.set_header("X-Echo-Custom", request.get_header_value("x-custom"));
      response.set_content(request.method + ":" + request.body, "text/plain");
    };
    routes.Get("/echo", echo);
    routes.Post("/echo", echo);
    routes.Put("/echo", echo);
    routes.Delete("/echo", echo);
    routes.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content(R"({"error":"nothing here"})", "application/json");
    });
    routes.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
      std::this_thread::sleep_for(1200ms);
      response.set_content("late", "text/plain");
    });
    routes.Get("/big", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(200000, 'z'), "application/octet-stream");
    });
    // The captured part picks the target: /to/echo leads to /echo on this server, /to/other to
    // /echo on the second one, another origin.
    routes.Get(R"(/to/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
      std::string target = request.matches[1];
      response.set_redirect(target == "other" ? _other.Url("/echo") : _server.Url("/" + target), 302);
    });
    routes.Post("/see-other", [this](const httplib::Request&, httplib::Response& response) {
      response.set_redirect(_server.Url("/echo"), 303);
    });
    routes.Get("/loop",
               [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/loop"); });
    routes.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("file:///etc/passwd");
    });
    _server.Start();
    _other.Routes().Get("/echo", echo);
    _other.Start();
  }

  // Pumps the chosen client, by default the fixture's, until the transfer is done or ten seconds
  // have gone. The check is an EXPECT because a fatal gtest assertion needs a function that
  // returns void.
  HttpResult Run(HttpRequest request, HttpClient* client = nullptr) {
    HttpClient& used = client != nullptr ? *client : _client;
    auto transfer = used.Send(std::move(request));
    EXPECT_TRUE(used.PumpUntil([&] { return transfer->IsDone(); }, 10s));
    return transfer->Result();
  }

  static HttpRequest Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
  }

  testing::LoopbackServer<> _server;
  testing::LoopbackServer<> _other;  // another port: another origin
  // Declared after the servers, so it is destroyed before they are.
  HttpClient _client{HttpClientSettings{.logLevel = HttpLogLevel::None}};
};

// Header names are read back in another letter case than they were sent in, so lookups must ignore
// case. For POST the echo is "POST:payload", and bytesReceived must be its 12 bytes, without the
// header lines.
TEST_F(HttpClientTest, SendsEachMethodWithHeadersAndBody) {
  for (HttpMethod method : {HttpMethod::Get, HttpMethod::Post, HttpMethod::Put, HttpMethod::Delete}) {
    HttpRequest request = Get(_server.Url("/echo"));
    request.method = method;
    request.headers.Set("X-Custom", "value 1");
    if (method != HttpMethod::Get) request.body = ToBytes("payload");
    HttpResult result = Run(std::move(request));
    std::string name(HttpMethodName(method));
    ASSERT_TRUE(result.Succeeded()) << name << ": " << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.headers.GetOr("x-echo-method", ""), name);
    EXPECT_EQ(result.headers.GetOr("X-ECHO-CUSTOM", ""), "value 1");
    EXPECT_EQ(result.BodyText(), name + ":" + (method == HttpMethod::Get ? "" : "payload"));
    EXPECT_EQ(result.bytesReceived, result.body.size());
    EXPECT_EQ(result.finalUrl, _server.Url("/echo"));
  }
}

TEST_F(HttpClientTest, ErrorStatusIsAProtocolErrorThatKeepsTheAnswer) {
  HttpResult result = Run(Get(_server.Url("/missing")));
  EXPECT_EQ(result.kind, HttpResultKind::ProtocolError);
  EXPECT_EQ(result.status, 404);
  EXPECT_EQ(result.error, "HTTP 404 Not Found");
  EXPECT_EQ(result.BodyText(), R"({"error":"nothing here"})");
  EXPECT_EQ(result.headers.GetOr("content-type", ""), "application/json");
}

// By default a redirect is followed only within the origin; Any follows it to another origin too,
// and Refuse stops even at one that stays on the same server.
TEST_F(HttpClientTest, RedirectsFollowTheRequestsPolicy) {
  HttpResult same = Run(Get(_server.Url("/to/echo")));
  ASSERT_TRUE(same.Succeeded()) << same.error;
  EXPECT_EQ(same.finalUrl, _server.Url("/echo"));
  // Lists the addresses gone on to, not the one first asked for, so a single hop gives one entry
  // equal to finalUrl.
  EXPECT_EQ(same.redirects, std::vector<std::string>{_server.Url("/echo")});

  HttpResult leaving = Run(Get(_server.Url("/to/other")));
  EXPECT_EQ(leaving.kind, HttpResultKind::ProtocolError);
  // This is the first server's own answer: the transfer stops at the redirect instead of reporting
  // the target's 200.
  EXPECT_EQ(leaving.status, 302);
  EXPECT_NE(leaving.error.find("leaves"), std::string::npos) << leaving.error;

  // Followed elsewhere, the token stays behind and the harmless header goes along.
  HttpRequest anywhere = Get(_server.Url("/to/other"));
  anywhere.redirects = RedirectPolicy::Any;
  anywhere.headers.Set("X-Auth-Token", "secret");
  anywhere.headers.Set("X-Custom", "kept");
  HttpResult followed = Run(std::move(anywhere));
  ASSERT_TRUE(followed.Succeeded()) << followed.error;
  EXPECT_EQ(followed.finalUrl, _other.Url("/echo"));
  EXPECT_EQ(followed.headers.GetOr("x-echo-token", ""), "no");
  EXPECT_EQ(followed.headers.GetOr("x-echo-custom", ""), "kept");

  HttpRequest refused = Get(_server.Url("/to/echo"));
  refused.redirects = RedirectPolicy::Refuse;
  EXPECT_EQ(Run(std::move(refused)).kind, HttpResultKind::ProtocolError);

  HttpResult loop = Run(Get(_server.Url("/loop")));
  EXPECT_EQ(loop.kind, HttpResultKind::ProtocolError);
  // The route redirects to itself without end, so the client's own limit has to stop it, here
  // after eight hops.
  EXPECT_EQ(loop.redirects.size(), 8u);

  HttpRequest toFile = Get(_server.Url("/to-file"));
  // Any widens the choice of origin, not of scheme: a file address still ends the transfer, and
  // nothing is read into the body.
  toFile.redirects = RedirectPolicy::Any;
  HttpResult file = Run(std::move(toFile));
  EXPECT_EQ(file.kind, HttpResultKind::ProtocolError);
  EXPECT_TRUE(file.body.empty());
}

// The echo writes the method, a colon and the body, so "GET:" proves two things at once: the 303
// turned the POST into a GET, and the body "form" was not sent again.
TEST_F(HttpClientTest, SeeOtherAfterAPostGoesOnAsAGet) {
  HttpRequest post = Get(_server.Url("/see-other"));
  post.method = HttpMethod::Post;
  post.body = ToBytes("form");
  HttpResult result = Run(std::move(post));
  ASSERT_TRUE(result.Succeeded()) << result.error;
  EXPECT_EQ(result.BodyText(), "GET:");
}

TEST_F(HttpClientTest, TimeOutEndsTheTransferAsAConnectionError) {
  HttpRequest request = Get(_server.Url("/slow"));
  request.timeout = 200ms;
  HttpResult result = Run(std::move(request));
  EXPECT_EQ(result.kind, HttpResultKind::ConnectionError);
  EXPECT_NE(result.error.find("timeout"), std::string::npos) << result.error;
  // The server sleeps 1200 ms, so an end before 1000 ms proves the wait was cut short, with 800 ms
  // to spare for a busy machine.
  EXPECT_LT(result.elapsed, 1000ms);
}

TEST_F(HttpClientTest, ACutBodyIsNotASuccess) {
  // Promises 1000 bytes and sends 300. The status line says 200, so only the missing 700 bytes
  // tell that the transfer failed.
  testing::RawServer cut("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(300, 'x'));
  HttpResult result = Run(Get(cut.Url("/")));
  EXPECT_EQ(result.kind, HttpResultKind::ConnectionError);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(result.bytesReceived, 300u);
}

TEST_F(HttpClientTest, GzipAnswersAreDecodedUnderTheCapAndABombIsRefused) {
  auto gzipAnswer = [](const Bytes& plain) {
    Bytes packed = GzipCompress(plain);
    return "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + std::to_string(packed.size()) +
           "\r\n\r\n" + std::string(AsText(packed));
  };
  testing::RawServer small(gzipAnswer(ToBytes(R"({"ok":true})")));
  HttpRequest decoded = Get(small.Url("/"));
  decoded.decodeGzip = true;
  HttpResult fine = Run(std::move(decoded));
  ASSERT_TRUE(fine.Succeeded()) << fine.error;
  EXPECT_EQ(fine.BodyText(), R"({"ok":true})");
  // Without decoding the caller gets the gzip bytes as sent.
  EXPECT_TRUE(LooksGzipped(Run(Get(small.Url("/"))).body));

  // 64 MiB of zeros pack to far less than the 1 MiB limit set below, so the compressed size alone
  // would pass. The refusal has to come from counting decoded bytes while they are produced.
  testing::RawServer bomb(gzipAnswer(Bytes(64u << 20, 0)));
  HttpRequest request = Get(bomb.Url("/"));
  request.decodeGzip = true;
  request.maxResponseBytes = 1u << 20;
  HttpResult refused = Run(std::move(request));
  EXPECT_EQ(refused.kind, HttpResultKind::DataProcessingError);
  EXPECT_NE(refused.error.find("larger than"), std::string::npos) << refused.error;
  EXPECT_LE(refused.body.size(), 1u << 20);
}

// Receives into a buffer of the expected size and refuses anything past it.
class FixedSizeHandler final : public DownloadHandler {
 public:
  explicit FixedSizeHandler(std::size_t size) : _size(size) {}
  void Begin(std::optional<std::uint64_t> length) override { announced = length; }
  // Counts a chunk before judging it, so a refused one shows in chunks but not in received. The
  // limit is inclusive: a size of 200000 takes the whole answer, while 199999 refuses the chunk
  // that brings the last byte. Returning false ends the transfer with RefusalReason as its error.
  bool Receive(ByteView chunk) override {
    ++chunks;
    if (received + chunk.size() > _size) return false;
    received += chunk.size();
    return true;
  }
  void End() override { ended = true; }
  std::string RefusalReason() const override { return "More than the listed size"; }

  std::optional<std::uint64_t> announced;
  std::size_t received = 0;
  int chunks = 0;
  bool ended = false;

 private:
  std::size_t _size;
};

TEST_F(HttpClientTest, DownloadHandlerIsFedEachChunkAndMayRefuse) {
  auto exact = std::make_shared<FixedSizeHandler>(200000);
  HttpRequest request = Get(_server.Url("/big"));
  request.downloadHandler = exact;
  auto transfer = _client.Send(std::move(request));
  float lastProgress = 0;
  bool monotonic = true;
  // The condition is evaluated repeatedly while the client is pumped, so it doubles as a probe
  // comparing progress with the last value seen.
  ASSERT_TRUE(_client.PumpUntil(
      [&] {
        monotonic = monotonic && transfer->DownloadProgress() >= lastProgress;
        lastProgress = transfer->DownloadProgress();
        return transfer->IsDone();
      },
      10s));
  EXPECT_TRUE(transfer->Result().Succeeded()) << transfer->Result().error;
  EXPECT_TRUE(monotonic);
  EXPECT_EQ(transfer->DownloadProgress(), 1.0f);
  EXPECT_EQ(exact->announced, 200000u);
  EXPECT_EQ(exact->received, 200000u);
  EXPECT_GT(exact->chunks, 1);
  EXPECT_TRUE(exact->ended);
  // With a handler the bytes go there and the result's body stays empty, though bytesReceived
  // still counts them.
  EXPECT_TRUE(transfer->Result().body.empty());
  EXPECT_EQ(transfer->Result().bytesReceived, 200000u);

  auto tooSmall = std::make_shared<FixedSizeHandler>(199999);
  HttpRequest refused = Get(_server.Url("/big"));
  refused.downloadHandler = tooSmall;
  HttpResult result = Run(std::move(refused));
  EXPECT_EQ(result.kind, HttpResultKind::DataProcessingError);
  EXPECT_EQ(result.error, "More than the listed size");
  EXPECT_FALSE(tooSmall->ended);

  HttpRequest capped = Get(_server.Url("/big"));
  capped.maxResponseBytes = 1000;
  EXPECT_EQ(Run(std::move(capped)).kind, HttpResultKind::DataProcessingError);
}

// The malformed requests are done when Send returns, yet a callback added then does not run on the
// spot. It waits for the next Poll, so a caller is not called back in the middle of subscribing.
TEST_F(HttpClientTest, BadAddressesAndHeadersFailAtOnceAndReportOnThePoll) {
  HttpRequest injected = Get(_server.Url("/echo"));
  // The line break in the value would end this header and begin a second one, so the whole request
  // has to fail.
  injected.headers.Set("X-Custom", "a\r\nX-Auth-Token: forged");
  for (HttpRequest request :
       {Get("ftp://127.0.0.1/file"), Get("not an address"), Get("file:///etc/passwd"), injected}) {
    auto transfer = _client.Send(request);
    ASSERT_TRUE(transfer->IsDone());
    EXPECT_EQ(transfer->Result().kind, HttpResultKind::ConnectionError) << request.url;
    bool called = false;
    transfer->OnComplete([&](const HttpResult&) { called = true; });
    EXPECT_FALSE(called);
    _client.Poll();
    EXPECT_TRUE(called);
  }

  // A well-formed address passes those checks and fails only on connecting, hence Run. The test
  // counts on nothing listening on port 1.
  HttpRequest closed = Get("http://127.0.0.1:1/");
  EXPECT_EQ(Run(std::move(closed)).kind, HttpResultKind::ConnectionError);
}

// Abort takes effect without waiting for a Poll. The two polls after it would expose a second
// callback, which the count of one rules out.
TEST_F(HttpClientTest, AbortEndsATransferAndCallsBackOnce) {
  auto transfer = _client.Send(Get(_server.Url("/slow")));
  int calls = 0;
  transfer->OnComplete([&](const HttpResult& result) {
    ++calls;
    EXPECT_EQ(result.kind, HttpResultKind::Aborted);
  });
  _client.Poll();
  transfer->Abort();
  EXPECT_TRUE(transfer->IsDone());
  _client.Poll();
  _client.Poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(_client.ActiveCount(), 0u);
  // Late subscribers hear of it at once.
  transfer->OnComplete([&](const HttpResult&) { ++calls; });
  EXPECT_EQ(calls, 2);
}

TEST_F(HttpClientTest, HostSettingsLimitTransfersAtOnce) {
  std::atomic<int> now{0};
  std::atomic<int> most{0};
  testing::LoopbackServer<> counted;
  counted.Routes().Get("/", [&](const httplib::Request&, httplib::Response& response) {
    int current = ++now;
    // Raises most to current unless it is already as high. A failed exchange reloads seen: with
    // current 2 and seen 1, another thread storing 3 in between makes seen 3 and ends the loop.
    for (int seen = most; current > seen && !most.compare_exchange_weak(seen, current);) {
    }
    std::this_thread::sleep_for(100ms);
    // Counted out before the answer leaves, so a request sent only after this answer can't find it
    // still counted.
    --now;
    response.set_content("ok", "text/plain");
  });
  counted.Start();
  // Set before the first Send, so it holds for the three transfers. The key is the host without
  // its port.
  _client.SetHostSettings("127.0.0.1", HostSettings{.maxConnections = 1});
  std::vector<std::shared_ptr<HttpTransfer>> transfers;
  for (int i = 0; i < 3; ++i) transfers.push_back(_client.Send(Get(counted.Url("/"))));
  ASSERT_TRUE(_client.PumpUntil([&] { return _client.ActiveCount() == 0; }, 10s));
  for (const auto& transfer : transfers)
    EXPECT_TRUE(transfer->Result().Succeeded()) << transfer->Result().error;
  EXPECT_EQ(most.load(), 1);
  EXPECT_EQ(_client.SettingsFor("127.0.0.1").maxConnections, 1);
  EXPECT_EQ(_client.SettingsFor("elsewhere").maxConnections, HostSettings{}.maxConnections);
}

TEST_F(HttpClientTest, PumpGivesUpAfterItsTimeoutAndBlockingSendServesOtherThreads) {
  auto transfer = _client.Send(Get(_server.Url("/slow")));
  // Running out of time ends only the pumping; the transfer is still open and is aborted next.
  EXPECT_FALSE(_client.PumpUntil([&] { return transfer->IsDone(); }, 100ms));
  transfer->Abort();

  HttpResult fromThread;
  std::thread worker([&] {
    fromThread = HttpClient::SendBlocking(Get(_server.Url("/echo")), {.logLevel = HttpLogLevel::None});
  });
  // Joining first makes the worker's write to fromThread complete before it is read.
  worker.join();
  EXPECT_TRUE(fromThread.Succeeded()) << fromThread.error;
  EXPECT_EQ(fromThread.BodyText(), "GET:");
}

// A routine waits for a transfer by yielding it, as the download routines do.
generic::Steps Fetch(HttpClient* client, std::string url, std::string* body) {
  HttpRequest request;
  request.url = std::move(url);
  auto transfer = client->Send(std::move(request));
  // Suspends here, and the result is read only after the routine resumes. The url is taken by
  // value because a coroutine outlives the call that made it; client and body are plain pointers
  // the caller must keep alive meanwhile.
  co_yield transfer;
  *body = std::string(transfer->Result().BodyText());
}

TEST_F(HttpClientTest, ARoutineWaitsForATransferByYieldingIt) {
  std::string body;
  generic::Routine routine(Fetch(&_client, _server.Url("/echo"), &body));
  int frames = 0;
  // MoveNext turns false once the routine has finished. After 5000 turns of at least 1 ms the loop
  // gives up, and IsFinished then reports it.
  while (routine.MoveNext() && frames++ < 5000) {
    _client.Poll();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_TRUE(routine.IsFinished());
  EXPECT_EQ(body, "GET:");
}

// The two requests differ only in caFile. No known issuer vouches for a self-signed certificate,
// so it is refused until it is itself named as trusted.
TEST(HttpClientTls, CertificatesAreCheckedAgainstTheTrustedOnes) {
  testing::TempFolder folder;
  auto certificate = folder / "server.pem";
  auto key = folder / "server.key";
  testing::WriteSelfSignedCertificate(certificate, key);
  testing::LoopbackServer<httplib::SSLServer> server(certificate.c_str(), key.c_str());
  server.Routes().Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("over tls", "text/plain");
  });
  server.Start();

  HttpRequest request;
  request.url = server.Url("/", "https");
  HttpResult untrusted = HttpClient::SendBlocking(request, {.logLevel = HttpLogLevel::None});
  EXPECT_EQ(untrusted.kind, HttpResultKind::ConnectionError);
  EXPECT_NE(untrusted.error.find("Certificate"), std::string::npos) << untrusted.error;

  HttpResult trusted =
      HttpClient::SendBlocking(request, {.caFile = certificate, .logLevel = HttpLogLevel::None});
  EXPECT_TRUE(trusted.Succeeded()) << trusted.error;
  EXPECT_EQ(trusted.BodyText(), "over tls");
}

}  // namespace
}  // namespace orvik::platform
