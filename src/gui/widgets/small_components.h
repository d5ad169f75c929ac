#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/layout_follower.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
class CanvasGroup;
class Graphic;
class Label;
}  // namespace orvik::platform

namespace orvik::gui {

// Tells the layout the size of a rich-text label's current text; with `_expandHeight` the height is
// counted from the lines that the text takes.
class RichTextLayoutElement final : public platform::Component, public platform::ILayoutElement {
 public:
  bool _expandHeight = false;
  generic::Ref<platform::Label> _text;

  void CalculateLayoutInput(platform::RectAxis axis) override;
  platform::LayoutSizes LayoutInput(platform::RectAxis axis) const override;
  int LayoutPriority() const override { return 1; }
  void Awake() override;
  static void Describe(platform::Fields<RichTextLayoutElement>& f);

 private:
  float _minWidth = -1, _preferredWidth = -1, _minHeight = -1, _preferredHeight = -1;
  std::string _lastText;
  float _lastWidth = -1;
};

// Gives its graphic one colour of a list, chosen by index.
class ColorAutoPreset final : public platform::Component {
 public:
  generic::Ref<platform::Graphic> _graphic;
  std::vector<platform::Color> _presets;
  int _preset = 0;
  // Clamps the index into the list; an empty list only resets the index.
  void Setup(int index);
  void Awake() override;
  static void Describe(platform::Fields<ColorAutoPreset>& f);
};

// Fades a canvas group in and out over `_time` seconds (less when it starts part-way).
class FadeComponent final : public platform::Component {
 public:
  float _time = 0.12F;
  bool _autoShow = false;
  generic::Ref<platform::CanvasGroup> _group;

  bool InTransition() const;
  void Show(bool activate);
  void Hide(bool deactivate);

  void Awake() override;
  void OnEnable() override;
  static void Describe(platform::Fields<FadeComponent>& f);

 private:
  generic::Steps ShowRoutine();
  generic::Steps HideRoutine(bool deactivate);
};

// Margins for a text of one length: left, right, top, bottom.
struct TextAlignmentData {
  int characters = 0;
  float left = 0, right = 0, top = 0, bottom = 0;
  glm::vec4 margin() const { return {left, right, top, bottom}; }
  static void Describe(platform::Fields<TextAlignmentData>& f);
};

// Sets a label's margins by the length of its text, from the first entry of that length (all zero
// when none matches). The margins inset the label's rectangle from where the layout put it.
class TextAutoAlignment final : public platform::LayoutFollower {
 public:
  int _temp = -1;
  generic::Ref<platform::Label> _text;
  std::vector<TextAlignmentData> _datas;

  // The margins now applied, as left, top, right, bottom.
  glm::vec4 Margins() const { return _applied; }
  void Check();
  void Start() override { Check(); }
  // Each frame once the layout has put the label, before the canvases are built.
  void FollowLayout() override { Check(); }
  static void Describe(platform::Fields<TextAutoAlignment>& f);

 private:
  void Align(int length);
  glm::vec4 _applied{0};
};

}  // namespace orvik::gui
