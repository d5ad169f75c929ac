#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/layout_group.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
class RectTransform;
}

namespace orvik::gui {

// A row of exactly two children whose boundary sits at the middle of the parent: the group moves
// its pivot there. Each side is at least half of `_rectWidth` wide.
class CenteredTwoSidedHorizontalLayoutGroup final : public platform::LayoutGroup {
 public:
  float _rectWidth = 0;
  float _sizes[2] = {0, 0};

  float SideMinWidth(float width) const { return std::max(width, _rectWidth / 2); }
  void CalculateLayoutInput(platform::RectAxis axis) override;
  void SetLayout(platform::RectAxis axis) override;
  static void Describe(platform::Fields<CenteredTwoSidedHorizontalLayoutGroup>& f);
};

// Calls OnChanged whenever its rectangle changes size.
class LinkedLayoutElementTracker final : public platform::Component {
 public:
  std::function<void()> OnChanged;
  void OnRectChanged() override;

 private:
  glm::vec2 _size{-1};
};

// A layout element whose size follows another rectangle, bounded by a share of a parent's size.
class LinkedLayoutElement final : public platform::Component, public platform::ILayoutElement {
 public:
  generic::Ref<platform::RectTransform> _link, _parent;
  glm::vec2 _deltas{0}, _margins{0};
  float minWidth = -1, preferredWidth = -1, minHeight = -1, preferredHeight = -1;

  glm::vec2 Calculate() const;
  void CalculateLayoutInput(platform::RectAxis axis) override;
  platform::LayoutSizes LayoutInput(platform::RectAxis axis) const override;
  int LayoutPriority() const override { return 1; }
  void OnLinkChanged();
  void Awake() override;
  static void Describe(platform::Fields<LinkedLayoutElement>& f);
};

// A layout element whose preferred size is a linked rectangle's, kept between the element's
// minimum and its maximum.
class MinMaxLayoutElement final : public platform::Component,
                                  public platform::ILayoutElement,
                                  public platform::ILayoutIgnorer {
 public:
  float minWidth = -1, minHeight = -1, flexibleWidth = -1, flexibleHeight = -1;
  bool ignoreLayout = false;
  int priority = 1;
  generic::Ref<platform::RectTransform> m_Link;
  float m_MaxWidth = -1, m_MaxHeight = -1;

  float PreferredWidth() const;
  float PreferredHeight() const;
  void SetLink(platform::RectTransform* link);
  platform::LayoutSizes LayoutInput(platform::RectAxis axis) const override;
  int LayoutPriority() const override { return priority; }
  bool IgnoreLayout() const override { return ignoreLayout; }
  void Awake() override;
  static void Describe(platform::Fields<MinMaxLayoutElement>& f);

 private:
  void OnLinkChanged();
};

// A size fitter with a maximum per axis; in align mode a rectangle already past its maximum is
// re-anchored instead of being capped.
class LimitedContentSizeFitter final : public platform::Component, public platform::ILayoutSelfController {
 public:
  platform::FitMode horizontal = platform::FitMode::None;
  platform::FitMode vertical = platform::FitMode::None;
  float _maxWidth = -1, _maxHeight = -1;
  bool _alignMode = false;
  glm::vec2 _anchorMin{0.5F}, _anchorMax{0.5F}, _anchor{0}, _pivot{0.5F};

  void SetLayout(platform::RectAxis axis) override;
  void OnEnable() override;
  static void Describe(platform::Fields<LimitedContentSizeFitter>& f);
};

// Lets its layouts run for a few frames after it is enabled, then switches them off.
class AutoDisableLayouts final : public platform::Component {
 public:
  std::vector<generic::Ref<platform::SizeFitter>> _sizeFitters;
  std::vector<generic::Ref<platform::LayoutGroup>> _layoutGroups;
  int _pauseFrames = 3;

  void OnEnable() override;
  static void Describe(platform::Fields<AutoDisableLayouts>& f);

 private:
  generic::Steps Pause();
};

// Turns the preferred sizes that the node's other layout elements give into its minimum sizes.
class PrefferedToMinSize final : public platform::Component, public platform::ILayoutElement {
 public:
  bool _width = false, _height = false;
  platform::LayoutSizes LayoutInput(platform::RectAxis axis) const override;
  int LayoutPriority() const override { return 2; }
  static void Describe(platform::Fields<PrefferedToMinSize>& f);
};

}  // namespace orvik::gui
