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
class IRealmsConfig;
class IRoyalHuntConfig;
class ISciencesConfig;
class ITitlesConfig;
}  // namespace orvik::config
namespace orvik::core {
class RecipeController;
}
namespace orvik::features::craft {
class ICraftUIHelper;
}
namespace orvik::model {
class IUserProfile;
}

namespace orvik::features::chat {

// The argument keys of chat records that chat code shares.
struct ChatMessageKeys {
  static constexpr const char* LevelKey = "level";
  static constexpr const char* SoulsKey = "souls";
  static constexpr const char* OtherIdKey = "other_id";
  static constexpr const char* SiegeIdKey = "siege_id";
  static constexpr const char* SiegeConfigIdKey = "config_id";
  static constexpr const char* ExpiresAtKey = "expires_at";
  static constexpr const char* PersonalSiege = "personal_siege";
  static constexpr const char* RoleKey = "role";
  static constexpr const char* GrantedBy = "granted_by";
  static constexpr const char* SubtypeKey = "subtype";
};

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
  const config::IRoyalHuntConfig* RoyalHuntConfig = nullptr;
  const config::IRealmsConfig* RealmsConfig = nullptr;
  const model::IUserProfile* UserProfile = nullptr;
  const core::RecipeController* RecipeController = nullptr;
  craft::ICraftUIHelper* CraftUIHelper = nullptr;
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
  // Every space a no-break space, so that a name stays on one line.
  static std::string FormatSpace(std::string_view text);

  // The cards of the realm's places, none for a record that does not read.
  static std::shared_ptr<ChatMessageClanMineUIData> CreateClanMine(const model::ChatMessage& message,
                                                                   const std::string& selfClanId);
  static std::shared_ptr<ChatMessageDarkCastleUIData> CreateDarkCastle(const model::ChatMessage& message,
                                                                       const std::string& selfClanId);
  static std::shared_ptr<ChatMessageRoyalHuntUIData> CreateRoyalHunt(const model::ChatMessage& message,
                                                                     const std::string& selfClanId);
  std::string GetClanMineMsg(const ChatMessageClanMineUIData& data) const;
  std::string GetDarkCastleMsg(const ChatMessageDarkCastleUIData& data, const std::string& selfClanId) const;
  std::string GetRoyalHuntMsg(const ChatMessageRoyalHuntUIData& data, const std::string& selfClanId) const;
  // The lair's name, "Dark Basement" for one the table lacks, with its realm's name and number when
  // a realm is given; in the value colour.
  // A shared recipe's card, none without the recipes, for a share that names no id or a recipe that
  // does not read; it counts as known unless the shared copy shows an ingredient the player's lacks.
  static std::shared_ptr<ChatMessageRecipeUIData> CreateRecipe(const model::ChatMessage& message,
                                                               const core::RecipeController* recipes,
                                                               craft::ICraftUIHelper* helper);
  std::string GetLairName(std::int32_t configId, std::optional<std::int32_t> realmId) const;
  std::string GetPomodoroMessage(const model::ChatMessage& message,
                                 const std::optional<ChatMessagePlayerUIData>& player, ChatMessageStyle style,
                                 ChatPomodoroMessageType subtype) const;
  std::string SelfClanId() const;

 private:
  void FillSender(ChatMessageLeftUIData& data, const model::ChatMessage& message,
                  std::optional<ChatMessagePlayerUIData> player) const;
  std::pair<std::string, std::int64_t> GetData(const model::ChatMessage& message) const;
  // A siege's card from its boss in the siege tables: none without a boss or its battle card.
  std::shared_ptr<ChatMessageSiegeUIData> CreateSiege(const model::ChatMessage& message) const;
  // An invasion's line of the given style; none for a subtype that does not read.
  std::shared_ptr<ChatMessageInvasionUIData> CreateInvasion(const model::ChatMessage& message,
                                                            std::optional<ChatMessagePlayerUIData> player,
                                                            ChatMessageStyle style) const;
};

}  // namespace orvik::features::chat
