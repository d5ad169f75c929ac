/*
 * Wires the clan science feature into the game: template components, services, mediators and the
 * fetch that runs before a science screen opens. The preload object adds its steps to the shared
 * table once it is injected. When a screen is about to open, its step requests science data if
 * there is something to fetch and then lets the session continue.
 */
#include "features/clan_science/install.h"

#include <memory>
#include <string>

#include "features/clan_science/clan_science_node_ui_mediator.h"
#include "features/clan_science/clan_science_tree_ui_mediator.h"
#include "features/clan_science/clan_science_ui_mediator.h"
#include "features/clan_science/influence_controller.h"
#include "features/clan_science/science_controller.h"
#include "features/clan_science/science_requests.h"
#include "framework/container/container.h"
#include "generic/text/parsing.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_data_preloader.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::clan_science {

namespace {

// The science screens' rows of the preload table, which the main container keeps: added once the
// game's container has injected this, and idle once it has gone with that container.
class SciencePreloads final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(ui::PreloadSteps, Steps);
  DEPENDENCY(model::IScienceRequests, Requests);

  void OnInjected() override {
    if (!Steps) return;
    // The table keeps these closures after this object has gone, so they hold a Ref and not a raw
    // pointer.
    generic::Ref<SciencePreloads> self(this);
    Steps->Add(model::ViewType::ClanScienceView, true, [self](std::shared_ptr<ui::PreloadSession> session) {
      return Preload(self, std::move(session), 0, true);
    });
    Steps->Add(model::ViewType::ClanScienceTreeView, true,
               [self](std::shared_ptr<ui::PreloadSession> session) {
                 // An item id of "3" fetches tree 3; an empty or unreadable one falls back to 0,
                 // which stands for every tree.
                 const std::int32_t tree = generic::try_parse::ToInt(session->ItemId()).value_or(0);
                 return Preload(self, std::move(session), tree, true);
               });
    // The node screen fetches only when it was given a science to check.
    Steps->Add(model::ViewType::ClanScienceNodeView, true,
               [self](std::shared_ptr<ui::PreloadSession> session) {
                 const bool fetch = !session->ItemId().empty();
                 return Preload(self, std::move(session), 0, fetch);
               });
  }

 private:
  // Brings the sciences of the tree (every tree for 0) up to date, then lets the screen open.
  static generic::Steps Preload(generic::Ref<SciencePreloads> self,
                                std::shared_ptr<ui::PreloadSession> session, std::int32_t treeId,
                                bool fetch) {
    // The object may go while the request runs, so live is used only before the suspension and not
    // after it. The Ref and the session are taken by value, which keeps them in the coroutine's
    // own frame for as long as it lasts.
    if (auto* live = self.Get(); live && fetch && live->Requests) co_yield live->Requests->Request(treeId);
    // Reached also when there is nothing to fetch or the object has gone; without this call the
    // session would not be told to go on.
    session->Continue();
  }
};

}  // namespace

void InstallComponents(platform::ComponentRegistry& registry) {
  // This one view stands for the whole set: once it is registered, a repeated call adds nothing.
  if (registry.Find(typeid(ClanScienceUIView)) != nullptr) return;
  registry.Register<ClanScienceUIView, ui::BaseView>("ClanScienceUIView");
  registry.Register<ClanScienceUIItem>("ClanScienceUIItem");
  registry.Register<ClanScienceTreeUIView, ui::BaseView>("ClanScienceTreeUIView");
  registry.Register<ClanScienceTreeUIItem>("ClanScienceTreeUIItem");
  registry.Register<ClanScienceTreeUINodeItem>("ClanScienceTreeUINodeItem");
  registry.Register<ClanScienceNodeUIView, ui::BaseView>("ClanScienceNodeUIView");
  registry.Register<ClanScienceUpgradeButton>("ClanScienceUpgradeButton");
  registry.Register<ScienceInfoPopup>("ScienceInfoPopup");
}

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IScienceController, ScienceController>()
      .RegisterStandalone<model::IInfluenceController, InfluenceController>()
      .RegisterStandalone<model::IScienceRequests, ScienceRequests>();
}

void InstallScreens(framework::Container& container) {
  container.RegisterSingleton<model::IClanScienceUIMediator, ClanScienceUIMediator>()
      .RegisterSingleton<model::IClanScienceTreeUIMediator, ClanScienceTreeUIMediator>()
      .RegisterSingleton<ClanScienceNodeUIMediator, ClanScienceNodeUIMediator>();
  // The types given to the map are the ones registered in the container above, and the two have to
  // match: the node mediator goes by its own class, the other two by their interfaces.
  auto& mediators = *container.Resolve<ui::ViewMediatorMap>();
  mediators.Add<model::IClanScienceUIMediator>(model::ViewType::ClanScienceView);
  mediators.Add<model::IClanScienceTreeUIMediator>(model::ViewType::ClanScienceTreeView);
  mediators.Add<ClanScienceNodeUIMediator>(model::ViewType::ClanScienceNodeView);

  container.RegisterStandalone<SciencePreloads>();
}

}  // namespace orvik::features::clan_science
