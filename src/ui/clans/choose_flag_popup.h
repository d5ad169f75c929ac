// The flag chooser: a scrolling list of flags (location codes whose sprites carry the same name), one
// of them marked as chosen, with OK and back buttons.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class CanvasImage;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// One flag of the chooser.
class ClanFlagUIItem final : public platform::Component {
 public:
  // Called with the row's flag on a click.
  std::function<void(const std::string&)> FlagButtonClicked;

  const std::string& FlagName() const { return _flagName; }
  // An empty name is ignored.
  void SetData(std::string data);
  void SetSelected(bool value);
  bool Selected() const;

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClanFlagUIItem>& f);

 private:
  void OnClick();

  generic::Ref<platform::CanvasImage> _selectionImage;
  generic::Ref<gui::ImageBind> _flagImage;
  generic::Ref<gui::ActionButton> _button;
  std::string _flagName;
};

class ChooseFlagUIPopup final : public platform::Component {
 public:
  generic::Enevt<std::string> FlagButtonClicked;
  generic::Enevt<> OkButtonClicked;
  generic::Enevt<> CancelButtonClicked;

  const std::string& SelectedFlag() const { return _selectedFlag; }
  // Marks exactly the rows of this flag.
  void SetSelectedFlag(std::string flag);
  // Adds a row for each name not seen before, in the given order; rows are never removed.
  void InitializeItems(const std::vector<std::string>& flagNames);
  // The vertical position, 0 at the bottom and 1 at the top.
  void ScrollToPosition(float position);
  // Brings the flag's row into view: its upper edge near the top, its lower edge near the bottom.
  void ScrollToPosition(std::string_view elementID);
  const std::vector<generic::Ref<ClanFlagUIItem>>& Items() const { return _items; }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ChooseFlagUIPopup>& f);

 private:
  void OnFlagClicked(const std::string& flag);
  void OnOk();
  void OnBack();

  generic::Ref<platform::Node> _flagsContent;
  platform::TemplateRef _itemPrefab;
  generic::Ref<platform::ScrollRect> _scrollRect;
  generic::Ref<gui::ActionButton> _okButton;
  generic::Ref<gui::ActionButton> _backButton;
  std::string _selectedFlag;
  std::vector<generic::Ref<ClanFlagUIItem>> _items;
  std::unordered_set<std::string> _itemsByName;
};

}  // namespace orvik::ui
