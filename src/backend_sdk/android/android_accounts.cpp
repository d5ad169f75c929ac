/*
 * Carries the SDK's account operations over to a Java account manager and turns its answers back
 * into C++ accounts. Direct queries call the bridge and return at once, while linking, refreshing
 * and logging in wrap the call in an AndroidTask whose Java listener converts the result. Java
 * accounts that become shared objects go through CacheAccount, which keeps one object per known
 * id. `_lock` guards the account list and the remembered main account, and is released before Java
 * is called.
 */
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

// Asks `hasId` first and gives an empty Guid for an account without one, so callers must test
// IsEmpty before using the result as a key.
Guid AndroidAccount::GetAccountId(const JavaRef& javaAccount) {
  if (!BoolOf(Bridge().Call(javaAccount, "hasId", {}))) return Guid();
  return AndroidHelper::ConvertUidNotNull(ObjectOf(Bridge().Call(javaAccount, "getId", {})));
}

namespace {

// A Java text, or none for Java null.
std::optional<std::string> OptTextOf(const JavaValue& value) {
  if (!std::holds_alternative<std::string>(value)) return std::nullopt;
  return TextOf(value);
}

// An absent text becomes an empty JavaValue instead of being left out, so the arguments after it
// keep their positions in the Java call.
JavaValue OptText(const std::optional<std::string>& text) {
  if (!text) return JavaValue();
  return *text;
}

}  // namespace

void AndroidAccount::Update(const JavaRef& javaAccount, const JavaUserProvider& userProvider) {
  UpdateId(GetAccountId(javaAccount));
  std::optional<std::string> token = OptTextOf(Bridge().Call(javaAccount, "getAuthToken", {}));
  std::optional<std::string> name = OptTextOf(Bridge().Call(javaAccount, "getName", {}));
  UserPtr user;
  // The user stays null both without a provider and when the Java account has no user object.
  if (userProvider) {
    if (JavaRef javaUser = ObjectOf(Bridge().Call(javaAccount, "getUser", {}))) user = userProvider(javaUser);
  }
  // None and an empty list are kept apart: if the conversion yields no array the value stays none,
  // while an array without entries gives a list of length zero.
  std::optional<ProviderList> providers;
  if (auto names = AndroidHelper::ConvertArray<std::string>(
          Bridge().Call(javaAccount, "getProviders", {}),
          [](const JavaRef& provider) { return TextOf(Bridge().Call(provider, "getName", {})); })) {
    providers.emplace();
    for (auto& providerName : *names)
      providers->push_back(std::make_shared<Provider>(std::move(providerName)));
  }
  // Calls the four-value overload inherited from AccountBase, which the using-declaration in the
  // class keeps visible beside the Java one.
  Update(std::move(token), std::move(name), std::move(user), std::move(providers));
}

// Cuts at whichever of the two marks comes first: "a/b?c=1#d" becomes "a/b". With neither mark,
// find_first_of gives npos and substr returns the whole text.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

AndroidAccountManager::AndroidAccountManager(JavaRef manager, IEventListener* listener,
                                             JavaUserProvider userProvider)
    : _manager(std::move(manager)), _listener(listener), _userProvider(std::move(userProvider)) {}

// Finds or makes the C++ object for a Java account and then refreshes it. A known id yields the
// same object as before, so pointers handed out earlier show the new data too. A null reference
// gives null.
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
      // An account without an id is returned but not listed, since no later lookup could match it;
      // each such call makes a new object.
      if (!id.IsEmpty()) _accounts.push_back(account);
    }
  }
  // Done outside the lock: Update calls Java and the user provider, and std::mutex is not
  // recursive, so a provider that came back to this manager would otherwise deadlock.
  account->Update(javaAccount, _userProvider);
  Log::Verbose("Cached account: " + account->ToString());
  return account;
}

// Asks Java for the main account's id and compares it with the remembered account. While they
// match, the remembered object is returned without being read again; otherwise the account is
// fetched, cached and remembered.
AccountPtr AndroidAccountManager::MainAccount() {
  AndroidAccountPtr kept;
  {
    std::lock_guard lock(_lock);
    kept = _mainAccount;
  }
  if (kept && TextOf(Bridge().Call(_manager, "getMainAccountId", {})) == kept->Id().ToString()) return kept;
  AndroidAccountPtr main = CacheAccount(ObjectOf(Bridge().Call(_manager, "getMainAccount", {})));
  std::lock_guard lock(_lock);
  // Null is stored as well, so when Java has no main account the former one is forgotten.
  _mainAccount = main;
  return main;
}

bool AndroidAccountManager::IsAuthenticated() {
  return BoolOf(Bridge().Call(_manager, "isAuthenticated", {}));
}

// A cached account is returned as it stands, without a call to Java, so its data is as old as its
// last Update; RefreshAccount is the way to newer data. An empty id gives null at once.
AccountPtr AndroidAccountManager::GetAccount(Guid accountId) {
  if (accountId.IsEmpty()) return nullptr;
  {
    std::lock_guard lock(_lock);
    for (const auto& cached : _accounts) {
      if (cached->Id() == accountId) return cached;
    }
  }
  // The lock's block has to end before this call, because CacheAccount takes the same lock.
  return CacheAccount(
      ObjectOf(Bridge().Call(_manager, "getAccount", {AndroidHelper::ConvertUid(accountId)})));
}

std::shared_ptr<ITask> AndroidAccountManager::Authenticate() {
  // The task's function captures this copy of the reference, so it does not depend on the manager
  // object itself.
  JavaRef manager = _manager;
  return AndroidTask<Nothing>::Create([manager](AndroidTask<Nothing>& task) {
    Bridge().Call(manager, "authenticate", {task.VoidListener()});
  });
}

// Turns the Java answer to a link call into the SDK's result and queues a notice about the account
// id. A null answer still gives a result object, with both accounts null, so callers must check
// the accounts and not just the result.
std::shared_ptr<ILinkAccountResult> AndroidAccountManager::MakeLinkResult(const JavaRef& javaResult) {
  AndroidAccountPtr account;
  AndroidAccountPtr otherAccount;
  if (javaResult) {
    account = CacheAccount(ObjectOf(Bridge().Call(javaResult, "getAccount", {})));
    if (BoolOf(Bridge().Call(javaResult, "hasOtherAccount", {}))) {
      otherAccount = CacheAccount(ObjectOf(Bridge().Call(javaResult, "getOtherAccount", {})));
    }
  }
  if (_listener) {
    AndroidAccountManager* self = this;
    IEventListener* listener = _listener;
    // The notice goes through the message queue instead of being sent from the thread the result
    // came in on. The action holds plain pointers, so the manager and the listener must both
    // outlive it.
    MessageQueue::Instance().PostAction([self, listener] {
      AndroidAccountPtr main;
      {
        std::lock_guard lock(self->_lock);
        // Read when the action runs, not when it is queued. It is the account last stored by
        // MainAccount; if none was stored, the listener hears nothing.
        main = self->_mainAccount;
      }
      if (main) listener->OnAccountIdChanged(main->Id());
    });
  }
  return std::make_shared<LinkAccountResult>(account, std::string("USD"), otherAccount);
}

// Common path of the supported link calls. The Java arguments are ordered as account id, the
// method's own values, `force`, then the listener: linking Google Play Games passes id, access
// token, id token, force and listener, five in all. A new link method only has to supply its Java
// name and its middle values in the order Java expects.
AndroidAccountManager::LinkTask AndroidAccountManager::Link(const std::string& method, Guid accountId,
                                                            JavaArgs middle, bool force) {
  JavaRef manager = _manager;
  AndroidAccountManager* self = this;
  using Result = std::shared_ptr<ILinkAccountResult>;
  // Captures by value, which also copies the text behind the `method` reference, so nothing here
  // refers to the caller's arguments once Link has returned.
  return AndroidTask<Result>::Create([=](AndroidTask<Result>& task) {
    JavaArgs args{AndroidHelper::ConvertUid(accountId)};
    args.insert(args.end(), middle.begin(), middle.end());
    args.emplace_back(force);
    // Uses the plain `self` pointer, so the manager must still exist when Java answers.
    args.emplace_back(task.Listener([self](const JavaRef& result) { return self->MakeLinkResult(result); }));
    Bridge().Call(manager, method, std::move(args));
  });
}

// Reports the refusal through the task without calling Java, so a caller handles it like a link
// that failed.
AndroidAccountManager::LinkTask AndroidAccountManager::Unsupported(std::string message) {
  using Result = std::shared_ptr<ILinkAccountResult>;
  return AndroidTask<Result>::Create(
      [message](AndroidTask<Result>& task) { task.FinishUnsuccessfully(message); });
}

AndroidAccountManager::LinkTask AndroidAccountManager::LinkDeviceToAccount(Guid accountId, bool force) {
  return Link("linkDeviceToAccount", accountId, {}, force);
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkFacebookToAccount(
    Guid accountId, std::optional<std::string> userAccessToken, bool force) {
  return Link("linkFacebookToAccount", accountId, {OptText(userAccessToken)}, force);
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkOauthToAccount(Guid accountId,
                                                                          std::optional<std::string> p,
                                                                          bool force) {
  return Link("linkOauthToAccount", accountId, {OptText(p)}, force);
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkGooglePlayToAccount(
    Guid accountId, std::optional<std::string> token, bool force) {
  return Link("linkGooglePlayToAccount", accountId, {OptText(token)}, force);
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkGooglePlayGamesToAccount(
    Guid accountId, std::optional<std::string> accessToken, std::optional<std::string> idToken, bool force) {
  return Link("linkGooglePlayGamesToAccount", accountId, {OptText(accessToken), OptText(idToken)}, force);
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkHuaweiToAccount(
    Guid accountId, std::optional<std::string> authCode, bool force) {
  return Link("linkHuaweiToAccount", accountId, {OptText(authCode)}, force);
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkAccountWithToken(
    Guid accountId, std::optional<std::string> linkToken, bool force) {
  return Link("linkAccountWithToken", accountId, {OptText(linkToken)}, force);
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkGameCenterToAccount(Guid,
                                                                               std::optional<std::string>,
                                                                               bool) {
  return Unsupported("Game Center not supported");
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkAppleToAccount(Guid, std::optional<std::string>,
                                                                          std::optional<std::string>, bool) {
  return Unsupported("Apple Id not supported");
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkWebPlatfomToAccount(Guid,
                                                                               std::optional<WebPlatformData>,
                                                                               bool) {
  return Unsupported("Web-platform not supported");
}

std::shared_ptr<ITaskOf<std::shared_ptr<ICheckSocialExistsResult>>> AndroidAccountManager::CheckSocialExists(
    const std::string&, const std::string&) {
  throw XelException("Check social uid exists not implemented on Android");
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkSteamToAccount(Guid, std::optional<std::string>,
                                                                          std::optional<std::string>, bool) {
  throw XelException("Link to Steam is not valid on Android");
}
AndroidAccountManager::LinkTask AndroidAccountManager::LinkMailRuGamesToAccount(Guid,
                                                                                std::optional<std::string>,
                                                                                std::optional<std::string>,
                                                                                bool) {
  throw XelException("Link to the launcher is not valid on Android");
}

// The answer passes through CacheAccount, so an already cached account is updated in place and its
// holders see the refreshed values without taking the task's result.
AccountTask AndroidAccountManager::RefreshAccount(Guid accountId) {
  JavaRef manager = _manager;
  AndroidAccountManager* self = this;
  return AndroidTask<AccountPtr>::Create([=](AndroidTask<AccountPtr>& task) {
    Bridge().Call(manager, "refreshAccount",
                  {AndroidHelper::ConvertUid(accountId), task.Listener([self](const JavaRef& account) {
                     return AccountPtr(self->CacheAccount(account));
                   })});
  });
}

AccountTask AndroidAccountManager::UpdateAccountMetadata(Guid accountId, const Metadata& metadata) {
  // Stays an empty value when there is no metadata, so Java gets no text instead of an empty JSON
  // object. With one pair, it gets a JSON object of one member.
  JavaValue text;
  if (!metadata.empty()) {
    Json object = Json::MakeObject();
    // Written out before the task is made, so the task needs only the finished text and not the
    // caller's map.
    for (const auto& [key, value] : metadata) object.Set(key, value);
    text = orvik::generic::WriteJson(object);
  }
  JavaRef manager = _manager;
  AndroidAccountManager* self = this;
  return AndroidTask<AccountPtr>::Create([=](AndroidTask<AccountPtr>& task) {
    Bridge().Call(manager, "updateAccountMetadata",
                  {AndroidHelper::ConvertUid(accountId), text, task.Listener([self](const JavaRef& account) {
                     return AccountPtr(self->CacheAccount(account));
                   })});
  });
}

std::shared_ptr<ITaskOf<std::shared_ptr<IGetLinkTokenResult>>> AndroidAccountManager::GetAccountLinkToken(
    Guid accountId) {
  using Result = std::shared_ptr<IGetLinkTokenResult>;
  JavaRef manager = _manager;
  return AndroidTask<Result>::Create([=](AndroidTask<Result>& task) {
    Bridge().Call(manager, "getAccountLinkToken",
                  {AndroidHelper::ConvertUid(accountId), task.Listener([](const JavaRef& result) -> Result {
                     // A null answer becomes a result without a token and with a default date.
                     // Callers should look at the token, since the result pointer is set either
                     // way.
                     if (!result)
                       return std::make_shared<GetLinkTokenResult>(std::nullopt, orvik::generic::DateTime());
                     return std::make_shared<GetLinkTokenResult>(
                         OptTextOf(Bridge().Call(result, "getLinkToken", {})),
                         DateHelper::DateFromString(TextOf(Bridge().Call(result, "getExpiringAt", {}))));
                   })});
  });
}

std::shared_ptr<ITaskOf<std::string>> AndroidAccountManager::LoginOauth(const std::string& authUri,
                                                                        const std::string& redirect) {
  // The query of an authorisation address carries the client's codes and state: it stays out of logs.
  orvik::platform::EngineLog::Info("[Oauth] Start: " + WithoutQuery(authUri) + ", " + WithoutQuery(redirect));
  JavaRef manager = _manager;
  return AndroidTask<std::string>::Create([=](AndroidTask<std::string>& task) {
    // Both addresses go to Java whole; only the logged copies are cut. A null answer gives an
    // empty text, which the caller has to tell from a real one.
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
                    // As with LoginOauth, the Java object is reduced to its `toString` text, and
                    // null to an empty one.
                    return result ? TextOf(Bridge().Call(result, "toString", {})) : std::string();
                  })});
  });
}

}  // namespace ostrel::android
