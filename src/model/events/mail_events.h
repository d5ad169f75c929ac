// The mail's events: what the mailbox, its screens, the letter actions and the mail requests tell
// each other, and what a letter to send carries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "framework/events/event.h"
#include "generic/enums/enums.h"
#include "model/events/event_groups.h"

namespace orvik::model {

struct LetterInfo;

// The buttons of a letter, by what they ask of the letter actions.
ORVIK_ENUM(LetterButtonType, std::int32_t, None = 0, Loot = 1, PVP = 2, Reply = 3, LeaveClan = 4,
           BattlerViewBattles = 5, Delete = 6, BossSiegeViewReplay = 7, LairSiegeViewReplay = 71,
           LabyrinthViewReplay = 72, ViewSenderProfile = 8, KickFromClan = 9, ConfirmLeadershipChange = 10,
           SwitchFavourite = 11, ViewClanProfile = 12, DeleteThread = 13)

// A composed letter: private to the first recipient, or to the listed clan members. Each attachment
// is what every recipient gets.
struct SendLetterCommandParams {
  bool ForClan = false;
  std::string Message;
  std::vector<config::LootData> Loot;
  std::vector<std::string> Recipients;
  std::string PrevLetter;  // empty for a new letter
};

// What opens a composer: the clan mail screen, or the private letter screen for the first recipient.
struct ShowSendLetterCommandDto {
  bool ClanLetter = false;
  std::vector<std::string> Recipients;
  std::string PrevLetterId;
};

struct MailEvents {
  template <class... Args>
  using E = framework::Event<IMailEvent, Args...>;
  using Letter = std::shared_ptr<LetterInfo>;

  struct MailListUpdated : E<> {};
  struct MailListUpdatedWithNoChanges : E<> {};
  struct LetterUpdated : E<Letter> {};
  struct LetterDeleted : E<std::string> {};
  struct SendLetterDeleted : E<std::string> {};
  struct SendLetterRead : E<Letter> {};
  struct SendLetterFavSwitched : E<Letter, bool> {};
  struct SendLetter : E<std::shared_ptr<const SendLetterCommandParams>> {};
  struct LetterSent : E<> {};
  struct LetterActionButtonClick : E<Letter, LetterButtonType> {};
  struct UnreadCountChanged : E<> {};
  struct DeleteThread : E<std::string> {};
  struct ThreadDeleted : E<std::string> {};
};

}  // namespace orvik::model
