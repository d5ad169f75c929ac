/*
 * Checks paying with bottles and what happens when there are too few. A call either runs its
 * callback at once or raises NotEnoughBottles with the price and a retry function. The fixture
 * subscribes to that event and keeps the retry, so a test can change the holdings and call it as a
 * popup would.
 */
#include "core/loot/magic_bottles_helper.h"

#include <gtest/gtest.h>

#include "../artifacts/artifact_world.h"
#include "model/events/currency_events.h"

namespace orvik::core {
namespace {

class MagicBottlesHelperTest : public fakes::ArtifactWorld {
 protected:
  void SetUp() override {
    ArtifactWorld::SetUp();
    bottles.LootHelper = &helper;
    bottles.CurrencyNotifier = &currency;
    currency.Subscribe<model::CurrencyEvents::NotEnoughBottles>(this, &MagicBottlesHelperTest::OnShort);
    bottle = loot[config::LootType::Bottle];
  }
  void OnShort(std::int64_t price, const std::function<void()>& retry) {
    shortOf.push_back(price);
    // The parameter hides the field of the same name, so this-> is needed.
    this->retry = retry;
  }

  MagicBottlesHelper bottles;
  std::vector<std::int64_t> shortOf;
  std::function<void()> retry;
  std::int32_t bottle = -1;
};

TEST_F(MagicBottlesHelperTest, SpendsWhenTheBottlesCoverThePrice) {
  Hold(bottle, 10);
  int done = 0;
  bottles.SpendBottlesOrShowPopup(4, [&] { ++done; });
  EXPECT_EQ(Held(bottle), generic::Quad(6));
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(shortOf.empty());
  EXPECT_FALSE(bottles.TryToSpendMagicBottles(7));
  EXPECT_FALSE(bottles.TryToSpendMagicBottles(-1));
  EXPECT_EQ(Held(bottle), generic::Quad(6));
}

TEST_F(MagicBottlesHelperTest, AShortfallAsksOnceAndTheRetrySpendsOnlyWhenItCan) {
  Hold(bottle, 2);
  int done = 0;
  bottles.SpendBottlesOrShowPopup(5, [&] { ++done; });
  EXPECT_EQ(Held(bottle), generic::Quad(2));
  EXPECT_EQ(shortOf, (std::vector<std::int64_t>{5}));
  // The retry checks the holdings again, so calling it with 2 of 5 bottles spends nothing.
  retry();
  EXPECT_EQ(done, 0) << "still short";
  // Hold sets the amount and does not add to it: 6 - 5 leaves the 1 expected below.
  Hold(bottle, 6);
  retry();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Held(bottle), generic::Quad(1));
}

TEST_F(MagicBottlesHelperTest, ACheckNeverSpends) {
  Hold(bottle, 2);
  int enough = 0;
  bottles.CheckBottlesOrShowPopup(2, [&] { ++enough; });
  bottles.CheckBottlesOrShowPopup(3, [&] { ++enough; });
  EXPECT_EQ(enough, 1);
  Hold(bottle, 3);
  // The retry of a check runs the callback without spending, so all 3 bottles remain.
  retry();
  EXPECT_EQ(enough, 2);
  EXPECT_EQ(Held(bottle), generic::Quad(3));
}

}  // namespace
}  // namespace orvik::core
