// The operator's clock: whoever holds the operator's token may move the running server's clock
// forward, so that a suite outside the server crosses a day's or a week's end with the server up.
// Never backward; without a token in the settings, or with a clock the server was given, the route
// is not offered.
#include <cstdint>

#include "generic/json/json.h"
#include "generic/time/clock.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"

namespace orvik::local_server::backend {

namespace {

using generic::Json;

// The most one move takes the clock on: a year, far past any rollover a suite crosses.
constexpr std::int64_t kMostSeconds = 366LL * 24 * 3600;
// The latest the clock is moved to: ten years short of the calendar's end, so that the ends of weeks
// and seasons, and every expiry counted on from the clock, stay within it.
const generic::DateTime kLatest(9990, 1, 1);

ServerResponse MoveClock(const ServerRequest& request, RouteContext& context) {
  RequireOperator(request, context);
  generic::ForwardClock* clock = context.settings.operatorClock;
  if (clock == nullptr) throw RouteError{404, "Not found", "not_found"};
  const Json body = request.JsonBody();
  const Json* forward = body.Find("forward_seconds");
  std::int64_t seconds = -1;
  if (forward != nullptr && forward->IsInteger()) {
    try {
      seconds = forward->AsInt();
    } catch (const generic::JsonError&) {
      seconds = -1;
    }
  }
  if (seconds < 0 || seconds > kMostSeconds)
    throw RouteError{400, "The clock moves forward by whole seconds, at most a year at once",
                     "forward_seconds"};
  const std::int64_t room = (kLatest - clock->UtcNow()).Ticks() / generic::TimeSpan::TicksPerSecond;
  if (seconds > room)
    throw RouteError{400, "The clock moves no further than the year 9990", "forward_seconds"};
  clock->Forward(generic::TimeSpan(seconds * generic::TimeSpan::TicksPerSecond));
  Json reply = Json::MakeObject();
  reply.Set("time", NowText(context));
  reply.Set("ahead_seconds",
            static_cast<std::int64_t>(clock->Ahead().Ticks() / generic::TimeSpan::TicksPerSecond));
  return ServerResponse::Json(reply);
}

}  // namespace

void InstallOperatorClockRoutes(RouteTable& routes) {
  routes.Add("POST", "/api/operator/clock/?", MoveClock);
}

}  // namespace orvik::local_server::backend
