#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/canvas/graphic.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
class Label;
}

namespace orvik::gui {

class ImageBind;

// Shows item N of a list configured on the component.
class IGUISwitcher {
 public:
  virtual ~IGUISwitcher() = default;
  virtual void SetItem(int index) = 0;
  virtual void Reset() = 0;
};

class GUISwitcher : public platform::Component, public IGUISwitcher {};

// Item N is a colour of the graphic on its node.
class ColorSwitcher final : public GUISwitcher {
 public:
  std::vector<platform::Color> _colors{platform::colors::White, platform::colors::White};
  generic::Ref<platform::Graphic> _target;
  void SetItem(int index) override;
  void Reset() override;
  void Awake() override;
  static void Describe(platform::Fields<ColorSwitcher>& f);
};

// Item N is a sprite name for the image bind on its node.
class ImageSwitcher final : public GUISwitcher {
 public:
  std::vector<std::string> _imgNames;
  generic::Ref<ImageBind> Target;
  const std::vector<std::string>& GetItems() const { return _imgNames; }
  void SetItems(std::vector<std::string> names) { _imgNames = std::move(names); }
  void SetItem(int index) override;
  void Reset() override;
  void Awake() override;
  static void Describe(platform::Fields<ImageSwitcher>& f);
};

// Item N is the localised text of a key, shown on the label on its node.
class RichTextSwitcher final : public GUISwitcher {
 public:
  std::vector<std::string> _keys;
  generic::Ref<platform::Label> _target;
  bool _localize = true;
  std::function<std::optional<std::string>(const std::string&)> OnLocalize;
  void SetText(int index) { SetItem(index); }
  void SetItem(int index) override;
  void Reset() override;
  void Awake() override;
  static void Describe(platform::Fields<RichTextSwitcher>& f);
};

// Item N is a key shown as it stands, or as the caller's function turns it.
class TextSwitcher final : public platform::Component {
 public:
  std::vector<std::string> _keys;
  generic::Ref<platform::Label> _target;
  std::function<std::string(const std::string&)> OnLocalize;
  void SetText(int index);
  void Awake() override;
  static void Describe(platform::Fields<TextSwitcher>& f);
};

}  // namespace orvik::gui
