#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "attack_fixture.h"
#include "backend_fixture.h"
#include "backend_sdk/standalone/oauth_loopback.h"
#include "local_server/backend/login_provider.h"
#include "local_server/server/database.h"

namespace orvik::local_server::testing {
namespace {

using backend::login_provider::IsLoopbackRedirect;
using backend::login_provider::IsValidLogin;

TEST(LoginProvider, OnlyThisMachinesLoopbackReceivesAToken) {
  for (const char* uri :
       {"http://127.0.0.1:5123/callback", "http://localhost/cb?x=1", "http://[::1]:80/", "http://127.0.0.1"})
    EXPECT_TRUE(IsLoopbackRedirect(uri)) << uri;
  for (const char* uri :
       {"", "https://127.0.0.1/cb", "http://example.org/cb", "http://127.0.0.1.example.org/cb",
        "http://user@127.0.0.1/cb", "http://127.0.0.1@example.org/", "http://127.0.0.1:99999/cb",
        "http://127.0.0.1:80x/cb", "http://127.0.0.1/cb#fragment", "http://127.0.0.1/a b", "http://[::2]/",
        "javascript:alert(1)", "//127.0.0.1/cb"})
    EXPECT_FALSE(IsLoopbackRedirect(uri)) << uri;
  EXPECT_TRUE(IsValidLogin("Morwen"));
  EXPECT_TRUE(IsValidLogin(std::string(64, 'a')));
  EXPECT_TRUE(IsValidLogin("Дракон"));
  for (const std::string& login :
       {std::string(), std::string(65, 'a'), std::string("two\nlines"), std::string("tab\t"),
        std::string("two\u2028lines"), std::string("two\u2029lines"), std::string("a\u0085b"),
        std::string("Mor\xffwen"), std::string("Mor\xc3")})
    EXPECT_FALSE(IsValidLogin(login)) << login;
}

class LoginProviderTest : public BackendTest {
 protected:
  httplib::Client Browser() { return httplib::Client(_server->BaseUrl()); }
  std::string SignIn(const std::string& login) { return ProviderToken(login); }
  static constexpr const char* kRedirect = kProviderRedirect;

  // The sign-in form sent as a browser on `from`, one of this machine's loopback addresses, would: the
  // reply's status, and whether it led back to the game with a token.
  struct FormReply {
    int status = -1;
    bool token = false;
  };
  FormReply SignInFrom(const char* from, const std::string& login, const std::string& secret) {
    const auto encoded = [](const std::string& text) {
      std::string out;
      for (unsigned char c : text) {
        if (std::isalnum(c) != 0) {
          out += static_cast<char>(c);
        } else {
          char hex[4];
          std::snprintf(hex, sizeof hex, "%%%02X", c);
          out += hex;
        }
      }
      return out;
    };
    const std::string body = "login=" + encoded(login) + "&secret=" + encoded(secret) +
                             "&redirect_uri=" + encoded(kRedirect) + "&state=s";
    const OutsideReply answer =
        OutsideClient(_server->BaseUrl(), from)
            .Post("/oauth/authorize", body, {{"Content-Type", "application/x-www-form-urlencoded"}});
    FormReply reply;
    reply.status = answer.status;
    reply.token = answer.headers.find("access_token=") != std::string::npos;
    return reply;
  }
};

TEST_F(LoginProviderTest, ThePageSignsInAndItsTokensNameOneUserToTheBackend) {
  auto browser = Browser();
  // The page echoes what it was asked with as text, never as markup.
  auto page = browser.Get(
      "/oauth/authorize?response_type=token&redirect_uri=http%3A%2F%2F127.0.0.1%3A5123%2Fcallback"
      "&state=%22%3E%3Cscript%3E");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->get_header_value("Content-Type").find("text/html"), std::string::npos);
  EXPECT_EQ(page->body.find("<script>"), std::string::npos);
  EXPECT_NE(page->body.find("&quot;&gt;&lt;script&gt;"), std::string::npos);

  // The same page stands at each linked provider's own path, under its wire name.
  for (const char* path : {"/oauth/facebook/v13.0/dialog/oauth", "/oauth/vkontakte/authorize",
                           "/oauth/odnoklassniki/oauth/authorize", "/oauth/mailru/oauth/authorize",
                           "/oauth/discord/api/oauth2/authorize"}) {
    auto provider =
        browser.Get(std::string(path) +
                    "?response_type=token&redirect_uri=http%3A%2F%2F127.0.0.1%3A5123%2Fcallback&state=s");
    ASSERT_TRUE(provider) << path;
    EXPECT_EQ(provider->status, 200) << path;
  }
  const std::string first = SignIn("Morwen");
  const std::string second = SignIn("Morwen");
  ASSERT_FALSE(first.empty());
  ASSERT_NE(first, second);
  auto me = browser.Get(("/oauth/me?fields=id&access_token=" + first).c_str());
  ASSERT_TRUE(me);
  EXPECT_EQ(me->status, 200);
  auto again = browser.Get(("/oauth/me?fields=id&access_token=" + second).c_str());
  ASSERT_TRUE(again);
  EXPECT_EQ(me->body, again->body) << "both tokens are the one user's";
  // The game asks with the token in a header, which no log keeps, instead of in the address.
  auto byHeader = browser.Get("/oauth/me?fields=id", {{"Authorization", "Bearer " + first}});
  ASSERT_TRUE(byHeader);
  EXPECT_EQ(byHeader->body, me->body);
  auto wrong = browser.Get("/oauth/me?fields=id&access_token=forged");
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->status, 400);

  // Linked with one token, the identity logs in with the other: the account is the same.
  StartDevice("phone");
  Wait(Authenticate());
  const ostrel::Guid phone = Main()->Id();
  auto linked = Accounts().LinkFacebookToAccount(phone, first, false);
  Wait(linked);
  ASSERT_TRUE(linked->Success()) << linked->ErrorMessage();
  StartDevice("laptop");
  Wait(Authenticate());
  auto joined = Accounts().LinkFacebookToAccount(Main()->Id(), second, false);
  Wait(joined);
  ASSERT_TRUE(joined->Success()) << joined->ErrorMessage();
  ASSERT_NE(joined->Result()->OtherAccount(), nullptr);
  EXPECT_EQ(joined->Result()->OtherAccount()->Id(), phone);
  auto forged = Accounts().LinkFacebookToAccount(Main()->Id(), std::string("forged"), false);
  Wait(forged);
  EXPECT_FALSE(forged->Success());

  // The log has the paths alone: no token, no address a token was sent to.
  for (const std::string& secret : {first, second, std::string("5123")})
    EXPECT_FALSE(_log->Contains(secret)) << secret;
  ExpectNoSecretsLogged();
}

// A name signs in only with the secret it first signed in with, and a sign-in that the deployment
// does not serve names no one: typing a linked player's name takes nothing, and nothing is stored.
// The sign-in form refuses an account name with a break no one sees, a control or bytes that are no
// UTF-8, as the game's own texts do, and leads back with no token; a name of any script signs in.
TEST_F(LoginProviderTest, TheFormRefusesANameOfMoreThanOneLineOrNoUtf8) {
  for (const std::string& login : {std::string("Mor\u2028wen"), std::string("Mor\u2029wen"),
                                   std::string("Mor\u0085wen"), std::string("Mor\xffwen")}) {
    const FormReply reply = SignInFrom("127.0.0.1", login, "a-long-secret");
    EXPECT_EQ(reply.status, 400) << login;
    EXPECT_FALSE(reply.token) << login;
  }
  EXPECT_TRUE(SignInFrom("127.0.0.1", "Ωμέγα", "a-long-secret").token);
}

TEST_F(LoginProviderTest, ANameSignsInOnlyWithItsSecretAndAnUnservedSignInNamesNoOne) {
  const std::string victim = SignIn("Morwen");
  ASSERT_FALSE(victim.empty());
  StartDevice("phone");
  Wait(Authenticate());
  auto linked = Accounts().LinkFacebookToAccount(Main()->Id(), victim, false);
  Wait(linked);
  ASSERT_TRUE(linked->Success()) << linked->ErrorMessage();
  const std::filesystem::path store = _root / "server" / "server.sqlite";
  auto stored = [&] {
    Database db(store, DatabaseUse::Reads);
    return SnapshotOf(db);
  };
  auto login = [&](const std::string& body) {
    auto reply = Browser().Post("/api/v2/profile", {{"x-app-token", kAppToken}}, body, "application/json");
    return reply ? reply->status : -1;
  };

  // What the store keeps of wrong secrets is left out: it counts them (a test below holds it).
  auto snapshot = [&] {
    StoreSnapshot kept = stored();
    kept.erase("provider_wrong_secrets");
    return kept;
  };
  const StoreSnapshot before = snapshot();
  for (const std::string& guess : {std::string("guessed secret"), std::string(), std::string("short")}) {
    const httplib::Params form = {
        {"login", "Morwen"}, {"secret", guess}, {"redirect_uri", kRedirect}, {"state", "s"}};
    auto reply = Browser().Post("/oauth/authorize", form);
    ASSERT_TRUE(reply);
    EXPECT_GE(reply->status, 400) << guess;
    EXPECT_FALSE(reply->has_header("Location")) << guess;
  }
  // A name kept before names had secrets signs in no more.
  {
    Database db(store);
    db.Prepare("INSERT INTO provider_users (id, login, created_at) VALUES ('old-user', 'Earlier', '')").Run();
  }
  const StoreSnapshot withEarlier = snapshot();
  EXPECT_TRUE(ProviderToken("Earlier").empty());
  EXPECT_EQ(StoreDifference(withEarlier, snapshot()), "");
  {
    Database db(store);
    db.Prepare("DELETE FROM provider_users WHERE id = 'old-user'").Run();
  }
  EXPECT_EQ(StoreDifference(before, snapshot()), "");
  EXPECT_FALSE(SignIn("Morwen").empty()) << "the name's own secret still signs in";

  // With no sign-in served, the page's tokens name no one to the backend.
  const std::string token = SignIn("Morwen");
  EXPECT_EQ(login(R"({"facebook_token":")" + token + R"("})"), 200) << "served, the token logs in";
  StopServer();
  _signIns = {"vkontakte"};
  StartServer();
  const StoreSnapshot unserved = snapshot();
  EXPECT_EQ(login(R"({"facebook_token":")" + token + R"("})"), 400);
  EXPECT_EQ(login(R"({"access_token":")" + token + R"(","provider":"facebook"})"), 400);
  EXPECT_EQ(login(R"({"access_token":")" + token + R"(","provider":"discord"})"), 400);
  EXPECT_EQ(StoreDifference(unserved, snapshot()), "");
  EXPECT_EQ(login(R"({"access_token":")" + token + R"(","provider":"vkontakte"})"), 200)
      << "the sign-in served is taken";
}

// Wrong secrets are bounded per name and per client address: past the name's five its right secret is
// refused too, from any address, until the lock-out ends. An address past its twenty over many names
// locks each name it then guesses wrong at once, and no other: a stranger guessing at names of his own
// never locks out an honest player behind the same address. Every loopback address is the one
// machine's, so the guesses from all of them count together.
TEST_F(LoginProviderTest, WrongSecretsPastTheBoundLockTheGuessedNameOutForAWhile) {
  const std::vector<std::string> names = {"Morwen", "Elwing", "Idril", "Nienor", "Aredhel", "Finduilas"};
  for (const std::string& name : names) ASSERT_FALSE(SignIn(name).empty()) << name;

  // Five wrong secrets for one name from one address; the sixth try, with the right one, is refused.
  for (int i = 0; i < 5; ++i) {
    const FormReply guess = SignInFrom("127.0.0.2", "Morwen", "guess number " + std::to_string(i));
    EXPECT_EQ(guess.status, 403) << i;
    EXPECT_FALSE(guess.token);
  }
  for (const char* from : {"127.0.0.2", "127.0.0.3"}) {
    const FormReply locked = SignInFrom(from, "Morwen", SecretOf("Morwen"));
    EXPECT_EQ(locked.status, 429) << from;
    EXPECT_FALSE(locked.token) << "the right secret is refused while the name is locked out, from " << from;
  }
  EXPECT_TRUE(SignInFrom("127.0.0.1", "Elwing", SecretOf("Elwing")).token) << "another name is not affected";

  // A stranger on 127.0.0.4 sends 17 wrong secrets on six names of his own, three of each at most: with
  // the five of 127.0.0.2 the machine's come past its twenty.
  for (int n = 0; n < 6; ++n) ASSERT_FALSE(SignIn("Stranger" + std::to_string(n)).empty()) << n;
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(SignInFrom("127.0.0.4", "Stranger" + std::to_string(i % 6), "wrong one").status, 403) << i;
  EXPECT_TRUE(SignInFrom("127.0.0.4", "Idril", SecretOf("Idril")).token)
      << "an honest player behind the same address signs in with his right secret";
  // Past its bound the address locks what it guesses wrong at once: one wrong secret for Nienor.
  EXPECT_EQ(SignInFrom("127.0.0.4", "Nienor", "wrong one").status, 403);
  EXPECT_EQ(SignInFrom("127.0.0.5", "Nienor", SecretOf("Nienor")).status, 429)
      << "the name the address guessed past its bound is locked out";
  EXPECT_TRUE(SignInFrom("127.0.0.4", "Aredhel", SecretOf("Aredhel")).token) << "a name it did not guess";

  // The lock-outs end: the right secret signs in again, where a wrong one had not counted meanwhile.
  _clock.Advance(generic::TimeSpan::FromMinutes(15) + generic::TimeSpan::FromSeconds(1));
  EXPECT_TRUE(SignInFrom("127.0.0.2", "Morwen", SecretOf("Morwen")).token);
  EXPECT_TRUE(SignInFrom("127.0.0.4", "Nienor", SecretOf("Nienor")).token);
}

// A name that signed in from the address a day before, and came back within the week, keeps its own
// count of five wrong secrets whatever a stranger behind the same address has sent: an honest player's
// typo after a stranger's twenty wrong secrets on names of his own costs him nothing, and his right
// secret is taken. A name made today has no such standing and is locked at its first wrong secret once
// the address is past its bound; and a name of standing is locked, by anyone, by its own five.
TEST_F(LoginProviderTest, AStrangersGuessesLockNoNameOfStandingBehindHisAddress) {
  ASSERT_FALSE(SignIn("Morwen").empty());
  _clock.Advance(generic::TimeSpan::FromHours(25));
  for (int n = 0; n < 5; ++n) ASSERT_FALSE(SignIn("Stranger" + std::to_string(n)).empty()) << n;
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(SignInFrom("127.0.0.4", "Stranger" + std::to_string(i % 5), "wrong one").status, 403) << i;

  EXPECT_EQ(SignInFrom("127.0.0.2", "Morwen", "a typo of mine").status, 403);
  EXPECT_TRUE(SignInFrom("127.0.0.2", "Morwen", SecretOf("Morwen")).token)
      << "the honest player's right secret after his typo";

  ASSERT_FALSE(SignIn("Newcomer").empty());
  EXPECT_EQ(SignInFrom("127.0.0.4", "Newcomer", "wrong one").status, 403);
  EXPECT_EQ(SignInFrom("127.0.0.2", "Newcomer", SecretOf("Newcomer")).status, 429)
      << "a name made today is locked at its first wrong secret past the address's bound";

  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(SignInFrom("127.0.0.4", "Morwen", "guess number " + std::to_string(i)).status, 403) << i;
  EXPECT_TRUE(SignInFrom("127.0.0.2", "Morwen", SecretOf("Morwen")).token) << "four of her own lock her not";
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(SignInFrom("127.0.0.4", "Morwen", "guess number " + std::to_string(i)).status, 403) << i;
  EXPECT_EQ(SignInFrom("127.0.0.2", "Morwen", SecretOf("Morwen")).status, 429) << "her own five lock her";
}

// A stranger's sign-ins keep a token each, and his wrong secrets a count of each name guessed and of
// his address; once the tokens' hour and the counts' window have passed, the sign-ins after them remove
// those rows, while a name locked now keeps its lock.
TEST_F(LoginProviderTest, TokensAndCountsThatRememberNothingAreRemovedAndALockStays) {
  const auto rows = [&](const char* table) {
    Database db(_root / "server" / "server.sqlite", DatabaseUse::Reads);
    auto count = db.Prepare(std::string("SELECT COUNT(*) FROM ") + table);
    count.Step();
    return count.Int(0);
  };
  for (int i = 0; i < 40; ++i) {
    const std::string name = "Stranger" + std::to_string(i);
    ASSERT_TRUE(SignInFrom("127.0.0.4", name, SecretOf(name)).token) << i;
    ASSERT_EQ(SignInFrom("127.0.0.4", name, "wrong one").status, 403) << i;
  }
  EXPECT_EQ(rows("provider_tokens"), 40);
  EXPECT_EQ(rows("provider_wrong_secrets"), 41);
  _clock.Advance(generic::TimeSpan::FromMinutes(61));
  ASSERT_TRUE(SignInFrom("127.0.0.2", "Morwen", SecretOf("Morwen")).token);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(SignInFrom("127.0.0.4", "Morwen", "guess number " + std::to_string(i)).status, 403) << i;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(SignInFrom("127.0.0.2", "Elwing", SecretOf("Elwing")).token) << i;
  EXPECT_EQ(rows("provider_tokens"), 11) << "the tokens of the hour before stay";
  EXPECT_EQ(rows("provider_wrong_secrets"), 2) << "Morwen's lock and the address's count of it, and no more";
  EXPECT_EQ(SignInFrom("127.0.0.2", "Morwen", SecretOf("Morwen")).status, 429) << "a lock that still refuses";
}

// A stranger signing in name after new name from one address grows the store no further than his
// address's rate: past 300 sign-ins in ten minutes he is refused 429 with no token and nothing kept,
// from every loopback address of the machine alike.
TEST_F(LoginProviderTest, SignInsPastTheAddresssRateAreRefusedAndKeepNothing) {
  for (int i = 0; i < 300; ++i)
    ASSERT_TRUE(SignInFrom("127.0.0.6", "Newcomer" + std::to_string(i), "a secret of mine").token) << i;
  const auto snapshot = [&] {
    Database db(_root / "server" / "server.sqlite", DatabaseUse::Reads);
    return SnapshotOf(db);
  };
  const StoreSnapshot before = snapshot();
  const FormReply refused = SignInFrom("127.0.0.6", "Newcomer300", "a secret of mine");
  EXPECT_EQ(refused.status, 429);
  EXPECT_FALSE(refused.token);
  EXPECT_EQ(StoreDifference(before, snapshot()), "");
  const FormReply elsewhere = SignInFrom("127.0.0.7", "Newcomer300", "a secret of mine");
  EXPECT_EQ(elsewhere.status, 429) << "another loopback address";
  EXPECT_FALSE(elsewhere.token);
  EXPECT_EQ(StoreDifference(before, snapshot()), "");
}

// The address's share refills steadily: a newcomer on the machine, whose loopback addresses count as
// one, signs in seconds after a stranger spent the whole share, and the stranger is held to that pace.
TEST_F(LoginProviderTest, ANewcomerSignsInSecondsAfterAStrangerSpentTheAddresssShare) {
  for (int i = 0; i < 300; ++i)
    ASSERT_TRUE(SignInFrom("127.0.0.8", "Stranger" + std::to_string(i), "a secret of mine").token) << i;
  EXPECT_EQ(SignInFrom("127.0.0.1", "Honest", "an honest secret").status, 429);
  _clock.Advance(generic::TimeSpan::FromSeconds(2));
  EXPECT_TRUE(SignInFrom("127.0.0.1", "Honest", "an honest secret").token) << "one sign-in has come back";
  EXPECT_EQ(SignInFrom("127.0.0.8", "Stranger300", "a secret of mine").status, 429) << "and was taken";
}

TEST_F(LoginProviderTest, ASignInForAnotherAddressOrWithoutStateIsRefusedAndStoresNothing) {
  auto browser = Browser();
  for (const char* redirect : {"http://example.org/callback", "https://127.0.0.1:5123/callback"}) {
    const httplib::Params form = {{"login", "Morwen"}, {"redirect_uri", redirect}, {"state", "s"}};
    auto reply = browser.Post("/oauth/authorize", form);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 400) << redirect;
    EXPECT_FALSE(reply->has_header("Location")) << redirect;
    auto page = browser.Get((std::string("/oauth/authorize?state=s&redirect_uri=") + redirect).c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 400) << redirect;
  }
  const httplib::Params stateless = {{"login", "Morwen"}, {"redirect_uri", kRedirect}};
  auto reply = browser.Post("/oauth/authorize", stateless);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 400);
  const httplib::Params nameless = {{"login", "two\nlines"}, {"redirect_uri", kRedirect}, {"state", "s"}};
  reply = browser.Post("/oauth/authorize", nameless);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 400);
  EXPECT_FALSE(reply->has_header("Location"));
}

TEST_F(LoginProviderTest, AnExpiredLinkCodeAnswers410AndAWrongOne400) {
  StartDevice("desktop");
  Wait(Authenticate());
  auto code = Accounts().GetAccountLinkToken(Main()->Id());
  Wait(code);
  ASSERT_TRUE(code->Success()) << code->ErrorMessage();
  const std::string token = code->Result()->Token().value();
  StartDevice("laptop");
  Wait(Authenticate());
  _clock.Advance(generic::TimeSpan::FromMinutes(11));
  auto late = Accounts().LinkAccountWithToken(Main()->Id(), token, false);
  Wait(late);
  EXPECT_FALSE(late->Success());
  EXPECT_NE(late->ErrorMessage().find("(XELBackend:410/expired_link_token)"), std::string::npos)
      << late->ErrorMessage();
  auto wrong = Accounts().LinkAccountWithToken(Main()->Id(), std::string("nonsense"), false);
  Wait(wrong);
  EXPECT_NE(wrong->ErrorMessage().find("(XELBackend:400/invalid_link_token)"), std::string::npos)
      << wrong->ErrorMessage();
}

// An OAuth source's token links the page's user as an identity of that source, which the account then
// lists; another source is another identity; a code of the account itself names the account, and leaves
// its own sign-in as it was.
TEST_F(LoginProviderTest, AnOauthTokenLinksItsUserAsThatSourceAndAnOwnCodeNamesTheAccountItself) {
  StartDevice("phone");
  Wait(Authenticate());
  const ostrel::Guid phone = Main()->Id();
  auto linked =
      Accounts().LinkOauthToAccount(phone, "access_token=" + SignIn("Morwen") + "|provider=vkontakte", false);
  Wait(linked);
  ASSERT_TRUE(linked->Success()) << linked->ErrorMessage();
  EXPECT_EQ(linked->Result()->OtherAccount(), nullptr);
  const auto providers = ostrel::ProviderNames(*linked->Result()->Account());
  EXPECT_NE(std::find(providers.begin(), providers.end(), "vkontakte"), providers.end());

  StartDevice("laptop");
  Wait(Authenticate());
  const ostrel::Guid laptop = Main()->Id();
  auto same = Accounts().LinkOauthToAccount(
      laptop, "access_token=" + SignIn("Morwen") + "|provider=vkontakte", false);
  Wait(same);
  ASSERT_TRUE(same->Success()) << same->ErrorMessage();
  ASSERT_NE(same->Result()->OtherAccount(), nullptr);
  EXPECT_EQ(same->Result()->OtherAccount()->Id(), phone);
  auto otherSource =
      Accounts().LinkOauthToAccount(laptop, "access_token=" + SignIn("Morwen") + "|provider=discord", false);
  Wait(otherSource);
  ASSERT_TRUE(otherSource->Success()) << otherSource->ErrorMessage();
  EXPECT_EQ(otherSource->Result()->OtherAccount(), nullptr);
  for (const std::string& bad : {"access_token=" + SignIn("Morwen") + "|provider=unknown",
                                 std::string("access_token=forged|provider=discord")}) {
    auto refused = Accounts().LinkOauthToAccount(laptop, bad, false);
    Wait(refused);
    EXPECT_FALSE(refused->Success()) << bad;
  }

  auto code = Accounts().GetAccountLinkToken(laptop);
  Wait(code);
  ASSERT_TRUE(code->Success()) << code->ErrorMessage();
  auto own = Accounts().LinkAccountWithToken(laptop, code->Result()->Token().value(), false);
  Wait(own);
  ASSERT_TRUE(own->Success()) << own->ErrorMessage();
  ASSERT_NE(own->Result()->OtherAccount(), nullptr);
  EXPECT_EQ(own->Result()->OtherAccount()->Id(), laptop);
  auto again = Authenticate();
  Wait(again);
  EXPECT_TRUE(again->Success()) << "the account still signs in as before";
  EXPECT_EQ(Main()->Id(), laptop);
  ExpectNoSecretsLogged();
}

// The desktop's sign-in against the stand-in page: a browser of the test's own shows the page, signs in
// and follows the page back to the game's loopback listener, whose token then links the account.
class DesktopSignInTest : public LoginProviderTest {
 protected:
  void TearDown() override {
    ostrel::BrowserOpener() = {};
    LoginProviderTest::TearDown();
  }
  // A browser that signs in as `login` and goes where the page leads, with the state changed first when
  // `forgeState` is set.
  void UseBrowser(const std::string& login, bool forgeState = false) {
    ostrel::BrowserOpener() = [this, login, forgeState](const std::string& uri) {
      opened = uri;
      auto browser = Browser();
      const std::string redirect = QueryOf(uri, "redirect_uri");
      auto page = browser.Get(uri.substr(_server->BaseUrl().size()).c_str());
      ASSERT_TRUE(page);
      ASSERT_EQ(page->status, 200);
      const httplib::Params form = {{"login", login},
                                    {"secret", SecretOf(login)},
                                    {"redirect_uri", httplib::detail::decode_url(redirect, false)},
                                    {"state", QueryOf(uri, "state")}};
      auto signedIn = browser.Post("/oauth/authorize", form);
      ASSERT_TRUE(signedIn);
      ASSERT_EQ(signedIn->status, 302);
      std::string back = signedIn->get_header_value("Location");
      if (forgeState) back = back.substr(0, back.find("&state=")) + "&state=forged";
      const std::size_t path = back.find('/', std::string("http://").size());
      httplib::Client game(back.substr(0, path));
      auto answered = game.Get(back.substr(path).c_str());
      ASSERT_TRUE(answered);
      EXPECT_EQ(answered->status, 200);
      auto again = game.Get(back.substr(path).c_str());
      EXPECT_TRUE(!again || again->status != 200) << "the listener serves one request";
    };
  }
  std::shared_ptr<ostrel::ITaskOf<std::string>> SignIn() {
    return Accounts().LoginOauth(
        _server->BaseUrl() + "/oauth/authorize?response_type=token&client_id=gloomdelver", "/callback");
  }
  std::string opened;
};

TEST_F(DesktopSignInTest, TheBrowsersReturnBringsTheTokenThatLinksTheAccount) {
  StartDevice("desktop");
  Wait(Authenticate());
  UseBrowser("Morwen");
  auto login = SignIn();
  Wait(login);
  ASSERT_TRUE(login->Success()) << login->ErrorMessage();
  EXPECT_EQ(QueryOf(opened, "redirect_uri").rfind("http%3A%2F%2F127.0.0.1%3A", 0), 0U) << opened;
  const std::string redirect = httplib::detail::decode_url(QueryOf(opened, "redirect_uri"), false);
  const std::string port = redirect.substr(std::string("http://127.0.0.1:").size(), redirect.rfind('/') - 17);
  EXPECT_EQ(QueryOf(opened, "state").rfind(port, 0), 0U) << "the state begins with the listener's port";
  EXPECT_EQ(QueryOf(opened, "state").size(), port.size() + 32U) << "and goes on with a random part";
  ASSERT_FALSE(login->Result().empty());
  EXPECT_FALSE(ProviderUser(login->Result()).empty());
  auto linked = Accounts().LinkFacebookToAccount(Main()->Id(), login->Result(), false);
  Wait(linked);
  ASSERT_TRUE(linked->Success()) << linked->ErrorMessage();
  EXPECT_FALSE(_log->Contains(login->Result())) << "the token was logged";
  EXPECT_FALSE(_log->Contains(QueryOf(opened, "state"))) << "the address the browser came back to was logged";
  EXPECT_FALSE(_log->Contains("/callback")) << "the address the browser came back to was logged";
}

TEST_F(DesktopSignInTest, AnAnswerWithoutTheSignInsStateBringsNoToken) {
  StartDevice("desktop");
  Wait(Authenticate());
  UseBrowser("Morwen", true);
  auto login = SignIn();
  Wait(login);
  EXPECT_FALSE(login->Success());
  EXPECT_TRUE(login->Result().empty());
}

}  // namespace
}  // namespace orvik::local_server::testing
