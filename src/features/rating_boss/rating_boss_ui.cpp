/*
 * Drives the rating boss popup from the mediator down to the labels. An entry point of the
 * mediator builds an argument object for one state, and Present stamps the rating icon on it,
 * keeps it in _pending and opens the popup. The view then shows the panel of that state and hides
 * the other three, and the panel casts the arguments to the kind it understands. Button presses
 * travel back through the callbacks in those arguments. The arguments are stored before the popup
 * is opened, because Initialize reads them when the view is bound.
 */
#include "features/rating_boss/rating_boss_ui.h"

#include <algorithm>
#include <utility>

#include "config/abilities/ability_entries.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/ratings/rating_boss_config.h"
#include "config/ratings/rating_boss_entry.h"
#include "config/ratings/weekly_rating_entries.h"
#include "config/ratings/weekly_ratings_config.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/magic_bottles_helper.h"
#include "model/profiles/progress_profile.h"
#include "model/ratings/rating_boss_controller.h"
#include "model/ratings/rating_boss_fight.h"
#include "model/realm/realms_controller.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/screens/back_key.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/widgets/hero_avatar_setter.h"

namespace orvik::features::rating_boss {

namespace {

const localization::Localization& Texts() { return localization::Localization::Shared(); }

constexpr const char* NoIcon = "<Empty>";

using platform::SetActive;
using platform::SetText;

// An unbound image is skipped, so a template may leave out an optional picture.
void SetSprite(const generic::Ref<gui::ImageBind>& image, const std::string& sprite) {
  if (gui::ImageBind* shown = image.Get()) shown->SetSpriteName(sprite);
}

// A boss without a mob entry gets an empty name.
std::string BossName(const config::RatingBossEntry& boss) {
  return boss.MobEntry ? Texts().Get(boss.MobEntry->NameID) : std::string();
}

}  // namespace

// Panels.

void RatingBossPopupBase::Show(const std::shared_ptr<const RatingBossPopupArgs>& args) {
  // The node goes active even when args is null; in that case both handlers are cleared, OnShow is
  // skipped and the panel keeps its earlier contents.
  OwnerNode().SetActive(true);
  _onOk = args ? args->OnOkClicked : nullptr;
  _onBack = args ? args->OnBackClicked : nullptr;
  if (args) OnShow(*args);
}

void RatingBossPopupBase::Hide() {
  _onOk = nullptr;
  _onBack = nullptr;
  OwnerNode().SetActive(false);
}

void RatingBossPopupBase::OnOkClick() {
  // The handler is copied before the call because it may lead to Hide, which clears _onOk. Without
  // the copy, the function object would be destroyed while it is still running. OnBackClick does
  // the same.
  if (auto ok = _onOk) ok();
}

void RatingBossPopupBase::OnBackClick() {
  if (auto back = _onBack) back();
}

void RatingBossPopupBase::Describe(platform::Fields<RatingBossPopupBase>& f) {
  f.Method("OnOkClick", &RatingBossPopupBase::OnOkClick)
      .Method("OnBackClick", &RatingBossPopupBase::OnBackClick);
}

// Fills the shared labels. With a null boss only the icon and the chance are written, and the
// points, name and difficulty keep the text they had.
void RatingBossCommonFields::ShowBoss(const config::RatingBossEntry* boss, const std::string& ratingIcon) {
  SetSprite(_ratingIcon, ratingIcon.empty() ? std::string(NoIcon) : ratingIcon);
  SetText(_chance, Texts().Get("RATING_BOSS_POPUP_UNKNOWN_CHANCE"));
  if (boss == nullptr) return;
  SetText(_points,
          Texts().Format("RATING_BOSS_POPUP_DESC_POINTS",
                         {generic::BigNumber::ShortenToString(static_cast<std::int64_t>(boss->Points))}));
  SetText(_bossName, BossName(*boss));
  // Grades count from 0 in the config and from 1 in the text keys, so grade 0 reads the key ending
  // in GR_1.
  SetText(_difficulty,
          Texts().Get("RATING_BOSS_POPUP_DIFFICULTY_GR_" + std::to_string(boss->DifficultyGrade + 1)));
}

void RatingBossCommonFields::Describe(platform::Fields<RatingBossCommonFields>& f) {
  f.Optional("_points", &RatingBossCommonFields::_points)
      .Optional("_ratingIcon", &RatingBossCommonFields::_ratingIcon)
      .Optional("_bossName", &RatingBossCommonFields::_bossName)
      .Optional("_chance", &RatingBossCommonFields::_chance)
      .Optional("_difficulty", &RatingBossCommonFields::_difficulty);
}

void RatingBossListUiItem::SetAvatar(const std::string& sprite) { SetSprite(_avatar, sprite); }

void RatingBossListUiItem::SetSelected(bool selected) {
  SetActive(_selected, selected);
  SetActive(_unselected, !selected);
}

// The state is read back from the mark's own active flag and is not stored separately; without the
// mark the cell counts as unselected.
bool RatingBossListUiItem::Selected() const {
  platform::Node* mark = _selected.Get();
  return mark != nullptr && mark->ActiveSelf();
}

void RatingBossListUiItem::Describe(platform::Fields<RatingBossListUiItem>& f) {
  f.Optional("_avatar", &RatingBossListUiItem::_avatar)
      .Required("_selected", &RatingBossListUiItem::_selected)
      .Optional("_unselected", &RatingBossListUiItem::_unselected)
      .Method("OnClick", &RatingBossListUiItem::OnClick);
}

void RatingBossChooseBossPopup::Awake() {
  // What the template left under the list stands in for the cells.
  platform::DestroyChildren(_listRoot.Get());
}

// Returns just the cells in use, since OnShow keeps surplus cells in _cells as inactive nodes.
std::vector<RatingBossListUiItem*> RatingBossChooseBossPopup::Cells() const {
  std::vector<RatingBossListUiItem*> cells;
  for (const auto& cell : _cells)
    if (RatingBossListUiItem* item = cell.Get(); item != nullptr && item->OwnerNode().ActiveSelf())
      cells.push_back(item);
  return cells;
}

// Fills the list from the arguments and reuses cells from earlier shows. Cell i stands for
// _bosses[i] after sorting, and Select relies on that match.
void RatingBossChooseBossPopup::OnShow(const RatingBossPopupArgs& args) {
  const auto* choose = dynamic_cast<const RatingBossCanChooseArgs*>(&args);
  // Arguments of another kind leave the list as it was.
  if (choose == nullptr) return;
  _onSelected = choose->OnBossSelected;
  _icon = choose->RatingIcon;
  _bosses = choose->AvailableBosses;
  // Null entries sort as position 0, and entries with equal positions keep the order they arrived
  // in.
  std::ranges::stable_sort(_bosses, [](const BossEntry& a, const BossEntry& b) {
    return (a ? a->ButtonPosition : 0) < (b ? b->ButtonPosition : 0);
  });
  platform::Node* root = _listRoot.Get();
  for (std::size_t i = 0; i < _bosses.size(); ++i) {
    // A cell is created only when the list outgrows the pool. Without a root or a template no
    // further cell can be made, so the loop ends there.
    if (i >= _cells.size()) {
      if (root == nullptr || !_cellTemplate) break;
      _cells.emplace_back(_cellTemplate.Instantiate(root).GetComponent<RatingBossListUiItem>());
    }
    RatingBossListUiItem* cell = _cells[i].Get();
    if (cell == nullptr) continue;
    cell->OwnerNode().SetActive(true);
    cell->Index = static_cast<std::int32_t>(i);
    cell->Clicked = [this](std::int32_t index) { Select(index); };
    cell->SetAvatar(_bosses[i] ? _bosses[i]->IconId : std::string());
  }
  // Surplus cells are hidden and kept for a longer list. With five cells and three bosses, cells 3
  // and 4 go inactive; they keep indices 3 and 4, which Select cannot match while the list holds
  // three.
  for (std::size_t i = _bosses.size(); i < _cells.size(); ++i)
    if (RatingBossListUiItem* cell = _cells[i].Get()) cell->OwnerNode().SetActive(false);
  ShowBoss(_selected.get(), _icon);
  // Restores the position chosen last time, not the boss, so after a change of list the same
  // position may mean another variant. On the first show _position is -1, which Select raises to
  // 0.
  Select(_position);
}

void RatingBossChooseBossPopup::Select(std::int32_t index) {
  index = std::max(index, 0);
  // This also covers an empty list, where even index 0 is out of range and the earlier selection
  // stays.
  if (index >= static_cast<std::int32_t>(_bosses.size())) return;
  _selected = _bosses[static_cast<std::size_t>(index)];
  ShowBoss(_selected.get(), _icon);
  for (const auto& cell : _cells)
    if (RatingBossListUiItem* item = cell.Get()) item->SetSelected(item->Index == index);
  _position = index;
}

void RatingBossChooseBossPopup::OnSelectClick() {
  // The ok handler runs before the choice is reported, because reporting it can replace this panel
  // with the preparation, and Hide would then have dropped the handler.
  OnOkClick();
  if (_selected && _onSelected) _onSelected(_selected);
}

void RatingBossChooseBossPopup::Describe(platform::Fields<RatingBossChooseBossPopup>& f) {
  f.Required("_listRoot", &RatingBossChooseBossPopup::_listRoot)
      .Required("_cellTemplate", &RatingBossChooseBossPopup::_cellTemplate)
      .Method("OnSelectClick", &RatingBossChooseBossPopup::OnSelectClick);
}

void RatingBossActivePopup::OnShow(const RatingBossPopupArgs& args) {
  const auto* start = dynamic_cast<const RatingBossSpecificPopupArgs*>(&args);
  const config::RatingBossEntry* boss = start != nullptr ? start->Boss.get() : nullptr;
  ShowBoss(boss, args.RatingIcon);
  if (boss == nullptr) return;
  SetSprite(_bossAvatar, boss->IconId);
  // Exactly one of the two buttons is active: a cost of 0 shows the attack button, a cost of 3 the
  // pay button.
  SetActive(_attackButton, boss->BottlesCost < 1);
  SetActive(_payButton, boss->BottlesCost > 0);
  SetText(_payLabel, localization::TagLocalization::ReplaceTags("@bottle@") + " " +
                         generic::BigNumber::Grouped(static_cast<double>(boss->BottlesCost)));
}

void RatingBossActivePopup::Describe(platform::Fields<RatingBossActivePopup>& f) {
  f.Optional("_bossAvatar", &RatingBossActivePopup::_bossAvatar)
      .Required("_attackButton", &RatingBossActivePopup::_attackButton)
      .Required("_payButton", &RatingBossActivePopup::_payButton)
      .Optional("_payLabel", &RatingBossActivePopup::_payLabel);
}

// Fills avatars up to the shorter of the two lists, and a null hero leaves its avatar untouched.
// The description is written only for a single hero, as its text takes one name.
void RatingBossHeroesRoot::SetHeroes(const std::vector<HeroEntry>& heroes, const std::string& descKey) {
  for (std::size_t i = 0; i < _avatars.size() && i < heroes.size(); ++i)
    if (ui::HeroAvatarSetter* avatar = _avatars[i].Get(); avatar != nullptr && heroes[i])
      avatar->SetData(*heroes[i]);
  if (heroes.size() == 1 && heroes.front())
    SetText(_description, Texts().Format(descKey, {Texts().Get(heroes.front()->NameID)}));
}

void RatingBossHeroesRoot::Describe(platform::Fields<RatingBossHeroesRoot>& f) {
  f.Required("_avatars", &RatingBossHeroesRoot::_avatars)
      .Optional("_description", &RatingBossHeroesRoot::_description);
}

// Shows either the lost or the none-lost root, then picks the avatar row whose size equals the
// number of lost heroes.
void RatingBossFailedPopup::OnShow(const RatingBossPopupArgs& args) {
  const auto* lost = dynamic_cast<const RatingBossKilledHeroesArgs*>(&args);
  if (lost == nullptr) return;
  SetActive(_lostRoot, !lost->LostHeroes.empty());
  SetActive(_noneLostRoot, lost->LostHeroes.empty());
  SetText(_title, Texts().Format(lost->TitleKey, {lost->Boss ? BossName(*lost->Boss) : std::string()}));
  if (lost->Boss) SetSprite(_bossIcon, lost->Boss->IconId);
  RatingBossHeroesRoot* filled = nullptr;
  for (const auto& row : _rows) {
    RatingBossHeroesRoot* heroes = row.Get();
    if (heroes == nullptr) continue;
    // Sizes must match exactly: two lost heroes activate a row of two avatars and switch off rows
    // of one or three.
    const bool fits = heroes->Size() == lost->LostHeroes.size();
    heroes->OwnerNode().SetActive(fits);
    if (fits) filled = heroes;
  }
  // With no row of the right size, the avatars and the hint are left alone.
  if (filled == nullptr) return;
  filled->SetHeroes(lost->LostHeroes, lost->DescKey);
  SetText(_hint, Texts().Get(lost->LostHeroes.size() == 1 ? "RATING_BOSS_FAILED_HINT"
                                                          : "RATING_BOSS_FAILED_HINT_MULTI"));
}

void RatingBossFailedPopup::Describe(platform::Fields<RatingBossFailedPopup>& f) {
  f.Optional("_title", &RatingBossFailedPopup::_title)
      .Required("_lostRoot", &RatingBossFailedPopup::_lostRoot)
      .Required("_noneLostRoot", &RatingBossFailedPopup::_noneLostRoot)
      .Required("_rows", &RatingBossFailedPopup::_rows)
      .Optional("_hint", &RatingBossFailedPopup::_hint)
      .Optional("_bossIcon", &RatingBossFailedPopup::_bossIcon);
}

void RatingBossDefeatedPopup::OnShow(const RatingBossPopupArgs& args) {
  const auto* won = dynamic_cast<const RatingBossSpecificPopupArgs*>(&args);
  const config::RatingBossEntry* boss = won != nullptr ? won->Boss.get() : nullptr;
  ShowBoss(boss, args.RatingIcon);
  if (boss != nullptr) SetSprite(_bossIcon, boss->IconId);
}

void RatingBossDefeatedPopup::Describe(platform::Fields<RatingBossDefeatedPopup>& f) {
  f.Optional("_bossIcon", &RatingBossDefeatedPopup::_bossIcon);
}

// The view.

RatingBossPopupBase* RatingBossUIView::Panel(State state) const {
  switch (state) {
    case State::SelectBoss:
      return _choosePopup.Get();
    case State::StartFight:
      return _activePopup.Get();
    case State::HeroesLost:
      return _failedPopup.Get();
    case State::BossDefeated:
      return _defeatedPopup.Get();
    default:
      return nullptr;
  }
}

void RatingBossUIView::OnInitialize() {
  // Hides whatever the template left active, so nothing shows until Setup picks a panel.
  for (State state : {State::SelectBoss, State::StartFight, State::HeroesLost, State::BossDefeated})
    if (RatingBossPopupBase* panel = Panel(state)) panel->Hide();
}

void RatingBossUIView::Setup(State state, const std::shared_ptr<const RatingBossPopupArgs>& args) {
  for (State each : {State::SelectBoss, State::StartFight, State::HeroesLost, State::BossDefeated}) {
    RatingBossPopupBase* panel = Panel(each);
    if (panel == nullptr) continue;
    if (each == state)
      panel->Show(args);
    else
      panel->Hide();
  }
  // Recorded even if the panel is unbound; the mediator's ExitView reads it to decide where back
  // leads.
  _state = state;
}

void RatingBossUIView::Describe(platform::Fields<RatingBossUIView>& f) {
  f.Required("_choosePopup", &RatingBossUIView::_choosePopup)
      .Required("_activePopup", &RatingBossUIView::_activePopup)
      .Required("_failedPopup", &RatingBossUIView::_failedPopup)
      .Required("_defeatedPopup", &RatingBossUIView::_defeatedPopup);
}

// The mediator.

void RatingBossUIMediator::OnInjected() {
  if (!BackKeys) return;
  // The table's handler holds a Ref and checks it at each press, so a press after the mediator is
  // gone does nothing.
  generic::Ref<RatingBossUIMediator> self(this);
  BackKeys->Add(model::ViewType::RatingBossView, [self](ui::IScreenManager&) {
    if (RatingBossUIMediator* mediator = self.Get()) mediator->ExitView();
  });
}

// Runs when the view is bound: looks up the icon of the current rating period, then shows the
// panel that was waiting.
void RatingBossUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  // Cleared first, so a missing controller, config or rating leaves no icon from an earlier
  // period; ShowBoss turns the empty name into NoIcon.
  _icon.clear();
  if (RealmsController != nullptr && RatingsConfig != nullptr) {
    auto rating = RatingsConfig->GetRatingEntry(RealmsController->RatingsCurrentPeriod().configId);
    if (rating) _icon = rating->CurrencyIcon;
  }
  if (_pending) {
    // Present may have run before the icon was known, so the waiting arguments get it now.
    // _pending is not cleared here, and a later Initialize shows the same panel again until
    // something resets it.
    _pending->second->RatingIcon = _icon;
    View->Setup(_pending->first, _pending->second);
  }
}

void RatingBossUIMediator::Remove() {
  _currentBoss.reset();
  _pending.reset();
  RemoveView();
}

// A missing tier gives an empty list, which ExitView takes to mean that there is nothing left to
// choose.
std::vector<BossEntry> RatingBossUIMediator::Offered() const {
  const config::RatingBossTier* tier = RatingBossController->SearchBosses();
  return tier != nullptr ? std::vector<BossEntry>(tier->begin(), tier->end()) : std::vector<BossEntry>{};
}

// Asks for the popup when there is no view or the view is not active; an active popup is left as
// it is, and Present just changes its panel.
void RatingBossUIMediator::Open() {
  if (!View)
    ScreenManager->ShowPopup(model::ViewType::RatingBossView);
  else if (!ScreenManager->ViewActive(model::ViewType::RatingBossView))
    ScreenManager->ShowPopup(model::ViewType::RatingBossView);
}

void RatingBossUIMediator::Present(RatingBossUIView::State state, std::shared_ptr<RatingBossPopupArgs> args) {
  args->RatingIcon = _icon;
  // A caller may set its own back handler; otherwise back goes through ExitView, as the back key
  // does.
  if (!args->OnBackClicked) args->OnBackClicked = [this] { ExitView(); };
  _pending.emplace(state, args);
  Open();
  // A view that is already bound may get no new Initialize, so the panel is set here directly.
  if (View) View->Setup(state, args);
}

// A fight recorded under a nonzero ConfigId takes precedence over the boss remembered here. If
// neither gives a boss, including when the recorded id is not in the config, the choice is shown.
void RatingBossUIMediator::ShowEntrance() {
  if (const std::int32_t unfinished = RatingBossController->Data().ConfigId; unfinished != 0)
    _currentBoss = RatingBossConfig->GetBossById(unfinished);
  if (_currentBoss)
    ShowStart();
  else
    ShowSelect();
}

void RatingBossUIMediator::ShowSelect() {
  auto args = std::make_shared<RatingBossCanChooseArgs>();
  args->AvailableBosses = Offered();
  args->OnBossSelected = [this](BossEntry boss) { Select(std::move(boss)); };
  Present(RatingBossUIView::State::SelectBoss, std::move(args));
}

void RatingBossUIMediator::Select(BossEntry boss) {
  _currentBoss = std::move(boss);
  ShowStart();
}

void RatingBossUIMediator::ShowStart() {
  auto args = std::make_shared<RatingBossUnfinishedFightArgs>();
  args->Boss = _currentBoss;
  args->OnOkClicked = [this] { StartFight(); };
  Present(RatingBossUIView::State::StartFight, std::move(args));
}

void RatingBossUIMediator::StartFight() {
  if (!_currentBoss) return;
  generic::Ref<RatingBossUIMediator> self(this);
  // The fight starts from the callback, not from the click itself. The callback may run later, so
  // it checks again that the mediator, the view and the boss are still there.
  MagicBottlesHelper->CheckBottlesOrShowPopup(_currentBoss->BottlesCost, [this, self] {
    if (!self || !View || !_currentBoss) return;
    // The switch pays the bottles.
    UINotifier->Notify<model::UIEvents::SwitchToRatingBossClicked>(_currentBoss->ID);
    // Dropped so that the next time the view is bound it does not reopen the preparation of a
    // fight already started.
    _pending.reset();
    ScreenManager->HideView(model::ViewType::RatingBossView);
  });
}

void RatingBossUIMediator::ShowVictory(BossEntry boss) {
  _currentBoss = boss;
  auto args = std::make_shared<RatingBossDefeatedPopupArgs>();
  args->Boss = std::move(boss);
  Present(RatingBossUIView::State::BossDefeated, std::move(args));
}

// Hero ids missing from the config are skipped. If none remain, LostHeroes is empty and the panel
// shows its none-lost root.
void RatingBossUIMediator::ShowDefeat(BossEntry boss, const std::vector<std::int32_t>& killedHeroes) {
  _currentBoss = boss;
  auto args = std::make_shared<RatingBossKilledHeroesArgs>();
  args->Boss = std::move(boss);
  args->TitleKey = "RATING_BOSS_POPUP_HERO_KILLED_BY_LOSS_TITLE";
  args->DescKey = "RATING_BOSS_POPUP_HERO_KILLED_BY_LOSS_DESC";
  for (std::int32_t hero : killedHeroes)
    if (HeroEntry entry = HeroesConfig->GetHeroEntry(hero)) args->LostHeroes.push_back(std::move(entry));
  Present(RatingBossUIView::State::HeroesLost, std::move(args));
}

// Uses the same panel as ShowDefeat, with the texts for a hero killed by a skill and at most one
// hero in the list.
void RatingBossUIMediator::ShowHeroKilled(BossEntry boss, std::int32_t heroId) {
  _currentBoss = boss;
  auto args = std::make_shared<RatingBossKilledHeroesArgs>();
  args->Boss = std::move(boss);
  args->TitleKey = "RATING_BOSS_POPUP_HERO_KILLED_BY_SKILL_TITLE";
  args->DescKey = "RATING_BOSS_POPUP_HERO_KILLED_BY_SKILL_MESSAGE";
  if (HeroEntry entry = HeroesConfig->GetHeroEntry(heroId)) args->LostHeroes.push_back(std::move(entry));
  Present(RatingBossUIView::State::HeroesLost, std::move(args));
}

// Goes one step back or closes the popup. A victory leads to the choice while bosses are offered,
// and a preparation does so while no fight is recorded; every other case closes.
void RatingBossUIMediator::ExitView() {
  if (!View) return;
  const RatingBossUIView::State state = View->CurrentState();
  if ((state == RatingBossUIView::State::BossDefeated && !Offered().empty()) ||
      (state == RatingBossUIView::State::StartFight && RatingBossController->Data().ConfigId == 0)) {
    // Forgotten before the choice, or the next ShowEntrance would go straight to this boss's
    // preparation.
    _currentBoss.reset();
    ShowSelect();
    return;
  }
  _pending.reset();
  ScreenManager->HideView(model::ViewType::RatingBossView);
  // Closing the popup in the boss mode with no battle running would leave the player without a
  // fight, so the game is sent to the main cave at the current level.
  if (GameplayController->CurrentMode() == model::GameMode::RatingBoss &&
      !RatingBossClickerController->BattleInProgress()) {
    UINotifier->Notify<model::UIEvents::SwitchToMainCave>(ProgressProfile->CurrentLevel());
  }
}

}  // namespace orvik::features::rating_boss
