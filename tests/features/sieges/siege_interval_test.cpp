// The boss siege list's big-boss window: the hours of the week's big bosses shifted by the realm's
// siege offset, joined into windows of the server day, the next that has not ended (else the next
// day's first), none on a Sunday past the limit; and the last hour of the server week closed.
#include "features/sieges/screens/siege_interval_mediator.h"

#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "../battler/support/battler_world.h"
#include "../support/service_fakes.h"
#include "config/definitions/table_kinds.h"
#include "config/sieges/boss_siege_config.h"
#include "features/sieges/screens/siege_ratings_mediator.h"
#include "features/sieges/screens/siege_ui_contracts.h"

namespace orvik::features::sieges {
namespace {

using generic::DateTime;
using generic::TimeSpan;

// A realm of the fake clock's day with a siege offset and the siege week.
class SiegeRealm final : public model::IRealmsController {
 public:
  explicit SiegeRealm(const testing::FakeServerClock& clock) : inner(clock) {}
  std::int32_t SiegeOffset() const override { return siegeOffset; }
  const model::RatingPeriod& RatingsCurrentPeriod() const override { return week; }
  const model::RatingPeriod& RatingsPreviousPeriod() const override { return week; }
  const model::RatingPeriod& SiegeCurrentPeriod() const override { return week; }
  const model::RatingPeriod& SiegePreviousPeriod() const override { return week; }
  const model::RatingPeriod& LabyrinthCurrentPeriod() const override { return week; }
  const model::RatingPeriod& LabyrinthPreviousPeriod() const override { return week; }
  const model::RatingPeriod& HuntCurrentPeriod() const override { return week; }
  const model::RatingPeriod& HuntPreviousPeriod() const override { return week; }
  bool SiegesEnabled(std::int32_t) const override { return true; }
  bool LeaguesEnabled(std::int32_t) const override { return false; }
  bool ClanMinesEnabled(std::int32_t) const override { return false; }
  bool LabyrinthEnabled(std::int32_t) const override { return false; }
  bool RoyalHuntEnabled(std::int32_t) const override { return false; }
  const model::RealmInfo* CurrentRealm() const override { return nullptr; }
  std::int32_t CurrentRealmId() const override { return 1; }
  bool MarketEnabled() const override { return false; }
  void RequestRealms(std::function<void(bool)> callback) override { callback(false); }
  bool RestoreRealm(const std::optional<model::RealmInfo>&, bool) override { return false; }
  bool RatingsEnabled(std::int32_t) const override { return false; }
  bool AreRatingsUnlocked(std::int32_t) const override { return false; }
  model::ServerTime GetServerTime() const override { return inner.GetServerTime(); }

  testing::FakeRealms inner;
  std::int32_t siegeOffset = 0;
  model::RatingPeriod week{700, 4, DateTime(2026, 3, 30), DateTime(2026, 4, 6)};
};

// A screen that has only its ratings.
class RatingsOnly final : public ISiegeUIMediator {
 public:
  RatingsOnly() : ratings(this) {}
  SiegeBankMediator* BankMediator() override { return nullptr; }
  SiegeRatingsMediator* RatingsMediator() override { return &ratings; }
  SiegeDecksMediator* DecksMediator() override { return nullptr; }
  SiegeRestoringMediator* RestoringMediator() override { return nullptr; }
  SiegeAttackMediator* AttackMediator() override { return nullptr; }
  SiegeListMediator* ListMediator() override { return nullptr; }
  SiegeRulesMediator* RulesMediator() override { return nullptr; }
  SiegeIntervalMediator* IntervalMediator() override { return nullptr; }
  SiegeRatingsMediator ratings;
};

class SiegeIntervalTest : public ::testing::Test {
 protected:
  SiegeIntervalTest() : world("900;;;;hero;0;0;10;50;;;;1000;10;10;10;10;10;0;1;BIG;0;\n", "") {
    Configure("8,9,10");
    owner.ratings.RealmsController = &realms;
    interval.RealmsController = &realms;
    interval.DateTimeProvider = &clock;
    interval.BossSiegeConfig = &config;
    interval.BattlerConfig = &world.battlerConfig;
  }
  // Siege 4 of the given big bosses: boss 8 of type 1 (raised at 10 for two hours), 9 of type 2
  // (at 11 and 18), 10 of type 3, which is never raised, and 11 of type 4 (at 22 for two hours).
  void Configure(const std::string& bigBosses) {
    config::testing::FixtureTables tables;
    tables.Add(config::tables::BossSiegePlaceRewardsConfigTable, "id;place;loot;ishidden;isenabled\n")
        .Add(config::tables::BossSiegeConfigTable,
             "id;nameid;currencyicon;bossesid;bigbossesid;isenabled\n4;SIEGE;coin;8;" + bigBosses + ";1\n")
        .Add(config::tables::BossSiegeBossesConfigTable,
             "id;bossname;bosstype;players;heroid;points;ishidden;isenabled\n8;A;1;30;900;500;0;1\n"
             "9;B;2;30;900;500;0;1\n10;C;3;30;900;500;0;1\n11;D;4;30;900;500;0;1\n")
        .Add(config::tables::BossSiegeGenerationConfigTable,
             "bosstype;generationtime;generationduration;isenabled\n1;10;3;1\n2;11,18;2;1\n4;22;3;1\n")
        .Add(config::tables::BossSiegeScoreRewardsConfigTable, "id;score;loot;ishidden;isenabled\n")
        .Add(config::tables::ConstantsConfigTable, "key;value\n")
        .Add(config::tables::BossSiegeWeeksConfigTable, "id;week;isenabled\n");
    config::testing::ConfigurePass(config, tables);
  }

  battler::testing::BattlerWorld world;
  config::BossSiegeConfig config;
  testing::FakeServerClock clock;
  SiegeRealm realms{clock};
  RatingsOnly owner;
  SiegeIntervalMediator interval{&owner};
};

TEST_F(SiegeIntervalTest, TheNextWindowIsTheFirstNotEndedElseTheNextDaysFirst) {
  const struct {
    const char* bigBosses;
    std::int32_t offset, siegeOffset;
    DateTime now;
    std::optional<std::pair<DateTime, DateTime>> expected;
  } cases[] = {
      // Hours 10, 11 and 18 become 12, 13 and 20 of a day that begins at 03:00 UTC: both windows
      // of Monday have ended at 01:00 on Tuesday, so Tuesday's first is next.
      {"8,9", 3, 2, DateTime(2026, 3, 31, 1, 0),
       std::pair{DateTime(2026, 3, 31, 15, 0), DateTime(2026, 3, 31, 17, 0)}},
      {"8,9", 3, 2, DateTime(2026, 3, 31, 16, 0),
       std::pair{DateTime(2026, 3, 31, 15, 0), DateTime(2026, 3, 31, 17, 0)}},
      {"8,9", 3, 2, DateTime(2026, 3, 31, 17, 30),
       std::pair{DateTime(2026, 3, 31, 23, 0), DateTime(2026, 4, 1, 0, 0)}},
      // 22 and 23 shifted by one are 23 and 0: two windows, not one.
      {"11", 0, 1, DateTime(2026, 3, 31, 0, 30),
       std::pair{DateTime(2026, 3, 31, 0, 0), DateTime(2026, 3, 31, 1, 0)}},
      {"11", 0, 1, DateTime(2026, 3, 31, 2, 0),
       std::pair{DateTime(2026, 3, 31, 23, 0), DateTime(2026, 4, 1, 0, 0)}},
      // On the server's Sunday only the hours below 20 count.
      {"8,9", 3, 2, DateTime(2026, 4, 5, 18, 0),
       std::pair{DateTime(2026, 4, 6, 15, 0), DateTime(2026, 4, 6, 17, 0)}},
      {"11", 0, 0, DateTime(2026, 4, 5, 12, 0), std::nullopt},
      // Bosses without a generation, or no big bosses at all.
      {"10", 0, 0, DateTime(2026, 3, 31, 12, 0), std::nullopt},
      {"", 0, 0, DateTime(2026, 3, 31, 12, 0), std::nullopt},
  };
  for (const auto& c : cases) {
    Configure(c.bigBosses);
    realms.inner.offset = c.offset;
    realms.siegeOffset = c.siegeOffset;
    clock.now = c.now;
    auto found = interval.GenerateBigBossInterval();
    const std::string label = std::string(c.bigBosses) + " at " + c.now.ToString();
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << label;
    if (!found) continue;
    EXPECT_EQ(found->StartTime, c.expected->first) << label;
    EXPECT_EQ(found->EndTime, c.expected->second) << label;
    EXPECT_EQ(found->Period, 700);
    EXPECT_EQ(found->FirstBigBossId, std::stoi(c.bigBosses));
  }
}

TEST_F(SiegeIntervalTest, TheWeekClosesForNewSiegesInItsLastHour) {
  realms.inner.offset = 3;
  // The server week ends at 03:00 UTC on Monday.
  const DateTime monday(2026, 4, 6, 3, 0);
  double left = -1;
  clock.now = monday - TimeSpan::FromSeconds(3600);
  EXPECT_TRUE(interval.IsSiegeFinished(left));
  EXPECT_EQ(left, 0);
  clock.now = monday - TimeSpan::FromSeconds(3601);
  EXPECT_FALSE(interval.IsSiegeFinished(left));
  EXPECT_GT(left, 0.99);
  EXPECT_LT(left, 1.0);
  clock.now = monday - TimeSpan::FromDays(2);
  EXPECT_FALSE(interval.IsSiegeFinished(left));
  EXPECT_NEAR(left, 2 * 86400 - 3600, 1e-3);
}

}  // namespace
}  // namespace orvik::features::sieges
