/*
 * Drives the overlay's parts separately: the state line, the wait block, the rating stakes, the
 * cover's fade and the overlay as a whole. Initialize puts the overlay and its cover on at once,
 * while ToggleInactiveState is a routine that plays the root's animation in either direction.
 * Hiding the overlay through that routine also switches the wait block off. The rating slots are
 * filled by a static method, which the inventory panel uses for its own slots too.
 */
#include "features/autochess/hud/chess_inactive_panel.h"

#include <cmath>

#include "engine/sound/sound_notifier.h"
#include "generic/numbers/big_number.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"
#include "ui/screens/widgets/effect_components.h"

namespace orvik::features::autochess {

void ChessInactivePanel::Initialize() {
  if (auto* root = _inactiveStateRoot.Get()) root->SetActive(true);
  if (auto* cover = _hide.Get()) cover->OwnerNode().SetActive(true);
}

// With _showStateRoot off, calls with either value are ignored and the state line's node stays as
// the layout has it.
void ChessInactivePanel::SetStateVisible(bool value) {
  if (!_showStateRoot) return;
  if (auto* root = _stateRoot.Get()) root->SetActive(value);
}

// Does not activate the node, so SetStateVisible is still needed for a hidden line; without a
// CanvasGroup on the state root only the text changes.
void ChessInactivePanel::SetStateText(std::string text, float alpha) {
  if (auto* label = _stateText.Get()) label->SetText(std::move(text));
  if (auto* root = _stateRoot.Get()) {
    if (auto* group = root->GetComponent<platform::CanvasGroup>()) group->SetAlpha(alpha);
  }
}

void ChessInactivePanel::ToggleWaitRoot(bool value) {
  // The sound plays at each call with true, even when the wait block is already on.
  if (value) {
    engine::SoundNotifier::Play({"chess_game_prepare", engine::SoundPlayRule::Unconditional,
                                 engine::SoundSetting::Autochess, engine::SoundType::None},
                                false);
  }
  if (auto* wait = _waitRoot.Get()) wait->SetActive(value);
  if (!value) return;
  // The character's camera renders at world scale 1 whatever the canvas's scale.
  if (auto* camera = _girlCamera.Get()) {
    const float y = camera->OwnerNode().LossyScale().y;
    // For a camera node whose own local scale is 1, a canvas scale of 0.5 gives y = 0.5 and a
    // local scale of 2, which brings the world scale back to 1. A y near 0 is skipped to keep the
    // division sane, and a y within 0.1 of 1 needs no correction.
    if (std::fabs(y) > 0.1F && std::fabs(y - 1) > 0.1F) camera->OwnerNode().SetLocalScale(glm::vec3(1 / y));
  }
}

void ChessInactivePanel::ToggleRatingsHint(bool value) {
  if (auto* root = _ratingsHintRoot.Get()) root->SetActive(value);
}

void ChessInactivePanel::SetRatingsData(std::int32_t own, std::int32_t average,
                                        const std::vector<std::int32_t>& changes) {
  if (auto* label = _ratingsHintOwn.Get()) label->SetText(generic::BigNumber::Grouped(own));
  if (auto* label = _ratingsHintAvg.Get()) label->SetText(generic::BigNumber::Grouped(average));
  SetRatingsScore(changes, _ratingHintScoreRoots, _ratingsHintScoreTexts, _ratingsLoseColor,
                  _ratingsWinColor);
}

void ChessInactivePanel::SetRatingsScore(const std::vector<std::int32_t>& changes,
                                         const std::vector<generic::Ref<platform::Node>>& slots,
                                         const std::vector<generic::Ref<platform::Label>>& texts,
                                         platform::Color lose, platform::Color win) {
  // Changes of 30, 0 and -20 over four slots give "+30", "+0" and "-20", and the fourth slot is
  // hidden. Changes beyond the last slot are dropped, and a null slot uses up its index, so later
  // places keep their positions.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    platform::Node* slot = slots[i].Get();
    if (slot == nullptr) continue;
    slot->SetActive(i < changes.size());
    // A slot with a change but no label at its index is still shown, with nothing written.
    if (i >= changes.size() || i >= texts.size()) continue;
    if (auto* text = texts[i].Get()) {
      const std::int32_t change = changes[i];
      text->SetText((change >= 0 ? "+" : "") + generic::BigNumber::Grouped(change));
      text->SetColor(change < 0 ? lose : win);
    }
  }
}

void ChessInactivePanel::SetHide(float alpha) {
  auto* cover = _hide.Get();
  if (cover == nullptr) return;
  // The pictures drawn on the cover (the hall's floor) fade with it.
  for (auto* image :
       cover->OwnerNode().GetComponentsInChildren<platform::CanvasImage>(platform::Search::IncludeInactive)) {
    platform::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
  }
}

generic::Steps ChessInactivePanel::ToggleInactiveState(bool value) {
  generic::Ref<platform::Node> root = _inactiveStateRoot;
  ui::CurveAnimation* curve = root ? root->GetComponent<ui::CurveAnimation>() : nullptr;
  if (curve == nullptr) {
    // Without its animation the overlay switches at once: a layout without one must not stay covered.
    if (!root) co_return;
    root->SetActive(value);
    if (!value)
      if (auto* wait = _waitRoot.Get()) wait->SetActive(false);
    co_return;
  }
  generic::Ref<ui::CurveAnimation> held(curve);
  // An overlay already in the requested state plays nothing, and a repeated hide then leaves the
  // wait block alone too.
  if (value && !root->ActiveSelf()) {
    root->SetActive(true);
    if (auto* c = held.Get()) co_yield c->PlayRoutine({}, false, {});
  } else if (!value && root->ActiveSelf()) {
    // The root goes inactive only after the animation has ended, or the fade would not be seen. It
    // is tested again afterwards, as it may have gone while the routine was suspended.
    if (auto* c = held.Get()) co_yield c->PlayRoutine({}, true, {});
    if (root) root->SetActive(false);
    if (auto* wait = _waitRoot.Get()) wait->SetActive(false);
  }
}

void ChessInactivePanel::Describe(platform::Fields<ChessInactivePanel>& f) {
  using Self = ChessInactivePanel;
  f.Required("_inactiveStateRoot", &Self::_inactiveStateRoot)
      .Optional("_stateRoot", &Self::_stateRoot)
      .Optional("_stateText", &Self::_stateText)
      .Optional("_waitRoot", &Self::_waitRoot)
      .Optional("_showStateRoot", &Self::_showStateRoot)
      .Optional("_ratingsLoseColor", &Self::_ratingsLoseColor)
      .Optional("_ratingsWinColor", &Self::_ratingsWinColor)
      .Optional("_ratingsHintRoot", &Self::_ratingsHintRoot)
      .Optional("_ratingsHintOwn", &Self::_ratingsHintOwn)
      .Optional("_ratingsHintAvg", &Self::_ratingsHintAvg)
      .Optional("_ratingHintScoreRoots", &Self::_ratingHintScoreRoots)
      .Optional("_ratingsHintScoreTexts", &Self::_ratingsHintScoreTexts)
      .Optional("_hide", &Self::_hide)
      .Optional("_girlCamera", &Self::_girlCamera);
}

}  // namespace orvik::features::autochess
