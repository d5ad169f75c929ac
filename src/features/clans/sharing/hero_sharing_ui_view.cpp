/*
 * Cuts the camp's cards and the picker's candidates into rows and serves both to recycling lists,
 * with this one view as the source of the two. UpdateCards and UpdateAddCards rebuild their row
 * vectors, reload the list and then fit its frame, while the list asks back through NumberOfCells,
 * CellSize and CellAt. Those callbacks tell the lists apart by address, and a list that is not the
 * picker's counts as the camp's. Awake settles the row templates, sizes and capacity, so it has to
 * run before the first update. Taps leave as events and change nothing here: what is shown changes
 * when the listener calls an update.
 */
#include "features/clans/sharing/hero_sharing_ui_view.h"

#include <algorithm>

#include "config/heroes/battler_hero_entry.h"
#include "engine/orientation/orientation.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/heroes/battle_card/hero_sharing_row.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/portraits/hero_portrait_item.h"
#include "generic/numbers/big_number.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/screens/widgets/list_frame.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::features::clans {

namespace {

// A key that has no text is shown as the key itself, so a title never turns blank for want of a
// translation.
std::string Localized(const std::string& key) {
  const std::string& text = localization::Localization::Shared().Get(key);
  return text.empty() ? key : text;
}

// Keeps the order and fills each row before starting the next: 12 cards at a capacity of 5 give
// rows of 5, 5 and 2, and no cards give no rows. The capacity must be above zero, or the loop
// would not advance.
template <class T>
std::vector<std::vector<T>> Rows(const std::vector<T>& cards, std::size_t capacity) {
  std::vector<std::vector<T>> rows;
  for (std::size_t i = 0; i < cards.size(); i += capacity)
    rows.emplace_back(cards.begin() + static_cast<std::ptrdiff_t>(i),
                      cards.begin() + static_cast<std::ptrdiff_t>(std::min(cards.size(), i + capacity)));
  return rows;
}

// At least 1, which keeps the loop in Rows moving and stops a negative number from turning into a
// huge unsigned one.
std::size_t Capacity(std::int32_t capacity) { return static_cast<std::size_t>(std::max(1, capacity)); }

}  // namespace

void HeroSharingUIView::Awake() {
  InteractableView::Awake();
  // The wide values overwrite the ordinary fields, so the rest of the view reads one set whatever
  // the orientation. Each is taken on its own: a wide size or capacity left at 0, or an unset
  // template, keeps the ordinary value. Orientation is not looked at again after this.
  if (engine::OR::Landscape()) {
    if (_wideRowTemplate) _rowTemplate = _wideRowTemplate;
    if (_wideRowSize > 0) _rowSize = _wideRowSize;
    if (_wideTitleTemplate) _titleTemplate = _wideTitleTemplate;
    if (_wideNotedTitleSize > 0) _notedTitleSize = _wideNotedTitleSize;
    if (_wideRowCapacity > 0) _rowCapacity = _wideRowCapacity;
  }
  if (auto* button = _backButton.Get())
    button->Subscribe(generic::Handler<>(this, &HeroSharingUIView::OnBack));
  if (auto* button = _addHeroButton.Get())
    button->Subscribe(generic::Handler<>(this, &HeroSharingUIView::OnAddHero));
  if (auto* button = _addBackButton.Get())
    button->Subscribe(generic::Handler<>(this, &HeroSharingUIView::OnAddBack));
  if (auto* button = _proceedButton.Get())
    button->Subscribe(generic::Handler<>(this, &HeroSharingUIView::OnProceed));
  // A slot reports its own position when tapped, the same index by which UpdateAddCards reads
  // `selected`. A missing slot is skipped but still takes up its number.
  for (std::size_t i = 0; i < _addSlots.size(); ++i)
    if (auto* slot = _addSlots[i].Get()) {
      slot->Index = static_cast<std::int32_t>(i);
      slot->OnClicked.Subscribe(this, &HeroSharingUIView::OnSlotClicked);
    }
}

void HeroSharingUIView::UpdateCards(const std::vector<model::SharedCardData>& own,
                                    const std::vector<model::SharedCardData>& share, bool resetPosition) {
  // The player's section has to be pushed first, since CellAt takes the title at index 0 for his
  // and the other one for the clan's. With 7 cards of his own, none from the clan and a capacity
  // of 5, the rows are a title, 5 cards, 2 cards and a title marked None.
  _campRows.clear();
  for (const auto* cards : {&own, &share}) {
    // An empty camp says so under both titles at once; one empty section says so beside its title.
    _campRows.push_back(CampRow{{}, true, cards->empty() && !(own.empty() && share.empty())});
    for (auto& row : Rows(*cards, Capacity(_rowCapacity)))
      _campRows.push_back(CampRow{std::move(row), false});
  }
  // Comes before FitList, which measures the list and so needs the source that Reload sets.
  Reload(_campList, resetPosition, _campScroll);
  // The picture stands under the clan's section, the last: the camp its heroes stand in, or while the
  // clan's members lent none, the party's cards, so that the player's own heroes never read as his clan's.
  const bool clanHero = !share.empty() && share.front().HeroEntry != nullptr;
  // With both sections empty no picture is wanted, and the empty text shown below takes its place.
  const bool pictured = clanHero || !own.empty();
  // Title rows are left out because CellSize adds the spread to rows of heroes alone; counting
  // them would leave part of the height unshared.
  const auto heroRows = static_cast<std::size_t>(
      std::count_if(_campRows.begin(), _campRows.end(), [](const CampRow& row) { return !row.Title; }));
  FitList(_campList.Get(), _campFullOffsetMin, _underList.Get(), heroRows, _campSpread);
  if (auto* scene = _heroPictureScene.Get()) scene->SetActive(clanHero);
  if (auto* cards = _heroPictureCards.Get()) cards->SetActive(!clanHero);
  if (auto* under = _underList.Get()) under->SetWanted(pictured);
  if (auto* empty = _emptyText.Get()) empty->SetActive(own.empty() && share.empty());
}

// Works in two passes: it measures the rows without spread in the full frame, then either spreads
// them or shortens the frame. `spread` is the member that CellSize reads for this same list, so a
// new value shows only after a reload. `fullOffsetMin` must be set once FrameAtWholeHeight
// returns, as the last line dereferences it.
void HeroSharingUIView::FitList(platform::RecyclingList* list, std::optional<glm::vec2>& fullOffsetMin,
                                const ui::PictureUnderList* under, std::size_t rows, float& spread) {
  auto* frame = list != nullptr ? platform::RectTransform::Find(list->OwnerNode()) : nullptr;
  if (frame == nullptr) return;
  // Laid out at its whole height first, so that a list that had fewer rows grows again.
  spread = 0;
  ui::FrameAtWholeHeight(*frame, fullOffsetMin);
  // The layout is forced now so that ViewLength below measures the restored frame, not the
  // shortened one of an earlier call.
  platform::LayoutRebuilder::ForceRebuildImmediate(*frame);
  // Reloaded with the spread at zero, or the content length would include the spread of the
  // previous fit.
  list->ReloadData(true);
  // The frame ends under its rows over the first hero's picture where the height they leave has room
  // for it. Where it has not, the rows share that height and stand spread down to the frame's foot,
  // rather than over a band left empty inside the frame or under it (two rows of the wide camp left a
  // third of it so).
  const float spare = list->ViewLength() - list->ContentLength();
  // Half a unit or less counts as no spare height, and the test on `rows` guards the division. If
  // cells stand without gaps, two rows of 164 and two titles of 52 take 432 of a view of 700. The
  // spare 268 then adds 134 to each row when the picture does not fit.
  if (spare > 0.5F && rows > 0 && under != nullptr && !under->FitsIn(spare)) {
    spread = spare / static_cast<float>(rows);
    list->ReloadData(true);
    // The frame stays at its whole height here, since the spread rows now fill it.
    return;
  }
  ui::EndFrameUnder(*list, *frame, *fullOffsetMin, list->ContentLength());
}

void HeroSharingUIView::ShowAddCards(const std::string& counter) {
  platform::SetText(_addCounter, counter);
  if (auto* root = _addRoot.Get()) root->SetActive(true);
}

void HeroSharingUIView::HideAddCards() {
  if (auto* root = _addRoot.Get()) root->SetActive(false);
}

// A missing root counts as hidden.
bool HeroSharingUIView::AddCardsVisible() const {
  const auto* root = _addRoot.Get();
  return root && root->ActiveSelf();
}

void HeroSharingUIView::UpdateAddCards(
    const std::vector<std::optional<model::BattlerPartyCardData>>& selected,
    const std::vector<model::BattlerPartyCardData>& cards, bool enoughCurrency, const std::string& buttonText,
    bool resetPosition) {
  // The selection may consist of emptied slots only, so its size does not tell whether there is
  // anything to lend.
  const bool anySelected =
      std::any_of(selected.begin(), selected.end(), [](const auto& card) { return card.has_value(); });
  if (auto* button = _proceedButton.Get()) {
    button->SetInteractable(enoughCurrency && anySelected);
    button->SetupText(buttonText);
  }
  for (std::size_t i = 0; i < _addSlots.size(); ++i) {
    auto* slot = _addSlots[i].Get();
    if (!slot) continue;
    // `selected` may be shorter than the row of slots; the slots past its end are shown empty.
    const bool filled = i < selected.size() && selected[i];
    if (auto* portrait = slot->Portrait()) portrait->OwnerNode().SetActive(filled);
    if (auto* background = slot->Background()) background->SetActive(!filled);
    // An emptied slot has its texts cleared as well as its portrait hidden, because the slot
    // object stays and would keep the last card's power and name.
    if (!filled) {
      slot->SetBattlerData(std::string(), 0, false);
      slot->SetName({});
      continue;
    }
    const model::BattlerPartyCardData& card = *selected[i];
    heroes::ShowDeckCard(*slot, card, false, std::nullopt, false);
    slot->SetDisabled(!card.Enabled);
    slot->SetBattlerData(generic::BigNumber::Grouped(static_cast<double>(card.Power)), 0, false);
  }
  std::vector<model::BattlerRowCardData> rowCards;
  for (const model::BattlerPartyCardData& card : cards) {
    // Matched by the entry's ID, since the picked card and the candidate are separate copies. A
    // card without an entry is never marked.
    const bool chosen = std::any_of(selected.begin(), selected.end(), [&](const auto& pick) {
      return pick && pick->Entry && card.Entry && pick->Entry->ID == card.Entry->ID;
    });
    rowCards.push_back(model::BattlerRowCardData{card, !card.Enabled,
                                                 chosen ? std::optional<std::string>("V") : std::nullopt});
  }
  _addRows = Rows(rowCards, Capacity(_rowCapacity));
  Reload(_addList, resetPosition, _addScroll);
  FitList(_addList.Get(), _addFullOffsetMin, _addUnderList.Get(), _addRows.size(), _addSpread);
  if (auto* under = _addUnderList.Get()) under->SetWanted(!cards.empty());
}

// Without `resetPosition` the scroll is left alone, and one still pending from an earlier reload
// goes on. With it, the pending one is stopped first, so that a single jump is under way for each
// list. `scroll` is the member that remembers it.
void HeroSharingUIView::Reload(const generic::Ref<platform::RecyclingList>& list, bool resetPosition,
                               std::shared_ptr<generic::IRoutine>& scroll) {
  auto* recycling = list.Get();
  if (!recycling) return;
  recycling->SetSource(this);
  recycling->ReloadData(true);
  if (!resetPosition) return;
  if (scroll) StopRoutine(scroll);
  scroll = StartRoutine(ScrollToStart(list));
}

// Waits a frame because the caller goes on to refit the frame and reload the list after starting
// this. The reference is taken by value as the routine outlives the call, and is checked again
// since the list may be gone by then. An empty list has no index 0 to jump to.
generic::Steps HeroSharingUIView::ScrollToStart(generic::Ref<platform::RecyclingList> list) {
  co_yield generic::NextFrame();
  if (auto* recycling = list.Get(); recycling && NumberOfCells(*recycling) > 0) recycling->JumpToIndex(0);
}

int HeroSharingUIView::NumberOfCells(platform::RecyclingList& list) {
  return static_cast<int>(&list == _addList.Get() ? _addRows.size() : _campRows.size());
}

// Picker rows share one height, so the index matters only for the camp, where an index outside the
// rows takes no height.
float HeroSharingUIView::CellSize(platform::RecyclingList& list, int index) {
  if (&list == _addList.Get()) return _rowSize + _addSpread;
  if (index < 0 || static_cast<std::size_t>(index) >= _campRows.size()) return 0;
  const CampRow& row = _campRows[static_cast<std::size_t>(index)];
  if (!row.Title) return _rowSize + _campSpread;
  // A title with a note gets the taller size only where the layout gives one; otherwise it keeps
  // the ordinary title height.
  return row.None && _notedTitleSize > 0 ? _notedTitleSize : _titleSize;
}

// The casts are unchecked: the row template must carry a HeroSharingRow and the title template a
// HeroSharingTitle. Cells are reused between rows, so each branch sets the data anew.
platform::RecyclingCell& HeroSharingUIView::CellAt(platform::RecyclingList& list, int index) {
  const auto at = static_cast<std::size_t>(index);
  // The cells keep the click handlers, so these hold a checked reference to the view and do
  // nothing once it is gone.
  generic::Ref<HeroSharingUIView> self(this);
  if (&list == _addList.Get()) {
    auto& cell = static_cast<heroes::HeroSharingRow&>(list.TakeCell(_rowTemplate));
    cell.SetData(
        _addRows.at(at),
        [self](const model::BattlerHeroUIInfo& info) {
          if (auto* view = self.Get()) view->AddCardsSelected.Dispatch(info);
        },
        _cardScale, false);
    return cell;
  }
  const CampRow& row = _campRows.at(at);
  if (row.Title) {
    auto& cell = static_cast<heroes::HeroSharingTitle&>(list.TakeCell(_titleTemplate));
    // The list has just two titles, the player's at index 0 and the clan's further down, so any
    // other index means the clan's. A colour missing for it falls back to white, a missing key to
    // no text.
    const std::size_t which = index == 0 ? 0 : 1;
    cell.SetData(
        which < _titleColors.size() ? _titleColors[which] : platform::colors::White,
        which < _titleKeys.size() ? Localized(_titleKeys[which]) : std::string(),
        row.None && which < _titleNoteKeys.size() ? Localized(_titleNoteKeys[which]) : std::string());
    return cell;
  }
  auto& cell = static_cast<heroes::HeroSharingRow&>(list.TakeCell(_rowTemplate));
  cell.SetData(
      row.Cards,
      [self](std::int32_t id, const std::optional<std::string>& owner) {
        if (auto* view = self.Get()) view->CardClicked.Dispatch(id, owner);
      },
      _cardScale);
  return cell;
}

// Each wide field is optional by itself, and one left out leaves its ordinary counterpart in
// force.
void HeroSharingUIView::Describe(platform::Fields<HeroSharingUIView>& f) {
  using V = HeroSharingUIView;
  f.Required("_campList", &V::_campList)
      .Required("_rowTemplate", &V::_rowTemplate)
      .Required("_titleTemplate", &V::_titleTemplate)
      .Optional("_rowSize", &V::_rowSize)
      .Optional("_titleSize", &V::_titleSize)
      .Optional("_titleColors", &V::_titleColors)
      .Optional("_titleKeys", &V::_titleKeys)
      .Optional("_titleNoteKeys", &V::_titleNoteKeys)
      .Optional("_cardScale", &V::_cardScale)
      .Optional("_rowCapacity", &V::_rowCapacity)
      .Optional("_wideRowTemplate", &V::_wideRowTemplate)
      .Optional("_wideRowSize", &V::_wideRowSize)
      .Optional("_wideRowCapacity", &V::_wideRowCapacity)
      .Optional("_wideTitleTemplate", &V::_wideTitleTemplate)
      .Optional("_wideNotedTitleSize", &V::_wideNotedTitleSize)
      .Optional("_underList", &V::_underList)
      .Optional("_heroPictureScene", &V::_heroPictureScene)
      .Optional("_heroPictureCards", &V::_heroPictureCards)
      .Optional("_emptyText", &V::_emptyText)
      .Required("_backButton", &V::_backButton)
      .Required("_addHeroButton", &V::_addHeroButton)
      .Required("_addRoot", &V::_addRoot)
      .Required("_addCounter", &V::_addCounter)
      .Required("_addSlots", &V::_addSlots)
      .Required("_addList", &V::_addList)
      .Required("_addBackButton", &V::_addBackButton)
      .Required("_proceedButton", &V::_proceedButton)
      .Required("_cardPanel", &V::_cardPanel)
      .Optional("_addUnderList", &V::_addUnderList);
}

}  // namespace orvik::features::clans
