#include "gui/elements/install.h"

#include "gui/elements/labels.h"
#include "gui/elements/named_images.h"
#include "gui/elements/pictures.h"
#include "gui/elements/scrolling.h"
#include "platform/templates/component_registry.h"

namespace orvik::gui::elements {

void InstallElementComponents(platform::ComponentRegistry& registry) {
  if (registry.Find(typeid(Picture)) != nullptr) return;
  registry.Register<Picture, platform::Graphic>("Picture", platform::TemplateForm::Element);
  registry.Register<Toggler, platform::Graphic>("Toggler", platform::TemplateForm::Element);
  registry.Register<QuadElement>("QuadElement", platform::TemplateForm::Element);
  registry.Register<LocaLabel>("LocaLabel", platform::TemplateForm::Element);
  registry.Register<LocalizationBinding>("LocalizationBinding");
  registry.Register<ImageSetter>("ImageSetter");
  // The canvas toolkit has an image switcher of its own by the plain name.
  registry.Register<ImageSwitcher>("ElementImageSwitcher");
  registry.Register<ImgBind>("ImgBind");
  registry.Register<TinyScroller>("TinyScroller", platform::TemplateForm::Element);
  registry.Register<Scrollable>("Scrollable");
}

}  // namespace orvik::gui::elements
