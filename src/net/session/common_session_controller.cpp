/*
 * Opens a game session with a POST to "/session", keeps the small identity from its reply and
 * later updates the device's metadata with a PUT. StartSessionRoutine gathers the host's facts,
 * sends the task and waits for it; ParseSession stores the identity and passes the whole reply on
 * as SessionDataReceived, which ClickerSessionController subscribes to. The server time is read
 * separately by the task's SubProcess. Both requests build their device description through
 * Metadata.
 */
#include "net/session/common_session_controller.h"

#include <algorithm>
#include <limits>

#include "generic/debug/errors.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "net/requests/request_controller.h"

namespace orvik::net {
namespace {

// Reads an integer and limits it to the 32-bit range: 5000000000 becomes 2147483647 and
// -5000000000 becomes -2147483648. A value that is not an integer gives 1, the same default the
// fields of CommonSessionData have.
std::int32_t ReadClampedInt(const generic::Json& reply, std::string_view key) {
  const generic::Json& value = reply[key];
  // An unsigned number above the signed 64-bit maximum is capped before the cast; cast directly it
  // would turn negative and be clamped to the wrong end.
  std::int64_t number = 1;
  if (const auto* i = value.IfInt())
    number = *i;
  else if (const auto* u = value.IfUInt())
    number = *u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                 ? std::numeric_limits<std::int64_t>::max()
                 : static_cast<std::int64_t>(*u);
  else
    return 1;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(number, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Dots per inch truncated toward zero into the 32-bit range; not-a-number counts as 0.
std::int32_t TruncatedPpi(double ppi) {
  // Not-a-number is the one value unequal to itself. It must be caught first, since it would fail
  // both range checks below and reach the cast.
  if (!(ppi == ppi)) return 0;
  // The limits are compared as doubles before casting, because converting an out-of-range double
  // to an integer is undefined behaviour. Within range the cast drops the fraction: 326.9 gives
  // 326.
  if (ppi >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (ppi <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(ppi);
}

// Yields a value just for text that parses to a JSON object. Empty text, malformed text and valid
// JSON of another kind, such as [1], all end as nullopt; exceptions other than JsonError pass
// through.
std::optional<generic::Json> ParseObject(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    generic::Json value = generic::ParseJson(text);
    if (value.IsObject()) return value;
  } catch (const generic::JsonError&) {
  }
  return std::nullopt;
}

// Strict about type: the number 1 or the string "true" counts as false.
bool ReadBool(const generic::Json& value) {
  const bool* flag = value.IfBool();
  return flag && *flag;
}

}  // namespace

// Refuses just a reply that is not an object. An empty object is accepted and gives no session id,
// 1 for the four numbers and false for both flags.
std::optional<CommonSessionData> CommonSessionData::Parse(const generic::Json& reply) {
  if (!reply.IsObject()) return std::nullopt;
  CommonSessionData data;
  if (const std::string* id = reply[SessionKey].IfString()) data.SessionId = *id;
  data.Seed = ReadClampedInt(reply, SeedKey);
  data.OpenId = ReadClampedInt(reply, OpenIdKey);
  data.Xrand = ReadClampedInt(reply, XrandKey);
  data.Ddalg = ReadClampedInt(reply, DdalgKey);
  data.FirstSession = ReadBool(reply[FirstSessionKey]);
  // This flag sits inside the nested profile object, unlike FirstSession, which is read from the
  // top level.
  data.FirstProfile = ReadBool(reply[ProfileKey][FirstProfileKey]);
  return data;
}

// A function-local static returned by reference: SetWebProvider writes through it, and
// ProviderValue reads the same process-wide value.
std::optional<std::string>& CommonDataProfile::WebProviderName() {
  static std::optional<std::string> name;
  return name;
}

std::optional<std::string>& CommonDataProfile::WebPlatformId() {
  static std::optional<std::string> id;
  return id;
}

std::string ProviderValue(engine::Platform platform) {
  using engine::Platform;
  // Both Google Play editions report "android", but AndroidStandalone shares "standalone" with
  // SelfStandalone. A platform added to the enum needs a case here, or starting a session through
  // this function throws.
  switch (platform) {
    case Platform::Apple:
      return "ios";
    case Platform::GPlay:
    case Platform::GPlayStandalone:
      return "android";
    case Platform::Web:
      // Read at the time of the call, so the portal integration has to set the name before the
      // provider is asked for.
      return CommonDataProfile::WebProviderName().value_or("");
    case Platform::Steam:
      return "steam";
    case Platform::MailRuGames:
      return "mailru_games";
    case Platform::SelfStandalone:
    case Platform::AndroidStandalone:
      return "standalone";
    case Platform::Huawei:
      return "huawei";
    default:
      throw generic::NotImplementedError("No session provider for the platform " +
                                         generic::EnumToString(platform));
  }
}

CommonSessionController::CommonSessionController(IRequestController& requests,
                                                 generic::IRoutineExecutor& executor,
                                                 model::NetworkingParams& params, ISessionHost& host,
                                                 framework::INotifier<framework::IGlobalEvent>& global,
                                                 framework::INotifier<model::INetworkingEvent>& networking)
    : _requests(requests),
      _executor(executor),
      _params(params),
      _host(host),
      _global(global),
      _networking(networking) {}

void CommonSessionController::WriteDeviceFacts(generic::Json& meta) {
  SessionDeviceFacts facts = _host.DeviceFacts();
  // A missing installer name is sent as an explicit null, as is a missing device id below, whereas
  // a missing advertising id leaves its key out.
  meta.Set("installer_name", facts.InstallerName ? generic::Json(*facts.InstallerName) : generic::Json());
  meta.Set("bundle_id", facts.BundleId);
  meta.Set("display_ppi", static_cast<std::int64_t>(TruncatedPpi(facts.DisplayPpi)));
  meta.Set("app_version", facts.AppVersion);
  if (facts.AdvertisingId) meta.Set("adid", *facts.AdvertisingId);
  // The host is asked again on each call until it gives a non-empty id; from then on the
  // remembered one is used.
  if (_attributionUserId.empty()) _attributionUserId = _host.AttributionUserId();
  if (!_attributionUserId.empty()) meta.Set("appsflyer_uid", _attributionUserId);
  // Conversion data that is not a JSON object is left out rather than sent half-read.
  if (auto data = ParseObject(facts.ConversionData)) meta.Set(facts.ConversionKey, std::move(*data));
  if (auto data = ParseObject(facts.WebConversionData)) meta.Set("web_conversion_data", std::move(*data));
  _host.FormAttributionData(meta);
  meta.Set("duid", facts.DeviceUid ? generic::Json(*facts.DeviceUid) : generic::Json());
}

// Built afresh for each request, so facts that arrive after the session start, such as the
// advertising id, appear in the next update.
generic::Json CommonSessionController::Metadata() {
  generic::Json meta = generic::Json::MakeObject();
  WriteDeviceFacts(meta);
  return meta;
}

// The identity is stored and the params are told before the event goes out, so a handler that asks
// for Seed() or SessionStarted() sees the new session. A refused reply returns early and leaves
// the previous identity in place.
std::optional<CommonSessionData> CommonSessionController::ParseSession(const generic::Json& reply) {
  auto data = CommonSessionData::Parse(reply);
  if (!data) return std::nullopt;
  _data = data;
  _params.OnSessionStarted(data->SessionId.value_or(""));
  _networking.Notify<model::NetworkingSessionEvents::SessionDataReceived>(reply);
  return data;
}

generic::Steps CommonSessionController::StartSessionRoutine(bool checkContentHash, ErrorHandler onError) {
  // The game is told to stop before the parameters are collected and the request is sent.
  _global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{"StartSession", true});
  generic::Json params = generic::Json::MakeObject();
  params.Set("device_name", _host.DeviceName());
  params.Set("locale", _host.Locale());
  params.Set("provider", _host.Provider());
  params.Set("meta", Metadata());
  params.Set("account_group_id", _host.AccountGroupId());
  auto language = _host.LanguageCode();
  params.Set("usr_lang", language ? generic::Json(*language) : generic::Json());
  _networking.Notify<model::NetworkingSessionEvents::SessionRequested>();

  auto task = std::make_shared<HashTask<CommonSessionData>>(
      HttpMethod::POST, "/session", std::move(params), std::vector<CustomHeader>(),
      [this](RequestTask&, const generic::Json& reply) { return ParseSession(reply); });
  // Without a readable backend time this returns false and keeps the former start time. The true
  // passed with the event marks a session start here; validation packages pass false.
  task->SubProcess = [this](const RequestResult& result, const generic::Json& reply) {
    generic::DateTime time;
    if (!TryParseBackendTime(reply, result, time)) return false;
    _sessionStartTime = time;
    _networking.Notify<model::NetworkingEvents::ServerTimeReceived>(time, true);
    return true;
  };
  // The reply's callbacks are left to ClickerSessionController::ApplySessionData, which runs them
  // by priority around the session's records.
  task->ProcessCallbacks = false;
  if (checkContentHash)
    task->AddHashHandler(RequestTask::HashHandler::Closure(
        this, [this](const ContentHash& hash) { _params.OnHashReceived(hash); }));
  if (onError)
    task->AddErrorHandler(RequestTask::ErrorHandler::Closure(
        [onError](const model::NetworkingException& error) { onError(error); }));
  // After sending, the coroutine yields one frame at a time until the task reports that it is
  // done.
  Send(task, _requests, RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!task->Success() && onError)
    onError(task->Exception ? *task->Exception : task->MakeException("Start session error"));
}

void CommonSessionController::UpdateSessionData(generic::Json addData) {
  _executor.StartRoutine(UpdateSessionDataRoutine(std::move(addData)));
}

// Takes the extra data by value so that the coroutine owns it, whatever becomes of the caller's
// copy.
generic::Steps CommonSessionController::UpdateSessionDataRoutine(generic::Json addData) {
  generic::Json meta = Metadata();
  // Extra keys are added after the device facts. Data that is not an object adds nothing, and the
  // plain metadata is still sent.
  if (const auto* extra = addData.IfObject())
    for (const auto& [key, value] : *extra) meta.Set(key, value);
  generic::Json params = generic::Json::MakeObject();
  params.Set("data", std::move(meta));
  auto task = std::make_shared<DictTask>(HttpMethod::PUT, "/session/metadata", std::move(params));
  // Nothing waits for the device's description and nothing of the game follows from it: whatever
  // becomes of it, a refusal or a lost connection, stops nothing, and the next request meets its cause.
  task->AddErrorHandler(RequestTask::ErrorHandler::Closure([](const model::NetworkingException&) {}));
  Send(task, _requests);
  // Nothing in this routine waits, so this statement is what makes it a coroutine that can return
  // Steps.
  co_return;
}

}  // namespace orvik::net
