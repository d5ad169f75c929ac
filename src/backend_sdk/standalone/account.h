#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/accounts.h"
#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/users.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace ostrel {

class ICredentials;

// A backend player as other players see it: id and avatar.
class User final : public UserBase {
 public:
  using UserBase::UserBase;
  // The users manager's avatar for this id.
  AvatarTexture GetAvatar(const AvatarTexture& placeholder = {}) const override;
  // "uid" is mandatory, "avatar_url" and "avatar_updated_at" optional.
  static std::shared_ptr<User> FromJson(const orvik::generic::Json& json);
};

// One backend account kept on this device: the shared account fields, and the credentials that
// log it in.
class Account final : public AccountBase, public std::enable_shared_from_this<Account> {
 public:
  Account(Guid id, UserPtr user);
  // Reads an account's JSON with its token.
  Account(const orvik::generic::Json& json, UserPtr user);

  std::shared_ptr<ICredentials> Credentials() const;
  void SetCredentials(std::shared_ptr<ICredentials> credentials);

  std::string DirName() const;
  std::filesystem::path DataDir() const;
  std::filesystem::path CacheDir() const;

  static std::string GetAccountKey(Guid id);
  using UserProvider = std::function<UserPtr(const orvik::generic::Json&)>;
  // The stored record of an account, or none.
  static std::shared_ptr<Account> LoadAccount(Guid id, const UserProvider& userCtor);
  // Writes the record at the queue's next step.
  void Save();
  static void SaveAccount(const Account& account);

 private:
  std::shared_ptr<ICredentials> _credentials;
};

// The accounts known on this device, loaded from their records on first use.
class AccountStorage {
 public:
  explicit AccountStorage(Account::UserProvider userProvider) : _userProvider(std::move(userProvider)) {}
  std::shared_ptr<Account> Get(std::optional<Guid> id);
  // The object the store keeps for that id, updated from `account`; callers go on with it.
  std::shared_ptr<Account> Update(const std::shared_ptr<Account>& account);
  void Remove(const std::shared_ptr<Account>& account);

 private:
  std::mutex _lock;
  std::vector<std::shared_ptr<Account>> _accounts;
  Account::UserProvider _userProvider;
};

}  // namespace ostrel
