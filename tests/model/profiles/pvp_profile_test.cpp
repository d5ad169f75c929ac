#include <gtest/gtest.h>

#include "model/profiles/player_profiles.h"

namespace orvik::model {
namespace {

// The PvP items refill their levels after a partial reset, which must not touch the encounter the
// save restored; a full reset forgets everything.
TEST(PVPProfile, ResetForgetsItemsAndOnlyAFullResetTheEncounter) {
  for (bool all : {false, true}) {
    PVPProfile pvp;
    pvp.SetMobsKilledSinceLastPVP(42);
    pvp.SetHasPending(true);
    pvp.SetItemLevel(3, 5);
    pvp.Reset(all);
    EXPECT_EQ(pvp.ItemLevel(3), 0) << all;
    EXPECT_EQ(pvp.HasPending(), !all);
    EXPECT_EQ(pvp.MobsKilledSinceLastPVP(), all ? 0 : 42);
  }
  EXPECT_EQ(PVPProfile().ItemLevel(99), 0);
}

}  // namespace
}  // namespace orvik::model
