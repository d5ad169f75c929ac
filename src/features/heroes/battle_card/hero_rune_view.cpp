/*
 * Drives a panel with two modes, one for adding a rune and one for viewing a socketed one, and
 * raises an event for each button or list press. ShowAddRune and ShowViewRune pick the mode and
 * switch groups of nodes, while the update methods fill in abilities, texts and the rune list. The
 * list pulls its cells from this object, which answers from _data. FollowLayout then fits the
 * ability lines and the panel's height to what is currently shown, so it relies on the mode and on
 * Toggle having opened the panel once.
 */
#include "features/heroes/battle_card/hero_rune_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include <fmt/format.h>

#include "engine/orientation/orientation.h"
#include "features/heroes/hero_texts.h"
#include "features/loot/craft_loot_ui_item.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/templates/fields.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/battler/battler_ability_ui_item.h"
#include "ui/screens/widgets/list_frame.h"

namespace orvik::features::heroes {
namespace {

void SetActive(const std::vector<generic::Ref<platform::Node>>& nodes, bool value) {
  for (const auto& node : nodes)
    if (auto* n = node.Get()) n->SetActive(value);
}

void SetText(const generic::Ref<platform::Label>& label, const std::string& text) {
  if (auto* l = label.Get()) l->SetText(text);
}

std::string Hex(float channel) {
  const long v = std::lround(std::clamp(channel, 0.0F, 1.0F) * 255.0F);
  return fmt::format("{:02x}", v);
}

}  // namespace

void HeroRuneView::Start() { Wire(); }

// Called from both Start and Toggle, so the buttons work whichever comes first, and the flag keeps
// each one from being subscribed twice.
void HeroRuneView::Wire() {
  if (_wired) return;
  _wired = true;
  const generic::Ref<HeroRuneView> self(this);
  auto bind = [&](const generic::Ref<gui::ActionButton>& button, auto action) {
    // A button the template leaves out is skipped. The handler holds a Ref and checks it on each
    // press before touching the view.
    if (auto* b = button.Get())
      b->Subscribe(generic::Handler<>::Closure([self, action] {
        if (auto* view = self.Get()) action(*view);
      }));
  };
  bind(_closeButton, [](HeroRuneView& v) { v.CloseClicked.Dispatch(); });
  bind(_addRuneButton, [](HeroRuneView& v) { v.AddClicked.Dispatch(); });
  bind(_ejectButton, [](HeroRuneView& v) { v.EjectClicked.Dispatch(EjectRuneMode::Free); });
  bind(_ejectPaidButton, [](HeroRuneView& v) { v.EjectClicked.Dispatch(EjectRuneMode::Paid); });
  bind(_ejectDubButton, [](HeroRuneView& v) { v.EjectClicked.Dispatch(EjectRuneMode::Dublicate); });
}

void HeroRuneView::Toggle(bool value) {
  Wire();
  // The first show switches every group on, connects the list and sets the top edge. Only the top
  // offset's y changes: 0 in landscape, kPortraitTopOffset in portrait. _initialized also tells
  // FitToContent that the panel has been opened.
  if (value && !_initialized) {
    _initialized = true;
    SetActive(_insertElements, true);
    SetActive(_removeElements, true);
    SetActive(_removeDublicateElements, true);
    if (auto* grid = _grid.Get()) grid->SetSource(this);
    if (auto* rect = OwnerNode().GetComponent<platform::RectTransform>()) {
      const glm::vec2 max = rect->OffsetMax();
      rect->SetOffsets(rect->OffsetMin(), {max.x, engine::OR::Landscape() ? 0.0F : kPortraitTopOffset});
    }
  }
  OwnerNode().SetActive(value);
}

void HeroRuneView::ShowAddRune() {
  // Toggle must come before the groups are chosen, because its first run activates all of them and
  // would undo the choice.
  Toggle(true);
  SetActive(_removeElements, false);
  SetActive(_removeDublicateElements, false);
  SetActive(_insertElements, true);
  _addMode = true;
  RefreshTitles();
}

void HeroRuneView::ShowViewRune(bool isDublicate) {
  Toggle(true);
  SetActive(_removeElements, !isDublicate);
  SetActive(_removeDublicateElements, isDublicate);
  SetActive(_insertElements, false);
  _addMode = false;
  RefreshTitles();
}

// Both the mode and the ability count feed the texts, and they change in separate calls, so each
// of those calls ends here. In add mode, two abilities select the MABILITY caption, while one or
// none selects the ABILITY caption.
void HeroRuneView::RefreshTitles() {
  const bool several = _shownAbilities > 1;
  // An untranslated key shows as itself.
  const std::string_view title = _addMode ? "HERO_EXPANDED_RUNE_ADD_TITLE" : "HERO_EXPANDED_RUNE_VIEW_TITLE";
  const std::string_view caption =
      _addMode ? (several ? "HERO_EXPANDED_RUNE_ADD_MABILITY" : "HERO_EXPANDED_RUNE_ADD_ABILITY")
               : (several ? "HERO_EXPANDED_RUNE_HAS_MABILITY" : "HERO_EXPANDED_RUNE_HAS_ABILITY");
  SetText(_titleText, texts::Get(title, title));
  SetText(_addAbilityText, texts::Get(caption, caption));
}

void HeroRuneView::UpdateAbilities(std::int32_t runeId,
                                   const std::vector<model::BattlerHeroAbilityInfo>& infos) {
  const std::size_t n = infos.size();
  if (_abilityItem) {
    platform::Node* root = _abilitiesRoot.Get() ? _abilitiesRoot.Get() : &OwnerNode();
    // Rows are added up to the largest count seen and then reused. After three abilities, a rune
    // with one keeps three rows and hides two.
    while (_items.size() < n)
      _items.emplace_back(_abilityItem.Instantiate(root).GetComponent<ui::BattlerAbilityUIItem>());
  }
  for (std::size_t i = 0; i < _items.size(); ++i) {
    auto* row = _items[i].Get();
    if (row == nullptr) continue;
    row->OwnerNode().SetActive(i < n);
    if (i >= n) continue;
    row->SetData(&infos[i], i == 0);
    // The empty line of no rune chosen shows neither an icon nor a chance: it has neither.
    const bool empty = infos[i].Icon.empty() && infos[i].Descr.empty();
    if (auto* icon = row->_icon.Get()) icon->OwnerNode().SetActive(!empty);
    if (auto* chance = row->_chance.Get()) chance->OwnerNode().SetActive(!empty);
  }
  // Stored before RefreshTitles runs below, which reads it to choose between the captions for one
  // and for several abilities.
  _shownAbilities = n;
  // Refreshing the same rune keeps the scroll position; only a different id returns to the start.
  // _runeId begins at -1, so a first call with -1 skips this block.
  if (runeId != _runeId) {
    _runeId = runeId;
    if (auto* scroller = _abilitesScroller.Get()) {
      scroller->StopMovement();
      scroller->SetHorizontalNormalizedPosition(0);
      auto physics = scroller->Physics();
      // With fewer than two lines there is no other page to scroll to, so the elastic pull is
      // turned off.
      physics.movement = n < 2 ? platform::ScrollMovement::Clamped : platform::ScrollMovement::Elastic;
      scroller->SetPhysics(physics);
    }
  }
  RefreshTitles();
}

void HeroRuneView::FollowLayout() {
  FitAbilities();
  FitToContent();
}

void HeroRuneView::FitAbilities() {
  // The abilities scroll one a page: each line takes the width of the scroller's view, so that its chance
  // at the right edge stands inside it.
  auto* grid = _abilitiesRoot ? _abilitiesRoot->GetComponent<platform::GridLayout>() : nullptr;
  auto* view = grid != nullptr && _abilitiesRoot->Parent() != nullptr
                   ? platform::RectTransform::Find(*_abilitiesRoot->Parent())
                   : nullptr;
  // Waits until layout has given the view a width. The negated comparison also turns away a NaN.
  if (view == nullptr || !(view->Size().x > 0)) return;
  const glm::vec2 cell = grid->CellSize();
  // The half-unit tolerance keeps tiny rounding differences from setting the cell size again on
  // every frame. The height is left as it was.
  if (std::abs(cell.x - view->Size().x) > 0.5F) grid->SetCellSize({view->Size().x, cell.y});
}

void HeroRuneView::FitToContent() {
  // The panel is as tall as what it shows: its bottom edge rises to stand under the runes to insert, or
  // under the ways out of a socketed rune, and falls again as far as its whole height when there is more.
  auto* panel = platform::RectTransform::Find(OwnerNode());
  // Nothing is measured until the panel has been opened once and layout has given it a height.
  if (!_initialized || panel == nullptr || !(panel->Size().y > 0)) return;
  // Recorded once, before the first raise below. After the bottom edge has moved, OffsetMin no
  // longer describes the whole height, and every later raise is measured from this value.
  if (!_fullOffsetMin) _fullOffsetMin = panel->OffsetMin();
  const float raised = ui::FrameRaise(*panel, *_fullOffsetMin);
  float spare = 0;
  auto* list = _grid.Get();
  if (_addMode) {
    // Content shorter than one cell counts as kCellSize. A view of 500 with content of 248 leaves
    // 252 to spare, and with an empty list it leaves 500 - 124 = 376.
    if (list == nullptr) return;
    // At least one line of runes stands, or the room for it.
    spare = list->ViewLength() - std::max(list->ContentLength(), kCellSize);
  } else {
    // Finds the lowest corner among the active children of the active removal groups, converted to
    // the panel's own space. The groups' own rectangles are not measured, only those of their
    // direct children.
    float lowest = std::numeric_limits<float>::max();
    for (const auto* roots : {&_removeElements, &_removeDublicateElements})
      for (const auto& root : *roots) {
        const platform::Node* node = root.Get();
        if (node == nullptr || !node->ActiveSelf()) continue;
        for (std::size_t i = 0; i < node->ChildCount(); ++i) {
          const platform::Node& child = node->Child(i);
          const auto* rect = child.ActiveSelf() ? platform::RectTransform::Find(child) : nullptr;
          if (rect == nullptr) continue;
          for (const auto& corner : rect->WorldCorners())
            lowest = std::min(lowest, panel->WorldToLocal(glm::vec2(corner.x, corner.y)).y);
        }
      }
    // No visible child was found, so there is nothing to fit to and the panel keeps its height.
    if (lowest == std::numeric_limits<float>::max()) return;
    // Both heights are in the panel's local space. A lowest corner at -180 over a bottom edge at
    // -300 leaves 120, or 100 once the margin of 20 is taken off.
    spare = lowest - panel->LocalRect().y - kBottomMargin;
  }
  // The spare length is measured at the current height, so the raise already applied has to be
  // added back. A raise of 100 with 30 to spare asks for 130; if the content grows and spare
  // becomes -40, it asks for 60. Without the sum the edge would jump between positions from frame
  // to frame. A false result skips the shade and the list reload.
  if (!ui::RaiseFrameBottom(*panel, *_fullOffsetMin, raised + spare)) return;
  // Read back from the panel, so that the shade follows the edge where it actually stands.
  const float raise = ui::FrameRaise(*panel, *_fullOffsetMin);
  if (auto* shade = _shade.Get()) {
    // It hangs from the panel's bottom edge down to where that edge stood, and takes the taps there.
    if (auto* rect = platform::RectTransform::Find(*shade)) {
      // With both anchors on the bottom edge, the offsets are measured from it: a raise of 130
      // gives a strip 130 tall and as wide as the panel.
      rect->SetAnchors(glm::vec2(0, 0), glm::vec2(1, 0));
      rect->SetOffsets(glm::vec2(0, -raise), glm::vec2(0, 0));
    }
    shade->SetActive(raise > 0);
  }
  if (_addMode && list != nullptr) list->ReloadData(true);
}

std::string HeroRuneView::FormatChance(float chance) {
  // Round half to even, as the percent is shown whole.
  const double percent = std::nearbyint(static_cast<double>(chance) * 100.0);
  return fmt::format("{}%", static_cast<long long>(percent));
}

void HeroRuneView::UpdateRunes(const std::string& title, float chance, std::int32_t cost, bool same) {
  // An empty title means that no rune is selected: dashes replace the name, chance and price, and
  // the add button stops responding.
  const bool has = !title.empty();
  const auto& c = _startTitleColor;
  // The colour tag wraps only the label, so the rune's title after it keeps whatever colour it
  // brings. The default white gives ffffffff.
  SetText(_runeTitleText,
          fmt::format("<color=#{}{}{}{}>{}</color> {}", Hex(c.r), Hex(c.g), Hex(c.b), Hex(c.a),
                      texts::Get("HERO_EXPANDED_RUNE_SELECTED", "Rune:"), has ? title : " - "));
  SetText(_ejectText, has ? FormatChance(chance) : " - ");
  SetText(_ejectPaidText, has ? texts::WithTags(fmt::format("{}@bottle@", cost)) : " - ");
  if (auto* add = _addRuneButton.Get()) {
    // The add button and the duplicate block take turns: exactly one of them is switched on,
    // depending on same.
    add->OwnerNode().SetActive(!same);
    add->SetInteractable(has);
  }
  if (auto* dub = _dublicateRoot.Get()) dub->SetActive(same);
}

void HeroRuneView::SetListDatas(std::vector<std::shared_ptr<const model::LootUIItemData>> list) {
  // Replaced before the reload, because the list asks NumberOfCells and CellAt for their answers
  // from _data.
  _data = std::move(list);
  if (auto* grid = _grid.Get()) {
    // Covers a list that arrives before the first Toggle(true) has connected the source.
    if (grid->Source() != this) grid->SetSource(this);
    grid->ReloadData(true);
  }
}

int HeroRuneView::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_data.size()); }

float HeroRuneView::CellSize(platform::RecyclingList&, int) { return kCellSize; }

platform::RecyclingCell& HeroRuneView::CellAt(platform::RecyclingList& list, int index) {
  // The cast is unchecked, so _cellTemplate has to produce CraftLootUIItem cells.
  auto& cell = static_cast<loot::CraftLootUIItem&>(list.TakeCell(_cellTemplate));
  std::shared_ptr<const model::LootUIItemData> data;
  // An index outside the list leaves data null, which gives a desaturated, locked cell.
  if (index >= 0 && index < static_cast<int>(_data.size())) data = _data[static_cast<std::size_t>(index)];
  // Read before data is moved into the cell below; afterwards the pointer is empty and every rune
  // would look disabled.
  const bool enabled = data && data->Enabled;
  const generic::Ref<HeroRuneView> self(this);
  cell.SetData(std::move(data), [self](std::int32_t id, config::LootType) {
    if (auto* view = self.Get()) view->ItemClicked.Dispatch(id);
  });
  cell.SetDesaturated(!enabled);
  cell.SetLocker(!enabled);
  return cell;
}

void HeroRuneView::Describe(platform::Fields<HeroRuneView>& f) {
  f.Optional("_insertElements", &HeroRuneView::_insertElements)
      .Optional("_addAbilityText", &HeroRuneView::_addAbilityText)
      .Optional("_addRuneButton", &HeroRuneView::_addRuneButton)
      .Optional("_dublicateRoot", &HeroRuneView::_dublicateRoot)
      .Optional("_grid", &HeroRuneView::_grid)
      .Required("_cellTemplate", &HeroRuneView::_cellTemplate)
      .Optional("_shade", &HeroRuneView::_shade)
      .Optional("_removeElements", &HeroRuneView::_removeElements)
      .Optional("_removeDublicateElements", &HeroRuneView::_removeDublicateElements)
      .Optional("_ejectText", &HeroRuneView::_ejectText)
      .Optional("_ejectPaidText", &HeroRuneView::_ejectPaidText)
      .Optional("_ejectButton", &HeroRuneView::_ejectButton)
      .Optional("_ejectPaidButton", &HeroRuneView::_ejectPaidButton)
      .Optional("_ejectDubButton", &HeroRuneView::_ejectDubButton)
      .Optional("_titleText", &HeroRuneView::_titleText)
      .Optional("_startTitleColor", &HeroRuneView::_startTitleColor)
      .Optional("_runeTitleText", &HeroRuneView::_runeTitleText)
      .Optional("_closeButton", &HeroRuneView::_closeButton)
      .Optional("_abilitiesRoot", &HeroRuneView::_abilitiesRoot)
      .Required("_abilityItem", &HeroRuneView::_abilityItem)
      .Optional("_abilitesScroller", &HeroRuneView::_abilitesScroller);
}

}  // namespace orvik::features::heroes
