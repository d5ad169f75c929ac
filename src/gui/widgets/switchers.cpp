/*
 * Puts one entry of a configured list (a colour, a sprite name or a text key) on a target
 * component, chosen by index. Awake takes the target from the switcher's own node when none was
 * configured, so it has to run before the first switch unless a target is already set. A switch
 * with no live target, or with an index outside the list, logs a message and leaves the display as
 * it was.
 */
#include "gui/widgets/switchers.h"

#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"

namespace orvik::gui {
namespace {

// Tells whether the index names an entry: with two entries 0 and 1 pass while -1 and 2 fail, and
// an empty list accepts nothing. Callers test this before they cast the index to an unsigned type.
template <class V>
bool Valid(const std::vector<V>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace

void ColorSwitcher::Awake() {
  if (!_target) Reset();
}
// Overwrites even a configured target, which is why Awake calls it only when the target is unset.
void ColorSwitcher::Reset() { _target = OwnerNode().GetComponent<platform::Graphic>(); }
void ColorSwitcher::SetItem(int index) {
  auto* target = _target.Get();
  if (target == nullptr || !Valid(_colors, index)) {
    platform::LogError("ColorSwitcher null target or index out of color-array bounds");
    return;
  }
  target->SetColor(_colors[static_cast<std::size_t>(index)]);
}
void ColorSwitcher::Describe(platform::Fields<ColorSwitcher>& f) {
  f.Optional("colors", &ColorSwitcher::_colors).Optional("target", &ColorSwitcher::_target);
}

void ImageSwitcher::Awake() {
  if (!Target) Reset();
}
void ImageSwitcher::Reset() { Target = OwnerNode().GetComponent<ImageBind>(); }
void ImageSwitcher::SetItem(int index) {
  auto* target = Target.Get();
  if (target == nullptr || !Valid(_imgNames, index)) {
    platform::LogError("ImageSwitcher null target or index out of imgName-array bounds");
    return;
  }
  target->SetSpriteName(_imgNames[static_cast<std::size_t>(index)]);
}
void ImageSwitcher::Describe(platform::Fields<ImageSwitcher>& f) {
  f.Optional("imgNames", &ImageSwitcher::_imgNames).Optional("target", &ImageSwitcher::Target);
}

void RichTextSwitcher::Awake() {
  if (!_target) Reset();
}
void RichTextSwitcher::Reset() { _target = OwnerNode().GetComponent<platform::Label>(); }
void RichTextSwitcher::SetItem(int index) {
  auto* target = _target.Get();
  if (target == nullptr || !Valid(_keys, index)) {
    platform::LogWarning("TextSwitcher null target or index out of key-array bounds");
    return;
  }
  const std::string& key = _keys[static_cast<std::size_t>(index)];
  if (!_localize) {
    target->SetText(key);
    return;
  }
  // An empty std::function throws when called, so it is tested first. A nullopt falls back to the
  // shared localization, while an empty string counts as a text and is shown.
  std::optional<std::string> text = OnLocalize ? OnLocalize(key) : std::nullopt;
  target->SetText(text ? *text : localization::Localization::Shared().Get(key));
}
void RichTextSwitcher::Describe(platform::Fields<RichTextSwitcher>& f) {
  f.Optional("keys", &RichTextSwitcher::_keys)
      .Optional("target", &RichTextSwitcher::_target)
      .Optional("localize", &RichTextSwitcher::_localize);
}

void TextSwitcher::Awake() {
  if (!_target) _target = OwnerNode().GetComponent<platform::Label>();
}
void TextSwitcher::SetText(int index) {
  auto* target = _target.Get();
  if (target == nullptr || !Valid(_keys, index)) {
    platform::LogWarning("TextSwitcher null target or index out of key-array bounds");
    return;
  }
  const std::string& key = _keys[static_cast<std::size_t>(index)];
  // There is no fallback as in RichTextSwitcher: whatever OnLocalize returns is shown.
  target->SetText(OnLocalize ? OnLocalize(key) : key);
}
void TextSwitcher::Describe(platform::Fields<TextSwitcher>& f) {
  f.Optional("keys", &TextSwitcher::_keys).Optional("target", &TextSwitcher::_target);
}

}  // namespace orvik::gui
