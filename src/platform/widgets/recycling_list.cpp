/*
 * Shows a long list with cells only for the lines in or near the view. ReloadData asks the source
 * for the count and the line sizes, and lays out _starts, _sizes and the content's length.
 * UpdateVisible then compares the scroll position with them, recycles cells that left and asks the
 * source's CellAt for those that came in, which Place positions. CellAt can get its cells from
 * TakeCell, which draws on the pools that Recycle fills. Scroll events, LateUpdate and size
 * changes all lead back to UpdateVisible.
 */
#include "platform/widgets/recycling_list.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/instantiate.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::platform {

ScrollRect* RecyclingList::Scroll() const { return _scroll.Get(); }

// The raw pointer is handed out only while the source lives, so callers must allow for null at any
// time.
IRecyclingListSource* RecyclingList::Source() const { return _sourceLife.IsAlive() ? _source : nullptr; }

// Nothing is reloaded here; the cells and sizes of the former source stay until ReloadData.
void RecyclingList::SetSource(IRecyclingListSource* source) {
  _source = source;
  _sourceLife = generic::LifeOf(source);
}

RectTransform* RecyclingList::ContentRect() const {
  ScrollRect* scroll = _scroll.Get();
  return scroll != nullptr ? scroll->Content() : nullptr;
}

// Turns an anchored position into a scroll position that grows towards later entries: 1 for
// vertical and for reversed horizontal, -1 for the other two. A horizontal list with its content
// at x = -50 is thus at 50. Being 1 or -1, it also converts back.
float RecyclingList::Sign() const {
  bool vertical = _axis == ListAxis::Vertical;
  return vertical != _reversed ? 1.0F : -1.0F;
}

float RecyclingList::ViewLength() const {
  ScrollRect* scroll = _scroll.Get();
  if (scroll == nullptr) return 0;
  return scroll->Viewport().LocalRect().Size()[_axis == ListAxis::Vertical ? 1 : 0];
}

float RecyclingList::ScrollPosition() const {
  RectTransform* content = ContentRect();
  if (content == nullptr) return 0;
  return Sign() * content->AnchoredPosition()[_axis == ListAxis::Vertical ? 1 : 0];
}

// The position is not clamped here, so it may lie beyond the ends. NaN is dropped, and the cells
// are updated at once instead of at the next LateUpdate.
void RecyclingList::SetScrollPosition(float position) {
  RectTransform* content = ContentRect();
  if (content == nullptr || std::isnan(position)) return;
  int axis = _axis == ListAxis::Vertical ? 1 : 0;
  glm::vec2 anchored = content->AnchoredPosition();
  anchored[axis] = Sign() * position;
  content->SetAnchoredPosition(anchored);
  UpdateVisible(false);
}

// Zero when the content fits the view, which keeps the clamps to [0, ScrollSize()] valid.
float RecyclingList::ScrollSize() const { return std::max(0.0F, _length - ViewLength()); }

float RecyclingList::PositionOfIndex(int index) const {
  if (_starts.empty()) return 0;
  int line = std::clamp(LineOf(std::max(0, index)), 0, Lines() - 1);
  return _starts[static_cast<std::size_t>(line)];
}

// Both offsets are fractions, of the view and of the line. With a line of size 40 at 500, a view
// of 200 and 0.5 for both, the position is 500 - 100 + 20 = 420, which centres the line in the
// view.
void RecyclingList::JumpToIndex(int index, float viewOffset, float cellOffset) {
  if (_starts.empty()) return;
  if (ScrollRect* scroll = _scroll.Get()) scroll->StopMovement();
  int line = std::clamp(LineOf(std::max(0, index)), 0, Lines() - 1);
  float position = _starts[static_cast<std::size_t>(line)] - viewOffset * ViewLength() +
                   cellOffset * _sizes[static_cast<std::size_t>(line)];
  SetScrollPosition(std::clamp(position, 0.0F, ScrollSize()));
}

// Takes the cell pooled last under the key, dropping references whose cell has been destroyed. The
// cell is still inactive; Place shows it.
RecyclingCell* RecyclingList::Reuse(const std::string& key, bool* isNew) {
  auto pool = _pools.find(key);
  while (pool != _pools.end() && !pool->second.empty()) {
    generic::Ref<RecyclingCell> ref = pool->second.back();
    pool->second.pop_back();
    if (RecyclingCell* cell = ref.Get()) {
      if (isNew != nullptr) *isNew = false;
      return cell;
    }
  }
  return nullptr;
}

RecyclingCell& RecyclingList::Prepare(Node& made, std::string key, bool* isNew) {
  auto* cell = made.GetComponent<RecyclingCell>();
  if (cell == nullptr) {
    // Destroyed before the throw, so the failed copy does not stay behind in the content.
    made.DestroyNow();
    throw std::logic_error("the cell template \"" + key + "\" has no RecyclingCell at its root");
  }
  // Recycle files the cell under this key, so it must match the one Reuse looks for.
  cell->_key = std::move(key);
  if (isNew != nullptr) *isNew = true;
  return *cell;
}

RecyclingCell& RecyclingList::TakeCell(const TemplateRef& cellTemplate, bool* isNew) {
  if (RecyclingCell* cell = Reuse(cellTemplate.Name(), isNew)) return *cell;
  RectTransform* content = ContentRect();
  Node& made = cellTemplate.Instantiate(content != nullptr ? &content->OwnerNode() : &OwnerNode());
  return Prepare(made, cellTemplate.Name(), isNew);
}

RecyclingCell& RecyclingList::TakeCell(const Node& prototype, bool* isNew) {
  // A prototype is pooled by its node id, for example "#42", so copies of different prototypes do
  // not mix.
  std::string key = "#" + std::to_string(prototype.Id());
  if (RecyclingCell* cell = Reuse(key, isNew)) return *cell;
  RectTransform* content = ContentRect();
  Node& made = Instantiate(prototype, content != nullptr ? &content->OwnerNode() : &OwnerNode());
  // The prototype may be an inactive node; its copy is switched on here.
  if (!made.ActiveSelf()) made.SetActive(true);
  return Prepare(made, std::move(key), isNew);
}

void RecyclingList::ShapeContent() {
  RectTransform* content = ContentRect();
  if (content == nullptr) return;
  bool vertical = _axis == ListAxis::Vertical;
  int axis = vertical ? 1 : 0;
  float position = content->AnchoredPosition()[axis];
  glm::vec2 anchorMin{0}, anchorMax{1}, pivot{0.5F};
  // The content hangs from the edge where the first entry is: the top, bottom, left or right.
  float edge = vertical ? (_reversed ? 0.0F : 1.0F) : (_reversed ? 1.0F : 0.0F);
  // Both anchors meet at the edge, so the size delta on this axis is the full length. Across it
  // the anchors span 0 to 1 and a delta of 0 fills the parent.
  anchorMin[axis] = anchorMax[axis] = pivot[axis] = edge;
  content->SetAnchors(anchorMin, anchorMax);
  content->SetPivot(pivot);
  glm::vec2 size{0};
  size[axis] = _length;
  content->SetSizeDelta(size);
  glm::vec2 anchored{0};
  anchored[axis] = position;
  content->SetAnchoredPosition(anchored);
}

void RecyclingList::ReloadData(bool keepPosition) {
  // Read before the content is reshaped, and clamped later because the new list may be shorter.
  float position = keepPosition ? ScrollPosition() : 0;
  RecycleAll();
  IRecyclingListSource* source = Source();
  _count = source != nullptr ? std::max(0, source->NumberOfCells(*this)) : 0;
  // Rounds up, so 10 cells in 4 columns make 3 lines. Without a source the count is 0 and the loop
  // that uses it does not run.
  int lines = (_count + _columns - 1) / _columns;
  _starts.resize(static_cast<std::size_t>(lines));
  _sizes.resize(static_cast<std::size_t>(lines));
  float at = _padStart;
  for (int i = 0; i < lines; ++i) {
    // Asked once per line, with the line's number and not a cell's index when there are several
    // columns.
    float size = source->CellSize(*this, i);
    if (!(size > 0)) size = 0;  // negative and NaN sizes take no room
    _starts[static_cast<std::size_t>(i)] = at;
    _sizes[static_cast<std::size_t>(i)] = size;
    // With padding 10 at both ends, sizes 40 and 60 and spacing 5, the lines start at 10 and 55
    // and the length is 125; no spacing follows the last line.
    at += size + (i + 1 < lines ? _spacing : 0.0F);
  }
  _length = at + _padEnd;
  ShapeContent();
  RectTransform* content = ContentRect();
  if (content == nullptr) return;
  int axis = _axis == ListAxis::Vertical ? 1 : 0;
  glm::vec2 anchored = content->AnchoredPosition();
  anchored[axis] = Sign() * std::clamp(position, 0.0F, ScrollSize());
  content->SetAnchoredPosition(anchored);
  // Forced, because position and view may be the same as before although all cells were recycled.
  UpdateVisible(true);
}

// Fetches the visible cells anew but keeps count, sizes and position; if those changed, ReloadData
// is needed.
void RecyclingList::RefreshActiveCells() {
  if (Source() == nullptr) return;
  RecycleAll();
  UpdateVisible(true);
}

void RecyclingList::RefreshCell(int index) {
  auto found = _active.find(index);
  IRecyclingListSource* source = Source();
  if (found == _active.end() || source == nullptr) return;
  // Recycled before CellAt is asked, so the same cell can come straight back from the pool.
  if (RecyclingCell* cell = found->second.Get()) Recycle(*cell);
  _active.erase(index);
  RecyclingCell& shown = source->CellAt(*this, index);
  Place(shown, index);
}

void RecyclingList::ForEachActiveCell(const std::function<void(RecyclingCell&)>& action) const {
  // Works on a sorted copy, so the action runs in index order and may itself refresh or recycle
  // cells.
  std::vector<std::pair<int, generic::Ref<RecyclingCell>>> cells(_active.begin(), _active.end());
  std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [index, ref] : cells) {
    if (RecyclingCell* cell = ref.Get()) action(*cell);
  }
}

RecyclingCell* RecyclingList::ActiveCell(int index) const {
  auto found = _active.find(index);
  return found == _active.end() ? nullptr : found->second.Get();
}

void RecyclingList::Recycle(RecyclingCell& cell) {
  // The source is told first, while the cell still has its index and is not yet switched off.
  if (IRecyclingListSource* source = Source()) source->CellHidden(*this, cell);
  cell._index = -1;
  if (cell.OwnerNode().ActiveSelf()) cell.OwnerNode().SetActive(false);
  // The entry in _active is left alone; removing it is the caller's part.
  _pools[cell._key].emplace_back(&cell);
}

void RecyclingList::RecycleAll() {
  // The map is moved out first, so source code run by CellHidden cannot change it during the loop.
  auto active = std::move(_active);
  _active.clear();
  for (auto& [index, ref] : active) {
    if (RecyclingCell* cell = ref.Get()) Recycle(*cell);
  }
  _first = 0;
  _last = -1;
}

void RecyclingList::Place(RecyclingCell& cell, int index) {
  cell._index = index;
  _active[index] = generic::Ref<RecyclingCell>(&cell);
  RectTransform& rect = RectTransform::Of(cell.OwnerNode());
  bool vertical = _axis == ListAxis::Vertical;
  int line = LineOf(index);
  float start = _starts[static_cast<std::size_t>(line)];
  float size = _sizes[static_cast<std::size_t>(line)];
  if (_columns > 1) {
    RectTransform* content = ContentRect();
    float cross = content != nullptr ? content->Size()[vertical ? 0 : 1] : 0;
    // A width of 320 with 3 columns and spacing 10 gives (320 - 20) / 3 = 100 for each cell.
    float cell_ = (cross - _crossSpacing * static_cast<float>(_columns - 1)) / static_cast<float>(_columns);
    int column = index % _columns;
    // A last line of fewer cells than the others stands in the middle of the line when asked.
    const int inLine = std::min(_columns, _count - line * _columns);
    // Half the room of the missing cells: with one cell of 100 in 3 columns and spacing 10, 2 *
    // 110 * 0.5 = 110, so it covers 110 to 210 of 320.
    const float lead = _centreLastLine && inLine < _columns
                           ? static_cast<float>(_columns - inLine) * (cell_ + _crossSpacing) * 0.5F
                           : 0.0F;
    rect.SetInsetAndSizeFromParentEdge(vertical ? RectEdge::Left : RectEdge::Top,
                                       lead + static_cast<float>(column) * (cell_ + _crossSpacing),
                                       std::max(0.0F, cell_));
  } else {
    int cross = vertical ? 0 : 1;
    glm::vec2 min = rect.AnchorMin(), max = rect.AnchorMax(), delta = rect.SizeDelta(),
              at = rect.AnchoredPosition();
    // A single column stretches across the content by its anchors, so it follows a new width
    // without being placed again.
    min[cross] = 0;
    max[cross] = 1;
    delta[cross] = 0;
    at[cross] = 0;
    rect.SetAnchors(min, max);
    rect.SetSizeDelta(delta);
    rect.SetAnchoredPosition(at);
  }
  RectEdge edge = vertical ? (_reversed ? RectEdge::Bottom : RectEdge::Top)
                           : (_reversed ? RectEdge::Right : RectEdge::Left);
  rect.SetInsetAndSizeFromParentEdge(edge, start, size);
  // Shown last, so a reused cell does not appear at its old place.
  if (!cell.OwnerNode().ActiveSelf()) cell.OwnerNode().SetActive(true);
}

void RecyclingList::UpdateVisible(bool force) {
  IRecyclingListSource* source = Source();
  if (source == nullptr || ContentRect() == nullptr) return;
  float position = ScrollPosition();
  float view = ViewLength();
  // LateUpdate comes here every frame, so an unchanged view costs only this comparison.
  if (!force && position == _shownAt && view == _shownView) return;
  _shownAt = position;
  _shownView = view;
  int first = 0, last = -1;
  if (!_starts.empty()) {
    float from = position - _lookAhead, to = position + view + _lookAhead;
    // The first line that ends after the view's start, and the last that begins before its end.
    auto begin = std::upper_bound(_starts.begin(), _starts.end(), from);
    first = static_cast<int>(begin - _starts.begin()) - 1;
    if (first < 0) first = 0;
    if (_starts[static_cast<std::size_t>(first)] + _sizes[static_cast<std::size_t>(first)] <= from &&
        first + 1 < Lines())
      ++first;
    auto end = std::lower_bound(_starts.begin(), _starts.end(), to);
    last = static_cast<int>(end - _starts.begin()) - 1;
    if (last < first) last = first;
  }
  int firstIndex = first * _columns;
  // The last line may be partly filled, hence the limit by _count. An empty list gives -1, so
  // every active cell goes and none is fetched.
  int lastIndex = std::min(_count - 1, (last + 1) * _columns - 1);
  std::vector<int> gone;
  for (auto& [index, ref] : _active) {
    // An entry whose cell was destroyed goes too, and is fetched again below if its index is still
    // in view.
    if (index < firstIndex || index > lastIndex || !ref) gone.push_back(index);
  }
  for (int index : gone) {
    // Cells that leave are pooled before new ones are asked for, so they can be reused at once.
    if (RecyclingCell* cell = _active[index].Get()) Recycle(*cell);
    _active.erase(index);
  }
  _first = first;
  _last = last;
  for (int index = firstIndex; index <= lastIndex; ++index) {
    // Cells still in view are neither refilled nor moved, so a change of layout must recycle them
    // first.
    if (_active.contains(index)) continue;
    RecyclingCell& cell = source->CellAt(*this, index);
    Place(cell, index);
  }
}

void RecyclingList::Awake() {
  if (!_scroll) _scroll = generic::Ref<ScrollRect>(OwnerNode().GetComponent<ScrollRect>());
  // ReloadData and Place divide by the number of columns.
  if (_columns < 1) _columns = 1;
}

void RecyclingList::OnEnable() {
  if (ScrollRect* scroll = _scroll.Get(); scroll != nullptr && !_subscribed) {
    scroll->onValueChanged.Listeners.Subscribe(this, &RecyclingList::OnScrolled);
    _subscribed = true;
  }
}

void RecyclingList::OnDisable() {
  if (ScrollRect* scroll = _scroll.Get(); scroll != nullptr && _subscribed) {
    scroll->onValueChanged.Listeners.Unsubscribe(this, &RecyclingList::OnScrolled);
  }
  // Cleared even when the scroll rect is gone, so the next OnEnable can subscribe again.
  _subscribed = false;
}

// Catches moves and view changes that raised no scroll event.
void RecyclingList::LateUpdate(const FrameTime&) { UpdateVisible(false); }

void RecyclingList::OnRectChanged() {
  // A new width moves grid cells across; a new length may show more lines.
  if (_columns > 1) {
    // Place works out the width of grid cells, so they have to go through it again.
    RecycleAll();
    UpdateVisible(true);
  } else {
    UpdateVisible(false);
  }
}

void RecyclingList::Describe(Fields<RecyclingList>& f) {
  f.Optional("scroll", &RecyclingList::_scroll)
      .Optional("axis", &RecyclingList::_axis)
      .Optional("reversed", &RecyclingList::_reversed)
      .Optional("columns", &RecyclingList::_columns)
      .Optional("spacing", &RecyclingList::_spacing)
      .Optional("crossSpacing", &RecyclingList::_crossSpacing)
      .Optional("centreLastLine", &RecyclingList::_centreLastLine)
      .Optional("padStart", &RecyclingList::_padStart)
      .Optional("padEnd", &RecyclingList::_padEnd)
      .Optional("lookAhead", &RecyclingList::_lookAhead);
}

}  // namespace orvik::platform
