/*
 * Sends an HTTP GET and turns the reply into a ping result. The manager's methods create a task
 * whose coroutine makes the request without a token and finishes the task with the parsed response
 * or an error text.
 */
#include "backend_sdk/standalone/reachability_manager.h"

#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/standalone/config.h"
#include "backend_sdk/standalone/http_request_helper.h"

namespace ostrel {

using orvik::generic::Steps;

namespace {

Steps PingFlow(std::string url, std::shared_ptr<AsyncTask<PingResponse>> task) {
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequestNoAuth(HttpRequestHelper::HttpGet(url),
                                                [reply](const HttpResponse& r) { *reply = r; });
  HttpDictionaryResponse json(*reply);
  if (!json.success) {
    task->FinishUnsuccessfully(json.error);
    co_return;
  }
  // A valid but empty object, such as {}, also counts as a failure, so a ping succeeds only with
  // at least one field to parse.
  if (json.dictionary.Size() == 0) {
    task->FinishUnsuccessfully("Empty json");
    co_return;
  }
  task->FinishSuccessfully(PingResponse::FromJson(json.dictionary));
}

}  // namespace

std::shared_ptr<ITaskOf<PingResponse>> ReachabilityManager::XelPing() { return Ping(Config::PingUrl()); }

std::shared_ptr<ITaskOf<PingResponse>> ReachabilityManager::Ping(const std::string& url) {
  using PingTask = AsyncTask<PingResponse>;
  return PingTask::Create([url](PingTask& task) -> std::optional<Steps> {
    return PingFlow(url, std::dynamic_pointer_cast<PingTask>(task.shared_from_this()));
  });
}

}  // namespace ostrel
