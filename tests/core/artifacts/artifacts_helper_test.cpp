/*
 * Checks how an artifact's name, buy and upgrade flags and step costs follow from the catalogue,
 * the player's profile and the souls held. The fixture wires one helper to that shared world, and
 * each test changes holdings or levels before it asks for an info. Whether a step can be paid is a
 * separate question, put to the helper with the info just fetched. The tests fetch a new info
 * after a change instead of reusing the old one.
 */
#include "core/artifacts/artifacts_helper.h"

#include "artifact_world.h"
#include "model/formulas/artifact_price_helper.h"

namespace orvik::core {
namespace {

using config::ArtifactEffectType;
using model::ArtifactCostStep;
using model::ArtifactStepCost;
using Step = ArtifactCostStep;

class ArtifactsHelperTest : public fakes::ArtifactWorld {
 protected:
  void SetUp() override {
    ArtifactWorld::SetUp();
    auto& sword = catalogue.Add(1, ArtifactEffectType::CritChanceIncrease, 0.01);
    sword.Currency = fakes::Souls;
    sword.NameID = "SWORD";
    sword.MaxLevel = 30;
    auto& hidden = catalogue.Add(4, ArtifactEffectType::Quest, 0);
    hidden.Currency = fakes::Souls;
    hidden.IsHidden = true;
    catalogue.AddCost(3, 10);
    artifacts.ArtifactsConfig = &catalogue;
    artifacts.LootConfig = &loot;
    artifacts.ArtifactsProfile = &profile;
    artifacts.LootHelper = &helper;
  }

  // Expected prices come from the same catalogue and formula, so the tests pin down which level
  // range is priced, not the formula's own numbers.
  std::int64_t Price(std::int32_t id, std::int32_t from, std::int32_t to) {
    return model::artifact_price::GetCostForUpgrade(catalogue, id, from, to);
  }

  ArtifactsHelper artifacts;
};

TEST_F(ArtifactsHelperTest, AnArtifactForSaleCostsTheNextArtifactAtEveryStep) {
  Hold(fakes::Souls, 10);
  const model::ArtifactInfo info = artifacts.GetArtifactInfo(1);
  EXPECT_EQ(info.NameID, "SWORD");
  EXPECT_TRUE(info.CanBePurchased);
  EXPECT_FALSE(info.CanBeUpgraded);
  ASSERT_NE(info.Currency, nullptr);
  EXPECT_EQ(info.Currency->ID(), fakes::Souls);
  // Buying gives a single unit, so larger steps do not raise the price: with 10 souls held, each
  // of these costs 10 for 1.
  for (Step step : {Step::One, Step::Ten, Step::Maximum})
    EXPECT_EQ(info.Cost(step), (ArtifactStepCost{1, 10}));
  EXPECT_TRUE(artifacts.CanArtifactBeBoughtOrUpgraded(info, Step::One));
  EXPECT_FALSE(artifacts.CanArtifactBeBoughtOrUpgraded(info, Step::Undefined));
}

TEST_F(ArtifactsHelperTest, AnOwnedArtifactIsPricedStepByStepUpToItsMaximum) {
  profile.Create(1, 0);
  profile.Upgrade(1, 25, 0);
  // Holds exactly the price of two levels. From 25, Maximum therefore gives 2, while Ten is cut to
  // 30 - 25 = 5 levels and costs more than is held.
  Hold(fakes::Souls, Price(1, 25, 27));
  const model::ArtifactInfo info = artifacts.GetArtifactInfo(1);
  EXPECT_TRUE(info.CanBeUpgraded);
  EXPECT_EQ(info.Cost(Step::One), (ArtifactStepCost{1, Price(1, 25, 26)}));
  EXPECT_EQ(info.Cost(Step::Ten), (ArtifactStepCost{5, Price(1, 25, 30)})) << "capped at the maximum level";
  EXPECT_EQ(info.Cost(Step::Maximum), (ArtifactStepCost{2, Price(1, 25, 27)})) << "what the souls held buy";
  EXPECT_TRUE(artifacts.CanArtifactBeBoughtOrUpgraded(info, Step::Maximum));
  EXPECT_FALSE(artifacts.CanArtifactBeBoughtOrUpgraded(info, Step::Ten));

  // Not even one more level: the maximum step shows the next level's price and is not affordable.
  Hold(fakes::Souls, 0);
  const model::ArtifactInfo poor = artifacts.GetArtifactInfo(1);
  EXPECT_EQ(poor.Cost(Step::Maximum), (ArtifactStepCost{0, Price(1, 25, 26)}));
  EXPECT_FALSE(artifacts.CanArtifactBeBoughtOrUpgraded(poor, Step::Maximum));

  // At the maximum level there is nothing left to price, so the costs are empty, not a list of
  // zeros.
  profile.Upgrade(1, 30, 0);
  const model::ArtifactInfo full = artifacts.GetArtifactInfo(1);
  EXPECT_FALSE(full.CanBeUpgraded);
  EXPECT_TRUE(full.Costs.empty());
}

TEST_F(ArtifactsHelperTest, HiddenAndUnknownArtifacts) {
  const model::ArtifactInfo hidden = artifacts.GetArtifactInfo(4);
  EXPECT_FALSE(hidden.CanBePurchased);
  EXPECT_TRUE(hidden.CanBeUpgraded);

  // Plenty of souls rules out poverty as the reason for refusal; only the price of -1 is left to
  // block the step.
  Hold(fakes::Souls, 1000000);
  const model::ArtifactInfo unknown = artifacts.GetArtifactInfo(77);
  EXPECT_EQ(unknown.ID, 77);
  EXPECT_EQ(unknown.NameID, "ARTIFACT_20000_NAME");
  EXPECT_TRUE(unknown.CanBeUpgraded);
  for (Step step : {Step::One, Step::Thousand, Step::Maximum}) {
    EXPECT_EQ(unknown.Cost(step), (ArtifactStepCost{1, -1}));
    EXPECT_FALSE(artifacts.CanArtifactBeBoughtOrUpgraded(unknown, step)) << "a negative price is never paid";
  }
}

TEST_F(ArtifactsHelperTest, InfosSortByIdHighestFirst) {
  std::vector<model::ArtifactInfo> infos{artifacts.GetArtifactInfo(1), artifacts.GetArtifactInfo(4)};
  // The info's own ordering puts the larger ID first, so a plain ascending sort yields 4 before 1.
  std::sort(infos.begin(), infos.end());
  EXPECT_EQ(infos[0].ID, 4);
}

}  // namespace
}  // namespace orvik::core
