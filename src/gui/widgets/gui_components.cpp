#include "gui/widgets/gui_components.h"

#include "gui/widgets/input_field_filter.h"
#include "platform/templates/component_registry.h"
#include "platform/widgets/widget_components.h"

namespace orvik::gui {

void InstallGuiComponents(platform::ComponentRegistry& registry) {
  platform::InstallWidgetComponents(registry);
  if (registry.Find(typeid(InputFieldFilter)) != nullptr) return;
  registry.Register<InputFieldFilter>("InputFieldFilter");
  registry.Register<RichInputFieldFilter>("RichInputFieldFilter");
}

void InstallGuiComponents() { InstallGuiComponents(platform::ComponentRegistry::Global()); }

}  // namespace orvik::gui
