#include "backend_sdk/standalone/account.h"

#include <exception>

#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/config.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "backend_sdk/standalone/sealed_store.h"
#include "platform/storage/preferences.h"

namespace ostrel {

using orvik::generic::Json;

Json User::ToJson() const {
  Json json = Json::MakeObject();
  json.Set("uid", id);
  json.Set("avatar_url", avatarUrl ? Json(*avatarUrl) : Json());
  json.Set("avatar_updated_at", DateHelper::DateToString(avatarUpdatedAt));
  return json;
}

std::shared_ptr<User> User::FromJson(const Json& json) {
  auto user = std::make_shared<User>();
  user->id = JsonUtils::GetOptString(json, "uid").value_or("");
  user->avatarUrl = JsonUtils::GetOptString(json, "avatar_url");
  user->avatarUpdatedAt = JsonUtils::GetOptDate(json, "avatar_updated_at");
  return user;
}

std::optional<std::vector<std::string>> ParseProviders(const Json& json) {
  const Json* list = json.Find("providers");
  if (list == nullptr || list->IsNull()) list = json.Find("linked_providers");
  if (list == nullptr || !list->IsArray()) return std::nullopt;
  std::vector<std::string> names;
  for (const Json& item : list->AsArray()) {
    std::optional<std::string> name =
        item.IsObject() ? JsonUtils::GetOptString(item, "provider") : JsonUtils::TextOf(item);
    if (name && !name->empty()) names.push_back(*name);
  }
  if (names.empty()) return std::nullopt;
  return names;
}

Account::Account(Guid id, std::shared_ptr<User> user) : _id(id), _user(std::move(user)) {}

Account::Account(const Json& json, std::shared_ptr<User> user) {
  UpdateId(json);
  Update(json, std::move(user), true);
}

Guid Account::Id() const {
  std::lock_guard lock(_lock);
  return _id;
}
std::optional<std::string> Account::AuthToken() const {
  std::lock_guard lock(_lock);
  return _authToken;
}
std::optional<std::string> Account::Name() const {
  std::lock_guard lock(_lock);
  return _name;
}
std::shared_ptr<User> Account::GetUser() const {
  std::lock_guard lock(_lock);
  return _user;
}
std::optional<std::vector<std::string>> Account::Providers() const {
  std::lock_guard lock(_lock);
  return _providers;
}
std::shared_ptr<ICredentials> Account::Credentials() const {
  std::lock_guard lock(_lock);
  return _credentials;
}
void Account::SetCredentials(std::shared_ptr<ICredentials> credentials) {
  std::lock_guard lock(_lock);
  _credentials = std::move(credentials);
}

void Account::UpdateId(Guid id) {
  std::lock_guard lock(_lock);
  if (id == _id) return;
  if (_id.IsEmpty()) {
    Log::Verbose("Set account id to '" + id.ToString() + "'");
  } else {
    Log::Verbose("Change account id from '" + _id.ToString() + "' to '" + id.ToString() + "'");
  }
  _id = id;
}

void Account::UpdateId(const Json& json) { UpdateId(JsonUtils::GetUid(json, "uid")); }

void Account::Update(const Json& json, std::shared_ptr<User> user, bool updateAuthToken) {
  std::lock_guard lock(_lock);
  if (updateAuthToken) _authToken = JsonUtils::GetString(json, "authentication_token");
  _name = JsonUtils::GetOptString(json, "username");
  _user = std::move(user);
  _providers = ParseProviders(json);
}

void Account::Update(const Account& other) {
  if (&other == this) return;
  auto token = other.AuthToken();
  auto name = other.Name();
  auto user = other.GetUser();
  auto providers = other.Providers();
  std::lock_guard lock(_lock);
  _authToken = std::move(token);
  _name = std::move(name);
  _user = std::move(user);
  _providers = std::move(providers);
}

void Account::ResetAuthToken() {
  std::lock_guard lock(_lock);
  _authToken.reset();
}

Json Account::ToJson() const {
  std::lock_guard lock(_lock);
  Json json = Json::MakeObject();
  json.Set("uid", _id.ToString());
  json.Set("authentication_token", _authToken ? Json(*_authToken) : Json());
  json.Set("username", _name ? Json(*_name) : Json());
  if (_providers) {
    Json list = Json::MakeArray();
    for (const auto& name : *_providers) {
      Json provider = Json::MakeObject();
      provider.Set("name", name);
      list.Push(std::move(provider));
    }
    json.Set("providers", std::move(list));
  } else {
    json.Set("providers", Json());
  }
  return json;
}

std::string Account::DirName() const {
  Guid id = Id();
  return id.IsEmpty() ? std::string("default") : id.ToString();
}

std::filesystem::path Account::DataDir() const { return Config::DataDir() / "accounts" / DirName(); }
std::filesystem::path Account::CacheDir() const { return Config::CacheDir() / "accounts" / DirName(); }

std::string Account::GetAccountKey(Guid id) { return "net.ostrel.account." + id.ToString(); }

std::shared_ptr<Account> Account::LoadAccount(Guid id, const UserProvider& userCtor) {
  Log::Verbose("[Account] LoadAccount (" + id.ToString() + ")");
  auto& preferences = SdkStub::Instance().Prefs();
  SealedStore::Record record = SealedStore::Read(preferences, GetAccountKey(id));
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
  std::weak_ptr<Account> weak = weak_from_this();
  MessageQueue::Instance().PostAction([weak] {
    if (auto self = weak.lock()) SaveAccount(*self);
  });
}

void Account::SaveAccount(const Account& account) {
  Log::Verbose("[Account] SaveAccount(" + account.Id().ToString() + ")");
  Json record = Json::MakeObject();
  {
    std::lock_guard lock(account._lock);
    record.Set("account", account.ToJson());
    record.Set("user", account._user ? account._user->ToJson() : User().ToJson());
  }
  auto& preferences = SdkStub::Instance().Prefs();
  if (SealedStore::Write(preferences, GetAccountKey(account.Id()), orvik::generic::WriteJson(record))) {
    orvik::platform::Status saved = preferences.Save();
    if (!saved) Log::Error("[Account] Can't save account: " + saved.ErrorText());
  }
}

std::shared_ptr<Account> AccountStorage::Get(std::optional<Guid> id) {
  if (!id || id->IsEmpty()) return nullptr;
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
      _accounts.push_back(account);
      return account;
    }
  }
  if (stored != account) stored->Update(*account);
  return stored;
}

void AccountStorage::Remove(const std::shared_ptr<Account>& account) {
  std::lock_guard lock(_lock);
  std::erase(_accounts, account);
}

}  // namespace ostrel
