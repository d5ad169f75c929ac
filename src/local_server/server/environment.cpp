#include "local_server/server/environment.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/storage/digest.h"

namespace orvik::local_server {

void ReadEnvironment(ServerSettings& settings, std::span<const std::uint8_t> buildKey) {
  const char* token = std::getenv("GLOOMDELVER_APP_TOKEN");
  settings.appToken = token ? token : "gloomdelver-local";
  if (const char* keyHex = std::getenv("GLOOMDELVER_CONTENT_KEY"); keyHex && *keyHex) {
    settings.contentKey = platform::HexBytes(keyHex);
    if (!settings.contentKey) throw std::invalid_argument("GLOOMDELVER_CONTENT_KEY is not hex");
  } else if (!buildKey.empty()) {
    settings.contentKey = std::vector<std::uint8_t>(buildKey.begin(), buildKey.end());
  } else {
    settings.contentKey.reset();
  }
}

}  // namespace orvik::local_server
