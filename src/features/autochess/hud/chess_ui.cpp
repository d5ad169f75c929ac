/*
 * Carries out the view side of the match overlay: it switches nodes on and off, writes numbers
 * into labels, picks colours and runs the timed sequences for the versus banner, the bonus pickers
 * and the spinner. Initialize has to come first, since it makes the popup manager and connects the
 * pickers. Calls then come in from ChessUIHud, and presses leave through the callback slots. Two
 * presses only raise flags instead: the banner's tap, which VersusRoutine checks frame by frame,
 * and a picker's confirm, which the caller reads. Child references are checked before use, so an
 * overlay without some of its parts still works for the rest.
 */
#include "features/autochess/hud/chess_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/sound/sound_notifier.h"
#include "features/autochess/hud/chess_bonus_pickers.h"
#include "features/autochess/hud/chess_hint_panel.h"
#include "features/autochess/hud/chess_inactive_panel.h"
#include "features/autochess/hud/chess_inventory_panel.h"
#include "features/autochess/hud/chess_match_rows.h"
#include "features/autochess/hud/chess_popup_manager.h"
#include "features/autochess/hud/chess_prepare_alliances.h"
#include "features/autochess/hud/chess_results_panel.h"
#include "features/autochess/hud/chess_round_panels.h"
#include "features/autochess/hud/chess_shop_panel.h"
#include "features/autochess/hud/chess_top_panel.h"
#include "features/autochess/hud/chess_user.h"
#include "generic/routines/routine_clock.h"
#include "localization/localization.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/battler/bonus_menus.h"
#include "ui/client/sprite_color_cache.h"
#include "ui/screens/widgets/effect_components.h"

namespace orvik::features::autochess {

namespace {

// The banner's full stay between its opening and closing animations. It has to be longer than
// kVersusLeastSeconds, or a tap could never shorten it.
constexpr double kVersusSeconds = 2.0;
constexpr double kVersusLeastSeconds = 1.0;

// Does nothing for an empty reference, so callers can pass optional nodes without a check of their
// own.
void Show(const generic::Ref<platform::Node>& node, bool value) {
  if (auto* n = node.Get()) n->SetActive(value);
}

void Raise(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

// Asks the list's own active flag, the one ShowUsers and HideUsers set, so no second copy of the
// state has to be kept in step.
bool ChessUI::UsersVisible() const {
  const platform::Node* list = _userList.Get();
  return list != nullptr && list->ActiveSelf();
}

bool ChessUI::ShopActive() const {
  const ChessShopPanel* shop = _shop.Get();
  return shop != nullptr && shop->ShopActive();
}

ChessUI::ChessUI() = default;
// Defined here, where ChessPopupManager is a complete type: the unique_ptr in the header sees only
// a forward declaration and could not delete it there.
ChessUI::~ChessUI() = default;

// The guarded block runs once; everything after it runs on each call and puts the overlay back to
// its starting look. On later calls the shop, the pickers and the spinner are left as they are.
void ChessUI::Initialize() {
  if (!_initialized) {
    _popupManager = std::make_unique<ChessPopupManager>(OwnerNode());
    if (auto* shop = _shop.Get()) shop->Initialize(_coinsDisabled, _coinsEnabled);
    if (auto* rarity = _bonusRarity.Get()) {
      rarity->Initialize();
      // The confirm calls nobody. It leaves a flag that stays up until ShowBonusPanel clears it,
      // and ChessUIHud::BonusChooseClicked reads it.
      rarity->BonusChoosen = [this] { BonusChooseClicked = true; };
      // The wrapper looks at BonusCardClicked when the row is pressed, not now, so the slot may be
      // filled or replaced after Initialize.
      rarity->BonusClicked = [this](std::int32_t row) {
        if (BonusCardClicked) BonusCardClicked(row);
      };
    }
    if (auto* ability = _bonusAbility.Get()) {
      ability->Initialize();
      ability->BonusChoosen = [this] { BonusChooseClicked = true; };
      ability->BonusClicked = [this](std::int32_t row) {
        if (BonusAbilityClicked) BonusAbilityClicked(row);
      };
    }
  }
  _initialized = true;
  HideUsers();
  HideVersus();
  if (auto* outcome = _loseWinPanel.Get()) outcome->Hide();
  // Sell starts hidden with price 0, and the inventory mark is put out here because HideUsers
  // above clears only the users mark.
  if (auto* buttons = _bottomButtonsPanel.Get()) {
    buttons->ToggleSell(false, 0);
    buttons->ToggleInventoryGlow(false);
  }
  Show(_testRoot, false);
  Show(_topTestRoot, false);
  if (auto* inactive = _inactive.Get()) inactive->Initialize();
  if (auto* ping = _ping.Get()) ping->OwnerNode().SetActive(false);
}

// The panel and its mark get the same value in one call, so the button cannot glow for a closed
// shop.
void ChessUI::ToggleShop(bool value) {
  if (auto* shop = _shop.Get()) shop->ToggleShop(value);
  if (auto* buttons = _bottomButtonsPanel.Get()) buttons->ToggleShopGlow(value);
}

void ChessUI::ShowUsers() {
  // The node is switched on before its animation starts, so that the animation plays on a visible
  // list.
  Show(_userList, true);
  if (auto* animation = _userListAnimation.Get()) animation->Play({});
  if (auto* buttons = _bottomButtonsPanel.Get()) {
    buttons->ToggleUsersGlow(true);
    // Only the mark of the right panel goes out here; the panel itself is not toggled by this
    // method.
    buttons->ToggleInventoryGlow(false);
  }
}

void ChessUI::HideUsers() {
  Show(_userList, false);
  if (auto* buttons = _bottomButtonsPanel.Get()) buttons->ToggleUsersGlow(false);
}

void ChessUI::UpdateUsersData(const std::vector<ChessUserData>& rows,
                              std::function<void(std::string)> onUserClick) {
  // Read once for the whole refresh, so all rows agree on whether the developer line is showing.
  const bool test = _testRoot && _testRoot->ActiveSelf();
  for (std::size_t i = 0; i < _userRoots.size(); ++i) {
    ChessUser* row = _userRoots[i].Get();
    if (row == nullptr) continue;
    // With 8 row widgets and 6 entries, widgets 0 to 5 are filled and 6 and 7 are switched off.
    // With 10 entries the loop ends at widget 7 and the last two entries are not shown.
    if (i >= rows.size()) {
      row->Toggle(false);
      continue;
    }
    row->Toggle(true);
    // The id is copied because the click comes long after this call, when the caller's rows may be
    // gone. The callback is copied into each row for the same reason.
    const std::string id = rows[i].User.ID;
    row->SetData(rows[i], test, [onUserClick, id] {
      if (onUserClick) onUserClick(id);
    });
  }
}

void ChessUI::SetUserPlace(std::int32_t place) {
  if (auto* label = _place.Get()) label->SetText(fmt::format("{}", place));
}

void ChessUI::SetPointsCount(std::int32_t value, std::int32_t limit) {
  auto* label = _points.Get();
  if (label == nullptr) return;
  label->SetText(fmt::format("{}", value));
  // The normal colour comes from the limit label, not from the points label, which may still be
  // red from an earlier call. White serves when there is no limit label.
  platform::Color color = platform::colors::White;
  if (auto* limitLabel = _limit.Get()) color = limitLabel->GetColor();
  // Reaching the limit is allowed: 5 of 5 keeps the normal colour and 6 of 5 turns red.
  label->SetColor(value > limit ? platform::Color{1, 0, 0, 1} : color);
}

void ChessUI::SetLimit(std::int32_t limit) {
  if (auto* label = _limit.Get()) label->SetText(fmt::format("{}", limit));
}

platform::Color ChessUI::GetTierColor(std::int32_t tier) const {
  const ui::SpriteColorCache* table = _tierTextColors.Get();
  // The table is keyed by text, so tier 3 is looked up as "3".
  return table != nullptr ? table->GetColor(fmt::format("{}", tier)) : platform::colors::White;
}

platform::Color ChessUI::GetAllianceColor(const std::optional<std::string>& icon) const {
  // This comes before the table is read, so the grey is there even without a table. ChessUIHud
  // passes no icon on purpose to get it as the second colour of an alliance pair.
  if (!icon) return platform::Color{0.5F, 0.5F, 0.5F, 1};
  const ui::SpriteColorCache* table = _alliancesColor.Get();
  return table != nullptr ? table->GetColor(*icon) : platform::colors::White;
}

// The names are taken by value because the routine goes on over many frames, after the caller's
// strings may have ended. It runs as sound and texts, opening animation, wait, closing animation,
// hide.
generic::Steps ChessUI::VersusRoutine(std::int32_t round, std::string attacker, std::string defender) {
  engine::SoundNotifier::Play({"chess_round_number", engine::SoundPlayRule::Unconditional,
                               engine::SoundSetting::Autochess, engine::SoundType::None},
                              false);
  ShowVersus();
  if (auto* title = _versusText.Get())
    title->SetText(localization::Localization::Shared().Format(RoundKey, {fmt::format("{}", round)}));
  // The pointers lead to the routine's own parameters, which live as long as the routine does.
  const std::string* names[] = {&attacker, &defender};
  // Bounded by both lists: a banner with a single title shows just the attacker, and titles beyond
  // the second are left alone.
  for (std::size_t i = 0; i < _versusTitles.size() && i < 2; ++i) {
    if (auto* label = _versusTitles[i].Get()) label->SetText(*names[i]);
  }
  // Kept as a reference and asked again before the closing animation, since the component may have
  // gone during the wait.
  generic::Ref<ui::CurveAnimation> animation = _versusAnimation;
  if (auto* a = animation.Get()) co_yield a->PlayRoutine({}, false, {});
  // Cleared only after the opening animation, so a tap made while the banner was still coming in
  // does not count.
  _versusSkipClicked = false;
  double waited = 0;
  while (true) {
    // The flag is remembered, not dropped: a tap at 0.4 seconds closes the banner on the first
    // frame at or past 1.0, and a tap at 1.5 closes it on the next frame. Without a tap the check
    // below ends the wait at 2.0.
    if (_versusSkipClicked && waited >= kVersusLeastSeconds) break;
    waited += generic::RoutineClock().ScaledFrameTime();
    if (waited >= kVersusSeconds) break;
    co_yield generic::NextFrame();
  }
  if (auto* a = animation.Get()) co_yield a->PlayRoutine({}, true, {});
  HideVersus();
}

generic::Steps ChessUI::ShowBonusPanel(std::uint8_t type, std::int32_t selected) {
  generic::Ref<ChessUIRarityBonus> rarity = _bonusRarity;
  generic::Ref<ChessUIAbilityBonus> ability = _bonusAbility;
  // Both pickers share one root, so one is switched off as the other goes on. A type other than 1
  // or 2 leaves both off, though the root still opens.
  if (auto* r = rarity.Get()) r->OwnerNode().SetActive(type == 1);
  if (auto* a = ability.Get()) a->OwnerNode().SetActive(type == 2);
  if (type == 2) {
    if (auto* a = ability.Get()) {
      a->Show();
      a->SetSelection(selected);
    }
  } else if (type == 1) {
    if (auto* r = rarity.Get()) r->SetSelection(selected);
  }
  // A confirm left from the last picker would read as an answer to this one. It is cleared before
  // the animation, so a confirm pressed during the opening still counts.
  BonusChooseClicked = false;
  generic::Ref<platform::Node> root = _bonusesRoot;
  if (auto* node = root.Get()) {
    node->SetActive(true);
    // A root without a curve is simply open at once, and the routine ends without a wait.
    if (auto* curve = node->GetComponent<ui::CurveAnimation>()) co_yield curve->PlayRoutine({}, false, {});
  }
}

generic::Steps ChessUI::HideBonus() {
  generic::Ref<platform::Node> root = _bonusesRoot;
  if (auto* node = root.Get()) {
    if (auto* curve = node->GetComponent<ui::CurveAnimation>()) co_yield curve->PlayRoutine({}, true, {});
  }
  // The root is checked again because the wait above may have outlived it. The nodes go off only
  // now, so the closing animation can be seen.
  if (root.Get() != nullptr) HideBonuses();
}

// Closes at once with no animation; HideBonus uses it as its last step. The confirm flag is not
// touched.
void ChessUI::HideBonuses() {
  if (auto* r = _bonusRarity.Get()) r->OwnerNode().SetActive(false);
  if (auto* a = _bonusAbility.Get()) a->OwnerNode().SetActive(false);
  Show(_bonusesRoot, false);
}

void ChessUI::ShowVersus() { Show(_versusRoot, true); }
void ChessUI::HideVersus() { Show(_versusRoot, false); }

void ChessUI::ToggleSpinner(bool value) { Show(_spinner, value); }

generic::Steps ChessUI::ToggleSpinnerRoutine(bool show, float seconds) {
  // No time to fade over, so the switch is immediate. This also keeps the division by seconds
  // below from meeting zero.
  if (seconds <= 0) {
    ToggleSpinner(show);
    co_return;
  }
  generic::Ref<platform::Node> spinner = _spinner;
  platform::CanvasGroup* group = spinner ? spinner->GetComponent<platform::CanvasGroup>() : nullptr;
  if (group == nullptr) co_return;
  generic::Ref<platform::CanvasGroup> held(group);
  const float from = show ? 0.0F : 1.0F;
  const float to = show ? 1.0F : 0.0F;
  // Switched on before the fade, and the first alpha is set in the same step, before the first
  // wait.
  if (show) spinner->SetActive(true);
  float t = 0;
  while (t < seconds) {
    t += generic::RoutineClock().ScaledFrameTime();
    // With seconds 0.5 and t 0.2 the share is 0.4, so a spinner coming in has alpha 0.4 and one
    // going out 0.6. The clamp holds a last long frame, say t 0.52, at the end value.
    if (auto* g = held.Get()) g->SetAlpha(from + (to - from) * std::clamp(t / seconds, 0.0F, 1.0F));
    co_yield generic::NextFrame();
  }
  if (auto* g = held.Get()) g->SetAlpha(to);
  // The node goes off only after the fade, or the fade would not be seen.
  if (!show && spinner) spinner->SetActive(false);
}

void ChessUI::SetConnection(std::int32_t state) {
  auto* image = _connection.Get();
  // The state is an index into _connectionColors. With three colours, 0 to 2 apply, and -1 or 3
  // leave the last colour as it was.
  if (image == nullptr || state < 0 || static_cast<std::size_t>(state) >= _connectionColors.size()) return;
  image->SetColor(_connectionColors[static_cast<std::size_t>(state)]);
}

void ChessUI::SetTest(float seconds, const std::vector<std::int32_t>& bonusItems) {
  // Negative time counts as zero and fractions are cut off: 125.9 becomes 125 and shows as 02:05.
  // Minutes are not wrapped into hours, so 6000 seconds show as 100:00.
  const auto whole = static_cast<std::int64_t>(std::max(seconds, 0.0F));
  if (auto* label = _testRound.Get()) label->SetText(fmt::format("{:02}:{:02}", whole / 60, whole % 60));
  if (auto* label = _testBonus.Get()) label->SetText(fmt::format("{}", fmt::join(bonusItems, ", ")));
}

// These handlers are registered by name in Describe and pass the press to a slot. ChessUIHud::Bind
// fills the slots used here except ChatClicked and RulesClicked.
void ChessUI::OnLockClick() { Raise(LockClicked); }
void ChessUI::OnExpClick() { Raise(ExpClicked); }
void ChessUI::OnRerollClick() { Raise(RerollClicked); }
void ChessUI::OnShopHintClick() { Raise(ShopHintClicked); }
void ChessUI::OnRightPanelClick() { Raise(RightPanelClicked); }
void ChessUI::OnExitClick() { Raise(ExitClicked); }
void ChessUI::OnChatClick() { Raise(ChatClicked); }
void ChessUI::OnRulesClick() { Raise(RulesClicked); }

void ChessUI::Describe(platform::Fields<ChessUI>& f) {
  using Self = ChessUI;
  // All fields are registered as optional, which is why the methods above check a reference before
  // they use it. A new field needs the same check.
  f.Optional("_points", &Self::_points)
      .Optional("_limit", &Self::_limit)
      .Optional("_topPanel", &Self::_topPanel)
      .Optional("_place", &Self::_place)
      .Optional("_connection", &Self::_connection)
      .Optional("_connectionColors", &Self::_connectionColors)
      .Optional("_coinsDisabled", &Self::_coinsDisabled)
      .Optional("_coinsEnabled", &Self::_coinsEnabled)
      .Optional("_tierTextColors", &Self::_tierTextColors)
      .Optional("_inactive", &Self::_inactive)
      .Optional("_bottomButtonsPanel", &Self::_bottomButtonsPanel)
      .Optional("_shop", &Self::_shop)
      .Optional("_bonusesRoot", &Self::_bonusesRoot)
      .Optional("_bonusAbility", &Self::_bonusAbility)
      .Optional("_bonusRarity", &Self::_bonusRarity)
      .Optional("_spinner", &Self::_spinner)
      .Optional("_results", &Self::_results)
      .Optional("_roundBonusPanel", &Self::_roundBonusPanel)
      .Optional("_loseWinPanel", &Self::_loseWinPanel)
      .Optional("_userList", &Self::_userList)
      .Optional("_userListAnimation", &Self::_userListAnimation)
      .Optional("_userRoots", &Self::_userRoots)
      .Optional("_versusRoot", &Self::_versusRoot)
      .Optional("_versusText", &Self::_versusText)
      .Optional("_versusTitles", &Self::_versusTitles)
      .Optional("_versusAnimation", &Self::_versusAnimation)
      .Optional("_prepareAlliancesPanel", &Self::_prepareAlliancesPanel)
      .Optional("_alliancesShortcut", &Self::_alliancesShortcut)
      .Optional("_alliancesShortcutCurve", &Self::_alliancesShortcutCurve)
      .Optional("_alliancesPortraitMenu", &Self::_alliancesPortraitMenu)
      .Optional("_ownAlliances", &Self::_ownAlliances)
      .Optional("_opponentAlliances", &Self::_opponentAlliances)
      .Optional("_alliancesMenu", &Self::_alliancesMenu)
      .Optional("_rightPanel", &Self::_rightPanel)
      .Optional("_hintPanel", &Self::_hintPanel)
      .Optional("_alliancesColor", &Self::_alliancesColor)
      .Optional("_currentColor", &Self::_currentColor)
      .Optional("_currentPairColor", &Self::_currentPairColor)
      .Optional("_testRoot", &Self::_testRoot)
      .Optional("_testRound", &Self::_testRound)
      .Optional("_testBonus", &Self::_testBonus)
      .Optional("_topTestRoot", &Self::_topTestRoot)
      .Optional("_ping", &Self::_ping)
      .Method("OnLockClick", &Self::OnLockClick)
      .Method("OnExpClick", &Self::OnExpClick)
      .Method("OnRerollClick", &Self::OnRerollClick)
      .Method("OnShopHintClick", &Self::OnShopHintClick)
      .Method("OnRightPanelClick", &Self::OnRightPanelClick)
      .Method("OnExitClick", &Self::OnExitClick)
      .Method("OnChatClick", &Self::OnChatClick)
      .Method("OnRulesClick", &Self::OnRulesClick)
      .Method("OnVersusClick", &Self::OnVersusClick)
      .Method("OnTestClick", &Self::OnTestClick);
}

}  // namespace orvik::features::autochess
