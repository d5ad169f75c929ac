/*
 * Checks which elite levels a battler gets from a siege period and a labyrinth period, and the
 * bonus that goes with each level. The fixture fills two fake tables with one period each and
 * hands them to the helper together with a realm switch, a ticket count and the global config.
 * Calculate then returns a pair whose siege and labyrinth halves are decided separately, so one
 * can be empty while the other counts. The labyrinth half also needs the realm switch on and,
 * during the beta, a ticket, so a test must set the tickets before it expects a labyrinth elite.
 */
#include "core/heroes/heroes_elite_helper.h"

#include <gtest/gtest.h>

#include <map>

#include "../support/hero_world.h"
#include "config/sieges/labyrinth_config.h"
#include "model/players/user_profile.h"
#include "model/realm/realms_controller.h"
#include "model/time/client_consts.h"

namespace orvik::core {
namespace {

using config::BossSiegeEliteLevel;
using model::EliteData;

// Only the elite set and the period lookup carry data. Both are public members that the fixture
// fills directly.
class Sieges final : public config::IBossSiegeConfig {
 public:
  const std::set<std::int32_t>& Elites() const override { return elites; }
  // A period that is not in the map gives null. Siege 0 and siege 6 in the cases below take this
  // path.
  std::shared_ptr<const config::BossSiegeEntry> GetSiegeEntry(std::int32_t id) const override {
    auto found = entries.find(id);
    return found == entries.end() ? nullptr : found->second;
  }
  std::int32_t GetSiegeId(std::int32_t, std::int32_t) const override { return 0; }
  std::shared_ptr<const config::BossSiegeBossEntry> GetBossEntry(std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::BossSiegeGenerationEntry> GetGenerationEntry(std::int32_t) const override {
    return nullptr;
  }
  std::int64_t SummonClanBossPrice() const override { return 0; }
  double SummonClanBossDiscount() const override { return 0; }
  std::set<std::int32_t> elites;
  std::map<std::int32_t, std::shared_ptr<const config::BossSiegeEntry>> entries;
};

// Same shape as the siege fake: a set of all elites plus entries by period id. Its entries list
// plain ids, with no level for each elite.
class Labyrinths final : public config::ILabyrinthConfig {
 public:
  const std::set<std::int32_t>& Elites() const override { return elites; }
  std::shared_ptr<const config::LabyrinthEntry> GetSiegeEntry(std::int32_t id) const override {
    auto found = entries.find(id);
    return found == entries.end() ? nullptr : found->second;
  }
  const std::vector<std::int32_t>& RewardIds() const override { return none; }
  std::shared_ptr<const config::WeeklyRatingScoreRewardEntry> GetReward(std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::LabyrinthBossEntry> GetBossEntry(std::int32_t) const override {
    return nullptr;
  }
  std::int32_t GetSiegeId(std::int32_t, std::int32_t) const override { return 0; }
  config::LabyrinthSaveData CalculateSaveData(std::int32_t, std::int32_t) const override { return {}; }
  std::vector<std::int32_t> none;
  std::set<std::int32_t> elites;
  std::map<std::int32_t, std::shared_ptr<const config::LabyrinthEntry>> entries;
};

// Only the labyrinth switch matters here.
class LabyrinthRealms final : public model::IRealmsController {
 public:
  std::int32_t SiegeOffset() const override { return 0; }
  // All the period getters return the same member by reference, so it lives as long as the object
  // does.
  const model::RatingPeriod& RatingsCurrentPeriod() const override { return period; }
  const model::RatingPeriod& RatingsPreviousPeriod() const override { return period; }
  const model::RatingPeriod& SiegeCurrentPeriod() const override { return period; }
  const model::RatingPeriod& SiegePreviousPeriod() const override { return period; }
  const model::RatingPeriod& LabyrinthCurrentPeriod() const override { return period; }
  const model::RatingPeriod& LabyrinthPreviousPeriod() const override { return period; }
  const model::RatingPeriod& HuntCurrentPeriod() const override { return period; }
  const model::RatingPeriod& HuntPreviousPeriod() const override { return period; }
  bool SiegesEnabled(std::int32_t) const override { return true; }
  bool LeaguesEnabled(std::int32_t) const override { return true; }
  bool ClanMinesEnabled(std::int32_t) const override { return true; }
  bool LabyrinthEnabled(std::int32_t) const override { return labyrinth; }
  bool RoyalHuntEnabled(std::int32_t) const override { return true; }
  const model::RealmInfo* CurrentRealm() const override { return nullptr; }
  std::int32_t CurrentRealmId() const override { return 0; }
  bool MarketEnabled() const override { return false; }
  // Answers at once with false, without any request.
  void RequestRealms(std::function<void(bool)> callback) override { callback(false); }
  bool RestoreRealm(const std::optional<model::RealmInfo>&, bool) override { return false; }
  bool RatingsEnabled(std::int32_t) const override { return true; }
  bool AreRatingsUnlocked(std::int32_t) const override { return true; }
  model::ServerTime GetServerTime() const override {
    return model::ServerTime(generic::DateTime(2026, 1, 1), 0);
  }
  model::RatingPeriod period{0, 0, generic::DateTime(2026, 1, 1), generic::DateTime(2026, 1, 8)};
  // Read by LabyrinthEnabled for any argument, so a test can turn the labyrinth off for every
  // realm at once.
  bool labyrinth = true;
};

class HeroesEliteTest : public ::testing::Test {
 protected:
  // The ids are chosen to overlap. Battler 7 is both a gun and a high elite, 8 is elite in both
  // tables, 9 is in the siege set but in no period, and 10 belongs to the labyrinth alone.
  HeroesEliteTest() {
    auto siege = std::make_shared<config::BossSiegeEntry>();
    siege->EliteGuns = {7};
    siege->EliteHeroes = {{7, BossSiegeEliteLevel::High}, {8, BossSiegeEliteLevel::Average}};
    // This set spans all periods, so being in it is not enough: the entry of the period asked for
    // must name the battler too.
    sieges.elites = {7, 8, 9};
    sieges.entries[5] = siege;
    auto labyrinth = std::make_shared<config::LabyrinthEntry>();
    labyrinth->Elites = {8, 10};
    labyrinths.elites = {8, 10};
    labyrinths.entries[3] = labyrinth;
    helper.GlobalConfig = &world.global;
    helper.BossSiegeConfig = &sieges;
    helper.LabyrinthConfig = &labyrinths;
    helper.RealmsController = &realms;
    helper.LootHelper = &world.lootHelper;
    helper.UserProfile = &user;
  }
  // Sets the count outright and does not add to it, so Tickets(0) takes the ticket away again.
  void Tickets(std::int64_t count) {
    world.items.Set(model::client_consts::loot::LabyrinthTicket.ID, generic::Quad(count));
  }

  testing::HeroWorld world;
  Sieges sieges;
  Labyrinths labyrinths;
  LabyrinthRealms realms;
  model::UserProfile user;
  // Declared last, so it is destroyed before the fakes and the world whose addresses it holds.
  HeroesEliteHelper helper;
};

TEST_F(HeroesEliteTest, EachPeriodNamesItsOwnElites) {
  // Without a ticket the labyrinth half of every row would come out as None.
  Tickets(1);
  struct Case {
    std::int32_t battler, siege, labyrinth;
    EliteData expected;
  };
  // The ids are battler, siege period and labyrinth period, where 0 means that no such period is
  // running. An empty pair of braces expects no elite level in either half.
  const Case cases[] = {
      {7, 5, 3, {BossSiegeEliteLevel::Gun, BossSiegeEliteLevel::None}},  // a gun beats its hero level
      {8, 5, 3, {BossSiegeEliteLevel::Average, BossSiegeEliteLevel::Low}},
      {8,
       0,
       3,
       {BossSiegeEliteLevel::None, BossSiegeEliteLevel::Low}},  // no siege, the labyrinth still counts
      {8, 5, 0, {BossSiegeEliteLevel::Average, BossSiegeEliteLevel::None}},
      {9, 5, 3, {}},  // in the siege set, named by no period
      {8, 6, 4, {}},  // periods that do not exist
      {10, 0, 3, {BossSiegeEliteLevel::None, BossSiegeEliteLevel::Low}},
      {11, 5, 3, {}},  // elite nowhere
  };
  for (const Case& c : cases) {
    EXPECT_EQ(helper.Calculate(c.battler, c.siege, c.labyrinth), c.expected)
        << c.battler << " in " << c.siege << "/" << c.labyrinth;
  }
  // Battler 7 counts as a gun in siege 5, which is worth 100 and not the 20 of its high hero
  // level.
  EXPECT_EQ(helper.Calculate(7, 5, 3).siegeBonus(), 100);
  EXPECT_EQ(helper.Calculate(8, 5, 3).siegeBonus(), 15);
  EXPECT_EQ(helper.Calculate(8, 5, 3).labyrinthBonus(), 10);
  // Without an elite level the bonus is 1, not 0.
  EXPECT_EQ(EliteData::Default().siegeBonus(), 1);
  EXPECT_EQ(EliteData::Default().labyrinthBonus(), 1);
  // Built by hand, because the only high elite in the fixture is also a gun and Calculate never
  // returns High for it.
  EXPECT_EQ((EliteData{BossSiegeEliteLevel::High, BossSiegeEliteLevel::None}).siegeBonus(), 20);
}

TEST_F(HeroesEliteTest, TheLabyrinthNeedsATicketDuringItsBetaAndTheRealmsSwitch) {
  // The ticket is asked for only during the beta. If the config under test were past it, the
  // expectations below would mean nothing, so the test stops here.
  ASSERT_TRUE(world.global.LabyrinthBeta());
  Tickets(0);
  EXPECT_EQ(helper.Calculate(10, 0, 3), EliteData::Default()) << "no ticket, no labyrinth elite";
  // The missing ticket empties the labyrinth half only. Battler 8 keeps its siege level.
  EXPECT_EQ(helper.Calculate(8, 5, 3), (EliteData{BossSiegeEliteLevel::Average, BossSiegeEliteLevel::None}));
  // The ticket is given back first, so that the realm switch is the only thing left to block the
  // labyrinth.
  Tickets(1);
  realms.labyrinth = false;
  EXPECT_EQ(helper.Calculate(10, 0, 3), EliteData::Default());

  // Without the siege and labyrinth tables nobody is elite.
  helper.BossSiegeConfig = nullptr;
  helper.LabyrinthConfig = nullptr;
  // Battler 8 was an average elite in siege 5 a few lines up, so losing that level here comes from
  // the missing siege table. Null tables must lead to the default and not to a crash.
  EXPECT_EQ(helper.Calculate(8, 5, 3), EliteData::Default());
}

}  // namespace
}  // namespace orvik::core
