/*
 * Redeems codes through the game's promo controller and checks both the answer and the bottles
 * held, first within one run and then after a restart. Launch must come before Redeem or Held,
 * since it sets the loot helper that Held reads.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/shell/play_session.h"
#include "generic/numbers/quad.h"
#include "generic/routines/routine_executor.h"
#include "model/bank/promos_controller.h"
#include "model/loot/loot_helper.h"

namespace orvik::app {
namespace {

using model::PromoUseResult;

constexpr std::int32_t Bottles = 10;

// Promo codes redeemed by the running game against the local server, whose promo table grants 300
// bottles for "GLOOMGIFT".
class PromoPlay : public testing::PlaySession {
 protected:
  void Launch() {
    // A fatal failure here returns from this function alone, so callers wrap Launch in the same
    // macro to stop too.
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(Portrait));
    loot = container->Resolve<model::ILootHelper>();
  }
  std::optional<PromoUseResult> Redeem(const std::string& code) {
    std::optional<PromoUseResult> answer;
    auto* promos = container->Resolve<model::IPromosController>();
    container->Resolve<generic::IRoutineExecutor>()->StartRoutine(
        promos->TryToUsePromoCode(code, [&answer](PromoUseResult result) { answer = result; }, false));
    // EXPECT, since ASSERT cannot be used in a function that returns a value. On a timeout the
    // empty optional is returned, which equals no result, so the caller's comparison fails too.
    EXPECT_TRUE(Await([&] { return answer.has_value(); }, 20)) << code;
    EXPECT_TRUE(Settled());
    return answer;
  }
  generic::Quad Held(std::int32_t id) { return model::loot_helper::Count(*loot, id); }
  model::ILootHelper* loot = nullptr;
};

TEST_F(PromoPlay, ACodeGrantsOnceAndItsSecondUseIsRefused) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad before = Held(Bottles);
  EXPECT_EQ(Redeem("NOT-A-CODE"), PromoUseResult::DoesntExist);
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::UsedSuccessfully);
  EXPECT_EQ(Held(Bottles), before + generic::Quad(300));
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::AlreadyUsed);
  // Still one grant above the starting count: a repeated grant would make it 600.
  EXPECT_EQ(Held(Bottles), before + generic::Quad(300));

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Bottles), before + generic::Quad(300)) << "the server granted them";
  EXPECT_EQ(Redeem("GLOOMGIFT"), PromoUseResult::AlreadyUsed);
}

}  // namespace
}  // namespace orvik::app
