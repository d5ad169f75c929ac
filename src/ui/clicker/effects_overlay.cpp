/*
 * Plays tap numbers and drop notices from two pools of reusable effects. InstantiateEffects must
 * fill the pools first; after that a request takes the first idle entry of its pool and is dropped
 * when none is idle. Update first shifts the running effects if the fight's origin has moved, then
 * advances them by the frame's time. A drop that has faded out hides itself, which makes its entry
 * free for the next request.
 */
#include "ui/clicker/effects_overlay.h"

#include <algorithm>

#include "gui/sprites/sprite_manager.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/scene/tap_damage_fx.h"

namespace orvik::ui {

// Restarts a pooled entry, so whatever the last run changed has to be set again here. The initial
// alpha may lie above 1, which delays the visible fade.
void MonsterDropUIFX::Show(const std::string& spriteName, const std::string& text, platform::Color color,
                           platform::Color backgroundColor, glm::vec3 pos, float initialAlpha,
                           std::optional<glm::vec2> origin) {
  if (auto* background = _background.Get()) {
    background->SetEnabled(true);
    background->SetColor(backgroundColor);
  }
  if (auto* image = _image.Get()) {
    image->SetEnabled(true);
    // The currency icons are the game's sprites, not the theme's: the theme knows none of them.
    if (const platform::Sprite* sprite = gui::SpriteManager::FindSprite(spriteName, false))
      image->SetSprite(sprite);
    else
      image->SetSpriteName(spriteName);
    // White also brings the alpha back to 1, which the previous run had faded away.
    image->SetColor(platform::colors::White);
  }
  if (auto* label = _text.Get()) {
    label->SetEnabled(true);
    label->SetText(text);
    label->SetColor(color);
  }
  // Like the tap numbers, drops are placed from the monster, not from the middle of the screen.
  platform::Graphic* graphic = _text.Get();
  // The graphic serves only to work out the offset. FollowTheFight makes the same choice, label
  // first and image otherwise, so its shifts match this placement.
  if (graphic == nullptr) graphic = _image.Get();
  platform::RectTransform::Of(OwnerNode())
      .SetAnchoredPosition(glm::vec2(pos.x, pos.y) + scene::OverlayOffsetInUnits(graphic, origin));
  // Half size is also what UpdateInstance gives at time 0, so the first step causes no jump.
  OwnerNode().SetLocalScale({0.5F, 0.5F, 1});
  _alpha = initialAlpha;
  _time = 0;
  _isActive = true;
}

void MonsterDropUIFX::UpdateInstance(float deltaTime) {
  _alpha -= FadeSpeed * deltaTime;
  _time += deltaTime;
  const float t = std::clamp(_time, 0.0F, 1.0F);
  auto& rect = platform::RectTransform::Of(OwnerNode());
  // The climb slows evenly from InitialSpeed to 1 over the first second and then stays at 1: with
  // an InitialSpeed of 101 it is 51 after half a second. The step is added to the current
  // position, so shifts made by FollowTheFight are kept.
  rect.SetAnchoredPosition(rect.AnchoredPosition() +
                           glm::vec2(0, deltaTime * (InitialSpeed - (InitialSpeed - 1) * t)));
  OwnerNode().SetLocalScale({0.5F + t, 0.5F + t, 1});
  // Alpha above 1 is drawn as opaque. A drop started at 5 stays solid until _alpha has fallen by
  // 4, then fades over the last 1.
  const float a = std::min(_alpha, 1.0F);
  auto withAlpha = [](platform::Graphic* graphic, float alpha) {
    if (graphic == nullptr) return;
    platform::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
  };
  // The square makes the background fade ahead of the picture: at 0.5 it is already down to 0.25.
  withAlpha(_background.Get(), a * a);
  withAlpha(_image.Get(), a);
  if (auto* label = _text.Get()) {
    withAlpha(label, a);
    // The outline has a colour of its own that the label's alpha does not set, so it is faded
    // separately, at the background's pace.
    if (label->Style().outlineWidth > 0) {
      platform::Color outline = label->Style().outlineColor;
      outline.a = a * a;
      label->SetOutline(label->Style().outlineWidth, outline);
    }
  }
  if (_alpha <= 0) Hide();
}

// Disables the graphics and leaves the node active; the cleared flag is what marks the entry as
// idle.
void MonsterDropUIFX::Hide() {
  _isActive = false;
  if (auto* background = _background.Get()) background->SetEnabled(false);
  if (auto* image = _image.Get()) image->SetEnabled(false);
  if (auto* label = _text.Get()) label->SetEnabled(false);
}

void MonsterDropUIFX::Describe(platform::Fields<MonsterDropUIFX>& f) {
  f.Optional("_background", &MonsterDropUIFX::_background)
      .Optional("_image", &MonsterDropUIFX::_image)
      .Optional("_text", &MonsterDropUIFX::_text);
}

void EffectsUIView::InstantiateEffects() {
  // One filled pool is enough to stop a second call, which would otherwise add a further set of
  // nodes.
  if (!_tapDamageEffects.empty() || !_monsterDropEffects.empty()) return;
  auto make = [this]<class T>(const platform::TemplateRef& prefab, int count,
                              std::vector<generic::Ref<T>>& into) {
    if (!prefab) return;
    for (int i = 0; i < count; ++i) {
      platform::Node& node = prefab.Instantiate(&OwnerNode());
      T* fx = node.GetComponent<T>();
      // A prefab without the wanted component adds nothing, so a pool may end up shorter than its
      // count.
      if (fx == nullptr) continue;
      fx->Hide();
      into.emplace_back(fx);
    }
  };
  // The list passed last decides which component type is looked for on the prefab's node.
  make(_tapDamagePrefab, _tapDamageCount, _tapDamageEffects);
  make(_monsterDropPrefab, _monsterDropCount, _monsterDropEffects);
}

void EffectsUIView::ShowTapDamageEffect(const std::string& text, model::TapType type) {
  for (auto& ref : _tapDamageEffects)
    if (auto* fx = ref.Get(); fx != nullptr && !fx->IsActive()) {
      fx->Show(text, type, _origin);
      // Runs after Show because it measures from the place the new number has just been given.
      MakeRoomAbove(*fx);
      return;
    }
}

void EffectsUIView::MakeRoomAbove(const scene::TapDamageUIFX& newest) {
  // Taps quicker than a number rises its own height would start each on the one before it, a heap
  // no figure of which can be read: the older numbers go up to stand apart, each over the next newer.
  std::vector<scene::TapDamageUIFX*> rising;
  for (auto& ref : _tapDamageEffects)
    if (auto* fx = ref.Get(); fx != nullptr && fx->IsActive() && fx != &newest) rising.push_back(fx);
  auto height = [](const scene::TapDamageUIFX& fx) {
    return platform::RectTransform::Of(const_cast<platform::Node&>(fx.OwnerNode())).AnchoredPosition().y;
  };
  // Lowest first, so that a number pushed up can in turn push the one above it.
  std::ranges::sort(rising, {}, [&](const scene::TapDamageUIFX* fx) { return height(*fx); });
  const scene::TapDamageUIFX* below = &newest;
  for (scene::TapDamageUIFX* fx : rising) {
    // Half of each height is the least distance between two centres. With the newest at 0, older
    // ones at 10 and 55 and all 40 high, the first goes to 40 and the second to 80. A number
    // already high enough stays where it is.
    const float least = height(*below) + (below->FigureHeight() + fx->FigureHeight()) / 2;
    auto& rect = platform::RectTransform::Of(fx->OwnerNode());
    if (rect.AnchoredPosition().y < least) rect.SetAnchoredPosition({rect.AnchoredPosition().x, least});
    below = fx;
  }
}

void EffectsUIView::ShowMonsterDropEffect(const std::string& spriteName, const std::string& text,
                                          platform::Color color, platform::Color backgroundColor,
                                          glm::vec3 pos, float initialAlpha) {
  for (auto& ref : _monsterDropEffects)
    if (auto* fx = ref.Get(); fx != nullptr && !fx->IsActive()) {
      fx->Show(spriteName, text, color, backgroundColor, pos, initialAlpha, _origin);
      return;
    }
}

void EffectsUIView::ShowBottlesDropEffect(const std::string& amount, glm::vec3 pos) {
  // The 5 is the starting alpha, which keeps the drop opaque for most of its life.
  ShowMonsterDropEffect(BottleSprite, amount, _bottleDropColor, _bottleDropBackgroundColor, pos, 5);
}

void EffectsUIView::ShowSoulsDropEffect(const std::string& amount, glm::vec3 pos) {
  ShowMonsterDropEffect(SoulSprite, amount, _soulsDropColor, _soulsDropBackgroundColor, pos, 5);
}

// Adds only the difference between the two origins' offsets, so the height an effect has gained by
// climbing or by MakeRoomAbove is preserved.
void EffectsUIView::FollowTheFight(glm::vec2 from, glm::vec2 to) {
  auto follow = [&](platform::Node& node, const platform::Graphic* graphic) {
    auto& rect = platform::RectTransform::Of(node);
    rect.SetAnchoredPosition(rect.AnchoredPosition() + scene::OverlayOffsetInUnits(graphic, to) -
                             scene::OverlayOffsetInUnits(graphic, from));
  };
  for (auto& ref : _tapDamageEffects)
    if (auto* fx = ref.Get(); fx != nullptr && fx->IsActive()) follow(fx->OwnerNode(), fx->_text.Get());
  for (auto& ref : _monsterDropEffects)
    if (auto* fx = ref.Get(); fx != nullptr && fx->IsActive()) {
      const platform::Graphic* graphic = fx->_text.Get();
      follow(fx->OwnerNode(), graphic != nullptr ? graphic : fx->_image.Get());
    }
}

void EffectsUIView::Update(const platform::FrameTime& time) {
  if (_originSource) {
    const std::optional<glm::vec2> now = _originSource();
    // The first reading has nothing to be compared with and is just stored. When the source gives
    // none, the last origin stays in use for new effects.
    if (now && _origin && *now != *_origin) FollowTheFight(*_origin, *now);
    if (now) _origin = now;
  }
  // Unscaled time keeps the effects at their own pace when the game's time scale changes.
  const auto dt = static_cast<float>(time.unscaledDelta);
  for (auto& ref : _tapDamageEffects)
    if (auto* fx = ref.Get(); fx != nullptr && fx->IsActive()) fx->UpdateInstance(dt);
  for (auto& ref : _monsterDropEffects)
    if (auto* fx = ref.Get(); fx != nullptr && fx->IsActive()) fx->UpdateInstance(dt);
}

void EffectsUIView::Describe(platform::Fields<EffectsUIView>& f) {
  f.Optional("tapDamage", &EffectsUIView::_tapDamagePrefab)
      .Optional("tapDamageCount", &EffectsUIView::_tapDamageCount)
      .Optional("monsterDrop", &EffectsUIView::_monsterDropPrefab)
      .Optional("monsterDropCount", &EffectsUIView::_monsterDropCount)
      .Optional("bottleColor", &EffectsUIView::_bottleDropColor)
      .Optional("bottleBackgroundColor", &EffectsUIView::_bottleDropBackgroundColor)
      .Optional("soulsColor", &EffectsUIView::_soulsDropColor)
      .Optional("soulsBackgroundColor", &EffectsUIView::_soulsDropBackgroundColor);
}

}  // namespace orvik::ui
