/*
 * Registers the artifacts components for the templates, and makes the mediator a container
 * singleton that the view-to-mediator table finds under ArtifactsView.
 */
#include "features/artifacts/install.h"

#include "features/artifacts/artifacts_ui_mediator.h"
#include "framework/container/container.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::artifacts {

void InstallComponents(platform::ComponentRegistry& registry) {
  // The view is registered first and stands for the whole set, so a second call returns here
  // before it registers anything twice.
  if (registry.Find(typeid(ArtifactsUIView)) != nullptr) return;
  registry.Register<ArtifactsUIView, ui::BaseView>("ArtifactsUIView");
  registry.Register<ArtifactUIItem>("ArtifactUIItem");
  registry.Register<PurchaseArtifactUISubview>("PurchaseArtifactUISubview");
  registry.Register<ResetArtifactsUISubview>("ResetArtifactsUISubview");
}

void Install(framework::Container& container) {
  container.RegisterSingleton<IArtifactsUIMediator, ArtifactsUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<IArtifactsUIMediator>(model::ViewType::ArtifactsView);
}

}  // namespace orvik::features::artifacts
