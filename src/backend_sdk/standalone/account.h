#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/guid.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace ostrel {

class ICredentials;

// A backend player as other players see it: id and avatar.
struct User {
  std::string id;
  std::optional<std::string> avatarUrl;
  orvik::generic::DateTime avatarUpdatedAt;

  orvik::generic::Json ToJson() const;
  static std::shared_ptr<User> FromJson(const orvik::generic::Json& json);
};

// Provider names of an account's "providers" (or "linked_providers"): strings, or objects with
// "provider"; none when there are no names.
std::optional<std::vector<std::string>> ParseProviders(const orvik::generic::Json& json);

// One backend account kept on this device: its id, auth token, name, user and login providers.
class Account : public std::enable_shared_from_this<Account> {
 public:
  Account(Guid id, std::shared_ptr<User> user);
  // Reads an account's JSON with its token.
  Account(const orvik::generic::Json& json, std::shared_ptr<User> user);

  Guid Id() const;
  std::optional<std::string> AuthToken() const;
  std::optional<std::string> Name() const;
  std::shared_ptr<User> GetUser() const;
  std::optional<std::vector<std::string>> Providers() const;
  std::shared_ptr<ICredentials> Credentials() const;
  void SetCredentials(std::shared_ptr<ICredentials> credentials);

  void UpdateId(Guid id);
  void UpdateId(const orvik::generic::Json& json);
  void Update(const orvik::generic::Json& json, std::shared_ptr<User> user, bool updateAuthToken);
  void Update(const Account& other);
  void ResetAuthToken();

  // "uid", "authentication_token", "username", "providers", in this order.
  orvik::generic::Json ToJson() const;

  std::string DirName() const;
  std::filesystem::path DataDir() const;
  std::filesystem::path CacheDir() const;

  static std::string GetAccountKey(Guid id);
  using UserProvider = std::function<std::shared_ptr<User>(const orvik::generic::Json&)>;
  // The stored record of an account, or none.
  static std::shared_ptr<Account> LoadAccount(Guid id, const UserProvider& userCtor);
  // Writes the record at the queue's next step.
  void Save();
  static void SaveAccount(const Account& account);

 private:
  mutable std::recursive_mutex _lock;
  Guid _id;
  std::optional<std::string> _authToken;
  std::optional<std::string> _name;
  std::shared_ptr<User> _user;
  std::optional<std::vector<std::string>> _providers;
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
