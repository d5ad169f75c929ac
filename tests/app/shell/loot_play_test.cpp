#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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
#include "config/enumerations/enumerations.h"
#include "framework/container/factory_container.h"
#include "generic/numbers/quad.h"
#include "local_server/server/database.h"
#include "model/artifacts/artifacts_profile.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_ui_data.h"
#include "model/stats/clicker_stats.h"
#include "model/ui/view_type.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/widgets/toggle.h"
#include "ui/screens/base_view.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::app {
namespace {

// The artifact that multiplies the damage of a tap, and the currency its shelf is bought with.
constexpr std::int32_t ClickDamageArtifact = 20007;
constexpr std::int32_t ArtifactCurrency = 33;

// The artifacts screen played through taps on a data folder used twice: the player's currency is given
// through the local server's data while the game is stopped, artifacts are bought from the offer (rerolled
// until the tap damage artifact is in it) and upgraded, the tap damage follows, and all of it is found
// again after a restart.
class LootPlay : public ::testing::Test {
 protected:
  static constexpr double Frame = 1.0 / 30.0;

  void Launch() {
    game = std::make_unique<testing::HeadlessGame>(testing::HeadlessGame::Options{.dataRoot = root});
    game->Start();
    ASSERT_TRUE(game->RunUntil([&] { return game->StartedUp(); }, 60));
    ASSERT_NE(composition::ClickerContainer::Active(), nullptr);
    container = game->Runtime().Application()->Facade()->GlobalContainer();
    loot = container->Resolve<model::ILootHelper>();
    artifacts = container->Resolve<model::IArtifactsProfile>();
    stats = container->Resolve<model::IClickerStats>();
    screens = container->Resolve<ui::IScreenManager>();
    ASSERT_TRUE(game->RunUntil([&] { return screens->ViewActive(model::ViewType::HeroesView); }, 10));
  }
  void Stop() {
    game->Host().Loop().RequestQuit();
    ASSERT_TRUE(game->RunUntil([&] { return game->Host().Loop().IsQuitting(); }, 30));
    game->Runtime().Shutdown();
    DelayedSaveCommand::ResetForTests();
    UnexpectedQuitCommand::ResetForTests();
    game.reset();
    container = nullptr;
  }

  // The server keeps the player's items; a grant made while the game is stopped comes with the next
  // session.
  void GrantItem(std::int32_t lootId, std::int64_t amount) {
    local_server::Database db(root / "server" / "server.sqlite");
    auto account = db.Prepare("SELECT account_uid FROM game_progress");
    ASSERT_TRUE(account.Step()) << "one player, with its progress stored";
    const std::string uid = account.Text(0);
    auto grant = db.Prepare(
        "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
        " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount");
    grant.Bind(1, uid);
    grant.Bind(2, std::to_string(lootId));
    grant.Bind(3, amount);
    grant.Step();
    ASSERT_EQ(db.Changes(), 1);
  }

  void Frames(int count) { game->Host().RunFrames(count, Frame); }
  void Press(platform::Button& button) {
    game->Host().Tap(platform::RectTransform::Of(button.OwnerNode()).WorldBounds().Center());
    Frames(3);
  }
  static std::vector<platform::Button*> Buttons(platform::Node& root, std::string_view name) {
    std::vector<platform::Button*> found;
    for (auto* button : root.GetComponentsInChildren<platform::Button>())
      if (button->OwnerNode().Name() == name && button->IsInteractable() &&
          button->OwnerNode().ActiveInHierarchy())
        found.push_back(button);
    return found;
  }
  platform::Button& One(platform::Node& root, std::string_view name) {
    auto found = Buttons(root, name);
    EXPECT_FALSE(found.empty()) << name;
    if (found.empty()) throw std::runtime_error(std::string(name) + " is not on the screen");
    return *found.front();
  }
  platform::Node& ViewNode(model::ViewType type) { return screens->GetView(type)->OwnerNode(); }
  platform::Node& UiRoot() { return ViewNode(model::ViewType::GameHUDView).Root(); }
  platform::Node& ArtifactsScreen() { return ViewNode(model::ViewType::ArtifactsView); }

  // The panel's tab, a toggle that opens its screen on a click.
  void OpenArtifacts() {
    platform::Toggle* tab = nullptr;
    for (auto* toggle : UiRoot().GetComponentsInChildren<platform::Toggle>())
      if (toggle->OwnerNode().Name() == "_artifactsTab") tab = toggle;
    ASSERT_NE(tab, nullptr) << "the left panel shows the artifacts tab";
    game->Host().Tap(platform::RectTransform::Of(tab->OwnerNode()).WorldBounds().Center());
    Frames(3);
    ASSERT_TRUE(game->RunUntil([&] { return screens->ViewActive(model::ViewType::ArtifactsView); }, 10));
    Frames(2);
  }
  // Waits for the server's answer to what a tap asked: `done` holds, or the screen unlocks.
  bool Await(const std::function<bool()>& done) { return game->RunUntil(done, 20); }

  int Level(std::int32_t id) const {
    const auto* item = artifacts->Item(id);
    return item ? item->Level : 0;
  }
  int TotalLevels() const {
    int levels = 0;
    for (const auto& owned : artifacts->Artifacts()) levels += owned.Level;
    return levels;
  }
  generic::Quad ClickDamage() const {
    return stats->Stats().GetStatValue(config::StatType::ClickDamage, config::Element::Neutral);
  }
  generic::Quad Currency() const { return model::loot_helper::Count(*loot, ArtifactCurrency); }

  std::filesystem::path root = testing::HeadlessGame::FreshFolder("data");
  std::unique_ptr<testing::HeadlessGame> game;
  framework::IFactoryContainer* container = nullptr;
  model::ILootHelper* loot = nullptr;
  model::IArtifactsProfile* artifacts = nullptr;
  model::IClickerStats* stats = nullptr;
  ui::IScreenManager* screens = nullptr;
};

TEST_F(LootPlay, ArtifactsAreBoughtRerolledAndUpgradedTheirDamageShowsAndAllStaysAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(ArtifactCurrency, 1'000'000));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_EQ(Currency(), generic::Quad(1'000'000)) << "the granted currency came with the session";
  EXPECT_TRUE(artifacts->Artifacts().empty());

  // The rarity styles of the content are read at start, so cells are tinted by rarity.
  auto* rarity = container->Resolve<model::LootRarity>();
  ASSERT_NE(rarity, nullptr);
  auto common = rarity->GetEntry(0);
  ASSERT_NE(common, nullptr) << "the rarity styles are loaded";

  ASSERT_NO_FATAL_FAILURE(OpenArtifacts());
  const generic::Quad damageBefore = ClickDamage();

  // The offer is drawn by the server; buy what it holds, or reroll it, until the tap damage artifact
  // is owned. A slot is picked by a tap on its icon, and the buy button without a pick rerolls.
  int rerolls = 0;
  for (int round = 0; round < 40 && Level(ClickDamageArtifact) == 0; ++round) {
    // The offer's panel stays open between rerolls and may close after a purchase.
    if (Buttons(ArtifactsScreen(), "icon").empty()) Press(One(ArtifactsScreen(), "_purchaseArtifactsButton"));
    ASSERT_TRUE(Await([&] { return !Buttons(ArtifactsScreen(), "icon").empty(); })) << "the offer shows";
    const auto offer = artifacts->Sequence();
    ASSERT_FALSE(offer.empty()) << "the offer has artifacts in it";
    auto slot = std::ranges::find(offer, ClickDamageArtifact);
    const std::size_t owned = artifacts->Artifacts().size();
    if (slot == offer.end() && artifacts->CanReroll() && rerolls < 20) {
      Press(One(ArtifactsScreen(), "_buyButton"));
      ASSERT_TRUE(Await([&] { return artifacts->Sequence() != offer; })) << "a reroll draws a new offer";
      ++rerolls;
      continue;
    }
    const std::size_t index = slot == offer.end() ? 0 : static_cast<std::size_t>(slot - offer.begin());
    auto icons = Buttons(ArtifactsScreen(), "icon");
    ASSERT_GT(icons.size(), index);
    Press(*icons[index]);
    Press(One(ArtifactsScreen(), "_buyButton"));
    ASSERT_TRUE(Await([&] { return artifacts->Artifacts().size() == owned + 1; })) << "round " << round;
    Frames(5);
  }
  ASSERT_EQ(Level(ClickDamageArtifact), 1) << "after " << rerolls << " rerolls";
  const generic::Quad damageBought = ClickDamage();
  EXPECT_GT(damageBought, damageBefore) << "the artifact multiplies the tap's damage";
  EXPECT_LT(Currency(), generic::Quad(1'000'000)) << "the purchases were paid";

  // The offer's panel closes on its back button; then every upgrade button raises its artifact by the
  // step, and the tap damage artifact's raises the damage.
  ASSERT_TRUE(Await([&] {
    auto back = Buttons(ArtifactsScreen(), "_backButton");
    if (!back.empty()) Press(*back.front());
    return Buttons(ArtifactsScreen(), "icon").empty();
  })) << "the offer closes";
  // The rows are built again once the purchase is answered.
  Frames(30);
  const auto before =
      std::vector<model::ArtifactData>(artifacts->Artifacts().begin(), artifacts->Artifacts().end());
  const std::size_t rows = Buttons(ArtifactsScreen(), "_upgradeButton").size();
  EXPECT_EQ(rows, before.size()) << "one upgrade button an owned artifact";
  for (std::size_t row = 0; row < rows; ++row) {
    const int levels = TotalLevels();
    auto buttons = Buttons(ArtifactsScreen(), "_upgradeButton");
    ASSERT_GT(buttons.size(), row);
    Press(*buttons[row]);
    ASSERT_TRUE(Await([&] { return TotalLevels() > levels; })) << "row " << row;
    Frames(5);
  }
  for (const auto& owned : before) EXPECT_EQ(Level(owned.ID), owned.Level + 1) << "artifact " << owned.ID;
  ASSERT_EQ(Level(ClickDamageArtifact), 2);
  const generic::Quad damageUpgraded = ClickDamage();
  EXPECT_GT(damageUpgraded, damageBought);

  // Upgrades are sent together a few seconds after the first of them.
  Frames(200);
  const auto kept =
      std::vector<model::ArtifactData>(artifacts->Artifacts().begin(), artifacts->Artifacts().end());
  const generic::Quad currency = Currency();
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  for (const auto& owned : kept) EXPECT_EQ(Level(owned.ID), owned.Level) << "artifact " << owned.ID;
  EXPECT_EQ(artifacts->Artifacts().size(), kept.size());
  EXPECT_EQ(Currency(), currency);
  EXPECT_EQ(ClickDamage(), damageUpgraded) << "the artifacts' effects are applied again at start";
}

}  // namespace
}  // namespace orvik::app
