// The week's labyrinth played by taps against the local server: opened from the HUD's shortcut list
// by an owner of an unlocking hero and of the beta's ticket, entered, a passage chosen floor by floor, a
// chest opened for void shards and a guard called up as a siege whose attack panel shows the labyrinth's
// eight attacks; then a floor reached is saved for void shards, and kept after a restart.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "features/sieges/requests/labyrinth_requests.h"
#include "features/sieges/screens/labyrinth/labyrinth_map_widgets.h"
#include "features/sieges/screens/labyrinth/labyrinth_ui_view.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "model/heroes/hero_data.h"
#include "model/loot/loot_helper.h"
#include "model/realm/labyrinth_data.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/widgets/input_field.h"
#include "play_session.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app::testing {
namespace {

using features::sieges::LabyrinthUIView;
using model::LabyrinthState;

constexpr std::int32_t kUnlockingHero = 20;
constexpr std::int32_t kVoidShards = 37;
constexpr std::int32_t kBetaTicket = 53;

class LabyrinthPlay : public PlaySession {
 protected:
  framework::IFactoryContainer* Game() { return composition::ClickerContainer::Active(); }
  template <class T>
  T* Find() {
    if (auto* found = container->TryResolve<T>()) return found;
    return Game()->Resolve<T>();
  }
  // A player deep enough in the game who owns one of the week's unlocking heroes.
  void LaunchAsDelver(glm::ivec2 screen) {
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(Stop());
    // Into the weeks of the shipped labyrinth schedule.
    AwayFor(generic::TimeSpan::FromDays(120));
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(4000));
    model::HeroData hero;
    hero.ConfigId = kUnlockingHero;
    hero.State = model::HeroState::Active;
    hero.Level = 50;
    hero.Rarity = 1;
    Server()
        .Prepare(
            "INSERT INTO game_heroes (account_uid, config_id, record) VALUES (?, ?, ?) ON CONFLICT DO "
            "NOTHING")
        .Bind(1, AccountUid())
        .Bind(2, static_cast<std::int64_t>(kUnlockingHero))
        .Bind(3, generic::WriteJson(hero.ToJson()))
        .Step();
    ASSERT_NO_FATAL_FAILURE(GrantItem(kVoidShards, 40));
    // While the labyrinth is in its beta, its ticket shows it too.
    ASSERT_NO_FATAL_FAILURE(GrantItem(kBetaTicket, 1));
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
  }
  LabyrinthUIView* View() { return screens->GetViewByType<LabyrinthUIView>(model::ViewType::Labyrinth); }
  features::sieges::LabyrinthMainUIView& Main() { return *View()->MainScreen(); }
  std::shared_ptr<const model::LabyrinthData> Run() {
    return Find<features::sieges::INetworkingLabyrinthRequests>()->Labyrinth();
  }
  bool InState(LabyrinthState state) {
    auto run = Run();
    return run && run->State == state && View() && Main().IsShown();
  }
  std::int64_t Shards() {
    return static_cast<std::int64_t>(model::loot_helper::Count(*Find<model::ILootHelper>(), kVoidShards));
  }
  bool Shown(platform::Node& under, std::string_view name) {
    auto buttons = Buttons(under, name);
    return !buttons.empty() && buttons.front()->OwnerNode().ActiveInHierarchy();
  }
  void OpenFromShortcuts() {
    auto* hud = dynamic_cast<ui::GameHUDView*>(screens->GetView(model::ViewType::GameHUDView));
    ASSERT_NE(hud, nullptr);
    ui::GameHUDLeftButtons* list = hud->LeftHudButtons();
    ASSERT_TRUE(Await([&] { return list->OwnerNode().ActiveInHierarchy(); }, 10));
    ASSERT_TRUE(TapUntil([&] { TapOn(list->OwnerNode()); }, [&] { return list->ListShown(); }));
    auto* button = list->ButtonOf(ui::ShortcutButtonType::Labyrinth);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Await([&] { return button->Shown(); }, 20)) << "the labyrinth stands in the shortcut list";
    ASSERT_TRUE(
        TapUntil([&] { TapOn(button->OwnerNode()); },
                 [&] { return ViewActive(model::ViewType::Labyrinth) && View() && Main().IsShown(); }));
  }
  // Taps, and taps again while what the tap should bring has not come, three times at most.
  bool TapUntil(const std::function<void()>& tap, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      tap();
      if (Await(done, 7)) return true;
      std::fprintf(stderr, "the tap did not take (attempt %d): tapping again\n", attempt + 1);
    }
    return false;
  }
  void Save(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    Frames(Settle);
    platform::Renderer renderer;
    auto image = game->Host().Canvases().Capture(renderer, game->Host().ScreenSize(), {0, 0, 0, 1});
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(*image, name);
  }

  void Descend(glm::ivec2 screen, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(LaunchAsDelver(screen));
    ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
    platform::Node& page = Main().OwnerNode();
    ASSERT_TRUE(Await([&] { return InState(LabyrinthState::Inited); }, 20));
    Save(name + "_start");
    ASSERT_TRUE(
        TapUntil([&] { Press(One(page, "_startButton")); }, [&] { return InState(LabyrinthState::Choice); }))
        << "the run has begun";
    Save(name + "_paths");

    // Each floor offers three passages, to a chest or to a guard; chests are opened on the way down.
    bool openedChest = false;
    for (int floor = 0; floor < 12 && !model::IsBoss(Run()->State); ++floor) {
      if (Run()->State == LabyrinthState::Chest) {
        const std::int64_t before = Shards();
        if (!openedChest) Save(name + "_chest");
        ASSERT_TRUE(
            TapUntil([&] { Press(One(page, "_chestButton")); },
                     [&] { return InState(LabyrinthState::Choice) || InState(LabyrinthState::Finished); }));
        EXPECT_GT(Shards(), before) << "the chest held void shards";
        // What the chest gave is shown over the screen, and closed.
        ASSERT_TRUE(Await([&] { return Find<ui::IPopupManager>()->AnyPopupVisible(); }, 10));
        Frames(Settle);
        if (!openedChest) Save(name + "_chest_loot");
        Find<ui::IPopupManager>()->CloseAllPopups();
        ASSERT_TRUE(Await([&] { return !Find<ui::IPopupManager>()->AnyPopupVisible(); }, 10));
        openedChest = true;
        continue;
      }
      ASSERT_EQ(Run()->State, LabyrinthState::Choice);
      const std::int32_t level = Run()->Level;
      ASSERT_TRUE(TapUntil([&] { Press(One(page, "_path" + std::to_string(floor % 3))); },
                           [&] { return Run()->State != LabyrinthState::Choice || Run()->Level != level; }));
      ASSERT_TRUE(Await([&] { return Main().IsShown(); }, 20));
    }
    ASSERT_TRUE(model::IsBoss(Run()->State)) << "a guard stood on one of the floors";
    Save(name + "_guard");

    // The guard is called up as a siege of the labyrinth and its row leads to the attack panel; a
    // special guard shows its row before it is called.
    const std::string call = Shown(page, "_callButton") ? "_callButton" : "_attackButton";
    ASSERT_TRUE(TapUntil([&] { Press(One(page, call)); },
                         [&] { return Run()->Siege != nullptr && Shown(page, "_attackButton"); }));
    Save(name + "_guard_siege");
    auto* attack = View()->AttackWidget();
    ASSERT_TRUE(TapUntil([&] { Press(One(page, "_attackButton")); },
                         [&] { return attack->IsShown() && !Main().IsShown(); }));
    ASSERT_TRUE(Await([&] { return Shown(attack->OwnerNode(), "_attackButton"); }, 20));
    Save(name + "_attack");
    // Back leads to the map again.
    ASSERT_TRUE(TapUntil([&] { Press(One(attack->OwnerNode(), "_backButton")); },
                         [&] { return !attack->IsShown() && Main().IsShown(); }));

    // A floor reached deep enough is saved for void shards, once confirmed.
    ASSERT_NO_FATAL_FAILURE(Stop());
    Server().Prepare("UPDATE labyrinth_runs SET level = 10, state = 1, siege_id = '', boss_id = 0").Step();
    ASSERT_NO_FATAL_FAILURE(GrantItem(kVoidShards, 40));
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
    platform::Node& again = Main().OwnerNode();
    ASSERT_TRUE(Await([&] { return InState(LabyrinthState::Choice) && Run()->Level == 10; }, 20));
    auto* saving = View()->SavingPopup();
    ASSERT_TRUE(TapUntil([&] { Press(One(again, "_saveButton")); }, [&] { return saving->IsShown(); }));
    Save(name + "_saving");
    Press(One(saving->OwnerNode(), "_saveButton"));
    ui::ConfirmationPopup* confirm = nullptr;
    ASSERT_TRUE(Await(
        [&] {
          confirm = UiRoot().GetComponentInChildren<ui::ConfirmationPopup>();
          return confirm != nullptr && confirm->OwnerNode().ActiveInHierarchy();
        },
        20));
    Frames(Settle);
    // The first yes asks for the keyword, the second takes it.
    platform::InputField* field = nullptr;
    ASSERT_TRUE(TapUntil([&] { Press(One(confirm->OwnerNode(), "_yesButton")); },
                         [&] {
                           field = confirm->OwnerNode().GetComponentInChildren<platform::InputField>();
                           return field != nullptr && field->OwnerNode().ActiveInHierarchy();
                         }));
    field->SetText("CONFIRM");
    ASSERT_EQ(field->Text(), "CONFIRM");
    Press(One(confirm->OwnerNode(), "_yesButton"));
    ASSERT_TRUE(Await([&] { return Run()->SavedLevel == 10; }, 20)) << "the server saved floor 10";
    EXPECT_EQ(Shards(), 15) << "floor 10 costs 25 void shards";
    ASSERT_TRUE(Await([&] { return saving->IsShown(); }, 20)) << "the popup shows the save made";
    Save(name + "_saved");

    // The saved floor is kept after a restart.
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
    ASSERT_TRUE(Await([&] { return Run() && Run()->SavedLevel == 10 && Main().IsShown(); }, 20));
    EXPECT_EQ(Shards(), 15);
  }
};

TEST_F(LabyrinthPlay, ADelverEntersChoosesOpensAChestCallsAGuardAndSavesAFloor) {
  Descend(Landscape, "labyrinth_landscape");
}

TEST_F(LabyrinthPlay, ADelverEntersChoosesOpensAChestCallsAGuardAndSavesAFloorInPortrait) {
  Descend(Portrait, "labyrinth_portrait");
}

}  // namespace
}  // namespace orvik::app::testing
