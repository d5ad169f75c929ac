#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/shell/play_session.h"
#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "features/bank/bank_ui_item.h"
#include "features/bank/screens/bank_ui_view.h"
#include "generic/numbers/quad.h"
#include "model/bank/bank_helper.h"
#include "model/loot/loot_helper.h"
#include "model/ui/view_type.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::app {
namespace {

constexpr std::int32_t Bottles = 10;
// The bone chest, sold for 40 bottles, and the chest it gives.
constexpr std::int32_t ChestLot = 6;
constexpr std::int32_t Chest = 91;

// The bank played through taps: the player is given bottles through the local server's data, opens the
// bank from the game's screen, buys a lot for bottles and finds it, once, after a restart.
class BankPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(Screen()));
    loot = container->Resolve<model::ILootHelper>();
  }
  generic::Quad Held(std::int32_t id) { return model::loot_helper::Count(*loot, id); }
  // The game's bank button opens the bank, or the mail while a letter is unread, whose frame then
  // leads to the bank by its tab.
  void OpenBank() {
    Press(One(ViewNode(model::ViewType::GameHUDView), "_bankButton"));
    ASSERT_TRUE(Await(
        [&] { return ViewActive(model::ViewType::BankView) || ViewActive(model::ViewType::MailView); }, 10));
    if (!ViewActive(model::ViewType::BankView))
      ASSERT_NO_FATAL_FAILURE(OpenTab("_bankTab", model::ViewType::BankView));
    Frames(Settle);
  }
  features::bank::BankUIItem* Cell(std::int32_t lot) {
    auto* view = dynamic_cast<features::bank::BankUIView*>(screens->GetView(model::ViewType::BankView));
    if (view == nullptr) return nullptr;
    auto found = view->Items().find(lot);
    return found == view->Items().end() ? nullptr : found->second;
  }
  model::ILootHelper* loot = nullptr;
};

TEST_P(BankPlay, ALotBoughtForBottlesIsPaidOnceAndKeptAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 200));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad chests = Held(Chest);
  ASSERT_EQ(Held(Bottles), generic::Quad(200));
  ASSERT_NO_FATAL_FAILURE(OpenBank());

  features::bank::BankUIItem* cell = Cell(ChestLot);
  std::string listed;
  if (auto* view = dynamic_cast<features::bank::BankUIView*>(screens->GetView(model::ViewType::BankView)))
    for (const auto& [id, shown] : view->Items()) listed += " " + std::to_string(id);
  for (const auto& info : container->Resolve<model::IBankHelper>()->GetBankItemInfos())
    listed += " (" + std::to_string(info->Entry()->Id) + " tab " + std::to_string(info->Entry()->Tab) + ")";
  ASSERT_NE(cell, nullptr) << "the bone chest is on sale among" << listed;
  auto* scroll = ViewNode(model::ViewType::BankView).GetComponentInChildren<platform::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  platform::Button& buy = *cell->OwnerNode().GetComponentsInChildren<platform::Button>().back();
  ASSERT_TRUE(WheelUntil(scroll->OwnerNode(), [&] {
    return scroll->Viewport().WorldBounds().Contains(
        platform::RectTransform::Of(buy.OwnerNode()).WorldBounds().Center());
  }));
  Press(buy);
  ASSERT_TRUE(Await([&] { return Held(Chest) == chests + generic::Quad(1); }, 20)) << "the chest is given";
  EXPECT_EQ(Held(Bottles), generic::Quad(160));
  Frames(60);
  EXPECT_EQ(Held(Chest), chests + generic::Quad(1)) << "once";

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(Bottles), generic::Quad(160)) << "the server spent them";
  EXPECT_EQ(Held(Chest), chests + generic::Quad(1)) << "and granted the chest, once";
}

INSTANTIATE_TEST_SUITE_P(Orientations, BankPlay, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
