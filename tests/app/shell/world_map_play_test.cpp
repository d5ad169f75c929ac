#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/caption_check.h"
#include "app/shell/icon_text_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/readable_text_check.h"
#include "app/shell/veil_check.h"
#include "app/shell/world_map_session.h"
#include "config/enumerations/enumerations.h"
#include "features/chat/ui/chat_panels.h"
#include "features/heroes/hero_slot_items.h"
#include "features/loot/loot_issued_popups.h"
#include "features/realms/castles/castle_render.h"
#include "features/realms/castles/castles_panels.h"
#include "features/realms/castles/castles_view.h"
#include "features/world_map/custom_levels/custom_level_popup.h"
#include "features/world_map/missions/mission_popup.h"
#include "features/world_map/missions/missions_list_popup.h"
#include "features/world_map/screen/world_map_block_cell.h"
#include "features/world_map/screen/world_map_markers.h"
#include "features/world_map/screen/world_map_shortcuts.h"
#include "features/world_map/screen/world_map_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "gui/sprites/image_bind.h"
#include "model/events/quest_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/obstacles/obstacle.h"
#include "model/obstacles/obstacle_loop.h"
#include "model/players/player_records.h"
#include "model/save/player_profile_snapshot.h"
#include "model/ui/view_type.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_ui.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/image/image.h"
#include "platform/image/sprite_atlas.h"
#include "platform/input/input_events.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "ui/hud/game_hud_view.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using features::realms::CastlesState;
using features::world_map::MineListItem;
using features::world_map::MissionListUIPopup;
using features::world_map::MissionUIPopup;
using features::world_map::Shortcut;
using features::world_map::ShortcutButton;
using features::world_map::WorldMapCustomUIMarker;
using features::world_map::WorldMapNormalUIMarker;
using features::world_map::WorldMapUIView;
using model::ViewType;

// The first evented cave of the shipped map, at level 15, and the player's level, past it.
constexpr std::int32_t FirstCave = 10;
constexpr std::int32_t PlayerLevel = 60;

// The world map played through taps: opened from the HUD on the current block, a marker a level, the
// caves and mines placed under the clouds, and a cave entered from its marker and its entrance popup.
class WorldMapPlay : public testing::WorldMapSession {
 protected:
  void LaunchAt(glm::ivec2 screen) {
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(PlayerLevel));
    ASSERT_NO_FATAL_FAILURE(SetRunLevel(PlayerLevel));
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
  }
  template <class T>
  std::vector<T*> Shown() {
    std::vector<T*> shown;
    for (T* marker : Map().OwnerNode().GetComponentsInChildren<T>())
      if (marker->OwnerNode().ActiveInHierarchy()) shown.push_back(marker);
    return shown;
  }
  WorldMapCustomUIMarker* Marker(std::int32_t eventId) {
    for (auto* marker : Shown<WorldMapCustomUIMarker>())
      if (marker->Enabled() && marker->EventID == eventId) return marker;
    return nullptr;
  }

  // The screen beside a dialog is drawn at most half as light as it was before the dialog opened.
  static void ExpectDimmedBeside(const platform::Image& before, const platform::Image& after,
                                 platform::Node& dialog, const char* what) {
    const platform::Rect at = platform::RectTransform::Of(dialog).WorldBounds();
    const int left = static_cast<int>(at.x) - 4;
    ASSERT_GT(left, 4) << what;
    const auto light = [&](const platform::Image& image) {
      double sum = 0;
      for (int y = 0; y < image.Height(); y += 2)
        for (int x = 0; x < left; ++x) {
          const platform::Rgba8 p = image.At(x, y);
          sum += (p.r + p.g + p.b) / 3.0;
        }
      return sum;
    };
    EXPECT_LT(light(after), 0.5 * light(before)) << what << " leaves the screen beside it undimmed";
  }
  // Each block's ground is drawn near its own shape, in the wide layout too, whose blocks are three
  // times as wide as the tall one's (a tall block's pools and road stretched across it thinned the road
  // and drew each pool as a streak), and each shortcut shown is a picture over its caption.
  void ExpectTheGroundAndShortcutsDrawn() {
    std::size_t blocks = 0;
    for (auto* block : Shown<features::world_map::WorldMapSettingUIItem>()) {
      ASSERT_TRUE(block->_settingImage);
      const auto* image = block->_settingImage->OwnerNode().GetComponent<platform::CanvasImage>();
      ASSERT_TRUE(image != nullptr && image->GetSprite() != nullptr);
      const platform::Rect drawn = platform::RectTransform::Of(image->OwnerNode()).WorldBounds();
      const glm::vec2 size = image->GetSprite()->size;
      ASSERT_GT(size.x * size.y * drawn.height, 0);
      const float stretch = (drawn.width / drawn.height) / (size.x / size.y);
      EXPECT_NEAR(stretch, 1.0F, 0.2F) << image->GetSprite()->name << " is drawn stretched";
      ++blocks;
    }
    EXPECT_GT(blocks, 0U);
    std::size_t shortcuts = 0;
    for (auto* shortcut : Map().Shortcuts()->OwnerNode().GetComponentsInChildren<ShortcutButton>()) {
      if (!shortcut->OwnerNode().ActiveInHierarchy()) continue;
      const platform::CanvasImage* picture = nullptr;
      for (auto* image : shortcut->OwnerNode().GetComponentsInChildren<platform::CanvasImage>())
        if (image->OwnerNode().Name() == "icon") picture = image;
      ASSERT_TRUE(picture != nullptr && picture->GetSprite() != nullptr) << "a shortcut without its picture";
      ++shortcuts;
    }
    EXPECT_GT(shortcuts, 0U);
  }
  void PlayTheMap(glm::ivec2 screen, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(LaunchAt(screen));
    ASSERT_NO_FATAL_FAILURE(EnterTheCave(name));
  }
  // Opens the map, checks what it shows and enters the first cave from its marker and its entrance.
  void EnterTheCave(const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    Save(name);
    ExpectTheGroundAndShortcutsDrawn();
    // The blocks reach fifty levels past the run, the current level's marker shows it, and the
    // clouds begin twenty-five levels on.
    EXPECT_EQ(Map().Items().size(), static_cast<std::size_t>((PlayerLevel + 50) / 5 + 1));
    bool current = false;
    for (auto* level : Shown<WorldMapNormalUIMarker>())
      current = current || (level->Level() == PlayerLevel &&
                            level->State() == features::world_map::WorldMapMarkerState::Current);
    EXPECT_TRUE(current) << "the map opens on the current level";
    const auto& events = Map().LastRefresh().Events;
    ASSERT_TRUE(events.contains(FirstCave));
    EXPECT_TRUE(events.at(FirstCave).State.IsVisible);
    EXPECT_TRUE(events.at(FirstCave).State.IsUnlocked);
    EXPECT_TRUE(events.contains(1000001)) << "the first mine stands on the map";

    // The cave is found below, entered from its marker and its entrance.
    auto* map = container->Resolve<model::IWorldMapUIMediator>();
    map->ScrollToEvent(config::WorldMapEventType::WithEvents, FirstCave);
    ASSERT_TRUE(Await([&] { return Marker(FirstCave) != nullptr && !Map().Gliding(); }, 10));
    ASSERT_TRUE(Settled());
    Save(name + "_cave");
    std::optional<platform::Image> before;
    if (platform::testing::SharedWindow()) before = Drawn();
    TapOn(Marker(FirstCave)->OwnerNode());
    ASSERT_TRUE(Settled());
    Save(name + "_entrance");
    if (before) {
      auto* entrance = UiRoot().GetComponentInChildren<features::world_map::CustomLevelUIPopup>();
      ASSERT_TRUE(entrance != nullptr && entrance->_simple);
      ExpectDimmedBeside(*before, Drawn(), entrance->_simple->OwnerNode(), "the cave's entrance");
    }
    Press(One(UiRoot(), "_enterButton"));
    auto* params = container->Resolve<model::IGameplayParams>();
    auto* gameplay = container->Resolve<model::IGameplayController>();
    ASSERT_TRUE(Await([&] {
      return gameplay->CurrentMode() == model::GameMode::Custom &&
             params->CustomLevelMapEntryID() == FirstCave;
    }));
    ASSERT_TRUE(Still());
    Save(name + "_in_cave");
  }
};

TEST_F(WorldMapPlay, TheMapOpensOnTheCurrentBlockAndACaveIsEnteredFromItsMarker) {
  PlayTheMap(Landscape, "world_map_landscape");
}

TEST_F(WorldMapPlay, TheMapOpensOnTheCurrentBlockAndACaveIsEnteredFromItsMarkerInPortrait) {
  PlayTheMap(Portrait, "world_map_portrait");
}

// A cave played by taps from the map to its end and back: its story told, each of its levels' monsters
// and its boss beaten by a strong tap hero, its finish told and its reward shown, its quest counted
// and the reward kept by the server; the map's marker of the run's level then brings the clicker back.
class CavePlay : public WorldMapPlay {
 protected:
  static constexpr std::int32_t TapHero = 1;
  // The first cave's row of the caves table, which the server keeps as completed, and its reward.
  static constexpr std::int32_t CaveRow = 3;
  static constexpr std::int32_t RewardLoot = 10, RewardCount = 3;

  struct Counted : generic::Tracked {
    std::vector<std::int32_t> caves;
    void On(config::QuestType type, std::int32_t, std::int32_t id) {
      if (type == config::QuestType::CompleteCave) caves.push_back(id);
    }
  };

  void HireTheTapHero() {
    model::HeroData hero;
    hero.ConfigId = TapHero;
    hero.State = model::HeroState::Active;
    hero.Rarity = 3;
    hero.Level = 800;
    (void)PutHero(hero, true);
  }
  std::vector<platform::Button*> Continue() { return Buttons(UiRoot(), "_continue"); }
  // A story's dialog, the card that holds its button `confirm`, stands clear of the chat strip shown
  // under it, where across the wide screen it stood half over the strip and cut its lines mid-word.
  void ExpectClearOfTheChatStrip(platform::Button& confirm) {
    platform::Node* card = confirm.OwnerNode().Parent();
    if (card != nullptr) card = card->Parent();
    ASSERT_NE(card, nullptr);
    const platform::Rect drawn = platform::RectTransform::Of(*card).WorldBounds();
    for (auto* strip : game->Host().GetWorld().FindObjectsOfType<features::chat::ChatPreviewPanel>()) {
      if (!strip->OwnerNode().ActiveInHierarchy()) continue;
      const platform::Rect at = platform::RectTransform::Of(strip->OwnerNode()).WorldBounds();
      const bool meet =
          drawn.x < at.Right() && at.x < drawn.Right() && drawn.y < at.Top() && at.y < drawn.Top();
      EXPECT_FALSE(meet) << "the story's card (" << drawn.x << ", " << drawn.y << ", " << drawn.width
                         << " by " << drawn.height << ") stands over the chat strip (" << at.x << ", " << at.y
                         << ", " << at.width << " by " << at.height << ")";
    }
  }
  // Confirms the dialogs of a story one by one until `after` holds.
  void TellTheStory(const std::function<bool()>& after) {
    for (int dialog = 0; dialog < 10 && !after(); ++dialog) {
      ASSERT_TRUE(Await([&] { return !Continue().empty() || after(); }, 10)) << "a dialog or what follows it";
      if (after()) break;
      ASSERT_TRUE(Settled());
      ASSERT_NO_FATAL_FAILURE(ExpectClearOfTheChatStrip(*Continue().front()));
      Press(*Continue().front());
    }
    ASSERT_TRUE(Await(after, 10));
  }
  // A point of the fight's area that a tap reaches, or none.
  std::optional<glm::vec2> FightPoint() {
    for (auto* button : game->Host().GetWorld().FindObjectsOfType<ui::InvisibleButton>()) {
      const glm::vec2 centre = platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center();
      for (auto* hit = game->Host().Canvases().Raycast(centre); hit != nullptr; hit = hit->Parent())
        if (hit == &button->OwnerNode()) return centre;
    }
    return std::nullopt;
  }
  std::int64_t ServerItem(std::int32_t loot) {
    auto db = Server();
    auto read = db.Prepare("SELECT amount FROM game_loot WHERE kind = 'item' AND item = ?");
    read.Bind(1, std::to_string(loot));
    return read.Step() ? read.Int(0) : 0;
  }
  bool ServerKeepsTheCave() {
    auto db = Server();
    auto read = db.Prepare("SELECT COUNT(*) FROM game_caves WHERE cave_id = ?");
    read.Bind(1, static_cast<std::int64_t>(CaveRow));
    return read.Step() && read.Int(0) == 1;
  }
};

TEST_F(CavePlay, ACaveIsPlayedByTapsFromTheMapToItsEndAndBack) {
  ASSERT_NO_FATAL_FAILURE(LaunchAt(Landscape));
  ASSERT_NO_FATAL_FAILURE(Stop());
  HireTheTapHero();
  const std::int64_t rewardBefore = ServerItem(RewardLoot);
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  Counted counted;
  auto* quests = container->Resolve<framework::INotifier<model::IQuestEvent>>();
  quests->Subscribe<model::QuestEvents::IncreaseProgress>(&counted, &Counted::On);
  ASSERT_NO_FATAL_FAILURE(EnterTheCave("cave_play"));

  auto* gameplay = container->Resolve<model::IGameplayController>();
  auto* loop = container->Resolve<model::IObstacleLoop>();
  auto* caves = container->Resolve<model::ICavesController>();
  ASSERT_NO_FATAL_FAILURE(TellTheStory([&] { return gameplay->Enabled() && Continue().empty(); }));
  ASSERT_NE(loop->CurrentObstacle(), nullptr) << "the cave's first monster stands";
  ASSERT_TRUE(FightPoint().has_value()) << "a tap reaches the fight";
  Save("cave_play_fight");

  // Every level's monsters and the last level's boss fall to taps.
  for (int tap = 0; tap < 3000 && !caves->IsEventFinished(FirstCave, 0); ++tap) {
    if (auto point = FightPoint()) game->Host().Tap(*point);
    Frames(2);
  }
  const model::WorldMapEventState* state = (*caves)[FirstCave];
  ASSERT_TRUE(caves->IsEventFinished(FirstCave, 0))
      << "the cave ends at its last level's boss; it stands at level " << (state ? state->CurrentLevel : 0)
      << " of " << (state ? state->MaxLevel : 0) << ", "
      << (loop->CurrentObstacle() ? loop->CurrentObstacle()->Health().ToString() : std::string("no monster"))
      << " hit points left, mode " << static_cast<int>(gameplay->CurrentMode()) << ", enabled "
      << gameplay->Enabled();
  EXPECT_EQ(counted.caves, std::vector<std::int32_t>{CaveRow}) << "the cave's quest counts it once";

  // The finish is told, and the cave's reward shown.
  auto* popups = container->Resolve<ui::IPopupManager>();
  ASSERT_NO_FATAL_FAILURE(TellTheStory(
      [&] { return dynamic_cast<features::loot::LootIssuedUIPopup*>(popups->OpenedPopup()) != nullptr; }));
  ASSERT_TRUE(Settled());
  Save("cave_play_reward");
  Press(Captioned(UiRoot(), "OK"));
  ASSERT_TRUE(Await([&] { return !popups->AnyPopupVisible(); }, 10));

  // Back on the map, the run's level brings the clicker back.
  ASSERT_NO_FATAL_FAILURE(OpenMap());
  // The map opens on the cave; the run's level lies above it.
  WorldMapNormalUIMarker* current = nullptr;
  auto runLevelShown = [&] {
    current = nullptr;
    for (auto* level : Shown<WorldMapNormalUIMarker>())
      if (level->Level() == PlayerLevel) current = level;
    if (current == nullptr || Map().Gliding()) return false;
    const glm::vec2 centre = platform::RectTransform::Of(current->OwnerNode()).WorldBounds().Center();
    for (auto* hit = game->Host().Canvases().Raycast(centre); hit != nullptr; hit = hit->Parent())
      if (hit == &current->OwnerNode()) return true;
    return false;
  };
  ASSERT_TRUE(WheelUntil(Map().OwnerNode(), runLevelShown, 3));
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(runLevelShown());
  Save("cave_play_back");
  TapOn(current->OwnerNode());
  ASSERT_TRUE(
      Await([&] { return gameplay->CurrentMode() == model::GameMode::Clicker && gameplay->Enabled(); }));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_TRUE(ServerKeepsTheCave());
  EXPECT_EQ(ServerItem(RewardLoot), rewardBefore + RewardCount) << "the server pays the cave's row once";
}

// The castle's own shortcuts over the map, for the leader of a clan: the rules only while the map is
// centred on the castle, then the claimant's countdown once the clan claims the throne, and once the
// claim has run the shield that the king clan's leader may set up; each opens the castles screen on
// its panel, and closing that screen comes back to the map.
class WorldMapCastlePlay : public WorldMapPlay {
 protected:
  static constexpr const char* kClanId = "7c2f5e1a-3b8d-4e6f-9a21-5d4c3b2a1f09";

  void LaunchAsLeader() {
    ASSERT_NO_FATAL_FAILURE(LaunchAt(Landscape));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Delvers", "DLV"));
    ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, AccountUid(), model::ClanRank::Leader));
    ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  }
  features::world_map::WorldMapShortcuts& Cuts() { return *Map().CastleCuts(); }
  ShortcutButton* Cut(Shortcut type) {
    for (ShortcutButton* button : Cuts().OwnerNode().GetComponentsInChildren<ShortcutButton>())
      if (button->Type == type) return button;
    return nullptr;
  }
  std::string CutText(Shortcut type) {
    ShortcutButton* button = Cut(type);
    return button != nullptr && button->_text ? std::string(button->_text->Text()) : std::string();
  }
  features::realms::CastlesView* Castles() {
    return dynamic_cast<features::realms::CastlesView*>(screens->GetView(ViewType::Castles));
  }
  // The map opened and glided up to the castle, with the castles' owners come from the server.
  void OpenOnTheCastle() {
    if (!ViewActive(ViewType::WorldMapUIView)) ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NE(Map().CastleCuts(), nullptr);
    features::realms::CastleRender* render = nullptr;
    ASSERT_NO_FATAL_FAILURE(GlideToTheCastle(render, 0));
  }
  // A castle shortcut's press opens the castles screen on `state`, where `saidOnce`, when given, shows
  // once and not twice over; its back button closes it and brings the map back.
  // A popup named by `dialog` is drawn across the wide screen at the wide dialogs' sizes, at the
  // overview's scale, where the shield's and the pretender's stood at the tall dialog's shrunk.
  void PressOpens(Shortcut type, CastlesState state, std::string_view back, std::string_view saidOnce = {},
                  std::string_view dialog = {}) {
    ASSERT_NE(Cut(type), nullptr);
    Press(*Cut(type)->_button);
    ASSERT_TRUE(Await(
        [&] { return ViewActive(ViewType::Castles) && Castles() && Castles()->CurrentState.state == state; },
        10));
    ASSERT_TRUE(Settled());
    if (!saidOnce.empty()) {
      int said = 0;
      for (auto* label : ViewNode(ViewType::Castles).GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().ActiveInHierarchy() && label->Text() == saidOnce) ++said;
      EXPECT_EQ(said, 1) << "\"" << saidOnce << "\" shows once";
    }
    if (!dialog.empty()) {
      platform::Node* popup = testing::NodeNamed(ViewNode(ViewType::Castles), std::string(dialog));
      ASSERT_TRUE(popup != nullptr && popup->ActiveInHierarchy()) << dialog;
      testing::ExpectReadAtTheWideDialogSize(*popup, std::string(dialog));
    }
    Press(One(ViewNode(ViewType::Castles), back));
    ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::Castles); }, 10)) << "the castles screen closes";
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::WorldMapUIView); }, 10)) << "and the map is back";
  }
};

TEST_F(WorldMapCastlePlay, TheCastleShortcutsFollowTheCentreTheClaimantAndTheKingsShield) {
  ASSERT_NO_FATAL_FAILURE(LaunchAsLeader());
  ASSERT_NO_FATAL_FAILURE(OpenMap());
  ASSERT_NE(Map().CastleCuts(), nullptr);
  ASSERT_TRUE(Settled());
  for (Shortcut type : {Shortcut::CastleRules, Shortcut::CastleShield, Shortcut::CastleKing})
    EXPECT_FALSE(Cuts().IsShown(type)) << "away from the castle, no castle shortcut shows";

  // Centred on a castle that no clan rules: only the rules.
  ASSERT_NO_FATAL_FAILURE(OpenOnTheCastle());
  ASSERT_TRUE(Await([&] { return Cuts().IsShown(Shortcut::CastleRules); }, 10));
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(Cuts().IsShown(Shortcut::CastleShield));
  EXPECT_FALSE(Cuts().IsShown(Shortcut::CastleKing));
  ASSERT_NO_FATAL_FAILURE(PressOpens(Shortcut::CastleRules, CastlesState::SpecialRules, "_rulesBack"));

  // The clan takes the main castle and claims the throne for two hours.
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(PutClaimOnTheThrone(kClanId, generic::TimeSpan::FromHours(2)));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenOnTheCastle());
  ASSERT_TRUE(Await(
      [&] { return Cuts().IsShown(Shortcut::CastleKing) && !CutText(Shortcut::CastleKing).empty(); }, 10))
      << "the claimant's countdown shows";
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(Cuts().IsShown(Shortcut::CastleShield)) << "a claimant hides the shield";
  EXPECT_TRUE(Cuts().IsShown(Shortcut::CastleRules));
  {
    // The claim's countdown says what it counts down to, "Crowned in" before its time, whole.
    platform::Node* time = testing::NodeNamed(Map().OwnerNode(), "_castleKingTime");
    ASSERT_TRUE(time != nullptr && time->ActiveInHierarchy());
    EXPECT_TRUE(testing::CaptionedBeside(*time->Parent(), "Crowned in", *time, 12))
        << "the claim's " << time->GetComponent<platform::Label>()->Text() << " is captioned";
    for (auto* label : time->Parent()->GetComponentsInChildren<platform::Label>())
      EXPECT_FALSE(label->Overflows()) << label->Text();
  }
  Save("world_map_castle_claimant");
  ASSERT_NO_FATAL_FAILURE(
      PressOpens(Shortcut::CastleKing, CastlesState::Pretendent, "_pretendentBack", {}, "_pretendentPopup"));

  // Past the claim the clan rules, no shield runs, and its leader may set one up.
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromHours(3));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenOnTheCastle());
  ASSERT_TRUE(Await([&] { return Cuts().IsShown(Shortcut::CastleShield); }, 10)) << "the leader's shield";
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(Cuts().IsShown(Shortcut::CastleKing));
  EXPECT_EQ(CutText(Shortcut::CastleShield), "") << "no shield runs, so no time is shown";
  Save("world_map_castle_shield");
  ASSERT_NO_FATAL_FAILURE(PressOpens(Shortcut::CastleShield, CastlesState::Shield, "_shieldBack",
                                     "While the shield is up nobody can attack the Dark Castle.",
                                     "_shieldPopup"));
}

// The castle's rules take a tap as soon as the map has come to rest on the castle, whether the map rested
// elsewhere before its glide or glided there as it opened, in both layouts and across restarts: the
// shortcuts followed the map only at their half-second cycle, so that a map that had rested before its
// glide stood still on the castle with no rules to tap until the cycle's next turn.
TEST_F(WorldMapCastlePlay, TheCastlesRulesTakeATapOnceTheMapRestsOnItThoughItRestedElsewhereBeforeItsGlide) {
  ASSERT_NO_FATAL_FAILURE(LaunchAsLeader());
  struct Step {
    glm::ivec2 screen;
    bool rest;
  };
  const Step steps[] = {{Landscape, true}, {Landscape, false}, {Landscape, true},
                        {Portrait, true},  {Portrait, false},  {Portrait, true}};
  bool first = true;
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.screen == Landscape ? "wide" : "tall") +
                 (step.rest ? ", the map at rest before its glide" : ", the map glided at once"));
    if (!first) {
      ASSERT_NO_FATAL_FAILURE(Stop());
      ASSERT_NO_FATAL_FAILURE(Launch(step.screen));
    }
    first = false;
    if (step.rest) {
      ASSERT_NO_FATAL_FAILURE(OpenMap());
      ASSERT_TRUE(Settled());
    }
    ASSERT_NO_FATAL_FAILURE(OpenOnTheCastle());
    EXPECT_TRUE(Cuts().IsShown(Shortcut::CastleRules)) << "the map at rest on the castle offers its rules";
    EXPECT_FALSE(Buttons(Map().OwnerNode(), "_castleRulesButton").empty()) << "and they take a tap";
    ASSERT_NO_FATAL_FAILURE(PressOpens(Shortcut::CastleRules, CastlesState::SpecialRules, "_rulesBack"));
  }
}

// The back key on the castles screen opened over the map leaves no screen that it cannot reach: the
// map stays only as the screen the back key is on, and the next press brings the fight back.
TEST_F(WorldMapCastlePlay, TheBackKeyOnTheCastleRulesLeavesNoMapItCannotClose) {
  ASSERT_NO_FATAL_FAILURE(LaunchAt(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenOnTheCastle());
  ASSERT_TRUE(Await([&] { return Cuts().IsShown(Shortcut::CastleRules); }, 10));
  ASSERT_TRUE(Settled());
  Press(*Cut(Shortcut::CastleRules)->_button);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::Castles); }, 10));
  ASSERT_TRUE(Settled());
  auto back = [&] {
    game->Host().KeyPress(platform::keys::kEscape);
    ASSERT_TRUE(Settled());
  };
  back();
  EXPECT_FALSE(ViewActive(ViewType::Castles));
  if (ViewActive(ViewType::WorldMapUIView))
    EXPECT_EQ(screens->CurrentView(), ViewType::WorldMapUIView) << "the map stands where the back key is";
  back();
  EXPECT_TRUE(Await([&] { return !ViewActive(ViewType::WorldMapUIView); }, 5)) << "the map closes";
}

// Heroes sent to the mines from the map's missions list: four picked by taps for the richest mine,
// away on the server's clock across a restart and back with the mine's reward, and with a perfect
// miner hired the list's bulk send filling every free mine and its collect emptying them.
class MinesPlay : public WorldMapPlay {
 protected:
  // The hero whose instinct brings the bulk buttons; heroes 2 to 9 deal damage and are sent.
  static constexpr std::int32_t PerfectMiner = 21;
  // The shipped mines open by level 60: the first (an hour, 5 souls) and the second (two hours, 12).
  static constexpr std::int32_t RichMine = 2, PoorMine = 1;
  static constexpr std::int32_t SoulLoot = 30;

  void Hire(std::initializer_list<std::int32_t> ids) {
    for (std::int32_t id : ids) (void)PutHero(id, 10, true);
  }
  // The heroes the server keeps at a mine.
  std::vector<std::int32_t> AtMine(std::int32_t mine) {
    auto db = Server();
    auto read = db.Prepare("SELECT config_id, record FROM game_heroes ORDER BY config_id");
    std::vector<std::int32_t> at;
    while (read.Step()) {
      auto hero = model::HeroData::Parse(generic::ParseJson(read.Text(1)));
      if (hero && hero->State == model::HeroState::Mining && hero->MisssionId == model::MissionId::Mine(mine))
        at.push_back(static_cast<std::int32_t>(read.Int(0)));
    }
    return at;
  }
  std::int64_t Souls() {
    auto db = Server();
    auto read = db.Prepare("SELECT amount FROM game_loot WHERE kind = 'item' AND item = ?");
    read.Bind(1, std::to_string(SoulLoot));
    return read.Step() ? read.Int(0) : 0;
  }
  ui::Popup* Opened() { return container->Resolve<ui::IPopupManager>()->OpenedPopup(); }
  // The list, also under a popup opened over it.
  MissionListUIPopup* List() {
    auto lists = UiRoot().GetComponentsInChildren<MissionListUIPopup>();
    return lists.empty() ? nullptr : lists.front();
  }
  // The shown row of a mine of the player's.
  MineListItem* Row(std::int32_t mine) {
    if (List() == nullptr) return nullptr;
    for (auto* row : List()->OwnerNode().GetComponentsInChildren<MineListItem>())
      if (row->OwnerNode().ActiveInHierarchy() && row->Mission() &&
          row->Mission()->ID() == model::MissionId::Mine(mine))
        return row;
    return nullptr;
  }
  // Every row of the list shows what it is drawn: a mine no hero is away at its picture in the heroes'
  // place, a mine worked its heroes there and no picture, and the clan's mines their drawn mine beside
  // the title; each picture clear of the row's texts and buttons, where the rows were boxes of text over
  // an empty half and the clan's mines a lone turning mark.
  void ExpectTheRowsPictured(bool away) {
    ASSERT_NE(List(), nullptr);
    auto clear = [](platform::Node& row, platform::Node& picture, const std::string& what) {
      const platform::Rect at = platform::RectTransform::Of(picture).WorldBounds();
      for (auto* label : row.GetComponentsInChildren<platform::Label>()) {
        if (label->Text().empty()) continue;
        for (const platform::Rect& line : testing::DrawnLines(*label)) {
          const platform::Rect met = line.Intersect(at);
          EXPECT_TRUE(met.width < 1 || met.height < 1)
              << what << ": the picture covers \"" << label->Text() << "\"";
        }
      }
    };
    std::size_t rows = 0;
    for (auto* row : List()->OwnerNode().GetComponentsInChildren<MineListItem>()) {
      if (!row->OwnerNode().ActiveInHierarchy()) continue;
      ++rows;
      ASSERT_TRUE(row->_minePicture);
      EXPECT_EQ(row->_minePicture->ActiveInHierarchy(), !away) << "a mine's picture with its heroes " << away;
      if (!away) clear(row->OwnerNode(), *row->_minePicture, "a mine's row");
    }
    EXPECT_GT(rows, 0U);
    for (auto* empty :
         List()->OwnerNode().GetComponentsInChildren<features::world_map::ClanMineEmptyListItem>()) {
      platform::Node* picture = nullptr;
      for (auto* image : empty->OwnerNode().GetComponentsInChildren<platform::CanvasImage>())
        if (image->GetSprite() != nullptr && image->GetSprite()->name == "clan_mine")
          picture = &image->OwnerNode();
      ASSERT_NE(picture, nullptr) << "the clan's mines are drawn";
      clear(empty->OwnerNode(), *picture, "the clan's mines");
      // The row says what it shows under its title: the mines asked for beside the turning mark, or
      // none come, never the mark alone.
      if (!empty->OwnerNode().ActiveInHierarchy()) continue;
      const bool asking = empty->_spinner && empty->_spinner->ActiveInHierarchy();
      platform::Node* line = asking ? empty->_asking.Get() : empty->_noMines.Get();
      ASSERT_TRUE(line != nullptr && line->ActiveInHierarchy())
          << (asking ? "the turning mark says what it waits for" : "the row says no mine has come");
      EXPECT_FALSE(line->GetComponent<platform::Label>()->Text().empty());
    }
  }
  void OpenList() {
    if (!ViewActive(ViewType::WorldMapUIView)) ASSERT_NO_FATAL_FAILURE(OpenMap());
    const bool look = platform::testing::SharedWindow();
    if (look) {
      ASSERT_TRUE(Settled());
      _map = Drawn();
    }
    Press(One(ViewNode(ViewType::WorldMapUIView), "_minesButton"));
    ASSERT_TRUE(Await([&] { return List() != nullptr && Row(RichMine) != nullptr; }, 10));
    ASSERT_TRUE(Settled());
    // The list dims the map it stands over, in either layout, as the game's other dialogs dim what
    // they stand over.
    if (look) ExpectDimmedBeside(*_map, Drawn(), *List()->_list->OwnerNode().Parent(), "the missions list");
  }
  // The map as it was drawn before the list opened over it.
  std::optional<platform::Image> _map;
  // The picker of a mine's dialog ends under its heroes: the box they stand in leaves no empty band
  // under their last line.
  static void ExpectPickerEndsUnderItsHeroes(MissionUIPopup& popup) {
    platform::Node* grid = popup._grid.Get();
    ASSERT_TRUE(grid != nullptr && grid->Parent() != nullptr);
    const float view = platform::RectTransform::Of(*grid->Parent()).Size().y;
    const float shown = platform::RectTransform::Of(*grid).Size().y;
    EXPECT_LE(view - shown, 1.0F) << "the heroes to pick leave " << view - shown << " empty under them";
  }
  // The missions list across the wide screen is a wide dialog whose rows stand two a line, where they
  // stood in a phone's column over the map; on the tall screen they stand one under another.
  void ExpectTheListLaidOut(bool wide) {
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect dialog = bounds(*List()->_list->OwnerNode().Parent());
    std::vector<platform::Rect> rows;
    for (auto* row : List()->OwnerNode().GetComponentsInChildren<features::world_map::MissionListBaseItem>())
      if (row->OwnerNode().ActiveInHierarchy()) rows.push_back(bounds(row->OwnerNode()));
    ASSERT_GE(rows.size(), 3u);
    const float screen = static_cast<float>(game->Host().ScreenSize().x);
    std::size_t lines = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      bool first = true;
      for (std::size_t j = 0; j < i; ++j) first = first && std::abs(rows[j].Top() - rows[i].Top()) > 1;
      if (first) ++lines;
    }
    if (wide) {
      EXPECT_GT(dialog.width, screen * 0.85F) << "the wide dialog stands across the wide screen";
      EXPECT_EQ(lines, (rows.size() + 1) / 2) << "the rows stand two a line";
      EXPECT_NEAR(rows[1].Top(), rows[0].Top(), 1);
      EXPECT_GE(rows[1].x, rows[0].Right() - 1) << "the second row stands beside the first";
      if (rows.size() % 2 == 1) {
        // The odd row of the last line stands in the middle of the list, not under the first column
        // beside an empty half.
        const platform::Rect list = bounds(List()->_list->OwnerNode());
        EXPECT_NEAR(rows.back().Center().x, list.Center().x, 2) << "the last odd row stands centred";
      }
    } else {
      EXPECT_LE(dialog.width, screen);
      EXPECT_EQ(lines, rows.size()) << "the rows stand one under another";
    }
    for (const platform::Rect& row : rows)
      EXPECT_TRUE(row.x >= dialog.x && row.Right() <= dialog.Right()) << "each row stands within the dialog";
    // The wide dialog is drawn larger than its authored size, so that a row's names, captions and
    // figures read at the sizes the tall screen gives them, where across the wide screen they stood at
    // 9 pixels in a dialog two thirds of its width.
    for (auto* row :
         List()->OwnerNode().GetComponentsInChildren<features::world_map::MissionListBaseItem>()) {
      if (!row->OwnerNode().ActiveInHierarchy()) continue;
      for (auto* label : row->OwnerNode().GetComponentsInChildren<platform::Label>()) {
        if (!label->OwnerNode().ActiveInHierarchy() || label->Text().empty()) continue;
        const float size = testing::SetTextSize(*label);
        if (size == std::numeric_limits<float>::infinity()) continue;
        EXPECT_GE(size, 13.0F) << label->OwnerNode().Path() << " \"" << label->Text() << "\"";
      }
    }
  }
  // A mine's row says what its figures count: the time its heroes are away and what they bring back
  // each carry a caption on their line before them.
  static void ExpectTheRowsFiguresCaptioned(MineListItem& row) {
    platform::Node& under = row.OwnerNode();
    EXPECT_FALSE(row._totalTime->Text().empty());
    EXPECT_TRUE(testing::CaptionedBeside(under, "Time", row._totalTime->OwnerNode(), 20))
        << "the mine's time is captioned";
    EXPECT_FALSE(row._reward->Text().empty());
    EXPECT_TRUE(testing::CaptionedBeside(under, "Reward", row._reward->OwnerNode(), 60))
        << "the mine's reward is captioned";
  }
  void Restart(generic::TimeSpan away) {
    ASSERT_NO_FATAL_FAILURE(Stop());
    AwayFor(away);
    ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  }
  void SendAndCollectAll(glm::ivec2 screen);
};

TEST_F(MinesPlay, FourHeroesPickedByTapsMineAcrossARestartAndComeBackWithTheReward) {
  ASSERT_NO_FATAL_FAILURE(LaunchAt(Landscape));
  ASSERT_NO_FATAL_FAILURE(Stop());
  Hire({2, 3, 4, 5, 6, 7, 8, 9});
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  // Without a perfect miner the list has no bulk buttons.
  EXPECT_FALSE(List()->_sendButton->OwnerNode().ActiveSelf());
  ExpectTheRowsFiguresCaptioned(*Row(RichMine));
  ASSERT_NO_FATAL_FAILURE(ExpectTheListLaidOut(true));
  {
    // A few missions do not stand at the top of a full-height dialog: the dialog ends under its last
    // row, and stays in the middle of the screen.
    auto& list = *List()->_list;
    EXPECT_LE(list.ViewLength() - list.ContentLength(), 1.0F)
        << "the missions' list leaves " << list.ViewLength() - list.ContentLength()
        << " empty under its rows";
    const platform::Rect dialog = platform::RectTransform::Of(*list.OwnerNode().Parent()).WorldBounds();
    EXPECT_NEAR(dialog.Center().y, static_cast<float>(Landscape.y) / 2, 2)
        << "the dialog stands in the middle of the screen";
  }

  Press(*Row(RichMine)->_sendButton);
  ASSERT_TRUE(Await([&] { return dynamic_cast<MissionUIPopup*>(Opened()) != nullptr; }, 10));
  ASSERT_TRUE(Settled());
  auto* popup = dynamic_cast<MissionUIPopup*>(Opened());
  {
    // Across the wide screen the mine's dialog is wide and its eight heroes to pick stand in one line,
    // where they stood in a phone's column of them; its four places show their frames while empty.
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    platform::Node* panel = testing::NodeNamed(popup->OwnerNode(), "_panel");
    ASSERT_NE(panel, nullptr);
    if (_map) ExpectDimmedBeside(*_map, Drawn(), *panel, "the mine's dialog");
    EXPECT_GE(bounds(*panel).width, 0.5F * static_cast<float>(Landscape.x)) << "a phone's column of heroes";
    const auto heroes = popup->_grid->GetComponentsInChildren<features::heroes::MissionHeroItem>();
    ASSERT_EQ(heroes.size(), 8u);
    for (auto* hero : heroes)
      EXPECT_NEAR(bounds(hero->OwnerNode()).y, bounds(heroes.front()->OwnerNode()).y, 1)
          << "the heroes to pick stand in one line";
    for (auto* slot : {popup->_slot0.Get(), popup->_slot1.Get(), popup->_slot2.Get(), popup->_slot3.Get()}) {
      ASSERT_NE(slot, nullptr);
      platform::Node* frame = slot->OwnerNode().Parent();
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->Name(), "SlotFrame") << "an empty place shows its frame";
      auto* image = frame->GetComponentInChildren<platform::CanvasImage>();
      EXPECT_TRUE(image != nullptr && image->OwnerNode().ActiveInHierarchy())
          << "an empty place shows its frame";
    }
    ExpectPickerEndsUnderItsHeroes(*popup);
  }
  std::vector<std::int32_t> picked;
  for (auto* item : popup->_grid->GetComponentsInChildren<features::heroes::MissionHeroItem>()) {
    if (picked.size() == 4) break;
    if (item->Index < 1) continue;
    Press(*item->_button);
    picked.push_back(item->Index);
  }
  ASSERT_EQ(picked.size(), 4u);
  // A second tap on a picked hero takes it out again, and a third puts it back.
  Press(*popup->_grid->GetComponentsInChildren<features::heroes::MissionHeroItem>()[0]->_button);
  EXPECT_FALSE(popup->SendInteractable());
  Press(*popup->_grid->GetComponentsInChildren<features::heroes::MissionHeroItem>()[0]->_button);
  ASSERT_TRUE(popup->SendInteractable());
  Press(*popup->_sendButton);
  ASSERT_TRUE(Await(
      [&] { return List() != nullptr && Row(RichMine) && Row(RichMine)->_inProgressRoot->ActiveSelf(); },
      10));
  Save("mines_sent");
  EXPECT_NE(Row(RichMine)->_timer->Text(), "");

  ASSERT_NO_FATAL_FAILURE(Stop());
  std::sort(picked.begin(), picked.end());
  EXPECT_EQ(AtMine(RichMine), picked);
  const std::int64_t before = Souls();

  // Back after an hour the heroes are still away, and the mine gives nothing yet.
  AwayFor(generic::TimeSpan::FromHours(1));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  EXPECT_TRUE(Row(RichMine)->_inProgressRoot->ActiveSelf());
  std::vector<std::int32_t> away;
  for (auto* slot : {Row(RichMine)->_slot0.Get(), Row(RichMine)->_slot1.Get(), Row(RichMine)->_slot2.Get(),
                     Row(RichMine)->_slot3.Get()})
    away.push_back(slot->Index);
  std::sort(away.begin(), away.end());
  EXPECT_EQ(away, picked) << "the row shows the heroes away";

  // Past the mine's two hours the row offers the claim, which brings the souls and the heroes home.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(1) + generic::TimeSpan::FromMinutes(1)));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  ASSERT_TRUE(Row(RichMine)->_finishedRoot->ActiveSelf());
  Press(*Row(RichMine)->_claimButton);
  ASSERT_TRUE(Await([&] { return Row(RichMine) && Row(RichMine)->_idleRoot->ActiveSelf(); }, 10));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(Souls(), before + 12);
  EXPECT_TRUE(AtMine(RichMine).empty());
}

// A perfect miner sends heroes to every free mine from the list and collects them all in one popup
// over it, which dims the map once in either layout, as the map's other dialogs do.
void MinesPlay::SendAndCollectAll(glm::ivec2 screen) {
  const bool wide = screen.x > screen.y;
  const std::string layout = wide ? "_wide" : "_tall";
  ASSERT_NO_FATAL_FAILURE(LaunchAt(screen));
  ASSERT_NO_FATAL_FAILURE(Stop());
  Hire({2, 3, 4, 5, 6, 7, 8, 9, PerfectMiner});
  ASSERT_NO_FATAL_FAILURE(Launch(screen));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  ASSERT_TRUE(List()->_sendButton->OwnerNode().ActiveSelf());
  EXPECT_FALSE(List()->_lootButton->Interactable()) << "nothing is finished yet";
  ExpectTheRowsFiguresCaptioned(*Row(PoorMine));
  ASSERT_NO_FATAL_FAILURE(ExpectTheListLaidOut(wide));
  ASSERT_NO_FATAL_FAILURE(ExpectTheRowsPictured(false));
  if (!wide) {
    // On the tall screen a mine's dialog is as tall as its heroes to pick, in the screen's middle.
    Press(*Row(RichMine)->_sendButton);
    ASSERT_TRUE(Await([&] { return dynamic_cast<MissionUIPopup*>(Opened()) != nullptr; }, 10));
    ASSERT_TRUE(Settled());
    auto* popup = dynamic_cast<MissionUIPopup*>(Opened());
    ExpectPickerEndsUnderItsHeroes(*popup);
    platform::Node* panel = testing::NodeNamed(popup->OwnerNode(), "_panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(platform::RectTransform::Of(*panel).WorldBounds().Center().y,
                static_cast<float>(Portrait.y) / 2, 2)
        << "the dialog stands in the middle of the screen";
    Save("mines_picker_tall");
    Press(*popup->_backButton);
    ASSERT_TRUE(Await([&] { return dynamic_cast<MissionUIPopup*>(Opened()) == nullptr; }, 10));
    ASSERT_TRUE(Settled());
  }
  Press(*List()->_sendButton);
  ASSERT_TRUE(Await(
      [&] {
        return Row(PoorMine) && Row(PoorMine)->_inProgressRoot->ActiveSelf() &&
               Row(RichMine)->_inProgressRoot->ActiveSelf();
      },
      10));
  ASSERT_NO_FATAL_FAILURE(ExpectTheRowsPictured(true));
  Save(wide ? "mines_bulk_sent_wide" : "mines_bulk_sent");
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(AtMine(RichMine).size(), 4u);
  EXPECT_EQ(AtMine(PoorMine).size(), 4u);
  const std::int64_t before = Souls();

  AwayFor(generic::TimeSpan::FromHours(3));
  ASSERT_NO_FATAL_FAILURE(Launch(screen));
  ASSERT_NO_FATAL_FAILURE(OpenList());
  ASSERT_TRUE(List()->_lootButton->Interactable());
  const bool look = platform::testing::SharedWindow();
  std::optional<platform::Image> alone;
  std::optional<testing::Veil> lowerVeil;
  platform::Rect lowerFace;
  if (look) {
    alone = Drawn();
    lowerVeil = testing::VeilOf(List()->OwnerNode());
    lowerFace = platform::RectTransform::Of(*List()->_list->OwnerNode().Parent()).WorldBounds();
  }
  Press(*List()->_lootButton);
  // The souls of both mines come in one popup over the list.
  ASSERT_TRUE(Await(
      [&] { return Opened() != nullptr && dynamic_cast<MissionListUIPopup*>(Opened()) == nullptr; }, 10));
  ASSERT_TRUE(Settled());
  Save(wide ? "mines_bulk_collected_wide" : "mines_bulk_collected");
  platform::Button& ok = Captioned(UiRoot(), "OK");
  if (look) {
    // The popup dims the map once, as the list did, and not under the list's veil too; the list makes way
    // for it, and where it stands on under it, it shows dimmed by the popup's veil.
    ui::Popup* loot = Opened();
    if (List() == nullptr || !List()->_list->OwnerNode().ActiveInHierarchy()) lowerFace = {};
    platform::Node* face = ok.OwnerNode().Parent();
    while (face != nullptr && face->Parent() != &loot->OwnerNode() &&
           platform::RectTransform::Of(*face).WorldBounds().height < 0.3F * static_cast<float>(screen.y))
      face = face->Parent();
    ASSERT_NE(face, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectDimmedBeside(*_map, Drawn(), *face, "the mines' loot"));
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectDimmedOnce({*alone, lowerVeil, Drawn(), loot->OwnerNode(), lowerFace,
                                   platform::RectTransform::Of(*face).WorldBounds()},
                                  "the mines' loot over the missions list"));
  }
  Press(ok);
  ASSERT_TRUE(Await(
      [&] {
        return Row(PoorMine) && Row(PoorMine)->_idleRoot->ActiveSelf() && Row(RichMine) &&
               Row(RichMine)->_idleRoot->ActiveSelf();
      },
      10));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(Souls(), before + 5 + 12);
  EXPECT_TRUE(AtMine(RichMine).empty());
  EXPECT_TRUE(AtMine(PoorMine).empty());
}

TEST_F(MinesPlay, APerfectMinerSendsHeroesToEveryFreeMineAndCollectsThemAll) {
  ASSERT_NO_FATAL_FAILURE(SendAndCollectAll(Portrait));
}

TEST_F(MinesPlay, APerfectMinerSendsHeroesToEveryFreeMineAndCollectsThemAllInTheWideLayout) {
  ASSERT_NO_FATAL_FAILURE(SendAndCollectAll(Landscape));
}

}  // namespace
}  // namespace orvik::app
