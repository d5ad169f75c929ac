/*
 * Shows one battler card's details in a dialog, with a count slider where the card is a unit,
 * buttons to apply, cancel or go back, and overlays for a bonus group or a talent. Show copies the
 * card and its limits, fills the widgets by card type and then fits the dialog, in that order
 * because the fit measures the filled widgets. FitHeight picks the scale and keeps it in _scale,
 * which the overlays read when they open. Slider changes come back through SetUnitsCount, which
 * renews the apply label and a unit's details, and button presses leave the panel as dispatched
 * events.
 */
#include "features/battler/decks/battler_add_card_panel.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "config/talents/talent_entries.h"
#include "engine/orientation/orientation.h"

#include "features/heroes/battle_card/hero_battler_info_widget.h"
#include "features/heroes/battle_card/hero_rune_list_panel.h"
#include "features/heroes/hero_texts.h"
#include "features/heroes/talents/talent_widgets.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/long_slider.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/battler/bonus_menus.h"

namespace orvik::features::battler {

namespace {

using battle_engine::CardType;

void ShowButton(const generic::Ref<gui::ActionButton>& button, bool shown) {
  if (auto* b = button.Get()) b->OwnerNode().SetActive(shown);
}

bool ButtonShown(const generic::Ref<gui::ActionButton>& button) {
  auto* b = button.Get();
  return b && b->OwnerNode().ActiveSelf();
}

}  // namespace

void BattlerAddCardPanel::Awake() {
  if (auto* slider = CountSlider())
    slider->OnValueChanged.Subscribe(this, &BattlerAddCardPanel::SetUnitsCount);
  // Back and cancel share this handler, which dispatches the event and does not hide the panel;
  // HideAddHero does that.
  const auto close = generic::Handler<>::Closure(this, [this] { AddHeroCloseClicked.Dispatch(); });
  if (auto* back = _backButton.Get()) back->Subscribe(close);
  if (auto* cancel = _cancelButton.Get()) cancel->Subscribe(close);
  if (auto* apply = _applyButton.Get())
    apply->Subscribe(generic::Handler<>::Closure(this, [this] { OnApply(); }));
  HideBonusMenu();
  CloseTalentPopup();
  if (auto* menu = _bonusMenu.Get()) menu->OnBack.Subscribe(this, &BattlerAddCardPanel::HideBonusMenu);
  if (auto* info = _info.Get()) {
    info->OnBonusGroupClick.Subscribe(this, &BattlerAddCardPanel::ShowBonusGroupInfo);
    if (auto* talents = info->Talents())
      talents->OnItemClick.Subscribe(this, &BattlerAddCardPanel::ShowTalentInfo);
  }
}

void BattlerAddCardPanel::HideBonusMenu() {
  if (auto* menu = _bonusMenu.Get()) menu->Hide();
}

void BattlerAddCardPanel::CloseTalentPopup() {
  if (auto* popup = _talentPopup.Get(); popup && popup->IsShown()) popup->Close();
}

void BattlerAddCardPanel::ShowBonusGroupInfo(std::int32_t groupId) {
  auto* menu = _bonusMenu.Get();
  if (!menu || !_data) return;
  const auto& bonuses = _data->Bonuses;
  // An unknown group leaves the menu as it was; with two entries for one group the first is used.
  const auto found = std::ranges::find(bonuses, groupId, &model::BattlerHeroBonusInfo::Group);
  if (found == bonuses.end()) return;
  menu->Setup(groupId, found->Entries, found->Title);
  menu->Show();
  ScaleBonusMenu(*menu);
}

void BattlerAddCardPanel::ScaleBonusMenu(ui::BattleBonusGroupMenu& menu) {
  // The levels' dialog is the column that holds the menu's title.
  platform::Label* title = menu._title.Get();
  if (title != nullptr && title->OwnerNode().Parent() != nullptr)
    ScaleOverTheDetails(*title->OwnerNode().Parent(), menu.OwnerNode());
}

void BattlerAddCardPanel::ScaleOverTheDetails(platform::Node& dialog, platform::Node& overlay) {
  auto* dialogRect = platform::RectTransform::Find(dialog);
  if (dialogRect == nullptr) return;
  platform::LayoutRebuilder::ForceRebuildImmediate(*dialogRect);
  // As large as the details it stands over, as far as the screen is tall enough for it at that size.
  float scale = _scale;
  // For example, _scale 1.5, an overlay 1000 tall, limits of 50 each and a dialog 750 tall give
  // 900 / 750 = 1.2. A dialog 1000 tall gives 0.9, raised to 1, so it does not shrink. The scale >
  // 1 test also keeps the clamp's bounds in order.
  if (auto* place = platform::RectTransform::Find(overlay);
      place != nullptr && scale > 1 && dialogRect->Size().y > 0)
    scale = std::clamp((place->Size().y - topLimit - bottomLimit) / dialogRect->Size().y, 1.0F, scale);
  dialog.SetLocalScale({scale, scale, 1});
}

void BattlerAddCardPanel::ShowTalentInfo(std::int32_t nodeIndex) {
  auto* popup = _talentPopup.Get();
  if (!popup || !_data || !_data->Talents || nodeIndex < 0) return;
  const auto& nodes = _data->Talents->nodes;
  if (static_cast<std::size_t>(nodeIndex) >= nodes.size() || !nodes[nodeIndex]) return;
  const config::TalentsNodeEntry& node = *nodes[nodeIndex];
  const config::TalentsTalentEntry* talent = node.Talent.get();
  popup->Show(node.Id, talent ? heroes::texts::Get(talent->NameId) : std::string(),
              talent ? talent->IconId : std::string());
  popup->Setup(nullptr, _data->Data.Valor, true, node.Valor);
  // The details only look at a learned talent: learning one belongs to the hero's own screen.
  if (auto* learn = popup->_upgradeButton.Get()) learn->OwnerNode().SetActive(false);
  if (!talent) {
    // The popup is reused from click to click, so each part is set to an empty value here.
    popup->Setup(std::vector<std::pair<battle_engine::StatType, std::int32_t>>{});
    popup->Setup(battle_engine::StatType::None, 0);
    popup->Setup(static_cast<const model::BattlerHeroAbilityInfo*>(nullptr));
    return;
  }
  popup->Setup(std::vector<std::pair<battle_engine::StatType, std::int32_t>>(talent->Bonuses.begin(),
                                                                             talent->Bonuses.end()));
  if (talent->Quasy.empty()) {
    popup->Setup(battle_engine::StatType::None, 0);
  } else {
    popup->Setup(talent->Quasy.begin()->first, talent->Quasy.begin()->second);
  }
  // Only the talent's first ability is looked up, and an unknown id leaves this null. The pointer
  // leads into _data, so it holds only until Show replaces the data.
  const model::BattlerHeroAbilityInfo* ability = nullptr;
  if (!talent->Abilities.empty()) {
    const auto& abilities = _data->Talents->abilities;
    if (const auto it = abilities.find(talent->Abilities.front()); it != abilities.end())
      ability = &it->second;
  }
  popup->Setup(ability);
  if (auto* dialog = _talentDialog.Get()) ScaleOverTheDetails(*dialog, popup->OwnerNode());
}

void BattlerAddCardPanel::OnApply() {
  // Read once before the first dispatch, so the two events that carry the count agree even if a
  // handler moves the slider.
  const std::int64_t value = SliderValue();
  AddHeroApplyShareClicked.Dispatch(_data ? _data->ShareId : std::nullopt);
  AddHeroApplyClicked.Dispatch(value);
  AddHeroIdApplyClicked.Dispatch(_data ? _data->Id : 0, value);
}

heroes::HeroRuneListPanel* BattlerAddCardPanel::RuneList() const {
  auto* info = _info.Get();
  return info ? info->Runes() : nullptr;
}

gui::LongSlider* BattlerAddCardPanel::CountSlider() const {
  auto* info = _info.Get();
  return info ? info->Slider() : nullptr;
}

bool BattlerAddCardPanel::IsVisible() const {
  auto* root = _root.Get();
  return root && root->ActiveSelf();
}

std::int64_t BattlerAddCardPanel::SliderValue() const {
  auto* slider = CountSlider();
  return slider ? slider->Value() : _sliderLimit.count;
}

void BattlerAddCardPanel::Show(const model::BattlerHeroUIInfo& data, const std::string& title,
                               const BattlerSliderLimit& limits, bool editable) {
  if (auto* root = _root.Get()) root->SetActive(true);
  if (auto* label = _title.Get()) label->SetText(title);
  // The widgets get pointers into this copy, not into the caller's argument.
  _data = data;
  _sliderLimit = limits;
  // Must come before SliderValue is read on the next line, or the details would start with the
  // count of the card shown before.
  SetSliderLimits();
  if (auto* info = _info.Get()) info->SetData(&*_data, SliderValue(), _data->Descr);
  switch (data.Type) {
    case CardType::Tower:
    case CardType::Tree:
      ShowTower(editable);
      break;
    case CardType::Gun:
      ShowSiegeGun(editable);
      break;
    case CardType::Unit:
      ShowUnits(editable);
      break;
    default:
      ShowHero(editable);
      break;
  }
  if (auto* apply = _applyButton.Get()) apply->SetInteractable(limits.interactable);
  FitHeight();
  if (auto* scroll = _scroll.Get()) scroll->SetNormalizedPosition({0, 1});
}

namespace {

// The details' rows, each its top and its foot measured down from the content's top at its own scale:
// each shown child, and within a column among them each of its shown rows, down through columns in
// columns, as the abilities are listed inside the hero's details, and through the columns of a row of
// columns, as the details laid out side by side stand.
struct DetailsRow {
  float top = 0;
  float foot = 0;
};

// Hidden children do not count. A row with no shown child gives false, so Rows measures it as one
// row.
bool ColumnsSideBySide(platform::Node& node) {
  if (node.GetComponent<platform::RowLayout>() == nullptr) return false;
  bool any = false;
  for (std::size_t j = 0; j < node.ChildCount(); ++j)
    if (node.Child(j).ActiveSelf()) {
      if (node.Child(j).GetComponent<platform::ColumnLayout>() == nullptr) return false;
      any = true;
    }
  return any;
}

std::vector<DetailsRow> Rows(platform::Node& content) {
  std::vector<DetailsRow> rows;
  const platform::RectTransform& rect = platform::RectTransform::Of(content);
  const platform::Rect box = rect.WorldBounds();
  if (box.height <= 0 || rect.Size().y <= 0) return rows;
  // World bounds include the dialog's scale, local sizes do not: content 600 tall drawn at 900
  // gives 2/3, so a row drawn 90 below the top has its top at 60.
  const float toLocal = rect.Size().y / box.height;
  const auto add = [&](platform::Node& row) {
    if (auto* at = platform::RectTransform::Find(row)) {
      const platform::Rect drawn = at->WorldBounds();
      // World y grows upwards, so subtracting from the content's top gives distances that grow
      // downwards; drawn.y is the row's lower edge.
      rows.push_back({(box.Top() - drawn.Top()) * toLocal, (box.Top() - drawn.y) * toLocal});
    }
  };
  const std::function<void(platform::Node&)> walk = [&](platform::Node& node) {
    bool listed = false;
    if (node.GetComponent<platform::ColumnLayout>() != nullptr || ColumnsSideBySide(node))
      for (std::size_t j = 0; j < node.ChildCount(); ++j)
        if (node.Child(j).ActiveSelf()) {
          walk(node.Child(j));
          listed = true;
        }
    if (!listed) add(node);
  };
  for (std::size_t i = 0; i < content.ChildCount(); ++i)
    if (content.Child(i).ActiveSelf()) walk(content.Child(i));
  return rows;
}

// The lowest foot of a row, no lower than `height`, that no other row stands across: the details end
// there, every row above it whole, in either side of details laid out side by side.
float WholeRowsHeight(const std::vector<DetailsRow>& rows, float height) {
  // Rows at 0-100, 100-200 and 200-300 in a height of 250 give 200. With 0-100 and 100-200 beside
  // 0-150 and 150-300 in a height of 220, each foot that fits is crossed by a row on the other
  // side, so the result is 0 and the caller keeps its own height.
  float whole = 0;
  for (const DetailsRow& row : rows) {
    if (row.foot > height + 0.5F || row.foot <= whole) continue;
    // The half unit keeps rows that share an edge, give or take rounding, from counting as
    // crossing each other.
    const bool cuts = std::ranges::any_of(rows, [&](const DetailsRow& other) {
      return other.top < row.foot - 0.5F && other.foot > row.foot + 0.5F;
    });
    if (!cuts) whole = row.foot;
  }
  return whole;
}

}  // namespace

bool BattlerAddCardPanel::FitWidth(platform::Node& dialog) {
  auto* place = platform::RectTransform::Find(OwnerNode());
  auto* dialogRect = platform::RectTransform::Find(dialog);
  if (place == nullptr || dialogRect == nullptr) return false;
  // Taken once, on the first fit: the dialog's width is overwritten below, so reading it again
  // could return the side-by-side width instead of the column's.
  if (_columnWidth <= 0)
    _columnWidth = engine::OR::Landscape() && wideColumnWidth > 0 ? wideColumnWidth : dialogRect->Size().x;
  // The place must be 5% wider than sideBySideWidth: a width of 1000 needs a place of 1050.
  const bool sides =
      sideBySideWidth > _columnWidth && engine::OR::Landscape() && place->Size().x >= sideBySideWidth * 1.05F;
  if (auto* info = _info.Get()) info->SetSideBySide(sides);
  const float width = sides ? sideBySideWidth : _columnWidth;
  dialogRect->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, width);
  // The buttons keep the column's width, in the middle of the wider dialog.
  platform::Node* buttons = nullptr;
  for (const auto* button : {_applyButton.Get(), _cancelButton.Get(), _backButton.Get()})
    if (button != nullptr && button->OwnerNode().Parent() != nullptr) buttons = button->OwnerNode().Parent();
  if (auto* row = buttons != nullptr ? buttons->GetComponent<platform::RowLayout>() : nullptr) {
    // The first padding is remembered and the extra is added to a copy of it, or it would grow
    // with each call.
    if (!_buttonsPad) _buttonsPad = row->Padding();
    platform::LayoutPadding pad = *_buttonsPad;
    // A dialog 1000 wide with a 600 column gives 200 on each side; without side by side it is 0,
    // which restores the first padding.
    const float extra = std::max(0.0F, width - _columnWidth) / 2;
    pad.left += extra;
    pad.right += extra;
    row->SetPadding(pad);
  }
  return sides;
}

void BattlerAddCardPanel::FitHeight() {
  auto* rect = platform::RectTransform::Find(OwnerNode());
  // Sizes read below have to reflect the widgets Show has just filled.
  if (rect) platform::LayoutRebuilder::ForceRebuildImmediate(*rect);
  auto* element = _layoutElement.Get();
  if (!element) return;
  // The dialog is laid out on the height it leaves once drawn at its scale; side by side it is drawn
  // at its own scale, as far as the place holds it with the margin that let it stand side by side.
  float scale = 1;
  if (platform::Node* dialog = element->OwnerNode().Parent()) {
    const bool sides = FitWidth(*dialog);
    auto* dialogRect = platform::RectTransform::Find(*dialog);
    // A place 1500 wide and a dialog 1000 wide give 1.5, held to wideScale if that is lower, say
    // 1.4.
    if (!sides && wideScale > 1 && engine::OR::Landscape() && rect && dialogRect && dialogRect->Size().x > 0)
      scale = std::clamp(rect->Size().x / dialogRect->Size().x, 1.0F, wideScale);
    // A place 1260 wide with sideBySideWidth 1000 gives 1260 / 1050 = 1.2. FitWidth asked for the
    // same margin, so the ratio is at least 1 before the clamp.
    if (sides && sideBySideScale > 1 && rect && sideBySideWidth > 0)
      scale = std::clamp(rect->Size().x / (sideBySideWidth * 1.05F), 1.0F, sideBySideScale);
    dialog->SetLocalScale({scale, scale, 1});
    if (rect) platform::LayoutRebuilder::ForceRebuildImmediate(*rect);
  }
  _scale = scale;
  float h = limitHeight;
  // Heights are compared in the dialog's own units. A parent 900 tall at scale 1.5 leaves 600;
  // with limits of 50 each and a limitHeight of 700, 600 is under 800 and h becomes 500.
  if (platform::Node* parent = OwnerNode().Parent())
    if (auto* parentRect = platform::RectTransform::Find(*parent);
        parentRect && parentRect->Size().y / scale < limitHeight + topLimit + bottomLimit)
      h = parentRect->Size().y / scale - bottomLimit - topLimit;
  float content = h;
  float shown = h;
  // The content lies inside the scroll's viewport, which the panel's rebuild does not reach: it is
  // measured afresh, or it would keep the height of the card shown before.
  if (auto* node = _content.Get())
    if (auto* contentRect = platform::RectTransform::Find(*node)) {
      platform::LayoutRebuilder::ForceRebuildImmediate(*contentRect);
      content = contentRect->Size().y;
      // Details taller than their place end at the foot of the last row they show whole, where the
      // place's foot cut a row through; the rows under it scroll up into the place.
      if (content > h)
        if (const float whole = WholeRowsHeight(Rows(*node), h); whole > 0) shown = whole;
    }
  // Short content shrinks the dialog: 300 of content with h at 500 gives 300. The floor of 0
  // covers a parent too low for the two limits, where h is negative.
  element->minHeight = std::max(0.0F, std::min(content, shown));
  element->preferredHeight = element->minHeight;
  element->SetDirty();
  // Applies the new height at once, before Show sets the scroll position.
  if (rect) platform::LayoutRebuilder::ForceRebuildImmediate(*rect);
}

void BattlerAddCardPanel::HideAddHero() {
  if (auto* root = _root.Get()) root->SetActive(false);
  // Closed with the panel, so that the next Show does not bring up an overlay of the card before.
  HideBonusMenu();
  CloseTalentPopup();
}

void BattlerAddCardPanel::ShowHero(bool editable) {
  SetupEditable(editable);
  if (auto* info = _info.Get())
    if (auto* slider = info->SliderRoot()) slider->SetActive(false);
  // Has to follow SetupEditable, because SetApplyKey ignores a hidden apply button.
  SetNonUnitsLabels();
  SetupRunes();
}

void BattlerAddCardPanel::ShowSiegeGun(bool editable) { ShowHero(editable); }

void BattlerAddCardPanel::ShowTower(bool editable) { ShowHero(editable); }

void BattlerAddCardPanel::ShowUnits(bool editable) {
  SetupEditable(editable);
  SetSliderLimits();
  SetUnitsSlider(editable);
  // Called directly as well as from the slider's event, so the label and details are set even when
  // the slider's value does not change.
  SetUnitsCount(SliderValue());
  SetupRunes();
}

void BattlerAddCardPanel::SetupEditable(bool editable) {
  ShowButton(_applyButton, editable);
  ShowButton(_cancelButton, editable);
  ShowButton(_backButton, !editable);
  if (!editable) _applyKey.clear();
}

void BattlerAddCardPanel::SetSliderLimits() {
  if (auto* slider = CountSlider())
    slider->Set(_sliderLimit.count, _sliderLimit.maxLimit, _sliderLimit.minLimit, _sliderLimit.firstStep);
}

void BattlerAddCardPanel::SetUnitsSlider(bool available) {
  if (auto* info = _info.Get()) info->ToggleSlider(_sliderLimit.count, _sliderLimit.minLimit, available);
}

void BattlerAddCardPanel::SetApplyKey(const char* key) {
  if (!ButtonShown(_applyButton)) return;
  _applyKey = key;
  if (auto* apply = _applyButton.Get()) apply->Localize(key);
}

void BattlerAddCardPanel::SetNonUnitsLabels() { SetApplyKey(SliderValue() < 1 ? RemoveKey : AddKey); }

void BattlerAddCardPanel::SetUnitsCount(std::int64_t count) {
  auto* slider = CountSlider();
  const std::int64_t min = slider ? slider->Min() : _sliderLimit.minLimit;
  // A count of 0 gives RemoveKey whatever the minimum. A count of 5 gives AddKey when the minimum
  // is 1 and EditKey when it is 0.
  SetApplyKey(count < 1 ? RemoveKey : (min > 0 ? AddKey : EditKey));
  if (_data && _data->Type == CardType::Unit)
    if (auto* info = _info.Get()) info->SetData(&*_data, count, _data->Descr);
}

void BattlerAddCardPanel::SetupRunes() {
  heroes::HeroRuneListPanel* runes = RuneList();
  if (!runes || !_data) return;
  const model::BattlerHeroRunesInfo& info = _data->Runes;
  // Either flag alone keeps the list on screen.
  if (!info.ShouldShow && !info.Any) {
    runes->Toggle(false);
    return;
  }
  runes->Toggle(true);
  runes->SetData(&info);
}

void BattlerAddCardPanel::Describe(platform::Fields<BattlerAddCardPanel>& f) {
  using P = BattlerAddCardPanel;
  // Only the root and the info widget are required; the other fields may be missing from the
  // template, so the code tests each reference before it uses it.
  f.Required("_root", &P::_root)
      .Required("_info", &P::_info)
      .Optional("_scroll", &P::_scroll)
      .Optional("_content", &P::_content)
      .Optional("_layoutElement", &P::_layoutElement)
      .Optional("_title", &P::_title)
      .Optional("_backButton", &P::_backButton)
      .Optional("_cancelButton", &P::_cancelButton)
      .Optional("_applyButton", &P::_applyButton)
      .Optional("_bonusMenu", &P::_bonusMenu)
      .Optional("_talentPopup", &P::_talentPopup)
      .Optional("_talentDialog", &P::_talentDialog)
      .Optional("limitHeight", &P::limitHeight)
      .Optional("bottomLimit", &P::bottomLimit)
      .Optional("topLimit", &P::topLimit)
      .Optional("wideScale", &P::wideScale)
      .Optional("wideColumnWidth", &P::wideColumnWidth)
      .Optional("sideBySideWidth", &P::sideBySideWidth)
      .Optional("sideBySideScale", &P::sideBySideScale);
}

}  // namespace orvik::features::battler
