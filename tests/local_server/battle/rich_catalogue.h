/*
 * Fills a catalogue with abilities first and then with the cards that carry them by id, and builds
 * card inputs for battles fought from it. Each ability here is carried by at least one of the
 * cards 11 to 18, so a lineup drawn from them can bring any of it into a fight. A new ability also
 * needs its id in some card's list, or no battle reaches it.
 */
#pragma once
// A catalogue with every fought ability type on some card, for the golden logs and benchmarks.

#include "local_server/battle/battle_fixture.h"

namespace orvik::local_server::battle::testing {

inline void FillRich(Catalogue& c) {
  using T = AbilityType;
  using G = AbilityTrigger;
  c.Ability(103, T::AtkBonus, G::Active, 0.35, "30");
  c.Ability(102, T::AtkAllBonus, G::Active, 0.25, "60");
  c.Ability(106, T::AtkBonusBomb, G::Active, 0.25, "20");
  c.Ability(107, T::AtkvampBonus, G::Active, 0.3, "10", "50");
  c.Ability(114, T::AtkeffectBonus, G::Active, 0.3, "0", "40", "3");
  c.Ability(151, T::Burn, G::Active, 0.3, "50");
  c.Ability(361, T::DebuffSilence, G::Active, 0.25, "2");
  c.Ability(904, T::AddPassive, G::Opening, 1, "Defender");
  c.Ability(371, T::BreakGuildpoints, G::Active, 0.3);
  c.Ability(207, T::BuffStats, G::Opening, 1, "15", "ATK");
  c.Ability(208, T::BuffSelfStats, G::Reactive, 0.4, "10", "ATK");
  c.Ability(301, T::DebuffEnemy, G::Active, 0.25, "20", "ATK");
  c.Ability(401, T::HealAll, G::Active, 0.35, "60");
  c.Ability(551, T::Revive, G::Active, 0.3);
  // The arguments "21", "22" and "23" of Rise, Summon and Morph match the ids of the Unit cards
  // below, so such a card and its ability must be renumbered together.
  c.Ability(521, T::Rise, G::Upondead, 0.5, "21");
  c.Ability(571, T::Summon, G::Opening, 1, "22", "2");
  c.Ability(501, T::Morph, G::Active, 0.15, "23");
  c.Ability(901, T::Sacrifice, G::Active, 0.5, "40");
  c.Ability(902, T::Defence, G::Reactive, 0.4, "40");
  c.Card(11, {.hp = 900, .atk = 60, .def = 30, .agi = 20}, 10, {103, 208});
  c.Card(12, {.hp = 800, .atk = 55, .def = 20, .agi = 40}, 30, {102, 114});
  c.Card(13, {.hp = 1700, .atk = 35, .def = 55, .agi = 12}, 40, {902, 904});
  c.Card(14, {.hp = 780, .atk = 20, .def = 15, .agi = 28, .wis = 85}, 110, {151, 361, 106});
  c.Card(15, {.hp = 1000, .atk = 20, .def = 25, .agi = 15, .wis = 70}, 110, {401, 551, 207});
  c.Card(16, {.hp = 1100, .atk = 55, .def = 30, .agi = 16}, 10, {521, 107, 301});
  c.Card(17, {.hp = 1000, .atk = 55, .def = 20, .agi = 30}, 10, {571, 371, 501});
  c.Card(18, {.hp = 800, .atk = 70, .def = 10, .agi = 45}, 30, {901, 107});
  c.Card(21, {.hp = 300, .atk = 20, .def = 10, .agi = 10}, 10, {}, battle_engine::CardType::Unit);
  c.Card(22, {.hp = 250, .atk = 25, .def = 5, .agi = 30}, 30, {}, battle_engine::CardType::Unit);
  c.Card(23, {.hp = 700, .atk = 45, .def = 20, .agi = 12}, 10, {}, battle_engine::CardType::Unit);
  c.Card(31, {.hp = 30000, .atk = 130, .def = 45, .agi = 10}, 10, {102, 103});
}

// Valor is fixed at 1, which raises hit points by a fifth: Strong(21, 0, 0, 10) gives ten cards of
// 300 * 1.2 = 360, 3600 together. Owner, unit id and party keep their defaults.
inline BattleCardInput Strong(std::int32_t id, std::int32_t stars, std::int32_t gild,
                              std::int64_t count = 1) {
  return BattleCardInput{.configId = id, .count = count, .stars = stars, .gild = gild, .valor = 1};
}

}  // namespace orvik::local_server::battle::testing
