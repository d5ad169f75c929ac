#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/shell/list_place_check.h"
#include "app/shell/play_session.h"
#include "features/world_map/custom_levels/custom_level_panels.h"
#include "features/world_map/custom_levels/custom_level_popup.h"
#include "gui/sprites/image_bind.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/profiles/player_profiles.h"
#include "model/tutorial/tutorial.h"
#include "model/ui/view_type.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"

namespace orvik::app {
namespace {

using model::ViewType;

// The level-pack tutorial as a newcomer meets it at level 16: the dialogue, the list of places, the
// level packs, and never again once done.
class TutorialPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  TutorialPlay() { tutorialPlayed = false; }
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  std::string Name() const { return GetParam() ? "landscape" : "portrait"; }

  // Starts the game as Launch does; the stage opens the HUD over the heroes list, so the wide layout's
  // list is not waited for.
  void LaunchIntoTheStage() {
    platform::SetUrlOpenerProgram("true");
    if (notificationsQuestionPut) PutNotificationsQuestion();
    game = std::make_unique<testing::HeadlessGame>(testing::HeadlessGame::Options{
        .dataRoot = root, .serverUrl = serverUrl, .screen = Screen(), .serverTime = serverNow});
    game->Start();
    ASSERT_TRUE(game->RunUntil([&] { return game->StartedUp(); }, 60));
    container = game->Runtime().Application()->Facade()->GlobalContainer();
    screens = container->Resolve<ui::IScreenManager>();
  }
  model::ITutorialController& Tutorial() { return *container->Resolve<model::ITutorialController>(); }
  ui::GameHUDLeftButtons* List() {
    auto* hud = dynamic_cast<ui::GameHUDView*>(screens->GetView(ViewType::GameHUDView));
    return hud ? hud->LeftHudButtons() : nullptr;
  }
  features::world_map::CustomLevelUIPopup* LevelPacks() {
    for (auto* popup : UiRoot().GetComponentsInChildren<features::world_map::CustomLevelUIPopup>())
      if (popup->OwnerNode().ActiveInHierarchy()) return popup;
    return nullptr;
  }
  std::optional<std::int64_t> ServerStage() {
    auto db = Server();
    auto read = db.Prepare("SELECT snapshot FROM game_players");
    if (!read.Step()) return std::nullopt;
    const auto text = read.OptText(0);
    if (!text) return std::nullopt;
    const generic::Json snapshot = generic::ParseJson(*text);
    if (!snapshot.Contains("usr_data") || !snapshot["usr_data"].Contains("t_st")) return std::nullopt;
    return snapshot["usr_data"]["t_st"].AsInt();
  }
};

TEST_P(TutorialPlay, AtLevel16TheDialogueLeadsThroughTheListToTheLevelPacksAndNeverComesBack) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_FALSE(Tutorial().IsShown()) << "a newcomer at level 1 plays free";
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(16));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(16));

  ASSERT_NO_FATAL_FAILURE(LaunchIntoTheStage());
  ASSERT_TRUE(Await([&] { return Tutorial().IsShown(); }, 10)) << "level 16 starts the stage";
  auto* gameplay = container->Resolve<model::IGameplayController>();
  auto* player = container->Resolve<model::PlayerProfile>();
  EXPECT_FALSE(gameplay->Enabled()) << "the stage holds the fight while it leads";
  EXPECT_EQ(player->TutorialStage, 6000100);

  // The dialogue, confirmed once its button wakes.
  platform::Node& tutorialView = ViewNode(ViewType::TutorialView);
  ASSERT_TRUE(Await([&] { return !Buttons(tutorialView, "_continue").empty(); }, 10)) << "the dialogue shows";
  ASSERT_TRUE(Settled());
  Save("tutorial_play_dialogue_" + Name());
  {
    // The dialog stands clear of the tall screen's bottom bar of buttons, which it half covered.
    std::function<platform::Node*(platform::Node&)> named = [&](platform::Node& node) -> platform::Node* {
      if (node.Name() == "_leftPanelButtonRoot") return &node;
      for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (platform::Node* found = named(node.Child(i))) return found;
      return nullptr;
    };
    platform::Node& button = One(tutorialView, "_continue").OwnerNode();
    ASSERT_TRUE(button.Parent() != nullptr && button.Parent()->Parent() != nullptr);
    const platform::Rect dialog = platform::RectTransform::Of(*button.Parent()->Parent()).WorldBounds();
    const platform::Rect screen = platform::RectTransform::Of(tutorialView).WorldBounds();
    EXPECT_LT(dialog.height, screen.height * 0.5F) << "the dialog is as tall as its text";
    platform::Node* bar = named(ViewNode(ViewType::GameHUDView));
    if (Screen().y > Screen().x) {
      ASSERT_TRUE(bar != nullptr && bar->ActiveInHierarchy()) << "the tall screen's bottom bar";
      EXPECT_LT(dialog.Intersect(platform::RectTransform::Of(*bar).WorldBounds()).height, 1.0F)
          << "the dialog stands over the bottom bar, clear of it";
    }
  }
  Press(One(tutorialView, "_continue"));

  // The list of places, then its level packs.
  ui::GameHUDLeftButtons* list = List();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(Await([&] { return list->OwnerNode().ActiveInHierarchy(); }, 10));
  ASSERT_TRUE(Settled());
  Save("tutorial_play_list_hint_" + Name());
  ui::LeftButton* packs = ShowShortcut(ui::ShortcutButtonType::LevelPacks);
  ASSERT_NE(packs, nullptr);
  {
    // The hint to open the caves stands right at the list's level packs button, its arrow pointing at
    // it, where a hint at a set spot pointed down at the fight from over the list's lower buttons: under
    // it, pointing up, over it, pointing down, where the list's buttons stand under it, or at its right,
    // pointing left, where it also ends its row. It covers no other button of the list, where under the
    // first row it hid the names of the row below, nor the HUD's name and bars of the monster, which on
    // the tall screen the hint over the first row covered.
    ASSERT_TRUE(Settled());
    Save("tutorial_play_caves_hint_" + Name());
    platform::Node* under = testing::NodeNamed(tutorialView, "_cavesHint6");
    platform::Node* over = testing::NodeNamed(tutorialView, "_cavesHintOver6");
    platform::Node* beside = testing::NodeNamed(tutorialView, "_cavesHintBeside6");
    ASSERT_TRUE(under != nullptr && over != nullptr && beside != nullptr);
    ASSERT_EQ(
        int{under->ActiveInHierarchy()} + int{over->ActiveInHierarchy()} + int{beside->ActiveInHierarchy()},
        1)
        << "one of the caves' hints shows";
    platform::Node* hint = under->ActiveInHierarchy() ? under : over->ActiveInHierarchy() ? over : beside;
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect button = bounds(packs->OwnerNode()), at = bounds(*hint);
    ASSERT_GE(hint->ChildCount(), 2U);
    if (hint == beside) {
      const platform::Rect arrow = bounds(hint->Child(0)), line = bounds(hint->Child(1));
      EXPECT_NEAR(at.Center().y, button.Center().y, 2.0F) << "on the button's row";
      EXPECT_GE(at.x, button.Right() - 1.0F) << "clear of the button";
      EXPECT_LT(at.x, button.Right() + 12.0F) << "right after it";
      EXPECT_LT(arrow.Right(), line.x + 1.0F) << "the arrow before the line points left at the button";
    } else {
      EXPECT_NEAR(at.Center().x, button.Center().x, 2.0F) << "in the button's column";
    }
    platform::Node* monster = testing::NodeNamed(ViewNode(ViewType::GameHUDView), "_mobInfoPanel");
    ASSERT_TRUE(monster != nullptr && monster->ActiveInHierarchy()) << "the HUD names the monster";
    const platform::Rect bars = at.Intersect(bounds(*monster));
    EXPECT_TRUE(bars.width < 1.0F || bars.height < 1.0F) << "the hint covers the monster's name and bars";
    if (hint == under) {
      const platform::Rect arrow = bounds(hint->Child(0)), line = bounds(hint->Child(1));
      EXPECT_LE(at.Top(), button.y + 1.0F) << "clear of the button";
      EXPECT_GT(at.Top(), button.y - 12.0F) << "right under it";
      EXPECT_GT(arrow.y, line.Top() - 1.0F) << "the arrow over the line points up at the button";
    } else if (hint == over) {
      const platform::Rect line = bounds(hint->Child(0)), arrow = bounds(hint->Child(1));
      EXPECT_GE(at.y, button.Top() - 1.0F) << "clear of the button";
      EXPECT_LT(at.y, button.Top() + 12.0F) << "right over it";
      EXPECT_LT(arrow.Top(), line.y + 1.0F) << "the arrow under the line points down at the button";
    }
    for (auto* other : list->OwnerNode().GetComponentsInChildren<ui::LeftButton>()) {
      if (other == packs || !other->OwnerNode().ActiveInHierarchy()) continue;
      const platform::Rect common = at.Intersect(bounds(other->OwnerNode()));
      EXPECT_TRUE(common.width < 1.0F || common.height < 1.0F)
          << "the hint covers the list's button " << static_cast<int>(other->Type());
    }
    const platform::Rect screen = bounds(tutorialView);
    EXPECT_TRUE(at.x >= screen.x && at.Right() <= screen.Right() && at.y >= screen.y &&
                at.Top() <= screen.Top())
        << "the hint stands whole on the screen";
  }
  TapOn(packs->OwnerNode());
  ASSERT_TRUE(Await([&] { return LevelPacks() != nullptr; }, 5)) << "the level packs open";
  EXPECT_EQ(player->TutorialStage, 6000200) << "the stage counts as done at the level packs";
  ASSERT_TRUE(Settled());
  Save("tutorial_play_level_packs_" + Name());
  {
    // The dialog is as tall as its five packs, every row whole inside the list, each pack pictured by its
    // own scene; across the wide screen the rows stand two a line in a dialog wider than a phone's column,
    // the last centred under them, and in the tall one a column.
    platform::Node& popup = LevelPacks()->OwnerNode();
    auto* panel = popup.GetComponentInChildren<features::world_map::CustomLevelUIPopupLevelPack>();
    ASSERT_NE(panel, nullptr);
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect dialog = bounds(panel->OwnerNode());
    const platform::Rect list = bounds(*testing::NodeNamed(panel->OwnerNode(), "viewport"));
    std::vector<features::world_map::LevelPackUIItem*> rows;
    for (auto* row : panel->OwnerNode().GetComponentsInChildren<features::world_map::LevelPackUIItem>())
      if (row->OwnerNode().ActiveInHierarchy()) rows.push_back(row);
    ASSERT_EQ(rows.size(), 5U) << "every pack shows at once";
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->PackId() < b->PackId(); });
    std::set<std::string> pictures;
    for (auto* row : rows) {
      const platform::Rect at = bounds(row->OwnerNode());
      EXPECT_TRUE(at.x >= list.x - 1 && at.Right() <= list.Right() + 1 && at.y >= list.y - 1 &&
                  at.Top() <= list.Top() + 1)
          << "pack " << row->PackId() << " stands whole inside the list";
      ASSERT_TRUE(row->_image && row->_image->Image());
      pictures.insert(row->_image->Image()->SpriteName());
    }
    EXPECT_EQ(pictures.size(), rows.size()) << "each pack shows a picture of its own";
    // The first pack, which the stage shows a newcomer, is open to play at level 16, its button live and
    // its picture in colour: the world holds the pack's first cave, the event the stage waits for, open
    // past level 15, where every pack stood grey. The later packs open further on.
    ASSERT_TRUE(rows[0]->_button);
    EXPECT_TRUE(rows[0]->_button->IsInteractable()) << "the first pack can be played";
    EXPECT_EQ(rows[0]->_image->Image()->Desaturate(), 0.0F) << "the first pack is drawn in colour";
    for (std::size_t i = 1; i < rows.size(); ++i)
      EXPECT_FALSE(rows[i]->_button && rows[i]->_button->IsInteractable())
          << "pack " << rows[i]->PackId() << " is not open yet at level 16";
    const platform::Rect first = bounds(rows[0]->OwnerNode()), second = bounds(rows[1]->OwnerNode());
    const platform::Rect last = bounds(rows[4]->OwnerNode());
    EXPECT_LT(last.y - list.y, 0.25F * last.height) << "the dialog ends under its last row";
    if (GetParam()) {
      EXPECT_NEAR(first.y, second.y, 1.0F) << "the first two packs share a line";
      EXPECT_GT(second.x, first.Right()) << "side by side";
      EXPECT_NEAR(last.Center().x, list.Center().x, 2.0F) << "the fifth is centred under them";
      EXPECT_GT(dialog.width, 1.5F * dialog.height) << "a wide dialog, no phone's column";
    } else {
      for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(bounds(rows[i]->OwnerNode()).Top(), bounds(rows[i - 1]->OwnerNode()).y + 1.0F)
            << "pack " << rows[i]->PackId() << " stands under the one before";
      EXPECT_NEAR(first.x, last.x, 1.0F) << "in one column";
    }
  }

  // Closing the popup gives play back.
  Press(One(LevelPacks()->OwnerNode(), "_backButton"));
  ASSERT_TRUE(Await([&] { return !Tutorial().IsShown(); }, 5));
  EXPECT_TRUE(gameplay->Enabled());

  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerStage(), 6000200) << "the server keeps the stage";
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_TRUE(Answered());
  EXPECT_FALSE(Tutorial().IsShown()) << "a restart does not bring the stage back";
  EXPECT_TRUE(container->Resolve<model::IGameplayController>()->Enabled()) << "play is free";

  // The first pack is played from the packs: its button leads into its first cave.
  ui::LeftButton* shortcut = ShowShortcut(ui::ShortcutButtonType::LevelPacks);
  ASSERT_NE(shortcut, nullptr);
  TapOn(shortcut->OwnerNode());
  ASSERT_TRUE(Await([&] { return LevelPacks() != nullptr; }, 5)) << "the level packs open again";
  ASSERT_TRUE(Settled());
  features::world_map::LevelPackUIItem* first = nullptr;
  for (auto* row : LevelPacks()->OwnerNode().GetComponentsInChildren<features::world_map::LevelPackUIItem>())
    if (row->OwnerNode().ActiveInHierarchy() && row->PackId() == 1) first = row;
  ASSERT_TRUE(first != nullptr && first->_button);
  Press(*first->_button);
  auto* params = container->Resolve<model::IGameplayParams>();
  auto* play = container->Resolve<model::IGameplayController>();
  ASSERT_TRUE(Await([&] {
    return play->CurrentMode() == model::GameMode::Custom && params->CustomLevelMapEntryID() == 8;
  })) << "the first pack's cave is entered";
  ASSERT_TRUE(Still());
  Save("tutorial_play_first_pack_" + Name());
}

INSTANTIATE_TEST_SUITE_P(Layouts, TutorialPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
