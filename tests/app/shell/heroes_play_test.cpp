#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/composition/game_container.h"
#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/shell/quit_commands.h"
#include "app/support/headless_game.h"
#include "features/heroes/heroes_ui_mediator.h"
#include "framework/container/factory_container.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "local_server/server/database.h"
#include "model/formulas/hero_prices.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/ui/view_type.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "ui/screens/base_view.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::app {
namespace {

using features::heroes::HeroesUIMediator;
using features::heroes::HeroesViewFilter;
using model::HeroUpgradeStep;

// The hero screens played through taps alone, on a data folder that outlives each start of the game:
// the player is given gold through the local server's data, hires and upgrades heroes with every
// multiplier, narrows the list, and finds it all again after a restart.
class HeroesPlay : public ::testing::Test {
 protected:
  static constexpr double Frame = 1.0 / 30.0;

  void Launch() {
    game = std::make_unique<testing::HeadlessGame>(testing::HeadlessGame::Options{.dataRoot = root});
    game->Start();
    ASSERT_TRUE(game->RunUntil([&] { return game->StartedUp(); }, 60));
    ASSERT_NE(composition::ClickerContainer::Active(), nullptr);
    container = game->Runtime().Application()->Facade()->GlobalContainer();
    loot = container->Resolve<model::ILootHelper>();
    heroes = container->Resolve<model::IHeroesProfile>();
    screens = container->Resolve<ui::IScreenManager>();
    list = dynamic_cast<HeroesUIMediator*>(container->Resolve<features::heroes::IHeroesUIMediator>());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(game->RunUntil([&] { return screens->ViewActive(model::ViewType::HeroesView); }, 10));
    WaitForList();
  }
  // Stops the game as a player closing its window would: the progress is sent before it quits.
  void Stop() {
    game->Host().Loop().RequestQuit();
    ASSERT_TRUE(game->RunUntil([&] { return game->Host().Loop().IsQuitting(); }, 30));
    game->Runtime().Shutdown();
    // The quit is kept for the process; the next start begins a game of its own.
    DelayedSaveCommand::ResetForTests();
    UnexpectedQuitCommand::ResetForTests();
    game.reset();
    container = nullptr;
  }

  // The server keeps the purse; a grant made while the game is stopped arrives with the next session.
  void GrantGold(const generic::Quad& gold) {
    local_server::Database db(root / "server" / "server.sqlite");
    auto update = db.Prepare("UPDATE game_progress SET gold = ?");
    update.Bind(1, generic::WriteJson(gold.ToDict()));
    update.Step();
    ASSERT_EQ(db.Changes(), 1) << "one player, with its progress stored";
  }

  void Frames(int count) { game->Host().RunFrames(count, Frame); }
  // The list rebuilds after every change and ignores taps until it has.
  void WaitForList() {
    for (int frame = 0; frame < 60 && list->RefreshPending(); ++frame) Frames(1);
    ASSERT_FALSE(list->RefreshPending());
    Frames(1);
  }
  void Press(platform::Button& button) {
    game->Host().Tap(platform::RectTransform::Of(button.OwnerNode()).WorldBounds().Center());
    Frames(3);
    WaitForList();
  }

  static std::vector<platform::Button*> Buttons(platform::Node& root, std::string_view name) {
    std::vector<platform::Button*> found;
    for (auto* button : root.GetComponentsInChildren<platform::Button>())
      if (button->OwnerNode().Name() == name && button->IsInteractable()) found.push_back(button);
    return found;
  }
  platform::Node& ViewNode(model::ViewType type) { return screens->GetView(type)->OwnerNode(); }
  platform::Button& One(model::ViewType type, std::string_view name) {
    auto found = Buttons(ViewNode(type), name);
    EXPECT_FALSE(found.empty()) << name;
    if (found.empty()) throw std::runtime_error(std::string(name) + " is not on the screen");
    return *found.front();
  }

  std::map<std::int32_t, std::int32_t> Levels() const {
    std::map<std::int32_t, std::int32_t> levels;
    for (std::int32_t id : heroes->IDs()) levels[id] = heroes->HeroLevel(id);
    return levels;
  }
  // The heroes whose level a tap changed, with how many levels each gained.
  static std::map<std::int32_t, std::int32_t> Gained(const std::map<std::int32_t, std::int32_t>& before,
                                                     const std::map<std::int32_t, std::int32_t>& after) {
    std::map<std::int32_t, std::int32_t> gained;
    for (const auto& [id, level] : after) {
      auto was = before.find(id);
      const std::int32_t old = was == before.end() ? 0 : was->second;
      if (level != old) gained[id] = level - old;
    }
    return gained;
  }
  generic::Quad Gold() const { return model::loot_helper::Count(*loot, config::LootType::Gold); }

  std::filesystem::path root = testing::HeadlessGame::FreshFolder("data");
  std::unique_ptr<testing::HeadlessGame> game;
  framework::IFactoryContainer* container = nullptr;
  model::ILootHelper* loot = nullptr;
  model::IHeroesProfile* heroes = nullptr;
  ui::IScreenManager* screens = nullptr;
  HeroesUIMediator* list = nullptr;
};

TEST_F(HeroesPlay, HeroesAreHiredUpgradedWithEveryMultiplierAndFilteredAndStaySoAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(1, 6000)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_GE(Gold(), generic::Quad(1, 5999)) << "the granted gold came with the session";
  EXPECT_EQ(list->MultButtonState(), HeroUpgradeStep::One);

  // A tap on the first buy button hires or raises exactly one hero, by the multiplier's step.
  auto buyFirst = [&] {
    auto before = Levels();
    Press(One(model::ViewType::HeroesView, "_buyButton"));
    return Gained(before, Levels());
  };
  auto gained = buyFirst();
  ASSERT_EQ(gained.size(), 1U);
  const std::int32_t hero = gained.begin()->first;

  const std::vector<std::pair<HeroUpgradeStep, std::int32_t>> steps{
      {HeroUpgradeStep::Ten, 10}, {HeroUpgradeStep::TwentyFive, 25}, {HeroUpgradeStep::Hundred, 100}};
  for (const auto& [step, levels] : steps) {
    Press(One(model::ViewType::HeroesView, "_multiplierButton"));
    ASSERT_EQ(list->MultButtonState(), step);
    gained = buyFirst();
    ASSERT_EQ(gained.size(), 1U) << model::hero_upgrade_step::MakeString(step);
    EXPECT_EQ(gained.begin()->first, hero);
    EXPECT_EQ(gained.begin()->second, levels) << model::hero_upgrade_step::MakeString(step);
  }
  // MAX takes the hero as far as the gold goes: with this purse, to the last level.
  Press(One(model::ViewType::HeroesView, "_multiplierButton"));
  ASSERT_EQ(list->MultButtonState(), HeroUpgradeStep::Maximum);
  const std::int32_t beforeMax = heroes->HeroLevel(hero);
  buyFirst();
  const std::int32_t maxLevel = heroes->HeroLevel(hero);
  EXPECT_GT(maxLevel, beforeMax + 100);
  EXPECT_TRUE(list->HeroMaxLvlReached(*heroes->GetHeroData(hero)))
      << "hero " << hero << " at " << maxLevel << ", cap " << heroes->HeroCap(hero) << ", gold "
      << Gold().ToString();

  // Next goes to the next ability of another hero, so hire a second one first.
  Press(One(model::ViewType::HeroesView, "_multiplierButton"));
  ASSERT_EQ(list->MultButtonState(), HeroUpgradeStep::NextAbility);
  std::int32_t second = 0;
  for (auto* button : Buttons(ViewNode(model::ViewType::HeroesView), "_buyButton")) {
    auto before = Levels();
    Press(*button);
    auto bought = Gained(before, Levels());
    if (!bought.empty() && bought.begin()->first != hero) {
      second = bought.begin()->first;
      break;
    }
  }
  ASSERT_NE(second, 0) << "a second hero is hired";
  const std::int32_t hiredAt = heroes->HeroLevel(second);
  for (auto* button : Buttons(ViewNode(model::ViewType::HeroesView), "_buyButton")) {
    auto before = Levels();
    Press(*button);
    if (Gained(before, Levels()).contains(second)) break;
  }
  EXPECT_GT(heroes->HeroLevel(second), hiredAt) << "Next raises the hero to its next ability";

  // Round again to MAX, which finishes the second hero too.
  for (HeroUpgradeStep step : {HeroUpgradeStep::One, HeroUpgradeStep::Ten, HeroUpgradeStep::TwentyFive,
                               HeroUpgradeStep::Hundred, HeroUpgradeStep::Maximum}) {
    Press(One(model::ViewType::HeroesView, "_multiplierButton"));
    ASSERT_EQ(list->MultButtonState(), step) << "the multiplier comes round again";
  }
  for (auto* button : Buttons(ViewNode(model::ViewType::HeroesView), "_buyButton")) {
    auto before = Levels();
    Press(*button);
    if (Gained(before, Levels()).contains(second)) break;
  }
  EXPECT_TRUE(list->HeroMaxLvlReached(*heroes->GetHeroData(second)));
  for (int press = 0; press < 3; ++press) Press(One(model::ViewType::HeroesView, "_multiplierButton"));
  ASSERT_EQ(list->MultButtonState(), HeroUpgradeStep::Ten);

  // A hero at its last level shows the filter: All, then active heroes only, then the upgradable ones,
  // which sends a finished hero to the hidden rows; the main hero is always listed.
  ASSERT_EQ(list->CurrentFilter(), HeroesViewFilter::All);
  Press(One(model::ViewType::HeroesView, "_filterButton"));
  EXPECT_EQ(list->CurrentFilter(), HeroesViewFilter::ActiveOnly);
  Press(One(model::ViewType::HeroesView, "_filterButton"));
  ASSERT_EQ(list->CurrentFilter(), HeroesViewFilter::Upgradable);
  auto placed = list->BuildLists();
  EXPECT_EQ(std::ranges::count(placed.ordinary, second), 0);
  ASSERT_TRUE(placed.hidden.has_value());
  EXPECT_EQ(std::ranges::count(*placed.hidden, second), 1);
  EXPECT_EQ(std::ranges::count(placed.ordinary, HeroesUIMediator::MainHeroId), 1);

  const auto levels = Levels();
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Levels(), levels) << "the levels are kept by the server";
  EXPECT_EQ(list->CurrentFilter(), HeroesViewFilter::Upgradable) << "the filter is a preference";
  EXPECT_EQ(heroes->HeroLevel(hero), maxLevel);
  placed = list->BuildLists();
  ASSERT_TRUE(placed.hidden.has_value());
  EXPECT_EQ(std::ranges::count(*placed.hidden, second), 1);
}

TEST_F(HeroesPlay, AHeroIsExpandedAndStarredAndStaysSoAfterARestart) {
  // The shipped data's first stars ask for no items, only a hired hero.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(1, 100)));
  ASSERT_NO_FATAL_FAILURE(Launch());

  // A tap on a portrait expands its hero, which the expanded screen's own buy button hires.
  Press(One(model::ViewType::HeroesView, "_expandButton"));
  ASSERT_TRUE(screens->ViewActive(model::ViewType::HeroExpandedView));
  const std::int32_t hero = list->ExpandedEntryIndex();
  ASSERT_NE(hero, 0);
  if (heroes->HeroLevel(hero) == 0) Press(One(model::ViewType::HeroExpandedView, "_buyButton"));
  ASSERT_GT(heroes->HeroLevel(hero), 0);

  const std::int32_t stars = heroes->HeroStars(hero);
  Press(One(model::ViewType::HeroExpandedView, "_starsUpgradeButton"));
  for (int frame = 0; frame < 60 && heroes->HeroStars(hero) == stars; ++frame) Frames(1);
  EXPECT_EQ(heroes->HeroStars(hero), stars + 1);
  Press(One(model::ViewType::HeroExpandedView, "_closeButton"));
  for (int frame = 0; frame < 60 && screens->ViewActive(model::ViewType::HeroExpandedView); ++frame)
    Frames(1);
  EXPECT_FALSE(screens->ViewActive(model::ViewType::HeroExpandedView)) << "closing puts the screen away";
  EXPECT_TRUE(screens->ViewActive(model::ViewType::HeroesView));

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(heroes->HeroStars(hero), stars + 1) << "the star is kept by the server";
}

}  // namespace
}  // namespace orvik::app
