// The rows of a loaded list: time-stamped records that the owner brings page by page, and the
// freshness, date and spinner rows the list makes itself.
#pragma once

#include <cstdint>
#include <functional>

#include "generic/enums/enums.h"
#include "generic/time/date_time.h"
#include "ui/models/date_utils.h"

namespace orvik::platform {
class RecyclingList;
}

namespace orvik::ui {

// One row of a loaded list: which cell template shows it and where it stands in time.
class ILoadedUIData {
 public:
  virtual ~ILoadedUIData() = default;
  virtual std::int32_t GetPrefabType() const = 0;
  virtual generic::DateTime GetSortOrder() const = 0;
};

// The cell types of the rows the list makes; owners use 0 and up for their records.
inline constexpr std::int32_t PrefabFreshnessIndex = -1;
inline constexpr std::int32_t PrefabDateIndex = -2;
inline constexpr std::int32_t PrefabSpinnerIndex = -3;
// A row that says there are no records, brought by an owner as an ordinary record.
inline constexpr std::int32_t PrefabEmptyIndex = -4;

// Opens the records of one freshness band of the last day: "just now", "a few minutes ago", ...
class FreshnessLoadedData final : public ILoadedUIData {
 public:
  FreshnessLoadedData(generic::DateTime freshnessTime, date_utils::Freshness fresh)
      : _freshnessTime(freshnessTime), _fresh(fresh) {}
  std::int32_t GetPrefabType() const override { return PrefabFreshnessIndex; }
  generic::DateTime GetSortOrder() const override { return _freshnessTime; }
  date_utils::Freshness GetFreshness() const { return _fresh; }

 private:
  generic::DateTime _freshnessTime;
  date_utils::Freshness _fresh;
};

// Opens the older records of one calendar date; its key is that date's midnight.
class DateLoadedData final : public ILoadedUIData {
 public:
  explicit DateLoadedData(generic::DateTime time) : _time(time) {}
  std::int32_t GetPrefabType() const override { return PrefabDateIndex; }
  generic::DateTime GetSortOrder() const override { return _time; }

 private:
  generic::DateTime _time;
};

// The row an owner brings while it holds no record, saying so; it stands above every record and
// leaves the list once a record arrives.
class EmptyLoadedData final : public ILoadedUIData {
 public:
  std::int32_t GetPrefabType() const override { return PrefabEmptyIndex; }
  generic::DateTime GetSortOrder() const override {
    return generic::DateTime(generic::DateTime::MaxTicks - 1);
  }
};

// Idle, pulled far enough and waiting for the release, or asked for and turning.
ORVIK_ENUM(SpinnerUIState, std::uint8_t, Default = 0, Activated = 1, Requested = 2)

// The row at the far end of the list that the player pulls to ask for the next, older page.
class SpinnerUIData final : public ILoadedUIData {
 public:
  SpinnerUIData(platform::RecyclingList* scroller, bool order, std::function<void()> requestUpdate)
      : Scroller(scroller), RequestUpdate(std::move(requestUpdate)), _order(order) {}
  std::int32_t GetPrefabType() const override { return PrefabSpinnerIndex; }
  // The far end of the shown rows, whichever way the list runs.
  generic::DateTime GetSortOrder() const override {
    return _order ? generic::DateTime::MaxValue() : generic::DateTime::MinValue();
  }

  platform::RecyclingList* Scroller;
  SpinnerUIState State = SpinnerUIState::Default;
  std::function<void()> RequestUpdate;

 private:
  bool _order;
};

}  // namespace orvik::ui
