/*
 * Builds two ready-to-send GET tasks, each with a parser that turns the reply into a value, or
 * into nullopt when it cannot be used.
 */
#include "net/requests/misc_requests.h"

namespace orvik::net::misc_requests {

std::shared_ptr<HashTask<generic::DateTime>> GetServerTime() {
  auto task = std::make_shared<HashTask<generic::DateTime>>(
      HttpMethod::GET, "/time", generic::Json(), std::vector<CustomHeader>(),
      [](RequestTask&, const generic::Json& reply) -> std::optional<generic::DateTime> {
        // IfString gives null when "time" is not a string, so the pointer must be tested before it
        // is parsed.
        const std::string* text = reply["time"].IfString();
        if (!text) return std::nullopt;
        return generic::DateTime::TryParse(*text);
      });
  // BuildRequest then leaves out the tokens and the session id.
  task->IgnoreAuthentication = true;
  return task;
}

std::shared_ptr<StringTask> Ping() {
  auto task =
      std::make_shared<StringTask>(HttpMethod::GET, "/ping", generic::Json(), std::vector<CustomHeader>(),
                                   [](RequestTask&, const std::string& answer) -> std::optional<std::string> {
                                     if (answer == "pong") return answer;
                                     return std::nullopt;
                                   });
  task->IgnoreAuthentication = true;
  return task;
}

}  // namespace orvik::net::misc_requests
