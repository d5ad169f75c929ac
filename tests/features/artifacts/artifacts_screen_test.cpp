/*
 * Runs the artifacts screen end to end, from clicks on a view built from its template to changes
 * in the profile and the rows shown. The mediator sits between view and controller: it reads the
 * saved upgrade step on opening, rebuilds rows and locks the screen while a purchase awaits its
 * answer. Tests prepare the profile, balance and preferences first, then open the screen. The last
 * test skips the screen and checks the row builder and level text directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../../core/artifacts/artifact_world.h"
#include "core/artifacts/artifacts_controller.h"
#include "core/artifacts/artifacts_helper.h"
#include "features/artifacts/artifacts_ui_mediator.h"
#include "features/artifacts/install.h"
#include "model/events/currency_events.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/ui_components.h"

namespace orvik::features::artifacts {
namespace {

using config::ArtifactEffectType;
using model::ArtifactsEvents;

// An unset variable gives a null pointer, which must not reach the path constructor, so the
// current directory is used instead.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// Reduces rows to their kinds so that a whole layout can be compared in one expectation.
std::vector<ArtifactBankItemType> Kinds(const std::vector<ArtifactUIItemData>& rows) {
  std::vector<ArtifactBankItemType> kinds;
  for (const auto& row : rows) kinds.push_back(row.BankItemType);
  return kinds;
}

// The screen from its shipped template, over the real artifacts controller, helper and profile.
class ArtifactsScreenTest : public core::fakes::ArtifactWorld {
 protected:
  void SetUp() override {
    ArtifactWorld::SetUp();
    // Components are registered before the template is instantiated, because the view is then
    // fetched from the new node by its component type.
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    catalogue.Add(8, ArtifactEffectType::ClickDamageMultiplier, 0.5).Currency = core::fakes::Souls;
    catalogue.Add(9, ArtifactEffectType::ClickDamageMultiplier, 0.5).Currency = core::fakes::Souls;
    catalogue.AddCost(5, 10);
    catalogue.AddCost(5, 10);
    catalogue.AddCost(5, 10);
    artifactHelper.ArtifactsConfig = &catalogue;
    artifactHelper.LootConfig = &loot;
    artifactHelper.ArtifactsProfile = &profile;
    artifactHelper.LootHelper = &helper;
    StartController(controller);
    mediator.UINotifier = &uiEvents;
    mediator.CurrencyNotifier = &currency;
    mediator.ArtifactsNotifier = &artifactEvents;
    mediator.LootConfig = &loot;
    mediator.ArtifactsConfig = &catalogue;
    mediator.ArtifactsProfile = &profile;
    mediator.ArtifactsHelper = &artifactHelper;
    mediator.LootHelper = &helper;
    mediator.UsePreferences(&preferences);
    library.LoadTheme();
    platform::Node& root = world.CreateScene("UI").CreateRoot("Root");
    view = library.Instantiate("views/artifacts_view", &root).GetComponent<ArtifactsUIView>();
    ASSERT_NE(view, nullptr);
  }
  // Takes things down in the reverse of SetUp: the mediator first, then the controller, then the
  // base world.
  void TearDown() override {
    mediator.Remove();
    controller.OnDispose();
    ArtifactWorld::TearDown();
  }
  // Kept out of SetUp so that a test can fill preferences and the profile before the mediator
  // reads them.
  void Open() { mediator.Initialize({static_cast<ui::BaseView*>(view)}); }
  // The slot is a position in the purchase list, not an artifact id: with 8 and 9 on offer, slot 0
  // buys 8. An item has to be selected before the buy click.
  void Buy(int slot) {
    view->PurchaseSubview()->OnItemClick(slot);
    view->PurchaseSubview()->OnBuyClick();
  }

  std::filesystem::path prefsFile = std::filesystem::temp_directory_path() / "artifacts_screen_prefs.txt";
  // Initialised from prefsFile, so it must stay declared after it; library depends on world in the
  // same way.
  platform::Preferences preferences{prefsFile};
  framework::Notifier<model::IUIEvent> uiEvents;
  core::ArtifactsHelper artifactHelper;
  core::ArtifactsController controller;
  ArtifactsUIMediator mediator;
  platform::World world;
  platform::TemplateLibrary library{world, Content()};
  ArtifactsUIView* view = nullptr;
};

TEST_F(ArtifactsScreenTest, AnEmptyCollectionShowsOnlyTheHintAndTheStepStartsAtOne) {
  // Zero is not a usable step, so opening the screen falls back to One.
  preferences.SetInt(kFilterPreference, 0);
  Open();
  EXPECT_TRUE(view->Rows().empty());
  EXPECT_EQ(mediator.Filter(), model::ArtifactCostStep::One);
  EXPECT_EQ(preferences.GetInt(kFilterPreference), 1) << "the step read is written back";
}

TEST_F(ArtifactsScreenTest, APurchaseRefusedLocallyLeavesTheScreenUnlocked) {
  profile.Restore(std::vector<std::int32_t>{8, 9}, true);
  Open();
  view->OnPurchaseClick();
  ASSERT_TRUE(view->PurchaseSubview()->IsShown());

  Buy(0);  // no souls: the controller refuses it
  EXPECT_EQ(profile.Item(8), nullptr);
  EXPECT_FALSE(mediator.UpdateLocked());
  EXPECT_TRUE(view->PurchaseSubview()->IsShown());

  // The balance is raised before the event goes out, so a handler that reads it finds 1000 souls.
  Hold(core::fakes::Souls, 1000);
  currency.Notify<model::CurrencyEvents::SoulsChanged>(true);
  Buy(0);
  // The artifact is in the profile before any answer. This test never sends one, so the lock stays
  // on.
  ASSERT_NE(profile.Item(8), nullptr);
  EXPECT_TRUE(mediator.UpdateLocked()) << "a purchase holds the screen until the server's answer";
  EXPECT_FALSE(view->PurchaseSubview()->BuyEnabled());
}

TEST_F(ArtifactsScreenTest, ABoughtArtifactIsListedAndUpgradedByTheChosenStep) {
  Hold(core::fakes::Souls, 100000);
  profile.Restore(std::vector<std::int32_t>{8}, true);
  Open();
  view->OnPurchaseClick();
  Buy(0);
  ASSERT_EQ(requests.sent.size(), 1U);
  // The answer confirms artifact 8 and names 9 as the new offer. The lock is checked only after
  // Run has followed it.
  core::fakes::FakeRequests::Answer(requests.sent[0], R"({"artifact":{"config_id":8},"artifacts":[9]})");
  Run(2);
  EXPECT_FALSE(mediator.UpdateLocked());
  EXPECT_EQ(Kinds(view->Rows()),
            (std::vector{ArtifactBankItemType::NormalHeader, ArtifactBankItemType::Artifact,
                         ArtifactBankItemType::ResetButtonItem}));

  view->OnMultiplierClick();
  EXPECT_EQ(mediator.Filter(), model::ArtifactCostStep::Ten);
  view->OnUpgradeClick(8);
  // The purchase gives level 1 and the chosen step adds ten, hence 11. Unlike a purchase, an
  // upgrade leaves the screen unlocked.
  EXPECT_EQ(profile.Item(8)->Level, 11);
  EXPECT_FALSE(mediator.UpdateLocked());
  // Row 0 is the header, so the artifact sits at index 1.
  ASSERT_TRUE(view->Rows()[1].Info);
  EXPECT_EQ(view->Rows()[1].Info->CurrentLevel, 11);

  view->OnResetArtifactsButtonClick();
  ASSERT_TRUE(view->ResetSubview()->IsShown());
  // The first click only opens the confirmation; the profile is cleared once OK is pressed,
  // without waiting for an answer.
  view->ResetSubview()->OnOkClick();
  EXPECT_EQ(profile.Item(8), nullptr);
  EXPECT_TRUE(view->Rows().empty());
  EXPECT_FALSE(view->ResetSubview()->IsShown());
}

TEST_F(ArtifactsScreenTest, RowsPutHiddenArtifactsApartAndOnlyNormalOnesGetTheResetRow) {
  catalogue.Add(20, ArtifactEffectType::ClickDamageMultiplier, 0.5).IsHidden = true;
  struct Case {
    std::vector<std::int32_t> owned;
    std::vector<ArtifactBankItemType> kinds;
  };
  using K = ArtifactBankItemType;
  // With only hidden artifacts there is neither a separator nor a reset row. The second case lists
  // its ids out of order, 9, 20, 8, so that the sorting shows: 8 comes right after the header.
  const Case cases[] = {
      {{20}, {K::HiddenHeader, K::Artifact}},
      {{9, 20, 8},
       {K::NormalHeader, K::Artifact, K::Artifact, K::ResetButtonItem, K::Separator, K::HiddenHeader,
        K::Artifact}},
  };
  for (const Case& c : cases) {
    std::vector<model::ArtifactData> owned;
    for (std::int32_t id : c.owned) owned.push_back({id, 1, 0});
    profile.Restore(owned);
    auto rows = BuildArtifactRows(profile, artifactHelper);
    EXPECT_EQ(Kinds(rows), c.kinds) << c.owned.size();
    if (c.owned.size() == 3) EXPECT_EQ(rows[1].ArtifactId(), 8) << "ascending ids";
  }
  EXPECT_EQ(LevelText(3, 10), "3/10");
  // A very large maximum is left out of the text, while a maximum of 10 is shown.
  EXPECT_EQ(LevelText(3, 10000000), "3");
}

}  // namespace
}  // namespace orvik::features::artifacts
