/*
 * Fills the deck screen's slots and card list from one set of data and turns clicks into events.
 * UpdateCards writes the labels, fills the own or the tower slots and then the opponent's, and
 * hands SetupCards whether an own slot is free. SetupCards flattens the cards into _rows, which
 * the recycling list reads back through NumberOfCells, CellSize and CellAt, so _rows has to be
 * complete before the list reloads. After a reload the list's frame is fitted to the rows, and an
 * optional routine scrolls to the top a frame later. ShowCards belongs before UpdateCards, since
 * it re-arms the layout rebuild done on the first update.
 */
#include "features/battler/decks/battler_cards_panel.h"

#include <algorithm>
#include <string_view>

#include "config/heroes/battler_hero_entry.h"
#include "engine/orientation/orientation.h"
#include "features/heroes/battle_card/hero_sharing_row.h"
#include "generic/numbers/big_number.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/battler/chess_cards_tier.h"
#include "ui/client/sprite_color_cache.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/list_frame.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::features::battler {

namespace {

using heroes::BattlerDeckHeroPortraitItem;
using model::BattlerPartyCardData;

// An empty text falls back to the key itself, so a missing translation shows up on screen as its
// key.
std::string Localized(std::string_view key) {
  const std::string& text = localization::Localization::Shared().Get(key);
  return text.empty() ? std::string(key) : text;
}

// An empty reference is passed over, here and in SetText, because most of the panel's nodes and
// labels are optional in Describe.
void SetActive(const generic::Ref<platform::Node>& node, bool active) {
  if (auto* n = node.Get()) n->SetActive(active);
}

void SetText(const generic::Ref<platform::Label>& label, const std::string& text) {
  if (auto* l = label.Get()) l->SetText(text);
}

// A card without an Entry belongs to no kind: this test and the two below all answer false for it.
bool Stacks(const BattlerPartyCardData& card) {
  return card.Entry && card.Entry->Type == battle_engine::CardType::Unit;
}

bool IsGun(const BattlerPartyCardData& card) {
  return card.Entry && card.Entry->Type == battle_engine::CardType::Gun;
}

bool IsHeroOrUnit(const BattlerPartyCardData& card) {
  return card.Entry && (card.Entry->Type == battle_engine::CardType::Hero ||
                        card.Entry->Type == battle_engine::CardType::Unit);
}

// 0 stands for a card without an Entry, so two such cards compare as the same card in SetupCards.
std::int32_t IdOf(const BattlerPartyCardData& card) { return card.Entry ? card.Entry->ID : 0; }

// No owner is an answer of its own: two cards without one compare equal, which is how SetupCards
// matches them as having the same owner.
std::optional<std::string> OwnerOf(const BattlerPartyCardData& card) {
  if (card.Info && card.Info->Data.Owner) return card.Info->Data.Owner->Id;
  return std::nullopt;
}

// With `value` false the power text is emptied and the stack flag is off even for a unit; the
// tower slots are drawn this way.
void ShowSlot(BattlerDeckHeroPortraitItem& item, const BattlerPartyCardData& card, bool allowCrowns,
              bool value) {
  heroes::ShowDeckCard(item, card, !card.Enabled, std::nullopt, allowCrowns);
  item.SetBattlerData(value ? generic::BigNumber::Grouped(static_cast<double>(card.Power)) : std::string(),
                      card.Count, value && Stacks(card));
  // The text is written in both cases, so a slot refilled with an unordered card does not keep the
  // numeral of the card before it: order 3 gives III, order 0 gives nothing.
  item.SetupOrder(card.Order > 0 ? ui::UIHelper::ToRoman(card.Order) : std::string());
}

}  // namespace

void BattlerCardsPanel::Awake() {
  // Each wide setting replaces its counterpart on its own, so a template may give only a wide
  // capacity and keep the usual row and size. This happens once, before the list gets its source,
  // and the rest of the code reads only the plain fields.
  if (engine::OR::Landscape()) {
    if (_wideRowTemplate) _rowTemplate = _wideRowTemplate;
    if (_wideRowSize > 0) _rowSize = _wideRowSize;
    if (_wideRowCapacity > 0) _rowCapacity = _wideRowCapacity;
  }
  if (auto* back = _backButton.Get())
    back->Subscribe(generic::Handler<>::Closure(this, [this] { CardsCancelClicked.Dispatch(); }));
  if (auto* apply = _applyButton.Get())
    apply->Subscribe(generic::Handler<>::Closure(this, [this] { CardsApplyClicked.Dispatch(); }));
  if (auto* list = _list.Get()) list->SetSource(this);
  // The slot's position in the vector becomes the index its click reports, and SetupOwnCards puts
  // selected[i] in slot i, so a listener can use the index directly on the selected cards.
  for (std::size_t i = 0; i < _portraits.size(); ++i)
    if (auto* item = _portraits[i].Get()) {
      item->Index = static_cast<std::int32_t>(i);
      item->OnClicked.Subscribe(this, &BattlerCardsPanel::OnSlotClicked);
    }
  // Tower slots raise the same event as the own ones, since both are filled from the same selected
  // vector by position.
  for (std::size_t i = 0; i < _towerPortraits.size(); ++i)
    if (auto* item = _towerPortraits[i].Get()) {
      item->Index = static_cast<std::int32_t>(i);
      item->OnClicked.Subscribe(this, &BattlerCardsPanel::OnSlotClicked);
    }
  for (std::size_t i = 0; i < _opponentPortraits.size(); ++i)
    if (auto* item = _opponentPortraits[i].Get()) {
      item->Index = static_cast<std::int32_t>(i);
      item->OnClicked.Subscribe(this, &BattlerCardsPanel::OnOpponentClicked);
    }
}

void BattlerCardsPanel::ShowCards() {
  SetActive(_root, true);
  _updated = false;
}

void BattlerCardsPanel::HideCards() { SetActive(_root, false); }

bool BattlerCardsPanel::IsShown() const {
  auto* root = _root.Get();
  return root && root->ActiveInHierarchy();
}

void BattlerCardsPanel::UpdateCards(const Data& data, bool useTier, bool resetPosition,
                                    std::optional<TierColors> cardsTierColors) {
  // Done once for each ShowCards; later updates of a panel already shown skip the costly rebuild.
  if (!_updated) {
    _updated = true;
    // A panel shown in this frame has not been laid out yet, and the list needs its viewport.
    if (auto* rect = platform::RectTransform::Find(OwnerNode()))
      platform::LayoutRebuilder::ForceRebuildImmediate(*rect);
  }
  SetText(_title, data.Title);
  SetText(_powerLabel, generic::BigNumber::Grouped(static_cast<double>(data.PartyValue)));
  SetText(_hint, data.Hint);
  // An editor with nothing to say leaves no empty line where the hint would stand.
  if (auto* hint = _hint.Get()) hint->OwnerNode().SetActive(!data.Hint.empty());
  // Stays false for a tower party, so guns that such a party holds are greyed in the list. A
  // single tower or tree among the selected cards is enough to take that path.
  bool hasSpaces = false;
  if (std::ranges::any_of(data.Selected, [](const Card& card) { return model::IsTowerOrTree(card); }))
    SetupTowerCards(data.Selected);
  else
    hasSpaces = SetupOwnCards(data.Selected);
  SetupOpponentCards(data.OpponentParty, data.OpponentValue);
  // The pair holds the colour for tiers out of range and the colours by tier; without it headers
  // are white, and the cache may also be null.
  const platform::Color outTier = cardsTierColors ? cardsTierColors->first : platform::colors::White;
  const ui::SpriteColorCache* cache = cardsTierColors ? cardsTierColors->second : nullptr;
  SetupCards(data.Selected, data.Cards, hasSpaces, useTier, resetPosition, outTier, cache);
}

// Slots past the end of `selected` and slots whose entry is empty are both hidden and count as
// free: four cards over five slots leave the fifth free. A slot missing from the template is
// skipped and never counts as free.
bool BattlerCardsPanel::SetupOwnCards(const std::vector<Card>& selected) {
  SetActive(_ownRoot, true);
  SetActive(_towerRoot, false);
  bool free = false;
  for (std::size_t i = 0; i < _portraits.size(); ++i) {
    BattlerDeckHeroPortraitItem* item = _portraits[i].Get();
    if (!item) continue;
    if (i < selected.size() && selected[i]) {
      ShowSlot(*item, *selected[i], AllowCrowns, true);
    } else {
      item->OwnerNode().SetActive(false);
      free = true;
    }
  }
  return free;
}

void BattlerCardsPanel::SetupTowerCards(const std::vector<Card>& selected) {
  // Without a tower root neither root is switched, so the own slots stay as they were.
  if (!_towerRoot) return;
  SetActive(_ownRoot, false);
  SetActive(_towerRoot, true);
  for (std::size_t i = 0; i < _towerPortraits.size(); ++i) {
    BattlerDeckHeroPortraitItem* item = _towerPortraits[i].Get();
    // Portrait and description are handled apart, so there may be fewer descriptions than
    // portraits, and a missing portrait does not hold back its text.
    platform::Label* description = i < _towerDescriptions.size() ? _towerDescriptions[i].Get() : nullptr;
    if (i < selected.size() && selected[i]) {
      if (item) ShowSlot(*item, *selected[i], AllowCrowns, false);
      if (description) {
        description->OwnerNode().SetActive(true);
        description->SetText(selected[i]->Info ? selected[i]->Info->Descr : std::string());
      }
    } else {
      if (item) item->OwnerNode().SetActive(false);
      if (description) description->OwnerNode().SetActive(false);
    }
  }
}

void BattlerCardsPanel::SetupOpponentCards(const std::optional<std::vector<Card>>& opponentParty,
                                           std::int64_t opponentPartyValue) {
  // The party is copied because a click arrives later with only an index. Storing it before the
  // early return also clears the former party when there is none now.
  _opponent = opponentParty;
  SetActive(_opponentRoot, opponentParty.has_value());
  if (!opponentParty) return;
  SetText(_opponentPower, generic::BigNumber::Grouped(static_cast<double>(opponentPartyValue)));
  for (std::size_t i = 0; i < _opponentPortraits.size(); ++i) {
    BattlerDeckHeroPortraitItem* item = _opponentPortraits[i].Get();
    if (!item) continue;
    if (i < opponentParty->size() && (*opponentParty)[i])
      ShowSlot(*item, *(*opponentParty)[i], AllowCrowns, true);
    else
      item->OwnerNode().SetActive(false);
  }
}

void BattlerCardsPanel::OnOpponentClicked(std::int32_t index) {
  // The index is checked against the stored party, not the slots; an empty entry or a card without
  // Info raises nothing.
  if (!_opponent || index < 0 || static_cast<std::size_t>(index) >= _opponent->size()) return;
  const Card& card = (*_opponent)[static_cast<std::size_t>(index)];
  if (card && card->Info) OpponentCardClicked.Dispatch(*card->Info);
}

// Builds _rows as one flat sequence of headers and card lines. With a capacity of 5, seven cards
// of tier 1 and then two of tier 2 give a header, a line of 5, a line of 2, a header and a line of
// 2: five rows.
void BattlerCardsPanel::SetupCards(const std::vector<Card>& selected,
                                   const std::vector<model::BattlerPartyCardData>& cards, bool hasSpaces,
                                   bool useTier, bool resetPosition, platform::Color outTier,
                                   const ui::SpriteColorCache* cardsTierColors) {
  _rows.clear();
  // These point into `selected`, which must stay unchanged while the rows are built; the row cards
  // themselves are copies.
  std::vector<const BattlerPartyCardData*> inParty;
  for (const Card& card : selected)
    if (card) inParty.push_back(&*card);
  // A negative capacity turned into size_t would be huge and put every card on one line, so at
  // least 1 is kept.
  const auto capacity = static_cast<std::size_t>(std::max(1, _rowCapacity));
  CardsRowData row;
  // A header is added when the tier changes, not once per tier, so the cards have to come grouped
  // by tier. Starting at 0 means that leading cards of tier 0 get no header.
  std::int32_t tier = 0;
  // An empty line is never stored, because a row without cards is read as a header by CellSize and
  // CellAt. The row is made anew after the move so that the next line starts from a known state.
  const auto close = [&] {
    if (!row.Cards.empty()) _rows.push_back(std::move(row));
    row = CardsRowData();
  };
  for (const BattlerPartyCardData& card : cards) {
    if (useTier && card.Tier != tier) {
      close();
      tier = card.Tier;
      // With three colours in the cache, tier 4 is restricted and tier 3 is not; without a cache
      // only tiers below 1 are.
      const bool restricted =
          tier < 1 || (cardsTierColors && cardsTierColors->Count() < static_cast<std::size_t>(tier));
      CardsRowData header;
      if (!cardsTierColors)
        header.Color = platform::colors::White;
      else if (restricted)
        header.Color = outTier;
      else
        header.Color = cardsTierColors->GetColor(std::to_string(tier), outTier);
      header.Title = restricted ? Localized("CHESS_RESTRICTED")
                                : Localized("CHESS_TIER_TITLE") + " " + std::to_string(tier);
      _rows.push_back(std::move(header));
    }
    model::BattlerRowCardData rowCard;
    rowCard.Data = card;
    bool present = false;
    bool sameOwner = false;
    // The search goes on after the first match, since the party may hold the same card from
    // several owners and the matching owner may come later.
    for (const BattlerPartyCardData* held : inParty) {
      if (IdOf(*held) != IdOf(card)) continue;
      present = true;
      if (OwnerOf(*held) == OwnerOf(card)) sameOwner = true;
    }
    // "V" marks a card held from this same owner, "Vblue" one held only from another owner.
    if (present) rowCard.UseIcon = sameOwner ? "V" : "Vblue";
    // A held hero or unit is greyed whoever owns it; a held gun is greyed only when no slot is
    // free, so with a free slot it keeps its look.
    rowCard.Grayscale = present && (IsHeroOrUnit(card) || (IsGun(card) && !hasSpaces));
    // A full line is closed only when another card needs room, so the last line, full or not, is
    // stored by the close after the loop.
    if (row.Cards.size() >= capacity) close();
    row.Cards.push_back(std::move(rowCard));
  }
  close();
  // Reads _rows, so it has to follow the last close.
  ShowEmptyText();
  if (auto* list = _list.Get()) {
    list->SetSource(this);
    list->ReloadData(true);
    FitListFrame();
    if (resetPosition) {
      // A scroll still waiting for its frame is stopped first, so that quick updates leave a
      // single one pending.
      if (_scroll) StopRoutine(_scroll);
      _scroll = StartRoutine(ScrollToTop());
    }
  }
}

void BattlerCardsPanel::ShowEmptyText() {
  auto* label = _emptyText.Get();
  if (!label) return;
  const bool empty = _rows.empty();
  label->OwnerNode().SetActive(empty);
  // With no keys given the label is still shown or hidden, but keeps the text it has.
  if (!empty || _emptyKeys.empty()) return;
  // The tab is held within the keys: with two keys, tab -1 takes the first and tab 3 the second.
  // The check above for no keys keeps `size() - 1` from wrapping around.
  const auto index = std::min(static_cast<std::size_t>(std::max(_tab, 0)), _emptyKeys.size() - 1);
  label->SetText(Localized(_emptyKeys[index]));
  if (_emptyPictures.empty()) return;
  // The square form: the list's fit draws the form that the place's shape asks for.
  const std::string& picture = _emptyPictures[std::min(index, _emptyPictures.size() - 1)];
  // The picture is looked up by node name under the label, and an empty name in the list leaves
  // the image as it is.
  if (platform::Node* node = label->OwnerNode().Find("_emptyPicture"))
    if (auto* image = node->GetComponent<platform::CanvasImage>(); image && !picture.empty())
      image->SetSpriteName(picture);
}

void BattlerCardsPanel::FitListFrame() {
  auto* list = _list.Get();
  auto* frame = _listFrame ? platform::RectTransform::Find(*_listFrame.Get()) : nullptr;
  auto* listed = list != nullptr ? platform::RectTransform::Find(list->OwnerNode()) : nullptr;
  if (frame == nullptr || listed == nullptr) return;
  // At its whole height first, so that a list that had fewer rows grows again.
  ui::FrameAtWholeHeight(*frame, _frameFullOffsetMin);
  // The rebuild and reload come before any measuring, because the view's spare length must be that
  // of the whole frame, not of one raised for earlier rows.
  platform::LayoutRebuilder::ForceRebuildImmediate(*frame);
  list->ReloadData(true);
  const bool rows = !_rows.empty();
  if (rows) {
    // The list may be drawn scaled inside its frame: what its view has to spare, in the list's own
    // units, is more of the frame's by the ratio of their heights.
    const float ratio = listed->Size().y > 0 ? frame->Size().y / listed->Size().y : 1.0F;
    const float spare = list->ViewLength() - list->ContentLength();
    // Half a unit or less is left alone, which spares a second layout pass for a difference too
    // small to see.
    if (spare > 0.5F && ui::RaiseFrameBottom(*frame, *_frameFullOffsetMin, spare * ratio)) {
      platform::LayoutRebuilder::ForceRebuildImmediate(*frame);
      list->ReloadData(true);
    }
  }
  if (auto* under = _underList.Get()) under->SetWanted(rows);
}

// Waits a frame so that the jump comes after the reload's own frame; the list is fetched only
// after the wait, as it may be gone by then.
generic::Steps BattlerCardsPanel::ScrollToTop() {
  co_yield generic::NextFrame();
  if (auto* list = _list.Get()) list->JumpToIndex(0);
}

void BattlerCardsPanel::SetCurrency(const std::string& text, const std::string& icon) {
  SetText(_currencyCounter, text);
  SetText(_currencyIcon, icon);
}

// Without a title the button keeps its present caption; a missing button makes the call do
// nothing.
void BattlerCardsPanel::SetApplyButtonInteractable(bool value, bool visible,
                                                   const std::optional<std::string>& title) {
  auto* button = _applyButton.Get();
  if (!button) return;
  button->OwnerNode().SetActive(visible);
  button->SetInteractable(value);
  if (title) button->SetupText(*title);
}

void BattlerCardsPanel::SetTabsState(bool showTabsRoot, std::int32_t tab) {
  // Stored before the text is refreshed, which picks its key by tab, and before the check of the
  // tabs' root, so that a panel without tabs still follows the value.
  _tab = tab;
  ShowEmptyText();
  auto* root = _tabsRoot.Get();
  if (!root) return;
  // Read before the root is switched, since afterwards the two would always agree; an unchanged
  // state skips the rebuild and the fitting.
  const bool changed = root->ActiveSelf() != showTabsRoot;
  root->SetActive(showTabsRoot);
  if (changed) {
    if (auto* rect = platform::RectTransform::Find(OwnerNode()))
      platform::LayoutRebuilder::ForceRebuildImmediate(*rect);
    // The list's place changed its height with the tabs: its frame ends under its rows in the new one.
    FitListFrame();
  }
  if (!showTabsRoot) return;
  // An index out of range gives an empty name, and the image then keeps its sprite; the colour
  // below falls back to white instead.
  const auto sprite = [this](std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < _tabSprites.size() ? _tabSprites[i] : std::string();
  };
  const auto color = [this](std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < _tabColors.size() ? _tabColors[i]
                                                                     : platform::colors::White;
  };
  // The first image of a tab takes the sprite and the second the colour; either may be absent.
  const auto apply = [&](const std::vector<generic::Ref<platform::CanvasImage>>& images, std::int32_t index) {
    if (!images.empty())
      if (auto* image = images[0].Get(); image && !sprite(index).empty()) image->SetSpriteName(sprite(index));
    if (images.size() > 1)
      if (auto* image = images[1].Get()) image->SetColor(color(index));
  };
  // The two tabs take opposite entries: tab 0 gives the own tab entry 1 and the shared tab entry
  // 0, and tab 1 swaps them.
  apply(_ownTabImages, 1 - tab);
  apply(_sharedTabImages, tab);
}

int BattlerCardsPanel::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_rows.size()); }

// Whether a row is a header is told by its lack of cards, the same test as in CellAt, so the two
// must change together.
float BattlerCardsPanel::CellSize(platform::RecyclingList&, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _rows.size()) return 0;
  return _rows[static_cast<std::size_t>(index)].Cards.empty() ? _tierSize : _rowSize;
}

platform::RecyclingCell& BattlerCardsPanel::CellAt(platform::RecyclingList& list, int index) {
  // Unlike CellSize, an index out of range throws here, as there is no cell to return.
  const CardsRowData& row = _rows.at(static_cast<std::size_t>(index));
  if (row.Cards.empty() && _tierTemplate) {
    // The cast is unchecked, so the tier template has to make ChessCardsTier cells, and the row
    // template below HeroSharingRow ones.
    auto& cell = static_cast<ui::ChessCardsTier&>(list.TakeCell(_tierTemplate));
    cell.SetData(row.Title, row.Color);
    return cell;
  }
  auto& cell = static_cast<heroes::HeroSharingRow&>(list.TakeCell(_rowTemplate));
  cell.SetData(
      row.Cards,
      [self = generic::Ref<BattlerCardsPanel>(this)](const model::BattlerHeroUIInfo& info) {
        // The handler kept by the cell reaches the panel through a Ref tested at each click,
        // rather than through a bare `this`.
        if (auto* panel = self.Get()) panel->CardClicked.Dispatch(info);
      },
      portraitScale, AllowCrowns);
  return cell;
}

void BattlerCardsPanel::Describe(platform::Fields<BattlerCardsPanel>& f) {
  using P = BattlerCardsPanel;
  // Only the root, the list and the row template are required; code using any other reference has
  // to allow for its being empty.
  f.Required("_root", &P::_root)
      .Required("_list", &P::_list)
      .Required("_rowTemplate", &P::_rowTemplate)
      .Optional("_title", &P::_title)
      .Optional("_hint", &P::_hint)
      .Optional("_tierTemplate", &P::_tierTemplate)
      .Optional("_rowSize", &P::_rowSize)
      .Optional("_tierSize", &P::_tierSize)
      .Optional("_rowCapacity", &P::_rowCapacity)
      .Optional("_wideRowTemplate", &P::_wideRowTemplate)
      .Optional("_wideRowSize", &P::_wideRowSize)
      .Optional("_wideRowCapacity", &P::_wideRowCapacity)
      .Optional("_tabsRoot", &P::_tabsRoot)
      .Optional("_ownTabImages", &P::_ownTabImages)
      .Optional("_sharedTabImages", &P::_sharedTabImages)
      .Optional("_tabSprites", &P::_tabSprites)
      .Optional("_tabColors", &P::_tabColors)
      .Optional("_portraits", &P::_portraits)
      .Optional("_ownRoot", &P::_ownRoot)
      .Optional("_emptyText", &P::_emptyText)
      .Optional("_emptyKeys", &P::_emptyKeys)
      .Optional("_emptyPictures", &P::_emptyPictures)
      .Optional("_listFrame", &P::_listFrame)
      .Optional("_underList", &P::_underList)
      .Optional("_powerLabel", &P::_powerLabel)
      .Optional("_towerPortraits", &P::_towerPortraits)
      .Optional("_towerDescriptions", &P::_towerDescriptions)
      .Optional("_towerRoot", &P::_towerRoot)
      .Optional("_opponentPortraits", &P::_opponentPortraits)
      .Optional("_opponentRoot", &P::_opponentRoot)
      .Optional("_opponentPower", &P::_opponentPower)
      .Optional("_currencyIcon", &P::_currencyIcon)
      .Optional("_currencyCounter", &P::_currencyCounter)
      .Optional("_applyButton", &P::_applyButton)
      .Optional("_backButton", &P::_backButton)
      .Optional("portraitScale", &P::portraitScale)
      .Optional("AllowCrowns", &P::AllowCrowns);
}

}  // namespace orvik::features::battler
