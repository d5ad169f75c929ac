// The chat panel of the battle screen: it only groups the chat's parts for the battle's chat.
#pragma once

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class ChatConfirmPopup;
}

namespace orvik::features::chat {

class ChatBottom;
class ChatInfoPanel;
class ChatOnlineComponent;
class ChatPanelAnimator;
class ChatScroller;
class ChatTogglesPanel;

class BattleChatComponent final : public platform::Component {
 public:
  ChatScroller* Scroller() const { return _scroller.Get(); }
  ChatTogglesPanel* Toggles() const { return _toggles.Get(); }
  ChatBottom* Bottom() const { return _bottom.Get(); }
  ChatInfoPanel* Info() const { return _info.Get(); }
  ChatPanelAnimator* Animator() const { return _animator.Get(); }
  ChatOnlineComponent* Online() const { return _online.Get(); }
  ui::ChatConfirmPopup* ConfirmPopup() const { return _confirmPopup.Get(); }

  // Shows the panel and its list, with no confirmation open.
  void Activate();
  // Hides the list, then the panel.
  void Deactivate();

  static void Describe(platform::Fields<BattleChatComponent>& f);

 private:
  generic::Ref<ChatScroller> _scroller;
  generic::Ref<ChatTogglesPanel> _toggles;
  generic::Ref<ChatBottom> _bottom;
  generic::Ref<ChatInfoPanel> _info;
  generic::Ref<ChatPanelAnimator> _animator;
  generic::Ref<ChatOnlineComponent> _online;
  generic::Ref<platform::Node> _list;
  generic::Ref<ui::ChatConfirmPopup> _confirmPopup;
};

}  // namespace orvik::features::chat
