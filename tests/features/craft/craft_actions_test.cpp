/*
 * Drives the craft actions through crafting, marking a favourite and loading the recipes, with the
 * server played by the test. An action puts a task in the recorded requests; the test answers or
 * fails that task, then Run moves a manual clock and steps the routines so the action can finish.
 * Results are read from the fake loot, the real recipe controller, the spinner's log and the
 * refusals heard on the notifier. Time passes only inside Run, so what an action does later stays
 * undone until a test calls it.
 */
#include "features/craft/craft_actions.h"

#include <gtest/gtest.h>

#include "../../core/artifacts/artifact_world.h"
#include "config/craft/craft_config.h"
#include "core/recipes/recipe_controller.h"
#include "craft_fakes.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "model/events/request_events.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::craft {
namespace {

using core::fakes::FakeRequests;

// Accepts every recipe id without holding an entry for one, so the tests can make up ids such as
// 5. Code that needs a real entry gets null here.
struct AnyRecipeConfig final : config::ICraftConfig {
  std::shared_ptr<const config::ICraftRecipeEntry> GetRecipeEntry(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::CraftCatalystEntry> GetCatalystEntry(int32_t) const override {
    return nullptr;
  }
  std::vector<std::shared_ptr<const config::CraftCatalystEntry>> GetAllCatalystEntries() const override {
    return {};
  }
  bool HasRecipeEntry(int32_t) const override { return true; }
  bool Filter(int32_t, config::RecipeFilter, std::span<const std::string>,
              const std::function<std::string(const std::string&)>&) const override {
    return true;
  }
  std::pair<float, float> GetChances(int32_t) const override { return {0, 0}; }
};

// Keeps the whole run of toggles, so a test can tell a spinner that was shown and hidden from one
// never shown. It counts as active when the last toggle was on, and as inactive before the first.
struct SpinnerLog final : ui::ISpinner, generic::Tracked {
  std::vector<bool> toggles;
  bool IsActive() const override { return !toggles.empty() && toggles.back(); }
  void AddOnClose(generic::Handler<>) override {}
  void RemoveOnClose(generic::Handler<>) override {}
  void Toggle(bool enable, const generic::Tracked*, float, bool, float, bool, bool) override {
    toggles.push_back(enable);
  }
  void Reset() override {}
  void ShowText(const std::string&) override {}
  void ToggleTest(bool) override {}
  bool TestVisible() const override { return false; }
};

class CraftActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The routine clock is global, and this one is a member of the fixture. TearDown stops the
    // routines first and then takes the clock away, so nothing can read it after the fixture is
    // gone.
    generic::SetRoutineClock(&clock);
    recipes.CraftConfig = &config;
    actions.RequestController = &requests;
    actions.Recipes = &recipes;
    // One fake plays both loot services, so what is spent and what is counted come from the same
    // store.
    actions.LootHelper = &loot;
    actions.LootController = &loot;
    actions.RoutineExecutor = &executor;
    actions.Spinner = &spinner;
    actions.NetworkingNotifier = &networking;
    // Collects the status of each refusal in the order it was told, which lets a test match the
    // codes to the actions it refused.
    networking.Subscribe<model::RequestEvents::RequestRefused>(
        generic::Handler<std::shared_ptr<const net::NetworkingException>>::Closure(
            [this](std::shared_ptr<const net::NetworkingException> refusal) {
              told.push_back(refusal->StatusCode);
            }));
  }
  void TearDown() override {
    executor.StopAll();
    generic::SetRoutineClock(nullptr);
  }
  void Run(double seconds) {
    // The small margin keeps the number of steps exact. Ten times 0.1 adds up to slightly less
    // than 1 in floating point, so without it Run(1) would take an eleventh step. The clock moves
    // before each step so that the routines see the new time.
    for (double t = 0; t < seconds - 1e-9; t += 0.1) {
      clock.Advance(0.1);
      executor.Step();
    }
  }
  // Only fails the task, leaving its failure handlers uncalled; the action has to notice by
  // itself. The form with a status also dispatches them, which the tests of told and stopped rely
  // on.
  static void Refuse(const net::TaskPtr& task) { task->Fail(task->MakeException("refused")); }
  // Fails a task with the server's status, through its own handlers, as the controller does.
  static void Refuse(const net::TaskPtr& task, std::int32_t status) {
    net::NetworkingException failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
  }

  AnyRecipeConfig config;
  core::RecipeController recipes;
  testing::FakeLoot loot;
  FakeRequests requests;
  SpinnerLog spinner;
  generic::ManualRoutineClock clock;
  generic::RoutineRunner executor;
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<std::int32_t> told;
  CraftActions actions;
};

TEST_F(CraftActionsTest, ASecondPressWaitsAndTheAnswerSpendsWhatWasSentAfterTheSpinnerTime) {
  loot.held = {{10, 20}, {7, 5}};
  CraftPot pot;
  pot.Add(10, 4);
  // Catalyst 7, two of them: 5 are held, so 3 are left once the craft is paid for.
  CatalystChoice catalyst{7, 2, 0.1F};
  std::vector<std::optional<CraftOutcome>> outcomes;
  auto done = [&outcomes](std::optional<CraftOutcome> outcome) { outcomes.push_back(std::move(outcome)); };
  ASSERT_TRUE(actions.Craft(pot, catalyst, done));
  // The first craft is still waiting for its answer, so the second is turned down and sends no
  // request of its own.
  EXPECT_FALSE(actions.Craft(pot, catalyst, done));
  ASSERT_EQ(requests.sent.size(), 1U);
  // The pot now holds 14. If the cost were read from it when the answer comes, 6 would be left of
  // item 10 instead of 16.
  pot.Add(10, 10);

  FakeRequests::Answer(
      requests.sent[0],
      R"({"crafting_result":{"items":{"30":2},"successful_attempts":1,"total_attempts":2}})");
  // One second is too short for the spinner's time, and nothing may be spent yet although the
  // answer is in. The 3 s that follow are enough.
  Run(1);
  EXPECT_TRUE(outcomes.empty()) << "the result waits for the spinner's time";
  EXPECT_EQ(loot.held[10], 20);
  Run(3);
  ASSERT_EQ(outcomes.size(), 1U);
  ASSERT_TRUE(outcomes[0]);
  EXPECT_EQ(outcomes[0]->Successes, 1);
  // Two attempts less one success leave one fail.
  EXPECT_EQ(outcomes[0]->Fails, 1);
  EXPECT_EQ(loot.held[10], 16) << "four were sent, not the fourteen in the pot now";
  EXPECT_EQ(loot.held[7], 3);
  ASSERT_EQ(loot.issued.size(), 1U);
  EXPECT_EQ(loot.issued[0].Id(), 30);
  EXPECT_EQ(spinner.toggles, (std::vector<bool>{true, false}));
  EXPECT_TRUE(actions.Craft(pot, catalyst, done));
}

TEST_F(CraftActionsTest, AFailedCraftSpendsNothingHidesTheSpinnerAndAllowsTheNextOne) {
  loot.held = {{10, 20}};
  CraftPot pot;
  pot.Add(10, 4);
  std::vector<std::optional<CraftOutcome>> outcomes;
  ASSERT_TRUE(actions.Craft(pot, {}, [&outcomes](std::optional<CraftOutcome> o) { outcomes.push_back(o); }));
  Refuse(requests.sent[0]);
  // Two steps are enough here: a failure is reported without the wait that a good result has to
  // sit through.
  Run(0.2);
  ASSERT_EQ(outcomes.size(), 1U);
  EXPECT_FALSE(outcomes[0]);
  EXPECT_EQ(loot.held[10], 20);
  EXPECT_FALSE(spinner.IsActive());
  EXPECT_FALSE(actions.CraftPending());
}

// The server's refusal of a craft, a mark or the list is told and the game goes on with nothing of it
// kept; a lost connection still stops the game.
TEST_F(CraftActionsTest, TheServersRefusalsAreToldAndKeepNothing) {
  config::RecipeData recipe;
  recipe.Id = 5;
  recipes.UpdateRecipe(recipe);
  loot.held = {{10, 20}};
  CraftPot pot;
  pot.Add(10, 4);
  std::vector<std::optional<CraftOutcome>> outcomes;
  auto done = [&outcomes](std::optional<CraftOutcome> o) { outcomes.push_back(std::move(o)); };
  std::vector<bool> loader;
  auto show = [&loader](bool on) { loader.push_back(on); };
  // The second round uses the same actions and recipe, so it also shows that a refusal leaves
  // nothing pending or marked behind it.
  for (std::int32_t status : {409, 500}) {
    SCOPED_TRACE(status);
    outcomes.clear();
    loader.clear();
    ASSERT_TRUE(actions.Craft(pot, {}, done));
    // Each action is refused before the next one starts, so the newest request is the right one to
    // fail.
    Refuse(requests.sent.back(), status);
    ASSERT_EQ(actions.ToggleFavourite(5, [] {}), true);
    Refuse(requests.sent.back(), status);
    actions.LoadRecipes(show, [] {});
    Refuse(requests.sent.back(), status);
    Run(0.2);
    ASSERT_EQ(outcomes.size(), 1U);
    EXPECT_FALSE(outcomes[0]);
    EXPECT_EQ(loot.held[10], 20);
    EXPECT_FALSE(actions.CraftPending());
    EXPECT_FALSE(recipes.GetRecipe(5)->Favorite);
    EXPECT_EQ(loader, (std::vector<bool>{true, false}));
  }
  // Three refusals for each status, one each for the craft, the mark and the list.
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 409, 409, 500, 500, 500}));
  EXPECT_TRUE(requests.stopped.empty());

  ASSERT_TRUE(actions.Craft(pot, {}, done));
  // Status 0 takes the other path and lands in stopped, which the six refusals before it left
  // empty.
  Refuse(requests.sent.back(), 0);
  EXPECT_EQ(requests.stopped, (std::vector<std::int32_t>{0}));
}

TEST_F(CraftActionsTest, ARefusedFavouriteMarkIsPutBackAndAnAcceptedOneStays) {
  config::RecipeData recipe;
  recipe.Id = 5;
  recipes.UpdateRecipe(recipe);
  int changes = 0;
  // An unknown recipe gives a false result and sends nothing: the request refused below as the
  // first one belongs to recipe 5.
  EXPECT_FALSE(actions.ToggleFavourite(99, [&changes] { ++changes; }));
  EXPECT_EQ(actions.ToggleFavourite(5, [&changes] { ++changes; }), true);
  EXPECT_TRUE(recipes.GetRecipe(5)->Favorite) << "marked at once";
  Refuse(requests.sent[0]);
  Run(0.2);
  EXPECT_FALSE(recipes.GetRecipe(5)->Favorite);
  // The callback ran once, for putting the mark back. The caller gets the new mark as the return
  // value, and an accepted mark later leaves this count at 1.
  EXPECT_EQ(changes, 1);

  EXPECT_EQ(actions.ToggleFavourite(5, [&changes] { ++changes; }), true);
  FakeRequests::Answer(requests.sent[1], "{}");
  Run(0.2);
  EXPECT_TRUE(recipes.GetRecipe(5)->Favorite);
  EXPECT_EQ(changes, 1);
}

TEST_F(CraftActionsTest, TheRecipeLoaderGoesWhetherTheRequestWorkedOrNot) {
  std::vector<bool> loader;
  int loaded = 0;
  auto show = [&loader](bool on) { loader.push_back(on); };
  actions.LoadRecipes(show, [&loaded] { ++loaded; });
  Refuse(requests.sent[0]);
  Run(0.2);
  EXPECT_EQ(loader, (std::vector<bool>{true, false}));
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(recipes.RecipesReceivedOnce);

  actions.LoadRecipes(show, [&loaded] { ++loaded; });
  FakeRequests::Answer(requests.sent[1], R"({"recipes":[]})");
  // An empty list still counts as received: the loaded callback runs and the flag is set, neither
  // of which the failed request did.
  Run(0.2);
  EXPECT_EQ(loader.size(), 4U);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(recipes.RecipesReceivedOnce);
}

}  // namespace
}  // namespace orvik::features::craft
