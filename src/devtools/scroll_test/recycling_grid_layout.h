#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/templates/fields.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::devtools {

class RecyclingGridLayout;

// The component at the root of a grid element's template: one element of a grid laid out in rows of
// a recycling list. A cell object is reused for the elements of the rows its row object shows.
class RecyclingGridCell : public platform::Component {
 public:
  // The element shown, or -1 while the cell waits in its row.
  int ElementIndex() const { return _index; }

  static void Describe(platform::Fields<RecyclingGridCell>&) {}

 private:
  friend class RecyclingGridLayout;
  int _index = -1;
  std::string _key;
};

// What a grid layout asks about its elements.
class IRecyclingGridSource {
 public:
  virtual ~IRecyclingGridSource() = default;
  virtual int NumberOfGridElements(RecyclingGridLayout& grid) = 0;
  // The template the element is made from; its root needs a RecyclingGridCell.
  virtual const platform::TemplateRef& GridElementTemplate(RecyclingGridLayout& grid, int index) = 0;
  // Fills the element's cell, already placed in its row.
  virtual void SetGridElementData(RecyclingGridLayout& grid, RecyclingGridCell& cell, int index) = 0;
};

// Lays a block of grid elements out as rows of a vertical recycling list, so that one list can mix
// grid rows with rows of its own: the list's source asks it how many rows the grid takes, how tall
// each is, and has it fill a row object (taken from the list with RowTemplate) with the row's cells.
// The first row carries the top padding and the last the bottom padding, so that the rows together
// are RequiredHeight plus both paddings tall.
class RecyclingGridLayout final : public platform::Component {
 public:
  // The source is not owned; a source that is a tracked object counts as unset once destroyed.
  void SetSource(IRecyclingGridSource* source);

  // The number of rows for the source's element count; the layout pass runs again only when that
  // count has changed since the last one.
  int RowCount();
  // The height of row `row` in the list, paddings and spacing included; 0 outside the grid.
  float RowSize(int row);
  // The height of the rows' cells and the spacing between them, without the paddings.
  float RequiredHeight();
  // Puts the cells of row `row` into the row object, reusing the cells it already holds.
  void FillRow(platform::RecyclingCell& rowCell, int row);

  const platform::TemplateRef& RowTemplate() const { return _rowTemplate; }
  int Columns() const { return _columns < 1 ? 1 : _columns; }
  void SetColumns(int columns) { _columns = columns; }
  float PaddingTop() const { return _padTop; }
  float PaddingBottom() const { return _padBottom; }

  // rowTemplate (required), columns, cellSize, spacing, padTop, padBottom, padLeft.
  static void Describe(platform::Fields<RecyclingGridLayout>& f);

 private:
  IRecyclingGridSource* Source() const;
  void Layout();

  IRecyclingGridSource* _source = nullptr;
  generic::LifeId _sourceLife;
  platform::TemplateRef _rowTemplate;
  int _columns = 4;
  glm::vec2 _cellSize{100, 100};
  glm::vec2 _spacing{0, 0};
  float _padTop = 0;
  float _padBottom = 0;
  float _padLeft = 0;

  int _laidOutCount = -1;
  int _rows = 0;
};

}  // namespace orvik::devtools
