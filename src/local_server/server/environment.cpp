#include "local_server/server/environment.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace orvik::local_server {

namespace {

std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    if (error != std::errc() || end != text.data() + i + 2) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return bytes;
}

}  // namespace

void ReadEnvironment(ServerSettings& settings, std::span<const std::uint8_t> buildKey) {
  const char* token = std::getenv("GLOOMDELVER_APP_TOKEN");
  settings.appToken = token ? token : "gloomdelver-local";
  if (const char* keyHex = std::getenv("GLOOMDELVER_CONTENT_KEY"); keyHex && *keyHex) {
    settings.contentKey = FromHex(keyHex);
    if (!settings.contentKey) throw std::invalid_argument("GLOOMDELVER_CONTENT_KEY is not hex");
  } else if (!buildKey.empty()) {
    settings.contentKey = std::vector<std::uint8_t>(buildKey.begin(), buildKey.end());
  } else {
    settings.contentKey.reset();
  }
}

}  // namespace orvik::local_server
