#pragma once

#include <cstdint>
#include <vector>

#include "devtools/scroll_test/recycling_grid_layout.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::platform {
class Label;
}

namespace orvik::devtools {

// A plain row of the scroll test's list: one label showing a number.
class ScrollTestCellView final : public platform::RecyclingCell {
 public:
  void SetData(std::int32_t val);

  // txt (required).
  static void Describe(platform::Fields<ScrollTestCellView>& f);

 private:
  generic::Ref<platform::Label> _txt;
};

// A grid cell of the scroll test's list: one label showing a number.
class GridScrollTestCellView final : public RecyclingGridCell {
 public:
  void SetData(std::int32_t val);

  // txt (required).
  static void Describe(platform::Fields<GridScrollTestCellView>& f);

 private:
  generic::Ref<platform::Label> _txt;
};

// A test scene for the recycling list: one list holding a block of grid rows, drawn over a
// background, followed by plain rows, each showing the number it holds.
class ScrollTest final : public platform::Component,
                         public platform::IRecyclingListSource,
                         public IRecyclingGridSource {
 public:
  struct ItemData {
    std::int32_t SomeVal = 0;
  };

  void Awake() override;
  void Start() override;

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  int NumberOfGridElements(RecyclingGridLayout& grid) override;
  const platform::TemplateRef& GridElementTemplate(RecyclingGridLayout& grid, int index) override;
  void SetGridElementData(RecyclingGridLayout& grid, RecyclingGridCell& cell, int index) override;

  const std::vector<ItemData>& Data() const { return _data; }
  const std::vector<ItemData>& GridData() const { return _gridData; }
  float OrdinalSize() const { return _ordinalSize; }

  // prefab, gridPrefab, scroll, scrollGrid, scrollGridBg (all required).
  static void Describe(platform::Fields<ScrollTest>& f);

 private:
  int GridRows();

  platform::TemplateRef _prefab;
  platform::TemplateRef _gridPrefab;
  generic::Ref<platform::RecyclingList> _scroll;
  generic::Ref<RecyclingGridLayout> _scrollGrid;
  generic::Ref<platform::Node> _scrollGridBg;
  float _ordinalSize = 0;
  std::vector<ItemData> _data;
  std::vector<ItemData> _gridData;
};

}  // namespace orvik::devtools
