// The retained-mode elements that show localised texts: an outlined label that takes its text from
// either text table and can shrink its font to fit, and a binding that fills a label from the main
// table and follows each language switch.
#pragma once

#include <cstdint>
#include <string>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/text/text_layout.h"

namespace orvik::platform {
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui::elements {

ORVIK_ENUM(Adopt, std::int32_t, None = 0, Width = 1, Size = 2)
ORVIK_ENUM(LocalizationSource, std::int32_t, Small = 0, Normal = 1)
ORVIK_ENUM(WhiteSpace, std::int32_t, Normal = 0, NoWrap = 1)

// A text element of two labels over its whole rectangle: an outline ("Background") under the text
// ("Label"). Its text is set directly or looked up by key in the start-up table (which answers the key
// for a missing one) or the main table (which answers the empty text).
class LocaLabel final : public platform::Component {
 public:
  Adopt AdoptMode = Adopt::None;
  // The smallest font size that fitting the size may reach.
  float BaseSize = 0;
  LocalizationSource Source = LocalizationSource::Small;
  // The element's own text style, given to both labels.
  float FontSize = 24;
  platform::Color TextColor = platform::colors::White;
  float OutlineWidth = 0;
  platform::Color OutlineColor = platform::colors::Black;
  WhiteSpace Wrap = WhiteSpace::Normal;
  platform::TextAlign Align = platform::TextAlign::Center;
  platform::TextVerticalAlign VerticalAlign = platform::TextVerticalAlign::Middle;
  bool Picking = false;

  const std::string& LocaKey() const { return _locaKey; }
  // Stores the key and, unless it is empty, shows its text from the chosen table.
  void SetLocaKey(std::string key);
  const std::string& Text() const { return _text; }
  void SetText(std::string text);
  // The font size the last update chose.
  float ResolvedFontSize() const { return _resolvedSize; }
  platform::Label* Background() const;
  platform::Label* MainLabel() const;

  void Awake() override;
  void OnRectChanged() override;
  static void Describe(platform::Fields<LocaLabel>& f);

 private:
  void Refresh();
  float Fitted(platform::Label& label);

  std::string _text = "Text";
  std::string _locaKey;
  generic::Ref<platform::Label> _label;
  generic::Ref<platform::Label> _background;
  float _resolvedSize = 0;
  bool _refreshing = false;
};

// Fills the label of its node with the main table's text for `tag`, again after every language switch
// or reload. A key the table lacks, or any key before the table is ready, shows red, struck and
// underlined, so that a missing text stands out.
class LocalizationBinding final : public platform::Component {
 public:
  std::string tag;

  // Writes the text now; false when the node has no label to write it to.
  bool UpdateBinding();
  // The text the binding writes for its tag as the table stands.
  std::string Resolve() const;

  void OnEnable() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<LocalizationBinding>& f);

 private:
  std::int64_t _version = -1;
  bool _initialized = false;
};

}  // namespace orvik::gui::elements
