/*
 * Reduces a client's address to the form it is counted under, and checks a request's host by
 * comparing text alone, with no name looked up.
 */
#include "local_server/match/client_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>

namespace orvik::local_server::match {

std::string ClientAddressOf(std::string_view address) {
  in_addr parsed{};
  const std::string text(address);
  // In host byte order the first octet is the top eight bits. Text that is not dotted IPv4, such
  // as ::1, does not parse and comes back unchanged.
  if (::inet_pton(AF_INET, text.c_str(), &parsed) == 1 && (ntohl(parsed.s_addr) >> 24) == 127)
    return "127.0.0.1";
  return text;
}

namespace {

bool SameName(std::string_view one, std::string_view other) {
  return std::ranges::equal(one, other, [](char a, char b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
  });
}

}  // namespace

bool NamesThisServer(std::string_view host, int port, std::span<const std::string> moreNames) {
  // The name, and its port after the last colon outside the brackets of an IPv6 address.
  std::string_view name = host;
  const std::size_t close = host.rfind(']');
  const std::size_t colon = host.rfind(':');
  // In [::1]:8610 the last colon follows the bracket and splits off 8610; in [::1] it lies inside,
  // so the whole is the name.
  if (colon != std::string_view::npos && (close == std::string_view::npos || colon > close)) {
    name = host.substr(0, colon);
    if (host.substr(colon + 1) != std::to_string(port)) return false;
  }
  static constexpr std::array<std::string_view, 3> kLoopback = {"127.0.0.1", "localhost", "[::1]"};
  return std::ranges::any_of(kLoopback, [&](std::string_view own) { return SameName(name, own); }) ||
         std::ranges::any_of(moreNames,
                             [&](const std::string& own) { return !own.empty() && SameName(name, own); });
}

}  // namespace orvik::local_server::match
