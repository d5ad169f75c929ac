/*
 * Connects the chat to the game in four separate steps: its interface components go to the
 * component registry, its services and its screens' mediators to the container, and its commands
 * to the event notifiers. Nothing is kept here between calls; what is registered lives in the
 * objects passed in. The container given to InstallScreens must already be able to resolve the map
 * from view types to mediators, because that map is used at once.
 */
#include "features/chat/install.h"

#include "features/chat/blacklist/blacklist_commands.h"
#include "features/chat/blacklist/blacklist_view.h"
#include "features/chat/chat_controller.h"
#include "features/chat/screen/chat_battle_mediator.h"
#include "features/chat/screen/chat_preview_mediator.h"
#include "features/chat/screen/clan_chat_ui_mediator.h"
#include "features/chat/ui/battle_chat_component.h"
#include "features/chat/ui/chat_cells.h"
#include "features/chat/ui/chat_king_animation.h"
#include "features/chat/ui/chat_panel_animator.h"
#include "features/chat/ui/chat_panels.h"
#include "features/chat/ui/chat_realm_cells.h"
#include "features/chat/ui/chat_scroller.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "model/events/player_blocking_events.h"
#include "model/events/ui_events.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"
#include "ui/ui_components.h"

namespace orvik::features::chat {

// Safe to call again for the same registry: the presence of ChatUIView marks the work as done.
// That makes it the one entry that must stay in the list, or the early return would stop working.
void InstallComponents(platform::ComponentRegistry& registry) {
  if (registry.Find(typeid(ChatUIView)) != nullptr) return;
  // The shared interface components are installed before the chat's own, several of which name a
  // ui or platform base type.
  ui::InstallUiComponents(registry);
  registry.Register<ChatUIView, ui::BaseView>("ChatUIView");
  registry.Register<ChatScroller>("ChatScroller");
  // Where a base item is itself registered in this list, it stands ahead of the items built on it:
  // this one before the left and right lines, and ChatMessageWithIconUIItem before the battle,
  // siege and recipe cells.
  registry.Register<ChatPlayerLineUIItem, ChatMessageTextUIItem>("ChatPlayerLineUIItem");
  registry.Register<ChatMessageLeftUIItem, ChatPlayerLineUIItem>("ChatMessageLeftUIItem");
  registry.Register<ChatMessageRightUIItem, ChatPlayerLineUIItem>("ChatMessageRightUIItem");
  registry.Register<ChatMessageSystemUIItem, ChatMessageTextUIItem>("ChatMessageSystemUIItem");
  registry.Register<ChatMessageWithIconUIItem, ChatMessageTextUIItem>("ChatMessageWithIconUIItem");
  registry.Register<ChatMsgBtlShareUIItem, ChatMessageWithIconUIItem>("ChatMsgBtlShareUIItem");
  registry.Register<ChatMessageSiegeUIItem, ChatMessageWithIconUIItem>("ChatMessageSiegeUIItem");
  registry.Register<ChatMessageRecipeUIItem, ChatMessageWithIconUIItem>("ChatMessageRecipeUIItem");
  registry.Register<ChatMessageClanMineUIItem, ChatMessageTextUIItem>("ChatMessageClanMineUIItem");
  registry.Register<ChatMessagePopup>("ChatMessagePopup");
  registry.Register<ChatBottom>("ChatBottom");
  registry.Register<ChatToggle>("ChatToggle");
  registry.Register<ChatTogglesPanel>("ChatTogglesPanel");
  registry.Register<ChatInfoPanel>("ChatInfoPanel");
  registry.Register<ChatOnlineComponent>("ChatOnlineComponent");
  registry.Register<ChatPreviewPanel>("ChatPreviewPanel");
  registry.Register<ChatPanelAnimator>("ChatPanelAnimator");
  registry.Register<ChatKingAnimation>("ChatKingAnimation");
  registry.Register<BattleChatComponent>("BattleChatComponent");
  registry.Register<BlacklistView, ui::BaseView>("BlacklistView");
  registry.Register<BlacklistScrollItem, platform::RecyclingCell>("BlacklistScrollItem");
}

// Registers the implementations under their model interfaces, so code that resolves them needs no
// chat headers.
void Install(framework::Container& container) {
  container.RegisterStandalone<model::IChatController, ChatController>()
      .RegisterSingleton<model::IChatPreviewFactory, ChatPreviewFactory>()
      .RegisterSingleton<model::IBattleChatFactory, BattleChatFactory>();
}

// Each screen takes two steps: its mediator is registered under an interface, then that interface
// is tied to the view type that it serves. A new chat screen needs both.
void InstallScreens(framework::Container& container) {
  container.RegisterSingleton<IClanChatUIMediator, ClanChatUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<IClanChatUIMediator>(model::ViewType::ClanChatView);
  container.RegisterSingleton<IBlacklistMediator, BlacklistMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<IBlacklistMediator>(model::ViewType::BlacklistView);
}

// Ties each event to the command type that handles it; the two events belong to different groups,
// hence the two notifiers.
void BindCommands(framework::INotifier<model::IUIEvent>& ui,
                  framework::INotifier<model::IPlayerBlockingEvent>& blocking) {
  ui.Bind<model::UIEvents::ShowBlacklistView, ShowBlacklistCommand>();
  blocking.Bind<model::PlayerBlockingEvents::ChangePlayerBlocking, SwitchPlayerBlockingCommand>();
}

}  // namespace orvik::features::chat
