#include "backend_sdk/core/accounts.h"

#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"

namespace ostrel {

using orvik::generic::Json;

bool SameUserRecord(const IUser& a, const IUser& b) {
  return &a == &b || (a.Id() == b.Id() && a.AvatarURL() == b.AvatarURL() &&
                      a.AvatarTimestamp().Ticks() == b.AvatarTimestamp().Ticks());
}

std::vector<std::string> ProviderNames(const IAccount& account) {
  std::vector<std::string> names;
  if (auto providers = account.Providers()) {
    for (const auto& provider : *providers) names.push_back(provider->Name());
  }
  return names;
}

Json Provider::ToJson() const {
  Json json = Json::MakeObject();
  json.Set("name", _name);
  return json;
}

std::string Provider::ToJSON() const { return orvik::generic::WriteJson(ToJson()); }

std::optional<ProviderList> Provider::ParseList(const Json& json) {
  const Json* list = JsonUtils::GetOptArray(json, "providers");
  if (list == nullptr) list = JsonUtils::GetOptArray(json, "linked_providers");
  if (list == nullptr) return std::nullopt;
  ProviderList providers;
  for (const Json& item : list->AsArray()) {
    std::optional<std::string> name =
        item.IsObject() ? JsonUtils::GetOptString(item, "provider") : JsonUtils::TextOf(item);
    if (name && !name->empty()) providers.push_back(std::make_shared<Provider>(std::move(*name)));
  }
  if (providers.empty()) return std::nullopt;
  return providers;
}

AccountBase::AccountBase(Guid id, std::optional<std::string> authToken, std::optional<std::string> name,
                         UserPtr user, std::optional<ProviderList> providers)
    : _id(id) {
  AccountBase::Update(std::move(authToken), std::move(name), std::move(user), std::move(providers));
}

AccountBase::AccountBase(const Json& json, UserPtr user) {
  AccountBase::UpdateId(json);
  AccountBase::Update(json, std::move(user), true);
}

Guid AccountBase::Id() const {
  std::lock_guard lock(_lock);
  return _id;
}
std::optional<std::string> AccountBase::AuthToken() const {
  std::lock_guard lock(_lock);
  return _authToken;
}
std::optional<std::string> AccountBase::Name() const {
  std::lock_guard lock(_lock);
  return _name;
}
UserPtr AccountBase::GetUser() const {
  std::lock_guard lock(_lock);
  return _user;
}
std::optional<ProviderList> AccountBase::Providers() const {
  std::lock_guard lock(_lock);
  return _providers;
}

void AccountBase::UpdateId(Guid id) {
  std::lock_guard lock(_lock);
  if (id == _id) return;
  if (_id.IsEmpty()) {
    Log::Verbose("Set account id to '" + id.ToString() + "'");
  } else {
    Log::Verbose("Change account id from '" + _id.ToString() + "' to '" + id.ToString() + "'");
  }
  _id = id;
}

void AccountBase::UpdateId(const Json& json) { UpdateId(JsonUtils::GetUid(json, "uid")); }

void AccountBase::Update(std::optional<std::string> authToken, std::optional<std::string> name, UserPtr user,
                         std::optional<ProviderList> providers) {
  std::lock_guard lock(_lock);
  _authToken = std::move(authToken);
  _name = std::move(name);
  _user = std::move(user);
  _providers = std::move(providers);
}

void AccountBase::Update(const Json& json, UserPtr user, bool updateAuthToken) {
  std::optional<std::string> token =
      updateAuthToken ? JsonUtils::GetString(json, "authentication_token") : AuthToken();
  Update(std::move(token), JsonUtils::GetOptString(json, "username"), std::move(user),
         Provider::ParseList(json));
}

void AccountBase::Update(const IAccount& account) {
  if (&account == this) return;
  Update(account.AuthToken(), account.Name(), account.GetUser(), account.Providers());
}

void AccountBase::ResetAuthToken() {
  std::lock_guard lock(_lock);
  _authToken.reset();
}

Json AccountBase::ToJson(const Json& additional) const {
  std::lock_guard lock(_lock);
  Json json = Json::MakeObject();
  json.Set("uid", _id.ToString());
  json.Set("authentication_token", _authToken ? Json(*_authToken) : Json());
  json.Set("username", _name ? Json(*_name) : Json());
  if (_providers) {
    Json list = Json::MakeArray();
    for (const auto& provider : *_providers) {
      Json entry = Json::MakeObject();
      entry.Set("name", provider->Name());
      list.Push(std::move(entry));
    }
    json.Set("providers", std::move(list));
  } else {
    json.Set("providers", Json());
  }
  if (additional.IsObject()) {
    for (const auto& [key, value] : additional.AsObject()) json.Set(key, value);
  }
  return json;
}

std::string AccountBase::ToJSON() const { return orvik::generic::WriteJson(ToJson()); }

std::string AccountBase::ToString() const {
  Json json = ToJson();
  Json shown = Json::MakeObject();
  for (const auto& [key, value] : json.AsObject()) {
    if (key != "authentication_token") shown.Set(key, value);
  }
  UserPtr user = GetUser();
  shown.Set("user", user ? orvik::generic::ParseJson(user->ToJSON()) : Json());
  return orvik::generic::WriteJson(shown);
}

}  // namespace ostrel
