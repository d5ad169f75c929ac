#pragma once

#include <cstdint>
#include <string_view>

namespace orvik::model {

// The method of a game-server request; the values are the wire and storage values.
enum class HttpMethod : std::uint8_t { UNKNOWN = 0, GET = 1, POST = 2, PUT = 3, PATCH = 4, DELETE = 5 };

// "GET", "POST", "PUT", "PATCH", "DELETE", or "UNKNOWN" for any other value.
std::string_view Serialize(HttpMethod method);
// Upper-cases the text and maps the five names back; anything else is UNKNOWN.
HttpMethod ParseHttpMethod(std::string_view text);

}  // namespace orvik::model
