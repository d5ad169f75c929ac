// Turns a chat line into the display record of its cell, with the texts composed around the
// localisation keys and coloured by the chat's five colours.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/chat/factory/chat_message_ui_data.h"
#include "generic/enums/enums.h"

namespace orvik::config {
class IBattlerConfig;
class IBossSiegeConfig;
class IClanArenaConfig;
class ILairSiegeConfig;
class IHeroesConfig;
class ISciencesConfig;
class ITitlesConfig;
}  // namespace orvik::config
namespace orvik::model {
class IUserProfile;
}

namespace orvik::features::chat {

// The chat's colour tags, filled with a name or a value.
struct ChatMessageFormat {
  ORVIK_MEMBER_ENUM(Format, std::int32_t, NickName = 0, Value = 1, Science = 2, EnemyName = 3, Warning = 4)
  static constexpr const char* PlayerDefaultName = "Unknown Hero";
  // Empty for a blank text; the text as it is for a format outside the table.
  static std::string Apply(std::string_view text, Format format);
  static std::string ColoredNickname(const model::ChatMessage* message);
};

class ChatMessageFactory {
 public:
  const config::IClanArenaConfig* ClanArenaConfig = nullptr;
  const config::ITitlesConfig* TitlesConfig = nullptr;
  const config::IHeroesConfig* HeroesConfig = nullptr;
  const config::ISciencesConfig* SciencesConfig = nullptr;
  const config::IBattlerConfig* BattlerConfig = nullptr;
  const config::IBossSiegeConfig* BossSiegeConfig = nullptr;
  const config::ILairSiegeConfig* LairSiegeConfig = nullptr;
  const model::IUserProfile* UserProfile = nullptr;
  std::function<std::string(std::string_view)> Localization;
  std::shared_ptr<ChatMessageActionUIData> MessageActions = std::make_shared<ChatMessageActionUIData>();
  std::function<bool(const std::string&)> IsPlayerIgnored;

  // None for a line that is not shown.
  ChatData Create(const model::ChatMessage& message, bool supportTranslation, bool originalTranslation) const;
  // The system line "POPUP_NO_SERVER_CONNECTION", failed, after every other line.
  ChatData CreateErrorMessage() const;
  static ChatMessageStyle GetStyle(const model::ChatMessage& message);
  static bool MessageCanBeShown(const model::ChatMessage& message);
  std::optional<ChatMessageTranslationData> GetTranslation(const model::ChatMessage& message,
                                                           bool supportTranslation, bool showOriginal) const;
  bool PopupCanBeShown(const model::ChatMessage& message,
                       const std::optional<ChatMessagePlayerUIData>& player) const;
  std::optional<ChatMessagePlayerUIData> PlayerOf(const model::ChatMessage& message) const;
  std::string GetMessage(const model::ChatMessage& message) const;

  std::string Localize(std::string_view key) const;
  std::string Localize(std::string_view key, const std::vector<std::string>& arguments) const;
  static bool CompareMessages(const std::optional<std::string>& original,
                              const std::optional<std::string>& translation);

 private:
  void FillSender(ChatMessageLeftUIData& data, const model::ChatMessage& message,
                  std::optional<ChatMessagePlayerUIData> player) const;
  std::pair<std::string, std::int64_t> GetData(const model::ChatMessage& message) const;
  // A siege's card from its boss in the siege tables: none without a boss or its battle card.
  std::shared_ptr<ChatMessageSiegeUIData> CreateSiege(const model::ChatMessage& message) const;
};

}  // namespace orvik::features::chat
