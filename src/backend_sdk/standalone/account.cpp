/*
 * Keeps backend accounts in sealed preference records and in a list in memory. Get looks in the
 * list first, then loads the record and remembers the result; Update merges fresh data into the
 * object already listed for the id, so that callers share one object per account. Save goes
 * through the message queue and writes the account and its user as one JSON record. Credentials
 * are left out of that record and have to be set again after a load.
 */
#include "backend_sdk/standalone/account.h"

#include <exception>

#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/config.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "backend_sdk/standalone/sealed_store.h"
#include "backend_sdk/standalone/users.h"
#include "platform/storage/preferences.h"

namespace ostrel {

using orvik::generic::Json;

AvatarTexture User::GetAvatar(const AvatarTexture& placeholder) const {
  return SdkStub::Instance().GetUsersManager().GetUserAvatar(Id(), placeholder);
}

std::shared_ptr<User> User::FromJson(const Json& json) {
  return std::make_shared<User>(JsonUtils::GetString(json, "uid").value_or(""),
                                JsonUtils::GetOptString(json, "avatar_url"),
                                JsonUtils::GetOptDate(json, "avatar_updated_at"));
}

Account::Account(Guid id, UserPtr user) : AccountBase(id, {}, {}, std::move(user), {}) {}

Account::Account(const Json& json, UserPtr user) : AccountBase(json, std::move(user)) {}

std::shared_ptr<ICredentials> Account::Credentials() const {
  std::lock_guard lock(_lock);
  return _credentials;
}
void Account::SetCredentials(std::shared_ptr<ICredentials> credentials) {
  std::lock_guard lock(_lock);
  _credentials = std::move(credentials);
}

std::string Account::DirName() const {
  Guid id = Id();
  // An account with an empty id gets the directory name "default".
  return id.IsEmpty() ? std::string("default") : id.ToString();
}

std::filesystem::path Account::DataDir() const { return Config::DataDir() / "accounts" / DirName(); }
std::filesystem::path Account::CacheDir() const { return Config::CacheDir() / "accounts" / DirName(); }

std::string Account::GetAccountKey(Guid id) { return "net.ostrel.account." + id.ToString(); }

std::shared_ptr<Account> Account::LoadAccount(Guid id, const UserProvider& userCtor) {
  Log::Verbose("[Account] LoadAccount (" + id.ToString() + ")");
  auto& preferences = SdkStub::Instance().Prefs();
  SealedStore::Record record = SealedStore::Read(preferences, GetAccountKey(id));
  // No record and an empty one both mean that the account was not stored here, which is no error.
  // An unreadable record goes on to the try block instead.
  if (record.state == SealedStore::State::Absent ||
      (record.state == SealedStore::State::Read && record.text.empty())) {
    Log::Verbose("[Account] Account '" + id.ToString() + "' not exists");
    return nullptr;
  }
  try {
    if (record.state == SealedStore::State::Unreadable) throw XelException("the record can't be unsealed");
    Json json = orvik::generic::ParseJson(record.text);
    const Json& account = json["account"];
    if (!account.IsObject()) throw XelException("the record holds no account");
    return std::make_shared<Account>(account, userCtor(json["user"]));
  } catch (const std::exception& e) {
    Log::Error("[Account] Failed to load account '" + id.ToString() + "': '" + e.what() + "'");
    return nullptr;
  }
}

void Account::Save() {
  // The queued action holds the account weakly: one that is released before the queue runs is not
  // written. The account must be owned by a shared_ptr, or the weak pointer is empty and nothing
  // is saved.
  std::weak_ptr<Account> weak = weak_from_this();
  MessageQueue::Instance().PostAction([weak] {
    if (auto self = weak.lock()) SaveAccount(*self);
  });
}

void Account::SaveAccount(const Account& account) {
  Log::Verbose("[Account] SaveAccount(" + account.Id().ToString() + ")");
  Json record = Json::MakeObject();
  {
    // Held over both reads, so that account and user come from the same moment, and released
    // before the preferences are written.
    std::lock_guard lock(account._lock);
    record.Set("account", account.ToJson());
    record.Set("user", User::ToJson(account.GetUser().get()));
  }
  auto& preferences = SdkStub::Instance().Prefs();
  if (SealedStore::Write(preferences, GetAccountKey(account.Id()), orvik::generic::WriteJson(record))) {
    orvik::platform::Status saved = preferences.Save();
    if (!saved) Log::Error("[Account] Can't save account: " + saved.ErrorText());
  }
}

std::shared_ptr<Account> AccountStorage::Get(std::optional<Guid> id) {
  if (!id || id->IsEmpty()) return nullptr;
  // Held during the load too, so that two calls for one id can't each load and list their own
  // object.
  std::lock_guard lock(_lock);
  for (const auto& account : _accounts) {
    if (account->Id() == *id) return account;
  }
  auto loaded = Account::LoadAccount(*id, _userProvider);
  if (loaded) _accounts.push_back(loaded);
  return loaded;
}

std::shared_ptr<Account> AccountStorage::Update(const std::shared_ptr<Account>& account) {
  std::shared_ptr<Account> stored;
  {
    std::lock_guard lock(_lock);
    for (const auto& candidate : _accounts) {
      if (candidate->Id() == account->Id()) {
        stored = candidate;
        break;
      }
    }
    if (!stored) {
      // The first object seen for an id becomes the stored one.
      _accounts.push_back(account);
      return account;
    }
  }
  // Runs after the list's lock is released; when the caller passed in the stored object itself
  // there is nothing to copy.
  if (stored != account) stored->Update(*account);
  return stored;
}

void AccountStorage::Remove(const std::shared_ptr<Account>& account) {
  std::lock_guard lock(_lock);
  // Matches the object, not its id: another object with the same id would stay.
  std::erase(_accounts, account);
}

}  // namespace ostrel
