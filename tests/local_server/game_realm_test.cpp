// The realm against the server's store: castles held by NPC clans, parties sent and called back,
// sieges fought step by step as the clock moves, a lair taken from its tree, the history, the
// throne's claim and the shield.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "attack_fixture.h"
#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/missions/missions_config.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "config/science/science_entries.h"
#include "config/science/sciences_config.h"
#include "config/sieges/lair_siege_config.h"
#include "config/sieges/siege_entries.h"
#include "config/titles/titles_config.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/battle/step_battle.h"
#include "local_server/game/clans/science_store.h"
#include "local_server/game/realm/realm_battles.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/game/sieges/lair_store.h"
#include "local_server/server/database.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "local_server/world/letter_store.h"
#include "model/battler/battle_step.h"
#include "model/clans/clan.h"
#include "model/formulas/battle_name_mask.h"
#include "model/players/player_kinds.h"
#include "model/players/player_records.h"
#include "model/realm/camp_card.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_history.h"
#include "model/records/server_records.h"
#include "model/time/client_consts.h"
#include "net/features/clan_json.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::DateTime;
using generic::Json;
using generic::TimeSpan;
using model::ClanRank;
using platform::HttpMethod;

constexpr std::int32_t kHorseshoe = model::client_consts::loot::DarkCastleItem.ID;

class RealmRoutesTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    _clan = MakeClan("c1a7b6e4-0000-4000-8000-000000000001", "Delvers", "DLV");
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {_clan, ClanRank::Leader, {}, false});
    // The strongest hero cards, so that a full party can take an outpost. The content grants no
    // unit cards as loot, so parties here are of heroes.
    _data = game::GameData::Load(ShippedTables(), std::nullopt);
    for (const auto& entry : _data->Battler().GetAllHeroes())
      if (entry->Type == battle_engine::CardType::Hero && entry->LootID > 0 &&
          _data->Battler().FindByBattlerId(entry->ID))
        _cards.push_back(entry);
    std::stable_sort(_cards.begin(), _cards.end(),
                     [](const auto& a, const auto& b) { return a->Power > b->Power; });
    ASSERT_GE(_cards.size(), 6u);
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

  // A fresh token and session, for a clock moved on by days.
  void Relogin() {
    RouteContext context = Direct();
    _player.token = backend::IssueToken(context, _player.account);
    Resume();
  }

  Json Entities() { return Ok(HttpMethod::Get, "/api/realms/1/entities")["entities"]; }
  Json Entity(std::size_t number) { return Entities()[number]; }
  std::string EntityPath(std::size_t number) {
    return "/api/realms/1/entities/" + Entities()[number]["id"].AsString();
  }

  // The hero of a card, owned and grown to `level`; gives the card's party text.
  std::string Own(std::size_t card, std::int32_t level = 100) {
    model::HeroData hero = ActiveHero(_data->Battler().FindByBattlerId(_cards[card]->ID)->ID, level);
    hero.Rarity = 300;
    hero.Stars = 5;
    PutHero(hero);
    return "[" + std::to_string(_cards[card]->LootID) + ",1]";
  }
  // A full party of the strongest heroes from the `first`, owned first.
  std::string FullParty(std::size_t first = 0) {
    const auto slots = static_cast<std::size_t>(_data->Battler().PartyHeroesCount());
    std::string list;
    for (std::size_t i = first; i < first + slots && i < _cards.size(); ++i)
      list += (i > first ? "," : "") + Own(i);
    return PartyBody(generic::ParseJson("[" + list + "]"));
  }
  static std::string Single(const std::string& card) {
    return PartyBody(generic::ParseJson("[" + card + "]"));
  }
  static std::string PartyBody(const Json& list) {
    Json body = Json::MakeObject();
    body.Set("data", generic::WriteJson(list));
    body.Set("mode", 1);
    return generic::WriteJson(body);
  }

  // Moves the clock on a step at a time until the entity's siege is over; gives the steps it took.
  std::int64_t FightOut(std::size_t number) {
    for (int i = 0; i < 2000; ++i) {
      _clock.Advance(TimeSpan::FromSeconds(30));
      if (!Entity(number).Find("battle")) return i;
    }
    ADD_FAILURE() << "the siege never ended";
    return -1;
  }

  // The clan, holding the three outposts already, takes the main castle with three full parties.
  void TakeTheMainCastle() {
    {
      RouteContext context = Direct();
      for (game::realm::RealmEntity entity : game::realm::Entities(context))
        if (entity.kind == game::realm::EntityKind::Outpost) {
          entity.owner = _clan;
          game::realm::SaveEntity(context, entity);
        }
    }
    Json castle = Entity(0);
    for (const Json& guard : castle["guarded_by"].AsArray()) EXPECT_TRUE(guard["captured"].AsBool());
    Grant(kHorseshoe, 3);
    const auto slots = static_cast<std::size_t>(_data->Battler().PartyHeroesCount());
    for (std::size_t party = 0; party < 3; ++party)
      Ok(HttpMethod::Post, EntityPath(0) + "/parties", FullParty(party * slots));
    _clock.Advance(TimeSpan::FromSeconds(61));
    FightOut(0);
    ASSERT_EQ(Entity(0)["owner"]["id"].AsString(), _clan);
  }

  // A second login, moved to realm 2, where it plays a player of its own, and sends as that player.
  struct Mover {
    Player login;
    std::string player;
    std::string session;
    int counter = 0;
  };
  Mover MoveToTheSecondRealm() {
    Mover mover{NewPlayer(), {}, {}};
    mover.session = StartSession(mover.login)["session_id"].AsString();
    EXPECT_EQ(Send(HttpMethod::Put, "/api/account", R"({"active_realm_id":2})",
                   Headers(mover.login, mover.session, "1"))
                  .status,
              200);
    Json started = StartSession(mover.login);
    mover.player = started["profile"]["id"].AsString();
    mover.session = started["session_id"].AsString();
    EXPECT_EQ(started["profile"]["realm_id"].AsInt(), 2);
    return mover;
  }
  platform::HttpResult As(Mover& mover, HttpMethod method, const std::string& path,
                          const std::string& body = "") {
    return Send(method, path, body, Headers(mover.login, mover.session, std::to_string(++mover.counter)));
  }
  Json OkAs(Mover& mover, HttpMethod method, const std::string& path, const std::string& body = "") {
    auto result = As(mover, method, path, body);
    EXPECT_EQ(result.status, 200) << path << ": " << result.BodyText();
    return JsonOf(result);
  }

  // Plays as `who` from here on, in a new session of his.
  void PlayAs(const Player& who) {
    _player = who;
    Resume();
  }
  std::int32_t HeroOf(std::size_t card) const {
    return _data->Battler().FindByBattlerId(_cards[card]->ID)->ID;
  }
  // A new member of `clan` who lends the hero of the card to its camp; gives him and the share's id.
  // The test plays on as him.
  std::pair<Player, std::string> LendToTheCamp(std::size_t card, const std::string& clan) {
    PlayAs(NewPlayer());
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {clan, ClanRank::Member, {}, false});
    Own(card);
    Grant(kHorseshoe, 1);
    Json lent = Ok(HttpMethod::Post, "/api/clans/" + clan + "/clan_hero_shares",
                   R"({"config_id":[)" + std::to_string(HeroOf(card)) + "]}");
    // The reply lists every share of the clan's camp, in no order of their lending: his is the one
    // that names him its lender.
    const Json& shares = lent["hero_shares"];
    for (std::size_t i = 0; i < shares.Size(); ++i)
      if (shares[i]["hero"]["user"]["id"].AsString() == _player.account)
        return {_player, shares[i]["id"].AsString()};
    ADD_FAILURE() << "no share of " << _player.account;
    return {_player, ""};
  }
  // The card of a hero lent by `lender`, as the send-party screen writes it.
  std::string CampCard(std::size_t card, const Player& lender) const {
    return "[" + std::to_string(_cards[card]->LootID) + ",1,\"" + lender.account + "\"]";
  }

  std::shared_ptr<const game::GameData> _data;
  std::string _clan;
  std::vector<std::shared_ptr<const config::BattlerHeroEntry>> _cards;
};

// A clanmate's hero lent to the camp goes in a member's party, the mount its only cost, and stands in
// that one party: the camp shows who holds him, he stays lent and his lender's, and the lender takes
// him back only once the party is gone.
TEST_F(RealmRoutesTest, AClanmatesLentHeroStandsInOnePartyAndStaysLent) {
  const Player sender = _player;
  const std::string camp = "/api/clans/" + _clan + "/clan_hero_shares";
  const auto [lender, share] = LendToTheCamp(0, _clan);
  auto lent = [&] {
    RouteContext context = Direct();
    return game::LoadHero(context, lender.account, HeroOf(0));
  };
  PlayAs(sender);
  Grant(kHorseshoe, 2);
  const Json sent = Ok(HttpMethod::Post, EntityPath(1) + "/parties", Single(CampCard(0, lender)));
  EXPECT_EQ(Held(kHorseshoe), 1);
  std::vector<model::CampCard> cards =
      model::CampCard::ParseList(Ok(HttpMethod::Get, camp).Find("hero_shares"));
  ASSERT_EQ(cards.size(), 1u);
  ASSERT_TRUE(cards[0].Owner && cards[0].Owner->Id) << "the camp shows the card taken";
  EXPECT_EQ(*cards[0].Owner->Id, sender.account);
  EXPECT_FALSE(Hero(HeroOf(0))) << "the sender's store gains no hero";
  ASSERT_TRUE(lent());
  EXPECT_TRUE(lent()->Shared);

  // No second party takes him, nor does his lender meanwhile: 206 and the hero as he was.
  EXPECT_EQ(Status(HttpMethod::Post, EntityPath(2) + "/parties", Single(CampCard(0, lender))), 403);
  EXPECT_EQ(Held(kHorseshoe), 1);
  PlayAs(lender);
  EXPECT_EQ(Status(HttpMethod::Delete, camp + "/" + share), 206);
  EXPECT_TRUE(lent()->Shared);
  EXPECT_EQ(Ok(HttpMethod::Get, camp)["hero_shares"].Size(), 1u);

  // Called back, the party leaves him free in the camp, still lent, and his lender takes him back.
  PlayAs(sender);
  Ok(HttpMethod::Delete, EntityPath(1) + "/parties/" + sent["party"]["id"].AsString());
  EXPECT_FALSE(Ok(HttpMethod::Get, camp)["hero_shares"][0].Find("party"));
  PlayAs(lender);
  Ok(HttpMethod::Delete, camp + "/" + share);
  EXPECT_FALSE(lent()->Shared);
}

// A member who leaves while a clanmate's party holds his lent hero gets him back when that party is
// gone, not before: the hero stands in one place at a time.
TEST_F(RealmRoutesTest, ALeaversLentHeroComesBackWhenThePartyHoldingHimIsGone) {
  const Player sender = _player;
  const auto [lender, share] = LendToTheCamp(0, _clan);
  PlayAs(sender);
  Grant(kHorseshoe, 1);
  const Json sent = Ok(HttpMethod::Post, EntityPath(1) + "/parties", Single(CampCard(0, lender)));
  PlayAs(lender);
  Ok(HttpMethod::Delete, "/api/clans/" + _clan + "/users/" + lender.account);
  EXPECT_TRUE(Hero(HeroOf(0))->Shared) << "a party holds him still";
  PlayAs(sender);
  Ok(HttpMethod::Delete, EntityPath(1) + "/parties/" + sent["party"]["id"].AsString());
  EXPECT_TRUE(
      Ok(HttpMethod::Get, "/api/clans/" + _clan + "/clan_hero_shares")["hero_shares"].AsArray().empty());
  PlayAs(lender);
  EXPECT_FALSE(Hero(HeroOf(0))->Shared);
}

// Camp cards not to be had are refused 410 and change nothing stored: a lend taken back, one of a member
// who left, a hero lent to another clan's camp, a lender named for a hero he never lent; and one lent
// hero sent by two members at once goes with one party only.
TEST_F(RealmRoutesTest, CampCardsNotToBeHadChangeNothingAndALentHeroGoesOnce) {
  const Player sender = _player;
  const std::string sessionOfSender = _session;
  const auto [kept, keptShare] = LendToTheCamp(0, _clan);
  const auto [returned, returnedShare] = LendToTheCamp(1, _clan);
  Ok(HttpMethod::Delete, "/api/clans/" + _clan + "/clan_hero_shares/" + returnedShare);
  const auto [leaver, leaverShare] = LendToTheCamp(2, _clan);
  const auto [foreigner, foreignShare] =
      LendToTheCamp(3, MakeClan("c1a7b6e4-0000-4000-8000-000000000002", "Others", "OTH"));
  {
    RouteContext context = Direct();
    world::LeaveClan(context, leaver.account);
  }
  PlayAs(sender);
  Grant(kHorseshoe, 2);
  const std::string parties = EntityPath(1) + "/parties";
  const std::string own = Own(5);
  const StoreSnapshot before = SnapshotOf(*_direct);
  const std::vector<std::pair<const char*, std::string>> gone = {
      {"taken back", CampCard(1, returned)},
      {"its lender left", CampCard(2, leaver)},
      {"another clan's", CampCard(3, foreigner)},
      {"never lent", CampCard(4, kept)},
      {"with an own card", own + "," + CampCard(1, returned)},
  };
  for (const auto& [what, card] : gone)
    EXPECT_EQ(Status(HttpMethod::Post, parties, Single(card)), 410) << what;
  EXPECT_EQ(StoreDifference(before, SnapshotOf(*_direct)), "");

  // Two members send the same lent hero at once: one party takes him, the other is refused.
  const auto [second, secondShare] = LendToTheCamp(4, _clan);
  Grant(kHorseshoe, 1);
  const std::string secondSession = _session;
  auto start = [&](const Player& who, const std::string& session) {
    platform::HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = _server->BaseUrl() + parties;
    for (const auto& [name, value] : Headers(who, session, "900")) request.headers.Set(name, value);
    request.headers.Set("content-encoding", "gzip");
    request.headers.Set("content-type", "gzip/json");
    request.body = platform::GzipCompress(platform::AsBytes(Single(CampCard(0, kept))));
    return _http.Send(std::move(request));
  };
  PlayAs(sender);
  auto first = start(sender, _session);
  auto other = start(second, secondSession);
  _http.PumpUntil([&] { return first->IsDone() && other->IsDone(); }, std::chrono::seconds(10));
  ASSERT_TRUE(first->IsDone() && other->IsDone());
  std::multiset<int> statuses = {first->Result().status, other->Result().status};
  EXPECT_EQ(statuses, (std::multiset<int>{200, 403}));
  RouteContext context = Direct();
  EXPECT_EQ(game::realm::PartiesOf(context, sender.account).size() +
                game::realm::PartiesOf(context, second.account).size(),
            1u);
}

// A hero stands in one place at a time: a party's hero is kept at its entity, so that no mine, camp
// lend or second party takes him, and a hero at a mine or lent to the camp goes in no party.
TEST_F(RealmRoutesTest, AHeroStandsInOnePlaceAPartyAMineOrTheCamp) {
  std::vector<std::size_t> damage;  // cards whose heroes mine
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    auto hero = _data->Heroes().GetHeroEntry(_data->Battler().FindByBattlerId(_cards[i]->ID)->ID);
    if (hero && hero->IsEnabled && hero->Type == config::HeroType::DPS) damage.push_back(i);
  }
  ASSERT_GE(damage.size(), 6u);
  auto heroOf = [&](std::size_t card) { return _data->Battler().FindByBattlerId(_cards[card]->ID)->ID; };
  auto minersBody = [&](std::size_t first) {
    std::string ids;
    for (std::size_t i = first; i < first + 4; ++i)
      ids += (ids.empty() ? "" : ",") + std::to_string(heroOf(damage[i]));
    return R"({"heroes":[)" + ids + "]}";
  };
  RouteContext context = Direct();
  game::RunLevels run = game::LoadRunLevels(context, _player.account);
  run.currentMaxLevel = 1000;
  game::SaveRunLevels(context, _player.account, run);
  Grant(kHorseshoe, 5);  // a party's mount, and what a lend to the camp costs
  std::vector<std::string> cards;
  for (std::size_t i : damage) cards.push_back(Own(i));

  // Sent with a party, the hero stands at the castle, and his record says so.
  const std::string castle = Entities()[1]["id"].AsString();
  Json sent = Ok(HttpMethod::Post, EntityPath(1) + "/parties", Single(cards[0]));
  std::optional<model::HeroData> away = Hero(heroOf(damage[0]));
  ASSERT_TRUE(away);
  EXPECT_EQ(away->State, model::HeroState::Entiting);
  EXPECT_EQ(away->MisssionId, model::MissionId::Realm(castle, config::RealmEntityType::DarkCastle));
  const std::string record = generic::WriteJson(Resume());
  EXPECT_NE(record.find("\"entity_id\":\"" + castle + "\""), std::string::npos)
      << "the game reads where he is";

  // Neither a mine, the camp nor a second party takes him meanwhile; nothing is spent for the refusal.
  const std::string camp = "/api/clans/" + _clan + "/clan_hero_shares";
  const std::string lend = R"({"config_id":[)" + std::to_string(heroOf(damage[0])) + "]}";
  const std::int64_t shoes = Held(kHorseshoe);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/mines/1/occupy", minersBody(0)), 409);
  EXPECT_EQ(Status(HttpMethod::Post, camp, lend), 409);
  EXPECT_EQ(Status(HttpMethod::Post, EntityPath(2) + "/parties", Single(cards[0])), 403);
  EXPECT_EQ(Held(kHorseshoe), shoes);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(Hero(heroOf(damage[i]))->State, model::HeroState::Active);

  // A hero at a mine, or lent to the camp, goes in no party.
  ASSERT_EQ(Status(HttpMethod::Post, "/api/profile/mines/1/occupy", minersBody(1)), 200);
  EXPECT_EQ(Status(HttpMethod::Post, EntityPath(2) + "/parties", Single(cards[1])), 403);
  Ok(HttpMethod::Post, camp, R"({"config_id":[)" + std::to_string(heroOf(damage[5])) + "]}");
  EXPECT_EQ(Status(HttpMethod::Post, EntityPath(2) + "/parties", Single(cards[5])), 403);
  EXPECT_EQ(Held(kHorseshoe), shoes - 1) << "the lend's alone";
  EXPECT_EQ(Hero(heroOf(damage[1]))->State, model::HeroState::Mining);

  // Called back, the party's hero is home and free to go elsewhere.
  const std::string partyId = sent["party"]["id"].AsString();
  Ok(HttpMethod::Delete, EntityPath(1) + "/parties/" + partyId);
  away = Hero(heroOf(damage[0]));
  EXPECT_EQ(away->State, model::HeroState::Active);
  EXPECT_TRUE(away->MisssionId.IsDefault());
  Ok(HttpMethod::Post, camp, lend);
  EXPECT_TRUE(Hero(heroOf(damage[0]))->Shared);
}

// A dark ritual leaves a party's hero at his entity, inactive, and he comes home inactive.
TEST_F(RealmRoutesTest, ADarkRitualLeavesAPartysHeroAwayAndHeComesHomeInactive) {
  Grant(kHorseshoe, 1);
  const std::int32_t hero = _data->Battler().FindByBattlerId(_cards[0]->ID)->ID;
  Json sent = Ok(HttpMethod::Post, EntityPath(1) + "/parties", Single(Own(0)));
  UnlockAscension();
  Ok(HttpMethod::Post, "/api/profile/heroes/perform_dark_ritual", "{}");
  EXPECT_EQ(Hero(hero)->State, model::HeroState::EntitingInactive);
  Ok(HttpMethod::Delete, EntityPath(1) + "/parties/" + sent["party"]["id"].AsString());
  EXPECT_EQ(Hero(hero)->State, model::HeroState::Inactive);
}

TEST_F(RealmRoutesTest, TheRealmHasAMainCastleGuardedByThreeOutpostsOfNpcClans) {
  Json entities = Entities();
  ASSERT_EQ(entities.Size(), 10u);
  model::RealmEntityDataList parsed = model::RealmEntityDataList::Parse(entities, _clock.UtcNow());
  ASSERT_EQ(parsed.Count(), 10u);
  int main = 0, outposts = 0, mines = 0;
  for (const auto& [id, entity] : parsed) {
    main += id.IsMainDarkCastle();
    outposts += id.IsAvanpost();
    mines += id.IsClanMine();
    EXPECT_TRUE(entity->OwnerId.has_value());
  }
  EXPECT_EQ(main, 1);
  EXPECT_EQ(outposts, 3);
  EXPECT_EQ(mines, 6) << "six clan mines a day";
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/realms/1/clan_mines")["entities"].Size(), 6u);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/realms/1/dark_castles")["entities"].Size(), 4u);
  EXPECT_EQ(entities[0]["guarded_by"].Size(), 3u);
  // The realm record reads, with the ruling clan and a shield that may be raised.
  Json realms = Ok(HttpMethod::Get, "/api/realms")["realms"];
  ASSERT_EQ(realms.Size(), 1u);
  EXPECT_TRUE(model::RealmInfo::Parse(realms[0]).has_value());
}

TEST_F(RealmRoutesTest, APartyCostsAHorseshoeHoldsItsHeroesAndFreesThemWhenRecalled) {
  Grant(kHorseshoe, 2);
  const std::string body = FullParty();
  Json reply = Ok(HttpMethod::Post, EntityPath(1) + "/parties", body);
  EXPECT_EQ(Held(kHorseshoe), 1);
  EXPECT_EQ(generic::DateTime::Parse(reply["party"]["arrives_at"].AsString()),
            _clock.UtcNow() + TimeSpan::FromSeconds(60));
  EXPECT_EQ(Status(HttpMethod::Post, EntityPath(2) + "/parties", body), 403) << "its heroes stand in a party";
  EXPECT_EQ(Held(kHorseshoe), 1);
  Json parties = Ok(HttpMethod::Get, EntityPath(1) + "/parties");
  model::RealmPartyDataCollection collection = model::RealmPartyDataCollection::Parse(parties);
  ASSERT_EQ(collection.Attackers.size(), 1u);
  EXPECT_TRUE(collection.Attackers[0].ArrivesAt.has_value());
  EXPECT_EQ(collection.Attackers[0].Party.Cards.size(),
            static_cast<std::size_t>(_data->Battler().PartyHeroesCount()));
  // Called back across a restart, before it arrives: its heroes are free again.
  RestartServer();
  Resume();
  const std::string partyId = *collection.Attackers[0].Id;
  EXPECT_EQ(Status(HttpMethod::Delete, EntityPath(2) + "/parties/" + partyId), 404) << "not at that entity";
  Ok(HttpMethod::Delete, EntityPath(1) + "/parties/" + partyId);
  EXPECT_EQ(Status(HttpMethod::Delete, EntityPath(1) + "/parties/" + partyId), 404);
  Ok(HttpMethod::Post, EntityPath(2) + "/parties", body);
}

TEST_F(RealmRoutesTest, RefusedPartiesChangeNothing) {
  Grant(kHorseshoe, 5);
  const std::string owned = Own(0);
  const std::string id = std::to_string(_cards[1]->LootID);
  struct Case {
    const char* what;
    std::string data;
    int status;
  } cases[] = {
      {"a hero the player does not own", "[[" + id + ",1]]", 403},
      {"a hero card of two", "[" + owned.substr(0, owned.size() - 2) + "2]]", 400},
      {"a clan member's camp card", "[[" + id + ",1,\"9b3c0a52-1111-4222-8333-444455556666\"]]", 410},
      {"not a list", "{\"a\":1}", 400},
      {"a card twice", "[" + owned + "," + owned + "]", 400},
      {"a negative count", "[[" + id + ",-1]]", 400},
      {"no JSON", "[[", 400},
  };
  for (const Case& c : cases) {
    Json body = Json::MakeObject();
    body.Set("data", c.data);
    EXPECT_EQ(Status(HttpMethod::Post, EntityPath(1) + "/parties", generic::WriteJson(body)), c.status)
        << c.what;
  }
  EXPECT_EQ(Held(kHorseshoe), 5);
  RouteContext direct = Direct();
  EXPECT_TRUE(game::realm::PartiesOf(direct, _player.account).empty());
  // The main castle is closed while its outposts are held by its owner.
  EXPECT_EQ(Status(HttpMethod::Post, EntityPath(0) + "/parties", Single(owned)), 403);
  // Three parties at one entity at most.
  for (std::size_t i = 2; i < 5; ++i) Ok(HttpMethod::Post, EntityPath(2) + "/parties", Single(Own(i)));
  EXPECT_EQ(Status(HttpMethod::Post, EntityPath(2) + "/parties", Single(owned)), 409);
  EXPECT_EQ(Held(kHorseshoe), 2);
  // A player without a clan sends nothing.
  RouteContext context = Direct();
  world::LeaveClan(context, _player.account);
  EXPECT_EQ(Status(HttpMethod::Post, EntityPath(3) + "/parties", Single(owned)), 403);
}

TEST_F(RealmRoutesTest, ASiegeIsFoughtAsTheClockMovesAndATakenOutpostChangesHands) {
  // Three parties, the most one player sends to one outpost.
  Grant(kHorseshoe, 3);
  const auto slots = static_cast<std::size_t>(_data->Battler().PartyHeroesCount());
  for (std::size_t party = 0; party < 3; ++party)
    Ok(HttpMethod::Post, EntityPath(1) + "/parties", FullParty(party * slots));
  EXPECT_FALSE(Entity(1).Find("battle")) << "the parties are still marching";
  _clock.Advance(TimeSpan::FromSeconds(61));
  Json entity = Entity(1);
  ASSERT_TRUE(entity.Find("battle"));
  const std::string battle = entity["battle"]["id"].AsString();
  EXPECT_EQ(entity["battle"]["state"].AsString(), "in_progress");
  EXPECT_GE(FightOut(1), 1);
  entity = Entity(1);
  Json sieges = Ok(HttpMethod::Get, EntityPath(1) + "/sieges?count=-10")["sieges"];
  ASSERT_EQ(sieges.Size(), 1u);
  EXPECT_EQ(sieges[0]["battle"]["id"].AsString(), battle);
  EXPECT_EQ(sieges[0]["attacker"]["id"].AsString(), _clan);
  const model::EntityBattleLog log = model::EntityBattleLog::Parse(model::MissionId::Default(), sieges);
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_EQ(log.Last()->State.Id, battle);
  EXPECT_TRUE(sieges[0]["success"].AsBool());
  EXPECT_TRUE(log.Last()->Success);
  EXPECT_EQ(entity["owner"]["id"].AsString(), _clan);
  // The parties stand as the new garrison, now defenders, and are called back with what is left.
  model::RealmPartyDataCollection parties =
      model::RealmPartyDataCollection::Parse(Ok(HttpMethod::Get, EntityPath(1) + "/parties"));
  EXPECT_TRUE(parties.Attackers.empty());
  ASSERT_FALSE(parties.Defenders.empty());
  EXPECT_FALSE(parties.Defenders[0].ArrivesAt.has_value());
  Ok(HttpMethod::Delete, EntityPath(1) + "/parties/" + *parties.Defenders[0].Id);
  // The finished battle's steps stay readable, in windows of at most 41.
  Json logs = Ok(HttpMethod::Get,
                 "/api/clan_wars/battles/" + battle + "/logs?snapshot=true&step=1&stepf=100&actions=false");
  EXPECT_EQ(logs["battle"]["state"].AsString(), "finished");
  EXPECT_EQ(logs["logs"]["step"].AsInt(), 1);
  EXPECT_FALSE(logs["logs"].Find("actions"));
  EXPECT_TRUE(logs["logs"].Find("snapshot"));
  EXPECT_LE(logs["alogs"].Size() + 1, 41u);
}

TEST_F(RealmRoutesTest, ATakenMainCastleIsClaimedThenRuledWithARowInTheChronicle) {
  ASSERT_NO_FATAL_FAILURE(TakeTheMainCastle());
  // The claim counts down before the clan rules; meanwhile the shield stays down.
  Json realm = Ok(HttpMethod::Get, "/api/realms")["realms"][0];
  std::optional<model::PretendentData> pretender = model::PretendentData::Parse(realm);
  ASSERT_TRUE(pretender.has_value());
  EXPECT_GT(pretender->PossibleTime, _clock.UtcNow());
  EXPECT_EQ(Status(HttpMethod::Put, "/api/realms/1/shield"), 403) << "not yet the king's";
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/realms/1/chronicle_events?count=-10")["chronicle_events"].Size(), 0u);
  _clock.Advance(TimeSpan::FromHours(13));
  realm = Ok(HttpMethod::Get, "/api/realms")["realms"][0];
  EXPECT_FALSE(realm.Find("capture"));
  EXPECT_EQ(realm["owner_info"]["id"].AsString(), _clan);
  Json chronicle = Ok(HttpMethod::Get, "/api/realms/1/chronicle_events?count=-10")["chronicle_events"];
  const model::CastleHistoryLog log = model::CastleHistoryLog::Parse(model::MissionId::Default(), chronicle);
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_EQ(log.Last()->Clan.ID, _clan);
  ASSERT_TRUE(log.Last()->Player.has_value());
  EXPECT_EQ(log.Last()->Player->ID, _player.account);
  // The leader of the ruling clan raises the shield.
  EXPECT_TRUE(Ok(HttpMethod::Put, "/api/realms/1/shield")["shield"].Find("until"));
}

// A claim that ran out while nobody called settles before the next request acts: the chronicle names
// the leader who led the clan when it was crowned, though that request hands the lead to another.
TEST_F(RealmRoutesTest, AClaimRunOutUnseenIsCrownedUnderTheLeaderOfItsEnd) {
  Player heir = NewPlayer();
  {
    RouteContext context = Direct();
    world::SetMembership(context, heir.account, {_clan, ClanRank::Member, {}, false});
    game::realm::Throne throne = game::realm::LoadThrone(context, 1);
    throne.pretender = _clan;
    throne.claimUntil = _clock.UtcNow() + TimeSpan::FromMinutes(1);
    game::realm::SaveThrone(context, 1, throne);
  }
  _clock.Advance(TimeSpan::FromMinutes(2));
  Ok(HttpMethod::Put, "/api/clans/" + _clan + "/users/" + heir.account, R"({"role":1})");
  {
    RouteContext context = Direct();
    ASSERT_EQ(world::MembershipOf(context, heir.account)->rank, ClanRank::Leader);
  }
  const Json chronicle = Ok(HttpMethod::Get, "/api/realms/1/chronicle_events?count=-10")["chronicle_events"];
  const model::CastleHistoryLog log = model::CastleHistoryLog::Parse(model::MissionId::Default(), chronicle);
  ASSERT_EQ(log.Count(), 1u);
  ASSERT_TRUE(log.Last()->Player.has_value());
  EXPECT_EQ(log.Last()->Player->ID, _player.account) << "he led the clan when its claim ran out";
}

// Each realm of the group has a throne of its own: the server list names a king for each, and a claim
// won in the player's realm, and the reign it settles into, leave the other realm's king as he was.
TEST_F(RealmRoutesTest, AClaimInOneRealmLeavesTheOtherRealmsKingAsHeWas) {
  Mover mover = MoveToTheSecondRealm();
  Json list = Ok(HttpMethod::Get, "/api/realms?mode=1")["realms"];
  ASSERT_EQ(list.Size(), 2u);
  const std::string home = list[0]["owner_info"]["id"].AsString(),
                    other = list[1]["owner_info"]["id"].AsString();
  ASSERT_FALSE(home.empty() || other.empty());
  EXPECT_NE(home, other) << "both realms name one king";
  ASSERT_NO_FATAL_FAILURE(TakeTheMainCastle());
  list = Ok(HttpMethod::Get, "/api/realms?mode=1")["realms"];
  EXPECT_TRUE(list[0].Find("capture")) << "the player's realm counts down to its claim";
  EXPECT_FALSE(list[1].Find("capture")) << "the other realm has no claim";
  _clock.Advance(TimeSpan::FromHours(13));
  list = Ok(HttpMethod::Get, "/api/realms?mode=1")["realms"];
  EXPECT_EQ(list[0]["owner_info"]["id"].AsString(), _clan);
  EXPECT_EQ(list[1]["owner_info"]["id"].AsString(), other) << "the other realm's king as he was";
  // The castle taken is the player's realm's own: the other realm's map shows its own main castle held
  // by its own ruler.
  const Json castles = OkAs(mover, HttpMethod::Get, "/api/realms/2/entities")["entities"];
  ASSERT_GE(castles.Size(), 4u);
  EXPECT_NE(castles[0]["id"].AsString(), Entity(0)["id"].AsString()) << "one castle for both realms";
  EXPECT_EQ(castles[0]["owner"]["id"].AsString(), other) << "the other realm's map shows the capture";
  RouteContext context = Direct();
  const game::realm::Throne second = game::realm::LoadThrone(context, 2);
  EXPECT_TRUE(second.king.empty() && second.pretender.empty()) << "nothing written on the other throne";
  EXPECT_EQ(game::realm::LoadThrone(context, 1).king, _clan);
}

// A claim sent for a realm other than the player's own is refused as no realm of his, and changes
// nothing stored: a party to its main castle or an outpost, and its shield raised.
TEST_F(RealmRoutesTest, AClaimSentForAnotherRealmChangesNothing) {
  Grant(kHorseshoe, 3);
  const std::string party = FullParty();
  const std::string castle = Entity(0)["id"].AsString(), outpost = Entity(1)["id"].AsString();
  const StoreSnapshot before = SnapshotOf(*_direct);
  for (const std::string& realm : {std::string("2"), std::string("0"), std::string("999999999")}) {
    SCOPED_TRACE(realm);
    EXPECT_EQ(Status(HttpMethod::Post, "/api/realms/" + realm + "/entities/" + castle + "/parties", party),
              404);
    EXPECT_EQ(Status(HttpMethod::Post, "/api/realms/" + realm + "/entities/" + outpost + "/parties", party),
              404);
    EXPECT_EQ(Status(HttpMethod::Put, "/api/realms/" + realm + "/shield"), 404);
  }
  EXPECT_EQ(StoreDifference(before, SnapshotOf(*_direct)), "");
}

// Each realm keeps a map of its own: its castles and mines have ids of their own, held by NPC clans
// from a place of their own, its main castle by its own ruler, and its chronicle and titles are its own.
TEST_F(RealmRoutesTest, EachRealmHasCastlesMinesAChronicleAndTitlesOfItsOwn) {
  Mover mover = MoveToTheSecondRealm();
  const Json home = Entities();
  const Json second = OkAs(mover, HttpMethod::Get, "/api/realms/2/entities")["entities"];
  ASSERT_EQ(home.Size(), second.Size());
  std::set<std::string> ids;
  for (const Json* list : {&home, &second})
    for (const Json& entity : list->AsArray()) EXPECT_TRUE(ids.insert(entity["id"].AsString()).second);
  const Json realms = Ok(HttpMethod::Get, "/api/realms?mode=1")["realms"];
  EXPECT_EQ(second[0]["owner"]["id"].AsString(), realms[1]["owner_info"]["id"].AsString())
      << "realm 2's main castle is its ruler's";
  EXPECT_NE(second[1]["owner"]["id"].AsString(), home[1]["owner"]["id"].AsString());
  const std::string castle = second[0]["id"].AsString();
  EXPECT_EQ(second[0]["guarded_by"].Size(), 3u);
  for (const Json& guard : second[0]["guarded_by"].AsArray()) {
    const std::string id = guard["id"].AsString();
    EXPECT_TRUE(std::ranges::any_of(second.AsArray(), [&](const Json& e) {
      return e["id"].AsString() == id;
    })) << "realm 2's castle is guarded by realm 2's outposts";
  }
  EXPECT_EQ(OkAs(mover, HttpMethod::Get, "/api/realms/2/entities/" + castle)["entity"]["id"].AsString(),
            castle);

  // A coronation in realm 1 is written in realm 1's chronicle; realm 2's titles are read by its players.
  {
    RouteContext context = Direct();
    game::realm::AddChronicleEvent(context, 1, {0, _clan, _player.account, _clock.UtcNow()});
  }
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/realms/1/chronicle_events?count=-10")["chronicle_events"].Size(), 1u);
  EXPECT_EQ(
      OkAs(mover, HttpMethod::Get, "/api/realms/2/chronicle_events?count=-10")["chronicle_events"].Size(),
      0u);
  EXPECT_EQ(OkAs(mover, HttpMethod::Get, "/api/realms/2/titles")["titles"].Size(), 0u)
      << "a player of realm 2 reads realm 2's titles";

  // Realm 2's king, a clan led from realm 2, awards realm 2's titles to realm 2's players, and the clan
  // says since when it rules to whoever reads it.
  Mover subject = MoveToTheSecondRealm();
  const std::string north = MakeClan("c1a7b6e4-0000-4000-8000-000000000002", "Northmen", "NTH");
  const auto entry = _data->Titles()->GetEntry(1);
  ASSERT_TRUE(entry);
  const DateTime crowned = _clock.UtcNow() - TimeSpan::FromDays(entry->LockTime + 1);
  {
    RouteContext context = Direct();
    world::SetMembership(context, mover.player, {north, ClanRank::Leader, {}, false});
    game::realm::Throne throne;
    throne.king = north;
    game::realm::SaveThrone(context, 2, throne);
    game::realm::AddChronicleEvent(context, 2, {0, north, mover.player, crowned});
  }
  const Json award = OkAs(mover, HttpMethod::Post, "/api/realm/titles",
                          R"({"config_id":1,"user_id":")" + subject.player + R"("})");
  EXPECT_EQ(model::PlayerWithTitleData::ParseFromTitle(award).ID, subject.player);
  EXPECT_EQ(OkAs(mover, HttpMethod::Get, "/api/realms/2/titles")["titles"].Size(), 1u);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/realms/1/titles")["titles"].Size(), 0u)
      << "realm 1's titles are its own";
  std::shared_ptr<model::Clan> kings = net::ToClan(Ok(HttpMethod::Get, "/api/clans/" + north));
  ASSERT_TRUE(kings);
  EXPECT_EQ(kings->KingsSince(), crowned) << "read by a player of realm 1, the clan rules realm 2";
}

// A clan is its founder's realm's: founded by a player of realm 2 it says so, his realm's players join it,
// and a player of the home realm is refused it, as the game offers him no join to another realm's clan,
// with nothing stored; the home realm's clan is none of realm 2's players' either.
TEST_F(RealmRoutesTest, AClanIsItsFoundersRealmsAndOnlyItsPlayersJoinIt) {
  Mover founder = MoveToTheSecondRealm();
  Mover member = MoveToTheSecondRealm();
  {
    RouteContext context = Direct();
    game::GrantItem(context, founder.player, Data().Loot()[config::LootType::Bottle], 10'000);
    world::LeaveClan(context, _player.account);
  }
  Json body = Json::MakeObject();
  body.Set("name", "Northmen");
  body.Set("prefix", "NTH");
  body.Set("country", "FIN");
  body.Set("privacy", 1);
  body.Set("description", "We hold the north.");
  body.Set("min_level", 0);
  body.Set("min_influence", 0);
  body.Set("min_science", 0);
  body.Set("emblem", "3_2_5_7");
  body.Set("currency", Data().Loot()[config::LootType::Bottle]);
  const Json founded = OkAs(founder, HttpMethod::Post, "/api/clans", generic::WriteJson(body))["clan"];
  EXPECT_EQ(founded["realm_id"].AsInt(), 2);
  const std::string north = founded["id"].AsString();
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/clans/" + north)["realm_id"].AsInt(), 2)
      << "read from the home realm too";
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/clans/" + _clan)["realm_id"].AsInt(), 1);

  const StoreSnapshot before = SnapshotOf(*_direct);
  for (auto refused : {Call(HttpMethod::Post, "/api/clans/" + north + "/users"),
                       As(member, HttpMethod::Post, "/api/clans/" + _clan + "/users")}) {
    EXPECT_EQ(refused.status, 409);
    EXPECT_NE(std::string(refused.BodyText()).find("another realm"), std::string::npos) << refused.BodyText();
  }
  EXPECT_EQ(StoreDifference(before, SnapshotOf(*_direct)), "");
  OkAs(member, HttpMethod::Post, "/api/clans/" + north + "/users");
  {
    RouteContext context = Direct();
    const auto joined = world::MembershipOf(context, member.player);
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(joined->clanId, north);
  }
  // A player of realm 2 is named a player of realm 2 where the game reads a player's realm: the
  // blacklist's entries.
  OkAs(member, HttpMethod::Post, "/api/profile/blacklist", R"({"user_id":")" + founder.player + R"("})");
  const Json blocked = OkAs(member, HttpMethod::Get, "/api/profile/blacklist");
  ASSERT_EQ(blocked.Size(), 1u) << generic::WriteJson(blocked);
  EXPECT_EQ(model::Player::Parse(blocked[0]["blocked_user"]).RealmId, 2) << generic::WriteJson(blocked);
}

// The world's NPC clans hold castles and rule in every realm, so they are every realm's, and so are their
// bots: each realm's players read them as their realm's and may join them, while a search lists, beside
// them, only the searcher's realm's clans, none that the game would show as another realm's and offer
// no join.
TEST_F(RealmRoutesTest,
       TheNpcClansAndBotsAreEveryRealmsAndASearchListsOnlyTheSearchersRealmsClansBesideThem) {
  Mover mover = MoveToTheSecondRealm();
  std::string npc;
  {
    RouteContext context = Direct();
    world::LeaveClan(context, _player.account);
    // One that holds a castle of the second realm, with room for two more.
    std::set<std::string> holders;
    for (const auto& entity : game::realm::Entities(context, 2)) holders.insert(entity.owner);
    for (const auto& clan : world::BotPopulation::Of(context).Clans())
      if (npc.empty() && holders.contains(clan.id) && clan.membersCount + 2 <= clan.maxMembers) npc = clan.id;
    ASSERT_FALSE(npc.empty());
    for (const std::string& account : {_player.account, mover.player}) {
      game::PlayerRecord player = game::LoadOrCreatePlayer(context, account);
      player.maxReachedLevel = 10'000;
      game::SavePlayer(context, player);
    }
    world::ClanRecord north;
    north.id = "c1a7b6e4-0000-4000-8000-000000000002";
    north.name = "Northmen";
    north.prefix = "NTH";
    north.emblem = "3_2_5_7";
    north.realm = 2;
    world::SaveClan(context, north);
  }
  auto found = [](const Json& list) {
    std::set<std::string> ids;
    for (const Json& clan : list.AsArray()) ids.insert(clan["id"].AsString());
    return ids;
  };
  // The search screen's default query, and a name search that both players' clans answer.
  for (const char* query :
       {"?country=WOR&nb_users_min=0&available_to_join=0&limit=100", "?name=e&limit=100"}) {
    SCOPED_TRACE(query);
    const std::set<std::string> home = found(Ok(HttpMethod::Get, std::string("/api/clans") + query));
    const std::set<std::string> second =
        found(OkAs(mover, HttpMethod::Get, std::string("/api/clans") + query));
    EXPECT_TRUE(home.contains(_clan));
    EXPECT_FALSE(home.contains("c1a7b6e4-0000-4000-8000-000000000002")) << "another realm's clan";
    EXPECT_TRUE(second.contains("c1a7b6e4-0000-4000-8000-000000000002"));
    EXPECT_FALSE(second.contains(_clan)) << "another realm's clan";
  }
  const Json everyNpc = Ok(HttpMethod::Get, "/api/clans?available_to_join=0&limit=100");
  EXPECT_TRUE(found(everyNpc).contains(npc));
  EXPECT_TRUE(found(OkAs(mover, HttpMethod::Get, "/api/clans?available_to_join=0&limit=100")).contains(npc));

  EXPECT_EQ(Ok(HttpMethod::Get, "/api/clans/" + npc)["realm_id"].AsInt(), 1);
  EXPECT_EQ(OkAs(mover, HttpMethod::Get, "/api/clans/" + npc)["realm_id"].AsInt(), 2)
      << "each realm's player reads an NPC clan as his realm's";
  // And its bots, which stand in every realm's leagues and ratings too, as his realm's players.
  const std::string bot = world::BotPopulation::Of(Direct()).ClanBots(npc).at(0).id;
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/users/" + bot)["realm_id"].AsInt(), 1);
  EXPECT_EQ(OkAs(mover, HttpMethod::Get, "/api/users/" + bot)["realm_id"].AsInt(), 2);
  EXPECT_EQ(OkAs(mover, HttpMethod::Get, "/api/users/" + mover.player)["realm_id"].AsInt(), 2);
  EXPECT_EQ(OkAs(mover, HttpMethod::Get, "/api/users/" + _player.account)["realm_id"].AsInt(), 1)
      << "a player of another realm stays of his own";
  OkAs(mover, HttpMethod::Post, "/api/clans/" + npc + "/users");
  Ok(HttpMethod::Post, "/api/clans/" + npc + "/users");
  RouteContext context = Direct();
  ASSERT_TRUE(world::MembershipOf(context, mover.player).has_value());
  EXPECT_EQ(world::MembershipOf(context, mover.player)->clanId, npc);
  EXPECT_EQ(world::MembershipOf(context, _player.account)->clanId, npc);
}

// A store kept while the realms shared one map keeps it as the home realm's: its castles with their
// holders and ids, its mines, its chronicle, its titles and its clans, and every other realm's map starts
// afresh.
TEST_F(RealmRoutesTest, AStoreOfOneSharedMapKeepsItAsTheHomeRealms) {
  const Json before = Entities();
  {
    RouteContext context = Direct();
    game::realm::RealmEntity outpost = game::realm::Entities(context)[1];
    outpost.owner = _clan;
    game::realm::SaveEntity(context, outpost);
    game::realm::Mines(context);
    game::realm::AddChronicleEvent(context, 1, {0, _clan, _player.account, _clock.UtcNow()});
    context.db
        .Prepare("INSERT INTO realm_titles (config_id, user_id, expires_at, unlocked_at) VALUES (1, ?, ?, ?)")
        .Bind(1, _player.account)
        .Bind(2, (_clock.UtcNow() + TimeSpan::FromDays(3)).Ticks())
        .Bind(3, (_clock.UtcNow() + TimeSpan::FromDays(3)).Ticks())
        .Run();
  }
  _direct.reset();
  _server.reset();
  {
    // The tables as they were, without a realm, holding the home realm's rows alone.
    Database old(_root / "server" / "server.sqlite");
    const std::vector<std::pair<std::string, std::string>> tables = {
        {"realm_entities",
         "id TEXT PRIMARY KEY, number INTEGER NOT NULL UNIQUE, owner TEXT NOT NULL, captured_at INTEGER NOT "
         "NULL, latest_siege_at INTEGER, battle_id TEXT NOT NULL DEFAULT ''"},
        {"realm_mines",
         "id TEXT PRIMARY KEY, number INTEGER NOT NULL UNIQUE, owner TEXT NOT NULL, captured_at INTEGER NOT "
         "NULL, latest_siege_at INTEGER, battle_id TEXT NOT NULL DEFAULT '', created_at INTEGER NOT NULL,"
         " expires_at INTEGER NOT NULL, sides TEXT NOT NULL, paid INTEGER NOT NULL DEFAULT 0"},
        {"realm_chronicle",
         "id INTEGER PRIMARY KEY AUTOINCREMENT, clan TEXT NOT NULL, user TEXT NOT NULL, created_at INTEGER "
         "NOT "
         "NULL"},
        {"realm_titles",
         "config_id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, expires_at INTEGER NOT NULL, unlocked_at "
         "INTEGER NOT NULL"},
        {"world_clans",
         "id TEXT PRIMARY KEY, name TEXT NOT NULL, prefix TEXT NOT NULL, description TEXT NOT NULL, country "
         "TEXT NOT NULL, emblem TEXT NOT NULL, privacy INTEGER NOT NULL, min_level INTEGER NOT NULL,"
         " min_influence INTEGER NOT NULL, min_science INTEGER NOT NULL, max_users INTEGER NOT NULL,"
         " science_points INTEGER NOT NULL DEFAULT 0, influence_points INTEGER NOT NULL DEFAULT 0, "
         "created_at "
         "INTEGER NOT NULL"}};
    for (const auto& [table, columns] : tables) {
      std::string names;
      auto info = old.Prepare("SELECT name FROM pragma_table_info(?) WHERE name != 'realm'");
      info.Bind(1, table);
      while (info.Step()) names += (names.empty() ? "" : ", ") + info.Text(0);
      old.Exec("ALTER TABLE " + table + " RENAME TO kept");
      old.Exec("CREATE TABLE " + table + " (" + columns + ")");
      old.Exec("INSERT INTO " + table + " SELECT " + names + " FROM kept WHERE realm = 0");
      old.Exec("DROP TABLE kept");
    }
    ASSERT_FALSE(old.Prepare("SELECT 1 FROM realm_entities WHERE number > 3").Step()) << "the home's alone";
  }
  StartServer();
  Relogin();
  const Json after = Entities();
  ASSERT_EQ(after.Size(), before.Size());
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(after[i]["id"].AsString(), before[i]["id"].AsString());
  EXPECT_EQ(after[1]["owner"]["id"].AsString(), _clan) << "the outpost's holder as stored";
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/realms/1/clan_mines")["entities"].Size(), 6u);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/realms/1/chronicle_events?count=-10")["chronicle_events"].Size(), 1u);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/realms/1/titles")["titles"].Size(), 1u);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/clans/" + _clan)["realm_id"].AsInt(), 1) << "its clans the home's";
  Mover mover = MoveToTheSecondRealm();
  const Json second = OkAs(mover, HttpMethod::Get, "/api/realms/2/entities")["entities"];
  ASSERT_EQ(second.Size(), 4u + 6u) << "realm 2's castles and mines, made afresh";
  EXPECT_NE(second[1]["owner"]["id"].AsString(), _clan);
  EXPECT_EQ(OkAs(mover, HttpMethod::Get, "/api/realms/2/chronicle_events")["chronicle_events"].Size(), 0u);
  EXPECT_EQ(OkAs(mover, HttpMethod::Get, "/api/realms/2/titles")["titles"].Size(), 0u);
}

// A player of one realm reaches no castle, mine, party, siege, battle, chronicle, shield or title of
// another: every request for them, under his own realm's id, the other's or a forged one, is refused
// as none of his, and nothing stored changes. The attacker leads the clan that rules realm 1 and is
// armed for a party, so that only the realm stops him.
TEST_F(RealmRoutesTest, AnotherRealmsCastlesAndTitlesAreNoneOfAPlayersAndChangeNothing) {
  Mover mover = MoveToTheSecondRealm();
  Player rival = NewPlayer();
  {
    RouteContext context = Direct();
    game::realm::Throne throne;
    throne.king = _clan;
    game::realm::SaveThrone(context, 1, throne);
    game::realm::AddChronicleEvent(context, 1,
                                   {0, _clan, _player.account, _clock.UtcNow() - TimeSpan::FromDays(60)});
    world::SetMembership(context, mover.player, {_clan, ClanRank::Leader, {}, false});
    world::SetMembership(context, _player.account, {_clan, ClanRank::Leader, {}, false});
  }
  StartSession(rival);
  // Realm 1's castle and outpost, with a party of the player's besieging the outpost, and a mine.
  Grant(kHorseshoe, 1);
  const std::string castle = Entity(0)["id"].AsString(), outpost = Entity(1)["id"].AsString();
  const std::string party =
      Ok(HttpMethod::Post, EntityPath(1) + "/parties", Single(Own(0)))["party"]["id"].AsString();
  _clock.Advance(TimeSpan::FromSeconds(61));
  ASSERT_TRUE(Entity(1).Find("battle"));
  const std::string battle = Entity(1)["battle"]["id"].AsString();
  std::string mine;
  {
    RouteContext context = Direct();
    mine = game::realm::Mines(context).front().id;
    game::GrantItem(context, mover.player, kHorseshoe, 1);
    game::GrantItem(context, mover.player, model::client_consts::loot::ClanMineItem.ID, 1);
  }
  auto award = [](const std::string& user) { return R"({"config_id":1,"user_id":")" + user + R"("})"; };

  const StoreSnapshot before = SnapshotOf(*_direct);
  const std::string body = Single("[" + std::to_string(_cards[1]->LootID) + ",1]");
  for (const std::string& realm :
       {std::string("2"), std::string("1"), std::string("0"), std::string("999999999")}) {
    SCOPED_TRACE("realm " + realm);
    const std::string base = "/api/realms/" + realm;
    for (const std::string& entity : {castle, outpost, mine}) {
      EXPECT_EQ(As(mover, HttpMethod::Get, base + "/entities/" + entity).status, 404);
      EXPECT_EQ(As(mover, HttpMethod::Get, base + "/entities/" + entity + "/parties").status, 404);
      EXPECT_EQ(As(mover, HttpMethod::Get, base + "/entities/" + entity + "/sieges").status, 404);
      EXPECT_EQ(As(mover, HttpMethod::Post, base + "/entities/" + entity + "/parties", body).status, 404);
    }
    EXPECT_EQ(As(mover, HttpMethod::Delete, base + "/entities/" + outpost + "/parties/" + party).status, 404);
    if (realm == "2") continue;
    EXPECT_EQ(As(mover, HttpMethod::Get, base + "/entities").status, 404);
    EXPECT_EQ(As(mover, HttpMethod::Get, base + "/chronicle_events").status, 404);
    EXPECT_EQ(As(mover, HttpMethod::Get, base + "/titles").status, 404);
    EXPECT_EQ(As(mover, HttpMethod::Put, base + "/shield").status, 404);
  }
  EXPECT_EQ(As(mover, HttpMethod::Get, "/api/clan_wars/battles/" + battle + "/logs").status, 404);
  // Realm 1's king's leader, playing on realm 2, is no king there: no shield and no title of realm 2's.
  EXPECT_EQ(As(mover, HttpMethod::Put, "/api/realms/2/shield").status, 403);
  EXPECT_EQ(As(mover, HttpMethod::Post, "/api/realm/titles", award(rival.account)).status, 403);
  // Realm 1's king awards his titles to realm 1's players alone.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/realm/titles", award(mover.player)), 404);
  EXPECT_EQ(StoreDifference(before, SnapshotOf(*_direct)), "");
}

TEST_F(RealmRoutesTest, AMineHeldThirtySixHoursPaysOneAndAHalfDaysOfItsRewardToEachMember) {
  const config::LootData& total = _data->Missions().ClanMineTotalReward();
  ASSERT_GT(total.Id(), 0);
  Player other = NewPlayer();
  game::realm::RealmEntity mine;
  {
    RouteContext context = Direct();
    world::SetMembership(context, other.account, {_clan, ClanRank::Member, {}, false});
    mine = game::realm::Mines(context).front();
    mine.owner = _clan;
    mine.capturedAt = mine.createdAt + TimeSpan::FromHours(12);
    mine.sides.push_back({_clan, 0});
    game::realm::SaveEntity(context, mine);
  }
  // A party to a mine goes on horseback.
  Grant(model::client_consts::loot::ClanMineItem.ID, 1);
  Grant(kHorseshoe, 1);
  _clock.Advance(mine.createdAt + TimeSpan::FromHours(47) - _clock.UtcNow());
  Relogin();
  Ok(HttpMethod::Post, "/api/realms/1/entities/" + mine.id + "/parties", Single(Own(0)));
  EXPECT_EQ(Held(model::client_consts::loot::ClanMineItem.ID), 0);
  EXPECT_EQ(Held(kHorseshoe), 1);
  // The clan's side shows the time held so far; the clan's own list holds the mine.
  Json mines = Ok(HttpMethod::Get, "/api/clans/" + _clan + "/mines")["mines"];
  ASSERT_EQ(mines.Size(), 1u);
  model::RealmEntityDataList read = model::RealmEntityDataList::Parse(mines, _clock.UtcNow());
  ASSERT_EQ(read.Count(), 1u);
  const auto& sides = read.At(0)->Sides;
  ASSERT_EQ(sides.size(), 3u);
  EXPECT_EQ(sides[2].Duration, 35 * 3600);
  EXPECT_EQ(read.At(0)->OwnerId, _clan);
  // At its close the clan's members are paid by letter: 36 hours of a day's total.
  _clock.Advance(TimeSpan::FromHours(2));
  Relogin();
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/clans/" + _clan + "/mines")["mines"].Size(), 0u);
  const auto expected = static_cast<std::int64_t>(static_cast<double>(total.Count()) * 1.5);
  for (const Player& member : {_player, other}) {
    RouteContext context = Direct();
    Json letters = world::LettersOf(context, member.account);
    ASSERT_EQ(letters.Size(), 1u);
    EXPECT_EQ(letters[0]["type"].AsString(), "clan_mine");
    EXPECT_EQ(letters[0]["items"][std::to_string(total.Id())].AsInt(), expected);
  }
  // Paid once, and the party came home: its hero may go out again.
  Ok(HttpMethod::Get, "/api/realms/1/entities");
  RouteContext context = Direct();
  EXPECT_EQ(world::LettersOf(context, _player.account).Size(), 1u);
  EXPECT_TRUE(game::realm::PartiesOf(context, _player.account).empty());
}

// A mine closed while nobody called pays the clan's members of its close, whoever calls first after it:
// a player whose joining is the first request after the close is paid nothing for it, and a member who
// leaves next is paid.
TEST_F(RealmRoutesTest, AClosedMinePaysTheMembersOfItsCloseNotThoseOfTheNextRequest) {
  const config::LootData& total = _data->Missions().ClanMineTotalReward();
  ASSERT_GT(total.Id(), 0);
  Player leaver = NewPlayer();
  Player joiner = NewPlayer();
  game::realm::RealmEntity mine;
  {
    RouteContext context = Direct();
    world::SetMembership(context, leaver.account, {_clan, ClanRank::Member, {}, false});
    mine = game::realm::Mines(context).front();
    mine.owner = _clan;
    mine.sides.push_back({_clan, 0});
    game::realm::SaveEntity(context, mine);
  }
  // Everyone signs in just before the close, and nobody calls across it.
  _clock.Advance(mine.expiresAt - _clock.UtcNow() - TimeSpan::FromMinutes(1));
  std::string leaverSession, joinerSession;
  for (auto [player, session] : {std::pair{&leaver, &leaverSession}, std::pair{&joiner, &joinerSession}}) {
    RouteContext context = Direct();
    player->token = backend::IssueToken(context, player->account);
    *session = StartSession(*player)["session_id"].AsString();
  }
  Relogin();
  _clock.Advance(TimeSpan::FromMinutes(2));
  EXPECT_EQ(Send(HttpMethod::Post, "/api/clans/" + _clan + "/users", "", Headers(joiner, joinerSession, "1"))
                .status,
            200);
  EXPECT_EQ(Send(HttpMethod::Delete, "/api/clans/" + _clan + "/users/" + leaver.account, "",
                 Headers(leaver, leaverSession, "1"))
                .status,
            200);
  const auto paid = [&](const Player& player) {
    RouteContext context = Direct();
    std::int32_t letters = 0;
    const Json all = world::LettersOf(context, player.account);
    for (const Json& letter : all.AsArray()) letters += letter["type"].AsString() == "clan_mine" ? 1 : 0;
    return letters;
  };
  EXPECT_EQ(paid(_player), 1);
  EXPECT_EQ(paid(leaver), 1) << "a member at the close";
  EXPECT_EQ(paid(joiner), 0) << "he came in after the close";
}

// A party is sent to a mine only while it would arrive before the mine closes: one sent in the mine's
// last minute is refused, its mount kept.
TEST_F(RealmRoutesTest, APartyThatWouldReachAMineAfterItClosesIsNotSent) {
  game::realm::RealmEntity mine;
  {
    RouteContext context = Direct();
    mine = game::realm::Mines(context).front();
  }
  Grant(model::client_consts::loot::ClanMineItem.ID, 2);
  const std::string path = "/api/realms/1/entities/" + mine.id + "/parties";
  const std::string early = Single(Own(1));
  const std::string late = Single(Own(0));
  _clock.Advance(mine.expiresAt - _clock.UtcNow() - TimeSpan::FromMinutes(2));
  Relogin();
  Ok(HttpMethod::Post, path, early);
  _clock.Advance(TimeSpan::FromSeconds(90));
  Ok(HttpMethod::Get, "/api/realms/1/entities");
  const StoreSnapshot before = SnapshotOf(*_direct);
  EXPECT_EQ(Status(HttpMethod::Post, path, late), 403);
  EXPECT_EQ(StoreDifference(before, SnapshotOf(*_direct)), "");
  EXPECT_EQ(Held(model::client_consts::loot::ClanMineItem.ID), 1);
}

// A mine's close reaches its holders by whatever they call next: with only the mail open, its reward
// letter is there, and the party standing at it has come home.
TEST_F(RealmRoutesTest, AClosedMinesLettersComeWithTheMailAlone) {
  game::realm::RealmEntity mine;
  {
    RouteContext context = Direct();
    mine = game::realm::Mines(context).front();
    mine.owner = _clan;
    mine.sides.push_back({_clan, 0});
    game::realm::SaveEntity(context, mine);
  }
  Grant(model::client_consts::loot::ClanMineItem.ID, 1);
  Ok(HttpMethod::Post, "/api/realms/1/entities/" + mine.id + "/parties", Single(Own(0)));
  _clock.Advance(mine.expiresAt - _clock.UtcNow() + TimeSpan::FromMinutes(1));
  Relogin();
  const Json mail = Ok(HttpMethod::Get, "/api/profile/messages");
  bool paid = false;
  for (const Json& letter : mail["inbox"].AsArray()) paid = paid || letter["type"].AsString() == "clan_mine";
  EXPECT_TRUE(paid) << generic::WriteJson(mail);
  RouteContext context = Direct();
  EXPECT_TRUE(game::realm::PartiesOf(context, _player.account).empty());
  EXPECT_TRUE(Hero(_data->Battler().FindByBattlerId(_cards[0]->ID)->ID)->IsActiveAndNotShared());
}

TEST_F(RealmRoutesTest, AReinforcementJoinsALaterStepAndARecalledPartyLeavesTheBattle) {
  Grant(kHorseshoe, 2);
  const auto slots = static_cast<std::size_t>(_data->Battler().PartyHeroesCount());
  Ok(HttpMethod::Post, EntityPath(1) + "/parties", FullParty());
  _clock.Advance(TimeSpan::FromSeconds(61));
  const std::string battle = Entity(1)["battle"]["id"].AsString();
  // A second party sent during the siege arrives a minute later, into the attackers' queue or a free slot.
  Json sent = Ok(HttpMethod::Post, EntityPath(1) + "/parties", FullParty(slots));
  const std::string reinforcement = sent["party"]["id"].AsString();
  auto stepParties = [&](const Json& step) {
    std::vector<std::string> ids;
    for (const Json& party : step["snapshot"]["info"]["parties"].AsArray())
      ids.push_back(party["id"].AsString());
    return ids;
  };
  Json before = Ok(HttpMethod::Get, "/api/clan_wars/battles/" + battle + "/logs?snapshot=true");
  ASSERT_TRUE(before.Find("step"));
  EXPECT_EQ(std::ranges::count(stepParties(before), reinforcement), 0);
  // Its march, and a step fought after it.
  _clock.Advance(TimeSpan::FromSeconds(60 + game::realm::kStepSeconds + 1));
  Json state = Ok(HttpMethod::Get, "/api/clan_wars/battles/" + battle + "/logs")["battle"];
  if (state["state"].AsString() != "in_progress")
    GTEST_SKIP() << "the siege ended before the reinforcement came";
  Json after = Ok(HttpMethod::Get, "/api/clan_wars/battles/" + battle + "/logs?snapshot=true");
  EXPECT_GT(after["step"].AsInt(), before["step"].AsInt());
  EXPECT_EQ(std::ranges::count(stepParties(after), reinforcement), 1) << "the reinforcement is in the battle";
  // Called back while it fights, it leaves the battle and its heroes are free again.
  Ok(HttpMethod::Delete, EntityPath(1) + "/parties/" + reinforcement);
  _clock.Advance(TimeSpan::FromSeconds(20));
  Json later = Ok(HttpMethod::Get, "/api/clan_wars/battles/" + battle + "/logs?snapshot=true");
  EXPECT_EQ(std::ranges::count(stepParties(later), reinforcement), 0) << "recalled units run away";
  Grant(kHorseshoe, 1);
  EXPECT_EQ(Status(HttpMethod::Post, EntityPath(2) + "/parties", FullParty(slots)), 200);
}

// More defenders than a field holds stand at an outpost, and attackers sent later arrive first: the
// siege begins with the first arrival, the defenders the field cannot hold wait in its queue, and the
// realm stays readable.
TEST_F(RealmRoutesTest, ASiegeOfMoreDefendersThanTheFieldHoldsQueuesTheRestInTheOrderPartiesArrive) {
  const std::string outpost = Entity(1)["id"].AsString();
  const std::string keeper = Entity(1)["owner"]["id"].AsString();
  {
    RouteContext context = Direct();
    const DateTime now = _clock.UtcNow();
    for (int number = 0; number < 20; ++number) {
      game::realm::RealmParty party;
      party.entity = outpost;
      party.account = "defender-" + std::to_string(number);
      party.clan = keeper;
      party.side = game::realm::PartySide::Defence;
      for (int card = 0; card < 5; ++card) {
        game::realm::PartyCard unit;
        unit.card.configId = 2001 + card % 4;
        unit.card.count = 10;
        unit.card.unitId = game::realm::NextUnitId(context);
        party.cards.push_back(unit);
      }
      party.arrivesAt = now;
      game::realm::AddParty(context, party);
    }
    // An attacker's party stored first but on a long road, behind the player's own.
    game::realm::RealmParty late;
    late.entity = outpost;
    late.account = "far-away";
    late.clan = _clan;
    game::realm::PartyCard unit;
    unit.card.configId = 2001;
    unit.card.count = 10;
    unit.card.unitId = game::realm::NextUnitId(context);
    late.cards.push_back(unit);
    late.arrivesAt = now + TimeSpan::FromMinutes(10);
    game::realm::AddParty(context, late);
  }
  ASSERT_EQ(Entities().Size(), 10u) << "the defenders take their places";
  Grant(kHorseshoe, 1);
  const DateTime sent = _clock.UtcNow();
  Ok(HttpMethod::Post, EntityPath(1) + "/parties", FullParty());
  // Both have arrived, and the sieges been fought, by the next look.
  _clock.Advance(TimeSpan::FromHours(2));
  ASSERT_EQ(Entities().Size(), 10u) << "the realm stays readable";
  const Json sieges =
      Ok(HttpMethod::Get, "/api/realms/1/entities/" + outpost + "/sieges?count=-10")["sieges"];
  ASSERT_GT(sieges.Size(), 0u);
  const Json* first = nullptr;
  for (const Json& siege : sieges.AsArray())
    if (!first ||
        DateTime::Parse(siege["created_at"].AsString()) < DateTime::Parse((*first)["created_at"].AsString()))
      first = &siege;
  EXPECT_EQ(DateTime::Parse((*first)["created_at"].AsString()), sent + game::realm::kMarch)
      << "the first siege began with the first arrival, not with the party sent first";
  Json step = Ok(HttpMethod::Get, "/api/clan_wars/battles/" + (*first)["battle"]["id"].AsString() +
                                      "/logs?step=1&snapshot=true");
  EXPECT_EQ(step["snapshot"]["decks"][1].Size(), static_cast<std::size_t>(game::realm::kFieldSlots))
      << "the defenders fill the realm's field";
  EXPECT_GT(step["snapshot"]["queue"]["def_count"].AsInt(), 0) << "the rest of the defenders wait";
}

// The hunt's week keeps a lair its holders' behind the timeline's shield until the war on its last
// day: a hunter of another clan is refused while the shield runs, and marches once the war is on, when
// the timeline carries no shield.
TEST_F(RealmRoutesTest, ALairIsMarchedOnOnlyInTheHuntsWarWhenItsShieldIsDown) {
  std::int32_t charter = 0;
  for (const auto& [treeId, tree] : _data->Sciences().ScienceTrees())
    for (std::int32_t science : tree->Sciences())
      if (auto entry = _data->Sciences().GetEntry(science);
          entry && entry->EffectType == config::ScienceEffectType::RoyalHuntUnlock) {
        RouteContext context = Direct();
        game::clans::SetClanSciencePoints(context, _clan, entry->ID, entry->MaxProgress);
        charter = entry->ID;
      }
  ASSERT_NE(charter, 0);
  {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {_clan, ClanRank::Warrior, {}, false});
  }
  Grant(kHorseshoe, 4);
  // The next week begins: its lairs are their holders'.
  DateTime war;
  {
    RouteContext context = Direct();
    _clock.Advance(world::Calendar::WeeklyReset(context) - _clock.UtcNow() + TimeSpan::FromHours(1));
    war = game::sieges::LairWarBegins(context);
  }
  Relogin();
  Json list = Ok(HttpMethod::Get, "/api/royal_hunt/lairs");
  ASSERT_GT(list["lairs"].Size(), 0u);
  ASSERT_TRUE(list["shield"].Find("until")) << "a shield runs in the week's peace";
  EXPECT_EQ(DateTime::Parse(list["shield"]["until"].AsString()), war);
  const std::string parties = "/api/realms/1/entities/" + list["lairs"][0]["id"].AsString() + "/parties";
  ASSERT_NE(list["lairs"][0]["owner_id"].AsString(), _clan);
  EXPECT_EQ(Status(HttpMethod::Post, parties, FullParty()), 403) << "another clan's lair under its shield";
  EXPECT_EQ(Held(kHorseshoe), 4);
  // The war comes on the week's last day.
  _clock.Advance(war - _clock.UtcNow() + TimeSpan::FromMinutes(1));
  Relogin();
  list = Ok(HttpMethod::Get, "/api/royal_hunt/lairs");
  EXPECT_FALSE(list["shield"].Find("until")) << "no shield in the war";
  Ok(HttpMethod::Post, parties, FullParty());
}

// A party that would reach another clan's lair only after the week's turn is not sent: its siege would
// open under the next week's shield. One that arrives within the war is sent.
TEST_F(RealmRoutesTest, APartyArrivingAfterTheHuntsWarIsNotSent) {
  for (const auto& [treeId, tree] : _data->Sciences().ScienceTrees())
    for (std::int32_t science : tree->Sciences())
      if (auto entry = _data->Sciences().GetEntry(science);
          entry && entry->EffectType == config::ScienceEffectType::RoyalHuntUnlock) {
        RouteContext context = Direct();
        game::clans::SetClanSciencePoints(context, _clan, entry->ID, entry->MaxProgress);
      }
  std::string far;
  std::string near;
  {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {_clan, ClanRank::Warrior, {}, false});
    _clock.Advance(world::Calendar::WeeklyReset(context) - _clock.UtcNow() - TimeSpan::FromMinutes(5));
    std::vector<game::sieges::Lair> lairs = game::sieges::Lairs(context);
    ASSERT_GE(lairs.size(), 2u);
    // The first lair lies in another realm, a march of its send time away.
    context.db.Prepare("UPDATE royal_hunt_lairs SET realm_id = realm_id + 1 WHERE id = ?")
        .Bind(1, lairs[0].id)
        .Run();
    far = lairs[0].id;
    near = lairs[1].id;
  }
  ASSERT_GT(_data->RoyalHunt().LairSendTimeout(), 5 * 60);
  Relogin();
  Grant(kHorseshoe, 2);
  const std::string party = FullParty();
  Ok(HttpMethod::Get, "/api/realms/1/entities");
  const StoreSnapshot before = SnapshotOf(*_direct);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/realms/1/entities/" + far + "/parties", party), 403);
  EXPECT_EQ(StoreDifference(before, SnapshotOf(*_direct)), "");
  Ok(HttpMethod::Post, "/api/realms/1/entities/" + near + "/parties", party);
  EXPECT_EQ(Held(kHorseshoe), 1);
}

TEST_F(RealmRoutesTest, PartiesBesiegeALairsTreeAndTheirClanTakesTheLairIntoItsTimeline) {
  Json lairs = Ok(HttpMethod::Get, "/api/royal_hunt/lairs")["lairs"];
  ASSERT_GT(lairs.Size(), 0u);
  const std::string id = lairs[0]["id"].AsString();
  const std::string keeper = lairs[0]["owner_id"].AsString();
  ASSERT_NE(keeper, _clan);
  const std::string parties = "/api/realms/1/entities/" + id + "/parties";
  auto lair = [this, &id] {
    const Json list = Ok(HttpMethod::Get, "/api/royal_hunt/lairs")["lairs"];
    for (const Json& row : list.AsArray())
      if (row["id"].AsString() == id) return row;
    return Json();
  };
  EXPECT_EQ(Status(HttpMethod::Get, "/api/realms/1/entities/" + id), 404) << "a lair is read from the hunt";
  Grant(kHorseshoe, 4);
  const auto slots = static_cast<std::size_t>(_data->Battler().PartyHeroesCount());
  // The hunt is the clan's once its science has unlocked it; until then nothing is taken.
  EXPECT_EQ(Status(HttpMethod::Post, parties, FullParty()), 403) << "no science, no hunt";
  EXPECT_EQ(Held(kHorseshoe), 4);
  std::int32_t charter = 0;
  for (const auto& [treeId, tree] : _data->Sciences().ScienceTrees())
    for (std::int32_t science : tree->Sciences())
      if (auto entry = _data->Sciences().GetEntry(science);
          entry && entry->EffectType == config::ScienceEffectType::RoyalHuntUnlock) {
        RouteContext context = Direct();
        game::clans::SetClanSciencePoints(context, _clan, entry->ID, entry->MaxProgress);
        charter = entry->ID;
      }
  ASSERT_NE(charter, 0) << "a clan science unlocks the hunt";
  // The hunters are the clan's confirmed warriors and above.
  for (const auto& [rank, newbie] :
       {std::pair{ClanRank::Member, false}, std::pair{ClanRank::Warrior, true}}) {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {_clan, rank, {}, newbie});
    EXPECT_EQ(Status(HttpMethod::Post, parties, FullParty()), 403)
        << "rank " << static_cast<int>(rank) << (newbie ? ", a newcomer" : "");
  }
  {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {_clan, ClanRank::Warrior, {}, false});
  }
  EXPECT_EQ(Held(kHorseshoe), 4);
  for (std::size_t party = 0; party < 3; ++party) {
    Json reply = Ok(HttpMethod::Post, parties, FullParty(party * slots));
    EXPECT_FALSE(reply.Find("entity")) << "a lair is not sent in a castle's form";
    EXPECT_FALSE(reply["party"].Find("arrives_at")) << "a lair of the player's own realm is reached at once";
  }
  EXPECT_EQ(Status(HttpMethod::Post, parties, Single(Own(3 * slots))), 409) << "three parties at most";
  Json arrived = lair();
  EXPECT_EQ(arrived["powers"]["attackers"]["total"].AsInt(), 3);
  EXPECT_GT(arrived["powers"]["attackers"]["power"].AsInt(), 0);
  ASSERT_TRUE(arrived.Find("battle")) << "the first arrival besieges the lair's tree";
  // The tree's keepers had summoned past the chain's first boss; that boss and its siege stay theirs.
  std::int32_t firstBoss = 0, secondBoss = 0;
  {
    RouteContext context = Direct();
    auto row = context.db.Prepare("SELECT config_id, current_boss FROM royal_hunt_lairs WHERE id = ?");
    row.Bind(1, id);
    ASSERT_TRUE(row.Step());
    firstBoss = static_cast<std::int32_t>(row.Int(1));
    auto next = _data->LairSieges().GetBossNext(static_cast<std::int32_t>(row.Int(0)), firstBoss);
    ASSERT_NE(next, nullptr);
    secondBoss = next->ID;
    context.db.Prepare("UPDATE royal_hunt_lairs SET current_boss = ? WHERE id = ?")
        .Bind(1, secondBoss)
        .Bind(2, id)
        .Run();
  }
  int steps = 0;
  while (lair().Find("battle") && steps++ < 2000) _clock.Advance(TimeSpan::FromSeconds(30));
  ASSERT_LT(steps, 2000) << "the siege never ended";
  Json sieges = Ok(HttpMethod::Get, "/api/realms/1/entities/" + id + "/sieges?count=-10")["sieges"];
  ASSERT_EQ(sieges.Size(), 1u);
  ASSERT_TRUE(sieges[0]["success"].AsBool()) << "three full parties of the strongest heroes beat a tree";
  Json taken = lair();
  EXPECT_EQ(taken["owner_id"].AsString(), _clan);
  EXPECT_EQ(taken["current_boss"]["config_id"].AsInt(), firstBoss) << "the new holders begin the chain";
  EXPECT_FALSE(taken["current_boss"].Find("siege"));
  Json logs = Ok(HttpMethod::Get, "/api/royal_hunt/lairs/" + id + "/upgrade_logs")["upgrade_logs"];
  // A capture is the timeline's "level_down".
  EXPECT_TRUE(std::ranges::any_of(logs.AsArray(), [this](const Json& row) {
    return row["type"].AsString() == "level_down" && row["clan_id"].AsString() == _clan;
  })) << generic::WriteJson(logs);
  // The winners stand as its defenders beside the tree, and are called back.
  model::RealmPartyDataCollection standing =
      model::RealmPartyDataCollection::Parse(Ok(HttpMethod::Get, parties));
  EXPECT_TRUE(standing.Attackers.empty());
  ASSERT_FALSE(standing.Defenders.empty());
  Ok(HttpMethod::Delete, parties + "/" + *standing.Defenders[0].Id);
}

TEST_F(RealmRoutesTest, BattleLogsGiveTheAskedStepWithItsOwnersMasked) {
  Grant(kHorseshoe, 1);
  Ok(HttpMethod::Post, EntityPath(1) + "/parties", FullParty());
  _clock.Advance(TimeSpan::FromSeconds(61 + 30));
  const std::string battle = Entity(1)["battle"]["id"].AsString();
  Json one = Ok(HttpMethod::Get, "/api/clan_wars/battles/" + battle + "/logs?step=2");
  EXPECT_EQ(one["step"].AsInt(), 2);
  EXPECT_TRUE(one.Find("actions"));
  EXPECT_FALSE(one.Find("snapshot"));
  EXPECT_EQ(one["alogs"].Size(), 0u);
  // A step not fought yet gives the state alone, with the time of the next step.
  Json later = Ok(HttpMethod::Get, "/api/clan_wars/battles/" + battle + "/logs?step=99");
  EXPECT_FALSE(later.Find("step"));
  EXPECT_TRUE(later["battle"].Find("next_step_at"));
  Json newest = Ok(HttpMethod::Get, "/api/clan_wars/battles/" + battle + "/logs?snapshot=true");
  EXPECT_EQ(newest["step"].AsInt(), newest["battle"]["steps"].AsInt());
  // The player is among the step's users, with the name masked by the battle's key.
  const auto key = model::name_mask::KeyOf(battle);
  bool found = false;
  for (const Json& user : newest["users"].AsArray()) {
    if (user["id"].AsString() != _player.account) continue;
    std::vector<std::uint64_t> numbers;
    for (const Json& n : user["ctag"].AsArray()) numbers.push_back(n.AsUInt());
    EXPECT_EQ(model::name_mask::Unmask(numbers, key), "DLV");
    found = true;
  }
  EXPECT_TRUE(found);
  // The client's reader sees the same: the player unmasked, and its units' party with their cards.
  std::optional<model::BattleStep> step = model::BattleStep::Parse(battle, newest);
  ASSERT_TRUE(step.has_value());
  ASSERT_TRUE(step->Users.contains(_player.account));
  EXPECT_EQ(step->Users.at(_player.account).Prefix, "DLV");
  EXPECT_EQ(step->FirstDeck.size() + step->SecondDeck.size(),
            newest["snapshot"]["decks"][0].Size() + newest["snapshot"]["decks"][1].Size());
  const Json& parties = newest["snapshot"]["info"]["parties"];
  bool own = false;
  for (const Json& party : parties.AsArray()) {
    if (party["o"].AsString() != _player.account) continue;
    const model::PartyQueueData* read = step->SelectParty(static_cast<std::int32_t>(party["u"][0].AsInt()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Party->Cards.size(), party["u"].Size());
    own = true;
  }
  EXPECT_TRUE(own);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/clan_wars/battles/00000000-0000-4000-8000-000000000000/logs"), 404);
}

TEST_F(RealmRoutesTest, OnlyTheRulingClansLeaderRaisesTheShieldAndNotDuringAClaim) {
  EXPECT_EQ(Status(HttpMethod::Put, "/api/realms/1/shield"), 403) << "the player's clan does not rule";
  RouteContext context = Direct();
  const std::string ruler = Entities()[0]["owner"]["id"].AsString();
  world::SetMembership(context, _player.account, {ruler, ClanRank::Member, {}, false});
  EXPECT_EQ(Status(HttpMethod::Put, "/api/realms/1/shield"), 403) << "a member is no admin";
  world::SetMembership(context, _player.account, {ruler, ClanRank::Admin, {}, false});
  Json realm = Ok(HttpMethod::Put, "/api/realms/1/shield");
  std::optional<model::RealmInfo> info = model::RealmInfo::Parse(realm);
  ASSERT_TRUE(info.has_value());
  EXPECT_TRUE(realm["shield"].Find("until"));
  EXPECT_EQ(Status(HttpMethod::Put, "/api/realms/1/shield"), 409) << "once until the next is due";
  EXPECT_EQ(Status(HttpMethod::Put, "/api/realms/2/shield"), 404);
}

// A shield raised while a party marches on the Dark Castle holds it at the gates: it besieges nobody
// under the shield, and the siege begins as the shield falls.
TEST_F(RealmRoutesTest, AShieldRaisedWhileAPartyMarchesHoldsItUntilTheShieldFalls) {
  {
    // The clan holds the three outposts, so the main castle is open to it.
    RouteContext context = Direct();
    for (game::realm::RealmEntity entity : game::realm::Entities(context))
      if (entity.kind == game::realm::EntityKind::Outpost) {
        entity.owner = _clan;
        game::realm::SaveEntity(context, entity);
      }
  }
  const std::string ruler = Entity(0)["owner"]["id"].AsString();
  Player admin = NewPlayer();
  {
    RouteContext context = Direct();
    world::SetMembership(context, admin.account, {ruler, ClanRank::Admin, {}, false});
  }
  const std::string adminSession = StartSession(admin)["session_id"].AsString();
  Grant(kHorseshoe, 1);
  Ok(HttpMethod::Post, EntityPath(0) + "/parties", FullParty());
  _clock.Advance(TimeSpan::FromSeconds(30));
  auto raised = Send(HttpMethod::Put, "/api/realms/1/shield", "", Headers(admin, adminSession, "1"));
  ASSERT_EQ(raised.status, 200) << raised.BodyText();
  const std::optional<model::RealmInfo> info = model::RealmInfo::Parse(JsonOf(raised));
  ASSERT_TRUE(info.has_value() && info->DarkCastleShield && info->DarkCastleShield->ExpiresAt);
  const generic::DateTime shieldEnd = *info->DarkCastleShield->ExpiresAt;

  // The march's end passes under the shield, and then all of the shield's hours: no siege.
  _clock.Advance(TimeSpan::FromSeconds(61));
  EXPECT_FALSE(Entity(0).Find("battle")) << "a siege under the shield";
  _clock.Advance(shieldEnd - TimeSpan::FromSeconds(1) - _clock.UtcNow());
  Relogin();
  EXPECT_FALSE(Entity(0).Find("battle")) << "a siege under the shield";
  EXPECT_EQ(Entity(0)["owner"]["id"].AsString(), ruler);
  Json parties = Ok(HttpMethod::Get, EntityPath(0) + "/parties");
  EXPECT_NE(generic::WriteJson(parties).find(backend::TimeText(shieldEnd)), std::string::npos)
      << "the party arrives as the shield falls: " << generic::WriteJson(parties);

  _clock.Advance(TimeSpan::FromSeconds(2));
  EXPECT_TRUE(Entity(0).Find("battle")) << "the siege begins once the shield is down";
}

TEST_F(RealmRoutesTest, TheKingsLeaderAwardsATitleOnceItsDelayHasPassedAndOneHolderAtATime) {
  Player other = NewPlayer();
  {
    RouteContext context = Direct();
    game::realm::Throne throne;
    throne.king = _clan;
    game::realm::SaveThrone(context, throne);
    game::realm::AddChronicleEvent(context, 1, {0, _clan, _player.account, _clock.UtcNow()});
    world::SetMembership(context, other.account, {_clan, ClanRank::Admin, {}, false});
  }
  const DateTime crowned = _clock.UtcNow();
  std::shared_ptr<model::Clan> kings = net::ToClan(Ok(HttpMethod::Get, "/api/clans/" + _clan));
  ASSERT_TRUE(kings);
  EXPECT_EQ(kings->KingsSince(), crowned) << "the clan says since when it rules, as the titles count from it";
  auto award = [&](std::int32_t id, const std::string& user) {
    Json body = Json::MakeObject();
    body.Set("config_id", id);
    body.Set("user_id", user);
    return generic::WriteJson(body);
  };
  const auto entry = _data->Titles()->GetEntry(1);
  ASSERT_TRUE(entry);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/realm/titles", award(1, other.account)), 409)
      << "locked after the crowning";
  _clock.Advance(TimeSpan::FromDays(entry->LockTime));
  Relogin();
  EXPECT_EQ(Status(HttpMethod::Post, "/api/realm/titles", award(99, other.account)), 404);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/realm/titles", award(1, "no-such-player")), 404);
  Json reply = Ok(HttpMethod::Post, "/api/realm/titles", award(1, other.account));
  model::PlayerWithTitleData holder = model::PlayerWithTitleData::ParseFromTitle(reply);
  EXPECT_EQ(holder.ID, other.account);
  EXPECT_EQ(holder.Title.ID, 1);
  EXPECT_EQ(holder.Title.ExpiresAt, _clock.UtcNow() + TimeSpan::FromDays(entry->Duration));
  EXPECT_EQ(Status(HttpMethod::Post, "/api/realm/titles", award(1, _player.account)), 409) << "held";
  std::optional<std::vector<model::PlayerWithTitleData>> held =
      model::PlayerWithTitleData::ParseList(Ok(HttpMethod::Get, "/api/realms/1/titles"));
  ASSERT_TRUE(held.has_value());
  ASSERT_EQ(held->size(), 1u);
  EXPECT_EQ((*held)[0].ID, other.account);
  // The realm hears of the title in its common channel: the holder's card with it, and who granted it.
  RouteContext context = Direct();
  std::vector<Json> told;
  for (auto rows = context.db.Prepare("SELECT chat_id, message FROM chat_messages"); rows.Step();) {
    Json record = generic::ParseJson(rows.Text(1));
    if (record["type"].IsString() && record["type"].AsString() == "realm_title") {
      EXPECT_TRUE(rows.Text(0).ends_with("GLOBAL")) << rows.Text(0);
      told.push_back(std::move(record));
    }
  }
  ASSERT_EQ(told.size(), 1u) << "one line for the one award";
  EXPECT_EQ(told[0]["playerinfo"]["userid"].AsString(), other.account);
  EXPECT_EQ(told[0]["playerinfo"]["realm_title"].AsInt(), 1);
  EXPECT_EQ(told[0]["granted_by"].AsString(), game::LoadOrCreatePlayer(context, _player.account).name);
  // Only the leader awards: an admin of the king's clan is refused.
  world::SetMembership(context, _player.account, {_clan, ClanRank::Admin, {}, false});
  EXPECT_EQ(Status(HttpMethod::Post, "/api/realm/titles", award(2, other.account)), 403);
}

TEST(BattleNameMask, MaskedTextComesBackWithTheBattlesKey) {
  const auto key = model::name_mask::KeyOf("1f2e3d4c-0000-4000-8000-000000000000");
  ASSERT_EQ(key.size(), 8u);
  for (std::string text : {"A", "Delvers", "exactly8", "Ünïcödé names ✓"})
    EXPECT_EQ(model::name_mask::Unmask(model::name_mask::Mask(text, key), key), text);
  EXPECT_TRUE(model::name_mask::KeyOf("zz").empty());
  EXPECT_EQ(model::name_mask::Unmask({1, 2}, {}), "");
}

// The clan hears of a party of its own sent to a mine it holds and of the party leaving it, and that the
// mine stands unguarded once its last defender has gone.
TEST_F(RealmRoutesTest, APartySentToAClanMineAndCalledBackIsToldInTheClansChannel) {
  game::realm::RealmEntity mine;
  {
    RouteContext context = Direct();
    mine = game::realm::Mines(context).front();
    mine.owner = _clan;
    mine.sides.push_back({_clan, 0});
    game::realm::SaveEntity(context, mine);
  }
  auto cards = [&] {
    std::vector<Json> found;
    RouteContext context = Direct();
    auto rows = context.db.Prepare(
        "SELECT message, account_uid FROM chat_messages WHERE chat_id = ? AND message LIKE '%clan_mine%'"
        " ORDER BY rowid");
    rows.Bind(1, "CL-" + _clan);
    while (rows.Step()) {
      EXPECT_EQ(rows.Text(1), "") << "the world's news has no sender";
      found.push_back(generic::ParseJson(rows.Text(0)));
    }
    return found;
  };
  Grant(model::client_consts::loot::ClanMineItem.ID, 1);
  const std::string path = "/api/realms/1/entities/" + mine.id + "/parties";
  const std::string partyId = Ok(HttpMethod::Post, path, Single(Own(0)))["party"]["id"].AsString();
  std::vector<Json> told = cards();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0]["subtype"].AsString(), "party_sent");
  EXPECT_EQ(told[0]["clan"]["id"].AsString(), _clan);
  EXPECT_EQ(told[0]["user"]["id"].AsString(), _player.account);
  EXPECT_EQ(told[0]["power"].AsInt(), 1);

  Ok(HttpMethod::Delete, path + "/" + partyId);
  told = cards();
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[1]["subtype"].AsString(), "party_disbanded");
  EXPECT_EQ(told[1]["user"]["id"].AsString(), _player.account);
  EXPECT_EQ(told[1]["power"].AsInt(), 1);
  EXPECT_EQ(told[2]["subtype"].AsString(), "last_defender_left");
  EXPECT_EQ(told[2]["clan"]["id"].AsString(), _clan);
}

// A party fights for the clan it was sent for, so a member who goes calls every party of his home:
// sent away by the leader, or leaving as his clan's last member, which ends the clan. His units leave
// the sieges they fight in, what stands of them comes back by letter, his heroes are free again, and
// the outpost he besieged is not won for the clan he left.
class RealmMemberGoesTest : public RealmRoutesTest {
 protected:
  void PartiesStandAsHeGoes(bool kicked) {
    Player leader = NewPlayer();
    const std::string leaderSession = StartSession(leader)["session_id"].AsString();
    {
      RouteContext context = Direct();
      if (kicked) {
        world::SetMembership(context, leader.account, {_clan, ClanRank::Leader, {}, false});
        world::SetMembership(context, _player.account, {_clan, ClanRank::Member, {}, false});
      }
    }
    std::shared_ptr<const config::BattlerHeroEntry> unit;
    for (const auto& entry : _data->Battler().GetAllHeroes())
      if (entry->Type != battle_engine::CardType::Hero && entry->LootID > 0 &&
          _data->Battler().FindByLootId(entry->LootID) == entry)
        unit = entry;
    ASSERT_TRUE(unit) << "no unit card is granted by loot";
    Grant(kHorseshoe, 2);
    Grant(unit->LootID, 5);
    Ok(HttpMethod::Post, EntityPath(1) + "/parties", FullParty());
    Ok(HttpMethod::Post, EntityPath(2) + "/parties", Single("[" + std::to_string(unit->LootID) + ",5]"));
    _clock.Advance(TimeSpan::FromSeconds(61));
    ASSERT_TRUE(Entity(1).Find("battle"));
    ASSERT_TRUE(Entity(2).Find("battle"));
    const std::int32_t heroId = _data->Battler().FindByBattlerId(_cards[0]->ID)->ID;
    // The game asks after its heroes away at the realm: the server's own record of each.
    const auto pending = [&]() -> std::optional<model::HeroData> {
      const Json reply = Ok(HttpMethod::Get, "/api/profile/heroes?pending=1");
      const auto heroes = model::HeroData::ParseList(reply["pending_heroes"]);
      if (!heroes) return std::nullopt;
      for (const model::HeroData& listed : *heroes)
        if (listed.ConfigId == heroId) return listed;
      return std::nullopt;
    };
    const std::optional<model::HeroData> away = pending();
    ASSERT_TRUE(away) << "his hero away at the realm is listed";
    EXPECT_EQ(away->State, model::HeroState::Entiting);
    EXPECT_TRUE(away->MisssionId.IsRealmMission());
    const std::string self = "/api/clans/" + _clan + "/users/" + _player.account;
    if (kicked) {
      auto result = Send(HttpMethod::Delete, self, "", Headers(leader, leaderSession, "1"));
      ASSERT_EQ(result.status, 200) << result.BodyText();
    } else {
      Ok(HttpMethod::Delete, self);
    }

    for (std::size_t entity : {1u, 2u}) {
      const Json parties = Ok(HttpMethod::Get, EntityPath(entity) + "/parties");
      for (const char* side : {"attackers", "defenders"})
        for (const Json& party : parties[side]["top"].AsArray())
          EXPECT_NE(party["user"]["id"].AsString(), _player.account) << "a party of his stays at " << entity;
    }
    RouteContext context = Direct();
    EXPECT_TRUE(game::realm::PartiesOf(context, _player.account).empty());
    const model::HeroData hero = *Hero(_data->Battler().FindByBattlerId(_cards[0]->ID)->ID);
    EXPECT_TRUE(hero.IsActiveAndNotShared()) << "his hero is home";
    const std::optional<model::HeroData> back = pending();
    ASSERT_TRUE(back) << "the game is told his hero came home";
    EXPECT_EQ(*back, hero);
    EXPECT_FALSE(back->MisssionId.IsRealmMission());
    std::int64_t returned = 0;
    const Json letters = world::LettersOf(context, _player.account);
    for (const Json& letter : letters.AsArray())
      if (letter["type"].AsString() == "realm") {
        const Json* amount = letter["items"].Find(std::to_string(unit->LootID));
        if (amount) returned += amount->AsInt();
      }
    EXPECT_EQ(returned, 5) << "his units came home before a step was fought";
    EXPECT_EQ(Held(unit->LootID), 0) << "they come by letter, once";
    EXPECT_GE(FightOut(1), 0);
    EXPECT_NE(Entity(1)["owner"]["id"].AsString(), _clan) << "nobody besieges it for his old clan";
  }
};

TEST_F(RealmMemberGoesTest, AMemberSentAwayCallsHisPartiesHome) { PartiesStandAsHeGoes(true); }
TEST_F(RealmMemberGoesTest, TheLastMemberLeavingEndsHisClansPartiesToo) { PartiesStandAsHeGoes(false); }

// A clan that ends with its last member holds nothing after: its outpost, its mine, its lair and the
// throne go back to the NPC clans, so no place stands held by a clan that no longer exists.
TEST_F(RealmRoutesTest, AClanThatEndsGivesBackEveryPlaceItHeld) {
  std::string mineId;
  std::string lairId;
  {
    RouteContext context = Direct();
    game::realm::RealmEntity outpost = game::realm::Entities(context)[1];
    outpost.owner = _clan;
    game::realm::SaveEntity(context, outpost);
    game::realm::RealmEntity castle = game::realm::Entities(context)[0];
    castle.owner = _clan;
    game::realm::SaveEntity(context, castle);
    game::realm::Throne throne;
    throne.king = _clan;
    game::realm::SaveThrone(context, throne);
    game::realm::RealmEntity mine = game::realm::Mines(context).front();
    mine.owner = _clan;
    mine.sides.push_back({_clan, 0});
    game::realm::SaveEntity(context, mine);
    mineId = mine.id;
    std::vector<game::sieges::Lair> lairs = game::sieges::Lairs(context);
    ASSERT_FALSE(lairs.empty());
    game::sieges::CaptureLair(context, lairs.front(), _clan);
    lairId = lairs.front().id;
  }
  Ok(HttpMethod::Delete, "/api/clans/" + _clan + "/users/" + _player.account);

  const Json entities = Entities();
  for (const Json& entity : entities.AsArray()) {
    // A castle names its owner's clan, a mine its owner's id.
    const Json* owner = entity.Find("owner_id");
    if (!owner) owner = entity["owner"].Find("id");
    ASSERT_TRUE(owner && owner->IsString()) << "a place of no clan: " << entity["id"].AsString();
    EXPECT_NE(owner->AsString(), _clan) << entity["id"].AsString();
  }
  RouteContext context = Direct();
  const auto population = world::BotPopulation::Of(context);
  EXPECT_TRUE(population.Clan(game::realm::RulingClan(context))) << "an NPC clan rules again";
  EXPECT_TRUE(game::realm::LoadThrone(context).king.empty());
  const auto mine = game::realm::FindEntity(context, mineId);
  ASSERT_TRUE(mine);
  EXPECT_TRUE(population.Clan(mine->owner)) << mine->owner;
  const auto lair = game::sieges::FindLair(context, lairId);
  ASSERT_TRUE(lair);
  EXPECT_TRUE(population.Clan(lair->owner)) << lair->owner;
}

// A clan that ends while another clan besieges its outpost: its defenders leave the battle with their
// last member, the outpost goes back to its NPC clan meanwhile, and the siege fought on gives it to the
// attacking clan once, whose parties then stand there as its only garrison.
TEST_F(RealmRoutesTest, ASiegeOfTheOutpostOfAClanThatEndsGivesItToTheAttackersOnce) {
  const std::string rival = MakeClan("c1a7b6e4-0000-4000-8000-000000000002", "Raiders", "RDR");
  Player raider = NewPlayer();
  const std::string raiderSession = StartSession(raider)["session_id"].AsString();
  int counter = 1;
  const auto asRaider = [&](HttpMethod method, const std::string& path, const std::string& body = "") {
    return Send(method, path, body, Headers(raider, raiderSession, std::to_string(++counter)));
  };
  const std::string outpost = Entity(1)["id"].AsString();
  {
    RouteContext context = Direct();
    world::SetMembership(context, raider.account, {rival, ClanRank::Leader, {}, false});
    game::realm::RealmEntity held = *game::realm::FindEntity(context, outpost);
    held.owner = _clan;
    game::realm::SaveEntity(context, held);
    game::GrantItem(context, raider.account, kHorseshoe, 3);
  }
  // The clan's own party stands in its outpost.
  Grant(kHorseshoe, 1);
  Ok(HttpMethod::Post, EntityPath(1) + "/parties", FullParty());
  _clock.Advance(TimeSpan::FromSeconds(61));
  ASSERT_FALSE(Entity(1).Find("battle"));
  // The raiders besiege it with three parties of the strongest heroes.
  const auto slots = static_cast<std::size_t>(_data->Battler().PartyHeroesCount());
  for (std::size_t party = 0; party < 3; ++party) {
    std::string list;
    for (std::size_t i = party * slots; i < (party + 1) * slots && i < _cards.size(); ++i) {
      model::HeroData hero = ActiveHero(_data->Battler().FindByBattlerId(_cards[i]->ID)->ID, 100);
      hero.Rarity = 300;
      hero.Stars = 5;
      RouteContext context = Direct();
      game::SaveHero(context, raider.account, hero);
      list += (list.empty() ? "" : ",") + ("[" + std::to_string(_cards[i]->LootID) + ",1]");
    }
    auto sent = asRaider(HttpMethod::Post, EntityPath(1) + "/parties",
                         PartyBody(generic::ParseJson("[" + list + "]")));
    ASSERT_EQ(sent.status, 200) << sent.BodyText();
  }
  _clock.Advance(TimeSpan::FromSeconds(61));
  ASSERT_TRUE(Entity(1).Find("battle")) << "the siege runs";

  // The clan's last member leaves while it runs: the clan ends and gives the outpost back.
  Ok(HttpMethod::Delete, "/api/clans/" + _clan + "/users/" + _player.account);
  {
    RouteContext context = Direct();
    const auto population = world::BotPopulation::Of(context);
    const auto released = game::realm::FindEntity(context, outpost);
    ASSERT_TRUE(released);
    EXPECT_TRUE(population.Clan(released->owner)) << "an NPC clan holds it again: " << released->owner;
    EXPECT_TRUE(game::realm::PartiesOf(context, _player.account).empty()) << "his defenders are gone";
  }
  EXPECT_GE(FightOut(1), 0);
  const Json entity = Entity(1);
  EXPECT_EQ(entity["owner"]["id"].AsString(), rival);
  const Json sieges = Ok(HttpMethod::Get, EntityPath(1) + "/sieges?count=-10")["sieges"];
  ASSERT_EQ(sieges.Size(), 1u) << "one siege, finished once";
  EXPECT_TRUE(sieges[0]["success"].AsBool());
  EXPECT_EQ(sieges[0]["attacker"]["id"].AsString(), rival);
  const model::RealmPartyDataCollection parties =
      model::RealmPartyDataCollection::Parse(Ok(HttpMethod::Get, EntityPath(1) + "/parties"));
  EXPECT_TRUE(parties.Attackers.empty());
  ASSERT_FALSE(parties.Defenders.empty());
  for (const auto& party : parties.Defenders) EXPECT_NE(party.UserId.value_or(""), _player.account);
  // Fought out, a later request changes hands no more.
  _clock.Advance(TimeSpan::FromMinutes(5));
  EXPECT_EQ(Entity(1)["owner"]["id"].AsString(), rival);
  EXPECT_EQ(Ok(HttpMethod::Get, EntityPath(1) + "/sieges?count=-10")["sieges"].Size(), 1u);
}

// Two clans storm one outpost: the place goes to one clan, and only its parties stand on as the
// garrison; the other clan's party goes home. A place given back when its clan ends keeps no other
// clan's defender either.
TEST_F(RealmRoutesTest, OnlyTheHoldersClanGarrisonsAPlaceTwoClansStormed) {
  const std::string rival = MakeClan("c1a7b6e4-0000-4000-8000-000000000002", "Raiders", "RDR");
  Player raider = NewPlayer();
  const std::string raiderSession = StartSession(raider)["session_id"].AsString();
  int counter = 1;
  const auto slots = static_cast<std::size_t>(_data->Battler().PartyHeroesCount());
  std::string list;
  {
    RouteContext context = Direct();
    world::SetMembership(context, raider.account, {rival, ClanRank::Leader, {}, false});
    game::GrantItem(context, raider.account, kHorseshoe, 1);
    for (std::size_t i = 0; i < slots && i < _cards.size(); ++i) {
      model::HeroData hero = ActiveHero(_data->Battler().FindByBattlerId(_cards[i]->ID)->ID, 100);
      hero.Rarity = 300;
      hero.Stars = 5;
      game::SaveHero(context, raider.account, hero);
      list += (list.empty() ? "" : ",") + ("[" + std::to_string(_cards[i]->LootID) + ",1]");
    }
  }
  Grant(kHorseshoe, 3);
  for (std::size_t party = 0; party < 3; ++party)
    Ok(HttpMethod::Post, EntityPath(1) + "/parties", FullParty(party * slots));
  const auto sent =
      Send(HttpMethod::Post, EntityPath(1) + "/parties", PartyBody(generic::ParseJson("[" + list + "]")),
           Headers(raider, raiderSession, std::to_string(++counter)));
  ASSERT_EQ(sent.status, 200) << sent.BodyText();
  _clock.Advance(TimeSpan::FromSeconds(61));
  ASSERT_TRUE(Entity(1).Find("battle"));
  FightOut(1);
  const std::string outpost = Entity(1)["id"].AsString();
  ASSERT_EQ(Entity(1)["owner"]["id"].AsString(), _clan);
  {
    RouteContext context = Direct();
    for (const auto& party : game::realm::PartiesAt(context, outpost)) EXPECT_EQ(party.clan, _clan);
    EXPECT_TRUE(game::realm::PartiesOf(context, raider.account).empty()) << "the raiders' party went home";
    EXPECT_FALSE(game::realm::PartiesAt(context, outpost).empty()) << "the holder's parties stand";
  }

  // A raiders' defender left standing there, as a store kept before this rule would hold one.
  {
    RouteContext context = Direct();
    game::realm::RealmParty stray = game::realm::PartiesAt(context, outpost).front();
    stray.account = raider.account;
    stray.clan = rival;
    game::realm::RealmParty added = game::realm::AddParty(context, stray);
    added.joined = true;
    added.side = game::realm::PartySide::Defence;
    game::realm::SavePartyArrival(context, added);
  }
  Ok(HttpMethod::Delete, "/api/clans/" + _clan + "/users/" + _player.account);
  RouteContext context = Direct();
  const auto released = game::realm::FindEntity(context, outpost);
  ASSERT_TRUE(released);
  EXPECT_TRUE(world::BotPopulation::Of(context).Clan(released->owner));
  EXPECT_TRUE(game::realm::PartiesAt(context, outpost).empty())
      << "no clan's party stays as the NPC's garrison";
  EXPECT_TRUE(game::realm::PartiesOf(context, raider.account).empty());
}

// A mine that closes while its siege runs sends its parties home with what stands of their units when
// it closes: the units the battle took are not given back.
TEST_F(RealmRoutesTest, AMineClosingInTheMiddleOfItsSiegeGivesBackOnlyTheUnitsStillStanding) {
  const auto slots = static_cast<std::size_t>(_data->Battler().PartyHeroesCount());
  std::vector<std::int32_t> units;
  for (const auto& entry : _data->Battler().GetAllHeroes())
    if (entry->Type != battle_engine::CardType::Hero && entry->LootID > 0 &&
        _data->Battler().FindByLootId(entry->LootID) == entry && units.size() < slots)
      units.push_back(entry->LootID);
  ASSERT_FALSE(units.empty()) << "no unit card is granted by loot";
  // Another clan holds the mine with as many units as the player brings, so that the siege still runs
  // as the mine closes.
  const std::string rival = MakeClan("c1a7b6e4-0000-4000-8000-000000000002", "Raiders", "RDR");
  Player holder = NewPlayer();
  game::realm::RealmEntity mine;
  {
    RouteContext context = Direct();
    world::SetMembership(context, holder.account, {rival, ClanRank::Leader, {}, false});
    mine = game::realm::Mines(context).front();
    mine.owner = rival;
    mine.sides.push_back({rival, 0});
    game::realm::SaveEntity(context, mine);
  }
  _clock.Advance(mine.expiresAt - TimeSpan::FromMinutes(6) - _clock.UtcNow());
  Relogin();
  {
    RouteContext context = Direct();
    holder.token = backend::IssueToken(context, holder.account);
  }
  const std::string holderSession = StartSession(holder)["session_id"].AsString();
  std::string stacks;
  for (const Player& player : {_player, holder}) {
    RouteContext context = Direct();
    game::GrantItem(context, player.account, model::client_consts::loot::ClanMineItem.ID, 3);
    for (std::int32_t unit : units) game::GrantItem(context, player.account, unit, 3 * 150);
  }
  for (std::int32_t unit : units)
    stacks += (stacks.empty() ? "" : ",") + ("[" + std::to_string(unit) + ",150]");
  const std::int64_t sent = 3 * 150 * static_cast<std::int64_t>(units.size());
  const std::string path = "/api/realms/1/entities/" + mine.id + "/parties";
  const std::string party = PartyBody(generic::ParseJson("[" + stacks + "]"));
  for (int i = 0; i < 3; ++i) {
    auto held = Send(HttpMethod::Post, path, party, Headers(holder, holderSession, std::to_string(i + 1)));
    ASSERT_EQ(held.status, 200) << held.BodyText();
  }
  _clock.Advance(TimeSpan::FromMinutes(2));
  for (int i = 0; i < 3; ++i) Ok(HttpMethod::Post, path, party);
  // Fought until just before the close.
  _clock.Advance(TimeSpan::FromSeconds(61));
  for (int i = 0; i < 16; ++i) {
    _clock.Advance(TimeSpan::FromSeconds(10));
    Ok(HttpMethod::Get, "/api/realms/1/entities");
  }
  std::string battleId;
  {
    RouteContext context = Direct();
    battleId = game::realm::FindEntity(context, mine.id)->battleId;
    ASSERT_LT(_clock.UtcNow(), mine.expiresAt);
  }
  ASSERT_FALSE(battleId.empty()) << "the siege runs as the mine closes";
  const std::string history = "/api/realms/1/entities/" + mine.id + "/sieges?count=-10";
  EXPECT_EQ(Ok(HttpMethod::Get, history)["sieges"].Size(), 0u) << "no row while it runs";
  _clock.Advance(TimeSpan::FromMinutes(2));
  Relogin();
  Ok(HttpMethod::Get, "/api/realms/1/entities");
  // The siege the close cut off stands in the mine's history, the mine not taken, ended at the close,
  // and its battle reads as ended at the same time.
  const Json sieges = Ok(HttpMethod::Get, history)["sieges"];
  ASSERT_EQ(sieges.Size(), 1u) << generic::WriteJson(sieges);
  EXPECT_FALSE(sieges[0]["success"].AsBool());
  EXPECT_EQ(sieges[0]["battle"]["id"].AsString(), battleId);
  EXPECT_EQ(sieges[0]["battle"]["state"].AsString(), "finished");
  EXPECT_EQ(sieges[0]["battle"]["updated_at"].AsString(), backend::TimeText(mine.expiresAt));
  EXPECT_EQ(sieges[0]["attacker"]["id"].AsString(), _clan);
  const Json battle = Ok(HttpMethod::Get, "/api/clan_wars/battles/" + battleId + "/logs?step=1")["battle"];
  EXPECT_EQ(battle["state"].AsString(), "finished");
  EXPECT_EQ(battle["updated_at"].AsString(), backend::TimeText(mine.expiresAt));
  EXPECT_EQ(Ok(HttpMethod::Get, history)["sieges"].Size(), 1u) << "written once";
  RouteContext context = Direct();
  std::int64_t standing = 0;
  {
    auto row = context.db.Prepare("SELECT record FROM realm_battles WHERE id = ?");
    row.Bind(1, battleId);
    ASSERT_TRUE(row.Step());
    const auto battle = battle::StepBattle::FromRecord(generic::ParseJson(row.Text(0)));
    for (const auto& card : battle.State().sides[0].cards)
      if (card && card->hp > 0 && card->unitId != 0) standing += card->count;
    for (const auto& card : battle.State().sides[0].queue) standing += card.count;
  }
  std::int64_t returned = 0;
  const Json letters = world::LettersOf(context, _player.account);
  for (const Json& letter : letters.AsArray())
    for (std::int32_t unit : units)
      if (const Json* amount = letter["items"].Find(std::to_string(unit))) returned += amount->AsInt();
  EXPECT_LT(standing, sent) << "the battle took some";
  EXPECT_EQ(returned, standing);
  EXPECT_TRUE(game::realm::PartiesOf(context, _player.account).empty());
}

}  // namespace
}  // namespace orvik::local_server::testing
