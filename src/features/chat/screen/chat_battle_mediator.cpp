/*
 * Runs the full chat inside a battle and hands over to a small preview strip whenever the panel is
 * closed. SetView must supply a panel before Activate can do anything; it finds the chat view
 * there or creates one from a template. The base mediator then reaches the scroller, tabs and
 * input through that view, and gets null for each while there is none. Opening the panel stops the
 * preview's updates and closing it starts them again if the preview is enabled.
 */
#include "features/chat/screen/chat_battle_mediator.h"

#include "features/chat/screen/chat_preview_mediator.h"
#include "features/chat/ui/battle_chat_component.h"
#include "features/chat/ui/chat_panel_animator.h"
#include "features/chat/ui/chat_panels.h"
#include "framework/container/factory_container.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/template_library.h"
#include "ui/screens/view_ref.h"

namespace orvik::features::chat {

namespace {
constexpr const char* kPanelTemplate = "chat/battle_chat";
}

ChatBattleMediator::ChatBattleMediator() : _preview(std::make_unique<ChatPreviewMediator>()) {}

ChatBattleMediator::~ChatBattleMediator() = default;

void ChatBattleMediator::OnInjected() {
  ChatBaseMediator::OnInjected();
  // The preview is made by hand in the constructor, so it has to be given its own dependencies
  // before it is used.
  FactoryContainer->BuildUp(*_preview);
}

model::IChatPreview& ChatBattleMediator::PreviewMediator() { return *_preview; }

void ChatBattleMediator::SetView(platform::Node* panel) {
  // Must come before _view is replaced, so the old view is the one that gets unsubscribed and
  // closed.
  if (ChatBaseMediator::IsActive()) Deactivate();
  BattleChatComponent* view =
      panel ? panel->GetComponentInChildren<BattleChatComponent>(platform::Search::IncludeInactive) : nullptr;
  // The battle screen keeps a place for the panel, which the chat fills with its own template.
  if (panel != nullptr && view == nullptr) {
    if (platform::TemplateLibrary* library = ui::ViewRef::TemplateLibraryInUse()) {
      platform::Node& made = library->Instantiate(kPanelTemplate, panel);
      auto& rect = platform::RectTransform::Of(made);
      // Anchors from corner to corner with no extra size make the new panel fill its parent
      // whatever its dimensions.
      rect.SetAnchors({0, 0}, {1, 1});
      rect.SetSizeDelta({0, 0});
      rect.SetAnchoredPosition({0, 0});
      view = made.GetComponent<BattleChatComponent>();
    }
  }
  _view = generic::Ref<BattleChatComponent>(view);
  // A newly set view starts closed and waits for Activate. A null panel leaves no view, and
  // Activate then returns at once.
  if (BattleChatComponent* shown = View()) shown->Deactivate();
}

ChatScroller* ChatBattleMediator::Scroller() const { return View() ? View()->Scroller() : nullptr; }
ChatTogglesPanel* ChatBattleMediator::Toggles() const { return View() ? View()->Toggles() : nullptr; }
ChatBottom* ChatBattleMediator::Bottom() const { return View() ? View()->Bottom() : nullptr; }
ChatInfoPanel* ChatBattleMediator::Info() const { return View() ? View()->Info() : nullptr; }
ChatOnlineComponent* ChatBattleMediator::Online() const { return View() ? View()->Online() : nullptr; }
ChatPanelAnimator* ChatBattleMediator::Animator() const { return View() ? View()->Animator() : nullptr; }
ui::ChatConfirmPopup* ChatBattleMediator::ConfirmPopup() const {
  return View() ? View()->ConfirmPopup() : nullptr;
}

void ChatBattleMediator::Activate() {
  BattleChatComponent* view = View();
  if (view == nullptr) return;
  // The view is switched on before the base starts filling its parts.
  view->Activate();
  ChatBaseMediator::Activate();
  // The strip stops following the chat while the panel is open.
  _preview->StopPreviewUpdate();
  // With an animator the base turns the close button into a slide and calls OnViewHidden at its
  // end. Without one nothing would answer the button, so it is bound to OnViewHidden directly;
  // removing first keeps reopening from binding it twice.
  if (Animator() == nullptr) {
    if (ChatBottom* bottom = Bottom()) {
      bottom->OnClose.Please(false, this, &ChatBattleMediator::OnViewHidden);
      bottom->OnClose.Please(true, this, &ChatBattleMediator::OnViewHidden);
    }
  }
}

void ChatBattleMediator::Deactivate() {
  ChatBaseMediator::Deactivate();
  if (BattleChatComponent* view = View()) view->Deactivate();
  // Comes last, so the strip starts following again only after the panel has closed.
  if (_preview->PreviewEnabled()) _preview->ActivatePreview();
}

std::shared_ptr<ChatInteractionConditions> ChatBattleMediator::CreateConditions() {
  auto conditions = std::make_shared<ChatInteractionConditions>();
  auto life = Life();
  // The conditions are shared and may outlive the mediator; once it is gone they answer false
  // without touching it.
  conditions->AllowMessagePopup = [this, life] { return life.IsAlive() && AllowMessagePopup(); };
  conditions->AllowSpecialMessages = [this, life] { return life.IsAlive() && AllowSpecialMessages(); };
  return conditions;
}

std::shared_ptr<ChatMessageActionUIData> ChatBattleMediator::CreateChatPopupActions() {
  // Blocking only: no profile and no letter in a battle.
  auto actions = std::make_shared<ChatMessageActionUIData>();
  auto life = Life();
  actions->AllowIgnoreClick = [this, life](const ChatMessagePlayerUIData& player) {
    return life.IsAlive() && AllowIgnoreClick(&player);
  };
  actions->OnIgnoreClick = [this, life](const model::ChatMessageId& id) {
    if (life.IsAlive()) OnIgnoreButtonClick(id);
  };
  return actions;
}

std::unique_ptr<model::IBattleChat> BattleChatFactory::CreateBattleChat() {
  auto chat = std::make_unique<ChatBattleMediator>();
  // The dependencies are filled in before the chat is handed out, so the caller gets one whose
  // OnInjected needs no further step from him.
  FactoryContainer->BuildUp(*chat);
  return chat;
}

}  // namespace orvik::features::chat
