/*
 * Sorts status codes into error classes and tells standard request headers from custom ones. The
 * overloads that take an optional settle the missing code themselves and pass a present one to the
 * int versions, so the ranges are written once. RemoveCustomHeaders filters a header map through
 * IsCustomRequestHeader, so both follow the same name table.
 */
#include "backend_sdk/core/http_codes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ostrel {

namespace http_status {

// Codes 100 to 399 are no error, redirects included; 0, used for a transfer without an answer, is
// one.
bool IsError(int code) { return code < 100 || code >= 400; }
// The dereferenced value is an int, so this calls the overload above and not itself.
bool IsError(std::optional<int> code) { return !code || IsError(*code); }
// Together with IsPermanentError this splits the errors with no overlap: 0 and 503 are temporary,
// 404 is permanent. Moving one bound means moving the other.
bool IsTemporaryError(int code) { return code < 100 || code >= 500; }
bool IsTemporaryError(std::optional<int> code) { return !code || IsTemporaryError(*code); }
bool IsPermanentError(int code) { return code >= 400 && code <= 499; }
// A missing code gives false here, the opposite of the two checks above, because without an answer
// nothing was refused.
bool IsPermanentError(std::optional<int> code) { return code && IsPermanentError(*code); }

}  // namespace http_status

namespace http_headers {

namespace {

// The standard request headers.
constexpr std::array<std::string_view, 41> kStandard = {"Cache-Control",
                                                        "Connection",
                                                        "Date",
                                                        "Keep-Alive",
                                                        "Pragma",
                                                        "Trailer",
                                                        "Transfer-Encoding",
                                                        "Upgrade",
                                                        "Via",
                                                        "Warning",
                                                        "Allow",
                                                        "Content-Length",
                                                        "Content-Type",
                                                        "Content-Encoding",
                                                        "Content-Language",
                                                        "Content-Location",
                                                        "Content-MD5",
                                                        "Content-Range",
                                                        "Expires",
                                                        "Last-Modified",
                                                        "Accept",
                                                        "Accept-Charset",
                                                        "Accept-Encoding",
                                                        "Accept-Language",
                                                        "Authorization",
                                                        "Cookie",
                                                        "Expect",
                                                        "From",
                                                        "Host",
                                                        "If-Match",
                                                        "If-Modified-Since",
                                                        "If-None-Match",
                                                        "If-Range",
                                                        "If-Unmodified-Since",
                                                        "Max-Forwards",
                                                        "Proxy-Authorization",
                                                        "Referer",
                                                        "Range",
                                                        "TE",
                                                        "Translate",
                                                        UserAgent};

}  // namespace

bool IsCustomRequestHeader(std::string_view name) {
  // The comparison is byte for byte, so "X-Request-Id" is custom and so is "accept", while
  // "Accept" is standard. A name added to the table must also raise the array's size.
  return std::find(kStandard.begin(), kStandard.end(), name) == kStandard.end();
}

orvik::platform::HttpHeaders& RemoveCustomHeaders(orvik::platform::HttpHeaders& headers) {
  // Rebuilt rather than removed by name: removal ignores case, and "accept" must not take "Accept".
  orvik::platform::HttpHeaders kept;
  // The loop reads the lines of `headers` itself, so the map is replaced only after the loop has
  // ended.
  for (const auto& line : headers.Lines()) {
    if (!IsCustomRequestHeader(line.name)) kept.Add(line.name, line.value);
  }
  // The caller's map is overwritten in place; references to its former lines must not be used
  // afterwards.
  headers = std::move(kept);
  return headers;
}

}  // namespace http_headers

}  // namespace ostrel
