// The client an IP address is counted as, for what both servers bound per client address.
#pragma once

#include <string>
#include <string_view>

namespace orvik::local_server::match {

// The address itself, but every loopback address (127.0.0.0/8) as 127.0.0.1, since any process of
// this machine sends from whichever of them it likes and the servers listen on loopback alone.
std::string ClientAddressOf(std::string_view address);

}  // namespace orvik::local_server::match
