// The clan science routes against the shipped science tables: an upgrade paid at the server's price
// with the offer the member's seed draws, its cooldown and skip, the refresh, completion and what the
// client's science readers make of the replies.
#include <gtest/gtest.h>

#include <string>

#include "attack_fixture.h"
#include "config/networking/networking_config.h"
#include "config/science/sciences_config.h"
#include "config/screening/screening_groups_config.h"
#include "local_server/game/bank/bank_routes.h"
#include "local_server/game/clans/science_store.h"
#include "local_server/game/player_store.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "model/clans/science_modifiers.h"
#include "model/clans/user_science.h"
#include "model/formulas/science_upgrades.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using config::LootType;
using generic::Json;
using model::ClanRank;
using platform::HttpMethod;

class ClanScienceRoutesTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    RouteContext context = Direct();
    world::ClanRecord clan;
    clan.id = "c1a7b6e4-0000-4000-8000-000000000001";
    clan.name = "Delvers";
    clan.prefix = "DLV";
    clan.emblem = "3_2_5_7";
    world::SaveClan(context, clan);
    world::SetMembership(context, _player.account, {clan.id, ClanRank::Member, {}, false});
    _clan = clan.id;
  }

  std::string Path(const std::string& rest) { return "/api/clans/" + _clan + "/sciences" + rest; }
  game::clans::MemberScience Member() {
    RouteContext context = Direct();
    return game::clans::LoadMemberScience(context, _player.account);
  }
  // The first tier whose offer the seed draws in `type`, for a science.
  std::optional<std::size_t> TierOf(std::int32_t science, LootType type) {
    auto offers = model::ScienceUpgrades::Calculate(Member().seed, science, false);
    for (std::size_t tier = 0; tier < offers.size(); ++tier)
      if (offers[tier] == type) return tier;
    return std::nullopt;
  }
  std::string UpgradeBody(std::size_t tier, std::int32_t currency) {
    Json body = Json::MakeObject();
    body.Set("currency", currency);
    body.Set("price", GoldArray(1));
    body.Set("ads", 0);
    body.Set("tier", static_cast<std::int64_t>(tier));
    return generic::WriteJson(body);
  }
  void SetPoints(std::int32_t science, std::int64_t points) {
    RouteContext context = Direct();
    game::clans::SetClanSciencePoints(context, _clan, science, points);
  }
  void Unlock() {
    RouteContext context = Direct();
    auto member = game::clans::LoadMemberScience(context, _player.account);
    member.locked = false;
    game::clans::SaveMemberScience(context, _player.account, member);
  }

  // Sets the member's seed to one that offers science 101 for an advert, and gives that offer's tier.
  std::size_t OfferAnAdvert() {
    RouteContext context = Direct();
    auto member = game::clans::LoadMemberScience(context, _player.account);
    for (std::int32_t seed = 1; seed < 10'000; ++seed) {
      const auto offers = model::ScienceUpgrades::Calculate(seed, 101, true);
      for (std::size_t tier = 0; tier < offers.size(); ++tier) {
        if (offers[tier] != LootType::Advertisement) continue;
        member.seed = seed;
        member.locked = false;
        game::clans::SaveMemberScience(context, _player.account, member);
        return tier;
      }
    }
    ADD_FAILURE() << "no seed offers an advert";
    return 0;
  }
  std::string AdvertBody(std::size_t tier) {
    Json body = Json::MakeObject();
    body.Set("currency", -1);
    body.Set("price", GoldArray(1));
    body.Set("ads", 1);
    body.Set("tier", static_cast<std::int64_t>(tier));
    return generic::WriteJson(body);
  }
  int ReportImpression() {
    return Status(HttpMethod::Post, "/api/max_sdk_impressions",
                  R"({"ad_unit":"rewarded","ad_type":"REWARDED","net_name":"pretend","revenue":0.01,)"
                  R"("revenue_precision":"exact"})");
  }
  std::string StoreDiff(const StoreSnapshot& before) { return StoreDifference(before, SnapshotOf(*_direct)); }

  std::string _clan;
};

// An upgrade paid by an advert needs an advert watched, whose impression the network reported (the one
// being paid may still be on its way), and takes one of the day's adverts of the player's screening
// group, which the offers share: with no impression for it, and past the day's adverts, it is refused
// 403 and nothing is stored.
TEST_F(ClanScienceRoutesTest, AnAdvertUpgradeNeedsAWatchedAdvertAndOneOfTheDaysAdverts) {
  ASSERT_TRUE(Data().Sciences().ScienceAdsCountsWithOffers());
  const std::int32_t perDay =
      Data().ScreeningGroups().GetAdsPerDay(game::bank::ScreeningGroup(_player.account));
  ASSERT_GE(perDay, 2);
  // One upgrade by an advert, the science kept far from complete.
  const auto upgrade = [&] {
    const std::size_t tier = OfferAnAdvert();
    SetPoints(101, 0);
    return Status(HttpMethod::Post, Path("/101/upgrade"), AdvertBody(tier));
  };
  EXPECT_EQ(upgrade(), 200) << "its impression may still be on its way";
  int taken = 1;
  StoreSnapshot before = SnapshotOf(*_direct);
  {
    const std::size_t tier = OfferAnAdvert();
    SetPoints(101, 0);
    before = SnapshotOf(*_direct);
    EXPECT_EQ(Status(HttpMethod::Post, Path("/101/upgrade"), AdvertBody(tier)), 403)
        << "no advert was watched";
    EXPECT_EQ(StoreDiff(before), "");
  }
  for (int i = 0; i < perDay + 2; ++i) {
    ASSERT_EQ(ReportImpression(), 200);
    const std::size_t tier = OfferAnAdvert();
    SetPoints(101, 0);
    before = SnapshotOf(*_direct);
    const int status = Status(HttpMethod::Post, Path("/101/upgrade"), AdvertBody(tier));
    if (status == 200) {
      ++taken;
      continue;
    }
    EXPECT_EQ(status, 403);
    EXPECT_EQ(StoreDiff(before), "") << "an advert upgrade past the day's adverts";
  }
  EXPECT_EQ(taken, perDay);
}

TEST_F(ClanScienceRoutesTest, AGoldUpgradeIsChargedAtTheServersPriceAndStartsTheCooldown) {
  const auto entry = Data().Sciences().GetEntry(101);
  ASSERT_TRUE(entry);
  SetGold(generic::Quad(1'000'000));
  const std::int32_t seedBefore = Member().seed;
  Json reply = Ok(HttpMethod::Post, Path("/101/upgrade"), UpgradeBody(0, Unique(LootType::Gold)));
  EXPECT_EQ(Gold(), generic::Quad(1'000'000) - entry->BaseCost) << "the sent price is not trusted";
  EXPECT_EQ(reply["science"]["science_id"].AsInt(), 101);
  EXPECT_EQ(reply["science"]["science_points"].AsInt(), 100);
  EXPECT_FALSE(reply["science"]["is_complete"].AsBool());

  model::UserScience science = model::UserScience::ParseScience(&reply["user_science"]);
  EXPECT_TRUE(science.Locked);
  EXPECT_EQ(science.Points, 150);
  EXPECT_GT(science.TimerTill, _clock.UtcNow());
  EXPECT_NE(reply["science_seed"].AsInt(), seedBefore) << "each upgrade draws new offers";

  // While the member cools down a second upgrade is refused and costs nothing.
  EXPECT_EQ(Status(HttpMethod::Post, Path("/101/upgrade"), UpgradeBody(0, Unique(LootType::Gold))), 403);
  EXPECT_EQ(Gold(), generic::Quad(1'000'000) - entry->BaseCost);

  // The list reads the points back; the skip lifts the cooldown for bottles.
  Json list = Ok(HttpMethod::Get, Path("?tree_id=1"));
  ASSERT_EQ(list["sciences"].Size(), 4u);
  EXPECT_EQ(list["sciences"][0]["science_points"].AsInt(), 100);
  Grant(Unique(LootType::Bottle), 100);
  Json skipped = Ok(HttpMethod::Post, Path("/skip"), R"({"price": 20})");
  EXPECT_FALSE(skipped["user_science"]["locked"].AsBool());
  EXPECT_EQ(skipped["user_science"]["skipped"].AsInt(), 1);
  EXPECT_EQ(Held(Unique(LootType::Bottle)), 80);
  EXPECT_EQ(Status(HttpMethod::Post, Path("/skip"), R"({"price": 30})"), 409) << "nothing to skip";
  EXPECT_EQ(Held(Unique(LootType::Bottle)), 80);
}

TEST_F(ClanScienceRoutesTest, RefusalsSpendNothing) {
  SetGold(generic::Quad(1'000'000));
  Grant(Unique(LootType::Bottle), 1000);
  SetPoints(101, 1000);
  struct Case {
    std::string path;
    std::string body;
    int status;
  } cases[] = {
      {Path("/101/upgrade"), UpgradeBody(0, Unique(LootType::Gold)), 409},  // already complete
      {Path("/104/upgrade"), UpgradeBody(0, Unique(LootType::Gold)), 403},  // needs 102 and 103
      {Path("/201/upgrade"), UpgradeBody(0, Unique(LootType::Gold)), 403},  // a locked tree
      {Path("/999/upgrade"), UpgradeBody(0, Unique(LootType::Gold)), 404},  // no such science
      {Path("/102/upgrade"), UpgradeBody(0, Unique(LootType::Soul)), 400},  // tier 0 is gold
      {"/api/clans/c1a7b6e4-0000-4000-8000-000000000002/sciences/102/upgrade",
       UpgradeBody(0, Unique(LootType::Gold)), 404},  // not the caller's clan
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Status(HttpMethod::Post, c.path, c.body), c.status) << c.path;
    EXPECT_EQ(Gold(), generic::Quad(1'000'000));
    EXPECT_EQ(Held(Unique(LootType::Bottle)), 1000);
  }
  // Too little gold is refused before anything changes, never with the 409 that means "complete".
  SetGold(generic::Quad(1));
  EXPECT_EQ(Status(HttpMethod::Post, Path("/102/upgrade"), UpgradeBody(0, Unique(LootType::Gold))), 403);
  EXPECT_FALSE(Member().locked);
}

TEST_F(ClanScienceRoutesTest, BottlesStandInForAnOfferAndRefreshDrawsANewSeed) {
  const auto entry = Data().Sciences().GetEntry(101);
  Grant(Unique(LootType::Bottle), 500);
  Ok(HttpMethod::Post, Path("/101/upgrade"), UpgradeBody(0, Unique(LootType::Bottle)));
  EXPECT_EQ(Held(Unique(LootType::Bottle)), 500 - entry->BottlesCost);

  const std::int32_t seed = Member().seed;
  Json refreshed = Ok(HttpMethod::Post, Path("/refresh"));
  EXPECT_NE(refreshed["science_seed"].AsInt(), seed);
  EXPECT_EQ(refreshed["science_seed"].AsInt(), Member().seed);
  EXPECT_EQ(Held(Unique(LootType::Bottle)), 500 - entry->BottlesCost - Data().Sciences().RefreshCost());
}

// A member's own science state is his clan's: sent away or leaving, he leaves his points, his cooldown
// and his day's skips with it, as his game forgets them, and starts afresh in the clan he founds next.
TEST_F(ClanScienceRoutesTest, AMembersOwnScienceStaysWithTheClanHeLeavesOrIsSentAwayFrom) {
  const generic::DateTime now = _clock.UtcNow();
  const std::string member = NewPlayer().account;
  {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {_clan, ClanRank::Leader, {}, false});
    world::SetMembership(context, member, {_clan, ClanRank::Member, {}, false});
    game::clans::MemberScience worn = game::clans::LoadMemberScience(context, member);
    worn.points = 900;
    worn.locked = true;
    worn.timerTill = now + generic::TimeSpan::FromHours(1);
    worn.skipped = 2;
    worn.skippedAt = now;
    game::clans::SaveMemberScience(context, member, worn);
  }
  ASSERT_EQ(Status(HttpMethod::Delete, "/api/clans/" + _clan + "/users/" + member), 200);
  {
    RouteContext context = Direct();
    const game::clans::MemberScience kicked = game::clans::LoadMemberScience(context, member);
    EXPECT_EQ(kicked.points, 0);
    EXPECT_FALSE(kicked.locked);
    EXPECT_EQ(kicked.skipped, 0);
    EXPECT_EQ(kicked.timerTill, generic::DateTime::MinValue());
  }

  // The leader's own upgrade, then his leave of the clan he is alone in, then a clan of his own.
  SetGold(generic::Quad(1'000'000));
  Ok(HttpMethod::Post, Path("/101/upgrade"), UpgradeBody(0, Unique(LootType::Gold)));
  ASSERT_EQ(Member().points, 150);
  ASSERT_TRUE(Member().locked);
  ASSERT_EQ(Status(HttpMethod::Delete, "/api/clans/" + _clan + "/users/" + _player.account), 200);
  Grant(Unique(LootType::Bottle), Data().Networking().CreateClanBottlesPrice());
  Json founding = Json::MakeObject();
  founding.Set("name", "Wardens");
  founding.Set("prefix", "WRD");
  founding.Set("country", "FIN");
  founding.Set("privacy", 1);
  founding.Set("description", "");
  founding.Set("min_level", 0);
  founding.Set("min_influence", 0);
  founding.Set("min_science", 0);
  founding.Set("emblem", "3_2_5_7");
  founding.Set("currency", Unique(LootType::Bottle));
  const std::string next =
      Ok(HttpMethod::Post, "/api/clans", generic::WriteJson(founding))["clan"]["id"].AsString();
  model::UserScience science = model::UserScience::ParseScience(&Resume()["profile"]["science"]);
  EXPECT_EQ(science.Points, 0);
  EXPECT_FALSE(science.Locked);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/clans/" + next + "/sciences/101/upgrade",
                   UpgradeBody(0, Unique(LootType::Gold))),
            200)
      << "no cooldown of the clan he left";
  EXPECT_EQ(Member().points, 150);
}

TEST_F(ClanScienceRoutesTest, ACompletedScienceBringsItsModifierToTheMembersSession) {
  EXPECT_TRUE(model::ScienceModifiers::Parse(&Resume()["science_modifiers"])->ArenaUnlocked)
      << "the arena is open to a member before any science is complete";
  SetGold(generic::Quad(1'000'000'000));
  SetPoints(101, 950);
  Json reply = Ok(HttpMethod::Post, Path("/101/upgrade"), UpgradeBody(0, Unique(LootType::Gold)));
  EXPECT_EQ(reply["science"]["science_points"].AsInt(), 1000) << "capped at the maximum";
  EXPECT_TRUE(reply["science"]["is_complete"].AsBool());
  auto modifiers = model::ScienceModifiers::Parse(&reply["science_modifiers"]);
  EXPECT_DOUBLE_EQ(modifiers->DpsModifier, 5);
  RouteContext context = Direct();
  EXPECT_EQ(world::FindClan(context, _clan)->sciencePoints, 50);
  // The clan's profile shows the bonus.
  Json profile = Ok(HttpMethod::Get, "/api/clans/" + _clan + "/?bonuses=1");
  EXPECT_DOUBLE_EQ(profile["clan_bonuses_info"]["dps"].AsDouble(), 5);

  Json session = Resume();
  EXPECT_DOUBLE_EQ(model::ScienceModifiers::Parse(&session["science_modifiers"])->DpsModifier, 5);
  EXPECT_TRUE(model::UserScience::ParseScience(&session["profile"]["science"]).Locked);
  EXPECT_EQ(session["science_seed"].AsInt(), Member().seed);
  // The cooldown runs out by the clock.
  _clock.Advance(generic::TimeSpan::FromHours(2));
  EXPECT_FALSE(Member().locked);
}

TEST_F(ClanScienceRoutesTest, TheSciencePointsModifierRaisesWhatAnUpgradeBrings) {
  // Scholars' Zeal (+10%) complete, with the second tree open.
  for (std::int32_t id : {101, 102, 103, 104}) SetPoints(id, Data().Sciences().GetEntry(id)->MaxProgress);
  SetPoints(201, 5000);
  SetPoints(204, 8000);
  SetGold(generic::Quad(1'000'000'000));
  Json reply = Ok(HttpMethod::Post, Path("/202/upgrade"), UpgradeBody(0, Unique(LootType::Gold)));
  EXPECT_EQ(reply["science"]["science_points"].AsInt(), 110);
  EXPECT_EQ(reply["user_science"]["points"].AsInt(), 165);
  EXPECT_EQ(reply["science_modifiers"]["max_tree_id"].AsInt(), 2);
}

}  // namespace
}  // namespace orvik::local_server::testing
