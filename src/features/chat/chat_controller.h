// The chat controller: the player's channels on the chat service, one collection of lines each,
// fetching newer lines and history, translations, sending through the game server, notices of
// ignored players and the lines of blocked players kept out.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend_sdk/core/chats.h"
#include "features/chat/chat_message_collection.h"
#include "features/chat/chat_translation_settings.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/chat/chat_controller.h"
#include "model/events/event_groups.h"
#include "model/events/global_events.h"

namespace orvik::config {
// Forward declarations are enough because this header names these types without touching their
// members; a source file that calls into one needs its full header.
class IChatsConfig;
class IClanArenaConfig;
class INetworkingConfig;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IDateTimeProvider;
class IGameSettings;
class IInfluenceController;
class IProgressProfile;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
class RequestTask;
template <class TResult>
class HashTask;
}  // namespace orvik::net

namespace orvik::features::chat {

// Callers name a channel by ChatType, while chats and their lines are kept under string keys;
// GetChatID gives the id for a type and CollectionOf the lines for an id. Online counts and
// unblock flags stay keyed by type. Answers from the services arrive later, through callbacks and
// routines, so a handler cannot assume that the state is still what it was when the request went
// out.
class ChatController final : public model::IChatController,
                             public framework::IDependent,
                             public generic::Tracked {
 public:
  static constexpr int HistoryCount = 25;
  static constexpr int NewMessagesCount = 100;
  static constexpr std::size_t BatchTranslation = 50;
  // Signed because Limit() hands it to the interface as std::int32_t. ChatMessageCollection::Clamp
  // takes std::size_t, so the value has to stay non-negative to survive that conversion.
  static constexpr std::int32_t LimitCount = 1000;
  static constexpr const char* AutoTranslateKey = "auto_trans";
  // Every name that starts with LocalChatNamePrefix also starts with this one: "GLOBAL_X" matches
  // both. Code that tells the two apart by prefix has to test the longer one first.
  static constexpr const char* GlobalChatPrefix = "GLOBAL";
  static constexpr const char* ClanChatPrefix = "CL-";
  static constexpr const char* LocalChatNamePrefix = "GLOBAL_";
  static constexpr const char* CommonChatKey = "CLAN_CHAT_TAB_COMMON";
  static constexpr const char* ClanChatKey = "CLAN_CHAT_TAB_CLAN";
  static constexpr const char* ClanLeadersChatKey = "CLAN_CHAT_TAB_CLAN_LEADERS";

  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IPlayerBlockingEvent>, BlockNotifier);
  DEPENDENCY(config::IClanArenaConfig, ClanArenaConfig);
  DEPENDENCY(config::INetworkingConfig, NetworkingConfig);
  DEPENDENCY(config::IChatsConfig, ChatsConfig);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IInfluenceController, InfluenceController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(ChatTranslationSettings, TranslationSettings);

  ChatController();
  ~ChatController() override;

  // Injection and disposal go through the same method with opposite flags, which keeps the two
  // sides paired.
  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  // The bootstrap's translation switch and the locale given on the command line, when there is one.
  void SetTranslation(bool chatTranslate, std::string localeOverride);
  // The chat service to connect through; the SDK's own when none is given.
  void SetChats(ostrel::IChatsManager* chats) { _chatsManager = chats; }

  // Reads a stored flag that starts as false, so a caller asking before it is set is told that
  // translation is unsupported.
  bool AutoTranslateSupported() const override { return _autoTranslateSupported; }
  bool AutoTranslateDisabled() const override;
  void SetAutoTranslateDisabled(bool disabled) override;
  std::int32_t Limit() const override { return LimitCount; }
  const std::vector<model::ChatType>& UpdateOrder() const override { return _updateOrder; }
  // Hands out a reference to the member: it follows later changes, so a caller that needs the id
  // as it was must copy it.
  const std::optional<std::string>& LocalChatID() const override { return _localChatId; }
  const std::optional<std::string>& LocalChatFlag() const override { return _localChatFlag; }
  bool Initialized() const override { return _initialized; }
  bool CanReadChat(model::ChatType type) const override;
  model::ChatWritePermission CanWriteToChat(model::ChatType type, std::int32_t setting) const override;
  std::string GetChatName(model::ChatType type) const override;
  bool ChatExists(const std::string& id) const override;
  // The reference leaves no way to answer null. ChatMessageCollection::Empty() exists for channels
  // without a connection, and its Count() is zero as long as nobody writes to it.
  model::IChatMessageCollection& GetMessages(model::ChatType type) override;
  void RequestNewMessages(model::ChatType type, Finished onFinish) override;
  void GetHistory(model::ChatType type, Finished onFinish) override;
  std::int32_t GetOnlineCount(model::ChatType type) const override;
  // The id must belong to one line. Local notices share ChatMessageCollection::EmptyId, so that
  // value does not single out any of them.
  void DeleteUnsent(model::ChatType type, const model::ChatMessageId& id) override;
  void SendTextMessage(model::ChatType type, const std::string& text, Sent onFinish) override;
  void SendIgnoreMessage(model::ChatType type, const std::string& playerId, const std::string& player,
                         std::int32_t setting) override;
  void RetrySending(model::ChatType type, const model::ChatMessageId& id, Sent onFinish) override;
  void SendBossSiege(const std::string& siegeId) override;
  void SendLairSiege(const std::string& siegeId) override;
  void SendRecipe(std::int32_t recipeId) override;
  // The callback receives an optional, so the caller has to handle being called without a recipe.
  void LearnRecipe(const std::string& shareId,
                   std::function<void(std::optional<config::RecipeData>)> onFinish) override;
  void RefreshChat(model::ChatType type) override;
  // Looks the exact id up in the local set without a request; an id that is not in the set counts
  // as not blocked.
  bool IsBlocked(const std::string& userId) const override { return _blockedUserIds.contains(userId); }

  // The channel's id on the chat service; empty when it has none.
  std::optional<std::string> GetChatID(model::ChatType type) const;
  std::string GetLocale() const;
  model::ChatPlayerInfo GetPlayerInfo() const;

 private:
  // Runs with true from OnInjected and with false from OnDispose, so whatever is added for one
  // value needs its counterpart for the other.
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs args);
  void OnAuthenticated();
  // An empty optional and an empty map are different inputs: the first carries no counts at all,
  // the second is an answer that lists no channel.
  void OnOnlineReceived(std::optional<std::map<model::ChatType, std::int32_t>> online);
  void OnPlayerBlockingChanged(std::string playerId, bool blocked);

  void RequestChat(model::ChatType type);
  void ChatNotConnected(model::ChatType type);
  // Returns a reference, so the null that _chatsManager may hold has to be resolved in here and
  // not by the callers.
  ostrel::IChatsManager& Chats();
  // The pointer aims at an object owned by _messages; it stays valid while other ids are added,
  // but not after its own entry is erased.
  ChatMessageCollection* CollectionOf(const std::string& chatId);
  ostrel::IChat* ChatOf(model::ChatType type);
  void Fetched(model::ChatType type, const std::string& chatId, ostrel::ITaskOf<ostrel::ChatMessages>& task,
               model::ChatUpdate update, const Finished& onFinish);
  // Takes both keys because the state is split: lines are found by chat id, online counts and
  // unblock flags by type.
  void OnMessagesReceived(const std::string& chatId, model::ChatType type,
                          const ostrel::ChatMessages& messages, model::ChatUpdate update);
  // Takes its arguments by value so that the routine owns them while it runs in steps; references
  // to the caller's strings could dangle by then.
  generic::Steps SendRoutine(std::string chatId, model::ChatMessageId id, std::string text, Sent onFinish);
  void SendToClan(std::shared_ptr<net::RequestTask> task);
  generic::Steps LearnRoutine(std::shared_ptr<net::HashTask<std::optional<config::RecipeData>>> task,
                              std::function<void(std::optional<config::RecipeData>)> onFinish);
  // Asks the chat service again for lines whose translation was pending, up to three times.
  generic::Steps RequestUntranslatedMessages(model::ChatType type, std::vector<model::ChatMessageId> ids);
  generic::DateTime Now() const;
  bool DecideAutoTranslate() const;

  std::vector<model::ChatType> _updateOrder;
  std::optional<std::string> _localChatId;
  std::optional<std::string> _localChatFlag;
  bool _initialized = false;
  bool _autoTranslateSupported = false;
  bool _chatTranslate = false;
  std::string _localeOverride;
  // Not owned: an object passed to SetChats must stay alive for as long as the controller uses it.
  ostrel::IChatsManager* _chatsManager = nullptr;
  std::map<std::string, ostrel::ChatPtr> _chats;
  std::map<std::string, std::unique_ptr<ChatMessageCollection>> _messages;
  std::set<std::string> _connecting;
  std::set<std::string> _blockedUserIds;
  // Reading a type that is absent through operator[] inserts it as false.
  std::map<model::ChatType, bool> _someoneWasUnblocked;
  // GetOnlineCount is const and cannot use operator[] here, so a type without an entry needs its
  // own answer there.
  std::map<model::ChatType, std::int32_t> _online;
};

}  // namespace orvik::features::chat
