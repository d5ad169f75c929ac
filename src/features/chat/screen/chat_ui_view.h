// The chat screen's view: the list, the channel tabs, the input bar, the notice of a chat that cannot
// be read, the online line, the confirmation box and the slide that brings them in and out.
#pragma once

#include "generic/lifetime/ref.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
template <class T>
class Fields;
}
namespace orvik::features::craft {
class RecipeInfoWidget;
}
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

class ChatUIView final : public ui::InteractableView {
 public:
  ChatScroller* Scroller() const { return _scroller.Get(); }
  ChatTogglesPanel* Toggles() const { return _toggles.Get(); }
  ChatBottom* Bottom() const { return _bottom.Get(); }
  ChatInfoPanel* Info() const { return _info.Get(); }
  ChatOnlineComponent* Online() const { return _online.Get(); }
  // The slide of the chat in and out; none where the chat simply shows and hides.
  ChatPanelAnimator* Animator() const { return _animator.Get(); }
  ui::ChatConfirmPopup* ConfirmPopup() const { return _confirmPopup.Get(); }
  // The recipe learnt from a card; none where the chat has no such popup.
  craft::RecipeInfoWidget* RecipePopup() const { return _recipePopup.Get(); }

  static void Describe(platform::Fields<ChatUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  generic::Ref<ChatScroller> _scroller;
  generic::Ref<ChatTogglesPanel> _toggles;
  generic::Ref<ChatBottom> _bottom;
  generic::Ref<ChatInfoPanel> _info;
  generic::Ref<ChatOnlineComponent> _online;
  generic::Ref<ChatPanelAnimator> _animator;
  generic::Ref<ui::ChatConfirmPopup> _confirmPopup;
  generic::Ref<craft::RecipeInfoWidget> _recipePopup;
};

}  // namespace orvik::features::chat
