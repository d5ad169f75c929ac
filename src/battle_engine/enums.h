/*
 * Fixes the numbers and names that the battle engine stores, compares and logs, and adds two
 * helpers for the flag enumerations. CardConfig writes the card kind and the status masks as
 * numbers but class and race by member name, so both the values and the spelling here are part of
 * the data format. The class and race sets also refuse a value that has no name in these tables.
 * Flag members take one bit each, apart from named combinations such as Base = 63, the sum of ATK
 * to POW. CardStatusMask needs 64 bits because Infirmity is bit 61.
 */
#pragma once
// The enumerations of the card battler: stats, card kinds, statuses, classes, races, ability kinds,
// effects, bonus conditions and bonus states.

#include <cstdint>

#include "battle_engine/enum_names.h"
#include "generic/enums/enums.h"

namespace orvik::battle_engine {

// Flags; single stats and the named combinations.
ORVIK_ENUM(StatType, int32_t, None = 0, ATK = 1, WIS = 2, AGI = 4, DEF = 8, HP = 16, POW = 32, Base = 63,
           ATK_BONUS = 64, BASE_ATK_BONUS = 128, MAG_ATK_BONUS = 256, PURE_ATK_BONUS = 512,
           QuasiAtkBonuses = 960, DEF_BONUS = 1024, BASE_DEF_BONUS = 2048, MAG_DEF_BONUS = 4096,
           QuasiDefBonuses = 7168, DODGE_BONUS = 8192, BASE_DODGE_BONUS = 16384, MAG_DODGE_BONUS = 32768,
           QuasiDgeBonuses = 57344, Quasi = 65472, ALL = 65535)

ORVIK_ENUM(CardType, int32_t, Undefined = 0, Hero = 1, Unit = 2, Gun = 3, Tower = 4, Tree = 5)

// Flags: the status of a card.
ORVIK_ENUM(CardStatusMask, int64_t, None = 0, Vampire = 1, Defender = 2, Lazy = 4, HunterElf = 8,
           HunterUndead = 16, HunterHuman = 32, HunterGoblin = 64, HunterDragon = 128, HunterDemon = 256,
           HunterConstruct = 512, Silent = 1024, Rage = 2048, GuildBreaker = 4096, BuffImmune = 8192,
           DebuffImmune = 16384, DevourImmune = 32768, BurnImmune = 65536, Inconspicuous = 131072,
           Strong = 262144, DecayImmune = 524288, CorruptionImmune = 1048576, ShapeshiftImmune = 2097152,
           Hasty = 4194304, Strong3 = 8388608, Strong5 = 16777216, Strong10 = 33554432, Hexproof = 3784704,
           Infirmity = 2305843009213693952)

ORVIK_ENUM(Klass, int32_t, Warrior = 10, Assasin = 20, Ranger = 30, Knight = 40, Blacksmith = 50, Bard = 60,
           Spider = 70, Thief = 80, Rogue = 90, Unicorn = 100, Mage = 110, Monk = 120, Dragon = 130,
           Sage = 140, Trooper = 150, Scout = 160, Hunter = 170, Wanderer = 180, Eater = 190, Mauler = 200,
           Reaper = 210, Whisper = 220, Defender = 230, SmallBoss = 240, MediumBoss = 250, BigBoss = 260,
           Support = 270, Support2 = 275, SupportDef = 280, Support3 = 285, Champion = 290, Weapon = 300,
           Paladin = 310, Wizard = 320, Berserker = 330, Priest = 340, Mechanic = 350, ShadowKnight = 360,
           Druid = 370, Jedi = 380, Sith = 100000)

ORVIK_ENUM(Race, int32_t, Undead = 10, Human = 20, Goblin = 30, Gnoll = 40, Elf = 50, Dwarf = 60, Insect = 70,
           Troll = 80, Beast = 90, Humanoid = 100, Golem = 110, Gigant = 120, Orc = 130, Ratman = 140,
           Creature = 150, Ape = 160, Spirit = 170, Treefolk = 180, Evil = 190, Construct = 200,
           Elemental = 210, Dragon = 220, Ifrit = 230, Demon = 240, Dragonoid = 250, Avatar = 260,
           Vampire = 270, Angel = 280, God = 290, Cow = 300, Lion = 310, Rabbit = 320, Vedakhen = 330,
           Sphinx = 340, Aino = 350, Alien = 360, Titan = 370, Void = 380, Building = 390, Plant = 400,
           Chipmunk = 410, Beaver = 420)

// Where the ability that produced a result came from.
ORVIK_ENUM(AbilitySource, int32_t, Unknown = 0, Config = 1, Extra = 2, Bonus = 3, Steal = 4)

// What set an ability off.
ORVIK_ENUM(AbilityTrigger, int32_t, None = 0, Active = 1, Reactive = 2, Opening = 3, Upondead = 4,
           Entrance = 5, Effect = 6)

// The kind of an ability result of the battle log.
ORVIK_ENUM(AbilityType, int32_t, PhysicalAttack = 0, AtkAbsorbBonus = 101, AtkAllBonus = 102, AtkBonus = 103,
           AtkRaceBonus = 104, AtkforkBonus = 105, AtkBonusBomb = 106, AtkvampBonus = 107,
           AtkvampGrowBonus = 108, AtksilenceBonus = 109, AtkrageBonus = 110, AtkBonusBombAlly = 111,
           AtkDispelBonus = 112, AtkFixedDamage = 113, AtkeffectBonus = 114, Burn = 151, Devour = 152,
           Corruption = 153, Decay = 154, BuffAllStats = 201, BuffRaceHunter = 202, BuffRaceHunterMult = 203,
           BuffRaceStats = 204, BuffClassHunter = 205, BuffClassStats = 206, BuffStats = 207,
           BuffSelfStats = 208, BuffAddStatSelf = 209, BuffRaceAlly = 210, BuffStatsRelatively = 211,
           BuffTeamVersusRace = 231, BuffTeamRace = 232, BuffTeamClass = 233, BuffAbilityChance = 251,
           BuffSelfAbilityChance = 252, DebuffEnemy = 301, DebuffAllEnemy = 302, DebuffRaceEnemy = 303,
           DebuffEnemyAbsorb = 304, DebuffEnemyRelatively = 305, DebuffAbilityChance = 351,
           DebuffSilence = 361, GlobalSilence = 362, BreakGuildpoints = 371, HealAll = 401,
           RecoveryRace = 402, Morph = 501, MorphEnemy = 502, MorphAlly = 503, MorphCustom = 504, Rise = 521,
           RiseSelf = 522, Shapeshift = 531, Revive = 551, StealAbility = 561, Summon = 571, SummonDead = 572,
           SummonCopy = 573, ChangeRace = 601, ChangeClass = 602, AddRace = 603, AddClass = 604,
           AddClassToRace = 605, Sacrifice = 901, Defence = 902, ReflectDamage = 903, AddPassive = 904,
           Dispel = 905, SacrificeAllyStatus = 906, AddOtherPassive = 907, Curse = 908, Bless = 909,
           Enchant = 910, SpawnFromQueue = -101, ReturnToQueue = -102, RunAway = -103, Spawn = -104,
           Empty = -901, SelfPacked = -902, General = -903, TargetPacked = -904, Effect = -905)

// A lasting effect on a card.
ORVIK_ENUM(Effect, int64_t, None = 0, Poison = 10, Bleed = 20, Blind = 30, Burn = 40, Freeze = 50, Stun = 60,
           Decay = 70, Sleep = 80, Stasis = 90, Heal = 100)

// The condition under which a deck bonus is granted.
ORVIK_ENUM(BonusCondition, int32_t, False = 0, True = 1, Class = 11, Race = 21, RaceGlobal = 22,
           Teamster = 31, Alliance = 41, Deck = 51, Any = 61, All = 62, Effect = 71)

// Flags: the state of a deck bonus as the battle log reports it.
ORVIK_ENUM(BonusState, int32_t, None = 0, Upgraded = 1, Downgraded = 2, Added = 4, Removed = 8,
           HasOldCards = 16, HasNewCards = 32)

// The kind of a battle-log record.
ORVIK_ENUM(ContentType, int32_t, RoundResult = 0, AttackResult = 1, BattleResult = 2, BonusResult = 3,
           RoundSnapshot = 4, SimpleGroupResult = 5, AttackGroupResult = 6)

// Which side won a battle.
ORVIK_ENUM(ArenaWinner, int32_t, None = 0, Attacker = 1, Defender = 2)

// How a hit ended for the struck card.
ORVIK_ENUM(HitResultType, int32_t, Damaged = 0, Dodged = 1, Protected = 2, Dropped = 3, Stronged = 4)

template <typename E>
constexpr E FlagsOr(E a, E b) {
  // A bitwise OR counts a bit present on both sides once: Rage with Rage stays 2048, where adding
  // would give 4096, which is GuildBreaker. The result need not be a declared member. Vampire with
  // Rage gives 2049, for which NameOf finds no name and NameOrNumber falls back to the number.
  // CardConfig::StatusMask relies on this to merge the base and special masks, and None on one
  // side leaves the other unchanged.
  return static_cast<E>(ToUnderlying(a) | ToUnderlying(b));
}
// One shared bit is enough, so a true result does not mean that all bits of `flags` are set; None
// on either side gives false. The template accepts enumerations that are not flags too, but the
// answer means nothing there: CardType Unit (2) and Gun (3) share a bit although they are
// different kinds.
template <typename E>
constexpr bool HasAnyFlag(E value, E flags) {
  // Hexproof (3784704) combines DebuffImmune, DevourImmune, BurnImmune, DecayImmune,
  // CorruptionImmune and ShapeshiftImmune, so a card with BurnImmune alone already matches it.
  // BuffImmune is not among those bits and gives false. To ask for the whole combination, compare
  // the masked value with `flags` instead of with 0. The parentheses around the AND are required,
  // because != binds tighter than & in C++.
  return (ToUnderlying(value) & ToUnderlying(flags)) != 0;
}

}  // namespace orvik::battle_engine
