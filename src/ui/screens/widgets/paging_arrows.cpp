/*
 * Hides an arrow through a canvas group on its own node, leaving the node's active flag alone, and
 * reads that group's alpha back to tell whether the arrow stands.
 */
#include "ui/screens/widgets/paging_arrows.h"

#include "gui/widgets/action_button.h"
#include "platform/canvas/canvas.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"

namespace orvik::ui {

void ShowPagingArrow(platform::Button* arrow, bool leads) {
  if (arrow == nullptr) return;
  arrow->SetInteractable(leads);
  platform::Node& node = arrow->OwnerNode();
  auto* group = node.GetComponent<platform::CanvasGroup>();
  if (group == nullptr) group = &node.AddComponent<platform::CanvasGroup>();
  group->SetAlpha(leads ? 1.0F : 0.0F);
  group->SetBlocksRaycasts(leads);
}

void ShowPagingArrow(gui::ActionButton* arrow, bool leads) {
  if (arrow != nullptr) ShowPagingArrow(arrow->Button(), leads);
}

bool PagingArrowShown(const platform::Button& arrow) {
  if (!arrow.OwnerNode().ActiveInHierarchy()) return false;
  const auto* group = arrow.OwnerNode().GetComponent<platform::CanvasGroup>();
  // Without a group nothing has faded the arrow here, so its being active in the hierarchy is
  // enough.
  return group == nullptr || group->Alpha() > 0;
}

}  // namespace orvik::ui
