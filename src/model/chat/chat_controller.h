// The game's one chat service: channels on the chat service, their lines, sending through the game
// server, translations, notices of ignored players and who may read and write where.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/craft/craft_entries.h"
#include "model/chat/chat_message.h"
#include "model/events/chat_events.h"

namespace orvik::model {

ORVIK_ENUM(ChatWritePermission, std::int32_t, Allow = 0, CantRead = 1, NotReachedLevel = 2,
           NotEnoughInfluence = 3)

class IChatController {
 public:
  using Finished = std::function<void(bool success)>;
  using Sent = std::function<void(const std::string& chatId, bool success)>;

  virtual ~IChatController() = default;
  virtual bool AutoTranslateSupported() const = 0;
  virtual bool AutoTranslateDisabled() const = 0;
  virtual void SetAutoTranslateDisabled(bool disabled) = 0;
  virtual std::int32_t Limit() const = 0;
  virtual const std::vector<ChatType>& UpdateOrder() const = 0;
  virtual const std::optional<std::string>& LocalChatID() const = 0;
  virtual const std::optional<std::string>& LocalChatFlag() const = 0;
  virtual bool Initialized() const = 0;
  virtual bool CanReadChat(ChatType type) const = 0;
  virtual ChatWritePermission CanWriteToChat(ChatType type, std::int32_t setting) const = 0;
  virtual std::string GetChatName(ChatType type) const = 0;
  virtual bool ChatExists(const std::string& id) const = 0;
  virtual IChatMessageCollection& GetMessages(ChatType type) = 0;
  virtual void RequestNewMessages(ChatType type, Finished onFinish) = 0;
  virtual void GetHistory(ChatType type, Finished onFinish) = 0;
  virtual std::int32_t GetOnlineCount(ChatType type) const = 0;
  virtual void DeleteUnsent(ChatType type, const ChatMessageId& id) = 0;
  virtual void SendTextMessage(ChatType type, const std::string& text, Sent onFinish) = 0;
  virtual void SendIgnoreMessage(ChatType type, const std::string& playerId, const std::string& player,
                                 std::int32_t setting) = 0;
  virtual void RetrySending(ChatType type, const ChatMessageId& id, Sent onFinish) = 0;
  // Shares a siege in the clan's chat; the outcome is not reported.
  virtual void SendBossSiege(const std::string& siegeId) = 0;
  virtual void SendLairSiege(const std::string& siegeId) = 0;
  // Shares a known recipe in the clan's chat; the outcome is not reported.
  virtual void SendRecipe(std::int32_t recipeId) = 0;
  // Learns a recipe shared in the chat; `onFinish` receives the recipe, or none when it failed.
  virtual void LearnRecipe(const std::string& shareId,
                           std::function<void(std::optional<config::RecipeData>)> onFinish) = 0;
  virtual void RefreshChat(ChatType type) = 0;
  // Whether the player has blocked that user.
  virtual bool IsBlocked(const std::string& userId) const = 0;
};

}  // namespace orvik::model
