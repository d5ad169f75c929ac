/*
 * Switches the battle chat panel on and off and binds its parts by name. Activate and Deactivate
 * work as a pair on the panel's node and its list, while the animator and popup are set only on
 * activation.
 */
#include "features/chat/ui/battle_chat_component.h"

#include "features/chat/ui/chat_panel_animator.h"
#include "features/chat/ui/chat_panels.h"
#include "features/chat/ui/chat_scroller.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/hud/hud_animated_button.h"

namespace orvik::features::chat {

void BattleChatComponent::Activate() {
  OwnerNode().SetActive(true);
  // The panel is laid out from the start of its slide, so that the list measures its lines at its
  // own width.
  if (ChatPanelAnimator* animator = _animator.Get()) {
    animator->IsActive = true;
    animator->OwnerNode().SetActive(true);
  }
  if (platform::Node* list = _list.Get()) list->SetActive(true);
  // A confirmation left open when the panel was hidden would otherwise come back with it.
  if (ui::ChatConfirmPopup* popup = _confirmPopup.Get()) popup->ToggleVisibility(false);
}

void BattleChatComponent::Deactivate() {
  if (platform::Node* list = _list.Get()) list->SetActive(false);
  OwnerNode().SetActive(false);
}

void BattleChatComponent::Describe(platform::Fields<BattleChatComponent>& f) {
  // The optional parts may be absent from a template, which is why the methods above check each
  // one before use.
  f.Required("_scroller", &BattleChatComponent::_scroller)
      .Required("_toggles", &BattleChatComponent::_toggles)
      .Required("_bottom", &BattleChatComponent::_bottom)
      .Required("_info", &BattleChatComponent::_info)
      .Optional("_animator", &BattleChatComponent::_animator)
      .Optional("_online", &BattleChatComponent::_online)
      .Optional("_list", &BattleChatComponent::_list)
      .Optional("_confirmPopup", &BattleChatComponent::_confirmPopup);
}

}  // namespace orvik::features::chat
