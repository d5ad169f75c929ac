// The inventory screen: every held item in a grid, narrowed by a category drop-down, whose frame ends
// under its lines over an open chest drawn in the height they leave; an empty inventory says so under a
// picture of its own in the whole frame. A tap reports the item, the close button leaves the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "config/enumerations/enumerations.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/loot/loot_ui_data.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class Dropdown;
class Node;
class Preferences;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::loot {

class LootUIView final : public ui::InteractableView, public platform::IRecyclingListSource {
 public:
  static constexpr float kCellSize = 124;
  static constexpr int Columns = 4;

  generic::Enevt<std::int32_t, config::LootType> LootItemClicked;
  generic::Enevt<std::vector<config::LootType>> FilterChanged;
  generic::Enevt<> Close;

  // Fills the drop-down, selects the stored entry and gives its loot types (none for all).
  std::vector<config::LootType> Init();
  void UpdateLoot(std::vector<std::shared_ptr<const model::LootUIItemData>> loot, bool saveScrollPosition);
  const std::vector<std::shared_ptr<const model::LootUIItemData>>& Datas() const { return _datas; }
  void UsePreferences(platform::Preferences* preferences) { _preferences = preferences; }

  void OnFilterChange(int index);
  void OnCloseClick() { Close.Dispatch(); }

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  static void Describe(platform::Fields<LootUIView>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  platform::Preferences& Store() const;
  void FitList(platform::RecyclingList& list, bool saveScrollPosition);

  generic::Ref<platform::Node> _listEmptyRoot;
  generic::Ref<platform::RecyclingList> _list;
  platform::TemplateRef _itemPrefab;
  generic::Ref<platform::Dropdown> _lootTypeDropdown;
  // A free place of the grid, drawn after the items down to the frame's foot.
  platform::TemplateRef _slotPrefab;
  int _freeSlots = 0;
  // The grid's frame's bottom offsets as laid out at the screen's height.
  std::optional<glm::vec2> _fullOffsetMin;
  std::vector<std::shared_ptr<const model::LootUIItemData>> _datas;
  platform::Preferences* _preferences = nullptr;
};

}  // namespace orvik::features::loot
