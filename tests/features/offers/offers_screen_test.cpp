#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/offers/offer_entry.h"
#include "engine/orientation/orientation.h"
#include "features/offers/install.h"
#include "features/offers/offers_ui_mediator.h"
#include "features/offers/offers_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "gui/widgets/display_formats.h"
#include "model/events/offers_events.h"
#include "model/offers/ads_controller.h"
#include "model/offers/offers_helper.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/ui_components.h"

namespace orvik::features::offers {
namespace {

using generic::Quad;
using model::ViewType;

constexpr std::int32_t OfflineGold = 3;

std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

platform::Node* Named(platform::Node& under, std::string_view name) {
  for (std::size_t i = 0; i < under.ChildCount(); ++i) {
    platform::Node& child = under.Child(i);
    if (child.Name() == name) return &child;
    if (auto* found = Named(child, name)) return found;
  }
  return nullptr;
}

std::shared_ptr<const model::OfferInfo> GoldOffer(Quad gold) {
  auto entry = std::make_shared<config::OfferEntry>();
  entry->ID = OfflineGold;
  entry->Type = config::OfferType::MultiplyOfflineGold;
  entry->Value = 2;
  entry->AdsPrice = 1;
  entry->GetKey = "OFFER_3_GET";
  entry->GotKey = "OFFER_3_GOT";
  auto info = std::make_shared<model::OfferInfo>();
  info->Entry = entry;
  info->GoldValue = gold;
  return info;
}

struct Helper final : model::IOffersHelper {
  std::vector<model::OfferInfo> GetActive() const override { return {}; }
  std::shared_ptr<const model::OfferInfo> GetInfo(std::int32_t id) const override {
    return id == OfflineGold ? offer : nullptr;
  }
  std::pair<std::int32_t, double> GetCurrentBonus(config::OfferType) const override { return {0, 0}; }
  bool CheckConditions(std::int32_t) const override { return true; }
  std::int32_t GetAvailableAdsCount() const override { return 0; }
  std::shared_ptr<const model::OfferInfo> offer;
};

struct Adverts final : model::IAdsController {
  bool ShowingAd() const override { return false; }
  generic::Enevt<std::int32_t, bool>& AdWatched() override { return watched; }
  bool IsAdAvailable(bool) override { return false; }
  void ShowAd(bool, std::int32_t, bool) override {}
  generic::Enevt<std::int32_t, bool> watched;
};

struct Screens final : ui::IScreenManager {
  bool IsInLevelTransition() const override { return false; }
  void SetIsInLevelTransition(bool) override {}
  model::LeftPanelState GetLeftPanelState() const override { return model::LeftPanelState::Hidden; }
  void SetLeftPanelState(model::LeftPanelState) override {}
  ViewType CurrentView() const override { return ViewType::Undefined; }
  ViewType PrevView() const override { return ViewType::Undefined; }
  ViewType LastClosedView() const override { return ViewType::Undefined; }
  const std::string& LastClosedViewParam() const override { return none; }
  generic::Steps Initialize() override { co_return; }
  void LoadFonts() override {}
  void TurnOnInteraction() override {}
  void OpenPanelByView(ViewType type, std::string, bool, bool hideOpened) override {
    opened.push_back(type);
    hidingOpened.push_back(hideOpened);
  }
  void RemoveFromHistory(ViewType) override {}
  void ClearHistory(ViewType) override {}
  model::ViewPosition GetViewPosition(ViewType) const override { return {}; }
  ui::BaseView* GetView(ViewType) override { return nullptr; }
  bool ViewActive(ViewType type) const override { return type == ViewType::OffersView && hidden.empty(); }
  bool ViewInitialized(ViewType) const override { return false; }
  void HideView(ViewType type, bool) override { hidden.push_back(type); }
  void OpenPreviousView() override {}
  void ShowPopup(ViewType) override {}
  void HideActiveViews() override {}
  void InitView(ViewType) override {}
  std::vector<ViewType> opened, hidden;
  std::vector<bool> hidingOpened;
  std::string none;
};

class OffersScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    generic::SetRoutineClock(&clock);
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    library.LoadTheme();
    platform::Node& root = world.CreateScene("UI").CreateRoot("Root");
    view = library.Instantiate("views/offers_view", &root).GetComponent<OffersUIView>();
    ASSERT_NE(view, nullptr);
    mediator.OffersNotifier = &offerEvents;
    mediator.GlobalNotifier = &global;
    mediator.OffersHelper = &helper;
    mediator.AdsController = &adverts;
    mediator.ScreenManager = &screens;
    mediator.RoutineExecutor = &executor;
  }
  void TearDown() override {
    mediator.Remove();
    generic::SetRoutineClock(nullptr);
  }
  void Open(std::shared_ptr<const model::OfferInfo> offer) {
    mediator.SetupOffer(std::move(offer));
    mediator.Initialize({static_cast<ui::BaseView*>(view)});
  }
  platform::Node& Part(std::string_view name) {
    platform::Node* node = Named(view->OwnerNode(), name);
    if (!node) throw std::runtime_error(std::string(name) + " is not in the offers screen");
    return *node;
  }
  std::string Text(std::string_view name) {
    return std::string(Part(name).GetComponent<platform::Label>()->Text());
  }
  bool Shown(std::string_view name) { return Part(name).ActiveInHierarchy(); }

  generic::ManualRoutineClock clock;
  generic::RoutineRunner executor;
  framework::Notifier<model::IOffersEvent> offerEvents;
  framework::Notifier<framework::IGlobalEvent> global;
  Helper helper;
  Adverts adverts;
  Screens screens;
  OffersUIMediator mediator;
  platform::World world;
  platform::TemplateLibrary library{world, Content()};
  OffersUIView* view = nullptr;
};

TEST(OffersTemplates, TheOffersScreenLoads) {
  ui::InstallUiComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  platform::World world;
  platform::TemplateLibrary library(world, Content());
  for (const std::string& error : library.CheckAll())
    if (error.find("content/offers/") != std::string::npos ||
        error.find("content/views/offers_view") != std::string::npos)
      ADD_FAILURE() << error;
}

TEST_F(OffersScreen, TheOfflineGoldShowsWithOneButtonToCollectItWhereNoAdvertCanDoubleIt) {
  Open(GoldOffer(Quad(123456)));
  EXPECT_TRUE(Shown("_gold"));
  EXPECT_EQ(Text("_valueText"), gui::count_extensions::LootCountString(Quad(123456), config::LootType::Gold));
  EXPECT_TRUE(Shown("_getButton"));
  EXPECT_FALSE(Shown("_watchButton"));
  EXPECT_FALSE(Shown("_closeButton"));
  EXPECT_FALSE(Shown("_doubleTextRoot"));
}

TEST_F(OffersScreen, OfflineGoldOfNothingShowsNoPanel) {
  Open(GoldOffer(Quad::Zero));
  EXPECT_FALSE(Shown("_gold"));
}

// In the tall layout the game screen opens again in its place; in the wide one the game screen is
// already beside it, and opening it would fold the side panel with the heroes list.
TEST_F(OffersScreen, CollectingClosesTheScreenBackToTheGame) {
  for (bool wide : {false, true}) {
    engine::OR::Setup(wide ? 1280 : 720, wide ? 720 : 1280, "");
    screens.hidden.clear();
    screens.opened.clear();
    Open(GoldOffer(Quad(500)));
    view->Gold()->OnGetClick();
    EXPECT_EQ(screens.hidden, std::vector<ViewType>{ViewType::OffersView}) << wide;
    EXPECT_EQ(screens.opened, wide ? std::vector<ViewType>{} : std::vector<ViewType>{ViewType::GameHUDView})
        << wide;
    mediator.Remove();
  }
}

TEST_F(OffersScreen, TheOfferEndingTurnsTheScreenToWhatWasReceived) {
  Open(GoldOffer(Quad(500)));
  offerEvents.Notify<model::OffersEvents::OfferExpired>(OfflineGold, true);
  EXPECT_TRUE(view->IsComplete());
  EXPECT_EQ(Text("_valueText"), gui::count_extensions::LootCountString(Quad(1000), config::LootType::Gold))
      << "the offline gold times the offer's multiplier";
  EXPECT_TRUE(Shown("_getButton"));
}

TEST_F(OffersScreen, TheOfflineGoldCommandOpensTheScreenOnlyForGold) {
  struct Case {
    std::shared_ptr<const model::OfferInfo> offer;
    bool opens;
  };
  for (const Case& c :
       {Case{nullptr, false}, Case{GoldOffer(Quad::Zero), false}, Case{GoldOffer(Quad(7)), true}}) {
    helper.offer = c.offer;
    screens.opened.clear();
    mediator.SetupOffer(nullptr);
    ShowOfflineGoldPopupCommand command;
    command.OffersUIMediator = &mediator;
    command.ScreenManager = &screens;
    command.OffersHelper = &helper;
    command.Execute(OfflineGold);
    EXPECT_EQ(screens.opened,
              c.opens ? std::vector<ViewType>{ViewType::OffersView} : std::vector<ViewType>{});
    EXPECT_EQ(mediator.CurrentInfo(), c.opens ? c.offer : nullptr);
  }
  EXPECT_EQ(screens.hidingOpened, std::vector<bool>{true})
      << "in the tall layout it takes the place of the open view";
  engine::OR::Setup(1280, 720, "");
  screens.hidingOpened.clear();
  ShowOfflineGoldPopupCommand command;
  command.OffersUIMediator = &mediator;
  command.ScreenManager = &screens;
  command.OffersHelper = &helper;
  command.Execute(OfflineGold);
  EXPECT_EQ(screens.hidingOpened, std::vector<bool>{false}) << "in the wide one it opens beside what is open";
}

}  // namespace
}  // namespace orvik::features::offers
