/*
 * Draws the arena screen, its cooldown reset popup and its league table from values handed in, and
 * passes button clicks on as events. OnInitialize wires the clicks once and hides the popups;
 * after that the mediator pushes data through SetData, SetBattleTimerState and UpdateChests. The
 * cooldown's look has two separate drivers: Update fades the text group's alpha over a set time,
 * while SetBattleTimerState moves the button and stretches the texts by the animation state it is
 * given. Parts are looked up through references that may be empty, so a layout lacking one simply
 * goes without it.
 */
#include "features/arena/screen/clan_arena_ui_view.h"

#include <fmt/format.h>
#include <algorithm>

#include "config/arena/arena_entries.h"
#include "features/arena/screen/clan_arena_chests.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "model/save/player_profile_snapshot.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::features::arena {

namespace {

std::string Localized(std::string_view key) { return localization::Localization::Shared().GetOrKey(key); }

// A missing label reads as an empty string, the same as a label with no text.
std::string LabelText(const generic::Ref<platform::Label>& label) {
  const auto* text = label.Get();
  return text != nullptr ? std::string(text->Text()) : std::string();
}

// Asks for the state in the hierarchy, so a node that is itself active under an inactive parent
// counts as not shown.
bool Shown(const generic::Ref<platform::Node>& node) {
  const auto* n = node.Get();
  return n != nullptr && n->ActiveInHierarchy();
}

// Sets the whole scale, so any horizontal or depth scale given to the node before is replaced by
// 1.
void ScaleVertically(platform::Component* part, float scale) {
  if (part != nullptr) part->OwnerNode().SetLocalScale({1, scale, 1});
}

}  // namespace

// --- the cooldown reset popup

void ClanArenaInfoPopup::Awake() {
  platform::WireClick(_resetButton, true, this, &ClanArenaInfoPopup::Reset);
  platform::WireClick(_backButton, true, this, &ClanArenaInfoPopup::Hide);
  platform::WireClick(_fadeBack, true, this, &ClanArenaInfoPopup::Hide);
}

void ClanArenaInfoPopup::Show() { platform::SetActive(_root, true); }
void ClanArenaInfoPopup::Hide() { platform::SetActive(_root, false); }
// The full qualification is needed because the member named Shown hides the free function of that
// name inside the class.
bool ClanArenaInfoPopup::Shown() const { return ::orvik::features::arena::Shown(_root); }

void ClanArenaInfoPopup::SetPrice(std::int32_t resetPrice) {
  platform::SetCaption(
      _resetButton, fmt::format("{} {}", localization::TagLocalization::ReplaceTags("@bottle@"), resetPrice));
}

// Reads the caption back from the label under the button; inactive children are searched too, so
// it also works while the popup is hidden.
std::string ClanArenaInfoPopup::PriceText() const {
  const auto* button = _resetButton.Get();
  const auto* label =
      button != nullptr
          ? button->OwnerNode().GetComponentInChildren<platform::Label>(platform::Search::IncludeInactive)
          : nullptr;
  return label != nullptr ? std::string(label->Text()) : std::string();
}

void ClanArenaInfoPopup::Describe(platform::Fields<ClanArenaInfoPopup>& f) {
  using P = ClanArenaInfoPopup;
  // Ties each serialized name to its field, so a renamed field needs its string kept in step with
  // the layouts that use it.
  f.Optional("_root", &P::_root)
      .Optional("_resetButton", &P::_resetButton)
      .Optional("_backButton", &P::_backButton)
      .Optional("_fadeBack", &P::_fadeBack);
}

// --- the league table

void LeagueInfoUIItem::SetData(const config::ArenaLeagueEntry& league, bool isReached) {
  _leagueId = league.ID;
  _reached = isReached;
  if (auto* icon = _icon.Get()) icon->SetSpriteName(league.IconID);
  // The tint alone marks a league as reached or not; the texts are filled in the same way for
  // both.
  if (auto* graphic = _iconGraphic.Get()) graphic->SetColor(isReached ? ReachedColor : NotReachedColor);
  platform::SetText(_title, Localized(league.NameID));
  platform::SetText(_points,
                    generic::BigNumber::ShortenToString(static_cast<std::int64_t>(league.PointsRequired)));
  // The multiplier is a fraction shown as a percentage without trailing zeros: 0.125 gives "12.5%"
  // and 0.5 gives "50%".
  platform::SetText(_bonus, fmt::format("{:g}%", league.BonusMultiplier * 100));
}

std::string LeagueInfoUIItem::BonusText() const { return LabelText(_bonus); }

void LeagueInfoUIItem::Describe(platform::Fields<LeagueInfoUIItem>& f) {
  using I = LeagueInfoUIItem;
  f.Optional("_icon", &I::_icon)
      .Optional("_iconGraphic", &I::_iconGraphic)
      .Optional("_title", &I::_title)
      .Optional("_points", &I::_points)
      .Optional("_bonus", &I::_bonus);
}

void ClanArenaLeaguesInfoPopup::Awake() {
  platform::WireClick(_backButton, true, this, &ClanArenaLeaguesInfoPopup::Hide);
  platform::WireClick(_fadeBack, true, this, &ClanArenaLeaguesInfoPopup::Hide);
}

// Creates one row per league id, once; later calls return at the flag, so reopening the table does
// not add the rows again.
void ClanArenaLeaguesInfoPopup::Initialize(const std::vector<std::int32_t>& leagues) {
  if (_initialized) return;
  _initialized = true;
  platform::Node* list = _list.Get();
  if (list == nullptr || !_itemPrefab) return;
  std::vector<std::int32_t> ids = leagues;
  // Rows carry no id until SetData fills them, so only the number of ids matters to what is
  // created here.
  std::sort(ids.begin(), ids.end());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    platform::Node& node = _itemPrefab.Instantiate(list);
    // An instance without the row component could never be filled, so it is destroyed rather than
    // left as a blank line in the list.
    if (auto* item = node.GetComponent<LeagueInfoUIItem>())
      _items.emplace_back(item);
    else
      node.DestroyNow();
  }
}

// Pairs rows and leagues by position in the table's own order, not by id. Leagues beyond the last
// row are dropped, and a null league still uses up its row, which keeps the following ones
// aligned.
void ClanArenaLeaguesInfoPopup::SetData(const LeagueTable& leagues, std::int64_t currentPoints) {
  std::size_t i = 0;
  for (const auto& [id, league] : leagues) {
    if (i >= _items.size()) break;
    LeagueInfoUIItem* item = _items[i++].Get();
    // Having exactly the required points counts as reached: 500 points reach a league that asks
    // for 500, 499 do not.
    if (item != nullptr && league != nullptr) item->SetData(*league, currentPoints >= league->PointsRequired);
  }
}

void ClanArenaLeaguesInfoPopup::ShowLeaguesInfo(bool savePosition) {
  platform::SetActive(_root, true);
  // The position kept by the last Hide is used when asked for; otherwise the list opens at 1.0,
  // the value ScrollPosition also gives when there is no scroll.
  const float position = savePosition && _savedPosition ? *_savedPosition : 1.0F;
  SetScrollPosition(position);
  // Clearing it lets the next Hide record where the list was left this time.
  _savedPosition.reset();
}

void ClanArenaLeaguesInfoPopup::Hide() {
  // Only the first Hide after a showing records the position. If the list was left at 0.4 and Hide
  // comes again, from Remove for example, 0.4 is kept.
  if (!_savedPosition) _savedPosition = ScrollPosition();
  platform::SetActive(_root, false);
}

bool ClanArenaLeaguesInfoPopup::IsLeaguesInfoVisible() const { return Shown(_root); }

float ClanArenaLeaguesInfoPopup::ScrollPosition() const {
  const auto* scroll = _scroll.Get();
  return scroll != nullptr ? scroll->VerticalNormalizedPosition() : 1.0F;
}

void ClanArenaLeaguesInfoPopup::SetScrollPosition(float position) {
  if (auto* scroll = _scroll.Get()) scroll->SetVerticalNormalizedPosition(position);
}

void ClanArenaLeaguesInfoPopup::Describe(platform::Fields<ClanArenaLeaguesInfoPopup>& f) {
  using P = ClanArenaLeaguesInfoPopup;
  f.Optional("_root", &P::_root)
      .Optional("_list", &P::_list)
      .Optional("_scroll", &P::_scroll)
      .Optional("_backButton", &P::_backButton)
      .Optional("_fadeBack", &P::_fadeBack)
      .Optional("_itemPrefab", &P::_itemPrefab);
}

// --- the screen

void ClanArenaUIView::OnInitialize() {
  // Wiring comes first and guards itself, so initializing the view again hides the popups without
  // subscribing twice.
  Wire();
  if (auto* popup = _infoPopup.Get()) popup->Hide();
  if (auto* popup = _chestPopup.Get()) popup->Hide();
  if (auto* popup = _leaguesPopup.Get()) popup->Hide();
}

void ClanArenaUIView::Wire() {
  if (_wired) return;
  _wired = true;
  // The popup reports its reset click to the view, which lets the mediator listen to the view
  // alone.
  if (auto* popup = _infoPopup.Get()) popup->ResetClick.Subscribe(this, &ClanArenaUIView::OnPopupReset);
  platform::WireClick(_timerResetButton, true, this, &ClanArenaUIView::OnTimerResetClick);
  platform::WireClick(_leagueButton, true, this, &ClanArenaUIView::OnLeaguesClick);
  platform::WireClick(_attackButton, true, this, &ClanArenaUIView::OnAttackClick);
  for (auto& ref : _chests)
    if (auto* slot = ref.Get()) slot->OnClick.Subscribe(this, &ClanArenaUIView::OnSlotClick);
}

void ClanArenaUIView::SetData(const model::ClanArenaSnapshot& info, std::int32_t victories,
                              const config::ArenaLeagueEntry& league, std::int64_t influencePoints,
                              std::int64_t nextLeaguePointsRequired) {
  if (auto* icon = _arenaIcon.Get()) icon->SetSpriteName(league.IconID);
  platform::SetText(_arenaName, Localized(league.NameID));
  using generic::BigNumber;
  platform::SetText(_round, BigNumber::Grouped(info.Round()));
  platform::SetText(_roundRecord, BigNumber::Grouped(info.RoundRecord()));
  const std::string influence = BigNumber::ShortenToString(influencePoints);
  // A next requirement of 0 means there is no higher league, so the points stand alone; otherwise
  // they are followed by a slash and the goal.
  platform::SetText(_influencePoints,
                    nextLeaguePointsRequired > 0
                        ? influence + " / " + BigNumber::ShortenToString(nextLeaguePointsRequired)
                        : influence);
  platform::SetText(_totalVictory, BigNumber::Grouped(victories));
}

void ClanArenaUIView::SetTimerHintVisible(bool isVisible) {
  platform::SetActive(_timeHint, isVisible);
  // The reset popup makes sense only during a cooldown, so it closes with the hint, even if the
  // cooldown runs out while it is open.
  if (!isVisible) HideInfoPopup();
}

void ClanArenaUIView::FadeOutTimerTexts(float alpha, float duration) {
  // Starting from the alpha now on screen lets a new fade take over from an unfinished one without
  // a jump.
  _fadeFrom = TimerTextsAlpha();
  _fadeTo = alpha;
  _fadeTime = 0;
  _fadeDuration = duration;
  // With no duration the alpha is set here, because Update sees 0 >= 0 and never touches it.
  if (duration <= 0) ApplyTimerAlpha(alpha);
}

void ClanArenaUIView::ApplyTimerAlpha(float alpha) {
  if (auto* group = _timerGroup.Get()) group->SetAlpha(alpha);
}

float ClanArenaUIView::TimerTextsAlpha() const {
  const auto* group = _timerGroup.Get();
  return group != nullptr ? group->Alpha() : 0;
}

void ClanArenaUIView::Update(const platform::FrameTime& time) {
  // Past this check the duration is greater than zero, so the division below is sound.
  if (_fadeTime >= _fadeDuration) return;
  _fadeTime = std::min(_fadeDuration, _fadeTime + static_cast<float>(time.delta));
  // Linear blend: fading from 1 to 0 over 0.25 s, 0.1 s in gives 1 - 0.4 = 0.6. The capped time
  // makes the last step land exactly on the target.
  ApplyTimerAlpha(_fadeFrom + (_fadeTo - _fadeFrom) * (_fadeTime / _fadeDuration));
}

// Called every frame by the mediator. The animation state, clamped to 0..1, sets the button's
// height and the texts' stretch; the timer sets only the text and its colour.
void ClanArenaUIView::SetBattleTimerState(double battleTimer, bool canStartBattle, double animState) {
  const auto a = static_cast<float>(std::clamp(animState, 0.0, 1.0));
  if (auto* carrier = _attackCarrier.Get()) {
    if (auto* rect = carrier->GetComponent<platform::RectTransform>()) {
      // The resting height is taken once, before the first move. Reading it on each call would add
      // the rise on top of the previous one and the button would climb away.
      if (!_carrierY) _carrierY = rect->AnchoredPosition().y;
      rect->SetAnchoredPosition({rect->AnchoredPosition().x, *_carrierY + AttackButtonRise * a});
    }
  }
  // Runs from 0.3 at rest to full size during the cooldown; halfway, at 0.5, it is 0.65.
  const float scale = 0.7F * a + 0.3F;
  ScaleVertically(_timerText.Get(), scale);
  if (auto* hint = _timeHint.Get(); hint != nullptr && hint->OwnerNode().ActiveSelf())
    ScaleVertically(hint, scale);
  if (auto* button = _attackButton.Get()) button->SetInteractable(canStartBattle);
  // At zero the text is left alone, so the last time shown stays on the label while it fades out.
  if (battleTimer > 0) {
    platform::SetText(_timerText, gui::timer_extensions::FormatTimer(battleTimer, false, false));
    // White means a fight can start even though the timer is running, red that it cannot.
    if (auto* label = _timerText.Get())
      label->SetColor(canStartBattle ? platform::Color{1, 1, 1, 1} : platform::Color{1, 0, 0, 1});
  }
  // The rest's texts take their room in the screen only while they show or the button stands raised
  // into it, so that no empty band stands over the button between fights.
  if (auto* group = _timerGroup.Get()) {
    // After a cooldown the alpha takes 0.25 s to fade and the button 0.5 s to sink at the
    // mediator's speeds, so the group stays until the slower one is done.
    const bool shown = group->Alpha() > 0 || a > 0;
    if (group->OwnerNode().ActiveSelf() != shown) group->OwnerNode().SetActive(shown);
  }
}

void ClanArenaUIView::ShowResetPopup(std::int32_t resetCooldownPrice) {
  if (auto* popup = _infoPopup.Get()) {
    // The price is written before the popup appears, so an earlier price is not shown.
    popup->SetPrice(resetCooldownPrice);
    popup->Show();
  }
}

void ClanArenaUIView::HideInfoPopup() {
  if (auto* popup = _infoPopup.Get()) popup->Hide();
}

void ClanArenaUIView::SetupSpecialChest(const config::ArenaChestEntry* specialChest, std::int32_t wins) {
  if (auto* chest = _specialChest.Get()) chest->SetData(wins, specialChest);
}

// Works in two passes, because every slot is told whether any chest in the row is open or opening,
// and that is known only once the whole list has been read.
void ClanArenaUIView::UpdateChests(const std::vector<std::optional<model::ChestInfo>>& chests) {
  bool anyOpened = false, anyOpening = false;
  for (const auto& chest : chests) {
    if (!chest) continue;
    anyOpened = anyOpened || chest->State() == model::ChestState::Open;
    anyOpening = anyOpening || chest->State() == model::ChestState::IsOpening;
  }
  // Slots and infos match by index. With two infos and three slots the third slot is updated as
  // empty; infos beyond the last slot are not shown.
  for (std::size_t i = 0; i < _chests.size(); ++i)
    if (auto* slot = _chests[i].Get())
      slot->UpdateChest(i < chests.size() ? chests[i] : std::nullopt, anyOpened, anyOpening);
}

ClanArenaLeaguesInfoPopup* ClanArenaUIView::LeaguesInfo() const { return _leaguesPopup.Get(); }
ClanArenaChestPopup* ClanArenaUIView::ChestPopup() const { return _chestPopup.Get(); }
ClanArenaSpecialChest* ClanArenaUIView::SpecialChest() const { return _specialChest.Get(); }
ClanArenaInfoPopup* ClanArenaUIView::InfoPopup() const { return _infoPopup.Get(); }

// Missing slots are left out, so a position here can differ from the index UpdateChests uses: if
// the second of three is missing, the third comes back at index 1.
std::vector<ClanArenaChest*> ClanArenaUIView::Chests() const {
  std::vector<ClanArenaChest*> slots;
  for (const auto& ref : _chests)
    if (auto* slot = ref.Get()) slots.push_back(slot);
  return slots;
}

std::string ClanArenaUIView::InfluenceText() const { return LabelText(_influencePoints); }
std::string ClanArenaUIView::RoundText() const { return LabelText(_round); }
std::string ClanArenaUIView::TimerText() const { return LabelText(_timerText); }

platform::Color ClanArenaUIView::TimerColor() const {
  const auto* label = _timerText.Get();
  return label != nullptr ? label->GetColor() : platform::Color{};
}

// Tells whether the group is switched on, which stays true during a fade-out; TimerTextsAlpha
// gives how visible it is.
bool ClanArenaUIView::TimerShown() const {
  const auto* group = _timerGroup.Get();
  return group != nullptr && group->OwnerNode().ActiveSelf();
}

bool ClanArenaUIView::TimerHintVisible() const {
  const auto* hint = _timeHint.Get();
  return hint != nullptr && hint->OwnerNode().ActiveSelf();
}

bool ClanArenaUIView::AttackInteractable() const {
  const auto* button = _attackButton.Get();
  return button != nullptr && button->Interactable();
}

// Gives the rise above the resting height, not the position itself: AttackButtonRise when fully
// raised, and 0 before SetBattleTimerState has recorded that height.
float ClanArenaUIView::AttackButtonY() const {
  const auto* carrier = _attackCarrier.Get();
  const auto* rect = carrier != nullptr ? carrier->GetComponent<platform::RectTransform>() : nullptr;
  return rect != nullptr ? rect->AnchoredPosition().y - _carrierY.value_or(rect->AnchoredPosition().y) : 0;
}

platform::Button* ClanArenaUIView::AttackButton() const { return _attackButton.Get(); }

void ClanArenaUIView::Describe(platform::Fields<ClanArenaUIView>& f) {
  using V = ClanArenaUIView;
  // Every part is optional here, which is why the methods above check each reference before using
  // it.
  f.Optional("_arenaIcon", &V::_arenaIcon)
      .Optional("_arenaName", &V::_arenaName)
      .Optional("_round", &V::_round)
      .Optional("_roundRecord", &V::_roundRecord)
      .Optional("_influencePoints", &V::_influencePoints)
      .Optional("_totalVictory", &V::_totalVictory)
      .Optional("_timerText", &V::_timerText)
      .Optional("_timeHint", &V::_timeHint)
      .Optional("_attackButton", &V::_attackButton)
      .Optional("_timerResetButton", &V::_timerResetButton)
      .Optional("_leagueButton", &V::_leagueButton)
      .Optional("_attackCarrier", &V::_attackCarrier)
      .Optional("_timerGroup", &V::_timerGroup)
      .Optional("_infoPopup", &V::_infoPopup)
      .Optional("_leaguesPopup", &V::_leaguesPopup)
      .Optional("_chestPopup", &V::_chestPopup)
      .Optional("_specialChest", &V::_specialChest)
      .Optional("_chests", &V::_chests);
}

}  // namespace orvik::features::arena
