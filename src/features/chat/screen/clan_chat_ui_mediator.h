// The chat screen: the main chat over the game, with every channel, the actions on players
// (profile, letter, block) and the notice of a channel the player cannot read with its clan buttons.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "features/chat/screen/chat_base_mediator.h"
#include "features/chat/screen/chat_ui_view.h"
#include "ui/screens/base_mediator.h"

namespace orvik::features::battler {
class INetworkingBattlerRequests;
}
namespace orvik::framework {
class ICommandRunner;
class IFactoryContainer;
}  // namespace orvik::framework
namespace orvik::net {
class IRequestController;
}
namespace orvik::model {
class IClan;
class ILootDescriber;
struct ICraftEvent;
class IProgressProfile;
struct IUIEvent;
}  // namespace orvik::model
namespace orvik::ui {
class IGameHUDMediator;
class IPopupManager;
class IScreenManager;
class ViewMediatorMap;
}  // namespace orvik::ui

namespace orvik::features::chat {

// The chat surface of the chat screen; its owner hands it the view.
class ChatSiegeHelper;

class ChatMainMediator final : public ChatBaseMediator {
 public:
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(ui::ViewMediatorMap, Screens);
  DEPENDENCY(battler::INetworkingBattlerRequests, BattlerReqs);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(framework::INotifier<model::ICraftEvent>, CraftNotifier);

  ChatMainMediator();
  ~ChatMainMediator() override;
  void OnInjected() override;
  ChatSiegeHelper* SiegeHelper() const { return _siegeHelper.get(); }

  ChatUIView* View = nullptr;

  void UpdateTexts() { SwitchToChat(CurrentChatType(), true); }
  void Activate() override;
  // The answer to learning a shared recipe: kept, shown in its popup and on the cards.
  void MergeRecipe(std::optional<config::RecipeData> data);

 protected:
  ChatScroller* Scroller() const override;
  ChatTogglesPanel* Toggles() const override;
  ChatBottom* Bottom() const override;
  ChatInfoPanel* Info() const override;
  ChatPanelAnimator* Animator() const override;
  ChatOnlineComponent* Online() const override;
  ui::ChatConfirmPopup* ConfirmPopup() const override;
  std::shared_ptr<ChatInteractionConditions> CreateConditions() override;
  std::shared_ptr<ChatMessageActionUIData> CreateChatPopupActions() override;
  void PleaseComponents(bool subscribe) override;
  bool ClanButtonEnabled() const override;
  void SelfClanClicked() override;

 private:
  bool Navigation() const;
  // Whether the screen an action leads to is in the game: until it is, the action is not offered.
  bool Built(model::ViewType type) const;
  void OnInfoClick(const model::ChatMessageId& id);
  void OnWriteMsgClick(const model::ChatMessageId& id);
  // A card's main button: a shared battle is fetched and replayed.
  void MainAction(model::ChatMessageId id);
  generic::Steps ShowBattlerBtlRoutine(std::string battleId, std::string userId);
  void OnInfoSearchButtonClick();
  void OnInfoCreateButtonClick();
  void OnClose();
  void OnViewHidden() override;
  // Closes the chat and opens the screen that a card of the realm's places leads through.
  void LeaveFor(model::ViewType screen);
  void OnBeforeAddItem(const model::ChatMessage& message, ChatMessageBaseUIData& data) override;
  // A shared siege's join: a newbie of the clan is told to wait, anyone else asks the server.
  void OnBossSiegeClick(const ChatMessageSiegeUIData& siege);
  void OnLairSiegeJoinResult(std::int32_t result);
  void OnBossSiegeJoinResult(std::int32_t result);
  void OnSiegeJoinResult(std::int32_t result, bool siegeBoss);
  void OpenScienceNodeView(std::int32_t scienceId);
  void OnRecipesLoaded();
  void OnRecipeIngredient(RecipeActionData touched);
  void ShowRecipeIngredientHint(std::int32_t lootId);

  std::unique_ptr<ChatSiegeHelper> _siegeHelper;
};

class IClanChatUIMediator {
 public:
  virtual ~IClanChatUIMediator() = default;
};

class ClanChatUIMediator final : public ui::BaseMediator<ChatUIView>, public IClanChatUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(ui::IGameHUDMediator, GameHUDMediator);

  void OnInjected() override;
  void OnDispose() override;
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnLanguageUpdated(std::string language) override;
  ChatMainMediator* MainMediator() const { return _main.get(); }

 private:
  void ActivatePreview();
  void OnPlayerLeftClan();
  void OnPlayerJoinedClan(model::IClan* clan);

  std::unique_ptr<ChatMainMediator> _main;
};

}  // namespace orvik::features::chat
