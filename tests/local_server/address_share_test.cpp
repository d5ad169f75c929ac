#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "generic/time/clock.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server {
namespace {

using generic::TimeSpan;

const ClientRate kWindowed{"share_window", 60, TimeSpan::FromMinutes(10)};
const ClientRate kBucket{"share_bucket", 60, TimeSpan::FromMinutes(10), 60};
const ClientRate kSmallBurst{"share_small_burst", 60, TimeSpan::FromMinutes(10), 20};
const std::string kAddress = "127.0.0.1";

class AddressShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = std::filesystem::temp_directory_path() /
              ("gloomdelver-address-share-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    _settings.dataFolder = _folder;
    _db = std::make_unique<Database>(_folder / "server.sqlite");
    RouteTable routes;
    AddClientRateSchema(routes);
    for (const std::string& schema : routes.Schemas()) _db->Exec(schema);
  }
  void TearDown() override {
    _db.reset();
    std::filesystem::remove_all(_folder);
  }

  // Whether the request was taken; a refused one's writes are rolled back, as the route table does.
  bool Take(const ClientRate& rate, const std::string& who, std::int64_t amount = 1,
            const std::string& address = kAddress) {
    RouteContext context{*_db, _clock, _settings};
    _db->Exec("SAVEPOINT request");
    try {
      TakeAddressShare(context, rate, address, who, amount);
    } catch (const RouteError& refused) {
      EXPECT_EQ(refused.status, 429);
      _db->Exec("ROLLBACK TO request");
      _db->Exec("RELEASE request");
      return false;
    }
    _db->Exec("RELEASE request");
    return true;
  }
  std::int64_t Left(const ClientRate& rate, const std::string& who) {
    RouteContext context{*_db, _clock, _settings};
    return AddressShareLeft(context, rate, kAddress, who);
  }
  // Each identity taken once, a window apart, so that all are seen and none has spent anything.
  void SeenYesterday(const ClientRate& rate, const std::vector<std::string>& identities) {
    for (const std::string& who : identities) {
      EXPECT_TRUE(Take(rate, who)) << who;
      _clock.Advance(rate.window);
    }
    _clock.Advance(TimeSpan::FromHours(25));
  }

  std::filesystem::path _folder;
  ServerSettings _settings;
  generic::VirtualClock _clock{generic::DateTime(2026, 3, 1, 12, 0)};
  std::unique_ptr<Database> _db;
};

std::vector<std::string> Names(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// A stranger spends the address's share from many identities, round after round until none is taken,
// and then the honest player asks as often as the share holds: the honest player gets his part, what the
// share holds at once over the identities of standing, and the address's total stays within twice the share.
TEST_F(AddressShareTest, PastTheAddressShareEachIdentityOfStandingKeepsItsPart) {
  const struct {
    const char* name;
    const ClientRate* rate;
    int strangersOfStanding;
    int freshStrangers;
    bool honestOfStanding;
    std::int64_t honestTaken;  // of 60 asked after the flood
  } cases[] = {
      {"fresh strangers take no part", &kWindowed, 0, 200, true, 60},
      {"fresh strangers, bucket", &kBucket, 0, 200, true, 60},
      {"old strangers each take a part", &kWindowed, 5, 0, true, 10},
      {"old and fresh strangers", &kBucket, 5, 100, true, 10},
      {"many old strangers", &kWindowed, 29, 50, true, 2},
      {"an honest newcomer has no part", &kWindowed, 0, 50, false, 0},
      {"a burst under the rate is what the parts divide", &kSmallBurst, 1, 30, true, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::vector<std::string> old = Names("old ", c.strangersOfStanding);
    std::vector<std::string> seen = old;
    if (c.honestOfStanding) seen.push_back("honest");
    SeenYesterday(*c.rate, seen);

    std::vector<std::string> strangers = old;
    for (const std::string& fresh : Names("fresh ", c.freshStrangers)) strangers.push_back(fresh);
    std::int64_t taken = 0;
    for (bool any = true; any;) {
      any = false;
      for (const std::string& who : strangers) {
        if (Take(*c.rate, who)) {
          ++taken;
          any = true;
        }
      }
    }
    std::int64_t honest = 0;
    for (int i = 0; i < 60; ++i) honest += Take(*c.rate, "honest") ? 1 : 0;
    EXPECT_EQ(honest, c.honestTaken);
    EXPECT_LE(taken + honest, 2 * (c.rate->burst > 0 ? c.rate->burst : c.rate->most))
        << "twice what it holds";
    EXPECT_EQ(Left(*c.rate, "honest"), 0);
  }
}

// A request past the identity's part is refused whole and counts nothing, a large amount as well as one;
// what is left to the identity is what it then takes, and another's unused part is kept for it.
TEST_F(AddressShareTest, ARefusalCountsNothingAndLeftIsWhatIsTaken) {
  SeenYesterday(kWindowed, {"honest", "other", ""});
  ASSERT_TRUE(Take(kWindowed, "stranger", 60));
  EXPECT_FALSE(Take(kWindowed, "")) << "a request of no identity has no part";
  EXPECT_EQ(Left(kWindowed, "honest"), 30);
  EXPECT_FALSE(Take(kWindowed, "honest", 31));
  EXPECT_EQ(Left(kWindowed, "honest"), 30);
  EXPECT_TRUE(Take(kWindowed, "honest", 30));
  EXPECT_EQ(Left(kWindowed, "honest"), 0);
  EXPECT_EQ(Left(kWindowed, "other"), 30);
  EXPECT_FALSE(Take(kWindowed, "stranger"));
  // Another address's share is its own.
  EXPECT_TRUE(Take(kWindowed, "stranger", 60, "127.0.0.2"));
}

// Standing comes a day after an identity's first request and lasts while it comes back within a week;
// a new window gives everyone the address's share again.
TEST_F(AddressShareTest, StandingComesWithADayAndGoesWithAWeekAway) {
  ASSERT_TRUE(Take(kWindowed, "honest"));
  _clock.Advance(TimeSpan::FromHours(23));
  ASSERT_TRUE(Take(kWindowed, "stranger", 60));
  EXPECT_FALSE(Take(kWindowed, "honest")) << "a day has not passed";
  _clock.Advance(TimeSpan::FromHours(2));
  ASSERT_TRUE(Take(kWindowed, "stranger", 60));
  EXPECT_TRUE(Take(kWindowed, "honest", 59));
  _clock.Advance(TimeSpan::FromDays(7));
  ASSERT_TRUE(Take(kWindowed, "stranger", 60));
  EXPECT_FALSE(Take(kWindowed, "honest")) << "a week away starts afresh";
  _clock.Advance(kWindowed.window);
  EXPECT_TRUE(Take(kWindowed, "honest"));
}

// Standing is the identity's at its address, earned by whatever share counted it there: the first request
// of a share from a player who has used another from here for a day is his of standing, and he counts
// among the address's identities of standing once he is seen there. An identity seen within the day, or
// only at another address, has none, however many shares it takes.
TEST_F(AddressShareTest, StandingAtAnAddressIsEarnedByAnyShareThere) {
  RouteContext context{*_db, _clock, _settings};
  ASSERT_TRUE(Take(kBucket, "honest"));
  ASSERT_TRUE(Take(kSmallBurst, "neighbour"));
  ASSERT_TRUE(Take(kBucket, "elsewhere", 1, "10.0.0.7"));
  _clock.Advance(TimeSpan::FromHours(23));
  ASSERT_TRUE(Take(kBucket, "newcomer"));
  ASSERT_TRUE(Take(kSmallBurst, "newcomer"));
  _clock.Advance(TimeSpan::FromHours(2));
  ASSERT_TRUE(Take(kWindowed, "stranger", 60));
  EXPECT_TRUE(HasStandingAt(context, kAddress, "honest"));
  EXPECT_FALSE(HasStandingAt(context, kAddress, "newcomer")) << "first seen two hours ago";
  EXPECT_FALSE(HasStandingAt(context, kAddress, "elsewhere")) << "seen only at another address";
  EXPECT_FALSE(Take(kWindowed, "newcomer"));
  EXPECT_FALSE(Take(kWindowed, "elsewhere"));
  // The neighbour's first request of the share makes him one of its identities of standing, so that the
  // honest player's part is the half of what the share holds at once.
  ASSERT_TRUE(Take(kWindowed, "neighbour"));
  EXPECT_TRUE(Take(kWindowed, "honest", 30));
  EXPECT_FALSE(Take(kWindowed, "honest")) << "past his half";
  EXPECT_TRUE(Take(kWindowed, "neighbour", 29));
}

// A stranger's names, each taken once, leave no row once a week has passed without them: the requests
// after remove them a few at a time, while an identity that came back within the week keeps its row and
// its standing.
TEST_F(AddressShareTest, IdentitiesAWeekAwayAreRemoved) {
  const auto rows = [&] {
    auto count = _db->Prepare("SELECT COUNT(*) FROM address_shares");
    count.Step();
    return count.Int(0);
  };
  ASSERT_TRUE(Take(kWindowed, "honest"));
  for (const std::string& who : Names("stranger", 300)) {
    ASSERT_TRUE(Take(kWindowed, who, 0)) << who;
  }
  EXPECT_EQ(rows(), 301);
  _clock.Advance(TimeSpan::FromDays(4));
  ASSERT_TRUE(Take(kWindowed, "honest"));
  _clock.Advance(TimeSpan::FromDays(3) + TimeSpan::FromMinutes(1));
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(Take(kWindowed, "honest", 0));
  }
  EXPECT_EQ(rows(), 1) << "the strangers' rows stay";
  ASSERT_TRUE(Take(kWindowed, "stranger", 60));
  EXPECT_TRUE(Take(kWindowed, "honest", 30)) << "the honest player's standing went with the strangers";
}

// Counts that remember nothing, a window passed or a bucket whole again, are removed a few at a time by
// the requests after them, while a count that still refuses keeps its row and refuses.
TEST_F(AddressShareTest, CountsThatRememberNothingAreRemovedAndARefusingOneStays) {
  RouteContext context{*_db, _clock, _settings};
  const auto rows = [&](const ClientRate& rate) {
    auto count = _db->Prepare("SELECT COUNT(*) FROM client_rates WHERE what = ?");
    count.Bind(1, rate.what).Step();
    return count.Int(0);
  };
  for (const ClientRate* rate : {&kWindowed, &kBucket}) {
    for (const std::string& who : Names("stranger", 300)) TakeClientRate(context, *rate, who);
    EXPECT_EQ(rows(*rate), 300) << rate->what;
  }
  _clock.Advance(TimeSpan::FromMinutes(10));
  for (const ClientRate* rate : {&kWindowed, &kBucket}) {
    TakeClientRate(context, *rate, "flood", 60);
    for (int i = 0; i < 40; ++i) TakeClientRate(context, *rate, "honest");
    EXPECT_EQ(rows(*rate), 2) << rate->what << ": the strangers' passed counts stay";
    EXPECT_THROW(TakeClientRate(context, *rate, "flood"), RouteError) << rate->what;
    EXPECT_EQ(ClientRateLeft(context, *rate, "honest"), 20) << rate->what;
  }
}

}  // namespace
}  // namespace orvik::local_server
