#include "backend_sdk/android/android_accounts.h"

#include "backend_sdk/android/android_helper.h"
#include "backend_sdk/android/listener_proxies.h"
#include "backend_sdk/core/event_listener.h"
#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "platform/system/log.h"

namespace ostrel::android {

using orvik::generic::Json;

Guid AndroidAccount::Id() const {
  std::lock_guard lock(_lock);
  return _id;
}
std::optional<std::string> AndroidAccount::AuthToken() const {
  std::lock_guard lock(_lock);
  return _authToken;
}
std::optional<std::string> AndroidAccount::Name() const {
  std::lock_guard lock(_lock);
  return _name;
}
std::optional<std::vector<std::string>> AndroidAccount::Providers() const {
  std::lock_guard lock(_lock);
  return _providers;
}

Guid AndroidAccount::GetAccountId(const JavaRef& javaAccount) {
  if (!BoolOf(Bridge().Call(javaAccount, "hasId", {}))) return Guid();
  return AndroidHelper::ConvertUidNotNull(ObjectOf(Bridge().Call(javaAccount, "getId", {})));
}

void AndroidAccount::Update(const JavaRef& javaAccount) {
  Guid id = GetAccountId(javaAccount);
  JavaValue token = Bridge().Call(javaAccount, "getAuthToken", {});
  JavaValue name = Bridge().Call(javaAccount, "getName", {});
  auto providers = AndroidHelper::ConvertArray<std::string>(
      Bridge().Call(javaAccount, "getProviders", {}),
      [](const JavaRef& provider) { return TextOf(Bridge().Call(provider, "getName", {})); });
  std::lock_guard lock(_lock);
  if (id != _id) {
    Log::Verbose(_id.IsEmpty()
                     ? "Set account id to '" + id.ToString() + "'"
                     : "Change account id from '" + _id.ToString() + "' to '" + id.ToString() + "'");
    _id = id;
  }
  _authToken =
      std::holds_alternative<std::string>(token) ? std::optional<std::string>(TextOf(token)) : std::nullopt;
  _name = std::holds_alternative<std::string>(name) ? std::optional<std::string>(TextOf(name)) : std::nullopt;
  _providers = std::move(providers);
}

std::string AndroidAccount::ToString() const {
  std::lock_guard lock(_lock);
  Json json = Json::MakeObject();
  json.Set("uid", _id.ToString());
  json.Set("username", _name ? Json(*_name) : Json());
  if (_providers) {
    Json list = Json::MakeArray();
    for (const auto& provider : *_providers) {
      Json entry = Json::MakeObject();
      entry.Set("name", provider);
      list.Push(std::move(entry));
    }
    json.Set("providers", std::move(list));
  } else {
    json.Set("providers", Json());
  }
  return orvik::generic::WriteJson(json);
}

std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

AndroidAccountManager::AndroidAccountManager(JavaRef manager, IEventListener* listener)
    : _manager(std::move(manager)), _listener(listener) {}

AndroidAccountPtr AndroidAccountManager::CacheAccount(const JavaRef& javaAccount) {
  if (!javaAccount) return nullptr;
  Guid id = AndroidAccount::GetAccountId(javaAccount);
  AndroidAccountPtr account;
  {
    std::lock_guard lock(_lock);
    if (!id.IsEmpty()) {
      for (const auto& cached : _accounts) {
        if (cached->Id() == id) account = cached;
      }
    }
    if (!account) {
      account = std::make_shared<AndroidAccount>();
      if (!id.IsEmpty()) _accounts.push_back(account);
    }
  }
  account->Update(javaAccount);
  Log::Verbose("Cached account: " + account->ToString());
  return account;
}

AndroidAccountPtr AndroidAccountManager::MainAccount() {
  AndroidAccountPtr kept;
  {
    std::lock_guard lock(_lock);
    kept = _mainAccount;
  }
  if (kept && TextOf(Bridge().Call(_manager, "getMainAccountId", {})) == kept->Id().ToString()) return kept;
  AndroidAccountPtr main = CacheAccount(ObjectOf(Bridge().Call(_manager, "getMainAccount", {})));
  std::lock_guard lock(_lock);
  _mainAccount = main;
  return main;
}

bool AndroidAccountManager::IsAuthenticated() {
  return BoolOf(Bridge().Call(_manager, "isAuthenticated", {}));
}

AndroidAccountPtr AndroidAccountManager::GetAccount(Guid accountId) {
  if (accountId.IsEmpty()) return nullptr;
  {
    std::lock_guard lock(_lock);
    for (const auto& cached : _accounts) {
      if (cached->Id() == accountId) return cached;
    }
  }
  return CacheAccount(
      ObjectOf(Bridge().Call(_manager, "getAccount", {AndroidHelper::ConvertUid(accountId)})));
}

std::shared_ptr<ITask> AndroidAccountManager::Authenticate() {
  JavaRef manager = _manager;
  return AndroidTask<Nothing>::Create([manager](AndroidTask<Nothing>& task) {
    Bridge().Call(manager, "authenticate", {task.VoidListener()});
  });
}

AndroidLinkResult AndroidAccountManager::MakeLinkResult(const JavaRef& javaResult) {
  AndroidLinkResult result;
  if (!javaResult) return result;
  result.account = CacheAccount(ObjectOf(Bridge().Call(javaResult, "getAccount", {})));
  if (BoolOf(Bridge().Call(javaResult, "hasOtherAccount", {}))) {
    result.otherAccount = CacheAccount(ObjectOf(Bridge().Call(javaResult, "getOtherAccount", {})));
  }
  result.preferredCurrency = "USD";
  if (_listener) {
    AndroidAccountManager* self = this;
    IEventListener* listener = _listener;
    MessageQueue::Instance().PostAction([self, listener] {
      AndroidAccountPtr main;
      {
        std::lock_guard lock(self->_lock);
        main = self->_mainAccount;
      }
      if (main) listener->OnAccountIdChanged(main->Id());
    });
  }
  return result;
}

AndroidAccountManager::LinkTask AndroidAccountManager::Link(const std::string& method, Guid accountId,
                                                            JavaArgs middle, bool force) {
  JavaRef manager = _manager;
  AndroidAccountManager* self = this;
  return AndroidTask<AndroidLinkResult>::Create([=](AndroidTask<AndroidLinkResult>& task) {
    JavaArgs args{AndroidHelper::ConvertUid(accountId)};
    args.insert(args.end(), middle.begin(), middle.end());
    args.emplace_back(force);
    args.emplace_back(task.Listener([self](const JavaRef& result) { return self->MakeLinkResult(result); }));
    Bridge().Call(manager, method, std::move(args));
  });
}

AndroidAccountManager::LinkTask AndroidAccountManager::Unsupported(std::string message) {
  return AndroidTask<AndroidLinkResult>::Create(
      [message](AndroidTask<AndroidLinkResult>& task) { task.FinishUnsuccessfully(message); });
}

AndroidAccountManager::LinkTask AndroidAccountManager::LinkDeviceToAccount(Guid accountId, bool force) {
  return Link("linkDeviceToAccount", accountId, {}, force);
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkFacebookToAccount(
    Guid accountId, const std::string& userAccessToken, bool force) {
  return Link("linkFacebookToAccount", accountId, {userAccessToken}, force);
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkOauthToAccount(Guid accountId,
                                                                          const std::string& p, bool force) {
  return Link("linkOauthToAccount", accountId, {p}, force);
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkGooglePlayToAccount(Guid accountId,
                                                                               const std::string& token,
                                                                               bool force) {
  return Link("linkGooglePlayToAccount", accountId, {token}, force);
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkGooglePlayGamesToAccount(
    Guid accountId, const std::string& accessToken, const std::string& idToken, bool force) {
  return Link("linkGooglePlayGamesToAccount", accountId, {accessToken, idToken}, force);
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkHuaweiToAccount(Guid accountId,
                                                                           const std::string& authCode,
                                                                           bool force) {
  return Link("linkHuaweiToAccount", accountId, {authCode}, force);
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkAccountWithToken(Guid accountId,
                                                                            const std::string& linkToken,
                                                                            bool force) {
  return Link("linkAccountWithToken", accountId, {linkToken}, force);
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkGameCenterToAccount(Guid, const std::string&,
                                                                               bool) {
  return Unsupported("Game Center not supported");
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkAppleToAccount(Guid, const std::string&,
                                                                          const std::string&, bool) {
  return Unsupported("Apple Id not supported");
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkWebPlatfomToAccount(
    Guid, const std::vector<std::pair<std::string, std::string>>&, bool) {
  return Unsupported("Web-platform not supported");
}

void AndroidAccountManager::CheckSocialExists(const std::string&, const std::string&) {
  throw XelException("Check social uid exists not implemented on Android");
}
void AndroidAccountManager::LinkSteamToAccount(Guid, const std::string&, const std::string&, bool) {
  throw XelException("Link to Steam is not valid on Android");
}
void AndroidAccountManager::LinkMailRuGamesToAccount(Guid, const std::string&, const std::string&, bool) {
  throw XelException("Link to the launcher is not valid on Android");
}

std::shared_ptr<ITaskOf<AndroidAccountPtr>> AndroidAccountManager::RefreshAccount(Guid accountId) {
  JavaRef manager = _manager;
  AndroidAccountManager* self = this;
  return AndroidTask<AndroidAccountPtr>::Create([=](AndroidTask<AndroidAccountPtr>& task) {
    Bridge().Call(manager, "refreshAccount",
                  {AndroidHelper::ConvertUid(accountId),
                   task.Listener([self](const JavaRef& account) { return self->CacheAccount(account); })});
  });
}

std::shared_ptr<ITaskOf<AndroidAccountPtr>> AndroidAccountManager::UpdateAccountMetadata(
    Guid accountId, const std::vector<std::pair<std::string, Json>>& metadata) {
  JavaValue text;
  if (!metadata.empty()) {
    Json object = Json::MakeObject();
    for (const auto& [key, value] : metadata) object.Set(key, value);
    text = orvik::generic::WriteJson(object);
  }
  JavaRef manager = _manager;
  AndroidAccountManager* self = this;
  return AndroidTask<AndroidAccountPtr>::Create([=](AndroidTask<AndroidAccountPtr>& task) {
    Bridge().Call(manager, "updateAccountMetadata",
                  {AndroidHelper::ConvertUid(accountId), text,
                   task.Listener([self](const JavaRef& account) { return self->CacheAccount(account); })});
  });
}

std::shared_ptr<ITaskOf<AndroidLinkToken>> AndroidAccountManager::GetAccountLinkToken(Guid accountId) {
  JavaRef manager = _manager;
  return AndroidTask<AndroidLinkToken>::Create([=](AndroidTask<AndroidLinkToken>& task) {
    Bridge().Call(manager, "getAccountLinkToken",
                  {AndroidHelper::ConvertUid(accountId), task.Listener([](const JavaRef& result) {
                     AndroidLinkToken token;
                     if (!result) return token;
                     JavaValue text = Bridge().Call(result, "getLinkToken", {});
                     if (std::holds_alternative<std::string>(text)) token.token = TextOf(text);
                     token.expiringAt =
                         DateHelper::DateFromString(TextOf(Bridge().Call(result, "getExpiringAt", {})));
                     return token;
                   })});
  });
}

std::shared_ptr<ITaskOf<std::string>> AndroidAccountManager::LoginOauth(const std::string& authUri,
                                                                        const std::string& redirect) {
  // The query of an authorisation address carries the client's codes and state: it stays out of logs.
  orvik::platform::EngineLog::Info("[Oauth] Start: " + WithoutQuery(authUri) + ", " + WithoutQuery(redirect));
  JavaRef manager = _manager;
  return AndroidTask<std::string>::Create([=](AndroidTask<std::string>& task) {
    Bridge().Call(manager, "loginOauth", {authUri, redirect, task.Listener([](const JavaRef& result) {
                                            return result ? TextOf(Bridge().Call(result, "toString", {}))
                                                          : std::string();
                                          })});
  });
}

std::shared_ptr<ITaskOf<std::string>> AndroidAccountManager::LoginHuaweiServices() {
  JavaRef manager = _manager;
  return AndroidTask<std::string>::Create([=](AndroidTask<std::string>& task) {
    Bridge().Call(manager, "loginHuaweiServices", {task.Listener([](const JavaRef& result) {
                    return result ? TextOf(Bridge().Call(result, "toString", {})) : std::string();
                  })});
  });
}

}  // namespace ostrel::android
