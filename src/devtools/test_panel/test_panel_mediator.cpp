/*
 * Connects the test panel's view to the services behind its buttons and keeps its info text
 * current. Initialize subscribes to the view's events and starts a routine that rewrites the text
 * every frame; Remove undoes this in a matching order before it lets the view go. Button handlers
 * act directly or start a short routine when they have to wait. Most services are tested before
 * use, so the panel still shows its text when some are absent.
 */
#include "devtools/test_panel/test_panel_mediator.h"

#include <cstdlib>
#include <stdexcept>

#include <fmt/core.h>

#include "backend_sdk/core/reachability.h"
#include "backend_sdk/sdk_main.h"
#include "config/networking/networking_config.h"
#include "engine/telemetry/tele.h"
#include "features/battler/locations/battler_location.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/time_span.h"
#include "model/networking/networking_params.h"
#include "model/time/date_time_provider.h"
#include "net/requests/misc_requests.h"
#include "net/requests/request_controller.h"
#include "net/sync/validation_controller.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/system/device_info.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::devtools {

namespace {

#if defined(__x86_64__)
// Chosen when the program is built, so it names the build's target, next to the processor type
// that the device reports at run time.
constexpr const char* Architecture = "X64";
#elif defined(__aarch64__)
constexpr const char* Architecture = "Arm64";
#else
constexpr const char* Architecture = "Other";
#endif

const char* Bool(bool value) { return value ? "True" : "False"; }

// Hexadecimal groups of 8, 4, 4, 4 and 12 joined by hyphens.
bool IsAccessId(std::string_view id) {
  // 32 digits and 4 hyphens make 36 characters. The groups end before positions 8, 13, 18 and 23,
  // where only a hyphen will do; only the form is checked, not whether the id exists.
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const char c = id[i];
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (hyphen ? c != '-' : !hex) return false;
  }
  return true;
}

}  // namespace

void TestPanelMediator::Initialize(const std::vector<std::any>& initParams) {
  // If the view cannot be set up, nothing is subscribed and no routine starts.
  if (!InitializeView(initParams)) return;
  if (Loop != nullptr) View->Loop = Loop;
  Subscribe(true);
  Please(true);
  // Fills the text at once, so the panel has its info even when there is no executor to run the
  // routine.
  RefreshInfo();
  if (RoutineExecutor) _updateInfoRoutine = RoutineExecutor->StartRoutine(UpdateInfo());
}

void TestPanelMediator::Remove() {
  Subscribe(false);
  // UpdateInfo never ends by itself, so it has to be stopped here, before the view is removed.
  if (_updateInfoRoutine && RoutineExecutor) RoutineExecutor->StopRoutine(_updateInfoRoutine);
  _updateInfoRoutine = nullptr;
  Please(false);
  RemoveView();
}

void TestPanelMediator::Please(bool subscribe) {
  if (auto* view = View.Get())
    view->NotifFiretimeDividerChanged.Please(subscribe, this, &TestPanelMediator::ChangeNotifFiretimeDivider);
}

// The buttons whose handlers do something; the others have nothing to act on in this game.
void TestPanelMediator::Subscribe(bool subscribe) {
  auto* view = View.Get();
  if (!view) return;
  // One list serves both directions, so a handler added here is also taken off again by Remove.
  view->TestRealmBattleClicked.Please(subscribe, this, &TestPanelMediator::OnTestRealmBattle);
  view->GetServerTimeButtonClicked.Please(subscribe, this, &TestPanelMediator::OnGetServerTime);
  view->OnPingClicked.Please(subscribe, this, &TestPanelMediator::OnPing);
  view->BackButtonClicked.Please(subscribe, this, &TestPanelMediator::OnBackButtonClicked);
  view->CrashButtonClicked.Please(subscribe, this, &TestPanelMediator::OnCrashButtonClicked);
  view->FBPayButtonClicked.Please(subscribe, this, &TestPanelMediator::OnFBPayButtonClick);
  view->CollectGarbageClicked.Please(subscribe, this, &TestPanelMediator::OnCollectGarbageClick);
  view->ToggleObjectClicked.Please(subscribe, this, &TestPanelMediator::OnToggleObjectClick);
  view->SiegeLocationClicked.Please(subscribe, this, &TestPanelMediator::OnSiegeLocationClick);
}

void TestPanelMediator::OnTestRealmBattle(std::string value) { (void)TestPanelView::ParseInt64(value); }

void TestPanelMediator::OnBackButtonClicked() {
  ScreenManager->HideView(model::ViewType::TestPanelView, false);
  ScreenManager->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
}

// Throws on purpose and is not caught in this class, so the exception travels up through whatever
// raised the click.
void TestPanelMediator::OnCrashButtonClicked() { throw std::runtime_error("test exception please ignore"); }

void TestPanelMediator::OnGetServerTime() {
  if (RoutineExecutor) RoutineExecutor->StartRoutine(GetServerTime());
}

void TestPanelMediator::OnPing() {
  if (RoutineExecutor) RoutineExecutor->StartRoutine(PingRoutine());
}

generic::Steps TestPanelMediator::GetServerTime() {
  // The routine's own variable holds the task while it is polled once a frame. The answer is not
  // read here; the routine just ends when the request is done.
  auto task = net::misc_requests::GetServerTime();
  RequestController->Send(task, true);
  while (!task->IsDone) co_yield generic::NextFrame();
}

generic::Steps TestPanelMediator::PingRoutine() {
  co_yield generic::NextFrame();
  // The answers are not shown: the pings only show up in the servers' logs.
  if (!ostrel::SdkMain::Initialized()) co_return;
  auto& reachability = ostrel::SdkMain::Reachability();
  reachability.XelPing();
  // The second ping needs the backend's address and is left out without one; the first does not
  // depend on it.
  if (NetworkingParams && NetworkingParams->BackendUrl)
    reachability.Ping(*NetworkingParams->BackendUrl + "/api/time");
}

std::string TestPanelMediator::ExportAddress() const {
  // An id set in ExportAccessId wins over the environment variable, and both go through the same
  // check below.
  std::string id = ExportAccessId;
  if (id.empty()) {
    const char* fromEnvironment = std::getenv(ExportAccessIdVariable);
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    if (fromEnvironment) id = fromEnvironment;
  }
  // An empty string tells the caller that there is no address to show.
  if (!IsAccessId(id) || !NetworkingParams || !NetworkingParams->BackendUrl) return {};
  return *NetworkingParams->BackendUrl + "/in_app_purchases/" + id + "/export";
}

void TestPanelMediator::OnFBPayButtonClick(std::string product) {
  if (!View) return;
  // An empty input field asks for the export address. If there is none, the field is left alone.
  if (product.empty()) {
    const std::string address = ExportAddress();
    if (!address.empty()) View->SetInputText(address);
    return;
  }
  // The web game's payment dialog ("purchaseitem", quantity 1) belongs to a platform this build does
  // not run on, so nothing opens.
  View->SetInputText(std::move(product));
}

void TestPanelMediator::OnToggleObjectClick(std::string path) {
  if (World == nullptr || path.empty()) return;
  platform::Node* node = World->Find(path);
  // The text is tried as a path first, then as a bare node name, so a node can be toggled without
  // knowing where it sits.
  if (node == nullptr) node = World->FindByName(path);
  if (node != nullptr) node->SetActive(!node->ActiveSelf());
}

void TestPanelMediator::OnSiegeLocationClick(std::string value) {
  // Text that is not a number and values below 1 are ignored, and an override set earlier then
  // stays. The value is static, and closing the panel does not reset it.
  const auto location = TestPanelView::ParseInt32(value);
  if (location && *location >= 1)
    features::battler::BattlerLocationFactory::OverrideSiegeLocation = *location;
}

void TestPanelMediator::OnCollectGarbageClick() {
  // Collects nothing: the click tells telemetry that the application was paused, if telemetry
  // exists.
  if (auto* tele = engine::Tele::Instance()) tele->OnApplicationPause(true);
}

// A running flush wins over the clock. With the last flush at 12:00:00 and an interval of 30,
// 12:00:12.5 gives "FLUSH AFTER 17.50 SECONDS", and from 12:00:30 on, that moment included, it is
// "WAITING FOR FLUSH".
std::string TestPanelMediator::FlushStatus(bool inFlushing, generic::DateTime lastFlush,
                                           std::int32_t intervalSeconds, generic::DateTime now) {
  if (inFlushing) return "FLUSHING";
  const generic::DateTime due = lastFlush + generic::TimeSpan::FromSeconds(intervalSeconds);
  if (now >= due) return "WAITING FOR FLUSH";
  return fmt::format("FLUSH AFTER {:.2f} SECONDS", (due - now).TotalSeconds());
}

std::string TestPanelMediator::LastFlushText(generic::DateTime lastFlush) {
  // MinValue stands for no flush so far; RefreshInfo also passes it when there is no validation
  // controller.
  return lastFlush > generic::DateTime::MinValue() ? lastFlush.ToString() : "N/A";
}

void TestPanelMediator::RefreshInfo() {
  auto* view = View.Get();
  // The routine can run once more after the view is gone, so the view is tested on each refresh.
  if (!view) return;
  const generic::DateTime now =
      DateTimeProvider ? DateTimeProvider->OnlineSyncTime() : generic::DateTime::MinValue();
  const platform::DeviceFacts device = platform::Device::Facts();
  view->SetText(fmt::format("\nOnline Sync Time: {}\n{}, ({}), Is64: {}, Graphics: {}\n", now.ToString(),
                            device.processorType, Architecture, Bool(sizeof(void*) == 8), "OpenGLES3"));
  const generic::DateTime lastFlush =
      ValidationController ? ValidationController->LastFlushTime() : generic::DateTime::MinValue();
  const std::int32_t interval = NetworkingConfig ? NetworkingConfig->ValidationInterval() : 0;
  const bool flushing = ValidationController && ValidationController->InFlushing();
  // Without an UpdateState callback the line reports an update that is not running, with zeros for
  // its run and times.
  const auto [running, run, startedAt, sinceStart] =
      UpdateState ? UpdateState() : std::tuple<bool, int, double, double>{false, 0, 0.0, 0.0};
  // Turns two readings in seconds into a date by their distance from now: a start at 5 with the
  // clock at 65 lies 60 seconds before now.
  const generic::DateTime started = now + generic::TimeSpan::FromSeconds(startedAt - sinceStart);
  const std::string hash = NetworkingParams && NetworkingParams->CurrentContentData
                               ? NetworkingParams->CurrentContentData->ToString()
                               : "";
  view->SetTimeInfo(
      fmt::format("Update: {}, ({}), Started at: {}\nServer Full Time : {} ; Last Flush Time : {} ; {}\n"
                  "Content hash: {}",
                  Bool(running), run, started.ToString(), now.ToString(), LastFlushText(lastFlush),
                  FlushStatus(flushing, lastFlush, interval, now), hash));
}

generic::Steps TestPanelMediator::UpdateInfo() {
  while (true) {
    RefreshInfo();
    // Hands control back after each refresh; without it the loop would never let the frame finish.
    co_yield generic::NextFrame();
  }
}

}  // namespace orvik::devtools
