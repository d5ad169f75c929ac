#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/accounts.h"
#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace ostrel {
class IEventListener;
}

namespace ostrel::android {

// Turns a Java user object into the SDK's user record.
using JavaUserProvider = std::function<UserPtr(const JavaRef& javaUser)>;

// An account as the Android library reports it.
class AndroidAccount final : public AccountBase {
 public:
  // Reads the Java account's id, token, name, user and providers.
  void Update(const JavaRef& javaAccount, const JavaUserProvider& userProvider);
  using AccountBase::Update;
  static Guid GetAccountId(const JavaRef& javaAccount);
};
using AndroidAccountPtr = std::shared_ptr<AndroidAccount>;

// The accounts of the Android library: every operation is a call on its Java account manager.
class AndroidAccountManager final : public IAccountManager {
 public:
  // `userProvider` makes the user records of the accounts; without one they have none.
  AndroidAccountManager(JavaRef manager, IEventListener* listener, JavaUserProvider userProvider = {});

  AccountPtr MainAccount() override;
  bool IsAuthenticated() override;
  AccountPtr GetAccount(Guid accountId) override;
  std::shared_ptr<ITask> Authenticate();

  using LinkTask = LinkAccountTask;
  LinkTask LinkDeviceToAccount(Guid accountId, bool force) override;
  LinkTask LinkFacebookToAccount(Guid accountId, std::optional<std::string> userAccessToken,
                                 bool force) override;
  LinkTask LinkOauthToAccount(Guid accountId, std::optional<std::string> p, bool force) override;
  LinkTask LinkGooglePlayToAccount(Guid accountId, std::optional<std::string> token, bool force) override;
  LinkTask LinkGooglePlayGamesToAccount(Guid accountId, std::optional<std::string> accessToken,
                                        std::optional<std::string> idToken, bool force) override;
  LinkTask LinkHuaweiToAccount(Guid accountId, std::optional<std::string> authCode, bool force) override;
  LinkTask LinkAccountWithToken(Guid accountId, std::optional<std::string> linkToken, bool force) override;
  // Providers the Android library does not offer: the task fails.
  LinkTask LinkGameCenterToAccount(Guid accountId, std::optional<std::string> userId, bool force) override;
  LinkTask LinkAppleToAccount(Guid accountId, std::optional<std::string> token,
                              std::optional<std::string> data, bool force) override;
  LinkTask LinkWebPlatfomToAccount(Guid accountId, std::optional<WebPlatformData> data, bool force) override;
  // Not offered on Android at all: each throws before any task exists.
  std::shared_ptr<ITaskOf<std::shared_ptr<ICheckSocialExistsResult>>> CheckSocialExists(
      const std::string& uid, const std::string& provider) override;
  LinkTask LinkSteamToAccount(Guid accountId, std::optional<std::string> steamUid,
                              std::optional<std::string> steamTicket, bool force) override;
  LinkTask LinkMailRuGamesToAccount(Guid accountId, std::optional<std::string> steamUid,
                                    std::optional<std::string> steamTicket, bool force) override;

  AccountTask RefreshAccount(Guid accountId) override;
  AccountTask UpdateAccountMetadata(Guid accountId, const Metadata& metadata) override;
  std::shared_ptr<ITaskOf<std::shared_ptr<IGetLinkTokenResult>>> GetAccountLinkToken(Guid accountId) override;
  std::shared_ptr<ITaskOf<std::string>> LoginOauth(const std::string& authUri,
                                                   const std::string& redirect) override;
  std::shared_ptr<ITaskOf<std::string>> LoginHuaweiServices() override;
  void InvalidateDeviceCredentials() override {}

  // Runs on the library's callback threads too: guarded by the cache's lock.
  AndroidAccountPtr CacheAccount(const JavaRef& javaAccount);

 private:
  LinkTask Link(const std::string& method, Guid accountId, JavaArgs middle, bool force);
  LinkTask Unsupported(std::string message);
  std::shared_ptr<ILinkAccountResult> MakeLinkResult(const JavaRef& javaResult);

  JavaRef _manager;
  IEventListener* _listener;
  JavaUserProvider _userProvider;
  std::mutex _lock;
  AndroidAccountPtr _mainAccount;
  std::vector<AndroidAccountPtr> _accounts;
};

// An address without its query and fragment, which may carry codes and tokens.
std::string WithoutQuery(const std::string& url);

}  // namespace ostrel::android
