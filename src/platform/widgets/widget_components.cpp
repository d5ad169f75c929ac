/*
 * Fills a component registry with the interactive widgets and the canvas components beneath them,
 * naming Selectable as the base of the widgets that build on it.
 */
#include "platform/widgets/widget_components.h"

#include "platform/canvas/canvas_components.h"
#include "platform/widgets/button.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/recycling_list.h"
#include "platform/widgets/sample_list_source.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/scrollbar.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/toggle.h"

namespace orvik::platform {

void InstallWidgetComponents(ComponentRegistry& registry) {
  InstallCanvasComponents(registry);
  // Selectable is the first widget registered below, so finding it stands for the whole list: a
  // later call returns here before any widget name is registered again. The canvas step above runs
  // on every call.
  if (registry.Find(typeid(Selectable)) != nullptr) return;
  registry.Register<Selectable>("Selectable");
  registry.Register<Button, Selectable>("Button");
  registry.Register<Toggle, Selectable>("Toggle");
  registry.Register<ToggleGroup>("ToggleGroup");
  registry.Register<Slider, Selectable>("Slider");
  registry.Register<Scrollbar, Selectable>("Scrollbar");
  registry.Register<ScrollRect>("ScrollRect");
  registry.Register<InputField, Selectable>("InputField");
  registry.Register<Dropdown, Selectable>("Dropdown");
  registry.Register<RecyclingList>("RecyclingList");
  registry.Register<RecyclingCell>("RecyclingCell");
  registry.Register<SampleListSource>("SampleListSource");
}

}  // namespace orvik::platform
