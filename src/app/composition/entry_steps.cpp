// The entry point's steps that reach the servers before the game exists. Until the bootstrap and
// backend login tasks are built, these are their least forms: one bootstrap address, its game-server
// address and backend settings, and a device login, each retried behind the handler.
#include "app/composition/entry_steps.h"

#include <memory>
#include <string>

#include "app/shell/app_host.h"
#include "app/startup/game_networking_params.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "framework/core/logger.h"
#include "generic/json/json.h"
#include "model/networking/error_handler.h"
#include "model/networking/networking_params.h"
#include "platform/http/http_client.h"

namespace orvik::app::composition {

namespace {

struct BackendSettings {
  std::string url;
  std::string apiToken;
};

BackendSettings& Backend() {
  static BackendSettings settings;
  return settings;
}

std::string FirstBootstrapUrl() {
  if (engine::Settings::OverrideBootstrapUrl) return *engine::Settings::OverrideBootstrapUrl;
  const auto& urls = engine::Settings::BootstrapUrls();
  return urls.empty() ? std::string() : urls.front();
}

// The settings of one bootstrap reply; false when it names no game server.
bool Apply(const generic::Json& reply) {
  const std::string* backend = reply["networking_settings"]["backend_url"].IfString();
  if (!backend || backend->empty()) return false;
  if (const std::string* url = reply["xel_settings"]["xel_url"].IfString()) Backend().url = *url;
  if (const std::string* token = reply["xel_settings"]["xel_api_token"].IfString())
    Backend().apiToken = *token;
  GameNetworkingParams().OnBootstrapLoaded(*backend, std::nullopt);
  return true;
}

}  // namespace

generic::Steps BootstrapStep(model::IErrorHandler* handler) {
  auto* http = AppHost::Current().http;
  while (true) {
    std::string url = FirstBootstrapUrl();
    platform::HttpRequest request;
    request.method = platform::HttpMethod::Post;
    request.url = url;
    request.headers.Set("Content-Type", "application/json");
    request.body = platform::Bytes{'{', '}'};
    auto transfer = http->Send(std::move(request));
    co_yield std::static_pointer_cast<generic::IAsyncOperation>(transfer);
    const platform::HttpResult& result = transfer->Result();
    std::string error;
    if (result.Succeeded()) {
      try {
        if (Apply(generic::ParseJson(result.BodyText()))) co_return;
        error = "the bootstrap reply names no game server";
      } catch (const std::exception& e) {
        error = std::string("the bootstrap reply does not read: ") + e.what();
      }
    } else {
      error = result.error.empty() ? "status " + std::to_string(result.status) : result.error;
    }
    framework::Logger::LogWarning("[BootstrapTask] " + url + ": " + error);
    co_yield handler->HandleError(
        model::NetworkingException(error, model::HttpMethod::POST, url, result.status));
  }
}

generic::Steps BackendLoginStep(model::IErrorHandler* handler) {
  auto& sdk = ostrel::SdkStub::Instance();
  while (!sdk.Authenticated()) {
    auto task = sdk.Authenticate(Backend().apiToken, Backend().url, false);
    while (!task->Finished()) co_yield generic::NextFrame();
    if (task->Success()) co_return;
    framework::Logger::LogWarning("[XelAuthTask] " + task->ErrorMessage());
    co_yield handler->ShowError(std::nullopt, std::nullopt);
  }
}

generic::Steps DetectTutorialStep() { co_return; }

bool SkipTutorial() {
  return engine::PlayerPrefsWithCache::Shared().GetInt(engine::shared_consts::TinyClickerCompletedPrefKey,
                                                       0) == 1;
}

generic::Steps LoadResourcesUnderOnboarding() { co_return; }

}  // namespace orvik::app::composition
