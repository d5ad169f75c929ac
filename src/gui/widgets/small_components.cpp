/*
 * Holds small interface components that size rich text, pick a preset colour, fade a canvas group
 * and inset a label by its text length. Each finds its target through a reference and does without
 * it when it is empty; three of them look on their own node in Awake if none was given. The text
 * components remember what they last measured, so that calls with unchanged input cost little.
 */
#include "gui/widgets/small_components.h"

#include <algorithm>

#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::gui {
namespace {

// Characters of a UTF-8 text: every byte that does not continue a sequence.
int CountCharacters(std::string_view text) {
  int count = 0;
  // Continuation bytes have 10 as their top two bits. A two-byte letter such as C3 A9 counts once:
  // C3 masks to C0 and is counted, A9 masks to 80 and is not.
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
  return count;
}

}  // namespace

void RichTextLayoutElement::Awake() {
  if (!_text) _text = generic::Ref<platform::Label>(OwnerNode().GetComponent<platform::Label>());
}

// Stores the sizes that LayoutInput later returns, one axis per call. Without a label the earlier
// values stay, -1 at first.
void RichTextLayoutElement::CalculateLayoutInput(platform::RectAxis axis) {
  platform::Label* label = _text.Get();
  if (label == nullptr) return;
  if (axis == platform::RectAxis::Horizontal) {
    _minWidth = _preferredWidth = label->LayoutInput(axis).preferred;
    return;
  }
  if (!_expandHeight) {
    _minHeight = _preferredHeight = label->LayoutInput(axis).preferred;
    return;
  }
  float width = label->Rectangle().Size().x;
  // The line count depends on the text and the width it wraps in, so the height is computed again
  // only when one of them changes.
  if (_lastText == label->Text() && _lastWidth == width) return;
  _lastText = std::string(label->Text());
  _lastWidth = width;
  const platform::TextLayout& layout = label->Layout();
  auto lines = layout.Lines();
  float lineHeight = lines.empty() ? 0 : lines[0].ascent + lines[0].descent;
  auto count = static_cast<float>(lines.size());
  float spacing = label->Style().lineSpacing - 1;
  float height = lineHeight * count;
  // Extra spacing lies only between lines. Three lines of height 20 at a line spacing of 1.5 give
  // 60 plus 0.5 * 2 * 20, which is 80.
  if (lines.size() >= 2) height += spacing * (count - 1) * lineHeight;
  _minHeight = _preferredHeight = height;
}

platform::LayoutSizes RichTextLayoutElement::LayoutInput(platform::RectAxis axis) const {
  if (axis == platform::RectAxis::Horizontal) return {_minWidth, _preferredWidth, 0};
  return {_minHeight, _preferredHeight, 0};
}

void RichTextLayoutElement::Describe(platform::Fields<RichTextLayoutElement>& f) {
  f.Optional("_expandHeight", &RichTextLayoutElement::_expandHeight)
      .Optional("_text", &RichTextLayoutElement::_text);
}

void ColorAutoPreset::Awake() {
  if (!_graphic) _graphic = generic::Ref<platform::Graphic>(OwnerNode().GetComponent<platform::Graphic>());
}

void ColorAutoPreset::Setup(int index) {
  // This return must come before the clamp, whose upper bound would be -1 for an empty list, below
  // its lower bound.
  if (_presets.empty()) {
    _preset = 0;
    return;
  }
  _preset = std::clamp(index, 0, static_cast<int>(_presets.size()) - 1);
  platform::Graphic* graphic = _graphic.Get();
  if (graphic == nullptr) return;
  platform::Color want = _presets[static_cast<std::size_t>(_preset)];
  platform::Color have = graphic->GetColor();
  float d = (want.r - have.r) * (want.r - have.r) + (want.g - have.g) * (want.g - have.g) +
            (want.b - have.b) * (want.b - have.b) + (want.a - have.a) * (want.a - have.a);
  // The squared distance over all four channels keeps a colour that is already in place, to within
  // rounding, from being set again.
  if (d >= 1e-10F) graphic->SetColor(want);
}

void ColorAutoPreset::Describe(platform::Fields<ColorAutoPreset>& f) {
  f.Optional("_graphic", &ColorAutoPreset::_graphic)
      .Optional("_presets", &ColorAutoPreset::_presets)
      .Optional("_preset", &ColorAutoPreset::_preset);
}

void FadeComponent::Awake() {
  if (!_group)
    _group = generic::Ref<platform::CanvasGroup>(OwnerNode().GetComponent<platform::CanvasGroup>());
}

// Judged by the alpha alone, so a fade that has started but not yet moved off 0 or 1 does not
// count.
bool FadeComponent::InTransition() const {
  auto* group = _group.Get();
  return group != nullptr && group->Alpha() > 0 && group->Alpha() < 1;
}

void FadeComponent::OnEnable() {
  if (!_autoShow) return;
  if (auto* group = _group.Get()) group->SetAlpha(0);
  StopAllRoutines();
  StartRoutine(ShowRoutine());
}

void FadeComponent::Show(bool activate) {
  if (activate) OwnerNode().SetActive(true);
  // Routines are started only on an active node. If a parent is inactive, activating this node is
  // not enough and no fade begins.
  if (!OwnerNode().ActiveInHierarchy()) return;
  // Show and Hide both stop the running fade first, since two routines would pull the alpha in
  // opposite directions.
  StopAllRoutines();
  StartRoutine(ShowRoutine());
}

void FadeComponent::Hide(bool deactivate) {
  if (OwnerNode().ActiveInHierarchy()) {
    StopAllRoutines();
    StartRoutine(HideRoutine(deactivate));
  } else if (deactivate) {
    // An inactive node has nothing to fade, so it is switched off directly and its alpha stays as
    // it was.
    OwnerNode().SetActive(false);
  }
}

generic::Steps FadeComponent::ShowRoutine() {
  while (_group && _group->Alpha() < 1) {
    co_yield generic::NextFrame();
    // The group is fetched again because it may have gone during the wait. With `_time` at 0.12, a
    // frame of 0.03 seconds adds 0.25, so a fade from 0 takes about four frames and one from 0.5
    // about two.
    if (auto* group = _group.Get())
      group->SetAlpha(group->Alpha() + generic::RoutineClock().ScaledFrameTime() / _time);
  }
  if (auto* group = _group.Get()) group->SetAlpha(1);
}

generic::Steps FadeComponent::HideRoutine(bool deactivate) {
  while (_group && _group->Alpha() > 0) {
    co_yield generic::NextFrame();
    if (auto* group = _group.Get())
      group->SetAlpha(group->Alpha() - generic::RoutineClock().ScaledFrameTime() / _time);
  }
  if (auto* group = _group.Get()) group->SetAlpha(0);
  // Deactivation waits until the alpha has reached 0. With no group the loop is skipped and it
  // happens at once.
  if (deactivate) OwnerNode().SetActive(false);
}

void FadeComponent::Describe(platform::Fields<FadeComponent>& f) {
  f.Optional("_time", &FadeComponent::_time)
      .Optional("_autoShow", &FadeComponent::_autoShow)
      .Optional("_group", &FadeComponent::_group);
}

void TextAlignmentData::Describe(platform::Fields<TextAlignmentData>& f) {
  f.Optional("characters", &TextAlignmentData::characters)
      .Optional("left", &TextAlignmentData::left)
      .Optional("right", &TextAlignmentData::right)
      .Optional("top", &TextAlignmentData::top)
      .Optional("bottom", &TextAlignmentData::bottom);
}

void TextAutoAlignment::Check() {
  platform::Label* label = _text.Get();
  if (label == nullptr) return;
  int length = CountCharacters(label->Text());
  // `_temp` holds the last count and starts at -1, so even an empty text is aligned once. A new
  // text of the same length changes nothing.
  if (length == _temp) return;
  _temp = length;
  Align(length);
}

void TextAutoAlignment::Align(int length) {
  platform::Label* label = _text.Get();
  if (label == nullptr || _datas.empty()) return;
  // Stays all zero when no record matches, which takes the earlier margins off again.
  TextAlignmentData chosen;
  for (const auto& data : _datas) {
    if (data.characters == length) {
      chosen = data;
      break;
    }
  }
  // The record's four values go to the left, top, right and bottom margins in that order.
  glm::vec4 m = chosen.margin();
  glm::vec4 margins{m[0], m[1], m[2], m[3]};
  platform::RectTransform& rect = label->Rectangle();
  glm::vec2 lo = rect.OffsetMin(), hi = rect.OffsetMax();
  // Only the difference from the margins already applied is added, so they do not pile up. Going
  // from a left margin of 10 to 4 moves the left edge by -6. The upper corner moves the other way,
  // since a margin there points inward.
  lo += glm::vec2(margins[0] - _applied[0], margins[3] - _applied[3]);
  hi -= glm::vec2(margins[2] - _applied[2], margins[1] - _applied[1]);
  rect.SetOffsets(lo, hi);
  _applied = margins;
}

void TextAutoAlignment::Describe(platform::Fields<TextAutoAlignment>& f) {
  f.Optional("_text", &TextAutoAlignment::_text).Optional("_datas", &TextAutoAlignment::_datas);
}

}  // namespace orvik::gui
