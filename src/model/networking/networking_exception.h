#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "generic/json/json.h"
#include "model/networking/http_method.h"

namespace orvik::model {

// The failure of one game-server request: status, method, address, message and the server's error.
class NetworkingException : public std::runtime_error {
 public:
  NetworkingException(std::string message, HttpMethod method = HttpMethod::UNKNOWN, std::string url = {},
                      std::int32_t statusCode = 0);

  std::int32_t StatusCode = 0;
  HttpMethod Method = HttpMethod::UNKNOWN;
  std::string Url;
  std::optional<std::string> ServerErrorMessage;
  // The error object the server sent, or none.
  std::optional<generic::Json> ServerErrorData;

  std::string Message() const { return what(); }
  // "[status] METHOD url\nmessage\nserver message".
  std::string ToString() const;
  // The failure as the properties of one analytics event.
  generic::Json ToDictionary() const;
};

}  // namespace orvik::model
