// The effects overlay: a full-screen layer of the canvas over the game world on which the damage of
// each tap and the bottles and souls an obstacle drops float up. Its numbers are made once and reused.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/lifetime/ref.h"
#include "model/events/clicker_event_args.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class CanvasImage;
template <class T>
class Fields;
class Label;
}  // namespace orvik::platform

namespace orvik::ui::scene {
class TapDamageUIFX;
}

namespace orvik::ui {

// A dropped currency's amount beside its icon: it shoots up fast, slows and grows over a second,
// then fades.
class MonsterDropUIFX final : public platform::Component {
 public:
  static constexpr float FadeSpeed = 4;
  static constexpr float InitialSpeed = 500;

  generic::Ref<platform::CanvasImage> _background;
  generic::Ref<platform::CanvasImage> _image;
  generic::Ref<platform::Label> _text;

  bool IsActive() const { return _isActive; }
  float Alpha() const { return _alpha; }

  void Show(const std::string& spriteName, const std::string& text, platform::Color color,
            platform::Color backgroundColor, glm::vec3 pos, float initialAlpha,
            std::optional<glm::vec2> origin = std::nullopt);
  void UpdateInstance(float deltaTime);
  void Hide();

  static void Describe(platform::Fields<MonsterDropUIFX>& f);

 private:
  bool _isActive = false;
  float _alpha = 0;
  float _time = 0;
};

class EffectsUIView final : public BaseView {
 public:
  static constexpr const char* BottleSprite = "currency_bottle";
  static constexpr const char* SoulSprite = "currency_soul_inactive";

  platform::TemplateRef _tapDamagePrefab;
  int _tapDamageCount = 10;
  platform::TemplateRef _monsterDropPrefab;
  int _monsterDropCount = 4;
  platform::Color _bottleDropColor = platform::colors::White;
  platform::Color _bottleDropBackgroundColor = platform::colors::White;
  platform::Color _soulsDropColor = platform::colors::White;
  platform::Color _soulsDropBackgroundColor = platform::colors::White;

  // The screen point, in pixels from the bottom left, that the next numbers start from: the body of
  // the monster in front. Without one they start from the middle of the game area.
  void SetOrigin(std::optional<glm::vec2> pixels) { _origin = pixels; }
  std::optional<glm::vec2> Origin() const { return _origin; }
  // Where the monster in front stands on the screen now, in the same pixels, read each frame: the numbers
  // and drops still rising move with it, as the fight moves aside when a side screen opens beside it.
  using OriginSource = std::function<std::optional<glm::vec2>()>;
  void SetOriginSource(OriginSource source) { _originSource = std::move(source); }
  // Makes the pools of numbers; a second call makes none.
  void InstantiateEffects();
  void ShowTapDamageEffect(const std::string& text, model::TapType type);
  void ShowMonsterDropEffect(const std::string& spriteName, const std::string& text, platform::Color color,
                             platform::Color backgroundColor, glm::vec3 pos, float initialAlpha = 5);
  void ShowBottlesDropEffect(const std::string& amount, glm::vec3 pos);
  void ShowSoulsDropEffect(const std::string& amount, glm::vec3 pos);

  const std::vector<generic::Ref<scene::TapDamageUIFX>>& TapDamageEffects() const {
    return _tapDamageEffects;
  }
  const std::vector<generic::Ref<MonsterDropUIFX>>& MonsterDropEffects() const { return _monsterDropEffects; }

  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<EffectsUIView>& f);

 private:
  // Lifts the numbers still rising so that each stands clear over the next newer, the newest lowest.
  void MakeRoomAbove(const scene::TapDamageUIFX& newest);
  // Moves what is still rising by as much as the monster moved on the screen, from `from` to `to`.
  void FollowTheFight(glm::vec2 from, glm::vec2 to);

  std::vector<generic::Ref<scene::TapDamageUIFX>> _tapDamageEffects;
  std::vector<generic::Ref<MonsterDropUIFX>> _monsterDropEffects;
  std::optional<glm::vec2> _origin;
  OriginSource _originSource;
};

}  // namespace orvik::ui
