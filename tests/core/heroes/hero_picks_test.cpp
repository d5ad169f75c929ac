// Heroes picked for a rarity reward and for losses after a defeat, and the infinity gem's totems.
#include <gtest/gtest.h>

#include <set>

#include "../../config/fixtures/fixture_tables.h"
#include "../support/hero_world.h"
#include "config/definitions/table_kinds.h"
#include "config/levels/level_rewards_config.h"
#include "model/events/heroes_events.h"
#include "model/players/login_sources.h"
#include "model/players/user_profile.h"

namespace orvik::core {
namespace {

using generic::Quad;

// googletest builds a new fixture for each test, so heroes, items and wired pointers set on this
// world never carry over from one test to the next.
class HeroPicksTest : public ::testing::Test {
 protected:
  testing::HeroWorld world;
};

// Covers two branches of one call: with three candidates the list comes back whole and in id
// order, and with more it is cut to three picks, the first of which depends on the random draw.
TEST_F(HeroPicksTest, FewRarityCandidatesAreAllOfferedAndMoreGiveThreeDistinctPicks) {
  for (std::int32_t id : {2, 3, 4}) world.profile.ActivateHero(id, 10);
  EXPECT_EQ(world.helper.GetHeroesToIncreaseRarity(), (std::vector<std::int32_t>{2, 3, 4}));
  // Twelve heroes at the lowest rarity fall in blocks of five by id; the draw picks the block.
  for (std::int32_t id = 5; id <= 13; ++id) world.profile.ActivateHero(id, 10);
  struct Case {
    float draw;
    std::set<std::int32_t> block;
  };
  // The twelve heroes split into 2-6, 7-11 and 12-13. A draw of 0.5 lands in the first block, 0.1
  // in the second and 0.05 in the third, so a smaller draw reaches a later block.
  for (const Case& c : {Case{0.5f, {2, 3, 4, 5, 6}}, Case{0.1f, {7, 8, 9, 10, 11}}, Case{0.05f, {12, 13}}}) {
    world.random.value = c.draw;
    const auto picks = world.helper.GetHeroesToIncreaseRarity();
    ASSERT_EQ(picks.size(), 3u);
    // A set drops duplicates, so a size of three proves that no hero was offered twice.
    EXPECT_EQ(std::set<std::int32_t>(picks.begin(), picks.end()).size(), 3u);
    // Only the first pick is tied to the drawn block. The last block holds just two heroes, so
    // three distinct picks cannot all come from it.
    EXPECT_TRUE(c.block.contains(picks.front())) << "draw " << c.draw << " picked " << picks.front();
  }
  // A hero of the first block one rarity up moves two blocks up.
  world.profile.SetHeroRarity(2, 1);
  // The same draw reached 12 and 13 before. Hero 2 now shares their block, so any of the three may
  // come first.
  world.random.value = 0.05f;
  const auto picks = world.helper.GetHeroesToIncreaseRarity();
  EXPECT_TRUE(picks.front() == 2 || picks.front() == 12 || picks.front() == 13);
}

TEST_F(HeroPicksTest, LossesSpareTheStrongestUntilNothingElseIsLeft) {
  for (std::int32_t id : {2, 3, 4, 5}) world.profile.ActivateHero(id, 10);
  // Hero 5 has the highest damage of the four at equal levels.
  const auto lost = world.helper.SelectLostHeroes(1, 3, false, {});
  EXPECT_EQ(lost, (std::set<std::int32_t>{2, 3, 4}));
  world.profile.RemoveHero(2);
  world.profile.RemoveHero(3);
  // Three losses are asked for but two heroes are left, so hero 5, spared above, is taken as well.
  EXPECT_EQ(world.helper.SelectLostHeroes(1, 3, false, {}), (std::set<std::int32_t>{4, 5}));
  world.roster.DisableHero(4, 100, false);
  world.roster.DisableHero(5, 100, false);
  EXPECT_EQ(world.helper.SelectLostHeroes(0, 2, true, {}), (std::set<std::int32_t>{4, 5}))
      << "with dead heroes allowed, the dead come last but do come";
  // The heroes are still disabled. With the flag off, the result is an empty set and does not fall
  // back on the dead.
  EXPECT_TRUE(world.helper.SelectLostHeroes(0, 2, false, {}).empty());
}

TEST_F(HeroPicksTest, TotemsFillWithShardsAndTheGemHeroFollows) {
  // Hero 20's totem is worth 10^3 when full; it holds 20 shards.
  config::testing::FixtureTables tables;
  // The bonus column gives the exponent of a full totem, here 3. The exponent in use is that
  // number times the filled share.
  tables.Add(config::tables::InfinityGemConfigTable, "hero;bonus;icon;color;name\n20;3;icon;red;TOTEM\n");
  config::InfinityGemConfig gems;
  config::testing::ConfigurePass(gems, tables);
  // The gem gets the address of a local, so gems must stay in scope for as long as the bonus is
  // queried.
  world.gem.GemConfig = &gems;
  world.gem.SetTotemsProgress(
      std::vector<generic::Json>{generic::ParseJson(R"({"hero_config_id":20,"progress":5})")});
  // Progress 5 of 20 shards gives 3 * 5 / 20 = 0.75 as the exponent.
  EXPECT_EQ(world.gem.CurrentBonus(), Quad::Pow(Quad(10), 0.75, 3000)) << "a quarter of the way";

  world.profile.ActivateHero(2, 10);
  world.profile.SetInfinityGem(2, world.serverTime.now);
  // Taken after the gem is placed, so that a different stamp later comes from the totem change and
  // not from this setup.
  const std::int32_t stamp = world.profile.TimeStamp(2);
  // Item 2020 stands for the shards of hero 20. Setting the count alone is not enough here: the
  // event that follows makes the gem read it.
  world.items.Set(2020, Quad(4));
  world.heroesEvents.Notify<model::HeroesEvents::HeroShardsChanged>(20);
  EXPECT_EQ(world.gem.Totems().at(20).CurrentShardsCount, 5)
      << "fewer shards than the totem holds change nothing";
  world.items.Set(2020, Quad(10));
  world.heroesEvents.Notify<model::HeroesEvents::HeroShardsChanged>(20);
  // Ten of 20 shards give 3 * 10 / 20 = 1.5.
  EXPECT_EQ(world.gem.CurrentBonus(), Quad::Pow(Quad(10), 1.5, 3000));
  EXPECT_NE(world.profile.TimeStamp(2), stamp) << "the gem hero's record is refreshed";
  // The shard count stays at 10 here, so the jump to the full exponent of 3 comes from this event
  // alone.
  world.heroesEvents.Notify<model::HeroesEvents::HeroLootIssued>(20);
  EXPECT_EQ(world.gem.CurrentBonus(), Quad::Pow(Quad(10), 3.0, 3000)) << "an issued hero fills its totem";
  // The totem belongs to hero 20, but the gem stays with hero 2, who was given it.
  EXPECT_EQ(world.gem.FindCurrentHero()->ConfigId, 2);
}

// The account links as a test sets them.
class Links final : public model::ILoginSources {
 public:
  std::vector<model::Source> CheckLinkSources() const override { return offered; }
  bool IsSourceLinked(model::Source source) const override {
    return std::find(linked.begin(), linked.end(), source) != linked.end();
  }
  std::vector<model::Source> offered;
  std::vector<model::Source> linked;
  // Stays empty even when linked is filled, so the states expected below rest on CheckLinkSources
  // and IsSourceLinked.
  std::vector<model::Source> LinkedSources() const override { return {}; }
  generic::Steps RefreshMainAccount(std::function<void(bool)> done) override {
    // Calling an empty std::function throws, hence the check.
    if (done) done(false);
    co_return;
  }
};

TEST_F(HeroPicksTest, TheDiscordHeroStateFollowsTheOfferTheLinkTheServerAndTheHero) {
  using State = model::DiscordHeroState;
  using model::Source;
  // Has to run before LoginSources is assigned below, or the branch without links would go
  // untested.
  EXPECT_EQ(world.helper.GetDiscordHeroState(), State::Disabled) << "without the account links";
  Links links;
  model::UserProfile user;
  world.helper.LoginSources = &links;
  world.helper.UserProfile = &user;
  struct Case {
    std::vector<Source> offered;
    std::vector<Source> linked;
    bool joined;
    bool present;
    State expected;
  };
  // The rows climb the states one condition at a time: offered, linked, joined, present. Their
  // order matters, because an activated hero stays in the profile for the rows after it.
  const Case cases[] = {
      {{Source::Fb}, {}, false, false, State::Disabled},
      {{Source::Fb, Source::Discord}, {Source::Fb}, false, false, State::Unlinked},
      // A linked account counts even where the offer no longer names Discord.
      {{}, {Source::Discord}, false, false, State::Unjoined},
      {{Source::Discord}, {Source::Discord}, true, false, State::Unactivated},
      {{Source::Discord}, {Source::Discord}, true, true, State::Presented},
  };
  for (const Case& c : cases) {
    links.offered = c.offered;
    links.linked = c.linked;
    user.Data().OffDiscordJoined = c.joined;
    // Nothing takes the hero out again, so a row with present set to false must come before the
    // first row that sets it to true.
    if (c.present) world.profile.ActivateHero(HeroesHelper::DiscordHeroId, 1);
    EXPECT_EQ(world.helper.GetDiscordHeroState(), c.expected) << generic::EnumName(c.expected);
  }
}

}  // namespace
}  // namespace orvik::core
