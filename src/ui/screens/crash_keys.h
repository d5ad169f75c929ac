#pragma once

#include <functional>
#include <string_view>

namespace orvik::ui {

// Where the screens report the custom keys of crash reports ("current_view", "current_popup"); the
// application points it at its crash reporter, and nothing is reported before.
namespace crash_keys {
using Sink = std::function<void(std::string_view key, std::string_view value)>;
void SetSink(Sink sink);
void Set(std::string_view key, std::string_view value);
}  // namespace crash_keys

}  // namespace orvik::ui
