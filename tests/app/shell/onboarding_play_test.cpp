#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/bootstrap/shared_bootstrap_config.h"
#include "app/shell/battle_field_check.h"
#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/shell/readable_text_check.h"
#include "app/support/headless_game.h"
#include "app/support/stored_events.h"
#include "backend_sdk/core/chats.h"
#include "backend_sdk/sdk_main.h"
#include "engine/preferences/cached_preferences.h"
#include "framework/container/factory_container.h"
#include "gui/sprites/image_bind.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/server/database.h"
#include "localization/small_localization.h"
#include "model/players/user_profile.h"
#include "onboarding/clicker/tiny_chat_cell.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/clicker/tiny_clicker_canvas_view.h"
#include "onboarding/clicker/tiny_clicker_chat.h"
#include "onboarding/clicker/tiny_clicker_obstacle.h"
#include "onboarding/clicker/tiny_clicker_tutorial.h"
#include "onboarding/mind/mindgame.h"
#include "onboarding/mind/mindgame_parts.h"
#include "onboarding/pyramid/tiny_pyramid_game.h"
#include "onboarding/tiny/tiny_ads_canvas.h"
#include "onboarding/tiny/tiny_popups.h"
#include "onboarding/tower/tiny_tower_game.h"
#include "onboarding/tower/tower_level.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/image/image.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/window/window.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_text.h"
#include "platform/world/world_view.h"
#include "ui/models/ui_helper.h"

namespace orvik::app {
namespace {

using onboarding::TinyClicker;
using testing::StoredEvent;

// Pictures of what the player sees, when ORVIK_SAVE_RENDERS names a folder.
class Shots {
 public:
  static std::unique_ptr<Shots> FromEnvironment(std::string prefix) {
    const char* folder = std::getenv("ORVIK_SAVE_RENDERS");
    if (folder == nullptr || *folder == '\0') return nullptr;
    // The window every test of the program draws in: its textures are the ones the game's atlases and
    // glyphs were uploaded to, where a window of its own would read other textures under their names.
    platform::Window* window = platform::testing::SharedWindow();
    if (window == nullptr) return nullptr;
    auto shots = std::make_unique<Shots>();
    shots->_folder = folder;
    shots->_prefix = std::move(prefix);
    std::filesystem::create_directories(shots->_folder);
    return shots;
  }

  void Save(platform::HeadlessHost& host, const std::string& name) {
    (void)Picture(host).SavePng(_folder / (_prefix + " " + name + ".png"));
  }

  // What the screen shows: the world's cameras, then the canvases over them.
  static platform::Image Picture(platform::HeadlessHost& host) {
    const glm::ivec2 size = host.ScreenSize();
    platform::WorldView view(host.GetWorld());
    view.SetScreenSize(glm::vec2(size));
    platform::Renderer renderer;
    renderer.SetScreenSize(size.x, size.y);
    auto target = platform::RenderTarget::Create(size.x, size.y);
    renderer.Clear(platform::Color{0.06F, 0.04F, 0.08F, 1.0F}, target.get());
    view.Draw(renderer, host.Loop().ScaledTime(), target.get());
    host.Canvases().Draw(renderer, target.get());
    return renderer.ReadPixels(target.get());
  }

 private:
  std::filesystem::path _folder;
  std::string _prefix;
};

// A block drawn as stone rather than a flat grey box: over a part of its face, the world's points
// `origin` + u `across` + v `up` for u and v from 0 to 1 as `camera` shows them, the joints and shading
// of its stones set a good share of the pixels apart from the part's mean, where a flat-shaded box has
// one colour.
void ExpectStoneDrawn(const platform::Image& picture, const platform::Camera& camera, glm::vec3 origin,
                      glm::vec3 across, glm::vec3 up, const std::string& what) {
  constexpr int steps = 24;
  std::vector<double> greys;
  for (int i = 0; i <= steps; ++i)
    for (int j = 0; j <= steps; ++j) {
      const glm::vec3 world =
          origin + across * (static_cast<float>(i) / steps) + up * (static_cast<float>(j) / steps);
      const glm::vec3 at = camera.WorldToScreenPoint(world);
      // The picture's rows run from the screen's top.
      const int x = static_cast<int>(at.x), y = picture.Height() - 1 - static_cast<int>(at.y);
      if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) continue;
      const platform::Rgba8 c = picture.At(x, y);
      greys.push_back((c.r + c.g + c.b) / 3.0);
    }
  ASSERT_GT(greys.size(), (steps + 1) * (steps + 1) / 2U) << what << " stands on the screen";
  double mean = 0;
  for (double g : greys) mean += g / static_cast<double>(greys.size());
  const auto apart = std::ranges::count_if(greys, [mean](double g) { return std::abs(g - mean) > 12; });
  EXPECT_GT(apart, static_cast<long>(greys.size()) / 8) << what << " is drawn as stone, not as a flat block";
}

// The game's goal and its hint stand over it in the panel of the screen's layout, within the screen,
// its words the start-up table's and set no smaller than the layout reads; the other layout's panel is
// hidden. The wide panel uses the room beside the board, at least a third of the screen high, where it
// stood as the tall screen's small corner panel; it returns its place.
platform::Rect ExpectTheGoalAndItsHint(onboarding::TinyAdsCanvas& overlay, glm::ivec2 screen,
                                       const std::string& goalKey, const std::string& hintKey) {
  const bool ready = overlay._goal && overlay._goal->ActiveInHierarchy();
  EXPECT_TRUE(ready) << "the goal stands over the game";
  if (!ready) return {};
  const bool tall = screen.y > screen.x;
  platform::Node* shown = overlay._goal->Find(tall ? "Tall" : "Wide");
  platform::Node* hidden = overlay._goal->Find(tall ? "Wide" : "Tall");
  EXPECT_TRUE(shown != nullptr && hidden != nullptr);
  if (shown == nullptr || hidden == nullptr) return {};
  EXPECT_TRUE(shown->ActiveInHierarchy()) << "the panel of the screen's layout";
  EXPECT_FALSE(hidden->ActiveInHierarchy()) << "the other layout's panel";
  const platform::Rect box = platform::RectTransform::Of(*shown).WorldBounds();
  EXPECT_GE(box.x, 0);
  EXPECT_GE(box.y, 0);
  EXPECT_LE(box.Right(), static_cast<float>(screen.x));
  EXPECT_LE(box.Top(), static_cast<float>(screen.y));
  if (!tall) EXPECT_GE(box.height, static_cast<float>(screen.y) / 3) << "the wide panel uses the room";
  const std::pair<const char*, const std::string*> texts[] = {{"Title", &goalKey}, {"Hint", &hintKey}};
  for (const auto& [name, key] : texts) {
    platform::Node* node = shown->Find(name);
    auto* label = node != nullptr ? node->GetComponent<platform::Label>() : nullptr;
    EXPECT_NE(label, nullptr) << name;
    if (label == nullptr) continue;
    EXPECT_EQ(std::string(label->Text()), localization::SmallLocalization::Shared().Get(*key)) << name;
    EXPECT_FALSE(std::string(label->Text()).empty()) << name;
    EXPECT_GE(testing::SetTextSize(*label), testing::LeastReadableTextSize(glm::vec2(screen), name[0] == 'H'))
        << name;
  }
  // The goal reads as the panel's heading, whole in its box and no smaller than the hint under it, where
  // the pyramid's longer goal shrank on one line under the hint's type and still ran into the frame.
  auto* title = shown->Find("Title") ? shown->Find("Title")->GetComponent<platform::Label>() : nullptr;
  auto* hint = shown->Find("Hint") ? shown->Find("Hint")->GetComponent<platform::Label>() : nullptr;
  if (title != nullptr && hint != nullptr) {
    EXPECT_FALSE(title->Overflows()) << "the goal runs out of its box";
    EXPECT_GE(testing::SetTextSize(*title), testing::SetTextSize(*hint))
        << "the goal stands smaller than its hint";
  }
  return box;
}

std::string StoredName(const testing::HeadlessGame& game) {
  try {
    local_server::Database db(game.DataRoot() / "server" / "server.sqlite");
    auto row = db.Prepare("SELECT name FROM game_players");
    if (row.Step()) return row.Text(0);
  } catch (const std::exception&) {
  }
  return {};
}

struct Layout {
  const char* name;
  glm::ivec2 screen;
};

// The entry panel fills the screen's height with what it shows, in both layouts: on the tall screen its
// portrait and flag stand in large frames, where the wide screen's panel stood over two bare bands there,
// and across the wide one the panel keeps within the screen's height. Top to bottom stand its text, the
// portrait and flag side by side, the name and the button that plays.
void ExpectTheEntryPanelFillsTheScreen(onboarding::TinyClickerEnterPopup& enter, glm::ivec2 screen) {
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  ASSERT_TRUE(enter._editRoot && enter._icon && enter._flag && enter._playerInput && enter._text);
  platform::Node* panel = enter._editRoot->Parent();
  platform::Node* portrait = enter._icon->OwnerNode().Parent();
  platform::Node* flag = enter._flag->OwnerNode().Parent();
  ASSERT_TRUE(panel && portrait && flag);
  const platform::Rect box = bounds(*panel);
  const bool tall = screen.y > screen.x;
  EXPECT_GE(box.x, 0);
  EXPECT_LE(box.Right(), static_cast<float>(screen.x));
  EXPECT_GE(box.y, 0);
  EXPECT_LE(box.Top(), static_cast<float>(screen.y));
  EXPECT_GT(box.height, 0.6F * static_cast<float>(screen.y))
      << "the entry panel is as tall as its screen lets it be";
  const platform::Rect face = bounds(*portrait), banner = bounds(*flag);
  const float least = tall ? 0.35F * static_cast<float>(screen.x) : 0.16F * static_cast<float>(screen.y);
  EXPECT_GE(face.width, least) << "the portrait's frame";
  EXPECT_GE(banner.width, least) << "the flag's frame";
  EXPECT_NEAR(face.Center().y, banner.Center().y, 1) << "the portrait and the flag stand side by side";
  EXPECT_LT(face.Right(), banner.x) << "the portrait stands left of the flag";
  const platform::Rect text = bounds(enter._text->OwnerNode());
  const platform::Rect name = bounds(enter._playerInput->OwnerNode());
  EXPECT_LE(face.Top(), text.y) << "the text stands over the portrait";
  EXPECT_LE(name.Top(), face.y) << "the name stands under the portrait";
  EXPECT_GE(name.height, tall ? 72.0F : 50.0F) << "the name's field";
}

// The Tower game's crypt rises over its arcade to the screen's top edge across the screen's breadth, in
// both layouts: the ossuary's niches stand where the tall screen showed a flat dark wall over the
// arcade's candles, behind the towers.
void ExpectTheCryptWallFillsTheTop(onboarding::TinyTowerGame& tower, glm::ivec2 screen) {
  platform::Camera* camera = tower.GameCamera();
  platform::Node* vault = tower.OwnerNode().Find("Vault");
  ASSERT_TRUE(camera != nullptr && vault != nullptr) << "the crypt's wall over the arcade";
  testing::ExpectTheWallUpToTheTop(*camera, *vault, glm::vec2(screen), 0.85F * static_cast<float>(screen.y),
                                   "the crypt's wall over the arcade");
  ASSERT_FALSE(tower.TowerList().empty());
  const platform::Node* first = tower.TowerList().front().Root();
  ASSERT_NE(first, nullptr);
  EXPECT_GT(camera->DepthOf(vault->Position()), camera->DepthOf(first->Position()))
      << "the wall stands behind the towers";
}

// The Tower game's storeys read one by one, and every one is in the screen in both layouts: each
// figure's number stands within its own storey, under the ledge of the storey above, where a number on
// that ledge read as the figure's above; each storey stands on the screen whole, from the ground to the
// boss's storey at the top with its figures' numbers, where the wide screen cut the tower at its top.
void ExpectEachStoreyWholeWithItsNumbers(onboarding::TinyTowerGame& tower, glm::ivec2 screen) {
  platform::Camera* camera = tower.GameCamera();
  ASSERT_NE(camera, nullptr);
  auto up = [&](glm::vec3 world) { return camera->WorldToScreenPoint(world).y; };
  auto numberOf = [](const onboarding::TowerCharacter& figure) -> const platform::WorldText* {
    const platform::WorldText* text = figure._counterText.Get();
    return text != nullptr && text->OwnerNode().ActiveInHierarchy() && !text->Text().empty() ? text : nullptr;
  };
  const float height = static_cast<float>(screen.y);
  for (const onboarding::Tower& each : tower.TowerList()) {
    const auto& levels = each.LevelList();
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const onboarding::TowerLevel* level = levels[i].Get();
      if (level == nullptr || !level->OwnerNode().ActiveInHierarchy()) continue;
      const glm::vec3 base = level->OwnerNode().Position();
      EXPECT_GE(up(base), 0) << "storey " << i << " stands on the screen";
      EXPECT_LE(up(base + glm::vec3(0, level->Height(), 0)), height) << "storey " << i << " is seen whole";
      const float floor = base.y;
      for (const auto& entry : tower.CharacterList()) {
        const onboarding::TowerCharacter* figure = entry.Get();
        const platform::WorldText* number = figure != nullptr ? numberOf(*figure) : nullptr;
        if (number == nullptr || figure->OwnerNode().Parent() == nullptr ||
            figure->OwnerNode().Parent()->GetComponent<onboarding::TowerLevel>() != level)
          continue;
        const glm::vec3 middle = number->OwnerNode().Position();
        EXPECT_LE(up(middle + glm::vec3(0, number->Box().y / 2, 0)), height) << number->Text() << " is seen";
        if (i + 1 == levels.size()) continue;  // nothing stands over the top storey
        EXPECT_GE(middle.y - number->Box().y / 2, floor) << number->Text() << " stands on its own storey";
        EXPECT_LE(middle.y + number->Box().y / 2, floor + level->Height())
            << number->Text() << " stands under the ledge of the storey above, not on it";
      }
    }
  }
}

// The Tower game's numbers read on the wide screen: each figure's number on its plate, as its box sets
// it and projected to the screen, stands at the wide layout's floor for a figure, and two figures'
// plates on one storey stand apart rather than against each other, each number within its own plate.
void ExpectTheNumbersReadOnTheWideScreen(onboarding::TinyTowerGame& tower, glm::ivec2 screen) {
  if (screen.x <= screen.y) return;
  platform::Camera* camera = tower.GameCamera();
  ASSERT_NE(camera, nullptr);
  platform::TextShaper* shaper = platform::CanvasResources::Shared().Shaper();
  ASSERT_NE(shaper, nullptr);
  const float least = app::testing::LeastReadableTextSize(glm::vec2(screen), false);
  struct Plate {
    const platform::Node* storey;
    std::string text;
    float left, right;
  };
  std::vector<Plate> plates;
  for (const auto& entry : tower.CharacterList()) {
    onboarding::TowerCharacter* figure = entry.Get();
    if (figure == nullptr || !figure->OwnerNode().ActiveInHierarchy()) continue;
    platform::WorldText* number = figure->_counterText.Get();
    const platform::SpriteRenderer* plate = figure->_counterPlate.Get();
    if (number == nullptr || plate == nullptr || !number->OwnerNode().ActiveInHierarchy() ||
        number->Text().empty())
      continue;
    const platform::TextLayout set =
        shaper->Layout(number->Text(), number->Style(), number->Box() * number->pixelsPerUnit);
    const float scale = number->OwnerNode().LossyScale().y;
    const float em = set.FontSize() / number->pixelsPerUnit * scale;
    const glm::vec3 at = number->OwnerNode().Position();
    const float size = std::abs(camera->WorldToScreenPoint(at + glm::vec3(0, em / 2, 0)).y -
                                camera->WorldToScreenPoint(at - glm::vec3(0, em / 2, 0)).y);
    EXPECT_GE(size, least) << number->Text() << " on its plate reads on the wide screen";
    const glm::vec3 middle = plate->OwnerNode().Position();
    const float half = plate->size.x * plate->OwnerNode().LossyScale().x / 2;
    EXPECT_LE(set.Size().x / number->pixelsPerUnit * number->OwnerNode().LossyScale().x, 2 * half)
        << number->Text() << " stands within its plate";
    plates.push_back({figure->OwnerNode().Parent(), number->Text(),
                      camera->WorldToScreenPoint(middle - glm::vec3(half, 0, 0)).x,
                      camera->WorldToScreenPoint(middle + glm::vec3(half, 0, 0)).x});
  }
  for (std::size_t i = 0; i < plates.size(); ++i)
    for (std::size_t j = i + 1; j < plates.size(); ++j) {
      if (plates[i].storey != plates[j].storey) continue;
      const Plate& a = plates[i].left < plates[j].left ? plates[i] : plates[j];
      const Plate& b = &a == &plates[i] ? plates[j] : plates[i];
      EXPECT_GE(b.left - a.right, 4.0F) << a.text << " and " << b.text << "'s plates stand apart";
    }
}

// The Tower game's board is drawn at the screen's scale in both layouts: its towers, ground to the top
// storey's top, take most of the screen's height, and on the wide screen the goal's panel stands in the
// room left of them, clear of every storey.
void ExpectTheBoardAtTheScreensHeightBesideTheGoal(onboarding::TinyTowerGame& tower, glm::ivec2 screen,
                                                   const platform::Rect& goal) {
  platform::Camera* camera = tower.GameCamera();
  ASSERT_NE(camera, nullptr);
  float low = static_cast<float>(screen.y), high = 0, left = static_cast<float>(screen.x);
  for (const onboarding::Tower& each : tower.TowerList())
    for (const auto& ref : each.LevelList())
      if (const onboarding::TowerLevel* level = ref.Get();
          level != nullptr && level->OwnerNode().ActiveInHierarchy()) {
        const glm::vec3 base = level->OwnerNode().Position();
        low = std::min(low, camera->WorldToScreenPoint(base).y);
        high = std::max(high, camera->WorldToScreenPoint(base + glm::vec3(0, level->Height(), 0)).y);
        // A storey's slab is 2.3 wide, centred on its tower.
        left = std::min(left, camera->WorldToScreenPoint(base - glm::vec3(1.15F, 0, 0)).x);
      }
  EXPECT_GE(high - low, 0.75F * static_cast<float>(screen.y)) << "the towers take the screen's height";
  if (screen.x > screen.y) EXPECT_LT(goal.Right(), left) << "the wide goal stands beside the towers";
}

// The Tower game's storeys are built of the crypt's brick, not grey blocks: the right of each wall,
// under its figures' numbers and clear of its figures, shows its courses.
void ExpectTheStoreysOfBrick(platform::HeadlessHost& host, onboarding::TinyTowerGame& tower) {
  const platform::Image picture = Shots::Picture(host);
  platform::Camera* camera = tower.GameCamera();
  ASSERT_NE(camera, nullptr);
  for (std::size_t t = 0; t < tower.TowerList().size(); ++t) {
    const auto& levels = tower.TowerList()[t].LevelList();
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const onboarding::TowerLevel* level = levels[i].Get();
      if (level == nullptr || !level->OwnerNode().ActiveInHierarchy()) continue;
      const glm::vec3 base = level->OwnerNode().Position() + glm::vec3(0.55F, 0.12F, 0.5F);
      ExpectStoneDrawn(picture, *camera, base, glm::vec3(0.45F, 0, 0), glm::vec3(0, 0.33F, 0),
                       "tower " + std::to_string(t) + "'s storey " + std::to_string(i));
    }
  }
}

// The first tap's screen: the hand that shows where to tap hangs over the ground under the monster,
// clear of the chat strip at the foot; and in the wide layout the top bar stands on a dark band across
// the screen, as the tall one's does, rather than its plates floating over the crypt's pillars.
void ExpectTheFirstTapLaidOut(onboarding::TinyClickerCanvas& canvas, glm::ivec2 screen) {
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  onboarding::TinyClickerTutorial* tutorial = canvas.Tutorial();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(tutorial->_pointerRoot);
  platform::Node* hand = nullptr;
  for (auto* rect : tutorial->_pointerRoot->GetComponentsInChildren<platform::RectTransform>())
    if (rect->OwnerNode().Name() == "Hand") hand = &rect->OwnerNode();
  ASSERT_NE(hand, nullptr) << "the tap lesson's hand";
  onboarding::TinyClickerChat* chat = canvas._chat.Get();
  ASSERT_TRUE(chat != nullptr && chat->_hudChatRoot);
  const platform::Rect drawn = bounds(*hand), strip = bounds(*chat->_hudChatRoot);
  const bool apart = drawn.Right() <= strip.x || strip.Right() <= drawn.x || drawn.Top() <= strip.y ||
                     strip.Top() <= drawn.y;
  EXPECT_TRUE(apart) << "the hand stands clear of the chat strip";
  if (screen.x <= screen.y) return;
  platform::Node* shade = canvas._tapButtonRoot->Parent()->Find("TopShade");
  ASSERT_NE(shade, nullptr) << "the wide top bar's dark band";
  const platform::Rect band = bounds(*shade);
  EXPECT_LE(band.x, 0);
  EXPECT_GE(band.Right(), static_cast<float>(screen.x)) << "the band runs across the screen";
  EXPECT_GE(band.Top(), static_cast<float>(screen.y));
  for (platform::Node* plate : {canvas._coins->OwnerNode().Parent(), canvas._dpc->OwnerNode().Parent(),
                                &canvas._levelText->OwnerNode()})
    EXPECT_LE(band.y, bounds(*plate).y) << "the top bar stands on the band";
}

class OnboardingPlay : public ::testing::TestWithParam<Layout> {
 protected:
  void SetUp() override {
    if (group) SharedBootstrapConfig::AccountGIdOverride = *group;
    testing::HeadlessGame::Options options;
    options.onboarding = true;
    options.screen = GetParam().screen;
    game = std::make_unique<testing::HeadlessGame>(options);
    shots = Shots::FromEnvironment(GetParam().name);
  }
  void TearDown() override {
    if (group) SharedBootstrapConfig::AccountGIdOverride.reset();
  }

  onboarding::TinyClickerCanvas* Canvas() const {
    TinyClicker* clicker = TinyClicker::Instance();
    return clicker ? dynamic_cast<onboarding::TinyClickerCanvas*>(clicker->ClickerCanvas()) : nullptr;
  }

  void Frames(int count) { game->Host().RunFrames(count, 1.0 / 60.0); }

  // A tap in the middle of a node, as a player's finger gives it.
  void TapOn(const platform::Node& node) {
    game->Host().Tap(platform::RectTransform::Of(const_cast<platform::Node&>(node)).WorldBounds().Center());
    Frames(2);
  }

  // The picture once what it shows has come to rest, waited for whether pictures are kept or not, so
  // that a test plays alike.
  void Shot(const std::string& name) {
    (void)game->AwaitStill(60);
    if (shots) shots->Save(game->Host(), name);
  }

  // The name typed in the entry panel, confirmed as its question asks, starts the game.
  void ConfirmTheNameAndStart(onboarding::TinyClickerEnterPopup& enter) {
    enter.OnProfileButtonClick();
    ASSERT_TRUE(game->RunUntil([&] { return enter._confirmationPopupRoot->ActiveSelf(); }, 5))
        << "the name asks to be confirmed";
    enter.OnConfirmClicked();
    ASSERT_TRUE(game->RunUntil([&] { return game->StartedUp(); }, 60)) << "the named player's game starts";
  }

  // The account group the bootstrap puts the new account in, for a scenario of its own; none for the
  // group it hands out.
  std::optional<int> group;
  std::unique_ptr<testing::HeadlessGame> game;
  std::unique_ptr<Shots> shots;
};

// Each scenario is played in both layouts, named after them.
const auto BothLayouts = ::testing::Values(Layout{"portrait", {720, 1280}}, Layout{"landscape", {1280, 720}});
std::string LayoutName(const ::testing::TestParamInfo<Layout>& info) { return info.param.name; }

// A fresh device: the first-run clicker plays by taps where the hand points, is left by the name,
// portrait and flag of the entry panel, and the game starts with them.
TEST_P(OnboardingPlay, ANewPlayerPlaysTheMiniatureClickerByTaps) {
  game->Start();
  ASSERT_TRUE(
      game->RunUntil([&] { return Canvas() && TinyClicker::Instance()->ObstacleQueueLength() > 0; }, 60));
  TinyClicker* clicker = TinyClicker::Instance();
  onboarding::TinyClickerCanvas* canvas = Canvas();
  onboarding::TinyClickerTutorial* hand = canvas->Tutorial();
  ASSERT_NE(hand, nullptr);
  ASSERT_TRUE(game->RunUntil([&] { return hand->PointerShown(); }, 10)) << "the hand shows where to tap";
  // The picture is of the screen as laid out, once the tall layout's blocks have slid into place.
  ASSERT_TRUE(game->RunUntil([&] { return !canvas->SlidingIn(); }, 10));
  Shot("01 first tap");
  ASSERT_NO_FATAL_FAILURE(ExpectTheFirstTapLaidOut(*canvas, game->Host().ScreenSize()));

  bool shotBoss = false;
  int taps = 0;
  onboarding::TinyClickerEnterPopup* enter = canvas->EnterPopup();
  ASSERT_NE(enter, nullptr);
  bool checkedHire = false;
  for (int step = 0; step < 6000 && !enter->OwnerNode().ActiveSelf(); ++step) {
    onboarding::TinyClickerHero* hero20 = clicker->Data().GetHero(20);
    if (!checkedHire && hero20->State == onboarding::TinyHeroState::Ownable) {
      // The gold for hero 20 is there: the hand leaves the monster for the heroes button.
      checkedHire = true;
      EXPECT_EQ(clicker->Data().Coins, generic::Quad(54)) << "23 taps pay for hero 20";
      EXPECT_EQ(taps, 23) << "taps on a monster that is still standing";
      ASSERT_TRUE(game->RunUntil([&] { return hand->PointerShown() && canvas->HeroButtonAvailable(); }, 10));
      Shot("03 the hand points at the heroes");
      TapOn(*canvas->_heroesButtonRoot.Get());
      ASSERT_TRUE(canvas->LeftPanelVisible());
      ASSERT_TRUE(game->RunUntil([&] { return hand->PointerShown(); }, 10)) << "the hand points at the hero";
      Shot("04 the hand points at the hero");
      // The panel's close shows the game's drawn cross, found among the art the first run reaches, and
      // writes no glyph in its place.
      platform::Node& close = *canvas->_hideLeftPanelRoot.Get();
      const platform::CanvasImage* cross = nullptr;
      for (auto* image : close.GetComponentsInChildren<platform::CanvasImage>())
        if (image->SpriteName() == "mark_close") cross = image;
      ASSERT_NE(cross, nullptr) << "the heroes panel's close shows the drawn cross";
      EXPECT_NE(cross->GetSprite(), nullptr) << "the cross is packed where the first run finds it";
      EXPECT_TRUE(cross->OwnerNode().ActiveInHierarchy());
      for (auto* label : close.GetComponentsInChildren<platform::Label>())
        EXPECT_EQ(label->Text(), "") << "the close writes no cross of its own";
    }
    if (canvas->LeftPanelVisible()) {
      // Hire and level up what the list offers, hero 20 first; then back to the monster.
      bool bought = false;
      for (int id : {20, 1}) {
        auto* hero = clicker->Data().GetHero(id);
        if (hero && (hero->State == onboarding::TinyHeroState::Ownable ||
                     hero->State == onboarding::TinyHeroState::Upgradable)) {
          auto corners = canvas->GetHeroButton(id).GetWorldCorners();
          game->Host().Tap(glm::vec2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2));
          Frames(2);
          bought = true;
          break;
        }
      }
      if (!bought && !hand->PointerShown() && GetParam().screen.x < GetParam().screen.y)
        TapOn(*canvas->_hideLeftPanelRoot.Get());
      if (bought || GetParam().screen.x < GetParam().screen.y) continue;
    }
    if (hand->PointerShown() && checkedHire && !canvas->LeftPanelVisible() && canvas->HeroButtonAvailable()) {
      TapOn(*canvas->_heroesButtonRoot.Get());
      continue;
    }
    if (!shotBoss && clicker->ScenarioData().GetLevel(clicker->Data().CurrentLevel).IsBossLevel) {
      // The picture once the boss's level has faded in, where the tall one caught it under the fade: the
      // level changes under the full cover, which then lifts.
      ASSERT_TRUE(game->RunUntil(
          [&] {
            platform::CanvasGroup* fade = canvas->_levelFade.Get();
            return fade == nullptr || !fade->OwnerNode().ActiveInHierarchy();
          },
          10));
      Shot("05 the boss");
      shotBoss = true;
    }
    if (taps == 3) Shot("02 after three taps");
    auto head = clicker->GetCurrentObstacle();
    generic::Quad before = head ? head->Hp() : generic::Quad();
    TapOn(*canvas->_tapButtonRoot.Get());
    if (head && head->Hp() < before && hero20->Level == 0) ++taps;
    Frames(5);
  }
  ASSERT_TRUE(enter->OwnerNode().ActiveSelf()) << "the boss is beaten and the entry panel asks for a name";
  EXPECT_TRUE(checkedHire);
  Shot("06 the entry panel");

  // A portrait, a flag, and a name that the player types.
  // A list's items stand apart once it is laid out, where a tap finds each.
  const auto laidOut = [](const platform::Component* first, const platform::Component* other) {
    auto at = [](const platform::Component* item) {
      return platform::RectTransform::Of(const_cast<platform::Node&>(item->OwnerNode()))
          .WorldBounds()
          .Center();
    };
    return first != nullptr && other != nullptr && at(first) != at(other);
  };
  enter->OnPortraitClick();
  ASSERT_TRUE(game->RunUntil(
      [&] {
        return enter->PortraitItemCount() >= 3 && laidOut(enter->PortraitItem(0), enter->PortraitItem(2));
      },
      5))
      << "the portraits to choose";
  TapOn(enter->PortraitItem(2)->OwnerNode());
  // The chosen one of a list wears a gold ring and a tick, the others neither, and none the HUD's red
  // badge of something new to see.
  auto expectChosen = [](platform::Node& item, bool chosen, const std::string& what) {
    bool ring = false, tick = false, badge = false;
    for (auto* image : item.GetComponentsInChildren<platform::CanvasImage>()) {
      if (!image->OwnerNode().ActiveInHierarchy()) continue;
      ring = ring || image->SpriteName() == "portrait-valor";
      tick = tick || image->SpriteName() == "mark_done";
      badge = badge || image->SpriteName() == "badge";
    }
    EXPECT_EQ(ring, chosen) << what;
    EXPECT_EQ(tick, chosen) << what;
    EXPECT_FALSE(badge) << what << " wears the badge of something new";
  };
  expectChosen(enter->PortraitItem(2)->OwnerNode(), true, "the chosen portrait");
  expectChosen(enter->PortraitItem(0)->OwnerNode(), false, "a portrait not chosen");
  enter->OnPortraitsCloseClick();
  enter->OnFlagClick();
  ASSERT_TRUE(game->RunUntil(
      [&] { return enter->FlagItemCount() >= 13 && laidOut(enter->FlagItem(0), enter->FlagItem(12)); }, 5))
      << "the flags to choose";
  Shot("07 the flags");
  expectChosen(enter->FlagItem(0)->OwnerNode(), true, "the chosen flag");
  expectChosen(enter->FlagItem(12)->OwnerNode(), false, "a flag not chosen");
  {
    // The flags stand five a line on the tall screen and eight a line across the wide one, where they
    // stood in the tall screen's narrow column in the middle of the wide one.
    auto at = [&](std::size_t i) {
      return platform::RectTransform::Of(enter->FlagItem(i)->OwnerNode()).WorldBounds().Center();
    };
    std::size_t line = 0;
    while (line < enter->FlagItemCount() && std::abs(at(line).y - at(0).y) < 2) ++line;
    const glm::ivec2 screen = game->Host().ScreenSize();
    EXPECT_EQ(line, screen.x > screen.y ? 8U : 5U) << "flags a line";
  }
  TapOn(enter->FlagItem(12)->OwnerNode());  // "RUS"
  enter->OnFlagsOkClick();
  enter->_playerInput->SetText("Morwen Ashdelver");
  Shot("08 named");
  ExpectTheEntryPanelFillsTheScreen(*enter, game->Host().ScreenSize());
  ASSERT_NO_FATAL_FAILURE(ConfirmTheNameAndStart(*enter));
  auto* main = game->Runtime().Application()->Facade()->GlobalContainer();
  auto* user = main->Resolve<model::IUserProfile>();
  EXPECT_TRUE(game->RunUntil([&] { return StoredName(*game) == "Morwen Ashdelver"; }, 30));
  EXPECT_EQ(user->Nickname(), "Morwen Ashdelver");
  EXPECT_EQ(user->PlayerLocation(), "RUS");
  EXPECT_EQ(user->PlayerIcon(), "icon_3");
  EXPECT_TRUE(
      game->RunUntil([&] { return StoredEvent(*game, "tinyclicker_tutorial_completed").has_value(); }, 30));
  EXPECT_TRUE(StoredEvent(*game, "tinyclicker_tutorial_4_step_passed").has_value());
  Shot("09 the game");
}

// The world's bots talk in the global channel: their newest line and its author are on the strip within
// 15 s of the login, as the server stored them.
TEST_P(OnboardingPlay, TheChatStripShowsTheBotsLinesSoonAfterTheLogin) {
  if (GetParam().screen.x > GetParam().screen.y) GTEST_SKIP() << "one layout is enough for the chat";
  game->Start();
  ASSERT_TRUE(game->RunUntil([&] { return ostrel::SdkMain::Authenticated() && Canvas() != nullptr; }, 60));
  auto* strip = Canvas()->_chat.Get();
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(game->RunUntil(
      [&] {
        auto* text = strip->_hudChatTexts.back().Get();
        return text && !text->Text().empty();
      },
      15))
      << "the strip shows a line within 15 s";
  std::string newest;
  std::string author;
  {
    local_server::Database db(game->DataRoot() / "server" / "server.sqlite");
    auto row = db.Prepare(
        "SELECT message FROM chat_messages WHERE chat_id = 'REALM_0_GLOBAL' ORDER BY created_at DESC LIMIT "
        "1");
    ASSERT_TRUE(row.Step()) << "the bots have spoken in the last hour";
    const generic::Json record = generic::ParseJson(row.Text(0));
    newest = record["text"].AsString();
    author = record["nickname"].AsString();
  }
  EXPECT_FALSE(newest.empty());
  EXPECT_EQ(strip->_hudChatTexts.back()->Text(), ui::UIHelper::Literal(newest));
  EXPECT_EQ(strip->_hudChatTitles.back()->Text(), ui::UIHelper::Literal(author));
}

// Another player's line reaches the strip with the channel's first answer, and its markup shows as typed.
TEST_P(OnboardingPlay, TheChatStripShowsOtherPlayersLinesLiterally) {
  game->Start();
  ASSERT_TRUE(game->RunUntil([&] { return ostrel::SdkMain::Authenticated(); }, 60));
  const std::string line = "<b>Welcome</b> to the <color=#ff0000>crypt</color>";
  generic::Json body = generic::Json::MakeObject();
  body.Set("type", "text");
  body.Set("text", line);
  body.Set("nickname", "Old <i>Bones</i>");
  generic::Json info = generic::Json::MakeObject();
  info.Set("arenarank", "20");
  info.Set("reachedlevel", 7);
  body.Set("playerinfo", info);
  auto chat = ostrel::SdkMain::Chats().RequestChat("REALM_0_GLOBAL");
  ASSERT_TRUE(game->RunUntil([&] { return chat->Finished(); }, 20));
  ASSERT_TRUE(chat->Success());
  // Only the server writes a chat's records: the other player's line goes straight into its store, once
  // the server is between requests.
  const std::string record = generic::WriteJson(body);
  ASSERT_TRUE(game->RunUntil(
      [&] {
        try {
          local_server::Database db(game->DataRoot() / "server" / "server.sqlite");
          db.Prepare(
                "INSERT INTO chat_messages (chat_id, uid, account_uid, message, created_at) VALUES (?, ?, ?, "
                "?, ?)")
              .Bind(1, "REALM_0_GLOBAL")
              .Bind(2, ostrel::Guid::Random().ToString())
              .Bind(3, "another-player")
              .Bind(4, record)
              .Bind(5, local_server::backend::TimeText(game->ServerClock().UtcNow()))
              .Run();
          return true;
        } catch (const std::exception&) {
          return false;
        }
      },
      20));

  ASSERT_TRUE(game->RunUntil([&] { return Canvas() != nullptr; }, 60));
  auto* strip = Canvas()->_chat.Get();
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(game->RunUntil(
      [&] {
        auto* text = strip->_hudChatTexts.back().Get();
        return text && !text->Text().empty();
      },
      30));
  EXPECT_EQ(strip->_hudChatTexts.back()->Text(), ui::UIHelper::Literal(line));
  EXPECT_EQ(strip->_hudChatTitles.back()->Text(), ui::UIHelper::Literal("Old <i>Bones</i>"));
  Shot("10 the chat strip");
  // The strip's names stand in one size, each whole: each shrank to its own width, so that a long name
  // stood smaller than the short one under it.
  float size = 0;
  for (const auto& ref : strip->_hudChatTitles) {
    platform::Label* name = ref.Get();
    ASSERT_NE(name, nullptr);
    if (name->Text().empty() || !name->OwnerNode().ActiveInHierarchy()) continue;
    if (size == 0) size = name->FontSize();
    EXPECT_EQ(name->FontSize(), size) << name->Text() << " is set in the others' size";
    EXPECT_FALSE(name->Overflows()) << name->Text() << " is seen whole";
  }

  // The open chat's line is the chat cell: its author's arena badge (rank 20 is the second), his name,
  // level and the time it was sent, by a device clock that agrees with the server's.
  strip->SetClock([&] { return game->ServerClock().UtcNow(); });
  strip->OnTinyChatClick();
  platform::Node* list = strip->_list.Get();
  ASSERT_NE(list, nullptr);
  platform::Node* row = nullptr;
  ASSERT_TRUE(game->RunUntil(
      [&] {
        for (std::size_t i = 0; i < list->ChildCount(); ++i)
          if (list->Child(i).ActiveSelf()) row = &list->Child(i);
        return row != nullptr;
      },
      5))
      << "the open chat shows the line";
  ASSERT_NE(row->GetComponent<onboarding::TinyChatMessageLeftUIItem>(), nullptr);
  auto* rank = row->GetComponentInChildren<gui::ImageBind>(platform::Search::IncludeInactive);
  ASSERT_NE(rank, nullptr);
  EXPECT_TRUE(rank->OwnerNode().ActiveSelf());
  EXPECT_EQ(rank->SpriteName(), "clan_arena_02");
  std::vector<std::string> texts;
  for (auto* label : row->GetComponentsInChildren<platform::Label>()) texts.emplace_back(label->Text());
  EXPECT_THAT(texts, ::testing::IsSupersetOf({ui::UIHelper::Literal("Old <i>Bones</i>"), std::string("Lv. 7"),
                                              ui::UIHelper::Literal(line), std::string("just now")}));
  // The count of the players online says what it counts, as the game's own chat does.
  auto* online = strip->_online.Get();
  ASSERT_NE(online, nullptr);
  ASSERT_NE(online->OwnerNode().Parent(), nullptr);
  std::vector<std::string> header;
  for (auto* label : online->OwnerNode().Parent()->GetComponentsInChildren<platform::Label>())
    header.emplace_back(label->Text());
  EXPECT_THAT(header, ::testing::Contains("Online")) << "the online count is captioned";
  Shot("11 the chat");
}

INSTANTIATE_TEST_SUITE_P(Layouts, OnboardingPlay, BothLayouts, LayoutName);

// Group 1 plays the Tower scenario: its 10 s boss is lost on purpose, the Tower game is played by drags,
// and its win brings hero 30 at level 4 and the same boss with a full timer.
class TowerPlay : public OnboardingPlay {
 protected:
  TowerPlay() { group = 1; }

  onboarding::TinyTowerGame* Tower() const {
    platform::Scene* scene = game->Host().GetWorld().FindScene(onboarding::TinyTowerGame::Scene);
    return scene != nullptr ? scene->Holder().GetComponentInChildren<onboarding::TinyTowerGame>() : nullptr;
  }

  // The first run started and its monsters tapped down, at a player's pace, to the boss of level 1.
  void TapToTheBoss() {
    game->Start();
    ASSERT_TRUE(
        game->RunUntil([&] { return Canvas() && TinyClicker::Instance()->ObstacleQueueLength() > 0; }, 60));
    TinyClicker* clicker = TinyClicker::Instance();
    for (int i = 0; i < 400 && clicker->Data().CurrentLevel < 1; ++i) {
      TapOn(*Canvas()->_tapButtonRoot.Get());
      Frames(5);
    }
    ASSERT_EQ(clicker->Data().CurrentLevel, 1) << "the taps reach the boss";
  }

  // Back from a won sub-game, its talk tapped away: hero 30 at level 4, and the same boss with a full
  // timer.
  void ExpectTheBossAgainWithThePrize() {
    ASSERT_NO_FATAL_FAILURE(TapTalk());
    TinyClicker* clicker = TinyClicker::Instance();
    onboarding::TinyClickerHero* prize = clicker->Data().GetHero(30);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->Level, 4);
    EXPECT_EQ(clicker->Data().CurrentLevel, 1);
    EXPECT_GT(clicker->BossTimer(), 9.0F) << "the boss again, with a full timer";
  }

  // Waits for the talk popup and taps it away.
  void TapTalk() {
    onboarding::TinyClickerTalkPopup* talk = Canvas()->TalkPopup();
    ASSERT_NE(talk, nullptr);
    ASSERT_TRUE(game->RunUntil([&] { return talk->Visible(); }, 20));
    // A player taps the talk once it has come up.
    (void)game->AwaitStill(60);
    TapOn(talk->OwnerNode());
    ASSERT_TRUE(game->RunUntil([&] { return !talk->Visible(); }, 5)) << "a tap closes the talk";
  }

  // The won game shows the hero its win brings, by the game's own texts: his name and level, where the
  // won towers stood with nothing on the screen to say so; over the tall screen's dark top half in the
  // Tower game, at the foot of the screen, clear of the pyramid's top where the player stands, in the
  // Pyramid game.
  void ExpectThePrize(onboarding::TinyAdsCanvas& overlay, bool top) {
    ASSERT_TRUE(game->RunUntil([&] { return overlay.PrizeShown(); }, 5)) << "the win shows its prize";
    EXPECT_EQ(overlay._prizeName->Text(), "Mirela Ashbow");
    EXPECT_EQ(overlay._prizeLevel->Text(), "Lv 4");
    EXPECT_FALSE(std::string(overlay._prizeText->Text()).empty());
    const platform::Rect panel = platform::RectTransform::Of(*overlay._prize).WorldBounds();
    const glm::vec2 screen(game->Host().ScreenSize());
    EXPECT_GE(panel.x, 0);
    EXPECT_LE(panel.Right(), screen.x);
    if (top)
      EXPECT_GT(panel.y, screen.y / 2) << "the prize stands in the top half";
    else
      EXPECT_LT(panel.Top(), screen.y / 2) << "the prize stands in the bottom half";
    EXPECT_GE(panel.y, 0);
    EXPECT_LE(panel.Top(), screen.y);
    EXPECT_FALSE(overlay._goal && overlay._goal->ActiveInHierarchy()) << "the prize takes the goal's place";
  }

  // Drags the player's character from where it stands onto the middle of a storey: the finger presses
  // on it, moves over half a second to the storey and rests there while the figure it carries catches
  // up, before it lets go.
  void Drag(onboarding::TinyTowerGame& tower, const onboarding::TowerLevel& level) {
    platform::Camera& camera = *tower.GameCamera();
    onboarding::TowerCharacter* player = tower.GetCharacter(onboarding::TowerCharacterType::Player);
    glm::vec2 from(camera.WorldToScreenPoint(player->OwnerNode().Position() + glm::vec3(0, 0.3F, 0)));
    glm::vec2 to(camera.WorldToScreenPoint(level.OwnerNode().Position() + glm::vec3(0, 0.55F, 0)));
    game->Host().PointerDown(from);
    Frames(3);
    for (int i = 1; i <= 30; ++i) {
      game->Host().PointerMove(from + (to - from) * (static_cast<float>(i) / 30));
      Frames(1);
    }
    Frames(40);
    game->Host().PointerUp(to);
    Frames(3);
  }
};

TEST_P(TowerPlay, ALostTowerBossOpensTheTowerGameWhoseWinBringsTheTowerHero) {
  ASSERT_NO_FATAL_FAILURE(TapToTheBoss());
  // The change of level fades the screen to black and back; the boss is seen once the cover has lifted.
  ASSERT_TRUE(game->RunUntil([&] { return !Canvas()->_levelFade->OwnerNode().ActiveInHierarchy(); }, 5));
  Shot("tower 01 the boss");
  // Its 250 are out of reach of taps alone in 10 s.
  TapTalk();
  ASSERT_TRUE(game->RunUntil([&] { return Tower() != nullptr; }, 10)) << "the Tower game is loaded";
  onboarding::TinyTowerGame* tower = Tower();
  // A window's view tells every camera the screen's size each frame; the headless host has none.
  tower->GameCamera()->SetScreenSize(glm::vec2(game->Host().ScreenSize()));
  // The towers' scene is handed over under a black cover, which then lifts.
  ASSERT_TRUE(game->RunUntil([&] { return tower->Overlay()->Covered(); }, 5))
      << "the towers come under a cover";
  ASSERT_TRUE(game->RunUntil([&] { return !tower->Overlay()->Covered(); }, 5))
      << "the cover over the towers lifts";
  Shot("tower 02 the towers");
  ExpectTheCryptWallFillsTheTop(*tower, game->Host().ScreenSize());
  ExpectEachStoreyWholeWithItsNumbers(*tower, game->Host().ScreenSize());
  ExpectTheStoreysOfBrick(game->Host(), *tower);
  const platform::Rect goal = ExpectTheGoalAndItsHint(*tower->Overlay(), game->Host().ScreenSize(),
                                                      "TINY_TOWER_GOAL", "TINY_TOWER_HINT");
  ExpectTheBoardAtTheScreensHeightBesideTheGoal(*tower, game->Host().ScreenSize(), goal);
  ExpectTheNumbersReadOnTheWideScreen(*tower, game->Host().ScreenSize());
  ASSERT_GE(tower->TowerList().size(), 2U);
  const onboarding::Tower& enemy = tower->TowerList()[1];
  ASSERT_TRUE(game->RunUntil([&] { return tower->Overlay()->_pointerRoot->ActiveSelf(); }, 10))
      << "the hand shows the weakest opponent";
  // The picture once the hand has faded in, which it does over a second.
  (void)game->RunUntil(
      [&] {
        const auto& hand = tower->Overlay()->_pointer;
        return !hand.empty() && hand.front() && hand.front()->GetColor().a > 0.95F;
      },
      5);
  Shot("tower 03 the hint");
  int drags = 0;
  while (!tower->IsCompleted() && drags < 20) {
    onboarding::TowerCharacter* next = tower->GetOpponent(enemy);
    ASSERT_NE(next, nullptr);
    auto* level = next->OwnerNode().Parent()->GetComponent<onboarding::TowerLevel>();
    ASSERT_NE(level, nullptr);
    Drag(*tower, *level);
    ++drags;
    ASSERT_TRUE(game->RunUntil([&] { return !tower->Battling(); }, 60));
    if (drags == 3) {
      Shot("tower 04 climbing");
      ExpectTheCryptWallFillsTheTop(*tower, game->Host().ScreenSize());
      ExpectEachStoreyWholeWithItsNumbers(*tower, game->Host().ScreenSize());
      ExpectTheNumbersReadOnTheWideScreen(*tower, game->Host().ScreenSize());
    }
    ASSERT_EQ(tower->RestartCount(), 0) << "the weakest opponent is always beaten";
  }
  EXPECT_TRUE(tower->IsCompleted());
  EXPECT_EQ(tower->Steps(), drags);
  ASSERT_NO_FATAL_FAILURE(ExpectThePrize(*tower->Overlay(), true));
  Shot("tower 05 won");
  ASSERT_TRUE(game->RunUntil([&] { return Tower() == nullptr; }, 20)) << "the Tower game is unloaded";
  ASSERT_NO_FATAL_FAILURE(ExpectTheBossAgainWithThePrize());
  Shot("tower 06 back with the prize");

  // Hero 30 beats the boss; the name ends the onboarding and its events reach the server.
  onboarding::TinyClickerEnterPopup* enter = Canvas()->EnterPopup();
  for (int i = 0; i < 2000 && !enter->OwnerNode().ActiveSelf(); ++i) {
    TapOn(*Canvas()->_tapButtonRoot.Get());
    Frames(5);
  }
  ASSERT_TRUE(enter->OwnerNode().ActiveSelf());
  enter->_playerInput->SetText("Tower Climber");
  ASSERT_NO_FATAL_FAILURE(ConfirmTheNameAndStart(*enter));
  for (const char* name :
       {"tinyclicker_tinygame_start", "tinyclicker_tinygame_time_5", "tinyclicker_tinygame_step",
        "tinyclicker_tinygame_opponent", "tinyclicker_tinygame_complete"})
    EXPECT_TRUE(game->RunUntil([&] { return StoredEvent(*game, name).has_value(); }, 30)) << name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, TowerPlay, BothLayouts, LayoutName);

// Group 2 plays the Pyramid scenario: its 10 s boss is lost on purpose, the Pyramid game is played by
// dragging towers with the finger, and its win brings hero 30 at level 4 and the same boss.
class PyramidPlay : public TowerPlay {
 protected:
  PyramidPlay() { group = 2; }

  onboarding::TinyPyramidGame* Pyramid() const {
    platform::Scene* scene = game->Host().GetWorld().FindScene(onboarding::TinyPyramidGame::Scene);
    return scene != nullptr ? scene->Holder().GetComponentInChildren<onboarding::TinyPyramidGame>() : nullptr;
  }

  // The Pyramid's columns are cut stone, not grey blocks: the front row's sides toward the camera, in
  // front of which nothing stands, show their blocks under the caps.
  void ExpectTheColumnsOfStone(onboarding::TinyPyramidGame& pyramid) {
    const platform::Image picture = Shots::Picture(game->Host());
    for (int i = 2; i <= 4; ++i) {
      const glm::vec3 front = pyramid.GetTower(glm::ivec2(i, 0))->OwnerNode().Position();
      ExpectStoneDrawn(picture, *pyramid.Camera(), front + glm::vec3(-0.4F, -1.9F, -0.48F),
                       glm::vec3(0.8F, 0, 0), glm::vec3(0, 1.8F, 0),
                       "the side of column " + std::to_string(i) + ",0");
      const glm::vec3 left = pyramid.GetTower(glm::ivec2(0, i))->OwnerNode().Position();
      ExpectStoneDrawn(picture, *pyramid.Camera(), left + glm::vec3(-0.48F, -1.9F, -0.4F),
                       glm::vec3(0, 0, 0.8F), glm::vec3(0, 1.8F, 0),
                       "the side of column 0," + std::to_string(i));
    }
  }

  // Every figure's number on the board stands level on the screen, turned to the game's camera: turned
  // to the host's, it stood slanted across the screen.
  void ExpectTheNumbersLevel(onboarding::TinyPyramidGame& pyramid) {
    const platform::Camera& camera = *pyramid.Camera();
    for (const auto& ref : pyramid.Characters()) {
      const onboarding::TowerCharacter* figure = ref.Get();
      if (figure == nullptr || !figure->_counterText ||
          !figure->_counterText->OwnerNode().ActiveInHierarchy())
        continue;
      const platform::Node& number = figure->_counterText->OwnerNode();
      const glm::vec3 across = number.Rotation() * glm::vec3(0.3F, 0, 0);
      const glm::vec3 left = camera.WorldToScreenPoint(number.Position() - across);
      const glm::vec3 right = camera.WorldToScreenPoint(number.Position() + across);
      EXPECT_NEAR(left.y, right.y, 1.0F) << figure->_counterText->Text() << " stands level";
      EXPECT_GT(right.x - left.x, 10.0F) << figure->_counterText->Text() << " faces the camera";
    }
  }

  // Takes a tower by its top and pulls it up or down the screen until it stands at `level`.
  bool DragTo(onboarding::TinyPyramidGame& pyramid, glm::ivec2 cell, int level) {
    onboarding::TinyPyramidTower* tower = pyramid.GetTower(cell);
    platform::Camera& camera = *pyramid.Camera();
    auto screen = [&](glm::vec3 world) { return glm::vec2(camera.WorldToScreenPoint(world)); };
    glm::vec2 at = screen(tower->OwnerNode().Position() + glm::vec3(0, -0.05F, 0));
    game->Host().PointerDown(at);
    if (!game->RunUntil([&] { return pyramid.Selected() == tower; }, 1)) return false;
    const float perLevel = std::abs(screen(glm::vec3(0, 1, 0)).y - screen(glm::vec3(0)).y);
    for (int i = 0; i < 60 && std::abs(tower->High - static_cast<float>(level)) > 0.1F; ++i) {
      at.y += (static_cast<float>(level) - tower->High) * perLevel * 0.7F;
      game->Host().PointerMove(at);
      Frames(1);
    }
    game->Host().PointerUp(at);
    (void)game->RunUntil([&] { return pyramid.Selected() == nullptr; }, 1);
    return tower->Level == level;
  }
};

TEST_P(PyramidPlay, ALostPyramidBossOpensThePyramidGameWhoseWinBringsTheTowerHero) {
  ASSERT_NO_FATAL_FAILURE(TapToTheBoss());
  TapTalk();
  ASSERT_TRUE(game->RunUntil([&] { return Pyramid() != nullptr; }, 10)) << "the Pyramid game is loaded";
  onboarding::TinyPyramidGame* pyramid = Pyramid();
  pyramid->Camera()->SetScreenSize(glm::vec2(game->Host().ScreenSize()));
  ASSERT_TRUE(game->RunUntil([&] { return pyramid->Overlay()->_pointerRoot->ActiveSelf(); }, 10))
      << "the hand presses on the player's tower";
  Shot("pyramid 01 the board");
  ExpectTheColumnsOfStone(*pyramid);
  ExpectTheNumbersLevel(*pyramid);
  ExpectTheGoalAndItsHint(*pyramid->Overlay(), game->Host().ScreenSize(), "TINY_PYRAMID_GOAL",
                          "TINY_PYRAMID_HINT");
  // Seven drags take the player's 5 through every character to 10001.
  const std::pair<glm::ivec2, int> moves[] = {{{3, 3}, 5}, {{2, 2}, 5}, {{2, 2}, 4}, {{1, 3}, 5},
                                              {{1, 3}, 6}, {{1, 3}, 7}, {{1, 3}, 8}};
  for (const auto& [cell, level] : moves) {
    ASSERT_TRUE(DragTo(*pyramid, cell, level)) << cell.x << "," << cell.y << " to " << level;
    ASSERT_TRUE(game->RunUntil(
        [&] {
          return !pyramid->Battling() && !pyramid->Player()->Targ &&
                 pyramid->GetReachableCharacters(pyramid->Player()).empty();
        },
        60));
    ASSERT_EQ(pyramid->RestartCount(), 0);
    EXPECT_FALSE(pyramid->Overlay()->_pointerRoot->ActiveSelf()) << "the first touch sent the hand away";
    if (level == 6) Shot("pyramid 02 climbing");
  }
  EXPECT_EQ(pyramid->Player()->GetCounter(), 10001);
  EXPECT_TRUE(pyramid->IsCompleted());
  EXPECT_EQ(pyramid->Steps(), 7);
  ASSERT_NO_FATAL_FAILURE(ExpectThePrize(*pyramid->Overlay(), false));
  Shot("pyramid 03 won");
  ASSERT_TRUE(game->RunUntil([&] { return Pyramid() == nullptr; }, 20)) << "the Pyramid game is unloaded";
  ASSERT_NO_FATAL_FAILURE(ExpectTheBossAgainWithThePrize());
  Shot("pyramid 04 back with the prize");
}

INSTANTIATE_TEST_SUITE_P(Layouts, PyramidPlay, BothLayouts, LayoutName);

// Group 101 plays the mind game in place of the miniature clicker: each level's cards are turned up by
// taps, the tutorial's first, and the name after the last level starts the game with it.
class MindPlay : public OnboardingPlay {
 protected:
  MindPlay() { group = 101; }

  onboarding::Mindgame* Mind() const {
    platform::Scene* scene = game->Host().GetWorld().FindScene(onboarding::Mindgame::Scene);
    return scene != nullptr ? scene->Holder().GetComponentInChildren<onboarding::Mindgame>() : nullptr;
  }
  void TapCard(onboarding::Mindgame& mind, const onboarding::MindgameCard& card) {
    glm::vec2 at(mind._camera->WorldToScreenPoint(card.OwnerNode().Position()));
    game->Host().PointerDown(at);
    Frames(3);
    game->Host().PointerUp(at);
    Frames(2);
  }
  // Every counter of the screen says what it counts, the player's books and coins and the opponent's
  // health and armour, by a caption of the start-up table's beside its figure, set no smaller than the
  // layout's readable size, where the figures stood alone.
  void ExpectEveryFigureCaptioned(onboarding::Mindgame& mind) {
    const glm::vec2 screen(game->Host().ScreenSize());
    const std::pair<platform::Label*, const char*> figures[] = {
        {mind._booksText.Get(), "TINY_MIND_BOOKS"},
        {mind._coinsText.Get(), "TINY_MIND_COINS"},
        {mind._opponentHpText.Get(), "TINY_MIND_HEALTH"},
        {mind._opponentArmorText.Get(), "TINY_MIND_ARMOUR"}};
    for (const auto& [figure, key] : figures) {
      ASSERT_NE(figure, nullptr) << key;
      platform::Node& box = *figure->OwnerNode().Parent();
      if (!box.ActiveInHierarchy()) continue;  // an opponent without armour shows no armour bar
      platform::Node* node = box.Find("Caption");
      auto* caption = node != nullptr ? node->GetComponent<platform::Label>() : nullptr;
      ASSERT_NE(caption, nullptr) << key << " has no caption";
      EXPECT_TRUE(node->ActiveInHierarchy()) << key;
      EXPECT_EQ(std::string(caption->Text()), localization::SmallLocalization::Shared().Get(key));
      EXPECT_FALSE(std::string(caption->Text()).empty()) << key;
      EXPECT_GE(testing::SetTextSize(*caption), testing::LeastReadableTextSize(screen, false)) << key;
      const platform::Rect at = platform::RectTransform::Of(box).WorldBounds();
      EXPECT_GE(at.x, 0) << key;
      EXPECT_LE(at.Right(), screen.x) << key;
      EXPECT_LE(at.Top(), screen.y) << key;
    }
  }
  // The screen says what to do, in the panel of its layout: the goal and how the cards reach it, within
  // the screen and clear of every card of the table, under the tall screen's table, where over the
  // opponent it hid the helm the books break, and beside the wide screen's table, in the room left of
  // it, at least a third of the screen high there.
  void ExpectWhatToDoBesideTheTable(onboarding::Mindgame& mind) {
    const glm::vec2 screen(game->Host().ScreenSize());
    const bool tall = screen.y > screen.x;
    platform::Node* goal = mind._canvasRect ? mind._canvasRect->Find("Goal") : nullptr;
    ASSERT_NE(goal, nullptr) << "what to do stands over the game";
    platform::Node* shown = goal->Find(tall ? "Tall" : "Wide");
    platform::Node* hidden = goal->Find(tall ? "Wide" : "Tall");
    ASSERT_TRUE(shown != nullptr && hidden != nullptr);
    EXPECT_TRUE(shown->ActiveInHierarchy()) << "the panel of the screen's layout";
    EXPECT_FALSE(hidden->ActiveInHierarchy()) << "the other layout's panel";
    const platform::Rect box = platform::RectTransform::Of(*shown).WorldBounds();
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.Right(), screen.x);
    EXPECT_LE(box.Top(), screen.y);
    if (!tall) EXPECT_GE(box.height, screen.y / 3) << "the wide panel uses the room beside the table";
    for (const auto& [name, key] :
         {std::pair{"Title", "TINY_MIND_GOAL"}, std::pair{"Hint", "TINY_MIND_HINT"}}) {
      platform::Node* node = shown->Find(name);
      auto* label = node != nullptr ? node->GetComponent<platform::Label>() : nullptr;
      ASSERT_NE(label, nullptr) << name;
      EXPECT_EQ(std::string(label->Text()), localization::SmallLocalization::Shared().Get(key)) << name;
      EXPECT_GE(testing::SetTextSize(*label), testing::LeastReadableTextSize(screen, false)) << name;
    }
    ASSERT_NE(mind.Set(), nullptr);
    std::vector<glm::vec2> cards;
    for (const auto& card : mind.Set()->Cards())
      cards.emplace_back(mind._camera->WorldToScreenPoint(card->OwnerNode().Position()));
    // A card reaches half the way to its neighbour in its row on either side of its middle.
    float pitch = screen.x;
    for (const glm::vec2& a : cards)
      for (const glm::vec2& b : cards)
        if (std::abs(a.y - b.y) < 4 && std::abs(a.x - b.x) > 4) pitch = std::min(pitch, std::abs(a.x - b.x));
    for (const glm::vec2& at : cards) {
      EXPECT_FALSE(at.x > box.x && at.x < box.Right() && at.y > box.y && at.y < box.Top())
          << "a card of the table stands under what to do";
      if (!tall)
        EXPECT_GT(at.x - pitch / 2, box.Right()) << "the wide table stands whole right of what to do";
      if (tall)
        EXPECT_LT(box.Top(), at.y) << "the tall screen's panel stands under the table, clear of the helm";
    }
  }
  // The level's cards in the order of a player who remembers them: the tutorial's, then coins, books,
  // shields and swords, never a skull; each tap waits for the cards to take taps and for the hand.
  void PlayLevel(onboarding::Mindgame& mind) {
    using onboarding::CardType;
    const int level = mind.Data().Level;
    ASSERT_TRUE(game->RunUntil([&] { return mind.Set() && mind.Set()->CanTouchCards && !mind.Won(); }, 20));
    std::vector<onboarding::MindgameCard*> plan;
    for (const auto& card : mind.Set()->TutorialCards()) plan.push_back(card.Get());
    for (CardType type : {CardType::Coins, CardType::Book, CardType::Shield, CardType::Attack})
      for (const auto& card : mind.Set()->Cards())
        if (card->Type == type && std::find(plan.begin(), plan.end(), card.Get()) == plan.end())
          plan.push_back(card.Get());
    for (onboarding::MindgameCard* card : plan) {
      if (mind.Won()) break;
      if (mind.PointerCard() != nullptr) ASSERT_EQ(mind.PointerCard(), card) << "the hand shows the card";
      TapCard(mind, *card);
      ASSERT_TRUE(card->Shown()) << "level " << level << ": the tap turned the card up";
      Frames(30);
    }
    ASSERT_TRUE(game->RunUntil([&] { return mind.Won() || mind.Data().Level != level; }, 20));
  }
};

TEST_P(MindPlay, GroupOneHundredAndOnePlaysTheMindGameByTapsToTheName) {
  game->Start();
  ASSERT_TRUE(game->RunUntil([&] { return Mind() != nullptr && Mind()->Set() != nullptr; }, 60))
      << "the mind game is loaded in place of the clicker";
  EXPECT_EQ(TinyClicker::Instance(), nullptr);
  onboarding::Mindgame* mind = Mind();
  // A window's view tells every camera the screen's size each frame; the headless host has none.
  mind->_camera->SetScreenSize(glm::vec2(game->Host().ScreenSize()));
  for (int level = 0; level < 3; ++level) {
    ASSERT_TRUE(game->RunUntil([&] { return mind->Data().Level == level; }, 20));
    ASSERT_TRUE(game->RunUntil([&] { return mind->Set() && mind->Set()->CanTouchCards; }, 20));
    // The picture once the last card has turned face down, which it begins as the cards take taps.
    Shot("mind 0" + std::to_string(level + 1) + " the opponent");
    // Each of the opponent's bars says what it counts by its mark at its left end.
    for (const auto& [fill, mark] : {std::pair{mind->_opponentHpValue.Get(), "mark_health"},
                                     std::pair{mind->_opponentArmorValue.Get(), "mark_defence"}}) {
      ASSERT_NE(fill, nullptr);
      platform::Node& bar = *fill->OwnerNode().Parent();
      if (!bar.ActiveInHierarchy()) continue;
      const platform::Rect at = platform::RectTransform::Of(bar).WorldBounds();
      bool marked = false;
      for (auto* image : bar.GetComponentsInChildren<platform::CanvasImage>())
        if (image->SpriteName() == mark && image->OwnerNode().ActiveInHierarchy()) {
          const platform::Rect drawn = platform::RectTransform::Of(image->OwnerNode()).WorldBounds();
          marked = drawn.Center().x < at.x + at.width * 0.25F && drawn.Center().y > at.y &&
                   drawn.Center().y < at.Top();
        }
      EXPECT_TRUE(marked) << "level " << level << ": a bar of the opponent without its " << mark;
    }
    ExpectEveryFigureCaptioned(*mind);
    ExpectWhatToDoBesideTheTable(*mind);
    ASSERT_NO_FATAL_FAILURE(PlayLevel(*mind)) << "level " << level;
    // The picture of the win once the opponent has fallen apart, its pieces thrown loose.
    ASSERT_TRUE(game->RunUntil(
        [&] { return mind->Set() && mind->Set()->Opponent() && mind->Set()->Opponent()->Fallen(); }, 5))
        << "level " << level << ": the beaten opponent falls apart";
    Shot("mind 0" + std::to_string(level + 1) + " level won");
  }
  onboarding::TinyClickerEnterPopup* enter = mind->_enterPopup.Get();
  ASSERT_TRUE(game->RunUntil([&] { return enter->OwnerNode().ActiveSelf(); }, 30));
  Shot("mind 04 the name");
  ExpectTheEntryPanelFillsTheScreen(*enter, game->Host().ScreenSize());
  enter->_playerInput->SetText("Card Keeper");
  ASSERT_NO_FATAL_FAILURE(ConfirmTheNameAndStart(*enter));
  EXPECT_TRUE(game->RunUntil([&] { return StoredName(*game) == "Card Keeper"; }, 30));
  for (const char* name :
       {"mindgame_tutorial_started", "mindgame_tutorial_1_step_passed", "mindgame_tutorial_2_step_passed",
        "mindgame_tutorial_3_step_passed", "mindgame_tutorial_completed"})
    EXPECT_TRUE(game->RunUntil([&] { return StoredEvent(*game, name).has_value(); }, 30)) << name;
  Shot("mind 05 the game");
}

INSTANTIATE_TEST_SUITE_P(Layouts, MindPlay, BothLayouts, LayoutName);

}  // namespace
}  // namespace orvik::app
