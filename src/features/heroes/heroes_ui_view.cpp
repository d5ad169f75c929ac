/*
 * Feeds a recycling list from cached records and fits the list's frame to its rows. UpdateHeroes
 * rebuilds the entries and drops the caches; the list then pulls counts, sizes and cells through
 * NumberOfCells, CellSize and CellAt, and CellAt makes hero records on demand through RecordOf.
 * Cells are handed raw pointers to records the view holds, so a replaced record has to stay alive
 * until its cell has been filled again. FollowLayout measures the rows and shares out the spare
 * height, which feeds back into CellSize.
 */
#include "features/heroes/heroes_ui_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "config/heroes/hero_entries.h"
#include "localization/localization.h"
#include "model/heroes/hero_info.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::features::heroes {

using platform::SetText;

namespace {

// Chooses between the two hero templates for CellAt. The first test has to stay first: it covers a
// record without hero info, which the next line dereferences.
bool NeedsFullCell(const HeroUIItemData& data) {
  if (data.IsStarsPage || !data.HeroInfo) return true;
  const model::HeroInfo& info = *data.HeroInfo;
  return info.IsDisabled || info.IsOnAMission() || info.VoidShardsInfo.has_value() ||
         !info.ShardsInfo.IsCompleted || info.Shared;
}

}  // namespace

void HeroesUIView::Awake() {
  if (auto* list = _list.Get()) list->SetSource(this);
  // The list source is set on each call, but the button listeners are added once, so a second
  // Awake does not make one tap raise its event twice.
  if (_subscribed) return;
  _subscribed = true;
  if (auto* b = _pageButton.Get()) b->onClick.Listeners.Please(true, this, &HeroesUIView::OnPage);
  if (auto* b = _filterButton.Get()) b->onClick.Listeners.Please(true, this, &HeroesUIView::OnFilter);
  if (auto* b = _multiplierButton.Get()) b->onClick.Listeners.Please(true, this, &HeroesUIView::OnMultiplier);
}

void HeroesUIView::OnDestroy() {
  if (auto* list = _list.Get()) {
    // Another view may have become the list's source by now; its registration is left alone.
    if (list->Source() == this) list->SetSource(nullptr);
  }
}

ListHeights HeroesUIView::Heights() const {
  return {_heroHeight, _rowHeight, _hintHeight, _bottomHeight, _emptyHeight};
}

void HeroesUIView::SetScrollEnabled(bool enabled) {
  if (auto* list = _list.Get()) {
    // Switches vertical movement alone, while OnToggle switches the whole scroll component, so the
    // two settings do not overwrite each other.
    if (auto* scroll = list->Scroll()) scroll->SetVertical(enabled);
  }
}

float HeroesUIView::ScrollPosition() const {
  auto* list = _list.Get();
  return list ? list->ScrollPosition() : 0.0F;
}

void HeroesUIView::SetScrollPosition(float position) {
  if (auto* list = _list.Get()) list->SetScrollPosition(position);
}

void HeroesUIView::SetActiveHeroSoulsText(const std::string& text) { SetText(_activeSouls, text); }
void HeroesUIView::SetInactiveSoulsText(const std::string& text) { SetText(_inactiveSouls, text); }
void HeroesUIView::SetHeartsText(const std::string& text) { SetText(_hearts, text); }
void HeroesUIView::SetShardsText(const std::string& text) { SetText(_shards, text); }
void HeroesUIView::SetMultiplierButtonState(const std::string& text) { SetText(_multiplierCaption, text); }
void HeroesUIView::SetCurrentFilter(const std::string& text) { SetText(_filterCaption, text); }

// Wires the taps of the long-lived records to the view's events. The lambdas look the event up
// through the view at tap time, so listeners added later are heard too. Row records copy the
// expand handler when CellAt builds them, so a row already shown keeps the former one until it is
// filled again.
void HeroesUIView::SetCallbacks(std::vector<LevelAltarEntry> altars,
                                std::function<void(std::int32_t)> onExpandHeroButtonClick,
                                std::function<model::DiscordHeroState()> getDiscordHeroState,
                                std::function<bool()> getClanHero) {
  _bottomRecord.Altars = std::move(altars);
  _bottomRecord.AltarClicked = [this](std::int32_t index) { AltarButtonClicked.Invoke(index); };
  _bottomRecord.CraftClicked = [this] { CraftButtonClicked.Invoke(); };
  _bottomRecord.InfGemClicked = [this] { InfGemButtonClicked.Invoke(); };
  _bottomRecord.LootClicked = [this] { LootButtonClicked.Invoke(); };
  _bottomRecord.GildsClicked = [this] { GildsButtonClicked.Invoke(); };
  _hiddenRecord.ExpandBtnHandler = std::move(onExpandHeroButtonClick);
  _hintRecord.Clicked = [this] { HintClicked.Invoke(); };
  _discordState = std::move(getDiscordHeroState);
  _clanHero = std::move(getClanHero);
}

void HeroesUIView::UpdateHeroes(const std::vector<std::int32_t>& ordinary,
                                const std::optional<std::vector<std::int32_t>>& hidden, bool showHint) {
  // Both tests read the old entries, so they must run before BuildListEntries replaces them.
  // StructureChanged is handed counts and the hint flag, not ids, so it cannot see one hero
  // swapped for another; the refresh path covers that by filling the active cells again.
  const bool wasEmpty = _entries.Entries.empty();
  const bool changed =
      StructureChanged(_entries, ordinary.size(), hidden ? hidden->size() : 0, showHint) || wasEmpty;
  _gridRecords.clear();
  // The shown cells point at the old records until the list has filled them again.
  const auto retired = std::exchange(_records, {});
  const auto retiredRows = std::exchange(_rowRecords, {});
  _entries = BuildListEntries(ordinary, hidden, showHint, Heights());
  _hintRecord.Shown = showHint;
  _bottomRecord.Height = _bottomHeight;
  ReloadOrRefresh(changed, wasEmpty);
  ShowFirstHero();
}

HeroUIItemData* HeroesUIView::RecordOf(std::int32_t heroId) {
  // Indexing leaves a null slot when no record can be made, and the next call tries again. Code
  // that walks the map therefore has to test each record for null.
  auto& record = _records[heroId];
  if (!record && ItemDataFunc) {
    record = ItemDataFunc(heroId);
    // EnableCanvases reaches just the records that exist when it runs, so a new one takes the
    // remembered state here.
    if (record) record->CanvasesRaycastersEnabled = _canvasesActive;
  }
  return record.get();
}

void HeroesUIView::ShowFirstHero() {
  // Zero stands for no hero found. A list may open with a hint or a row, so the search goes on
  // until a hero entry or a filled row gives an id.
  std::int32_t first = 0;
  for (const ListItemData& entry : _entries.Entries) {
    if (entry.Type == ElementType::Hero) first = entry.DataId;
    if (entry.Type == ElementType::Row && !entry.HeroIds.empty()) first = entry.HeroIds.front();
    if (first != 0) break;
  }
  // This may load a record whose cell has not been shown; it goes into the same cache, so CellAt
  // reuses it.
  const HeroUIItemData* record = first != 0 ? RecordOf(first) : nullptr;
  const bool listed = record != nullptr && record->HeroInfo != nullptr;
  if (auto* under = _underList.Get()) under->SetWanted(listed);
}

void HeroesUIView::FollowLayout() { FitListFrame(); }

void HeroesUIView::FitListFrame() {
  auto* list = _list.Get();
  auto* frame = list != nullptr ? platform::RectTransform::Find(list->OwnerNode()) : nullptr;
  // Before layout has given the frame a height there is nothing to measure, and without entries
  // the frame keeps its present offsets.
  if (frame == nullptr || !(frame->Size().y > 0) || _entries.Entries.empty()) return;
  // Captured once, before the first raise. Each later position is computed from these offsets, so
  // raises replace one another instead of adding up.
  if (!_fullOffsets) _fullOffsets = std::pair(frame->OffsetMin(), frame->OffsetMax());
  // What the view has to spare at the frame's whole height under the rows it shows, the bottom block
  // at its own height.
  const float spare = std::max(0.0F, list->ViewLength() + _raised - (list->ContentLength() - _bottomGrown));
  // The frame may be drawn scaled about its pivot (across the wide screen): its edges move so that
  // it keeps its drawn top edge where it stood and only its bottom edge rises.
  const float scale = list->OwnerNode().LocalScale().y;
  // The frame ends under its rows where the first hero's picture has room to show under it. A height
  // too short for the picture goes to the bottom block instead, so that the rows reach the frame's
  // foot rather than stand over an empty strip.
  const ui::PictureUnderList* under = _underList.Get();
  // The spare height is in the list's own units, so it is scaled to the drawn height before the
  // picture is tried in it. The whole spare goes either to the raise or to the block.
  const bool toBlock = under != nullptr && under->Wanted() && !under->FitsIn(spare * scale);
  const float raise = toBlock ? 0.0F : spare;
  const float grown = toBlock ? spare : 0.0F;
  // Half a unit of tolerance keeps rounding noise from moving the frame and reloading the list on
  // every pass.
  if (std::abs(raise - _raised) <= 0.5F && std::abs(grown - _bottomGrown) <= 0.5F) return;
  const float pivot = frame->Pivot().y;
  const auto& [fullMin, fullMax] = *_fullOffsets;
  // At scale 1 the bottom edge moves by the full raise and the top edge stays. At scale 0.5 with
  // pivot 0.5, a raise of 100 moves the lower offset by 75 and the upper by -25: the height drops
  // by 100, the drawn top holds and the drawn bottom rises by 50.
  frame->SetOffsets(fullMin + glm::vec2(0, (pivot + scale * (1 - pivot)) * raise),
                    fullMax + glm::vec2(0, (scale - 1) * (1 - pivot) * raise));
  // The next pass takes these values back out of its measurement. With a view of 800 and rows of
  // 600 the spare is 200; once raised, the view is 600 and 600 + 200 - 600 gives 200 again, so the
  // pass ends at the tolerance test.
  _raised = raise;
  _bottomGrown = grown;
  _bottomRecord.Grown = grown;
  // The reload comes after the new growth is stored, because CellSize adds it to the bottom
  // block's height.
  list->ReloadData(true);
}

// Reloads the list when its entries changed in number or kind, otherwise just fills the active
// cells again. The scroll velocity is read before and put back after, so an update during a fling
// does not stop it. A list that was empty starts from the top.
void HeroesUIView::ReloadOrRefresh(bool structureChanged, bool wasEmpty) {
  auto* list = _list.Get();
  if (!list) return;
  auto* scroll = list->Scroll();
  const glm::vec2 velocity = scroll ? scroll->Velocity() : glm::vec2(0);
  if (structureChanged) {
    if (wasEmpty) list->SetScrollPosition(0);
    list->ReloadData(list->ActiveCellCount() > 0);
  } else {
    list->RefreshActiveCells();
  }
  if (scroll) scroll->SetVelocity(velocity);
}

void HeroesUIView::RefreshVisible() {
  if (auto* list = _list.Get()) list->RefreshActiveCells();
}

// Looks up without creating a slot, unlike RecordOf. The pointer is borrowed: UpdateHeroes and
// UpdateListHero can both release the record behind it.
HeroUIItemData* HeroesUIView::LoadedRecord(std::int32_t heroId) const {
  auto found = _records.find(heroId);
  return found == _records.end() ? nullptr : found->second.get();
}

void HeroesUIView::RefreshHeroPrices(const generic::Quad& gold) {
  for (auto& [id, record] : _records) {
    if (!record || !record->HeroInfo) continue;
    // The hero's state is updated for this gold before its cost is copied into the record. Heroes
    // without a loaded record are skipped.
    record->HeroInfo->UpdateBuyableState(gold);
    record->PriceValue = record->HeroInfo->CostForUpgrade.second;
  }
  RefreshVisible();
}

void HeroesUIView::UpdateListHero(std::shared_ptr<HeroUIItemData> source) {
  if (!source || !source->HeroInfo) return;
  const std::int32_t id = source->HeroInfo->ID();
  auto index = _entries.IndexOf(id);
  // A hero filtered out of the list is ignored. One that is listed but not yet cached has its new
  // record dropped here, and its cell asks ItemDataFunc for one when it is filled.
  if (!index) return;
  auto cached = _records.find(id);
  if (cached != _records.end()) {
    source->CanvasesRaycastersEnabled = _canvasesActive;
    // The old record lives on in `source` until its cell has been filled with the new one.
    std::swap(cached->second, source);
  }
  if (auto* list = _list.Get()) list->RefreshCell(static_cast<int>(*index));
}

void HeroesUIView::ScrollToHeroID(std::int32_t heroId, float offsetFromTop) {
  if (heroId <= 0) return;
  auto index = _entries.IndexOf(heroId);
  auto* list = _list.Get();
  if (!index || !list) return;
  // Stops leftover inertia, which would otherwise carry the list away from the target after the
  // jump.
  if (auto* scroll = list->Scroll()) scroll->StopMovement();
  const float view = list->ViewLength();
  // The list takes the offset as a fraction of the view: 100 in a view of 800 becomes 0.125. A
  // view without length gives 0 rather than a division by zero.
  list->JumpToIndex(static_cast<int>(*index), view > 0 ? offsetFromTop / view : 0.0F);
}

void HeroesUIView::OnNewMaxLvlReached(std::int32_t level) {
  _bottomRecord.MaxLevelReached = level;
  if (!_entries.Entries.empty()) {
    // Relies on the bottom block being the last entry. The level is stored even while the list is
    // empty, so the block shows it once it is filled.
    if (auto* list = _list.Get()) list->RefreshCell(static_cast<int>(_entries.Entries.size()) - 1);
  }
}

// The multiplier button is usable on the base page and not on the stars page. An empty translation
// falls back to a built-in caption, and any other page value changes nothing.
void HeroesUIView::SetPageButtonState(HeroesViewPage page) {
  const auto& texts = localization::Localization::Shared();
  if (page == HeroesViewPage::Stars) {
    if (auto* b = _multiplierButton.Get()) b->SetInteractable(false);
    const std::string& caption = texts.Get("HEROES_PAGE_STARS");
    SetText(_pageCaption, caption.empty() ? "★ Stars" : caption);
  } else if (page == HeroesViewPage::Base) {
    if (auto* b = _multiplierButton.Get()) b->SetInteractable(true);
    const std::string& caption = texts.Get("HEROES_PAGE_BASE");
    SetText(_pageCaption, caption.empty() ? "Heroes" : caption);
  }
}

void HeroesUIView::SetFilterButtonState(bool isVisible, bool isEnabled) {
  if (auto* root = _filterRoot.Get()) root->SetActive(isVisible);
  if (auto* b = _filterButton.Get()) b->SetInteractable(isEnabled);
}

void HeroesUIView::OnToggle(bool isActive) {
  if (auto* list = _list.Get()) {
    if (auto* scroll = list->Scroll()) scroll->SetEnabled(isActive);
  }
  InteractableView::OnToggle(isActive);
  EnableCanvases(isActive);
}

void HeroesUIView::EnableCanvases(bool isActive) {
  // Remembered for records made later by RecordOf or put in by UpdateListHero.
  _canvasesActive = isActive;
  for (auto& [id, record] : _records) {
    if (record) record->CanvasesRaycastersEnabled = isActive;
  }
  _hiddenRecord.CanvasesRaycastersEnabled = isActive;
  _bottomRecord.CanvasesRaycastersEnabled = isActive;
  RefreshVisible();
}

int HeroesUIView::NumberOfCells(platform::RecyclingList&) {
  return static_cast<int>(_entries.Entries.size());
}

float HeroesUIView::CellSize(platform::RecyclingList&, int index) {
  // Matches CellAt, which answers an index outside the entries with the empty cell.
  if (index < 0 || index >= static_cast<int>(_entries.Entries.size())) return _emptyHeight;
  const ListItemData& entry = _entries.Entries[static_cast<std::size_t>(index)];
  // The growth is added here rather than to the entry, so the entry keeps its own height: 250 with
  // a growth of 40 is reported as 290.
  if (entry.Type == ElementType::Bottom) return entry.Height + _bottomGrown;
  return entry.Type == ElementType::Empty ? _emptyHeight : entry.Height;
}

HeroesListUIItem& HeroesUIView::Take(platform::RecyclingList& list, const platform::TemplateRef& cell) {
  auto* item = dynamic_cast<HeroesListUIItem*>(&list.TakeCell(cell));
  // A template without a HeroesListUIItem cannot be filled, so this stops with the template's name
  // instead of returning a bad reference.
  if (!item) throw std::logic_error("heroes list cell template " + cell.Name() + " holds no list cell");
  return *item;
}

platform::RecyclingCell& HeroesUIView::CellAt(platform::RecyclingList& list, int index) {
  if (index < 0 || index >= static_cast<int>(_entries.Entries.size())) {
    auto& cell = Take(list, _emptyCell);
    cell.SetListData(nullptr);
    return cell;
  }
  const ListItemData& entry = _entries.Entries[static_cast<std::size_t>(index)];
  switch (entry.Type) {
    case ElementType::Hero: {
      const std::int32_t id = entry.DataId;
      // Called for its effect of filling the slot; the next line takes the shared pointer itself,
      // which the weak reference below needs.
      RecordOf(id);
      auto& record = _records[id];
      // Without its callback a hero counts as unlocked and gets an ordinary cell. The two flags
      // cannot both be true, since they test different ids.
      const bool lockedClan = id == 19 && _clanHero && !_clanHero();
      const bool lockedDiscord =
          id == 35 && _discordState && _discordState() != model::DiscordHeroState::Presented;
      if (lockedClan || lockedDiscord) {
        auto& cell = Take(list, lockedClan ? _lockedClanCell : _lockedDiscordCell);
        if (auto* locked = dynamic_cast<LockedHeroListItem*>(&cell)) {
          if (lockedClan) {
            locked->More = [this] { ShowClanHeroPopup.Invoke(); };
          } else {
            locked->More = [this] { ShowDiscordHeroPopup.Invoke(); };
          }
          // The handler holds the record weakly, so a cell waiting for reuse does not keep a
          // replaced record alive; a tap after the record is gone does nothing.
          std::weak_ptr<HeroUIItemData> weak = record;
          locked->ViewHero = [weak, id] {
            if (auto r = weak.lock(); r && r->ExpandButtonHandler) r->ExpandButtonHandler(id);
          };
          if (record && record->HeroInfo) {
            const std::string& name =
                localization::Localization::Shared().Get(record->HeroInfo->Entry().NameID);
            locked->SetName(name);
          }
        }
        return cell;
      }
      // A null record takes the full cell and is passed on as null list data.
      auto& cell = Take(list, record && !NeedsFullCell(*record) ? _heroNormalCell : _heroCell);
      cell.SetListData(record.get());
      return cell;
    }
    case ElementType::Row: {
      auto row = std::make_unique<RowHeroesListUIItemData>();
      for (std::int32_t id : entry.HeroIds) {
        // Grid data is asked for once per hero and reused until UpdateHeroes clears it. With no
        // GridItemDataFunc set, heroes not cached are left out of the row.
        auto found = _gridRecords.find(id);
        if (found == _gridRecords.end() && GridItemDataFunc)
          found = _gridRecords.emplace(id, GridItemDataFunc(id)).first;
        if (found != _gridRecords.end()) row->Data.push_back(found->second);
      }
      row->ExpandBtnHandler = _hiddenRecord.ExpandBtnHandler;
      // For a row entry DataId carries the alignment, not a hero id; the ids are in HeroIds.
      row->Alignment = static_cast<RowAlignment>(entry.DataId);
      auto& cell = Take(list, _rowCell);
      cell.SetListData(row.get());
      // Stored after the cell is filled, because the assignment destroys the former record of this
      // index, which the cell may have been showing. Moving the owner leaves the address given to
      // the cell unchanged.
      _rowRecords[index] = std::move(row);
      return cell;
    }
    case ElementType::Hint: {
      auto& cell = Take(list, _hintCell);
      cell.SetListData(&_hintRecord);
      return cell;
    }
    case ElementType::Empty: {
      auto& cell = Take(list, _emptyCell);
      cell.SetListData(nullptr);
      return cell;
    }
    // Takes the bottom block and any type without a case of its own, so each entry yields a cell.
    default: {
      auto& cell = Take(list, _bottomCell);
      cell.SetListData(&_bottomRecord);
      return cell;
    }
  }
}

// Binds template keys to members. Cell and height keys drop the leading underscore that the other
// keys keep, so renaming a member must leave its key as it is.
void HeroesUIView::Describe(platform::Fields<HeroesUIView>& f) {
  f.Optional("_pageButton", &HeroesUIView::_pageButton)
      .Optional("_pageCaption", &HeroesUIView::_pageCaption)
      .Optional("_multiplierButton", &HeroesUIView::_multiplierButton)
      .Optional("_multiplierCaption", &HeroesUIView::_multiplierCaption)
      .Optional("_filterButton", &HeroesUIView::_filterButton)
      .Optional("_filterCaption", &HeroesUIView::_filterCaption)
      .Optional("_filterRoot", &HeroesUIView::_filterRoot)
      .Optional("_activeSouls", &HeroesUIView::_activeSouls)
      .Optional("_inactiveSouls", &HeroesUIView::_inactiveSouls)
      .Optional("_hearts", &HeroesUIView::_hearts)
      .Optional("_shards", &HeroesUIView::_shards)
      .Required("_list", &HeroesUIView::_list)
      .Optional("_underList", &HeroesUIView::_underList)
      .Required("heroCell", &HeroesUIView::_heroCell)
      .Required("heroNormalCell", &HeroesUIView::_heroNormalCell)
      .Required("rowCell", &HeroesUIView::_rowCell)
      .Required("bottomCell", &HeroesUIView::_bottomCell)
      .Required("hintCell", &HeroesUIView::_hintCell)
      .Required("emptyCell", &HeroesUIView::_emptyCell)
      .Required("lockedClanCell", &HeroesUIView::_lockedClanCell)
      .Required("lockedDiscordCell", &HeroesUIView::_lockedDiscordCell)
      .Optional("heroHeight", &HeroesUIView::_heroHeight)
      .Optional("rowHeight", &HeroesUIView::_rowHeight)
      .Optional("hintHeight", &HeroesUIView::_hintHeight)
      .Optional("bottomHeight", &HeroesUIView::_bottomHeight)
      .Optional("emptyHeight", &HeroesUIView::_emptyHeight);
}

}  // namespace orvik::features::heroes
