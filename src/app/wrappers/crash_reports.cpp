/*
 * Routes analytics and crash data to a replaceable suite port, and keeps a separate in-process
 * list of crash metadata. CheckAndInit must run first: it sets the ready flag only after the
 * dependency check succeeds and the port has started. The crash reporter's wrapper reads that flag
 * before each send and drops data while it is false. The metadata list depends on neither the port
 * nor the flag, and a mutex guards each access to it.
 */
#include "app/wrappers/crash_reports.h"

#include <map>
#include <mutex>

#include "platform/system/log.h"

namespace orvik::app {

namespace {

class DesktopSuite final : public IAnalyticsSuitePort {
 public:
  bool ServicesAvailable() const override { return false; }
  // Answers before returning, so a caller's callback must cope with running inside the call.
  void CheckDependencies(std::function<void(bool)> answer) override { answer(false); }
  void Start() override {}
  void SetCustomKey(std::string_view, std::string_view) override {}
  void SetCrashUserId(std::string_view) override {}
  void SetAnalyticsUserId(std::string_view) override {}
  void LogAdImpression(const generic::Json&) override {}
};

DesktopSuite& Desktop() {
  static DesktopSuite desktop;
  return desktop;
}

// A fatal error may be reported from any thread, so the pairs are guarded.
struct MetadataStore {
  std::mutex lock;
  // A vector rather than a map, because the order of first insertion is part of what All and
  // Describe return.
  std::vector<std::pair<std::string, std::string>> pairs;
};

MetadataStore& Metadata() {
  static MetadataStore store;
  return store;
}

// Returns a reference to the pointer itself so that SetPort can assign through it. It starts at
// the desktop port and is never null, which lets Port dereference it unchecked.
IAnalyticsSuitePort*& CurrentPort() {
  static IAnalyticsSuitePort* port = &Desktop();
  return port;
}

}  // namespace

// Null restores the desktop port. The port is not owned, so it must live as long as it is set.
void FirebaseWrapper::SetPort(IAnalyticsSuitePort* port) { CurrentPort() = port ? port : &Desktop(); }

IAnalyticsSuitePort& FirebaseWrapper::Port() { return *CurrentPort(); }

// Clears the flags only; the port that was set stays in place.
void FirebaseWrapper::Reset() {
  _gmsAvailable = false;
  _ready = false;
}

void FirebaseWrapper::CheckAndInit(std::function<void(const std::string&)>) {
  _gmsAvailable = Port().ServicesAvailable();
  if (!_gmsAvailable) {
    platform::LogWarning("[FirebaseWrapper] GMS services are not available");
    return;
  }
  platform::LogWarning("[FirebaseWrapper] Prepare to init Firebase");
  // The answer may come after this method has returned, and IsReady stays false until then. The
  // flag is raised after Start, so that code checking it does not reach a suite that has not been
  // started.
  Port().CheckDependencies([](bool available) {
    if (!available) return;
    Port().Start();
    _ready = true;
    platform::LogWarning("[FirebaseWrapper] Firebase is ready");
  });
}

void FirebaseWrapper::OnQuit() {}

// Does not check the ready flag itself; FirebaseUserIdProvider checks IsReady before calling.
void FirebaseWrapper::SetUserId(std::string_view id) { Port().SetAnalyticsUserId(id); }

void FirebaseWrapper::LogAdRevenue(const std::optional<std::string>& network,
                                   const std::optional<std::string>& format,
                                   const std::optional<std::string>& unitId, double revenue,
                                   const std::optional<std::string>& currency) {
  if (!_ready) return;
  generic::Json parameters = generic::Json::MakeObject();
  parameters.Set("ad_platform", "AppLovin");
  // The fallback covers only a missing value; an empty string that is present is sent as it is.
  parameters.Set("ad_source", network.value_or("unknown"));
  parameters.Set("ad_format", format.value_or("unknown"));
  parameters.Set("ad_unit_name", unitId.value_or("unknown"));
  parameters.Set("value", revenue);
  parameters.Set("currency", currency.value_or("USD"));
  Port().LogAdImpression(parameters);
}

void CrashlyticsWrapper::SetCustomKey(std::string_view key, std::string_view value) {
  if (FirebaseWrapper::IsReady()) FirebaseWrapper::Port().SetCustomKey(key, value);
}

void CrashlyticsWrapper::SetUserId(std::string_view id) {
  if (FirebaseWrapper::IsReady()) FirebaseWrapper::Port().SetCrashUserId(id);
}

std::string CrashlyticsWrapper::StatusName(int code) {
  static const std::map<int, const char*> names = {{200, "OK"},
                                                   {201, "Created"},
                                                   {202, "Accepted"},
                                                   {204, "NoContent"},
                                                   {301, "Moved"},
                                                   {302, "Redirect"},
                                                   {304, "NotModified"},
                                                   {400, "BadRequest"},
                                                   {401, "Unauthorized"},
                                                   {403, "Forbidden"},
                                                   {404, "NotFound"},
                                                   {405, "MethodNotAllowed"},
                                                   {408, "RequestTimeout"},
                                                   {409, "Conflict"},
                                                   {410, "Gone"},
                                                   {413, "RequestEntityTooLarge"},
                                                   {429, "TooManyRequests"},
                                                   {451, "UnavailableForLegalReasons"},
                                                   {500, "InternalServerError"},
                                                   {501, "NotImplemented"},
                                                   {502, "BadGateway"},
                                                   {503, "ServiceUnavailable"},
                                                   {504, "GatewayTimeout"}};
  auto found = names.find(code);
  // A code outside the table becomes its decimal text: 404 gives "NotFound", while 418 gives
  // "418".
  return found == names.end() ? std::to_string(code) : found->second;
}

void CrashlyticsWrapper::OnRequestResponse(int code, const std::optional<std::string>& contentType) {
  // A 200 or 204 sends nothing, so it does not clear the keys sent for an earlier response.
  if (!FirebaseWrapper::IsReady() || code == 200 || code == 204) return;
  SetCustomKey("resp_code", StatusName(code));
  SetCustomKey("resp_content_type", contentType.value_or("null"));
}

void CrashlyticsWrapper::OnRequestProcessed(std::string_view message, const std::optional<std::string>& url) {
  // Only the first character is tested, without parsing. A message of "{}" is skipped, while an
  // empty one, or one with a space before the brace, has its address sent.
  if (!FirebaseWrapper::IsReady() || message.starts_with('{') || message.starts_with('[')) return;
  SetCustomKey("req", url.value_or("null"));
}

void CrashReportMetadata::Set(std::string_view key, std::string_view value) {
  auto& store = Metadata();
  std::lock_guard guard(store.lock);
  for (auto& [existing, held] : store.pairs) {
    if (existing == key) {
      // Overwriting in place keeps the key's original position: setting a, b, then a again still
      // lists a first.
      held = value;
      return;
    }
  }
  store.pairs.emplace_back(key, value);
}

// Returns a copy, so the result stays valid after the lock is released and the pair changes.
std::optional<std::string> CrashReportMetadata::Get(std::string_view key) {
  auto& store = Metadata();
  std::lock_guard guard(store.lock);
  for (const auto& [existing, held] : store.pairs)
    if (existing == key) return held;
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> CrashReportMetadata::All() {
  auto& store = Metadata();
  std::lock_guard guard(store.lock);
  // The copy is made while the guard is still held, so callers can iterate over it without
  // locking.
  return store.pairs;
}

std::string CrashReportMetadata::Describe() {
  std::string text;
  // Works on the snapshot from All and takes no lock here; the mutex is not recursive, so holding
  // it across that call would deadlock.
  for (const auto& [key, value] : All()) {
    if (!text.empty()) text += ", ";
    text += key + "=" + value;
  }
  return text;
}

void CrashReportMetadata::Reset() {
  auto& store = Metadata();
  std::lock_guard guard(store.lock);
  store.pairs.clear();
}

}  // namespace orvik::app
