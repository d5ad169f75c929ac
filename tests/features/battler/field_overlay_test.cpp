#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/orientation/orientation.h"
#include "engine/rendering/game_camera.h"
#include "features/battler/install.h"
#include "features/battler/locations/battler_location.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "localization/ui_localize.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/world/camera.h"
#include "platform/world/world_components.h"
#include "ui/battler/bonus_menus.h"
#include "ui/support/english_texts.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::battler {
namespace {

using model::BattlerBattleType;

// A rectangle in screen pixels from the bottom left.
struct Box {
  glm::vec2 min{0}, max{0};
  bool Overlaps(const Box& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.min.x << ", " << b.min.y << ")-(" << b.max.x << ", " << b.max.y << ")";
}

// Every field the game ships, laid out as the battle lays it, under the overlay of its battle with all
// it shows there at once: the battle's top panel, both alliance strips at their full length, the
// alliance shortcut, the skip button and, in a realm battle, the chat strip. No card of either side
// may stand under any of them, nor past the screen's sides.
class FieldOverlayTest : public ::testing::TestWithParam<bool> {
 protected:
  FieldOverlayTest() : ui(GetParam()) {
    platform::InstallWorldComponents();
    InstallComponents(platform::ComponentRegistry::Global());
  }

  void SetUp() override {
    platform::Node& holder = ui.host.GetWorld().FindScene("UI")->CreateRoot("Holder");
    // The overlay as the battle's scene holds it, whose world parts stand far from the screen's.
    overlay = ui.library->Instantiate("battle/scene", &holder)
                  .GetComponentInChildren<BattlerUI>(platform::Search::IncludeInactive);
    ASSERT_NE(overlay, nullptr);
    ui.Frames(1);
    overlay->Toggle(true);

    platform::Scene& scene = ui.host.GetWorld().CreateScene("Battle");
    platform::Node& root = scene.CreateRoot("Battle");
    camera = &root.AddChild("Camera").AddComponent<platform::Camera>();
    const glm::vec2 screen(ui.host.ScreenSize());
    camera->SetScreenSize(screen);
    // The scene controller keeps the wide layout's camera on the game's viewport; the tall one
    // keeps the whole screen.
    if (GetParam()) camera->viewport = BattlerSceneController::FieldViewport(screen.x, screen.y);
    factory = &root.AddComponent<BattlerLocationFactory>();
    const auto* listed =
        ui.library->Get("battle/scene")
            .GetComponentInChildren<BattlerLocationFactory>(platform::Search::IncludeInactive);
    ASSERT_NE(listed, nullptr);
    factory->_battlerLocations = listed->_battlerLocations;
    factory->_realmLocations = listed->_realmLocations;
    factory->_siegeLocations = listed->_siegeLocations;
    factory->_lairSiegeLocations = listed->_lairSiegeLocations;
    factory->_labyrinthLocations = listed->_labyrinthLocations;
    BattlerLocationFactory::TemplateLoader = [this](const std::string& name) -> const platform::Node* {
      return &ui.library->Get("battle/locations/" + name);
    };
    factory->Initialize(&root.AddChild("Location"), camera);
  }

  void TearDown() override { BattlerLocationFactory::TemplateLoader = nullptr; }

  // The overlay's parts that stand over the field in a battle of this kind, once the field is laid out
  // under them as the battle lays it.
  std::vector<std::pair<std::string, Box>> Covers(BattlerLocation& location, BattlerBattleType mode,
                                                  const std::function<void()>& panel, bool chat) {
    panel();
    overlay->ToggleSkipBattle(true);
    for (ui::BattleBonusScroller* strip :
         {overlay->BonusScrollerAttackers(), overlay->BonusScrollerDefenders()}) {
      strip->OwnerNode().SetActive(true);
      strip->Setup(mode);
    }
    if (auto* shortcut = overlay->BonusShortcut()) shortcut->OwnerNode().SetActive(true);
    ui.Frames(1);
    const glm::vec2 screen(ui.host.ScreenSize());
    BattlerSceneController::LayOutField(location, camera, screen.x, screen.y, engine::OR::Portrait(),
                                        chat ? overlay->ChatPreview() : nullptr);
    if (GetParam())
      BattlerSceneController::FitAlliancesBesideField(location, *camera, screen.x, *overlay);
    else
      BattlerSceneController::FitAlliancesAboveField(location, *camera, *overlay);
    ui.Frames(2);
    std::vector<std::pair<std::string, Box>> covers;
    const auto add = [&](const std::string& name, platform::Node* node) {
      if (node == nullptr || !node->ActiveInHierarchy()) return;
      const platform::Rect r = platform::RectTransform::Of(*node).WorldBounds();
      // The canvas measures in screen pixels from the bottom left, as the camera does.
      covers.push_back({name, Box{{r.x, r.y}, {r.x + r.width, r.y + r.height}}});
    };
    platform::Node& root = overlay->OwnerNode();
    // The wide layout stands the alliance strips, at the overlay's own scale, in the room beside the
    // field's outer columns; the tall layout holds them at the screen's top corners, over the cards of
    // their columns.
    add("the attackers' alliances", &overlay->BonusScrollerAttackers()->OwnerNode());
    add("the defenders' alliances", &overlay->BonusScrollerDefenders()->OwnerNode());
    if (auto* shortcut = overlay->BonusShortcut()) add("the alliance shortcut", &shortcut->OwnerNode());
    if (chat) add("the chat strip", overlay->ChatPreview());
    for (const char* path : {"_skipBattleRoot", "_arenaRoot", "_siegeRoot", "_realmBattleRoot"})
      add(path, root.Find(path));
    return covers;
  }

  // A card's place on the screen: its frame, the statuses above it and the hit points below, at the
  // size the field gives it.
  Box CardBox(const BattlerCardPoint& point) const {
    const float s = point.Scale;
    Box box{{1e9F, 1e9F}, {-1e9F, -1e9F}};
    for (glm::vec2 corner : {glm::vec2(-0.85F, -1.5F), glm::vec2(0.85F, -1.5F), glm::vec2(-0.85F, 1.05F),
                             glm::vec2(0.85F, 1.05F)}) {
      const glm::vec3 at = camera->WorldToScreenPoint(point.Root->TransformPoint(glm::vec3(corner * s, 0)));
      box.min = glm::min(box.min, glm::vec2(at));
      box.max = glm::max(box.max, glm::vec2(at));
    }
    return box;
  }

  ui::testing::UiFixture ui;
  BattlerUI* overlay = nullptr;
  platform::Camera* camera = nullptr;
  BattlerLocationFactory* factory = nullptr;
};

TEST_P(FieldOverlayTest, EveryCardOfEveryShippedFieldStandsClearOfTheOverlay) {
  struct Battle {
    std::string name;
    std::function<void()> load;
    BattlerBattleType mode;
    std::function<void()> panel;
    // A realm battle is fought beside the clan, whose chat strip it shows.
    bool chat = false;
  };
  const std::vector<Battle> battles = {
      {"arena, training and PvP", [this] { factory->LoadBattlerLocation(); }, BattlerBattleType::Arena,
       [this] { overlay->ShowArenaPanel(); }},
      {"castle", [this] { factory->LoadLocation(1001); }, BattlerBattleType::Castle,
       [this] { overlay->ShowRealmBattler(); }, true},
      {"boss siege", [this] { factory->LoadLocation(1); }, BattlerBattleType::Siege,
       [this] { overlay->ShowSieges(10); }},
      {"lair siege", [this] { factory->LoadLocation(8000); }, BattlerBattleType::Lair,
       [this] { overlay->ShowRealmBattler(); }},
      {"labyrinth", [this] { factory->LoadLabyrinthLocation(); }, BattlerBattleType::Siege,
       [this] { overlay->ShowSieges(10); }},
  };
  const glm::vec2 screen(ui.host.ScreenSize());
  for (const Battle& battle : battles) {
    SCOPED_TRACE(battle.name);
    factory->LocationID = -1;
    battle.load();
    ASSERT_NE(factory->Location.Get(), nullptr);
    BattlerLocation& location = *factory->Location;
    const auto covers = Covers(location, battle.mode, battle.panel, battle.chat);
    ASSERT_GE(covers.size(), 5U + (battle.chat ? 1U : 0U))
        << "the strips, the shortcut, the skip button, the battle's panel and its chat strip show";
    for (const auto& [name, cover] : covers) {
      EXPECT_TRUE(cover.min.x >= 0 && cover.min.y >= 0 && cover.max.x <= screen.x && cover.max.y <= screen.y)
          << name << " " << cover << " stands on the screen";
    }
    for (const BattlerLocationSide* side : {location.OwnSide(), location.OpponentSide()}) {
      for (std::size_t i = 0; i < side->CardPoints().size(); ++i) {
        const Box card = CardBox(side->CardPoints()[i]);
        EXPECT_GE(card.min.x, 0) << "card " << i << " " << card;
        EXPECT_LE(card.max.x, screen.x) << "card " << i << " " << card;
        for (const auto& [name, cover] : covers)
          EXPECT_FALSE(card.Overlaps(cover)) << (side == location.OwnSide() ? "own" : "opponent") << " card "
                                             << i << " " << card << " under " << name << " " << cover;
      }
    }
  }
}

// The clicker's side and top panels keep room of the game's viewport, which the battle's overlay
// covers: the wide field takes the whole screen, up to twice as wide as it is tall and centred.
TEST(BattlerFieldViewportTest, TheFieldKeepsNoRoomForTheClickersPanels) {
  engine::BaseGameCamera::LeftOffset = 480;
  engine::BaseGameCamera::TopOffset = 60;
  struct Case {
    glm::vec2 screen;
    platform::Rect viewport;
  };
  for (const Case& c : {Case{{1280, 720}, {0, 0, 1, 1}}, Case{{2000, 720}, {0.14F, 0, 0.72F, 1}}}) {
    const platform::Rect got = BattlerSceneController::FieldViewport(c.screen.x, c.screen.y);
    EXPECT_NEAR(got.x, c.viewport.x, 1e-4) << c.screen.x;
    EXPECT_NEAR(got.y, c.viewport.y, 1e-4) << c.screen.x;
    EXPECT_NEAR(got.width, c.viewport.width, 1e-4) << c.screen.x;
    EXPECT_NEAR(got.height, c.viewport.height, 1e-4) << c.screen.x;
  }
  engine::BaseGameCamera::LeftOffset = 0;
  engine::BaseGameCamera::TopOffset = 0;
}

// The shortcut to both sides' alliances says where it leads, "Alliances" under its picture and within its
// face, where a lone picture of figures stood beside the field in both layouts.
TEST_P(FieldOverlayTest, TheAlliancesShortcutIsNamedUnderItsPicture) {
  ui::testing::EnglishTexts texts;
  ui::BattleBonusShortcut* shortcut = overlay->BonusShortcut();
  ASSERT_NE(shortcut, nullptr);
  shortcut->OwnerNode().SetActive(true);
  for (auto* localize : shortcut->OwnerNode().GetComponentsInChildren<localization::UILocalizeRichText>(
           platform::Search::IncludeInactive))
    localize->Localize();
  ui.Frames(2);
  const platform::Rect face = platform::RectTransform::Of(shortcut->OwnerNode()).WorldBounds();
  const platform::Label* caption = nullptr;
  for (auto* label : shortcut->OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->Text() == "Alliances" && label->OwnerNode().ActiveInHierarchy()) caption = label;
  ASSERT_NE(caption, nullptr) << "the shortcut is named";
  const platform::Rect said = platform::RectTransform::Of(caption->OwnerNode()).WorldBounds();
  EXPECT_GE(said.y, face.y - 1);
  EXPECT_LE(said.Right(), face.Right() + 1);
  EXPECT_GE(said.x, face.x - 1);
  EXPECT_LT(said.Top(), face.y + face.height / 2) << "the name stands under the picture";
}

INSTANTIATE_TEST_SUITE_P(Orientations, FieldOverlayTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

}  // namespace
}  // namespace orvik::features::battler
