/*
 * Downloads the bootstrap configuration and retries over the list of addresses until one reply is
 * fully restored. RunStatic chooses an index, publishes the address in the static BootstrapUrl and
 * yields Request, which sends, waits, checks and parses. The outcome comes back through callbacks
 * into a local error: if that stays empty, the index is saved in the preferences and the steps
 * end, otherwise the next index is chosen. Waiting is done by yielding frames, so nothing here
 * blocks the thread.
 */
#include "app/bootstrap/bootstrap_task.h"

#include <cmath>
#include <memory>

#include "app/bootstrap/bootstrap_config.h"
#include "backend_sdk/core/guid.h"
#include "engine/settings/build_settings.h"
#include "generic/time/clock.h"
#include "localization/locale_provider.h"
#include "model/networking/error_handler.h"
#include "model/networking/networking_params.h"
#include "net/requests/headers.h"
#include "net/requests/request_builder.h"
#include "platform/http/http_client.h"
#include "platform/storage/preferences.h"
#include "platform/system/log.h"

namespace orvik::app {

using generic::Json;
using generic::Steps;
using model::NetworkingException;

// Request reads this again after its wait to name the address in errors, so it must not change
// while a request is running.
std::string BootstrapTask::BootstrapUrl;

namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

void Track(const BootstrapServices& services, const std::string& state, float value) {
  if (services.Track) services.Track(state, "", value);
}

}  // namespace

// An override counts as a list of one, which keeps RunStatic's index at 0.
int BootstrapTask::GetBootstrapsCount() {
  if (engine::Settings::OverrideBootstrapUrl) return 1;
  return static_cast<int>(engine::Settings::BootstrapUrls().size());
}

// For the entry "boot", branch "main" and build 42 the result is "boot/main/42"; a blank branch
// gives "boot/null/42". An override is returned untouched, and at() throws for an index outside
// the list.
std::string BootstrapTask::GetBootstrapUrl(int index) {
  if (engine::Settings::OverrideBootstrapUrl) return *engine::Settings::OverrideBootstrapUrl;
  std::string url = engine::Settings::BootstrapUrls().at(static_cast<std::size_t>(index));
  if (url.empty() || url.back() != '/') url += '/';
  const std::string& branch = engine::Settings::Branch();
  url += (IsBlank(branch) ? std::string("null") : branch) + "/" + std::to_string(engine::Settings::Build());
  return url;
}

std::optional<platform::HttpRequest> BootstrapTask::CreateRequest(const model::NetworkingParams& params,
                                                                  const std::string& url, bool newbie) {
  std::string address = url;
  // The final slash goes so that the query follows the path directly: "boot/main/42/" becomes
  // "boot/main/42?newbie=1".
  if (!address.empty() && address.back() == '/') address.pop_back();
  if (newbie) address += "?newbie=1";
  Json meta = Json::MakeObject();
  // The web portal's conversion data would go here; the desktop and Android builds have none.
  meta.Set("locale", localization::LocaleProvider::Shared().GetLocaleExceptEn());
  Json body = Json::MakeObject();
  body.Set("meta", std::move(meta));

  net::RequestSpec spec;
  spec.Method = model::HttpMethod::POST;
  spec.ShortUrl = address;
  spec.Body = generic::WriteJson(body);
  spec.IgnoreAuthentication = true;
  // Plain JSON, not the game server's gzip form.
  spec.Headers = {{net::headers::ContentType, "application/json"}, {net::headers::ContentEncoding, ""}};
  auto request = net::BuildRequest(params, spec, {}, false, ostrel::Guid::Random().ToString());
  if (request) request->timeout = std::chrono::seconds(RequestPeriod);
  return request;
}

// The services and callbacks are taken by value because the steps run over many frames and need
// their own copies in the coroutine.
Steps BootstrapTask::Request(BootstrapServices services, bool newbie,
                             std::function<void(NetworkingException)> onError,
                             std::function<void(const Json*)> onResult) {
  auto request = CreateRequest(*services.Params, BootstrapUrl, newbie);
  if (!request) {
    onError(NetworkingException("Not an address", model::HttpMethod::POST, BootstrapUrl));
    co_return;
  }
  auto transfer = services.Http->Send(*request);
  // The same period is already the transfer's own timeout; this deadline by the services' clock
  // ends the wait even if the transfer has not reported itself done.
  generic::DateTime deadline = services.Clock->UtcNow().AddSeconds(RequestPeriod);
  while (!transfer->IsDone() && services.Clock->UtcNow() < deadline) co_yield generic::NextFrame();

  if (!transfer->IsDone()) {
    transfer->Abort();
    onError(NetworkingException("Breaked by connection timeout", model::HttpMethod::POST, BootstrapUrl));
    co_return;
  }
  const platform::HttpResult& result = transfer->Result();
  // Checks go from the outside in: the answer's own error, then the look of the body, then the
  // parser, so the error names the first stage that failed.
  if (auto error = net::AnswerError(*services.Params, model::HttpMethod::POST, BootstrapUrl, result)) {
    onError(std::move(*error));
    co_return;
  }
  auto bytes = net::ReadResponse(result);
  // A body that can't be read becomes an empty text, which CheckJson turns down, so it ends as
  // "Not a json".
  std::string text = bytes ? std::string(platform::AsText(*bytes)) : std::string();
  if (!BootstrapConfig::CheckJson(text)) {
    onError(NetworkingException("Not a json", model::HttpMethod::POST, BootstrapUrl, result.status));
    co_return;
  }
  std::optional<NetworkingException> failure;
  // The callback runs inside the try, so a standard exception thrown while the reply is being
  // restored is also reported as a parse error. The reply lives only until the callback returns,
  // so its pointer must not be kept.
  try {
    Json reply = generic::ParseJson(text);
    onResult(reply.IsObject() ? &reply : nullptr);
  } catch (const std::exception&) {
    failure = NetworkingException("Error parse json", model::HttpMethod::POST, BootstrapUrl, result.status);
  }
  if (failure) onError(std::move(*failure));
}

void BootstrapTask::OnBootstrapFailed(const BootstrapServices& services, const NetworkingException& error,
                                      int tries) {
  platform::LogWarning("[BootstrapTask] Failed " + error.ToString());
  if (services.Failed) services.Failed(error, tries);
}

Steps BootstrapTask::RunStatic(BootstrapServices services, model::IErrorHandler* handler) {
  model::NetworkingParams& params = *services.Params;
  // Once an address is known, neither the preferences nor the network is touched.
  if (params.BackendUrl && !params.BackendUrl->empty()) co_return;

  platform::Preferences& prefs = *services.Prefs;
  int tries = 0;
  bool stored = prefs.HasKey(PrefsKey);
  // Fixed before the loop, because `stored` is cleared after the first failure while every attempt
  // of this run must send the same newbie mark.
  const bool newbie = !stored;
  int index = stored ? prefs.GetInt(PrefsKey) : 0;

  std::optional<generic::DateTime> since;
  if (prefs.HasKey(DateKey)) since = generic::DateTime::TryParse(prefs.GetString(DateKey));
  generic::DateTime now = services.Clock->UtcNow();
  if (since) {
    // The date marks the last reset of the index, not the last launch. After 1.9 days the saved
    // index is still used; after 2.7 days the search starts at the first address again, 2 is
    // tracked and the period begins anew.
    double days = (now - *since).TotalDays();
    if (days >= 2.0) {
      index = 0;
      Track(services, "load_bootstrap_reset", static_cast<float>(std::trunc(days)));
      prefs.SetString(DateKey, now.ToString());
    }
  } else {
    // Without a readable date the age of the saved index is unknown, so it is dropped and the
    // period starts now.
    index = 0;
    prefs.SetString(DateKey, now.ToString());
  }

  const int count = GetBootstrapsCount();
  while (true) {
    std::optional<NetworkingException> error;
    ++tries;
    Track(services, "load_bootstrap_started", static_cast<float>(tries));
    // Brings a saved index into the range of the present list: with three addresses 5 becomes 2,
    // and -1 becomes 2 as well. A count of zero is skipped to avoid dividing by it.
    if (count != 0) index = ((index % count) + count) % count;
    BootstrapUrl = GetBootstrapUrl(index);

    // Capturing locals by reference works because this coroutine stays suspended, with its locals
    // alive, until Request has ended.
    co_yield Request(
        services, newbie, [&error](NetworkingException e) { error = std::move(e); },
        [&](const Json* reply) {
          Track(services, "load_bootstrap_restoring", static_cast<float>(tries));
          // An incomplete reply counts as a failure here, though the values it carried may already
          // be in the configuration.
          if (services.Config->Restore(reply, BootstrapConfig::PortOverride(), params)) {
            if (services.LogLevel) services.LogLevel(services.Config->Networking.HttpLogLevel);
            Track(services, "load_bootstrap_restored", static_cast<float>(index));
          } else {
            error =
                NetworkingException("Bootstrap restoring unsuccess", model::HttpMethod::POST, BootstrapUrl);
          }
        });

    if (!error) {
      // Saved only on success, so a failed address does not become the next launch's starting
      // point.
      prefs.SetInt(PrefsKey, index);
      co_return;
    }
    OnBootstrapFailed(services, *error, tries);

    // After the saved address fails, the walk starts from the top, skipping the first address if
    // that was the one just tried. With three addresses a saved 1 gives 1, 0, 1, 2 and a saved 0
    // gives 0, 1, 2, before the handler is asked.
    if (stored) {
      index = index == 0 && count >= 2 ? 1 : 0;
      stored = false;
    } else if (index >= count - 1) {
      // The end of the list is reached. The handler's steps must finish before the next round;
      // without a handler a fixed wait takes their place.
      if (handler) {
        co_yield handler->ShowError(*error, std::nullopt);
      } else {
        platform::LogError("[BootstrapTask] Null error handler!");
        co_yield generic::Wait::Seconds(5.0);
      }
      index = 0;
    } else {
      ++index;
    }
    // A refused connection fails at once; without a pause the addresses would be hammered every frame.
    if (services.RetryPause > 0) co_yield generic::Wait::Seconds(services.RetryPause);
  }
}

}  // namespace orvik::app
