/*
 * Holds the texts that name analytics events, their parameters, one-time milestones and counted
 * statistics events; nothing here sends them. An event name and a JSON object keyed by the
 * parameter names have the form that analytics::TrackEvent takes, next to a tracker mask. Only the
 * quoted text leaves the program: renaming a constant changes nothing outside, while changing its
 * text makes it a different event to the receiving service. The texts are static, so a pointer to
 * one stays valid for the whole run, but two names must be compared as strings, not as pointers.
 */
#pragma once

// The names of analytics events and their parameters, as the analytics services receive them.
namespace orvik::model::client_consts::fb_keys {

// Analytics event names.
namespace evt {
inline constexpr const char* RatePopupShown = "rate_popup_shown";
inline constexpr const char* RatePopupAgreed = "rate_popup_agreed";
inline constexpr const char* RatePopupCancelled = "rate_popup_cancelled";
inline constexpr const char* LvlUp = "level_up";
// Has the nb_ prefix of the counted events in stat_event_names, yet is grouped with the analytics
// events.
inline constexpr const char* KhadurCaveCompleted = "nb_khadur_passed";
// The eight names from here to view_item_list, like level_up above, are spelled as Firebase
// Analytics predefines them; with another spelling Firebase would take them for custom events.
inline constexpr const char* JoinGroup = "join_group";
inline constexpr const char* EarnVirtualCurrency = "earn_virtual_currency";
inline constexpr const char* SpendVirtualCurrency = "spend_virtual_currency";
inline constexpr const char* PostScore = "post_score";
inline constexpr const char* TutorialBegin = "tutorial_begin";
inline constexpr const char* UnlockAchievement = "unlock_achievement";
inline constexpr const char* ViewItem = "view_item";
inline constexpr const char* ViewItemList = "view_item_list";
inline constexpr const char* CreateGroup = "create_group";
inline constexpr const char* LeftGroup = "left_group";
inline constexpr const char* BossShare = "boss_share";
inline constexpr const char* AchievementProgress = "achievement_progress";
inline constexpr const char* ArtifactReset = "artifact_reset";
inline constexpr const char* ArtifactUpgrade = "artifact_upgrade";
// The text shares no word with "dark", so look for maingame_ritual in reports. The DarkRitual
// milestones below add a count to this same stem, as in maingame_ritual_5.
inline constexpr const char* DarkRitual = "maingame_ritual";
inline constexpr const char* BattlerLeagueAtk = "battler_league_atk";
inline constexpr const char* BattlerSiegeAtk = "battler_siege_atk";
inline constexpr const char* HeroActivated = "hero_activated";
inline constexpr const char* HeroRecycled = "hero_recycle";
inline constexpr const char* BtnClick = "btn_click";
inline constexpr const char* Chat = "chat";
inline constexpr const char* ClanArenaStart = "clan_arena_start";
inline constexpr const char* ClanArenaEnd = "clan_arena_end";
inline constexpr const char* ClanArenaChest = "clan_arena_chest";
inline constexpr const char* ClanArenaSpendItems = "clan_arena_spend_items";
inline constexpr const char* ClanArenaChestCooldown = "clan_arena_chest_cooldown";
inline constexpr const char* DailyTaskComplete = "daily_task_complete";
inline constexpr const char* DailyTaskGrab = "daily_task_grab";
// Goes out as a reset, not a cooldown, unlike ClanArenaChestCooldown, whose text does say
// cooldown.
inline constexpr const char* DailyTaskCooldown = "daily_task_reset";
inline constexpr const char* DailyBossAttack = "daily_boss_attack";
inline constexpr const char* LootCollected = "loot_add";
inline constexpr const char* ClanScienceUpgrade = "clan_science_upgrade";
}  // namespace evt

// Analytics parameter names.
namespace param {
// The names from here to success are also Firebase's predefined parameter names, so their spelling
// matters in the same way; those after it are the game's own.
inline constexpr const char* AchievementId = "achievement_id";
inline constexpr const char* Character = "character";
inline constexpr const char* Currency = "currency";
inline constexpr const char* GroupId = "group_id";
inline constexpr const char* ItemCategory = "item_category";
inline constexpr const char* ItemId = "item_id";
inline constexpr const char* ItemList = "item_list";
inline constexpr const char* ItemName = "item_name";
inline constexpr const char* Level = "level";
inline constexpr const char* LevelName = "level_name";
inline constexpr const char* Price = "price";
inline constexpr const char* Quantity = "quantity";
inline constexpr const char* Score = "score";
inline constexpr const char* Value = "value";
inline constexpr const char* VirtualCurrencyName = "virtual_currency_name";
inline constexpr const char* Success = "success";
inline constexpr const char* HeroId = "hero_id";
inline constexpr const char* Name = "name";
inline constexpr const char* Result = "result";
inline constexpr const char* Type = "type";
inline constexpr const char* RateLocation = "rate_location";
inline constexpr const char* RatePopup = "rate_popup";
}  // namespace param

// One-time milestones, each reported once per player.
namespace single_evt_names {
inline constexpr const char* BankFirstOpen = "bank_first_open";
// The text does not say "first", so nothing in the name shows a reader of the reports that this is
// a one-time milestone.
inline constexpr const char* BankFirstSwitchTab = "bank_switch_tab";
inline constexpr const char* BankFirstInappLooked = "bank_looked_inapp";
inline constexpr const char* BankFirstPremiumHeroLooked = "bank_looked_premhero";
inline constexpr const char* BankWhisperPremiumHeroLooked = "bank_looked_premhero_wisp";
// Separate from evt::JoinGroup: this milestone is clan_join, the ordinary event join_group.
inline constexpr const char* FirstClanJoined = "clan_join";
inline constexpr const char* FirstClanCreated = "clan_create";
inline constexpr const char* FirstArenaBattle = "clan_arena_battle";
inline constexpr const char* FirstScienceUp = "clan_science_up";
// The level is part of the fixed text and is not computed, so a new threshold needs its own
// constant. Match these names whole: maingame_level_1 is also the beginning of maingame_level_150
// and maingame_level_1500.
inline constexpr const char* Lvl1Pass = "maingame_level_1";
inline constexpr const char* Lvl5Pass = "maingame_level_5";
inline constexpr const char* Lvl25Pass = "maingame_level_25";
inline constexpr const char* Lvl80Pass = "maingame_level_80";
inline constexpr const char* Lvl150Pass = "maingame_level_150";
inline constexpr const char* Lvl400Pass = "maingame_level_400";
inline constexpr const char* Lvl1500Pass = "maingame_level_1500";
inline constexpr const char* Lvl4000Pass = "maingame_level_4000";
inline constexpr const char* LeageBattle1 = "battler_leage_battle_1";
inline constexpr const char* LeageBattle100 = "battler_leage_battle_100";
inline constexpr const char* Siege1 = "battler_siege_battle_1";
inline constexpr const char* Siege100 = "battler_siege_battle_100";
inline constexpr const char* DarkRitual1 = "maingame_ritual_1";
inline constexpr const char* DarkRitual5 = "maingame_ritual_5";
inline constexpr const char* DarkRitual25 = "maingame_ritual_25";
inline constexpr const char* DarkRitual100 = "maingame_ritual_100";
inline constexpr const char* FirstMythicHero = "maingame_hero_mythic";
inline constexpr const char* FirstGalacticHero = "maingame_hero_galactic";
inline constexpr const char* FirstPayment = "payment_first_time";
// The same care applies to the totals: payment_spend_100 is the beginning of payment_spend_1000.
inline constexpr const char* TotalPayment25 = "payment_spend_25";
inline constexpr const char* TotalPayment100 = "payment_spend_100";
inline constexpr const char* TotalPayment1000 = "payment_spend_1000";
inline constexpr const char* TotalPayment2500 = "payment_spend_2500";
inline constexpr const char* TotalSpentBottles100 = "bottles_spend_100";
inline constexpr const char* TotalSpentBottles1000 = "bottles_spend_1000";
inline constexpr const char* TotalSpentBottles5000 = "bottles_spend_5000";
// These three extend the text of FirstPayment, so a filter on the prefix payment_first_time finds
// all four names.
inline constexpr const char* FirstPaymentTop = "payment_first_time_top";
inline constexpr const char* FirstPaymentCommon = "payment_first_time_common";
inline constexpr const char* FirstPaymentLow = "payment_first_time_low";
}  // namespace single_evt_names

}  // namespace orvik::model::client_consts::fb_keys

namespace orvik::model::client_consts::stat_event_names {

// Counted events of the statistics service.
inline constexpr const char* NbFirstDarkRitual = "nb_1_dark_ritual";
// A different text from single_evt_names::FirstPayment, so the two are counted as separate events.
inline constexpr const char* NbFirstPurchase = "nb_first_purchase";
inline constexpr const char* NbGameStarted = "nb_game_started";
// The matching start, tutorial_begin, is in fb_keys::evt.
inline constexpr const char* TutorialCompleted = "tutorial_complete";

}  // namespace orvik::model::client_consts::stat_event_names
