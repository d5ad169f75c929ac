/*
 * Turns one set of popup arguments into one visible panel and turns that panel's events into
 * actions. OnShow wires the panels, keeps the button actions, hides every panel and then lets the
 * type and the location choose which one to fill. A combination that is refused closes the popup
 * before its content is shown. Later presses arrive through the subscriptions made in Init and use
 * the actions kept from the latest OnShow.
 */
#include "features/world_map/custom_levels/custom_level_popup.h"

#include "platform/templates/fields.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::world_map {

using model::WorldMapPopupLocation;

void CustomLevelUIPopup::Init() {
  // OnShow calls Init on every showing, so the flag keeps the subscriptions to a single set when
  // the same popup is shown again.
  if (_wired) return;
  _wired = true;
  if (auto* info = _info.Get()) info->OnOk.Subscribe(this, &CustomLevelUIPopup::OnOkButtonClick);
  if (auto* timer = _timer.Get()) {
    timer->OnOk.Subscribe(this, &CustomLevelUIPopup::OnOkButtonClick);
    // The timer panel alone gets the cancel handler; the back events below lead to a plain close.
    timer->OnCancel.Subscribe(this, &CustomLevelUIPopup::OnCancelButtonClick);
  }
  if (auto* pack = _levelPack.Get()) pack->OnBack.Subscribe(this, &CustomLevelUIPopup::OnBackButtonClick);
  if (auto* simple = _simple.Get()) {
    simple->OnOk.Subscribe(this, &CustomLevelUIPopup::OnOkButtonClick);
    simple->OnBack.Subscribe(this, &CustomLevelUIPopup::OnBackButtonClick);
  }
  if (auto* boss = _boss.Get()) {
    boss->OnOk.Subscribe(this, &CustomLevelUIPopup::OnOkButtonClick);
    boss->OnBack.Subscribe(this, &CustomLevelUIPopup::OnBackButtonClick);
    boss->OnBuy.Subscribe(this, &CustomLevelUIPopup::OnBuyButtonClick);
  }
}

void CustomLevelUIPopup::OnShow(std::shared_ptr<CustomLevelPopupArgs> args) {
  Init();
  // Null becomes a default object, so the reads below need no further tests. Its type is None,
  // which leaves every panel hidden and ends in the default case.
  if (!args) args = std::make_shared<CustomLevelPopupArgs>();
  const CustomLevelPopupArgs& a = *args;
  _type = a.Type;
  // The actions are copied into members because the presses come after OnShow has returned. An
  // action absent from the new arguments also clears the one from an earlier showing.
  _onOk = a.OnOk;
  _onCancel = a.OnCancel;
  _onBuy = a.OnBuy;
  auto* boss = _boss.Get();
  auto* simple = _simple.Get();
  auto* pack = _levelPack.Get();
  auto* timer = _timer.Get();
  auto* info = _info.Get();
  // Hiding comes before any setup: a boss header drops its timer function when it is disabled, so
  // hiding it after the setup would lose the new timer.
  for (CustomLevelPanel* panel : std::initializer_list<CustomLevelPanel*>{boss, simple, pack, timer, info})
    if (panel != nullptr) panel->SetActive(false);
  if (pack != nullptr) pack->SetActive(a.Type == WorldMapPopupType::LevelPack);
  if (timer != nullptr) timer->SetActive(a.Type == WorldMapPopupType::Timer);
  if (info != nullptr) info->SetActive(a.Type == WorldMapPopupType::Info);
  // A location that the type does not serve never shows the popup.
  bool close = false;
  switch (a.Type) {
    case WorldMapPopupType::DailyBoss:
      if (boss != nullptr) boss->SetActive(true);
      if (a.Location == WorldMapPopupLocation::OnExit) {
        if (boss == nullptr) break;
        // The test is for presence, not for size: a list of zero heroes still takes the failed
        // branch, and only an absent list means a win.
        if (a.LostHeroes)
          boss->SetBossExitFailed(a.DailyBoss, &*a.LostHeroes);
        else
          boss->SetBossExitCompleted(a.DailyBoss);
      } else if (a.Location == WorldMapPopupLocation::OnEnter) {
        if (boss == nullptr) break;
        const auto state = a.DailyBoss.Data.State;
        // Any one of the three conditions opens the entrance. A boss in neither state with a cost
        // of 0 is active at once; with a cost of 5 it goes to the waiting view.
        if (state == model::DailyBossData::Satte::Purchased ||
            state == model::DailyBossData::Satte::Started || a.DailyBoss.Data.Cost <= 0)
          boss->SetBossEntranceActive(a.DailyBoss, a.VictoryChance, a.TimeFunc);
        else
          boss->SetBossEntranceWaitingOrClosed(a.DailyBoss, a.VictoryChance, a.TimeFunc);
      } else {
        close = true;
      }
      break;
    case WorldMapPopupType::Simple:
      if (simple != nullptr) simple->SetActive(true);
      if (a.Location == WorldMapPopupLocation::OnExit) {
        if (simple)
          simple->SetExit(a.HeaderImageSpriteName, a.HeaderLocKey, a.BodyLocKey, a.RewardIconSpriteName);
      } else if (a.Location == WorldMapPopupLocation::OnEnter) {
        if (simple)
          simple->SetEntrance(a.HeaderImageSpriteName, a.HeaderLocKey, a.BodyLocKey, a.RewardIconSpriteName);
      } else {
        close = true;
      }
      break;
    case WorldMapPopupType::LevelPack:
      // Returning here skips ShowContent, although the panel's node was already activated above.
      if (a.Location != WorldMapPopupLocation::OnEnter) {
        Close();
        return;
      }
      // Row clicks bypass the handlers of this class: OnItemClick goes straight to the panel, and
      // no close follows from here.
      if (pack != nullptr)
        pack->SetEntrance(&a.LevelPacks, a.OnItemClick, a.ScrollEnabled, a.InitialLevelPackID);
      break;
    case WorldMapPopupType::Timer:
      // A failed timer reuses the entrance view, so both locations fill the panel with the same
      // call.
      if (a.Location != WorldMapPopupLocation::OnEnter && a.Location != WorldMapPopupLocation::OnTimerFail) {
        Close();
        return;
      }
      if (timer != nullptr)
        timer->SetEntrance(a.HeaderLocKey, a.BodyLocKey, a.HeaderImageSpriteName, a.Timer,
                           a.RewardIconSpriteName, a.Price, a.CanEnterFunc);
      break;
    case WorldMapPopupType::Info:
      // The location is not looked at for this type.
      if (info != nullptr) info->Show(a.BodyLocKey, a.RewardIconSpriteName);
      break;
    default:
      break;
  }
  if (close) {
    Close();
    return;
  }
  ShowContent(true);
}

void CustomLevelUIPopup::OnOkButtonClick() {
  // The action may show another popup; it is read before the close forgets it.
  auto action = _onOk;
  if (action) action();
  Close();
}

// Leaves without running _onCancel; an action that must run on leaving needs the cancel path.
void CustomLevelUIPopup::OnBackButtonClick() { Close(); }

void CustomLevelUIPopup::OnCancelButtonClick() {
  auto action = _onCancel;
  if (action) action();
  Close();
}

void CustomLevelUIPopup::OnBuyButtonClick() {
  // The action runs from a local copy because it may lead to a new OnShow, which would replace the
  // member while it is still being called.
  auto action = _onBuy;
  if (action) action();
}

void CustomLevelUIPopup::Describe(platform::Fields<CustomLevelUIPopup>& f) {
  using P = CustomLevelUIPopup;
  // Each panel may be missing, which is why Init and OnShow test every reference before using it.
  f.Optional("_boss", &P::_boss)
      .Optional("_simple", &P::_simple)
      .Optional("_levelPack", &P::_levelPack)
      .Optional("_timer", &P::_timer)
      .Optional("_info", &P::_info);
}

void ShowCustomLevelPopup(ui::IPopupManager& popups, std::shared_ptr<CustomLevelPopupArgs> args,
                          std::function<void()> onAllPopupsClosed) {
  popups.ShowPopup<CustomLevelUIPopup>(std::move(args), std::move(onAllPopupsClosed));
}

}  // namespace orvik::features::world_map
