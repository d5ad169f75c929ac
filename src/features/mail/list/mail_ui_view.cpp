/*
 * Shows the mail list as rows of a recycling list, together with its filter tabs, the slide
 * between the normal list and a thread, and the landscape letter panel. Refresh stores letters and
 * threads, and UpdateWithFilter turns them into two maps: position to key, and key to row data.
 * The list then asks NumberOfCells, CellSize and CellAt, which read those maps, so the maps have
 * to be complete before a reload. _vieweingThreadId decides which of the two lists is in use, and
 * _selectedLetter which row is marked and shown in the panel. Clicks leave as events; the view
 * itself deletes and reads nothing in the model.
 */
#include "features/mail/list/mail_ui_view.h"

#include <algorithm>
#include <optional>

#include "engine/orientation/orientation.h"
#include "features/mail/letter/letter_views.h"
#include "features/mail/list/mail_ui_item.h"
#include "generic/enums/enums.h"
#include "generic/handlers/handler.h"
#include "generic/text/string_extensions.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/mail/letters.h"
#include "model/time/date_time_provider.h"
#include "platform/animation/tween.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/toggle.h"
#include "ui/models/date_utils.h"
#include "ui/screens/widgets/paging_arrows.h"

namespace orvik::features::mail {

using model::LetterInfo;
using model::LetterState;

namespace {

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts are needed since std::tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Takes a row's height from its prefab. A missing prefab or a height of zero keeps the fallback,
// so rows don't collapse to nothing.
float TemplateHeight(const platform::TemplateRef& ref, float fallback) {
  if (!ref) return fallback;
  const float height = platform::RectTransform::Of(const_cast<platform::Node&>(ref.Prototype())).Size().y;
  return height > 0 ? height : fallback;
}

}  // namespace

// The tabs.

void MailUIToggle::Describe(platform::Fields<MailUIToggle>& f) {
  f.Required("type", &MailUIToggle::type).Optional("_marker", &MailUIToggle::_marker);
}

// SetupMarker, Select and ResetScroll call this too, so the tabs are ready whichever comes first.
// The flag makes it run once; a second run would list each tab twice and subscribe its handlers
// again.
void MailUIToggles::Initialize() {
  if (_initialized) return;
  _initialized = true;
  for (MailUIToggle* toggle :
       OwnerNode().GetComponentsInChildren<MailUIToggle>(platform::Search::IncludeInactive)) {
    _toggles.emplace_back(toggle);
    if (auto* widget = toggle->OwnerNode().GetComponent<platform::Toggle>()) {
      const FilterType type = toggle->type;
      widget->onValueChanged.Listeners.Subscribe(generic::Handler<bool>::Closure(this, [this, type](bool on) {
        // Changing tabs turns one toggle off and another on; only the one turned on is reported,
        // so a change gives a single event.
        if (on) OnToggle.Dispatch(type);
      }));
    }
  }
  if (auto* left = _leftArrow.Get()) {
    left->Subscribe(generic::Handler<>(this, &MailUIToggles::OnScrollTogglesLeftClick));
    left->OwnerNode().SetActive(!engine::OR::Portrait());
  }
  if (auto* right = _rightArrow.Get()) {
    right->Subscribe(generic::Handler<>(this, &MailUIToggles::OnScrollTogglesRightClick));
    right->OwnerNode().SetActive(!engine::OR::Portrait());
  }
  if (auto* scroll = _togglesScroll.Get()) {
    scroll->onValueChanged.Listeners.Subscribe(this, &MailUIToggles::OnScrolled);
    // Without the arrows the tab row takes their room too, so that the last tab it shows runs to the
    // panel's edge, as a row that scrolls on does, instead of being cut in the open beside an empty gap.
    if (engine::OR::Portrait())
      if (auto* viewport = platform::RectTransform::Find(scroll->OwnerNode())) {
        // Only the sides are moved and the vertical offsets are kept. The right inset is negative
        // because that offset is measured outward from the right anchor.
        const glm::vec2 min = viewport->OffsetMin();
        const glm::vec2 max = viewport->OffsetMax();
        viewport->SetOffsets({PortraitViewportInset, min.y}, {-PortraitViewportInset, max.y});
      }
    if (platform::RectTransform* content = scroll->Content())
      if (auto* row = content->OwnerNode().GetComponent<platform::LayoutGroup>()) {
        // The first and last tab get the same room at the sides; the row's top and bottom padding
        // stay as the layout has them.
        const float pad = engine::OR::Portrait() ? PortraitToggleScrollPadding : LandscapeToggleScrollPadding;
        row->SetPadding({pad, pad, row->Padding().top, row->Padding().bottom});
      }
  }
}

// Sets the mark of the first tab of this type. A type without a tab, or a tab without a marker
// node, is passed over.
void MailUIToggles::SetupMarker(FilterType type, bool isOn) {
  Initialize();
  for (const auto& toggle : _toggles) {
    if (auto* t = toggle.Get(); t && t->type == type) {
      if (platform::Node* marker = t->_marker.Get()) marker->SetActive(isOn);
      return;
    }
  }
}

// Being const, it can't prepare the tabs, so before Initialize it answers false.
bool MailUIToggles::MarkerShown(FilterType type) const {
  for (const auto& toggle : _toggles)
    if (auto* t = toggle.Get(); t && t->type == type) return t->_marker.Get() && t->_marker->ActiveSelf();
  return false;
}

// Sets each toggle, not just the chosen one, so a filter without a tab of its own leaves them all
// off.
void MailUIToggles::Select(FilterType type) {
  Initialize();
  for (const auto& toggle : _toggles)
    if (auto* t = toggle.Get())
      if (auto* widget = t->OwnerNode().GetComponent<platform::Toggle>())
        widget->SetIsOn(t->type == type, false);
}

// Brings the row to its left end, then updates the arrows to match.
void MailUIToggles::ResetScroll() {
  Initialize();
  if (auto* scroll = _togglesScroll.Get()) scroll->SetHorizontalNormalizedPosition(0);
  CheckToggleScrollArrowsState();
}

// An arrow stands while the tab row goes on its way and is gone at the row's end, or while every tab fits.
void MailUIToggles::CheckToggleScrollArrowsState() {
  const auto* scroll = _togglesScroll.Get();
  if (scroll == nullptr) return;
  const float position = scroll->HorizontalNormalizedPosition();
  // One unit of slack keeps rounding from calling for arrows: a row 301 wide in a view of 300
  // doesn't scroll, one of 302 does.
  const bool scrolls = scroll->ContentBounds().width > scroll->ViewBounds().width + 1;
  // The ends have slack as well, as a scroll may stop just short of 0 or 1. At 0 only the right
  // arrow stands, at 0.5 both, at 0.995 only the left.
  ui::ShowPagingArrow(_leftArrow.Get(), scrolls && position > 0.01F);
  ui::ShowPagingArrow(_rightArrow.Get(), scrolls && position < 0.99F);
}

// Goes straight to the start of the row, not one page back; the right arrow goes straight to the
// end.
void MailUIToggles::OnScrollTogglesLeftClick() {
  if (auto* scroll = _togglesScroll.Get()) scroll->SetHorizontalNormalizedPosition(0);
  CheckToggleScrollArrowsState();
}

void MailUIToggles::OnScrollTogglesRightClick() {
  if (auto* scroll = _togglesScroll.Get()) scroll->SetHorizontalNormalizedPosition(1);
  CheckToggleScrollArrowsState();
}

// Without a scroll widget this is false, and SetScrollEnabled does nothing.
bool MailUIToggles::ScrollEnabled() const {
  const auto* scroll = _togglesScroll.Get();
  return scroll != nullptr && scroll->Enabled();
}

void MailUIToggles::SetScrollEnabled(bool enabled) {
  if (auto* scroll = _togglesScroll.Get()) scroll->SetEnabled(enabled);
}

// Drops the subscribers when the tab row is destroyed.
void MailUIToggles::OnDestroy() { OnToggle.Dispose(); }

// All three may be absent from a layout, which is why their uses check for null.
void MailUIToggles::Describe(platform::Fields<MailUIToggles>& f) {
  f.Optional("_togglesScroll", &MailUIToggles::_togglesScroll)
      .Optional("_leftArrow", &MailUIToggles::_leftArrow)
      .Optional("_rightArrow", &MailUIToggles::_rightArrow);
}

// The view.

void MailUIView::OnInitialize() {
  // Heights are measured here, before the lists get their source and can ask for cell sizes.
  Init();
  if (auto* list = _scroll.Get()) list->SetSource(this);
  if (auto* list = _chainScroll.Get()) list->SetSource(this);
  if (auto* toggles = _toggles.Get()) toggles->ResetScroll();
}

// Reached from OnInitialize and from Refresh, whichever is first. The flag keeps the panel, tab
// and button handlers from being subscribed twice.
void MailUIView::Init() {
  if (_inited) return;
  _inited = true;
  auto* own = &platform::RectTransform::Of(OwnerNode());
  _mailItemHeight = TemplateHeight(_mailUIItemPrefab, _mailItemHeight);
  _threadedMailItemHeight = TemplateHeight(_threadedMailUIItemPrefab, _threadedMailItemHeight);
  // In landscape a wide height from the layout replaces the measured one, but only if it is above
  // zero. A prefab of 90 with a wide height of 120 gives 120 in landscape and 90 in portrait.
  if (engine::OR::Landscape()) {
    if (_wideMailItemHeight > 0) _mailItemHeight = _wideMailItemHeight;
    if (_wideThreadedMailItemHeight > 0) _threadedMailItemHeight = _wideThreadedMailItemHeight;
  }
  _dateItemHeight = TemplateHeight(_mailDateUiItemPrefab, _dateItemHeight);
  _counterItemHeight = TemplateHeight(_mailCounterUiItemPrefab, _counterItemHeight);
  // The panel is optional; when present, its hiding, button and loot events are handled by this
  // view.
  if (auto* panel = _letterLandscape.Get()) {
    panel->Init();
    panel->ViewHidden.Subscribe(this, &MailUIView::OnLandscapeHidden);
    panel->LetterBtnClick.Subscribe(this, &MailUIView::OnLandscapeButton);
    panel->LootClick.Subscribe(this, &MailUIView::OnLandscapeLoot);
  }
  if (auto* toggles = _toggles.Get()) {
    toggles->Initialize();
    toggles->OnToggle.Subscribe(this, &MailUIView::OnFilterToggled);
  }
  if (auto* exit = _exitThreadBtn.Get())
    exit->Subscribe(generic::Handler<>(this, &MailUIView::OnExitThreadClick));
  if (auto* remove = _deleteThreadBtn.Get())
    remove->Subscribe(generic::Handler<>(this, &MailUIView::OnDeleteThreadClick));
  // This width is the distance the lists slide. A size not yet known, reported as zero, keeps the
  // earlier value.
  _scrollContainerWidth = own->Size().x > 0 ? own->Size().x : _scrollContainerWidth;
  if (auto* chain = _chainScroll.Get()) {
    auto* rect = &platform::RectTransform::Of(chain->OwnerNode());
    // The thread list waits one full width to the right, out of sight, until SwitchToViewingThread
    // slides it in.
    rect->SetAnchoredPosition({_scrollContainerWidth, rect->AnchoredPosition().y});
  }
}

// Has to come before the first Refresh: letters are grouped by age against this clock, and the
// favourites counter shows this limit.
void MailUIView::SetCommonData(const model::IDateTimeProvider* timeProvider, const model::Player* curPlayer,
                               std::int32_t maxFavLetters) {
  _timeProvider = timeProvider;
  _curPlayer = curPlayer;
  _maxFavLetters = maxFavLetters;
}

// The one place that chooses the list in use. A layout without a thread list shows threads in the
// main one.
platform::RecyclingList* MailUIView::CurrentList() const {
  return _vieweingThreadId && _chainScroll.Get() ? _chainScroll.Get() : _scroll.Get();
}

// Replaces both letters and threads, the latter indexed by ID for the lookups by row. The "no
// mail" text is hidden first; SetNoMail brings it back if the list turns out empty.
void MailUIView::Refresh(const std::vector<Letter>& mailInfos,
                         const std::vector<model::ThreadInfo>& threadInfos, bool preserveScrollPosition,
                         bool saveItemDeleteState, const std::optional<std::string>& latestOpenedLetter,
                         bool showLoaderIfEmpty) {
  Init();
  _mails = mailInfos;
  _threads.clear();
  for (const auto& thread : threadInfos) _threads[thread.Id] = thread;
  if (platform::Node* text = _noMailText.Get()) text->SetActive(false);
  UpdateWithFilter(preserveScrollPosition, saveItemDeleteState, latestOpenedLetter, showLoaderIfEmpty);
}

bool MailUIView::ShouldShowFavCounter() const {
  return _curFilter == FilterType::Favourite && !_vieweingThreadId;
}

// The counter row's key is its own text. When the count changes, say from 3 to 2 favourites, the
// row under the old text is erased and one under the new text takes the same position; with an
// unchanged text nothing is done.
void MailUIView::UpdateFavCounterText(int index) {
  const auto favourites = std::count_if(_mails.begin(), _mails.end(),
                                        [](const Letter& l) { return l->State == LetterState::favorite; });
  const std::string text = localization::Localization::Shared().Format(
      "MAIL_FAV_COUNT", {std::to_string(favourites), std::to_string(_maxFavLetters)});
  if (auto at = _scrollIndexToId.find(index); at != _scrollIndexToId.end()) {
    if (SameIgnoringCase(at->second, text)) return;
    _data.erase(at->second);
  }
  MailUIItemData row;
  row.IsCounter = true;
  _data[text] = row;
  _scrollIndexToId[index] = text;
}

// Rebuilds the rows from _mails: an optional counter, then an age header before each group of
// letters. With three letters of ages 0, 0 and 1 and no counter, position 0 is a header, 1 and 2
// are letters, 3 is a header and 4 the last letter. Letters of one age have to stand together,
// since a header's key is made from its age alone.
void MailUIView::UpdateWithFilter(bool preserveScrollPosition, bool saveItemDeleteState,
                                  const std::optional<std::string>& latestOpenedLetter,
                                  bool showLoaderIfEmpty) {
  // Delete modes are saved by letter ID before the rows are cleared, because positions may shift
  // in the rebuild.
  std::map<std::string, bool> deleteModes;
  if (saveItemDeleteState)
    for (const auto& [key, row] : _data)
      if (row.Info) deleteModes[row.Info->ID] = row.InDeleteMode;
  // Taken before clearing: a scroll position is worth keeping only if there were rows to scroll.
  const bool hadRows = !_scrollIndexToId.empty();
  _data.clear();
  _scrollIndexToId.clear();
  if (_mails.empty()) {
    SetNoMail(showLoaderIfEmpty);
    return;
  }
  const generic::DateTime now = _timeProvider ? _timeProvider->OnlineSyncTime() : generic::DateTime();
  int index = 0;
  // The counter is always at position 0; UpdateLetters relies on that when it updates the text.
  if (ShouldShowFavCounter()) UpdateFavCounterText(index++);
  std::optional<ui::date_utils::Freshness> previous;
  int deletable = 0;
  for (const auto& letter : _mails) {
    const ui::date_utils::Freshness bucket = ui::date_utils::GetFreshness(letter->CreatedAt, now);
    // An empty optional differs from any value, so the first letter always gets a header.
    if (bucket != previous) {
      const std::string key = "age_" + std::to_string(static_cast<std::int32_t>(bucket));
      MailUIItemData header;
      header.GroupTxt =
          localization::Localization::Shared().Get(ui::date_utils::GetFreshnessLocalizationKey(bucket));
      _data[key] = header;
      _scrollIndexToId[index++] = key;
      previous = bucket;
    }
    MailUIItemData row;
    row.Info = letter;
    if (auto mode = deleteModes.find(letter->ID); mode != deleteModes.end()) row.InDeleteMode = mode->second;
    _data[letter->ID] = row;
    _scrollIndexToId[index++] = letter->ID;
    if (letter->CanDelete()) ++deletable;
  }
  // Inside a thread the delete button works only if at least one of its letters may be deleted.
  if (_vieweingThreadId)
    if (auto* remove = _deleteThreadBtn.Get()) remove->SetInteractable(deletable > 0);
  // An open panel is filled again from the new data, or closed if its letter is no longer in the
  // list.
  if (_selectedLetter)
    if (auto* panel = _letterLandscape.Get(); panel && panel->Shown()) {
      auto found = std::find_if(_mails.begin(), _mails.end(),
                                [&](const Letter& l) { return l->ID == *_selectedLetter; });
      if (found != _mails.end()) {
        FillLandscape(*found);
      } else {
        panel->Close();
      }
    }
  platform::RecyclingList* list = CurrentList();
  // Stays -1 when no letter was asked for or it isn't among the rows; then the rule for keeping
  // the scroll position applies. A letter that is found wins over that rule.
  int jump = -1;
  if (latestOpenedLetter && !latestOpenedLetter->empty())
    for (const auto& [at, key] : _scrollIndexToId)
      if (SameIgnoringCase(key, *latestOpenedLetter)) {
        jump = at;
        break;
      }
  if (list != nullptr) {
    if (jump < 0) {
      const bool keep = preserveScrollPosition && hadRows;
      if (!keep) list->SetScrollPosition(0);
      list->ReloadData(keep);
    } else {
      list->ReloadData(false);
      list->JumpToIndex(jump, 0.1F);
    }
  }
  if (platform::Node* text = _noMailText.Get()) text->SetActive(false);
  if (platform::Node* spinner = _spinner.Get()) spinner->SetActive(false);
}

// Shows either the spinner or the text, never both: the spinner while the first answer is awaited,
// the text once the list is known to be empty.
void MailUIView::SetNoMail(bool showLoader) {
  _data.clear();
  _scrollIndexToId.clear();
  if (platform::RecyclingList* list = CurrentList()) {
    list->SetScrollPosition(0);
    list->ReloadData(false);
  }
  if (auto* panel = _letterLandscape.Get(); panel && panel->Shown()) panel->Close();
  if (platform::Node* spinner = _spinner.Get()) spinner->SetActive(showLoader);
  if (platform::Node* text = _noMailText.Get()) text->SetActive(!showLoader);
}

bool MailUIView::NoMailShown() const { return _noMailText.Get() && _noMailText->ActiveSelf(); }
bool MailUIView::SpinnerShown() const { return _spinner.Get() && _spinner->ActiveSelf(); }

// Goes from position to key to row, and gives null if either step fails. The pointer leads into
// _data, so it must not be kept past a rebuild.
const MailUIItemData* MailUIView::Row(int index) const {
  auto key = _scrollIndexToId.find(index);
  if (key == _scrollIndexToId.end()) return nullptr;
  auto row = _data.find(key->second);
  return row == _data.end() ? nullptr : &row->second;
}

// Tells whether a row stands for its whole thread. Sent letters don't, nor do letters of the
// thread being viewed, which are listed one by one.
bool MailUIView::IsThreaded(const LetterInfo& letter) const {
  if (letter.ThreadId.empty() || letter.Sent) return false;
  if (_vieweingThreadId && SameIgnoringCase(letter.ThreadId, *_vieweingThreadId)) return false;
  auto thread = _threads.find(letter.ThreadId);
  return thread != _threads.end() && thread->second.ShowAsThread;
}

// Unlike IsThreaded, this also counts sent letters and those of the open thread, so deleting one
// of them leads the mediator to a full refresh.
bool MailUIView::IsShownThreaded(const std::string& letterId) const {
  auto found = std::find_if(_mails.begin(), _mails.end(), [&](const Letter& l) { return l->ID == letterId; });
  if (found == _mails.end() || (*found)->ThreadId.empty()) return false;
  auto thread = _threads.find((*found)->ThreadId);
  return thread != _threads.end() && thread->second.ShowAsThread;
}

int MailUIView::NumberOfCells(platform::RecyclingList& list) {
  // Only the list in use shows rows; the other keeps none.
  return &list == CurrentList() ? static_cast<int>(_scrollIndexToId.size()) : 0;
}

// An unknown position is given a date row's height, matching the prefab CellAt takes for it.
float MailUIView::CellSize(platform::RecyclingList&, int index) {
  const MailUIItemData* row = Row(index);
  if (row == nullptr) return _dateItemHeight;
  if (row->IsCounter) return _counterItemHeight;
  if (!row->Info) return _dateItemHeight;
  return IsThreaded(*row->Info) ? _threadedMailItemHeight : _mailItemHeight;
}

// Must pick the same kind of row as CellSize, or the cell wouldn't fit its place. Rows without a
// letter are the counter, whose text is its key, or an age header.
platform::RecyclingCell& MailUIView::CellAt(platform::RecyclingList& list, int index) {
  const MailUIItemData* row = Row(index);
  if (row == nullptr || !row->Info) {
    auto& cell =
        list.TakeCell(row != nullptr && row->IsCounter ? _mailCounterUiItemPrefab : _mailDateUiItemPrefab);
    if (auto* text = dynamic_cast<MailTextUIItem*>(&cell))
      text->SetData(row == nullptr   ? std::string()
                    : row->IsCounter ? _scrollIndexToId[index]
                                     : row->GroupTxt);
    return cell;
  }
  const bool threaded = IsThreaded(*row->Info);
  bool isNew = false;
  auto& cell = list.TakeCell(threaded ? _threadedMailUIItemPrefab : _mailUIItemPrefab, &isNew);
  if (auto* item = dynamic_cast<MailUIItem*>(&cell)) {
    // Cells are reused for other letters, so handlers are added only when a cell is first made;
    // otherwise each reuse would make one click count once more.
    if (isNew) {
      item->DeleteBtnClick.Subscribe(this, &MailUIView::OnMailUIItemDeleteClick);
      item->BeginDrag.Subscribe(this, &MailUIView::OnItemBeginDrag);
      item->Drag.Subscribe(this, &MailUIView::OnItemDrag);
      item->EndDrag.Subscribe(this, &MailUIView::OnItemEndDrag);
      item->DeleteModeSwitch.Subscribe(this, &MailUIView::OnItemDeleteModeSwitch);
      item->SwitchFavouriteClick.Subscribe(this, &MailUIView::OnItemFavourite);
      item->ViewThread.Subscribe(this, &MailUIView::OnItemThread);
    }
    auto thread = _threads.find(row->Info->ThreadId);
    // The click callback stays with the cell, so it holds a reference it can check and does
    // nothing once the view is gone.
    generic::Ref<MailUIView> self(this);
    item->SetData(
        row->Info, thread != _threads.end() ? &thread->second : nullptr,
        _selectedLetter && *_selectedLetter == row->Info->ID,
        [self](Letter letter) {
          if (auto* view = self.Get()) view->MailUIItemButtonClicked.Dispatch(letter);
        },
        row->InDeleteMode, threaded, _vieweingThreadId.has_value());
  }
  return cell;
}

// On a row that stands for a thread the same button asks to delete the whole thread.
void MailUIView::OnMailUIItemDeleteClick(Letter letter) {
  LetterBtnClick.Dispatch(letter, IsThreaded(*letter) ? ButtonType::DeleteThread : ButtonType::Delete);
}

// The mode is kept in the row data because the cell may scroll out and be reused; CellAt passes it
// back when the row returns.
void MailUIView::OnItemDeleteModeSwitch(std::string id, bool mode) {
  if (auto row = _data.find(id); row != _data.end()) row->second.InDeleteMode = mode;
}

// Rows receive the drag, so it is handed on to the scroll. The scroll is remembered at the start,
// so the whole drag goes to the same one even if the list in use changes midway.
void MailUIView::OnItemBeginDrag(platform::PointerEventData* data) {
  platform::RecyclingList* list = CurrentList();
  _draggedScroll = list != nullptr ? list->Scroll() : nullptr;
  if (auto* scroll = _draggedScroll.Get(); scroll && data) scroll->OnBeginDrag(*data);
}
void MailUIView::OnItemDrag(platform::PointerEventData* data) {
  if (auto* scroll = _draggedScroll.Get(); scroll && data) scroll->OnDrag(*data);
}
void MailUIView::OnItemEndDrag(platform::PointerEventData* data) {
  if (auto* scroll = _draggedScroll.Get(); scroll && data) scroll->OnEndDrag(*data);
  _draggedScroll = nullptr;
}

// Redraws the cells on screen in both lists without rebuilding rows or moving the scroll.
void MailUIView::RefreshVisible() {
  if (auto* list = _scroll.Get()) list->RefreshActiveCells();
  if (auto* list = _chainScroll.Get()) list->RefreshActiveCells();
}

void MailUIView::FillLandscape(const Letter& letter) {
  auto* panel = _letterLandscape.Get();
  if (panel == nullptr) return;
  // The panel gets a function, not a fixed time, so it can ask for the current time later.
  // Capturing the clock alone means the function doesn't need the view.
  const model::IDateTimeProvider* clock = _timeProvider;
  panel->SetData(
      letter, _curPlayer,
      [clock] { return clock != nullptr ? clock->GetOnlineSyncTime() : generic::DateTime(); },
      _vieweingThreadId.has_value());
}

// The given letters serve to find the view's own entries by ID; null ones and those not listed are
// skipped. No rows are added, removed or regrouped here, only the panel, the counter or delete
// button and the visible cells are brought up to date.
void MailUIView::UpdateLetters(const std::vector<Letter>& infos) {
  bool changed = false;
  for (const auto& info : infos) {
    if (!info) continue;
    auto entry =
        std::find_if(_mails.begin(), _mails.end(), [&](const Letter& l) { return l->ID == info->ID; });
    if (entry == _mails.end()) continue;
    if (auto* panel = _letterLandscape.Get(); panel && panel->Shown() && panel->LetterId() == info->ID)
      FillLandscape(*entry);
    if (auto row = _data.find(info->ID); row != _data.end()) {
      row->second.Info = *entry;
      changed = true;
    }
  }
  if (changed) {
    if (_vieweingThreadId) {
      const bool deletable = std::any_of(_data.begin(), _data.end(), [](const auto& row) {
        return row.second.Info && row.second.Info->CanDelete();
      });
      if (auto* remove = _deleteThreadBtn.Get()) remove->SetInteractable(deletable);
    } else if (ShouldShowFavCounter()) {
      UpdateFavCounterText(0);
    }
  }
  RefreshVisible();
}

// If a letter is selected, the selection moves to the next one, or to the previous one at the end
// of the list: from A, B, C, deleting B gives C and deleting C gives B. The new ID is returned so
// that the caller can mark it read; with no selection, or no letter left, nothing is returned.
std::optional<std::string> MailUIView::OnLetterDeleted(const std::string& id) {
  auto found = std::find_if(_mails.begin(), _mails.end(), [&](const Letter& l) { return l->ID == id; });
  if (found == _mails.end()) return std::nullopt;
  const auto index = static_cast<std::size_t>(found - _mails.begin());
  std::optional<std::string> result;
  if (_selectedLetter) {
    if (_mails.size() == 1) {
      _selectedLetter.reset();
    } else {
      const Letter& neighbour = index + 1 < _mails.size() ? _mails[index + 1] : _mails[index - 1];
      _selectedLetter = neighbour->ID;
      if (auto* panel = _letterLandscape.Get(); panel && panel->Shown()) FillLandscape(neighbour);
      result = neighbour->ID;
    }
  }
  // Erased only now, since the neighbour above is a reference into this vector and would no longer
  // be valid.
  _mails.erase(_mails.begin() + static_cast<std::ptrdiff_t>(index));
  // Keeps the scroll position and the delete modes of the other rows, and shows the "no mail" text
  // if this was the last letter.
  UpdateWithFilter(true, true, std::nullopt, false);
  RefreshVisible();
  return result;
}

// Only cells on screen can be asked to slide back; the call covers both lists.
void MailUIView::ReturnFromDeleteState() {
  auto back = [](platform::RecyclingCell& cell) {
    if (auto* item = dynamic_cast<MailUIItem*>(&cell)) item->ReturnFromDeleteState();
  };
  if (auto* list = _scroll.Get()) list->ForEachActiveCell(back);
  if (auto* list = _chainScroll.Get()) list->ForEachActiveCell(back);
}

// Moves both lists sideways at once. A slide still running is stopped first, or two would pull the
// same list; without animation the lists are put at their end positions directly.
void MailUIView::SlideLists(float mainFrom, float mainTo, float chainFrom, float chainTo, bool animate) {
  auto place = [animate](platform::RecyclingList* list, float from, float to) {
    if (list == nullptr) return;
    auto* rect = &platform::RectTransform::Of(list->OwnerNode());
    platform::Tweens::Kill(rect);
    rect->SetAnchoredPosition({animate ? from : to, rect->AnchoredPosition().y});
    if (animate) platform::Tweens::AnchorPosX(*rect, to, 0.2F);
  };
  place(_scroll.Get(), mainFrom, mainTo);
  place(_chainScroll.Get(), chainFrom, chainTo);
}

// Does nothing if a thread is already shown. The ID is set before the reload, so a main list that
// has a thread list beside it now reports no rows. With a width of 1000 the main list goes from 0
// to -1000 and the thread list from 1000 to 0.
void MailUIView::SwitchToViewingThread(const std::string& threadId) {
  if (_threadItemsGroup.Get() && _threadItemsGroup->ActiveSelf()) return;
  ReturnFromDeleteState();
  _vieweingThreadId = threadId;
  if (auto* toggles = _toggles.Get()) toggles->OwnerNode().SetActive(false);
  if (platform::Node* group = _threadItemsGroup.Get()) group->SetActive(true);
  if (auto* list = _scroll.Get()) list->ReloadData(true);
  SlideLists(0, -_scrollContainerWidth, _scrollContainerWidth, 0, true);
}

// The way back, with the same steps mirrored. It returns at once when no thread group is active,
// so the mediator can call it on an ordinary opening.
void MailUIView::SwitchToViewingNormal(bool animate) {
  if (!_threadItemsGroup.Get() || !_threadItemsGroup->ActiveSelf()) return;
  ReturnFromDeleteState();
  _vieweingThreadId.reset();
  if (auto* toggles = _toggles.Get()) toggles->OwnerNode().SetActive(true);
  if (platform::Node* group = _threadItemsGroup.Get()) group->SetActive(false);
  if (auto* list = _chainScroll.Get()) list->ReloadData(true);
  SlideLists(-_scrollContainerWidth, 0, 0, _scrollContainerWidth, animate);
}

// Works as a switch: the selected letter asked for again hides the panel, another one replaces its
// content. The visible rows are redrawn to move the selection mark.
void MailUIView::ShowLetterLandscape(const Letter& letter) {
  auto* panel = _letterLandscape.Get();
  if (panel == nullptr || !letter) return;
  if (_selectedLetter && *_selectedLetter == letter->ID) {
    panel->Hide();
    _selectedLetter.reset();
  } else {
    _selectedLetter = letter->ID;
    FillLandscape(letter);
    if (!panel->Shown()) panel->Show();
  }
  RefreshVisible();
}

void MailUIView::HideLandscapeLetter() {
  if (auto* panel = _letterLandscape.Get()) panel->Hide();
  _selectedLetter.reset();
}

bool MailUIView::LandscapeLetterOpened(const std::string& letterId) const {
  const auto* panel = _letterLandscape.Get();
  return panel != nullptr && panel->Shown() && panel->LetterId() == letterId;
}

// The panel can be hidden from its own side, so the selection is cleared here too; the rows are
// redrawn only if the panel asks for it.
void MailUIView::OnLandscapeHidden(bool updateList) {
  _selectedLetter.reset();
  if (updateList) RefreshVisible();
}

void MailUIView::OnFilterToggled(FilterType filter) {
  // Stored before the event goes out, because its handler refreshes the list and the counter row
  // depends on this filter.
  _curFilter = filter;
  FilterToggled.Dispatch(filter);
}

// Only reports the wish, and only inside a thread; the mediator asks for confirmation.
void MailUIView::OnDeleteThreadClick() {
  if (_vieweingThreadId) DeleteThread.Dispatch(*_vieweingThreadId);
}

// Switching off also closes the panel and drops the rows, so the next refresh finds none and
// starts from the top even if asked to keep the position.
void MailUIView::OnToggle(bool isActive) {
  if (auto* toggles = _toggles.Get()) toggles->SetScrollEnabled(isActive);
  if (auto* list = _scroll.Get())
    if (auto* scroll = list->Scroll()) scroll->SetEnabled(isActive);
  InteractableView::OnToggle(isActive);
  if (!isActive) {
    _selectedLetter.reset();
    if (auto* panel = _letterLandscape.Get()) panel->Close();
    _data.clear();
    _scrollIndexToId.clear();
  }
}

// Releases the subscribers of the view's own events.
void MailUIView::OnDestroy() {
  MailUIItemButtonClicked.Dispose();
  LetterBtnClick.Dispose();
  LootClick.Dispose();
  FilterToggled.Dispose();
  ViewThread.Dispose();
  ExitThreadView.Dispose();
  DeleteThread.Dispose();
}

// The main list and the four row prefabs are required; a layout may leave out the rest, so code
// using those parts has to check for null.
void MailUIView::Describe(platform::Fields<MailUIView>& f) {
  f.Required("_scroll", &MailUIView::_scroll)
      .Optional("_chainScroll", &MailUIView::_chainScroll)
      .Required("_mailUIItemPrefab", &MailUIView::_mailUIItemPrefab)
      .Required("_threadedMailUIItemPrefab", &MailUIView::_threadedMailUIItemPrefab)
      .Required("_mailDateUiItemPrefab", &MailUIView::_mailDateUiItemPrefab)
      .Required("_mailCounterUiItemPrefab", &MailUIView::_mailCounterUiItemPrefab)
      .Optional("_letterLandscape", &MailUIView::_letterLandscape)
      .Optional("_noMailText", &MailUIView::_noMailText)
      .Optional("_spinner", &MailUIView::_spinner)
      .Optional("_toggles", &MailUIView::_toggles)
      .Optional("_threadItemsGroup", &MailUIView::_threadItemsGroup)
      .Optional("_exitThreadBtn", &MailUIView::_exitThreadBtn)
      .Optional("_deleteThreadBtn", &MailUIView::_deleteThreadBtn)
      .Optional("_wideMailItemHeight", &MailUIView::_wideMailItemHeight)
      .Optional("_wideThreadedMailItemHeight", &MailUIView::_wideThreadedMailItemHeight);
}

}  // namespace orvik::features::mail
