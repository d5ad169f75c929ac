/*
 * Passes each message to the installed sink, or to standard error while the sink is empty.
 */
#include "framework/core/error_log.h"

#include <cstdio>
#include <utility>

namespace orvik::framework {

namespace {

ErrorLogSink& Sink() {
  static ErrorLogSink sink;
  return sink;
}

}  // namespace

void SetErrorLogSink(ErrorLogSink sink) { Sink() = std::move(sink); }

void LogEngineError(std::string_view message) {
  if (auto& sink = Sink()) {
    sink(message);
  } else {
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  }
}

}  // namespace orvik::framework
