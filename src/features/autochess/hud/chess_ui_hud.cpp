/*
 * Stands between the match logic and whichever ChessUI is current. Calls go down through UI(),
 * which finds the overlay and binds its callbacks when it changes; presses come back up as this
 * object's own events, so listeners need not know when the overlay was replaced. Long animations
 * run through Play, one slot for each kind, so a new one replaces the old. Without an overlay,
 * commands do nothing, queries give false or white, and routines end at once; ShowMessage still
 * answers its caller. The only state kept here is the running routines, a few shown flags, the
 * hint's buy action and the bound overlay.
 */
#include "features/autochess/hud/chess_ui_hud.h"

#include <algorithm>
#include <utility>

#include "config/chess/chess_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "features/autochess/hud/chess_bonus_pickers.h"
#include "features/autochess/hud/chess_card_data.h"
#include "features/autochess/hud/chess_hint_panel.h"
#include "features/autochess/hud/chess_inactive_panel.h"
#include "features/autochess/hud/chess_inventory_panel.h"
#include "features/autochess/hud/chess_popup_manager.h"
#include "features/autochess/hud/chess_prepare_alliances.h"
#include "features/autochess/hud/chess_results_panel.h"
#include "features/autochess/hud/chess_round_panels.h"
#include "features/autochess/hud/chess_shop_panel.h"
#include "features/autochess/hud/chess_top_panel.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/scene/chess_scene_controller_interface.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization.h"
#include "model/battler/battler_card_data.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/battler/battler_ui_former.h"
#include "platform/scene/node.h"
#include "ui/battler/bonus_menus.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/info_popup.h"
#include "ui/screens/widgets/effect_components.h"

namespace orvik::features::autochess {

namespace {

std::string Localized(const std::string& key) { return localization::Localization::Shared().GetOrKey(key); }

}  // namespace

ChessUIHud::ChessUIHud() = default;
ChessUIHud::~ChessUIHud() = default;

ChessUI* ChessUIHud::UI() {
  ChessUI* ui = nullptr;
  // A set Find decides alone: when it returns null the scene controller is not asked.
  if (Find) {
    ui = Find();
  } else if (IChessSceneController* scene = SceneController.Get()) {
    ui = scene->UI();
  }
  // The callbacks are wired before the caller gets the pointer, so a new overlay is never used
  // unbound. A null result keeps the old binding, and the same overlay coming back is not bound
  // again.
  if (ui != nullptr && _bound.Get() != ui) Bind(*ui);
  return ui;
}

// The lookup may have to bind, which changes this object, so the const form borrows the other one.
// Even a query such as ShopActive can therefore wire a new overlay.
const ChessUI* ChessUIHud::UI() const { return const_cast<ChessUIHud*>(this)->UI(); }

// The slots filled here capture this object, so it has to outlive the overlay or the slots have to
// be cleared first.
void ChessUIHud::Bind(ChessUI& ui) {
  // Recorded first, because UI() compares against it: a nested UI() call would otherwise start the
  // binding again.
  _bound = generic::Ref<ChessUI>(&ui);
  // These flags described the former overlay. The new one counts as having no timer and no right
  // panel on screen.
  _timerShown = false;
  _rightPanel = false;
  ui.LockClicked = [this] { LockClicked.Invoke(); };
  ui.ShopHintClicked = [this] { ShopHintClicked.Invoke(); };
  ui.ExpClicked = [this] { ExpClicked.Invoke(); };
  ui.RerollClicked = [this] { RerollClicked.Invoke(); };
  ui.RightPanelClicked = [this] { RightPanelClicked.Invoke(); };
  ui.ExitClicked = [this] { ExitClicked.Invoke(); };
  if (ChessUITopPanel* top = ui.Top()) {
    top->OnReadyClick = [this] { ReadyClicked.Invoke(); };
    top->OnSkipClick = [this] { SkipClicked.Invoke(); };
    top->OnAskClick = [this] { AskClicked.Invoke(); };
  }
  if (ChessBottomButtons* bottom = ui.BottomButtonsPanel()) {
    bottom->SellClicked = [this] { SellClicked.Invoke(); };
    bottom->SellEnter = [this] { SellEnter.Invoke(); };
    bottom->SellExit = [this] { SellExit.Invoke(); };
    bottom->ShopClicked = [this] { ShopClicked.Invoke(); };
    bottom->UsersClicked = [this] { UsersClicked.Invoke(); };
    bottom->RightPanelButtonClicked = [this] { RightPanelButtonClicked.Invoke(); };
    bottom->SpectateExitClicked = [this] { SpectateExitClicked.Invoke(); };
  }
  if (ChessShopPanel* shop = ui.Shop()) {
    shop->ShopCardClicked = [this](std::int32_t slot) { ShopCardClicked.Invoke(slot); };
    shop->HintClicked = [this](std::int32_t slot) { HintClicked.Invoke(slot); };
    // Runs the action that ShowShopHint stored for the slot whose hint is open. With none stored
    // the press does nothing.
    shop->HintBuyClicked = [this] {
      // The buy closes the hint, so the action is taken first.
      if (auto buy = _hintBuy) buy();
    };
  }
  ui.BonusCardClicked = [this](std::int32_t row) { BonusCardClicked.Invoke(row); };
  ui.BonusAbilityClicked = [this](std::int32_t row) { BonusAbilityClicked.Invoke(row); };
  // From here some widgets offer subscriptions instead of single slots. The check in UI() keeps
  // them from being made anew on each call.
  if (ui::BattleBonusGroupMenu* menu = ui.AlliancesMenu())
    menu->OnBack.Subscribe(
        generic::Callback<void()>::Closure(this, [this] { AlliancesBackClicked.Invoke(); }));
  if (ui::BattleBonusShortcut* shortcut = ui.AllianceShortcut())
    shortcut->ShowBonusMenu.Subscribe(
        generic::Callback<void()>::Closure(this, [this] { AlliancesShortcutClicked.Invoke(); }));
  // Both strips and the menu of the tall layout feed one event, so its listener learns which bonus
  // was pressed but not on which side.
  for (ui::BattleBonusScroller* scroller : {ui.OwnAlliances(), ui.OpponentAlliances()})
    if (scroller != nullptr)
      scroller->ShowBonusInfo.Subscribe(generic::Callback<void(std::int32_t)>::Closure(
          this, [this](std::int32_t bonus) { BattleAllianceClicked.Invoke(bonus); }));
  if (ui::BattleBonusMenu* menu = ui.AlliancesPortraitMenu())
    menu->ShowBonusInfo.Subscribe(generic::Callback<void(std::int32_t)>::Closure(
        this, [this](std::int32_t bonus) { BattleAllianceClicked.Invoke(bonus); }));
  if (ChessInventoryPanel* panel = ui.RightPanel()) {
    panel->AllianceClicked = [this](std::int32_t group) { InventoryAllianceClicked.Invoke(group); };
    panel->ItemClicked = [this](std::int32_t id) { InventoryItemClicked.Invoke(id); };
    panel->AlliancesClicked = [this] { InventoryAlliancesClicked.Invoke(); };
    panel->RulesClicked = [this] { InventoryRulesClicked.Invoke(); };
    panel->ItemsClicked = [this] { InventoryItemsClicked.Invoke(); };
    // The panel's close raises the same event as the overlay's right panel button, so the listener
    // has one place that decides to open or close.
    panel->CloseClicked = [this] { RightPanelClicked.Invoke(); };
  }
  if (ChessResultsPanel* results = ui.Results()) {
    results->ExitClicked = [this] { ResultsExitClicked.Invoke(); };
    results->SpectateClicked = [this] { ResultsSpectateClicked.Invoke(); };
  }
}

// Keeps one running routine for each slot. Callers that drive the same widgets must share a slot,
// as ShowTimer and HideTimer do, or their animations would run against each other.
void ChessUIHud::Play(std::shared_ptr<generic::IRoutine>& slot, generic::Steps body) {
  generic::IRoutineExecutor* executor = RoutineExecutor.Get();
  // Without an executor the body is dropped and the slot keeps what it had, so the widget's state
  // does not change through this call.
  if (executor == nullptr) return;
  // The old routine is stopped before the new one starts, so the two never work on the same
  // widgets together.
  if (slot) executor->StopRoutine(slot);
  slot = executor->StartRoutine(std::move(body));
}

void ChessUIHud::Initialize() {
  if (ChessUI* ui = UI()) ui->Initialize();
}

void ChessUIHud::ToggleSpinner(bool value) {
  if (ChessUI* ui = UI()) ui->ToggleSpinner(value);
}

generic::Steps ChessUIHud::ToggleSpinnerRoutine(bool value, float seconds) {
  // Yielding the inner routine makes the caller wait until the fade is over. Without an overlay
  // there is nothing to yield and the wait ends at once.
  if (ChessUI* ui = UI()) co_yield ui->ToggleSpinnerRoutine(value, seconds);
}

void ChessUIHud::SetPing(float seconds) {
  if (ChessUI* ui = UI()) ui->SetPing(seconds);
}

// ---- The inactive overlay ----

void ChessUIHud::SetOverlayState(std::optional<std::string> text, bool opaque) {
  ChessUI* ui = UI();
  ChessInactivePanel* inactive = ui ? ui->Inactive() : nullptr;
  if (inactive == nullptr) return;
  // An absent text hides the state line. A present but empty one still shows it, since only
  // has_value is asked.
  inactive->SetStateVisible(text.has_value());
  // The text is a localization key, not the words themselves. The number is 1.0 for an opaque
  // overlay and 0.5 for one the board shows through.
  if (text) inactive->SetStateText(Localized(*text), opaque ? 1.0F : 0.5F);
}

void ChessUIHud::ToggleOverlayWait(bool value) {
  ChessUI* ui = UI();
  if (ChessInactivePanel* inactive = ui ? ui->Inactive() : nullptr) inactive->ToggleWaitRoot(value);
}

void ChessUIHud::SetOverlayFade(float value) {
  ChessUI* ui = UI();
  if (ChessInactivePanel* inactive = ui ? ui->Inactive() : nullptr) inactive->SetHide(value);
}

// HideOverlay and FadeOverlayIn run the same panel routine with opposite values, and the caller
// waits for it to end.
generic::Steps ChessUIHud::HideOverlay() {
  ChessUI* ui = UI();
  if (ChessInactivePanel* inactive = ui ? ui->Inactive() : nullptr)
    co_yield inactive->ToggleInactiveState(false);
}

generic::Steps ChessUIHud::FadeOverlayIn() {
  ChessUI* ui = UI();
  if (ChessInactivePanel* inactive = ui ? ui->Inactive() : nullptr)
    co_yield inactive->ToggleInactiveState(true);
}

void ChessUIHud::SetRatingHint(std::optional<ChessRatingHint> hint) {
  ChessUI* ui = UI();
  if (ui == nullptr) return;
  ChessInactivePanel* inactive = ui->Inactive();
  if (inactive != nullptr) {
    // No hint switches the block off and leaves its old data in place, so data is set only when
    // there is a hint.
    inactive->ToggleRatingsHint(hint.has_value());
    if (hint) inactive->SetRatingsData(hint->Own, hint->Average, hint->Ratings);
  }
  // The right panel keeps the same changes for the whole match.
  if (ChessInventoryPanel* panel = ui->RightPanel()) {
    panel->ToggleRatingsData(hint.has_value());
    // The switch above has already hidden the data, and there is nothing to read from an empty
    // hint.
    if (!hint) return;
    // The colours are borrowed from the inactive panel so that a gain or a loss looks the same in
    // both places. White is used when that panel is absent.
    panel->SetRatingsData(hint->Ratings, inactive ? inactive->LoseColor() : platform::colors::White,
                          inactive ? inactive->WinColor() : platform::colors::White);
  }
}

// ---- The top panel ----

void ChessUIHud::SetRound(std::int32_t round) {
  ChessUI* ui = UI();
  if (ChessUITopPanel* top = ui ? ui->Top() : nullptr) top->SetRound(round);
}

void ChessUIHud::SetCoins(std::int32_t coins) {
  ChessUI* ui = UI();
  if (ChessUITopPanel* top = ui ? ui->Top() : nullptr) top->SetCoins(coins);
}

void ChessUIHud::SetLevel(std::int32_t level, std::int32_t exp, std::int32_t next, std::int32_t current) {
  ChessUI* ui = UI();
  if (ChessUITopPanel* top = ui ? ui->Top() : nullptr) top->SetLevel(level, exp, next, current);
}

void ChessUIHud::SetLimit(std::int32_t limit) {
  if (ChessUI* ui = UI()) ui->SetLimit(limit);
}

void ChessUIHud::SetPointsCount(std::int32_t value, std::int32_t limit) {
  if (ChessUI* ui = UI()) ui->SetPointsCount(value, limit);
}

void ChessUIHud::ShowTimer(float delay) {
  ChessUI* ui = UI();
  ChessUITopPanel* top = ui ? ui->Top() : nullptr;
  if (top == nullptr) return;
  // Set at once, before the delay has passed, so a HideTimer that comes during the delay is not
  // ignored.
  _timerShown = true;
  Play(_timerRoutine, top->ShowTimer(delay));
}

void ChessUIHud::HideTimer(float delay) {
  ChessUI* ui = UI();
  ChessUITopPanel* top = ui ? ui->Top() : nullptr;
  // Only a timer shown since the last hide or binding can be hidden. Repeated calls therefore do
  // not restart the closing animation.
  if (top == nullptr || !_timerShown) return;
  // Cleared when the hide begins, not when it ends, so a second call during the animation returns
  // early.
  _timerShown = false;
  Play(_timerRoutine, top->HideTimer(delay));
}

void ChessUIHud::SetTimer(float fraction, std::int32_t seconds) {
  ChessUI* ui = UI();
  if (ChessUITopPanel* top = ui ? ui->Top() : nullptr) top->SetTimer(fraction, seconds);
}

void ChessUIHud::ShowReady(bool active) {
  ChessUI* ui = UI();
  if (ChessUITopPanel* top = ui ? ui->Top() : nullptr) top->ToggleReadyBtn(true, active);
}

// The button stays visible and turns inactive, so the player still sees that the press was taken.
// HideReady is what removes it.
void ChessUIHud::PressReady() { ShowReady(false); }

void ChessUIHud::HideReady() {
  ChessUI* ui = UI();
  if (ChessUITopPanel* top = ui ? ui->Top() : nullptr) top->ToggleReadyBtn(false, false);
}

void ChessUIHud::ShowSkip(bool ask, const std::string& text) {
  ChessUI* ui = UI();
  ChessUITopPanel* top = ui ? ui->Top() : nullptr;
  if (top == nullptr) return;
  // Written before the routine starts so the area does not open with the text of an earlier
  // question. Without a question the old text is left alone.
  if (ask) top->SetSkipText(text);
  Play(_skipRoutine, top->ShowSkip(ask));
}

void ChessUIHud::HideSkip(bool instant) {
  ChessUI* ui = UI();
  ChessUITopPanel* top = ui ? ui->Top() : nullptr;
  if (top == nullptr) return;
  if (instant) {
    // A running animation has to stop first, or its next step could bring the area back after it
    // was switched off.
    if (_skipRoutine && RoutineExecutor.Get()) RoutineExecutor->StopRoutine(_skipRoutine);
    // The slot is emptied as well, so a later Play does not try to stop a routine that has already
    // been stopped.
    _skipRoutine.reset();
    top->ToggleSkip(false, true);
    return;
  }
  // The closing animation takes the slot of ShowSkip, so an opening still in progress is cut
  // short.
  Play(_skipRoutine, top->HideSkip());
}

// ---- The shop ----

void ChessUIHud::SetShop(const std::vector<ChessShopData>& slots, bool locked, std::int32_t expCost,
                         std::int32_t rerollCost) {
  ChessUI* ui = UI();
  ChessShopPanel* shop = ui ? ui->Shop() : nullptr;
  if (shop == nullptr) return;
  // A copy, because the colours are known only to the overlay and the caller's list is const.
  std::vector<ChessShopData> coloured = slots;
  // Slots without an alliance are passed on as they are. The others get a pair: the colour for
  // their icon, then the mid grey GetAllianceColor gives for no icon.
  for (ChessShopData& slot : coloured)
    if (slot.Alliance)
      slot.Alliance->Color = {ui->GetAllianceColor(slot.Alliance->Icon), ui->GetAllianceColor(std::nullopt)};
  // The shop takes costs as one byte. The clamp makes 300 arrive as 255 and -1 as 0; a bare cast
  // would turn them into 44 and 255.
  shop->SetShopData(coloured, locked, static_cast<std::uint8_t>(std::clamp(expCost, 0, 255)),
                    static_cast<std::uint8_t>(std::clamp(rerollCost, 0, 255)));
}

void ChessUIHud::SetExpEnabled(bool value) {
  ChessUI* ui = UI();
  if (ChessShopPanel* shop = ui ? ui->Shop() : nullptr) shop->SetExpButtonInteractable(value);
}

void ChessUIHud::SetRerollEnabled(bool value) {
  ChessUI* ui = UI();
  if (ChessShopPanel* shop = ui ? ui->Shop() : nullptr) shop->SetRerollButtonInteractable(value);
}

void ChessUIHud::ToggleShop(bool value) {
  if (ChessUI* ui = UI()) ui->ToggleShop(value);
}

bool ChessUIHud::ShopActive() const {
  const ChessUI* ui = UI();
  return ui != nullptr && ui->ShopActive();
}

void ChessUIHud::SetShopHintCheck(bool value) {
  ChessUI* ui = UI();
  if (ChessShopPanel* shop = ui ? ui->Shop() : nullptr) shop->ToggleHintCheck(value);
}

void ChessUIHud::ShowHint(const ChessCardData& card, std::int32_t gild, std::int32_t gildLimit, bool canBuy,
                          std::function<void()> onBuy) {
  ChessUI* ui = UI();
  ChessHintPanel* hint = ui ? ui->HintPanel() : nullptr;
  if (hint == nullptr) return;
  // A plain hint belongs to no shop slot, so the mark of an earlier one is dropped. ShowShopHint
  // sets its own slot after this call.
  if (ChessShopPanel* shop = ui->Shop()) shop->SetHintIndex(-1);
  // Stays empty without a former, and the hint then gets a null pointer and has only the card's
  // own title, rarity and price to show.
  std::optional<model::BattlerHeroUIInfo> info;
  if (const model::IBattlerClickerUIFormer* former = BattlerClickerUIFormer.Get()) {
    model::BattlerCardData data;
    data.Id = card.ConfigId;
    data.Rarity = card.RarityId;
    data.Stars = card.Stars;
    // A limit of 0 or less means no cap: 7 with limit 5 becomes 5, and 7 with limit 0 stays 7. The
    // cap is only for the hero data; the hint itself receives both numbers unchanged.
    data.GuildRank = gildLimit > 0 ? std::min(gild, gildLimit) : gild;
    data.Count = 1;
    info = former->GetInfo(data, std::nullopt, 1, false);
  }
  // Stays empty when there is no heroes config or the rarity has no entry; the hint is shown all
  // the same.
  std::string rarity;
  if (const config::IHeroesConfig* heroes = HeroesConfig.Get())
    if (auto entry = heroes->GetRarityEntry(card.RarityId)) rarity = Localized(entry->NameID);
  // The pointer leads to a local of this method, so it is valid only during the call to Show.
  hint->Show(card.Title, info ? &*info : nullptr, gild, gildLimit, rarity, card.Price, card.TextColor,
             [this](std::int32_t group) { HintAllianceClicked.Invoke(group); });
  // The buy button is set on every showing, even when canBuy is false, so the action of the
  // previous card does not remain on it.
  hint->SetBuy(canBuy, card.Price, std::move(onBuy));
}

void ChessUIHud::ShowShopHint(std::int32_t slot, const ChessCardData& card, bool canBuy,
                              std::function<void()> onBuy) {
  ChessUI* ui = UI();
  ChessShopPanel* shop = ui ? ui->Shop() : nullptr;
  // With no shop to go through, the hint gets the buy action directly and no slot is marked.
  if (shop == nullptr) {
    ShowHint(card, 0, 0, canBuy, std::move(onBuy));
    return;
  }
  // An empty action is stored too. It clears the one left by the previous slot, which a press
  // could otherwise still run.
  _hintBuy = onBuy ? std::move(onBuy) : nullptr;
  // The hint keeps the closure, possibly longer than the shop exists, so it holds a reference and
  // checks it at the press.
  generic::Ref<ChessShopPanel> panel(shop);
  std::function<void()> raise;
  // Without an action the hint gets an empty function instead of a closure that would lead
  // nowhere.
  if (_hintBuy)
    raise = [panel] {
      if (auto* s = panel.Get()) s->OnHintBuyClicked();
    };
  ShowHint(card, 0, 0, canBuy, std::move(raise));
  // This must follow ShowHint, which resets the index to -1. The other way round, the slot would
  // be lost at once.
  shop->SetHintIndex(slot);
}

void ChessUIHud::UpdateHintBuy(const std::function<bool(std::int32_t)>& canBuy,
                               const std::function<std::int32_t(std::int32_t)>& price) {
  ChessUI* ui = UI();
  if (ChessShopPanel* shop = ui ? ui->Shop() : nullptr) shop->UpdateHintBuy(canBuy, price);
}

void ChessUIHud::HideHint() {
  ChessUI* ui = UI();
  if (ui == nullptr) return;
  if (ChessHintPanel* hint = ui->HintPanel()) hint->Hide();
  // The index goes back to none with the hint, so the shop does not go on treating a slot as the
  // one being explained.
  if (ChessShopPanel* shop = ui->Shop()) shop->SetHintIndex(-1);
}

// ---- The bottom buttons ----

void ChessUIHud::SetOwnBoard(bool own, const std::string& spectateHint) {
  ChessUI* ui = UI();
  ChessBottomButtons* bottom = ui ? ui->BottomButtonsPanel() : nullptr;
  if (bottom == nullptr) return;
  // The two halves of the bar exclude each other, so both are set on each call. The hint text is
  // written only when it can be seen.
  bottom->ToggleOwn(own);
  bottom->ToggleSpectate(!own);
  if (!own) bottom->SetHint(spectateHint);
}

void ChessUIHud::ShowSellButton(bool visible, std::int32_t price) {
  ChessUI* ui = UI();
  if (ChessBottomButtons* bottom = ui ? ui->BottomButtonsPanel() : nullptr)
    bottom->ToggleSell(visible, price);
}

void ChessUIHud::SetSellHover(bool value) {
  ChessUI* ui = UI();
  if (ChessBottomButtons* bottom = ui ? ui->BottomButtonsPanel() : nullptr) bottom->ToggleSellHover(value);
}

// ---- The players list ----

void ChessUIHud::SetUserPlace(std::int32_t place) {
  if (ChessUI* ui = UI()) ui->SetUserPlace(place);
}

void ChessUIHud::UpdateUsersData(const std::vector<ChessUserData>& rows,
                                 std::function<void(std::string)> onSpectate) {
  if (ChessUI* ui = UI()) ui->UpdateUsersData(rows, std::move(onSpectate));
}

void ChessUIHud::ShowUsers() {
  if (ChessUI* ui = UI()) ui->ShowUsers();
}

void ChessUIHud::HideUsers() {
  if (ChessUI* ui = UI()) ui->HideUsers();
}

platform::Color ChessUIHud::CurrentColor() const {
  const ChessUI* ui = UI();
  // White stands in until there is an overlay to ask.
  return ui != nullptr ? ui->CurrentColor() : platform::colors::White;
}

platform::Color ChessUIHud::CurrentPairColor() const {
  const ChessUI* ui = UI();
  return ui != nullptr ? ui->CurrentPairColor() : platform::colors::White;
}

bool ChessUIHud::UsersVisible() const {
  const ChessUI* ui = UI();
  return ui != nullptr && ui->UsersVisible();
}

// ---- The right panel and the alliances ----

void ChessUIHud::ToggleRightPanel(bool value) {
  _rightPanel = value;
  ChessUI* ui = UI();
  if (!ui) return;
  // The mark on the button and the panel get the same value, so they stay in step even if one of
  // them is absent.
  if (ChessBottomButtons* bottom = ui->BottomButtonsPanel()) bottom->ToggleInventoryGlow(value);
  if (ChessInventoryPanel* panel = ui->RightPanel()) panel->Toggle(value);
  // The panel takes the players list's place: opening it closes the list.
  if (value) ui->HideUsers();
}

// Works on its own copy of the rows, so callers can pass a const list and still have the colours
// filled in. Each row gets the icon's colour and the grey used for no icon, the same pair as in
// SetShop.
std::vector<ChessAllianceProgress> ChessUIHud::Coloured(const ChessUI& ui,
                                                        std::vector<ChessAllianceProgress> rows) {
  for (ChessAllianceProgress& row : rows)
    row.Color = {ui.GetAllianceColor(row.Icon), ui.GetAllianceColor(std::nullopt)};
  return rows;
}

void ChessUIHud::SetInventoryData(const std::vector<ChessAllianceProgress>& alliances,
                                  const std::vector<std::shared_ptr<const config::ChessItemEntry>>& items) {
  ChessUI* ui = UI();
  ChessInventoryPanel* panel = ui ? ui->RightPanel() : nullptr;
  if (panel == nullptr) return;
  // The panel may ask for tier colours after this call, so the closure holds a reference and looks
  // the overlay up each time, with white if it has gone.
  generic::Ref<ChessUI> hud(ui);
  panel->SetData(ChessUIHud::Coloured(*ui, alliances), items, [hud](std::int32_t tier) {
    const ChessUI* u = hud.Get();
    return u ? u->GetTierColor(tier) : platform::colors::White;
  });
}

void ChessUIHud::ShowInventoryAlliances(const config::IBattlerBonusesConfig& config,
                                        const localization::ILocalization& texts) {
  ChessUI* ui = UI();
  if (ChessInventoryPanel* panel = ui ? ui->RightPanel() : nullptr) panel->ShowAlliances(config, texts);
}

void ChessUIHud::ShowInventoryRules() {
  ChessUI* ui = UI();
  if (ChessInventoryPanel* panel = ui ? ui->RightPanel() : nullptr) panel->ShowRules();
}

void ChessUIHud::ShowInventoryItems(
    const std::vector<std::shared_ptr<const config::ChessItemEntry>>& entries) {
  ChessUI* ui = UI();
  ChessInventoryPanel* panel = ui ? ui->RightPanel() : nullptr;
  if (panel == nullptr) return;
  generic::Ref<ChessUI> hud(ui);
  // The list needs a colour lookup and a click target. A press here raises the same event as the
  // panel's ItemClicked, so one listener opens the item from either place.
  panel->ShowItems(
      entries,
      [hud](std::int32_t tier) {
        const ChessUI* u = hud.Get();
        return u ? u->GetTierColor(tier) : platform::colors::White;
      },
      [this](std::int32_t id) { InventoryItemClicked.Invoke(id); });
}

void ChessUIHud::ShowInventoryItem(const config::ChessItemEntry& entry) {
  ChessUI* ui = UI();
  if (ChessInventoryPanel* panel = ui ? ui->RightPanel() : nullptr)
    panel->ShowItem(entry, ui->GetTierColor(entry.Tier));
}

void ChessUIHud::TogglePrepareAlliances(bool value) {
  ChessUI* ui = UI();
  ChessPrepareAlliancesPanel* panel = ui ? ui->PrepareAlliancesPanel() : nullptr;
  // Checked before ui is used for the tier colour elsewhere in the same pattern: a panel can only
  // come from an overlay, so a non-null panel means ui is valid too.
  if (panel == nullptr) return;
  if (value) {
    panel->ShowPrepareAlliances();
  } else {
    panel->HidePrepareAlliances();
  }
}

void ChessUIHud::SetPrepareAlliances(std::int32_t round, const std::vector<ChessAllianceProgress>& rows,
                                     std::function<void(std::int32_t)> onClick) {
  ChessUI* ui = UI();
  if (ChessPrepareAlliancesPanel* panel = ui ? ui->PrepareAlliancesPanel() : nullptr)
    panel->SetPrepareAlliances(round, ChessUIHud::Coloured(*ui, rows), std::move(onClick));
}

void ChessUIHud::ShowAlliancesInfo(
    std::int32_t group, const std::vector<std::shared_ptr<const config::BattlerBonusEntry>>& entries,
    const std::string& title) {
  ChessUI* ui = UI();
  ui::BattleBonusGroupMenu* menu = ui ? ui->AlliancesMenu() : nullptr;
  if (menu == nullptr) return;
  // Filled before it is shown, so the menu does not open with the previous group's levels.
  menu->Setup(group, entries, title);
  menu->Show();
}

bool ChessUIHud::AlliancesInfoShown() const {
  const ChessUI* ui = UI();
  const ui::BattleBonusGroupMenu* menu = ui ? ui->AlliancesMenu() : nullptr;
  return menu != nullptr && menu->IsShown();
}

void ChessUIHud::HideAlliances() {
  ChessUI* ui = UI();
  if (ui::BattleBonusGroupMenu* menu = ui ? ui->AlliancesMenu() : nullptr) menu->Hide();
}

void ChessUIHud::SetBattleAlliances(const std::vector<ui::BonusData>& attackers,
                                    const std::vector<ui::BonusData>& defenders) {
  ChessUI* ui = UI();
  if (ui == nullptr) return;
  // The strips are refreshed on every call, while the menu is refreshed only when open. A closed
  // menu gets its data from ShowBattleAlliancesMenu when it opens.
  if (ui::BattleBonusScroller* own = ui->OwnAlliances()) own->Setup(attackers);
  if (ui::BattleBonusScroller* opponent = ui->OpponentAlliances()) opponent->Setup(defenders);
  if (ui::BattleBonusMenu* menu = ui->AlliancesPortraitMenu(); menu != nullptr && menu->IsShown())
    menu->UpdateBonuses(attackers, defenders);
}

void ChessUIHud::TogglePortraitAlliances(bool value) {
  ChessUI* ui = UI();
  ui::BattleBonusShortcut* shortcut = ui ? ui->AllianceShortcut() : nullptr;
  if (shortcut == nullptr) return;
  ui::CurveAnimation* curve = ui->AllianceShortcutCurve();
  if (value) {
    // It eases in when it comes, not at each refresh of the state that keeps it.
    if (_shortcutIn.Get() == shortcut && shortcut->OwnerNode().ActiveInHierarchy()) return;
    // Remembers which shortcut has come in. Calls with true, true, false, true thus ease it in, do
    // nothing, ease it out and ease it in again, provided it is on screen at the second call.
    _shortcutIn = generic::Ref<ui::BattleBonusShortcut>(shortcut);
    shortcut->Show();
    if (curve != nullptr) curve->Play(nullptr);
    return;
  }
  // Forgotten as soon as the way out begins, so a true that arrives during the closing animation
  // shows the shortcut again instead of being taken for a refresh.
  _shortcutIn = {};
  // With no curve there is no end of an animation to wait for, so the shortcut hides at once.
  if (curve == nullptr) {
    shortcut->Hide();
    return;
  }
  // Only a shortcut on screen eases out; it hides once the curve has played back.
  if (!curve->OwnerNode().ActiveInHierarchy()) return;
  // The callback runs later, when the curve has finished, so it holds a reference and checks that
  // the shortcut is still there.
  curve->PlayBack([target = generic::Ref<ui::BattleBonusShortcut>(shortcut)] {
    if (ui::BattleBonusShortcut* s = target.Get()) s->Hide();
  });
}

void ChessUIHud::ShowBattleAlliancesMenu(const std::vector<ui::BonusData>& attackers,
                                         const std::vector<ui::BonusData>& defenders) {
  ChessUI* ui = UI();
  ui::BattleBonusMenu* menu = ui ? ui->AlliancesPortraitMenu() : nullptr;
  if (menu == nullptr) return;
  menu->Show();
  // The menu is shown first and filled after, in line with SetBattleAlliances, which updates only
  // a menu that is open.
  menu->UpdateBonuses(attackers, defenders);
}

void ChessUIHud::HideBattleAlliances() {
  ChessUI* ui = UI();
  if (ui == nullptr) return;
  // Unlike TogglePortraitAlliances(false), this hides the shortcut without its animation. Clearing
  // _shortcutIn lets the next showing ease in again. The two side strips are not changed.
  if (ui::BattleBonusShortcut* shortcut = ui->AllianceShortcut()) shortcut->Hide();
  _shortcutIn = {};
  if (ui::BattleBonusMenu* menu = ui->AlliancesPortraitMenu()) menu->Hide();
}

// ---- Rounds and results ----

generic::Steps ChessUIHud::RoundPanel(std::int32_t round, std::int32_t coins, std::int32_t percent,
                                      std::int32_t streak, std::int32_t bonus, std::int32_t total,
                                      std::int32_t exp, std::string textKey) {
  ChessUI* ui = UI();
  ChessRoundPanel* panel = ui ? ui->RoundBonusPanel() : nullptr;
  if (panel == nullptr) co_return;
  generic::Ref<ChessRoundPanel> held(panel);
  // An empty key means no text at all, so it is not looked up.
  std::string text = textKey.empty() ? std::string() : Localized(textKey);
  co_yield panel->ShowRoundRoutine(round, coins, percent, streak, bonus, total, exp, std::move(text));
}

generic::Steps ChessUIHud::VersusRoutine(std::int32_t round, ChessSide attacker, ChessSide defender) {
  ChessUI* ui = UI();
  if (ui == nullptr) co_return;
  generic::Ref<ChessUI> held(ui);
  // Only the names of the two sides are used. They can be moved out because the routine has its
  // own copies of both.
  co_yield ui->VersusRoutine(round, std::move(attacker.Name), std::move(defender.Name));
}

void ChessUIHud::HideVersus() {
  if (ChessUI* ui = UI()) ui->HideVersus();
}

void ChessUIHud::ShowBattleOutcome(ChessBattleOutcome outcome, model::chess::ArenaWinner winner,
                                   const std::string& title, std::int32_t dmg, std::int32_t absoluteDmg) {
  ChessUI* ui = UI();
  ChessLoseWinPanel* panel = ui ? ui->LoseWinPanel() : nullptr;
  if (panel == nullptr) return;
  // The outcomes share one panel, so what the last one left is hidden before the next begins.
  panel->Hide();
  switch (outcome) {
    case ChessBattleOutcome::Lose:
      Play(_outcomeRoutine, panel->ShowLose(dmg, absoluteDmg));
      break;
    case ChessBattleOutcome::Win:
      Play(_outcomeRoutine, panel->ShowWin(false, dmg, absoluteDmg));
      break;
    case ChessBattleOutcome::Draw:
      // A draw has only the absolute damage to show, so dmg is not passed on.
      Play(_outcomeRoutine, panel->ShowDraw(absoluteDmg));
      break;
    case ChessBattleOutcome::Spectated:
      // Win and lose are told from the player's own side. A watched battle has no such side, so
      // the panel gets the winner and a title instead.
      Play(_outcomeRoutine, panel->ShowSpectate(static_cast<std::int32_t>(winner), title, dmg, absoluteDmg));
      break;
  }
}

void ChessUIHud::SetRoundStarted(bool value) {
  ChessUI* ui = UI();
  if (ChessLoseWinPanel* panel = ui ? ui->LoseWinPanel() : nullptr) panel->SetRoundStarted(value);
}

void ChessUIHud::StartWaitList(std::function<std::vector<ChessWaitUserData>()> rows) {
  ChessUI* ui = UI();
  // The rows come as a function, not a list, so the panel can ask for their present state while
  // the wait goes on.
  if (ChessLoseWinPanel* panel = ui ? ui->LoseWinPanel() : nullptr)
    Play(_waitRoutine, panel->ShowWait(std::move(rows)));
}

void ChessUIHud::HideWaitList() {
  // Stopped before the panel is hidden, or the routine's next step could show it again. This is
  // done even when there is no overlay any more.
  if (_waitRoutine && RoutineExecutor.Get()) RoutineExecutor->StopRoutine(_waitRoutine);
  _waitRoutine.reset();
  ChessUI* ui = UI();
  if (ChessLoseWinPanel* panel = ui ? ui->LoseWinPanel() : nullptr) panel->Hide();
}

void ChessUIHud::ShowResults(std::int32_t place, bool isRating, bool roundLimit, bool interactible,
                             std::int32_t score) {
  ChessUI* ui = UI();
  // The routine takes isRating before place, the reverse of this method. A bool and an integer
  // convert to each other silently, so a swap would compile.
  if (ChessResultsPanel* results = ui ? ui->Results() : nullptr)
    Play(_resultsRoutine, results->ShowResultsRoutine(isRating, place, roundLimit, interactible, score));
}

void ChessUIHud::ShowPlayersResults(const std::vector<ChessUserData>& rows,
                                    std::function<void(std::string)> onSpectate) {
  ChessUI* ui = UI();
  ChessResultsPanel* results = ui ? ui->Results() : nullptr;
  if (results == nullptr) return;
  results->UpdateUsers(rows, std::move(onSpectate));
  // Shares its slot with ShowResults, so the list of players replaces a place screen that is still
  // being animated. The rows are set before it starts.
  Play(_resultsRoutine, results->ShowUsersRoutine());
}

void ChessUIHud::HideResults() {
  // The same order as in HideWaitList: stop the routine, empty the slot, then hide, so that
  // nothing reopens the results.
  if (_resultsRoutine && RoutineExecutor.Get()) RoutineExecutor->StopRoutine(_resultsRoutine);
  _resultsRoutine.reset();
  ChessUI* ui = UI();
  if (ChessResultsPanel* results = ui ? ui->Results() : nullptr) results->HideResults();
}

bool ChessUIHud::ResultsVisible() const {
  const ChessUI* ui = UI();
  const ChessResultsPanel* results = ui ? ui->Results() : nullptr;
  return results != nullptr && results->ResultsVisible();
}

// ---- Round bonuses ----

void ChessUIHud::SetRarityCards(const std::vector<ChessCardData>& cards) {
  ChessUI* ui = UI();
  if (ChessUIRarityBonus* rarity = ui ? ui->BonusRarity() : nullptr) rarity->SetData(cards);
}

void ChessUIHud::SetBonusItems(const std::vector<std::int32_t>& itemIds) {
  ChessUI* ui = UI();
  ChessUIAbilityBonus* ability = ui ? ui->BonusAbility() : nullptr;
  if (ability == nullptr) return;
  std::vector<ChessAbilityData> rows;
  const config::IChessConfig* config = ChessConfig.Get();
  for (std::int32_t id : itemIds) {
    auto entry = config != nullptr ? config->GetItemEntry(id) : nullptr;
    // Unknown ids are left out and the later ones move up: for 4, 9, 7 with 9 unknown, row 0 is 4
    // and row 1 is 7. Without a config the list is empty.
    if (entry == nullptr) continue;
    rows.push_back(ChessAbilityData{entry->IconID, entry->Tier, entry->NameID, entry->DescriptionID});
  }
  // Called even with no rows, so items of an earlier bonus do not stay on screen.
  ability->SetData(rows);
}

void ChessUIHud::SelectBonusRow(model::chess::RoundBonusType type, std::int32_t row) {
  ChessUI* ui = UI();
  if (ui == nullptr) return;
  if (type == model::chess::RoundBonusType::CardRarity) {
    // Rows count from 0 here and from 1 in the picker, where 0 means none. Row 0 becomes 1, row 2
    // becomes 3, and -1 clears the mark.
    if (ChessUIRarityBonus* rarity = ui->BonusRarity()) rarity->SetSelection(row + 1);
  } else if (type == model::chess::RoundBonusType::BonusItem) {
    if (ChessUIAbilityBonus* ability = ui->BonusAbility()) ability->SetSelection(row + 1);
  }
}

generic::Steps ChessUIHud::ShowBonusPanel(model::chess::RoundBonusType type, std::int32_t selected) {
  // The number of the enum value is what ChessUI compares with 1 and 2, so the enum and those
  // branches must change together. Here selected already counts from 1 and is passed on as it is,
  // unlike in SelectBonusRow.
  if (ChessUI* ui = UI()) co_yield ui->ShowBonusPanel(static_cast<std::uint8_t>(type), selected);
}

bool ChessUIHud::BonusChooseClicked() const {
  const ChessUI* ui = UI();
  // The flag is read and not cleared, so it stays true on repeated calls until the next picker
  // opens.
  return ui != nullptr && ui->BonusChooseClicked;
}

generic::Steps ChessUIHud::HideBonus() {
  if (ChessUI* ui = UI()) co_yield ui->HideBonus();
}

void ChessUIHud::HideBonuses() {
  if (ChessUI* ui = UI()) ui->HideBonuses();
}

// ---- The message popup ----

void ChessUIHud::ShowMessage(ChessMessage message) {
  ChessUI* ui = UI();
  ChessPopupManager* popups = ui ? ui->PopupManager() : nullptr;
  // A key wins over the literal, which is shown untranslated and used only when the key is empty.
  std::string text = message.TextKey.empty() ? message.Literal : Localized(message.TextKey);
  // The key of the back button decides the kind: with one it is a question with two answers,
  // without one a notice.
  if (!message.BackKey.empty()) {
    // A question: its confirm and its back, or any other close, which declines.
    auto args = std::make_shared<ui::ConfirmationPopupArgs>();
    args->Title = message.TitleKey.empty() ? std::string() : Localized(message.TitleKey);
    args->Text = std::move(text);
    // Exactly one answer: the confirm, or the close that follows any other way out.
    auto confirmed = std::make_shared<bool>(false);
    // The flag is shared because both callbacks outlive this method. It is raised before onOk
    // runs, so if onOk closes the popup itself, the close callback already sees the answer and
    // stays silent.
    args->OnConfirm = [confirmed, onOk = message.OnOk] {
      *confirmed = true;
      if (onOk) onOk();
    };
    args->OnCloseCallback = [confirmed, onClose = message.OnClose] {
      if (!*confirmed && onClose) onClose();
    };
    if (popups != nullptr && popups->ShowPopup<ui::ConfirmationPopup>(args)) return;
    // Without the question's popup nothing is confirmed.
    if (message.OnClose) message.OnClose();
    return;
  }
  // The notice has no title field of its own here, so the title becomes the first line of its
  // text.
  if (!message.TitleKey.empty()) text = Localized(message.TitleKey) + "\n" + text;
  // A notice has one button, which confirms it.
  if (popups != nullptr && popups->ShowMessagePopup(std::move(text), message.OnOk)) return;
  // A notice that cannot be shown counts as confirmed, so whoever waits for OnOk can go on. A
  // question in the same case is declined instead.
  if (message.OnOk) message.OnOk();
}

bool ChessUIHud::CloseMessage() {
  ChessUI* ui = UI();
  ChessPopupManager* popups = ui ? ui->PopupManager() : nullptr;
  if (popups == nullptr) return false;
  // Kept in a variable and placed second in the return, so both closes run. Written as one
  // expression with the question first, a closed question would end the check and leave a notice
  // open.
  const bool question = popups->Close<ui::ConfirmationPopup>();
  return popups->Close<ui::InfoPopup>() || question;
}

}  // namespace orvik::features::autochess
