// The logic every full chat surface shares: one channel shown at a time from the chat controller,
// the list kept in line with it, unread marks on the other tabs, history when the list is pulled past
// its top, sending, retrying and deleting own lines, translations, blocking after a confirmation, and
// a refresh of the shown channel and one other every 7 seconds.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "features/chat/factory/chat_message_factory.h"
#include "features/chat/ui/chat_scroller.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/chat/chat_controller.h"
#include "model/events/event_groups.h"
#include "model/events/global_events.h"

namespace orvik::config {
class IBattlerConfig;
class IBossSiegeConfig;
class IClanArenaConfig;
class ILairSiegeConfig;
class IRoyalHuntConfig;
class IHeroesConfig;
class INetworkingConfig;
class IRealmsConfig;
class ISciencesConfig;
class ITitlesConfig;
}  // namespace orvik::config
namespace orvik::core {
class RecipeController;
}
namespace orvik::features::craft {
class ICraftUIHelper;
}
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IClanProfile;
class IDateTimeProvider;
class IGameSettings;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::ui {
class ChatConfirmPopup;
}

namespace orvik::features::chat {

class ChatBottom;
class ChatInfoPanel;
class ChatOnlineComponent;
class ChatPanelAnimator;
class ChatTogglesPanel;

class ChatBaseMediator : public framework::IDependent, public generic::Tracked {
 public:
  ORVIK_MEMBER_ENUM(ScrollToBottomBehaviour, std::int32_t, Never = 0, Always = 1, AtTheBottom = 2)
  // The product-analytics tracker that hears of channel switches and sends.
  static constexpr std::int32_t AnalyticsTrackers = 128;

  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IPlayerBlockingEvent>, BlockNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(config::INetworkingConfig, NetworkingConfig);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(config::IClanArenaConfig, ClanArenaConfig);
  DEPENDENCY(config::ITitlesConfig, TitlesConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::ISciencesConfig, SciencesConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::IBossSiegeConfig, BossSiegeConfig);
  DEPENDENCY(config::ILairSiegeConfig, LairSiegeConfig);
  DEPENDENCY(config::IRoyalHuntConfig, RoyalHuntConfig);
  DEPENDENCY(model::IClanProfile, ClanProfile);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IChatController, ChatController);
  DEPENDENCY(core::RecipeController, RecipeController);
  DEPENDENCY(craft::ICraftUIHelper, CraftUIHelper);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(localization::ILocalization, Localization);

  ~ChatBaseMediator() override;
  void OnInjected() override;

  bool IsActive() const { return _isActive; }
  model::ChatType CurrentChatType() const { return _currentChatType; }
  model::ChatType PreviousChatType() const { return _previousChatType; }
  ChatMessageFactory& Factory() { return _factory; }

  virtual void Activate();
  virtual void Deactivate();
  void SwitchToChat(model::ChatType type, bool force);
  void UpdateItems(ScrollToBottomBehaviour behaviour, bool instantScroll, bool force);
  const ChatMessagePlayerUIData* TakePlayer(const model::ChatMessageId& messageId) const;
  bool AllowMessagePopup() const;
  bool AllowSpecialMessages() const { return _currentChatType != model::ChatType::Clan; }
  bool AllowIgnoreClick(const ChatMessagePlayerUIData* player) const;
  void OnIgnoreButtonClick(const model::ChatMessageId& messageId);
  generic::DateTime Timer() const;
  std::int32_t ChatSetting() const;
  // Asks for older lines, as a pull past the list's top does.
  void OnHistoryRequested();

 protected:
  virtual ChatScroller* Scroller() const = 0;
  virtual ChatTogglesPanel* Toggles() const = 0;
  virtual ChatBottom* Bottom() const = 0;
  virtual ChatInfoPanel* Info() const = 0;
  virtual ChatOnlineComponent* Online() const = 0;
  // The slide of the surface's panel; none for a surface that is a screen of its own.
  virtual ChatPanelAnimator* Animator() const { return nullptr; }
  virtual ui::ChatConfirmPopup* ConfirmPopup() const = 0;
  virtual std::shared_ptr<ChatInteractionConditions> CreateConditions() = 0;
  virtual std::shared_ptr<ChatMessageActionUIData> CreateChatPopupActions() = 0;
  virtual void PleaseComponents(bool subscribe);
  // The panel has slid out of sight.
  virtual void OnViewHidden() {}
  // Runs before each line's item joins the list.
  virtual void OnBeforeAddItem(const model::ChatMessage& /*message*/, ChatMessageBaseUIData& /*data*/) {}
  virtual void SelfClanClicked() {}
  virtual bool ClanButtonEnabled() const { return false; }

 private:
  void UpdateChatList();
  void UpdateUnread();
  bool CheckUpdate(const model::IChatMessageCollection& messages);
  void AddMessage(const model::ChatMessage& message, bool originalTranslation);
  void AddErrorMessage(bool update);
  void BlockPlayer(const std::string& playerId, const std::string& playerName);
  void OnChatToggleChanged(model::ChatType type);
  void OnSendButtonClick(std::string text);
  void OnRetryMessageClick(model::ChatMessageId id);
  void OnDeleteMessageClick(model::ChatMessageId id);
  void SwitchTranslation(model::ChatMessageId id);
  void OnMessagesUpdated(model::ChatType type, model::ChatUpdate update);
  void RequestFailed(model::ChatType type);
  void OnGameStopped(model::StopArgs);
  void StartRoutines();
  void StopRoutines();
  generic::Steps UpdateChatRoutine();
  generic::Steps UpdateScrollRoutine();
  int OnlineLimit() const;

  ChatMessageFactory _factory;
  model::ChatType _currentChatType = model::ChatType::Common;
  model::ChatType _previousChatType = model::ChatType::Current;
  std::map<model::ChatType, generic::DateTime> _unread;
  std::shared_ptr<generic::IRoutine> _updateChatRoutine;
  std::shared_ptr<generic::IRoutine> _updateScrollRoutine;
  std::size_t _currentBackgroundUpdate = 0;
  generic::DateTime _lastHistoryRequest = generic::DateTime::MinValue();
  bool _historyRequesting = false;
  bool _isActive = false;
  std::shared_ptr<ChatInteractionConditions> _conditions;
};

}  // namespace orvik::features::chat
