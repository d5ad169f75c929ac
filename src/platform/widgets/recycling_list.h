#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

class RecyclingList;
class RectTransform;
class ScrollRect;
class TemplateRef;

ORVIK_ENUM(ListAxis, std::uint8_t, Vertical = 0, Horizontal = 1)

// The component at the root of every cell template of a recycling list. One cell object shows many
// entries over its life: the list tells it which, and the source fills it.
class RecyclingCell : public Component {
 public:
  // The entry shown, or -1 while the cell waits to be reused.
  int DataIndex() const { return _index; }
  // Cells are reused only for cells of the same key: the template's name or the prototype's.
  const std::string& ReuseKey() const { return _key; }
  // Called when the list asks the visible cells to show their entries again.
  virtual void RefreshCell() {}

  static void Describe(Fields<RecyclingCell>&) {}

 private:
  friend class RecyclingList;
  int _index = -1;
  std::string _key;
};

// What a recycling list asks about its entries. In the grid form sizes are asked by line.
class IRecyclingListSource {
 public:
  virtual ~IRecyclingListSource() = default;
  virtual int NumberOfCells(RecyclingList& list) = 0;
  // The entry's length along the list's axis (of line `index` in the grid form).
  virtual float CellSize(RecyclingList& list, int index) = 0;
  // The cell that shows entry `index`, taken from the list with TakeCell and filled.
  virtual RecyclingCell& CellAt(RecyclingList& list, int index) = 0;
  // The cell stops showing its entry and waits to be reused.
  virtual void CellHidden(RecyclingList& /*list*/, RecyclingCell& /*cell*/) {}
};

// A scrolling list that makes only the cells in view (and `lookAhead` units beyond), and reuses
// the cells that scroll out for the entries that scroll in, so that its cost follows what is shown,
// not how many entries there are. Cells of several templates may be mixed; each entry has its own
// size; the list runs vertically or horizontally, from the usual end or reversed (the first entry
// at the bottom or the right), and in a grid form of `columns` cells a line. It sits beside a
// ScrollRect whose content it sizes and fills.
class RecyclingList : public Component {
 public:
  // The source is not owned. A source that is a tracked object (a component, a view) counts as
  // unset once it is destroyed; any other must outlive the list or be unset first.
  IRecyclingListSource* Source() const;
  void SetSource(IRecyclingListSource* source);

  ScrollRect* Scroll() const;
  ListAxis Axis() const { return _axis; }
  void SetAxis(ListAxis axis) { _axis = axis; }
  bool Reversed() const { return _reversed; }
  void SetReversed(bool reversed) { _reversed = reversed; }
  int Columns() const { return _columns; }
  void SetColumns(int columns) { _columns = columns < 1 ? 1 : columns; }
  float Spacing() const { return _spacing; }
  // The gap between the cells of one line in the grid form.
  float CrossSpacing() const { return _crossSpacing; }
  void SetSpacing(float spacing) { _spacing = spacing; }
  float PadStart() const { return _padStart; }
  float PadEnd() const { return _padEnd; }
  void SetPadding(float start, float end) {
    _padStart = start;
    _padEnd = end;
  }

  // A cell made from the template, or a waiting one made from it before; `isNew` tells which.
  RecyclingCell& TakeCell(const TemplateRef& cellTemplate, bool* isNew = nullptr);
  // The same from a live node (kept inactive by its owner) that is cloned when none waits.
  RecyclingCell& TakeCell(const Node& prototype, bool* isNew = nullptr);

  // Asks for the number of entries and every size again and shows the cells in view: from the
  // start, or where the list stood (clamped to its new length).
  void ReloadData(bool keepPosition = false);
  // Asks the source again for the cells in view, or for one entry if it is in view.
  void RefreshActiveCells();
  void RefreshCell(int index);
  void ForEachActiveCell(const std::function<void(RecyclingCell&)>& action) const;
  // The cell showing an entry, or null when it is out of view.
  RecyclingCell* ActiveCell(int index) const;
  int ActiveCellCount() const { return static_cast<int>(_active.size()); }
  int NumberOfCells() const { return _count; }

  // The distance, along the axis, from the content's start to the view's start.
  float ScrollPosition() const;
  void SetScrollPosition(float position);
  // How far the list can scroll: the content's length less the view's.
  float ScrollSize() const;
  float ContentLength() const { return _length; }
  float ViewLength() const;
  // Where an entry begins, from the content's start.
  float PositionOfIndex(int index) const;
  // Jumps at once so that the entry stands `viewOffset` of the view's length from its start, moved
  // on by `cellOffset` of the entry's own length; the scroll's motion stops.
  void JumpToIndex(int index, float viewOffset = 0, float cellOffset = 0);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate(const FrameTime& time) override;
  void OnRectChanged() override;

  // scroll, axis, reversed, columns, spacing, crossSpacing, centreLastLine, padStart, padEnd, lookAhead.
  static void Describe(Fields<RecyclingList>& f);

 private:
  int Lines() const { return static_cast<int>(_starts.size()); }
  int LineOf(int index) const { return index / _columns; }
  float Sign() const;
  RectTransform* ContentRect() const;
  void ShapeContent();
  void UpdateVisible(bool force);
  void Place(RecyclingCell& cell, int index);
  void Recycle(RecyclingCell& cell);
  void RecycleAll();
  void OnScrolled(glm::vec2) { UpdateVisible(false); }
  RecyclingCell& Prepare(Node& made, std::string key, bool* isNew);
  RecyclingCell* Reuse(const std::string& key, bool* isNew);

  IRecyclingListSource* _source = nullptr;
  generic::LifeId _sourceLife;
  generic::Ref<ScrollRect> _scroll;
  ListAxis _axis = ListAxis::Vertical;
  bool _reversed = false;
  int _columns = 1;
  float _spacing = 0;
  float _crossSpacing = 0;
  // In the grid form, a last line of fewer cells stands in the middle of its line, not at its start.
  bool _centreLastLine = false;
  float _padStart = 0;
  float _padEnd = 0;
  float _lookAhead = 0;

  int _count = 0;
  std::vector<float> _starts;  // where each line begins, from the content's start
  std::vector<float> _sizes;
  float _length = 0;
  int _first = 0, _last = -1;  // lines in view
  float _shownAt = -1;
  float _shownView = -1;
  bool _subscribed = false;
  std::unordered_map<int, generic::Ref<RecyclingCell>> _active;
  std::map<std::string, std::vector<generic::Ref<RecyclingCell>>, std::less<>> _pools;
};

}  // namespace orvik::platform
