/*
 * Holds the header names as shared constants, so that the code writing a header and the code
 * reading it use the same text. HTTP header names ignore case, so the mixed spelling matters only
 * where code compares them exactly.
 */
#pragma once

// The header names of the game-server protocol.
namespace orvik::net::headers {

inline constexpr const char* Platform = "x-client-platform";
inline constexpr const char* Version = "x-client-version";
inline constexpr const char* RequestCId = "x-request-cid";
inline constexpr const char* Accept = "accept";
inline constexpr const char* ContentEncoding = "content-encoding";
inline constexpr const char* ContentType = "content-type";
// Names the encodings accepted for the reply, while "content-encoding" tells how the body that is
// sent along is encoded.
inline constexpr const char* AcceptEncoding = "accept-encoding";
inline constexpr const char* AuthToken = "x-auth-token";
inline constexpr const char* DeviceToken = "x-device-token";
inline constexpr const char* SessionId = "x-session-id";
inline constexpr const char* TaskId = "x-request-counter";
inline constexpr const char* Reference = "x-client-reference";
inline constexpr const char* Counter = "x-client-counter";
inline constexpr const char* Retry = "x-retry-count";
inline constexpr const char* ContentDigestKey = "X-Content-Digest";
inline constexpr const char* DeployTimeKey = "X-Content-Ts";
inline constexpr const char* NewVersionKey = "X-Latest-Version-Label";
// The standard HTTP date, which counts in whole seconds.
inline constexpr const char* BackendTimeKey = "Date";

}  // namespace orvik::net::headers
