// The level batch as the game server receives it: through the real request controller, behind the
// hire that came first, with the reply's soul count issued.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include "../support/hero_world.h"
#include "backend_sdk/core/task.h"
#include "model/events/heroes_events.h"
#include "net/requests/account_access.h"
#include "platform/http/http_client.h"
#include "platform/storage/gzip.h"
#include "platform/support/loopback_server.h"

namespace orvik::core {
namespace {

using generic::Json;
using generic::Quad;

// An account that is signed in from the start with fixed credentials, so requests can go out
// without a login. There is no refresh to run, hence the null task.
class SignedIn final : public net::IAccountAccess {
 public:
  net::Credentials CurrentCredentials() const override { return {"token", "device"}; }
  bool Authenticated() const override { return true; }
  std::shared_ptr<ostrel::ITask> RefreshMainAccount() override { return nullptr; }
};

class HeroBatchWireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stores the path and the readable body of each request. A body that unpacks as gzip, up to 1
    // MiB, is kept unpacked, and otherwise it is kept as it came. The routes run on the server's
    // side, so the list is written under the lock.
    auto record = [this](const httplib::Request& request) {
      std::string body = request.body;
      if (auto plain = platform::GzipDecompress(platform::AsBytes(request.body), 1 << 20))
        body = std::string(platform::AsText(*plain));
      std::lock_guard lock(mutex);
      seen.emplace_back(request.path, body);
    };
    server.Routes().Post("/api/profile/heroes/2", [record](const httplib::Request& q, httplib::Response& r) {
      record(q);
      r.set_content(R"({"hero":{"config_id":2,"state":"active","level":1}})", "application/json");
    });
    server.Routes().Post(
        "/api/profile/heroes/upgrade_levels", [record](const httplib::Request& q, httplib::Response& r) {
          record(q);
          r.set_content(R"({"heroes":[{"config_id":2,"state":"active","level":3}],"isouls_added":3})",
                        "application/json");
        });
    server.Start();
    // The address is known only after Start, so the parameters are filled here and not where they
    // are declared.
    params.OnBootstrapLoaded(server.Url(""), "77");
    params.OnSessionStarted("s-1");
    // The world has already wired the actions to its own request list. They are disposed, given
    // the real controller and injected again, so that their setup runs against the new one.
    world.actions.OnDispose();
    world.actions.RequestController = &controller;
    world.actions.OnInjected();
  }

  // Drives the test in real time until the condition holds or ten seconds have passed. Each turn
  // lets the client handle replies for about 2 ms, then moves the game on by 0.05 s. Both are
  // needed: the routines advance with the frames, the replies with the pump.
  bool RunUntil(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > until) return false;
      client.PumpUntil([] { return false; }, std::chrono::milliseconds(2));
      world.Frame(0.05);
    }
    return true;
  }
  // Takes the lock itself, so it must not be called while the test holds the same mutex.
  std::size_t Seen() {
    std::lock_guard lock(mutex);
    return seen.size();
  }

  testing::HeroWorld world;
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> seen;
  // Declared after what its routes write: it stops answering before those are gone.
  platform::testing::LoopbackServer<> server;
  platform::HttpClient client;
  net::NetworkingParams params;
  SignedIn account;
  // Declared last because it keeps working with the members above it. It is destroyed before them.
  net::RequestController controller{world.runner, client, params, account, world.networking};
};

TEST_F(HeroBatchWireTest, TheServerGetsTheHireThenOneBatchWithEveryLevelAndItsPrice) {
  world.SetGold(Quad(1000));
  // The hero starts at level 1 with the hire, and the two upgrades are tapped before any reply has
  // come.
  world.heroesEvents.Notify<model::HeroesEvents::CreateBaseHero>(2);
  world.heroesEvents.Notify<model::HeroesEvents::DoHeroUpgrade>(2, model::HeroUpgradeStep::One);
  world.heroesEvents.Notify<model::HeroesEvents::DoHeroUpgrade>(2, model::HeroUpgradeStep::One);
  // Waiting for two requests is not enough: the controller must be empty too, or the reply with
  // the souls might not be handled yet.
  ASSERT_TRUE(RunUntil([&] { return Seen() == 2 && !controller.Any(); }));
  std::lock_guard lock(mutex);
  EXPECT_EQ(seen[0].first, "/api/profile/heroes/2");
  EXPECT_EQ(seen[1].first, "/api/profile/heroes/upgrade_levels");
  const Json body = generic::ParseJson(seen[1].second);
  // The levels travel as JSON text inside the JSON body. Both levels of hero 2 are listed in one
  // request, instead of one request for each tap.
  EXPECT_EQ(body["data"].AsString(), R"({"2":[2,3]})");
  EXPECT_EQ(generic::DeserializeQuad(body["gold"]), Quad(21)) << "10 and then 11";
  // The souls come from "isouls_added" in the batch reply, which shows that the answer was read
  // and issued.
  EXPECT_EQ(model::loot_helper::Count(world.lootHelper, config::LootType::InactiveSoul), Quad(3));
}

}  // namespace
}  // namespace orvik::core
