// The scrolling list of the history screens: time-stamped records kept in time order under freshness
// rows (the last day) and date rows (older), ending in a spinner that the player pulls for the next,
// older page. The list only asks; its owner loads the page and hands the records back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "platform/scene/component.h"
#include "platform/templates/scene_event.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/loaded_list/loaded_ui_data.h"

namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::ui {

class LoadedUIItem;

class LoadedUIList final : public platform::Component, public platform::IRecyclingListSource {
 public:
  using Row = std::shared_ptr<ILoadedUIData>;

  // Least real seconds between two requests for a page.
  static constexpr double RequestPause = 2;

  // Merges records (a key already held keeps its row) and a fresh spinner, and rebuilds the rows.
  void Add(const std::vector<Row>& rows);
  // Empties the list and drops a page request that is waiting.
  void Clear();
  // A new idle spinner that asks this list for the next page.
  std::shared_ptr<SpinnerUIData> CreateSpinnerData();

  // The records and the spinner, oldest first.
  std::vector<Row> Datas() const;
  // Whether any record is held: a row of the owner's own, not a spinner or a row saying there is none.
  bool HoldsRecords() const;
  // Whether the list shows the row that says there is no record.
  bool SaysEmpty() const;
  // The rows as built, newest first, marker rows included.
  const std::vector<Row>& Indexes() const { return _indexes; }
  // The row shown at place i, in the list's order.
  const Row& ShownRow(int index) const;

  std::function<generic::DateTime()> TimeFunction;
  // Raised with the key of the oldest record held (the minimum without one) when a page is wanted.
  generic::Enevt<generic::DateTime> LogsRequested;

  platform::RecyclingList* Scroller() const { return _scroller.Get(); }
  bool SortOrder() const { return _sortOrder; }

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<LoadedUIList>& f);

 private:
  // Waits out the pause since the last request, then raises LogsRequested.
  generic::Steps RequestPage();
  void RequestUpdate();
  const LoadedUIItem* Prototype(std::int32_t type);
  generic::DateTime Now() const { return TimeFunction ? TimeFunction() : generic::DateTime::MinValue(); }

  std::vector<platform::TemplateRef> _prefabs;
  generic::Ref<platform::RecyclingList> _scroller;
  bool _sortOrder = false;

  std::map<generic::DateTime, Row> _datas;
  std::vector<Row> _indexes;
  bool _prototypesFound = false;
  std::unordered_map<std::int32_t, platform::TemplateRef> _byType;
  double _realTime = 0;
  double _lastRequestTime = -RequestPause;
};

}  // namespace orvik::ui
