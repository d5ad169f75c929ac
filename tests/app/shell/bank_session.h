#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/shell/play_session.h"
#include "features/bank/bank_ui_item.h"
#include "features/bank/screens/bank_ui_view.h"
#include "model/ui/view_type.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/popups/bank_confirmation_popup.h"

namespace orvik::app::testing {

// The bank as a player reaches it, for the bank's play tests: opened from the game's button, a lot
// bought from its list, and the player readied on the server for the time warp.
class BankSession : public PlaySession {
 protected:
  // The bone chest, sold for 40 bottles, and the chest it gives.
  static constexpr std::int32_t ChestLot = 6;
  static constexpr std::int32_t Chest = 91;
  // An hour of time warp, sold for 60 bottles from level 10.
  static constexpr std::int32_t WarpLot = 5;

  // The game's bank button opens the bank, or the mail while a letter is unread, whose frame then
  // leads to the bank by its tab.
  void OpenBank() {
    Press(One(ViewNode(model::ViewType::GameHUDView), "_bankButton"));
    ASSERT_TRUE(Await(
        [&] { return ViewActive(model::ViewType::BankView) || ViewActive(model::ViewType::MailView); }, 10));
    if (!ViewActive(model::ViewType::BankView))
      ASSERT_NO_FATAL_FAILURE(OpenTab("_bankTab", model::ViewType::BankView));
    ASSERT_TRUE(Settled());
  }
  // The bank's heroes page, opened by its tab from the game's bank button.
  void OpenTheHeroesPage() {
    ASSERT_NO_FATAL_FAILURE(OpenBank());
    ASSERT_NO_FATAL_FAILURE(OpenTab("_bankHeroesTab", model::ViewType::BankView));
    ASSERT_TRUE(Settled());
  }
  features::bank::BankUIView* BankScreen() {
    return dynamic_cast<features::bank::BankUIView*>(screens->GetView(model::ViewType::BankView));
  }
  // The lot's cell in the bank's list; null while the bank does not show it.
  features::bank::BankUIItem* Cell(std::int32_t lot) {
    auto* view = BankScreen();
    if (view == nullptr) return nullptr;
    auto found = view->Items().find(lot);
    return found == view->Items().end() ? nullptr : found->second;
  }
  // Scrolls the bank until the lot's buy button is in sight, then presses it.
  void Buy(std::int32_t lot) {
    features::bank::BankUIItem* cell = Cell(lot);
    ASSERT_NE(cell, nullptr) << "lot " << lot << " is on sale";
    auto* scroll = ViewNode(model::ViewType::BankView).GetComponentInChildren<platform::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    platform::Button& buy = *cell->OwnerNode().GetComponentsInChildren<platform::Button>().back();
    auto inSight = [&] {
      return scroll->Viewport().WorldBounds().Contains(
          platform::RectTransform::Of(buy.OwnerNode()).WorldBounds().Center());
    };
    // The list opens where the page was left in this run, above or below the lot.
    ASSERT_TRUE(WheelUntil(scroll->OwnerNode(), inSight) || WheelUntil(scroll->OwnerNode(), inSight, 6));
    Press(buy);
  }
  // The hour of time warp bought from the bank's list: the bank's own confirmation asks first, and its
  // buy button is pressed once it has settled.
  void BuyTheWarp() {
    ASSERT_NO_FATAL_FAILURE(Buy(WarpLot));
    auto* view = BankScreen();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->ConfirmationPopup(), nullptr);
    ASSERT_TRUE(Await([&] { return view->ConfirmationPopup()->IsShown(); }, 10))
        << "the warp is confirmed first";
    ASSERT_TRUE(Settled());
    Press(One(view->ConfirmationPopup()->OwnerNode(), "_buyButton"));
  }
  // Tells the server that the player kills a mob every `seconds`, as its reports would have timed.
  void SetPace(double seconds) {
    const std::string uid = AccountUid();
    auto db = Server();
    auto update = db.Prepare(
        "INSERT INTO game_activity (account_uid, seconds_per_kill) VALUES (?, ?) ON CONFLICT (account_uid)"
        " DO UPDATE SET seconds_per_kill = excluded.seconds_per_kill");
    update.Bind(1, uid);
    update.Bind(2, seconds);
    update.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  // Hires a hero who deals damage by itself, as the warp asks of the player.
  void HireDamageDealer() { ASSERT_TRUE(PutHero(2, 10)); }
};

}  // namespace orvik::app::testing
