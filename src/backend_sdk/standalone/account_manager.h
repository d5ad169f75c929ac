#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// What a link made: the account as the store keeps it, another account that already owned the
// identity, and the currency the backend proposes.
struct LinkAccountResult {
  std::shared_ptr<Account> account;
  std::optional<std::string> preferredCurrency;
  std::shared_ptr<Account> otherAccount;
};

struct GetLinkTokenResult {
  std::optional<std::string> token;
  orvik::generic::DateTime expiringAt;
};

struct CheckSocialExistsResult {
  bool exists = false;
};

// The player's backend accounts on this device: the main account, the token flow that every
// authenticated request runs first, linking and the profile calls.
class AccountManager {
 public:
  static constexpr const char* MainAccountIdKey = "net.ostrel.currentaccountid";
  using TokenCallback = std::function<void(std::optional<std::string> token, std::string error)>;

  // Users that profile replies name go into `usersCache`, when one is given, and their avatar
  // addresses reach `avatars` as the local player's.
  AccountManager(std::shared_ptr<DeviceCredentials> deviceCredentials, IEventListener* listener,
                 UsersCache* usersCache = nullptr, IUsersAvatarsManager* avatars = nullptr);

  std::shared_ptr<Account> MainAccount() const { return _mainAccount; }
  bool IsAuthenticated() const;
  // The main account for its id, else the store's; throws NotFoundError.
  std::shared_ptr<Account> GetAccount(Guid accountId);

  // Succeeds once the main account has a token.
  std::shared_ptr<ITask> Authenticate();
  // Calls back exactly once with a token or an error text.
  orvik::generic::Steps ObtainAuthToken(std::shared_ptr<Account> account, TokenCallback callback);

  using LinkTask = std::shared_ptr<ITaskOf<LinkAccountResult>>;
  LinkTask LinkDeviceToAccount(Guid accountId, bool force);
  LinkTask LinkFacebookToAccount(Guid accountId, std::optional<std::string> userAccessToken, bool force);
  LinkTask LinkSteamToAccount(Guid accountId, std::optional<std::string> steamUid,
                              std::optional<std::string> steamTicket, bool force);
  LinkTask LinkMailRuGamesToAccount(Guid accountId, std::optional<std::string> steamUid,
                                    std::optional<std::string> steamTicket, bool force);
  LinkTask LinkWebPlatfomToAccount(Guid accountId,
                                   std::optional<std::vector<std::pair<std::string, std::string>>> data,
                                   bool force);
  LinkTask LinkAccountWithToken(Guid accountId, std::optional<std::string> linkToken, bool force);
  LinkTask LinkOauthToAccount(Guid accountId, std::optional<std::string> p, bool force);
  // Providers with no backend link on the desktop: the link completes here, at the next queue step.
  LinkTask LinkGameCenterToAccount(Guid accountId, std::string gameCenterUserId, bool force);
  LinkTask LinkAppleToAccount(Guid accountId, std::string token, std::string data, bool force);
  LinkTask LinkGooglePlayToAccount(Guid accountId, std::string token, bool force);
  LinkTask LinkGooglePlayGamesToAccount(Guid accountId, std::string accessToken, std::string idToken,
                                        bool force);
  LinkTask LinkHuaweiToAccount(Guid accountId, std::string authCode, bool force);

  std::shared_ptr<ITaskOf<std::shared_ptr<Account>>> RefreshAccount(Guid accountId);
  std::shared_ptr<ITaskOf<std::shared_ptr<Account>>> UpdateAccountMetadata(
      Guid accountId, const std::vector<std::pair<std::string, orvik::generic::Json>>& metadata);
  std::shared_ptr<ITaskOf<GetLinkTokenResult>> GetAccountLinkToken(Guid accountId);
  std::shared_ptr<ITaskOf<CheckSocialExistsResult>> CheckSocialExists(std::string uid, std::string provider);
  // OAuth login is offered only by the Android bridge: throws.
  std::shared_ptr<ITaskOf<std::string>> LoginOauth(const std::string& authUri, const std::string& redirect);
  std::shared_ptr<ITaskOf<std::string>> LoginHuaweiServices();

  void InvalidateDeviceCredentials();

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
  std::shared_ptr<ITaskOf<std::shared_ptr<Account>>> ProfileCall(Guid accountId,
                                                                 std::shared_ptr<IHttpRequest> request,
                                                                 std::string failureMessage);

  Account::UserProvider _userProvider;
  AccountStorage _storage;
  std::shared_ptr<DeviceCredentials> _deviceCredentials;
  IEventListener* _listener;
  std::shared_ptr<Account> _mainAccount;
};

}  // namespace ostrel
