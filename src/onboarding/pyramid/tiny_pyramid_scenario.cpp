/*
 * Sets up the Pyramid boards and scripts the pointing hand on them. Initialize finds the game the
 * scenario hangs under, and since AddCharacter places nothing without it, it has to run before
 * Setup. Setup copies the decoration and then places characters from a table, and Routine plays
 * over frames: the clicker's puzzle repeats a hint until a tower is taken, while the tutorial
 * closes input, drags towers itself and then opens input. The routines hold the game, towers and
 * moved nodes through Ref and test them again after a yield, because any of them may be gone by
 * the next frame.
 */
#include "onboarding/pyramid/tiny_pyramid_scenario.h"

#include <algorithm>

#include "engine/device/quality_selector.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "onboarding/pyramid/tiny_pyramid_game.h"
#include "onboarding/tiny/tiny_ads_canvas.h"
#include "platform/animation/animator.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"
#include "ui/scene/monster_animation_controller.h"

namespace orvik::onboarding {

namespace {

// Scaled time, so waits, hand gestures and the camera flight slow down and stop together with the
// game's clock.
float FrameTime() { return generic::RoutineClock().ScaledFrameTime(); }

// The time of a curve's last key serves as the length of the motion it drives; an empty curve has
// length 0.
float LastKey(const platform::Curve& curve) { return curve.Empty() ? 0 : curve.Keys().back().time; }

using Type = TowerCharacterType;

struct Placement {
  int tx, ty;
  TowerCharacterData data;
};

TowerCharacterData Of(Type type, int character, int counter, int variant) {
  return TowerCharacterData::Init(type, character, counter, variant, 0);
}

}  // namespace

// The base.

void TinyPyramidScenario::Describe(platform::Fields<TinyPyramidScenario>& f) {
  f.Optional("Characters", &TinyPyramidScenario::Characters)
      .Optional("Pipeline", &TinyPyramidScenario::Pipeline)
      .Optional("_tower", &TinyPyramidScenario::_tower)
      .Optional("_objs", &TinyPyramidScenario::_objs)
      .Optional("towerCurve0", &TinyPyramidScenario::_towerCurve0)
      .Optional("towerCurve1", &TinyPyramidScenario::_towerCurve1)
      .Optional("towerCurve2", &TinyPyramidScenario::_towerCurve2);
}

void TinyPyramidScenario::Awake() {
  // Curves already in the list win over the three described fields, and a second Awake adds
  // nothing. Empty fields are skipped and the rest close up: with only fields 0 and 2 set, field 2
  // becomes index 1, and the tutorial pairs its drags with curves by index.
  if (_towerCurves.empty())
    for (const platform::Curve* curve : {&_towerCurve0, &_towerCurve1, &_towerCurve2})
      if (!curve->Empty()) _towerCurves.push_back(*curve);
}

void TinyPyramidScenario::Initialize() {
  // Cleared first, so that a scenario moved out from under a game doesn't keep the old one. The
  // search starts at the parent and stops at the nearest game above.
  _t.Reset();
  for (platform::Node* node = OwnerNode().Parent(); node != nullptr && !_t; node = node->Parent())
    _t = node->GetComponent<TinyPyramidGame>();
}

void TinyPyramidScenario::Setup() {
  for (const platform::TemplateRef& obj : _objs)
    if (obj) obj.Instantiate(&OwnerNode());
}

TowerCharacter* TinyPyramidScenario::AddCharacter(int tx, int ty, const TowerCharacterData& data) {
  TinyPyramidGame* game = _t.Get();
  // The tables below use template indices up to 4, so `Characters` needs five entries; a placement
  // with a higher index than the list holds is dropped without a message.
  if (game == nullptr || data.Character < 0 || data.Character >= static_cast<int>(Characters.size()))
    return nullptr;
  return game->AddCharacter(Characters[static_cast<std::size_t>(data.Character)], tx, ty, data);
}

generic::Steps TinyPyramidScenario::Routine() { co_return; }

// Overshoots by up to a frame: with frames of 0.4 s, a wait of 1 s counts 0.4, 0.8, 1.2 and ends
// after three frames.
generic::Steps TinyPyramidScenario::WaitSeconds(float t) {
  float p = 0;
  while (p < t) {
    p += FrameTime();
    co_yield generic::NextFrame();
  }
}

// Counts frames and not time, rounding up: at a target rate of 60, 0.51 s gives 30.6 and so 31
// frames, however long each one lasts.
generic::Steps TinyPyramidScenario::WaitFrameSeconds(float t) {
  const float frames = t * static_cast<float>(engine::QualitySettingsSelector::TargetFrameRate());
  for (int frame = 0; static_cast<float>(frame) < frames; ++frame) co_yield generic::NextFrame();
}

// The clicker's puzzle.

void TinyClickerPyramid::Describe(platform::Fields<TinyClickerPyramid>& f) {
  f.Optional("_tutorialCurve", &TinyClickerPyramid::_tutorialCurve)
      .Optional("_tutorialZCurve", &TinyClickerPyramid::_tutorialZCurve);
}

void TinyClickerPyramid::Setup() {
  TinyPyramidScenario::Setup();
  // Eaten weakest first, the player's 5 runs to 10001; the 9 is taken on a tie and the top's 5000 last.
  const Placement placements[] = {
      {3, 3, Of(Type::Player, 0, 5, 0)},      {2, 4, Of(Type::Opponent, 3, 580, 0)},
      {4, 4, Of(Type::None, 4, 5000, 0)},     {2, 3, Of(Type::Opponent, 2, 4, 0)},
      {1, 4, Of(Type::Opponent, 2, 110, 0)},  {3, 2, Of(Type::Opponent, 2, 9, 0)},
      {3, 4, Of(Type::Opponent, 2, 1440, 2)}, {4, 3, Of(Type::Opponent, 3, 2100, 1)},
      {4, 1, Of(Type::Opponent, 2, 210, 0)},  {1, 3, Of(Type::Opponent, 2, 60, 2)},
      {3, 1, Of(Type::Opponent, 2, 30, 1)},   {2, 2, Of(Type::Opponent, 2, 13, 0)},
      {4, 2, Of(Type::Opponent, 2, 440, 1)},
  };
  // Table order matters beyond looks: GetReachableCharacters lists characters in the order they
  // were placed.
  for (const Placement& p : placements) AddCharacter(p.tx, p.ty, p.data);
}

generic::Steps TinyClickerPyramid::Routine() {
  co_yield WaitSeconds(1);
  TinyPyramidGame* game = _t.Get();
  if (game == nullptr) co_return;
  co_yield TowerPointer(game->GetTower(glm::ivec2(3, 3)), -1);
}

// Shows the hint until any tower is taken. The check runs between gestures, so taking a tower
// other than `tower` lets the current gesture finish first.
generic::Steps TinyClickerPyramid::TowerPointer(generic::Ref<TinyPyramidTower> tower, float h) {
  generic::Ref<TinyPyramidGame> game = _t;
  if (!game || game->Overlay() == nullptr) co_return;
  // A drag begun and ended within one gesture, or during the fade-in, counts as a touch too: the hint
  // goes once the player has taken any tower.
  const int steps = game->Steps();
  co_yield game->Overlay()->TogglePointerRoutine(0, 1, true, 1);
  while (game) {
    if (game->Selected() != nullptr || game->Steps() > steps) {
      game->TogglePointer(false, true);
      co_return;
    }
    co_yield MoveTowerPointer(tower, h, glm::vec3(0), true);
  }
}

generic::Steps TinyClickerPyramid::MoveTowerPointer(generic::Ref<TinyPyramidTower> tower, float h,
                                                    glm::vec3 d, bool breakWhenSelected) {
  generic::Ref<TinyPyramidGame> game = _t;
  if (!game || !tower || game->Overlay() == nullptr) co_return;
  const float end = LastKey(_tutorialCurve);
  // Reads the tower's position afresh each time, so the hand follows a tower that moves. With `h`
  // of -1, a curve value of 0.5 puts the hand half a unit below it.
  auto point = [&](float c) {
    return game->TouchToPointer(tower->OwnerNode().Position() +
                                glm::vec3(0, _tutorialCurve.Evaluate(c) * h, 0) + d);
  };
  auto taken = [&] { return breakWhenSelected && game->Selected() == tower.Get(); };
  float p = 0;
  game->Overlay()->SetPointerZ(0);
  // Down the tower along the curve.
  while (true) {
    if (!OwnerNode().ActiveInHierarchy() || !game || !tower || game->Overlay() == nullptr) co_return;
    game->Overlay()->SetPointerPosition(point(p), 0, 0);
    p += FrameTime();
    if (p > end) break;
    if (taken()) co_return;
    co_yield generic::NextFrame();
  }
  // And back up three times faster, pressing.
  p = 0;
  // Starts at the curve's end, where the first loop stopped, so the hand doesn't jump. A curve of
  // 0.9 s takes 0.9 s down and 0.3 s back.
  while (true) {
    if (!OwnerNode().ActiveInHierarchy() || !game || !tower || game->Overlay() == nullptr) co_return;
    game->Overlay()->SetPointerPosition(point(end - p), 0, 0);
    game->Overlay()->SetPointerZ(_tutorialZCurve.Evaluate(end - p));
    p += 3 * FrameTime();
    if (p > end || taken()) co_return;
    co_yield generic::NextFrame();
  }
}

// The guided tutorial.

void TinyPyramidScenario1::Describe(platform::Fields<TinyPyramidScenario1>& f) {
  f.Optional("_drow", &TinyPyramidScenario1::_drow)
      .Optional("_drowState", &TinyPyramidScenario1::_drowState)
      .Optional("_cameraPositions", &TinyPyramidScenario1::_cameraPositions)
      .Optional("cameraCurve0", &TinyPyramidScenario1::_cameraCurve0);
}

void TinyPyramidScenario1::Awake() {
  TinyPyramidScenario::Awake();
  if (_cameraCurves.empty() && !_cameraCurve0.Empty()) _cameraCurves.push_back(_cameraCurve0);
}

void TinyPyramidScenario1::Setup() {
  TinyPyramidScenario::Setup();
  // Eaten in rising order, the player's 5 runs to 2009 with no tie, and to 4009 with the top's 2000.
  const Placement placements[] = {
      {3, 3, Of(Type::Player, 0, 5, 0)},     {2, 4, Of(Type::Opponent, 2, 4, 0)},
      {2, 3, Of(Type::Opponent, 2, 1, 0)},   {1, 4, Of(Type::Opponent, 2, 10, 0)},
      {3, 2, Of(Type::Opponent, 2, 50, 1)},  {3, 4, Of(Type::Opponent, 2, 9, 0)},
      {4, 3, Of(Type::Opponent, 3, 500, 0)}, {4, 1, Of(Type::Opponent, 2, 99, 2)},
      {1, 3, Of(Type::Opponent, 2, 28, 0)},  {3, 1, Of(Type::Opponent, 2, 51, 1)},
      {2, 2, Of(Type::Opponent, 2, 252, 2)}, {4, 2, Of(Type::Opponent, 3, 1000, 1)},
  };
  for (const Placement& p : placements) AddCharacter(p.tx, p.ty, p.data);
  if (_drow) {
    // Counter 0 keeps the showcase figure out of GetReachableCharacters, so the player's character
    // has no fight to walk to there. Otherwise the top holds 2000, which 2009 just beats.
    _topCharacter = AddCharacter(4, 4, Of(Type::None, 4, 0, 0));
    if (TowerCharacter* top = _topCharacter.Get(); top != nullptr && !_drowState.empty())
      if (ui::scene::MonsterAnimationController* model = top->Controller())
        if (platform::Animator* animator = model->Animator()) animator->Play(_drowState);
  } else {
    _topCharacter = AddCharacter(4, 4, Of(Type::Opponent, 1, 2000, 0));
  }
  TinyPyramidGame* game = _t.Get();
  platform::Camera* camera = game != nullptr ? game->Camera() : nullptr;
  if (camera == nullptr) return;
  // Saved before the camera is moved to its showcase start, because Routine flies it back to this
  // position.
  _initCameraPosition = camera->OwnerNode().Position();
  if (_drow && !_cameraPositions.empty()) camera->OwnerNode().SetPosition(_cameraPositions[0]);
}

generic::Steps TinyPyramidScenario1::Routine() {
  generic::Ref<TinyPyramidGame> game = _t;
  if (!game) co_return;
  if (_drow) game->Restarting = true;
  game->TouchEnabled = false;
  game->TogglePointer(true, true);
  co_yield PointerToCorner(true);
  co_yield WaitSeconds(1);
  if (_drow && game && game->Camera() != nullptr && !_cameraCurves.empty()) {
    // The board stands still for the flight's first second.
    co_yield Move(&game->Camera()->OwnerNode(), _initCameraPosition, _cameraCurves[0], [game](float p) {
      if (game && p >= 1) game->Restarting = false;
    });
  }
  // Three drags shown and made: the player's tower, then twice the one beside it.
  const glm::ivec2 cells[] = {{3, 3}, {2, 3}, {2, 3}};
  // Fewer curves mean fewer drags; with none, the script goes straight on to opening input.
  for (std::size_t i = 0; i < 3 && i < _towerCurves.size(); ++i) {
    if (!game) co_return;
    generic::Ref<TinyPyramidTower> tower = game->GetTower(cells[i]);
    // The tower at (2, 3) can't be dragged until it has finished appearing. The third drag reuses
    // the same tower and needs no such wait.
    if (i == 1)
      while (tower && tower->Appearing) co_yield generic::NextFrame();
    if (!game) co_return;
    co_yield game->PointerToTower(tower, 1);
    if (!game) co_return;
    co_yield game->TouchTower(tower, _towerCurves[i]);
    co_yield PointerToCorner(false);
    if (i == 0) co_yield generic::Wait::Counts(2);
    co_yield WaitPlayer(1);
  }
  if (!game) co_return;
  game->TogglePointer(false, true);
  // Opened last, so that the player can't take a tower while the script is dragging one.
  game->TouchEnabled = true;
}

// An empty curve leaves the object where it is and doesn't call `action`. Otherwise `action` gets
// the time after the frame's step, slightly ahead of the position just set.
generic::Steps TinyPyramidScenario1::Move(generic::Ref<platform::Node> object, glm::vec3 target,
                                          platform::Curve curve, std::function<void(float)> action) {
  if (curve.Empty() || !object) co_return;
  const float end = LastKey(curve);
  const glm::vec3 start = object->Position();
  float p = 0;
  while (p <= end) {
    if (!object) co_return;
    // Clamped so that a curve that swings past 0 or 1 can't carry the object beyond its start or
    // target.
    float b = std::clamp(curve.Evaluate(p), 0.0F, 1.0F);
    object->SetPosition(start + (target - start) * b);
    p += FrameTime();
    if (action) action(p);
    co_yield generic::NextFrame();
  }
  // The last frame rarely falls exactly on the curve's end, and the curve may end below 1, so the
  // target is set outright.
  if (object) object->SetPosition(target);
}

generic::Steps TinyPyramidScenario1::PointerToCorner(bool instant) {
  TinyPyramidGame* game = _t.Get();
  TinyAdsCanvas* overlay = game != nullptr ? game->Overlay() : nullptr;
  if (overlay == nullptr) co_return;
  const glm::vec3 corner(0.79F, 0.25F, 0);
  const glm::vec3 rotation(0, 0, 300);
  if (instant) {
    overlay->MovePointerRelative(corner);
    overlay->RotatePointer(rotation);
    co_return;
  }
  // Moving and turning run side by side, and the routine goes on once both are done.
  co_yield generic::Wait::All(overlay->MovePointerRelativeRoutine(corner, 0.0095F, 0.005F),
                              overlay->RotatePointerRoutine(rotation, 0.5F, 0.05F));
}

generic::Steps TinyPyramidScenario1::WaitPlayer(int waitIdle) {
  generic::Ref<TinyPyramidGame> game = _t;
  int n = 0;
  while (true) {
    co_yield generic::NextFrame();
    if (!game) co_return;
    TowerCharacter* player = game->Player();
    bool idle = !game->Restarting && player != nullptr && player->State() == TowerCharacterState::Idle;
    // One busy frame starts the count again. With `waitIdle` 1, the frames idle, walking, idle,
    // idle give 1, 0, 1, 2 and the wait ends on the fourth, so a short pause between two fights
    // isn't taken for the end.
    n = idle ? n + 1 : 0;
    if (n > waitIdle) co_return;
  }
}

}  // namespace orvik::onboarding
