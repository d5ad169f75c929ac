// The miniature clicker's hand-over of a lost boss to the Tower or Pyramid game, and its prize.
#include <algorithm>
#include <string>

#include "engine/rendering/game_camera.h"
#include "generic/routines/wait.h"
#include "localization/small_localization.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/clicker/tiny_clicker_canvas.h"
#include "onboarding/pyramid/tiny_pyramid_game.h"
#include "onboarding/tiny/tiny_ads_canvas.h"
#include "onboarding/tower/tiny_tower_game.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "ui/scene/level_scroller.h"

namespace orvik::onboarding {

namespace {

// TinyGameRoutine adds this to its count of seconds through an int cast, so it has to stay a whole
// number for the event names to match the time.
constexpr float kTimeEventSeconds = 5;
// How long a won sub-game shows the prize it brings before it fades.
constexpr float kPrizeSeconds = 2.5F;

// The first live game of the scene, whatever its kind.
ITinyGame* FindGame(const platform::Scene& scene) {
  // Inactive nodes are searched too, so a game whose node is switched off is still found. The cast
  // goes sideways from Component to the game interface and gives null for the components that do
  // not implement it.
  for (platform::Component* component :
       scene.Holder().GetComponentsInChildren<platform::Component>(platform::Search::IncludeInactive))
    if (auto* game = dynamic_cast<ITinyGame*>(component)) return game;
  return nullptr;
}

}  // namespace

// The clicker's canvas, camera and backdrop change together; a part that is absent is skipped.
void TinyClicker::Toggle(bool value) {
  if (_canvas) _canvas->Toggle(value);
  if (engine::BaseGameCamera* camera = _gameCamera.Get()) camera->Toggle(value);
  if (ui::scene::LevelScroller* backdrop = _levelScroller.Get()) backdrop->OwnerNode().SetActive(value);
}

// The text is taken by value because the routine runs on after the caller's expression has ended.
// A hero without a config still talks, with an empty icon name.
generic::Steps TinyClicker::ShowTalk(std::string text, int heroIcon) {
  if (!_canvas) co_return;
  auto config = std::find_if(_heroConfigs.begin(), _heroConfigs.end(),
                             [heroIcon](const auto& c) { return c && c->Id == heroIcon; });
  std::string icon = config != _heroConfigs.end() ? (*config)->Icon : std::string();
  co_yield _canvas->ShowTalk(std::move(text), std::move(icon));
}

// ShowTalk copes with a missing canvas itself, so only the fade needs the test here.
generic::Steps TinyClicker::ShowLostTalk() {
  co_yield ShowTalk(localization::SmallLocalization::Shared().Get("DIDU_VADEROD_DIALOG_LOST_BOSS"),
                    _data.TutorialHero);
  if (_canvas) co_yield _canvas->Fade(true, true, 1);
}

generic::Steps TinyClicker::TinyTowerRoutine() {
  // The scenario travels through a static, set before TinyGameRoutine loads the scene, so it is in
  // place when the game's nodes are built.
  TinyTowerGame::Override = _tinyTowerScenario;
  co_yield TinyGameRoutine(std::string(TinyTowerGame::Scene));
}

generic::Steps TinyClicker::TinyPyramidRoutine() {
  TinyPyramidGame::Override = _tinyPyramidScenario;
  co_yield TinyGameRoutine(std::string(TinyPyramidGame::Scene));
}

// The scene name is held by value in the routine's frame, which keeps the reference captured by
// the lambda below valid across the waits.
generic::Steps TinyClicker::TinyGameRoutine(std::string scene) {
  platform::World& world = OwnerNode().OwnerWorld();
  // A sub-game this build does not have is one whose game cannot be found: the prize follows at once.
  if (!world.HasSceneBuilder(scene)) co_return;
  world.LoadScene(scene);
  co_yield generic::NextFrame();
  // The game lives in its scene's nodes; it is looked up again after each wait.
  auto current = [&world, &scene]() -> ITinyGame* {
    platform::Scene* loaded = world.FindScene(scene);
    return loaded != nullptr ? FindGame(*loaded) : nullptr;
  };
  ITinyGame* game = current();
  if (game == nullptr) co_return;
  // Subscribed before the fades, so a restart or step made while they run is reported as well,
  // even ahead of tinygame_start.
  SetupTrack(game);
  if (ITinyCanvas* canvas = game->Canvas()) co_yield canvas->Fade(true, true, 1);
  Toggle(false);
  if (ITinyGame* g = current(); g != nullptr && g->Canvas() != nullptr)
    co_yield g->Canvas()->Fade(false, false, 1);
  TrackEvent("tinygame_start");
  float timer = 0;
  int seconds = 0;
  while (true) {
    // A clicker that was switched off ends the wait early, without showing the prize.
    if (!OwnerNode().ActiveInHierarchy()) {
      TrackEvent("tinygame_complete");
      Toggle(true);
      co_return;
    }
    game = current();
    // A game that has vanished counts as finished: the prize view and the fade are skipped, and
    // the rest of the ending runs as usual.
    if (game == nullptr || game->IsCompleted()) {
      if (game != nullptr) co_yield ShowWonPrize(game->Canvas());
      game = current();
      if (game != nullptr && game->Canvas() != nullptr) co_yield game->Canvas()->Fade(true, false, 1);
      // The unloading is not waited for; the event and the return of the clicker's views follow in
      // the same step.
      world.UnloadSceneAsync(scene);
      TrackEvent("tinygame_complete");
      Toggle(true);
      co_return;
    }
    timer += _frameTime;
    if (timer >= kTimeEventSeconds) {
      // Subtracting keeps the overshoot: at 5.02 the timer goes on from 0.02, so the events do not
      // drift. One event at most goes out per frame; after a 12 second frame the timer is at 7 and
      // tinygame_time_5 is sent, and the next frame sends tinygame_time_10.
      timer -= kTimeEventSeconds;
      seconds += static_cast<int>(kTimeEventSeconds);
      generic::Json p = generic::Json::MakeObject();
      p.Set("count", game->OpponentsDisabled());
      TrackEvent("tinygame_time_" + std::to_string(seconds), std::move(p));
    }
    co_yield generic::NextFrame();
  }
}

void TinyClicker::SetupTrack(ITinyGame* t) {
  if (t == nullptr) return;
  t->OnRestart().Add(generic::Handler<int>::Closure(this, [this](int count) {
    generic::Json p = generic::Json::MakeObject();
    p.Set("count", count);
    TrackEvent("tinygame_restart", std::move(p));
  }));
  t->OnOpponentDisable().Add(generic::Handler<int>::Closure(this, [this](int count) {
    generic::Json p = generic::Json::MakeObject();
    p.Set("count", count);
    TrackEvent("tinygame_opponent", std::move(p));
  }));
  // The raw pointer is captured because the handler sits on the game's own event and reads the
  // counts at the moment of the step; the event's argument is ignored.
  t->OnStep().Add(generic::Handler<int>::Closure(this, [this, t](int) {
    generic::Json p = generic::Json::MakeObject();
    p.Set("steps", t->Steps());
    p.Set("restarts", t->RestartCount());
    p.Set("count", t->OpponentsDisabled());
    TrackEvent("tinygame_step", std::move(p));
  }));
}

// Only displays the prize; GetPrizeHero is what grants it. A null canvas, or one of another kind,
// fails the cast and ends the routine at once.
generic::Steps TinyClicker::ShowWonPrize(ITinyCanvas* canvas) {
  auto* overlay = dynamic_cast<TinyAdsCanvas*>(canvas);
  if (overlay == nullptr) co_return;
  auto config = std::find_if(_heroConfigs.begin(), _heroConfigs.end(),
                             [this](const auto& c) { return c && c->Id == _data.PrizeHero; });
  if (config == _heroConfigs.end()) co_return;
  localization::SmallLocalization& texts = localization::SmallLocalization::Shared();
  // When the overlay reports that it showed nothing, the pause is skipped as well.
  if (!overlay->ShowPrize((*config)->Icon, texts.Get((*config)->Name),
                          texts.Get("TINY_LEVEL_SHORT") + " " + std::to_string(_scenarioData.PrizeLevel),
                          texts.Get((*config)->Descr)))
    co_return;
  co_yield generic::Wait::ScaledSeconds(kPrizeSeconds);
}

// The hero is unlocked and the level started before the save, and the canvas fades only after
// that, so the talk plays over the new state. The coins come last, once the talk has ended.
generic::Steps TinyClicker::GetPrizeHero() {
  UnlockHero(_data.PrizeHero, _scenarioData.PrizeLevel);
  if (_scenarioData.GetLevel(_data.CurrentLevel).Autoskip) CompleteLevel();
  StartLevel(true);
  SaveGame();
  if (_canvas) co_yield _canvas->Fade(false, true, 1);
  co_yield ShowTalk(localization::SmallLocalization::Shared().Get("DIDU_VADEROD_DIALOG_PRIZE"),
                    _data.PrizeHero);
  AddCoins(Quad(_scenarioData.PrizeCoins));
}

}  // namespace orvik::onboarding
