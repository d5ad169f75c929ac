#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "devtools/test_panel/test_panel_view.h"
#include "framework/core/facade.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class INetworkingConfig;
}
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IDateTimeProvider;
class NetworkingParams;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
class IValidationController;
}  // namespace orvik::net
namespace orvik::platform {
class FrameLoop;
class World;
}  // namespace orvik::platform
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::devtools {

class ITestPanelMediator : public framework::IMediator {};

// Drives the developer test panel: the buttons that act on the game's services (back to the HUD, the
// server time, the pings, the purchases export address, object toggles, the siege location override)
// and a routine that shows the sync, flush and content state every frame.
class TestPanelMediator final : public ui::BaseMediator<TestPanelView>, public ITestPanelMediator {
 public:
  // The setting and environment variable holding the access id of the purchases export address; it
  // is a secret, so it never appears in the source or the log.
  static constexpr const char* ExportAccessIdVariable = "GLOOMDELVER_PURCHASES_EXPORT_ID";

  DEPENDENCY(config::INetworkingConfig, NetworkingConfig);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(net::IValidationController, ValidationController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::NetworkingParams, NetworkingParams);

  // The world whose objects the toggle button looks up; none leaves the button inert.
  platform::World* World = nullptr;
  // The frame loop whose time scale the panel sets, handed to the view when it opens.
  platform::FrameLoop* Loop = nullptr;
  // The content update's state: running, its run number, its start in seconds since the application
  // started, and the seconds since then. None reads as an update that never ran.
  std::function<std::tuple<bool, int, double, double>()> UpdateState;
  // The access id of the export address; empty takes the environment's.
  std::string ExportAccessId;

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  void OnTestRealmBattle(std::string value);
  void OnBackButtonClicked();
  [[noreturn]] void OnCrashButtonClicked();
  void OnGetServerTime();
  void OnPing();
  void OnFBPayButtonClick(std::string product);
  void OnToggleObjectClick(std::string path);
  void OnSiegeLocationClick(std::string value);
  void OnCollectGarbageClick();
  void ChangeNotifFiretimeDivider(std::string) {}

  // "FLUSHING" while a flush runs; else "WAITING FOR FLUSH" once the next flush is due, or how long
  // until it is.
  static std::string FlushStatus(bool inFlushing, generic::DateTime lastFlush, std::int32_t intervalSeconds,
                                 generic::DateTime now);
  // The last flush as a date, "N/A" before the first.
  static std::string LastFlushText(generic::DateTime lastFlush);
  // The export address of the purchase records, none without a backend address or a well-formed id.
  std::string ExportAddress() const;
  bool InfoRunning() const { return _updateInfoRoutine != nullptr; }

 private:
  void Please(bool subscribe);
  void Subscribe(bool subscribe);
  void RefreshInfo();
  generic::Steps UpdateInfo();
  generic::Steps PingRoutine();
  generic::Steps GetServerTime();

  std::shared_ptr<generic::IRoutine> _updateInfoRoutine;
};

}  // namespace orvik::devtools
