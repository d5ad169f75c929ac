#include "local_server/server/route_table.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace orvik::local_server {

namespace {

// What the bodies parsed ahead hold at once, counted in the bytes of their text. A parsed body weighs
// some six to twenty times its text, and it is held until its request has had its turn of the writer:
// a stranger's saves of a megabyte, sent at once from one account's connections, were each parsed
// beside the others and held while they queued, 17 MB apiece, and 150 of them took the server past
// 2.6 GB (a few more past the 5 GB it may use). A body past the bound waits until what is held makes
// room for it, which the writer's turns free as they run; one alone is always parsed.
class ParsedAheadBytes {
 public:
  static ParsedAheadBytes& Shared() {
    static ParsedAheadBytes bytes;
    return bytes;
  }
  // Waits for room for `bytes`; false when none came within the wait (the body is then parsed in its turn).
  bool Take(std::size_t bytes) {
    std::unique_lock lock(_mutex);
    const bool room =
        _freed.wait_for(lock, kLongestWait, [&] { return _held == 0 || _held + bytes <= _most; });
    if (room) _held += bytes;
    return room;
  }
  void Give(std::size_t bytes) {
    {
      std::lock_guard lock(_mutex);
      _held -= bytes;
    }
    _freed.notify_all();
  }
  void SetMost(std::size_t most) {
    {
      std::lock_guard lock(_mutex);
      _most = most;
    }
    _freed.notify_all();
  }

 private:
  static constexpr std::chrono::seconds kLongestWait{10};
  std::mutex _mutex;
  std::condition_variable _freed;
  std::size_t _held = 0;
  std::size_t _most = ServerRequest::kMostBytesParsedAhead;
};

}  // namespace

void ServerRequest::SetMostBytesParsedAhead(std::size_t most) { ParsedAheadBytes::Shared().SetMost(most); }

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
    return generic::ParseJson(body, kClientJson);
  } catch (const std::exception&) {
    throw RouteError{400, "The body is not JSON", "bad_request"};
  }
}

void ServerRequest::ParseBodyAhead() {
  // Only what could be a JSON object or list: a route that reads its body otherwise parses nothing.
  const std::size_t first = body.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || (body[first] != '{' && body[first] != '[')) return;
  auto& held = ParsedAheadBytes::Shared();
  const std::size_t bytes = body.size();
  if (!held.Take(bytes)) return;
  try {
    _parsedBody = std::shared_ptr<const generic::Json>(
        new generic::Json(generic::ParseJson(body, kClientJson)), [bytes](const generic::Json* parsed) {
          delete parsed;
          ParsedAheadBytes::Shared().Give(bytes);
        });
  } catch (const std::exception&) {
    held.Give(bytes);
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

RouteTable& RouteTable::MakesCostlyReplies(const std::string& method, const std::string& pattern) {
  Find(method, pattern).costly = true;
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
