/*
 * Copies the values of the bootstrap reply into the settings structs, each Restore reading its own
 * part. The structs are filled in place and may be restored repeatedly, so it matters what a field
 * does without a value: some keep what they had, others are reset. Data that is null or not an
 * object leaves the whole struct unchanged.
 */
#include "app/bootstrap/bootstrap_settings.h"

#include "model/json/dict_reads.h"

namespace orvik::app {

using generic::Json;
namespace dict = model::dict;

namespace {

// Gives null for a missing section and for one of another type alike, so callers need a single
// test.
const Json* Section(const Json* data, std::string_view key) {
  if (!data || !data->IsObject()) return nullptr;
  const Json* section = data->Find(key);
  return section && section->IsObject() ? section : nullptr;
}

}  // namespace

void NetworkingSettings::Restore(const Json* data, std::optional<std::int32_t> port) {
  if (!data || !data->IsObject()) return;
  // The two numbers pass their present value as the fallback, so they keep it, 5 at first, while
  // the texts below are overwritten by whatever the read returns.
  HttpLogLevel = dict::GetInt(*data, HttpLogLevelKey, HttpLogLevel);
  ChessPingTimeout = dict::GetInt(*data, ChessPingTimeoutKey, ChessPingTimeout);
  BackendUrl = dict::GetText(*data, BackendUrlKey);
  // With port 9000, "host.example.net:8080" becomes "host.example.net:9000". If the only colon is
  // the scheme's, nothing is cut and the port is just appended.
  if (port && BackendUrl) {
    // A colon past the scheme's separates the old port, which the new one replaces.
    std::size_t colon = BackendUrl->rfind(':');
    if (colon != std::string::npos && colon > 9) BackendUrl->resize(colon);
    *BackendUrl += ":" + std::to_string(*port);
  }
  BundlesUrl = dict::GetText(*data, BundlesUrlKey);
  AssetsUrl = dict::GetText(*data, AssetsUrlKey);
  CustomBuildVersion = dict::GetText(*data, CustomBuildVersionKey);
  MailRuGamesAppId = dict::GetText(*data, MailRuGamesAppIdKey);
  ApkUpdUrl = dict::GetText(*data, ApkUpdPathKey).value_or("");
  ChatTranslate = dict::GetBool(*data, ChatTranslateKey, false);
}

void NetworkingSettings::LoadOverrides(const Json* overrides) {
  if (!overrides || !overrides->IsObject() || overrides->AsObject().empty()) return;
  // Asking for the key first keeps the restored address when the overrides don't mention it.
  if (overrides->Contains(BundlesUrlKey)) BundlesUrl = dict::GetText(*overrides, BundlesUrlKey);
  if (overrides->Contains(BackendUrlKey)) BackendUrl = dict::GetText(*overrides, BackendUrlKey);
}

void XELSettings::Restore(const Json* data) {
  if (!data || !data->IsObject()) return;
  GoogleIapKey = dict::GetText(*data, GoogleIapKeyKey);
  PushToken = dict::GetText(*data, PushTokenKey);
  Url = dict::GetText(*data, UrlKey);
  ApiToken = dict::GetText(*data, ApiTokenKey);
}

void TinyChatSettings::Restore(const Json* data) {
  if (!data || !data->IsObject()) return;
  if (const std::string* prefix = (*data)[PrefixKey].IfString(); prefix && !prefix->empty()) Prefix = *prefix;
  const Json::Array* list = (*data)[LocalChatsKey].IfArray();
  if (list == nullptr) return;
  // The languages are gathered aside and moved in only when the whole list has been read: ["ru",
  // 5] leaves the former list in place, while an empty list replaces it with none. The prefix read
  // above stays applied either way.
  std::vector<std::string> languages;
  for (const Json& item : *list) {
    const std::string* language = item.IfString();
    if (language == nullptr) return;
    languages.push_back(*language);
  }
  LocalChatList = std::move(languages);
}

void ChessSettings::Restore(const Json* data) {
  if (!data || !data->IsObject()) return;
  BackendUrl = dict::GetText(*data, BackendUrlKey);
}

void ChessSettings::LoadOverrides(const Json* overrides) {
  if (!overrides || !overrides->IsObject() || overrides->AsObject().empty()) return;
  if (overrides->Contains(BackendUrlKey)) BackendUrl = dict::GetText(*overrides, BackendUrlKey);
}

void SocialSettings::Restore(const Json* data) {
  if (!data || !data->IsObject()) return;
  OauthRedirectUrl = dict::GetText(*data, OauthRedirectKey);
  // Cleared first so that a second restore doesn't append to the earlier providers; a reply
  // without a list therefore leaves none.
  Providers.clear();
  if (const Json* list = dict::GetList(*data, ProvidersKey); list && list->IsArray()) {
    for (const Json& item : list->AsArray()) {
      if (item.IsNull()) continue;
      const std::string* text = item.IfString();
      // The throw ends the method midway: the redirect address and the providers before this item
      // are already set, and the client identifiers below are not read.
      if (!text) throw generic::JsonError("A login provider is not a text");
      Providers.push_back(*text);
    }
  }
  DiscordId = dict::GetText(*data, DiscordIdKey);
  OkId = dict::GetText(*data, OkIdKey);
  MailruId = dict::GetText(*data, MailruIdKey);
  VkontakteId = dict::GetText(*data, VkontakteIdKey);
  FacebookId = dict::GetText(*data, FacebookIdKey);
}

void SteamSettings::Restore(const Json* data) {
  if (!data || !data->IsObject()) return;
  // The two sections are independent. A missing one keeps its field as it was, while one that is
  // present without the key resets it to "" or false.
  if (const Json* networking = Section(data, NetworkingKey))
    AppplicationId = dict::GetText(*networking, SteamAppIdKey).value_or("");
  if (const Json* steam = Section(data, SteamSettigsKey))
    PurchasesEnabled = dict::GetBool(*steam, InAppsKey, false);
}

}  // namespace orvik::app
