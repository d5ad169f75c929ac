#include "local_server/server/route_table.h"

#include <stdexcept>

namespace orvik::local_server {

std::optional<std::string> ServerRequest::Header(const std::string& lowerName) const {
  auto found = headers.find(lowerName);
  if (found == headers.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> ServerRequest::Query(const std::string& name) const {
  for (const auto& [key, value] : query) {
    if (key == name) return value;
  }
  return std::nullopt;
}

std::vector<std::string> ServerRequest::QueryAll(const std::string& name) const {
  std::vector<std::string> values;
  for (const auto& [key, value] : query) {
    if (key == name) values.push_back(value);
  }
  return values;
}

generic::Json ServerRequest::JsonBody() const {
  if (_parsedBody) return *_parsedBody;
  if (_bodyNotJson) throw RouteError{400, "The body is not JSON", "bad_request"};
  try {
    return generic::ParseJson(body);
  } catch (const std::exception&) {
    throw RouteError{400, "The body is not JSON", "bad_request"};
  }
}

void ServerRequest::ParseBodyAhead() {
  // Only what could be a JSON object or list: a route that reads its body otherwise parses nothing.
  const std::size_t first = body.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || (body[first] != '{' && body[first] != '[')) return;
  try {
    _parsedBody = std::make_shared<const generic::Json>(generic::ParseJson(body));
  } catch (const std::exception&) {
    _bodyNotJson = true;
  }
}

ServerResponse ServerResponse::Json(const generic::Json& value, int status) {
  ServerResponse response;
  response.status = status;
  response.body = generic::WriteJson(value);
  return response;
}

ServerResponse ServerResponse::Error(int status, const std::string& message, const std::string& reason) {
  generic::Json block = generic::Json::MakeObject();
  block.Set("message", message);
  block.Set("reason", reason);
  generic::Json body = generic::Json::MakeObject();
  body.Set("error", std::move(block));
  return Json(body, status);
}

ServerResponse ServerResponse::Error(const RouteError& error) {
  if (error.data.IsNull()) return Error(error.status, error.message, error.reason);
  generic::Json block = generic::Json::MakeObject();
  block.Set("message", error.data);
  block.Set("reason", error.reason);
  generic::Json body = generic::Json::MakeObject();
  body.Set("error", std::move(block));
  return Json(body, error.status);
}

ServerResponse ServerResponse::NoContent() {
  ServerResponse response;
  response.status = 204;
  response.contentType.clear();
  return response;
}

world::WorldRandom RouteContext::Draws() const {
  static world::ServerDraws fallback(std::nullopt);
  return (draws != nullptr ? *draws : fallback).Stream();
}

void RouteContext::WriteAfterRead(std::function<void(Database&)> change) {
  if (afterRead != nullptr) {
    afterRead->push_back(std::move(change));
  } else {
    change(db);
  }
}

RouteTable& RouteTable::Add(std::string method, std::string pattern, RouteHandler handler) {
  const bool reads = method == "GET";
  _routes.push_back({std::move(method), std::move(pattern), std::move(handler), reads});
  return *this;
}

RouteTable& RouteTable::AddRead(std::string method, std::string pattern, RouteHandler handler) {
  _routes.push_back({std::move(method), std::move(pattern), std::move(handler), true});
  return *this;
}

RouteTable& RouteTable::SetTurnOf(TurnOf turnOf) {
  _turnOf = std::move(turnOf);
  return *this;
}

RouteTable::Route& RouteTable::Find(const std::string& method, const std::string& pattern) {
  for (auto route = _routes.rbegin(); route != _routes.rend(); ++route) {
    if (route->method == method && route->pattern == pattern) return *route;
  }
  throw std::logic_error("No route " + method + " " + pattern + " to bound");
}

RouteTable& RouteTable::BoundBody(const std::string& method, const std::string& pattern,
                                  std::uint64_t mostBody) {
  Find(method, pattern).mostBody = mostBody;
  return *this;
}

RouteTable& RouteTable::BoundBodiesFrom(std::size_t first, std::uint64_t mostBody) {
  for (std::size_t at = first; at < _routes.size(); ++at) {
    if (_routes[at].method != "GET" && _routes[at].mostBody == 0) _routes[at].mostBody = mostBody;
  }
  return *this;
}

RouteTable& RouteTable::AddHeadCheck(const std::string& method, const std::string& pattern, HeadCheck check,
                                     std::uint64_t from) {
  Find(method, pattern).headChecks.push_back({std::move(check), from});
  return *this;
}

RouteTable& RouteTable::AddBodyCheck(const std::string& method, const std::string& pattern, HeadCheck check) {
  Find(method, pattern).bodyChecks.push_back(std::move(check));
  return *this;
}

RouteTable& RouteTable::AddSchema(std::string sql) {
  _schemas.push_back(std::move(sql));
  return *this;
}

RouteTable& RouteTable::AddMigration(Migration migration) {
  _migrations.push_back(std::move(migration));
  return *this;
}

RouteTable& RouteTable::AddStartWork(StartWork work) {
  _startWork.push_back(std::move(work));
  return *this;
}

}  // namespace orvik::local_server
