/*
 * Runs the SDK's account calls against a local backend and checks each result from both sides:
 * what the device now holds, and which requests the log counted. A test starts a named device,
 * authenticates it, and then works through the main account. Starting the same name again stands
 * for a restart over the same stored preferences, while another name is a different device. Log
 * counts run on across starts within a test, so an expected count covers all that the test has
 * done so far. Tasks must be waited for before their result or the main account is read.
 */
#include "backend_fixture.h"
#include "backend_sdk/standalone/credentials.h"
#include "platform/storage/key_store.h"

namespace orvik::local_server::testing {
namespace {

using ostrel::AccountManager;
using ostrel::DeviceCredentials;

// Unseals the stored credentials record under the same key name it is stored by and returns its
// "pass" field, or an empty string if there is none. The checks are EXPECT because ASSERT cannot
// be used in a function that returns a value; callers therefore test for an empty password
// themselves.
std::string StoredDevicePassword(platform::Preferences& preferences) {
  std::string sealed = preferences.GetString(DeviceCredentials::CredentialsKey);
  EXPECT_TRUE(platform::KeyStore::IsSealed(sealed)) << "the device password is stored in the clear";
  auto record = platform::KeyStore::Shared()->Unseal(sealed, DeviceCredentials::CredentialsKey);
  EXPECT_TRUE(record.has_value());
  // A record that failed to unseal is parsed as "{}", which has no "pass", so the branch that
  // dereferences the record is not reached.
  return generic::ParseJson(record.value_or("{}"))["pass"].IsString()
             ? generic::ParseJson(*record)["pass"].AsString()
             : std::string();
}

TEST_F(BackendTest, DeviceRegistersAndComesBackAsTheSameAccountAfterAKill) {
  StartDevice("phone");
  // Checked before Authenticate, so the account already exists on the device before its login has
  // been waited for.
  EXPECT_TRUE(ostrel::SdkStub::Instance().AccountJustCreated());
  auto task = Authenticate();
  Wait(task);
  ASSERT_TRUE(task->Success()) << task->ErrorMessage();
  ostrel::Guid account = Main()->Id();
  EXPECT_FALSE(account.IsEmpty());
  EXPECT_TRUE(ostrel::SdkStub::Instance().DeviceId().has_value());
  std::string password = StoredDevicePassword(*_preferences);
  EXPECT_FALSE(password.empty());
  // Requests still queued could log after the task is done; the queue is drained first so that the
  // search covers them too.
  RunUntil([&] { return ostrel::MessageQueue::Instance().Idle(); });
  ExpectNoSecretsLogged();
  EXPECT_FALSE(_log->Contains(password)) << "the device password was logged";

  // Killed: the next start reads the stored account and its token, and needs no login.
  StartDevice("phone");
  EXPECT_FALSE(ostrel::SdkStub::Instance().AccountJustCreated());
  EXPECT_EQ(Main()->Id(), account);
  // The baseline for the check below: an unchanged count means that the stored token was enough.
  int logins = _log->Count("POST /api/v2/profile 200");
  auto again = Authenticate();
  Wait(again);
  ASSERT_TRUE(again->Success()) << again->ErrorMessage();
  EXPECT_EQ(Main()->Id(), account);
  EXPECT_EQ(_log->Count("POST /api/v2/profile 200"), logins);

  // Without the stored account record, the device credentials log in again as the same account.
  _preferences->DeleteKey(ostrel::Account::GetAccountKey(account));
  ASSERT_TRUE(_preferences->Save().Ok());
  StartDevice("phone");
  auto third = Authenticate();
  Wait(third);
  ASSERT_TRUE(third->Success()) << third->ErrorMessage();
  EXPECT_EQ(Main()->Id(), account);
  // One registration over three starts: the last login used the stored device credentials and
  // created no second account.
  EXPECT_EQ(_log->Count("POST /api/v2/profile/register"), 1);
}

// Every log at its most talkative, the HTTP client's included, over a register, a token refresh after
// a 401 and a link token: no token or password of the device or the account shows anywhere.
TEST_F(BackendTest, NoTokenOrPasswordReachesALogEvenAtTheMostVerboseLevel) {
  // Set before the device starts, so that the registration is logged at this level as well.
  _http.SetLogLevel(platform::HttpLogLevel::Verbose);
  StartDevice("phone");
  Wait(Authenticate());
  ASSERT_NE(Main(), nullptr);
  // The first token has to be collected here, because the refresh below replaces it; the new one
  // is added after it.
  std::vector<std::string> secrets = {kAppToken, StoredDevicePassword(*_preferences),
                                      Main()->AuthToken().value()};
  secrets.push_back(ostrel::SdkStub::Instance().DeviceId().value().ToString());

  _clock.Advance(generic::TimeSpan::FromHours(25));
  auto refresh = Accounts().RefreshAccount(Main()->Id());
  Wait(refresh);
  ASSERT_TRUE(refresh->Success()) << refresh->ErrorMessage();
  EXPECT_EQ(_log->Count("GET /api/v2/profile 401"), 1) << "the refresh went through the 401 path";
  secrets.push_back(Main()->AuthToken().value());
  auto code = Accounts().GetAccountLinkToken(Main()->Id());
  Wait(code);
  ASSERT_TRUE(code->Success()) << code->ErrorMessage();
  secrets.push_back(code->Result()->Token().value());
  RunUntil([&] { return ostrel::MessageQueue::Instance().Idle(); });

  // Shows that headers really were logged and masked; without such lines, finding no secret below
  // would prove little.
  EXPECT_TRUE(_log->Contains("X-AUTH-TOKEN: ***")) << "the requests were described with their headers";
  for (const std::string& secret : secrets) {
    // Searching for an empty string would say nothing about the log, so a secret that was never
    // obtained stops the test.
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(_log->Find(secret), std::nullopt) << "a secret was logged";
  }
}

TEST_F(BackendTest, AnExpiredTokenIsRefreshedOnceAndTheCallGoesThrough) {
  StartDevice("phone");
  auto login = Authenticate();
  Wait(login);
  ASSERT_TRUE(login->Success());
  auto oldToken = Main()->AuthToken();

  _clock.Advance(generic::TimeSpan::FromHours(25));
  auto refresh = Accounts().RefreshAccount(Main()->Id());
  Wait(refresh);
  ASSERT_TRUE(refresh->Success()) << refresh->ErrorMessage();
  // One 401 and one 200 are the expired call and its single repeat. With one registration in
  // total, the new token came from logging in, not from a new device.
  EXPECT_EQ(_log->Count("GET /api/v2/profile 401"), 1);
  EXPECT_EQ(_log->Count("GET /api/v2/profile 200"), 1);
  EXPECT_NE(Main()->AuthToken(), oldToken);
  EXPECT_EQ(_log->Count("POST /api/v2/profile/register"), 1) << "the device registered again";
  ExpectNoSecretsLogged();
}

TEST_F(BackendTest, AWrongTokenIsRefused) {
  StartDevice("phone");
  Wait(Authenticate());
  struct Case {
    const char* appToken;
    const char* authToken;
    int status;
  };
  // The forged token gives 401 with the right app token but 403 with a wrong one, so the app token
  // decides first. An empty account token is refused just like a forged one.
  for (const Case& c :
       {Case{kAppToken, "forged", 401}, Case{"wrong-app", "forged", 403}, Case{kAppToken, "", 401}}) {
    platform::HttpRequest request;
    request.url = _server->BaseUrl() + "/api/v2/profile";
    request.headers.Set("X-APP-TOKEN", c.appToken);
    request.headers.Set("X-AUTH-TOKEN", c.authToken);
    // Sent directly and not through the SDK, so no token refresh hides the status.
    platform::HttpResult result = platform::HttpClient::SendBlocking(request);
    EXPECT_EQ(result.status, c.status) << c.appToken << " / " << c.authToken;
  }
  // The real token is accepted on the same route.
  platform::HttpRequest good;
  good.url = _server->BaseUrl() + "/api/v2/profile";
  good.headers.Set("X-APP-TOKEN", kAppToken);
  good.headers.Set("X-AUTH-TOKEN", Main()->AuthToken().value());
  EXPECT_EQ(platform::HttpClient::SendBlocking(good).status, 200);
}

TEST_F(BackendTest, AForgedDevicePasswordMakesTheDeviceRegisterAgain) {
  StartDevice("phone");
  Wait(Authenticate());
  ostrel::Guid account = Main()->Id();
  // An older install's record: right id, wrong password; and the account's token is gone.
  auto device = ostrel::SdkStub::Instance().DeviceId().value();
  DeviceCredentials forged;
  forged.Set(device, std::string("not-the-password"));
  ASSERT_TRUE(DeviceCredentials::SaveCredentials(forged));
  // Both the account record and the main account id go; with them in place the next start could
  // use the stored token and never try the forged password.
  _preferences->DeleteKey(ostrel::Account::GetAccountKey(account));
  _preferences->DeleteKey(AccountManager::MainAccountIdKey);
  ASSERT_TRUE(_preferences->Save().Ok());

  StartDevice("phone");
  auto task = Authenticate();
  Wait(task);
  ASSERT_TRUE(task->Success()) << task->ErrorMessage();
  EXPECT_EQ(_log->Count("POST /api/v2/profile 400"), 1);
  EXPECT_TRUE(_log->Contains("Credentials is corrupt"));
  // The first start registered once; the login refused with 400 led to the second.
  EXPECT_EQ(_log->Count("POST /api/v2/profile/register"), 2);
  // A new device identity is a new account on the backend.
  EXPECT_NE(Main()->Id(), account);
}

TEST_F(BackendTest, AnotherDeviceJoinsAnAccountThroughALinkToken) {
  StartDevice("desktop");
  Wait(Authenticate());
  ostrel::Guid first = Main()->Id();
  auto code = Accounts().GetAccountLinkToken(first);
  Wait(code);
  ASSERT_TRUE(code->Success()) << code->ErrorMessage();
  std::string linkToken = code->Result()->Token().value();

  // From here Main() and Accounts() act for the laptop, which is why the desktop's account id and
  // link token were kept in locals.
  StartDevice("laptop");
  Wait(Authenticate());
  ostrel::Guid second = Main()->Id();
  ASSERT_NE(first, second);

  auto linked = Accounts().LinkAccountWithToken(second, linkToken, false);
  Wait(linked);
  ASSERT_TRUE(linked->Success()) << linked->ErrorMessage();
  ASSERT_NE(linked->Result()->OtherAccount(), nullptr);
  EXPECT_EQ(linked->Result()->OtherAccount()->Id(), first);
  EXPECT_EQ(Main()->Id(), second) << "the main account changes only with the device";
  EXPECT_FALSE(_log->Contains(linkToken)) << "the link token was logged";

  // Without force, the device stays where it is and the other owner is reported.
  auto tried = Accounts().LinkDeviceToAccount(first, false);
  Wait(tried);
  ASSERT_TRUE(tried->Success()) << tried->ErrorMessage();
  ASSERT_NE(tried->Result()->OtherAccount(), nullptr);
  EXPECT_EQ(tried->Result()->OtherAccount()->Id(), second);
  EXPECT_EQ(Main()->Id(), second);

  // The same call as before with force set: only now does the main account change from second to
  // first.
  auto moved = Accounts().LinkDeviceToAccount(first, true);
  Wait(moved);
  ASSERT_TRUE(moved->Success()) << moved->ErrorMessage();
  EXPECT_EQ(Main()->Id(), first);
  RunUntil([&] { return ostrel::MessageQueue::Instance().Idle(); });

  // The laptop plays as the first account from now on, also after a restart and a fresh login.
  StartDevice("laptop");
  EXPECT_EQ(Main()->Id(), first);
  // Without its token the device must log in again, so the check after it shows that the backend,
  // and not just the local record, ties the laptop to the first account.
  Main()->ResetAuthToken();
  auto login = Authenticate();
  Wait(login);
  ASSERT_TRUE(login->Success()) << login->ErrorMessage();
  EXPECT_EQ(Main()->Id(), first);

  // A link token works once.
  auto reused = Accounts().LinkAccountWithToken(first, linkToken, false);
  Wait(reused);
  EXPECT_FALSE(reused->Success());
  // The error code is matched because a bare failure could have another cause, such as a lost
  // connection.
  EXPECT_NE(reused->ErrorMessage().find("(XELBackend:400/invalid_link_token)"), std::string::npos)
      << reused->ErrorMessage();
  ExpectNoSecretsLogged();
}

TEST_F(BackendTest, SocialIdentityAndMetadata) {
  StartDevice("phone");
  Wait(Authenticate());
  const std::string token = ProviderToken("Morwen");
  // The user id is taken from the same token that is linked below, so the later lookup asks for
  // exactly the linked identity.
  const std::string user = ProviderUser(token);
  ASSERT_FALSE(user.empty());
  auto facebook = Accounts().LinkFacebookToAccount(Main()->Id(), token, false);
  Wait(facebook);
  ASSERT_TRUE(facebook->Success()) << facebook->ErrorMessage();
  auto providers = ostrel::ProviderNames(*Main());
  EXPECT_NE(std::find(providers.begin(), providers.end(), "facebook"), providers.end());

  // Both lookups are started before either is waited for; the second asks for an id this test has
  // not linked, so an answer of "exists" to everything would fail.
  auto exists = Accounts().CheckSocialExists(user, "facebook");
  auto missing = Accounts().CheckSocialExists("fb-user-78", "facebook");
  Wait(exists);
  Wait(missing);
  EXPECT_TRUE(exists->Result()->Exists());
  EXPECT_FALSE(missing->Result()->Exists());

  auto renamed = Accounts().UpdateAccountMetadata(Main()->Id(), {{"username", generic::Json("Morwen")}});
  Wait(renamed);
  ASSERT_TRUE(renamed->Success()) << renamed->ErrorMessage();
  // Compared as an optional, so a missing name fails the check like a wrong one.
  EXPECT_EQ(Main()->Name(), std::optional<std::string>("Morwen"));
}

}  // namespace
}  // namespace orvik::local_server::testing
