#pragma once

#include <functional>
#include <string_view>

namespace orvik::platform {

class SpriteAtlas;

// Where something that names a sprite atlas by its tag asks for it while it is not loaded: whoever
// serves atlases listens and answers through the callback, at once or later.
class SpriteAtlasRequests {
 public:
  using Callback = std::function<void(const SpriteAtlas*)>;
  using Listener = std::function<void(std::string_view tag, Callback callback)>;

  // Replaces the listener; none stops listening.
  static void Listen(Listener listener);
  // False when nobody listens, and the callback is then dropped.
  static bool Request(std::string_view tag, Callback callback);
};

}  // namespace orvik::platform
