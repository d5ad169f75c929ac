/*
 * Sets a row's background colour; if the node's button targets that very graphic, the target is
 * cleared first and set again afterwards, otherwise only the colour changes.
 */
#include "gui/widgets/row_shade.h"

#include "platform/canvas/graphic.h"
#include "platform/scene/node.h"
#include "platform/widgets/selectable.h"

namespace orvik::gui {

void SetRowShade(platform::Graphic& background, platform::Color shade) {
  auto* button = background.OwnerNode().GetComponent<platform::Selectable>();
  const bool tinted = button != nullptr && button->TargetGraphic() == &background;
  if (tinted) button->SetTargetGraphic(nullptr);
  background.SetColor(shade);
  if (tinted) button->SetTargetGraphic(&background);
}

}  // namespace orvik::gui
