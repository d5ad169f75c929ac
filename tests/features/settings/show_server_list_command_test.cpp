// The server list's load: a refusal is told and shows nothing, with the game going on; a lost
// connection stops it.
#include "features/settings/server_list/show_server_list_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/service_fakes.h"
#include "features/realms/requests/realm_requests.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "model/events/request_events.h"
#include "model/networking/networking_exception.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::settings {
namespace {

// Answers each query with an empty value and ignores each command, except that ShowPopup appends
// the asked view type to shown. A list opened after a failed load would leave its type there,
// which is what the test looks for at its end.
class Popups final : public ui::IScreenManager {
 public:
  bool IsInLevelTransition() const override { return false; }
  void SetIsInLevelTransition(bool) override {}
  model::LeftPanelState GetLeftPanelState() const override { return {}; }
  void SetLeftPanelState(model::LeftPanelState) override {}
  model::ViewType CurrentView() const override { return {}; }
  model::ViewType PrevView() const override { return {}; }
  model::ViewType LastClosedView() const override { return {}; }
  const std::string& LastClosedViewParam() const override { return none; }
  generic::Steps Initialize() override { co_return; }
  void LoadFonts() override {}
  void TurnOnInteraction() override {}
  void OpenPanelByView(model::ViewType, std::string, bool, bool) override {}
  void RemoveFromHistory(model::ViewType) override {}
  void ClearHistory(model::ViewType) override {}
  model::ViewPosition GetViewPosition(model::ViewType) const override { return {}; }
  ui::BaseView* GetView(model::ViewType) override { return nullptr; }
  bool ViewActive(model::ViewType) const override { return false; }
  bool ViewInitialized(model::ViewType) const override { return false; }
  void HideView(model::ViewType, bool) override {}
  void OpenPreviousView() override {}
  void ShowPopup(model::ViewType type) override { shown.push_back(type); }
  void HideActiveViews() override {}
  void InitView(model::ViewType) override {}

  std::vector<model::ViewType> shown;
  // LastClosedViewParam returns a reference, so it needs a string that lives as long as the
  // object; a temporary would dangle.
  std::string none;
};

TEST(ShowServerListCommandTest, ARefusedListIsToldAndShowsNothing) {
  generic::ManualRoutineClock clock;
  // The routine clock is set globally and points here at a local, so the test's last line puts it
  // back to null before that local goes away.
  generic::SetRoutineClock(&clock);
  generic::RoutineRunner executor;
  testing::FakeRequests requests;
  framework::Notifier<model::INetworkingEvent> networking;
  realms::NetworkingRealmRequests realmRequests;
  realmRequests.RequestController = &requests;
  Popups screens;
  ShowServerListCommand command;
  command.ScreenManager = &screens;
  command.RealmRequests = &realmRequests;
  command.RoutineExecutor = &executor;
  command.RequestController = &requests;
  command.NetworkingNotifier = &networking;

  std::vector<std::int32_t> told;
  // The handler is kept in a variable because Unsubscribe at the end has to be given the same one
  // that was subscribed; its lambda holds a reference to the local told.
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const model::NetworkingException> error) {
        told.push_back(error->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  // 409 and 500 are answers of a server that refused, while 0 stands for a connection that was
  // lost. The three rounds should therefore leave 409 and 500 in told, and one stop in the request
  // controller.
  for (const std::int32_t status : {409, 500, 0}) {
    SCOPED_TRACE(status);
    command.Execute();
    // The command's work runs in a routine: this step lets it get as far as sending its request,
    // and the step after the failure lets it go on with the outcome before the next round starts.
    executor.Step();
    ASSERT_FALSE(requests.sent.empty());
    const net::TaskPtr task = requests.sent.back();
    EXPECT_EQ(task->ShortUrl, "/realms");
    net::NetworkingException failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
    executor.Step();
  }
  // One request for each of the three rounds: a failed load is not sent again by itself.
  EXPECT_EQ(requests.sent.size(), 3u);
  EXPECT_TRUE(screens.shown.empty()) << "no list is shown from a failed load";
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(requests.stops, 1) << "only the lost connection";
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
  executor.StopAll();
  generic::SetRoutineClock(nullptr);
}

}  // namespace
}  // namespace orvik::features::settings
