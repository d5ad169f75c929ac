#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/core/accounts.h"
#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/standalone/account.h"
#include "generic/json/json.h"
#include "generic/routines/steps.h"

namespace ostrel {

class DeviceCredentials;
class ICredentials;
class IEventListener;
class IUsersAvatarsManager;
class UsersCache;
class IHttpRequest;

// The player's backend accounts on this device: the main account, the token flow that every
// authenticated request runs first, linking and the profile calls.
class AccountManager final : public IAccountManager {
 public:
  static constexpr const char* MainAccountIdKey = "net.ostrel.currentaccountid";
  using TokenCallback = std::function<void(std::optional<std::string> token, std::string error)>;

  // Users that profile replies name go into `usersCache`, when one is given, and their avatar
  // addresses reach `avatars` as the local player's.
  AccountManager(std::shared_ptr<DeviceCredentials> deviceCredentials, IEventListener* listener,
                 UsersCache* usersCache = nullptr, IUsersAvatarsManager* avatars = nullptr);

  AccountPtr MainAccount() override { return _mainAccount; }
  // The main account as the concrete record, with its credentials.
  std::shared_ptr<Account> MainDeviceAccount() const { return _mainAccount; }
  bool IsAuthenticated() override;
  AccountPtr GetAccount(Guid accountId) override { return FindAccount(accountId); }
  // The main account for its id, else the store's; throws NotFoundError.
  std::shared_ptr<Account> FindAccount(Guid accountId);

  // Succeeds once the main account has a token.
  std::shared_ptr<ITask> Authenticate();
  // Calls back exactly once with a token or an error text.
  orvik::generic::Steps ObtainAuthToken(std::shared_ptr<Account> account, TokenCallback callback);

  using LinkTask = LinkAccountTask;
  LinkTask LinkDeviceToAccount(Guid accountId, bool force) override;
  LinkTask LinkFacebookToAccount(Guid accountId, std::optional<std::string> userAccessToken,
                                 bool force) override;
  LinkTask LinkSteamToAccount(Guid accountId, std::optional<std::string> steamUid,
                              std::optional<std::string> steamTicket, bool force) override;
  LinkTask LinkMailRuGamesToAccount(Guid accountId, std::optional<std::string> steamUid,
                                    std::optional<std::string> steamTicket, bool force) override;
  LinkTask LinkWebPlatfomToAccount(Guid accountId, std::optional<WebPlatformData> data, bool force) override;
  LinkTask LinkAccountWithToken(Guid accountId, std::optional<std::string> linkToken, bool force) override;
  LinkTask LinkOauthToAccount(Guid accountId, std::optional<std::string> p, bool force) override;
  // Providers with no backend link on the desktop: the link completes here, at the next queue step.
  LinkTask LinkGameCenterToAccount(Guid accountId, std::optional<std::string> gameCenterUserId,
                                   bool force) override;
  LinkTask LinkAppleToAccount(Guid accountId, std::optional<std::string> token,
                              std::optional<std::string> data, bool force) override;
  LinkTask LinkGooglePlayToAccount(Guid accountId, std::optional<std::string> token, bool force) override;
  LinkTask LinkGooglePlayGamesToAccount(Guid accountId, std::optional<std::string> accessToken,
                                        std::optional<std::string> idToken, bool force) override;
  LinkTask LinkHuaweiToAccount(Guid accountId, std::optional<std::string> authCode, bool force) override;

  AccountTask RefreshAccount(Guid accountId) override;
  AccountTask UpdateAccountMetadata(Guid accountId, const Metadata& metadata) override;
  std::shared_ptr<ITaskOf<std::shared_ptr<IGetLinkTokenResult>>> GetAccountLinkToken(Guid accountId) override;
  std::shared_ptr<ITaskOf<std::shared_ptr<ICheckSocialExistsResult>>> CheckSocialExists(
      const std::string& uid, const std::string& provider) override;
  // Opens the provider's page at `authUri` in the browser, which it leads back to a loopback listener at
  // the path `redirect`; the task's result is the access token of that answer.
  std::shared_ptr<ITaskOf<std::string>> LoginOauth(const std::string& authUri,
                                                   const std::string& redirect) override;
  std::shared_ptr<ITaskOf<std::string>> LoginHuaweiServices() override;

  void InvalidateDeviceCredentials() override;

  static void DiscardMainAccount();
  void SaveMainAccountId(Guid accountId);
  static std::optional<Guid> LoadMainAccountId();

  // Used by the routines of this class.
  AccountStorage& Storage() { return _storage; }
  const Account::UserProvider& UserProvider() const { return _userProvider; }
  void SetMainAccount(std::shared_ptr<Account> account) { _mainAccount = std::move(account); }
  std::shared_ptr<DeviceCredentials> Device() const { return _deviceCredentials; }

 private:
  LinkTask Link(Guid accountId, std::shared_ptr<ICredentials> credentials, bool force, bool deviceLink,
                std::string failureMessage);
  LinkTask LocalLink(Guid accountId);
  AccountTask ProfileCall(Guid accountId, std::shared_ptr<IHttpRequest> request, std::string failureMessage);

  Account::UserProvider _userProvider;
  AccountStorage _storage;
  std::shared_ptr<DeviceCredentials> _deviceCredentials;
  IEventListener* _listener;
  std::shared_ptr<Account> _mainAccount;
};

}  // namespace ostrel
