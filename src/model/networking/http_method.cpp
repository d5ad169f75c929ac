/*
 * Converts request methods to their names and back, with the parser comparing against Serialize so
 * that the names are spelled in one place.
 */
#include "model/networking/http_method.h"

#include <string>

namespace orvik::model {

std::string_view Serialize(HttpMethod method) {
  switch (method) {
    case HttpMethod::GET:
      return "GET";
    case HttpMethod::POST:
      return "POST";
    case HttpMethod::PUT:
      return "PUT";
    case HttpMethod::PATCH:
      return "PATCH";
    case HttpMethod::DELETE:
      return "DELETE";
    default:
      return "UNKNOWN";
  }
}

HttpMethod ParseHttpMethod(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (HttpMethod m :
       {HttpMethod::GET, HttpMethod::POST, HttpMethod::PUT, HttpMethod::PATCH, HttpMethod::DELETE})
    if (upper == Serialize(m)) return m;
  return HttpMethod::UNKNOWN;
}

}  // namespace orvik::model
