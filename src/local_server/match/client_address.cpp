#include "local_server/match/client_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace orvik::local_server::match {

std::string ClientAddressOf(std::string_view address) {
  in_addr parsed{};
  const std::string text(address);
  if (::inet_pton(AF_INET, text.c_str(), &parsed) == 1 && (ntohl(parsed.s_addr) >> 24) == 127)
    return "127.0.0.1";
  return text;
}

}  // namespace orvik::local_server::match
