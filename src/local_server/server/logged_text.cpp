#include "local_server/server/logged_text.h"

#include <fmt/core.h>

namespace orvik::local_server {

std::string LoggedText(std::string_view text) {
  std::string out;
  const std::string_view kept = text.substr(0, kMostLoggedBytes);
  for (unsigned char c : kept) {
    if (c < 0x20 || c == 0x7f || c == '\\')
      out += fmt::format("\\x{:02x}", c);
    else
      out += static_cast<char>(c);
  }
  if (text.size() > kept.size()) out += fmt::format("... ({} bytes)", text.size());
  return out;
}

bool LogLines::Take(std::int64_t& heldBack) {
  std::lock_guard guard(_lock);
  const auto now = std::chrono::steady_clock::now();
  if (now - _minute >= std::chrono::minutes(1)) {
    _minute = now;
    _taken = 0;
  }
  if (_taken >= _most) {
    ++_heldBack;
    return false;
  }
  ++_taken;
  heldBack = _heldBack;
  _heldBack = 0;
  return true;
}

}  // namespace orvik::local_server
