// A PvP run played through taps against the game's server: the shortcut of a pending opponent leads
// into the fight, the run ends, its result popup names the opponent, and its OK leads back to the
// clicker; what the server decided outlasts a restart.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/play_session.h"
#include "features/pvp/pvp_result_popup.h"
#include "framework/events/notifier.h"
#include "model/events/pvp_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/profiles/player_profiles.h"
#include "model/pvp/pvp_services.h"
#include "platform/canvas/label.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

// A damage hero the player owns: the one a lost run may take.
constexpr std::int32_t DamageHero = 2;

class PvpPlay : public testing::PlaySession {
 protected:
  ui::GameHUDLeftButtons* List() {
    auto* hud = dynamic_cast<ui::GameHUDView*>(screens->GetView(model::ViewType::GameHUDView));
    return hud ? hud->LeftHudButtons() : nullptr;
  }
  features::pvp::PVPResultUIPopup* ResultPopup() {
    auto* popups = container->Resolve<ui::IPopupManager>();
    return dynamic_cast<features::pvp::PVPResultUIPopup*>(popups->OpenedPopup());
  }
  void HireDamageHero() {
    const std::string uid = AccountUid();
    model::HeroData hero;
    hero.ConfigId = DamageHero;
    hero.State = model::HeroState::Active;
    hero.Level = 10;
    auto db = Server();
    auto write = db.Prepare(
        "INSERT INTO game_heroes (account_uid, config_id, record) VALUES (?, ?, ?)"
        " ON CONFLICT (account_uid, config_id) DO UPDATE SET record = excluded.record");
    write.Bind(1, uid);
    write.Bind(2, static_cast<std::int64_t>(DamageHero));
    write.Bind(3, generic::WriteJson(hero.ToJson()));
    write.Step();
  }
};

TEST_F(PvpPlay, ARunLostOnTheClockShowsItsOpponentAndTheLostHeroWhoStaysDeadAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(30));
  ASSERT_NO_FATAL_FAILURE(HireDamageHero());
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  Frames(10);

  // An opponent turned up while the player fought.
  container->Resolve<model::PVPProfile>()->SetHasPending(true);
  container->Resolve<framework::INotifier<model::IPVPEvent>>()->Notify<model::PVPEvents::PVPEncountered>();
  ui::GameHUDLeftButtons* list = List();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(Await([&] { return list->OwnerNode().ActiveInHierarchy(); }, 10));
  if (!list->ListShown()) {
    TapOn(list->OwnerNode());
    ASSERT_TRUE(Await([&] { return list->ListShown(); }, 5));
  }
  ui::LeftButton* pvp = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        pvp = list->ButtonOf(ui::ShortcutButtonType::RandomPVP);
        return pvp != nullptr && pvp->Shown();
      },
      10))
      << "the pending opponent's shortcut shows: pending "
      << container->Resolve<model::IPVPProfile>()->HasPending() << ", mode "
      << static_cast<int>(container->Resolve<model::IGameplayController>()->CurrentMode()) << ", button "
      << (list->ButtonOf(ui::ShortcutButtonType::RandomPVP) != nullptr);
  Frames(2);
  TapOn(pvp->OwnerNode());

  auto* gameplay = container->Resolve<model::IGameplayController>();
  auto* run = container->Resolve<model::IPVPController>();
  ASSERT_TRUE(Await([&] { return gameplay->CurrentMode() == model::GameMode::PVP && run->InProgress(); }, 30))
      << "the server named the opponent and the fight began";
  EXPECT_FALSE(container->Resolve<model::PVPProfile>()->HasPending());

  // The player never taps: the clock runs out.
  ASSERT_TRUE(Await([&] { return ResultPopup() != nullptr; }, 240)) << "the run was reported";
  Frames(Settle);
  features::pvp::PVPResultUIPopup* popup = ResultPopup();
  ASSERT_NE(popup, nullptr);
  platform::Node& content = popup->OwnerNode();
  std::string title;
  for (auto* label : content.GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().Name() == "_defeatTitle") title = std::string(label->Text());
  EXPECT_FALSE(title.empty()) << "a defeat names who won";
  auto* heroes = container->Resolve<model::IHeroesProfile>();
  EXPECT_TRUE(heroes->IsHeroDead(DamageHero)) << "the server took the damage hero out of play";

  // The defeat's OK brings a tip, under which the fight waits; the tip's OK leads back to the clicker.
  Press(One(content, "_defeatOk"));
  auto* popups = container->Resolve<ui::IPopupManager>();
  ASSERT_TRUE(Await(
      [&] { return dynamic_cast<features::pvp::PVPTipsUIPopup*>(popups->OpenedPopup()) != nullptr; }, 10))
      << "a lost run shows a tip";
  Frames(Settle);
  EXPECT_EQ(gameplay->CurrentMode(), model::GameMode::PVP) << "play waits under the tip";
  Press(One(popups->OpenedPopup()->OwnerNode(), "_ok"));
  ASSERT_TRUE(
      Await([&] { return gameplay->CurrentMode() == model::GameMode::Clicker && gameplay->Enabled(); }, 30))
      << "the tip's OK leads back to the clicker";

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  EXPECT_TRUE(container->Resolve<model::IHeroesProfile>()->IsHeroDead(DamageHero)) << "dead after a restart";
}

}  // namespace
}  // namespace orvik::app
