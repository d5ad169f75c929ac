#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace ostrel {
class IEventListener;
}

namespace ostrel::android {

// An account as the Android library reports it.
class AndroidAccount {
 public:
  Guid Id() const;
  std::optional<std::string> AuthToken() const;
  std::optional<std::string> Name() const;
  std::optional<std::vector<std::string>> Providers() const;
  // Reads the Java account's id, token, name and providers.
  void Update(const JavaRef& javaAccount);
  // Its JSON form without the token, for log lines.
  std::string ToString() const;
  static Guid GetAccountId(const JavaRef& javaAccount);

 private:
  mutable std::mutex _lock;
  Guid _id;
  std::optional<std::string> _authToken;
  std::optional<std::string> _name;
  std::optional<std::vector<std::string>> _providers;
};
using AndroidAccountPtr = std::shared_ptr<AndroidAccount>;

struct AndroidLinkResult {
  AndroidAccountPtr account;
  std::optional<std::string> preferredCurrency;
  AndroidAccountPtr otherAccount;
};

struct AndroidLinkToken {
  std::optional<std::string> token;
  orvik::generic::DateTime expiringAt;
};

// The accounts of the Android library: every operation is a call on its Java account manager.
class AndroidAccountManager {
 public:
  AndroidAccountManager(JavaRef manager, IEventListener* listener);

  AndroidAccountPtr MainAccount();
  bool IsAuthenticated();
  AndroidAccountPtr GetAccount(Guid accountId);
  std::shared_ptr<ITask> Authenticate();

  using LinkTask = std::shared_ptr<ITaskOf<AndroidLinkResult>>;
  LinkTask LinkDeviceToAccount(Guid accountId, bool force);
  LinkTask LinkFacebookToAccount(Guid accountId, const std::string& userAccessToken, bool force);
  LinkTask LinkOauthToAccount(Guid accountId, const std::string& p, bool force);
  LinkTask LinkGooglePlayToAccount(Guid accountId, const std::string& token, bool force);
  LinkTask LinkGooglePlayGamesToAccount(Guid accountId, const std::string& accessToken,
                                        const std::string& idToken, bool force);
  LinkTask LinkHuaweiToAccount(Guid accountId, const std::string& authCode, bool force);
  LinkTask LinkAccountWithToken(Guid accountId, const std::string& linkToken, bool force);
  // Providers the Android library does not offer: the task fails.
  LinkTask LinkGameCenterToAccount(Guid accountId, const std::string& userId, bool force);
  LinkTask LinkAppleToAccount(Guid accountId, const std::string& token, const std::string& data, bool force);
  LinkTask LinkWebPlatfomToAccount(Guid accountId,
                                   const std::vector<std::pair<std::string, std::string>>& data, bool force);
  // Not offered on Android at all: each throws.
  void CheckSocialExists(const std::string& uid, const std::string& provider);
  void LinkSteamToAccount(Guid accountId, const std::string& steamUid, const std::string& steamTicket,
                          bool force);
  void LinkMailRuGamesToAccount(Guid accountId, const std::string& steamUid, const std::string& steamTicket,
                                bool force);

  std::shared_ptr<ITaskOf<AndroidAccountPtr>> RefreshAccount(Guid accountId);
  std::shared_ptr<ITaskOf<AndroidAccountPtr>> UpdateAccountMetadata(
      Guid accountId, const std::vector<std::pair<std::string, orvik::generic::Json>>& metadata);
  std::shared_ptr<ITaskOf<AndroidLinkToken>> GetAccountLinkToken(Guid accountId);
  std::shared_ptr<ITaskOf<std::string>> LoginOauth(const std::string& authUri, const std::string& redirect);
  std::shared_ptr<ITaskOf<std::string>> LoginHuaweiServices();
  void InvalidateDeviceCredentials() {}

  // Runs on the library's callback threads too: guarded by the cache's lock.
  AndroidAccountPtr CacheAccount(const JavaRef& javaAccount);

 private:
  LinkTask Link(const std::string& method, Guid accountId, JavaArgs middle, bool force);
  LinkTask Unsupported(std::string message);
  AndroidLinkResult MakeLinkResult(const JavaRef& javaResult);

  JavaRef _manager;
  IEventListener* _listener;
  std::mutex _lock;
  AndroidAccountPtr _mainAccount;
  std::vector<AndroidAccountPtr> _accounts;
};

// An address without its query and fragment, which may carry codes and tokens.
std::string WithoutQuery(const std::string& url);

}  // namespace ostrel::android
