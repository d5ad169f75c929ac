// The popups that list loot: what came out of opened chests, collected loot in rows, and the hint of
// one item.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "features/loot/loot_popup_args.h"
#include "features/loot/pack_popups.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/popups/popup.h"
#include "ui/screens/widgets/panel_place_cover.h"

namespace orvik::platform {
class CanvasImage;
class Label;
class LayoutElement;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}
namespace orvik::ui {
class LootHintComponent;
}

namespace orvik::features::loot {

class CraftLootUIItem;

using LootRow = std::vector<std::shared_ptr<const model::LootUIItemData>>;

// Consecutive rows of `capacity` items, the last one possibly shorter, then empty rows up to
// `linesMin`.
std::vector<LootRow> SplitLoot(const std::vector<std::shared_ptr<const model::LootUIItemData>>& loot,
                               std::int32_t capacity, std::int32_t linesMin);

class ChestOpenedUIPopup final : public ui::PopupOf<ChestOpenedUIPopupArgs> {
 public:
  void OnOkClick();
  std::size_t Shown() const;
  static void Describe(platform::Fields<ChestOpenedUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<ChestOpenedUIPopupArgs> args) override;

 private:
  float _heightLimit = 520;
  generic::Ref<platform::Node> _itemsParent;
  platform::TemplateRef _cellPrefab;
  generic::Ref<platform::LayoutElement> _contentLayout;
  std::vector<generic::Ref<CraftLootUIItem>> _elements;
  std::size_t _shown = 0;
  // The box is as wide as the items it shows, and the dialog as wide as its widest line.
  PackContentsWidth _width;
};

// One place of a collected-loot row: an item with its amount and its name under it, or nothing.
class CollectedLootUIItemButton final : public platform::Component {
 public:
  void SetData(std::shared_ptr<const model::LootUIItemData> data, std::function<void(std::int32_t)> clicked);
  // A place too small for the name under it (the market's goods picker) shows the picture and amount only.
  void ShowName(bool shown);
  void OnClick();
  std::int32_t Id() const { return _id; }
  static void Describe(platform::Fields<CollectedLootUIItemButton>& f);

 private:
  generic::Ref<platform::Node> _root;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Label> _name;
  generic::Ref<platform::CanvasImage> _frame;
  std::function<void(std::int32_t)> _itemClicked;
  std::int32_t _id = 0;
  bool _nameShown = true;
};

class CollectedLootUIView final : public ui::PopupOf<CollectedLootUIPopupArgs> {
 public:
  void OnCloseClick();
  void OnItemClicked(std::int32_t id);
  // The rows on show, empty ones included.
  const std::vector<LootRow>& Rows() const { return _items; }
  static void Describe(platform::Fields<CollectedLootUIView>& f);

 protected:
  void OnShow(std::shared_ptr<CollectedLootUIPopupArgs> args) override;
  void OnClose() override;

 private:
  void Setup(const std::vector<std::shared_ptr<const model::LootUIItemData>>& loot, std::int32_t linesMin);

  generic::Ref<platform::Node> _info;
  generic::Ref<platform::Node> _grid;
  generic::Ref<platform::LayoutElement> _listLayout;
  generic::Ref<platform::Node> _backButton;
  generic::Ref<platform::Node> _okButton;
  generic::Ref<platform::Node> _dialog;
  generic::Ref<platform::Node> _backdrop;
  ui::PanelPlaceStand _stand;
  platform::TemplateRef _cellPrefab;
  std::int32_t _capacity = 4;
  std::vector<float> _heights;
  std::vector<generic::Ref<CollectedLootUIItemButton>> _cells;
  std::vector<LootRow> _items;
  std::function<void(std::int32_t)> _onItemClicked;
};

// Hosts the hint of one item and closes when the hint does; over a screen in a panel's place its
// panels stand in that place.
class LootHintPopup final : public ui::PopupOf<LootHintUIPopupArgs> {
 public:
  void OnHintClosed();
  static void Describe(platform::Fields<LootHintPopup>& f);

 protected:
  void OnShow(std::shared_ptr<LootHintUIPopupArgs> args) override;

 private:
  generic::Ref<ui::LootHintComponent> _hint;
  // One for each of the hint's dialogs: the item's, the battle unit's and the rune's panels.
  std::array<ui::PanelPlaceStand, 3> _stands;
};

}  // namespace orvik::features::loot
