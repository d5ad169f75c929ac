#include "backend_sdk/core/avatar_backend.h"

#include <cctype>

#include "backend_sdk/core/log.h"

namespace ostrel {

std::string_view UserAvatarSourceTypeName(UserAvatarSourceType type) {
  switch (type) {
    case UserAvatarSourceType::Cache:
      return "Cache";
    case UserAvatarSourceType::Web:
      return "Web";
    case UserAvatarSourceType::Gamecenter:
      return "Gamecenter";
    case UserAvatarSourceType::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

UserAvatarSourceType GetAvatarUrlType(const std::optional<std::string>& url) {
  if (!url) return UserAvatarSourceType::Cache;
  std::size_t colon = url->find(':');
  if (colon == std::string::npos) {
    Log::Warning("No scheme in avatar url '" + *url + "'");
    return UserAvatarSourceType::Unknown;
  }
  std::string scheme = url->substr(0, colon);
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme == "http" || scheme == "https") return UserAvatarSourceType::Web;
  if (scheme == "gamecenter") return UserAvatarSourceType::Gamecenter;
  Log::Warning("Unknown scheme '" + scheme + "' in avatar url '" + *url + "'");
  return UserAvatarSourceType::Unknown;
}

}  // namespace ostrel
