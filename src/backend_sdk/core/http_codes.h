#pragma once

#include <optional>
#include <string_view>

#include "platform/http/http_message.h"

namespace ostrel {

// The classes of an HTTP status code as the SDK's callers test them. No code (a transport that
// never answered) counts as an error, and as a temporary one.
namespace http_status {
bool IsError(int code);
bool IsError(std::optional<int> code);
// Worth trying again later: no answer, or a server-side status.
bool IsTemporaryError(int code);
bool IsTemporaryError(std::optional<int> code);
// The request itself was refused; trying again changes nothing.
bool IsPermanentError(int code);
bool IsPermanentError(std::optional<int> code);
}  // namespace http_status

// Request headers beyond the standard ones.
namespace http_headers {
inline constexpr std::string_view UserAgent = "User-Agent";
// Not one of the standard request header names (the exact spelling counts).
bool IsCustomRequestHeader(std::string_view name);
// Removes every custom header and returns the same map.
orvik::platform::HttpHeaders& RemoveCustomHeaders(orvik::platform::HttpHeaders& headers);
}  // namespace http_headers

}  // namespace ostrel
