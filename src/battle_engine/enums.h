#pragma once
// The enumerations of the card battler: stats, card kinds, statuses, classes, races, ability kinds,
// effects, bonus conditions and bonus states.

#include <cstdint>

#include "battle_engine/enum_names.h"

namespace orvik::battle_engine {

// clang-format off

// Flags; single stats and the named combinations.
#define BATTLE_STAT_TYPE_(X, E)                                                               \
  X(E, None, 0) X(E, ATK, 1) X(E, WIS, 2) X(E, AGI, 4) X(E, DEF, 8) X(E, HP, 16) X(E, POW, 32) \
  X(E, Base, 63) X(E, ATK_BONUS, 64) X(E, BASE_ATK_BONUS, 128) X(E, MAG_ATK_BONUS, 256)       \
  X(E, PURE_ATK_BONUS, 512) X(E, QuasiAtkBonuses, 960) X(E, DEF_BONUS, 1024)                  \
  X(E, BASE_DEF_BONUS, 2048) X(E, MAG_DEF_BONUS, 4096) X(E, QuasiDefBonuses, 7168)            \
  X(E, DODGE_BONUS, 8192) X(E, BASE_DODGE_BONUS, 16384) X(E, MAG_DODGE_BONUS, 32768)          \
  X(E, QuasiDgeBonuses, 57344) X(E, Quasi, 65472) X(E, ALL, 65535)
BATTLE_ENUM(StatType, int32_t, BATTLE_STAT_TYPE_)

#define BATTLE_CARD_TYPE_(X, E)                                                           \
  X(E, Undefined, 0) X(E, Hero, 1) X(E, Unit, 2) X(E, Gun, 3) X(E, Tower, 4) X(E, Tree, 5)
BATTLE_ENUM(CardType, int32_t, BATTLE_CARD_TYPE_)

// Flags: the status of a card.
#define BATTLE_CARD_STATUS_MASK_(X, E)                                                       \
  X(E, None, 0) X(E, Vampire, 1) X(E, Defender, 2) X(E, Lazy, 4) X(E, HunterElf, 8)          \
  X(E, HunterUndead, 16) X(E, HunterHuman, 32) X(E, HunterGoblin, 64) X(E, HunterDragon, 128) \
  X(E, HunterDemon, 256) X(E, HunterConstruct, 512) X(E, Silent, 1024) X(E, Rage, 2048)      \
  X(E, GuildBreaker, 4096) X(E, BuffImmune, 8192) X(E, DebuffImmune, 16384)                  \
  X(E, DevourImmune, 32768) X(E, BurnImmune, 65536) X(E, Inconspicuous, 131072)              \
  X(E, Strong, 262144) X(E, DecayImmune, 524288) X(E, CorruptionImmune, 1048576)             \
  X(E, ShapeshiftImmune, 2097152) X(E, Hasty, 4194304) X(E, Strong3, 8388608)                \
  X(E, Strong5, 16777216) X(E, Strong10, 33554432) X(E, Hexproof, 3784704)                   \
  X(E, Infirmity, 2305843009213693952)
BATTLE_ENUM(CardStatusMask, int64_t, BATTLE_CARD_STATUS_MASK_)

#define BATTLE_KLASS_(X, E)                                                                      \
  X(E, Warrior, 10) X(E, Assasin, 20) X(E, Ranger, 30) X(E, Knight, 40) X(E, Blacksmith, 50)     \
  X(E, Bard, 60) X(E, Spider, 70) X(E, Thief, 80) X(E, Rogue, 90) X(E, Unicorn, 100)             \
  X(E, Mage, 110) X(E, Monk, 120) X(E, Dragon, 130) X(E, Sage, 140) X(E, Trooper, 150)           \
  X(E, Scout, 160) X(E, Hunter, 170) X(E, Wanderer, 180) X(E, Eater, 190) X(E, Mauler, 200)      \
  X(E, Reaper, 210) X(E, Whisper, 220) X(E, Defender, 230) X(E, SmallBoss, 240)                  \
  X(E, MediumBoss, 250) X(E, BigBoss, 260) X(E, Support, 270) X(E, Support2, 275)                \
  X(E, SupportDef, 280) X(E, Support3, 285) X(E, Champion, 290) X(E, Weapon, 300)                \
  X(E, Paladin, 310) X(E, Wizard, 320) X(E, Berserker, 330) X(E, Priest, 340) X(E, Mechanic, 350) \
  X(E, ShadowKnight, 360) X(E, Druid, 370) X(E, Jedi, 380) X(E, Sith, 100000)
BATTLE_ENUM(Klass, int32_t, BATTLE_KLASS_)

#define BATTLE_RACE_(X, E)                                                                       \
  X(E, Undead, 10) X(E, Human, 20) X(E, Goblin, 30) X(E, Gnoll, 40) X(E, Elf, 50) X(E, Dwarf, 60) \
  X(E, Insect, 70) X(E, Troll, 80) X(E, Beast, 90) X(E, Humanoid, 100) X(E, Golem, 110)          \
  X(E, Gigant, 120) X(E, Orc, 130) X(E, Ratman, 140) X(E, Creature, 150) X(E, Ape, 160)          \
  X(E, Spirit, 170) X(E, Treefolk, 180) X(E, Evil, 190) X(E, Construct, 200) X(E, Elemental, 210) \
  X(E, Dragon, 220) X(E, Ifrit, 230) X(E, Demon, 240) X(E, Dragonoid, 250) X(E, Avatar, 260)     \
  X(E, Vampire, 270) X(E, Angel, 280) X(E, God, 290) X(E, Cow, 300) X(E, Lion, 310)              \
  X(E, Rabbit, 320) X(E, Vedakhen, 330) X(E, Sphinx, 340) X(E, Aino, 350) X(E, Alien, 360)       \
  X(E, Titan, 370) X(E, Void, 380) X(E, Building, 390) X(E, Plant, 400) X(E, Chipmunk, 410)      \
  X(E, Beaver, 420)
BATTLE_ENUM(Race, int32_t, BATTLE_RACE_)

// Where the ability that produced a result came from.
#define BATTLE_ABILITY_SOURCE_(X, E)                                           \
  X(E, Unknown, 0) X(E, Config, 1) X(E, Extra, 2) X(E, Bonus, 3) X(E, Steal, 4)
BATTLE_ENUM(AbilitySource, int32_t, BATTLE_ABILITY_SOURCE_)

// What set an ability off.
#define BATTLE_ABILITY_TRIGGER_(X, E)                                               \
  X(E, None, 0) X(E, Active, 1) X(E, Reactive, 2) X(E, Opening, 3) X(E, Upondead, 4) \
  X(E, Entrance, 5) X(E, Effect, 6)
BATTLE_ENUM(AbilityTrigger, int32_t, BATTLE_ABILITY_TRIGGER_)

// The kind of an ability result of the battle log.
#define BATTLE_ABILITY_TYPE_(X, E)                                                                       \
  X(E, PhysicalAttack, 0) X(E, AtkAbsorbBonus, 101) X(E, AtkAllBonus, 102) X(E, AtkBonus, 103)           \
  X(E, AtkRaceBonus, 104) X(E, AtkforkBonus, 105) X(E, AtkBonusBomb, 106) X(E, AtkvampBonus, 107)        \
  X(E, AtkvampGrowBonus, 108) X(E, AtksilenceBonus, 109) X(E, AtkrageBonus, 110)                         \
  X(E, AtkBonusBombAlly, 111) X(E, AtkDispelBonus, 112) X(E, AtkFixedDamage, 113)                        \
  X(E, AtkeffectBonus, 114) X(E, Burn, 151) X(E, Devour, 152) X(E, Corruption, 153) X(E, Decay, 154)     \
  X(E, BuffAllStats, 201) X(E, BuffRaceHunter, 202) X(E, BuffRaceHunterMult, 203)                        \
  X(E, BuffRaceStats, 204) X(E, BuffClassHunter, 205) X(E, BuffClassStats, 206) X(E, BuffStats, 207)     \
  X(E, BuffSelfStats, 208) X(E, BuffAddStatSelf, 209) X(E, BuffRaceAlly, 210)                            \
  X(E, BuffStatsRelatively, 211) X(E, BuffTeamVersusRace, 231) X(E, BuffTeamRace, 232)                   \
  X(E, BuffTeamClass, 233) X(E, BuffAbilityChance, 251) X(E, BuffSelfAbilityChance, 252)                 \
  X(E, DebuffEnemy, 301) X(E, DebuffAllEnemy, 302) X(E, DebuffRaceEnemy, 303)                            \
  X(E, DebuffEnemyAbsorb, 304) X(E, DebuffEnemyRelatively, 305) X(E, DebuffAbilityChance, 351)           \
  X(E, DebuffSilence, 361) X(E, GlobalSilence, 362) X(E, BreakGuildpoints, 371) X(E, HealAll, 401)       \
  X(E, RecoveryRace, 402) X(E, Morph, 501) X(E, MorphEnemy, 502) X(E, MorphAlly, 503)                    \
  X(E, MorphCustom, 504) X(E, Rise, 521) X(E, RiseSelf, 522) X(E, Shapeshift, 531) X(E, Revive, 551)     \
  X(E, StealAbility, 561) X(E, Summon, 571) X(E, SummonDead, 572) X(E, SummonCopy, 573)                  \
  X(E, ChangeRace, 601) X(E, ChangeClass, 602) X(E, AddRace, 603) X(E, AddClass, 604)                    \
  X(E, AddClassToRace, 605) X(E, Sacrifice, 901) X(E, Defence, 902) X(E, ReflectDamage, 903)             \
  X(E, AddPassive, 904) X(E, Dispel, 905) X(E, SacrificeAllyStatus, 906) X(E, AddOtherPassive, 907)      \
  X(E, Curse, 908) X(E, Bless, 909) X(E, Enchant, 910) X(E, SpawnFromQueue, -101)                        \
  X(E, ReturnToQueue, -102) X(E, RunAway, -103) X(E, Spawn, -104) X(E, Empty, -901)                      \
  X(E, SelfPacked, -902) X(E, General, -903) X(E, TargetPacked, -904) X(E, Effect, -905)
BATTLE_ENUM(AbilityType, int32_t, BATTLE_ABILITY_TYPE_)

// A lasting effect on a card.
#define BATTLE_EFFECT_(X, E)                                                                    \
  X(E, None, 0) X(E, Poison, 10) X(E, Bleed, 20) X(E, Blind, 30) X(E, Burn, 40) X(E, Freeze, 50) \
  X(E, Stun, 60) X(E, Decay, 70) X(E, Sleep, 80) X(E, Stasis, 90) X(E, Heal, 100)
BATTLE_ENUM(Effect, int64_t, BATTLE_EFFECT_)

// The condition under which a deck bonus is granted.
#define BATTLE_BONUS_CONDITION_(X, E)                                             \
  X(E, False, 0) X(E, True, 1) X(E, Class, 11) X(E, Race, 21) X(E, RaceGlobal, 22) \
  X(E, Teamster, 31) X(E, Alliance, 41) X(E, Deck, 51) X(E, Any, 61) X(E, All, 62) \
  X(E, Effect, 71)
BATTLE_ENUM(BonusCondition, int32_t, BATTLE_BONUS_CONDITION_)

// Flags: the state of a deck bonus as the battle log reports it.
#define BATTLE_BONUS_STATE_(X, E)                                                    \
  X(E, None, 0) X(E, Upgraded, 1) X(E, Downgraded, 2) X(E, Added, 4) X(E, Removed, 8) \
  X(E, HasOldCards, 16) X(E, HasNewCards, 32)
BATTLE_ENUM(BonusState, int32_t, BATTLE_BONUS_STATE_)

// The kind of a battle-log record.
#define BATTLE_CONTENT_TYPE_(X, E)                                                     \
  X(E, RoundResult, 0) X(E, AttackResult, 1) X(E, BattleResult, 2) X(E, BonusResult, 3) \
  X(E, RoundSnapshot, 4) X(E, SimpleGroupResult, 5) X(E, AttackGroupResult, 6)
BATTLE_ENUM(ContentType, int32_t, BATTLE_CONTENT_TYPE_)

// How a hit ended for the struck card.
#define BATTLE_HIT_RESULT_TYPE_(X, E)                                                   \
  X(E, Damaged, 0) X(E, Dodged, 1) X(E, Protected, 2) X(E, Dropped, 3) X(E, Stronged, 4)
BATTLE_ENUM(HitResultType, int32_t, BATTLE_HIT_RESULT_TYPE_)

// clang-format on

template <typename E>
constexpr E FlagsOr(E a, E b) {
  return static_cast<E>(ToUnderlying(a) | ToUnderlying(b));
}
template <typename E>
constexpr bool HasAnyFlag(E value, E flags) {
  return (ToUnderlying(value) & ToUnderlying(flags)) != 0;
}

}  // namespace orvik::battle_engine
