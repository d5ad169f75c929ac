// One battle bonus as the battle screens and the autochess screens show it: its icon, a bar of marks
// cut into one segment a level of its group, and a text; a tap reports the bonus.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
class LayoutElement;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// What the autochess screens list of one alliance: its thresholds and its colours, active first.
struct BattleBonusProgressData {
  std::int32_t Id = 0;
  std::string Icon;
  std::vector<std::int32_t> Limit;
  std::int32_t Progress = 0;
  std::int32_t Specs = 0;
  std::pair<platform::Color, platform::Color> Color{platform::colors::White, platform::colors::White};
};

// The segmented bar of one bonus: each segment a level of the group, its marks filled up to the
// progress, the marks of specs after them filled with their overlay.
class BattleBonusProgress final : public platform::Component {
 public:
  // One mark: its image and its first child's, the special overlay.
  struct Mark {
    generic::Ref<platform::CanvasImage> root;
    generic::Ref<platform::CanvasImage> spec;
  };
  struct Segment {
    std::vector<Mark> filled;
    std::vector<Mark> unfilled;
  };

  platform::TemplateRef _activeTemplate;
  platform::TemplateRef _inactiveTemplate;
  std::vector<generic::Ref<platform::Node>> _groups;
  std::int32_t _max = 6;

  // As wide as the marks the bar shows: each segment in use its marks and the gaps between them, and
  // the bar's gaps between those segments.
  float Width() const { return _width; }
  const std::vector<Segment>& Marks() const { return _marks; }

  void Initialize();
  // `groups` are the cumulative thresholds of the levels.
  void Setup(const std::vector<std::int32_t>& groups, std::int32_t progress, std::int32_t specs,
             platform::Color active, platform::Color inactive);
  void Setup(const BattleBonusProgressData& data);

  static void Describe(platform::Fields<BattleBonusProgress>& f);

 private:
  bool _initialized = false;
  std::vector<Segment> _marks;
  platform::Color _active = platform::colors::Black;
  platform::Color _inactive = platform::colors::Black;
  float _width = 0;
};

class BattleBonusItem final : public platform::Component {
 public:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<BattleBonusProgress> _progress;
  platform::Color _lockedColor{0.5F, 0.5F, 0.5F, 1};
  generic::Ref<platform::LayoutElement> _layout;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Button> _button;

  generic::Enevt<std::int32_t> OnClick;

  std::int32_t Id() const { return _id; }
  platform::LayoutElement* Layout() const { return _layout.Get(); }
  platform::Label* Text() const { return _text.Get(); }

  void Setup(std::int32_t id, const std::string& icon, const std::vector<std::int32_t>& groups,
             std::int32_t progress, std::int32_t specs, platform::Color color);
  void Setup(const BattleBonusProgressData& data);
  // Names the alliance over the bar where the row has a place for a name, the row as wide as the
  // longer of the two; an empty name hides it. Called after Setup, which sizes the row to its bar.
  void SetTitle(const std::string& title);
  void ChangeIcon(const std::string& icon);
  void Show();
  void Hide();

  void Awake() override;
  static void Describe(platform::Fields<BattleBonusItem>& f);

 private:
  void OnButtonClick();
  std::int32_t _id = 0;
};

}  // namespace orvik::ui
