// The loaded list of the history screens: records in time order under freshness and date rows, one
// spinner at the far end that asks for the next page when pulled, and pages asked for at most every
// two seconds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generic/time/time_span.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/event_handlers.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/loaded_list/loaded_ui_item.h"
#include "ui/loaded_list/loaded_ui_list.h"
#include "ui/loaded_list/loaded_ui_spinner_item.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui {
namespace {

using generic::DateTime;
using generic::TimeSpan;

class Record final : public ILoadedUIData {
 public:
  explicit Record(DateTime time) : _time(time) {}
  std::int32_t GetPrefabType() const override { return 0; }
  DateTime GetSortOrder() const override { return _time; }

 private:
  DateTime _time;
};

// A cell of records or of markers, by its configured type, that keeps the row it was given.
class TestLoadedItem final : public LoadedUIItem {
 public:
  std::int32_t GetPrefabType() const override { return _type; }
  float GetHeight(const ILoadedUIData&) const override { return _type == 0 ? 80.0F : 36.0F; }
  void SetData(const std::shared_ptr<ILoadedUIData>& data, DateTime) override { Shown = data; }
  std::shared_ptr<ILoadedUIData> Shown;
  static void Describe(platform::Fields<TestLoadedItem>& f) { f.Required("_type", &TestLoadedItem::_type); }

 private:
  std::int32_t _type = 0;
};

// Freshness grades, 0 for a record and -1 for the spinner, in the built order.
std::vector<int> Kinds(const std::vector<LoadedUIList::Row>& rows) {
  std::vector<int> kinds;
  for (const auto& row : rows) {
    if (auto* fresh = dynamic_cast<const FreshnessLoadedData*>(row.get()))
      kinds.push_back(100 + static_cast<int>(fresh->GetFreshness()));
    else if (dynamic_cast<const DateLoadedData*>(row.get()))
      kinds.push_back(200 + row->GetSortOrder().Day());
    else
      kinds.push_back(row->GetPrefabType() == PrefabSpinnerIndex ? -1 : 0);
  }
  return kinds;
}

class LoadedUIListTest : public ::testing::Test {
 protected:
  LoadedUIListTest() : ui(false) {
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    auto& registry = platform::ComponentRegistry::Global();
    if (registry.Find(typeid(TestLoadedItem)) == nullptr)
      registry.Register<TestLoadedItem, LoadedUIItem>("TestLoadedItem");
    ui.library->AddSource("test/record", "<Node size=\"600, 80\"><TestLoadedItem _type=\"0\"/></Node>");
    ui.library->AddSource("test/fresh", "<Node size=\"600, 36\"><TestLoadedItem _type=\"-1\"/></Node>");
    ui.library->AddSource("test/date", "<Node size=\"600, 36\"><TestLoadedItem _type=\"-2\"/></Node>");
    ui.library->AddSource(
        "test/list",
        "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"720, 1280\"/>"
        "<Image id=\"_list\" sprite=\"white\" color=\"#1a141e\" anchor=\"center\" size=\"640, 400\">"
        "<LoadedUIList _scroller=\"_list\" _prefabs=\"test/record; test/fresh; test/date; "
        "ui/loaded_list/spinner_row\"/>"
        "<Node id=\"viewport\" anchor=\"stretch\"><RectMask/><Graphic anchor=\"stretch\" "
        "color=\"#00000000\"/>"
        "<Node id=\"content\"/></Node>"
        "<ScrollRect content=\"content\" viewport=\"viewport\" horizontal=\"false\"/><ScrollRectWheel/>"
        "<RecyclingList spacing=\"4\"/></Image></Canvas>");
    platform::Node& root = ui.library->Instantiate("test/list", nullptr);
    list = root.GetComponentInChildren<LoadedUIList>();
    list->TimeFunction = [this] { return now; };
    list->LogsRequested.Subscribe(
        generic::Handler<DateTime>::Closure([this](DateTime oldest) { requested.push_back(oldest); }));
    ui.Frames(1);
  }

  LoadedUIList::Row At(TimeSpan ago) { return std::make_shared<Record>(now - ago); }
  LoadedUIList::Row Spinner() { return list->CreateSpinnerData(); }
  LoadedUISpinnerItem* ShownSpinner() {
    LoadedUISpinnerItem* found = nullptr;
    list->Scroller()->ForEachActiveCell([&](platform::RecyclingCell& cell) {
      if (auto* spinner = dynamic_cast<LoadedUISpinnerItem*>(&cell)) found = spinner;
    });
    return found;
  }

  testing::UiFixture ui;
  LoadedUIList* list = nullptr;
  DateTime now = DateTime(2026, 3, 10, 12, 0, 0);
  std::vector<DateTime> requested;
};

TEST_F(LoadedUIListTest, RecentRecordsOpenTheirFreshnessBandsAndOlderOnesTheirDates) {
  ASSERT_NE(list, nullptr);
  list->Add({At(TimeSpan::FromHours(3)), At(TimeSpan::FromSeconds(10)), At(TimeSpan::FromMinutes(40)),
             At(TimeSpan::FromMinutes(5)), At(TimeSpan::FromMinutes(6)), Spinner()});
  EXPECT_EQ(Kinds(list->Indexes()), (std::vector<int>{110, 0, 109, 0, 0, 108, 0, 106, 0, -1}));
  // Records 26 and 30 hours old share the 9th; one of three days ago opens the 7th.
  list->Add({At(TimeSpan::FromHours(26)), At(TimeSpan::FromHours(30)), At(TimeSpan::FromDays(3)), Spinner()});
  EXPECT_EQ(Kinds(list->Indexes()),
            (std::vector<int>{110, 0, 109, 0, 0, 108, 0, 106, 0, 209, 0, 0, 207, 0, -1}));
  EXPECT_EQ(list->Datas().size(), 9u);
  EXPECT_EQ(list->Datas().front()->GetPrefabType(), PrefabSpinnerIndex) << "the spinner sorts at the minimum";
  // A page whose records are all held already changes no row; its spinner takes the old one's place.
  const auto before = list->Indexes();
  list->Add({At(TimeSpan::FromHours(26)), At(TimeSpan::FromSeconds(10)), Spinner()});
  ASSERT_EQ(list->Indexes().size(), before.size());
  EXPECT_EQ(Kinds(list->Indexes()), Kinds(before));
  for (std::size_t i = 0; i + 1 < before.size(); ++i)
    if (before[i]->GetPrefabType() == 0) EXPECT_EQ(list->Indexes()[i], before[i]) << i;
  EXPECT_NE(list->Indexes().back(), before.back());
  // The recycling list shows the rows through the cells of their types.
  ui.Frames(1);
  EXPECT_EQ(list->Scroller()->NumberOfCells(), 15);
  auto* first = dynamic_cast<TestLoadedItem*>(list->Scroller()->ActiveCell(1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Shown, list->Indexes()[1]);
}

TEST_F(LoadedUIListTest, WithoutAClockNoMarkerRowIsMadeAndClearEmptiesTheList) {
  list->TimeFunction = nullptr;
  list->Add({At(TimeSpan::FromSeconds(10)), At(TimeSpan::FromDays(3)), Spinner()});
  EXPECT_EQ(Kinds(list->Indexes()), (std::vector<int>{0, 0, -1}));
  list->Clear();
  EXPECT_TRUE(list->Indexes().empty());
  EXPECT_TRUE(list->Datas().empty());
  ui.Frames(1);
  EXPECT_EQ(list->Scroller()->NumberOfCells(), 0);
}

// An owner with nothing to show brings the row that says so; it stands alone above the spinner, with no
// marker row of its own, until the first record arrives, which takes its place.
TEST_F(LoadedUIListTest, TheRowSayingThereIsNoRecordLeavesWithTheFirstRecord) {
  const auto types = [this] {
    std::vector<std::int32_t> shown;
    for (const auto& row : list->Indexes()) shown.push_back(row->GetPrefabType());
    return shown;
  };
  list->Add({std::make_shared<EmptyLoadedData>(), Spinner()});
  EXPECT_EQ(types(), (std::vector<std::int32_t>{PrefabEmptyIndex, PrefabSpinnerIndex}));
  EXPECT_FALSE(list->HoldsRecords());
  // An empty page that brings it again keeps the one row.
  list->Add({std::make_shared<EmptyLoadedData>(), Spinner()});
  EXPECT_EQ(types(), (std::vector<std::int32_t>{PrefabEmptyIndex, PrefabSpinnerIndex}));
  list->Add({At(TimeSpan::FromMinutes(5)), Spinner()});
  EXPECT_EQ(types(), (std::vector<std::int32_t>{PrefabFreshnessIndex, 0, PrefabSpinnerIndex}));
  EXPECT_TRUE(list->HoldsRecords());
  // A spinner's page alone leaves the records as they were.
  list->Add({Spinner()});
  EXPECT_TRUE(list->HoldsRecords());
}

TEST_F(LoadedUIListTest, PagesAreAskedForAtMostEveryTwoSecondsAndClearDropsAWaitingOne) {
  list->Add({At(TimeSpan::FromHours(1)), At(TimeSpan::FromHours(2)), Spinner()});
  auto spinner = list->CreateSpinnerData();
  spinner->RequestUpdate();
  ui.Frames(1);
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_EQ(requested[0], now - TimeSpan::FromHours(2)) << "the oldest record held";
  spinner->RequestUpdate();
  ui.host.Advance(1.5);
  EXPECT_EQ(requested.size(), 1u);
  ui.host.Advance(0.6);
  EXPECT_EQ(requested.size(), 2u);
  spinner->RequestUpdate();
  list->Clear();
  ui.host.Advance(3);
  EXPECT_EQ(requested.size(), 2u);
  // An empty list asks from the earliest time.
  list->Add({Spinner()});
  list->CreateSpinnerData()->RequestUpdate();
  ui.Frames(1);
  ASSERT_EQ(requested.size(), 3u);
  EXPECT_EQ(requested[2], DateTime::MinValue());
}

TEST_F(LoadedUIListTest, PullingTheSpinnerPastTheEndAsksForThePageOnRelease) {
  std::vector<LoadedUIList::Row> rows;
  for (int i = 1; i <= 3; ++i) rows.push_back(At(TimeSpan::FromMinutes(i * 50)));
  rows.push_back(Spinner());
  list->Add(rows);
  ui.Frames(2);
  LoadedUISpinnerItem* spinner = ShownSpinner();
  ASSERT_NE(spinner, nullptr);
  ASSERT_TRUE(spinner->Data());
  EXPECT_EQ(spinner->Data()->State, SpinnerUIState::Default);
  EXPECT_FLOAT_EQ(spinner->Image()->FillAmount(), 0);
  platform::ScrollRect* scroll = list->Scroller()->Scroll();
  const float end = std::max(0.0F, scroll->Content()->Size().y - scroll->Viewport().Size().y);
  // Held past the end by less than the activation pull: the ring fills part way.
  scroll->SetContentAnchoredPosition({0, end + 35});
  spinner->LateUpdate({});
  EXPECT_EQ(spinner->Data()->State, SpinnerUIState::Default);
  EXPECT_NEAR(spinner->Image()->FillAmount(), 0.5F, 0.01F);
  scroll->SetContentAnchoredPosition({0, end + 90});
  spinner->LateUpdate({});
  EXPECT_EQ(spinner->Data()->State, SpinnerUIState::Activated);
  EXPECT_TRUE(requested.empty());
  // Not dragged, the pull counts as let go: the page is asked for and the row grows.
  spinner->LateUpdate({});
  EXPECT_EQ(spinner->Data()->State, SpinnerUIState::Requested);
  EXPECT_FLOAT_EQ(spinner->GetHeight(*spinner->Data()), 50);
  ui.Frames(1);
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_EQ(requested[0], now - TimeSpan::FromMinutes(150));
}

// A list read with the mouse: the wheel stops at the list's end, and a turn down there asks for the
// next page as a pull does; turns before the end or back up ask for nothing.
TEST_F(LoadedUIListTest, TurningTheWheelDownAtTheListsEndAsksForThePage) {
  std::vector<LoadedUIList::Row> rows;
  for (int i = 1; i <= 12; ++i) rows.push_back(At(TimeSpan::FromMinutes(i * 50)));
  rows.push_back(Spinner());
  list->Add(rows);
  ui.Frames(2);
  platform::Node& node = list->Scroller()->OwnerNode();
  auto wheel = [&](float lines) {
    platform::PointerEventData data;
    data.scrollDelta = {0, lines};
    platform::events::Execute<platform::IScrollHandler>(
        node, [&](platform::IScrollHandler& handler) { handler.OnScroll(data); });
    ui.Frames(1);
  };
  wheel(-1);
  wheel(3);
  ASSERT_EQ(ShownSpinner(), nullptr) << "the list is longer than its view";
  EXPECT_TRUE(requested.empty()) << "no page before the end";
  for (int turn = 0; turn < 40 && requested.empty(); ++turn) wheel(-3);
  ASSERT_NE(ShownSpinner(), nullptr) << "the wheel reached the end";
  ui.Frames(2);
  ASSERT_EQ(requested.size(), 1u) << "a turn down at the end asks for the page";
  EXPECT_EQ(requested[0], now - TimeSpan::FromMinutes(600));
}

}  // namespace
}  // namespace orvik::ui
