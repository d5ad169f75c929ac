#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/json_builder.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/core/users.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace ostrel {

// A login provider linked to an account, by the name the backend gives it.
class IProvider : public IJsonable {
 public:
  virtual std::string Name() const = 0;
};
using ProviderList = std::vector<std::shared_ptr<IProvider>>;

// A backend account: id, authentication token, name, public user record and linked providers.
class IAccount : public IJsonable {
 public:
  virtual Guid Id() const = 0;
  virtual std::optional<std::string> AuthToken() const = 0;
  virtual std::optional<std::string> Name() const = 0;
  virtual UserPtr GetUser() const = 0;
  // None when the account has no providers.
  virtual std::optional<ProviderList> Providers() const = 0;
};
using AccountPtr = std::shared_ptr<IAccount>;

// The names of an account's providers, in order.
std::vector<std::string> ProviderNames(const IAccount& account);

// What a link made: the account, the currency the backend proposes, and another account that already
// owned the identity.
class ILinkAccountResult {
 public:
  virtual ~ILinkAccountResult() = default;
  virtual AccountPtr Account() const = 0;
  virtual std::optional<std::string> PreferredCurrency() const = 0;
  virtual AccountPtr OtherAccount() const = 0;
};

class IGetLinkTokenResult {
 public:
  virtual ~IGetLinkTokenResult() = default;
  virtual std::optional<std::string> Token() const = 0;
  virtual orvik::generic::DateTime ExpiringAt() const = 0;
};

class ICheckSocialExistsResult {
 public:
  virtual ~ICheckSocialExistsResult() = default;
  virtual bool Exists() const = 0;
};

using LinkAccountTask = std::shared_ptr<ITaskOf<std::shared_ptr<ILinkAccountResult>>>;
using AccountTask = std::shared_ptr<ITaskOf<AccountPtr>>;
using Metadata = std::vector<std::pair<std::string, orvik::generic::Json>>;
using WebPlatformData = std::vector<std::pair<std::string, std::string>>;

// The player's accounts as both clients serve them: the main account, lookups, links of every
// identity, refreshes, metadata, link tokens and the platform logins.
class IAccountManager {
 public:
  virtual ~IAccountManager() = default;
  virtual AccountPtr MainAccount() = 0;
  virtual bool IsAuthenticated() = 0;
  virtual AccountPtr GetAccount(Guid accountId) = 0;
  virtual std::shared_ptr<ITaskOf<std::shared_ptr<ICheckSocialExistsResult>>> CheckSocialExists(
      const std::string& uid, const std::string& provider) = 0;
  virtual LinkAccountTask LinkDeviceToAccount(Guid accountId, bool force) = 0;
  virtual LinkAccountTask LinkFacebookToAccount(Guid accountId, std::optional<std::string> userAccessToken,
                                                bool force) = 0;
  virtual LinkAccountTask LinkSteamToAccount(Guid accountId, std::optional<std::string> steamUid,
                                             std::optional<std::string> steamTicket, bool force) = 0;
  virtual LinkAccountTask LinkMailRuGamesToAccount(Guid accountId, std::optional<std::string> steamUid,
                                                   std::optional<std::string> steamTicket, bool force) = 0;
  virtual LinkAccountTask LinkGameCenterToAccount(Guid accountId, std::optional<std::string> gameCenterUserId,
                                                  bool force) = 0;
  virtual LinkAccountTask LinkAppleToAccount(Guid accountId, std::optional<std::string> token,
                                             std::optional<std::string> data, bool force) = 0;
  virtual LinkAccountTask LinkOauthToAccount(Guid accountId, std::optional<std::string> p, bool force) = 0;
  virtual LinkAccountTask LinkGooglePlayToAccount(Guid accountId, std::optional<std::string> token,
                                                  bool force) = 0;
  virtual LinkAccountTask LinkGooglePlayGamesToAccount(Guid accountId, std::optional<std::string> accessToken,
                                                       std::optional<std::string> idToken, bool force) = 0;
  virtual LinkAccountTask LinkHuaweiToAccount(Guid accountId, std::optional<std::string> authCode,
                                              bool force) = 0;
  virtual LinkAccountTask LinkWebPlatfomToAccount(Guid accountId, std::optional<WebPlatformData> data,
                                                  bool force) = 0;
  virtual LinkAccountTask LinkAccountWithToken(Guid accountId, std::optional<std::string> linkToken,
                                               bool force) = 0;
  virtual AccountTask RefreshAccount(Guid accountId) = 0;
  virtual AccountTask UpdateAccountMetadata(Guid accountId, const Metadata& metadata) = 0;
  virtual std::shared_ptr<ITaskOf<std::shared_ptr<IGetLinkTokenResult>>> GetAccountLinkToken(
      Guid accountId) = 0;
  virtual std::shared_ptr<ITaskOf<std::string>> LoginOauth(const std::string& authUri,
                                                           const std::string& redirect) = 0;
  virtual std::shared_ptr<ITaskOf<std::string>> LoginHuaweiServices() = 0;
  virtual void InvalidateDeviceCredentials() = 0;
};

// A provider name; its JSON form is {"name": ...}.
class Provider final : public IProvider {
 public:
  explicit Provider(std::string name) : _name(std::move(name)) {}
  std::string Name() const override { return _name; }
  std::string ToJSON() const override;
  orvik::generic::Json ToJson() const;
  // The names of "providers", else of "linked_providers": texts, or objects with "provider". None when
  // no element names one.
  static std::optional<ProviderList> ParseList(const orvik::generic::Json& json);

 private:
  std::string _name;
};

// The fields and JSON form that every platform's account shares; safe to read from any thread.
class AccountBase : public IAccount {
 public:
  AccountBase() = default;
  AccountBase(Guid id, std::optional<std::string> authToken, std::optional<std::string> name, UserPtr user,
              std::optional<ProviderList> providers);
  // Reads an account's JSON with its token.
  AccountBase(const orvik::generic::Json& json, UserPtr user);

  Guid Id() const override;
  std::optional<std::string> AuthToken() const override;
  std::optional<std::string> Name() const override;
  UserPtr GetUser() const override;
  std::optional<ProviderList> Providers() const override;

  // The JSON form without the token and with "user": what log lines show.
  virtual std::string ToString() const;
  virtual void UpdateId(Guid id);
  virtual void UpdateId(const orvik::generic::Json& json);
  virtual void Update(std::optional<std::string> authToken, std::optional<std::string> name, UserPtr user,
                      std::optional<ProviderList> providers);
  // Keeps the current token unless `updateAuthToken` is set.
  virtual void Update(const orvik::generic::Json& json, UserPtr user, bool updateAuthToken);
  // Everything but the id.
  virtual void Update(const IAccount& account);
  void ResetAuthToken();

  // "uid", "authentication_token", "username", "providers", then the members of `additional`.
  orvik::generic::Json ToJson(const orvik::generic::Json& additional = orvik::generic::Json()) const;
  std::string ToJSON() const override;

 protected:
  mutable std::recursive_mutex _lock;

 private:
  Guid _id;
  std::optional<std::string> _authToken;
  std::optional<std::string> _name;
  UserPtr _user;
  std::optional<ProviderList> _providers;
};

class LinkAccountResult final : public ILinkAccountResult {
 public:
  LinkAccountResult(AccountPtr account, std::optional<std::string> preferredCurrency, AccountPtr otherAccount)
      : _account(std::move(account)),
        _preferredCurrency(std::move(preferredCurrency)),
        _otherAccount(std::move(otherAccount)) {}
  AccountPtr Account() const override { return _account; }
  std::optional<std::string> PreferredCurrency() const override { return _preferredCurrency; }
  AccountPtr OtherAccount() const override { return _otherAccount; }

 private:
  AccountPtr _account;
  std::optional<std::string> _preferredCurrency;
  AccountPtr _otherAccount;
};

class GetLinkTokenResult final : public IGetLinkTokenResult {
 public:
  GetLinkTokenResult(std::optional<std::string> token, orvik::generic::DateTime expiringAt)
      : _token(std::move(token)), _expiringAt(expiringAt) {}
  std::optional<std::string> Token() const override { return _token; }
  orvik::generic::DateTime ExpiringAt() const override { return _expiringAt; }

 private:
  std::optional<std::string> _token;
  orvik::generic::DateTime _expiringAt;
};

class CheckSocialExistsResult final : public ICheckSocialExistsResult {
 public:
  explicit CheckSocialExistsResult(bool exists) : _exists(exists) {}
  bool Exists() const override { return _exists; }

 private:
  bool _exists;
};

}  // namespace ostrel
