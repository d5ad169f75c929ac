#pragma once

#include <string>
#include <string_view>

#include "generic/events/enevt.h"

namespace orvik::platform {
class World;
}

namespace orvik::engine {

// Implemented by the application object: asked before the game quits, told when it is quitting.
class IApplicationQuitHandler {
 public:
  virtual ~IApplicationQuitHandler() = default;
  virtual bool OnApplicationWantQuit() = 0;
  virtual void OnApplicationQuitting() = 0;
};

namespace application_events {
// Raised by the application when it goes to the background (true) and comes back (false).
generic::Enevt<bool>& Paused();
}  // namespace application_events

namespace application_extensions {

// Runs the quit sequence of the first top-level component that handles it, without leaving: it is
// asked first and told only when it agrees. False when no component handles it.
bool SimulateQuit(platform::World& world);

}  // namespace application_extensions

// Texts escaped for addresses: every byte but the unreserved ones as %XX; the inverse reads them back.
namespace url_text {
std::string EscapeURL(std::string_view text);
std::string UnEscapeURL(std::string_view text);
}  // namespace url_text

}  // namespace orvik::engine
