#pragma once

#include <functional>
#include <string_view>

namespace orvik::framework {

// Where the container writes its own diagnostics (a key registered twice, a resource that does not load).
// Standard error by default; the application points it at the engine's log.
using ErrorLogSink = std::function<void(std::string_view message)>;

void SetErrorLogSink(ErrorLogSink sink);
void LogEngineError(std::string_view message);

}  // namespace orvik::framework
