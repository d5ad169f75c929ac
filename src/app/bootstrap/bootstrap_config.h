#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/bootstrap/bootstrap_settings.h"
#include "generic/json/json.h"

namespace orvik::model {
class NetworkingParams;
}

namespace orvik::app {

// The bootstrap configuration of this launch: every settings section of the last reply applied, and
// the support and terms links. One object lives for the whole process and each restore fills it in place.
class BootstrapConfig {
 public:
  static constexpr const char* NetworkingSettingsKey = "networking_settings";
  static constexpr const char* XELSettingsKey = "xel_settings";
  static constexpr const char* ChessSettingsKey = "autochess_settings";
  static constexpr const char* TinyChatKey = "tiny_chat_settings";
  static constexpr const char* SocialSettingsKey = "social";
  static constexpr const char* LegalSettingsKey = "legal";
  static constexpr const char* SupportUrlKey = "support_url";
  static constexpr const char* TermsUrlKey = "terms_url";

  NetworkingSettings Networking;
  SteamSettings Steam;
  XELSettings XEL;
  ChessSettings Chess;
  TinyChatSettings TinyChat;
  SocialSettings Social;
  std::optional<std::string> SupportUrl;
  std::optional<std::string> TermsUrl;

  // Applies a reply and hands the game server's address to `params`. True only for a complete reply
  // that names the game server; an incomplete one still applies every value it carries. Throws
  // generic::JsonError for a provider list that does not read.
  bool Restore(const generic::Json* data, std::optional<std::int32_t> port, model::NetworkingParams& params);

  // Whether a reply body looks like JSON: "{" or "[" first and "}" or "]" last, nothing trimmed.
  static bool CheckJson(std::string_view text);
  // The "--port" switch of the command line, when it holds a 32-bit integer.
  static std::optional<std::int32_t> PortOverride();
  // Logs the text as an error; false.
  static bool Error(std::string text);
  // Developer overrides; nothing calls it in a normal run.
  void LoadOverrides() {}
};

}  // namespace orvik::app
