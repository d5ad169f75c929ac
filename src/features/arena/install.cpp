/*
 * Joins the arena to the rest of the game: its services, its mode of play, its screen and the
 * button that starts a fight. Install and InstallScreens fill the container, InstallComponents the
 * registry of views, and BindCommands the UI events. Two small standalone objects do their part
 * when they are injected: one enters the fight in the table of modes, the other adds the loading
 * step that fetches the player's profile before the arena screen opens.
 */
#include "features/arena/install.h"

#include "core/gameplay/gameplay_controller.h"
#include "features/arena/arena_switch_command.h"
#include "features/arena/clan_arena_controller.h"
#include "features/arena/pending_chests_controller.h"
#include "features/arena/screen/clan_arena_chests.h"
#include "features/arena/screen/clan_arena_ui_mediator.h"
#include "features/arena/screen/clan_arena_ui_view.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "generic/routines/instructions.h"
#include "model/events/event_groups.h"
#include "net/features/profile_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_data_preloader.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::arena {

namespace {

// Puts the arena's fight in the gameplay controller's table of modes, on the setting the switch gives.
class ArenaModeEntry final : public framework::IDependent {
 public:
  DEPENDENCY(model::IGameplayController, Gameplay);
  DEPENDENCY(ClanArenaController, Controller);

  // The table of modes is reached through the concrete gameplay controller, hence the cast. With
  // another implementation, or without the arena's controller, the mode is not entered.
  void OnInjected() override {
    auto* gameplay = dynamic_cast<core::GameplayController*>(Gameplay.Get());
    ClanArenaController* controller = Controller.Get();
    if (gameplay == nullptr || controller == nullptr) return;
    // The same controller fills the first two places of the entry.
    gameplay->Modes().Enter(model::GameMode::Arena,
                            {controller, controller, core::MapSetting::Given, nullptr});
  }
};

// The arena screen's row of the preload table: the player's own profile, fetched on the parallel
// queue; the screen opens only for a member of a clan, who becomes its data.
class ArenaPreload final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(ui::PreloadSteps, Steps);
  DEPENDENCY(net::INetworkingProfileRequests, ProfileRequests);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(ClanArenaUIMediator, Mediator);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void OnInjected() override {
    if (!Steps) return;
    // The step stays in the table after this call, so it holds a Ref rather than a bare pointer to
    // this object.
    generic::Ref<ArenaPreload> self(this);
    Steps->Add(model::ViewType::ClanArenaView, true, [self](std::shared_ptr<ui::PreloadSession> session) {
      return Preload(self, std::move(session));
    });
  }

 private:
  // Static, with the Ref passed by value, so the routine can find out after its wait whether the
  // object still exists.
  static generic::Steps Preload(generic::Ref<ArenaPreload> self,
                                std::shared_ptr<ui::PreloadSession> session) {
    ArenaPreload* live = self.Get();
    if (live == nullptr || !live->ProfileRequests || !live->RequestController || !live->Mediator) {
      // A session that cannot be served is stopped explicitly before the routine ends; the screen
      // then gets no data.
      session->Stop();
      co_return;
    }
    auto task = live->ProfileRequests->RequestPlayerProfile();
    task->Sync = net::RequestSync::AllWithMaybeValidation;
    // A profile the server turns down is told, and the screen stays closed.
    if (live->NetworkingNotifier)
      net::GoOnWhenRefused(*task, *live->RequestController, *live->NetworkingNotifier);
    net::Send(task, *live->RequestController, net::RequestSpinner::None, net::RequestQueue::Parallel);
    while (!task->IsDone) co_yield generic::NextFrame();
    // The object may have gone during the wait, so the pointer is taken from the Ref again.
    live = self.Get();
    // A successful answer is not enough: a player without a clan, or with an empty clan id, also
    // stops the session.
    if (live == nullptr || !task->Success() || !task->Result || !task->Result->Clan ||
        task->Result->Clan->ID.empty()) {
      session->Stop();
      co_return;
    }
    // The profile is copied into a shared constant object, which the closure keeps alive until the
    // mediator is given it.
    auto player = std::make_shared<const model::Player>(*task->Result);
    session->Hand([live, player] { live->Mediator->SetData(player); });
  }
};

}  // namespace

void InstallComponents(platform::ComponentRegistry& registry) {
  // The screen's view is registered first and stands for the whole set, so a second call finds it
  // and changes nothing.
  if (registry.Find(typeid(ClanArenaUIView)) != nullptr) return;
  registry.Register<ClanArenaUIView, ui::BaseView>("ClanArenaUIView");
  registry.Register<ClanArenaInfoPopup>("ClanArenaInfoPopup");
  registry.Register<ClanArenaLeaguesInfoPopup>("ClanArenaLeaguesInfoPopup");
  registry.Register<LeagueInfoUIItem>("LeagueInfoUIItem");
  registry.Register<ClanArenaChest>("ClanArenaChest");
  registry.Register<ClanArenaSpecialChest>("ClanArenaSpecialChest");
  registry.Register<ClanArenaChestPopup>("ClanArenaChestPopup");
}

// The mediator is registered before the map of views is told to use it for the arena screen.
void InstallScreens(framework::Container& container) {
  container.RegisterSingleton<ClanArenaUIMediator, ClanArenaUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<ClanArenaUIMediator>(model::ViewType::ClanArenaView);
  container.RegisterStandalone<ArenaPreload>();
}

// The fight's controller is a singleton, so the mode entry and the switch command work on the same
// fight.
void Install(framework::Container& container) {
  container.RegisterStandalone<model::IPendingChestsController, PendingChestsController>()
      .RegisterSingleton<ClanArenaController, ClanArenaController>()
      .RegisterStandalone<ArenaModeEntry>();
}

// A click on the arena button runs the switch command, which changes the mode and then starts the
// fight.
void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  ui.Bind<model::UIEvents::SwitchToArenaButtonClicked, SwitchToArenaModeCommand>();
}

}  // namespace orvik::features::arena
