/*
 * Draws the arena's chests from what callers push in and turns button presses into events, leaving
 * the decision to the listener. A slot and the popup keep the ChestInfo they are given and ask it
 * for state and time left on every Update, so a countdown can turn into a ready chest without a
 * new push. The special chest has no Update: SetData gives it the number of victories and must
 * come first, then UpdateSpecialChest places the bar, glow and button for the values passed.
 * Template parts are bound as optional, so a missing one is skipped.
 */
#include "features/arena/screen/clan_arena_chests.h"

#include <fmt/format.h>
#include <algorithm>

#include "config/arena/arena_entries.h"
#include "config/pvp/pvp_item_entries.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"

namespace orvik::features::arena {

using model::ChestState;

namespace {

std::string Localized(std::string_view key) { return localization::Localization::Shared().GetOrKey(key); }

void SetSprite(const generic::Ref<gui::ImageBind>& image, const std::string& name) {
  if (auto* bind = image.Get()) bind->SetSpriteName(name);
}

// A price of 12 gives whatever the bottle tag is replaced with, a space and "12".
std::string BottlePrice(std::int32_t price) {
  return fmt::format("{} {}", localization::TagLocalization::ReplaceTags("@bottle@"), price);
}

std::string LabelText(const generic::Ref<platform::Label>& label) {
  const auto* text = label.Get();
  return text != nullptr ? std::string(text->Text()) : std::string();
}

// A node under a switched-off parent counts as hidden even if it is on itself, and so does a
// missing one.
bool Shown(const generic::Ref<platform::Node>& node) {
  const auto* n = node.Get();
  return n != nullptr && n->ActiveInHierarchy();
}

}  // namespace

// --- a slot

void ClanArenaChest::Awake() { platform::WireClick(_button, true, this, &ClanArenaChest::Clicked); }

// Redraws the whole slot, so the same component can go from a chest to empty and back. The two
// flags describe the row, not this chest: the selection mark appears when no chest is open or
// counting down.
void ClanArenaChest::UpdateChest(const std::optional<model::ChestInfo>& chest, bool anyOpened,
                                 bool anyOpening) {
  // Kept because Update reads the running time from it between calls.
  _chest = chest;
  const bool has = chest.has_value();
  if (has) SetSprite(_icon, chest->IconID);
  platform::SetActive(_icon, has);
  platform::SetActive(_glow, has);
  platform::SetActive(_emptySlot, !has);
  // The timer row serves both the countdown and the ready text; an idle chest has neither.
  platform::SetActive(_timerRoot, has && chest->State() != ChestState::Idle);
  platform::SetActive(_selection, has && !anyOpened && !anyOpening);
  // An empty slot cannot be pressed.
  if (auto* button = _button.Get()) button->SetInteractable(has);
  ShowTimer();
}

// An idle chest keeps the label's old text, which goes unseen because UpdateChest has hidden the
// timer row.
void ClanArenaChest::ShowTimer() {
  if (!_chest) return;
  switch (_chest->State()) {
    case ChestState::IsOpening:
      platform::SetText(_timer, gui::timer_extensions::FormatTimer(_chest->Timer(), false, false));
      break;
    case ChestState::Open:
      platform::SetText(_timer, Localized(ReadyKey));
      break;
    default:
      break;
  }
}

// When the time runs out, the countdown gives way to the ready text in that frame, without another
// UpdateChest.
void ClanArenaChest::Update(const platform::FrameTime&) {
  if (_chest && _chest->State() != ChestState::Idle) {
    platform::SetActive(_timerRoot, true);
    ShowTimer();
  }
}

// The label can still hold the text of an earlier chest, so a hidden timer reads as empty.
std::string ClanArenaChest::TimerText() const {
  return Shown(_timerRoot) ? LabelText(_timer) : std::string();
}

bool ClanArenaChest::SelectionShown() const { return Shown(_selection); }

// The names tie the fields to the template's parts and must match it. A part that is absent leaves
// its reference empty, which the methods above allow for.
void ClanArenaChest::Describe(platform::Fields<ClanArenaChest>& f) {
  using C = ClanArenaChest;
  f.Optional("_button", &C::_button)
      .Optional("_icon", &C::_icon)
      .Optional("_glow", &C::_glow)
      .Optional("_emptySlot", &C::_emptySlot)
      .Optional("_selection", &C::_selection)
      .Optional("_timerRoot", &C::_timerRoot)
      .Optional("_timer", &C::_timer)
      .Optional("_index", &C::_index);
}

// --- the special chest

void ClanArenaSpecialChest::Awake() {
  platform::WireClick(_button, true, this, &ClanArenaSpecialChest::Clicked);
}

void ClanArenaSpecialChest::SetData(std::int32_t wins, const config::ArenaChestEntry* specialChest) {
  // A negative count becomes 0, which keeps the bounds of the clamp in UpdateSpecialChest in
  // order.
  _wins = std::max(wins, 0);
  // A league without a special chest of the arena's chests shows none.
  OwnerNode().SetActive(specialChest != nullptr);
  if (specialChest == nullptr) return;
  SetSprite(_icon, specialChest->IconID);
  platform::SetText(_name, Localized(specialChest->NameID));
  // At least 1, so that a chest needing no victories still gives the bars a range with some
  // length.
  const float range = static_cast<float>(std::max(_wins, 1));
  if (auto* bar = _backgroundBar.Get()) {
    // The background bar stands full; the progress bar gets the same range here and its value from
    // UpdateSpecialChest.
    bar->SetRange(0, range);
    bar->SetValue(range, false);
  }
  if (auto* bar = _progressBar.Get()) bar->SetRange(0, range);
}

// Progress may be a fraction while the bar is filling. The opening state runs from 0, with the
// button off to the side, to 1, with the button in place.
void ClanArenaSpecialChest::UpdateSpecialChest(float progress, bool isButtonEnabled, float openingState) {
  if (auto* bar = _progressBar.Get()) bar->SetValue(progress, false);
  // Clamped first, then rounded to the nearest whole victory. With 5 wins, a progress of 2.6
  // becomes 3.1 and is cut to 3, giving "3 / 5"; a progress of 5 becomes 5.5 and still shows 5.
  const auto shown = static_cast<std::int32_t>(std::clamp(progress, 0.0F, static_cast<float>(_wins)) + 0.5F);
  platform::SetText(_progressText, fmt::format("{} / {}", shown, _wins));
  if (auto* button = _button.Get()) button->SetInteractable(isButtonEnabled);
  const float o = openingState;
  if (auto* glow = _glow.Get()) glow->SetLocalScale({o, o, 1});
  if (auto* back = _glowBackground.Get()) {
    platform::Color color = back->GetColor();
    color.a = o;
    back->SetColor(color);
  }
  if (auto* root = _buttonRoot.Get()) {
    if (auto* rect = root->GetComponent<platform::RectTransform>()) {
      // The height is read from the layout once, on the first call, and reused; only the sideways
      // position is animated.
      if (!_buttonY) _buttonY = rect->AnchoredPosition().y;
      // The button moves fast at first and slows as it arrives. An opening state of 0 leaves it
      // 230 to the right, 0.5 gives an eased 0.75 and so 57.5, and 1 puts it at 0.
      const float eased = std::clamp(1 - (1 - o) * (1 - o), 0.0F, 1.0F);
      rect->SetAnchoredPosition({ButtonOffset * (1 - eased), *_buttonY});
    }
  }
  // The progress display fades out at the rate the button comes in, so at 0.5 it is half visible.
  if (auto* group = _progressGroup.Get()) group->SetAlpha(1 - o);
}

bool ClanArenaSpecialChest::ButtonEnabled() const {
  const auto* button = _button.Get();
  return button != nullptr && button->Interactable();
}

// Without a button root or its rectangle this returns 0, the same value as a button fully slid in.
float ClanArenaSpecialChest::ButtonX() const {
  const auto* root = _buttonRoot.Get();
  const auto* rect = root != nullptr ? root->GetComponent<platform::RectTransform>() : nullptr;
  return rect != nullptr ? rect->AnchoredPosition().x : 0;
}

std::string ClanArenaSpecialChest::ProgressText() const { return LabelText(_progressText); }

void ClanArenaSpecialChest::Describe(platform::Fields<ClanArenaSpecialChest>& f) {
  using S = ClanArenaSpecialChest;
  f.Optional("_icon", &S::_icon)
      .Optional("_name", &S::_name)
      .Optional("_progressText", &S::_progressText)
      .Optional("_backgroundBar", &S::_backgroundBar)
      .Optional("_progressBar", &S::_progressBar)
      .Optional("_button", &S::_button)
      .Optional("_buttonRoot", &S::_buttonRoot)
      .Optional("_glow", &S::_glow)
      .Optional("_glowBackground", &S::_glowBackground)
      .Optional("_progressGroup", &S::_progressGroup);
}

// --- the chest popup

void ClanArenaChestPopup::Awake() {
  platform::WireClick(_button, true, this, &ClanArenaChestPopup::Chest);
  platform::WireClick(_cancelButton, true, this, &ClanArenaChestPopup::Cancel);
  // A press on the backdrop counts as a cancel.
  platform::WireClick(_fadeBack, true, this, &ClanArenaChestPopup::Cancel);
}

// The popup's info face. It shares its parts with the prize face, so everything ShowChestPrize may
// have switched on or off is set again here.
void ClanArenaChestPopup::ShowChestInfo(const config::ArenaChestEntry& chestEntry, model::ChestInfo chestInfo,
                                        bool anyOpening) {
  platform::SetText(_title, Localized(chestEntry.NameID));
  platform::SetText(_description, Localized(chestEntry.DescriptionID));
  SetSprite(_icon, chestEntry.IconID);
  platform::SetActive(_cancelRoot, true);
  platform::SetActive(_description, true);
  platform::SetActive(_currencyPrize, false);
  platform::SetActive(_expendablePrize, false);
  platform::SetActive(_separator, false);
  // Both values have to be stored before Refresh, which picks the button from them. The flag stays
  // as given until the next call, while the chest's own state is read anew on every frame.
  _info = std::move(chestInfo);
  _anyOpening = anyOpening;
  platform::SetActive(_root, true);
  Refresh();
}

void ClanArenaChestPopup::ShowChestPrize(const std::string& currencyIcon, const std::string& currencyName,
                                         const generic::Quad& count,
                                         const config::PVPExpendableEntry* expendableEntry,
                                         const std::string& chestIcon) {
  // With no chest info held, Update leaves the popup alone; otherwise Refresh would write the
  // chest's button and time over the prize.
  _info.reset();
  platform::SetText(_title, Localized(PrizeTitleKey));
  SetSprite(_icon, chestIcon);
  platform::SetActive(_description, false);
  platform::SetActive(_timeRow, false);
  platform::SetActive(_cancelRoot, false);
  // The expendable entry decides the face: when there is one, the currency icon and name passed in
  // are not used.
  if (expendableEntry != nullptr) {
    SetSprite(_expendableIcon, expendableEntry->IconID);
    platform::SetText(_expendableName, Localized(expendableEntry->NameID));
    platform::SetText(_expendableDescription, Localized(expendableEntry->DescriptionID));
    platform::SetText(_expendableCount,
                      "x " + gui::count_extensions::LootCountString(count, config::LootType::Expendable));
  } else {
    SetSprite(_currencyIcon, currencyIcon);
    platform::SetText(_currencyName, currencyName);
    platform::SetText(_currencyCount, gui::count_extensions::LootCountString(count, config::LootType::None));
  }
  // The two prize groups exclude each other, so one left from an earlier prize is switched off.
  platform::SetActive(_expendablePrize, expendableEntry != nullptr);
  platform::SetActive(_currencyPrize, expendableEntry == nullptr);
  platform::SetActive(_separator, true);
  platform::SetActive(_root, true);
  // This is the chest button under another caption, so pressing it still raises OnChest. The
  // mediator has no chest selected by then and closes the popup.
  SetButton(true, Localized("OK"));
}

void ClanArenaChestPopup::Hide() {
  _info.reset();
  platform::SetActive(_root, false);
}

bool ClanArenaChestPopup::IsChestRootVisible() const { return Shown(_root); }

void ClanArenaChestPopup::Update(const platform::FrameTime&) {
  // While the popup is closed or showing a prize there is nothing that changes with time.
  if (_info && IsChestRootVisible()) Refresh();
}

// The button follows the chest's state frame by frame: a chest whose time runs out while the popup
// is open turns green at once, and the crack price falls with the time left.
void ClanArenaChestPopup::Refresh() {
  if (!_info) return;
  // Read once, so that the time row and the button agree even if the chest becomes ready during
  // this call.
  const ChestState state = _info->State();
  platform::SetActive(_timeRow, state == ChestState::IsOpening);
  switch (state) {
    case ChestState::Open:
      SetButton(true, Localized(ClanArenaChest::ReadyKey));
      break;
    case ChestState::IsOpening:
      SetButton(false, BottlePrice(_info->Price()));
      platform::SetText(_timeText, gui::timer_extensions::FormatTimer(_info->Timer(), false, false));
      break;
    // Only one chest may count down, so while another does, an idle chest is offered for bottles
    // at the price of its own time; otherwise its countdown can be started for free.
    case ChestState::Idle:
      if (_anyOpening)
        SetButton(false, BottlePrice(_info->Price()));
      else
        SetButton(true, Localized(OpenKey));
      break;
    default:
      break;
  }
}

// Green marks a press that costs nothing, magenta one that costs bottles. The choice is stored so
// that ButtonGreen can answer without looking at the faces.
void ClanArenaChestPopup::SetButton(bool green, std::string text) {
  _green = green;
  platform::SetActive(_greenFace, green);
  platform::SetActive(_magentaFace, !green);
  platform::SetCaption(_button, std::move(text));
}

std::string ClanArenaChestPopup::ButtonText() const {
  const auto* button = _button.Get();
  if (button == nullptr) return {};
  // Inactive labels are searched too, so the caption can be read while the popup is hidden.
  const auto* label =
      button->OwnerNode().GetComponentInChildren<platform::Label>(platform::Search::IncludeInactive);
  return label != nullptr ? std::string(label->Text()) : std::string();
}

bool ClanArenaChestPopup::TimeRowShown() const { return Shown(_timeRow); }

std::string ClanArenaChestPopup::TitleText() const { return LabelText(_title); }

// The visible group picks the label. When the currency group is hidden, the item's label is
// returned even if the popup itself is closed, with whatever text it last had.
std::string ClanArenaChestPopup::PrizeNameText() const {
  if (Shown(_currencyPrize)) return LabelText(_currencyName);
  return LabelText(_expendableName);
}

// As with the slot, these names must match the template's, and a part that is absent is passed
// over.
void ClanArenaChestPopup::Describe(platform::Fields<ClanArenaChestPopup>& f) {
  using P = ClanArenaChestPopup;
  f.Optional("_root", &P::_root)
      .Optional("_cancelRoot", &P::_cancelRoot)
      .Optional("_timeRow", &P::_timeRow)
      .Optional("_currencyPrize", &P::_currencyPrize)
      .Optional("_expendablePrize", &P::_expendablePrize)
      .Optional("_separator", &P::_separator)
      .Optional("_button", &P::_button)
      .Optional("_cancelButton", &P::_cancelButton)
      .Optional("_fadeBack", &P::_fadeBack)
      .Optional("_greenFace", &P::_greenFace)
      .Optional("_magentaFace", &P::_magentaFace)
      .Optional("_title", &P::_title)
      .Optional("_description", &P::_description)
      .Optional("_timeText", &P::_timeText)
      .Optional("_currencyCount", &P::_currencyCount)
      .Optional("_currencyName", &P::_currencyName)
      .Optional("_expendableName", &P::_expendableName)
      .Optional("_expendableDescription", &P::_expendableDescription)
      .Optional("_expendableCount", &P::_expendableCount)
      .Optional("_icon", &P::_icon)
      .Optional("_currencyIcon", &P::_currencyIcon)
      .Optional("_expendableIcon", &P::_expendableIcon);
}

}  // namespace orvik::features::arena
