/*
 * Turns rows keyed by time into the flat sequence that a recycling list displays. Add merges rows
 * into _datas, then walks them newest first to build _indexes, slipping in freshness and date
 * rows. The scroller, which Awake gives this list as its source, then asks for the count, sizes
 * and cells of _indexes. A pulled spinner calls RequestUpdate, whose routine waits out the pause
 * and raises LogsRequested for the owner to answer with another Add.
 */
#include "ui/loaded_list/loaded_ui_list.h"

#include <algorithm>
#include <stdexcept>

#include "generic/routines/wait.h"
#include "generic/time/time_span.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/scroll_physics.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/loaded_list/loaded_ui_item.h"
#include "ui/models/date_utils.h"

namespace orvik::ui {

using generic::DateTime;

void LoadedUIList::Awake() {
  auto* scroller = _scroller.Get();
  if (scroller == nullptr) return;
  scroller->SetSource(this);
  // The content is pulled past its end to ask for the next page.
  if (auto* scroll = scroller->Scroll()) {
    platform::ScrollPhysics physics = scroll->Physics();
    physics.movement = platform::ScrollMovement::Elastic;
    scroll->SetPhysics(physics);
  }
}

void LoadedUIList::Update(const platform::FrameTime& time) { _realTime = time.realTime; }

void LoadedUIList::Add(const std::vector<Row>& rows) {
  // A spinner sits at one of the two extreme keys, depending on the sort order. The old one must
  // go first, because try_emplace would keep it with its spent state; without a new one in the
  // rows, the list has no spinner.
  _datas.erase(DateTime::MinValue());
  _datas.erase(DateTime::MaxValue());
  // A row saying that there is no record stops being true with the first record.
  const bool records =
      std::any_of(rows.begin(), rows.end(), [](const Row& row) { return row && row->GetPrefabType() >= 0; });
  if (records)
    std::erase_if(_datas, [](const auto& held) { return held.second->GetPrefabType() == PrefabEmptyIndex; });
  // Read after the erasures, so a list that held just a spinner counts as empty and does not keep
  // its scroll position.
  const bool keepPosition = !_datas.empty();
  for (const Row& row : rows)
    if (row) _datas.try_emplace(row->GetSortOrder(), row);

  _indexes.clear();
  const DateTime now = Now();
  // Fresher than any grade, so that the newest record of the last day opens its band.
  std::int32_t lastFreshness = static_cast<std::int32_t>(date_utils::Freshness::JustNow) + 1;
  DateTime lastDate = DateTime::MaxValue();
  for (auto it = _datas.rbegin(); it != _datas.rend(); ++it) {
    const Row& row = it->second;
    if (row->GetPrefabType() != PrefabSpinnerIndex) {
      const DateTime t = it->first;
      // Without a clock the span is negative, so neither kind of marker row is made.
      const std::int32_t days = (now - t).Days();
      const date_utils::Freshness fresh = date_utils::GetFreshness(t, now);
      // A band opens where the grade drops: records graded 2, 2, 1 get a row before the first and
      // before the third.
      if (static_cast<std::int32_t>(fresh) < lastFreshness && days == 0) {
        _indexes.push_back(std::make_shared<FreshnessLoadedData>(t, fresh));
        lastFreshness = static_cast<std::int32_t>(fresh);
      }
      // Age counts in whole days, not calendar days. At noon, a record from 18:00 yesterday is 18
      // hours old and gets no date row, while one from 09:00 yesterday is 27 hours old and opens
      // yesterday's.
      if (lastDate > t.Date() && days >= 1) {
        lastDate = t.Date();
        _indexes.push_back(std::make_shared<DateLoadedData>(lastDate));
      }
    }
    _indexes.push_back(row);
  }
  if (auto* scroller = _scroller.Get()) scroller->ReloadData(keepPosition);
}

bool LoadedUIList::HoldsRecords() const {
  return std::any_of(_datas.begin(), _datas.end(),
                     [](const auto& held) { return held.second->GetPrefabType() >= 0; });
}

bool LoadedUIList::SaysEmpty() const {
  return std::any_of(_indexes.begin(), _indexes.end(),
                     [](const Row& row) { return row->GetPrefabType() == PrefabEmptyIndex; });
}

void LoadedUIList::Clear() {
  const bool held = !_datas.empty();
  _datas.clear();
  _indexes.clear();
  if (held)
    if (auto* scroller = _scroller.Get()) scroller->ReloadData(true);
  StopAllRoutines();
}

std::shared_ptr<SpinnerUIData> LoadedUIList::CreateSpinnerData() {
  // The spinner row is shared and may outlive the list, so its callback holds a Ref and checks it
  // instead of capturing this.
  generic::Ref<LoadedUIList> self(this);
  return std::make_shared<SpinnerUIData>(_scroller.Get(), _sortOrder, [self] {
    if (auto* list = self.Get()) list->RequestUpdate();
  });
}

std::vector<LoadedUIList::Row> LoadedUIList::Datas() const {
  std::vector<Row> rows;
  rows.reserve(_datas.size());
  for (const auto& [key, row] : _datas) rows.push_back(row);
  return rows;
}

const LoadedUIList::Row& LoadedUIList::ShownRow(int index) const {
  const auto count = static_cast<int>(_indexes.size());
  if (index < 0 || index >= count)
    throw std::out_of_range("A loaded list has no row " + std::to_string(index));
  // _indexes runs newest first. With _sortOrder set and 5 rows, index 0 reads element 4, the
  // oldest; the spinner, then keyed at the maximum, is element 0 and so still comes last.
  return _indexes[static_cast<std::size_t>(_sortOrder ? count - 1 - index : index)];
}

void LoadedUIList::RequestUpdate() { StartRoutine(RequestPage()); }

generic::Steps LoadedUIList::RequestPage() {
  // _lastRequestTime starts at minus the pause, so the first request passes at once. After a
  // request at 9.5 seconds, one made at 10 waits until 11.5.
  co_yield generic::Wait::Until([this] { return _realTime - _lastRequestTime >= RequestPause; });
  _lastRequestTime = _realTime;
  DateTime oldest = DateTime::MinValue();
  // The map ascends by key, so the first row that is not a spinner is the oldest; a spinner at the
  // minimum key would otherwise be taken for it.
  for (const auto& [key, row] : _datas)
    if (row->GetPrefabType() != PrefabSpinnerIndex) {
      oldest = key;
      break;
    }
  LogsRequested.Dispatch(oldest);
}

// The templates are indexed by cell type on the first call; if two share a type, the earlier one
// in _prefabs wins.
const LoadedUIItem* LoadedUIList::Prototype(std::int32_t type) {
  if (!_prototypesFound) {
    _prototypesFound = true;
    for (const platform::TemplateRef& prefab : _prefabs) {
      if (!prefab) continue;
      const auto* item = prefab.Prototype().GetComponent<LoadedUIItem>();
      if (item != nullptr) _byType.try_emplace(item->GetPrefabType(), prefab);
    }
  }
  auto found = _byType.find(type);
  if (found == _byType.end()) return nullptr;
  return found->second.Prototype().GetComponent<LoadedUIItem>();
}

int LoadedUIList::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_indexes.size()); }

float LoadedUIList::CellSize(platform::RecyclingList&, int index) {
  const Row& row = ShownRow(index);
  const LoadedUIItem* prototype = Prototype(row->GetPrefabType());
  return prototype != nullptr ? prototype->GetHeight(*row) : 0;
}

platform::RecyclingCell& LoadedUIList::CellAt(platform::RecyclingList& list, int index) {
  const Row& row = ShownRow(index);
  if (Prototype(row->GetPrefabType()) == nullptr)
    throw std::logic_error("A loaded list has no cell template of type " +
                           std::to_string(row->GetPrefabType()));
  // The check above has already filled _byType, so at() finds the type, and the cast holds because
  // only templates with a LoadedUIItem are entered there.
  auto& cell = static_cast<LoadedUIItem&>(list.TakeCell(_byType.at(row->GetPrefabType())));
  cell.SetData(row, Now());
  return cell;
}

void LoadedUIList::Describe(platform::Fields<LoadedUIList>& f) {
  f.Required("_prefabs", &LoadedUIList::_prefabs)
      .Required("_scroller", &LoadedUIList::_scroller)
      .Optional("_sortOrder", &LoadedUIList::_sortOrder);
}

}  // namespace orvik::ui
