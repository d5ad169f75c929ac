#include "devtools/battler_test/battler_tester.h"

#include <fmt/format.h>
#include <charconv>

#include <algorithm>
#include <string_view>
#include <system_error>

#include "engine/pools/pool_manager.h"
#include "features/battler/actions/test_action.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/controller/battler_controller.h"
#include "features/battler/locations/battler_location.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "framework/events/notifier.h"
#include "framework/routines/routine_executor.h"
#include "generic/random/random.h"
#include "model/events/event_groups.h"
#include "model/events/settings_events.h"
#include "model/events/sound_events.h"
#include "model/settings/game_settings.h"
#include "platform/templates/fields.h"
#include "platform/widgets/input_field.h"
#include "ui/screens/widgets/custom_dropdown.h"
#include "ui/sound/sound_controller.h"

namespace orvik::devtools {

using features::battler::BattlerCard;
using features::battler::CardDataSerializable;
using features::battler::CardInfoSerializable;
using features::battler::CardList;
using features::battler::SnapshotType;

namespace {

const std::vector<SnapshotType> kBothSnapshots{SnapshotType::Animated, SnapshotType::Target};

// The battle card standing at a card point: the one on the first child of its root.
BattlerCard* CardAt(const features::battler::BattlerCardPoint& point) {
  platform::Node* root = point.Root.Get();
  if (root == nullptr || root->ChildCount() == 0) return nullptr;
  return root->Child(0).GetComponent<BattlerCard>();
}

CardList SideCardsOf(const features::battler::BattlerLocationSide* side) {
  CardList cards;
  if (side == nullptr) return cards;
  for (const auto& point : side->CardPoints()) cards.emplace_back(CardAt(point));
  return cards;
}

std::size_t PointCount(const features::battler::BattlerLocationSide* side) {
  return side != nullptr ? side->CardPoints().size() : 0;
}

// A whole decimal number; none for an empty or unreadable text.
std::optional<std::int32_t> ParseWhole(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Caption(const ui::CustomDropdown& dropdown) {
  const auto& options = dropdown.Options();
  const int value = dropdown.Value();
  return value >= 0 && static_cast<std::size_t>(value) < options.size() ? options[value] : std::string();
}

// The notifiers the scene's sound controller listens to, kept alive with the tester.
struct SoundNotifiers {
  framework::Notifier<model::ISettingsEvent> settings;
  framework::Notifier<model::IGlobalEvent> global;
  framework::Notifier<model::ISoundEvent> sounds;
};

}  // namespace

void BattlerTesterSequence::ActionDesc::Describe(platform::Fields<ActionDesc>& f) {
  f.Optional("OwnSideAttack", &ActionDesc::OwnSideAttack)
      .Optional("Kill", &ActionDesc::Kill)
      .Optional("KillAfterFirstDamage", &ActionDesc::KillAfterFirstDamage)
      .Optional("Attacker", &ActionDesc::Attacker)
      .Optional("Targets", &ActionDesc::Targets)
      .Optional("ComplexTargets", &ActionDesc::ComplexTargets)
      .Optional("Ability", &ActionDesc::Ability)
      .Optional("Stat", &ActionDesc::Stat)
      .Optional("AbilityId", &ActionDesc::AbilityId)
      .Optional("HeroId", &ActionDesc::HeroId)
      .Optional("EffectAbilityEffect", &ActionDesc::EffectAbilityEffect);
}

void BattlerTesterSequence::Describe(platform::Fields<BattlerTesterSequence>& f) {
  using Self = BattlerTesterSequence;
  f.Optional("IgnoreInputs", &Self::IgnoreInputs)
      .Optional("ReactiveAbils", &Self::ReactiveAbils)
      .Optional("ReduceGP", &Self::ReduceGP)
      .Optional("Shield", &Self::Shield)
      .Optional("Defense", &Self::Defense)
      .Optional("ShowPhysAtkNext", &Self::ShowPhysAtkNext)
      .Optional("PlayParallel", &Self::PlayParallel)
      .Optional("ParallelDelay", &Self::ParallelDelay)
      .Optional("SkipSeconds", &Self::SkipSeconds)
      .Optional("Actions", &Self::Actions);
}

BattlerTester::BattlerTester()
    : BattlerController(std::make_unique<features::battler::BattlerController>()) {}

BattlerTester::~BattlerTester() = default;

void BattlerTester::Describe(platform::Fields<BattlerTester>& f) {
  using Self = BattlerTester;
  f.Required("ActionSequense", &Self::ActionSequense)
      .Optional("Activate", &Self::Activate)
      .Optional("UseTestAction", &Self::UseTestAction)
      .Optional("Reactive", &Self::Reactive)
      .Optional("sController", &Self::sController)
      .Required("BattlerSceneController", &Self::BattlerSceneController)
      .Optional("Infos", &Self::Infos)
      .Optional("Datas", &Self::Datas)
      .Optional("Location", &Self::Location)
      .Required("TestLocation", &Self::TestLocation)
      .Optional("AtkTypeDropdown", &Self::AtkTypeDropdown)
      .Optional("HitTypeDropdown", &Self::HitTypeDropdown)
      .Optional("AbilIdInput", &Self::AbilIdInput)
      .Optional("HeroIdInput", &Self::HeroIdInput)
      .Optional("TargetsCountInput", &Self::TargetsCountInput);
}

void BattlerTester::Awake() {
  // No key replays: the keyboard capture serves only the back key. The battle UI's skip button does.
}

void BattlerTester::Start() {
  auto* scene = BattlerSceneController.Get();
  if (scene == nullptr || TestLocation.Get() == nullptr) return;

  if (auto* sound = sController.Get()) {
    _gameSettings = std::make_shared<model::GameSettings>();
    _gameSettings->SetSoundsIsOn(true);
    auto notifiers = std::make_shared<SoundNotifiers>();
    sound->GameSettings = _gameSettings.get();
    sound->SettingsNotifier = &notifiers->settings;
    sound->GlobalNotifier = &notifiers->global;
    sound->Sounds = &notifiers->sounds;
    _notifiers = notifiers;
    sound->OnInjected();
    ui::SoundController::OnSetSoundSetting(engine::SoundSetting::Battler);
  }

  generic::IRoutineExecutor& executor = framework::RoutineExecutorComponent::GetOrCreate(OwnerNode());
  BattlerController->RoutineExecutor = &executor;
  scene->Executor = &executor;
  if (scene->Pool == nullptr) {
    _scenePool = std::make_unique<engine::PoolManager>(&OwnerNode().OwnerWorld());
    scene->Pool = _scenePool.get();
  }
  BattlerController->BattlerSceneController = scene;

  scene->Toggle(true);
  if (Location) Location->OwnerNode().SetActive(false);
  const platform::Node& prototype = TestLocation->OwnerNode();
  scene->LoadLocation(static_cast<std::int32_t>(std::hash<const void*>{}(&prototype)), prototype);

  const std::size_t own = PointCount(TestLocation->OwnSide());
  const std::size_t opp = PointCount(TestLocation->OpponentSide());
  FillLists(own + opp);
  scene->InitCards(static_cast<std::int32_t>(own), static_cast<std::int32_t>(opp), false);

  if (auto* ui = scene->BattlerUI()) {
    generic::Ref<BattlerTester> self(this);
    ui->SkipClicked = [self] {
      if (self) self->Activate = true;
    };
    ui->Toggle(false);
  }
  ResetDatas();

  generic::Ref<BattlerTester> self(this);
  scene->SetOnSetCardData(
      [self](BattlerCard& card, std::shared_ptr<const model::ICardData>, SnapshotType type) {
        if (!self) return;
        auto data = self->GetSerializedData(static_cast<std::size_t>(std::max(card.Id, 0)));
        auto info = std::make_shared<CardInfoSerializable>(
            self->GetSerializedInfo(static_cast<std::size_t>(std::max(card.Id, 0))));
        card.SetData(model::CardSnapshot::FromBaseData(data.Make(0)), info, {type});
      });

  scene->SetPositions();
  std::vector<std::shared_ptr<const model::ICardData>> datas;
  for (const auto& data : Datas) datas.push_back(data.Make(0));
  std::vector<std::shared_ptr<const features::battler::ICardInfo>> infos;
  for (const auto& info : Infos) infos.push_back(std::make_shared<CardInfoSerializable>(info));
  scene->SetDatas(datas, infos);
  BattlerController->StartTestBattle();

  OwnCards.clear();
  OpponentCards.clear();
  const CardList& cards = scene->Cards();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    (static_cast<std::int32_t>(i) < scene->OwnersCount() ? OwnCards : OpponentCards).push_back(cards[i]);
  }
  FillControls();
}

void BattlerTester::FillControls() {
  if (!ActionSequense || ActionSequense->Actions.empty()) return;
  const ActionDesc& first = ActionSequense->Actions.front();
  if (auto* dropdown = AtkTypeDropdown.Get()) {
    std::vector<std::string> names;
    for (auto kind : generic::EnumValues<battle_engine::AbilityType>()) {
      names.emplace_back(generic::EnumName(kind));
    }
    std::sort(names.begin(), names.end());
    const auto at = std::find(names.begin(), names.end(), std::string(generic::EnumName(first.Ability)));
    const int index = at != names.end() ? static_cast<int>(at - names.begin()) : 0;
    dropdown->SetOptions(std::move(names));
    dropdown->SetValue(index, false);
  }
  if (auto* dropdown = HitTypeDropdown.Get()) {
    std::vector<std::string> names;
    int index = 0;
    for (auto stat : generic::EnumValues<TestStatType>()) {
      if (stat == first.Stat) index = static_cast<int>(names.size());
      names.emplace_back(generic::EnumName(stat));
    }
    dropdown->SetOptions(std::move(names));
    dropdown->SetValue(index, false);
  }
  if (auto* input = TargetsCountInput.Get()) input->SetText(std::to_string(first.Targets.size()), false);
  if (auto* input = HeroIdInput.Get()) input->SetText(std::to_string(first.HeroId), false);
  if (auto* input = AbilIdInput.Get()) input->SetText(std::to_string(first.AbilityId), false);
}

void BattlerTester::LateUpdate(const platform::FrameTime& /*time*/) {
  if (Activate) Activator();
}

void BattlerTester::FillLists(std::size_t count) {
  if (!Datas.empty()) {
    while (Datas.size() < count) Datas.push_back(Datas.back());
  }
  if (!Infos.empty()) {
    while (Infos.size() < count) Infos.push_back(Infos.back());
  }
}

void BattlerTester::ResetDatas() {
  for (std::size_t i = 0; i < Infos.size(); ++i) {
    CardInfoSerializable& info = Infos[i];
    if (info._icon.empty()) info._icon = fmt::format("UI_hero{:02}", i % 3 + 2);
    model::HeroFrameData frame;
    frame.FrameSpriteName = "avatar_frame_" + std::to_string(generic::random_utils::Range(1, 12));
    frame.RarityID = 0;
    frame.Stars = generic::random_utils::Range(0, 5);
    frame.StarSprite = "Avatar_Star_2";
    info._frame = frame;
  }
}

const CardDataSerializable& BattlerTester::GetSerializedData(std::size_t index) const {
  return index < Datas.size() ? Datas[index] : Datas.back();
}

const CardInfoSerializable& BattlerTester::GetSerializedInfo(std::size_t index) const {
  return index < Infos.size() ? Infos[index] : Infos.back();
}

void BattlerTester::AddCard(BattlerCard* card) {
  if (card == nullptr || !BattlerSceneController) return;
  auto info = std::make_shared<CardInfoSerializable>();
  if (card->Info) {
    info->_icon = card->Info->Icon();
    info->_avatar = card->Info->Avatar();
    info->_frame = card->Info->Frame();
  }
  const CardList& cards = BattlerSceneController->Cards();
  const bool shield = ActionSequense && ActionSequense->Shield;
  const auto at = std::find_if(cards.begin(), cards.end(), [card](const auto& c) { return c.Get() == card; });
  if (at != cards.end()) {
    const auto i = static_cast<std::size_t>(at - cards.begin());
    card->SetData(model::CardSnapshot::FromBaseData(GetSerializedData(i).Make(0)), info, kBothSnapshots);
    if (shield) {
      card->SetStatus(battle_engine::CardStatusMask::Strong, SnapshotType::Target);
      card->SetStatus(battle_engine::CardStatusMask::Strong, SnapshotType::Animated);
    }
    card->StopEffects();
    card->Show();
    return;
  }
  // Only the scene's own cards are reset: the scene keeps its list of cards to itself.
}

void BattlerTester::StopReplay() {
  auto* scene = BattlerSceneController.Get();
  if (_playRoutine && scene->RoutineExecutor() != nullptr)
    scene->RoutineExecutor()->StopRoutine(_playRoutine);
  _playRoutine = nullptr;
  scene->ClearAfterBattle();
}

void BattlerTester::ReadControls() {
  if (!ActionSequense || ActionSequense->IgnoreInputs || ActionSequense->Actions.empty()) return;
  ActionDesc& first = ActionSequense->Actions.front();
  // A caption or text that names nothing leaves the action as it is.
  if (auto* dropdown = AtkTypeDropdown.Get()) {
    if (auto kind = generic::TryParseEnum<battle_engine::AbilityType>(Caption(*dropdown)))
      first.Ability = *kind;
  }
  if (auto* dropdown = HitTypeDropdown.Get()) {
    if (auto stat = generic::TryParseEnum<TestStatType>(Caption(*dropdown))) first.Stat = *stat;
  }
  if (auto* input = AbilIdInput.Get()) {
    if (auto id = ParseWhole(input->Text())) first.AbilityId = *id;
  }
  if (auto* input = HeroIdInput.Get()) {
    if (auto id = ParseWhole(input->Text())) first.HeroId = *id;
  }
}

void BattlerTester::Activator() {
  Activate = false;
  auto* scene = BattlerSceneController.Get();
  if (scene == nullptr) return;
  ResetDatas();
  const CardList cards = scene->Cards();
  for (const auto& card : cards) AddCard(card.Get());
  StopReplay();
  ReadControls();
  generic::IRoutineExecutor* executor = scene->RoutineExecutor();
  if (executor == nullptr || !ActionSequense || ActionSequense->Actions.empty()) return;
  if (UseTestAction) _playRoutine = executor->StartRoutine(TestRoutine());
}

BattlerCard* BattlerTester::GetAtkCard(const ActionDesc& action) {
  const CardList side = SideCards(action.OwnSideAttack);
  const std::int32_t index = action.Attacker - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= side.size()) return nullptr;
  return side[static_cast<std::size_t>(index)].Get();
}

CardList BattlerTester::SideCards(bool own) const {
  auto* scene = BattlerSceneController.Get();
  auto* location = scene != nullptr ? scene->Location() : nullptr;
  if (location == nullptr) return {};
  return SideCardsOf(own ? location->OwnSide() : location->OpponentSide());
}

void BattlerTester::FillSideCards() {
  if (_sideCardsFilled) return;
  _ownSideCards = SideCards(true);
  _oppSideCards = SideCards(false);
  _sideCardsFilled = true;
}

CardList BattlerTester::SelectTargets(const std::vector<std::int32_t>& selectors, const CardList& facing,
                                      const CardList& own) {
  CardList targets;
  for (std::int32_t selector : selectors) {
    if (selector == 0) continue;
    const CardList& list = selector > 0 ? facing : own;
    const auto index =
        static_cast<std::size_t>(selector > 0 ? selector - 1 : -static_cast<std::int64_t>(selector) - 1);
    if (index < list.size()) targets.push_back(list[index]);
  }
  return targets;
}

CardList BattlerTester::GetTargets(const ActionDesc& action) {
  FillSideCards();
  return action.OwnSideAttack ? SelectTargets(action.Targets, _oppSideCards, _ownSideCards)
                              : SelectTargets(action.Targets, _ownSideCards, _oppSideCards);
}

CardList BattlerTester::GetComplexTargets(const ActionDesc& action) {
  const CardList side = SideCards(action.OwnSideAttack);
  CardList targets;
  for (std::int32_t index : action.ComplexTargets) {
    if (index >= 0 && static_cast<std::size_t>(index) < side.size()) targets.push_back(side[index]);
  }
  return targets;
}

generic::Steps BattlerTester::TestRoutine() {
  generic::Ref<BattlerTester> self(this);
  const ActionDesc& first = ActionSequense->Actions.front();
  BattlerCard* attacker = GetAtkCard(first);
  auto* action = attacker != nullptr
                     ? attacker->OwnerNode().GetComponentInChildren<features::battler::BattlerCardTestAction>(
                           platform::Search::IncludeInactive)
                     : nullptr;
  if (action != nullptr) {
    action->Init(*attacker);
    action->Targets.clear();
    for (const auto& target : GetTargets(first)) action->Targets.push_back(target);
    auto playback = action->SourceInitialize(nullptr, BattlerSceneController->Cards());
    co_yield action->Play(Reactive, playback);
  }
  if (self) self->_playRoutine = nullptr;
}

}  // namespace orvik::devtools
