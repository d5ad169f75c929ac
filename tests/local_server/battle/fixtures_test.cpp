// The ability types the simulator does not fight yet each have a hand-written log under fixtures/,
// so that every result the client can replay is exercised with a log of the server's form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "battle_engine/ability_result.h"
#include "battle_engine/packers.h"
#include "battle_engine/round_result.h"
#include "local_server/battle/battle_catalogue.h"

namespace orvik::local_server::battle {
namespace {

using battle_engine::AbilityType;

std::filesystem::path Fixtures() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "tests/local_server/battle/fixtures";
}

generic::Json Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return generic::ParseJson(text.str());
}

TEST(FixtureLogs, EachReadsAsTheTypeItIsWrittenFor) {
  std::set<AbilityType> covered;
  for (const auto& file : std::filesystem::directory_iterator(Fixtures())) {
    SCOPED_TRACE(file.path().filename().string());
    const generic::Json log = Read(file.path());
    const battle_engine::RoundResult round = battle_engine::RoundResult::FromDict(log);
    ASSERT_EQ(round.Contents().size(), 1u);
    const auto* turn = dynamic_cast<const battle_engine::AttackResult*>(round.Contents()[0].get());
    ASSERT_NE(turn, nullptr);
    ASSERT_EQ(turn->AbilityResults.size(), 1u);
    const auto& result = *turn->AbilityResults[0];
    const auto written = static_cast<AbilityType>(log["attacks"][0]["abilities"][0]["content_type"].AsInt());
    EXPECT_EQ(result.GetAbilityType(), written);
    EXPECT_EQ(result.AbilityId(), 9000 + std::abs(battle_engine::ToUnderlying(written)));
    EXPECT_TRUE(covered.insert(written).second) << "a second log of the same type";
    EXPECT_NE(battle_engine::Packer::Pack(round), nullptr);
  }
  // Every type the log can hold is fought by the simulator or has its log here.
  const std::set<AbilityType> written = {AbilityType::PhysicalAttack, AbilityType::Effect,
                                         AbilityType::SpawnFromQueue, AbilityType::ReturnToQueue,
                                         AbilityType::RunAway};
  for (const battle_engine::AbilityKind& kind : battle_engine::AbilityKinds()) {
    EXPECT_TRUE(AbilityRule::Fought(kind.type) || written.contains(kind.type) || covered.contains(kind.type))
        << "no log of type " << battle_engine::ToUnderlying(kind.type);
    EXPECT_FALSE(AbilityRule::Fought(kind.type) && covered.contains(kind.type))
        << "type " << battle_engine::ToUnderlying(kind.type) << " is fought, so its log comes from battles";
  }
}

}  // namespace
}  // namespace orvik::local_server::battle
