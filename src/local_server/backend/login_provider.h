// The stand-in login provider: a sign-in page on this server that hands the game a token for an
// account of its own, so that a game on this machine links an outside identity with no outside service.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "local_server/server/route_table.h"

namespace orvik::local_server::backend::login_provider {

// Only this machine's loopback, over plain HTTP, with no fragment and no blank in it, may receive a token.
bool IsLoopbackRedirect(std::string_view uri);
// An account name of 1 to 64 characters on one line, with no control character.
bool IsValidLogin(std::string_view login);
// The provider's user whose token this is, while it lasts.
std::optional<std::string> UserOfToken(RouteContext& context, const std::string& token);

}  // namespace orvik::local_server::backend::login_provider
