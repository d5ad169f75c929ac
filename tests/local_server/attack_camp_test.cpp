// The army camp's dead heroes brought back before a realm party leaves, sent from outside: the reviver
// pays a horseshoe and the bottles of the hours left for each, the hero stays his lender's and lent,
// and a camp card that is not his clan's to take or not dead, a purse too small and a revival sent twice
// at once bring nobody back twice and spend nothing that was not paid for.
#include <set>
#include <thread>

#include "attack_fixture.h"
#include "config/battler/battler_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using model::HeroState;

constexpr std::int32_t kHorseshoe = 78;
constexpr std::int32_t kBottle = 10;
constexpr const char* kRevive = "/api/profile/heroes/revive_many";

class CampRevivalAttackTest : public AttackTest {
 protected:
  struct Member {
    SignedIn player;
    std::string session;
  };

  void SetUp() override {
    AttackTest::SetUp();
    _data = game::GameData::Load(TablesFolder(), std::nullopt);
    for (const auto& entry : _data->Heroes().GetAllHeroes())
      if (_heroes.size() < 4 && _data->Battler().FindByHeroId(entry->ID)) _heroes.push_back(entry->ID);
    ASSERT_EQ(_heroes.size(), 4u);
    _clan = MakeClan("c1a7b6e4-0000-4000-8000-0000000000a1", "Delvers", "DLV");
    _lender = Join(_clan);
    _reviver = Join(_clan);
  }

  std::string MakeClan(const std::string& id, const std::string& name, const std::string& prefix) {
    RouteContext context = Direct();
    world::ClanRecord clan;
    clan.id = id;
    clan.name = name;
    clan.prefix = prefix;
    clan.emblem = "3_2_5_7";
    world::SaveClan(context, clan);
    return id;
  }
  // A new player, a member of the clan past his newcomer's day, with a session.
  Member Join(const std::string& clan) {
    Member member{NewDevicePlayer(), {}};
    member.session = OpenSession(member.player.token);
    RouteContext context = Direct();
    world::SetMembership(context, member.player.account, {clan, model::ClanRank::Warrior, {}, false});
    return member;
  }
  OutsideReply Post(const Member& who, const std::string& path, const std::string& body) {
    return Client().Post(path, body, Game(who.player.token, who.session));
  }
  void Give(const Member& who, std::int32_t item, std::int64_t amount) {
    RouteContext context = Direct();
    game::GrantItem(context, who.player.account, item, amount);
  }
  std::int64_t Held(const Member& who, std::int32_t item) {
    RouteContext context = Direct();
    return game::ItemAmount(context, who.player.account, item);
  }
  std::optional<model::HeroData> Hero(const Member& who, std::int32_t id) {
    RouteContext context = Direct();
    return game::LoadHero(context, who.player.account, id);
  }
  // The member's hero, lent to his clan's camp through its route; gives the share's id.
  std::string Lend(const Member& who, const std::string& clan, std::int32_t heroId) {
    RouteContext context = Direct();
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.Level = 10;
    hero.State = HeroState::Active;
    game::SaveHero(context, who.player.account, hero);
    game::GrantItem(context, who.player.account, kHorseshoe, 1);
    const OutsideReply lent = Post(who, "/api/clans/" + clan + "/clan_hero_shares",
                                   R"({"config_id":[)" + std::to_string(heroId) + "]}");
    EXPECT_EQ(lent.status, 200) << lent.body;
    const Json camp = lent.Json();
    for (const Json& share : camp["hero_shares"].AsArray())
      if (share["hero"]["config_id"].AsInt() == heroId) return share["id"].AsString();
    ADD_FAILURE() << "no share of hero " << heroId;
    return {};
  }
  // The hero falls where he stands, lent or not, for that long.
  void Kill(const Member& who, std::int32_t heroId, generic::TimeSpan left) {
    RouteContext context = Direct();
    std::optional<model::HeroData> hero = game::LoadHero(context, who.player.account, heroId);
    ASSERT_TRUE(hero);
    hero->State = HeroState::Dead;
    hero->DeadUntil = context.clock.UtcNow() + left;
    game::SaveHero(context, who.player.account, *hero);
  }
  static std::string Shares(std::initializer_list<std::string> ids) {
    Json list = Json::MakeArray();
    for (const std::string& id : ids) list.Push(id);
    Json body = Json::MakeObject();
    body.Set("shares", std::move(list));
    return generic::WriteJson(body);
  }
  // Bottles to bring a hero back with that many whole hours left, by the revival table.
  std::int64_t Bottles(std::int64_t hours) {
    for (const config::ReviveEntry& row : _data->Heroes().ReviveData())
      if (hours >= row.Hours) return row.Cost;
    return _data->Heroes().ReviveData().front().Cost;
  }

  std::shared_ptr<const game::GameData> _data;
  std::vector<std::int32_t> _heroes;
  std::string _clan;
  Member _lender, _reviver;
};

TEST_F(CampRevivalAttackTest, ACampCardNotToBeRevivedOrUnpaidForChangesNothing) {
  // The lender's dead hero in the camp, one alive there, one taken back, and another clan's.
  const std::string dead = Lend(_lender, _clan, _heroes[0]);
  Kill(_lender, _heroes[0], generic::TimeSpan::FromHours(5));
  const std::string alive = Lend(_lender, _clan, _heroes[1]);
  const std::string taken = Lend(_lender, _clan, _heroes[2]);
  ASSERT_EQ(Client()
                .Send("DELETE", "/api/clans/" + _clan + "/clan_hero_shares/" + taken, "",
                      Game(_lender.player.token, _lender.session))
                .status,
            200);
  Kill(_lender, _heroes[2], generic::TimeSpan::FromHours(5));
  const Member stranger = Join(MakeClan("c1a7b6e4-0000-4000-8000-0000000000a2", "Others", "OTH"));
  const std::string foreign = Lend(stranger, "c1a7b6e4-0000-4000-8000-0000000000a2", _heroes[0]);
  Kill(stranger, _heroes[0], generic::TimeSpan::FromHours(5));
  // The reviver's own hero, lent to the camp and fallen.
  const std::string own = Lend(_reviver, _clan, _heroes[3]);
  Kill(_reviver, _heroes[3], generic::TimeSpan::FromHours(5));

  struct Attack {
    const char* what;
    std::string body;
    int status;
  };
  const Attack attacks[] = {
      {"a camp card not dead", Shares({alive}), 206},
      {"a dead one with one alive", Shares({dead, alive}), 206},
      {"a clanmate's hero taken back from the camp", Shares({taken}), 206},
      {"another clan's camp card", Shares({foreign}), 206},
      {"a share never made", Shares({"5ba4e1c0-0000-4000-8000-000000000000"}), 206},
      {"his own lent hero as his own", R"({"heroes":[)" + std::to_string(_heroes[3]) + "]}", 409},
      {"a camp card named twice", Shares({dead, dead}), 400},
      {"a share that is no text", R"({"shares":[7]})", 400},
      {"without the horseshoe", Shares({dead}), 409},
  };
  Give(_reviver, kBottle, 1000);
  for (const Attack& attack : attacks) {
    const StoreSnapshot before = Snapshot();
    const OutsideReply reply = Post(_reviver, kRevive, attack.body);
    EXPECT_EQ(reply.status, attack.status) << attack.what << ": " << reply.body;
    ExpectStoreUnchanged(before, attack.what);
  }
  // With a horseshoe but short of the bottles.
  {
    RouteContext context = Direct();
    game::SpendItem(context, _reviver.player.account, kBottle, Held(_reviver, kBottle));
    game::GrantItem(context, _reviver.player.account, kHorseshoe, 1);
  }
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Post(_reviver, kRevive, Shares({dead})).status, 409) << "without the bottles";
  ExpectStoreUnchanged(before, "without the bottles");
}

TEST_F(CampRevivalAttackTest, ADeadCampCardComesBackOnceForAHorseshoeAndItsBottlesAndStaysLent) {
  const std::string dead = Lend(_lender, _clan, _heroes[0]);
  Kill(_lender, _heroes[0], generic::TimeSpan::FromHours(5) + generic::TimeSpan::FromMinutes(30));
  const std::string nearlyOver = Lend(_lender, _clan, _heroes[1]);
  Kill(_lender, _heroes[1], generic::TimeSpan::FromSeconds(3));
  Give(_reviver, kHorseshoe, 3);
  Give(_reviver, kBottle, 1000);
  const std::int64_t lenderBottles = Held(_lender, kBottle);
  const std::int64_t lenderShoes = Held(_lender, kHorseshoe);

  // Two revivals of the same camp card sent at once: one brings him back and pays, the other is told
  // that the card could not be revived.
  OutsideReply first, second;
  std::thread one([&] { first = Post(_reviver, kRevive, Shares({dead})); });
  std::thread two([&] { second = Post(_reviver, kRevive, Shares({dead})); });
  one.join();
  two.join();
  EXPECT_EQ(std::multiset<int>({first.status, second.status}), (std::multiset<int>{200, 206}))
      << first.body << " " << second.body;
  EXPECT_EQ(Held(_reviver, kHorseshoe), 2) << "one horseshoe";
  EXPECT_EQ(Held(_reviver, kBottle), 1000 - Bottles(5)) << "the bottles of five hours left, once";
  const OutsideReply& revived = first.status == 200 ? first : second;
  const Json reply = revived.Json();
  EXPECT_TRUE(reply["heroes"].AsArray().empty()) << "the reviver's own heroes are not the lender's";
  std::optional<model::HeroData> hero = Hero(_lender, _heroes[0]);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->State, HeroState::Active);
  EXPECT_FALSE(hero->DeadUntil);
  EXPECT_TRUE(hero->Shared) << "still lent to the camp";
  EXPECT_FALSE(Hero(_reviver, _heroes[0])) << "and still his lender's";
  EXPECT_EQ(Held(_lender, kBottle), lenderBottles);
  EXPECT_EQ(Held(_lender, kHorseshoe), lenderShoes);

  // A death all but over costs its horseshoe and no bottles, as the game prices it.
  ASSERT_EQ(Post(_reviver, kRevive, Shares({nearlyOver})).status, 200);
  EXPECT_EQ(Held(_reviver, kHorseshoe), 1);
  EXPECT_EQ(Held(_reviver, kBottle), 1000 - Bottles(5));
  EXPECT_EQ(Hero(_lender, _heroes[1])->State, HeroState::Active);
}

}  // namespace
}  // namespace orvik::local_server::testing
