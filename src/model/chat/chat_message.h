// One chat line as the game knows it, decoded from the record the game server wrote into the chat
// service's message, and the read side of the ordered lines of one channel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "backend_sdk/core/guid.h"
#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace orvik::model {

using ChatMessageId = ostrel::Guid;

// The kind of a line, by the record's "type".
ORVIK_ENUM(ChatMessageType, std::int32_t, Undefined = 0, Text = 1, JoinedChat = 2, LeftChat = 3,
           KickedFromChat = 4, ChangedRole = 5, JoinedClan = 6, LeftClan = 7, KickedFromClan = 8,
           DailyBossCompleted = 9, DarkRitual = 10, LightRitual = 11, LeagueReached = 12, HeroActivated = 13,
           ScienceCompleted = 14, UserIgnored = 15, BossSiege = 16, ChangedName = 17, ClanMine = 18,
           DarkCastle = 19, Realm = 20, Recipe = 101, BattlerBtlShare = 102, ChangedTitle = 121,
           Pomodoro = 151, Goblins = 152, Humans = 153, Undead = 154, Elves = 155, Darks = 156, Aino = 157,
           LairSiege = 161, RoyalHunt = 191)

ORVIK_ENUM(ChatMessageState, std::int32_t, Undefined = 0, Sending = 1, FailedToSend = 2, SentSuccessfully = 3,
           Received = 4)

// The sender's standing in the clan that rules the realm.
ORVIK_ENUM(ChatPlayerType, std::int32_t, Default = 0, KingClanMember = 1, King = 2)

// The sender's card of a line.
struct ChatPlayerInfo {
  std::string UserId;
  std::optional<std::string> ClanName;
  std::string ClanPrefix;
  std::int32_t ArenaRank = -1;  // the clan arena league; 0 or -1 for none
  std::int32_t Role = 0;        // a PlayerFlag; the lowest bit marks an NPC
  std::int32_t ReachedLevel = -1;
  std::int32_t Title = -1;  // the realm title; 0 or -1 for none
  std::optional<std::string> Nickname;
};

struct ChatMessage {
  static constexpr std::int32_t UNTRANSLATED = 0;
  static constexpr std::int32_t PENDING = 1;
  static constexpr std::int32_t TRANSLATED = 2;

  ChatMessageId Id;
  generic::DateTime Timestamp;
  // A received line's record text; an own line's typed text; an ignored player's id for its notice.
  std::string Message;
  ChatMessageType Type = ChatMessageType::Undefined;
  ChatMessageState State = ChatMessageState::Undefined;
  bool IsTemporary = false;  // an own line shown before the chat service hands it back
  std::string Text;
  std::string Nickname;
  bool OwnMessage = false;
  std::optional<std::string> EventID;
  std::optional<ChatPlayerInfo> PlayerInfo;
  ChatPlayerType PlayerType = ChatPlayerType::Default;
  // Every key of the record but "type", "nickname", "text" and "eventid".
  generic::Json Arguments = generic::Json::MakeObject();
  generic::DateTime Expired = generic::DateTime::MinValue();  // the minimum: no expiry
  std::optional<std::string> Translation;
  std::int32_t TranslationState = UNTRANSLATED;
};

// Only a shared recipe expires, from its expiry on.
bool IsExpired(const ChatMessage& message, generic::DateTime time);

// The lines of one channel, oldest first, and the lines whose translation the player flipped.
class IChatMessageCollection {
 public:
  virtual ~IChatMessageCollection() = default;
  virtual std::size_t Count() const = 0;
  virtual const ChatMessage& At(std::size_t index) const = 0;
  virtual bool ShowOriginal(const ChatMessageId& id) const = 0;
  // Flips the line's mark; true when it is now flipped.
  virtual bool SwitchOriginal(const ChatMessageId& id) = 0;
};

}  // namespace orvik::model
