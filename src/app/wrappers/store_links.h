#pragma once

#include <optional>
#include <string>

#include "engine/split/platform_split.h"

namespace orvik::app {

// The game's store page on each platform, and the opening of addresses.
class NetworkingUtils {
 public:
  static void OpenUrl(const std::string& url);
  // Only a web build has a page address.
  static std::optional<std::string> GetCurrentURL() { return std::nullopt; }
  // The store link of the game on a platform; empty where there is none.
  static std::string GetAppLink(engine::Platform platform,
                                engine::WebPlatform web = engine::WebPlatform::Undefined);
  static void OpenAppLink();
};

}  // namespace orvik::app
