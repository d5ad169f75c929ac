/*
 * Turns a ping reply into a PingResponse; a value that is no object also throws, while a missing
 * db_ok falls back to false.
 */
#include "backend_sdk/core/reachability.h"

#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"

namespace ostrel {

PingResponse PingResponse::FromJson(const orvik::generic::Json& json) {
  if (!json.IsObject() || json.Size() == 0) throw XelException("Empty json");
  PingResponse response;
  response.ok = JsonUtils::GetOptBool(json, "db_ok", false);
  response.time = DateHelper::DateFromString(JsonUtils::GetOptString(json, "time").value_or(""));
  return response;
}

}  // namespace ostrel
