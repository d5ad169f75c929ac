// The display records of chat lines: what one chat cell shows, chosen by its style.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/battler/battle_logs.h"
#include "model/chat/chat_message.h"

namespace orvik::features::chat {

ORVIK_ENUM(ChatMessageStyle, std::int32_t, Undefined = 0, Left = 1, Right = 2, System = 3,
           DailyBossCompleted = 5, DarkRitualOccured = 6, LightRitualOccured = 7, LeagueReached = 8,
           HeroActivated = 9, ScienceCompleted = 10, BossSiege = 11, ClanMine = 12, DarkCastle = 13,
           Realm = 14, Recipe = 101, BattlerSharedBattle = 102, Pomodoro = 151, Goblins = 152, Humans = 153,
           Undead = 154, Elves = 155, Darks = 156, Aino = 157, RoyalHunt = 191)

// The sender of a line as a cell shows it.
struct ChatMessagePlayerUIData {
  std::string Id;
  std::optional<std::string> Icon;  // the arena league's nobility icon
  std::int32_t Level = 0;
  std::optional<std::string> TitleKey;
  std::string ClanPrefix;
  std::string Name;
  bool IsNpc = false;
};

struct ChatMessageTranslationData {
  ORVIK_MEMBER_ENUM(Satte, std::int32_t, None = 0, Pending = 1, Translated = 2, Original = 3)
  std::string Text;
  Satte State = Satte::None;
  void Switch() {
    if (State == Satte::Translated) {
      State = Satte::Original;
    } else if (State == Satte::Original) {
      State = Satte::Translated;
    }
  }
};

// What a cell may offer for its sender; each allow test and action is optional.
struct ChatMessageActionUIData {
  std::function<bool(const ChatMessagePlayerUIData&)> AllowMessageClick;
  std::function<bool()> AllowInfoClick;
  std::function<bool(const ChatMessagePlayerUIData&)> AllowIgnoreClick;
  std::function<void(const model::ChatMessageId&)> OnMessageClick;
  std::function<void(const model::ChatMessageId&)> OnInfoClick;
  std::function<void(const model::ChatMessageId&)> OnIgnoreClick;
};

struct ChatMessageBaseUIData {
  virtual ~ChatMessageBaseUIData() = default;
  virtual ChatMessageStyle Style() const = 0;

  model::ChatMessageId Id;
  model::ChatMessageType MessageType = model::ChatMessageType::Undefined;
  std::string Message;
  model::ChatMessageState State = model::ChatMessageState::Undefined;
  generic::DateTime Time;
  std::int64_t DataId = 0;
};
using ChatData = std::shared_ptr<ChatMessageBaseUIData>;

struct ChatMessageLeftUIData : ChatMessageBaseUIData {
  ChatMessageStyle Style() const override { return ChatMessageStyle::Left; }
  std::optional<ChatMessagePlayerUIData> Player;
  std::shared_ptr<const ChatMessageActionUIData> Actions;
  std::optional<ChatMessageTranslationData> Translation;
  std::function<bool(const std::string&)> IsPlayerIgnored;
  model::ChatPlayerType PlayerType = model::ChatPlayerType::Default;
};

struct ChatMessageSystemUIData final : ChatMessageLeftUIData {
  ChatMessageStyle Style() const override { return ChatMessageStyle::System; }
};

struct ChatMessageRightUIData final : ChatMessageBaseUIData {
  ChatMessageStyle Style() const override { return ChatMessageStyle::Right; }
  std::optional<ChatMessagePlayerUIData> Player;
};

struct ChatMessageTextUIData : ChatMessageBaseUIData {
  explicit ChatMessageTextUIData(ChatMessageStyle style) : _style(style) {}
  ChatMessageStyle Style() const override { return _style; }

 private:
  ChatMessageStyle _style;
};

struct ChatMessageWithIconUIData : ChatMessageTextUIData {
  using ChatMessageTextUIData::ChatMessageTextUIData;
  std::string IconId;
};

ORVIK_ENUM(ChatSiegesMessageType, std::int32_t, Undefined = 0, Siege = 1, Lair = 2)

// A clan member's call to a boss or lair siege: the boss, its points and how long it lasts, joined on a
// tap while it lives.
struct ChatMessageSiegeUIData final : ChatMessageWithIconUIData {
  ChatMessageSiegeUIData() : ChatMessageWithIconUIData(ChatMessageStyle::BossSiege) {}
  ChatSiegesMessageType Subtype = ChatSiegesMessageType::Undefined;
  generic::DateTime ExpiresAt = generic::DateTime::MinValue();
  std::string BossTitleKey;
  std::string BossTitle;
  std::string Score;
  bool Personal = false;
  std::string SiegeId;
};

// A league battle that a clan member shared: its two sides and their wins, replayed on a tap.
struct ChatMessageBtlShareUIData final : ChatMessageWithIconUIData {
  ChatMessageBtlShareUIData() : ChatMessageWithIconUIData(ChatMessageStyle::BattlerSharedBattle) {}
  std::shared_ptr<const model::BattlerLogData> BattleData;
  std::string SenderId;
};

}  // namespace orvik::features::chat
