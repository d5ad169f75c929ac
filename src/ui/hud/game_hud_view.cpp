/*
 * Draws the game HUD: it puts values into labels, bars and icons, switches parts on and off by
 * game mode, and lays out the wide layout's side panels. The view decides little itself; the
 * mediator calls its setters and listens to the signals it sends for clicks and for being shown or
 * hidden. SwitchState stores the visual mode that SwitchMode reads later, so it has to run first.
 * Layout changes to either side panel end in LayOutChatStrip, which fits the chat between them.
 * Parts come from a template and are optional, which is why they are checked before use.
 */
#include "ui/hud/game_hud_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "config/offers/offer_entry.h"
#include "engine/orientation/orientation.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "model/offers/offers_helper.h"
#include "platform/animation/clip.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/hud/hud_ability_timers.h"
#include "ui/hud/hud_offers_subview.h"
#include "ui/hud/hud_widgets.h"
#include "ui/hud/left_buttons.h"
#include "ui/hud/obstacle_state_widget.h"
#include "ui/hud/side_panel_member.h"
#include "ui/screens/widgets/panel_place_cover.h"

namespace orvik::ui {

using game_mode_extensions::IsOneOf;
using generic::BigNumber;
using generic::Quad;
using platform::SetActive;
using platform::SetText;

namespace {

std::string Localized(std::string_view key) { return localization::Localization::Shared().GetOrKey(key); }

// How far the level's row rises into the wide layout's top bar plate (84 units high) while a right
// panel's frame carries the counters: the row then stands in the plate, the obstacle's name under it.
constexpr float kRiseIntoTopBarPlate = 76;
// The room the wide chat strip keeps from the side panels beside it.
constexpr float kChatStripMargin = 24;

}  // namespace

// These getters may return null, since the template need not provide the part; callers check the
// result, as the mediator does before it subscribes.
HudAbilityTimers* GameHUDView::AbilityTimers() const { return _hudAbilityTimers.Get(); }
HudTimerHPBar* GameHUDView::TimerHPBar() const { return _hudTimerHPBar.Get(); }
GameHUDLeftButtons* GameHUDView::LeftHudButtons() const { return _leftHudButtons.Get(); }
GameHUDPvpAbilitiesEffects* GameHUDView::PvpEffects() const { return _pvpEffects.Get(); }
HudOffersUISubview* GameHUDView::HudOffers() const { return _hudOffersUISubview.Get(); }
ChessIndicator* GameHUDView::GetChessIndicator() const { return _chessIndicator.Get(); }

// The raw number is kept next to the label, so that the text can be rebuilt later without the
// caller passing the value again. The PVP damage and the DPS work the same way.
void GameHUDView::SetClickDamage(Quad value) {
  _cachedClickDamage = value;
  UpdateClickDamageValue();
}
void GameHUDView::SetPVPDamage(Quad value) {
  _cachedPVPDamage = value;
  UpdatePVPDamageValue();
}
void GameHUDView::SetDPS(Quad value) {
  _cachedDps = value;
  UpdateDpsValue();
}
void GameHUDView::UpdateClickDamageValue() {
  SetText(_clickDamageText, BigNumber::ShortenToString(_cachedClickDamage));
}
void GameHUDView::UpdatePVPDamageValue() {
  SetText(_pvpDamageText, BigNumber::ShortenToString(_cachedPVPDamage));
}
void GameHUDView::UpdateDpsValue() { SetText(_dpsText, BigNumber::ShortenToString(_cachedDps)); }

// The division is done in Quad and only its result is narrowed to float, so health far beyond the
// range of a float still gives a proper share: 250 of 1000 fills the bar to 0.25.
void GameHUDView::SetObstacleHealth(Quad current, Quad max) {
  _cachedHealth = current;
  UpdateHealthValue();
  // Health 0 of 0 occurs (an empty level): the bar is then empty rather than undefined.
  float fraction = max > Quad::Zero ? static_cast<float>(static_cast<double>(current / max)) : 0.0F;
  if (auto* bar = _hudTimerHPBar.Get()) bar->SetHPValue(fraction);
}

// Health of zero or less shows an empty text instead of a "0".
void GameHUDView::UpdateHealthValue() {
  SetText(_obstacleHPText,
          _cachedHealth > Quad::Zero ? BigNumber::ShortenToString(_cachedHealth) : std::string());
}

// The name is kept as a localization key and not as finished text, so UpdateTexts can look it up
// again.
void GameHUDView::SetLevel(std::int32_t level, std::string levelName) {
  _level = level;
  _levelName = std::move(levelName);
  SetLevelText();
}

// A level of 0 hides the number and an empty name hides the name. SwitchState switches the same
// two roots by game mode, so whichever of the two methods ran last decides what is seen.
void GameHUDView::SetLevelText() {
  SetActive(_levelNumberRoot, _level > 0);
  if (_level > 0) SetText(_levelNumberText, fmt::format("{} {}", Localized(LevelLocalizationKey), _level));
  SetActive(_levelNameRoot, !_levelName.empty());
  if (!_levelName.empty()) SetText(_levelNameText, Localized(_levelName));
}

// This method, SetTimer and SetCounter write to the same label, so the last call wins. Only
// SetTimer moves the bar as well.
void GameHUDView::SetCompletionTimer(double seconds) {
  SetText(_progressLabel, gui::timer_extensions::FormatTimer(seconds, false, false));
}

void GameHUDView::SetTimer(double value, double maxValue) {
  // A timer of no length at all reads as run out.
  float fraction = maxValue > 0 ? static_cast<float>(value / maxValue) : 0.0F;
  if (auto* bar = _hudTimerHPBar.Get()) bar->SetTimerValue(fraction);
  // Up to and including 10000 the number has one decimal, above that it is shortened. A value of
  // 7.5 out of 30 fills the bar to 0.25 and reads "7.5" followed by the localized unit.
  std::string number = value > 10000 ? BigNumber::ShortenToString(value) : fmt::format("{:.1f}", value);
  SetText(_progressLabel, number + " " + Localized(SecondsLocalizationKey));
}

void GameHUDView::SetCounter(std::int64_t current, std::int64_t max) {
  SetText(_progressLabel, fmt::format("{} / {}", current, max));
}

// A type without a case of its own leaves the icon that was there before.
void GameHUDView::SetProgressIcon(ProgressIconType type) {
  auto* icon = _levelObjectiveIcon.Get();
  if (!icon) return;
  switch (type) {
    case ProgressIconType::Mob:
      icon->SetSpriteName(std::string(MobIconName));
      break;
    case ProgressIconType::Boss:
      icon->SetSpriteName(std::string(BossIconName));
      break;
    case ProgressIconType::Timer:
      icon->SetSpriteName(std::string(TimerIconName));
      break;
    default:
      break;
  }
}

void GameHUDView::SetProgressInfoState(bool visible) { SetActive(_progressRoot, visible); }

void GameHUDView::SetObstacleName(std::string nameOrKey) {
  _obstacleKey = std::move(nameOrKey);
  SetObstacleText();
}

// An empty key clears the label without a lookup.
void GameHUDView::SetObstacleText() {
  SetText(_normalObstacleNameText, _obstacleKey.empty() ? std::string() : Localized(_obstacleKey));
}

// Looks the stored keys up again, so the obstacle's and the level's texts follow the language in
// force at the time of the call. Labels written directly, such as the progress label, are not
// rebuilt here.
void GameHUDView::UpdateTexts() {
  SetObstacleText();
  SetLevelText();
}

// A player's name is written as it comes, without a lookup, unlike the names of normal obstacles.
void GameHUDView::SetPVPOpponentName(const std::string& name) { SetText(_pvpObstacleNameText, name); }

// A missing id and an empty one both hide the flag. The sprite is changed only when there is one
// to show, so a hidden flag keeps its old image.
void GameHUDView::SetFlag(const std::optional<std::string>& flagImageID) {
  auto* flag = _flag.Get();
  if (!flag) return;
  const bool shown = flagImageID.has_value() && !flagImageID->empty();
  if (shown) flag->SetSpriteName(*flagImageID);
  flag->OwnerNode().SetActive(shown);
}

void GameHUDView::SetDPSBonusState(bool isActive, const std::shared_ptr<const model::OfferInfo>& offerInfo) {
  auto* image = _DPSBonusImage.Get();
  if (!image) return;
  const config::OfferEntry* entry = isActive && offerInfo ? offerInfo->Entry.get() : nullptr;
  // An icon name made up of spaces alone counts as none. The cast to unsigned char is needed
  // because std::isspace is undefined for negative char values, which bytes outside ASCII can
  // have.
  const bool shown = entry && !entry->BonusIcon.empty() &&
                     !std::all_of(entry->BonusIcon.begin(), entry->BonusIcon.end(),
                                  [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  if (shown) image->SetSpriteName(entry->BonusIcon);
  image->OwnerNode().SetActive(shown);
}

// The value goes to the widget SwitchState picked for the current mode. In a mode without a
// fitting widget the pointer is null and the value is dropped; dodge is handled alike.
void GameHUDView::SetObstacleArmor(std::int32_t value, std::int32_t maxValue) {
  if (_curArmorWidget) _curArmorWidget->SetValue(value, maxValue);
}

void GameHUDView::SetObstacleDodge(double value) {
  if (_curDodgeWidget) _curDodgeWidget->SetValue(value, std::any());
}

void GameHUDView::ShowDamageAnimation(Quad current, Quad max, Quad prev, bool isCrit) {
  if (auto* bar = _hudTimerHPBar.Get()) bar->ShowDamageAnimation(current, max, prev, isCrit);
}

void GameHUDView::SetWeakElement(config::Element element) {
  // An unknown element keeps the one shown last.
  if (element == config::Element::Unknown) return;
  if (auto* bar = _hudTimerHPBar.Get()) bar->SwitchElement(element);
}

// The same element gives two different icons: the flag is true for click damage and false for DPS.
void GameHUDView::SwitchIcons(config::Element element) {
  if (auto* icon = _clickDamageIcon.Get())
    icon->SetSpriteName(gui::element_extensions::GetIcon(element, true));
  if (auto* icon = _dpsIcon.Get()) icon->SetSpriteName(gui::element_extensions::GetIcon(element, false));
}

void GameHUDView::ToggleMobInfo(bool isOn) { SetActive(_mobInfoPanel, isOn); }

// Switches each widget on or off by whether its list names the mode, so a widget with an empty
// list is always hidden. If several fit, all of them are shown but only the last is returned and
// gets values; if none fits, the result is null.
ObstacleStateWidget* GameHUDView::ActivateWidget(
    const std::vector<generic::Ref<ObstacleStateWidget>>& widgets, VisualGameMode mode) {
  ObstacleStateWidget* chosen = nullptr;
  for (const auto& ref : widgets) {
    ObstacleStateWidget* widget = ref.Get();
    if (!widget) continue;
    bool fits =
        std::find(widget->GameModes.begin(), widget->GameModes.end(), mode) != widget->GameModes.end();
    widget->OwnerNode().SetActive(fits);
    if (fits) chosen = widget;
  }
  return chosen;
}

void GameHUDView::SwitchState(model::GameMode gameMode, const ShortcutStates& leftButtonStates,
                              bool dailyBoss, bool arenaPlayed) {
  // Stored first, since nearly every switch below, and SwitchMode after it, goes by this visual
  // mode and not by the game mode passed in.
  _gameMode = game_mode_extensions::ToVisualMode(gameMode);
  SetActive(_levelNumberRoot, _gameMode == VisualGameMode::Clicker && _level > 0);
  SetActive(_levelNameRoot, _gameMode == VisualGameMode::PVP);
  SetActive(_normalObstacleNameRoot,
            IsOneOf(_gameMode, {VisualGameMode::Clicker, VisualGameMode::RatingBoss}));
  SetActive(_pvpObstacleNameRoot, _gameMode == VisualGameMode::PVP);
  _curArmorWidget = ActivateWidget(_armorWidgets, _gameMode);
  _curDodgeWidget = ActivateWidget(_dodgeWidgets, _gameMode);
  // A daily boss counts as a fight even where its visual mode is Clicker: the surrender button
  // shows, while the offers and the three clicker buttons further down stay hidden.
  SetActive(_pvpSurrenderButtonRoot,
            dailyBoss || IsOneOf(_gameMode, {VisualGameMode::PVP, VisualGameMode::RatingBoss}));
  if (auto* offers = _hudOffersUISubview.Get())
    offers->OwnerNode().SetActive(_gameMode == VisualGameMode::Clicker && !dailyBoss);
  ToggleShortcutButtons(leftButtonStates);
  // The expendables depend on the exact game mode, not just the visual one: Arena and RatingBoss
  // show them, and a PVP picture does so only if the arena has been played.
  if (auto* expendables = _expendables.Get())
    expendables->Toggle(gameMode == model::GameMode::Arena || gameMode == model::GameMode::RatingBoss ||
                        (arenaPlayed && _gameMode == VisualGameMode::PVP));
  // Must come after the expendables are switched, because the strip starts beyond them while they
  // are active.
  LayOutChatStrip();
  bool clicker = !dailyBoss && _gameMode == VisualGameMode::Clicker;
  SetActive(_levelSelectionButtonRoot, clicker);
  SetActive(_rightPanelButtonRoot, clicker);
  SetActive(_leftPanelButtonRoot, clicker);
}

// Relies on the mode stored by SwitchState. An obstacle's name needs both a fitting game mode and
// a bar mode with mobs, so under NoMobs neither name root is active.
void GameHUDView::SwitchMode(HudBarMode barMode) {
  if (auto* bar = _hudTimerHPBar.Get()) bar->SwitchAppearance(barMode);
  SetActive(_pvpDamageRoot, IsOneOf(_gameMode, {VisualGameMode::PVP, VisualGameMode::RatingBoss}));
  SetActive(_clickDamageRoot, _gameMode == VisualGameMode::Clicker);
  bool mobs = barMode != HudBarMode::NoMobs;
  SetActive(_normalObstacleNameRoot,
            mobs && IsOneOf(_gameMode, {VisualGameMode::Clicker, VisualGameMode::RatingBoss}));
  SetActive(_pvpObstacleNameRoot, mobs && _gameMode == VisualGameMode::PVP);
  // Only the text is disabled here; its node stays active, so UpdateHealthValue can keep writing
  // to it.
  if (auto* hp = _obstacleHPText.Get()) hp->SetEnabled(mobs);
}

// The boss button has priority: when both are asked for, only that one appears.
void GameHUDView::UpdateNextLevelAndBossButtons(bool showNextLevelButton, bool showBeatBossButton) {
  if (auto* button = _beatBossButton.Get()) button->OwnerNode().SetActive(showBeatBossButton);
  if (auto* button = _nextLevelButton.Get())
    button->OwnerNode().SetActive(showNextLevelButton && !showBeatBossButton);
}

void GameHUDView::ToggleShortcutButtons(const ShortcutStates& leftButtonStates) {
  // The states are kept as well as passed on, because GetShortcutButtonState answers from this
  // copy and not from the buttons.
  _leftButtonStates = leftButtonStates;
  if (auto* buttons = _leftHudButtons.Get()) buttons->ToggleShortcutButtons(_leftButtonStates);
}

void GameHUDView::UpdateExpendableButton(config::PVPExpendableType type, bool isButtonEnabled, Quad count,
                                         double timer) {
  if (auto* expendables = _expendables.Get()) expendables->Setup(type, isButtonEnabled, count, timer);
}

void GameHUDView::SetLeftButtonIcon(ShortcutButtonType buttonType, const std::string& icon) {
  if (auto* buttons = _leftHudButtons.Get()) buttons->SetIcon(buttonType, icon);
}

ShortcutButtonState GameHUDView::GetShortcutButtonState(ShortcutButtonType type) const {
  auto found = _leftButtonStates.find(type);
  // A button that was not in the last set of states is reported as Undefined, so callers need not
  // know which ones were passed.
  return found == _leftButtonStates.end() ? ShortcutButtonState::Undefined : found->second;
}

// The indicator and the top panel take turns: showing one puts the other away.
void GameHUDView::ToggleChessIndicator(bool value) {
  if (auto* indicator = _chessIndicator.Get()) indicator->Toggle(value);
  SetActive(_topPanel, !value);
}

void GameHUDView::ToggleButton(bool value) {
  if (auto* button = _button.Get()) button->OwnerNode().SetActive(value);
}

void GameHUDView::ToggleSpinner(bool value) { SetActive(_spinner, value); }

// Besides being made transparent, the groups stop blocking raycasts, or an invisible message would
// go on swallowing taps meant for the scene. The two methods that show a message raise only the
// alpha.
void GameHUDView::HideAnimations() {
  for (auto* group : {_bossMessageCanvasGroup.Get(), _pvpMessageCanvasGroup.Get()}) {
    if (!group) continue;
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
  }
}

void GameHUDView::ShowBossMessage() {
  if (auto* group = _bossMessageCanvasGroup.Get()) group->SetAlpha(1);
}

void GameHUDView::ShowPVPMessage() {
  if (auto* group = _pvpMessageCanvasGroup.Get()) group->SetAlpha(1);
}

// The answer is read from the alpha itself, so a message that is still fading counts as shown
// until it reaches 0.
bool GameHUDView::PVPMessageShown() const {
  auto* group = _pvpMessageCanvasGroup.Get();
  return group && group->Alpha() > 0;
}

// Poses the side panel between closed (0) and open (1), then moves everything that hangs on its
// edge. The result is the share at which the panel really stands, worked out from its edge;
// without a panel the given position comes back unchanged.
float GameHUDView::SetLeftPanelPosition(float position) {
  platform::Node* panel = _landscapeLeftPanelRoot.Get();
  if (panel == nullptr) return position;
  if (platform::Animation* animator = _landscapeLeftPanelAnimator.Get()) {
    // The first clip of the list is preferred, and the single clip name is used when the list is
    // empty.
    const std::string& name = animator->clips.empty() ? animator->clip : animator->clips.front();
    if (auto clip = platform::AnimationClip::Find(name)) {
      // The clip runs from the open panel to the closed one; the panel is posed, not played.
      animator->SetEnabled(false);
      // The time runs against the position because the clip closes the panel: position 0.25 on a
      // clip of 0.4 seconds samples it at 0.3 seconds.
      clip->Sample(*panel, (1 - position) * clip->Length());
    }
  }
  auto& left = platform::RectTransform::Of(*panel);
  // The edge must be read after the sampling above, which is what moves the panel.
  const float rightEdge = left.OffsetMax().x;
  if (platform::Node* right = _landscapeRightPanelRoot.Get()) {
    auto& area = platform::RectTransform::Of(*right);
    // The area on the right begins where the side panel ends; its right and top offsets are kept,
    // since LayOutBesideRightPanel looks after the right one.
    area.SetOffsets({rightEdge, 0}, area.OffsetMax());
  }
  // The slide is the distance from the place noted in OnInitialize: with an authored x of 100 and
  // a current one of -500 it is -600, and it is 0 while the panel stands as authored.
  const float slide = left.AnchoredPosition().x - _leftPanelAuthoredX;
  for (const auto& member : _sidePanelMembers)
    if (SidePanelMember* piece = member.Get()) piece->SetSlide(slide);
  // LayOutBesideRightPanel ends with the chat strip itself, so either branch lays the strip out
  // once.
  if (_rightPanelWidth > 0)
    LayOutBesideRightPanel();
  else
    LayOutChatStrip();
  // Turns the edge back into a share of the panel. If the tabs were 100 wide and the panel 600, an
  // edge at 400 would give 0.5.
  return (rightEdge - engine::OR::ReferenceTabPanelWidth) / engine::OR::ReferencePanelWidth;
}

// A width of 0 means that no right panel is open. An unchanged width is skipped to spare a
// needless layout.
void GameHUDView::SetRightPanelWidth(float width) {
  if (width == _rightPanelWidth) return;
  _rightPanelWidth = width;
  LayOutBesideRightPanel();
}

void GameHUDView::LayOutBesideRightPanel() {
  const float width = _rightPanelWidth;
  if (platform::Node* right = _landscapeRightPanelRoot.Get()) {
    auto& area = platform::RectTransform::Of(*right);
    // The offset counts from the right side inwards, hence the minus: a panel 300 wide ends the
    // area at -300, and a width of 0 brings it back to the full edge.
    area.SetOffsets(area.OffsetMin(), {-width, area.OffsetMax().y});
  }
  // With a right panel open the counters stand on its frame, so the plate they leave between the
  // panels takes the level's row instead of standing empty; the obstacle's name and bars follow it up.
  if (platform::Node* info = _obstacleInfoArea.Get()) {
    auto& area = platform::RectTransform::Of(*info);
    // The authored top is noted before the first move, and each layout starts from it. Taking the
    // current top instead would lift the row by another 76 with every call: from -20 it goes to 56
    // while a panel is open and back to -20 afterwards.
    if (!_obstacleInfoTopAuthored) _obstacleInfoTopAuthored = area.OffsetMax().y;
    const float top = *_obstacleInfoTopAuthored + (width > 0 ? kRiseIntoTopBarPlate : 0.0F);
    area.SetOffsets(area.OffsetMin(), {area.OffsetMax().x, top});
  }
  LayOutChatStrip();
}

// Can be called as often as needed, because the offsets are worked out from the authored ones and
// the current edges, not from the strip's last place.
void GameHUDView::LayOutChatStrip() {
  platform::Node* chat = _chatPreview.Get();
  platform::Node* left = _landscapeLeftPanelRoot.Get();
  if (chat == nullptr) return;
  auto& strip = platform::RectTransform::Of(*chat);
  // This has to happen before the first SetOffsets below, or a changed place would be remembered
  // as the authored one.
  if (!_chatPreviewAuthored) _chatPreviewAuthored.emplace(strip.OffsetMin(), strip.OffsetMax());
  const auto& [authoredMin, authoredMax] = *_chatPreviewAuthored;
  // The tall layout's strip keeps its authored place.
  if (left == nullptr) return;
  // The wide strip stretches across the scene's free band: from the side panel's edge, open or folded,
  // to the bank button as authored, or to the right panel's edge while one is open; a margin each side.
  float leftEdge = platform::RectTransform::Of(*left).OffsetMax().x;
  // The fight's expendables stand in the middle of the same row while they show; the strip begins
  // beyond them.
  if (GameHUDExpendables* expendables = _expendables.Get();
      expendables != nullptr && expendables->OwnerNode().ActiveSelf()) {
    const auto& row = platform::RectTransform::Of(expendables->OwnerNode());
    const float width = platform::RectTransform::Of(OwnerNode()).Size().x;
    // The row's right edge is its anchor's share of the view's width plus its offset: with a width
    // of 2000, an anchor at 0.5 and an offset of 150 it lies at 1150. The larger of this and the
    // panel's edge wins, so the strip clears both.
    leftEdge = std::max(leftEdge, width * row.AnchorMax().x + row.OffsetMax().x);
  }
  // With a right panel 500 wide the strip ends at -524. The margin is added only here, as the
  // authored offset is used unchanged when no panel is open.
  const float right = _rightPanelWidth > 0 ? -(_rightPanelWidth + kChatStripMargin) : authoredMax.x;
  strip.SetOffsets({leftEdge + kChatStripMargin, authoredMin.y}, {right, authoredMax.y});
}

// The buttons take taps only at full alpha, so a half-faded one at 0.5 is seen but lets taps
// through. A root without a canvas group is left alone.
void GameHUDView::SetBottomButtonsState(float alpha) {
  for (const auto* root : {&_levelSelectionButtonRoot, &_abilitiesButtonRoot}) {
    platform::Node* node = root->Get();
    auto* group = node != nullptr ? node->GetComponent<platform::CanvasGroup>() : nullptr;
    if (group == nullptr) continue;
    group->SetAlpha(alpha);
    group->SetInteractable(alpha >= 1);
    group->SetBlocksRaycasts(alpha >= 1);
  }
}

void GameHUDView::SetLeftPanelState(model::LeftPanelState state) {
  if (platform::Node* icon = _hideLeftPanelButtonIcon.Get()) {
    glm::vec3 scale = icon->LocalScale();
    // The arrow is mirrored instead of having a second image. Every state other than Visible,
    // Disabled included, turns it the same way, and the other two axes keep their scale.
    scale.x = state == model::LeftPanelState::Visible ? 1.0F : -1.0F;
    icon->SetLocalScale(scale);
  }
  // Stored before the refresh, which reads it through FoldArrowTakesTaps.
  _leftPanelState = state;
  ShowFoldArrowState();
}

// Two independent reasons can put the arrow to rest: the panel is disabled, or another screen
// covers its place. Keeping them in separate fields lets one end without undoing the other.
bool GameHUDView::FoldArrowTakesTaps() const {
  return _leftPanelState != model::LeftPanelState::Disabled && !_panelPlaceCovered;
}

void GameHUDView::ShowFoldArrowState() {
  const bool takes = FoldArrowTakesTaps();
  if (gui::ActionButton* button = _hideLeftPanelButton.Get()) button->SetInteractable(takes);
  // The image is enabled exactly when the button is not interactable, so the two must be switched
  // together.
  if (platform::CanvasImage* image = _hideLeftPanelImage.Get()) image->SetEnabled(!takes);
}

void GameHUDView::LateUpdate(const platform::FrameTime&) {
  // A screen standing in the side panel's place keeps the panel under it: the arrow beside it rests.
  const bool covered = PanelPlaceCover::AnyShown();
  // The cover is polled every frame, but the arrow is touched only when the answer changes.
  if (covered == _panelPlaceCovered) return;
  _panelPlaceCovered = covered;
  ShowFoldArrowState();
}

void GameHUDView::OnLandscapeTabClick(int pointerButton, model::ViewType type) {
  // Only pointer button 0 selects a tab; presses of other buttons are dropped.
  if (pointerButton == 0) LandscapeTabClicked.Dispatch(type);
}

void GameHUDView::OnInitialize() {
  InteractableView::OnInitialize();
  if (auto* button = _button.Get()) button->PointerDown.Please(true, this, &GameHUDView::OnButtonPointerDown);
  if (auto* button = _nextLevelButton.Get())
    button->onClick.Listeners.Please(true, this, &GameHUDView::OnNextLevelClick);
  if (auto* button = _beatBossButton.Get())
    button->onClick.Listeners.Please(true, this, &GameHUDView::OnBeatBossClick);
  // The search is a fallback for a template that did not fill the field. Inactive children are
  // included, because the buttons may be hidden at this moment.
  if (!_leftHudButtons)
    _leftHudButtons = generic::Ref<GameHUDLeftButtons>(
        OwnerNode().GetComponentInChildren<GameHUDLeftButtons>(platform::Search::IncludeInactive));
  if (auto* expendables = _expendables.Get())
    expendables->OnClick.Please(true, this, &GameHUDView::OnExpendableClicked);
  // Clicks from the offers part go to the same handlers that Describe offers to the template by
  // name, so both ways end alike.
  if (auto* offers = _hudOffersUISubview.Get()) {
    offers->LootClicked.Please(true, this, &GameHUDView::OnLootButtonClick);
    offers->ServerOffersClicked.Please(true, this, &GameHUDView::OnOffersBtnClick);
  }
  if (gui::ActionButton* button = _hideLeftPanelButton.Get())
    button->Subscribe(generic::Handler<>(this, &GameHUDView::OnToggleLeftPanelCkick));
  if (platform::Node* panel = _landscapeLeftPanelRoot.Get()) {
    // Taken here, before SetLeftPanelPosition moves the panel for the first time; every later
    // slide is measured from this value.
    _leftPanelAuthoredX = platform::RectTransform::Of(*panel).AnchoredPosition().x;
    // The frame and the screens' slots sit on canvases of their own, beside this view's.
    for (SidePanelMember* member :
         OwnerNode().Root().GetComponentsInChildren<SidePanelMember>(platform::Search::IncludeInactive))
      _sidePanelMembers.emplace_back(member);
  }
  // The messages start hidden, whatever alpha the template gave them.
  HideAnimations();
}

void GameHUDView::OnToggle(bool isActive) {
  // Read before the base call, which may change it. Only a real change sends a signal: showing a
  // view that is already active does not run the mediator's OnViewShown again.
  bool wasActive = OwnerNode().ActiveSelf();
  InteractableView::OnToggle(isActive);
  if (!wasActive && isActive) ViewShown.Dispatch();
  if (wasActive && !isActive) ViewHidden.Dispatch();
}

// The strings are the names under which the template finds fields and methods, so they must match
// it letter for letter, OnToggleLeftPanelCkick included. Since the fields are optional, a part
// that is missing stays null, and new code has to check for that before using one.
void GameHUDView::Describe(platform::Fields<GameHUDView>& f) {
  f.Optional("_button", &GameHUDView::_button)
      .Optional("_levelNumberRoot", &GameHUDView::_levelNumberRoot)
      .Optional("_chatPreview", &GameHUDView::_chatPreview)
      .Optional("_levelNumberText", &GameHUDView::_levelNumberText)
      .Optional("_levelNameRoot", &GameHUDView::_levelNameRoot)
      .Optional("_levelNameText", &GameHUDView::_levelNameText)
      .Optional("_progressRoot", &GameHUDView::_progressRoot)
      .Optional("_levelObjectiveIcon", &GameHUDView::_levelObjectiveIcon)
      .Optional("_progressLabel", &GameHUDView::_progressLabel)
      .Optional("_nameAndHPRoot", &GameHUDView::_nameAndHPRoot)
      .Optional("_normalObstacleNameRoot", &GameHUDView::_normalObstacleNameRoot)
      .Optional("_normalObstacleNameText", &GameHUDView::_normalObstacleNameText)
      .Optional("_pvpObstacleNameRoot", &GameHUDView::_pvpObstacleNameRoot)
      .Optional("_pvpObstacleNameText", &GameHUDView::_pvpObstacleNameText)
      .Optional("_obstacleHPText", &GameHUDView::_obstacleHPText)
      .Optional("_armorWidgets", &GameHUDView::_armorWidgets)
      .Optional("_dodgeWidgets", &GameHUDView::_dodgeWidgets)
      .Optional("_clickDamageRoot", &GameHUDView::_clickDamageRoot)
      .Optional("_pvpDamageRoot", &GameHUDView::_pvpDamageRoot)
      .Optional("_clickDamageIcon", &GameHUDView::_clickDamageIcon)
      .Optional("_dpsIcon", &GameHUDView::_dpsIcon)
      .Optional("_DPSBonusImage", &GameHUDView::_DPSBonusImage)
      .Optional("_flag", &GameHUDView::_flag)
      .Optional("_clickDamageText", &GameHUDView::_clickDamageText)
      .Optional("_pvpDamageText", &GameHUDView::_pvpDamageText)
      .Optional("_dpsText", &GameHUDView::_dpsText)
      .Optional("_mobInfoPanel", &GameHUDView::_mobInfoPanel)
      .Optional("_hudTimerHPBar", &GameHUDView::_hudTimerHPBar)
      .Optional("_hudAbilityTimers", &GameHUDView::_hudAbilityTimers)
      .Optional("_pvpEffects", &GameHUDView::_pvpEffects)
      .Optional("_expendables", &GameHUDView::_expendables)
      .Optional("_hudOffersUISubview", &GameHUDView::_hudOffersUISubview)
      .Optional("_chessIndicator", &GameHUDView::_chessIndicator)
      .Optional("_topPanel", &GameHUDView::_topPanel)
      .Optional("_leftPanelButtonRoot", &GameHUDView::_leftPanelButtonRoot)
      .Optional("_rightPanelButtonRoot", &GameHUDView::_rightPanelButtonRoot)
      .Optional("_levelSelectionButtonRoot", &GameHUDView::_levelSelectionButtonRoot)
      .Optional("_abilitiesButtonRoot", &GameHUDView::_abilitiesButtonRoot)
      .Optional("_leftHudButtons", &GameHUDView::_leftHudButtons)
      .Optional("_pvpSurrenderButtonRoot", &GameHUDView::_pvpSurrenderButtonRoot)
      .Optional("_spinner", &GameHUDView::_spinner)
      .Optional("_bossMessageCanvasGroup", &GameHUDView::_bossMessageCanvasGroup)
      .Optional("_pvpMessageCanvasGroup", &GameHUDView::_pvpMessageCanvasGroup)
      .Optional("_nextLevelButton", &GameHUDView::_nextLevelButton)
      .Optional("_beatBossButton", &GameHUDView::_beatBossButton)
      .Optional("_landscapeLeftPanelRoot", &GameHUDView::_landscapeLeftPanelRoot)
      .Optional("_landscapeRightPanelRoot", &GameHUDView::_landscapeRightPanelRoot)
      .Optional("_obstacleInfoArea", &GameHUDView::_obstacleInfoArea)
      .Optional("_landscapeLeftPanelAnimator", &GameHUDView::_landscapeLeftPanelAnimator)
      .Optional("_hideLeftPanelButton", &GameHUDView::_hideLeftPanelButton)
      .Optional("_hideLeftPanelButtonIcon", &GameHUDView::_hideLeftPanelButtonIcon)
      .Optional("_hideLeftPanelImage", &GameHUDView::_hideLeftPanelImage)
      .Method("OnPVPSurrenderButtonClick", &GameHUDView::OnPVPSurrenderButtonClick)
      .Method("OnBankOrMailButtonClick", &GameHUDView::OnBankOrMailButtonClick)
      .Method("OnLootButtonClick", &GameHUDView::OnLootButtonClick)
      .Method("OnOffersBtnClick", &GameHUDView::OnOffersBtnClick)
      .Method("OnToggleLeftPanelCkick", &GameHUDView::OnToggleLeftPanelCkick);
}

}  // namespace orvik::ui
