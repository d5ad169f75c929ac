// The whole state of a battle between two rounds: every card with its wounds, buffs and lasting
// effects, the queues still waiting, the round and the generator. A realm battle stores it as one
// record and takes it up again at its next step.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "battle_engine/enums.h"
#include "generic/records/fields.h"
#include "local_server/battle/battle_input.h"

namespace orvik::local_server::battle {

// A lasting effect on a card: its kind, the rounds it still lasts, and what it takes each round.
struct LastingEffect {
  battle_engine::Effect effect = battle_engine::Effect::None;
  std::int32_t rounds = 0;
  std::int64_t damage = 0;

  ORVIK_FIELDS(LastingEffect, {"effect", &LastingEffect::effect}, {"rounds", &LastingEffect::rounds},
               {"damage", &LastingEffect::damage})
};

// One card on the field. Its stats are one card's of the stack; hit points are the whole stack's.
struct Fighter {
  std::int32_t pos = 0;
  std::int32_t side = 0;
  std::int32_t configId = 0;
  std::int64_t count = 1;
  std::int64_t unitHp = 0;
  std::int64_t hp = 0;
  std::int64_t attack = 0;
  std::int64_t wisdom = 0;
  std::int64_t agility = 0;
  std::int64_t defense = 0;
  std::int64_t power = 0;
  std::int32_t stars = 0;
  std::int32_t rarity = 0;
  std::int32_t gild = 0;
  std::int32_t valor = 0;
  // Statuses given during the battle, over those of the card's class and race.
  battle_engine::CardStatusMask status = battle_engine::CardStatusMask::None;
  std::vector<LastingEffect> effects;
  std::int32_t silenced = 0;
  // Rounds fought on the field (realm battles count them against the round limit).
  std::int32_t rounds = 0;
  std::string owner;
  std::string partyId;
  std::int32_t unitId = 0;
  std::int32_t cell = -1;
  // The round in which the card came onto the field; it first acts in the round after.
  std::int32_t entered = 0;
  // What the card came with beyond its kind, so that a card revived or queued again keeps it: its
  // blessing level, learned talent nodes and runes.
  std::int32_t cap = 0;
  std::vector<std::int32_t> talents;
  std::vector<std::int32_t> runes;
  // What its talents give it: quasi stats in percent, and with its runes the ability ids it fights
  // with beyond its kind's, in order.
  std::int32_t attackBonus = 0;
  std::int32_t defenseBonus = 0;
  std::int32_t dodgeBonus = 0;
  std::vector<std::int32_t> granted;

  bool Alive() const { return hp > 0; }

  ORVIK_FIELDS(Fighter, {"pos", &Fighter::pos}, {"side", &Fighter::side}, {"config_id", &Fighter::configId},
               {"count", &Fighter::count}, {"unit_hp", &Fighter::unitHp}, {"hp", &Fighter::hp},
               {"atk", &Fighter::attack}, {"wis", &Fighter::wisdom}, {"agi", &Fighter::agility},
               {"def", &Fighter::defense}, {"pow", &Fighter::power}, {"stars", &Fighter::stars},
               {"rarity", &Fighter::rarity}, {"gild", &Fighter::gild}, {"valor", &Fighter::valor},
               {"status", &Fighter::status}, {"effects", &Fighter::effects}, {"silenced", &Fighter::silenced},
               {"rounds", &Fighter::rounds}, {"owner", &Fighter::owner}, {"party_id", &Fighter::partyId},
               {"unit_id", &Fighter::unitId}, {"cell", &Fighter::cell}, {"entered", &Fighter::entered},
               {"cap", &Fighter::cap}, {"talents", &Fighter::talents}, {"runes", &Fighter::runes},
               {"atkb", &Fighter::attackBonus}, {"defb", &Fighter::defenseBonus},
               {"dgb", &Fighter::dodgeBonus}, {"granted", &Fighter::granted})
};

// A side's waiting units in order. Units leave its front and rejoin its back at every step of a
// realm battle, so it is a double-ended list: a long queue is never shifted. It is stored as a list.
using BattleQueue = std::deque<BattleCardInput>;
void ReadJsonValue(const generic::Json& json, BattleQueue& queue);
generic::Json ToJsonValue(const BattleQueue& queue);

struct SideState {
  std::int32_t slots = 0;
  // Slot by slot; a slot nobody ever filled is none, a fallen card stays with no hit points.
  std::vector<std::optional<Fighter>> cards;
  BattleQueue queue;
  // The alliance groups whose locked bonuses count for this side.
  std::vector<std::int32_t> unlocked;

  ORVIK_FIELDS(SideState, {"slots", &SideState::slots}, {"cards", &SideState::cards},
               {"queue", &SideState::queue}, {"unlocked", &SideState::unlocked})
};

struct BattleState {
  BattleMode mode = BattleMode::Match;
  // Rounds fought; 0 before the opening.
  std::int32_t round = 0;
  std::int32_t roundLimit = 20;
  std::uint64_t random = 0;
  // Boss battles: what is left of the defender's shared pool.
  std::int64_t bossPool = 0;
  std::int64_t bossPoolStart = 0;
  std::int32_t boardWidth = 8;
  bool finished = false;
  battle_engine::ArenaWinner winner = battle_engine::ArenaWinner::None;
  std::vector<SideState> sides;
  // Realm units whose owners called them back; they run away at the next step.
  std::vector<std::int32_t> recalled;

  ORVIK_FIELDS(BattleState, {"mode", &BattleState::mode}, {"round", &BattleState::round},
               {"round_limit", &BattleState::roundLimit}, {"random", &BattleState::random},
               {"boss_pool", &BattleState::bossPool}, {"boss_pool_start", &BattleState::bossPoolStart},
               {"board_width", &BattleState::boardWidth}, {"finished", &BattleState::finished},
               {"winner", &BattleState::winner}, {"sides", &BattleState::sides},
               {"recalled", &BattleState::recalled})
};

}  // namespace orvik::local_server::battle
