#include "backend_sdk/standalone/credentials.h"

#include <exception>

#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/standalone/config.h"
#include "backend_sdk/standalone/http_request_helper.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "backend_sdk/standalone/sealed_store.h"
#include "platform/storage/preferences.h"

namespace ostrel {

using orvik::generic::Json;
using orvik::generic::Steps;

namespace {

Steps Report(bool success, std::optional<std::string> error, ICredentials::UpdateCallback callback) {
  callback(success, std::move(error));
  co_return;
}

Steps RegisterDevice(std::shared_ptr<DeviceCredentials> self, Guid accountId,
                     ICredentials::UpdateCallback callback) {
  Json body = Json::MakeObject();
  body.Set("uid", accountId.ToString());
  auto request = HttpRequestHelper::HttpPost(Config::CredentialsUrl(), body);
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequestNoAuth(std::move(request),
                                                [reply](const HttpResponse& response) { *reply = response; });
  HttpDictionaryResponse json(*reply);
  if (!json.success) {
    callback(false, json.error);
    co_return;
  }
  std::optional<Guid> uid;
  const Json& registered = json.dictionary;
  if (const std::string* text = registered["uid"].IfString()) uid = Guid::TryParse(*text);
  const std::string* token = registered["token"].IfString();
  if (!uid || uid->IsEmpty() || token == nullptr || token->empty()) {
    callback(false, std::string("The registration reply carries no device id and password"));
    co_return;
  }
  DeviceCredentials fresh;
  fresh.Set(*uid, *token);
  // The password is on disk, sealed, before anything uses it: a kill after the login would otherwise
  // leave an account that this device can no longer reach.
  if (!DeviceCredentials::SaveCredentials(fresh)) {
    callback(false, std::string("The device credentials could not be stored"));
    co_return;
  }
  self->Set(*uid, *token);
  callback(true, std::nullopt);
}

}  // namespace

DeviceCredentials::DeviceCredentials() {
  auto& preferences = SdkStub::Instance().Prefs();
  SealedStore::Record record = SealedStore::Read(preferences, CredentialsKey);
  if (record.state == SealedStore::State::Absent) return;
  try {
    if (record.state == SealedStore::State::Unreadable) throw XelException("The record can't be unsealed");
    Json json = orvik::generic::ParseJson(record.text);
    if (!json.IsObject()) throw XelException("The record is not an object");
    Guid uid = JsonUtils::GetUid(json, "uid");
    std::optional<std::string> token = JsonUtils::GetString(json, "pass");
    Set(uid, std::move(token));
    _justCreated = false;
  } catch (const std::exception& e) {
    Log::Error(std::string("Error while reading credentials: \n") + e.what());
    // Kept beside, so that the registration that follows does not overwrite the only copy.
    SealedStore::SetAside(preferences, CredentialsKey);
    _uid = Guid();
    _token.reset();
    _valid = false;
    _justCreated = true;
  }
}

void DeviceCredentials::SetupCredentialsInRequestParams(Json& params) const {
  params.Set("device_data", _uid.ToString());
  params.Set("device_token", _token ? Json(*_token) : Json());
}

Steps DeviceCredentials::Update(Guid accountId, UpdateCallback callback) {
  return RegisterDevice(shared_from_this(), accountId, std::move(callback));
}

void DeviceCredentials::Invalidate() {
  Log::Debug("Device credentials invalidated");
  _token.reset();
  _uid = Guid();
  _valid = false;
}

void DeviceCredentials::DiscardCredentials() { SdkStub::Instance().Prefs().DeleteKey(CredentialsKey); }

bool DeviceCredentials::SaveCredentials(const DeviceCredentials& credentials) {
  Json record = Json::MakeObject();
  record.Set("uid", credentials.Uid().ToString());
  record.Set("pass", credentials.Token() ? Json(*credentials.Token()) : Json());
  auto& preferences = SdkStub::Instance().Prefs();
  if (!SealedStore::Write(preferences, CredentialsKey, orvik::generic::WriteJson(record))) return false;
  orvik::platform::Status saved = preferences.Save();
  if (!saved) Log::Error("Can't save the device credentials: " + saved.ErrorText());
  return saved.Ok();
}

std::shared_ptr<TokenCredentials> TokenCredentials::Facebook(std::optional<std::string> token) {
  return std::make_shared<TokenCredentials>("facebook_token", std::move(token), "No Facebook token",
                                            "Facebook");
}

std::shared_ptr<TokenCredentials> TokenCredentials::LinkToken(std::optional<std::string> token) {
  return std::make_shared<TokenCredentials>("link_token", std::move(token), "No link token", "Link token");
}

void TokenCredentials::SetupCredentialsInRequestParams(Json& params) const {
  params.Set(_member, _token ? Json(*_token) : Json());
}

Steps TokenCredentials::Update(Guid, UpdateCallback callback) {
  return _token ? Report(true, std::nullopt, std::move(callback))
                : Report(false, _missingText, std::move(callback));
}

void TokenCredentials::Invalidate() {
  Log::Debug(_kindName + " credentials invalidated");
  _token.reset();
}

std::shared_ptr<TicketCredentials> TicketCredentials::Steam(std::optional<std::string> uid,
                                                            std::optional<std::string> ticket) {
  return std::make_shared<TicketCredentials>("steam", std::move(uid), std::move(ticket));
}

std::shared_ptr<TicketCredentials> TicketCredentials::MailRuGames(std::optional<std::string> uid,
                                                                  std::optional<std::string> ticket) {
  return std::make_shared<TicketCredentials>("mailru_games", std::move(uid), std::move(ticket));
}

void TicketCredentials::SetupCredentialsInRequestParams(Json& params) const {
  params.Set(_prefix + "_data", _uid ? Json(*_uid) : Json());
  params.Set(_prefix + "_token", _ticket ? Json(*_ticket) : Json());
}

Steps TicketCredentials::Update(Guid, UpdateCallback callback) {
  return _ticket ? Report(true, std::nullopt, std::move(callback))
                 : Report(false, std::string("No Steam ticket"), std::move(callback));
}

void TicketCredentials::Invalidate() {
  Log::Debug("Steam credentials invalidated");
  _ticket.reset();
}

void WebPlatformCredentials::SetupCredentialsInRequestParams(Json& params) const {
  if (!_data) return;
  for (const auto& [key, value] : *_data) {
    if (!params.Contains(key)) params.Set(key, value);
  }
}

Steps WebPlatformCredentials::Update(Guid, UpdateCallback callback) {
  return _data ? Report(true, std::nullopt, std::move(callback))
               : Report(false, std::string("No web-platform data"), std::move(callback));
}

void WebPlatformCredentials::Invalidate() {
  Log::Debug("Web-platform credentials invalidated");
  _data.reset();
}

void OauthCredentials::SetupCredentialsInRequestParams(Json& params) const {
  if (!_par) return;
  std::string_view rest = *_par;
  while (true) {
    std::size_t bar = rest.find('|');
    std::string_view piece = rest.substr(0, bar);
    // A value may itself hold "=" (base64 padding, for one): only the first one splits.
    std::size_t equals = piece.find('=');
    if (equals != std::string_view::npos) {
      std::string key(piece.substr(0, equals));
      if (!params.Contains(key)) params.Set(key, std::string(piece.substr(equals + 1)));
    }
    if (bar == std::string_view::npos) break;
    rest = rest.substr(bar + 1);
  }
}

Steps OauthCredentials::Update(Guid, UpdateCallback callback) {
  return Report(true, std::nullopt, std::move(callback));
}

}  // namespace ostrel
