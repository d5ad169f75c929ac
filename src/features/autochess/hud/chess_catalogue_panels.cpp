/*
 * Fills the item, alliance, notes and rules pages and closes them from their back buttons. Each
 * component subscribes its buttons in Awake, and the two catalogues hand a tap on an icon or row
 * up through the panel to a callback with an id. They make buttons from a template on first need
 * and refill them on later SetData calls, matched by position in the list. `_updated` records that
 * a fill has been done and is cleared by a language change; the rules page instead builds its
 * tables once, at its first showing.
 */
#include "features/autochess/hud/chess_catalogue_panels.h"

#include <fmt/format.h>

#include <algorithm>

#include "config/chess/chess_entries.h"
#include "features/battler/bonuses/battler_utils.h"
#include "generic/handlers/handler.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/small_components.h"
#include "localization/localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/screens/widgets/screen_place.h"

namespace orvik::features::autochess {

namespace {

void SetShown(const generic::Ref<platform::Node>& node, bool value) {
  if (auto* n = node.Get()) n->SetActive(value);
}

// A node reference takes the overload above, since C++ prefers a plain function to an equally good
// template; other references switch the node their component sits on, not the component alone.
template <class T>
void SetShown(const generic::Ref<T>& component, bool value) {
  if (auto* c = component.Get()) c->OwnerNode().SetActive(value);
}

// The button calls the component's handler while the component lives.
template <class T>
void Wire(const generic::Ref<platform::Button>& button, T* target, void (T::*handler)()) {
  if (auto* b = button.Get())
    b->onClick.Listeners.Subscribe(generic::Handler<>::Closure([self = generic::Ref<T>(target), handler] {
      if (T* t = self.Get()) (t->*handler)();
    }));
}

}  // namespace

// ---- A bonus item ----

void ChessBonusItem::Awake() { Wire(_button, this, &ChessBonusItem::OnClick); }

void ChessBonusItem::SetData(const std::string& icon, platform::Color color, std::function<void()> onClick) {
  if (auto* image = _icon.Get()) {
    // An item the table lacks is an empty frame.
    image->OwnerNode().SetActive(!icon.empty());
    if (!icon.empty()) image->SetSpriteName(icon);
  }
  if (auto* tier = _tier.Get()) tier->SetColor(color);
  // The button was subscribed once in Awake and reads this at each tap, so a refill replaces the
  // action without adding a second subscription.
  _iconClicked = std::move(onClick);
}

void ChessBonusItem::Show() { OwnerNode().SetActive(true); }
void ChessBonusItem::Hide() { OwnerNode().SetActive(false); }

void ChessBonusItem::OnClick() {
  if (_iconClicked) _iconClicked();
}

void ChessBonusItem::Describe(platform::Fields<ChessBonusItem>& f) {
  using Self = ChessBonusItem;
  f.Optional("_tier", &Self::_tier).Optional("_icon", &Self::_icon).Optional("_button", &Self::_button);
}

// ---- The items catalogue ----

void ChessItemsPanel::Awake() {
  Wire(_popupRootButton, this, &ChessItemsPanel::HidePopup);
  Wire(_backButton, this, &ChessItemsPanel::Hide);
}

void ChessItemsPanel::Show() { SetShown(_itemsRoot, true); }

bool ChessItemsPanel::Shown() const { return _itemsRoot && _itemsRoot->ActiveSelf(); }

void ChessItemsPanel::Hide() {
  SetShown(_itemsRoot, false);
  // The popup goes at once, never faded, so the next opening starts without it.
  if (auto* fade = _fadeComponent.Get()) {
    fade->OwnerNode().SetActive(false);
  } else {
    SetShown(_popupRootButton, false);
  }
}

void ChessItemsPanel::SetData(const std::vector<std::shared_ptr<const config::ChessItemEntry>>& entries,
                              const TierColor& color, std::function<void(std::int32_t)> onClick) {
  _itemClicked = std::move(onClick);
  _updated = true;
  const auto& texts = localization::Localization::Shared();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    if (!entry) continue;
    // An index past the end of `_items` needs a new button, while a smaller one reuses the button
    // of an earlier call, in the container it was made in.
    if (i >= _items.size()) {
      // The table holds tiers 1 to the number of containers; an item of another tier has no place.
      const std::int32_t tier = entry->Tier;
      if (!_item || tier < 1 || tier > static_cast<std::int32_t>(_tierRoots.size()) ||
          !_tierRoots[tier - 1]) {
        // The empty reference fills this entry's index, so the entries after it still find their
        // own buttons; on a later fill the check below skips it.
        _items.emplace_back();
        continue;
      }
      platform::Node& node = _item.Instantiate(_tierRoots[static_cast<std::size_t>(tier - 1)].Get());
      _items.emplace_back(node.GetComponentInChildren<ChessBonusItem>(platform::Search::IncludeInactive));
    }
    if (ChessBonusItem* item = _items[i].Get()) {
      // The closure holds a checked reference and a copy of the id, so it depends neither on the
      // panel outliving the button nor on the entry staying loaded.
      generic::Ref<ChessItemsPanel> self(this);
      const std::int32_t id = entry->ID;
      item->SetData(entry->IconID, color ? color(entry->Tier) : platform::colors::White, [self, id] {
        if (auto* panel = self.Get()) panel->OnItemClicked(id);
      });
      item->Show();
    }
  }
  // Titles and containers may differ in number, so the loop runs to the longer list and checks
  // each one. Index 0 is tier 1; a tier with no entry hides both its title and its container.
  for (std::size_t k = 0; k < _tierTitles.size() || k < _tierRoots.size(); ++k) {
    const auto tier = static_cast<std::int32_t>(k + 1);
    const bool any =
        std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e && e->Tier == tier; });
    if (k < _tierTitles.size()) {
      SetShown(_tierTitles[k], any);
      if (auto* title = _tierTitles[k].Get())
        title->SetText(texts.GetOrKey(TierTitleKey) + " " + std::to_string(tier));
    }
    if (k < _tierRoots.size()) SetShown(_tierRoots[k], any);
  }
  // The tier with the most entries sets the width: counts of 3, 7 and 5 give 7. Entries of a tier
  // without a container are left out.
  int widest = 0;
  for (std::size_t k = 0; k < _tierRoots.size(); ++k) {
    const auto tier = static_cast<std::int32_t>(k + 1);
    widest = std::max(widest,
                      static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                                     [&](const auto& e) { return e && e->Tier == tier; })));
  }
  FitTheBox(widest);
}

void ChessItemsPanel::FitTheBox(int widest) {
  auto* box = _box ? platform::RectTransform::Find(*_box.Get()) : nullptr;
  if (box == nullptr || _spareColumns <= 0) return;
  platform::GridLayout* first = nullptr;
  // The first container that has a grid speaks for all of them in column count, cell size and
  // spacing, so they are expected to match.
  for (const auto& root : _tierRoots)
    if (auto* grid = root ? root->GetComponent<platform::GridLayout>() : nullptr; grid && !first)
      first = grid;
  if (first == nullptr) return;
  // The template's columns and offsets are read once, before the first change. Read again later,
  // they would give the already narrowed values, and the box could not widen back.
  if (!_authoredColumns) _authoredColumns = first->Columns();
  if (!_authoredBox) _authoredBox = std::pair{box->OffsetMin(), box->OffsetMax()};
  const int authored = *_authoredColumns;
  if (authored <= 0) return;
  // With 8 authored columns, 1 spare and at least 4, a widest tier of 5 gives 6 columns, 1 gives 4
  // and 9 gives 8. The inner min keeps the lower bound from passing the upper, which std::clamp
  // does not allow.
  const int columns = std::clamp(widest + _spareColumns, std::min(_fewestColumns, authored), authored);
  for (const auto& root : _tierRoots)
    if (auto* grid = root ? root->GetComponent<platform::GridLayout>() : nullptr) grid->SetColumns(columns);
  // The columns left out narrow the box about its middle.
  const float narrower =
      static_cast<float>(authored - columns) * (first->CellSize().x + first->Spacing().x) / 2.0F;
  // Half the width of the dropped columns comes off each side: 2 columns of 100 with a spacing of
  // 10 give 110 a side, 220 in all. Working from the authored offsets keeps repeated calls from
  // adding up.
  box->SetOffsets(_authoredBox->first + glm::vec2(narrower, 0),
                  _authoredBox->second - glm::vec2(narrower, 0));
}

void ChessItemsPanel::ShowPopupBeside(const platform::Node& item, const std::string& title,
                                      const std::string& icon, platform::Color color,
                                      const std::string& text) {
  ShowPopup(title, icon, color, text);
  // This must follow ShowPopup, which clears the place with a null item; in the other order the
  // popup would lose its anchor.
  if (auto* place = _popupPlace.Get()) place->SetBeside(&item);
}

void ChessItemsPanel::ShowPopup(const std::string& title, const std::string& icon, platform::Color color,
                                const std::string& text) {
  if (auto* place = _popupPlace.Get()) place->SetBeside(nullptr);
  if (auto* label = _popupTitle.Get()) label->SetText(title);
  if (auto* label = _popupText.Get()) label->SetText(text);
  if (auto* image = _popupIcon.Get()) image->SetSpriteName(icon);
  if (auto* tier = _popupTier.Get()) tier->SetColor(color);
  // The fade component, when bound, handles the popup, and the root button is switched directly
  // only without it. HidePopup, Hide and PopupShown make the same choice, so they have to change
  // together.
  if (auto* fade = _fadeComponent.Get()) {
    fade->Show(true);
  } else {
    SetShown(_popupRootButton, true);
  }
}

void ChessItemsPanel::HidePopup() {
  if (auto* fade = _fadeComponent.Get()) {
    fade->Hide(true);
  } else {
    SetShown(_popupRootButton, false);
  }
}

bool ChessItemsPanel::PopupShown() const {
  if (const auto* fade = _fadeComponent.Get()) return fade->OwnerNode().ActiveSelf();
  return _popupRootButton && _popupRootButton->OwnerNode().ActiveSelf();
}

void ChessItemsPanel::OnItemClicked(std::int32_t id) {
  // The callback is looked up at the tap, so buttons filled earlier use the one from the latest
  // SetData.
  if (_itemClicked) _itemClicked(id);
}

void ChessItemsPanel::Describe(platform::Fields<ChessItemsPanel>& f) {
  using Self = ChessItemsPanel;
  f.Optional("_itemsRoot", &Self::_itemsRoot)
      .Optional("_tierRoots", &Self::_tierRoots)
      .Optional("_tierTitles", &Self::_tierTitles)
      .Optional("_item", &Self::_item)
      .Optional("_fadeComponent", &Self::_fadeComponent)
      .Optional("_popupRootButton", &Self::_popupRootButton)
      .Optional("_popupTitle", &Self::_popupTitle)
      .Optional("_popupText", &Self::_popupText)
      .Optional("_popupTier", &Self::_popupTier)
      .Optional("_popupIcon", &Self::_popupIcon)
      .Optional("_backButton", &Self::_backButton)
      .Optional("_box", &Self::_box)
      .Optional("_spareColumns", &Self::_spareColumns)
      .Optional("_fewestColumns", &Self::_fewestColumns)
      .Optional("_popupPlace", &Self::_popupPlace);
}

// ---- The alliances catalogue ----

void ChessAlliancesItem::Awake() { Wire(_button, this, &ChessAlliancesItem::OnClick); }

void ChessAlliancesItem::SetData(const std::string& icon, const std::string& title, platform::Color color,
                                 bool showBackground, std::function<void()> onClick) {
  if (auto* image = _icon.Get()) image->SetSpriteName(icon);
  if (auto* label = _text.Get()) label->SetText(title);
  for (const auto* band : {&_background, &_stripe}) {
    if (auto* image = band->Get()) {
      image->OwnerNode().SetActive(showBackground);
      image->SetColor(color);
    }
  }
  _clicked = std::move(onClick);
}

void ChessAlliancesItem::OnClick() {
  if (_clicked) _clicked();
}

void ChessAlliancesItem::Describe(platform::Fields<ChessAlliancesItem>& f) {
  using Self = ChessAlliancesItem;
  f.Optional("_icon", &Self::_icon)
      .Optional("_text", &Self::_text)
      .Optional("_background", &Self::_background)
      .Optional("_stripe", &Self::_stripe)
      .Optional("_button", &Self::_button);
}

void ChessAlliancesPanel::Awake() { Wire(_backButton, this, &ChessAlliancesPanel::Hide); }

void ChessAlliancesPanel::Show(const config::IBattlerBonusesConfig& config,
                               const localization::ILocalization& texts) {
  Show();
  // The page is shown first and filled only when needed: the first time, and again after
  // OnLanguageUpdated clears the flag. The overload without arguments just shows what is already
  // there.
  if (_updated) return;
  auto [first, second] = battler::battler_utils::GetChessAllianceDatas(config, texts);
  SetData(first, second);
}

void ChessAlliancesPanel::Show() { Toggle(true); }
void ChessAlliancesPanel::Hide() { Toggle(false); }
void ChessAlliancesPanel::Toggle(bool value) { SetShown(_root, value); }
bool ChessAlliancesPanel::Shown() const { return _root && _root->ActiveSelf(); }

void ChessAlliancesPanel::SetData(const std::vector<ui::ChessAlliancesBonusData>& first,
                                  const std::vector<ui::ChessAlliancesBonusData>& second) {
  _updated = true;
  const platform::Color none = platform::colors::White;
  // A list without a colour of its own in `_colors` gets white: one entry there tints the first
  // list and leaves the second white.
  Fill(_battlerRoot.Get(), _items, first, !_colors.empty() ? _colors[0] : none);
  Fill(_chessRoot.Get(), _chessItems, second, _colors.size() > 1 ? _colors[1] : none);
  SetShown(_battlerTitle, !first.empty());
  SetShown(_chessTitle, !second.empty());
}

void ChessAlliancesPanel::Fill(platform::Node* root, std::vector<generic::Ref<ChessAlliancesItem>>& rows,
                               const std::vector<ui::ChessAlliancesBonusData>& datas, platform::Color color) {
  if (root == nullptr) return;
  for (std::size_t i = 0; i < datas.size(); ++i) {
    if (i >= rows.size()) {
      // Without a template no further row can be made, so the fill ends here; rows that already
      // existed have been refilled by then.
      if (!_item) return;
      platform::Node& node = _item.Instantiate(root);
      rows.emplace_back(node.GetComponentInChildren<ChessAlliancesItem>(platform::Search::IncludeInactive));
    }
    ChessAlliancesItem* row = rows[i].Get();
    if (row == nullptr) continue;
    const std::int32_t group = datas[i].Id;
    generic::Ref<ChessAlliancesPanel> self(this);
    // The background is shown on indices 0, 4, 8 and so on, the first, fifth and ninth rows. Each
    // list counts from its own start, so the second also begins with a band.
    row->SetData(datas[i].Icon, datas[i].Text, color, i % 4 == 0, [self, group] {
      if (auto* panel = self.Get()) panel->OnRowClick(group);
    });
  }
}

void ChessAlliancesPanel::OnRowClick(std::int32_t group) {
  if (Clicked) Clicked(group);
}

void ChessAlliancesPanel::Describe(platform::Fields<ChessAlliancesPanel>& f) {
  using Self = ChessAlliancesPanel;
  f.Optional("_root", &Self::_root)
      .Optional("_battlerRoot", &Self::_battlerRoot)
      .Optional("_chessRoot", &Self::_chessRoot)
      .Optional("_battlerTitle", &Self::_battlerTitle)
      .Optional("_chessTitle", &Self::_chessTitle)
      .Optional("_item", &Self::_item)
      .Optional("_colors", &Self::_colors)
      .Optional("_backButton", &Self::_backButton);
}

// ---- The season's notes ----

void ChessInfoPanel::Awake() { Wire(_backButton, this, &ChessInfoPanel::Hide); }

void ChessInfoPanel::Show(const std::string& title, const std::string& text) {
  SetShown(_root, true);
  if (auto* label = _title.Get()) label->SetText(title);
  if (auto* label = _text.Get()) label->SetText(text);
}

void ChessInfoPanel::Hide() { SetShown(_root, false); }

bool ChessInfoPanel::Shown() const { return _root && _root->ActiveSelf(); }

void ChessInfoPanel::Describe(platform::Fields<ChessInfoPanel>& f) {
  using Self = ChessInfoPanel;
  f.Optional("_root", &Self::_root)
      .Optional("_title", &Self::_title)
      .Optional("_text", &Self::_text)
      .Optional("_backButton", &Self::_backButton);
}

// ---- The rules ----

void ChessRulesPanel::Awake() { Wire(_backButton, this, &ChessRulesPanel::Hide); }

void ChessRulesPanel::Toggle(bool value) {
  SetShown(_root, value);
  // Building waits for the first showing; later ones reach the guard in Initialize and return at
  // once.
  if (value) Initialize();
}

bool ChessRulesPanel::Shown() const { return _root && _root->ActiveSelf(); }

void ChessRulesPanel::Initialize() {
  if (_initialized) return;
  _initialized = true;
  const auto& texts = localization::Localization::Shared();
  ParseTable(texts.GetOrKey(ExpTableKey), _expTableRoot.Get(), _cellColor, _cellColor);
  ParseTable(texts.GetOrKey(TierTableKey), _tierTableRoot.Get(), _cellColor, _cellColor);
}

void ChessRulesPanel::ParseTable(const std::string& text, platform::Node* root, platform::Color cellColor,
                                 platform::Color textColor) {
  // A root that already has children is taken as filled, so cells laid by a template or an earlier
  // call are not doubled.
  if (root == nullptr || root->ChildCount() > 0 || !_cell) return;
  std::size_t start = 0;
  while (true) {
    // Each pass cuts out the part up to the next separator: "1|2|3" makes three cells. Empty parts
    // count too, so "1||3" makes three with the middle one blank, and a text without a separator
    // makes one. Keeping the blanks stops later cells from sliding into the wrong place.
    const std::size_t end = text.find(Split, start);
    const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    platform::Node& cell = _cell.Instantiate(root);
    if (auto* image = cell.GetComponentInChildren<platform::CanvasImage>(platform::Search::IncludeInactive))
      image->SetColor(cellColor);
    if (auto* label = cell.GetComponentInChildren<platform::Label>(platform::Search::IncludeInactive)) {
      label->SetColor(textColor);
      label->SetText(part);
    }
    if (end == std::string::npos) break;
    // Split is one character long; a longer separator would need its full length added here.
    start = end + 1;
  }
}

void ChessRulesPanel::Describe(platform::Fields<ChessRulesPanel>& f) {
  using Self = ChessRulesPanel;
  f.Optional("_root", &Self::_root)
      .Optional("_cell", &Self::_cell)
      .Optional("_expTableRoot", &Self::_expTableRoot)
      .Optional("_tierTableRoot", &Self::_tierTableRoot)
      .Optional("_cellColor", &Self::_cellColor)
      .Optional("_backButton", &Self::_backButton);
}

}  // namespace orvik::features::autochess
