#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"

namespace orvik::app {

// Where the game server, the bundles and the content files are, and the HTTP and chat tuning values.
struct NetworkingSettings {
  static constexpr const char* HttpLogLevelKey = "http_log_level";
  static constexpr const char* ChessPingTimeoutKey = "chess_ping_timeout";
  static constexpr const char* BackendUrlKey = "backend_url";
  static constexpr const char* BundlesUrlKey = "bundles_url";
  static constexpr const char* AssetsUrlKey = "assets_url";
  static constexpr const char* CustomBuildVersionKey = "custom_build_version";
  static constexpr const char* ChatTranslateKey = "chat_translate";
  static constexpr const char* MailRuGamesAppIdKey = "mailrugames_app_id";
  static constexpr const char* ApkUpdPathKey = "apk_upd_url";

  std::optional<std::string> BackendUrl;
  std::optional<std::string> BundlesUrl;
  std::optional<std::string> AssetsUrl;
  std::optional<std::string> CustomBuildVersion;
  std::optional<std::string> MailRuGamesAppId;
  std::string ApkUpdUrl;
  std::int32_t ChessPingTimeout = 5;
  std::int32_t HttpLogLevel = 5;
  bool ChatTranslate = false;

  // Fills the fields from the section; a port replaces the one of the game server's address.
  void Restore(const generic::Json* data, std::optional<std::int32_t> port);
  // Developer overrides of the two addresses; nothing calls it in a normal run.
  void LoadOverrides(const generic::Json* overrides);
};

// The account service's values: the store key, the application and push tokens, its address.
struct XELSettings {
  static constexpr const char* GoogleIapKeyKey = "google_iap_key";
  static constexpr const char* PushTokenKey = "xel_push_token";
  static constexpr const char* UrlKey = "xel_url";
  static constexpr const char* ApiTokenKey = "xel_api_token";

  std::optional<std::string> GoogleIapKey;
  std::optional<std::string> ApiToken;
  std::optional<std::string> PushToken;
  std::optional<std::string> Url;

  void Restore(const generic::Json* data);
};

// The match server of the autochess mode.
struct ChessSettings {
  static constexpr const char* BackendUrlKey = "backend_url";

  std::optional<std::string> BackendUrl;

  void Restore(const generic::Json* data);
  void LoadOverrides(const generic::Json* overrides);
};

// The chat section of the bootstrap: the onboarding chat's channel prefix and the languages that have a
// local chat. A value the section leaves out, or gives in another form, keeps its built-in one.
struct TinyChatSettings {
  static constexpr const char* PrefixKey = "chat_key";
  static constexpr const char* LocalChatsKey = "local_chats";

  std::string Prefix = "REALM_0_";
  std::vector<std::string> LocalChatList = {"ru", "de", "fr", "pl", "zh", "zh_hant", "tr", "pt", "it", "es"};

  void Restore(const generic::Json* data);
};

// The login providers offered for account linking and their client identifiers.
struct SocialSettings {
  static constexpr const char* OauthRedirectKey = "oauth_redirect_url";
  static constexpr const char* ProvidersKey = "providers";
  static constexpr const char* DiscordIdKey = "discord_client_id";
  static constexpr const char* OkIdKey = "odnoklassniki_client_id";
  static constexpr const char* MailruIdKey = "mailru_client_id";
  static constexpr const char* VkontakteIdKey = "vkontakte_client_id";
  static constexpr const char* FacebookIdKey = "facebook_client_id";

  std::optional<std::string> OauthRedirectUrl;
  std::vector<std::string> Providers;
  std::optional<std::string> DiscordId;
  std::optional<std::string> OkId;
  std::optional<std::string> MailruId;
  std::optional<std::string> VkontakteId;
  std::optional<std::string> FacebookId;

  // Throws generic::JsonError for a provider that is neither a text nor null.
  void Restore(const generic::Json* data);
};

// The desktop store's application id and whether it sells anything.
struct SteamSettings {
  static constexpr const char* NetworkingKey = "networking_settings";
  static constexpr const char* SteamAppIdKey = "steam_app_id";
  static constexpr const char* SteamSettigsKey = "steam";
  static constexpr const char* InAppsKey = "inapps";

  std::string AppplicationId;
  bool PurchasesEnabled = false;

  // Reads from the whole reply: the id from the networking section, the flag from "steam".
  void Restore(const generic::Json* data);
};

}  // namespace orvik::app
