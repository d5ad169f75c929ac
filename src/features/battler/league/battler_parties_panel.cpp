/*
 * Runs the deck screen's panel: it creates the party rows, hands them their data, passes button
 * presses on as events and stretches the rows to fill the list's frame. InitParties has to create
 * the rows before UpdateParties can fill them, and a row's edit click is passed on with the row's
 * index. Planned works out the filling from the rows that are active and hold data, FillTheFrame
 * applies it, and Misplaced compares it again. All three rest on the authored gap and padding,
 * read once before the first change. The shield's item shows one of three states, chosen from two
 * remaining times.
 */
#include "features/battler/league/battler_parties_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>

#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::battler {

using platform::SetActive;
using platform::SetText;

namespace {

std::string Timer(double seconds) {
  const auto& texts = localization::Localization::Shared();
  return ui::UIHelper::FormatTimer(seconds, 2, [&texts](std::string_view key) { return texts.Get(key); });
}

// A button that is not there is skipped, so the optional buttons need no check where they are
// wired.
void Wire(const generic::Ref<gui::ActionButton>& button, generic::Handler<> action) {
  if (auto* found = button.Get()) found->Subscribe(action);
}

}  // namespace

void BattlerDefenseItem::Awake() {
  Wire(_defenseButton, generic::Handler<>::Closure(this, [this] { Clicked.Dispatch(); }));
}

void BattlerDefenseItem::Toggle(bool shown) { SetActive(_root, shown); }

// Picks exactly one of three states, the running shield ahead of the wait: times of 100 and 500
// show the countdown of 100, 0 and 500 show the wait of 500, and 0 and -3 show the offer. The
// button can be pressed only in the offer state.
void BattlerDefenseItem::Setup(float defenseTime, float defenseWaitTime) {
  const bool active = defenseTime > 0;
  const bool waiting = defenseWaitTime > 0 && !active;
  const bool idle = !active && !waiting;
  SetActive(_inactiveRoot, idle);
  SetActive(_activeRoot, active);
  SetActive(_waitRoot, waiting);
  if (auto* button = _defenseButton.Get()) {
    button->SetInteractable(idle);
    button->SetColor(active    ? _partyDefenseActiveColor
                     : waiting ? _partyDefenseDisabledColor
                               : _partyDefenseInactiveColor,
                     false);
  }
  if (active) SetText(_activeText, Timer(defenseTime));
  if (waiting) SetText(_waitText, Timer(defenseWaitTime));
  // The offer shows the full length of a shield, not a time that is left.
  if (idle) SetText(_inactiveText, Timer(ShieldSeconds));
}

void BattlerDefenseItem::Describe(platform::Fields<BattlerDefenseItem>& f) {
  using D = BattlerDefenseItem;
  f.Required("_root", &D::_root)
      .Optional("_inactiveRoot", &D::_inactiveRoot)
      .Optional("_activeRoot", &D::_activeRoot)
      .Optional("_waitRoot", &D::_waitRoot)
      .Optional("_inactiveText", &D::_inactiveText)
      .Optional("_activeText", &D::_activeText)
      .Optional("_waitText", &D::_waitText)
      .Optional("_defenseButton", &D::_defenseButton)
      .Optional("_partyDefenseInactiveColor", &D::_partyDefenseInactiveColor)
      .Optional("_partyDefenseActiveColor", &D::_partyDefenseActiveColor)
      .Optional("_partyDefenseDisabledColor", &D::_partyDefenseDisabledColor);
}

void BattlerPartiesPanel::Awake() {
  Wire(_partiesBackButton, generic::Handler<>::Closure(this, [this] { ClosePartiesClicked.Dispatch(); }));
  Wire(_partiesSaveButton, generic::Handler<>::Closure(this, [this] { SavePartiesClicked.Dispatch(); }));
  // The tab's mark is switched before the event goes out, so a listener finds the panel on the new
  // side already. Calling SetPartyTab from code moves the marks without raising the event.
  Wire(_partyAttackTab, generic::Handler<>::Closure(this, [this] {
         SetPartyTab(true);
         PartyAttackTabClicked.Dispatch();
       }));
  Wire(_partyDefenseTab, generic::Handler<>::Closure(this, [this] {
         SetPartyTab(false);
         PartyDefenseTabClicked.Dispatch();
       }));
  Wire(_partyCopyDefenseToAttackButton,
       generic::Handler<>::Closure(this, [this] { PartyCopyDefenseOrAttackClicked.Dispatch(true); }));
  Wire(_partyCopyAttackToDefenseButton,
       generic::Handler<>::Closure(this, [this] { PartyCopyDefenseOrAttackClicked.Dispatch(false); }));
}

void BattlerPartiesPanel::Show() { SetActive(_partyRoot, true); }
void BattlerPartiesPanel::Hide() { SetActive(_partyRoot, false); }

bool BattlerPartiesPanel::IsShown() const {
  auto* root = _partyRoot.Get();
  return root && root->ActiveSelf();
}

// Rows are only added here: with 3 rows present, a count of 5 creates rows 3 and 4, and a count of
// 2 changes nothing. Repeated calls therefore do not subscribe a row twice.
void BattlerPartiesPanel::InitParties(std::int32_t count) {
  auto* parent = _partyItemsRoot.Get();
  if (!parent) return;
  while (static_cast<std::int32_t>(_partyItems.size()) < count) {
    const auto index = static_cast<std::int32_t>(_partyItems.size());
    platform::Node& node = _partyPrefab.Instantiate(parent);
    auto* row = node.GetComponent<BattlerPartyUIItem>();
    // The entry is stored even when the prefab carries no row component: the loop ends only
    // because the vector grows, and positions have to stay equal to the indexes captured by the
    // click handlers.
    _partyItems.emplace_back(row);
    if (row)
      row->EditClicked.Subscribe(
          generic::Handler<>::Closure(this, [this, index] { EditPartyClicked.Dispatch(index); }));
  }
}

void BattlerPartiesPanel::SetPartyTab(bool isAttackParty) {
  SetActive(_partyDefenseTabOn, !isAttackParty);
  SetActive(_partyAttackTabOn, isAttackParty);
}

void BattlerPartiesPanel::TogglePartyCopyButtons(bool defenseVisible, bool attackVisible) {
  if (auto* button = _partyCopyDefenseToAttackButton.Get()) button->OwnerNode().SetActive(defenseVisible);
  if (auto* button = _partyCopyAttackToDefenseButton.Get()) button->OwnerNode().SetActive(attackVisible);
}

void BattlerPartiesPanel::UpdateParties(const std::vector<BattlerPartyUIItemData>& datas, bool applyEnabled,
                                        bool defencePartyValid, bool attackPartyValid,
                                        bool resetScrollPosition, bool showMarkers) {
  // Rows and data are paired by position up to the end of the shorter list, so a row beyond the
  // data keeps what it showed before. Each row gets its own copy, which later changes to `datas`
  // do not reach.
  for (std::size_t i = 0; i < _partyItems.size() && i < datas.size(); ++i)
    if (auto* row = _partyItems[i].Get())
      row->SetData(std::make_shared<BattlerPartyUIItemData>(datas[i]), BattlerPartyUIItem::State::Edit,
                   showMarkers);
  SetActive(_partyDefenceMarkerRoot, !defencePartyValid);
  SetActive(_partyAttackMarkerRoot, !attackPartyValid);
  if (auto* save = _partiesSaveButton.Get()) save->SetInteractable(applyEnabled);
  if (resetScrollPosition) ScrollPartiesToTop();
}

// Changes nothing itself, so that FillTheFrame and Misplaced can judge by the same numbers. It
// gives none until the authored gap has been read, the starting value of -1 meaning not read yet.
std::optional<BattlerPartiesPanel::Filling> BattlerPartiesPanel::Planned() const {
  auto* scroll = _partyScroller.Get();
  platform::Node* items = _partyItemsRoot.Get();
  auto* column = items != nullptr ? items->GetComponent<platform::ColumnLayout>() : nullptr;
  if (scroll == nullptr || column == nullptr || _authoredGap < 0) return std::nullopt;
  std::vector<BattlerPartyUIItem*> rows;
  for (const auto& item : _partyItems)
    if (auto* row = item.Get(); row != nullptr && row->OwnerNode().ActiveSelf() && row->Data())
      rows.push_back(row);
  const float height = scroll->Viewport().Size().y;
  if (rows.empty() || height <= 0) return std::nullopt;
  // What lies beside the slots does not grow with the scale, so those heights are summed. One
  // scale serves all rows, so the largest slots and the narrowest row set the limit.
  float beside = 0;
  glm::vec2 slots(0.0F);
  float width = std::numeric_limits<float>::max();
  for (BattlerPartyUIItem* row : rows) {
    beside += row->HeightBesideSlots();
    slots = glm::max(slots, row->SlotsSize());
    float inner = platform::RectTransform::Of(row->OwnerNode()).Size().x;
    if (auto* own = row->OwnerNode().GetComponent<platform::ColumnLayout>())
      inner -= own->Padding().Horizontal();
    width = std::min(width, inner);
  }
  if (slots.x <= 0 || slots.y <= 0 || width <= 0) return std::nullopt;
  const auto count = static_cast<float>(rows.size());
  // Example: a height of 1000, paddings of 20, a gap of 10 and three rows with 60 beside slots of
  // 400 by 150 leave 1000 - 40 - 20 - 180 = 760. With an inner width of 600, byWidth is 0.92 * 600
  // / 400 = 1.38 and byHeight is 760 / 450 = 1.69, so the width decides and the scale is 1.38.
  const float room = height - _authoredTop - _authoredBottom - _authoredGap * (count - 1) - beside;
  // A margin at the rows' sides, so that the slots drawn larger do not touch the rows' edges.
  const float byWidth = 0.92F * width / slots.x;
  const float byHeight = room / (count * slots.y);
  Filling out;
  out.scale = std::clamp(std::min({byWidth, byHeight, MaxSlotsScale}), 1.0F, MaxSlotsScale);
  // The spare height goes to count - 1 gaps and two paddings, hence count + 1: in the example (760
  // - 450 * 1.38) / 4 = 34.75. Rows that overflow get a share of 0.
  out.share = std::max(0.0F, room - count * slots.y * out.scale) / (count + 1);
  return out;
}

void BattlerPartiesPanel::FillTheFrame() {
  platform::Node* items = _partyItemsRoot.Get();
  auto* column = items != nullptr ? items->GetComponent<platform::ColumnLayout>() : nullptr;
  if (column == nullptr) return;
  // Read before SetPadding and SetGap below change the column. A later reading would take the
  // added share for authored, and the gaps would grow with each change.
  if (_authoredGap < 0) {
    _authoredGap = column->Gap();
    _authoredTop = column->Padding().top;
    _authoredBottom = column->Padding().bottom;
  }
  const std::optional<Filling> planned = Planned();
  if (!planned) return;
  const auto [scale, share] = *planned;
  // Tiny differences are left alone, so a settled layout is not set anew on each pass.
  if (std::abs(scale - _scale) < 0.005F && std::abs(share - _share) < 0.5F) return;
  _scale = scale;
  _share = share;
  for (const auto& item : _partyItems)
    if (auto* row = item.Get(); row != nullptr && row->OwnerNode().ActiveSelf() && row->Data())
      row->SetSlotsScale(scale);
  // Built on the authored values, not on the current ones, so that a new fill replaces the last
  // instead of adding to it. The side paddings stay as they are.
  platform::LayoutPadding pad = column->Padding();
  pad.top = _authoredTop + share;
  pad.bottom = _authoredBottom + share;
  column->SetPadding(pad);
  column->SetGap(_authoredGap + share);
}

std::string BattlerPartiesPanel::Misplaced() const {
  const std::optional<Filling> planned = Planned();
  if (!planned) return {};
  // The tolerances match those in FillTheFrame; tighter ones would report differences that it
  // leaves alone on purpose.
  if (std::abs(planned->scale - _scale) >= 0.005F || std::abs(planned->share - _share) >= 0.5F)
    return "the parties' slots are sized for an old height of their frame";
  return {};
}

void BattlerPartiesPanel::ScrollPartiesToTop() {
  if (auto* scroll = _partyScroller.Get()) scroll->SetNormalizedPosition({0, 1});
}

void BattlerPartiesPanel::Describe(platform::Fields<BattlerPartiesPanel>& f) {
  using P = BattlerPartiesPanel;
  // The row prefab has to be present, since InitParties instantiates it without a check, while the
  // optional buttons and the scroller are tested with Get() where they are used.
  f.Required("_partyRoot", &P::_partyRoot)
      .Required("_partyItemsRoot", &P::_partyItemsRoot)
      .Required("_partyPrefab", &P::_partyPrefab)
      .Optional("_defense", &P::_defense)
      .Optional("_partyScroller", &P::_partyScroller)
      .Optional("_partyDefenseTab", &P::_partyDefenseTab)
      .Optional("_partyAttackTab", &P::_partyAttackTab)
      .Optional("_partyDefenseTabOn", &P::_partyDefenseTabOn)
      .Optional("_partyAttackTabOn", &P::_partyAttackTabOn)
      .Optional("_partyDefenceMarkerRoot", &P::_partyDefenceMarkerRoot)
      .Optional("_partyAttackMarkerRoot", &P::_partyAttackMarkerRoot)
      .Optional("_partyCopyDefenseToAttackButton", &P::_partyCopyDefenseToAttackButton)
      .Optional("_partyCopyAttackToDefenseButton", &P::_partyCopyAttackToDefenseButton)
      .Optional("_partiesSaveButton", &P::_partiesSaveButton)
      .Optional("_partiesBackButton", &P::_partiesBackButton);
}

}  // namespace orvik::features::battler
