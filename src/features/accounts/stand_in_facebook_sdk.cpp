#include "features/accounts/stand_in_facebook_sdk.h"

#include <memory>
#include <string_view>
#include <utility>

#include "backend_sdk/core/http_response.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/account_manager.h"
#include "backend_sdk/standalone/config.h"
#include "backend_sdk/standalone/http_request_helper.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "generic/time/clock.h"

namespace orvik::features::accounts {

void StandInFacebookSdk::Init(std::function<void()> done) {
  _initialized = true;
  if (done) done();
}

void StandInFacebookSdk::LogInWithReadPermissions(const std::string& permission,
                                                  std::function<void(FacebookAnswer)> done) {
  auto sign = ostrel::SdkStub::Instance().GetAccountManager().LoginOauth(
      ostrel::Config::MainUrl() +
          "/oauth/authorize?response_type=token&client_id=gloomdelver&scope=" + permission,
      "/callback");
  // The callback is handed the task: holding it here as well would keep it alive for ever.
  sign->NotifyWhenFinishedTyped([this, done = std::move(done)](ostrel::ITaskOf<std::string>& task) {
    FacebookAnswer answer;
    if (task.Success() && !task.Result().empty()) {
      _token = FacebookAccessToken{
          task.Result(), _clock.UtcNow() + generic::TimeSpan::FromHours(static_cast<double>(kTokenHours))};
    } else {
      answer.Error =
          task.ErrorMessage().empty() ? std::string("The sign-in brought no token") : task.ErrorMessage();
    }
    if (done) done(std::move(answer));
  });
}

void StandInFacebookSdk::GraphGet(const std::string& query, std::function<void(FacebookAnswer)> done) {
  // The token goes in a header, which the requests' log leaves out, rather than in the address.
  std::string path = query;
  std::string token;
  constexpr std::string_view marker = "access_token=";
  if (const std::size_t at = path.find(marker); at != std::string::npos) {
    const std::size_t end = path.find('&', at);
    token = path.substr(at + marker.size(),
                        end == std::string::npos ? std::string::npos : end - at - marker.size());
    path.erase(
        at > 0 && (path[at - 1] == '&' || path[at - 1] == '?') && end == std::string::npos ? at - 1 : at,
        end == std::string::npos ? std::string::npos : end - at + 1);
  }
  auto request = ostrel::HttpRequestHelper::HttpGet(ostrel::Config::MainUrl() + "/oauth" + path, {},
                                                    {{"Authorization", "Bearer " + token}});
  ostrel::MessageQueue::Instance().StartRoutine(ostrel::HttpRequestHelper::SendRequestNoAuth(
      std::move(request), [done = std::move(done)](const ostrel::HttpResponse& response) {
        FacebookAnswer answer;
        if (!response.Success() || response.StatusCode().value_or(0) != 200)
          answer.Error = response.Error().empty() ? std::string("The token was refused") : response.Error();
        if (done) done(std::move(answer));
      }));
}

}  // namespace orvik::features::accounts
