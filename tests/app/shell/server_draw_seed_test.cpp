// The seed a game is given for its server's draws reaches the server it starts inside itself, so that
// a walk of one seed opens the same chests; without one the server keeps what its variable says.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "app/support/headless_game.h"
#include "local_server/server/local_server.h"

namespace orvik::app {
namespace {

std::optional<std::uint64_t> DrawSeedOf(std::optional<std::uint64_t> given) {
  testing::HeadlessGame game(testing::HeadlessGame::Options{.drawSeed = given});
  game.Start();
  return game.Runtime().Server()->Settings().drawSeed;
}

TEST(ServerDrawSeed, TheGamesOwnServerDrawsFromTheSeedItIsGivenElseFromItsVariable) {
  EXPECT_EQ(DrawSeedOf(41), std::optional<std::uint64_t>(41));
  ::setenv("GLOOMDELVER_DRAW_SEED", "7", 1);
  EXPECT_EQ(DrawSeedOf(std::nullopt), std::optional<std::uint64_t>(7));
  EXPECT_EQ(DrawSeedOf(41), std::optional<std::uint64_t>(41)) << "the seed given wins over the variable";
  ::unsetenv("GLOOMDELVER_DRAW_SEED");
  EXPECT_EQ(DrawSeedOf(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace orvik::app
