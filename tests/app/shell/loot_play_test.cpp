#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/caption_check.h"
#include "app/shell/dialog_fit_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/panel_fit_check.h"
#include "app/shell/panel_place_check.h"
#include "app/shell/play_session.h"
#include "config/artifacts/artifacts_config.h"
#include "config/constants/global_config.h"
#include "config/enumerations/enumerations.h"
#include "config/levels/level_rewards_config.h"
#include "core/artifacts/artifacts_controller.h"
#include "core/recipes/recipe_controller.h"
#include "features/artifacts/artifacts_ui_view.h"
#include "features/craft/craft_views.h"
#include "features/loot/craft_loot_ui_item.h"
#include "features/loot/loot_issued_popups.h"
#include "features/loot/loot_popups.h"
#include "features/loot/loot_ui_view.h"
#include "features/loot/pack_popups.h"
#include "generic/numbers/quad.h"
#include "generic/random/random_sequence.h"
#include "model/artifacts/artifacts_profile.h"
#include "model/formulas/artifact_price_helper.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_ui_data.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/stats/clicker_stats.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/slider.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

// The artifact that multiplies the damage of a tap, and the currency its shelf is bought with.
constexpr std::int32_t ClickDamageArtifact = 20007;
constexpr std::int32_t ArtifactCurrency = 33;
constexpr std::int32_t RerollCurrency = 30;
// The first offer: the tap damage artifact between two others.
const std::vector<std::int32_t> FirstOffer{20002, ClickDamageArtifact, 20013};

// The loot, craft and artifact screens played through taps: the player's items are given through the
// local server's data while the game is stopped, and what the taps did is found again after a restart.
class LootPlay : public testing::PlaySession {
 protected:
  void Launch(glm::ivec2 screen = Landscape) {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(screen));
    loot = container->Resolve<model::ILootHelper>();
    artifacts = container->Resolve<model::IArtifactsProfile>();
    stats = container->Resolve<model::IClickerStats>();
    recipes = container->Resolve<core::RecipeController>();
    popups = container->Resolve<ui::IPopupManager>();
  }

  platform::Node& ArtifactsScreen() { return ViewNode(model::ViewType::ArtifactsView); }
  void OpenArtifacts() { ASSERT_NO_FATAL_FAILURE(OpenTab("_artifactsTab", model::ViewType::ArtifactsView)); }

  // The bottom of the heroes list holds the craft and loot buttons.
  platform::Button& HeroesListButton(std::string_view name) {
    auto* scroll = ViewNode(model::ViewType::HeroesView).GetComponentInChildren<platform::ScrollRect>();
    if (scroll == nullptr) throw std::runtime_error("the heroes list does not scroll");
    auto inView = [&] {
      auto found = Buttons(ViewNode(model::ViewType::HeroesView), name);
      return !found.empty() &&
             scroll->Viewport().WorldBounds().Contains(
                 platform::RectTransform::Of(found.front()->OwnerNode()).WorldBounds().Center());
    };
    EXPECT_TRUE(WheelUntil(scroll->OwnerNode(), inView)) << name << " is reached by scrolling";
    return One(ViewNode(model::ViewType::HeroesView), name);
  }
  // The cell of an item in a grid of held loot.
  platform::Node* Cell(platform::Node& under, std::int32_t lootId) {
    for (auto* cell : under.GetComponentsInChildren<features::loot::CraftLootUIItem>())
      if (cell->ItemId() == lootId) return &cell->OwnerNode();
    return nullptr;
  }
  std::vector<std::int32_t> Cells(platform::Node& under) {
    std::vector<std::int32_t> ids;
    for (auto* cell : under.GetComponentsInChildren<features::loot::CraftLootUIItem>())
      ids.push_back(cell->ItemId());
    return ids;
  }
  template <class P>
  bool PopupOpen() {
    return dynamic_cast<P*>(popups->OpenedPopup()) != nullptr;
  }
  platform::Node& OpenedPopup() {
    auto* popup = popups->OpenedPopup();
    if (popup == nullptr) throw std::runtime_error("no popup is open");
    return popup->OwnerNode();
  }
  // The craft screen's amount chooser: a tap at the slider's far end takes all there is room for.
  void ChooseAll() {
    auto* counter =
        ViewNode(model::ViewType::CraftView).GetComponentInChildren<features::craft::CraftCounterView>();
    ASSERT_NE(counter, nullptr) << "the amount chooser is open";
    auto* slider = counter->OwnerNode().GetComponentInChildren<platform::Slider>();
    ASSERT_NE(slider, nullptr);
    const auto bounds = platform::RectTransform::Of(slider->OwnerNode()).WorldBounds();
    game->Host().Tap({bounds.Right() - 2, bounds.Center().y});
    EXPECT_TRUE(Await([&] { return slider->Value() == slider->MaxValue(); }, 5))
        << "the slider's far end takes all: " << slider->Value() << " of " << slider->MaxValue();
    Press(Captioned(counter->OwnerNode(), "OK"));
    ASSERT_TRUE(Settled());
  }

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
  generic::Quad Count(std::int32_t lootId) const { return model::loot_helper::Count(*loot, lootId); }
  generic::Quad Currency() const { return Count(ArtifactCurrency); }
  bool Known(std::int32_t recipeId) const {
    const auto* recipe = recipes->GetRecipe(recipeId);
    return recipe != nullptr && recipe->Known();
  }

  // Sets the artifacts the server offers the player next.
  void OfferArtifacts(const std::vector<std::int32_t>& ids) {
    const std::string uid = AccountUid();
    generic::Json list = generic::Json::MakeArray();
    for (std::int32_t id : ids) list.Push(id);
    auto db = Server();
    auto offer = db.Prepare(
        "INSERT INTO game_artifact_offers (account_uid, ids, can_reroll) VALUES (?, ?, 1)"
        " ON CONFLICT (account_uid) DO UPDATE SET ids = excluded.ids, can_reroll = 1");
    offer.Bind(1, uid);
    offer.Bind(2, generic::WriteJson(list));
    offer.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  // The offer is shown and its buy button answers: the button is off from a press until the server's
  // answer to the purchase or the reroll has been shown.
  bool OfferReady() {
    return !Buttons(ArtifactsScreen(), "icon").empty() && !Buttons(ArtifactsScreen(), "_buyButton").empty();
  }
  // Buys the offer's slot: the artifact is owned at once, and the server's answer brings a new offer.
  void BuySlot(std::size_t slot) {
    const auto offer = artifacts->Sequence();
    ASSERT_GT(offer.size(), slot);
    const std::size_t owned = artifacts->Artifacts().size();
    auto icons = Buttons(ArtifactsScreen(), "icon");
    ASSERT_GT(icons.size(), slot);
    Press(*icons[slot]);
    Press(One(ArtifactsScreen(), "_buyButton"));
    ASSERT_EQ(artifacts->Artifacts().size(), owned + 1) << "a purchase shows at once";
    EXPECT_NE(artifacts->Item(offer[slot]), nullptr) << "the picked artifact is the one bought";
    ASSERT_TRUE(Await([&] { return OfferReady(); })) << "the purchase is answered";
    EXPECT_NE(artifacts->Sequence(), offer) << "a new offer comes with the answer";
  }
  // The upgrade button of an owned artifact's row.
  platform::Button* UpgradeButton(std::int32_t id) {
    for (auto* row : ArtifactsScreen().GetComponentsInChildren<features::artifacts::ArtifactUIItem>()) {
      if (!row->OwnerNode().ActiveInHierarchy() || row->Data().ArtifactId() != id) continue;
      auto buttons = Buttons(row->OwnerNode(), "_upgradeButton");
      return buttons.empty() ? nullptr : buttons.front();
    }
    return nullptr;
  }

  model::ILootHelper* loot = nullptr;
  model::IArtifactsProfile* artifacts = nullptr;
  model::IClickerStats* stats = nullptr;
  core::RecipeController* recipes = nullptr;
  ui::IPopupManager* popups = nullptr;
};

TEST_F(LootPlay, ArtifactsAreBoughtRerolledAndUpgradedTheirDamageShowsAndAllStaysAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(ArtifactCurrency, 1'000'000));
  // A reroll of the offer is paid in souls, by as many of the owned artifacts as are bought with them.
  ASSERT_NO_FATAL_FAILURE(GrantItem(RerollCurrency, 1'000'000));
  ASSERT_NO_FATAL_FAILURE(OfferArtifacts(FirstOffer));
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

  // The offer is the one the server keeps. A slot is picked by a tap on its icon; the buy button
  // without a pick rerolls the offer.
  Press(One(ArtifactsScreen(), "_purchaseArtifactsButton"));
  ASSERT_TRUE(Await([&] { return OfferReady(); })) << "the offer shows";
  ASSERT_EQ(artifacts->Sequence(), FirstOffer);
  ASSERT_NO_FATAL_FAILURE(BuySlot(1));
  ASSERT_EQ(Level(ClickDamageArtifact), 1);
  const generic::Quad damageBought = ClickDamage();
  EXPECT_GT(damageBought, damageBefore) << "the artifact multiplies the tap's damage";
  EXPECT_LT(Currency(), generic::Quad(1'000'000)) << "the purchase was paid";

  // The next offer is drawn by the server from what is not owned. A reroll draws another; three of the
  // twenty-eight left come out the same, in the same order, but once in some twenty thousand times.
  const auto drawn = artifacts->Sequence();
  ASSERT_EQ(std::ranges::count(drawn, ClickDamageArtifact), 0) << "an owned artifact is not offered";
  Press(One(ArtifactsScreen(), "_buyButton"));
  ASSERT_TRUE(Await([&] { return OfferReady() && artifacts->Sequence() != drawn; }))
      << "the reroll is answered";
  ASSERT_NO_FATAL_FAILURE(BuySlot(0));
  ASSERT_EQ(artifacts->Artifacts().size(), 2U);

  // The offer's panel closes on its back button; then every upgrade button raises its artifact by the
  // step, and the tap damage artifact's raises the damage.
  ASSERT_TRUE(Await([&] {
    auto back = Buttons(ArtifactsScreen(), "_backButton");
    if (!back.empty()) Press(*back.front());
    return Buttons(ArtifactsScreen(), "icon").empty();
  })) << "the offer closes";
  ASSERT_TRUE(Still());
  const auto before =
      std::vector<model::ArtifactData>(artifacts->Artifacts().begin(), artifacts->Artifacts().end());
  EXPECT_EQ(Buttons(ArtifactsScreen(), "_upgradeButton").size(), before.size())
      << "one upgrade button an owned artifact";
  {
    // Every owned artifact's picture stands in a frame of one width, its text in one column beside it:
    // a row whose description ran longer drew its picture narrower and its text further left.
    std::vector<platform::Rect> frames, names;
    for (auto* row : ArtifactsScreen().GetComponentsInChildren<features::artifacts::ArtifactUIItem>()) {
      platform::Node* frame = testing::NodeNamed(row->OwnerNode(), "_background");
      platform::Node* name = testing::NodeNamed(row->OwnerNode(), "_nameText");
      if (frame == nullptr || name == nullptr || !frame->ActiveInHierarchy()) continue;
      frames.push_back(platform::RectTransform::Of(*frame).WorldBounds());
      names.push_back(platform::RectTransform::Of(*name).WorldBounds());
    }
    ASSERT_EQ(frames.size(), before.size()) << "each owned artifact's row shows its picture";
    for (std::size_t i = 1; i < frames.size(); ++i) {
      EXPECT_NEAR(frames[i].width, frames.front().width, 1.0F) << "the artifacts' pictures are of one width";
      EXPECT_NEAR(names[i].x, names.front().x, 1.0F) << "the artifacts' names stand in one column";
    }
  }
  // The rows below the first are reached by scrolling the list.
  auto* list = ArtifactsScreen().GetComponentInChildren<platform::ScrollRect>();
  ASSERT_NE(list, nullptr);
  const auto listArea = platform::RectTransform::Of(list->OwnerNode()).WorldBounds();
  for (const auto& owned : before) {
    auto inView = [&] {
      auto* button = UpgradeButton(owned.ID);
      return button != nullptr &&
             listArea.Contains(platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center());
    };
    ASSERT_TRUE(WheelUntil(list->OwnerNode(), inView)) << "the row of artifact " << owned.ID;
    ASSERT_TRUE(ListsStill(list->OwnerNode())) << "the list stops gliding at artifact " << owned.ID;
    ASSERT_TRUE(inView()) << "the row of artifact " << owned.ID << " stays in view";
    Press(*UpgradeButton(owned.ID));
    EXPECT_EQ(Level(owned.ID), owned.Level + 1) << "an upgrade shows at once: artifact " << owned.ID;
  }
  for (const auto& owned : before) EXPECT_EQ(Level(owned.ID), owned.Level + 1) << "artifact " << owned.ID;
  ASSERT_EQ(Level(ClickDamageArtifact), 2);
  const generic::Quad damageUpgraded = ClickDamage();
  EXPECT_GT(damageUpgraded, damageBought);

  // Upgrades are sent together a few seconds after the first of them.
  auto* upgrades = container->Resolve<core::ArtifactsController>();
  ASSERT_TRUE(Await([&] { return upgrades->PendingUpgrades().empty(); }, 20)) << "the upgrades are sent";
  ASSERT_TRUE(Answered());
  const auto kept =
      std::vector<model::ArtifactData>(artifacts->Artifacts().begin(), artifacts->Artifacts().end());
  const generic::Quad currency = Currency();
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  for (const auto& owned : kept) EXPECT_EQ(Level(owned.ID), owned.Level) << "artifact " << owned.ID;
  EXPECT_EQ(artifacts->Artifacts().size(), kept.size());
  EXPECT_EQ(Currency(), currency);
  EXPECT_EQ(ClickDamage(), damageUpgraded) << "the artifacts' effects are applied again at start";

  // The reset row at the end of the list asks first, then gives every artifact back for a refund, and
  // the tap damage falls back to what it was without them.
  ASSERT_NO_FATAL_FAILURE(OpenArtifacts());
  auto resetRow = [&]() -> platform::Button* {
    for (auto* button : ArtifactsScreen().GetComponentsInChildren<platform::Button>())
      if (button->IsInteractable() && button->OwnerNode().Parent() &&
          button->OwnerNode().Parent()->Name() == "_resetButtonRoot")
        return button;
    return nullptr;
  };
  auto* scroll = ArtifactsScreen().GetComponentInChildren<platform::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  const auto area = scroll->Viewport().WorldBounds();
  ASSERT_TRUE(WheelUntil(scroll->OwnerNode(), [&] {
    auto* row = resetRow();
    return row != nullptr &&
           area.Contains(platform::RectTransform::Of(row->OwnerNode()).WorldBounds().Center());
  })) << "the reset row";
  ASSERT_TRUE(ListsStill(scroll->OwnerNode())) << "the list stops gliding at the reset row";
  Press(*resetRow());
  ASSERT_FALSE(artifacts->Artifacts().empty()) << "nothing is reset before the player agrees";
  Press(One(ArtifactsScreen(), "_okButton"));
  ASSERT_TRUE(Await([&] { return artifacts->Artifacts().empty(); })) << "every artifact is given back";
  ASSERT_TRUE(Await([&] { return Currency() > currency; })) << "the refund is paid";
  EXPECT_EQ(ClickDamage(), damageBefore) << "no artifact multiplies the tap any more";
  ASSERT_TRUE(Answered());
  const generic::Quad refunded = Currency();
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_TRUE(artifacts->Artifacts().empty());
  EXPECT_EQ(Currency(), refunded);
  EXPECT_EQ(ClickDamage(), damageBefore);
}

// Ingredients, a chest and a catalyst, given while the game is stopped.
constexpr std::int32_t Chest = 90;
constexpr std::int32_t FirstIngredient = 100;
constexpr std::int32_t SecondIngredient = 101;
constexpr std::int32_t Catalyst = 13;
// The first recipe asks five of the first ingredient and one of the second, and makes this item.
constexpr std::int32_t FirstRecipe = 1;
constexpr std::int32_t FirstRecipeResult = 11;

// The loot and craft screens and their dialogs played in both layouts. The heroes list, under whose
// foot they open, stands open at each start: the wide layout's side panel shows it, and in the tall one
// the player opens it from the bar.
class LootLayoutPlay : public LootPlay, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(LootPlay::Launch(Screen()));
    if (GetParam()) return;
    screens->OpenPanelByView(model::ViewType::HeroesView);
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
    ASSERT_TRUE(Settled());
  }
};

TEST_P(LootLayoutPlay,
       TheInventoryIsBrowsedAChestOpenedAndARecipeDiscoveredAndCraftedWithACatalystAndAllStays) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(Chest, 1));
  // Three times the recipe, and a catalyst that takes its chance to the top: at least one of the three
  // attempts succeeds all but certainly.
  ASSERT_NO_FATAL_FAILURE(GrantItem(FirstIngredient, 15));
  ASSERT_NO_FATAL_FAILURE(GrantItem(SecondIngredient, 3));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Catalyst, 3));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_EQ(Count(Chest), generic::Quad(1)) << "the granted items came with the session";
  EXPECT_FALSE(Known(FirstRecipe));

  // The inventory opens from the bottom of the heroes list and shows every held item.
  Press(HeroesListButton("_lootButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::LootView); }, 10));
  ASSERT_TRUE(Settled());
  auto& inventory = ViewNode(model::ViewType::LootView);
  const auto shown = Cells(inventory);
  for (std::int32_t id : {Chest, FirstIngredient, SecondIngredient, Catalyst})
    EXPECT_EQ(std::ranges::count(shown, id), 1) << "item " << id << " is in the inventory";

  // The kinds drop-down narrows the grid: the materials, then the chests.
  auto choose = [&](std::size_t option) {
    auto* kinds = inventory.GetComponentInChildren<platform::Dropdown>();
    ASSERT_NE(kinds, nullptr);
    TapOn(kinds->OwnerNode());
    ASSERT_TRUE(Await([&] { return kinds->IsExpanded() && kinds->Items().size() > option; }, 5));
    ASSERT_TRUE(Still());
    TapOn(*kinds->Items()[option].Get());
    ASSERT_TRUE(Await([&] { return !kinds->IsExpanded(); }, 5));
    ASSERT_TRUE(Settled());
  };
  auto kindsShown = [&] {
    std::vector<config::LootType> kinds;
    for (auto* cell : inventory.GetComponentsInChildren<features::loot::CraftLootUIItem>())
      if (cell->Data()) kinds.push_back(cell->Data()->Type);
    return kinds;
  };
  ASSERT_NO_FATAL_FAILURE(choose(1));
  for (std::int32_t id : {FirstIngredient, SecondIngredient, Catalyst})
    EXPECT_NE(Cell(inventory, id), nullptr) << "material " << id;
  EXPECT_EQ(std::ranges::count(kindsShown(), config::LootType::Chest), 0) << "no chest among the materials";
  ASSERT_NO_FATAL_FAILURE(choose(2));
  EXPECT_EQ(kindsShown(), std::vector<config::LootType>{config::LootType::Chest}) << "the chest alone";

  // A chest opens its screen; its contents are the packs it may give, and Open spends it.
  platform::Node* chest = Cell(inventory, Chest);
  ASSERT_NE(chest, nullptr);
  Press(One(*chest, "_frame"));
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::ChestInfoView); }, 10));
  ASSERT_TRUE(Settled());
  auto& chestScreen = ViewNode(model::ViewType::ChestInfoView);
  {
    // It stands in the side panel's place over the inventory across the wide screen, where it stood in
    // the middle of the wide screen over the fight, and the fight beside it takes a tap.
    ASSERT_TRUE(Settled());
    platform::Node* title = testing::NodeNamed(chestScreen, "_title");
    ASSERT_TRUE(title != nullptr && title->Parent() != nullptr);
    ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(game->Host(), chestScreen, *title->Parent(),
                                                            GetParam(), "the chest's screen"));
  }
  Press(Captioned(chestScreen, "Contents"));
  ASSERT_TRUE(Await([&] { return PopupOpen<features::loot::PackInfoUIPopup>(); }, 10)) << "the chest's packs";
  ASSERT_TRUE(Settled());
  // The chest's dialogs stand in the middle of the place its screen stands in.
  auto expectInThePlace = [&](const char* what) {
    platform::Node* content = testing::NodeNamed(OpenedPopup(), "_content");
    platform::Node* dialog = testing::NodeNamed(OpenedPopup(), "_dialog");
    ASSERT_TRUE(content != nullptr && dialog != nullptr) << what;
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectInThePanelsPlace(game->Host(), *content, *dialog, GetParam(), what));
  };
  ASSERT_NO_FATAL_FAILURE(expectInThePlace("the chest's packs"));
  {
    // The count of packs reads as English for one pack as for several.
    std::vector<std::string> headings;
    for (auto* label : OpenedPopup().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && !label->Text().empty())
        headings.emplace_back(label->Text());
    EXPECT_NE(std::ranges::find(headings, "Packs: 1. Each holds one of these"), headings.end())
        << ::testing::PrintToString(headings);
    EXPECT_EQ(std::ranges::find(headings, "Equipment"), headings.end())
        << "gold and bottles are no equipment";
  }
  Press(Captioned(OpenedPopup(), "Back"));
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));
  const generic::Quad gold = Count(0);
  Press(One(chestScreen, "_openButton"));
  ASSERT_TRUE(Await([&] { return Count(Chest) == generic::Quad(0); })) << "the chest is spent";
  ASSERT_TRUE(Await([&] { return PopupOpen<features::loot::ChestOpenedUIPopup>(); }, 10)) << "what it gave";
  EXPECT_GT(Count(0), gold) << "the chest's gold is received";
  ASSERT_TRUE(Settled());
  Press(Captioned(OpenedPopup(), "OK"));
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));
  if (ViewActive(model::ViewType::ChestInfoView)) Press(Captioned(chestScreen, "Back"));
  ASSERT_TRUE(Await([&] { return !ViewActive(model::ViewType::ChestInfoView); }, 10));
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(Await([&] { return Cell(inventory, Chest) == nullptr; }, 5))
      << "the spent chest leaves the inventory: " << ::testing::PrintToString(Cells(inventory));
  Press(Pictured(inventory, "mark_back"));
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
  ASSERT_TRUE(Settled());

  // The craft screen: both ingredients go into the pot, all of each, and the catalyst beside them.
  Press(HeroesListButton("_craftButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::CraftView); }, 10));
  ASSERT_TRUE(Settled());
  auto& craft = ViewNode(model::ViewType::CraftView);
  for (std::int32_t id : {FirstIngredient, SecondIngredient}) {
    platform::Node* cell = Cell(craft, id);
    ASSERT_NE(cell, nullptr) << "item " << id << " is offered to the pot";
    Press(One(*cell, "_frame"));
    ASSERT_NO_FATAL_FAILURE(ChooseAll());
  }
  Press(One(craft, "_catalyst"));
  ASSERT_TRUE(Settled());
  Press(Captioned(craft, "Choose"));
  ASSERT_NO_FATAL_FAILURE(ChooseAll());

  Press(One(craft, "_craftButton"));
  ASSERT_TRUE(Await([&] { return Count(FirstIngredient) == generic::Quad(0); })) << "the pot is spent";
  ASSERT_TRUE(Await([&] { return Known(FirstRecipe); })) << "the recipe is discovered";
  EXPECT_EQ(Count(SecondIngredient), generic::Quad(0));
  EXPECT_EQ(Count(Catalyst), generic::Quad(0)) << "the catalyst went in with the pot";
  const generic::Quad crafted = Count(FirstRecipeResult);
  EXPECT_GE(crafted, generic::Quad(1)) << "at least one of three attempts succeeded";
  EXPECT_LE(crafted, generic::Quad(3));
  ASSERT_TRUE(Settled());
  {
    // The results stand in the middle of the screen in both layouts.
    platform::Node* results = testing::NodeNamed(craft, "_multipleResultPopup");
    ASSERT_TRUE(results != nullptr && results->ActiveInHierarchy()) << "the results of the three crafts";
    ASSERT_TRUE(results->ChildCount() >= 2);
    const platform::Rect box = platform::RectTransform::Of(results->Child(1)).WorldBounds();
    EXPECT_NEAR(box.Center().x, static_cast<float>(Screen().x) / 2, 2) << "in the middle across";
    EXPECT_NEAR(box.Center().y, static_cast<float>(Screen().y) / 2, 2) << "in the middle up and down";
    EXPECT_LT(box.height, static_cast<float>(Screen().y) * 0.8F) << "as tall as the results";
    // The recipe learnt is named beside its picture, which alone says nothing of what it makes.
    platform::Node* learnt = testing::NodeNamed(*results, "_recipes");
    ASSERT_TRUE(learnt != nullptr && learnt->ChildCount() >= 1);
    EXPECT_TRUE(testing::CaptionedBeside(*results, "Moss Poultice", learnt->Child(0)))
        << "the new recipe's name beside its cell";
    // So is what came out: a flask and a count said nothing of what was made.
    platform::Node* made = testing::NodeNamed(*results, "_loot");
    platform::Node* madeNames = testing::NodeNamed(*results, "_lootNames");
    ASSERT_TRUE(made != nullptr && made->ChildCount() >= 1 && madeNames != nullptr);
    const auto* madeName = madeNames->GetComponent<platform::Label>();
    ASSERT_NE(madeName, nullptr);
    EXPECT_FALSE(madeName->Text().empty()) << "what was crafted is named";
    platform::Node* firstMade = nullptr;
    for (std::size_t i = 0; i < made->ChildCount() && firstMade == nullptr; ++i)
      if (made->Child(i).ActiveSelf()) firstMade = &made->Child(i);
    ASSERT_NE(firstMade, nullptr);
    EXPECT_TRUE(testing::CaptionedBeside(*results, madeName->Text(), *firstMade))
        << madeName->Text() << " beside what was crafted";
  }
  Press(Captioned(craft, "OK"));
  ASSERT_TRUE(Settled());
  // The close button, the drawn cross, leaves the craft screen for the heroes list.
  Press(Pictured(craft, "mark_close"));
  ASSERT_TRUE(Await([&] { return !ViewActive(model::ViewType::CraftView); }, 10))
      << "the craft screen closes";
  EXPECT_TRUE(ViewActive(model::ViewType::HeroesView));

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Count(Chest), generic::Quad(0));
  EXPECT_EQ(Count(FirstIngredient), generic::Quad(0));
  EXPECT_EQ(Count(Catalyst), generic::Quad(0));
  EXPECT_EQ(Count(FirstRecipeResult), crafted);
  Press(HeroesListButton("_craftButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::CraftView); }, 10));
  Press(One(ViewNode(model::ViewType::CraftView), "_recipeButton"));
  ASSERT_TRUE(Await([&] { return recipes->RecipesReceivedOnce; })) << "the recipe list is asked for";
  EXPECT_TRUE(Known(FirstRecipe)) << "the discovered recipe is kept by the server";
}

// Where a tap lands on the monster in landscape.
constexpr glm::vec2 Monster{1000, 420};

TEST_F(LootPlay, AMonsterDropsLootItIsCollectedFromTheHudAndReachesTheInventoryAndStays) {
  // Which kills drop loot is drawn from the player's seed, and a seed that gives none before the first
  // boss, which taps alone do not beat, leaves nothing to find (about one player in seventy): the player
  // is given a seed whose first kills drop.
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::int32_t chance = container->Resolve<config::IGlobalConfig>()->MonsterLootChance();
  ASSERT_GT(chance, 0);
  ASSERT_NO_FATAL_FAILURE(Stop());
  {
    // A kill's draw is numbered by its level and the kills made there before it.
    constexpr std::int32_t FirstLevel = 1;
    std::int64_t seed = 1;
    auto drops = [&](std::int64_t candidate, std::int32_t kill) {
      return generic::RandomSequence(static_cast<std::int32_t>(candidate))
                 .Take(FirstLevel * 10 + kill, 0, 100) < chance;
    };
    while (!(drops(seed, 0) && drops(seed, 1))) ++seed;
    auto db = Server();
    auto update = db.Prepare("UPDATE game_players SET seed = ?");
    update.Bind(1, seed);
    update.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  ASSERT_NO_FATAL_FAILURE(Launch());
  // What the inventory holds before.
  auto held = [&] {
    std::map<std::int32_t, generic::Quad> counts;
    for (std::int32_t id : Cells(ViewNode(model::ViewType::LootView))) counts[id] = Count(id);
    return counts;
  };
  auto openInventory = [&] {
    Press(HeroesListButton("_lootButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::LootView); }, 10));
    ASSERT_TRUE(Settled());
  };
  ASSERT_NO_FATAL_FAILURE(openInventory());
  const auto before = held();
  Press(Pictured(ViewNode(model::ViewType::LootView), "mark_back"));
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));

  // Monsters are tapped until one leaves loot behind: the HUD then offers it for collection.
  auto& hud = ViewNode(model::ViewType::GameHUDView);
  auto collectShown = [&] { return !Buttons(hud, "_lootButton").empty(); };
  for (int tap = 0; tap < 3000 && !collectShown(); ++tap) {
    game->Host().Tap(Monster);
    Frames(3);
  }
  ASSERT_TRUE(collectShown()) << "a monster dropped loot";
  // Once it has appeared, the button is pressed as a player would; what the drop was shows in a popup.
  ASSERT_TRUE(Settled());
  Press(One(hud, "_lootButton"));
  ASSERT_TRUE(Await([&] { return PopupOpen<features::loot::CollectedLootUIView>(); }, 10))
      << "what was collected is shown";
  EXPECT_TRUE(Await([&] { return !collectShown(); }, 5)) << "collected loot is no longer offered";
  ASSERT_TRUE(Settled());
  {
    // The box shows its places whole: none is cut by the box's foot, the rest scroll in whole rows.
    platform::Node* viewport = OpenedPopup().Find("_content/_dialog/_scrollBox/viewport");
    ASSERT_NE(viewport, nullptr);
    const platform::Rect box = platform::RectTransform::Of(*viewport).WorldBounds();
    for (auto* cell : OpenedPopup().GetComponentsInChildren<features::loot::CollectedLootUIItemButton>()) {
      if (!cell->OwnerNode().ActiveInHierarchy()) continue;
      const platform::Rect place = platform::RectTransform::Of(cell->OwnerNode()).WorldBounds();
      const bool inside = place.y >= box.y - 0.5F && place.Top() <= box.Top() + 0.5F;
      const bool outside = place.Top() <= box.y + 0.5F || place.y >= box.Top() - 0.5F;
      EXPECT_TRUE(inside || outside) << "a place of the loot stands cut by the box's edge";
    }
  }
  Press(Captioned(OpenedPopup(), "Back"));
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));

  // The inventory holds what was dropped, besides what it held.
  ASSERT_NO_FATAL_FAILURE(openInventory());
  const auto after = held();
  std::vector<std::int32_t> dropped;
  for (const auto& [id, count] : after) {
    auto was = before.find(id);
    if (was == before.end() || count > was->second) dropped.push_back(id);
    if (was != before.end()) EXPECT_GE(count, was->second) << "item " << id;
  }
  ASSERT_FALSE(dropped.empty()) << "the drop reached the inventory";

  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  for (std::int32_t id : dropped) EXPECT_EQ(Count(id), after.at(id)) << "item " << id << " is kept";
  EXPECT_TRUE(Buttons(ViewNode(model::ViewType::GameHUDView), "_lootButton").empty())
      << "a collected drop is not offered again";
}

// The first level whose completion opens a pack, and the crafting materials that pack draws from.
constexpr std::int32_t FirstRewardLevel = 50;
constexpr std::int32_t FirstMaterial = 100;
constexpr std::int32_t LastMaterial = 109;

TEST_F(LootPlay, TheFirstLevelPackSpinsOnTheWheelAndItsLootReachesTheInventoryAndStays) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  // No level before the fiftieth gives a pack, so the run can begin on the level before it, as the
  // server keeps it; gold enough hires heroes who clear the last two levels at a blow.
  auto* rewards = container->Resolve<config::ILevelRewardsConfig>();
  ASSERT_NE(rewards, nullptr);
  for (std::int32_t level = 1; level < FirstRewardLevel; ++level)
    EXPECT_EQ(rewards->GetLevelReward(level), nullptr) << "level " << level << " gives a pack";
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(FirstRewardLevel - 1));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(FirstRewardLevel - 1));
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad::Parse("1E+20")));
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* progress = container->Resolve<model::IProgressProfile>();
  ASSERT_NE(progress, nullptr);
  ASSERT_EQ(progress->CurrentLevel(), FirstRewardLevel - 1) << "the run begins where the server keeps it";
  auto materials = [&] {
    std::map<std::int32_t, generic::Quad> held;
    for (std::int32_t id = FirstMaterial; id <= LastMaterial; ++id) held[id] = Count(id);
    return held;
  };
  const auto before = materials();

  // The gold hires the dearest heroes, at the end of the list; the first of them may clear the two
  // levels while the others are hired.
  auto wheelOpen = [&] { return PopupOpen<features::loot::LootOpenPackUIPopup>(); };
  HeroesListButton("_lootButton");
  ASSERT_TRUE(Still());
  for (int round = 0; round < 3 && !wheelOpen(); ++round)
    for (const auto& buy : HeldButtons(ViewNode(model::ViewType::HeroesView), "_buyButton")) {
      if (wheelOpen()) break;
      if (!Press(buy)) continue;
      Frames(2);
    }

  // The heroes fight level after level, some four seconds each; past the fiftieth, its pack opens on
  // the wheel. Whatever else the way there shows is closed as a player would.
  ASSERT_TRUE(PlayOnUntil(wheelOpen, 10000)) << "no pack by level " << progress->MaxReachedLevel();
  EXPECT_EQ(progress->MaxReachedLevel(), FirstRewardLevel + 1);

  // The wheel spins on a press and stops on what the pack gave; the item's own popup follows it.
  ASSERT_TRUE(Settled());
  Press(Captioned(OpenedPopup(), "Spin"));
  ASSERT_TRUE(Await([&] { return PopupOpen<features::loot::LootIssuedUIPopup>(); }, 15))
      << "the wheel stops and shows the item";
  const auto after = materials();
  std::vector<std::int32_t> received;
  for (const auto& [id, count] : after)
    if (count > before.at(id)) received.push_back(id);
  ASSERT_EQ(received.size(), 1U) << "one pack, one material";
  ASSERT_TRUE(Settled());
  Press(Captioned(OpenedPopup(), "OK"));
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));

  auto openInventory = [&] {
    Press(HeroesListButton("_lootButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::LootView); }, 10));
    ASSERT_TRUE(Settled());
  };
  ASSERT_NO_FATAL_FAILURE(openInventory());
  EXPECT_NE(Cell(ViewNode(model::ViewType::LootView), received.front()), nullptr)
      << "material " << received.front() << " is in the inventory";

  // The pack was reported with the level; the next session has it from the server.
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Count(received.front()), after.at(received.front())) << "material " << received.front();
  ASSERT_NO_FATAL_FAILURE(openInventory());
  EXPECT_NE(Cell(ViewNode(model::ViewType::LootView), received.front()), nullptr);
  EXPECT_FALSE(PopupOpen<features::loot::LootOpenPackUIPopup>()) << "a pack is opened once";
}

// The inventory and the artifacts in both layouts: a few items do not stand over an empty frame. The
// inventory's grid stands its free places after them down to the frame's foot; the artifacts' frame ends
// under what it shows, with the list's own picture drawn large in the height left; an empty list keeps
// its whole frame and says why there under a picture of its own, as every empty list does.
class LootPanelsPlay : public LootPlay, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  void OpenInventory() {
    screens->OpenPanelByView(model::ViewType::HeroesView);
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
    ASSERT_TRUE(Settled());
    Press(HeroesListButton("_lootButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::LootView); }, 10));
    ASSERT_TRUE(Settled());
  }
  // The frame keeps its whole height, `whole`, and the grid's free places stand empty after the
  // items, to the end of their last line and in every line left down to the frame's foot: the bag's
  // room, where an open chest stood drawn large under a frame ended at the items.
  void ExpectTheFreePlacesFillTheFrame(std::size_t cells, float whole) {
    platform::Node& view = ViewNode(model::ViewType::LootView);
    platform::Node* listNode = view.Find("_list");
    ASSERT_TRUE(listNode != nullptr);
    const platform::Rect frame = platform::RectTransform::Of(*listNode).WorldBounds();
    EXPECT_NEAR(frame.height, whole, 1.0F) << "the frame keeps its whole height";
    EXPECT_EQ(Cells(view).size(), cells);
    std::vector<platform::Rect> items, free;
    for (auto* cell : view.GetComponentsInChildren<platform::RecyclingCell>()) {
      if (!cell->OwnerNode().ActiveInHierarchy()) continue;
      const platform::Rect at = platform::RectTransform::Of(cell->OwnerNode()).WorldBounds();
      EXPECT_TRUE(frame.Contains(at.Center())) << "a cell stands in the frame";
      (dynamic_cast<features::loot::CraftLootUIItem*>(cell) != nullptr ? items : free).push_back(at);
    }
    ASSERT_EQ(items.size(), cells);
    ASSERT_FALSE(free.empty()) << "the grid's free places stand after the items";
    EXPECT_EQ((items.size() + free.size()) % features::loot::LootUIView::Columns, 0U) << "whole lines";
    for (const platform::Rect& place : free)
      for (const platform::Rect& item : items)
        EXPECT_LT(place.Intersect(item).width * place.Intersect(item).height, 1.0F)
            << "a free place over an item";
    // No empty band under the last line as tall as a line of its own.
    float lowest = frame.Top(), highest = frame.y;
    for (const platform::Rect& place : free) {
      lowest = std::min(lowest, place.y);
      highest = std::max(highest, place.Top());
    }
    const float band = std::min(lowest - frame.y, frame.Top() - highest);
    EXPECT_LT(band, free.front().height) << "a band of " << band << " px under the grid's last line";
  }
};

TEST_P(LootPanelsPlay, AFewItemsStandBeforeTheGridsFreePlacesAndNoneSayWhyInAnEmptyFrameInBothLayouts) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenInventory());
  float whole = 0;
  {
    platform::Node& view = ViewNode(model::ViewType::LootView);
    platform::Node* listNode = view.Find("_list");
    ASSERT_TRUE(listNode != nullptr);
    whole = platform::RectTransform::Of(*listNode).WorldBounds().height;
    testing::ExpectItSays(view, "Nothing here yet. Slay monsters to find loot.", "the empty inventory");
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectAnEmptyListFilled(view, "_list", "_emptyPicture", "_listEmptyRoot"));
  }
  Save(GetParam() ? "inventory_empty_wide" : "inventory_empty_tall");
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(Chest, 1));
  ASSERT_NO_FATAL_FAILURE(GrantItem(FirstIngredient, 5));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenInventory());
  ASSERT_NO_FATAL_FAILURE(ExpectTheFreePlacesFillTheFrame(2, whole));
  Save(GetParam() ? "inventory_wide" : "inventory_tall");
}

// A material tapped in the inventory tells what it is in a dialog as tall as its picture, its name, its
// count and its description, in both layouts; its OK puts it away over the inventory.
TEST_P(LootPanelsPlay, AMaterialsHintStandsInADialogAsTallAsWhatItTells) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(FirstIngredient, 5));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenInventory());
  platform::Node* cell = Cell(ViewNode(model::ViewType::LootView), FirstIngredient);
  ASSERT_NE(cell, nullptr) << "the material is in the inventory";
  Press(One(*cell, "_frame"));
  ASSERT_TRUE(Await([&] { return PopupOpen<features::loot::LootHintPopup>(); }, 10)) << "its hint";
  ASSERT_TRUE(Settled());
  Save(GetParam() ? "loot_hint_wide" : "loot_hint_tall");
  platform::Node& hint = OpenedPopup();
  platform::Node* box = hint.Find("_content/_hint/_lootPanel");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->ActiveInHierarchy()) << "an item's panel";
  // Across the wide screen it stands in the inventory's place beside the fight, where it stood in the
  // middle of the wide screen over the fight.
  ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(game->Host(), *hint.Find("_content"), *box,
                                                          GetParam(), "the material's hint"));
  platform::Node* title = box->Find("Row/Column/_title");
  platform::Node* description = box->Find("_descriptionRow");
  platform::Node* button = box->Find("_mainButton");
  ASSERT_TRUE(title != nullptr && description != nullptr && button != nullptr);
  // The title stands beside the picture, so the dialog is measured from the picture's row.
  platform::Node* row = title->Parent()->Parent();
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectTheDialogAsTallAsItShows(*box, *row, {description}, *button, "the material's hint"));
  Press(Captioned(hint, "OK"));
  EXPECT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));
  EXPECT_TRUE(ViewActive(model::ViewType::LootView)) << "over the inventory";
}

TEST_P(LootPanelsPlay, ThePlayersFirstLookAtTheArtifactsSaysWhyUnderAnEmptyDomeInBothLayouts) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  screens->OpenPanelByView(model::ViewType::ArtifactsView);
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::ArtifactsView); }, 10));
  ASSERT_TRUE(Settled());
  platform::Node& view = ArtifactsScreen();
  platform::Node* scroll = view.Find("_scroll");
  platform::Node* place = view.Find("_artifactsPlace");
  ASSERT_TRUE(scroll != nullptr && place != nullptr);
  const platform::Rect frame = platform::RectTransform::Of(*scroll).WorldBounds();
  const platform::Rect whole = platform::RectTransform::Of(*place).WorldBounds();
  platform::Node* none = view.Find("_scroll/_noArtifactsText");
  ASSERT_TRUE(none != nullptr && none->ActiveInHierarchy()) << "the line says no artifact is owned";
  EXPECT_NEAR(frame.height, whole.height, 1.0F) << "the frame keeps its whole height";
  platform::Node* picture = view.Find("_artifactsPlace/_artifactsPicture");
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->ActiveInHierarchy()) << "no ring under an empty list";
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectAnEmptyListFilled(view, "_scroll", "_emptyPicture", "_noArtifactsText"));
  Save(GetParam() ? "artifacts_none_wide" : "artifacts_none_tall");
}

// Two artifacts owned: under their short list either the ring is drawn large in the height it leaves, or,
// where that height is too short for it, "New artifact" follows the list, where a bare band of about 90
// pixels stood between "Reset artifacts" and it across the wide screen.
TEST_P(LootPanelsPlay, TwoArtifactsOwnedLeaveNoBareBandBetweenTheirListAndItsButton) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  for (const std::int32_t id : {FirstOffer[0], ClickDamageArtifact})
    ASSERT_NO_FATAL_FAILURE(GrantArtifact(id, 1));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  screens->OpenPanelByView(model::ViewType::ArtifactsView);
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::ArtifactsView); }, 10));
  ASSERT_TRUE(Settled());
  ASSERT_EQ(artifacts->Artifacts().size(), 2U);
  platform::Node& view = ArtifactsScreen();
  platform::Node* scroll = view.Find("_scroll");
  platform::Node* picture = view.Find("_artifactsPlace/_artifactsPicture");
  platform::Node* ground = view.Find("_ground");
  ASSERT_TRUE(scroll != nullptr && picture != nullptr && ground != nullptr);
  const platform::Rect frame = platform::RectTransform::Of(*scroll).WorldBounds();
  const platform::Rect button =
      platform::RectTransform::Of(One(view, "_purchaseArtifactsButton").OwnerNode()).WorldBounds();
  const platform::Rect whole = platform::RectTransform::Of(view).WorldBounds();
  ASSERT_GT(frame.height, 0.0F);
  EXPECT_LT(frame.height, whole.height * 0.9F) << "the frame ends under the two artifacts";
  const float screen = static_cast<float>(Screen().y);
  if (picture->ActiveInHierarchy()) {
    const platform::Rect drawn = platform::RectTransform::Of(*picture).WorldBounds();
    EXPECT_LT(frame.y - drawn.Top(), screen * 0.03F) << "the ring stands right under the list";
    EXPECT_LT(drawn.y - button.Top(), screen * 0.03F) << "the ring reaches down to the button";
  } else {
    EXPECT_LT(frame.y - button.Top(), screen * 0.03F)
        << "a bare band of " << frame.y - button.Top() << " px stands between the list and its button";
    EXPECT_LT(button.y - platform::RectTransform::Of(*ground).WorldBounds().y, screen * 0.05F)
        << "the screen's ground ends under its button";
  }
  Save(GetParam() ? "artifacts_two_wide" : "artifacts_two_tall");
}

// The artifacts' offer of a player who holds the price of his first artifact, opened by "New artifact":
// it stands over the artifacts in the side panel's place beside the fight across the wide screen and in
// the middle over the game in the tall one. A slot picked names its artifact over a buy in action, the
// artifact bought is the player's at once, and the next offer, which he cannot pay, stands in the same
// place with its buy out of action once a slot is picked.
TEST_P(LootPanelsPlay, TheArtifactsOfferOfAPlayerWhoHoldsItsPriceStandsInTheArtifactsPlace) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  const std::int64_t price = model::artifact_price::GetCostForNextArtifact(
      *container->Resolve<config::IArtifactsConfig>(), {}, ArtifactCurrency);
  ASSERT_GT(price, 0) << "the first artifact has a price";
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(ArtifactCurrency, price));
  ASSERT_NO_FATAL_FAILURE(OfferArtifacts(FirstOffer));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  screens->OpenPanelByView(model::ViewType::ArtifactsView);
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::ArtifactsView); }, 10));
  ASSERT_TRUE(Settled());
  platform::Node& view = ArtifactsScreen();
  const platform::Rect screen =
      platform::RectTransform::Of(ViewNode(model::ViewType::GameHUDView)).WorldBounds();
  auto holdThePlace = [&](const std::string& what) {
    platform::Node* hint = view.Find("_purchaseArtifactsUISubview/_root");
    ASSERT_TRUE(hint != nullptr && hint->ActiveInHierarchy()) << what << " shows";
    platform::Node* dialog = nullptr;
    for (std::size_t i = 0; i < hint->ChildCount(); ++i)
      if (hint->Child(i).Find("_neutralText") != nullptr) dialog = &hint->Child(i);
    ASSERT_NE(dialog, nullptr) << what << ": its dialog";
    const platform::Rect at = platform::RectTransform::Of(*dialog).WorldBounds();
    const platform::Rect place = platform::RectTransform::Of(view).WorldBounds();
    EXPECT_GE(at.x, place.x) << what << " stands inside the artifacts' place";
    EXPECT_LE(at.Right(), place.Right()) << what << " stands inside the artifacts' place";
    ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(game->Host(), view, *dialog, GetParam(), what,
                                                            testing::PanelSide::Left, screen));
  };
  auto buy = [&]() -> platform::Button* {
    platform::Node* node = testing::NodeNamed(view, "_buyButton");
    return node != nullptr && node->ActiveInHierarchy() ? node->GetComponent<platform::Button>() : nullptr;
  };
  Press(One(view, "_purchaseArtifactsButton"));
  ASSERT_TRUE(Await([&] { return OfferReady(); })) << "the offer shows";
  ASSERT_TRUE(Settled());
  ASSERT_EQ(artifacts->Sequence(), FirstOffer);
  ASSERT_NO_FATAL_FAILURE(holdThePlace("the offer"));
  auto icons = Buttons(view, "icon");
  ASSERT_EQ(icons.size(), FirstOffer.size()) << "one slot an artifact offered";
  Press(*icons[1]);
  ASSERT_TRUE(Settled());
  Save(GetParam() ? "artifacts_offer_picked_wide" : "artifacts_offer_picked_tall");
  platform::Node* name = testing::NodeNamed(view, "_artifactNameText");
  ASSERT_TRUE(name != nullptr && name->ActiveInHierarchy()) << "the picked artifact is named";
  EXPECT_FALSE(name->GetComponent<platform::Label>()->Text().empty()) << "the picked artifact is named";
  ASSERT_NE(buy(), nullptr);
  EXPECT_TRUE(buy()->IsInteractable()) << "the price held buys it";
  ASSERT_NO_FATAL_FAILURE(holdThePlace("the offer with a slot picked"));
  Press(*buy());
  EXPECT_NE(artifacts->Item(ClickDamageArtifact), nullptr) << "the artifact is the player's at once";
  ASSERT_TRUE(Await([&] { return OfferReady() && artifacts->Sequence() != FirstOffer; }))
      << "the next offer comes with the purchase's answer";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Currency(), generic::Quad(0)) << "the price is paid";
  ASSERT_NO_FATAL_FAILURE(holdThePlace("the next offer"));
  icons = Buttons(view, "icon");
  ASSERT_FALSE(icons.empty());
  Press(*icons.front());
  ASSERT_TRUE(Settled());
  ASSERT_NE(buy(), nullptr);
  EXPECT_FALSE(buy()->IsInteractable()) << "an artifact the player cannot pay is not bought";
  ASSERT_NO_FATAL_FAILURE(holdThePlace("the next offer with a slot picked"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, LootLayoutPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });
INSTANTIATE_TEST_SUITE_P(Layouts, LootPanelsPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
