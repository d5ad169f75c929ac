#include "features/battler/controller/battler_controller.h"

#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "features/battler/bonuses/battler_bonuses_controller.h"
#include "features/battler/card/battle_wait.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/card_info.h"
#include "features/battler/controller/battler_round_playback.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/replay/battle_rewinder_widget.h"
#include "features/battler/requests/battler_requests.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "framework/core/logger.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/routines_set.h"
#include "generic/routines/wait.h"
#include "model/events/battler_events.h"
#include "model/events/sound_events.h"
#include "model/players/user_profile.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"

namespace orvik::features::battler {

using model::BattlerBattleType;

namespace {

// Each side's slots filled from its deck in order; the slots past the deck's end stay empty.
template <class T, class Item, class Convert>
void FillCards(std::vector<T>& list, const std::vector<Item>& deck, std::int32_t count, Convert convert) {
  for (std::int32_t i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    list.push_back(index < deck.size() ? convert(deck[index]) : T());
  }
}

// The battles of a match lie this long between one score and the next cards.
constexpr float kBetweenBattlesSeconds = 1;
// A siege's last round stands this long before its result.
constexpr float kSiegeResultDelaySeconds = 0.7F;

}  // namespace

BattlerController::BattlerController() = default;
BattlerController::~BattlerController() {
  if (_routine && RoutineExecutor) RoutineExecutor->StopRoutine(_routine);
  StopSkipTimer();
}

BattlerRoundPlayback& BattlerController::PlaybackFor() {
  auto* scene = dynamic_cast<battler::BattlerSceneController*>(BattlerSceneController.Get());
  if (!_playback || _playback->Scene() != scene) _playback = std::make_unique<BattlerRoundPlayback>(*scene);
  _playback->BonusAction = nullptr;
  if (BattlerBonusesController != nullptr) {
    _playback->BonusAction = [bonuses =
                                  BattlerBonusesController.Get()](const battle_engine::BonusResult& result) {
      return bonuses->BonusAction(result);
    };
  }
  return *_playback;
}

float BattlerController::RoundProgress() const { return _playback ? _playback->RoundProgress() : 0; }
bool BattlerController::Paused() const { return _playback && _playback->Paused; }
void BattlerController::SetPaused(bool paused) {
  if (_playback) _playback->Paused = paused;
}

std::vector<std::shared_ptr<const model::ICardData>> BattlerController::GetCardDatas(
    const model::BattleResult& battle) const {
  std::vector<std::shared_ptr<const model::ICardData>> list;
  auto same = [](const std::shared_ptr<const model::ICardData>& data) { return data; };
  FillCards(list, battle.FirstDeckConfig, BattlerSceneController->OwnersCount(), same);
  FillCards(list, battle.SecondDeckConfig, BattlerSceneController->OpponentsCount(), same);
  return list;
}

std::vector<std::shared_ptr<const ICardInfo>> BattlerController::GetCardInfos(
    const std::vector<std::shared_ptr<const model::ICardData>>* first,
    const std::vector<std::shared_ptr<const model::ICardData>>* second) const {
  std::vector<std::shared_ptr<const ICardInfo>> list;
  if (first == nullptr || second == nullptr) {
    framework::Logger::LogError(first == nullptr ? "First deck is null" : "Second deck is null");
    return list;
  }
  auto info =
      [this](const std::shared_ptr<const model::ICardData>& data) -> std::shared_ptr<const ICardInfo> {
    if (!data || BattlerConfig == nullptr) return nullptr;
    model::EliteData elite = model::EliteData::Default();
    if (_elites != BattlerPartySelector::Mode::Default && PartySelector != nullptr)
      elite = PartySelector->Take(data->Id(), _elites).second;
    return CardInfo::FromData(data.get(), *BattlerConfig, HeroFrameRegistry, elite);
  };
  FillCards(list, *first, BattlerSceneController->OwnersCount(), info);
  FillCards(list, *second, BattlerSceneController->OpponentsCount(), info);
  return list;
}

void BattlerController::OnSetCardData(BattlerCard& card, std::shared_ptr<const model::ICardData> data,
                                      SnapshotType type) {
  std::shared_ptr<const ICardInfo> info;
  if (data && BattlerConfig != nullptr) {
    model::EliteData elite = model::EliteData::Default();
    if (_elites != BattlerPartySelector::Mode::Default && PartySelector != nullptr)
      elite = PartySelector->Take(data->Id(), _elites).second;
    info = CardInfo::FromData(data.get(), *BattlerConfig, HeroFrameRegistry, elite);
  }
  card.SetData(model::CardSnapshot::FromBaseData(data), std::move(info), {type});
}

bool BattlerController::InitBattle(BattlerBattleType mode) {
  _eliteConfigId = 0;
  _mode = mode;
  _elites = BattlerPartySelector::Mode::Default;
  const bool switched = BattlerSceneController->Toggle(true);
  BattlerSceneController->SetOnSetCardData(
      [this, self = generic::Ref<BattlerController>(this)](
          BattlerCard& card, std::shared_ptr<const model::ICardData> data, SnapshotType type) {
        if (self) OnSetCardData(card, std::move(data), type);
      });
  PlaybackFor().Paused = false;
  if (auto* ui = BattlerSceneController->BattlerUI()) {
    if (switched) ui->SetFade(platform::colors::Black);
    ui->SetExecutor(RoutineExecutor);
    ui->SkipClicked = [this, self = generic::Ref<BattlerController>(this)] {
      if (self) ExitBattler();
    };
    ui->ExitClicked = ui->SkipClicked;
    ui->ShareBtlClicked = [this, self = generic::Ref<BattlerController>(this)] {
      if (self) OnShareBtlClick();
    };
    ui->ClearDebugText();
  }
  _exiting = false;
  if (BattlerBonusesController != nullptr) BattlerBonusesController->Switch(mode);
  if (switched && BattlerNotifier != nullptr) BattlerNotifier->Notify<model::BattlerEvents::BattleInit>(mode);
  return switched;
}

void BattlerController::StartShow(generic::Steps routine) {
  if (_routine) RoutineExecutor->StopRoutine(_routine);
  auto set = std::make_shared<generic::RoutinesSet>();
  set->Add(Fade(true, ShowFadeSeconds));
  set->Add(std::move(routine));
  // Both begin in the same frame.
  set->MoveNext();
  _routine = RoutineExecutor->StartRoutine(std::static_pointer_cast<generic::IRoutine>(set));
}

void BattlerController::StartSkipTimer() {
  StopSkipTimer();
  _delayedExitShowRoutine = RoutineExecutor->StartRoutine(DelayedExitBtnShow());
}

void BattlerController::StopSkipTimer() {
  if (_delayedExitShowRoutine && RoutineExecutor) RoutineExecutor->StopRoutine(_delayedExitShowRoutine);
  _delayedExitShowRoutine = nullptr;
}

void BattlerController::StartTestBattle() {
  if (_routine) RoutineExecutor->StopRoutine(_routine);
  _routine = RoutineExecutor->StartRoutine(TestBattleRoutine());
}

generic::Steps BattlerController::TestBattleRoutine() {
  co_yield generic::Wait::ScaledSeconds(1);
  co_yield PlaybackFor().AppearCards(false);
}

generic::Steps BattlerController::DelayedExitBtnShow() {
  // Real time: the button comes however slowly the game time runs.
  co_yield generic::Wait::Seconds(SkipButtonDelay);
  if (auto* ui = BattlerSceneController->BattlerUI()) ui->ToggleSkipBattle(true);
  _delayedExitShowRoutine = nullptr;
}

void BattlerController::ShowArenaBattle(std::shared_ptr<const model::BattlerBattleData> data, bool showSkip,
                                        const std::string& selfPlayerId, bool showLocation,
                                        ExitCallback onExit) {
  if (!data) return;
  _arenaBtlId = data->Id;
  InitBattle(BattlerBattleType::Arena);
  auto* ui = BattlerSceneController->BattlerUI();
  const bool inClan = UserProfile != nullptr && UserProfile->ClanId().has_value();
  const bool takesPart = data->Attacker.ID == selfPlayerId || data->Defender.ID == selfPlayerId;
  if (ui != nullptr) ui->SwitchShareBtn(inClan && takesPart, inClan && takesPart);
  _onExit = std::move(onExit);
  if (ui != nullptr) ui->ToggleSkipBattle(showSkip);
  if (!showSkip) StartSkipTimer();
  // Only a replayed realm battle steps through the rewinder.
  if (auto* rewinder = ui != nullptr ? ui->Rewinder() : nullptr) rewinder->Deactivate(RoutineExecutor);
  BattlerSceneController->SetCardOwnerFromQueue({});
  BattlerSceneController->LoadBattlerLocation();
  BattlerSceneController->InitCards(4, 4, false);
  if (Sounds != nullptr)
    Sounds->Notify<model::SoundEvents::PlayAmbient>(
        model::PlayAmbientArgs{Ambient, engine::SoundSetting::Battler, false, false});
  if (ui != nullptr) {
    ui->ShowArenaPanel();
    ui->SetPlayers(data->Attacker, data->Defender, showLocation);
    ui->SetClans(data->Attacker.Clan ? &*data->Attacker.Clan : nullptr,
                 data->Defender.Clan ? &*data->Defender.Clan : nullptr);
  }
  StartShow(ArenaBattlesRoutine(std::move(data), selfPlayerId, -1));
}

void BattlerController::SetupSiege(std::int32_t siegeId, bool showSkip, std::int32_t roundsCount,
                                   ExitCallback onExit) {
  (void)siegeId;
  auto* ui = BattlerSceneController->BattlerUI();
  if (ui != nullptr) ui->SwitchShareBtn(false, false);
  if (auto* rewinder = ui != nullptr ? ui->Rewinder() : nullptr) rewinder->Deactivate(RoutineExecutor);
  _onExit = std::move(onExit);
  if (ui != nullptr) {
    ui->ShowSieges(roundsCount);
    ui->ToggleSkipBattle(showSkip);
  }
}

void BattlerController::ShowBossSiege(std::shared_ptr<const model::BattleResult> battle, std::int32_t siegeId,
                                      BossSiegeHitResult result, std::int32_t roundsCount, bool showSkip,
                                      BattlerPartySelector::Mode mode, ExitCallback onExit) {
  if (!battle) return;
  _arenaBtlId.reset();
  BattlerSceneController->SetCardOwnerFromQueue({});
  InitBattle(BattlerBattleType::Siege);
  SetupSiege(siegeId, showSkip, roundsCount, std::move(onExit));
  _elites = mode;
  _eliteConfigId = mode != BattlerPartySelector::Mode::Default ? siegeId : 0;
  BattlerSceneController->LoadSiegeLocation(siegeId);
  BattlerSceneController->InitCards(6, 5, _elites != BattlerPartySelector::Mode::Default);
  if (Sounds != nullptr)
    Sounds->Notify<model::SoundEvents::PlayAmbient>(
        model::PlayAmbientArgs{Ambient, engine::SoundSetting::Battler, false, false});
  StartShow(BossSiegeRoutine(std::move(battle), result, roundsCount));
}

void BattlerController::ShowLabyrinth(std::shared_ptr<const model::BattleResult> battle, std::int32_t siegeId,
                                      BossSiegeHitResult result, std::int32_t roundsCount, bool showSkip,
                                      ExitCallback onExit) {
  if (!battle) return;
  _arenaBtlId.reset();
  BattlerSceneController->SetCardOwnerFromQueue({});
  InitBattle(BattlerBattleType::Siege);
  SetupSiege(siegeId, showSkip, roundsCount, std::move(onExit));
  _elites = BattlerPartySelector::Mode::Labyrinth;
  _eliteConfigId = siegeId;
  BattlerSceneController->LoadLabyrinthLocation();
  BattlerSceneController->InitCards(12, 10, true);
  if (Sounds != nullptr)
    Sounds->Notify<model::SoundEvents::PlayAmbient>(
        model::PlayAmbientArgs{Ambient, engine::SoundSetting::Battler, false, false});
  StartShow(BossSiegeRoutine(std::move(battle), result, roundsCount));
}

generic::Steps BattlerController::ArenaBattlesRoutine(std::shared_ptr<const model::BattlerBattleData> data,
                                                      std::string selfPlayerId, float aspect) {
  BattlerRoundPlayback& playback = PlaybackFor();
  std::int32_t s1 = 0;
  std::int32_t s2 = 0;
  const std::size_t count = data->Battles.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<model::BattleResult>& battle = data->Battles[i];
    if (!battle) continue;
    if (BattlerBonusesController != nullptr) BattlerBonusesController->Switch(BattlerBattleType::Arena);
    if (aspect < 0) {
      BattlerSceneController->SetPositions();
    } else if (auto* location = BattlerSceneController->Location()) {
      location->SetPositions(aspect);
    }
    BattlerSceneController->SetDatas(GetCardDatas(*battle),
                                     GetCardInfos(&battle->FirstDeckConfig, &battle->SecondDeckConfig));
    co_yield playback.AppearCards(false);
    if (count > 1) {
      if (auto* ui = BattlerSceneController->BattlerUI()) co_yield ui->ShowRound(std::to_string(i + 1));
    }
    playback.SkipTime = 0;
    co_yield playback.BattleRoutine(battle->Rounds);
    if (BattlerBonusesController != nullptr) BattlerBonusesController->Clear();
    if (battle->Winner == battle_engine::ArenaWinner::Attacker) ++s1;
    if (battle->Winner == battle_engine::ArenaWinner::Defender) ++s2;
    if (auto* ui = BattlerSceneController->BattlerUI()) ui->SetScore(s1, s2);
    co_yield generic::Wait::ScaledSeconds(kBetweenBattlesSeconds);
  }
  BattlerSceneController->ClearAfterBattle();
  if (Sounds != nullptr) Sounds->Notify<model::SoundEvents::RemoveAmbient>(std::string(Ambient));
  const model::ScoreChange scoreChange =
      data->UserId == data->Attacker.ID ? data->AttackerScoreChange : data->DefenderScoreChange;
  std::optional<std::string> chestIcon;
  if (selfPlayerId == data->UserId && data->RewardChest) chestIcon = data->RewardChest->IconID;
  if (auto* ui = BattlerSceneController->BattlerUI())
    co_yield ui->ShowArenaBattleResult(data->Result, scoreChange, chestIcon, data->Training);
  _routine = nullptr;
}

generic::Steps BattlerController::BossSiegeRoutine(std::shared_ptr<const model::BattleResult> battle,
                                                   BossSiegeHitResult result, std::int32_t roundsCount) {
  BattlerRoundPlayback& playback = PlaybackFor();
  BattlerSceneController->SetPositions();
  BattlerSceneController->SetDatas(GetCardDatas(*battle),
                                   GetCardInfos(&battle->FirstDeckConfig, &battle->SecondDeckConfig));
  co_yield playback.AppearCards(false);
  playback.SkipTime = 0;
  generic::Ref<BattlerController> self(this);
  co_yield playback.BattleRoutine(battle->Rounds, [this, self, roundsCount](std::int32_t round) {
    if (!self) return;
    if (auto* ui = BattlerSceneController->BattlerUI()) ui->SetSiegeRound(round + 1, roundsCount);
  });
  co_yield generic::Wait::Seconds(kSiegeResultDelaySeconds);
  if (BattlerBonusesController != nullptr) BattlerBonusesController->Clear();
  BattlerSceneController->ClearAfterBattle();
  if (Sounds != nullptr) Sounds->Notify<model::SoundEvents::RemoveAmbient>(std::string(Ambient));
  if (auto* ui = BattlerSceneController->BattlerUI())
    co_yield ui->ShowBossSiegeResult(battle->Winner, result.Hp, result.HpPercent, result.HpTotal,
                                     result.HpTotalPercent);
  _routine = nullptr;
}

void BattlerController::ExitBattler() {
  if (_exiting) return;
  _exiting = true;
  if (_onExit) {
    ExitCallback exit = std::move(_onExit);
    _onExit = nullptr;
    exit();
  }
}

void BattlerController::HideBattle() {
  _onExit = nullptr;
  _arenaBtlId.reset();
  if (_routine) RoutineExecutor->StopRoutine(_routine);
  _routine = nullptr;
  _mode = BattlerBattleType::Undefined;
  BattlerSceneController->Toggle(false);
  StopSkipTimer();
}

generic::Steps BattlerController::Fade(bool fadeOut, float duration) {
  co_yield BattlerSceneController->Fade(fadeOut, duration);
}

void BattlerController::OnShareBtlClick() {
  if (!_arenaBtlId || BattlerReqs == nullptr || RequestController == nullptr) return;
  if (auto* ui = BattlerSceneController->BattlerUI()) ui->SwitchShareBtn(true, false);
  RoutineExecutor->StartRoutine(ShareRoutine(*_arenaBtlId));
}

generic::Steps BattlerController::ShareRoutine(std::string battleId) {
  auto task = BattlerReqs->ShareBtl(battleId);
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  co_yield generic::Wait::Until([task] { return task->IsDone; });
  // A failed share gives the button back; a shared battle keeps it closed.
  if (!task->Success() && _arenaBtlId == battleId) {
    if (auto* ui = BattlerSceneController->BattlerUI()) ui->SwitchShareBtn(true, true);
  }
}

}  // namespace orvik::features::battler
