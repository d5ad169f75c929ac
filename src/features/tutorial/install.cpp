/*
 * Connects the tutorial code to the program at two separate points. The container learns which
 * class stands behind the controller and mediator interfaces, and the screen table learns which
 * mediator interface belongs to which view type. The component registry learns the name under
 * which each component is known.
 */
#include "features/tutorial/install.h"

#include "features/tutorial/dialogues.h"
#include "features/tutorial/tutorial_controller.h"
#include "features/tutorial/tutorial_templates.h"
#include "features/tutorial/tutorial_ui_view.h"
#include "framework/container/container.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::tutorial {

void Install(framework::Container& container) {
  container.RegisterSingleton<model::ITutorialController, TutorialController>()
      .RegisterSingleton<model::ITutorialUIMediator, TutorialUIMediator>()
      .RegisterSingleton<model::IDialoguesUIMediator, DialoguesUIMediator>();
  // The rows below name the interfaces just registered rather than the classes, so the mediator
  // class is chosen in the registrations above alone.
  auto* table = container.Resolve<ui::ViewMediatorMap>();
  table->Add<model::ITutorialUIMediator>(model::ViewType::TutorialView);
  table->Add<model::IDialoguesUIMediator>(model::ViewType::DialoguesView);
}

void InstallComponents(platform::ComponentRegistry& registry) {
  // TutorialUIView stands for the whole list: it is registered first, so finding it means an
  // earlier call got here, and a repeated call adds nothing.
  if (registry.Find(typeid(TutorialUIView)) != nullptr) return;
  registry.Register<TutorialUIView, ui::BaseView>("TutorialUIView");
  registry.Register<DialoguesUIView, ui::BaseView>("DialoguesUIView");
  registry.Register<DialogueSequence>("DialogueSequence");
  registry.Register<TutorialTemplateSelector>("TutorialTemplateSelector");
  registry.Register<TutorialDialogTemplateSelector>("TutorialDialogTemplateSelector");
  registry.Register<TutorialDialogTemplate>("TutorialDialogTemplate");
  registry.Register<TutorialDelayedButton>("TutorialDelayedButton");
  registry.Register<TutorialHintAtShortcut>("TutorialHintAtShortcut");
}

}  // namespace orvik::features::tutorial
