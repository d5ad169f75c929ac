/*
 * Plays the whole mind game from its real templates by tapping cards, in a portrait and a
 * landscape layout. Load builds the game and starts it with a tracker that collects event names;
 * WaitForTouch and Until step frames until the game is ready; TapCard feeds pointer events at a
 * card's place on the screen; PlayLevel combines them to win a level. The save outlives a game, so
 * calling Load twice acts as closing and reopening it. Tests that replace global services or
 * settings put them back before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/quality_selector.h"
#include "engine/fx/prefab_fx.h"
#include "engine/input/keyboard_input.h"
#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/rendering/render_controller_service.h"
#include "framework/core/logger.h"
#include "gui/sprites/sprite_sources.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/mind/mindgame.h"
#include "onboarding/mind/mindgame_parts.h"
#include "onboarding/support/recording_sound.h"
#include "onboarding/support/shared_art.h"
#include "onboarding/tiny/tiny_popups.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip_file.h"
#include "platform/audio/audio_clip.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/input_state.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/input/input_events.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/input_field.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"
#include "platform/world/skinned_mesh.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_components.h"
#include "platform/world/world_renderable.h"
#include "platform/world/world_view.h"
#include "ui/ui_components.h"

namespace orvik::onboarding {
namespace {

std::filesystem::path Content() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "content";
}

struct Layout {
  const char* name;
  glm::ivec2 screen;
};

// The mind game's scene as its template builds it, played by taps on its cards.
class MindgameSceneTest : public ::testing::TestWithParam<Layout> {
 protected:
  // The host takes its size from the layout under test, and the library needs the host's world, so
  // the host has to be declared and built first.
  MindgameSceneTest() : host(GetParam().screen), library(host.GetWorld(), Content()) {
    ui::InstallUiComponents();
    platform::InstallWorldComponents();
    platform::InstallAnimationComponents(platform::ComponentRegistry::Global());
    engine::InstallEngineComponents(platform::ComponentRegistry::Global());
    InstallTinyClickerComponents(platform::ComponentRegistry::Global());
    (void)platform::RegisterAnimationClips(Content() / "animations");
    engine::OR::Setup(GetParam().screen.x, GetParam().screen.y, "");
    engine::screen::Set(glm::vec2(GetParam().screen));
    library.LoadTheme();
    testing::LoadSharedArt(library, Content());
    // The game's touch code reads this fixture's own input state, so tests steer it by recording
    // events rather than through the host's pointer.
    engine::mouse_touch_input::SetInput(&input);
    engine::PlayerPrefsWithCache::Shared().DeleteKey(Mindgame::SaveKey);
  }
  ~MindgameSceneTest() override {
    // The input state is a member of the fixture, so the global pointer to it is cleared before it
    // goes away.
    engine::mouse_touch_input::SetInput(nullptr);
    engine::PlayerPrefsWithCache::Shared().DeleteKey(Mindgame::SaveKey);
  }

  // Calling it again replaces the running game but leaves the preferences alone, so the new game
  // resumes from the last save. The scene is created the first time and reused afterwards.
  void Load(ui::ISoundController* sound = nullptr) {
    if (game != nullptr) {
      game->OwnerNode().Destroy();
      Frames(1);
    }
    if (host.GetWorld().FindScene(Mindgame::Scene) == nullptr)
      host.GetWorld().CreateScene(std::string(Mindgame::Scene));
    platform::Node& root =
        library.Instantiate("onboarding/mind/game", &host.GetWorld().ActiveScene().Holder());
    game = root.GetComponent<Mindgame>();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(TinyTutorial::Current(), game) << "the game announces itself when made";
    TinyInitData data;
    data.ShowEnterPanel = true;
    data.AccountGId = 101;
    data.Sound = sound;
    // The account group given in the start data must come back with every event, so it is checked
    // here for all the tests at once.
    data.Track = [this](const std::string& name, const generic::Json& props) {
      events.push_back(name);
      EXPECT_EQ(props["account_group_id"].AsInt(), 101) << name;
    };
    game->Init(data);
    // The camera needs the layout's size to turn card positions into pixels that match the
    // recorded pointer events.
    camera()->SetScreenSize(glm::vec2(GetParam().screen));
  }
  platform::Camera* camera() const { return game->_camera.Get(); }
  void Frames(int count) { host.RunFrames(count, 1.0 / 60); }

  void Capture(const std::string& name) {
    if (!std::getenv("ORVIK_SAVE_RENDERS")) return;
    if (!platform::testing::SharedWindow()) return;
    const glm::ivec2 size = host.ScreenSize();
    platform::Renderer renderer;
    platform::WorldView view(host.GetWorld());
    view.SetScreenSize(glm::vec2(size));
    renderer.SetScreenSize(size.x, size.y);
    auto target = platform::RenderTarget::Create(size.x, size.y);
    renderer.Clear(platform::Color{0.06F, 0.04F, 0.08F, 1.0F}, target.get());
    // The world is drawn first and the canvases over it into the same target, so the saved picture
    // shows the interface on top of the table.
    view.Draw(renderer, host.Loop().ScaledTime(), target.get());
    host.Canvases().Draw(renderer, target.get());
    platform::testing::SaveForViewing(renderer.ReadPixels(target.get()), name + "_" + GetParam().name);
  }

  // The finger down on a card for a few frames and lifted over it.
  void TapCard(const MindgameCard& card) {
    // The card's place is worked out anew for each tap, since the camera slides between levels.
    // The frames between the two events let the game see the finger held down before it is lifted.
    glm::vec3 at = camera()->WorldToScreenPoint(card.OwnerNode().Position());
    platform::PointerEvent event;
    event.position = {at.x, at.y};
    event.action = platform::PointerAction::Down;
    input.Record(event);
    Frames(3);
    event.action = platform::PointerAction::Up;
    input.Record(event);
    Frames(2);
  }
  // Until the cards of the level accept taps and the hand, when it shows one, stands on it.
  bool WaitForTouch(int limit = 60 * 10) {
    // Steps at most 600 frames, which is ten seconds of game time at 60 frames a second. Touch
    // alone is not enough: a level that is already won or is restarting does not count as ready.
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      MindgameSet* set = game->Set();
      if (set && set->CanTouchCards && !game->Won() && !game->Restarting()) return true;
    }
    return false;
  }
  // The condition is tried before each frame, so one that already holds costs no frames, and once
  // more after the last of them. The default limit is 1200 frames, or twenty seconds of game time.
  bool Until(const std::function<bool()>& condition, int limit = 60 * 20) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Frames(1);
    }
    return condition();
  }
  // The cards of the level in the order a player who remembers them turns them up: the tutorial's
  // cards first, then coins, books, shields and swords; never a skull.
  std::vector<MindgameCard*> Plan() const {
    // The order matters, because the hand accepts just the card it shows. Tutorial cards are
    // placed first, and the search in the list keeps them from being added again with their kind.
    std::vector<MindgameCard*> plan;
    MindgameSet& set = *game->Set();
    for (const auto& card : set.TutorialCards()) plan.push_back(card.Get());
    for (CardType type : {CardType::Coins, CardType::Book, CardType::Shield, CardType::Attack})
      for (const auto& card : set.Cards())
        if (card->Type == type && std::find(plan.begin(), plan.end(), card.Get()) == plan.end())
          plan.push_back(card.Get());
    return plan;
  }
  // Plays the current level to its win by taps.
  void PlayLevel(const std::string& shot) {
    ASSERT_TRUE(WaitForTouch()) << "the cards turn face down and wait for the player";
    // Remembered at the start, because the game may move on to the next level while the last
    // frames run; the final check accepts that as a win too.
    const int level = game->Data().Level;
    bool shotTaken = false;
    for (MindgameCard* card : Plan()) {
      // A level can be won before the plan is used up, and the cards left over must not be tapped
      // then.
      if (game->Won()) break;
      // While the hand points at a card, it must be the planned one, and the tap waits until the
      // hand can be seen.
      if (!game->Set()->TutorialCards().empty() && game->PointerCard() != nullptr) {
        ASSERT_EQ(game->PointerCard(), card) << "the hand shows the next tutorial card";
        ASSERT_TRUE(Until([&] { return game->PointerVisible(); }));
      }
      Frames(20);
      TapCard(*card);
      ASSERT_TRUE(card->Shown()) << "the tap turned the card up";
      // One picture per level is enough: it is taken ten frames after the first card turns up.
      if (!shotTaken && !shot.empty()) {
        Frames(10);
        Capture(shot);
        shotTaken = true;
      }
      Frames(40);
    }
    ASSERT_TRUE(Until([&] { return game->Won() || game->Data().Level != level; })) << "the opponent falls";
  }

  // The opponent's hit-point and armour bars stand above the top of the armour it wears, on the
  // screen: they cover no part of the helm.
  void ExpectBarsClearOfTheArmour() {
    const platform::Node* armour = game->Set()->Opponent()->ArmorRoot();
    ASSERT_NE(armour, nullptr);
    ASSERT_NE(game->_opponentRoot.Get(), nullptr);
    // Starts far below the screen, so that a value still there after the loop means no sprite was
    // found.
    float top = -1e9F;
    // A sprite is drawn flat, centred on its node: its top corners are the highest it reaches.
    for (const platform::SpriteRenderer* sprite :
         armour->GetComponentsInChildren<platform::SpriteRenderer>()) {
      const glm::vec2 half = sprite->DrawnSize() * 0.5F;
      // Both top corners are projected, since a tilted sprite or the camera's perspective can put
      // one higher than the other on the screen.
      for (float x : {-half.x, half.x})
        top =
            std::max(top, camera()->WorldToScreenPoint(sprite->OwnerNode().TransformPoint({x, half.y, 0})).y);
    }
    ASSERT_GT(top, -1e9F) << "the armour is drawn";
    // The canvas measures in screen pixels from the bottom left, as the camera does.
    const platform::Rect bars = platform::RectTransform::Of(*game->_opponentRoot).WorldBounds();
    EXPECT_GE(bars.y, top) << "the bars' bottom edge against the armour's top, in pixels from the bottom";
    EXPECT_LE(bars.y + bars.height, static_cast<float>(GetParam().screen.y))
        << "the bars stand on the screen";
  }

  // The order of the members is the order of building: the library works on the host's world and
  // has to be destroyed before it.
  platform::HeadlessHost host;
  platform::TemplateLibrary library;
  platform::InputState input;
  Mindgame* game = nullptr;
  std::vector<std::string> events;
};

TEST_P(MindgameSceneTest, ThreeLevelsArePlayedByTapsToTheNameAndTheGameIsCompleted) {
  Load();
  ASSERT_EQ(game->Pool().size(), 3U);
  EXPECT_EQ(events, std::vector<std::string>{"mindgame_tutorial_started"});
  Frames(60);
  Capture("mindgame_01_shown");
  // The value is the height over the width, less one, and not below zero. Portrait gives 1280 /
  // 720 - 1 = 0.778 and a card scale of about 0.101; landscape would be negative, so it gives 0
  // and a scale of 0.14.
  EXPECT_FLOAT_EQ(game->ScreenValue(),
                  std::max(0.0F, static_cast<float>(GetParam().screen.y) / GetParam().screen.x - 1));
  EXPECT_NEAR(game->Set()->CardsRoot()->LocalScale().x, 0.14F - 0.05F * game->ScreenValue(), 1e-5F);

  // A failed ASSERT inside a helper leaves just the helper, so the wrapper is needed to stop the
  // test as well.
  ASSERT_NO_FATAL_FAILURE(PlayLevel("mindgame_02_first_card"));
  EXPECT_EQ(game->Data().Coins, 5 + 3) << "the coin card and the win's hit points";
  Frames(30);
  Capture("mindgame_03_first_win");
  ASSERT_TRUE(Until([&] { return game->Data().Level == 1; })) << "the camera slides to the second level";
  EXPECT_NE(std::find(events.begin(), events.end(), "mindgame_tutorial_1_step_passed"), events.end());
  // A copy taken at the start of the second level, to compare with the books counted after it is
  // won.
  const Mindgame::SaveData atSecond = game->Data();
  ASSERT_TRUE(WaitForTouch());
  ASSERT_NO_FATAL_FAILURE(ExpectBarsClearOfTheArmour()) << "the goblin's helm";

  ASSERT_NO_FATAL_FAILURE(PlayLevel("mindgame_04_armour"));
  MindgameOpponent* second = game->Set()->Opponent();
  EXPECT_EQ(second->Armor(), 0) << "two books broke the armour";
  EXPECT_EQ(game->Data().Books, atSecond.Books + 2);
  ASSERT_TRUE(Until([&] { return game->Data().Level == 2; }));

  ASSERT_TRUE(WaitForTouch());
  Capture("mindgame_05_last_level");
  ASSERT_NO_FATAL_FAILURE(ExpectBarsClearOfTheArmour()) << "the ghost's helm, twice as large";
  ASSERT_NO_FATAL_FAILURE(PlayLevel("mindgame_06_shield"));
  MindgameOpponent* last = game->Set()->Opponent();
  EXPECT_FALSE(last->DissolveRoots().empty());
  EXPECT_EQ(last->Shield(), 0);
  EXPECT_FALSE(last->GetShield().first->Enabled()) << "the broken shield fell away";
  int shown = 0;
  // The count starts again on each try, and the wait ends on the first frame with a coin to be
  // seen. The number checked below is the one from that frame, not from after the picture is
  // taken.
  ASSERT_TRUE(Until([&] {
    shown = 0;
    for (const auto& coin : game->Coins()) shown += coin->Renderer()->Enabled() ? 1 : 0;
    return shown > 0;
  }));
  Frames(20);
  Capture("mindgame_07_coin_shower");
  EXPECT_EQ(shown, 20) << "a helm twice as large drops the whole pool";

  TinyClickerEnterPopup* enter = game->_enterPopup.Get();
  ASSERT_TRUE(Until([&] { return enter->OwnerNode().ActiveSelf(); })) << "the last level asks for a name";
  EXPECT_NE(std::find(events.begin(), events.end(), "mindgame_tutorial_3_step_passed"), events.end());
  // Winning the last table is not the end: completion must not be reported until the name has been
  // confirmed.
  EXPECT_EQ(std::find(events.begin(), events.end(), "mindgame_tutorial_completed"), events.end());
  Frames(30);
  Capture("mindgame_08_name");
  enter->_playerInput->SetText("Mira Cardwise");
  // The name goes through two steps, the profile button and then the confirmation, with frames run
  // between them.
  enter->OnProfileButtonClick();
  Frames(2);
  enter->OnConfirmClicked();
  ASSERT_TRUE(Until([&] { return game->IsCompleted(); }));
  EXPECT_EQ(events.back(), "mindgame_tutorial_completed");
  EXPECT_EQ(game->GetPlayerData()->Name, "Mira Cardwise");
  // No save after the last level: a restart would begin the last level as it began.
  const generic::Json stored =
      generic::ParseJson(engine::PlayerPrefsWithCache::Shared().GetString(Mindgame::SaveKey));
  // The levels count from 0, so 2 is the third and last.
  EXPECT_EQ(stored["Level"].AsInt(), 2);
}

TEST_P(MindgameSceneTest, ASkullRestartsTheLevelAndARestartedGameResumesAtTheLevelsStart) {
  if (GetParam().screen.x < GetParam().screen.y) GTEST_SKIP() << "one layout is enough for the restarts";
  Load();
  ASSERT_NO_FATAL_FAILURE(PlayLevel(""));
  ASSERT_TRUE(Until([&] { return game->Data().Level == 1; }));
  // What the player owned when the level began; both the restart after a skull and the reopened
  // game must return to it.
  const Mindgame::SaveData start = game->Data();
  ASSERT_TRUE(WaitForTouch());
  // The two books the hand shows, then a skull.
  for (const auto& card : game->Set()->TutorialCards()) {
    ASSERT_TRUE(Until([&] { return game->PointerCard() == card.Get(); }));
    TapCard(*card);
    Frames(40);
  }
  // The skull waits until the two books are paid and the queue is empty, so there is a real gain
  // for the restart to take back.
  ASSERT_TRUE(Until([&] { return game->QueuedCards().empty() && game->Data().Books == start.Books + 2; }));
  MindgameCard* skull = nullptr;
  for (const auto& card : game->Set()->Cards())
    if (card->Type == CardType::Lose) skull = card.Get();
  TapCard(*skull);
  ASSERT_TRUE(Until([&] { return game->Restarting(); }));
  Frames(20);
  Capture("mindgame_09_restart");
  ASSERT_TRUE(WaitForTouch()) << "the level is shown again";
  EXPECT_EQ(events.back(), "mindgame_tutorial_2_step_failed");
  EXPECT_EQ(game->Data().Books, start.Books) << "the books of the failed try are lost";
  EXPECT_EQ(game->Data().Coins, start.Coins);
  EXPECT_EQ(game->Set()->Opponent()->Armor(), game->Set()->Opponent()->ArmorLimit());
  // A card may be shown for a moment as the level is presented again, but none may still be both
  // shown and activated from the failed try.
  for (const auto& card : game->Set()->Cards()) EXPECT_FALSE(card->Shown() && card->Activated());

  // Closed mid-level and opened again: the same level, with what the player had when it began.
  TapCard(*game->Set()->TutorialCards().front());
  Frames(60);
  events.clear();
  Load();
  EXPECT_EQ(game->Data().Level, 1);
  EXPECT_EQ(game->Data().Books, start.Books);
  EXPECT_EQ(game->Data().Coins, start.Coins);
  EXPECT_EQ(events, std::vector<std::string>{"mindgame_tutorial_started"});
  ASSERT_NO_FATAL_FAILURE(PlayLevel(""));
}

// The game's sound table plays through the game's sound: a tap turning a card up plays one of its
// clips, and the crypt's ambient starts with the game.
TEST_P(MindgameSceneTest, ATapOnACardPlaysItsSound) {
  if (GetParam().screen.x < GetParam().screen.y) GTEST_SKIP() << "one layout is enough for the sound";
  // Silent clips are registered under the names the sound table uses before the game is loaded, so
  // it can play them without real audio files.
  for (const char* name : {"clicker_tap@1", "clicker_tap@2", "clicker_tap@3", "clicker_ambient_crypt@1"})
    platform::AudioClip::Register(platform::AudioClip::Silence(name, 0.2F));
  testing::RecordingSound sound;
  Load(&sound);
  ASSERT_TRUE(Until([&] { return sound.Count("ambient clip clicker_ambient_crypt@1") == 1; }));
  ASSERT_TRUE(WaitForTouch());
  // Forgets the ambient and whatever else played during the start, so the count below covers the
  // tap alone.
  sound.played.clear();
  MindgameCard* card = game->Set()->Cards().front().Get();
  TapCard(*card);
  ASSERT_TRUE(card->Shown());
  // Any of the three clips may be picked, so their counts are added: a sum of 1 means exactly one
  // of them played, whichever it was.
  const int taps = sound.Count("clip clicker_tap@1") + sound.Count("clip clicker_tap@2") +
                   sound.Count("clip clicker_tap@3");
  EXPECT_EQ(taps, 1) << "one clip of the row, picked at random";
  EXPECT_FALSE(sound.lastCheck);
  EXPECT_EQ(sound.lastRule, engine::SoundPlayRule::None);
}

// The start registers the game's scene and camera to render with the scene's own lighting, and brings
// the pipeline's shadows in to the small table.
TEST_P(MindgameSceneTest, TheStartRendersTheScenesOwnLightingWithNearShadows) {
  if (GetParam().screen.x < GetParam().screen.y) GTEST_SKIP() << "one layout is enough for the start";
  // Stands in for the render service and records each scene and camera it is given, along with
  // whether the scene's own light was asked for.
  struct Registrations final : engine::IRenderController {
    std::vector<std::pair<platform::Scene*, platform::Camera*>> scenes;
    bool light = false;
    bool SetScene(platform::Scene* scene, platform::Camera* camera, bool withLight) override {
      scenes.emplace_back(scene, camera);
      light = withLight;
      return scene != nullptr && camera != nullptr;
    }
  } registrations;
  engine::RenderPipelineSettings pipeline;
  engine::RenderPipelineSettings* before = engine::QualitySettingsSelector::GetUniversalRender();
  // The pipeline settings and the service are put in place before Load, because the game registers
  // its scene and sets the shadows as it starts.
  engine::QualitySettingsSelector::SetUniversalRender(&pipeline);
  engine::render_controller::SetService(&registrations);
  Load();
  // Both globals are restored before the first assertion, so a failure cannot leave them pointing
  // at this test's local objects.
  engine::render_controller::SetService(nullptr);
  engine::QualitySettingsSelector::SetUniversalRender(before);
  ASSERT_EQ(registrations.scenes.size(), 1U);
  EXPECT_EQ(registrations.scenes[0].first, &game->OwnerNode().OwnerScene());
  EXPECT_EQ(registrations.scenes[0].second, camera());
  EXPECT_TRUE(registrations.light);
  EXPECT_FLOAT_EQ(pipeline.shadowDistance, 10);
}

// The errors are kept outside the fixture because the logger is given a plain function, which has
// no fixture to store them in. The test empties the list before it listens.
std::vector<std::string> gErrors;
void RecordError(std::string_view line) { gErrors.emplace_back(line); }

// A shower of particles whose template is broken is left out with an error, and the level is won.
TEST_P(MindgameSceneTest, ABrokenCoinEffectIsLeftOutAndTheLevelIsWon) {
  if (GetParam().screen.x < GetParam().screen.y) GTEST_SKIP() << "one layout is enough for the effect";
  library.AddSource("test/broken_coins", "<Node><NoSuchComponent/></Node>");
  Load();
  // The broken template replaces the game's own coin effect after loading, so the start is normal
  // and the error comes when the level is won.
  game->_coinsParts = platform::TemplateRef(library, "test/broken_coins");
  Mindgame::UseParticles = true;
  gErrors.clear();
  framework::Logger::OnError.Add(&RecordError);
  // Called without the usual wrapper, so that the listener is removed and the particle switch
  // turned back even if the level fails. The failure is looked at after that.
  PlayLevel("");
  framework::Logger::OnError.Remove(&RecordError);
  Mindgame::UseParticles = false;
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(Until([&] { return game->Data().Level == 1; })) << "the next table";
  EXPECT_EQ(std::count(gErrors.begin(), gErrors.end(), "Cant spawn parts"), 1);
}

// The lich of the last level: swords only strike once its helm and its shield are broken, and shields
// only break the shield once the helm is gone.
TEST_P(MindgameSceneTest, NoStrikePassesTheHelmOrTheShield) {
  if (GetParam().screen.x < GetParam().screen.y) GTEST_SKIP() << "one layout is enough for the rules";
  // Written before Load, so the game starts straight on the last level with no books or coins.
  engine::PlayerPrefsWithCache::Shared().SetString(Mindgame::SaveKey, R"({"Books":0,"Coins":0,"Level":2})");
  Load();
  ASSERT_EQ(game->Data().Level, 2) << "the saved level starts";
  MindgameOpponent& lich = *game->Set()->Opponent();
  // Every card of a kind turned up, and their group applied to the end.
  auto turnUp = [&](CardType type) {
    std::vector<MindgameCard*> turned;
    for (const auto& card : game->Set()->Cards())
      if (card->Type == type) {
        TapCard(*card);
        turned.push_back(card.Get());
      }
    // Waiting for the queue and the pending group to empty makes sure the cards have had their
    // full effect before the opponent is checked.
    ASSERT_TRUE(Until([&] {
      return std::all_of(turned.begin(), turned.end(), [](MindgameCard* c) { return c->Activated(); }) &&
             game->QueuedCards().empty() && game->PendingCards().empty();
    }));
  };
  ASSERT_TRUE(WaitForTouch());
  // The wrong order on purpose: swords and shields are spent while the helm is whole, and neither
  // may change the hit points or the shield. The two books then bring the armour from 2 to 0.
  ASSERT_NO_FATAL_FAILURE(turnUp(CardType::Attack));
  EXPECT_EQ(lich.Hp(), 4) << "the helm turns the swords";
  ASSERT_NO_FATAL_FAILURE(turnUp(CardType::Shield));
  EXPECT_EQ(lich.Shield(), 2) << "and the shields";
  ASSERT_NO_FATAL_FAILURE(turnUp(CardType::Book));
  EXPECT_EQ(lich.Armor(), 0);
  EXPECT_FALSE(lich.ArmorRoot()->ActiveSelf()) << "the broken helm is gone";
  EXPECT_EQ(game->Data().Books, 2);

  // Once more from the start: the helm first, then swords that the shield blocks.
  for (const auto& card : game->Set()->Cards())
    if (card->Type == CardType::Lose) {
      TapCard(*card);
      break;
    }
  ASSERT_TRUE(Until([&] { return game->Restarting(); }));
  ASSERT_TRUE(WaitForTouch());
  // The reference taken at the start still serves: the restart resets the same opponent instead of
  // making another.
  EXPECT_EQ(lich.Armor(), 2);
  EXPECT_EQ(game->Data().Books, 0);
  ASSERT_NO_FATAL_FAILURE(turnUp(CardType::Book));
  ASSERT_NO_FATAL_FAILURE(turnUp(CardType::Attack));
  EXPECT_EQ(lich.Hp(), 4) << "the shield blocks the swords";
  ASSERT_NO_FATAL_FAILURE(turnUp(CardType::Shield));
  EXPECT_EQ(lich.Shield(), 0);
  EXPECT_FALSE(lich.GetShield().first->Enabled()) << "the shield broke off";
  // The swords were used up against the shield, so breaking it afterwards does not make them
  // count.
  EXPECT_EQ(lich.Hp(), 4);
}

// Runs each test above once per layout, with the layout's name as the suffix. Tests for which one
// layout is enough skip the portrait one themselves.
INSTANTIATE_TEST_SUITE_P(Layouts, MindgameSceneTest,
                         ::testing::Values(Layout{"portrait", {720, 1280}}, Layout{"landscape", {1280, 720}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvik::onboarding
