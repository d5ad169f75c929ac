/*
 * Small HUD widgets that turn the values their callers pass into label text, fills and active
 * flags. A press on an expendable travels from the action button to the button component, which
 * adds its type, and on to the panel's own OnClick, so a listener needs only the panel. Both links
 * are made in the Awake methods. ChessIndicator works by frame update instead, pulsing the alpha
 * of its graphics.
 */
#include "ui/hud/hud_widgets.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "generic/numbers/big_number.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/display_formats.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

namespace {

// GameModes is inherited, so its member pointer is converted to one of T to be listed beside T's
// own members; the language allows this cast from base to derived.
template <class T>
auto Modes() {
  return static_cast<std::vector<VisualGameMode> T::*>(&ObstacleStateWidget::GameModes);
}

}  // namespace

void ArmorWidget::SetValue(int armor, int maxArmor) {
  // At a maximum of 0 or less the node goes off, and the label keeps its old text until a positive
  // maximum comes.
  OwnerNode().SetActive(maxArmor > 0);
  if (maxArmor <= 0) return;
  if (auto* label = _armor.Get())
    label->SetText(fmt::format("{}/{}", generic::BigNumber::ShortenToString(static_cast<std::int64_t>(armor)),
                               generic::BigNumber::ShortenToString(static_cast<std::int64_t>(maxArmor))));
}

void ArmorWidget::Describe(platform::Fields<ArmorWidget>& f) {
  f.Optional("_modes", Modes<ArmorWidget>()).Optional("_armor", &ArmorWidget::_armor);
}

void DodgeWidget::SetValue(double dodge) {
  if (auto* label = _dodge.Get())
    label->SetText(gui::percentage_extensions::FormatPercentage(dodge, 0, true));
}

void DodgeWidget::Describe(platform::Fields<DodgeWidget>& f) {
  f.Optional("_modes", Modes<DodgeWidget>()).Optional("_dodge", &DodgeWidget::_dodge);
}

void GameHUDExpendableButton::Awake() {
  if (auto* button = _button.Get())
    button->Subscribe(generic::Handler<>::Closure(this, [this] { Clicked(); }));
}

void GameHUDExpendableButton::Setup(bool isButtonEnabled, generic::Quad count, double timer) {
  // A NaN would fail the timer <= 0 test and lock the button, so a timer that is not finite counts
  // as ready.
  if (!std::isfinite(timer)) timer = 0;
  if (auto* button = _button.Get()) {
    // The count affects only the text; a caller that wants an empty stock locked passes
    // isButtonEnabled as false. Enabled with timer 0.25, the button is locked and a quarter
    // filled; disabled, it shows no fill.
    button->SetInteractable(isButtonEnabled && timer <= 0);
    button->SetupText(gui::count_extensions::LootCountString(count, config::LootType::Expendable));
  }
  if (auto* fill = _fill.Get())
    fill->SetFillAmount(isButtonEnabled ? static_cast<float>(std::clamp(timer, 0.0, 1.0)) : 0);
}

void GameHUDExpendableButton::Describe(platform::Fields<GameHUDExpendableButton>& f) {
  f.Optional("_button", &GameHUDExpendableButton::_button)
      .Optional("_fill", &GameHUDExpendableButton::_fill)
      .Required("_type", &GameHUDExpendableButton::_type);
}

void GameHUDExpendables::Awake() {
  for (auto& ref : _buttons)
    if (auto* button = ref.Get()) button->OnClick.Subscribe(this, &GameHUDExpendables::OnClicked);
}

void GameHUDExpendables::Toggle(bool active) {
  if (auto* root = _root.Get()) root->SetActive(active);
}

void GameHUDExpendables::Setup(config::PVPExpendableType type, bool isButtonEnabled, generic::Quad count,
                               double timer) {
  for (auto& ref : _buttons) {
    // Only the first button of the type is set up, and a type without a button is ignored.
    if (auto* button = ref.Get(); button && button->Type() == type) {
      button->Setup(isButtonEnabled, count, timer);
      return;
    }
  }
}

void GameHUDExpendables::Describe(platform::Fields<GameHUDExpendables>& f) {
  f.Optional("_root", &GameHUDExpendables::_root).Optional("_buttons", &GameHUDExpendables::_buttons);
}

void GameHUDAbilityEffect::Toggle(bool active) const {
  if (auto* node = _object.Get()) node->SetActive(active);
}

void GameHUDAbilityEffect::Describe(platform::Fields<GameHUDAbilityEffect>& f) {
  f.Required("_type", &GameHUDAbilityEffect::_type).Optional("_object", &GameHUDAbilityEffect::_object);
}

void GameHUDPvpAbilitiesEffects::TogglePVPEffect(model::PVPAbilityProcType type, bool enable) {
  for (const GameHUDAbilityEffect& effect : _effects)
    if (effect.Type() == type) effect.Toggle(enable);
}

void GameHUDPvpAbilitiesEffects::Describe(platform::Fields<GameHUDPvpAbilitiesEffects>& f) {
  f.Optional("_effects", &GameHUDPvpAbilitiesEffects::_effects);
}

void ChessIndicator::Toggle(bool value) { OwnerNode().SetActive(value); }

void ChessIndicator::Update(const platform::FrameTime& time) {
  if (_glow.empty()) return;
  // The alpha comes from the phase before this frame's step, so the glow starts fully lit.
  const float alpha = std::cos(_t) * 0.5F + 0.5F;
  // The phase is in radians, so one pulse lasts 2 * pi / _glowBlink seconds: 3.14 gives about 2 s,
  // and the default 0 keeps the glow fully lit.
  _t += static_cast<float>(time.delta) * _glowBlink;
  for (auto& ref : _glow)
    if (auto* graphic = ref.Get()) {
      // The colour is read back first so that each graphic keeps its own tint.
      platform::Color color = graphic->GetColor();
      color.a = alpha;
      graphic->SetColor(color);
    }
}

void ChessIndicator::Describe(platform::Fields<ChessIndicator>& f) {
  f.Optional("_glowBlink", &ChessIndicator::_glowBlink)
      .Optional("_glow", &ChessIndicator::_glow)
      .Method("OnButtonClick", &ChessIndicator::OnButtonClick);
}

}  // namespace orvik::ui
