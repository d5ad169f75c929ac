// Seeded battles of every mode against their stored logs: the same seed gives the same bytes on every
// run and build, and each log reads back with the battle log's readers and packs into steps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle_engine/packers.h"
#include "generic/json/json.h"
#include "local_server/battle/rich_catalogue.h"
#include "local_server/battle/simulator.h"
#include "local_server/battle/step_battle.h"
#include "model/battler/battle_logs.h"

namespace orvik::local_server::battle {
namespace {

using namespace testing;
using generic::Json;

std::filesystem::path GoldenPath(const std::string& name) {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "tests/local_server/battle/golden" / (name + ".json");
}

// Compares with the stored log; ORVIK_UPDATE_GOLDEN=1 writes it instead.
void ExpectGolden(const std::string& name, const Json& log) {
  const std::string text = generic::WriteJson(log) + "\n";
  const auto path = GoldenPath(name);
  if (std::getenv("ORVIK_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no stored log " << path;
  std::stringstream stored;
  stored << in.rdbuf();
  EXPECT_TRUE(stored.str() == text) << name << " differs from " << path;
}

// Every round reads back to the same dictionary and packs into playback steps.
void ExpectReadable(const Json& rounds) {
  for (const Json& dict : rounds.AsArray()) {
    const battle_engine::RoundResult round = battle_engine::RoundResult::FromDict(dict);
    EXPECT_EQ(generic::WriteJson(round.ToDict()), generic::WriteJson(dict));
    auto packed = battle_engine::Packer::Pack(round);
    ASSERT_NE(packed, nullptr);
    EXPECT_NE(battle_engine::Compressor::Pack(packed), nullptr);
  }
}

BattleSide Party(std::vector<std::optional<BattleCardInput>> cards) { return Side(std::move(cards), 5); }

TEST(GoldenLogs, EveryModeGivesItsStoredLog) {
  Catalogue c;
  FillRich(c);
  // A striker that opens with a passive and sacrifices an ally when it runs low.
  c.Card(19, {.hp = 1400, .atk = 40, .def = 25, .agi = 50}, 10, {904, 901});
  struct Case {
    const char* name;
    BattleInput input;
  };
  const Case cases[] = {
      {"match",
       {.attacker = Party({Strong(11, 2, 100), Strong(12, 1, 0), Strong(13, 3, 50), Strong(14, 0, 0)}),
        .defender = Party({Strong(15, 2, 0), Strong(16, 1, 200), Strong(17, 2, 0), Strong(18, 1, 0)}),
        .roundLimit = 20,
        .seed = 0x5EED0001}},
      // Gilded attackers, so that a guild-point break finds a target: every fought family shows.
      {"families",
       {.attacker = Side({Strong(15, 2, 60), Strong(19, 1, 60), Strong(11, 1, 60), Strong(14, 0, 60)}, 5),
        .defender = Side({Strong(16, 1, 100), Strong(17, 2, 0), Strong(11, 1, 0), Strong(12, 1, 0)}, 5),
        .roundLimit = 20,
        .seed = 0x5EED0010}},
      {"boss",
       {.attacker = Party({Strong(11, 2, 100), Strong(14, 1, 0), Strong(15, 1, 0), Strong(21, 0, 0, 40)}),
        .defender = Side({Strong(31, 0, 0)}),
        .mode = BattleMode::Boss,
        .roundLimit = 10,
        .bossPool = 60000,
        .seed = 0x5EED0002}},
      {"chess",
       {.attacker = {.cards = {Strong(12, 1, 0), Strong(13, 1, 0), Strong(22, 0, 0, 3)}, .cells = {1, 9, 14}},
        .defender = {.cards = {Strong(16, 1, 0), Strong(17, 1, 0), Strong(23, 0, 0, 2)},
                     .cells = {49, 54, 62}},
        .mode = BattleMode::Chess,
        .roundLimit = 15,
        .seed = 0x5EED0003}},
  };
  for (const Case& c2 : cases) {
    SCOPED_TRACE(c2.name);
    const BattleOutcome first = Fight(c2.input, c.catalogue);
    const Json log = first.ToDict();
    EXPECT_EQ(generic::WriteJson(Fight(c2.input, c.catalogue).ToDict()), generic::WriteJson(log));
    ExpectReadable(log["rounds"]);
    ExpectGolden(c2.name, log);
    // The client's own reader takes the whole result: winner, rounds and both decks slot by slot.
    const auto read = model::BattleResult::FromDict(log);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Winner, first.winner);
    EXPECT_EQ(read->Rounds.size(), first.rounds.size());
    // A slot a side leaves empty reads as an empty card.
    ASSERT_EQ(read->FirstDeckConfig.size(), log["decks"]["first_deck"].Size());
    ASSERT_GE(read->FirstDeckConfig.size(), c2.input.attacker.cards.size());
    for (std::size_t slot = 0; slot < read->FirstDeckConfig.size(); ++slot) {
      const auto& card = read->FirstDeckConfig[slot];
      if (slot >= c2.input.attacker.cards.size() || !c2.input.attacker.cards[slot]) {
        EXPECT_EQ(card, nullptr);
        continue;
      }
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(card->Id(), c2.input.attacker.cards[slot]->configId);
      EXPECT_EQ(card->Count(), c2.input.attacker.cards[slot]->count);
      EXPECT_EQ(card->Hp(), card->HpLimit() * card->Count());
    }
  }
}

TEST(GoldenLogs, ARealmBattleGivesItsStoredSteps) {
  Catalogue c;
  FillRich(c);
  BattleInput input{.attacker = Side({Strong(11, 1, 0, 1), Strong(21, 0, 0, 20)}, 3),
                    .defender = Side({Strong(13, 1, 0), Strong(23, 0, 0, 3)}, 3),
                    .roundLimit = 3,
                    .seed = 0x5EED0004};
  for (std::int32_t unit = 1; unit <= 4; ++unit)
    input.attacker.queue.push_back(
        {.configId = unit % 2 ? 22 : 12, .count = unit % 2 ? 4 : 1, .unitId = 100 + unit});
  input.defender.queue.push_back({.configId = 16, .unitId = 200});
  const generic::DateTime start(2026, 12, 1);
  StepBattle battle(input, c.catalogue, start, generic::TimeSpan::FromSeconds(30));
  Json steps = Json::MakeArray();
  Json rounds = Json::MakeArray();
  for (const BattleStepOutcome& step :
       battle.AdvanceTo(start + generic::TimeSpan::FromSeconds(30 * 40), c.catalogue)) {
    Json entry = Json::MakeObject();
    entry.Set("step", step.step);
    // The decks come as the text they are stored as; the log holds them as values.
    entry.Set("first_deck", generic::ParseJson(step.firstDeck));
    entry.Set("second_deck", generic::ParseJson(step.secondDeck));
    entry.Set("actions", step.round.ToDict());
    entry.Set("finished", step.finished);
    rounds.Push(step.round.ToDict());
    steps.Push(std::move(entry));
  }
  ExpectReadable(rounds);
  ExpectGolden("realm", steps);
}

}  // namespace
}  // namespace orvik::local_server::battle
