// The chat panel inside the battle screen: the same channels, sending, history and blocking as the
// chat screen, with no card actions and no way to other screens, and the strip of the battle screen
// that opens it.
#pragma once

#include <memory>

#include "features/chat/screen/chat_base_mediator.h"
#include "model/chat/battle_chat.h"

namespace orvik::framework {
class IFactoryContainer;
}

namespace orvik::features::chat {

class BattleChatComponent;
class ChatPreviewMediator;

class ChatBattleMediator final : public ChatBaseMediator, public model::IBattleChat {
 public:
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);

  ChatBattleMediator();
  ~ChatBattleMediator() override;
  void OnInjected() override;

  BattleChatComponent* View() const { return _view.Get(); }
  void SetView(platform::Node* panel) override;
  bool HasView() const override { return View() != nullptr; }
  model::IChatPreview& PreviewMediator() override;
  bool IsActive() const override { return ChatBaseMediator::IsActive(); }
  void Activate() override;
  void Deactivate() override;

 protected:
  ChatScroller* Scroller() const override;
  ChatTogglesPanel* Toggles() const override;
  ChatBottom* Bottom() const override;
  ChatInfoPanel* Info() const override;
  ChatOnlineComponent* Online() const override;
  ChatPanelAnimator* Animator() const override;
  ui::ChatConfirmPopup* ConfirmPopup() const override;
  std::shared_ptr<ChatInteractionConditions> CreateConditions() override;
  std::shared_ptr<ChatMessageActionUIData> CreateChatPopupActions() override;
  void OnViewHidden() override { Deactivate(); }

 private:
  generic::Ref<BattleChatComponent> _view;
  std::unique_ptr<ChatPreviewMediator> _preview;
};

// Makes the battle screen's chat with the game's services.
class BattleChatFactory final : public model::IBattleChatFactory, public framework::IDependent {
 public:
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  std::unique_ptr<model::IBattleChat> CreateBattleChat() override;
};

}  // namespace orvik::features::chat
