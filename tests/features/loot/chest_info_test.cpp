/*
 * Tests the chest screen on two levels. The first two tests hand item data straight to the view
 * and read its open count, button and slider; the last two connect the mediator with Open and
 * check what an answered or a failed opening does to the held loot, the popups and the
 * notifications. All of them use a view built from the real template, while loot, chest config,
 * popups and requests are fakes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../support/service_fakes.h"
#include "features/loot/chest_info.h"
#include "features/loot/install.h"
#include "features/loot/loot_popups.h"
#include "framework/events/notifier.h"
#include "gui/widgets/long_slider.h"
#include "loot_fakes.h"
#include "model/events/request_events.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/ui_components.h"

namespace orvik::features::loot {
namespace {

constexpr std::int32_t kChest = 501;
constexpr std::int32_t kKey = 601;

struct OpenLog : generic::Tracked {
  std::vector<std::int64_t> counts;
  void On(std::int64_t count) { counts.push_back(count); }
};

// SetUp prepares the mediator but does not connect it to the view, so a test can still change the
// chest or the stock before calling Open.
class ChestInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    library.LoadTheme();
    platform::Node& root = world.CreateScene("UI").CreateRoot("Root");
    view = library.Instantiate("views/chest_info_view", &root).GetComponent<ChestInfoView>();
    ASSERT_NE(view, nullptr);
    auto chest = std::make_shared<config::ChestConfigEntry>();
    // The config fake and NeedKey share this entry, so a key set later is seen by whoever looks
    // the chest up.
    chests.chests[kChest] = chest;
    mediator.LootHelper = &loot;
    mediator.LootController = &loot;
    mediator.LootDescriber = &describer;
    mediator.LootConfig = &chests;
    mediator.PopupManager = &popups;
    mediator.SetChest(kChest, false);
  }
  // Runs after the tests that never call Open as well, so Remove has to cope with a mediator that
  // was not initialized.
  void TearDown() override { mediator.Remove(); }
  // std::any remembers the exact type it was given, so the view is passed as a BaseView pointer
  // and not as its own class.
  void Open() { mediator.Initialize({static_cast<ui::BaseView*>(view)}); }
  void NeedKey() { chests.chests[kChest]->KeyId = kKey; }

  static std::filesystem::path Content() {
    // Without the variable the content folder is looked for under the working directory.
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
  }

  testing::HeldLoot loot;
  testing::EveryLootDescriber describer;
  testing::FewChests chests;
  testing::RecordingPopups popups;
  ChestInfoMediator mediator;
  platform::World world;
  // Built from the world, so it must stay declared after it: members are initialized in the order
  // of their declaration.
  platform::TemplateLibrary library{world, Content()};
  ChestInfoView* view = nullptr;
};

TEST_F(ChestInfoTest, TheOpenButtonOffersTheSliderFromTenChestsOn) {
  struct Case {
    std::int64_t chests, keys;
    bool key, slider, openable;
    std::int64_t openCount, sliderMax;
  };
  // The slider starts at ten chests. Its maximum stops at 10000 while the open count stays at
  // 25000. With a key the smaller stock decides: 12 chests and 3 keys open 3, and no keys open
  // none and switch the button off. The last column is read only where the slider shows.
  const Case cases[] = {
      {9, 0, false, false, true, 9, 0},
      {10, 0, false, true, true, 10, 10},
      {25000, 0, false, true, true, 25000, 10000},
      {12, 3, true, false, true, 3, 0},
      {12, 0, true, false, false, 0, 0},
  };
  OpenLog log;
  view->OpenChest.Subscribe(&log, &OpenLog::On);
  for (const Case& c : cases) {
    // The log gathers over the whole loop, so each case starts from an empty one.
    log.counts.clear();
    auto chest = describer.GetLootUIItemData(kChest, generic::Quad(c.chests), true);
    auto key = describer.GetLootUIItemData(kKey, generic::Quad(c.keys), true);
    view->SetData(*chest, c.key ? key.get() : nullptr, false);
    EXPECT_EQ(view->OpenCount(), c.openCount) << c.chests;
    EXPECT_EQ(view->OpenButtonInteractable(), c.openable) << c.chests;
    // Called directly and not through the button, so the row without keys reports an opening too,
    // although its button is off.
    view->OnOpenChest();
    EXPECT_EQ(view->SliderShown(), c.slider) << c.chests;
    if (c.slider) EXPECT_EQ(view->Slider()->Max(), c.sliderMax) << c.chests;
    // With the slider on offer the first press only shows it and reports nothing; otherwise the
    // press reports a single chest.
    EXPECT_EQ(log.counts, c.slider ? std::vector<std::int64_t>{} : std::vector<std::int64_t>{1}) << c.chests;
  }
}

TEST_F(ChestInfoTest, TheSliderKeepsItsValueForTheSameChestWhileThatManyAreLeft) {
  auto chest = describer.GetLootUIItemData(kChest, generic::Quad(60), true);
  view->SetData(*chest, nullptr, false);
  view->Slider()->Set(25, 60, 1, 1);
  view->SetData(*chest, nullptr, false);
  EXPECT_EQ(view->Slider()->Value(), 25);
  chest = describer.GetLootUIItemData(kChest, generic::Quad(12), true);
  view->SetData(*chest, nullptr, false);
  // Twelve chests cannot cover the 25 chosen before, so the value drops to what is left.
  EXPECT_EQ(view->Slider()->Value(), 12);
}

TEST_F(ChestInfoTest, AnOpeningSpendsWhatItsRequestAskedAndShowsTheLoot) {
  // The key has to be set before Open connects the mediator to the chest.
  NeedKey();
  loot.held[kChest] = 45;
  loot.held[kKey] = 45;
  Open();
  EXPECT_FALSE(mediator.ProcessLoot(std::nullopt, kChest, 40)) << "a reply without loot changes nothing";
  EXPECT_EQ(loot.held[kChest], 45);
  ASSERT_TRUE(mediator.ProcessLoot(std::vector<config::LootData>{{7, generic::Quad(3)}}, kChest, 40));
  // The count passed with the reply is what gets spent, on chests and keys alike: 45 - 40 = 5 of
  // each.
  EXPECT_EQ(loot.held[kChest], 5);
  EXPECT_EQ(loot.held[kKey], 5);
  EXPECT_EQ(loot.held[7], 3);
  EXPECT_EQ(view->OpenCount(), 5) << "the screen stays on the chest while some are left";
  ASSERT_EQ(popups.Count<ChestOpenedUIPopup>(), 1U);
  auto shown = popups.Args<ChestOpenedUIPopupArgs>(0);
  ASSERT_EQ(shown->Contents.size(), 1U);
  EXPECT_EQ(shown->Contents[0]->Id, 7);
}

// An opening the server turns down, or fails at, is told and spends nothing, the chests staying to open;
// a lost connection still stops the game.
TEST_F(ChestInfoTest, ARefusedOpeningIsToldAndSpendsNothing) {
  features::testing::FakeRequests requests;
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<std::int32_t> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  mediator.RequestController = &requests;
  mediator.NetworkingNotifier = &networking;
  loot.held[kChest] = 3;
  Open();
  // The two refusals come first and the lost connection, status 0, last. Three chests are below
  // the slider's limit, so each press goes straight to a request.
  for (const int status : {409, 500, 0}) {
    view->OnOpenChest();
    ASSERT_FALSE(requests.sent.empty());
    net::NetworkingException failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    // Fail hands the request its error, and DispatchFailed then runs the handlers, which is where
    // the mediator reacts.
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
  }
  EXPECT_EQ(requests.sent.back()->ShortUrl, "/profile/items/501/consume");
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(requests.stops, 1) << "the lost connection";
  EXPECT_EQ(loot.held[kChest], 3) << "nothing is spent";
  EXPECT_EQ(popups.Count<ChestOpenedUIPopup>(), 0U);
  // Both fakes are locals of this test and are gone when TearDown calls Remove, so the mediator
  // must let go of them here.
  mediator.RequestController = nullptr;
  mediator.NetworkingNotifier = nullptr;
}

}  // namespace
}  // namespace orvik::features::loot
