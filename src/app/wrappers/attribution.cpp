/*
 * Puts attribution and product analytics behind replaceable ports, with desktop ports that send
 * nothing as the default. AccountIdToPluginsProvider drives both: the first account id starts each
 * wrapper, and later ids are only passed on. The attribution wrapper collects the port's answers
 * in static state, from which FormAttributionDataRoutine builds a report. The analytics wrapper
 * holds groups and integer properties until Init and then replays them. Since the state is static,
 * it lasts for the whole process unless Reset is called.
 */
#include "app/wrappers/attribution.h"

#include <stdexcept>

#include "app/wrappers/crash_reports.h"
#include "backend_sdk/core/accounts.h"
#include "backend_sdk/sdk_main.h"
#include "engine/app/project_settings.h"
#include "engine/device/quality_selector.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/steps.h"
#include "generic/time/clock.h"
#include "platform/render/graphics_facts.h"
#include "platform/system/device_info.h"

namespace orvik::app {

using generic::Json;

namespace {

// Each question is answered inside the call itself, so the caller's callback has already run when
// the method returns.
class DesktopAttribution final : public IAttributionPort {
 public:
  // The desktop build is never attributed to a campaign; it says so at once, sparing the wait for it.
  void Start(const std::string&, const std::string&, std::function<void(const Json*)> onAttribution,
             std::function<void()>) override {
    // An empty object, not null: OnAttribution treats null as no attribution at all, while an
    // empty object is stored as an answer with blank fields.
    Json none = Json::MakeObject();
    onAttribution(&none);
  }
  void AddGlobalPartnerParameter(const std::string&, const std::string&) override {}
  void TrackEvent(const std::string&, const std::map<std::string, std::string>&,
                  std::optional<std::pair<double, std::string>>) override {}
  void AdRevenue(const std::string&, double, const std::string&, const std::string&, const std::string&,
                 const std::string&) override {}
  void SetPushToken(const std::string&) override {}
  void AskIdfa(std::function<void(std::string)> answer) override { answer(""); }
  void AskAdId(std::function<void(std::string)> answer) override { answer(""); }
  void AskAttribution(std::function<void(const Json*)> answer) override {
    Json none = Json::MakeObject();
    answer(&none);
  }
};

// Drops everything, so the wrapper can follow the same path on desktop without asking which
// platform it runs on.
class DesktopAnalytics final : public IProductAnalyticsPort {
 public:
  void Start(const std::string&, const std::string&) override {}
  void SetUserId(const std::string&) override {}
  void SetGroup(const std::string&, const std::string&) override {}
  void SetUserProperties(const Json&) override {}
  void LogEvent(const std::string&, const Json*) override {}
  void UploadEvents() override {}
};

// Holds the one current port for each pair of types, created on first use. It returns a reference
// to the pointer so that Replace can swap it.
template <class Port, class Desktop>
Port*& Current() {
  static Desktop desktop;
  static Port* port = &desktop;
  return port;
}

// Null brings a desktop port back. The pointer is stored without ownership, so a custom port must
// outlive its use here. The desktop object is a second instance beside the one in Current, which
// makes no difference because neither has state.
template <class Port, class Desktop>
void Replace(Port* port) {
  static Desktop desktop;
  Current<Port, Desktop>() = port ? port : &desktop;
}

// A value that is not a string reads as empty text, so an odd field doesn't spoil the rest of the
// answer.
std::string Text(const Json& raw, std::string_view key) {
  const std::string* text = raw[key].IfString();
  return text ? *text : std::string();
}

}  // namespace

void AdjustWrapper::SetPort(IAttributionPort* port) { Replace<IAttributionPort, DesktopAttribution>(port); }
IAttributionPort& AdjustWrapper::Port() { return *Current<IAttributionPort, DesktopAttribution>(); }

// Forgets the ids, the attribution and the subscribers, but leaves the installed port in place.
void AdjustWrapper::Reset() {
  _inited = false;
  _initTime = {};
  _initUnscaledTime = 0;
  _raw.reset();
  _attribution.reset();
  _idfa.clear();
  _adjustAdId.clear();
  AttributionChanged.Free();
  SessionFailed.Free();
}

// Takes the answers of both Start and AskForAttribution. Null clears only the raw object and
// leaves the parsed data of an earlier answer; listeners are told in both cases.
void AdjustWrapper::OnAttribution(const Json* raw) {
  if (raw) {
    _raw = *raw;
    AdjustAttributionData data;
    data.Campaign = Text(*raw, "campaign");
    data.Adgroup = Text(*raw, "adgroup");
    data.Creative = Text(*raw, "creative");
    data.ClickLabel = Text(*raw, "clickLabel");
    // A cost that is missing or not a number leaves the field at its default.
    if (const Json* cost = raw->Find("costAmount"); cost && cost->IsNumber())
      data.CostAmount = cost->AsDouble();
    data.JsonResponse = *raw;
    _attribution = std::move(data);
  } else {
    _raw.reset();
  }
  AttributionChanged.Dispatch();
}

void AdjustWrapper::InitSdk(const std::string& appToken, const std::string& externalDeviceId,
                            bool accountJustCreated) {
  if (_inited) return;
  // Set before Start, because a port may call back from inside it, as the desktop one does; a
  // listener that calls InitSdk again then returns at once.
  _inited = true;
  static const generic::SystemClock clock;
  _initTime = clock.UtcNow();
  _initUnscaledTime = generic::RoutineClock().UnscaledTime();
  Port().Start(
      appToken, externalDeviceId, [](const Json* raw) { OnAttribution(raw); },
      [] { SessionFailed.Dispatch(); });
  // The account id is attached before the event below, so that a new account's first event can
  // already carry it.
  AddGlobalPartnerParameter(AmplUsrIdKey, externalDeviceId);
  Port().AskIdfa([](std::string id) {
    // An all-zero or empty id counts as no id, and the value already held stays.
    if (!id.empty() && id != EmptyGuid) _idfa = std::move(id);
  });
  Port().AskAdId([](std::string id) { _adjustAdId = std::move(id); });
  if (accountJustCreated) TrackEvent("v8kd3w", {});
}

void AdjustWrapper::AddGlobalPartnerParameter(const std::string& key, const std::string& value) {
  Port().AddGlobalPartnerParameter(key, value);
}

void AdjustWrapper::TrackEvent(const std::string& token, const std::map<std::string, std::string>& props) {
  Port().TrackEvent(token, props, std::nullopt);
}

void AdjustWrapper::TrackPurchase(const std::string& productId, double amount, const std::string& currency) {
  // The same port call as TrackEvent, with the amount and currency filled in: a purchase of 4.99
  // in USD passes the pair (4.99, "USD").
  Port().TrackEvent("p4ghx7", {{"ProductId", productId}}, std::make_pair(amount, currency));
}

void AdjustWrapper::LogAdRevenue(const std::string& network, double revenue, const std::string& currency,
                                 const std::string& unit, const std::string& placement) {
  // Revenue that comes before InitSdk is dropped, not held back. The call below also reorders the
  // arguments: the port takes the network after the currency.
  if (!_inited) return;
  Port().AdRevenue("applovin_max_sdk", revenue, currency, network, unit, placement);
}

void AdjustWrapper::AskForAttribution() {
  Port().AskAttribution([](const Json* raw) { OnAttribution(raw); });
}

// Fills `data` with what is known about the install, first giving missing ids a short chance to
// arrive. The clock is passed in, so the caller decides what time the wait is measured by.
generic::Steps AdjustWrapper::FormAttributionDataRoutine(std::shared_ptr<Json> data,
                                                         std::function<generic::DateTime()> now) {
  if (_adjustAdId.empty() || _idfa.empty()) {
    if (_adjustAdId.empty()) Port().AskAdId([](std::string id) { _adjustAdId = std::move(id); });
    if (_idfa.empty())
      Port().AskIdfa([](std::string id) {
        if (!id.empty() && id != EmptyGuid) _idfa = std::move(id);
      });
    // Waits frame by frame for at most 0.3 seconds and goes on with whatever has come. Ports that
    // answer inside the call end the wait before the first frame, unless an id is still empty, as
    // on desktop, where the full time passes.
    generic::DateTime deadline = now().AddSeconds(0.3);
    while ((_adjustAdId.empty() || _idfa.empty()) && now() < deadline) co_yield generic::NextFrame();
  }
  // The report depends on what is held: raw {"campaign":"x"} with id "A" gives
  // {"campaign":"x","idfa":"A"}, raw alone is passed on as it is, and the id alone gives
  // {"idfa":"A"}. With neither, the key is left out.
  if (_raw) {
    if (!_idfa.empty()) {
      // Works on a copy, so the id is not written into the stored answer. A raw value that is not
      // an object can't take a key and is replaced by a new object.
      Json reply = _raw->IsObject() ? *_raw : Json::MakeObject();
      reply.Set("idfa", _idfa);
      data->Set(AttributionKey, std::move(reply));
    } else {
      data->Set(AttributionKey, *_raw);
    }
  } else if (!_idfa.empty()) {
    Json only = Json::MakeObject();
    only.Set("idfa", _idfa);
    data->Set(AttributionKey, std::move(only));
  }
  if (!_adjustAdId.empty()) data->Set(AdiIdKey, _adjustAdId);
}

void AmplitudeWrapper::SetPort(IProductAnalyticsPort* port) {
  Replace<IProductAnalyticsPort, DesktopAnalytics>(port);
}
IProductAnalyticsPort& AmplitudeWrapper::Port() {
  return *Current<IProductAnalyticsPort, DesktopAnalytics>();
}

void AmplitudeWrapper::Reset() {
  _inited = false;
  _cachedGroups.clear();
  _cachedUsrPropsInt.clear();
  OnInit = nullptr;
}

// Runs once; later calls return at once. The order matters: the port is started first, then the
// held groups and properties are replayed, and only then is the creation event logged, so it
// follows the data that describes the player.
void AmplitudeWrapper::Init(const std::string& appKey, const std::string& userId, bool accountJustCreated) {
  if (_inited) return;
  _inited = true;
  Port().Start(appKey, userId);
  for (const auto& [type, name] : _cachedGroups) Port().SetGroup(type, name);
  _cachedGroups.clear();
  // All held integers go out in one object, and nothing is sent when none were set.
  if (!_cachedUsrPropsInt.empty()) {
    Json props = Json::MakeObject();
    for (const auto& [name, value] : _cachedUsrPropsInt) props.Set(name, value);
    Port().SetUserProperties(props);
  }
  _cachedUsrPropsInt.clear();
  Port().SetUserProperties(AmplitudeStats::DeviceSnapshot());
  if (accountJustCreated) {
    Port().LogEvent("nb_player_created", nullptr);
    // Asks for an upload right away, so the creation event doesn't wait for a later one.
    Port().UploadEvents();
  }
  // Called last, when the port is started and the held values are already delivered.
  if (OnInit) OnInit();
}

void AmplitudeWrapper::SetUserId(const std::string& id) {
  if (_inited) Port().SetUserId(id);
}

void AmplitudeWrapper::SetGroup(const std::string& type, const std::string& name) {
  if (_inited) {
    Port().SetGroup(type, name);
  } else {
    // One name is kept for each type, so the last one set before Init wins.
    _cachedGroups[type] = name;
  }
}

void AmplitudeWrapper::SetUserProperty(const std::string& name, std::int32_t value) {
  if (!_inited) {
    _cachedUsrPropsInt[name] = value;
    return;
  }
  Json props = Json::MakeObject();
  props.Set(name, value);
  Port().SetUserProperties(props);
}

// Unlike the integer overload, this holds nothing back: a text value set before Init is dropped.
void AmplitudeWrapper::SetUserProperty(const std::string& name, const std::string& value) {
  if (!_inited) return;
  Json props = Json::MakeObject();
  props.Set(name, value);
  Port().SetUserProperties(props);
}

void AmplitudeWrapper::SetUserProperties(const Json& props) {
  if (_inited) Port().SetUserProperties(props);
}

void AmplitudeWrapper::LogEvent(const std::string& name) {
  if (_inited) Port().LogEvent(name, nullptr);
}

void AmplitudeWrapper::LogEvent(const std::string& name, const Json& properties) {
  if (!_inited) return;
  const auto* object = properties.IfObject();
  // Properties that are empty or not an object are passed as null, just as in the overload without
  // properties.
  Port().LogEvent(name, object && !object->empty() ? &properties : nullptr);
}

// Gives the account id to both SDKs and the crash reports. An id from the caller is used as it is;
// without one the main account's is looked up, and nothing happens while the SDK is not
// initialized, has no account or reports the all-zero id. It can be called again when the account
// changes.
void AccountIdToPluginsProvider::TryAssign(std::optional<std::string> accountId) {
  bool justCreated = ostrel::SdkMain::AccountJustCreated();
  if (!accountId) {
    if (!ostrel::SdkMain::Initialized()) return;
    auto account = ostrel::SdkMain::Accounts().MainAccount();
    if (!account) return;
    std::string id = account->Id().ToString();
    if (id == AdjustWrapper::EmptyGuid) return;
    accountId = id;
  }
  const std::string& id = *accountId;
  std::string adjustToken, amplitudeKey;
  try {
    const auto& settings = engine::ProjectRuntimeSettings::Instance();
    adjustToken = settings.adjustGoogleToken;
    amplitudeKey = settings.amplitudeReleaseApiKey;
  } catch (const std::logic_error&) {
    // A run without the project's settings (a test) starts the SDKs without their keys.
  }
  // Each wrapper is checked on its own, so one that is already running gets only the new id while
  // the other is started. The just-created flag matters only in the starting branches.
  if (AdjustWrapper::Inited()) {
    AdjustWrapper::AddGlobalPartnerParameter(AdjustWrapper::AmplUsrIdKey, id);
  } else {
    AdjustWrapper::InitSdk(adjustToken, id, justCreated);
  }
  if (AmplitudeWrapper::Inited()) {
    AmplitudeWrapper::SetUserId(id);
  } else {
    AmplitudeWrapper::Init(amplitudeKey, id, justCreated);
  }
  CrashReportMetadata::Set("account_id", id);
}

void AmplitudeStats::SetNewbieDayOfWeek(const generic::IClock& clock) {
  // Goes through SetGroup, so a call before Init is held and sent later.
  AmplitudeWrapper::SetGroup(NewbieWeekdayGroup, std::to_string(static_cast<int>(clock.UtcNow().WeekDay())));
}

// Works from the version text: "OpenGL ES 3.2" gives "OpenGLES3", "4.6.0" gives "OpenGLCore", and
// an empty text stays empty. Every ES version gets the same name.
std::string AmplitudeStats::GraphicsDeviceType(const std::string& version) {
  if (version.empty()) return "";
  return version.find("OpenGL ES") != std::string::npos ? "OpenGLES3" : "OpenGLCore";
}

// Gathers the device facts into one flat object that Init sends as user properties. Sizes are
// written as text, so a screen of 1920 by 1080 becomes "1920x1080".
Json AmplitudeStats::DeviceSnapshot() {
  const platform::DeviceFacts device = platform::Device::Facts();
  const platform::GraphicsFacts graphics = platform::QueryGraphics();
  auto size = [](int width, int height) { return std::to_string(width) + "x" + std::to_string(height); };
  const engine::QualityLevelData* quality = engine::QualitySettingsSelector::Current();
  Json props = Json::MakeObject();
  props.Set("[Device] Screen", size(device.screen.width, device.screen.height));
  // The renderer has no dynamic resolution: the window is drawn at the screen's size.
  props.Set("[Device] Window", size(device.screen.width, device.screen.height));
  props.Set("[Device] Graphics API", graphics.version);
  props.Set("[Device] Graphics API Type", GraphicsDeviceType(graphics.version));
  props.Set("[Device] GPU", graphics.name);
  props.Set("[Device] GPU Vendor", graphics.vendor);
  // GL does not tell the graphics memory.
  props.Set("[Device] VRAM", 0);
  props.Set("[Device] CPU", device.processorType + " [" + std::to_string(device.processorCount) + " cores]");
  props.Set("[Device] RAM", device.systemMemoryMb);
  props.Set("[Device] DPI", static_cast<int>(device.screen.dpi));
  props.Set("[Device] Screen Refresh Rate", device.screen.refreshRate);
  // With no current quality level, 0 is reported, so the key is present either way.
  props.Set("[Device] Quality Level", quality ? static_cast<int>(quality->Level) : 0);
  props.Set("[Device] SoC", engine::GetPossibleSoc(std::nullopt, std::nullopt, std::nullopt));
  return props;
}

}  // namespace orvik::app
