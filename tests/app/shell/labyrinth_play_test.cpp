// The week's labyrinth played by taps against the local server: opened from the HUD's shortcut list
// by an owner of an unlocking hero and of the beta's ticket, entered, a passage chosen floor by floor, a
// chest opened for void shards and a guard called up as a siege whose attack panel shows the labyrinth's
// eight attacks; a deck of eighteen is saved and the guard fought on the labyrinth's field, every card
// the server fielded standing on it, the guard losing the damage the battle logged; then a floor reached
// is saved for void shards, and kept after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/support/refused_routes.h"
#include "caption_check.h"
#include "features/sieges/requests/labyrinth_requests.h"
#include "features/sieges/screens/labyrinth/labyrinth_map_widgets.h"
#include "features/sieges/screens/labyrinth/labyrinth_ui_view.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "features/sieges/screens/siege_restore_widgets.h"
#include "list_place_check.h"
#include "localization/localization.h"
#include "model/battler/decks_profile.h"
#include "model/heroes/hero_data.h"
#include "model/loot/loot_helper.h"
#include "model/realm/labyrinth_data.h"
#include "model/realm/realms_controller.h"
#include "model/time/server_time.h"
#include "net/session/online_controller.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/widgets/input_field.h"
#include "screen_place_check.h"
#include "siege_fight_session.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app::testing {
namespace {

using features::sieges::LabyrinthUIView;
using model::LabyrinthState;

constexpr std::int32_t kUnlockingHero = 20;
constexpr std::int32_t kVoidShards = 37;
constexpr std::int32_t kBetaTicket = 53;

class LabyrinthPlay : public SiegeFightSession {
 protected:
  // A player deep enough in the game who owns one of the week's unlocking heroes, and battle cards.
  void LaunchAsDelver(glm::ivec2 screen) {
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    const std::vector<std::int32_t> heroes = CardHeroes(10);
    ASSERT_EQ(heroes.size(), 10u) << "the shipped data gives enough heroes a battle card";
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(GiveBattleCards(heroes, 20));
    // Into the weeks of the shipped labyrinth schedule.
    AwayFor(generic::TimeSpan::FromDays(120));
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(4000));
    model::HeroData hero;
    hero.ConfigId = kUnlockingHero;
    hero.State = model::HeroState::Active;
    hero.Level = 50;
    hero.Rarity = 1;
    (void)PutHero(hero);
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
  // Whether a label shown under `under` begins with `text`.
  static bool ShowsLineStarting(platform::Node& under, std::string_view text) {
    for (auto* label : under.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && label->Text().starts_with(text)) return true;
    return false;
  }
  bool Shown(platform::Node& under, std::string_view name) {
    auto buttons = Buttons(under, name);
    return !buttons.empty() && buttons.front()->OwnerNode().ActiveInHierarchy();
  }
  // The rectangle an image draws its picture in: its own, or the part of it that the picture's shape
  // fills when the image keeps that shape.
  static platform::Rect DrawnRect(platform::CanvasImage& image) {
    platform::Rect rect = platform::RectTransform::Of(image.OwnerNode()).WorldBounds();
    const glm::vec2 native = image.NativeSize();
    if (!image.PreserveAspect() || native.x <= 0 || native.y <= 0 || rect.width <= 0 || rect.height <= 0)
      return rect;
    const float scale = std::min(rect.width / native.x, rect.height / native.y);
    const glm::vec2 size = native * scale;
    return {rect.x + (rect.width - size.x) / 2, rect.y + (rect.height - size.y) / 2, size.x, size.y};
  }
  // The pictures shown under `under`, but for the sliced frames and buttons they stand on.
  static std::vector<platform::CanvasImage*> Pictures(platform::Node& under) {
    std::vector<platform::CanvasImage*> out;
    for (auto* image : under.GetComponentsInChildren<platform::CanvasImage>()) {
      if (!image->OwnerNode().ActiveInHierarchy() || image->SpriteName().empty()) continue;
      if (image->Type() != platform::ImageType::Simple) continue;
      const platform::Rect drawn = DrawnRect(*image);
      if (drawn.width >= 1 && drawn.height >= 1) out.push_back(image);
    }
    return out;
  }
  // Every picture of a room is drawn at least as large as the room shows it, so that none stands
  // blurred, enlarged from a small picture: the labyrinth's guard, crystal and doors were drawn 128
  // pixels square and shown four times as large. The halo behind the chest is a soft gradient with no
  // edge to blur.
  static void ExpectThePicturesSharp(platform::Node& under, const std::string& what) {
    const auto pictures = Pictures(under);
    ASSERT_FALSE(pictures.empty()) << what << " shows a picture";
    for (auto* image : pictures) {
      if (image->SpriteName() == "fx_loot_glow") continue;
      const platform::Sprite* sprite = image->GetSprite();
      ASSERT_NE(sprite, nullptr) << image->SpriteName();
      const platform::Rect shown = DrawnRect(*image);
      EXPECT_GE(sprite->size.x, 0.9F * shown.width)
          << what << "'s " << image->SpriteName() << " is drawn " << sprite->size.x
          << " pixels wide and shown " << shown.width;
      EXPECT_GE(sprite->size.y, 0.9F * shown.height)
          << what << "'s " << image->SpriteName() << " is drawn " << sprite->size.y
          << " pixels tall and shown " << shown.height;
    }
  }
  // A label's text as drawn, in pixels: its font by how large its rectangle is drawn against its units.
  static float DrawnSize(const platform::Label& label) {
    const platform::RectTransform& rect = platform::RectTransform::Of(label.OwnerNode());
    return label.FontSize() * rect.WorldBounds().width / rect.Size().x;
  }
  // The saving popup's lines stand in a box as wide as they are, where the wide layout drew a box the
  // width of the screen with short lines at its left: in the popup's middle on the tall screen, and
  // across the wide one in the right half, beside the saved floor's crystal in the left, its lines at
  // the tall screen's size, where they stood at 13 pixels in a narrow box under the crystal.
  void ExpectTheLinesBoxFitsItsLines(platform::Node& popup, bool wide) {
    std::function<platform::Node*(platform::Node&)> floorLine =
        [&](platform::Node& under) -> platform::Node* {
      if (under.Name() == "_floor") return &under;
      for (std::size_t i = 0; i < under.ChildCount(); ++i)
        if (auto* found = floorLine(under.Child(i))) return found;
      return nullptr;
    };
    platform::Node* line = floorLine(popup);
    ASSERT_NE(line, nullptr) << "the floor's line";
    platform::Node& box = *line->Parent();
    const platform::RectTransform& rect = platform::RectTransform::Of(box);
    const platform::Rect shown = rect.WorldBounds();
    ASSERT_GT(rect.Size().x, 0.0F);
    const float scale = shown.width / rect.Size().x;
    float widest = 0;
    for (auto* label : box.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy()) widest = std::max(widest, label->Measure().x * scale);
    ASSERT_GT(widest, 0.0F) << "the box shows its lines";
    EXPECT_LE(shown.width, 2 * widest)
        << "the lines' box is " << shown.width << " wide for lines " << widest << " wide";
    const platform::Rect whole = platform::RectTransform::Of(popup).WorldBounds();
    for (auto* label : box.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy())
        EXPECT_GE(DrawnSize(*label), 16.0F) << "the box's \"" << label->Text() << "\" is drawn small";
    if (!wide) {
      EXPECT_NEAR(shown.x + shown.width / 2, whole.x + whole.width / 2, 2.0F)
          << "the box stands in the middle";
      return;
    }
    EXPECT_NEAR(shown.x + shown.width / 2, whole.x + whole.width * 0.75F, 0.02F * whole.width)
        << "the box stands in the middle of the page's right half";
    platform::Node* crystal = box.Parent() != nullptr ? box.Parent()->Find("Crystal") : nullptr;
    ASSERT_NE(crystal, nullptr) << "the saved floor's crystal";
    const platform::Rect drawn = platform::RectTransform::Of(*crystal).WorldBounds();
    EXPECT_LE(drawn.Right(), shown.x) << "the crystal stands beside the box, at its left";
    EXPECT_GT(drawn.height, 0.6F * whole.height) << "the crystal takes the page's height beside the box";
    platform::Node* glow = crystal->ChildCount() > 0 ? &crystal->Child(0) : nullptr;
    ASSERT_TRUE(glow != nullptr && glow->GetComponent<platform::CanvasImage>() != nullptr &&
                glow->GetComponent<platform::CanvasImage>()->SpriteName() == "fx_loot_glow");
    const platform::Rect light = platform::RectTransform::Of(*glow).WorldBounds();
    EXPECT_GT(light.Right(), shown.Center().x) << "the crystal's glow reaches behind the lines' box";
  }
  // A room of a picture and its text (the start, a chest, a guard, the end): on the tall screen the
  // picture stands over the text and its button, and across the wide one beside them, at the left,
  // nearly the room's height, the text drawn at the tall screen's size, where the wide room stood at two
  // thirds of it, its picture small over a line of 13 pixels.
  void ExpectTheRoomReads(platform::Node& page, const std::string& roomName, bool wide) {
    platform::Node* room = testing::NodeNamed(page, roomName);
    ASSERT_TRUE(room != nullptr && room->ActiveInHierarchy() && room->ChildCount() == 2) << roomName;
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect place = bounds(*room), picture = bounds(room->Child(0)),
                         text = bounds(room->Child(1));
    // What the room says, the text column's own line.
    std::size_t lines = 0;
    for (std::size_t i = 0; i < room->Child(1).ChildCount(); ++i) {
      auto* label = room->Child(1).Child(i).GetComponent<platform::Label>();
      if (label == nullptr || !label->OwnerNode().ActiveInHierarchy() || label->Text().empty()) continue;
      ++lines;
      EXPECT_GE(DrawnSize(*label), 16.0F) << roomName << "'s \"" << label->Text() << "\" is drawn small";
    }
    EXPECT_EQ(lines, 1u) << roomName << " says what it is";
    if (wide) {
      EXPECT_LE(picture.Right(), text.x) << roomName << "'s picture stands beside its text, at its left";
      EXPECT_GT(picture.height, 0.9F * place.height) << roomName << "'s picture takes the room's height";
      EXPECT_GT(text.x, place.Center().x - 1) << roomName << "'s text stands in the room's right half";
    } else {
      EXPECT_GE(picture.y, text.Top() - 1) << roomName << "'s picture stands over its text";
    }
  }
  // A room's picture stands in a glow of its light that spans the room's width and reaches its text,
  // where the text stood alone beside the picture over a bare half of the room across the wide screen
  // and under it on the tall one.
  void ExpectTheGlowBehindTheRoom(platform::Node& page, const std::string& roomName) {
    platform::Node* room = testing::NodeNamed(page, roomName);
    ASSERT_TRUE(room != nullptr && room->ChildCount() == 2) << roomName;
    platform::Node* glow = nullptr;
    for (auto* image : room->Child(0).GetComponentsInChildren<platform::CanvasImage>())
      if (image->SpriteName() == "fx_loot_glow" && image->OwnerNode().ActiveInHierarchy())
        glow = &image->OwnerNode();
    ASSERT_NE(glow, nullptr) << roomName << "'s picture stands in a glow";
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect light = bounds(*glow), place = bounds(*room);
    EXPECT_GE(light.width, 0.9F * place.width) << roomName << "'s glow spans the room";
    const platform::Rect text = bounds(room->Child(1));
    for (const glm::vec2 at : {bounds(room->Child(0)).Center(), text.Center()})
      EXPECT_TRUE(at.x > light.x && at.x < light.Right() && at.y > light.y && at.y < light.Top())
          << roomName << "'s glow stands behind its picture and its text";
  }
  // A room's picture fills the height its text and button leave in the page, so a tall page is no
  // small picture in an empty middle: the room's column stands as tall as the room's place, and its
  // picture takes what the column's other rows leave.
  // The attack page: across the wide screen the boss is drawn large at the page's left, at nearly its
  // height, and the boss's block, the list of who struck it and the attacks stand beside it at the right,
  // together in the middle of the height, where the panel stood as a narrow box over the middle of the
  // screen with its left half empty; the block reads at a width of its own there. On the tall screen the
  // block fills the page's width and no boss stands beside it. Either way each counter's caption stands
  // just before its value.
  void ExpectTheBossBlockReadsAcrossThePage(platform::Node& attack, bool wide) {
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    std::function<platform::Node*(platform::Node&, std::string_view)> named =
        [&](platform::Node& under, std::string_view name) -> platform::Node* {
      if (under.Name() == name) return &under;
      for (std::size_t i = 0; i < under.ChildCount(); ++i)
        if (auto* found = named(under.Child(i), name)) return found;
      return nullptr;
    };
    platform::Node* portrait = named(attack, "_portrait");
    platform::Node* title = named(attack, "_title");
    platform::Node* beside = named(attack, "_bossBeside");
    platform::Node* list = named(attack, "_scroller");
    platform::Node* attacks = named(attack, "_activeRoot");
    ASSERT_TRUE(portrait != nullptr && title != nullptr && list != nullptr && attacks != nullptr);
    const platform::Rect page = bounds(attack), block = bounds(*title->Parent());
    // Beside the boss drawn large the head shows his name and figures alone, where his picture stood a
    // second time small over them.
    const platform::Rect left = wide ? block : bounds(*portrait);
    const float from = left.x, to = block.Right();
    if (wide) {
      ASSERT_TRUE(beside != nullptr && beside->ActiveInHierarchy()) << "the boss stands beside the page";
      EXPECT_FALSE(portrait->ActiveInHierarchy()) << "the boss is drawn once, large beside the page";
      const platform::Rect boss = bounds(*beside), frame = bounds(*list), marks = bounds(*attacks->Parent());
      EXPECT_LT(boss.Center().x, page.Center().x) << "the boss stands at the page's left";
      EXPECT_GT(boss.height, 0.75F * page.height) << "the boss is drawn at nearly the page's height";
      for (const auto& [what, rect] :
           {std::pair<const char*, platform::Rect>{"block", left}, {"list", frame}, {"attacks", marks}})
        EXPECT_LE(boss.Right(), rect.x + 1) << "the " << what << " stands beside the boss, at its right";
      const float top = std::max(block.Top(), left.Top()), foot = marks.y;
      EXPECT_NEAR((top + foot) / 2, boss.Center().y, 0.05F * page.height)
          << "the block, the list and the attacks stand in the middle of the height beside the boss";
      EXPECT_GT(to - from, 0.3F * page.width) << "the boss's block reads at a width of its own";
      EXPECT_LT(to - from, 0.6F * page.width) << "the boss's block is not stretched across the page";
      // The boss's glow reaches behind the block, the list and the attacks or the fallen boss's replay,
      // where a few rows stood over a bare field.
      platform::Node* glow = beside->ChildCount() > 0 ? &beside->Child(0) : nullptr;
      ASSERT_TRUE(glow != nullptr && glow->GetComponent<platform::CanvasImage>() != nullptr &&
                  glow->GetComponent<platform::CanvasImage>()->SpriteName() == "fx_loot_glow");
      const platform::Rect light = bounds(*glow);
      for (const glm::vec2 at : {block.Center(), frame.Center(), marks.Center()})
        EXPECT_TRUE(at.x > light.x && at.x < light.Right() && at.y > light.y && at.y < light.Top())
            << "the boss's glow stands behind the page beside it";
    } else {
      EXPECT_TRUE(beside == nullptr || !beside->ActiveInHierarchy())
          << "the tall page draws the boss under its list";
      EXPECT_GT(to - from, 0.85F * page.width) << "the boss's block fills the tall page's width";
    }
    for (const auto& [caption, value] : {std::pair<const char*, const char*>{"Points", "_score"},
                                         {"Attackers", "_players"},
                                         {"Time left", "_time"}}) {
      platform::Node* figure = named(attack, value);
      ASSERT_NE(figure, nullptr) << value;
      // A fallen guard has no time left to show.
      if (!figure->ActiveInHierarchy()) continue;
      EXPECT_TRUE(testing::CaptionedBeside(attack, caption, *figure, 0.02F * page.width))
          << "\"" << caption << "\" stands just before its value";
    }
  }
  void ExpectTheRoomFillsThePage(platform::Node& page, const std::string& roomName) {
    std::function<platform::Node*(platform::Node&)> named = [&](platform::Node& under) -> platform::Node* {
      if (under.Name() == roomName) return &under;
      for (std::size_t i = 0; i < under.ChildCount(); ++i)
        if (auto* found = named(under.Child(i))) return found;
      return nullptr;
    };
    platform::Node* room = named(page);
    ASSERT_TRUE(room != nullptr && room->ActiveInHierarchy()) << roomName << " is shown";
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const float place = bounds(*room->Parent()->Parent()).height;
    const float tall = bounds(*room).height;
    EXPECT_GE(tall, place - 1.0F) << roomName << " stands in the middle of an empty page";
    ASSERT_GT(room->ChildCount(), 1U);
    float others = 0;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < room->ChildCount(); ++i) {
      if (!room->Child(i).ActiveSelf()) continue;
      ++shown;
      if (i > 0) others += bounds(room->Child(i)).height;
    }
    const float gaps = 16.0F * static_cast<float>(shown - 1) + 24.0F;
    EXPECT_GE(bounds(room->Child(0)).height, tall - others - gaps - 1.0F)
        << roomName << "'s picture leaves the page empty around it";
    ExpectThePicturesSharp(*room, roomName);
  }
  // What stands where in the three-doors room: the page covers the tall screen and spans the wide
  // screen in the wide one, and in both the three doors stand side by side, left to right, sharing
  // the room's width and taking the height its hint and summon button leave.
  void ExpectTheDoorsFillTheRoom(platform::Node& page, glm::ivec2 screen) {
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect sheet = bounds(View()->OwnerNode());
    const bool wide = screen.x > screen.y;
    if (wide) {
      EXPECT_GE(sheet.width, 0.8F * static_cast<float>(screen.x)) << "a phone column on the wide screen";
      // The labyrinth's ground covers the whole screen, the game's top bar too: the wide layout places
      // the labyrinth under the bar, and a dimmed strip of the bar and the side panel stood above it.
      platform::Node* ground = View()->OwnerNode().Find("_ground");
      ASSERT_NE(ground, nullptr) << "the labyrinth's ground";
      const platform::Rect under = bounds(*ground);
      const glm::vec2 pixels(game->Host().ScreenSize());
      EXPECT_LE(under.x, 1.0F) << "the ground reaches the screen's left edge";
      EXPECT_GE(under.Right(), pixels.x - 1) << "the ground reaches the screen's right edge";
      EXPECT_LE(under.y, 1.0F) << "the ground reaches the screen's foot";
      EXPECT_GE(under.Top(), pixels.y - 1) << "the ground reaches the screen's top";
      bool drawn = false;
      for (auto* image : ground->GetComponentsInChildren<platform::CanvasImage>())
        drawn = drawn || (image->OwnerNode().ActiveInHierarchy() && !image->SpriteName().empty());
      EXPECT_TRUE(drawn) << "the ground draws its picture";
    } else {
      // The tall labyrinth covers the screen from edge to edge, where it stood as a column 640 wide with
      // plain dark strips at its sides.
      EXPECT_LE(sheet.x, 1.0F) << "the labyrinth reaches the screen's left edge";
      EXPECT_GE(sheet.Right(), static_cast<float>(screen.x) - 1.0F) << "and its right edge";
    }
    // In both layouts the page stands from the screen's foot to its top: the wide page stood under an
    // empty dark band as high as the game's top bar, which its ground covered.
    const platform::Rect sheetOfPage = bounds(page);
    EXPECT_LE(sheetOfPage.y, 1.0F) << "the labyrinth's page reaches the screen's foot";
    EXPECT_GE(sheetOfPage.Top(), static_cast<float>(screen.y) - 1.0F)
        << "the labyrinth's page reaches the screen's top";
    std::vector<platform::Rect> doors;
    for (const char* name : {"_path0", "_path1", "_path2"})
      doors.push_back(bounds(One(page, name).OwnerNode()));
    platform::Node& row = *One(page, "_path0").OwnerNode().Parent();
    platform::Node& room = *row.Parent();
    const platform::Rect place = bounds(*room.Parent()->Parent());
    float taken = 0;
    for (std::size_t i = 0; i < room.ChildCount(); ++i)
      if (room.Child(i).ActiveSelf() && &room.Child(i) != &row) taken += bounds(room.Child(i)).height;
    for (std::size_t i = 0; i < doors.size(); ++i) {
      EXPECT_GE(doors[i].width, (place.width - 2 * 16.0F) / 3 - 2.0F) << "door " << i << " leaves its share";
      EXPECT_GE(doors[i].height, place.height - taken - 3 * 14.0F - 24.0F) << "door " << i << " is short";
      if (i > 0) EXPECT_GE(doors[i].x, doors[i - 1].Right()) << "the doors stand left to right";
      // The passage's picture fills it, its door as tall as the passage allows: a tall passage shows a
      // corridor down to its door, a wide one the door in its wall, where a small square door stood in
      // the middle of a tall passage.
      platform::Node& passage = One(page, "_path" + std::to_string(i)).OwnerNode();
      const auto pictures = Pictures(passage);
      ASSERT_EQ(pictures.size(), 1U) << "passage " << i << " shows one picture";
      const platform::Rect drawn = DrawnRect(*pictures.front());
      EXPECT_GE(drawn.width, 0.75F * doors[i].width) << "passage " << i << "'s picture is narrow";
      EXPECT_GE(drawn.height, 0.75F * doors[i].height) << "passage " << i << "'s picture is short";
      ExpectThePicturesSharp(passage, "passage " + std::to_string(i));
    }
  }
  void OpenFromShortcuts() {
    ui::LeftButton* button = ShowShortcut(ui::ShortcutButtonType::Labyrinth);
    ASSERT_NE(button, nullptr) << "the labyrinth stands in the shortcut list";
    ASSERT_TRUE(
        TapUntil([&] { TapOn(button->OwnerNode()); },
                 [&] { return ViewActive(model::ViewType::Labyrinth) && View() && Main().IsShown(); }));
  }
  void Descend(glm::ivec2 screen, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(LaunchAsDelver(screen));
    ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
    platform::Node& page = Main().OwnerNode();
    ASSERT_TRUE(Await([&] { return InState(LabyrinthState::Inited); }, 20));
    Save(name + "_start");
    ExpectTheRoomFillsThePage(page, "_initedRoot");
    ExpectTheRoomReads(page, "_initedRoot", screen.x > screen.y);
    ExpectTheGlowBehindTheRoom(page, "_initedRoot");
    ASSERT_NO_FATAL_FAILURE(ExpectTheDecksButtonCaptioned(page, "_deckButton"));
    ASSERT_TRUE(
        TapUntil([&] { Press(One(page, "_startButton")); }, [&] { return InState(LabyrinthState::Choice); }))
        << "the run has begun";
    Save(name + "_paths");
    ExpectTheDoorsFillTheRoom(page, screen);

    // Each floor offers three passages, to a chest or to a guard; chests are opened on the way down.
    // What lies down a passage is drawn for the player's own account, so the chests before the first
    // guard are as many as the draws give: two in five passages hold one, and forty steps (twenty
    // passages) meet a guard but for one run in a hundred million.
    bool openedChest = false;
    for (int floor = 0; floor < 40 && !model::IsBoss(Run()->State); ++floor) {
      if (Run()->State == LabyrinthState::Chest) {
        const std::int64_t before = Shards();
        if (!openedChest) Save(name + "_chest");
        if (!openedChest) ExpectTheRoomFillsThePage(page, "_chestRoot");
        if (!openedChest) ExpectTheRoomReads(page, "_chestRoot", screen.x > screen.y);
        if (!openedChest) ExpectTheGlowBehindTheRoom(page, "_chestRoot");
        ASSERT_TRUE(
            TapUntil([&] { Press(One(page, "_chestButton")); },
                     [&] { return InState(LabyrinthState::Choice) || InState(LabyrinthState::Finished); }));
        EXPECT_GT(Shards(), before) << "the chest held void shards";
        // What the chest gave is shown over the screen, and closed.
        ASSERT_TRUE(Await([&] { return Find<ui::IPopupManager>()->AnyPopupVisible(); }, 10));
        ASSERT_TRUE(Settled());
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
    if (Shown(page, "_callButton")) ExpectTheRoomFillsThePage(page, "_bossRoot");
    if (Shown(page, "_callButton")) ExpectTheRoomReads(page, "_bossRoot", screen.x > screen.y);
    if (Shown(page, "_callButton")) ExpectTheGlowBehindTheRoom(page, "_bossRoot");

    // The guard is called up as a siege of the labyrinth and its row leads to the attack panel; a
    // special guard shows its row before it is called.
    const std::string call = Shown(page, "_callButton") ? "_callButton" : "_attackButton";
    ASSERT_TRUE(TapUntil([&] { Press(One(page, call)); },
                         [&] { return Run()->Siege != nullptr && Shown(page, "_attackButton"); }));
    Save(name + "_guard_siege");
    ExpectTheRoomFillsThePage(page, "_siegeRoot");
    ExpectTheRoomReads(page, "_siegeRoot", screen.x > screen.y);
    ExpectTheGlowBehindTheRoom(page, "_siegeRoot");
    {
      // The called guard's room draws the guard itself, the boss its row names, where it drew the helm
      // that marks a guard not yet called, the boss only a thumbnail in the row under it.
      platform::Node* room = testing::NodeNamed(page, "_siegeRoot");
      platform::Node* row = testing::NodeNamed(page, "_bossItem");
      ASSERT_TRUE(room != nullptr && row != nullptr);
      platform::Node* drawn = testing::NodeNamed(*room, "_bossPicture");
      platform::Node* helm = testing::NodeNamed(*room, "_guardPicture");
      platform::Node* thumbnail = testing::NodeNamed(*row, "_avatar");
      ASSERT_TRUE(drawn != nullptr && helm != nullptr && thumbnail != nullptr);
      EXPECT_TRUE(drawn->ActiveInHierarchy()) << "the called guard is drawn as its boss";
      EXPECT_FALSE(helm->ActiveInHierarchy()) << "the helm gives way to the guard it stood for";
      const auto* picture = drawn->GetComponent<platform::CanvasImage>();
      const auto* named = thumbnail->GetComponent<platform::CanvasImage>();
      ASSERT_TRUE(picture != nullptr && named != nullptr && thumbnail->ActiveInHierarchy());
      EXPECT_EQ(picture->SpriteName(), named->SpriteName()) << "the room draws the boss its row names";
      EXPECT_GT(DrawnRect(*const_cast<platform::CanvasImage*>(picture)).height,
                0.5F * platform::RectTransform::Of(*room).WorldBounds().height)
          << "the guard is drawn large in its room";
    }
    {
      // The guard's row says its points and attackers each just before its figure, however wide the
      // page stretches the row, where the wide page spread mark, caption and figure across it.
      const float across = platform::RectTransform::Of(page).WorldBounds().width;
      platform::Node* row = testing::NodeNamed(page, "_bossItem");
      ASSERT_NE(row, nullptr);
      for (const auto& [caption, value] : {std::pair<const char*, const char*>{"_pointsCaption", "_points"},
                                           {"_playersCaption", "_players"}}) {
        platform::Node* said = testing::NodeNamed(*row, caption);
        platform::Node* figure = testing::NodeNamed(*row, value);
        ASSERT_TRUE(said && figure && figure->ActiveInHierarchy()) << value;
        // Both are written from their left edge: the caption's words end just before the figure begins.
        auto* label = said->GetComponent<platform::Label>();
        const auto& rect = platform::RectTransform::Of(*said);
        const platform::Rect place = rect.WorldBounds();
        const float wordsEnd = place.x + label->Measure().x * place.width / rect.Size().x;
        const float gap = platform::RectTransform::Of(*figure).WorldBounds().x - wordsEnd;
        EXPECT_LT(gap, 0.04F * across) << label->Text() << " ends " << gap << " px before its figure";
      }
    }
    auto* attack = View()->AttackWidget();
    ASSERT_TRUE(TapUntil([&] { Press(One(page, "_attackButton")); },
                         [&] { return attack->IsShown() && !Main().IsShown(); }));
    ASSERT_TRUE(Await([&] { return Shown(attack->OwnerNode(), "_attackButton"); }, 20));
    Save(name + "_attack");
    ExpectTheBossBlockReadsAcrossThePage(attack->OwnerNode(), screen.x > screen.y);
    ASSERT_NO_FATAL_FAILURE(ExpectTheDecksButtonCaptioned(attack->OwnerNode(), "_decksButton"));
    // The restore button opens the items that give attacks back, the dust and the shell, and back
    // closes them again.
    auto* restore = View()->RestorePopup();
    ASSERT_NE(restore, nullptr);
    ASSERT_TRUE(TapUntil([&] { Press(One(attack->OwnerNode(), "_restoreButton")); },
                         [&] { return restore->IsShown(); }));
    EXPECT_EQ(restore->Count(), 2);
    ASSERT_TRUE(Settled());
    Save(name + "_restore");
    ASSERT_NO_FATAL_FAILURE(ExpectTheRestoreAsTallAsItShows(*restore));
    // The restores stand beside the button that opened them, clear of it, where they stood in the
    // screen's middle over the attacks they give back; and wholly on the screen.
    platform::Node& dialog = *testing::NodeNamed(restore->OwnerNode(), "_restoreTitle")->Parent();
    testing::ExpectBeside(dialog, One(attack->OwnerNode(), "_restoreButton").OwnerNode(), 40,
                          "the restore popup");
    testing::ExpectWhollyOnTheScreen(dialog, glm::vec2(screen), "the restore popup");
    // Each row says what it gives back rather than how a horn is blown: the labyrinth's first is a jar of
    // dust.
    for (int i = 0; i < restore->Count(); ++i)
      for (auto* label : restore->Item(i)->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().ActiveInHierarchy() && label->Text().size() > 3)
          EXPECT_EQ(std::string(label->Text()).find("Blow"), std::string::npos) << label->Text();
    Press(One(restore->OwnerNode(), "_backButton"));
    ASSERT_TRUE(Await([&] { return !restore->IsShown(); }, 10));

    // A deck of eighteen, saved from the panel's decks button, fights the guard on the labyrinth's own
    // field: twelve of the deck against the guard, as the server fields them.
    auto& cards = *View()->CardsPanel();
    ASSERT_TRUE(
        TapUntil([&] { Press(One(attack->OwnerNode(), "_decksButton")); }, [&] { return cards.IsShown(); }));
    std::vector<std::int32_t> chosen;
    ASSERT_NO_FATAL_FAILURE(FillDeck(cards, *View()->AddCardPanel(), 18, chosen, name + "_deck"));
    // Every siege kind's deck shares one title, which names none of them.
    ASSERT_TRUE(cards._title);
    EXPECT_EQ(cards._title->Text(), "Your deck");
    auto* decks = Find<model::IDecksProfile>();
    ASSERT_TRUE(Await(
        [&] {
          const auto& parties = decks->LabyrinthDecks().Parties;
          const auto index = static_cast<std::size_t>(decks->LabyrinthIndex());
          return index < parties.size() &&
                 std::ranges::count_if(
                     parties[index].Cards, [](const auto& card) { return card.has_value(); }) == 18;
        },
        20))
        << "the deck of eighteen is saved";
    ASSERT_TRUE(TapUntil([&] { TapOn(cards._backButton->OwnerNode()); }, [&] { return attack->IsShown(); }));
    ASSERT_TRUE(Await([&] { return Shown(attack->OwnerNode(), "_attackButton"); }, 20));
    const std::int64_t guardBefore = Run()->Siege->CurrentHp;
    ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
    // The server's time moves on with the frames, as a real one's does, so that the blow's reply is later
    // than the siege the panel fetched before it.
    RunTheServerClockOnFrames();
    Press(One(attack->OwnerNode(), "_attackButton"));
    FieldSeen seen;
    ASSERT_TRUE(FightToResult(seen, name + "_battle")) << "the battle plays to its result";
    // The twelve delvers and the guard's ten read at the tall field's size, about 76 pixels wide, in
    // the wide layout too, whose four rows of three left them 57.
    ExpectTheFieldReadable(seen, screen, 72, 18, name);
    Save(name + "_result");
    // Twelve of the eighteen take the field against the guard.
    const auto fought = ExpectTheAttackAsFought(dynamic_cast<features::sieges::SiegeRequestsBase*>(
                                                    Find<features::sieges::INetworkingLabyrinthRequests>()),
                                                seen, 12);
    ASSERT_NE(fought, nullptr);
    EXPECT_EQ(seen.bossFirst, guardBefore) << "the guard comes with what its siege had left";
    EXPECT_NE(ResultDamageText().find(Written(fought->Damage)), std::string::npos) << ResultDamageText();
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    // Back leads to the map again.
    ASSERT_TRUE(Await([&] { return attack->IsShown() || Main().IsShown(); }, 20));
    if (attack->IsShown()) {
      // The panel the battle gives back shows the guard as the blow left it, the delver's row in its list,
      // which stands beside the boss as the empty list did.
      EXPECT_EQ(View()->AttackWidget()->Rows().size(), 1u) << "the delver's blow is listed";
      ASSERT_TRUE(Settled());
      Save(name + "_after");
      ExpectTheBossBlockReadsAcrossThePage(attack->OwnerNode(), screen.x > screen.y);
    }
    if (attack->IsShown())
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
    {
      // The popup's room shows the floor's save point, the stair down with the crystal before it, where
      // the crystal's icon stood alone drawn large in a glow.
      platform::Node* place = testing::NodeNamed(saving->OwnerNode(), "_savePoint");
      ASSERT_NE(place, nullptr);
      EXPECT_TRUE(place->ActiveInHierarchy());
      EXPECT_EQ(place->GetComponent<platform::CanvasImage>()->SpriteName(), "labyrinth_save_point");
    }
    ExpectThePicturesSharp(saving->OwnerNode(), "the saving popup");
    ExpectTheLinesBoxFitsItsLines(saving->OwnerNode(), screen.x > screen.y);
    // With no floor saved yet the popup leaves the saved floor's line out, rather than a dash after it.
    EXPECT_FALSE(ShowsLineStarting(saving->OwnerNode(), "Floor saved:"));
    Press(One(saving->OwnerNode(), "_saveButton"));
    ui::ConfirmationPopup* confirm = nullptr;
    ASSERT_TRUE(Await(
        [&] {
          confirm = UiRoot().GetComponentInChildren<ui::ConfirmationPopup>();
          return confirm != nullptr && confirm->OwnerNode().ActiveInHierarchy();
        },
        20));
    ASSERT_TRUE(Settled());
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
    EXPECT_TRUE(ShowsLineStarting(saving->OwnerNode(), "Floor saved: 10"));

    // The saved floor is kept after a restart.
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
    ASSERT_TRUE(Await([&] { return Run() && Run()->SavedLevel == 10 && Main().IsShown(); }, 20));
    EXPECT_EQ(Shards(), 15);

    // Past the deepest floor the labyrinth is gone through: its last hall fills the room, the far door
    // open on the light and the cup before it, where the cup stood alone drawn large in the glow.
    ASSERT_NO_FATAL_FAILURE(Stop());
    Server().Prepare("UPDATE labyrinth_runs SET state = 42, siege_id = '', boss_id = 0").Step();
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
    ASSERT_TRUE(Await([&] { return InState(LabyrinthState::Finished); }, 20));
    ASSERT_TRUE(Settled());
    Save(name + "_finished");
    ExpectTheRoomFillsThePage(Main().OwnerNode(), "_finishedRoot");
    ExpectTheRoomReads(Main().OwnerNode(), "_finishedRoot", screen.x > screen.y);
    ExpectTheGlowBehindTheRoom(Main().OwnerNode(), "_finishedRoot");
    platform::Node* hall = testing::NodeNamed(Main().OwnerNode(), "_finishedPicture");
    ASSERT_TRUE(hall != nullptr && hall->GetComponent<platform::CanvasImage>() != nullptr);
    EXPECT_EQ(hall->GetComponent<platform::CanvasImage>()->SpriteName(), "labyrinth_finished");
  }
};

// A guard called up before the week's end may stand into the new week: until the player starts that
// week, the page shows the guard's run as last week's, whose time has run out, with the guard's siege
// still there to fight.
TEST_F(LabyrinthPlay, AGuardCalledBeforeTheWeeksEndStandsInTheNewWeekAsLastWeeksClosedRun) {
  const glm::ivec2 screen = Landscape;
  ASSERT_NO_FATAL_FAILURE(LaunchAsDelver(screen));
  ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
  platform::Node& page = Main().OwnerNode();
  ASSERT_TRUE(Await([&] { return InState(LabyrinthState::Inited); }, 20));
  ASSERT_TRUE(
      TapUntil([&] { Press(One(page, "_startButton")); }, [&] { return InState(LabyrinthState::Choice); }));
  for (int floor = 0; floor < 40 && !model::IsBoss(Run()->State); ++floor) {
    if (Run()->State == LabyrinthState::Chest) {
      ASSERT_TRUE(TapUntil([&] { Press(One(page, "_chestButton")); },
                           [&] { return InState(LabyrinthState::Choice); }));
      Find<ui::IPopupManager>()->CloseAllPopups();
      continue;
    }
    const std::int32_t level = Run()->Level;
    ASSERT_TRUE(TapUntil([&] { Press(One(page, "_path" + std::to_string(floor % 3))); },
                         [&] { return Run()->State != LabyrinthState::Choice || Run()->Level != level; }));
    ASSERT_TRUE(Await([&] { return Main().IsShown(); }, 20));
  }
  ASSERT_TRUE(model::IsBoss(Run()->State)) << "a guard stood on one of the floors";
  const std::string call = Shown(page, "_callButton") ? "_callButton" : "_attackButton";
  ASSERT_TRUE(TapUntil([&] { Press(One(page, call)); }, [&] { return Run()->Siege != nullptr; }));
  const std::string siege = Run()->Siege->Id;

  // The guard was called in the week before this one.
  ASSERT_NO_FATAL_FAILURE(Stop());
  Server()
      .Prepare("UPDATE labyrinth_runs SET period = period - 1, created_at = created_at - ?")
      .Bind(1, generic::TimeSpan::FromDays(7).Ticks())
      .Step();
  ASSERT_NO_FATAL_FAILURE(Launch(screen));
  ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
  ASSERT_TRUE(Await(
      [&] {
        auto run = Run();
        return run && run->Siege && run->Siege->Id == siege && View() && Main().IsShown() &&
               Shown(Main().OwnerNode(), "_attackButton");
      },
      20))
      << "last week's guard still stands, its siege to fight on";
  EXPECT_LT(Run()->CreatedAt, Find<model::IRealmsController>()->GetServerTime().BeginningOfWeek());
  // The page says that the run's week has closed: its time left reads nothing but noughts.
  ASSERT_TRUE(Settled());
  Save("labyrinth_landscape_last_week");
  // The page's own line stands first; the guard's row has a time of its own, the siege's.
  std::string timer;
  for (auto* label : Main().OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().Name() == "_timer" && timer.empty()) timer = std::string(label->Text());
  std::string shown;
  for (bool inTag = false; char c : timer) {
    if (c == '<') inTag = true;
    if (!inTag) shown += c;
    if (c == '>') inTag = false;
  }
  ASSERT_TRUE(shown.starts_with("Closes in")) << shown;
  EXPECT_EQ(shown.find_first_of("123456789"), std::string::npos)
      << "last week's run has time left: " << shown;
  EXPECT_NE(shown.find('0'), std::string::npos) << shown;
}

// The run's steps that the server turns down are told and the game goes on: a refused start leaves the
// run to begin, a refused choice leaves the floor to choose on, and each goes through when tapped again.
class LabyrinthRefusedPlay : public LabyrinthPlay {
 protected:
  static constexpr const char* kStart = "/api/profile/labyrinth/start";
  static constexpr const char* kSelect = "/api/profile/labyrinth/select";

  LabyrinthRefusedPlay() {
    serverRoutesFirst = refusals.First();
    serverRoutesInstalled = refusals.Installed();
  }
  ui::MessagePopup* Message() {
    return dynamic_cast<ui::MessagePopup*>(Find<ui::IPopupManager>()->OpenedPopup());
  }
  // The refusal's popup says `key`, never that the connection was lost, and its OK closes it over the
  // labyrinth with the game still connected.
  void Told(const char* key) {
    ASSERT_TRUE(Await([&] { return Message() != nullptr; }, 30)) << "the refusal is told";
    ASSERT_TRUE(Settled());
    std::string text;
    for (auto* label : Message()->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_text") text = std::string(label->Text());
    EXPECT_EQ(text, localization::Localization::Shared().Get(key));
    EXPECT_TRUE(Find<net::IOnlineController>()->Connected()) << "a refusal stops nothing";
    Press(One(Message()->OwnerNode(), "_closeButton"));
    ASSERT_TRUE(Await([&] { return Message() == nullptr && Main().IsShown(); }, 10));
    EXPECT_TRUE(Find<net::IOnlineController>()->Connected());
  }

  RefusedRoutes refusals{{{"POST", kStart}, {"POST", kSelect}}};
};

TEST_F(LabyrinthRefusedPlay, ARefusedStartOrChoiceIsToldAndTheRunStandsAsItWas) {
  ASSERT_NO_FATAL_FAILURE(LaunchAsDelver(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
  platform::Node& page = Main().OwnerNode();
  ASSERT_TRUE(Await([&] { return InState(LabyrinthState::Inited); }, 20));

  refusals.Refuse("POST", kStart, 409);
  Press(One(page, "_startButton"));
  ASSERT_NO_FATAL_FAILURE(Told("POPUP_REQUEST_REFUSED"));
  EXPECT_EQ(refusals.Refused("POST", kStart), 1);
  EXPECT_TRUE(InState(LabyrinthState::Inited)) << "the run is still to begin";
  refusals.Refuse("POST", kStart, 0);
  ASSERT_TRUE(
      TapUntil([&] { Press(One(page, "_startButton")); }, [&] { return InState(LabyrinthState::Choice); }));

  const std::int32_t level = Run()->Level;
  refusals.Refuse("POST", kSelect, 500);
  Press(One(page, "_path0"));
  ASSERT_NO_FATAL_FAILURE(Told("POPUP_SERVER_TROUBLE"));
  EXPECT_EQ(refusals.Refused("POST", kSelect), 1);
  EXPECT_TRUE(InState(LabyrinthState::Choice)) << "the floor is still to choose on";
  EXPECT_EQ(Run()->Level, level);
  refusals.Refuse("POST", kSelect, 0);
  ASSERT_TRUE(TapUntil([&] { Press(One(page, "_path0")); },
                       [&] { return Run()->State != LabyrinthState::Choice || Run()->Level != level; }));
}

TEST_F(LabyrinthPlay, ADelverEntersChoosesOpensAChestCallsAGuardAndSavesAFloor) {
  Descend(Landscape, "labyrinth_landscape");
}

TEST_F(LabyrinthPlay, ADelverEntersChoosesOpensAChestCallsAGuardAndSavesAFloorInPortrait) {
  Descend(Portrait, "labyrinth_portrait");
}

}  // namespace
}  // namespace orvik::app::testing
