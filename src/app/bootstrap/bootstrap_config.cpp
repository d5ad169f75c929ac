/*
 * Spreads one parsed bootstrap reply over the settings objects and passes the game server's
 * address to the networking parameters. Restore first requires the networking and account
 * sections, then applies the others one by one while noting which are absent, and checks the
 * address last. BootstrapTask calls CheckJson before parsing, and takes a false result from
 * Restore as a failed attempt.
 */
#include "app/bootstrap/bootstrap_config.h"

#include "engine/settings/command_line_provider.h"
#include "generic/text/parsing.h"
#include "model/json/dict_reads.h"
#include "model/networking/networking_params.h"
#include "platform/system/log.h"

namespace orvik::app {

using generic::Json;

namespace {

bool IsBlank(const std::optional<std::string>& text) {
  return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

// Only the two end characters are compared, so "{]" passes and "{}" followed by a line break does
// not; real syntax errors are left to the parser.
bool BootstrapConfig::CheckJson(std::string_view text) {
  if (text.empty()) return false;
  return (text.front() == '{' || text.front() == '[') && (text.back() == '}' || text.back() == ']');
}

bool BootstrapConfig::Error(std::string text) {
  platform::LogError(std::move(text));
  return false;
}

std::optional<std::int32_t> BootstrapConfig::PortOverride() {
  std::string text = engine::CommandLineProvider::Shared().Arg(engine::switches::Port);
  if (text.empty()) return std::nullopt;
  return generic::try_parse::ToInt(text);
}

bool BootstrapConfig::Restore(const Json* data, std::optional<std::int32_t> port,
                              model::NetworkingParams& params) {
  // The three returns here come before the first write, so a reply that stops at them changes no
  // setting.
  if (!data || !data->IsObject()) return Error("data is null");
  const Json* networking = data->Find(NetworkingSettingsKey);
  if (!networking) return Error("networking_settings is not found");
  const Json* xel = data->Find(XELSettingsKey);
  if (!xel) return Error("xel_settings is not found");

  // A section that is there but is not an object leaves its settings as they were.
  if (networking->IsObject()) Networking.Restore(networking, port);
  if (xel->IsObject()) XEL.Restore(xel);
  Steam.Restore(data);

  // From here a missing section only lowers the result, so that the sections after it are still
  // applied.
  bool result = true;
  if (const Json* chess = data->Find(ChessSettingsKey)) {
    if (chess->IsObject()) Chess.Restore(chess);
  } else {
    result = Error("autochess_settings is not found");
  }
  if (const Json* chat = data->Find(TinyChatKey)) {
    TinyChat.Restore(chat);
  } else {
    result = Error("tiny_chat_settings is not found");
  }
  if (const Json* social = data->Find(SocialSettingsKey)) {
    if (social->IsObject()) Social.Restore(social);
  } else {
    result = Error("social is not found");
  }
  // The legal section is optional and does not affect the result. Once it is an object, a link
  // without a text becomes "", so a null link means that no such section has been applied yet.
  if (const Json* legal = data->Find(LegalSettingsKey); legal && legal->IsObject()) {
    SupportUrl = model::dict::GetText(*legal, SupportUrlKey).value_or("");
    TermsUrl = model::dict::GetText(*legal, TermsUrlKey).value_or("");
  }

  // Without the game server's address nothing after the bootstrap can run, so such a reply is a failed
  // attempt and the address already known stays.
  if (IsBlank(Networking.BackendUrl)) return Error("backend_url is not found");
  // Reached with a false result too: a reply that lacks only the chat section, say, still hands
  // over its address.
  params.OnBootstrapLoaded(*Networking.BackendUrl, std::nullopt);
  return result;
}

}  // namespace orvik::app
