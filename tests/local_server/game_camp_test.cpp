// The army camp on the server: a member lends a hero for a camp item, every member sees it with its
// lender, and only the lender takes it back; strangers, doubled or foreign heroes and an empty purse
// are refused without a change.
#include <gtest/gtest.h>

#include <string>

#include "config/battler/battler_config.h"
#include "config/heroes/heroes_config.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "model/realm/camp_card.h"
#include "net/features/camp_requests.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using model::ClanRank;
using platform::HttpMethod;

constexpr std::int32_t kCampItem = 78;

class CampRoutesTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    RouteContext context = Direct();
    world::ClanRecord clan;
    clan.id = "c1a7b6e4-0000-4000-8000-00000000000c";
    clan.name = "Delvers";
    clan.prefix = "DLV";
    clan.emblem = "3_2_5_7";
    world::SaveClan(context, clan);
    world::SetMembership(context, _player.account, {clan.id, ClanRank::Member, {}, false});
    _clan = clan.id;
    // Three heroes that have battle cards, of which the player owns the first two.
    for (const auto& entry : Data().Heroes().GetAllHeroes()) {
      if (_heroes.size() == 3) break;
      if (Data().Battler().FindByHeroId(entry->ID)) _heroes.push_back(entry->ID);
    }
    ASSERT_EQ(_heroes.size(), 3u);
    PutHero(ActiveHero(_heroes[0], 10));
    PutHero(ActiveHero(_heroes[1], 10));
  }
  std::string Path(const std::string& rest = "") {
    return "/api/clans/" + _clan + "/clan_hero_shares" + rest;
  }
  std::string Lend(std::initializer_list<std::int32_t> ids) {
    Json list = Json::MakeArray();
    for (std::int32_t id : ids) list.Push(id);
    Json body = Json::MakeObject();
    body.Set("config_id", list);
    return generic::WriteJson(body);
  }
  std::vector<model::CampCard> Camp() {
    Json reply = Ok(HttpMethod::Get, Path());
    return model::CampCard::ParseList(reply.Find("hero_shares"));
  }
  // Plays the rest of the test as another member of the clan.
  void BecomeSecondMember() {
    Player other = NewPlayer();
    RouteContext context = Direct();
    world::SetMembership(context, other.account, {_clan, ClanRank::Member, {}, false});
    _player = other;
    _session = StartSession(other)["session_id"].AsString();
  }

  std::string _clan;
  std::vector<std::int32_t> _heroes;
};

TEST_F(CampRoutesTest, AMemberLendsAHeroForACampItemEveryMemberSeesItAndTheLenderTakesItBack) {
  Grant(kCampItem, 3);
  Json reply = Ok(HttpMethod::Post, Path(), Lend({_heroes[0]}));
  EXPECT_EQ(Held(kCampItem), 2);
  ASSERT_TRUE(Hero(_heroes[0]));
  EXPECT_TRUE(Hero(_heroes[0])->Shared);
  const std::vector<model::CampCard> lent = model::CampCard::ParseList(reply.Find("hero_shares"));
  ASSERT_EQ(lent.size(), 1u);
  EXPECT_EQ(lent[0].Card.Id, Data().Battler().FindByHeroId(_heroes[0])->ID);
  ASSERT_TRUE(lent[0].Card.Owner && lent[0].Card.Owner->Id);
  EXPECT_EQ(*lent[0].Card.Owner->Id, _player.account);
  EXPECT_FALSE(lent[0].IsDead());
  // A lent hero cannot be lent again.
  EXPECT_EQ(Status(HttpMethod::Post, Path(), Lend({_heroes[0]})), 409);
  EXPECT_EQ(Held(kCampItem), 2);

  // Another member sees it and may not take it back.
  const Player lender = _player;
  const std::string share = lent[0].Id;
  BecomeSecondMember();
  ASSERT_EQ(Camp().size(), 1u);
  EXPECT_EQ(Status(HttpMethod::Delete, Path("/" + share)), 403);
  _player = lender;
  _session = Resume()["session_id"].AsString();

  // The lender's recall, as the client reads it: the hero comes back, no longer lent.
  auto task = net::camp_requests::ReturnSharedHero(_clan, share);
  auto hero = SendTask(*task);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->ConfigId, _heroes[0]);
  EXPECT_FALSE(hero->Shared);
  EXPECT_FALSE(Hero(_heroes[0])->Shared);
  EXPECT_TRUE(Camp().empty());
  EXPECT_EQ(Status(HttpMethod::Delete, Path("/" + share)), 404);
}

TEST_F(CampRoutesTest, StrangersDoubledOrForeignHeroesAndAnEmptyPurseAreRefusedWithoutAChange) {
  Grant(kCampItem, 1);
  struct Case {
    const char* what;
    std::string body;
    int status;
  };
  const std::vector<Case> cases = {
      {"twice", Lend({_heroes[0], _heroes[0]}), 400},
      {"none", Lend({}), 400},
      {"no battle card", Lend({999'999}), 400},
      {"not owned", Lend({_heroes[2]}), 409},
      {"one item for two", Lend({_heroes[0], _heroes[1]}), 409},
  };
  for (const Case& c : cases) EXPECT_EQ(Status(HttpMethod::Post, Path(), c.body), c.status) << c.what;
  EXPECT_EQ(Held(kCampItem), 1);
  EXPECT_FALSE(Hero(_heroes[0])->Shared);
  EXPECT_FALSE(Hero(_heroes[1])->Shared);
  EXPECT_TRUE(Camp().empty());

  // A player of no clan, or of another, may neither look nor lend.
  RouteContext context = Direct();
  world::LeaveClan(context, _player.account);
  EXPECT_EQ(Status(HttpMethod::Get, Path()), 403);
  EXPECT_EQ(Status(HttpMethod::Post, Path(), Lend({_heroes[0]})), 403);
  EXPECT_EQ(Held(kCampItem), 1);
}

}  // namespace
}  // namespace orvik::local_server::testing
