// What the mind game does to be seen and heard, and to hear the player.
#include <algorithm>
#include <cmath>
#include <exception>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/characters/character_animation.h"
#include "engine/extensions/color_extensions.h"
#include "engine/fx/prefab_fx.h"
#include "engine/input/keyboard_input.h"
#include "engine/orientation/screen.h"
#include "framework/core/logger.h"
#include "generic/random/random.h"
#include "generic/routines/routine_clock.h"
#include "onboarding/mind/mindgame.h"
#include "platform/audio/audio_clip.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/render/material.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/world/camera.h"
#include "platform/world/kept_state.h"
#include "platform/world/particle_system.h"
#include "platform/world/physics.h"
#include "platform/world/render_environment.h"
#include "platform/world/skinned_mesh.h"
#include "platform/world/world_renderable.h"
#include "ui/sound/sound_controller_interface.h"

namespace orvik::onboarding {

namespace {

// Scaled time of the routine clock, which the coroutines below step by; Process works from the
// frame's own delta instead.
float FrameTime() { return generic::RoutineClock().ScaledFrameTime(); }

float Rnd() { return engine::character_utils::Rnd(); }

// Draws points in a cube and keeps the first that lies inside the unit ball, so directions do not
// bunch toward the cube's corners. The lower limit keeps the division away from a zero length, and
// after eight misses the answer is straight up.
glm::vec3 RandomUnit() {
  for (int i = 0; i < 8; ++i) {
    glm::vec3 v(Rnd() * 2 - 1, Rnd() * 2 - 1, Rnd() * 2 - 1);
    float length = glm::length(v);
    if (length > 1e-3F && length <= 1) return v / length;
  }
  return {0, 1, 0};
}

// Moves at most `most` units along the line and returns `to` itself once it is within reach, so
// the value never overshoots. From (0, 0) to (3, 4) with `most` 1 the result is (0.6, 0.8).
glm::vec2 Toward(glm::vec2 from, glm::vec2 to, float most) {
  glm::vec2 delta = to - from;
  float distance = glm::length(delta);
  if (distance <= most || distance == 0) return to;
  return from + delta / distance * most;
}

// Treats the four channels as one distance, so they all arrive together. A change of 1 in alpha
// alone, with `most` 0.19, takes six calls.
platform::Color Toward(platform::Color from, platform::Color to, float most) {
  glm::vec4 a(from.r, from.g, from.b, from.a);
  glm::vec4 b(to.r, to.g, to.b, to.a);
  glm::vec4 delta = b - a;
  float distance = glm::length(delta);
  glm::vec4 c = distance <= most || distance == 0 ? b : a + delta / distance * most;
  return {c.x, c.y, c.z, c.w};
}

// Half to even, as the counters round.
long RoundEven(float value) { return std::lrint(value); }

// Called every frame by the counters; comparing first means the label is touched only when the
// text differs.
void SetText(platform::Label* label, const std::string& text) {
  if (label && label->Text() != text) label->SetText(text);
}

// Compares the node's own switch, not whether its parents are on, so a node under a hidden parent
// still gets the right setting.
void SetActive(platform::Node* node, bool value) {
  if (node && node->ActiveSelf() != value) node->SetActive(value);
}

void SetFill(platform::CanvasImage* image, float value) {
  if (image && image->FillAmount() != value) image->SetFillAmount(value);
}

// The shading properties the blink and the dissolve drive, given to renderers that lack them.
void Prepare(platform::Material& material, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) {
    if (key.empty()) continue;
    int id = platform::Material::PropertyId(key);
    // Only a missing property is set to zero; one the material already has keeps its value.
    if (!material.Has(id)) material.Set(id, 0.0F);
  }
}

// The corners of the renderers' boxes in world space.
std::vector<glm::vec3> BoundsCorners(const engine::character_utils::Renderers& renderers) {
  std::vector<glm::vec3> corners;
  for (const auto& root : renderers) {
    const platform::WorldRenderable* renderer = root.Get();
    if (!renderer) continue;
    std::optional<platform::Bounds> bounds = renderer->WorldBounds();
    if (!bounds) continue;
    // The three low bits of i choose the side on x, y and z: i = 5 is binary 101 and gives +x, -y,
    // +z.
    for (int i = 0; i < 8; ++i)
      corners.push_back(bounds->center +
                        bounds->extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
  }
  return corners;
}

}  // namespace

// The frame.

void Mindgame::Update(const platform::FrameTime& time) {
  // Both copies of the time are stored before anything runs, because Process uses one and the
  // blink and dissolve routines hold a pointer to the other.
  _frameTime = static_cast<float>(time.delta);
  _frame = time;
  if (_completed) return;
  // Touches, physics and counters wait for initialization, while the routines and the screen
  // layout run without it.
  if (_initialized) Process(_frameTime);
  _routines.MoveNext();
  UpdView();
}

void Mindgame::Process(float frameTime) {
  // The physics world runs at a share of real time: with _physics at 0.5 a frame of 0.02 s
  // simulates 0.01 s, and at zero the bodies stand still. SpawnCoins ramps this value up.
  float step = frameTime * _physics;
  if (step > 0) platform::physics::Simulate(OwnerNode().OwnerWorld(), step);
  ProcessTutorial();
  // Turns 100 degrees a second, a full turn in 3.6 s.
  if (platform::Node* rotation = _rotation.Get()) rotation->SetLocalEulerAngles({0, 0, _r});
  _r += frameTime * 100;

  if (platform::Camera* camera = _camera.Get()) {
    glm::vec2 screen = engine::mouse_touch_input::MousePosition();
    platform::Rect pixels = camera->PixelRect();
    if (screen.x < 0 || screen.y < 0 || screen.x > pixels.width || screen.y > pixels.height)
      screen = glm::vec2(0);
    // A pointer outside the camera's picture has been moved to the corner (0, 0) by now, so the
    // ray always starts from a point within it.
    platform::Ray ray = camera->ScreenPointToRay(screen);
    // The shift turns the layer's index into a mask, so the ray meets colliders of the cards'
    // layer alone, up to 19 units away.
    if (auto hit = platform::physics::Raycast(OwnerNode().OwnerWorld(), ray, 19, 1U << CardsLayer)) {
      TouchPosition = hit->point;
      ProcessTouch(hit->point, -ray.direction, hit->collider);
    }
  }

  // The share of the remaining gap that each shown value closes this frame: 0.2 for a frame of
  // 0.02 s, so a counter going from 0 to 10 passes 2, then 3.6. The clamp makes a frame longer
  // than 0.1 s land on the target instead of beyond it.
  float k = std::clamp(frameTime * 10, 0.0F, 1.0F);
  _visBooks += (static_cast<float>(_data.Books) - _visBooks) * k;
  SetText(_booksText.Get(), " " + std::to_string(RoundEven(_visBooks)));
  SetText(_coinsText.Get(), std::to_string(RoundEven(_visCoins)) + " ");
  _visCoins += (static_cast<float>(_data.Coins) - _visCoins) * k;

  MindgameOpponent* opponent = _set ? _set->Opponent() : nullptr;
  // Without an opponent the bars below are left exactly as they last were, visibility included.
  if (!opponent) return;
  SetText(_opponentHpText.Get(), std::to_string(opponent->Hp()));
  SetText(_opponentArmorText.Get(),
          opponent->ArmorLimit() < 1 ? std::string() : std::to_string(opponent->Armor()));
  // The limit divides below, so it must be above zero. Both numbers become floats first: 1 of 3
  // hit points fills a third of the bar, where integers would give nothing.
  if (opponent->HpLimit() > 0) {
    float target = static_cast<float>(opponent->Hp()) / static_cast<float>(opponent->HpLimit());
    _visOpponentHp += (target - _visOpponentHp) * k;
    SetFill(_opponentHpValue.Get(), _visOpponentHp);
  }
  if (platform::Label* armor = _opponentArmorText.Get())
    SetActive(&armor->OwnerNode(), opponent->Armor() > 0);
  // An opponent that wears no armour shows no armour bar.
  if (platform::CanvasImage* bar = _opponentArmorValue.Get())
    if (platform::Node* back = bar->OwnerNode().Parent()) SetActive(back, opponent->ArmorLimit() > 0);
  if (opponent->ArmorLimit() > 0) {
    float target = static_cast<float>(opponent->Armor()) / static_cast<float>(opponent->ArmorLimit());
    _visOpponentArmor += (target - _visOpponentArmor) * k;
    SetFill(_opponentArmorValue.Get(), _visOpponentArmor);
  }
  SetActive(_opponentRoot.Get(), opponent->Hp() > 0);
}

void Mindgame::ProcessTouch(glm::vec3 point, glm::vec3, platform::BoxCollider* t) {
  bool pressed = engine::mouse_touch_input::IsPressed();
  if (!t) return;
  // A tap counts on release: the button is up now but was down at the previous call. The press
  // effect comes before the card is tested, so a tap that TryTapCard refuses still shows it.
  if (!pressed && Touched) {
    PlayPress(point);
    if (MindgameSet* set = _set.Get())
      if (MindgameCard* card = set->TryTapCard(t, _pointerCard.Get()))
        StartRoutine(ShowCardRoutine(generic::Ref<MindgameCard>(card)));
  }
  // Must stay after the test above, which compares this call with the last one.
  Touched = pressed;
}

// The tutorial hand.

generic::Steps Mindgame::TutorialRoutine() {
  while (true) {
    // Both are cleared at the start of each pass and set again only if every condition holds, so
    // the hand goes away by itself when cards lock or the tutorial runs out. _pointerTarget keeps
    // its last place, where the hand fades out.
    _pointerVisible = false;
    _pointerCard.Reset();
    MindgameSet* set = _set.Get();
    // The cast to an unsigned size also turns a negative index into a huge one, so it fails the
    // same range check.
    if (set && set->CanTouchCards &&
        static_cast<std::size_t>(_currentTutorial) < set->TutorialCards().size()) {
      if (MindgameCard* card = set->TutorialCards()[static_cast<std::size_t>(_currentTutorial)].Get()) {
        _pointerCard = card;
        _pointerVisible = true;
        _pointerTarget = card->OwnerNode().Position();
      }
    }
    co_yield generic::NextFrame();
  }
}

void Mindgame::ProcessTutorial() {
  const float dt = _frameTime;
  const float a = dt * 1.9F;
  platform::Node* root = _pointerRoot.Get();
  if (root && _pointerVisible) {
    platform::RectTransform& rect = platform::RectTransform::Of(*root);
    glm::vec2 target(TouchToPointer(_pointerTarget));
    glm::vec2 at = rect.AnchoredPosition();
    // Two moves are combined: this one closes a share of the gap and is quick from afar, and the
    // constant speed of the next covers the last stretch, which easing alone would only approach.
    at += (target - at) * std::clamp(a, 0.0F, 1.0F);
    at = Toward(at, target, dt * _tutorialPointerSpd);
    rect.SetAnchoredPosition(at);
    if (glm::length(target - at) <= 1) {
      float before = _pointerPress;
      // Once within one unit of the target the press cycle runs from 0 to 1 each second;
      // subtracting 1 rather than resetting keeps the remainder, so the rhythm does not drift.
      _pointerPress += dt;
      if (_pointerPress >= 1) _pointerPress -= 1;
      // Comparing both sides of the step fires the effect once a cycle: a phase going from 0.49 to
      // 0.51 plays it, the next frame does not.
      if (before < 0.5F && _pointerPress >= 0.5F) PlayPress(_pointerTarget);
    } else {
      _pointerPress = 0;
    }
  }
  float p = _pointerPress;
  // A triangle wave, 0 to 1 and back over the cycle, which is then squared and inverted into the
  // hand's offset. At phase 0 the offset is the full (10, -30), at 0.25 it is (7.5, -22.5), and at
  // 0.5 it is zero, the moment the press effect plays.
  float tri = p < 0.5F ? 2 * p : 1 - 2 * (p - 0.5F);
  float k = std::clamp(1 - tri * tri, 0.0F, 1.0F);
  if (platform::Graphic* hand = _pointer.Get()) {
    platform::RectTransform::Of(hand->OwnerNode()).SetAnchoredPosition(glm::vec2(10, -30) * k);
    // Runs while the hand is hidden too, since this is what fades it out.
    _pointerColor = Toward(_pointerColor, _pointerVisible ? platform::Color{1, 1, 1, 1} : Transparent, a);
    if (hand->GetColor() != _pointerColor) hand->SetColor(_pointerColor);
  }
}

// Goes from world space to screen pixels, then to a fraction of the screen, then to canvas units:
// pixel 540 on a screen 1080 wide becomes 360 on a canvas 720 wide. A missing camera or canvas, or
// an empty screen, gives zero and avoids the division.
glm::vec3 Mindgame::TouchToPointer(glm::vec3 touch) const {
  platform::Camera* camera = _camera.Get();
  platform::Node* canvas = _canvasRect.Get();
  glm::vec2 screen = engine::screen::Size();
  if (!camera || !canvas || screen.x < 1 || screen.y < 1) return glm::vec3(0);
  glm::vec3 at = camera->WorldToScreenPoint(touch);
  glm::vec2 size = platform::RectTransform::Of(*canvas).Size();
  return {at.x / screen.x * size.x, at.y / screen.y * size.y, 0};
}

void Mindgame::PlayPress(glm::vec3 pos) { Play(pos + glm::vec3(0, 0, 0.01F), _press); }

// The screen.

void Mindgame::UpdView() {
  glm::vec2 screen = engine::screen::Size();
  int w = static_cast<int>(screen.x);
  int h = static_cast<int>(screen.y);
  // The layout is redone only when the size changes. An empty screen is passed over without being
  // recorded, so the last real size remains the one compared with.
  if (w < 1 || h < 1 || (w == _screenWidth && h == _screenHeight)) return;
  _screenWidth = w;
  _screenHeight = h;
  // How much taller than wide the screen is: 1080 by 1920 gives about 0.78, and a square or wide
  // screen gives 0.
  _screenValue = std::max(0.0F, static_cast<float>(h) / static_cast<float>(w) - 1);
  UpdSetScale();
  // A square screen counts as wide both here and for the bars.
  if (platform::CanvasScaler* scaler = _scaler.Get()) scaler->SetMatch(w < h ? 0.0F : 1.0F);
  LayOpponentBars(w >= h);
}

void Mindgame::LayOpponentBars(bool wide) {
  platform::Node* panel = _opponentRoot.Get();
  platform::Node* hp = _opponentHpValue ? _opponentHpValue->OwnerNode().Parent() : nullptr;
  platform::Node* armour = _opponentArmorValue ? _opponentArmorValue->OwnerNode().Parent() : nullptr;
  if (panel == nullptr || hp == nullptr || armour == nullptr) return;
  // The authored places are read once, before the first change; reading them later could record
  // the wide row as if it were authored.
  if (_authoredBars.empty()) {
    for (platform::Node* node : {panel, hp, armour}) {
      const platform::RectTransform& rect = platform::RectTransform::Of(*node);
      _authoredBars.push_back({node, rect.AnchorMin(), rect.AnchorMax(), rect.OffsetMin(), rect.OffsetMax()});
    }
  }
  // The authored places are put back on every call, so turning from wide to narrow needs no step
  // of its own.
  for (const RectPlace& place : _authoredBars) {
    platform::RectTransform& rect = platform::RectTransform::Of(*place.Node);
    rect.SetAnchors(place.AnchorMin, place.AnchorMax);
    rect.SetOffsets(place.OffsetMin, place.OffsetMax);
  }
  if (!wide) return;
  // One row, 8 units under the top edge: the hit points on the left, the armour on the right.
  constexpr float kTop = 8, kHeight = 28, kWidth = 620, kSplit = 0.54F, kGap = 0.02F;
  platform::RectTransform& row = platform::RectTransform::Of(*panel);
  // Both anchors sit on the middle of the top edge, so the offsets alone give the row its size,
  // 620 by 28.
  row.SetAnchors({0.5F, 1}, {0.5F, 1});
  row.SetOffsets({-kWidth / 2, -kTop - kHeight}, {kWidth / 2, -kTop});
  platform::RectTransform& left = platform::RectTransform::Of(*hp);
  // The bars divide the row by anchors: 54% for hit points, a 2% gap, and 44% for armour, or
  // 334.8, 12.4 and 272.8 units of the 620.
  left.SetAnchors({0, 0}, {kSplit, 1});
  left.SetOffsets({0, 0}, {0, 0});
  platform::RectTransform& right = platform::RectTransform::Of(*armour);
  right.SetAnchors({kSplit + kGap, 0}, {1, 1});
  right.SetOffsets({0, 0}, {0, 0});
}

bool Mindgame::UpdSetScale() {
  MindgameSet* set = _set.Get();
  platform::Node* root = set ? set->CardsRoot() : nullptr;
  if (!root) return false;
  framework::Logger::Log("Screen Value: " + std::to_string(_screenValue));
  const float v = _screenValue;
  // Taller screens get lower and smaller cards: at v = 0.78 the root stands at a height of about
  // 0.41 with a scale of about 0.10, against 0.5 and 0.14 on a wide screen.
  root->SetLocalPosition({0, 0.5F - 0.11F * v, 5});
  root->SetLocalScale(glm::vec3(0.14F - 0.05F * v));
  SyncTransforms();
  return true;
}

// With `hide` the cover closes over the picture, without it the cover lifts; `full` chooses
// between the two covers. The local reference is tested again after each wait, because the cover
// can be destroyed meanwhile.
generic::Steps Mindgame::Fade(bool hide, bool full, float t) {
  generic::Ref<platform::CanvasGroup> cover = full ? _fade : _levelFade;
  if (!cover) co_return;
  // No duration means an immediate switch, which also keeps t out of the division below.
  if (t <= 0) {
    SetActive(&cover->OwnerNode(), hide);
    if (hide) cover->SetAlpha(1);
    co_return;
  }
  SetActive(&cover->OwnerNode(), true);
  float start = hide ? 0.0F : 1.0F;
  cover->SetAlpha(start);
  co_yield generic::NextFrame();
  while (t > 0 && cover && cover->OwnerNode().ActiveSelf()) {
    float step = FrameTime() / t;
    co_yield generic::NextFrame();
    if (!cover) co_return;
    // The value is written before it advances, and the loop breaks as it leaves the range, so what
    // is converted stays between 0 and 1. The exact end value is set after the loop.
    cover->SetAlpha(engine::ColorConverter::ToLinear(start));
    start += hide ? step : -step;
    if (hide ? start >= 1 : start <= 0) break;
  }
  if (!cover) co_return;
  cover->SetAlpha(hide ? 1.0F : 0.0F);
  // A lifted cover is switched off, not merely left transparent.
  if (!hide) SetActive(&cover->OwnerNode(), false);
}

// The camera slides out to the left, jumps to the far right and slides back to the centre. With
// distance 10, q = 0.25 gives x = -5, q = 0.5 gives +10 and q = 0.75 gives +5. The clamps hold the
// end point when q runs past 1.
glm::vec3 Mindgame::GetSwitchPos(float q, float distance) {
  if (q < 0.5F) return glm::mix(glm::vec3(0), glm::vec3(-distance, 0, 0), std::clamp(2 * q, 0.0F, 1.0F));
  return glm::mix(glm::vec3(distance, 0, 0), glm::vec3(0), std::clamp(2 * (q - 0.5F), 0.0F, 1.0F));
}

generic::Steps Mindgame::SwitchSetRoutine(std::function<void()> onSwitchAction) {
  float p = 0;
  const float velocity = 0.5F;
  bool switched = false;
  // Five substeps of 0.5 per second make 2.5 a second, so the whole switch lasts about 0.4 s. It
  // cannot end before the callback had its turn.
  while (!(switched && p >= 1)) {
    for (int i = 0; i < 5; ++i) {
      p += FrameTime() * velocity;
      float q = _switchCurve.Keys().empty() ? p : _switchCurve.Evaluate(p);
      if (platform::Node* root = _cameraRoot.Get()) root->SetPosition(GetSwitchPos(q, _switchDistance));
      // The callback runs once, after the camera has been moved in this substep. The jump follows
      // q but the callback follows p, so they coincide when the curve gives 0.5 at 0.5, as it does
      // with no keys, where q is p.
      if (!switched && p >= 0.5F) {
        switched = true;
        if (onSwitchAction) onSwitchAction();
      }
    }
    co_yield generic::NextFrame();
  }
}

// Effects.

bool Mindgame::Play(glm::vec3 pos, const platform::TemplateRef& t, std::optional<glm::vec3> scale,
                    std::optional<glm::vec3> rot) {
  if (!t) {
    framework::Logger::LogWarning("Play null");
    return false;
  }
  platform::Node* parent = _cardsRoot ? _cardsRoot.Get() : &OwnerNode();
  platform::Node& copy = t.Instantiate(parent);
  copy.SetPosition(pos);
  if (scale) copy.SetLocalScale(*scale);
  // The rotation is added to the template's own angles, while the position and scale replace what
  // the copy had.
  if (rot) copy.SetLocalEulerAngles(copy.LocalEulerAngles() + *rot);
  copy.SetActive(true);
  // A copy without this component has nothing to play, so it is removed and the caller is told
  // false.
  if (auto* fx = copy.GetComponent<engine::PrefabFX>()) {
    StartRoutine(fx->PlayRoutine(0, nullptr, false, 1));
  } else {
    copy.Destroy();
    return false;
  }
  return true;
}

void Mindgame::PlayHit(glm::vec3 pos) {
  int r = Rnd() < 0.5F ? 0 : 1;
  // The angle falls in one of two bands, 0 to 30 or 90 to 120 degrees, each chosen half the time.
  float angle = r == 1 ? 90 + Rnd() * 30 : Rnd() * 30;
  Play(pos, _hit, std::nullopt, glm::vec3(0, 0, angle));
}

bool Mindgame::PlayShield(MindgameOpponent& opponent) {
  auto [piece, point] = opponent.GetShield();
  // False tells the caller that no shield piece was left to show the block on.
  if (!piece) return false;
  Play(engine::character_utils::GetRigidPos(piece, point).first + glm::vec3(0, 0, 0.1F), _shieldBlock);
  return true;
}

void Mindgame::PlayArmor(MindgameOpponent& opponent, const platform::TemplateRef& t) {
  engine::CharacterAnimationController* c = opponent.C();
  glm::vec3 at = c ? c->OwnerNode().Position() : opponent.OwnerNode().Position();
  // ArmorUp packs two settings: y is the height above the character, and z, read through
  // ArmorScale, is the effect's size.
  Play(at + glm::vec3(0, opponent.ArmorUp().y, 0), t, glm::vec3(opponent.ArmorScale()));
}

generic::Steps Mindgame::BlinkRoutine(generic::Ref<engine::CharacterAnimationController> t) {
  if (!t) co_return;
  engine::character_utils::Renderers renderers;
  for (platform::WorldRenderable* renderer :
       t->OwnerNode().GetComponentsInChildren<platform::WorldRenderable>()) {
    // The properties must exist before the blink drives them.
    Prepare(renderer->GetMaterial(), {_blink.ValueKey, _blink.ColorKey, _blink.IntensityKey});
    renderers.emplace_back(renderer);
  }
  // The blink reads the time through this pointer on every step, so it has to be the member that
  // Update refreshes and not a local copy.
  co_yield engine::character_utils::BlinkRoutine(_blink, std::move(renderers), 14, &_frame);
}

generic::Steps Mindgame::DissolveRoutine(generic::Ref<MindgameOpponent> opponent, int coins, bool particles) {
  if (!opponent) co_return;
  for (const auto& root : opponent->DissolveRoots())
    if (platform::WorldRenderable* renderer = root.Get())
      Prepare(renderer->GetMaterial(), {_dissolve.ValueKey, _dissolve.ColorKey, _dissolve.PowerKey});
  // A dissolve time of 0.5 s gives a speed of 2; zero or less falls back to 3 instead of dividing.
  float speed = _dissolveTime > 0 ? 1 / _dissolveTime : 3;
  // The callback starts the coins as a routine of their own, so their launch runs beside the
  // dissolve rather than holding it up. It captures the opponent by reference handle, which
  // SpawnCoins tests before use.
  co_yield engine::character_utils::DissolveObjsRoutine(
      _dissolve, opponent->DissolveRoots(), speed,
      [this, opponent, coins, particles] { StartRoutine(SpawnCoins(opponent, coins, particles)); },
      _coinsTime, 0.9F, &_frame);
  co_yield Wait(1);
  float start = 1;
  for (const auto& coin : _coins)
    if (coin && coin->Renderer()) {
      // One coin's size stands for all: every coin is shrunk from it and restored to it.
      start = coin->Renderer()->OwnerNode().LocalScale().z;
      break;
    }
  float time = 0;
  while (true) {
    if (time >= 1) {
      // The coins are toggled off and given back their size, because the same pool serves the next
      // shower; left at zero scale they would be invisible then.
      for (const auto& coin : _coins) {
        if (!coin) continue;
        coin->Toggle(false);
        if (platform::WorldRenderable* renderer = coin->Renderer())
          renderer->OwnerNode().SetLocalScale(glm::vec3(start));
      }
      co_return;
    }
    float before = time;
    // The shrinking takes about 0.34 s.
    time += FrameTime() * 2.9F;
    for (const auto& coin : _coins) {
      if (!coin) continue;
      if (platform::WorldRenderable* renderer = coin->Renderer())
        renderer->OwnerNode().SetLocalScale(glm::vec3(start * (1 - std::clamp(time, 0.0F, 1.0F))));
      // Testing both sides of the step calls Hide once for each coin, a quarter of the way
      // through.
      if (before < 0.25F && time >= 0.25F) coin->Hide();
    }
    co_yield generic::NextFrame();
  }
}

generic::Steps Mindgame::SpawnCoins(generic::Ref<MindgameOpponent> opponent, int coins, bool particles) {
  if (!opponent) co_return;
  engine::CharacterAnimationController* c = opponent->C();
  for (platform::SkinnedMeshRenderer* part : opponent->Rigids()) {
    // A part that is already disabled has been thrown loose before or is not worn, so it gets no
    // body.
    if (!part || !part->Enabled()) continue;
    platform::Rigidbody& body =
        engine::character_utils::AddRigid(*part, glm::vec3(0), c ? &c->OwnerNode() : nullptr, {1.9F, 1, 1},
                                          std::nullopt, opponent->RigidsLayer());
    _rigids.emplace_back(&body.OwnerNode());
    // The loose body takes the part's place, so the original must stop drawing.
    part->SetEnabled(false);
  }
  std::vector<platform::SkinnedMeshRenderer*> meshes;
  for (const auto& root : opponent->DissolveRoots())
    if (platform::WorldRenderable* renderer = root.Get())
      if (auto* mesh = dynamic_cast<platform::SkinnedMeshRenderer*>(renderer)) meshes.push_back(mesh);
  // This check comes after the parts are thrown, so an opponent worth no coins still falls apart.
  if (coins < 1) co_return;
  std::vector<glm::vec3> positions = engine::character_utils::GetVertexPositions(meshes, coins);
  // A body drawn flat has no vertices of its own: the coins spring from the corners of its box.
  if (positions.empty())
    positions = engine::character_utils::SpreadPoints(BoundsCorners(opponent->DissolveRoots()), coins);
  if (particles) {
    SpawnCoinsParticles(meshes.empty() ? nullptr : meshes.front(), coins);
    co_return;
  }
  std::vector<generic::Ref<MindgameBonus>> shown;
  // The shower is limited by both lists: 30 positions with a pool of 20 show 20 coins.
  for (std::size_t i = 0; i < positions.size() && i < _coins.size(); ++i) {
    MindgameBonus* coin = _coins[i].Get();
    if (!coin) continue;
    coin->OwnerNode().SetPosition(positions[i]);
    coin->OwnerNode().SetRotation(glm::quat(glm::vec3(Rnd(), Rnd(), Rnd()) * 6.2831855F));
    coin->Show();
    coin->Toggle(true);
    if (platform::Rigidbody* rigid = coin->Rigid()) {
      // Coins are reused, so speed left from an earlier fall must be cleared before the new push.
      rigid->velocity = glm::vec3(0);
      rigid->angularVelocity = glm::vec3(0);
    }
    shown.emplace_back(coin);
  }
  // The world starts at half speed and gains 5 a second, reaching full speed after about 0.1 s.
  _physics = 0.5F;
  co_yield generic::NextFrame();
  for (const auto& coin : shown) {
    if (!coin || !coin->Rigid()) continue;
    // Adding one unit upward to a unit vector leaves the vertical push between 0 and 2, so no coin
    // is driven down at the start.
    coin->Rigid()->AddForce(RandomUnit() + glm::vec3(0, 1, 0), platform::ForceMode::Impulse);
    coin->Rigid()->AddTorque(RandomUnit(), platform::ForceMode::Impulse);
  }
  while (true) {
    _physics += FrameTime() * 5;
    if (_physics >= 1) {
      _physics = 1;
      co_return;
    }
    co_yield generic::NextFrame();
  }
}

bool Mindgame::SpawnCoinsParticles(platform::SkinnedMeshRenderer* t, int) {
  if (!_coinsParts) {
    framework::Logger::LogWarning("No coins parts");
    return false;
  }
  platform::Node* made = nullptr;
  try {
    made = &_coinsParts.Instantiate(_cardsRoot ? _cardsRoot.Get() : &OwnerNode());
  } catch (const std::exception&) {
    // A broken effect template: the shower is left out rather than the game stopped.
  }
  if (!made) {
    framework::Logger::LogError("Cant spawn parts");
    return false;
  }
  platform::Node& copy = *made;
  if (!t) {
    // A body with no skinned part gives the particles no shape to leave from.
    copy.Destroy();
    return false;
  }
  copy.SetPosition(t->OwnerNode().Position());
  auto* system = copy.GetComponentInChildren<platform::ParticleSystem>();
  if (!system) {
    framework::Logger::LogWarning("No active parts");
    copy.Destroy();
    return false;
  }
  // The particles are born over the part's stand-in box.
  system->shape = platform::ParticleShape::Box;
  // Switched on only after the place and the shape are set, so nothing is emitted with the
  // template's own.
  copy.SetActive(true);
  if (auto* fx = copy.GetComponent<engine::PrefabFX>()) StartRoutine(fx->PlayRoutine(0, nullptr, false, 1));
  return true;
}

void Mindgame::PreSpawnCoins() {
  if (UseParticles || !_coin) return;
  platform::Node* root = _coinsRoot ? _coinsRoot.Get() : &OwnerNode();
  for (int i = 0; i < _coinsCount; ++i) {
    platform::Node& node = _coin.Instantiate(root);
    auto* coin = node.GetComponent<MindgameBonus>();
    // A template without the coin component adds nothing, so the pool may end up smaller than
    // _coinsCount and users go by its real size.
    if (!coin) {
      node.Destroy();
      continue;
    }
    coin->Toggle(false);
    _coins.emplace_back(coin);
  }
  StartRoutine(TestCoins());
}

generic::Steps Mindgame::TestCoins() {
  // The pool is on for one frame and then off. The last call switches off every coin, so a shower
  // must not begin before this is over.
  co_yield generic::NextFrame();
  ToggleCoins(true);
  co_yield generic::NextFrame();
  ToggleCoins(false);
}

void Mindgame::ToggleCoins(bool value) {
  for (const auto& coin : _coins)
    if (coin) coin->Toggle(value);
}

// Sound.

void Mindgame::PlaySound(MindgameEventType t) {
  if (!_initialized) return;
  ui::ISoundController* sound = _initData.Sound;
  if (!sound) return;
  // The loop does not stop at the first match: several rows for one moment each play a clip.
  for (const EventData& row : _events) {
    if (row.Type != t || row.Clips.empty()) continue;
    // The cap matters when the random number is exactly 1: of three clips 0.7 picks index 2, and 1
    // would pick index 3, past the end.
    const std::string& name = row.Clips[static_cast<std::size_t>(std::min<float>(
        Rnd() * static_cast<float>(row.Clips.size()), static_cast<float>(row.Clips.size() - 1)))];
    if (auto clip = platform::AudioClip::Find(name))
      sound->PlaySound(clip, false, engine::SoundPlayRule::None);
  }
}

void Mindgame::PlaySound(MindgameEventType t, float delay) {
  if (delay <= 0) {
    PlaySound(t);
    return;
  }
  StartRoutine(PlaySoundRoutine(t, delay));
}

generic::Steps Mindgame::PlaySoundRoutine(MindgameEventType t, float delay) {
  float time = 0;
  // Time is added after each wait, so the sound comes on the first frame at or past the delay: 0.1
  // s with frames of 0.04 s means the third.
  while (time < delay) {
    co_yield generic::NextFrame();
    time += FrameTime();
  }
  PlaySound(t);
}

generic::Steps Mindgame::PlayAmbient() {
  co_yield generic::NextFrame();
  if (_ambient.empty()) co_return;
  ui::ISoundController* sound = _initData.Sound;
  if (!sound) co_return;
  if (auto clip = platform::AudioClip::Find(_ambient)) sound->PlayAmbient(clip);
}

// Light.

generic::Steps Mindgame::SetLightRoutine(generic::Ref<platform::Node> root) {
  co_yield generic::NextFrame();
  co_yield generic::NextFrame();
  // If the root is gone after the two frames, the scene keeps the sun it had.
  if (!root) co_return;
  platform::Light* sun = nullptr;
  for (platform::Light* light : root->GetComponentsInChildren<platform::Light>())
    if (light->type == platform::LightType::Directional) {
      sun = light;
      break;
    }
  // The first directional light found becomes the sun; with none found, this clears the previous
  // one.
  OwnerNode().OwnerScene().Environment().sun = generic::Ref<platform::Light>(sun);
}

// Dialogues.

generic::Steps Mindgame::ShowEnter(std::string nick, std::string icon, std::string text, std::string flag,
                                   std::string avatar, std::vector<std::string> avatars,
                                   std::vector<std::string> flags) {
  // The local handle keeps following the same popup across the wait, and it is tested again
  // afterwards because the popup may be destroyed before the click.
  generic::Ref<TinyClickerEnterPopup> popup = _enterPopup;
  if (!popup) co_return;
  (void)avatar;
  popup->Show(nick, icon, text, flag, nullptr, std::move(avatars), std::move(flags));
  co_yield popup->WaitClick();
  if (popup) popup->Hide();
}

generic::Steps Mindgame::ShowEnterText(std::string text) {
  generic::Ref<TinyClickerEnterPopup> popup = _enterPopup;
  if (!popup) co_return;
  popup->ShowText(text);
  co_yield popup->WaitClick();
  if (popup) popup->Hide();
}

generic::Steps Mindgame::ShowError(std::string text) {
  generic::Ref<TinyClickerTalkPopup> popup = _talkPopup;
  if (!popup) co_return;
  popup->Show(text, false, std::nullopt);
  co_yield popup->WaitClick();
  if (popup) popup->Hide();
}

}  // namespace orvik::onboarding
