// Who a request acts for, attacked from outside: a device signs in only with its password, a link
// needs proof of the identity it links, a new account never takes an id that someone has, and a
// token acts for its own account alone.
#include "attack_fixture.h"
#include "local_server/world/world_ids.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;

class IdentityAttackTest : public AttackTest {
 protected:
  static std::string DeviceLogin(const std::string& uid, const std::string& password) {
    Json body = Json::MakeObject();
    body.Set("device_data", uid);
    body.Set("device_token", password);
    return generic::WriteJson(body);
  }

  // The player that the account plays on realm 2, made through the routes: its own id, which chat,
  // letters and public profiles show, is not the account's.
  std::string SecondRealmPlayer(const SignedIn& owner) {
    const std::string session = OpenSession(owner.token);
    EXPECT_EQ(
        Client().Send("PUT", "/api/account", R"({"active_realm_id":2})", Game(owner.token, session)).status,
        200);
    OutsideReply started =
        Client().Post("/api/session", R"({"meta":{"bundle_id":"test"}})", Game(owner.token));
    EXPECT_EQ(started.status, 200) << started.body;
    const std::string player = started.Json()["profile"]["id"].AsString();
    EXPECT_NE(player, owner.account);
    return player;
  }

  // The identities' owners, as the link routes leave them.
  std::string OwnerOfDevice(const std::string& deviceUid) {
    auto row = _direct->Prepare(
        "SELECT account_uid FROM identities WHERE provider = 'device' AND external_hash = ?");
    row.Bind(1, backend::HashSecret(deviceUid));
    return row.Step() ? row.Text(0) : std::string();
  }
};

// Another player's device id, sent in every form the sign-in and the link read, with no password or
// a wrong one: refused with 400, no token handed out, nothing stored.
TEST_F(IdentityAttackTest, AnotherDevicesIdWithoutItsPasswordSignsInAsNoOne) {
  const SignedIn victim = NewDevicePlayer();
  const SignedIn attacker = NewDevicePlayer();
  const std::string bodies[] = {
      R"({"provider":"device","uid":")" + victim.device.uid + R"("})",
      R"({"provider":"device","user_id":")" + victim.device.uid + R"("})",
      R"({"provider":"device","uid":")" + victim.device.uid + R"(","device_data":null})",
      DeviceLogin(victim.device.uid, ""),
      DeviceLogin(victim.device.uid, "guessed"),
      DeviceLogin(victim.device.uid, attacker.device.password),
      R"({"device_data":")" + victim.device.uid + R"("})",
      R"({"steam_data":"76561198000000001","steam_token":"made up"})",
      R"({"mailru_games_data":"42","mailru_games_token":"made up"})",
      R"({"provider":"facebook","uid":"1000001"})",
  };
  const StoreSnapshot before = Snapshot();
  for (const std::string& body : bodies) {
    const OutsideReply login = Client().Post("/api/v2/profile", body, Backend());
    EXPECT_EQ(login.status, 400) << body << " -> " << login.body;
    EXPECT_EQ(login.body.find(victim.account), std::string::npos) << body;
    for (const char* strategy : {"", "relink"}) {
      Json link = generic::ParseJson(body);
      if (*strategy) link.Set("strategy", strategy);
      const OutsideReply linked =
          Client().Post("/api/v2/profile/link", generic::WriteJson(link), Backend(attacker.token));
      EXPECT_EQ(linked.status, 400) << generic::WriteJson(link) << " -> " << linked.body;
      EXPECT_EQ(linked.body.find(victim.account), std::string::npos) << body;
    }
  }
  ExpectStoreUnchanged(before);
  EXPECT_EQ(OwnerOfDevice(victim.device.uid), victim.account);
  // The victim's device still signs in as its own account.
  EXPECT_EQ(SignIn(victim.device).account, victim.account);
}

// Moving a device onto an account needs both: the account's token and the device's password. With
// both, the relink moves it, and the device then signs in as that account.
TEST_F(IdentityAttackTest, ARelinkWithProofOfBothMovesTheDeviceAndWithoutItNothing) {
  const SignedIn home = NewDevicePlayer();
  const SignedIn phone = NewDevicePlayer();
  const std::string relink = R"({"device_data":")" + phone.device.uid + R"(","device_token":")" +
                             phone.device.password + R"(","strategy":"relink"})";
  const StoreSnapshot before = Snapshot();
  // No token, a forged one, and one that has expired.
  EXPECT_EQ(Client().Post("/api/v2/profile/link", relink, Backend()).status, 401);
  EXPECT_EQ(Client().Post("/api/v2/profile/link", relink, Backend(std::string(64, 'a'))).status, 401);
  ExpectStoreUnchanged(before);

  const OutsideReply moved = Client().Post("/api/v2/profile/link", relink, Backend(home.token));
  ASSERT_EQ(moved.status, 200) << moved.body;
  EXPECT_EQ(moved.Json()["current_profile"]["uid"].AsString(), home.account);
  EXPECT_EQ(OwnerOfDevice(phone.device.uid), home.account);
  EXPECT_EQ(SignIn(phone.device).account, home.account);

  _clock.Advance(generic::TimeSpan::FromHours(25));
  const StoreSnapshot later = Snapshot();
  const OutsideReply expired = Client().Post("/api/v2/profile/link", relink, Backend(phone.token));
  EXPECT_EQ(expired.status, 401) << expired.body;
  ExpectStoreUnchanged(later);
}

// A link code is good once: the same request sent again is refused and changes nothing.
TEST_F(IdentityAttackTest, AReplayedLinkCodeIsRefused) {
  const SignedIn owner = NewDevicePlayer();
  const SignedIn other = NewDevicePlayer();
  const OutsideReply code = Client().Get("/api/v2/profile/link_token", Backend(owner.token));
  ASSERT_EQ(code.status, 200) << code.body;
  const std::string body = R"({"link_token":")" + code.Json()["token"].AsString() + R"("})";
  const OutsideReply first = Client().Post("/api/v2/profile/link", body, Backend(other.token));
  ASSERT_EQ(first.status, 200) << first.body;
  EXPECT_EQ(first.Json()["linked_profile"]["uid"].AsString(), owner.account);

  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Client().Post("/api/v2/profile/link", body, Backend(other.token)).status, 400);
  EXPECT_EQ(Client().Post("/api/v2/profile", body, Backend()).status, 400);
  ExpectStoreUnchanged(before);
}

// A device may ask for the account id it had, but never one that is someone's: an account's in any
// case, a player's of another realm (whose items would become the newcomer's), a clan's, a bot's, or
// the all-zero id. Each gets a fresh account, and what the id's holder has is untouched.
TEST_F(IdentityAttackTest, ANewAccountNeverTakesAnIdThatSomeoneHas) {
  const SignedIn owner = NewDevicePlayer();
  const std::string realmPlayer = SecondRealmPlayer(owner);
  RouteContext context = Direct();
  const std::string bot = world::WorldId(context.settings.worldSeed, {world::WorldIdKind::LeagueBot, 1, 0});
  const std::string npcClan = world::WorldId(context.settings.worldSeed, {world::WorldIdKind::NpcClan, 1, 0});
  std::string upper = owner.account;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string taken[] = {owner.account, upper,   realmPlayer,
                               bot,           npcClan, "00000000-0000-0000-0000-000000000000"};
  const StoreSnapshot before = Snapshot();
  for (const std::string& id : taken) {
    const SignedIn newcomer = NewDevicePlayer(id);
    ASSERT_FALSE(newcomer.account.empty()) << id;
    EXPECT_NE(backend::CanonicalId(newcomer.account), backend::CanonicalId(id)) << id;
    EXPECT_NE(newcomer.account, realmPlayer);
  }
  // The holders' rows are as they were: only the newcomers' devices, accounts and tokens were added.
  const StoreSnapshot after = Snapshot();
  for (const char* table : {"game_players", "game_realm_players", "game_progress", "world_clans"}) {
    if (before.contains(table)) EXPECT_EQ(before.at(table), after.at(table)) << table;
  }
  // An id that nobody has is the device's to ask for.
  const std::string fresh = backend::NewGuid();
  EXPECT_EQ(NewDevicePlayer(fresh).account, fresh);
  // Asked for twice before either signs in: the first to sign in has it, the second gets another.
  const std::string twice = backend::NewGuid();
  const Device first = RegisterDevice(twice);
  const Device second = RegisterDevice(twice);
  EXPECT_EQ(SignIn(first).account, twice);
  EXPECT_NE(SignIn(second).account, twice);
}

// What is not an account id at all is refused at the registration and never stored.
TEST_F(IdentityAttackTest, ARegistrationWithAnIdThatIsNoIdIsRefused) {
  const std::string huge(7 << 20, 'a');
  const StoreSnapshot before = Snapshot();
  for (const std::string& id : {huge, std::string("not a guid"), std::string("a\0b", 3)}) {
    Json body = Json::MakeObject();
    body.Set("uid", id);
    // A body past the backend's largest is refused from its length before it is read.
    EXPECT_EQ(Client().Post("/api/v2/profile/register", generic::WriteJson(body), Backend()).status,
              id.size() > (64u << 10) ? 413 : 400)
        << id.size();
  }
  EXPECT_EQ(Client().Post("/api/v2/profile/register", R"({"uid":42})", Backend()).status, 400);
  ExpectStoreUnchanged(before);
}

// A token acts for its own account: the backend and the game both answer the token's account, and a
// token that the server did not hand out, or that has expired, is refused before anything is done.
TEST_F(IdentityAttackTest, ATokenActsOnlyForItsOwnAccount) {
  const SignedIn victim = NewDevicePlayer();
  const SignedIn attacker = NewDevicePlayer();
  const std::string session = OpenSession(attacker.token);
  const OutsideReply own = Client().Get("/api/v2/profile", Backend(attacker.token));
  EXPECT_EQ(own.Json()["uid"].AsString(), attacker.account);

  StoreSnapshot before = Snapshot();
  // A forged token, the victim's device password used as a token, and the victim's id in its place.
  for (const std::string& token : {std::string(64, 'f'), victim.device.password, victim.account}) {
    EXPECT_EQ(Client().Get("/api/v2/profile", Backend(token)).status, 401) << token;
    EXPECT_EQ(Client().Post("/api/session", R"({"meta":{"bundle_id":"test"}})", Game(token)).status, 401);
    EXPECT_EQ(Client().Send("PUT", "/api/profile", R"({"name":"Mine now"})", Game(token, session)).status,
              401);
  }
  ExpectStoreUnchanged(before);
  // The attacker's token with the victim's session: the session is not the token account's.
  const std::string victimSession = OpenSession(victim.token);
  before = Snapshot();
  EXPECT_EQ(Client()
                .Send("PUT", "/api/profile", R"({"name":"Mine now"})", Game(attacker.token, victimSession))
                .status,
            491);
  ExpectStoreUnchanged(before);
}

// A promo code is its login's once: redeemed on the home realm, it is refused on realm 2, whose player
// is another id of the same login, and grants nothing there; another login still redeems it.
TEST_F(IdentityAttackTest, APromoCodeIsRedeemedOnceALoginWhateverItsRealm) {
  const std::string kRedeem = "/api/promo_codes/redeem";
  const SignedIn owner = NewDevicePlayer();
  EXPECT_EQ(
      Client().Post(kRedeem, R"({"code":"GLOOMGIFT"})", Game(owner.token, OpenSession(owner.token))).status,
      200);
  SecondRealmPlayer(owner);
  const std::string session = OpenSession(owner.token);
  const StoreSnapshot before = Snapshot();
  const OutsideReply again = Client().Post(kRedeem, R"({"code":"GLOOMGIFT"})", Game(owner.token, session));
  EXPECT_EQ(again.status, 403) << again.body;
  ExpectStoreUnchanged(before, "a second realm's redemption");
  const SignedIn other = NewDevicePlayer();
  EXPECT_EQ(
      Client().Post(kRedeem, R"({"code":"GLOOMGIFT"})", Game(other.token, OpenSession(other.token))).status,
      200);
}

}  // namespace
}  // namespace orvik::local_server::testing
