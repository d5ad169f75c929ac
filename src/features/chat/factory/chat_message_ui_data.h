// The display records of chat lines: what one chat cell shows, chosen by its style.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/battler/battle_logs.h"
#include "model/chat/chat_message.h"
#include "model/missions/mission_id.h"
#include "model/players/player_kinds.h"
#include "model/players/player_records.h"
#include "ui/chat/chat_cell_base.h"

namespace orvik::features::craft {
struct RecipeUIItemData;
}

namespace orvik::features::chat {

ORVIK_ENUM(ChatMessageStyle, std::int32_t, Undefined = 0, Left = 1, Right = 2, System = 3,
           DailyBossCompleted = 5, DarkRitualOccured = 6, LightRitualOccured = 7, LeagueReached = 8,
           HeroActivated = 9, ScienceCompleted = 10, BossSiege = 11, ClanMine = 12, DarkCastle = 13,
           Realm = 14, Recipe = 101, BattlerSharedBattle = 102, Pomodoro = 151, Goblins = 152, Humans = 153,
           Undead = 154, Elves = 155, Darks = 156, Aino = 157, RoyalHunt = 191)

// The sender of a line as a cell shows it; the icon is the arena league's nobility icon.
struct ChatMessagePlayerUIData : ui::IChatPlayer {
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

// A line of the game's chats: its id, state, display text and send time, its kind and the id of what
// it tells of.
struct ChatMessageBaseUIData : ui::IChatData {
  virtual ChatMessageStyle Style() const = 0;

  model::ChatMessageType MessageType = model::ChatMessageType::Undefined;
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

// The notice that the realm has a new king.
struct ChatMessageRealmUIData final : ChatMessageLeftUIData {
  ChatMessageStyle Style() const override { return ChatMessageStyle::Realm; }
};

// What an invasion's line tells: a boss found and summoned, the invaders' attack, a clan's revenge.
ORVIK_ENUM(ChatPomodoroMessageType, std::int32_t, Undefined = 0, Summoned = 1, Attacked = 2, Revenge = 3)

// A line of an invasion: the pomodoro boss's or one of the six factions', by its style.
struct ChatMessageInvasionUIData final : ChatMessageLeftUIData {
  explicit ChatMessageInvasionUIData(ChatMessageStyle style) : _style(style) {}
  ChatMessageStyle Style() const override { return _style; }
  ChatPomodoroMessageType Subtype = ChatPomodoroMessageType::Undefined;
  model::MissionId LairId;

 private:
  ChatMessageStyle _style;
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

// A recipe that a clan member shared: the recipe row of the craft screen, learnt on a tap while the share
// lives, and whether the player knows it already.
struct ChatMessageRecipeUIData final : ChatMessageWithIconUIData {
  ChatMessageRecipeUIData() : ChatMessageWithIconUIData(ChatMessageStyle::Recipe) {}
  generic::DateTime ExpiresAt = generic::DateTime::MinValue();
  std::string RecipeId;
  std::shared_ptr<craft::RecipeUIItemData> Data;
  std::optional<ChatMessagePlayerUIData> Player;
};

// A touch on an ingredient of a recipe card: the card's line and the ingredient's loot.
struct RecipeActionData {
  model::ChatMessageId Id;
  std::int32_t LootId = 0;
};

// A league battle that a clan member shared: its two sides and their wins, replayed on a tap.
struct ChatMessageBtlShareUIData final : ChatMessageWithIconUIData {
  ChatMessageBtlShareUIData() : ChatMessageWithIconUIData(ChatMessageStyle::BattlerSharedBattle) {}
  std::shared_ptr<const model::BattlerLogData> BattleData;
  std::string SenderId;
};

// The events of the realm's places that the server tells a clan: a clan mine's, a castle's, a lair's.
ORVIK_ENUM(ChatRealmEntityMessageType, std::int32_t, Undefined = 0, OwnerChanged = 1, BattleStarted = 2,
           PartySent = 3, PartyDisbanded = 4, LastDefenderLeft = 5)
ORVIK_ENUM(ChatMsgDarkCastleSubtype, std::int32_t, none = 0, party_to_castle = 1, party_to_outpost = 2,
           castle_battle_started = 3, outpost_battle_started = 4, outpost_captured = 5,
           outpost_captured_last = 6, main_captured = 7)
ORVIK_ENUM(ChatMsgRoyalHuntSubtype, std::int32_t, none = 0, party_sent = 1, lair_battle_started = 2,
           owner_changed = 3)

// A clan mine's event: the clan it names, whether that is the reader's own, the member and the power.
struct ChatMessageClanMineUIData final : ChatMessageBaseUIData {
  ChatMessageStyle Style() const override { return ChatMessageStyle::ClanMine; }
  std::optional<model::ClanBaseData> Clan;
  std::optional<model::PlayerBaseData> User;
  std::int64_t Power = 0;
  ChatRealmEntityMessageType Type = ChatRealmEntityMessageType::Undefined;
  bool Ally = false;
};

// A castle's event: the attacking clan, the member who acted, and whether it is good news for the reader.
struct ChatMessageDarkCastleUIData final : ChatMessageBaseUIData {
  static constexpr const char* OwnerIdArg = "owner_id";
  ChatMessageStyle Style() const override { return ChatMessageStyle::DarkCastle; }
  ChatMsgDarkCastleSubtype Subtype = ChatMsgDarkCastleSubtype::none;
  bool PositiveAction = false;
  std::string OwnerId;
  std::optional<model::PlayerBaseData> User;
  model::ClanBaseData AtkClan;
};

// A royal hunt lair's event: as a castle's, with the lair, its config and its realm.
struct ChatMessageRoyalHuntUIData final : ChatMessageBaseUIData {
  static constexpr const char* OwnerIdArg = "owner_id";
  ChatMessageStyle Style() const override { return ChatMessageStyle::RoyalHunt; }
  ChatMsgRoyalHuntSubtype Subtype = ChatMsgRoyalHuntSubtype::none;
  bool PositiveAction = false;
  std::string OwnerId;
  std::optional<model::PlayerBaseData> User;
  model::ClanBaseData AtkClan;
  model::MissionId LairId;
  std::int32_t ConfigId = 0;
  std::int32_t RealmId = -1;
};

}  // namespace orvik::features::chat
