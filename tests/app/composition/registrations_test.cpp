/*
 * Starts the headless game, waits until the main container and the game context's container both
 * exist, then resolves every key they list and collects the messages of those that throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/composition/game_container.h"
#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/support/headless_game.h"
#include "framework/container/container.h"
#include "framework/contexts/context_state_machine.h"

namespace orvik::app {
namespace {

// Every key of the main container and of the game context's container resolves once the game runs.
TEST(Registrations, EveryRegistrationOfTheRunningGameResolves) {
  testing::HeadlessGame game;
  game.Start();
  framework::Container* main = nullptr;
  // The condition is run again until it holds, so main is null while the application or its facade
  // is not there yet and is filled in by a later run.
  ASSERT_TRUE(game.RunUntil([&] {
    auto* application = game.Runtime().Application();
    main = application && application->Facade() ? application->Facade()->GlobalContainer() : nullptr;
    return main && composition::ClickerContainer::Active() &&
           main->Resolve<framework::IContextStateMachine>()->CurrentContextType();
  }));
  std::vector<std::string> failures;
  int resolved = 0;
  auto resolveAll = [&](framework::Container& container) {
    for (const framework::ContainerKey& key : container.RegisteredTypes()) {
      if (key.Type() == framework::TypeId::Of<framework::Container>()) continue;  // the child containers
      try {
        // Keys from both containers are resolved through main, whichever container listed them. A
        // null result is neither counted nor recorded as a failure; only an exception puts an
        // entry in the list.
        if (main->ResolveType(key.Type(), key.Name())) ++resolved;
      } catch (const std::exception& error) {
        failures.push_back(std::string(key.Type().FullName()) + ": " + error.what());
      }
    }
  };
  resolveAll(*main);
  resolveAll(*composition::ClickerContainer::Active());
  // Without this bound the test would also pass if the containers listed nothing: at least 61 keys
  // must give an object.
  EXPECT_GT(resolved, 60);
  EXPECT_EQ(failures, std::vector<std::string>{});
}

}  // namespace
}  // namespace orvik::app
