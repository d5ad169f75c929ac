// The client an IP address is counted as, for what both servers bound per client address.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace orvik::local_server::match {

// The address itself, but every loopback address (127.0.0.0/8) as 127.0.0.1, since any process of
// this machine sends from whichever of them it likes and the servers listen on loopback alone.
std::string ClientAddressOf(std::string_view address);

// Whether a request's `Host` names this server as the game reaches it: 127.0.0.1, localhost or [::1],
// or one of `moreNames` (the operator's), in letters of either case, alone or with the server's own
// `port`. Any other name is refused, so that a web page in the player's browser, whose own name its
// owner may point at 127.0.0.1, cannot speak to the servers on loopback.
bool NamesThisServer(std::string_view host, int port, std::span<const std::string> moreNames = {});

}  // namespace orvik::local_server::match
