/*
 * Puts the game's state on the screen and hands button presses back through the std::function
 * slots the game installed. Show must come before anything animated, because it stores the routine
 * starter and the camera and launches the routines that run along with the game. The two layouts
 * work differently: in the tall one a click handler switches its panel at once, while in the wide
 * one it only sets a target flag, and LandscapeRoutine moves the panel towards it frame by frame.
 * Scene parts are reached through Refs that are checked on use, so a layout may leave parts out.
 */
#include "onboarding/clicker/tiny_clicker_canvas_view.h"

#include <algorithm>
#include <cmath>

#include "engine/orientation/orientation.h"
#include "engine/rendering/game_camera.h"
#include "generic/numbers/big_number.h"
#include "generic/numbers/double_text.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "gui/sprites/image_bind.h"
#include "localization/small_localization.h"
#include "model/obstacles/obstacle.h"
#include "onboarding/clicker/tiny_clicker_chat.h"
#include "onboarding/clicker/tiny_clicker_hero_views.h"
#include "onboarding/clicker/tiny_clicker_tutorial.h"
#include "onboarding/tiny/tiny_avatars.h"
#include "onboarding/tiny/tiny_popups.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/scene/tap_damage_fx.h"

namespace orvik::onboarding {

namespace {

std::string Localized(std::string_view key) { return localization::SmallLocalization::Shared().Get(key); }
std::string Short(Quad value) { return generic::BigNumber::ShortenToString(value); }

// An absent node is skipped without notice, which lets callers switch parts that only one of the
// layouts has.
void SetActive(const generic::Ref<platform::Node>& node, bool value) {
  if (auto* n = node.Get()) n->SetActive(value);
}

template <class T>
void SetText(const generic::Ref<T>& label, const std::string& text) {
  if (auto* l = label.Get()) l->SetText(text);
}

// A missing node gives a default Rect, so the position getters below always return a value.
Rect RectOf(const generic::Ref<platform::Node>& node) {
  return node.Get() ? Rect(&platform::RectTransform::Of(*node.Get())) : Rect();
}

}  // namespace

BaseTinyClickerChat* TinyClickerCanvas::Chat() const { return _chat.Get(); }
BaseTinyClickerHeroExpanded* TinyClickerCanvas::HeroExpanded() const { return _heroExpanded.Get(); }

// Falls back to the canvas's own node when the scene names no separate root.
Rect TinyClickerCanvas::CanvasRect() const {
  return Rect(&platform::RectTransform::Of(_canvasRoot.Get() ? *_canvasRoot.Get() : OwnerNode()));
}

bool TinyClickerCanvas::IsPortrait() const { return engine::OR::Portrait(); }
Rect TinyClickerCanvas::TapButtonPos() const { return RectOf(_tapButtonRoot); }

bool TinyClickerCanvas::LeftPanelVisible() const {
  // The wide panel stays on while it slides away; what counts is where it is going.
  if (!IsPortrait()) return _leftPanelVisible;
  return _leftPanelRoot.Get() && _leftPanelRoot->ActiveSelf();
}

bool TinyClickerCanvas::SceneViewVisible() const {
  // In the wide layout the panels stand beside the scene; in the tall one they cover it.
  if (!IsPortrait()) return true;
  bool world = _worldPanelRoot.Get() && _worldPanelRoot->ActiveSelf();
  return !LeftPanelVisible() && !world && !HeroPanelVisible();
}

bool TinyClickerCanvas::WorldPanelCovers(const Rect& target) const {
  platform::Node* world = _worldPanelRoot.Get();
  // Asks for the whole hierarchy, so a map whose parent is switched off covers nothing.
  if (!world || !world->ActiveInHierarchy()) return false;
  // The tall map covers the whole screen; the wide one only what lies under its slid-in part.
  if (IsPortrait()) return true;
  // Corners 0 and 2 are taken as opposite ones, so their mean is the centre: (100, 40) and (300,
  // 80) give (200, 60). Only the centre is tested, so a target whose edge alone lies under the map
  // does not count as covered.
  auto at = target.GetWorldCorners();
  glm::vec3 c = (at[0] + at[2]) * 0.5F;
  return platform::RectTransform::Of(*world).WorldBounds().Contains({c.x, c.y});
}

bool TinyClickerCanvas::HeroPanelVisible() const { return _heroExpanded.Get() && _heroExpanded->Visible(); }

// Brings the flags and the nodes into one known state before the first Show. It starts no routine,
// since no starter is known yet.
void TinyClickerCanvas::Initialize(TinyClickerAvatars* avatars) {
  _avatars = avatars;
  // The flag takes its first value from the scene. If the two disagreed, the wide layout would
  // begin by sliding the panel to the other side.
  _leftPanelVisible = _leftPanelRoot.Get() && _leftPanelRoot->ActiveSelf();
  if (_leftPanelRoot.Get() && avatars) avatars->Toggle(_leftPanelRoot->ActiveSelf());
  if (auto* expanded = _heroExpanded.Get()) expanded->Hide();
  if (auto* chat = _chat.Get()) chat->Hide();
  if (auto* tutorial = _tutorial.Get()) tutorial->Initialize();
  SetActive(_castle, false);
  // Used here as a reset: it clears _worldVisible in both layouts but switches the nodes only in
  // the tall one. The wide layout's nodes are set by PlaceLandscapePanels at the end.
  OnHideWorldPanelClick();
  SetActive(_worldHint, false);
  if (auto* account = _account.Get()) account->Hide();
  SetActive(_lostEffect, false);
  PlaceLandscapePanels();
}

// Closes popups left open, then starts the screen's routines through the game's starter. With an
// empty starter it only closes the popups and stores its arguments.
void TinyClickerCanvas::Show(StartRoutineFunc startRoutine, engine::IGameCamera* gameCamera, bool clear) {
  if (auto* talk = _talkPopup.Get()) talk->Hide();
  if (auto* enter = _enterPopup.Get()) enter->Hide();
  // Both are stored before any routine starts, because PlaceLandscapeLeftPanel uses the camera,
  // and BlinkCoins and the map scroll use the starter.
  _camera = gameCamera;
  _startRoutine = startRoutine;
  if (!startRoutine) return;
  startRoutine(LandscapeRoutine());
  startRoutine(SlideInRoutine());
  if (auto* chat = _chat.Get()) startRoutine(chat->UpdateRoutine());
  startRoutine(TapDamageRoutine());
  // Takes the cover off the screen: over a quarter of a second with clear set, otherwise at once.
  // The second argument picks which overlay is used, not the speed.
  startRoutine(Fade(false, true, clear ? 0.25F : 0.0F));
}

// Moves each block from where the scene put it to anchored coordinate 0 on one axis, within one
// second of scaled time.
generic::Steps TinyClickerCanvas::SlideInRoutine() {
  // The wide layout's panels stand where they are; only the tall one slides its blocks in.
  if (!IsPortrait()) co_return;
  co_yield generic::NextFrame();
  // Holds a Ref and not a pointer, because the node may be destroyed while the routine waits
  // between frames. Only the start value of the moving axis is kept.
  struct Slide {
    generic::Ref<platform::Node> node;
    bool horizontal;
    float from;
  };
  std::vector<Slide> slides;
  auto add = [&slides](const generic::Ref<platform::Node>& node, bool horizontal) {
    if (!node.Get()) return;
    glm::vec2 at = platform::RectTransform::Of(*node.Get()).AnchoredPosition();
    slides.push_back({node, horizontal, horizontal ? at.x : at.y});
  };
  // The side buttons come in along x; the bottom, top and panel blocks below come in along y.
  for (const auto* node :
       {&_heroesButtonRoot, &_abilitiesButtonRoot, &_rightPanelButtonRoot, &_worldButtonRoot})
    add(*node, true);
  for (const auto* node : {&_bottomRoot, &_topRoot, &_panelRoot}) add(*node, false);
  if (platform::CanvasGroup* shade = _shade.Get()) {
    shade->OwnerNode().SetActive(true);
    shade->SetAlpha(0);
  }
  _slidingIn = true;
  for (float t = 0; t < 1;) {
    // The cap makes the last pass land on exactly 1: from 0.98, a frame of 0.05 gives 1 and not
    // 1.03.
    t = std::min(t + generic::RoutineClock().ScaledFrameTime(), 1.0F);
    // Without a curve the motion is linear. The clamp keeps a curve that overshoots from carrying
    // a block past its place. A block that starts at -200 stands at -150 when k is 0.25.
    float k = std::clamp(_posCurve.Empty() ? t : _posCurve.Evaluate(t), 0.0F, 1.0F);
    for (const Slide& slide : slides) {
      platform::Node* node = slide.node.Get();
      if (!node) continue;
      auto& rect = platform::RectTransform::Of(*node);
      // Read afresh each frame, so a change made elsewhere to the other axis is kept.
      glm::vec2 at = rect.AnchoredPosition();
      float value = slide.from + (0 - slide.from) * k;
      rect.SetAnchoredPosition(slide.horizontal ? glm::vec2(value, at.y) : glm::vec2(at.x, value));
    }
    // The shade follows plain time and not the curve, so its opacity rises evenly.
    if (platform::CanvasGroup* shade = _shade.Get()) shade->SetAlpha(t);
    if (t < 1) co_yield generic::NextFrame();
  }
  _slidingIn = false;
}

// Despite its name, `instant` chooses the overlay: _fade when true, _levelFade when false. The
// duration comes from t alone. The callbacks capture a copy of the Ref and not the canvas, so each
// step finds out for itself whether the overlay still exists.
generic::Steps TinyClickerCanvas::Fade(bool value, bool instant, float t) {
  generic::Ref<platform::CanvasGroup> cover = instant ? _fade : _levelFade;
  co_yield SharedFade(
      [cover](bool shown, std::optional<float> alpha) {
        platform::CanvasGroup* group = cover.Get();
        if (!group) return;
        group->OwnerNode().SetActive(shown);
        // No alpha arrives when the overlay is hidden at once; its opacity then stays as it was.
        if (alpha) group->SetAlpha(*alpha);
      },
      [cover] { return cover.Get() && cover->OwnerNode().ActiveSelf(); }, value, t);
}

void TinyClickerCanvas::PlayLost() {
  // Switched off first so that the next line is a real change even when the effect is already on;
  // otherwise a second loss in a row would change nothing.
  SetActive(_lostEffect, false);
  SetActive(_lostEffect, true);
}

// Rows are kept by hero id and reused, so a refresh fills the existing rows with new data and
// creates one only for a hero that has none.
void TinyClickerCanvas::UpdateHeroesList(const HeroList& heroes, const GetRarityFunc& getRarity) {
  platform::Node* list = _heroesListRoot.Get();
  if (!list || !_heroItemPrefab) return;
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    const TinyClickerHero& hero = *heroes[i];
    int id = hero.Config->Id;
    // The count check keeps operator[] from adding an empty entry for an unknown id. A row that
    // has been destroyed gives null here and is created again.
    TinyClickerHeroItem* item = _heroItems.count(id) ? _heroItems[id].Get() : nullptr;
    if (!item) {
      item = _heroItemPrefab.Instantiate(list).GetComponent<TinyClickerHeroItem>();
      if (!item) return;
      // The slot is looked up at the time of the click, so it may be installed or replaced after
      // the row was made.
      item->LevelButtonClicked = [this](int hero) {
        if (HeroLevelButtonClicked) HeroLevelButtonClicked(hero);
      };
      item->PortraitButtonClicked = [this](int hero) {
        if (PortraitButtonClicked) PortraitButtonClicked(hero);
      };
      _heroItems[id] = item;
    }
    item->SetData(hero, _avatars, getRarity);
    // The row's place follows the list's order: for heroes 7 and 3 in that order, the row of 7
    // gets index 0 and the row of 3 index 1.
    item->OwnerNode().SetSiblingIndex(i);
  }
}

void TinyClickerCanvas::BlinkCoins() {
  // A new blink takes over from the one running: that one sees the newer number and stops.
  if (_startRoutine) _startRoutine(BlinkRoutine(++_blinkGeneration));
}

// Fades the coin label from the highlight back to its resting look along a quarter of a cosine
// wave. t grows by 2 a second, so a blink takes half a second. At t = 0.5, k is about 0.71 and the
// scale about 1.11.
generic::Steps TinyClickerCanvas::BlinkRoutine(int generation) {
  SetActive(_coinsIcon, true);
  float t = 0;
  while (OwnerNode().ActiveInHierarchy() && t < 1) {
    // Leaves without the clean-up below, because the label and the icon now belong to the newer
    // blink; hiding the icon here would cut that one short.
    if (generation != _blinkGeneration) co_return;
    float k = std::clamp(std::cos(t * 3.14159265F / 2), 0.0F, 1.0F);
    if (auto* label = _coins.Get()) {
      // The resting colour is `a`, despite the member's name: k falls from 1 to 0, so the label
      // starts at `b` and ends at `a`.
      platform::Color a = _coinsTextBlinkColor;
      platform::Color b = _coinsBlinkColor;
      label->SetColor(
          {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k});
      label->OwnerNode().SetLocalScale({1 + 0.15F * k, 1 + 0.15F * k, 1});
    }
    t += 2 * generic::RoutineClock().ScaledFrameTime();
    co_yield generic::NextFrame();
  }
  // The last pass of the loop still had k above 0, so the resting colour and scale are set
  // exactly. This also tidies up when the screen was switched off in mid-blink.
  if (auto* label = _coins.Get()) {
    label->SetColor(_coinsTextBlinkColor);
    label->OwnerNode().SetLocalScale({1, 1, 1});
  }
  SetActive(_coinsIcon, false);
}

void TinyClickerCanvas::SetCoins(Quad value) { SetText(_coins, Short(value)); }

void TinyClickerCanvas::SetStats(Quad dps, Quad dpc) {
  SetText(_dpc, Short(dpc));
  SetText(_dps, Short(dps));
}

void TinyClickerCanvas::ToggleBeatBoss(bool value) { SetActive(_beatBossBtn, value); }
void TinyClickerCanvas::ToggleProgress(bool value) { SetActive(_progressRoot, value); }

// Switching it off also hides the ready badge, but switching it on does not bring the badge back;
// that takes a new UpdateHeroReady. The same interactable state decides whether the left panel can
// be toggled by its button.
void TinyClickerCanvas::ToggleHeroButton(bool value) {
  if (auto* button = _heroesButton.Get()) button->SetInteractable(value);
  if (!value) UpdateHeroReady(TinyHeroState::Hidden);
}

void TinyClickerCanvas::ToggleWorldButton(bool value) {
  if (auto* button = _worldButton.Get()) button->SetInteractable(value);
  for (const auto& image : _worldImages)
    if (auto* i = image.Get()) i->SetColor(platform::colors::White);
}
void TinyClickerCanvas::ToggleWorldButtonHint(bool value) { SetActive(_worldHint, value); }

void TinyClickerCanvas::ToggleHeroesScroll(bool value, bool resetPosition) {
  platform::ScrollRect* scroll = _heroesListScroll.Get();
  if (!scroll) return;
  scroll->SetVertical(value);
  // 1 is the top of the scroll range, so the list goes back to its first row.
  if (resetPosition) scroll->SetNormalizedPosition({0, 1});
}

// Shares the icon and the text with UpdateObstacleCounter, so whichever of the two was called last
// decides what the progress block shows.
void TinyClickerCanvas::UpdateBossTimer(float t, float p) {
  if (auto* slider = _bossSlider.Get()) {
    slider->OwnerNode().SetActive(true);
    // With 7.5 of 30 seconds the bar is a quarter full. A total of zero gives an empty bar instead
    // of a division by zero.
    slider->SetFillAmount(p > 0 ? t / p : 0);
  }
  if (auto* icon = _levelProgressIcon.Get()) icon->SetSpriteName(_bossSprite);
  SetText(_levelProgressText, generic::FormatDouble(t, "N1") + " " + Localized("TIMER_SECONDS"));
}

void TinyClickerCanvas::UpdateObstacleCounter(int obstacle, int total) {
  if (auto* slider = _bossSlider.Get()) slider->OwnerNode().SetActive(false);
  if (auto* icon = _levelProgressIcon.Get()) icon->SetSpriteName(_levelSprite);
  SetText(_levelProgressText, std::to_string(obstacle) + " / " + std::to_string(total));
}

void TinyClickerCanvas::UpdateCurrentObstacle(const model::IObstacle* obstacle) {
  // No monster and a dead one look the same: the whole block goes, and so does a lost effect still
  // on show.
  if (!obstacle || obstacle->Health() <= Quad()) {
    SetActive(_obstacleRoot, false);
    SetActive(_lostEffect, false);
    return;
  }
  SetActive(_obstacleRoot, true);
  SetActive(_bossRoot, obstacle->Type() == model::ObstacleType::Boss);
  SetText(_hpText, Short(obstacle->Health()));
  if (auto* slider = _hpSlider.Get()) {
    Quad max = obstacle->MaxHealth();
    // The division is done in Quad and only the quotient is narrowed. Health far beyond the range
    // of a float, such as 1e60 of 4e60, still gives 0.25.
    slider->SetFillAmount(max > Quad() ? static_cast<float>(static_cast<double>(obstacle->Health() / max))
                                       : 0.0F);
  }
  SetText(_obstacleText, obstacle->Name() ? Localized(*obstacle->Name()) : std::string());
}

// Damage numbers are pooled: an idle one is reused, and a new one is made only when every one is
// still showing. With five on the screen, a sixth tap creates the sixth, which stays in the pool
// for later taps.
void TinyClickerCanvas::ShowTapDamage(Quad damage) {
  platform::Node* root = _tapButtonRoot.Get();
  if (!root || !_tapDamagePrefab) return;
  ui::scene::TapDamageUIFX* fx = nullptr;
  for (const auto& tap : _taps)
    if (tap.Get() && !tap->IsActive()) {
      fx = tap.Get();
      break;
    }
  if (!fx) {
    fx = _tapDamagePrefab.Instantiate(root).GetComponent<ui::scene::TapDamageUIFX>();
    if (!fx) return;
    _taps.emplace_back(fx);
  }
  fx->Show(Short(damage), model::TapType::Normal);
}

// Moves the active damage numbers on by one frame at a time and has no end of its own; it runs
// until whoever started it stops it.
generic::Steps TinyClickerCanvas::TapDamageRoutine() {
  while (true) {
    float dt = generic::RoutineClock().ScaledFrameTime();
    for (const auto& tap : _taps)
      if (tap.Get() && tap->IsActive()) tap->UpdateInstance(dt);
    // The wait stands outside the loop over _taps. ShowTapDamage may append to that vector between
    // frames, which would invalidate the iterators of a loop suspended halfway.
    co_yield generic::NextFrame();
  }
}

// Ends when the player has clicked the popup away, so a caller that yields it is held up until
// then. Without a popup in the scene it ends at once.
generic::Steps TinyClickerCanvas::ShowTalk(std::string text, std::string icon) {
  TinyClickerTalkPopup* talk = _talkPopup.Get();
  if (!talk) co_return;
  talk->Show(text, true, icon);
  co_yield talk->WaitClick();
  // Looked up again after the wait, because the popup may have gone with its screen in the
  // meantime; the pointer from before the wait can't be relied on.
  if (auto* t = _talkPopup.Get()) t->Hide();
}

generic::Steps TinyClickerCanvas::ShowError(std::string text) {
  TinyClickerTalkPopup* talk = _talkPopup.Get();
  if (!talk) co_return;
  talk->Show(text, false, std::nullopt);
  co_yield talk->WaitClick();
  if (auto* t = _talkPopup.Get()) t->Hide();
}

// Takes its own copies of the strings and lists, since the popup is filled from inside a routine
// that can outlast the caller's variables. The unnamed fifth string is accepted but not used.
generic::Steps TinyClickerCanvas::ShowEnter(std::string nick, std::string icon, std::string text,
                                            std::string flag, std::string, std::vector<std::string> avatars,
                                            std::vector<std::string> flags) {
  TinyClickerEnterPopup* enter = _enterPopup.Get();
  if (!enter) co_return;
  enter->Show(nick, icon, text, flag, nullptr, std::move(avatars), std::move(flags));
  co_yield enter->WaitClick();
  if (auto* e = _enterPopup.Get()) e->Hide();
}

generic::Steps TinyClickerCanvas::ShowEnterText(std::string text) {
  TinyClickerEnterPopup* enter = _enterPopup.Get();
  if (!enter) co_return;
  enter->ShowText(text);
  co_yield enter->WaitClick();
  if (auto* e = _enterPopup.Get()) e->Hide();
}

void TinyClickerCanvas::UpdateHeroReady(TinyHeroState state) {
  SetActive(_heroReadyRoot, state != TinyHeroState::Hidden);
  // Hidden also falls to the upgradable sprite, which does no harm because the badge root has just
  // been switched off.
  if (auto* icon = _heroReadyIconBind.Get())
    icon->SetSpriteName(state == TinyHeroState::Ownable ? _heroReadyOwnableSprite
                                                        : _heroReadyUpgradableSprite);
}

bool TinyClickerCanvas::HeroButtonAvailable() const {
  return _heroesButton.Get() && _heroesButton->Interactable();
}

void TinyClickerCanvas::SetLevelText(const std::string& text) { SetText(_levelText, text); }

// A hero that has no row yet is answered with the button that opens the hero list, so a pointer
// aimed at the hero still has somewhere to point.
Rect TinyClickerCanvas::GetHeroButton(int configId) const {
  auto it = _heroItems.find(configId);
  if (it != _heroItems.end() && it->second.Get()) return it->second->ButtonPosition();
  return RectOf(_heroesButtonRoot);
}

Rect TinyClickerCanvas::GetHideLeftPanelButton() const { return RectOf(_hideLeftPanelRoot); }
Rect TinyClickerCanvas::GetHideHeroPanelButton() const { return RectOf(_hideHeroPanelRoot); }

void TinyClickerCanvas::OnTapButtonClick() {
  if (TapButtonClicked) TapButtonClicked();
}

void TinyClickerCanvas::OnBeatBossClick() {
  if (BeatBossClicked) BeatBossClicked();
}

// In the wide layout LeftPanelVisible tells the target and not the position, so a press during the
// slide turns the panel round.
void TinyClickerCanvas::OnToggleLeftPanelButtonClick() {
  if (!HeroButtonAvailable()) return;
  ToggleLeftPanel(!LeftPanelVisible());
}

// The flag matters to the wide layout, whose routine slides the panel towards it; the tall one
// switches the node here.
void TinyClickerCanvas::OnShowAbilitiesClick() {
  _abilitiesVisible = true;
  if (IsPortrait()) SetActive(_abilitiesPanelRoot, true);
}

void TinyClickerCanvas::OnHideAbilitiesClick() {
  _abilitiesVisible = false;
  if (IsPortrait()) SetActive(_abilitiesPanelRoot, false);
}

void TinyClickerCanvas::OnShowWorldPanelClick() {
  _worldVisible = true;
  // Restarts the active marker's animation, so that it plays each time the map is opened.
  _worldPoint = 0;
  SetActive(_worldHint, false);
  // The map opens at the road's start, where the player is; its button leads up to the castle.
  if (auto* scroll = _worldPanelScroll.Get()) scroll->SetNormalizedPosition({0, 0});
  if (IsPortrait()) {
    SetActive(_castle, true);
    SetActive(_worldPanelRoot, true);
  }
}

void TinyClickerCanvas::OnHideWorldPanelClick() {
  _worldVisible = false;
  if (IsPortrait()) {
    SetActive(_castle, false);
    SetActive(_worldPanelRoot, false);
  }
}

void TinyClickerCanvas::OnScrollWorldClick() {
  // Raising the generation ends a scroll that is still running; two at once would pull the map
  // between their two positions.
  if (_startRoutine) _startRoutine(ScrollWorldRoutine(++_scrollGeneration));
}

// Takes the map from its present position to the top in 0.2 seconds, slowing towards the end.
// Halfway through, eased is 0.75, so a map that started at 0.2 stands at 0.8.
generic::Steps TinyClickerCanvas::ScrollWorldRoutine(int generation) {
  platform::ScrollRect* scroll = _worldPanelScroll.Get();
  if (!scroll) co_return;
  float from = scroll->VerticalNormalizedPosition();
  const float duration = 0.2F;
  for (float t = 0; t < duration;) {
    co_yield generic::NextFrame();
    // A newer scroll takes over; a map gone with its screen ends this one.
    if (generation != _scrollGeneration || !_worldPanelScroll.Get()) co_return;
    t = std::min(t + generic::RoutineClock().ScaledFrameTime(), duration);
    float p = t / duration;
    float eased = 1 - (1 - p) * (1 - p);
    _worldPanelScroll->SetNormalizedPosition({0, from + (1 - from) * eased});
  }
}

// Has to be called every frame for the marker to move, since the animation advances by the frame
// time here. With level 3, points 0 to 2 are passed, point 3 is active and the rest are locked.
void TinyClickerCanvas::UpdateWorld(int level) {
  if (level != _prevLevel) {
    _worldPoint = 0;
    _prevLevel = level;
  }
  // The counter climbs at 19 a second and stops at 8, so the active marker goes through sprites 1
  // to 9 in about 0.42 seconds and then stays on the last.
  _worldPoint = std::min(_worldPoint + generic::RoutineClock().ScaledFrameTime() * 19, 8.0F);
  for (std::size_t i = 0; i < _worldPoints.size(); ++i) {
    gui::ImageBind* point = _worldPoints[i].Get();
    if (!point) continue;
    // Compared as int: against an unsigned index, a negative level would turn into a huge number.
    int at = static_cast<int>(i);
    if (at < level)
      point->SetSpriteName("map_marker");
    else if (at > level)
      point->SetSpriteName("map_locked_marker");
    else
      point->SetSpriteName("map_active_marker_" + std::to_string(static_cast<int>(_worldPoint) + 1));
  }
  // Only passed points carry a number, counted from 1.
  for (std::size_t i = 0; i < _worldTexts.size(); ++i)
    SetText(_worldTexts[i], static_cast<int>(i) < level ? std::to_string(i + 1) : std::string());
}

// Drives the three sliding panels of the wide layout. Each has a position from 0, out of sight, to
// 1, fully in, and a flag that says which end it is heading for. The loop ends when the component
// is disabled; while the node is merely inactive it waits and moves nothing.
generic::Steps TinyClickerCanvas::LandscapeRoutine() {
  // The tall layout switches its panels at once; the wide one slides them in from the right.
  if (IsPortrait()) co_return;
  while (Enabled()) {
    if (OwnerNode().ActiveInHierarchy()) {
      float speed = generic::RoutineClock().ScaledFrameTime() * AbilitiesPanelSpeed;
      // Stops at the target and never passes it: from 0.95 with a step of 0.1 towards 1 the result
      // is 1, and a panel already at its target stays there.
      auto move = [speed](float at, float target) {
        return at < target ? std::min(at + speed, target) : std::max(at - speed, target);
      };
      _leftPanelNormalizedPosition = move(_leftPanelNormalizedPosition, _leftPanelVisible ? 1.0F : 0.0F);
      PlaceLandscapeLeftPanel();
      float abilities = move(_abilitiesPanelNormalizedPosition, _abilitiesVisible ? 1.0F : 0.0F);
      bool abilitiesMoved = abilities != _abilitiesPanelNormalizedPosition;
      _abilitiesPanelNormalizedPosition = abilities;
      _worldPosition = move(_worldPosition, _worldVisible ? 1.0F : 0.0F);
      // With a map in the scene the panels are placed again every frame, even at rest; without
      // one, only when the abilities panel has moved.
      if (abilitiesMoved || _worldPanelRoot.Get()) PlaceLandscapePanels();
    }
    co_yield generic::NextFrame();
  }
}

// Turns the position into an offset to the left: a panel 400 wide at position 0.25 stands at -300,
// and the block beside it starts at 100.
void TinyClickerCanvas::PlaceLandscapeLeftPanel() {
  platform::Node* panel = _leftPanelRoot.Get();
  if (panel == nullptr) return;
  auto& rect = platform::RectTransform::Of(*panel);
  float width = rect.Size().x;
  rect.SetAnchoredPosition({-(1 - _leftPanelNormalizedPosition) * width, rect.AnchoredPosition().y});
  bool shown = _leftPanelNormalizedPosition > 0;
  if (panel->ActiveSelf() != shown) panel->SetActive(shown);
  // The block beside the panel and the scene's camera give way to it, so the monster stays in view.
  float right = _leftPanelNormalizedPosition * width;
  if (platform::Node* beside = _landscapeRightPanelRoot.Get()) {
    auto& area = platform::RectTransform::Of(*beside);
    area.SetOffsets({right, area.OffsetMin().y}, area.OffsetMax());
  }
  // Taken from the world bounds, unlike `right`, which is in the panel's own units; the camera
  // needs the edge as it lies on the screen. It is 0 for a hidden panel and never negative.
  float screenRight = shown ? std::max(0.0F, rect.WorldBounds().x + rect.WorldBounds().width) : 0.0F;
  // The viewport is rebuilt only when the edge has moved, which spares the work while the panel is
  // at rest.
  if (engine::BaseGameCamera::LeftOffset != screenRight) {
    engine::BaseGameCamera::LeftOffset = screenRight;
    if (_camera) _camera->UpdateViewport();
  }
}

// LeftOffset is static and outlives this canvas, so the value set for the sliding panel has to be
// cleared by hand. The tall layout never sets it and leaves it alone.
void TinyClickerCanvas::OnDestroy() {
  // The game after the onboarding lays its own panels out from nothing.
  if (!IsPortrait() && _leftPanelRoot.Get()) engine::BaseGameCamera::LeftOffset = 0;
}

// Places the abilities panel and the map from their current positions. Initialize calls it too, so
// that both stand right before the first frame of LandscapeRoutine.
void TinyClickerCanvas::PlaceLandscapePanels() {
  if (IsPortrait()) return;
  // A panel out of sight is switched off, so that it neither draws nor catches a tap.
  if (platform::Node* panel = _abilitiesPanelRoot.Get()) {
    auto& rect = platform::RectTransform::Of(*panel);
    float hidden = 1 - _abilitiesPanelNormalizedPosition;
    rect.SetAnchoredPosition({hidden * rect.Size().x, rect.AnchoredPosition().y});
    panel->SetActive(_abilitiesPanelNormalizedPosition > 0.001F);
  }
  if (platform::Node* world = _worldPanelRoot.Get()) {
    auto& rect = platform::RectTransform::Of(*world);
    // The map eases in: quick at first, settling at its place.
    float hidden = 1 - _worldPosition;
    // Smooths the offset while keeping both ends exact: 0 stays 0 and 1 stays 1. With
    // _worldPosition at 0.75, hidden is 0.25 and the curve about 0.156, so a map 800 wide is 125
    // off its place.
    float curve = hidden * hidden * (3 - 2 * hidden);
    rect.SetAnchoredPosition({curve * rect.Size().x, 0});
    world->SetActive(_worldPosition > 0);
  }
  SetActive(_castle, _worldPosition > 0);
}

// The one place where the left panel's flag, node, avatars and camera change together; switching
// the node alone would leave the others out of step.
void TinyClickerCanvas::ToggleLeftPanel(bool value) {
  _leftPanelVisible = value;
  // The wide panel slides in and out in the layout routine; it is switched on for the way in.
  if (IsPortrait() || value) SetActive(_leftPanelRoot, value);
  if (_avatars) _avatars->Toggle(value);
  // Only opening is reported to the game, always as the hero tab; closing the panel calls nothing.
  if (value && OnHeroTabToggle) OnHeroTabToggle(true);
  // In the tall layout the panel covers the scene, which need not be drawn meanwhile.
  if (IsPortrait() && _camera) _camera->Toggle(!value);
}

// Binds the scene's names to the members and click handlers. The strings are the keys and are
// independent of the C++ names, and some lack the leading underscore, so a renamed member must
// keep its string. All fields are optional, in line with the null checks throughout the class.
void TinyClickerCanvas::Describe(platform::Fields<TinyClickerCanvas>& f) {
  f.Optional("_canvasRoot", &TinyClickerCanvas::_canvasRoot)
      .Optional("_fade", &TinyClickerCanvas::_fade)
      .Optional("_posCurve", &TinyClickerCanvas::_posCurve)
      .Optional("_bottomRoot", &TinyClickerCanvas::_bottomRoot)
      .Optional("_topRoot", &TinyClickerCanvas::_topRoot)
      .Optional("_panelRoot", &TinyClickerCanvas::_panelRoot)
      .Optional("_rightPanelButtonRoot", &TinyClickerCanvas::_rightPanelButtonRoot)
      .Optional("_shade", &TinyClickerCanvas::_shade)
      .Optional("_levelFade", &TinyClickerCanvas::_levelFade)
      .Optional("_coins", &TinyClickerCanvas::_coins)
      .Optional("_coinsIcon", &TinyClickerCanvas::_coinsIcon)
      .Optional("coinsBlinkColor", &TinyClickerCanvas::_coinsBlinkColor)
      .Optional("coinsTextBlinkColor", &TinyClickerCanvas::_coinsTextBlinkColor)
      .Optional("_dps", &TinyClickerCanvas::_dps)
      .Optional("_dpc", &TinyClickerCanvas::_dpc)
      .Optional("_levelText", &TinyClickerCanvas::_levelText)
      .Optional("_progressRoot", &TinyClickerCanvas::_progressRoot)
      .Optional("_levelProgressText", &TinyClickerCanvas::_levelProgressText)
      .Optional("_levelProgressIcon", &TinyClickerCanvas::_levelProgressIcon)
      .Optional("levelSprite", &TinyClickerCanvas::_levelSprite)
      .Optional("bossSprite", &TinyClickerCanvas::_bossSprite)
      .Optional("_bossSlider", &TinyClickerCanvas::_bossSlider)
      .Optional("_beatBossBtn", &TinyClickerCanvas::_beatBossBtn)
      .Optional("_obstacleRoot", &TinyClickerCanvas::_obstacleRoot)
      .Optional("_bossRoot", &TinyClickerCanvas::_bossRoot)
      .Optional("_hpText", &TinyClickerCanvas::_hpText)
      .Optional("_hpSlider", &TinyClickerCanvas::_hpSlider)
      .Optional("_obstacleText", &TinyClickerCanvas::_obstacleText)
      .Optional("_lostEffect", &TinyClickerCanvas::_lostEffect)
      .Optional("_tapButtonRoot", &TinyClickerCanvas::_tapButtonRoot)
      .Optional("tapDamagePrefab", &TinyClickerCanvas::_tapDamagePrefab)
      .Optional("_heroesButtonRoot", &TinyClickerCanvas::_heroesButtonRoot)
      .Optional("_heroesButton", &TinyClickerCanvas::_heroesButton)
      .Optional("_heroesListRoot", &TinyClickerCanvas::_heroesListRoot)
      .Optional("_heroesListScroll", &TinyClickerCanvas::_heroesListScroll)
      .Optional("heroItemPrefab", &TinyClickerCanvas::_heroItemPrefab)
      .Optional("_heroReadyRoot", &TinyClickerCanvas::_heroReadyRoot)
      .Optional("_heroReadyIconBind", &TinyClickerCanvas::_heroReadyIconBind)
      .Optional("_heroExpanded", &TinyClickerCanvas::_heroExpanded)
      .Optional("_hideLeftPanelRoot", &TinyClickerCanvas::_hideLeftPanelRoot)
      .Optional("_hideHeroPanelRoot", &TinyClickerCanvas::_hideHeroPanelRoot)
      .Optional("_leftPanelRoot", &TinyClickerCanvas::_leftPanelRoot)
      .Optional("_landscapeRightPanelRoot", &TinyClickerCanvas::_landscapeRightPanelRoot)
      .Optional("_abilitiesButtonRoot", &TinyClickerCanvas::_abilitiesButtonRoot)
      .Optional("_abilitiesPanelRoot", &TinyClickerCanvas::_abilitiesPanelRoot)
      .Optional("_worldButtonRoot", &TinyClickerCanvas::_worldButtonRoot)
      .Optional("_worldButton", &TinyClickerCanvas::_worldButton)
      .Optional("_worldImages", &TinyClickerCanvas::_worldImages)
      .Optional("_worldHint", &TinyClickerCanvas::_worldHint)
      .Optional("_worldPanelRoot", &TinyClickerCanvas::_worldPanelRoot)
      .Optional("_worldPanelScroll", &TinyClickerCanvas::_worldPanelScroll)
      .Optional("_worldPoints", &TinyClickerCanvas::_worldPoints)
      .Optional("_worldTexts", &TinyClickerCanvas::_worldTexts)
      .Optional("_castle", &TinyClickerCanvas::_castle)
      .Optional("_chat", &TinyClickerCanvas::_chat)
      .Optional("_talkPopup", &TinyClickerCanvas::_talkPopup)
      .Optional("_enterPopup", &TinyClickerCanvas::_enterPopup)
      .Optional("_account", &TinyClickerCanvas::_account)
      .Optional("_tutorial", &TinyClickerCanvas::_tutorial)
      .Method("OnTapButtonClick", &TinyClickerCanvas::OnTapButtonClick)
      .Method("OnBeatBossClick", &TinyClickerCanvas::OnBeatBossClick)
      .Method("OnShowLeftPanelClick", &TinyClickerCanvas::OnShowLeftPanelClick)
      .Method("OnHideLeftPanelClick", &TinyClickerCanvas::OnHideLeftPanelClick)
      .Method("OnToggleLeftPanelButtonClick", &TinyClickerCanvas::OnToggleLeftPanelButtonClick)
      .Method("OnShowAbilitiesClick", &TinyClickerCanvas::OnShowAbilitiesClick)
      .Method("OnHideAbilitiesClick", &TinyClickerCanvas::OnHideAbilitiesClick)
      .Method("OnShowWorldPanelClick", &TinyClickerCanvas::OnShowWorldPanelClick)
      .Method("OnHideWorldPanelClick", &TinyClickerCanvas::OnHideWorldPanelClick)
      .Method("OnScrollWorldClick", &TinyClickerCanvas::OnScrollWorldClick);
}

}  // namespace orvik::onboarding
