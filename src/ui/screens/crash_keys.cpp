/*
 * Forwards a key and value to one process-wide sink, and drops them while that sink is empty.
 */
#include "ui/screens/crash_keys.h"

#include <utility>

namespace orvik::ui::crash_keys {

namespace {
Sink& TheSink() {
  static Sink sink;
  return sink;
}
}  // namespace

void SetSink(Sink sink) { TheSink() = std::move(sink); }

void Set(std::string_view key, std::string_view value) {
  if (const Sink& sink = TheSink()) sink(key, value);
}

}  // namespace orvik::ui::crash_keys
