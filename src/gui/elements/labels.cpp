#include "gui/elements/labels.h"

#include <algorithm>

#include "gui/elements/element_ops.h"
#include "localization/localization.h"
#include "localization/small_localization.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/templates/fields.h"

namespace orvik::gui::elements {

namespace {

platform::Label& MakeLabel(platform::Node& owner, const char* name, const std::string& text) {
  platform::Node& node = owner.AddChild(name);
  SetPosition(node, 0, 0, 0, 0);
  auto& label = node.AddComponent<platform::Label>();
  label.SetText(text);
  return label;
}

}  // namespace

void LocaLabel::SetLocaKey(std::string key) {
  _locaKey = std::move(key);
  if (_locaKey.empty()) return;
  std::string text;
  switch (Source) {
    case LocalizationSource::Small:
      text = localization::SmallLocalization::Shared().Get(_locaKey);
      break;
    case LocalizationSource::Normal:
      text = localization::Localization::Shared().Get(_locaKey);
      break;
    default:
      text = _locaKey;
      break;
  }
  SetText(std::move(text));
}

void LocaLabel::SetText(std::string text) {
  _text = std::move(text);
  Refresh();
}

platform::Label* LocaLabel::Background() const { return _background.Get(); }
platform::Label* LocaLabel::MainLabel() const { return _label.Get(); }

void LocaLabel::Awake() {
  if (!_locaKey.empty())
    SetLocaKey(_locaKey);
  else
    Refresh();
}

void LocaLabel::OnRectChanged() {
  // Fitting the width sets the element's own size, which comes back here once.
  if (!_refreshing) Refresh();
}

float LocaLabel::Fitted(platform::Label& label) {
  float f = FontSize;
  auto& rect = platform::RectTransform::Of(OwnerNode());
  const glm::vec2 size = rect.Size();
  if (AdoptMode == Adopt::Width) {
    label.SetFontSize(f);
    rect.SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, label.Measure(0).x);
  } else if (AdoptMode == Adopt::Size) {
    label.SetFontSize(f);
    if (Wrap == WhiteSpace::NoWrap) {
      float width = label.Measure(0).x;
      if (width > 0 && size.x < width) f = f * size.x / width;
    } else {
      float height = label.Measure(size.x).y;
      if (height > 0 && size.y < height) f = f * size.y / height;
    }
    f = std::max(f, BaseSize);
  }
  return f;
}

void LocaLabel::Refresh() {
  if (_refreshing) return;
  _refreshing = true;
  if (!_label.Get()) {
    // A clone of a shown label brings its two labels along.
    platform::Node& owner = OwnerNode();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
      platform::Node& child = owner.Child(i);
      auto* found = child.GetComponent<platform::Label>();
      if (found && child.Name() == "Background") _background = generic::Ref<platform::Label>(found);
      if (found && child.Name() == "Label") _label = generic::Ref<platform::Label>(found);
    }
  }
  if (!_label.Get() || !_background.Get()) {
    _background = generic::Ref<platform::Label>(&MakeLabel(OwnerNode(), "Background", _text));
    _label = generic::Ref<platform::Label>(&MakeLabel(OwnerNode(), "Label", _text));
  }
  platform::Label& label = *_label.Get();
  platform::Label& background = *_background.Get();
  platform::TextStyle style = label.Style();
  style.wrap = Wrap != WhiteSpace::NoWrap;
  style.align = Align;
  style.verticalAlign = VerticalAlign;
  style.outlineWidth = 0;
  style.color = TextColor;
  style.size = FontSize;
  label.SetStyle(style);
  label.SetText(_text);
  const float f = Fitted(label);
  _resolvedSize = f;
  background.SetText(_text);
  background.OwnerNode().SetActive(OutlineWidth > 0);
  if (OutlineWidth > 0) {
    platform::TextStyle outlined = style;
    outlined.size = f;
    outlined.color = OutlineColor;
    outlined.outlineWidth = OutlineWidth;
    outlined.outlineColor = OutlineColor;
    background.SetStyle(outlined);
    background.SetRaycastTarget(Picking);
  }
  style.size = f;
  label.SetStyle(style);
  label.SetRaycastTarget(Picking);
  _refreshing = false;
}

void LocaLabel::Describe(platform::Fields<LocaLabel>& f) {
  f.Optional("adopt", &LocaLabel::AdoptMode)
      .Optional("base-size", &LocaLabel::BaseSize)
      .Optional("localization-source", &LocaLabel::Source)
      .Optional("loca-key", &LocaLabel::_locaKey)
      .Optional("text", &LocaLabel::_text)
      .Optional("font-size", &LocaLabel::FontSize)
      .Optional("color", &LocaLabel::TextColor)
      .Optional("outline-width", &LocaLabel::OutlineWidth)
      .Optional("outline-color", &LocaLabel::OutlineColor)
      .Optional("white-space", &LocaLabel::Wrap)
      .Optional("align", &LocaLabel::Align)
      .Optional("valign", &LocaLabel::VerticalAlign)
      .Optional("picking", &LocaLabel::Picking);
}

std::string LocalizationBinding::Resolve() const {
  if (tag.empty()) return {};
  const auto& table = localization::Localization::Shared();
  if (table.IsInitialized() && table.HasKey(tag)) return table.Get(tag);
  return "<color=red><s><u>" + tag + "</u></s></color>";
}

bool LocalizationBinding::UpdateBinding() {
  const auto& table = localization::Localization::Shared();
  _version = table.InternalVersion();
  _initialized = table.IsInitialized();
  auto* label = OwnerNode().GetComponent<platform::Label>();
  if (!label) return false;
  label->SetText(Resolve());
  return true;
}

void LocalizationBinding::OnEnable() { UpdateBinding(); }

void LocalizationBinding::Update(const platform::FrameTime& /*time*/) {
  const auto& table = localization::Localization::Shared();
  if (table.InternalVersion() != _version || table.IsInitialized() != _initialized) UpdateBinding();
}

void LocalizationBinding::Describe(platform::Fields<LocalizationBinding>& f) {
  f.Optional("tag", &LocalizationBinding::tag);
}

}  // namespace orvik::gui::elements
