#pragma once

#include <string>
#include <string_view>

#include "platform/system/outcome.h"

namespace orvik::platform {

// Whether an address may be handed to the desktop: http or https with a host, and no white space or
// control characters.
bool IsOpenableUrl(std::string_view url);

// Opens an http or https address in the user's browser. The opener program (xdg-open) is started
// directly with the address as its one argument; no shell ever sees the address. Does not wait.
Status OpenUrl(std::string_view url);

// The program that opens addresses; xdg-open, found on the PATH, unless changed.
void SetUrlOpenerProgram(std::string program);

}  // namespace orvik::platform
