/*
 * Gives the process one shared pause event, tries the quit sequence on a world without ending the
 * process, and percent-escapes text in both directions. The three parts don't call one another,
 * and the only state kept is the event, which is created on first use.
 */
#include "engine/app/application_extensions.h"

#include <fmt/format.h>

#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::engine {

generic::Enevt<bool>& application_events::Paused() {
  static generic::Enevt<bool> raised;
  return raised;
}
namespace application_extensions {

bool SimulateQuit(platform::World& world) {
  IApplicationQuitHandler* handler = nullptr;
  world.ForEachNode(platform::Search::ActiveOnly, [&](const platform::Node& node) {
    // Returning here ends the visit of one node, not the walk, so a handler found earlier has to
    // be protected from later nodes. Nodes with a parent are passed over.
    if (handler || node.Parent()) return;
    for (std::size_t i = 0; i < node.ComponentCount() && !handler; ++i) {
      platform::Component& component = node.ComponentAt(i);
      if (component.IsActiveAndEnabled()) handler = dynamic_cast<IApplicationQuitHandler*>(&component);
    }
  });
  if (!handler) return false;
  if (handler->OnApplicationWantQuit()) handler->OnApplicationQuitting();
  return true;
}

}  // namespace application_extensions

namespace url_text {

std::string EscapeURL(std::string_view text) {
  std::string out;
  for (char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out.push_back(c);
    } else {
      out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return out;
}

std::string UnEscapeURL(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must be present and valid, or the percent sign is copied as it stands: "%41"
    // gives 4 * 16 + 1 = 65, the letter A, while a trailing "%4" stays "%4".
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
      i += 2;
    } else if (text[i] == '+') {
      // EscapeURL writes a space as %20 and a plus as %2B, so this branch never alters its output
      // on the way back.
      out.push_back(' ');
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace url_text
}  // namespace orvik::engine
