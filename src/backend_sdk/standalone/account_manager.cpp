/*
 * Runs logins, account links, profile calls and OAuth sign-ins as coroutines whose results reach
 * the caller through a callback or a task. A flow that receives a profile merges it into the
 * account storage and goes on with the object the storage returns, which may be another than the
 * one it began with. The main account is held in memory and its id in the preferences; a login or
 * device link that changes one changes the other too. Flows hold the manager as a plain pointer,
 * so it must outlive them.
 */
#include "backend_sdk/standalone/account_manager.h"

#include <chrono>
#include <exception>
#include <random>

#include "backend_sdk/core/event_listener.h"
#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/config.h"
#include "backend_sdk/standalone/credentials.h"
#include "backend_sdk/standalone/http_request_helper.h"
#include "backend_sdk/standalone/oauth_loopback.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "backend_sdk/standalone/users.h"
#include "generic/routines/instructions.h"
#include "platform/storage/preferences.h"

namespace ostrel {

using orvik::generic::Json;
using orvik::generic::Steps;

namespace {

// Gets an auth token for the account and calls the callback once, with the token or with an error
// text. Without a held token it makes the credentials ready, posts them to the auth URL and stores
// the profile that comes back. The arguments are taken by value because the coroutine goes on
// after its caller has returned.
Steps TokenFlow(AccountManager* self, std::shared_ptr<Account> account,
                AccountManager::TokenCallback callback) {
  // A token already held is handed out as it is, with no request and no look at the credentials.
  if (auto token = account->AuthToken()) {
    callback(token, {});
    co_return;
  }
  // Allows one retry, thus at most two login requests: the first 400 lowers this to 0, and a
  // second 400 is reported as an error.
  int attemptsLeft = 1;
  while (true) {
    std::shared_ptr<ICredentials> credentials = account->Credentials();
    if (!credentials) {
      callback(std::nullopt, "The account has no credentials to log in with");
      co_return;
    }
    if (!credentials->IsValid()) {
      Log::Debug("Request credentials");
      // Shared with the callback, so that it stays valid even if this flow is dropped before the
      // answer comes. It starts as false, so an update that ends without calling back counts as a
      // failure.
      auto outcome = std::make_shared<std::pair<bool, std::optional<std::string>>>(false, std::nullopt);
      co_yield credentials->Update(account->Id(), [outcome](bool success, std::optional<std::string> error) {
        *outcome = {success, std::move(error)};
      });
      if (!outcome->first) {
        callback(std::nullopt, outcome->second.value_or("The credentials could not be made ready"));
        co_return;
      }
    }
    Json params = Json::MakeObject();
    credentials->SetupCredentialsInRequestParams(params);
    Log::Debug("Request auth token");
    auto reply = std::make_shared<HttpResponse>();
    co_yield HttpRequestHelper::SendRequestNoAuth(
        HttpRequestHelper::HttpPost(Config::AuthTokenUrl(), params),
        [reply](const HttpResponse& response) { *reply = response; });
    HttpDictionaryResponse json(*reply);
    // A reply that succeeds with an empty dictionary is turned into a failure here, so the code
    // below can rely on a profile with entries.
    if (json.success && json.dictionary.Size() == 0) {
      json.success = false;
      json.error = "Data is empty";
    }
    if (json.success) {
      const Json& profile = json.dictionary;
      // Null when the entry is missing or is not a string, so both cases end in the same error
      // below.
      const std::string* token = profile["authentication_token"].IfString();
      std::optional<Guid> uid;
      if (const std::string* text = profile["uid"].IfString()) uid = Guid::TryParse(*text);
      // A reply without a token or id would leave an account that can't log in: nothing is kept.
      if (token == nullptr || token->empty()) {
        Log::Error("Missing entry: authentication_token");
        callback(std::nullopt, "The login reply carries no authentication token");
        co_return;
      }
      if (!uid || uid->IsEmpty()) {
        callback(std::nullopt, "The login reply carries no account id");
        co_return;
      }
      // Compares objects rather than ids, since the server's id may differ from the one the
      // account has now.
      bool wasMain = account == self->MainDeviceAccount();
      // Taken out before the id changes: if the server's id is already listed, Update below
      // returns that listed object, and leaving this one in would give two objects for one id.
      self->Storage().Remove(account);
      account->UpdateId(*uid);
      account->Update(json.dictionary, self->UserProvider()(json.dictionary), true);
      std::shared_ptr<Account> stored = self->Storage().Update(account);
      // The object listed earlier lives on in place of this one and needs the credentials that
      // have just logged in.
      if (stored != account) stored->SetCredentials(account->Credentials());
      stored->Save();
      // The main account in memory and the saved id move together, so that the next start looks
      // for this account.
      if (wasMain) {
        self->SetMainAccount(stored);
        self->SaveMainAccountId(stored->Id());
      }
      callback(stored->AuthToken(), {});
      co_return;
    }
    // Status 400 is read as rejected credentials. They are invalidated and the loop starts over,
    // which renews them if IsValid then says no; other errors end the flow at once.
    if (reply->statusCode == 400 && attemptsLeft > 0) {
      Log::Info("Credentials is corrupt");
      credentials->Invalidate();
      --attemptsLeft;
      continue;
    }
    callback(std::nullopt, json.error);
    co_return;
  }
}

// Links credentials to an account. The reply's current profile updates the account itself; a
// linked profile, if there is one, names a second account, which is stored with the credentials
// used for the link. The task is finished on each path, with the linked account or with an error
// text.
Steps LinkFlow(AccountManager* self, std::shared_ptr<Account> account,
               std::shared_ptr<ICredentials> credentials, bool force, bool deviceLink,
               std::shared_ptr<AsyncTask<std::shared_ptr<ILinkAccountResult>>> task) {
  Json params = Json::MakeObject();
  credentials->SetupCredentialsInRequestParams(params);
  // Without force no strategy is sent, and the choice is left to the backend.
  if (force) params.Set("strategy", "relink");
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequest(HttpRequestHelper::HttpPost(Config::AccountLinkUrl(), params),
                                          account,
                                          [reply](const HttpResponse& response) { *reply = response; });
  HttpDictionaryResponse json(*reply);
  if (!json.success) {
    task->FinishUnsuccessfully(json.error);
    co_return;
  }
  const Json& linkReply = json.dictionary;
  const Json& current = linkReply["current_profile"];
  // Checked before the account is updated, so a reply without this profile leaves the stored
  // accounts untouched.
  if (!current.IsObject()) {
    task->FinishUnsuccessfully("The link reply carries no current profile");
    co_return;
  }
  account->Update(current, self->UserProvider()(current), false);
  std::shared_ptr<Account> linkedAccount = self->Storage().Update(account);
  linkedAccount->Save();
  std::shared_ptr<Account> otherAccount;
  const Json& linked = linkReply["linked_profile"];
  if (linked.IsObject()) {
    auto other = std::make_shared<Account>(linked, self->UserProvider()(linked));
    // A link that names the account itself (its own link code) only reports it: the stored account
    // and its credentials stay as they are.
    if (other->Id() == linkedAccount->Id()) {
      task->FinishSuccessfully(std::make_shared<LinkAccountResult>(
          linkedAccount, JsonUtils::GetOptString(json.dictionary, "preferred_currency"), other));
      co_return;
    }
    other = self->Storage().Update(other);
    // The credentials go to the listed object after Update, because it may be an older one that
    // has none or different ones.
    other->SetCredentials(credentials);
    other->Save();
    otherAccount = other;
  }
  // For a device link the main account moves if the backend named no other account or if the link
  // was forced. With force false and a second account in the reply, the main account stays and the
  // caller finds the second one in the result.
  if (deviceLink && (force || !otherAccount)) {
    self->SetMainAccount(linkedAccount);
    linkedAccount->SetCredentials(self->Device());
    self->SaveMainAccountId(linkedAccount->Id());
  }
  // The last argument is null when the reply had no linked profile.
  task->FinishSuccessfully(std::make_shared<LinkAccountResult>(
      linkedAccount, JsonUtils::GetOptString(json.dictionary, "preferred_currency"), otherAccount));
}

// Sends a request on behalf of the account and takes the reply as its new profile; refreshing and
// metadata updates both run through it.
Steps ProfileFlow(AccountManager* self, std::shared_ptr<Account> account,
                  std::shared_ptr<IHttpRequest> request, std::shared_ptr<AsyncTask<AccountPtr>> task) {
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequest(std::move(request), account,
                                          [reply](const HttpResponse& response) { *reply = response; });
  HttpDictionaryResponse json(*reply);
  // On failure the flow ends before it updates the account or its record.
  if (!json.success) {
    task->FinishUnsuccessfully(json.error);
    co_return;
  }
  account->Update(json.dictionary, self->UserProvider()(json.dictionary), false);
  auto stored = self->Storage().Update(account);
  stored->Save();
  task->FinishSuccessfully(stored);
}

// Asks for a link token with the account's login and passes on its text and expiry date; nothing
// is stored.
Steps LinkTokenFlow(std::shared_ptr<Account> account,
                    std::shared_ptr<AsyncTask<std::shared_ptr<IGetLinkTokenResult>>> task) {
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequest(HttpRequestHelper::HttpGet(Config::AccountLinkTokenUrl()), account,
                                          [reply](const HttpResponse& response) { *reply = response; });
  HttpDictionaryResponse json(*reply);
  if (!json.success) {
    task->FinishUnsuccessfully(json.error);
    co_return;
  }
  task->FinishSuccessfully(std::make_shared<GetLinkTokenResult>(
      JsonUtils::GetString(json.dictionary, "token"), JsonUtils::GetDate(json.dictionary, "expiring_at")));
}

// Needs no login. The strings are taken by value so that they live in the coroutine's frame.
Steps SocialFlow(std::string uid, std::string provider,
                 std::shared_ptr<AsyncTask<std::shared_ptr<ICheckSocialExistsResult>>> task) {
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequestNoAuth(
      HttpRequestHelper::HttpGet(Config::SocialIdentityUrl(), {{"uid", uid}, {"provider", provider}}),
      [reply](const HttpResponse& response) { *reply = response; });
  HttpDictionaryResponse json(*reply);
  if (!json.success) {
    task->FinishUnsuccessfully(json.error);
    co_return;
  }
  // A reply without "exists" counts as false.
  task->FinishSuccessfully(
      std::make_shared<CheckSocialExistsResult>(JsonUtils::GetOptBool(json.dictionary, "exists", false)));
}

}  // namespace

// Loads the main account and announces its id. The user provider is built before the storage that
// copies it, so the class has to declare them in that order. Preferences must be reachable through
// SdkStub by now, as the main account id and its record are read from there. The cache and the
// avatars manager may be null; when given, they must outlive the provider and its queued actions.
AccountManager::AccountManager(std::shared_ptr<DeviceCredentials> deviceCredentials, IEventListener* listener,
                               UsersCache* usersCache, IUsersAvatarsManager* avatars)
    : _userProvider([usersCache, avatars](const Json& json) {
        auto user = User::FromJson(json);
        if (usersCache) usersCache->AddUser(user);
        if (avatars) {
          // The registration is queued instead of run inside whichever flow is reading JSON; id,
          // URL and date are copied into the action.
          MessageQueue::Instance().PostAction(
              [avatars, id = user->Id(), url = user->AvatarURL(), at = user->AvatarTimestamp()] {
                avatars->RegisterLocalUserAvatarUrl(id, url, at);
              });
        }
        return user;
      }),
      _storage(_userProvider),
      _deviceCredentials(std::move(deviceCredentials)),
      _listener(listener) {
  Log::Verbose("[AccountManager] Start");
  _mainAccount = _storage.Get(LoadMainAccountId());
  // No saved id or no loadable record: the device starts with a random id, which a successful
  // login replaces with the server's. This account is not in the storage yet.
  if (!_mainAccount) _mainAccount = std::make_shared<Account>(Guid::Random(), std::make_shared<User>());
  // The saved record holds no credentials, so they are set at each start.
  _mainAccount->SetCredentials(_deviceCredentials);
  if (_listener) {
    Guid id = _mainAccount->Id();
    IEventListener* listenerCopy = _listener;
    // Queued, so the listener is not called from inside the constructor; the pointer must stay
    // valid until the action has run.
    MessageQueue::Instance().PostAction([listenerCopy, id] { listenerCopy->OnAccountIdChanged(id); });
  }
  Log::Debug("Main account: " + _mainAccount->Id().ToString());
}

bool AccountManager::IsAuthenticated() { return _mainAccount->AuthToken().has_value(); }

// Looks at the main account first, because a new one is not in the storage before its first login
// or link. The storage may load a record; if that fails too, NotFoundError is thrown, so the
// result is not null.
std::shared_ptr<Account> AccountManager::FindAccount(Guid accountId) {
  if (accountId == _mainAccount->Id()) return _mainAccount;
  if (auto account = _storage.Get(accountId)) return account;
  std::string message = "Account with id " + accountId.ToString() + " not found";
  Log::Error(message);
  throw NotFoundError(message);
}

// Logs in the main device account. The callback holds the task weakly, so a task that nobody keeps
// is not prolonged by it and the answer is then ignored.
std::shared_ptr<ITask> AccountManager::Authenticate() {
  AccountManager* self = this;
  return AsyncTaskVoid::Create([self](AsyncTaskVoid& task) -> std::optional<Steps> {
    std::weak_ptr<AsyncTaskVoid> weak = task.Self();
    return self->ObtainAuthToken(self->MainDeviceAccount(),
                                 [weak](std::optional<std::string> token, std::string error) {
                                   auto held = weak.lock();
                                   if (!held) return;
                                   if (token) {
                                     held->FinishSuccessfully(Nothing{});
                                   } else {
                                     held->FinishUnsuccessfully(error);
                                   }
                                 });
  });
}

Steps AccountManager::ObtainAuthToken(std::shared_ptr<Account> account, TokenCallback callback) {
  return TokenFlow(this, std::move(account), std::move(callback));
}

// Common path of the links that ask the backend. The account is looked up before the task is made,
// so an unknown id throws NotFoundError straight to the caller instead of ending as a failed task.
AccountManager::LinkTask AccountManager::Link(Guid accountId, std::shared_ptr<ICredentials> credentials,
                                              bool force, bool deviceLink, std::string failureMessage) {
  std::shared_ptr<Account> account = FindAccount(accountId);
  AccountManager* self = this;
  using Result = std::shared_ptr<ILinkAccountResult>;
  return AsyncTask<Result>::Create(
      [self, account, credentials, force, deviceLink](AsyncTask<Result>& task) -> std::optional<Steps> {
        return LinkFlow(self, account, credentials, force, deviceLink, task.Self());
      },
      std::move(failureMessage));
}

AccountManager::LinkTask AccountManager::LinkDeviceToAccount(Guid accountId, bool force) {
  Log::Debug("Link device to account " + accountId.ToString());
  // The one link with deviceLink set, and so the one that can change the main account.
  return Link(accountId, _deviceCredentials, force, true,
              "Link device to account " + accountId.ToString() + " failed");
}

AccountManager::LinkTask AccountManager::LinkFacebookToAccount(Guid accountId,
                                                               std::optional<std::string> token, bool force) {
  Log::Debug("Link Facebook to account " + accountId.ToString());
  return Link(accountId, TokenCredentials::Facebook(std::move(token)), force, false,
              "Link Facebook to account failed");
}

AccountManager::LinkTask AccountManager::LinkSteamToAccount(Guid accountId,
                                                            std::optional<std::string> steamUid,
                                                            std::optional<std::string> steamTicket,
                                                            bool force) {
  Log::Debug("Link Steam to account " + accountId.ToString());
  return Link(accountId, TicketCredentials::Steam(std::move(steamUid), std::move(steamTicket)), force, false,
              "Link Steam to account failed");
}

AccountManager::LinkTask AccountManager::LinkMailRuGamesToAccount(Guid accountId,
                                                                  std::optional<std::string> steamUid,
                                                                  std::optional<std::string> steamTicket,
                                                                  bool force) {
  Log::Debug("Link launcher to account " + accountId.ToString());
  return Link(accountId, TicketCredentials::MailRuGames(std::move(steamUid), std::move(steamTicket)), force,
              false, "Link launcher to account failed");
}

AccountManager::LinkTask AccountManager::LinkWebPlatfomToAccount(Guid accountId,
                                                                 std::optional<WebPlatformData> data,
                                                                 bool force) {
  Log::Debug("Link web-platform to account " + accountId.ToString());
  return Link(accountId, std::make_shared<WebPlatformCredentials>(std::move(data)), force, false,
              "Link web-patform to account failed");
}

AccountManager::LinkTask AccountManager::LinkAccountWithToken(Guid accountId,
                                                              std::optional<std::string> linkToken,
                                                              bool force) {
  Log::Debug("Link account " + accountId.ToString() + " with a link token");
  return Link(accountId, TokenCredentials::LinkToken(std::move(linkToken)), force, false,
              "Link account with token failed");
}

AccountManager::LinkTask AccountManager::LinkOauthToAccount(Guid accountId, std::optional<std::string> p,
                                                            bool force) {
  return Link(accountId, std::make_shared<OauthCredentials>(std::move(p)), force, false, {});
}

// Finishes a link without asking the backend. The account is fed its own JSON, its user passes
// through the provider again, and the record is saved. The result carries the fixed currency "USD"
// and no other account.
AccountManager::LinkTask AccountManager::LocalLink(Guid accountId) {
  std::shared_ptr<Account> account = FindAccount(accountId);
  Json accountJson = account->ToJson();
  account->Update(accountJson, _userProvider(User::ToJson(account->GetUser().get())), true);
  std::shared_ptr<Account> stored = _storage.Update(account);
  stored->Save();
  auto task = std::make_shared<AsyncTask<std::shared_ptr<ILinkAccountResult>>>();
  // The task is finished from the queue, so the caller gets it unfinished and can still attach its
  // handlers.
  MessageQueue::Instance().PostAction([task, stored] {
    task->FinishSuccessfully(std::make_shared<LinkAccountResult>(stored, std::string("USD"), nullptr));
  });
  return task;
}

// The unnamed arguments are ignored here and in the other local links below; the id alone counts.
AccountManager::LinkTask AccountManager::LinkGameCenterToAccount(Guid accountId, std::optional<std::string>,
                                                                 bool) {
  Log::Debug("Fake link Game Center to account " + accountId.ToString());
  return LocalLink(accountId);
}

AccountManager::LinkTask AccountManager::LinkAppleToAccount(Guid accountId, std::optional<std::string>,
                                                            std::optional<std::string>, bool) {
  Log::Debug("Test link Apple to acc " + accountId.ToString());
  return LocalLink(accountId);
}

AccountManager::LinkTask AccountManager::LinkGooglePlayToAccount(Guid accountId, std::optional<std::string>,
                                                                 bool) {
  Log::Debug("Fake link Google Play to account " + accountId.ToString());
  return LocalLink(accountId);
}

AccountManager::LinkTask AccountManager::LinkGooglePlayGamesToAccount(Guid accountId,
                                                                      std::optional<std::string>,
                                                                      std::optional<std::string>, bool) {
  Log::Debug("Fake link Google Play Games to account " + accountId.ToString());
  return LocalLink(accountId);
}

AccountManager::LinkTask AccountManager::LinkHuaweiToAccount(Guid accountId, std::optional<std::string>,
                                                             bool) {
  return LocalLink(accountId);
}

AccountTask AccountManager::ProfileCall(Guid accountId, std::shared_ptr<IHttpRequest> request,
                                        std::string failureMessage) {
  AccountManager* self = this;
  return AsyncTask<AccountPtr>::Create(
      [self, accountId, request](AsyncTask<AccountPtr>& task) -> std::optional<Steps> {
        // The account is looked up when the task's body runs, so the request uses the object that
        // is current then.
        return ProfileFlow(self, self->FindAccount(accountId), request, task.Self());
      },
      std::move(failureMessage));
}

AccountTask AccountManager::RefreshAccount(Guid accountId) {
  return ProfileCall(accountId, HttpRequestHelper::HttpGet(Config::AccountUrl()),
                     "Error while refreshing account " + accountId.ToString());
}

AccountTask AccountManager::UpdateAccountMetadata(Guid accountId, const Metadata& metadata) {
  Json object = Json::MakeObject();
  for (const auto& [key, value] : metadata) object.Set(key, value);
  Json body = Json::MakeObject();
  // The metadata is sent as a string that holds JSON, not as a nested object: a key a with the
  // text b goes out as {"metadata":"{\"a\":\"b\"}"}.
  body.Set("metadata", orvik::generic::WriteJson(object));
  return ProfileCall(accountId, HttpRequestHelper::HttpPatch(Config::AccountUrl(), body),
                     "Error while updating account meta-data" + accountId.ToString());
}

std::shared_ptr<ITaskOf<std::shared_ptr<IGetLinkTokenResult>>> AccountManager::GetAccountLinkToken(
    Guid accountId) {
  AccountManager* self = this;
  using Result = std::shared_ptr<IGetLinkTokenResult>;
  return AsyncTask<Result>::Create(
      [self, accountId](AsyncTask<Result>& task) -> std::optional<Steps> {
        return LinkTokenFlow(self->FindAccount(accountId), task.Self());
      },
      "Error while getting link token for account " + accountId.ToString());
}

std::shared_ptr<ITaskOf<std::shared_ptr<ICheckSocialExistsResult>>> AccountManager::CheckSocialExists(
    const std::string& uid, const std::string& provider) {
  using Result = std::shared_ptr<ICheckSocialExistsResult>;
  std::string failure = "Check social exists for uid = " + uid + " on provider " + provider + " failed";
  return AsyncTask<Result>::Create(
      [uid, provider](AsyncTask<Result>& task) -> std::optional<Steps> {
        return SocialFlow(uid, provider, task.Self());
      },
      failure);
}

namespace {

const char* kAnsweredPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Gloomdelver</title></head>"
    "<body><p>Signed in. You may close this window and go back to the game.</p></body></html>";

// What follows the port in the sign-in's state: random, so that no other page can make up an answer.
std::string RandomState() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string state;
  // Masking with 15 keeps four bits, one hex digit: 43 gives 11, which is 'b'. Thirty-two digits
  // make 128 bits.
  for (int i = 0; i < 32; ++i) state += kHex[device() & 15U];
  return state;
}

// The sign-in's listener run to its end; the token is the task's result only when the answer kept the
// sign-in's state and carried one.
orvik::generic::Steps OauthFlow(std::string authUri, std::string redirect,
                                std::shared_ptr<AsyncTask<std::string>> task) {
  auto ended = std::make_shared<std::optional<std::string>>();
  auto failure = std::make_shared<std::string>();
  co_yield OauthLinker::OauthRoutine(
      std::move(authUri), kAnsweredPage, RandomState(),
      [ended, failure](bool success, const std::string& text) {
        // A failed sign-in leaves its text in failure; a successful one is searched for
        // "access_token" and the value found is decoded. An answer without that entry leaves both
        // results empty.
        if (!success) {
          *failure = text;
        } else if ((*ended = OauthLinker::ParseResponse(text, "access_token"))) {
          **ended = OauthLinker::DecodeQueryValue(**ended);
        }
      },
      std::move(redirect));
  // An empty token counts as none. If there is no failure text either, the message says that no
  // token came.
  if (*ended && !(*ended)->empty()) {
    task->FinishSuccessfully(**ended);
  } else {
    task->FinishUnsuccessfully(failure->empty() ? "The sign-in brought no token"
                                                : "The sign-in ended: " + *failure);
  }
}

}  // namespace

std::shared_ptr<ITaskOf<std::string>> AccountManager::LoginOauth(const std::string& authUri,
                                                                 const std::string& redirect) {
  // The redirect address and the token are never written to the log: the address carries the state.
  Log::Info("[Oauth] Start: " + authUri);
  return AsyncTask<std::string>::Create(
      [authUri, redirect](AsyncTask<std::string>& self) -> std::optional<orvik::generic::Steps> {
        return OauthFlow(authUri, redirect, self.Self());
      },
      "OAuth sign-in failed");
}

std::shared_ptr<ITaskOf<std::string>> AccountManager::LoginHuaweiServices() {
  // Callers get a task that stands for the failure, so they need no null check for this service.
  return std::make_shared<FailedTask<std::string>>("Huawei not supported");
}

// Accounts given the device credentials share this object, so their next login sees the change; a
// token already held stays in use.
void AccountManager::InvalidateDeviceCredentials() { _deviceCredentials->Invalidate(); }

// Removes the saved id alone: the main account in memory, its record and its token stay.
void AccountManager::DiscardMainAccount() { SdkStub::Instance().Prefs().DeleteKey(MainAccountIdKey); }

void AccountManager::SaveMainAccountId(Guid accountId) {
  Log::Debug("Set main account to '" + accountId.ToString() + "'");
  auto& preferences = SdkStub::Instance().Prefs();
  preferences.SetString(MainAccountIdKey, accountId.ToString());
  orvik::platform::Status saved = preferences.Save();
  if (!saved) Log::Error("Can't save the main account id: " + saved.ErrorText());
  // The listener is told even when saving failed; that error is just logged.
  if (_listener) {
    IEventListener* listener = _listener;
    MessageQueue::Instance().PostAction([listener, accountId] { listener->OnAccountIdChanged(accountId); });
  }
}

std::optional<Guid> AccountManager::LoadMainAccountId() {
  auto& preferences = SdkStub::Instance().Prefs();
  // A missing key is the normal first start and is logged as debug, a damaged value as an error.
  // Both return none, which makes the constructor begin with a random id.
  if (!preferences.HasKey(MainAccountIdKey)) {
    Log::Debug("No main account id");
    return std::nullopt;
  }
  std::string text = preferences.GetString(MainAccountIdKey);
  if (auto id = Guid::TryParse(text)) {
    Log::Debug("Main account id is: " + id->ToString());
    return id;
  }
  Log::Error("Error while parsing current account id '" + text + "': not a GUID");
  return std::nullopt;
}

}  // namespace ostrel
