/*
 * Recolours graphics as a state changes, lays child nodes out in rows and columns, and hands out
 * two UI materials through the material cache. The two recolouring components read their starting
 * state in `Awake` and act in `Update`. The layouts write positions straight into the children's
 * rect transforms and run only when called or at the chosen lifecycle steps, not each frame.
 * `UniversalLayout` works from a list of children, which is either rebuilt at each pass or kept
 * until `UpdCache` is called again.
 */
#include "ui/screens/widgets/recolor_layouts.h"

#include <memory>

#include "engine/materials/material_cache.h"
#include "engine/materials/material_property.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/material.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"

namespace orvik::ui {

void ButtonStateRecolor::ButtonStateRecolorEntry::Describe(platform::Fields<ButtonStateRecolorEntry>& f) {
  f.Optional("graphic", &ButtonStateRecolorEntry::Graphic)
      .Optional("interactableColor", &ButtonStateRecolorEntry::InteractableColor)
      .Optional("nonInteractableColor", &ButtonStateRecolorEntry::NonInteractableColor);
}

void ButtonStateRecolor::Awake() {
  _button = generic::Ref<platform::Button>(OwnerNode().GetComponent<platform::Button>());
  // The starting state is only recorded. The entries keep the colours they have until the button's
  // state first differs from it.
  if (platform::Button* button = _button.Get()) _isInteractable = button->Interactable();
}

void ButtonStateRecolor::Update(const platform::FrameTime&) {
  platform::Button* button = _button.Get();
  // Colours are written on a change of state alone, so one set by other code in between stays
  // until the next change.
  if (button == nullptr || button->Interactable() == _isInteractable) return;
  _isInteractable = button->Interactable();
  // A button drawing the disabled look dims its graphics with its plate; a colour of their own would
  // darken them twice.
  const bool dimmed = !_isInteractable && !button->DrawsDisabledLook();
  for (const ButtonStateRecolorEntry& entry : _entries) {
    if (platform::Graphic* graphic = entry.Graphic.Get())
      graphic->SetColor(dimmed ? entry.NonInteractableColor : entry.InteractableColor);
  }
}

void ButtonStateRecolor::Describe(platform::Fields<ButtonStateRecolor>& f) {
  f.Optional("entries", &ButtonStateRecolor::_entries);
}

void ChangeColorIfDisabled::Awake() {
  _graphic = generic::Ref<platform::Graphic>(OwnerNode().GetComponent<platform::Graphic>());
  // This has to be read before the first `Update`, which may overwrite the graphic's colour with
  // the disabled one.
  if (platform::Graphic* graphic = _graphic.Get()) _initialColor = graphic->GetColor();
}

// The colour is written at every update, so a colour set on the graphic elsewhere lasts only until
// the next one; `Enabled` may be flipped at any time without a further call.
void ChangeColorIfDisabled::Update(const platform::FrameTime&) {
  if (platform::Graphic* graphic = _graphic.Get())
    graphic->SetColor(Enabled ? _initialColor : _disabledColor);
}

void ChangeColorIfDisabled::Describe(platform::Fields<ChangeColorIfDisabled>& f) {
  f.Optional("enabled", &ChangeColorIfDisabled::Enabled)
      .Optional("disabledColor", &ChangeColorIfDisabled::_disabledColor);
}

void UIHorizontalLayout::SetDistance(float distance) {
  // An equal distance does not arrange again, even if children have been shown or hidden since.
  if (distance == _distance) return;
  _distance = distance;
  Arrange();
}

void UIHorizontalLayout::Arrange() {
  platform::Node& node = OwnerNode();
  int active = 0;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) active += node.Child(i).ActiveSelf() ? 1 : 0;
  int k = 0;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    platform::Node& child = node.Child(i);
    if (!child.ActiveSelf()) continue;
    if (platform::RectTransform* rect = platform::RectTransform::Find(child)) {
      glm::vec2 at = rect->AnchoredPosition();
      // The row is centred on zero: three active children at a distance of 100 stand at -100, 0
      // and 100, and two at -50 and 50. Only x changes; each child keeps its own y.
      at.x = _distance * static_cast<float>(k) - _distance * static_cast<float>(active - 1) / 2;
      rect->SetAnchoredPosition(at);
      ++k;
    }
  }
}

void UIHorizontalLayout::Describe(platform::Fields<UIHorizontalLayout>& f) {
  f.Optional("distance", &UIHorizontalLayout::_distance);
}

void UniversalLayout::Awake() {
  _awake = true;
  // The list is filled before the layout, since `Upd` does not fill it itself when `CacheObjects`
  // is set.
  UpdCache();
  if (UpdateOnAwake) Upd();
}

void UniversalLayout::Start() {
  // Children added between waking and starting are picked up here. With `CacheObjects` set, `Upd`
  // does not see later ones until `UpdCache` runs again.
  if (CacheObjects) UpdCache();
  if (UpdateOnStart) Upd();
}

void UniversalLayout::OnEnable() {
  // Waking lays out already; the first enabling comes right after it.
  if (UpdateOnEnable && _awake) Upd();
}

// Children are kept in node order, which is the order they are laid out in. Inactive ones are
// listed too, as their state is looked at when sizes are taken, and children without a rect
// transform are left out.
void UniversalLayout::UpdCache() {
  _cache.clear();
  platform::Node& node = OwnerNode();
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    platform::Node& child = node.Child(i);
    platform::RectTransform* rect = platform::RectTransform::Find(child);
    if (rect == nullptr) continue;
    platform::LayoutElement* element =
        UseLayoutElements ? child.GetComponent<platform::LayoutElement>() : nullptr;
    _cache.emplace_back(generic::Ref<platform::RectTransform>(rect),
                        generic::Ref<platform::LayoutElement>(element));
  }
}

glm::vec2 UniversalLayout::GetSize(const platform::RectTransform& child,
                                   const platform::LayoutElement* element, float adoptWidth,
                                   float adoptHeight) {
  // The layout's own node is active whenever it lays out, so a child's own flag tells; the children
  // are not marked active yet while the layout wakes.
  if (!child.OwnerNode().ActiveSelf() || (element != nullptr && element->ignoreLayout)) return {0, 0};
  glm::vec2 current = child.Size();
  if (element == nullptr) return current;
  // The first value above zero wins, in the order flexible, preferred, minimum, and then the
  // present size. With no flexible size, a preferred 120 and a minimum of 80 give 120; zero or
  // less counts as not set.
  auto pick = [](float flexible, float preferred, float min, float adopt, float now) {
    if (flexible > 0) return adopt;
    if (preferred > 0) return preferred;
    if (min > 0) return min;
    return now;
  };
  return {
      pick(element->flexibleWidth, element->preferredWidth, element->minWidth, adoptWidth, current.x),
      pick(element->flexibleHeight, element->preferredHeight, element->minHeight, adoptHeight, current.y)};
}

void UniversalLayout::Upd() {
  if (!CacheObjects) UpdCache();
  float adoptWidth = 0, adoptHeight = 0;
  if (UseLayoutElements) {
    float width = 0, height = 0;
    int flexibleWide = 0, flexibleTall = 0;
    for (const auto& [rectRef, elementRef] : _cache) {
      const platform::RectTransform* rect = rectRef.Get();
      const platform::LayoutElement* element = elementRef.Get();
      // Passing zero for the adopted sizes makes flexible children count as nothing here, so the
      // sums hold just the fixed sizes and the spacing.
      glm::vec2 size = rect != nullptr ? GetSize(*rect, element, 0, 0) : glm::vec2(0);
      width += size.x + Spacing.x;
      height += size.y + Spacing.y;
      if (element != nullptr && element->flexibleWidth > 0) ++flexibleWide;
      if (element != nullptr && element->flexibleHeight > 0) ++flexibleTall;
    }
    glm::vec2 own = platform::RectTransform::Of(OwnerNode()).Size();
    // The sum carries one spacing more than there are gaps, so one is taken back. In a width of
    // 500 with a spacing of 10, fixed children of 100 and 140 and one flexible child sum to 270,
    // and the flexible one gets 500 - 260 = 240. Several flexible children share the rest equally,
    // whatever their flexible values.
    if (flexibleWide >= 1) adoptWidth = (own.x - (width - Spacing.x)) / static_cast<float>(flexibleWide);
    if (flexibleTall >= 1) adoptHeight = (own.y - (height - Spacing.y)) / static_cast<float>(flexibleTall);
  }
  // The running position of the next child: `a` grows to the right and `b` falls, since y runs up.
  float a = 0, b = 0;
  for (const auto& [rectRef, elementRef] : _cache) {
    platform::RectTransform* rect = rectRef.Get();
    const platform::LayoutElement* element = elementRef.Get();
    if (rect == nullptr) continue;
    if (UseLayoutElements && element != nullptr && element->ignoreLayout) continue;
    rect->SetAnchoredPosition({a, b});
    // Without layout elements each child takes a cell of `GridSize`, whatever its own size is.
    glm::vec2 size = UseLayoutElements ? GetSize(*rect, element, adoptWidth, adoptHeight) : GridSize;
    // The line types set the size along their own axis and leave the other as it is; the grid
    // types set both. Any other type sets no size, and its children are set apart by the spacing
    // alone.
    switch (Type) {
      case LayoutType::HLine:
        rect->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, size.x);
        a += size.x;
        break;
      case LayoutType::HGrid:
        rect->SetSize(size);
        a += size.x;
        break;
      case LayoutType::VLine:
        rect->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, size.y);
        b -= size.y;
        break;
      case LayoutType::VGrid:
        rect->SetSize(size);
        b -= size.y;
        break;
      default:
        break;
    }
    // Both spacings apply whatever the type, so a level row needs a zero `Spacing.y`: with
    // children 100 wide and a spacing of (10, 5), the second child stands at (110, -5).
    a += Spacing.x;
    b -= Spacing.y;
  }
}

void UniversalLayout::Describe(platform::Fields<UniversalLayout>& f) {
  f.Optional("gridSize", &UniversalLayout::GridSize)
      .Optional("spacing", &UniversalLayout::Spacing)
      .Optional("layoutType", &UniversalLayout::Type)
      .Optional("cacheObjects", &UniversalLayout::CacheObjects)
      .Optional("useLayoutElements", &UniversalLayout::UseLayoutElements)
      .Optional("updateOnAwake", &UniversalLayout::UpdateOnAwake)
      .Optional("updateOnStart", &UniversalLayout::UpdateOnStart)
      .Optional("updateOnEnable", &UniversalLayout::UpdateOnEnable);
}

platform::Material* UIAdd::Get() {
  // The base is built at the first call and kept, so each call hands the cache the same pointer.
  static platform::Material base{std::string(ShaderName)};
  return engine::MaterialCache::GetUIMaterial(&base, ShaderName, {});
}

platform::Material* UIDesaturate::Get(float desaturateValue, float add) {
  static platform::Material base{std::string(ShaderName)};
  engine::FloatMaterialProperty intensity(std::string(IntensityProp), desaturateValue);
  engine::FloatMaterialProperty brighten(std::string(AddProp), add);
  // The array only points at the two local properties, which last no longer than this call.
  const engine::IMaterialProperty* properties[] = {&intensity, &brighten};
  return engine::MaterialCache::GetUIMaterial(&base, ShaderName, properties);
}

}  // namespace orvik::ui
