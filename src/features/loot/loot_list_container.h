// A list of the possible drops of a pack, one row each, that the bank, offer and purchase views show
// within a height they give.
#pragma once

#include <cstdint>
#include <vector>

#include "features/loot/loot_popup_args.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class LayoutElement;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::loot {

class PackInfoUIItem;

class LootListContainer final : public platform::Component {
 public:
  generic::Enevt<std::int32_t, config::LootType> OnLootClick;

  void Awake() override { Init(); }
  // Shows the rows; a press calls `onLootClicked` and then raises OnLootClick.
  void SetData(const std::vector<model::PackInfoUIItemData>& contents, float heightLimit,
               ViewItemHandler onLootClicked);
  // Rows made from now on group the digits of their amounts.
  void SetUsingNumDelimiter(bool use) { _useNumDelimiter = use; }
  // The box narrows to the row of items it shows, up to the width it was made with.
  void SetFitWidth(bool fit) { _fitWidth = fit; }
  std::size_t Shown() const;
  static void Describe(platform::Fields<LootListContainer>& f);

 private:
  void Init();
  void OnRowClick(std::int32_t id, config::LootType type);
  void FitWidth(platform::Node& measured, platform::LayoutElement& layout);
  float RowsHeight(platform::Node& measured) const;

  generic::Ref<platform::ScrollRect> _scroll;
  generic::Ref<platform::Node> _measured;
  generic::Ref<platform::LayoutElement> _contentLayout;
  generic::Ref<platform::Node> _rowsParent;
  platform::TemplateRef _rowPrefab;
  std::vector<generic::Ref<PackInfoUIItem>> _loot;
  ViewItemHandler _onLootClicked;
  float _heightLimit = 0;
  float _widthLimit = -1;
  bool _useNumDelimiter = false;
  bool _fitWidth = false;
  // Where a card has room to spare for a pack of one drop (the wide bank's offers), that drop is drawn
  // this much larger, its box with it, about the box's middle; 1 leaves it as laid out.
  float _loneScale = 1;
  bool _inited = false;
};

}  // namespace orvik::features::loot
