/*
 * Enters the clan screens' widgets in the component registry, one call per type, under the names
 * by which templates refer to them.
 */
#include "ui/clans/clan_widgets.h"

#include "platform/canvas/graphic.h"
#include "platform/templates/component_registry.h"
#include "ui/clans/arena_ui_popup.h"
#include "ui/clans/choose_flag_popup.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/clans/clan_swatches.h"
#include "ui/clans/clans_text_input.h"

namespace orvik::ui {

void InstallClanWidgets(platform::ComponentRegistry& registry) {
  // Unlike the one-type calls below, this one also names Graphic, the emblem's base class, and
  // asks for the Element form.
  registry.Register<ClanEmblemGraphic, platform::Graphic>("ClanEmblemGraphic",
                                                          platform::TemplateForm::Element);
  registry.Register<ClanLogoImage>("ClanLogoImage");
  registry.Register<ClanColorUIItem>("ClanColorUIItem");
  registry.Register<ClanImageUIItem>("ClanImageUIItem");
  registry.Register<ClanFlagUIItem>("ClanFlagUIItem");
  registry.Register<ChooseFlagUIPopup>("ChooseFlagUIPopup");
  registry.Register<ClansTextInput>("ClansTextInput");
  registry.Register<ArenaUIPopup, Popup>("ArenaUIPopup");
}

}  // namespace orvik::ui
