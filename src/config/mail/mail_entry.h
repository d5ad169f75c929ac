// The kinds of letter, and the template of a letter the game composes itself: its icon and the text
// keys of its closed and opened title and message.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "generic/enums/enums.h"

namespace orvik::config {

ORVIK_ENUM(MailType, int32_t, Undefined = 0, InfoMail = 1, PVPMail = 2, GildedHeroMail = 3,
           CustomLevelMail = 4, ArenaMail = 5, IssuedPackMail = 6, WeeklyRatingsMail = 7, DailyTasksMail = 8,
           LevelRewardMail = 9, DailyAbilityBonus = 10, RatingBoss = 11, ClanMail = 12, PrivateMail = 13,
           NpcPrivateMail = 130, ClanChanges = 14, BattlerRatingsMail = 15, BattlerDefenseResult = 16,
           BossSiege = 17, HeroRarityUpgraded = 18, System = 19, ClanMine = 20, DelayedPurchase = 21,
           DarkCastle = 22, Realm = 23, Chess = 24, Market = 25, LairSiege = 171, Labyrinth = 172)

struct MailEntry {
  // Absent for a letter shown without an icon.
  std::optional<std::string> IconID;
  int32_t Subtype = 0;
  MailType Type = MailType::Undefined;
  // Text key ("closed_title", ...) to localisation key; a key the letter lacks is absent.
  std::map<std::string, std::string> LocalizationKeys;
};

}  // namespace orvik::config
