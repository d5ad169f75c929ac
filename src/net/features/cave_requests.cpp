/*
 * Builds the two cave requests through one helper, Post, which ends the path with the action and
 * asks for a full sync; the tasks are given no parser.
 */
#include "net/features/cave_requests.h"

#include <string>
#include <string_view>

#include "generic/json/json.h"
#include "net/requests/request_builder.h"

namespace orvik::net::cave_requests {

using generic::Json;

namespace {

std::shared_ptr<RequestTask> Post(std::int32_t caveId, std::string_view action, Json params) {
  // The action joins the pattern before the id is filled in: cave 4 with "start" gives
  // /profile/caves/4/start.
  auto task = std::make_shared<RequestTask>(
      HttpMethod::POST, RequestPath("/profile/caves/{}/" + std::string(action), {std::to_string(caveId)}),
      std::move(params));
  task->Sync = RequestSync::All;
  return task;
}

}  // namespace

std::shared_ptr<RequestTask> Start(std::int32_t caveId) { return Post(caveId, "start", Json::MakeObject()); }

std::shared_ptr<RequestTask> Complete(std::int32_t caveId, std::int32_t level, generic::Quad gold) {
  Json params = Json::MakeObject();
  params.Set("level", static_cast<std::int64_t>(level));
  // Zero or negative gold leaves the key out; otherwise it is sent as the two parts that
  // SerializeQuad gives, in that order.
  if (gold > generic::Quad::Zero) {
    const auto parts = generic::SerializeQuad(gold);
    params.Set("gold", Json(Json::Array{Json(parts[0]), Json(parts[1])}));
  }
  return Post(caveId, "complete", std::move(params));
}

}  // namespace orvik::net::cave_requests
