/*
 * Carries a failed request's details and renders them as text for reading or as JSON properties
 * for analytics.
 */
#include "model/networking/networking_exception.h"

#include <utility>

namespace orvik::model {

NetworkingException::NetworkingException(std::string message, HttpMethod method, std::string url,
                                         std::int32_t statusCode)
    : std::runtime_error(std::move(message)), StatusCode(statusCode), Method(method), Url(std::move(url)) {}

std::string NetworkingException::ToString() const {
  // An unknown method prints as nothing, yet both spaces around it stay, so status 0 begins "[0]
  // " before the address.
  std::string method = Method == HttpMethod::UNKNOWN ? std::string() : std::string(Serialize(Method));
  return "[" + std::to_string(StatusCode) + "] " + method + " " + Url + "\n" + what() + "\n" +
         ServerErrorMessage.value_or("");
}

generic::Json NetworkingException::ToDictionary() const {
  generic::Json props = generic::Json::MakeObject();
  if (Method != HttpMethod::UNKNOWN) props.Set("method", static_cast<std::int64_t>(Method));
  props.Set("url", Url);
  if (StatusCode != 0) props.Set("status_code", static_cast<std::int64_t>(StatusCode));
  // The server's own message displaces the exception's text, so exactly one of the two keys is
  // written.
  if (ServerErrorMessage)
    props.Set("server_message", *ServerErrorMessage);
  else
    props.Set("message", std::string(what()));
  return props;
}

}  // namespace orvik::model
