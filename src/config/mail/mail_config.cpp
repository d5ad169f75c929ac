/*
 * Holds the letters as a static table of literals and turns each row into a shared MailEntry when
 * the config is constructed. The constructor drops null cells, so an entry carries just the text
 * keys its letter has, and adds one extra key for a single letter. GetEntry then searches the
 * finished list by type and subtype. Nothing changes the list after construction.
 */
#include "config/mail/mail_config.h"

#include <optional>
#include <string>

namespace orvik::config {
namespace {

// Plain pointers to string literals, so the table needs no allocation of its own; the constructor
// copies the texts into strings owned by the entries.
struct LetterRow {
  MailType type;
  // Numbered separately within each type. The types with a single letter here use 0, the others
  // count from 1.
  int32_t subtype;
  const char* icon;  // null: no icon
  // Both titles are filled in every row, while either message may be null.
  const char* closedTitle;
  const char* closedMessage;
  const char* openTitle;
  const char* openMessage;  // null: the letter has no opened message
};

// Null marks a key the letter lacks.
const LetterRow kLetters[] = {
    {MailType::InfoMail, 1, "UI_hero02", "MAIL_INFO_ASCENSION_CLOSED_TITLE",
     "MAIL_INFO_ASCENSION_CLOSED_MESSAGE", "MAIL_INFO_ASCENSION_OPEN_TITLE",
     "MAIL_INFO_ASCENSION_OPEN_MESSAGE"},
    {MailType::InfoMail, 2, "UI_hero02", "MAIL_INFO_RARITY_ITEMS_CLOSED_TITLE",
     "MAIL_INFO_RARITY_ITEMS_CLOSED_MESSAGE", "MAIL_INFO_RARITY_ITEMS_OPEN_TITLE",
     "MAIL_INFO_RARITY_ITEMS_OPEN_MESSAGE"},
    {MailType::PVPMail, 1, "mail_icon_victory", "MAIL_PVP_VICTORY_CLOSED_TITLE",
     "MAIL_PVP_VICTORY_CLOSED_MESSAGE", "MAIL_PVP_VICTORY_OPEN_TITLE", "MAIL_PVP_VICTORY_OPEN_MESSAGE"},
    {MailType::PVPMail, 2, "mail_icon_defeat", "MAIL_PVP_DEFEAT_CLOSED_TITLE",
     "MAIL_PVP_DEFEAT_CLOSED_MESSAGE", "MAIL_PVP_DEFEAT_OPEN_TITLE", "MAIL_PVP_DEFEAT_OPEN_MESSAGE"},
    {MailType::PVPMail, 4, "mail_icon_tracked", "MAIL_PVP_DRAW_CLOSED_TITLE", "MAIL_PVP_DRAW_CLOSED_MESSAGE",
     "MAIL_PVP_DRAW_OPEN_TITLE", "MAIL_PVP_DRAW_OPEN_MESSAGE"},
    {MailType::PVPMail, 3, "mail_icon_tracked", "MAIL_PVP_TRACKED_CLOSED_TITLE",
     "MAIL_PVP_TRACKED_CLOSED_MESSAGE", "MAIL_PVP_TRACKED_OPEN_TITLE", "MAIL_PVP_TRACKED_OPEN_MESSAGE"},
    {MailType::GildedHeroMail, 0, nullptr, "MAIL_GILDED_CLOSED_TITLE", "MAIL_GILDED_CLOSED_MESSAGE",
     "MAIL_GILDED_OPEN_TITLE", "MAIL_GILDED_OPEN_MESSAGE"},
    {MailType::IssuedPackMail, 0, "opened_pack", "MAIL_ISSUE_PACK_CLOSED_TITLE",
     "MAIL_ISSUE_PACK_CLOSED_MESSAGE", "MAIL_ISSUE_PACK_OPEN_TITLE", "MAIL_ISSUE_PACK_OPEN_MESSAGE"},
    {MailType::LevelRewardMail, 0, "opened_pack", "MAIL_ISSUE_PACK_CLOSED_TITLE",
     "MAIL_ISSUE_PACK_CLOSED_MESSAGE", "MAIL_ISSUE_PACK_OPEN_TITLE", "MAIL_ISSUE_PACK_OPEN_MESSAGE"},
    {MailType::CustomLevelMail, 1, "mail_icon_artifact", "MAIL_ARTIFACT_CLOSED_TITLE",
     "MAIL_ARTIFACT_CLOSED_MESSAGE", "MAP_CAVE_ARTIFACT_FINISH_TITLE",
     "MAP_CAVE_ARTIFACT_FINISH_DESCRIPTION"},
    {MailType::CustomLevelMail, 2, "mail_icon_daily_boss", "MAIL_FAILED_DAILY_BOSS_CLOSED_TITLE",
     "MAIL_FAILED_DAILY_BOSS_CLOSED_MESSAGE", "MAIL_FAILED_DAILY_BOSS_OPEN_TITLE", nullptr},
    {MailType::ArenaMail, 1, "mail_icon_defeat", "MAIL_ARENA_DEFEAT_CLOSED_TITLE",
     "MAIL_ARENA_DEFEAT_CLOSED_MESSAGE", "MAIL_ARENA_DEFEAT_OPEN_TITLE", nullptr},
    {MailType::ArenaMail, 2, "mail_icon_tracked", "MAIL_ARENA_DRAW_CLOSED_TITLE",
     "MAIL_ARENA_DRAW_CLOSED_MESSAGE", "MAIL_ARENA_DRAW_OPEN_TITLE", "MAIL_ARENA_DRAW_OPEN_MESSAGE"},
    {MailType::DailyTasksMail, 1, nullptr, "MAIL_DAILY_TASKS_FOR_TASK_CLOSED_TITLE",
     "MAIL_DAILY_TASKS_FOR_TASK_CLOSED_MESSAGE", "MAIL_DAILY_TASKS_GOT_REWARD_OPEN_TITLE",
     "MAIL_DAILY_TASKS_GOT_REWARD_OPEN_MESSAGE"},
    {MailType::DailyTasksMail, 2, nullptr, "MAIL_DAILY_TASKS_FOR_POINTS_CLOSED_TITLE",
     "MAIL_DAILY_TASKS_FOR_POINTS_CLOSED_MESSAGE", "MAIL_DAILY_TASKS_GOT_REWARD_OPEN_TITLE",
     "MAIL_DAILY_TASKS_GOT_REWARD_OPEN_MESSAGE"},
    {MailType::ClanChanges, 1, "UI_dead_clan_reward", "MAIL_CLAN_INACTIVE_CLOSED_TITLE",
     "MAIL_CLAN_INACTIVE_CLOSED_MESSAGE", "MAIL_CLAN_INACTIVE_OPEN_TITLE", "MAIL_CLAN_INACTIVE_OPEN_MESSAGE"},
    {MailType::ClanChanges, 2, "mail_icon_clan_info", "MAIL_CLAN_MIN_LVL_CLOSED_TITLE",
     "MAIL_CLAN_MIN_LVL_CLOSED_MESSAGE", "MAIL_CLAN_MIN_LVL_OPEN_TITLE", "MAIL_CLAN_MIN_LVL_OPEN_MESSAGE"},
    {MailType::ClanChanges, 3, "mail_icon_clan_info", "MAIL_CLAN_USER_JOINED_TITLE", nullptr,
     "MAIL_CLAN_USER_JOINED_TITLE", nullptr},
    {MailType::ClanChanges, 4, "mail_icon_clan_info", "MAIL_CLAN_USER_CHANGED_ROLE_TITLE", nullptr,
     "MAIL_CLAN_USER_CHANGED_ROLE_TITLE", nullptr},
    {MailType::ClanChanges, 5, "mail_icon_clan_info", "MAIL_CLAN_USER_KICKED_TITLE", nullptr,
     "MAIL_CLAN_USER_KICKED_TITLE", nullptr},
    {MailType::ClanChanges, 6, "mail_icon_clan_info", "MAIL_CLAN_USER_LEFT_TITLE", nullptr,
     "MAIL_CLAN_USER_LEFT_TITLE", nullptr},
    {MailType::ClanChanges, 8, "mail_icon_clan_info", "MAIL_CLAN_LEADERSHIP_REQ_TITLE", nullptr,
     "MAIL_CLAN_LEADERSHIP_REQ_TITLE", nullptr},
};

}  // namespace

// Entries follow the order of the table. The row for ClanChanges 3 has two null messages, so its
// entry ends up with two keys, closed_title and opened_title, both naming the same text.
MailConfig::MailConfig() {
  for (const LetterRow& row : kLetters) {
    // Filled while still mutable; the list holds it as a pointer to const, so callers of GetEntry
    // and Entries cannot alter the shared letter.
    auto entry = std::make_shared<MailEntry>();
    entry->Type = row.type;
    entry->Subtype = row.subtype;
    // Assigning a null pointer to a string is undefined behaviour, so the test is required;
    // skipping it leaves the optional empty.
    if (row.icon != nullptr) entry->IconID = row.icon;
    // Pairs each text key with its column of the row, so a single loop can apply the same null
    // rule to all four.
    const std::pair<std::string_view, const char*> keys[] = {{ClosedTitle, row.closedTitle},
                                                             {ClosedMessage, row.closedMessage},
                                                             {OpenTitle, row.openTitle},
                                                             {OpenMessage, row.openMessage}};
    for (const auto& [key, value] : keys) {
      // A missing text leaves no key at all, rather than an empty value, so readers have to look a
      // key up with find and be ready for its absence.
      if (value != nullptr) entry->LocalizationKeys.emplace(key, value);
    }
    // The victory letter is the one entry with a fifth key, so it is added here instead of giving
    // every row another column. It ends with five keys, the defeat letter with four.
    if (row.type == MailType::PVPMail && row.subtype == 1) {
      entry->LocalizationKeys.emplace(PVPReward, "MAIL_PVP_VICTORY_RECEIVED");
    }
    _mailEntries.push_back(std::move(entry));
  }
}

// A linear scan over a short list. The pairs in the table are all different, so their order does
// not affect the answer; a row added with a pair already present would be hidden behind the
// earlier one. The returned pointer shares ownership and keeps the letter alive independently of
// the config.
std::shared_ptr<const MailEntry> MailConfig::GetEntry(MailType mailType, int32_t mailSubtype) const {
  for (const auto& entry : _mailEntries) {
    if (entry->Type == mailType && entry->Subtype == mailSubtype) return entry;
  }
  // Both values must match exactly and subtype 0 is no wildcard: PVPMail with 0 gives null, as
  // does ClanChanges with 7.
  return nullptr;
}

}  // namespace orvik::config
