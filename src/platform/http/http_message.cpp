/*
 * Names methods and result kinds, keeps header lines in a flat list and collects a response body
 * under a cap. Header lookup and removal both go through SameName, so they agree on which lines
 * share a name.
 */
#include "platform/http/http_message.h"

#include <algorithm>

namespace orvik::platform {

std::string_view HttpMethodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
    case HttpMethod::Delete:
      return "DELETE";
    case HttpMethod::Patch:
      return "PATCH";
    case HttpMethod::Head:
      return "HEAD";
  }
  return "GET";
}

std::string_view HttpResultKindName(HttpResultKind kind) {
  switch (kind) {
    case HttpResultKind::InProgress:
      return "InProgress";
    case HttpResultKind::Success:
      return "Success";
    case HttpResultKind::ConnectionError:
      return "ConnectionError";
    case HttpResultKind::ProtocolError:
      return "ProtocolError";
    case HttpResultKind::DataProcessingError:
      return "DataProcessingError";
    case HttpResultKind::Aborted:
      return "Aborted";
  }
  return "InProgress";
}

// Folds only ASCII A to Z, whatever the locale; other bytes must match exactly.
bool HttpHeaders::SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// The view points into the stored line, so it holds only until the lines change. An empty value
// still counts as found, so GetOr then returns it and not the fallback.
std::optional<std::string_view> HttpHeaders::Get(std::string_view name) const {
  for (const auto& line : _lines) {
    if (SameName(line.name, name)) return std::string_view(line.value);
  }
  return std::nullopt;
}

std::string_view HttpHeaders::GetOr(std::string_view name, std::string_view fallback) const {
  return Get(name).value_or(fallback);
}

// The new line goes to the end of the list, not to the place of the old one.
void HttpHeaders::Set(std::string_view name, std::string_view value) {
  Remove(name);
  Add(name, value);
}

void HttpHeaders::Add(std::string_view name, std::string_view value) {
  _lines.push_back(Line{std::string(name), std::string(value)});
}

void HttpHeaders::Remove(std::string_view name) {
  std::erase_if(_lines, [&](const Line& line) { return SameName(line.name, name); });
}

bool MemoryDownloadHandler::Receive(ByteView chunk) {
  // Compares with the room left, since adding the two sizes could overflow. With a cap of 10 and 8
  // bytes held, a chunk of 2 fits and a chunk of 3 is refused whole.
  if (chunk.size() > _maxBytes - _data.size()) return false;
  _data.insert(_data.end(), chunk.begin(), chunk.end());
  return true;
}

std::string MemoryDownloadHandler::RefusalReason() const {
  return "The answer is larger than the limit of " + std::to_string(_maxBytes) + " bytes";
}

}  // namespace orvik::platform
