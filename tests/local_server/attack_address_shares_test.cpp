#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "attack_fixture.h"
#include "local_server/world/bot_population.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::TimeSpan;

// Every client of this machine is one address (loopback), so a stranger's flood and an honest player
// share each rate kept for an address. Past the address's share an identity the address has known for a
// day keeps its part, and the stranger's new identities have none.
class AddressShareAttackTest : public AttackTest {
 protected:
  // The stand-in provider's sign-in form, as a browser sends it: whether it was taken (a redirect).
  int SignInToProvider(const std::string& login) {
    const std::string body = "login=" + login + "&secret=secret-of-" + login +
                             "&redirect_uri=http%3A%2F%2F127.0.0.1%3A5123%2Fcallback&state=s";
    return Client("127.0.0.1")
        .Post("/oauth/authorize", body, {{"Content-Type", "application/x-www-form-urlencoded"}})
        .status;
  }
  int Login(const Device& device) {
    Json body = Json::MakeObject();
    body.Set("device_data", device.uid);
    body.Set("device_token", device.password);
    return Client().Post("/api/v2/profile", generic::WriteJson(body), Backend()).status;
  }
  std::int64_t Count(const std::string& sql) {
    auto count = _direct->Prepare(sql);
    return count.Step() ? count.Int(0) : -1;
  }
  // A batch of `records` records as the game writes them, each naming the device it was sent by, the
  // devices named in turn.
  static std::string Batch(const std::vector<std::string>& devices, int records, const std::string& event,
                           std::size_t pad = 0) {
    Json list = Json::MakeArray();
    for (int i = 0; i < records; ++i) {
      Json record = Json::MakeObject();
      record.Set("event", event);
      record.Set("did", devices[static_cast<std::size_t>(i) % devices.size()]);
      if (pad > 0) record.Set("pad", std::string(pad, 'p'));
      list.Push(record);
    }
    Json body = Json::MakeObject();
    body.Set("data", generic::WriteJson(list));
    return generic::WriteJson(body);
  }
  // The longest line of the backend's open channel, 4,096 characters of four bytes each, under a uid of
  // its own.
  int PostLine(const SignedIn& who) {
    char uid[37];
    std::snprintf(uid, sizeof uid, "6b1f0c2e-3b4d-4e5f-8a9b-%012d", ++_lines);
    Json body = Json::MakeObject();
    body.Set("uid", uid);
    std::string text;
    for (int i = 0; i < 4096; ++i) text += "\xF0\x9F\x98\x80";
    body.Set("message", text);
    return Client()
        .Post("/api/v2/chats/open-channel/messages", generic::WriteJson(body), Backend(who.token))
        .status;
  }
  int _lines = 0;
  int SendBatch(const std::string& batch) {
    return Client().Post("/api/v2/statistics", batch, Backend()).status;
  }
};

// 120 devices registered a minute ago signing in without pause spent the address's logins, and a device
// that signs in here every day was refused 429 with them. It is taken; the strangers' new devices take
// no more than the address's share.
TEST_F(AddressShareAttackTest, AStrangersNewDevicesSigningInLeaveADeviceOfStandingItsLogin) {
  const Device honest = RegisterDevice();
  ASSERT_EQ(Login(honest), 200);
  _clock.Advance(TimeSpan::FromHours(25));
  std::vector<Device> strangers;
  for (int i = 0; i < 120; ++i) strangers.push_back(RegisterDevice());
  int taken = 0;
  for (bool any = true; any;) {
    any = false;
    for (const Device& stranger : strangers) {
      if (Login(stranger) == 200) {
        ++taken;
        any = true;
      }
    }
  }
  EXPECT_EQ(taken, 1500) << "the address's burst, and no more";
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Login(strangers.front()), 429);
  ExpectStoreUnchanged(before, "a refused login");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Login(honest), 200) << "the honest device's login " << i;
  EXPECT_EQ(Login(RegisterDevice()), 429) << "a device registered now has no part past the share";
}

// 300 of a stranger's devices, each signing in once, leave a count of its logins each; once their
// buckets are whole again the logins after them remove those rows, while a device still refused keeps
// its count and is refused.
TEST_F(AddressShareAttackTest, TheCountsOfAPassedFloodAreRemovedAndARefusingOneStays) {
  const auto counted = [&] {
    return Count("SELECT COUNT(*) FROM client_rates WHERE what = 'logins_bucket'");
  };
  for (int i = 0; i < 300; ++i) ASSERT_EQ(Login(RegisterDevice()), 200) << i;
  EXPECT_GE(counted(), 300);
  _clock.Advance(TimeSpan::FromMinutes(1));
  const Device flooder = RegisterDevice();
  int taken = 0;
  while (Login(flooder) == 200) ++taken;
  EXPECT_EQ(taken, 20) << "the device's burst";
  const Device honest = RegisterDevice();
  for (int i = 0; i < 20; ++i) ASSERT_EQ(Login(honest), 200) << i;
  EXPECT_EQ(counted(), 2) << "the passed flood's counts stay";
  EXPECT_EQ(Login(flooder), 429) << "a count that still refuses is kept";
}

// The same on the provider's sign-in page: 300 new names spent the address's sign-ins, and a name that
// signs in here every day is still taken.
TEST_F(AddressShareAttackTest, AStrangersNewNamesLeaveANameOfStandingItsSignIn) {
  ASSERT_EQ(SignInToProvider("honest"), 302);
  _clock.Advance(TimeSpan::FromHours(25));
  int taken = 0;
  for (int i = 0; i < 320; ++i) taken += SignInToProvider("stranger" + std::to_string(i)) == 302 ? 1 : 0;
  EXPECT_EQ(taken, 300);
  EXPECT_EQ(SignInToProvider("stranger0"), 429);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(SignInToProvider("honest"), 302) << "the honest name's sign-in " << i;
  EXPECT_EQ(SignInToProvider("newcomer"), 429) << "a name made now has no part past the share";
}

// A stranger's batches spent the address's statistics and refused most of an honest game's. A device
// that sends from here every day keeps its part: its small batches are taken, a stranger's refused
// whether they name no device, a device of their own registered now, or several, and the address's
// total stays within twice its share.
TEST_F(AddressShareAttackTest, AStrangersBatchesLeaveADeviceOfStandingItsStatistics) {
  const Device honest = RegisterDevice();
  ASSERT_EQ(SendBatch(Batch({honest.uid}, 10, "honest")), 204);
  _clock.Advance(TimeSpan::FromHours(25));
  const Device fresh = RegisterDevice();
  const std::string large = Batch({fresh.uid}, 60, "flood", 16'000);
  int taken = 0;
  while (SendBatch(large) == 204) ++taken;
  EXPECT_GT(taken, 10);
  while (SendBatch(Batch({""}, 10, "flood")) == 204) ++taken;
  const std::vector<std::pair<const char*, std::string>> strangers = {
      {"no device", Batch({""}, 10, "flood")},
      {"a device of today", Batch({fresh.uid}, 10, "flood")},
      {"a device never registered", Batch({"5c3a1f4e-0000-4000-8000-000000000001"}, 10, "flood")},
      {"the honest device and another", Batch({honest.uid, fresh.uid}, 10, "flood")},
  };
  for (const auto& [what, batch] : strangers) EXPECT_EQ(SendBatch(batch), 429) << what;
  EXPECT_EQ(Client().SendHead("POST", "/api/v2/statistics", large.size(), Backend()).status, 429)
      << "a large batch past the share is refused from its head";
  for (int i = 0; i < 30; ++i) EXPECT_EQ(SendBatch(Batch({honest.uid}, 10, "honest")), 204) << "batch " << i;
  EXPECT_LE(Count("SELECT COALESCE(SUM(LENGTH(record)), 0) FROM statistics"), 2 * (16 << 20))
      << "within twice the address's burst";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM statistics WHERE event = 'honest'"), 310);
}

// New accounts of a stranger posting the longest lines spent the address's bytes of backend chat, and an
// honest account's next line was refused with theirs. An account that posts from here every day keeps
// its part.
TEST_F(AddressShareAttackTest, AStrangersNewAccountsLeaveAnAccountOfStandingItsChatLines) {
  const SignedIn yesterday = NewDevicePlayer();
  ASSERT_EQ(PostLine(yesterday), 201);
  _clock.Advance(TimeSpan::FromHours(25));
  const SignedIn honest = SignIn(yesterday.device);
  int posted = 0;
  for (bool refused = false; !refused;) {
    const SignedIn stranger = NewDevicePlayer();
    for (int i = 0; i < 60 && !refused; ++i) {
      if (PostLine(stranger) == 201)
        ++posted;
      else
        refused = true;
    }
  }
  EXPECT_EQ(posted, 16 * 1024 / 17) << "the address's 16 MB in ten minutes, and no more";
  EXPECT_EQ(PostLine(NewDevicePlayer()), 429) << "a new account has no part past the share";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PostLine(honest), 201) << "the honest account's line " << i;
}

// Each blacklist holds at most a thousand players, but a stranger's fresh accounts each filled one, 16,610
// rows kept for good from thirty accounts in 17 s. One address's accounts add at most the address's
// share of rows in ten minutes, a fresh account past it is refused with nothing stored, and an account
// that blocked a player from here the day before still blocks more.
TEST_F(AddressShareAttackTest, AStrangersNewAccountsFillingBlacklistsLeaveAnAccountOfStandingItsBlocks) {
  std::vector<std::string> bots;
  {
    RouteContext context = Direct();
    bots = *world::BotPopulation::Of(context).AllClanBotIds();
  }
  ASSERT_GE(bots.size(), 20U);
  const auto player = [&](const Device& device) {
    const SignedIn signedIn = SignIn(device);
    return Game(signedIn.token, OpenSession(signedIn.token));
  };
  const auto block = [&](const HeaderList& who, const std::string& id) {
    return Client().Post("/api/profile/blacklist", R"({"user_id":")" + id + "\"}", who).status;
  };
  const Device honestDevice = RegisterDevice();
  ASSERT_EQ(block(player(honestDevice), bots[0]), 200);
  _clock.Advance(TimeSpan::FromHours(25));
  const HeaderList honest = player(honestDevice);

  int blocked = 0;
  int requests = 0;
  bool refused = false;
  // Enough of the stranger's accounts, each blocking every bot it may, to pass the share well.
  const std::size_t perAccount = std::min<std::size_t>(bots.size(), 1000);
  for (std::size_t account = 0; account < 3000 / perAccount + 1 && !refused; ++account) {
    const HeaderList stranger = player(RegisterDevice());
    for (std::size_t i = 0; i < perAccount && !refused; ++i) {
      // The account's own rate of writes is not what this counts.
      if (++requests % 100 == 0) _clock.Advance(TimeSpan::FromSeconds(2));
      const int status = block(stranger, bots[i]);
      if (status == 200)
        ++blocked;
      else {
        EXPECT_EQ(status, 429);
        refused = true;
      }
    }
  }
  EXPECT_EQ(blocked, 2000) << "the address's share in ten minutes, and no more";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM chat_blacklist"), 2001);

  const HeaderList fresh = player(RegisterDevice());
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(block(fresh, bots[0]), 429) << "a new account has no part past the share";
  ExpectOnlyCounted(before, "a block past the address's share");
  for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(block(honest, bots[i]), 200) << "the honest block " << i;
  _clock.Advance(TimeSpan::FromMinutes(10));
  EXPECT_EQ(block(fresh, bots[0]), 200) << "the address's next window";
}

// An account's day of advert impressions is bounded, but each is a row of up to a kilobyte kept for
// good, and a stranger's fresh accounts each reported their hundred. One address's accounts report at
// most its share in ten minutes; past it a fresh account stores nothing and one that reported from here
// the day before is still taken.
TEST_F(AddressShareAttackTest, AStrangersNewAccountsReportingAdvertsLeaveAnAccountOfStandingItsImpressions) {
  const std::string impression =
      R"({"ad_unit":"u1","ad_type":"REWARDED","net_name":"pretend","revenue":0.01,"revenue_precision":"e",)"
      R"("placement":")" +
      std::string(128, 'p') + R"("})";
  const auto report = [&](const SignedIn& who) {
    return Client().Post("/api/max_sdk_impressions", impression, Game(who.token)).status;
  };
  const SignedIn yesterday = NewDevicePlayer();
  ASSERT_EQ(report(yesterday), 200);
  _clock.Advance(TimeSpan::FromHours(25));
  const SignedIn honest = SignIn(yesterday.device);

  int reported = 0;
  bool refused = false;
  for (int account = 0; account < 30 && !refused; ++account) {
    const SignedIn stranger = NewDevicePlayer();
    for (int i = 0; i < 100 && !refused; ++i) {
      const int status = report(stranger);
      if (status == 200)
        ++reported;
      else {
        EXPECT_EQ(status, 429);
        refused = true;
      }
    }
  }
  EXPECT_EQ(reported, 2000) << "the address's share in ten minutes, and no more";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ad_impressions"), 2001);

  const SignedIn fresh = NewDevicePlayer();
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(report(fresh), 429) << "a new account has no part past the share";
  ExpectOnlyCounted(before, "an impression past the address's share");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(report(honest), 200) << "the honest impression " << i;
}

// Each account's orders are bounded by its checkouts' rate and the few it may leave waiting, but every
// order is a row kept for good, and a stranger's fresh accounts each left their twenty. One address's
// accounts make at most its share of orders in ten minutes; past it a fresh account stores nothing and
// one that bought from here the day before still checks out.
TEST_F(AddressShareAttackTest, AStrangersNewAccountsCheckingOutLeaveAnAccountOfStandingItsOrders) {
  const auto checkout = [&](const SignedIn& who) {
    return Client().Post(
        "/api/v2/in_app_purchases/checkout",
        R"({"platform":"standalone","identifier":"gloomdelver.bottles_100","outcome":"later"})",
        Backend(who.token));
  };
  const SignedIn yesterday = NewDevicePlayer();
  ASSERT_EQ(checkout(yesterday).status, 200);
  _clock.Advance(TimeSpan::FromHours(25));
  const SignedIn honest = SignIn(yesterday.device);

  int ordered = 0;
  bool refused = false;
  for (int account = 0; account < 75 && !refused; ++account) {
    const SignedIn stranger = NewDevicePlayer();
    // Each account's twenty, its checkouts' burst and the orders it may leave waiting.
    for (int i = 0; i < 20 && !refused; ++i) {
      const OutsideReply reply = checkout(stranger);
      if (reply.status == 200)
        ++ordered;
      else {
        EXPECT_EQ(reply.status, 429) << reply.body;
        refused = true;
      }
    }
  }
  EXPECT_EQ(ordered, 1000) << "the address's share in ten minutes, and no more";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM store_orders"), 1001);

  const SignedIn fresh = NewDevicePlayer();
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(checkout(fresh).status, 429) << "a new account has no part past the share";
  ExpectOnlyCounted(before, "a checkout past the address's share");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(checkout(honest).status, 200) << "the honest checkout " << i;
}

// Standing is the player's at his address, earned by whatever he did there: a player who signed in and
// played from here the day before, and never blocked, reported an advert, bought or posted a line, was
// refused his first of each 429 behind a stranger's fresh accounts that had spent the address's share,
// as a fresh account is, since standing was counted for each share on its own. Each is taken, and a
// fresh account past the share is still refused with nothing stored.
TEST_F(AddressShareAttackTest, AnHonestPlayersFirstOfAShareIsTakenPastItByTheStandingOfHisOtherPlay) {
  std::vector<std::string> bots;
  {
    RouteContext context = Direct();
    bots = *world::BotPopulation::Of(context).AllClanBotIds();
  }
  ASSERT_GE(bots.size(), 20U);
  struct Case {
    std::string share;
    // The request of the share, the player's `i`th, and the status that takes it.
    std::function<int(const SignedIn&, const HeaderList& session, std::size_t i)> send;
    std::size_t ofAnAccount;  // what one of the stranger's accounts sends before the next is made
    int taken;
  };
  const std::string impression =
      R"({"ad_unit":"u1","ad_type":"REWARDED","net_name":"pretend","revenue":0.01,"revenue_precision":"e",)"
      R"("placement":")" +
      std::string(128, 'p') + R"("})";
  const std::vector<Case> cases = {
      {"blocks",
       [&](const SignedIn&, const HeaderList& session, std::size_t i) {
         return Client()
             .Post("/api/profile/blacklist", R"({"user_id":")" + bots[i % bots.size()] + "\"}", session)
             .status;
       },
       bots.size(), 200},
      {"advert impressions",
       [&](const SignedIn& who, const HeaderList&, std::size_t) {
         return Client().Post("/api/max_sdk_impressions", impression, Game(who.token)).status;
       },
       100, 200},
      {"orders",
       [&](const SignedIn& who, const HeaderList&, std::size_t) {
         return Client()
             .Post("/api/v2/in_app_purchases/checkout",
                   R"({"platform":"standalone","identifier":"gloomdelver.bottles_100","outcome":"later"})",
                   Backend(who.token))
             .status;
       },
       20, 200},
      {"backend chat lines",
       [&](const SignedIn& who, const HeaderList&, std::size_t) { return PostLine(who); }, 60, 201},
  };
  // Each honest player signs in and plays from here, none of the shares above among what he does.
  std::vector<Device> players;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    players.push_back(RegisterDevice());
    OpenSession(SignIn(players.back()).token);
  }
  _clock.Advance(TimeSpan::FromHours(25));
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const Case& share = cases[c];
    const SignedIn honest = SignIn(players[c]);
    const HeaderList honestSession = Game(honest.token, OpenSession(honest.token));
    int requests = 0;
    for (bool refused = false; !refused;) {
      const SignedIn stranger = NewDevicePlayer();
      const HeaderList session = Game(stranger.token, OpenSession(stranger.token));
      for (std::size_t i = 0; i < share.ofAnAccount && !refused; ++i) {
        // The account's own rate of game writes is not what this counts.
        if (++requests % 100 == 0) _clock.Advance(TimeSpan::FromSeconds(2));
        const int status = share.send(stranger, session, i);
        if (status != share.taken) {
          EXPECT_EQ(status, 429) << share.share;
          refused = true;
        }
      }
    }
    const SignedIn fresh = NewDevicePlayer();
    const HeaderList freshSession = Game(fresh.token, OpenSession(fresh.token));
    const StoreSnapshot before = Snapshot();
    EXPECT_EQ(share.send(fresh, freshSession, 0), 429) << share.share << ": a new account has no part";
    ExpectOnlyCounted(before, share.share + " of a new account past the address's share");
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(share.send(honest, honestSession, i), share.taken)
          << share.share << ": the honest one's " << i;
    // The next share's flood starts in a window of its own.
    _clock.Advance(TimeSpan::FromMinutes(11));
  }
}

}  // namespace
}  // namespace orvik::local_server::testing
