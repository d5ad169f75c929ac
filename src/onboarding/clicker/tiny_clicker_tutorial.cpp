/*
 * Runs the guidance script of the miniature clicker as nested coroutines and places its pointer
 * with layout spacers. Upd picks a step from the scenario and the player's progress; the step
 * shows the pointer, polls canvas or run data once a frame until the player has acted, and returns
 * so that Upd can choose again. Pointing at a layout rectangle only stores it, and UpdatePosition
 * places it each frame, while pointing at a scene position writes the spacers at once. Initialize
 * has to run before UpdatePosition can place anything, and Upd sets the canvas and run data that
 * the private steps dereference.
 */
#include "onboarding/clicker/tiny_clicker_tutorial.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/orientation/orientation.h"
#include "engine/rendering/game_camera.h"
#include "generic/debug/errors.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "onboarding/clicker/tiny_clicker_canvas.h"
#include "onboarding/clicker/tiny_clicker_obstacle.h"
#include "onboarding/tiny/tiny_popups.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"

namespace orvik::onboarding {

namespace {

float FrameTime() { return generic::RoutineClock().ScaledFrameTime(); }

// Being noreturn lets the functions below that return Steps have no return statement. They contain
// no co_yield either, so they are plain functions and throw at the call itself, not when the
// result is first resumed.
[[noreturn]] void Unsupported() {
  throw generic::NotImplementedError("[TinyClickerTutorial] The pointer does not move along paths");
}

}  // namespace

void TinyClickerTutorial::TogglePointer(bool value) {
  if (auto* root = _pointerRoot.Get()) root->SetActive(value);
}

// The timings passed in are ignored; the fade keeps the fixed speed of ShowPointerRoutine.
generic::Steps TinyClickerTutorial::TogglePointerRoutine(float, float, bool value, float) {
  if (value) co_yield ShowPointerRoutine(true, true, nullptr);
}

generic::Steps TinyClickerTutorial::MovePointerRoutine(glm::vec3, float, float) { Unsupported(); }
generic::Steps TinyClickerTutorial::MovePointerRoutine(std::function<glm::vec3()>, float, float) {
  Unsupported();
}
generic::Steps TinyClickerTutorial::RotatePointerRoutine(glm::vec3, float, float) { Unsupported(); }
generic::Steps TinyClickerTutorial::MovePointerRelativeRoutine(glm::vec3, float, float) { Unsupported(); }
void TinyClickerTutorial::MovePointerRelative(glm::vec3) { Unsupported(); }
void TinyClickerTutorial::RotatePointer(glm::vec3, float, float) { Unsupported(); }
void TinyClickerTutorial::RotatePointer(glm::vec3) { Unsupported(); }
void TinyClickerTutorial::SetPointerZ(float) { Unsupported(); }

// Caches the root's rectangle, without which UpdatePosition stops before placing, and the root's
// own canvas if it has one, which decides how UpdatePosition hides the drawing.
void TinyClickerTutorial::Initialize() {
  if (auto* root = _pointerRoot.Get()) {
    _root = &platform::RectTransform::Of(*root);
    _pointerCanvas = root->GetComponent<platform::Canvas>();
  }
  HidePointer();
}

void TinyClickerTutorial::HidePointer() { TogglePointer(false); }

// Only switches the pointer on where its spacers already stand, so the script sets a position
// first.
void TinyClickerTutorial::ShowPointer(bool showSpot, bool block) {
  TogglePointer(true);
  if (auto* group = _pointerCanvasGroup.Get()) group->SetBlocksRaycasts(block);
  if (auto* spot = _spot.Get()) spot->SetActive(showSpot);
}

// Fades the pointer in and leaves it shown when done; hiding it is up to the caller. A true result
// from exit cuts the fade short, and an empty exit lets it run to the end.
generic::Steps TinyClickerTutorial::ShowPointerRoutine(bool showSpot, bool block,
                                                       std::function<bool()> exit) {
  platform::CanvasGroup* group = _pointerCanvasGroup.Get();
  // Alpha drops to 0 before the root is activated, so the pointer does not appear at full strength
  // for a frame.
  if (group) group->SetAlpha(0);
  ShowPointer(showSpot, block);
  float alpha = 0;
  while (alpha < 1 && (!exit || !exit())) {
    // Four units a second make a quarter-second fade. With frames of 0.1 s alpha goes 0.4, 0.8,
    // 1.2, and the last is clamped to 1.
    alpha += FrameTime() * 4;
    if (auto* g = _pointerCanvasGroup.Get()) g->SetAlpha(std::min(alpha, 1.0F));
    co_yield generic::NextFrame();
  }
  // Needed after an early exit, which would otherwise leave the pointer half transparent.
  if (auto* g = _pointerCanvasGroup.Get()) g->SetAlpha(1);
}

// Sets the size now but not the place: the rectangle is measured again in each UpdatePosition, so
// the pointer keeps up when the layout moves. The offsets are in the root's layout units.
void TinyClickerTutorial::SetPointerPosition(const Rect& t, float offX, float offY) {
  if (auto* area = _pointerRect.Get()) {
    area->preferredWidth = t.Width();
    area->preferredHeight = t.Height();
    area->SetDirty();
  }
  _currentPointer = t;
  _following = true;
  _offX = offX;
  _offY = offY;
}

void TinyClickerTutorial::UpdatePosition(bool visible) {
  // A hidden pointer keeps its place in the script; only its drawing goes, with a canvas of its own or,
  // without one, with the parts under its root.
  if (auto* canvas = _pointerCanvas.Get()) {
    canvas->SetEnabled(visible);
  } else if (platform::Node* root = _pointerRoot.Get()) {
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
      if (root->Child(i).ActiveSelf() != visible) root->Child(i).SetActive(visible);
  }
  // Recorded apart from the root's active state, which stays as the script set it. PointerShown
  // can therefore be true while PointerDrawn is false.
  _drawn = visible;
  if (!visible || !_following || !_pointerRoot.Get() || !_pointerRoot->ActiveSelf()) return;
  platform::RectTransform* root = _root.Get();
  platform::LayoutElement* left = _pointerLeft.Get();
  platform::LayoutElement* top = _pointerTop.Get();
  platform::LayoutElement* area = _pointerRect.Get();
  if (!root || !left || !top || !area) return;
  auto rootCorners = Rect(root).GetWorldCorners();
  auto target = _currentPointer.GetWorldCorners();
  // Corners 0 and 2 are opposite ones, the lower left and the upper right, so their midpoint is
  // the centre of the rectangle.
  glm::vec3 b = rootCorners[0];
  glm::vec3 u = rootCorners[2];
  glm::vec3 c = (target[0] + target[2]) * 0.5F;
  glm::vec2 size = root->Size();
  // A root of no size has nothing to place the pointer in this frame.
  if (size.x <= 0 || size.y <= 0 || u.x == b.x || u.y == b.y) return;
  // A layout element may hold a negative preferred size to mean unset; that counts as 0 here.
  float w = std::max(area->preferredWidth, 0.0F);
  float h = std::max(area->preferredHeight, 0.0F);
  // Turns the target's share of the root's world width into layout units, then steps back half the
  // pointer's width. With a root from 0 to 10 in the world and 1000 units wide, a centre at 4 and
  // a width of 100 give 400 - 50 = 350.
  left->preferredWidth = (c.x - b.x) / (u.x - b.x) * size.x - w / 2 + _offX;
  // World y grows upward but this spacer is measured from the top, hence the subtraction. A root
  // 500 high, a centre three quarters up and a height of 100 give 500 - 375 - 50 = 75. A positive
  // offset moves the pointer down.
  top->preferredHeight = size.y - (c.y - b.y) / (u.y - b.y) * size.y - h / 2 + _offY;
  left->SetDirty();
  top->SetDirty();
}

void TinyClickerTutorial::SetPointerPosition(glm::vec3 value, float w, float h) {
  // Following has to stop here, or the next UpdatePosition would overwrite the spacers set below.
  _following = false;
  _currentPointer = Rect();
  engine::IGameCamera* gameCamera = _canvas ? _canvas->Camera() : nullptr;
  platform::Camera* camera = gameCamera ? gameCamera->Camera() : nullptr;
  glm::vec3 screen = camera ? camera->WorldToScreenPoint(value) : glm::vec3(0);
  auto sw = static_cast<float>(engine::BaseGameCamera::ScreenWidth());
  auto sh = static_cast<float>(engine::BaseGameCamera::ScreenHeight());
  glm::vec2 canvasSize = _canvas ? _canvas->CanvasRect().Size() : glm::vec2(0);
  // A pointer without an area lets taps through to what lies beneath it. ShowPointer can turn
  // blocking on again, so the order of the two calls matters.
  if (w <= 0 || h <= 0) {
    if (auto* group = _pointerCanvasGroup.Get()) group->SetBlocksRaycasts(false);
  }
  // Both screen sizes are divisors below.
  if (sw <= 0 || sh <= 0) return;
  if (auto* top = _pointerTop.Get()) {
    // Screen y counts from the bottom, the spacer from the top. On a screen 1000 high with a
    // canvas of 500, y = 750 and h = 100 give 250 / 1000 * 500 - 50 = 75.
    top->preferredHeight = (sh - screen.y) / sh * canvasSize.y - h / 2;
    top->SetDirty();
  }
  if (auto* left = _pointerLeft.Get()) {
    left->preferredWidth = screen.x / sw * canvasSize.x - w / 2;
    left->SetDirty();
  }
  if (auto* area = _pointerRect.Get()) {
    area->preferredWidth = w;
    area->preferredHeight = h;
    area->SetDirty();
  }
}

bool TinyClickerTutorial::PointerDrawn() const { return PointerShown() && _drawn; }
bool TinyClickerTutorial::PointerShown() const { return _pointerRoot.Get() && _pointerRoot->ActiveSelf(); }
float TinyClickerTutorial::PointerAlpha() const {
  return _pointerCanvasGroup.Get() ? _pointerCanvasGroup->Alpha() : 1.0F;
}
bool TinyClickerTutorial::Blocking() const {
  return _pointerCanvasGroup.Get() && _pointerCanvasGroup->BlocksRaycasts();
}
bool TinyClickerTutorial::SpotShown() const { return _spot.Get() && _spot->ActiveSelf(); }

// The canvas and the run data are kept as plain pointers and must not be null; both have to
// outlive the script.
generic::Steps TinyClickerTutorial::Upd(TinyClickerScenario scenario, ITinyClickerCanvas* canvas,
                                        TinyClickerGameData* data, GetObstacleFunc getCurrentObstacle) {
  _canvas = canvas;
  _data = data;
  _getCurrentObstacle = std::move(getCurrentObstacle);
  _canvas->ToggleHeroButton(false);
  using S = TinyClickerScenario;
  while (true) {
    // Yielding first keeps the loop from spinning inside one frame when a step returns at once or,
    // as for Quick, there is no step.
    co_yield generic::NextFrame();
    switch (scenario) {
      case S::Clicker:
      case S::ClickerAndTower:
      case S::ClickerAndPyramid:
      case S::WebClicker:
        co_yield UpdateClickerTutorial();
        break;
      case S::TowerAndClicker:
      case S::PyramidAndClicker:
        if (_data->TotalObstacles <= 0)
          co_yield ShowTapObstacle([this] { return _data->CurrentLevel > 0; });
        else
          co_yield HeroTutorial(true);
        break;
      case S::CameraClicker:
        co_yield UpdateCameraTutorial();
        break;
      case S::Tower:
      case S::Pyramid:
        co_yield generic::Wait::ScaledSeconds(1.0F);
        co_yield ShowTapObstacle(nullptr);
        break;
      default:
        break;
    }
  }
}

// Plays one step for the current obstacle count and returns; the next pass of Upd reads the count
// again. A run restored at count 4 therefore starts at that step, not at the first.
generic::Steps TinyClickerTutorial::UpdateClickerTutorial() {
  switch (_data->TotalObstacles) {
    case 0:
      co_yield generic::Wait::ScaledSeconds(1.0F);
      co_yield ShowTapObstacle(nullptr);
      co_yield WaitNextObstacle();
      break;
    case 1:
    case 2:
      co_yield ShowTapObstacle(nullptr);
      co_yield WaitNextObstacle();
      break;
    case 3:
      co_yield WaitAndTapObstacle();
      co_yield WaitNextObstacle();
      break;
    case 4:
      // From count 3 to 5 the hand is a reminder only: it appears when the player has left the
      // obstacle standing for five seconds.
      co_yield WaitAndTapObstacle();
      co_yield generic::Wait::ScaledSeconds(3.0F);
      break;
    case 5:
      co_yield WaitAndTapObstacle();
      break;
    default:
      co_yield HeroTutorial(true);
      break;
  }
}

generic::Steps TinyClickerTutorial::UpdateCameraTutorial() {
  engine::IGameCamera* camera = _canvas->Camera();
  int obstacles = _data->TotalObstacles;
  if (obstacles >= 0 && obstacles <= 3) {
    co_yield UpdateClickerTutorial();
    co_return;
  }
  if (obstacles == 4) {
    if (camera) camera->SetControlled(true);
    // Read before the wait, because the player may pass the level while the hint is still running.
    int level = _data->CurrentLevel;
    co_yield WaitAndTapObstacle();
    while (_data->CurrentLevel <= level) co_yield generic::NextFrame();
    co_return;
  }
  if (obstacles == 5) {
    co_yield WaitAndTapObstacle();
    co_return;
  }
  // Taken before the hero step so that the scroll further down is measured from where the camera
  // stood then.
  glm::vec3 start = camera ? camera->Root().Position() : glm::vec3(0);
  co_yield HeroTutorial(false);
  _paused = true;
  co_yield generic::Wait::ScaledSeconds(3.0F);
  if (_canvas->IsPortrait()) co_yield TapHideHeroPanel();
  co_yield TapHideLeftPanel();
  while (!_canvas->SceneViewVisible()) co_yield generic::NextFrame();
  // The script waits for a monster to point at when none stands there yet.
  while (!Current()) co_yield generic::NextFrame();
  // Not null: the loop above ends only on a current obstacle, and nothing yields in between. The
  // shared pointer keeps it alive through the scroll and the tap.
  std::shared_ptr<ITinyClickerObstacle> p = Current();
  // Goes half way to the monster: from 0 to one at 10 the camera stops at 5, which takes one
  // second at speed 5.
  if (camera) co_yield ScrollObj(&camera->Root(), start + (p->Pos() - start) * 0.5F, 5.0F);
  co_yield WaitObstacleTap(p, 0, 0);
  _paused = false;
  co_yield generic::Wait::ScaledSeconds(1.2F);
  // Undoes the SetControlled(true) of the fourth obstacle's step. The waits that follow hold this
  // routine open while its node is active, so Upd does not start the scroll over.
  if (camera) camera->SetControlled(false);
  while (p && p->IsActive() && Current() == p) co_yield generic::NextFrame();
  while (OwnerNode().ActiveInHierarchy()) co_yield generic::NextFrame();
}

generic::Steps TinyClickerTutorial::ShowTapObstacle(std::function<bool()> exit) {
  // The offset of 155 puts the hand below the centre of the tap area.
  SetPointerPosition(_canvas->TapButtonPos(), 0, 155);
  co_yield ShowPointerRoutine(false, true, exit);
  std::shared_ptr<ITinyClickerObstacle> obstacle = Current();
  if (!obstacle) co_return;
  while (obstacle->IsActive() && (!exit || !exit())) co_yield generic::NextFrame();
  HidePointer();
}

generic::Steps TinyClickerTutorial::WaitNextObstacle() {
  while (!Current() || !Current()->IsActive()) co_yield generic::NextFrame();
}

generic::Steps TinyClickerTutorial::WaitObstacleTap(std::shared_ptr<ITinyClickerObstacle> t, float w,
                                                    float h) {
  SetPointerPosition(t->Pos(), w, h);
  co_yield ShowPointerRoutine(false, true, nullptr);
  // Taken after the fade, so a hit that lands during it does not count as the awaited tap.
  Quad h0 = t->Hp();
  while (true) {
    // Any loss of health is enough; the obstacle need not be destroyed.
    if (t->Hp() < h0) {
      HidePointer();
      co_return;
    }
    bool visible = _canvas->SceneViewVisible();
    TogglePointer(visible);
    // Repeated each visible frame because the monster or the camera may move. With w and h of 0 it
    // also turns off the blocking that ShowPointerRoutine turned on.
    if (visible) SetPointerPosition(t->Pos(), w, h);
    co_yield generic::NextFrame();
  }
}

generic::Steps TinyClickerTutorial::WaitAndTapObstacle() {
  std::shared_ptr<ITinyClickerObstacle> o = Current();
  float elapsed = FrameTime();
  co_yield generic::NextFrame();
  while (true) {
    if (elapsed >= 5.0F) {
      // The hint belongs to the obstacle seen at the start, so it ends as soon as that one is
      // gone, inactive or replaced.
      co_yield ShowTapObstacle([this, o] { return !o || !o->IsActive() || Current() != o; });
      co_return;
    }
    if (!o || !o->IsActive() || Current() != o) co_return;
    elapsed += FrameTime();
    co_yield generic::NextFrame();
  }
}

// One condition serves three times: it skips the step when false at the start, cuts the fade
// short, and ends the wait. The rectangle is fetched once and then followed.
generic::Steps TinyClickerTutorial::TapButtonRoutine(std::function<bool()> show, std::function<Rect()> pos) {
  if (!show()) co_return;
  SetPointerPosition(pos(), 0, 0);
  co_yield ShowPointerRoutine(true, true, [show] { return !show(); });
  while (show()) co_yield generic::NextFrame();
  HidePointer();
}

generic::Steps TinyClickerTutorial::TapHideLeftPanel() {
  co_yield TapButtonRoutine([this] { return _canvas->LeftPanelVisible(); },
                            [this] { return _canvas->GetHideLeftPanelButton(); });
}

generic::Steps TinyClickerTutorial::TapHideHeroPanel() {
  co_yield TapButtonRoutine([this] { return _canvas->HeroPanelVisible(); },
                            [this] { return _canvas->GetHideHeroPanelButton(); });
}

generic::Steps TinyClickerTutorial::TapShowHeroes() {
  if (_canvas->LeftPanelVisible()) co_return;
  SetPointerPosition(_canvas->GetHeroButton(0), 0, 0);
  co_yield ShowPointerRoutine(true, true, nullptr);
  while (true) {
    if (_canvas->LeftPanelVisible()) {
      _canvas->ToggleHeroButton(false);
      HidePointer();
      co_return;
    }
    co_yield generic::NextFrame();
  }
}

// The hero must be in the roster, since the lookup is dereferenced unchecked; BuyHeroTutorial
// makes sure of it. The comparison relies on the order of TinyHeroState, where Upgradable comes
// after Owned and so ends the wait too.
generic::Steps TinyClickerTutorial::TapGetHero(int configId) {
  SetPointerPosition(_canvas->GetHeroButton(configId), 0, 0);
  co_yield ShowPointerRoutine(true, true, nullptr);
  while (_data->GetHero(configId)->State < TinyHeroState::Owned) co_yield generic::NextFrame();
  _canvas->ToggleHeroButton(true);
  HidePointer();
}

generic::Steps TinyClickerTutorial::TapUpgradeHero(int configId, int level) {
  SetPointerPosition(_canvas->GetHeroButton(configId), 0, 0);
  co_yield ShowPointerRoutine(true, true, nullptr);
  while (_data->GetHero(configId)->Level < level) co_yield generic::NextFrame();
  _canvas->ToggleHeroButton(true);
  HidePointer();
}

generic::Steps TinyClickerTutorial::HeroTutorial(bool upg) {
  if (!_canvas->HeroButtonAvailable()) _canvas->ToggleHeroButton(true);
  _canvas->ToggleWorldButton(true);
  co_yield BuyHeroTutorial(_data->TutorialHero);
  _canvas->ToggleWorldButtonHint(true);
  if (upg)
    co_yield UpgradeHeroTutorial(_data->PrizeHero, 7);
  else
    HidePointer();
}

generic::Steps TinyClickerTutorial::BuyHeroTutorial(int configId) {
  // Safe to hold across yields while the roster grows, because the roster owns heroes through
  // unique_ptr and they do not move with the vector.
  TinyClickerHero* h = _data->GetHero(configId);
  // A hero that is not in the roster cannot be taught.
  if (!h || h->State == TinyHeroState::Owned || h->State == TinyHeroState::Upgradable) co_return;
  while (OwnerNode().ActiveInHierarchy()) {
    co_yield generic::NextFrame();
    if (_data->Coins >= h->Price) break;
  }
  // Paused spans the time from the panel hint to the purchase. It and the scroll setting must both
  // be restored below, or they would outlast the step.
  _paused = true;
  co_yield TapShowHeroes();
  _canvas->ToggleHeroesScroll(false, true);
  co_yield TapGetHero(configId);
  _paused = false;
  _canvas->ToggleHeroesScroll(true, false);
}

generic::Steps TinyClickerTutorial::UpgradeHeroTutorial(int configId, int level) {
  TinyClickerHero* h = _data->GetHero(configId);
  while (!h || h->State < TinyHeroState::Owned) co_yield generic::NextFrame();
  while (_canvas->TalkPopup() && _canvas->TalkPopup()->Visible()) co_yield generic::NextFrame();
  while (_data->Coins < h->Price) co_yield generic::NextFrame();
  // Set only after the waits for the hero, the talk popup and the coins, so the player can go on
  // earning meanwhile.
  _paused = true;
  co_yield TapShowHeroes();
  _canvas->ToggleHeroesScroll(false, true);
  co_yield TapUpgradeHero(configId, level);
  _paused = false;
  _canvas->ToggleHeroesScroll(true, false);
}

generic::Steps TinyClickerTutorial::ScrollObj(platform::Node* root, glm::vec3 tar, float spd) {
  while (true) {
    float step = spd * FrameTime();
    glm::vec3 pos = root->Position();
    glm::vec3 delta = tar - pos;
    float distance = glm::length(delta);
    // Snapping within one step prevents overshooting and also keeps a distance of 0 away from the
    // division. At speed 5 and a frame of 0.1 s the step is 0.5, so a distance of 2 shrinks to
    // 1.5.
    root->SetPosition(distance <= step ? tar : pos + delta / distance * step);
    if (glm::length(tar - root->Position()) < step) {
      root->SetPosition(tar);
      co_return;
    }
    co_yield generic::NextFrame();
  }
}

void TinyClickerTutorial::Describe(platform::Fields<TinyClickerTutorial>& f) {
  // The spot and the canvas group may be missing: the pointer then has no spot, reports alpha 1
  // and does not count as blocking.
  f.Required("_pointerRoot", &TinyClickerTutorial::_pointerRoot)
      .Required("_pointerLeft", &TinyClickerTutorial::_pointerLeft)
      .Required("_pointerTop", &TinyClickerTutorial::_pointerTop)
      .Required("_pointerRect", &TinyClickerTutorial::_pointerRect)
      .Optional("_spot", &TinyClickerTutorial::_spot)
      .Optional("_pointerCanvasGroup", &TinyClickerTutorial::_pointerCanvasGroup);
}

}  // namespace orvik::onboarding
