// The game's enumerations shared by configs, profiles, controllers and screens, each with its name
// table. Cells name them by number or by member name, as each table says.
#pragma once

#include <cstdint>

#include "generic/enums/enums.h"

namespace orvik::config {

// The numbers are written out because they carry meaning outside this list.
// AchievementTypeExtensions::ToType takes a type from a statistic id's hundreds, so 2105 means
// HeroCount (21), and renumbering a member would move its statistics to another type. The range
// tests in enum_rules.cpp also work on these numbers. A new member at 31 would be neither defined
// nor single until those ranges grow, and one put into the gap from 15 to 19 would likewise fail
// both. The same care applies to the enumerations below: cells may hold either the number or the
// member name, so changing either alters what existing tables mean.
ORVIK_ENUM(AchievementType, int32_t, Undefined = 0, GoldEarned = 1, GoldEarnedTotal = 2, MaxLevel = 3,
           DPS = 4, ClicksCount = 5, ClicksPerSecondCount = 6, CritsPerSecondCount = 7, AscensionsCount = 8,
           BossesKilled = 9, MobsKilled = 10, HeroLevelsBought = 11, HeroMaxLevel = 12, PVPBattlesWon = 13,
           HeroActivated = 14, HeroSet = 20, HeroCount = 21, HeroValor = 22, HeroStars = 23, BossJoin = 24,
           BossMvp = 25, LootRanks = 26, CraftItems = 27, CraftRecipes = 28, DraftScore = 29, Online = 30)
ORVIK_ENUM(AchievementRewardType, int32_t, Undefined = 0, DPSMultiplier = 1, ClickDamageAdditive = 3)
ORVIK_ENUM(BadgeType, int32_t, None = 0, String = 1, Bottles = 2, Souls = 3, Limited = 4)
ORVIK_ENUM(BankItemType, int32_t, Undefined = 0, AdsOff = 2, TimeWarp = 3, SoulsTransfer = 5,
           CooldownsReset = 6, VIP = 7, GoldPack = 11, Packs = 13, NovicePack = 15, ScienceButtonRefresh = 16,
           SpecialOffer = 20)
ORVIK_ENUM(ChatType, int32_t, Current = -1, Common = 0, Clan = 1, Local = 2, ClanLeaders = 3)
ORVIK_ENUM(HeroAbilityType, int32_t, Undefined = 0, SelfStatIncrease = 1, TotalDPSIncrease = 2,
           DPSToDPCConversion = 3, CritChanceIncrease = 4, CritMultiplierIncrease = 5, GoldIncrease = 6,
           ActiveAbility = 7, ChangeElement = 8, SelfStatPerLevel = 9, SoulsIncrease = 10,
           SelfStatPerTime = 11, TotalDPSPerTime = 12, SciencePointsIncrease = 13,
           InfluencePointsIncrease = 14, CompetitionPointsFactorIncrease = 15, DailyBonus = 16,
           SiegePointsIncrease = 17, RoyalHuntPointsIncrease = 18, PerfectMiner = 19, PerfectRecruiter = 20,
           PerfectAlchemist = 21, PerfectHunter = 22, LabyrinthPointsIncrease = 30, Empty = 100)
ORVIK_ENUM(LocaleTag, int32_t, None = 0, BattlerAbilParam1 = 257, BattlerAbilParam2 = 258,
           BattlerAbilParam3 = 259, BattlerAbilParam4 = 260, BattlerAbilSource = 261, BattlerAbilEffect = 262,
           BattlerAbilId = 263)
ORVIK_ENUM(TagScope, int32_t, BattlerAbils = 256)
ORVIK_ENUM(LootPackChance, int32_t, Undefined = 0, Extremely = 1, Rare = 2, Common = 3, Guaranteed = 10000)
ORVIK_ENUM(OfferType, int32_t, Undefined = 0, BankItem = 1, DpsBonus = 2, GoldBonus = 3,
           MultiplyOfflineGold = 4, TimeWarp = 30, CooldownsReset = 60, GoldPack = 110)
ORVIK_ENUM(PlayerFlag, int32_t, None = 0, Npc = 1, Demo = 4, Deleted = 777)
ORVIK_ENUM(QuestGroup, int32_t, Special = 0, DailyBase = 1, DailyGame = 2, DailyClan = 3, Newbie = 4)
ORVIK_ENUM(QuestType, int32_t, Undefined = 0, KillMonsters = 1, KillBosses = 2, DoTaps = 5, DoCrits = 6,
           UseClickerSkill = 7, ResetClickerSkills = 8, UpgradeHero = 10, UpgradeHeroes = 11, TakeHero = 12,
           UpgradeHeroGreenStars = 13, ActivateHero = 14, DoPvpBattle = 20, DoArenaBattle = 21,
           WinPvpBattle = 22, OpenArenaChest = 23, KillDailyBoss = 30, PerformTimeWarp = 31,
           PerformDarkRitual = 32, PerformLightRitual = 33, UseAltar = 34, PurchasePackForBottles = 40,
           PurchasePackForShards = 41, UpgradeScience = 50, CollectSciencePoints = 51,
           CollectInfluencePoints = 52, DoLeagueBattle = 60, DoSiegeBattle = 61, CraftItems = 70,
           CompleteCave = 80, JoinClan = 91, LearnRecipe = 92, CompleteDailies = 100)
ORVIK_ENUM(RateGameLocation, int32_t, Undefined = 0, AfterDailyBoss = 1, AfterPVP = 2, AfterLvl50 = 3,
           AfterHeroActivation = 4)
ORVIK_ENUM(RealmEntityType, int32_t, Undefined = 0, ClanMine = 1, DarkCastle = 2, Lair = 4, All = 7)
ORVIK_ENUM(MissionCompletionState, int32_t, Unknown = 0, Idle = 1, InProgress = 2, Finished = 3)
ORVIK_ENUM(TitleAlignment, int32_t, Neutral = 0, Good = 1, Bad = 2)
ORVIK_ENUM(TitleEffect, int32_t, None = 0, Sieges = 1, Events = 2, Special = 3)
ORVIK_ENUM(WorldMapEventType, int32_t, Unknown = 0, Tutorial = 1, PVP = 2, Test = 3, WithEvents = 4, Boss = 5,
           Gold = 6, Bottles = 7, Mission = 8, TinyGame = 9, Infinity = 10)

// The kinds of loot; a loot item's type cell holds the number.
ORVIK_ENUM(LootType, int32_t, None = -1, Gold = 0, Bottle = 1, Soul = 2, GreenShard = 3, GildPoint = 4,
           Heart = 5, Cash = 6, Advertisement = 7, Expendable = 8, Artifact = 9, HeroShard = 11, Hero = 12,
           GildPointHidden = 13, RarityPointHidden = 14, Trash = 15, PlayerReward = 16, Unit = 17,
           QuennelCurrency = 18, VoidShard = 19, ClanReward = 20, Chest = 21, Rune = 22, InactiveSoul = 23,
           SiegeGun = 24, SiegeBossSummon = 25, Tower = 26, InappTicket = 27, Doubloon = 28, Tomato = 77,
           LeveledGold = 111, RoyalHuntBossSummon = 125, LabyrinthBossSummon = 225)

// The clicker's stats and damage elements.
ORVIK_ENUM(StatType, int32_t, Unknown = 0, ClickDamage = 1, DPS = 2, CritChance = 3, CritMultiplier = 4,
           GoldMultiplier = 5, HeroSoulsMultiplier = 6, PVPMultiplier = 7, PVPDamage = 8, PVPHealth = 9,
           PVPDodge = 10, PVPArmor = 11, SciencePointsMultiplier = 12, InfluencePointsMultiplier = 13,
           HeroHeartsMultiplier = 14, CompetitionPointsMultiplier = 15, UnitsCountBonus = 21)
ORVIK_ENUM(Element, int32_t, Unknown = 0, Neutral = 1, Fire = 2, Ice = 3)

// Enumerations that table cells name.
ORVIK_ENUM(HeroType, int32_t, Unknown = 0, DPS = 1, ClickDamage = 2, NPC = 3)
ORVIK_ENUM(RecipeFilter, int32_t, None = 0, Bottles = 1, Loot = 2, PvP = 3, Heroes = 4, Equip = 5,
           MythicEquip = 6, Runes = 7, Units = 8)
ORVIK_ENUM(MarketplaceLootType, int32_t, None = 0, Currency = 1, Loot = 2, Chest = 3, Shard = 4, Equip = 5,
           Summons = 6, Units = 7, Rune = 8)
ORVIK_ENUM(PlayerType, int32_t, Base = 0, NonPayer1 = 1, NonPayer2 = 2, NonPayer3 = 3, Minnow = 4,
           Dolphin = 5, Whale = 6, KillerWhale = 7)
ORVIK_ENUM(LairType, int32_t, None = 0, Goblins = 1, Humans = 2, Elves = 3, Undead = 4)
ORVIK_ENUM(ScienceEffectType, int32_t, Undefined = 0, DPSMultiplier = 1, UnlockScienceTree = 2,
           CritChanceMultiplier = 3, CritDamageMultiplier = 4, BossHPDecreaseMultiplier = 5,
           BossTimeIncrease = 6, SoulsIncomeMultiplier = 7, SoulBossChanceMultiplier = 8,
           GoldIncomeMultiplier = 9, PVPHealthMultiplier = 10, PVPClickDamageMultiplier = 11,
           TournamentsEnabled = 12, PVPAttacksDisabled = 13, SciencePointsIncomeMultiplier = 14,
           ClanPlayersLimitIncrease = 15, PVPHeroSurviveChance = 16, HeroReviveTimeDecrease = 17,
           LairSiegeBonus = 18, RoyalHuntUnlock = 19, LairSiegeIncreaseRoundsCount = 20, UnitsCountBonus = 21)
ORVIK_ENUM(RatingStatType, int32_t, Undefined = 0, CompletedLevels = 1, ScienceAndInfluence = 2)
ORVIK_ENUM(PVPItemBonusType, int32_t, Undefined = 0, ClickDamageMultiplier = 1, PVPHealthMultiplier = 2,
           PVPMultiplier = 3, Armor = 4, Dodge = 5)
ORVIK_ENUM(PVPItemAbilityBonusType, int32_t, Undefined = 0, ClickDamageMultiplier = 1,
           PVPHealthMultiplier = 2, PVPMultiplier = 3, Armor = 4, Dodge = 5, ActiveRegeneration = 6,
           ActiveFullArmor = 7, ActiveFullDodge = 8)
ORVIK_ENUM(PVPExpendableType, int32_t, Undefined = 0, DPCMultiplier = 1, Bomb = 2, Autocast = 3,
           Antiskill = 4, AddTime = 5, Peace = 6)
ORVIK_ENUM(SteamAchievementType, int32_t, Undefined = 0, Once = 1, Progress = 2, Percent = 3)

}  // namespace orvik::config
