/*
 * Passes each atlas request on to the one listener set last, which the whole program shares.
 */
#include "platform/image/sprite_atlas_requests.h"

#include <utility>

namespace orvik::platform {
namespace {

// The function-local static is built on first use, so static initializers elsewhere may already
// call Listen.
SpriteAtlasRequests::Listener& TheListener() {
  static SpriteAtlasRequests::Listener listener;
  return listener;
}

}  // namespace

void SpriteAtlasRequests::Listen(Listener listener) { TheListener() = std::move(listener); }

bool SpriteAtlasRequests::Request(std::string_view tag, Callback callback) {
  const Listener& listener = TheListener();
  if (!listener) return false;
  listener(tag, std::move(callback));
  return true;
}

}  // namespace orvik::platform
