#include "app/startup/platform_tasks.h"

#include <gtest/gtest.h>

#include "app/startup/game_networking_params.h"
#include "engine/split/platform_split.h"
#include "generic/routines/routine.h"
#include "model/networking/networking_params.h"

namespace orvik::app {
namespace {

// A store platform's game cannot sign in without the store's client: once the bootstrap has named the
// backend, the store task finds no client and quits the game. Other platforms pass over it.
TEST(SteamTaskTest, AStorePlatformWithoutItsClientQuitsOnceTheBackendIsKnown) {
  model::NetworkingParams& params = GameNetworkingParams();
  const auto kept = params.BackendUrl;
  int quits = 0;

  engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
  auto elsewhere = generic::Routine::Make(SteamTask::TaskRun([&] { ++quits; }));
  EXPECT_FALSE(elsewhere->MoveNext());
  EXPECT_EQ(quits, 0);

  engine::SplitBase::SetPlatform(engine::Platform::Steam);
  params.BackendUrl.reset();
  auto store = generic::Routine::Make(SteamTask::TaskRun([&] { ++quits; }));
  for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(store->MoveNext()) << "it waits for the bootstrap";
  EXPECT_EQ(quits, 0);
  params.BackendUrl = "http://127.0.0.1:1";
  while (store->MoveNext()) {
  }
  EXPECT_EQ(quits, 1);

  engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
  params.BackendUrl = kept;
}

}  // namespace
}  // namespace orvik::app
