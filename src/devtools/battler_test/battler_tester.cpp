/*
 * Plays ability animations in a battler scene from a written sequence of actions, with made-up
 * results in place of a fought battle. Start wires the scene, its cards and the controls. After
 * that the Activate flag drives everything: LateUpdate sees it, and Activator resets the cards,
 * stops the running replay, reads the controls and starts a new routine. Routine builds a result
 * for each action and hands it to the card's own action to play. ReplayBooks carries hit points
 * and guild points from one action to the next, since the results are built apart from the cards.
 */
#include "devtools/battler_test/battler_tester.h"

#include <fmt/format.h>
#include <charconv>

#include <algorithm>
#include <string_view>
#include <system_error>

#include "battle_engine/effect_results.h"
#include "battle_engine/packers.h"
#include "engine/pools/pool_manager.h"
#include "features/battler/actions/test_action.h"
#include "features/battler/card/battle_wait.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/controller/battler_controller.h"
#include "features/battler/effects/card_state_effects.h"
#include "features/battler/locations/battler_location.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "framework/events/notifier.h"
#include "framework/routines/routine_executor.h"
#include "generic/random/random.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "generic/routines/routines_set.h"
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

// Passed to SetData to write the animated and the target snapshot in one call, so that a reset
// card starts with both alike.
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
  // A point without a card still gets an entry, so an index in the list equals the index of the
  // point. The attacker and target numbers of an action rely on that.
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
  // from_chars takes a leading minus but no plus sign or blank, and reports a number too large for
  // 32 bits as an error. For "12a" it reads 12 and stops at the letter, which the comparison with
  // the end of the text then rejects.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The text of the chosen option. The range test covers a dropdown with no options or with nothing
// chosen, where indexing would read outside the list.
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

// Every field of an action is optional, so an entry needs to name just what matters to its kind of
// ability.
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

// The tester makes and owns its controller, so nobody else fills it in: Start has to give it the
// executor and the scene before StartTestBattle.
BattlerTester::BattlerTester()
    : BattlerController(std::make_unique<features::battler::BattlerController>()) {}

// Defined here, where owned types such as PoolManager are complete and can be deleted.
BattlerTester::~BattlerTester() = default;

// The sequence, the scene controller and the test location are required. The widgets, the sound
// controller and the other location may be missing, and the code tests each of them before use.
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

// Sets up in order of dependence: executor and pool first, then the location, the padded lists,
// the cards, the data callback and the data, and the test battle last. Without a scene or a test
// location it does nothing at all.
void BattlerTester::Start() {
  auto* scene = BattlerSceneController.Get();
  if (scene == nullptr || TestLocation.Get() == nullptr) return;

  if (auto* sound = sController.Get()) {
    _gameSettings = std::make_shared<model::GameSettings>();
    _gameSettings->SetSoundsIsOn(true);
    // The sound controller gets plain pointers into this object, so _notifiers has to keep it for
    // as long as the controller may use them.
    auto notifiers = std::make_shared<SoundNotifiers>();
    sound->GameSettings = _gameSettings.get();
    sound->SettingsNotifier = &notifiers->settings;
    sound->GlobalNotifier = &notifiers->global;
    sound->Sounds = &notifiers->sounds;
    _notifiers = notifiers;
    // Called by hand, because the dependencies were assigned by hand just above; it comes after
    // the last of them so that it finds them all set.
    sound->OnInjected();
    ui::SoundController::OnSetSoundSetting(engine::SoundSetting::Battler);
  }

  generic::IRoutineExecutor& executor = framework::RoutineExecutorComponent::GetOrCreate(OwnerNode());
  BattlerController->RoutineExecutor = &executor;
  scene->Executor = &executor;
  // A pool the scene already has is kept. One made here belongs to the tester, while the scene
  // holds just a plain pointer to it.
  if (scene->Pool == nullptr) {
    _scenePool = std::make_unique<engine::PoolManager>(&OwnerNode().OwnerWorld());
    scene->Pool = _scenePool.get();
  }
  BattlerController->BattlerSceneController = scene;

  scene->Toggle(true);
  if (Location) Location->OwnerNode().SetActive(false);
  const platform::Node& prototype = TestLocation->OwnerNode();
  // The location id is made from the address of the prototype node. It tells locations apart
  // within one run but can differ in the next, so it must not be stored.
  scene->LoadLocation(static_cast<std::int32_t>(std::hash<const void*>{}(&prototype)), prototype);

  // The card points of the test location decide how many cards there are: three points on each
  // side give six cards, and both lists are padded to six before the cards are created.
  const std::size_t own = PointCount(TestLocation->OwnSide());
  const std::size_t opp = PointCount(TestLocation->OpponentSide());
  FillLists(own + opp);
  scene->InitCards(static_cast<std::int32_t>(own), static_cast<std::int32_t>(opp), false);

  if (auto* ui = scene->BattlerUI()) {
    // The handler is kept by the UI and can outlive the tester, so it holds a reference that it
    // tests first. A click just raises the flag; the restart itself happens in LateUpdate.
    generic::Ref<BattlerTester> self(this);
    ui->SkipClicked = [self] {
      if (self) self->Activate = true;
    };
    ui->Toggle(false);
  }
  ResetDatas();

  generic::Ref<BattlerTester> self(this);
  // The data passed in is ignored: whichever card the scene sets up gets the tester's own entries
  // for its id, written to the one snapshot that was asked for.
  scene->SetOnSetCardData(
      [self](BattlerCard& card, std::shared_ptr<const model::ICardData>, SnapshotType type) {
        if (!self) return;
        // A negative id is raised to 0 before the cast; as an unsigned number it would turn huge
        // and pick the last entry instead of the first.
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
  // The scene lists the player's cards first: with three owners, cards 0 to 2 go to OwnCards and
  // those from 3 on to OpponentCards.
  for (std::size_t i = 0; i < cards.size(); ++i) {
    (static_cast<std::int32_t>(i) < scene->OwnersCount() ? OwnCards : OpponentCards).push_back(cards[i]);
  }
  FillControls();
}

// Shows the first action of the sequence in the controls; ReadControls later writes most of them
// back to that same action. With no actions the controls are left untouched.
void BattlerTester::FillControls() {
  if (!ActionSequense || ActionSequense->Actions.empty()) return;
  const ActionDesc& first = ActionSequense->Actions.front();
  if (auto* dropdown = AtkTypeDropdown.Get()) {
    std::vector<std::string> names;
    for (auto kind : generic::EnumValues<battle_engine::AbilityType>()) {
      names.emplace_back(generic::EnumName(kind));
    }
    // Sorted by name for the list, so the position of the current ability has to be looked up
    // afterwards. The position is not the enum value, which is why ReadControls goes by the
    // caption.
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
      // This list stays in enum order, so the number of names gathered so far is the position of
      // the current stat.
      if (stat == first.Stat) index = static_cast<int>(names.size());
      names.emplace_back(generic::EnumName(stat));
    }
    dropdown->SetOptions(std::move(names));
    dropdown->SetValue(index, false);
  }
  // Only shown: ReadControls does not take a number of targets back, since the targets are a list
  // of selectors.
  if (auto* input = TargetsCountInput.Get()) input->SetText(std::to_string(first.Targets.size()), false);
  if (auto* input = HeroIdInput.Get()) input->SetText(std::to_string(first.HeroId), false);
  if (auto* input = AbilIdInput.Get()) input->SetText(std::to_string(first.AbilityId), false);
}

// Polling a flag means that several clicks within one frame cause a single restart, outside the
// click handler.
void BattlerTester::LateUpdate(const platform::FrameTime& /*time*/) {
  if (Activate) Activator();
}

// Pads each list by repeating its last entry: two entries for five cards become the first, then
// the second four times. An empty list stays empty, as there is nothing to repeat, and a longer
// list is not cut.
void BattlerTester::FillLists(std::size_t count) {
  if (!Datas.empty()) {
    while (Datas.size() < count) Datas.push_back(Datas.back());
  }
  if (!Infos.empty()) {
    while (Infos.size() < count) Infos.push_back(Infos.back());
  }
}

// Gives each card info a look. A set icon is kept, while the frame is drawn at random on each call
// and replaces the one before.
void BattlerTester::ResetDatas() {
  for (std::size_t i = 0; i < Infos.size(); ++i) {
    CardInfoSerializable& info = Infos[i];
    // The icon number runs through 2, 3 and 4: entry 0 gets UI_hero02, entry 2 gets UI_hero04 and
    // entry 3 starts again with UI_hero02.
    if (info._icon.empty()) info._icon = fmt::format("UI_hero{:02}", i % 3 + 2);
    model::HeroFrameData frame;
    frame.FrameSpriteName = "avatar_frame_" + std::to_string(generic::random_utils::Range(1, 12));
    frame.RarityID = 0;
    frame.Stars = generic::random_utils::Range(0, 5);
    frame.StarSprite = "Avatar_Star_2";
    info._frame = frame;
  }
}

// An index past the end falls back to the last entry, so the list must hold at least one.
const CardDataSerializable& BattlerTester::GetSerializedData(std::size_t index) const {
  return index < Datas.size() ? Datas[index] : Datas.back();
}

const CardInfoSerializable& BattlerTester::GetSerializedInfo(std::size_t index) const {
  return index < Infos.size() ? Infos[index] : Infos.back();
}

// Puts one card back to its starting data before a replay. A null card, or one that is not in the
// scene's list, is left alone.
void BattlerTester::AddCard(BattlerCard* card) {
  if (card == nullptr || !BattlerSceneController) return;
  // Icon, avatar and frame are carried over from what the card shows now, so the reset changes its
  // stats but not its looks.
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
    // The place in the scene's list picks the data entry, in the same order in which Start handed
    // the entries to SetDatas.
    const auto i = static_cast<std::size_t>(at - cards.begin());
    card->SetData(model::CardSnapshot::FromBaseData(GetSerializedData(i).Make(0)), info, kBothSnapshots);
    // Set after SetData, which has just rewritten both snapshots, and on each of them, so that the
    // animated and the target state agree.
    if (shield) {
      card->SetStatus(battle_engine::CardStatusMask::Strong, SnapshotType::Target);
      card->SetStatus(battle_engine::CardStatusMask::Strong, SnapshotType::Animated);
    }
    card->StopEffects();
    // An earlier replay may have left the card hidden: Routine hides the targets of a summon.
    card->Show();
    return;
  }
  // Only the scene's own cards are reset: the scene keeps its list of cards to itself.
}

// Expects a scene, which Activator has tested before. The routine is stopped before the scene is
// cleared, so that none of its steps runs on a cleared scene.
void BattlerTester::StopReplay() {
  auto* scene = BattlerSceneController.Get();
  if (_playRoutine && scene->RoutineExecutor() != nullptr)
    scene->RoutineExecutor()->StopRoutine(_playRoutine);
  _playRoutine = nullptr;
  scene->ClearAfterBattle();
}

// Copies the controls into the first action of the sequence itself, so the values stay there for
// later replays. The other actions are never touched, and IgnoreInputs keeps even the first as
// written.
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

// Restarts the replay. The controls must be read before the routine starts, because the routine
// takes its actions straight from the sequence.
void BattlerTester::Activator() {
  // Cleared before the early returns, otherwise a missing scene or an empty sequence would bring
  // the whole attempt back every frame.
  Activate = false;
  auto* scene = BattlerSceneController.Get();
  if (scene == nullptr) return;
  ResetDatas();
  // A copy of the list, so that the loop does not depend on the scene's own list staying unchanged
  // while cards are reset.
  const CardList cards = scene->Cards();
  for (const auto& card : cards) AddCard(card.Get());
  StopReplay();
  ReadControls();
  generic::IRoutineExecutor* executor = scene->RoutineExecutor();
  if (executor == nullptr || !ActionSequense || ActionSequense->Actions.empty()) return;
  auto routine = executor->StartRoutine(UseTestAction ? TestRoutine() : Routine());
  // A replay whose plays are all skipped can end within its first step, before it is kept here.
  if (!routine->IsFinished()) _playRoutine = std::move(routine);
}

// Attacker counts from 1 on the side named by OwnSideAttack: 1 is the card at the first point.
// Zero, a negative number or one past the last point gives null, and the routines then have no one
// to play.
BattlerCard* BattlerTester::GetAtkCard(const ActionDesc& action) {
  const CardList side = SideCards(action.OwnSideAttack);
  const std::int32_t index = action.Attacker - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= side.size()) return nullptr;
  return side[static_cast<std::size_t>(index)].Get();
}

// Read from the scene's current location on each call, in contrast to the lists that FillSideCards
// keeps.
CardList BattlerTester::SideCards(bool own) const {
  auto* scene = BattlerSceneController.Get();
  auto* location = scene != nullptr ? scene->Location() : nullptr;
  if (location == nullptr) return {};
  return SideCardsOf(own ? location->OwnSide() : location->OpponentSide());
}

// Taken once, on the first call, and reused afterwards: target numbers go on meaning the cards
// that stood at the points then, even if cards have moved since.
void BattlerTester::FillSideCards() {
  if (_sideCardsFilled) return;
  _ownSideCards = SideCards(true);
  _oppSideCards = SideCards(false);
  _sideCardsFilled = true;
}

// Turns signed numbers into cards. A positive one counts from 1 on the facing side, a negative one
// from 1 on the attacker's own side: 2 is the second facing card, -1 the first own card. Zero
// selects nothing.
CardList BattlerTester::SelectTargets(const std::vector<std::int32_t>& selectors, const CardList& facing,
                                      const CardList& own) {
  CardList targets;
  for (std::int32_t selector : selectors) {
    if (selector == 0) continue;
    const CardList& list = selector > 0 ? facing : own;
    // Widened to 64 bits before the sign is turned, because the lowest 32-bit number has no
    // positive counterpart in 32 bits.
    const auto index =
        static_cast<std::size_t>(selector > 0 ? selector - 1 : -static_cast<std::int64_t>(selector) - 1);
    // Numbers past the end are dropped. Repeated ones are kept, so a card named twice is hit
    // twice.
    if (index < list.size()) targets.push_back(list[index]);
  }
  return targets;
}

// Facing and own are seen from the attacker, so the two lists swap places when the opponent
// attacks.
CardList BattlerTester::GetTargets(const ActionDesc& action) {
  FillSideCards();
  return action.OwnSideAttack ? SelectTargets(action.Targets, _oppSideCards, _ownSideCards)
                              : SelectTargets(action.Targets, _ownSideCards, _oppSideCards);
}

// These count from 0, not from 1 as in Targets, and name cards on the attacker's own side.
CardList BattlerTester::GetComplexTargets(const ActionDesc& action) {
  const CardList side = SideCards(action.OwnSideAttack);
  CardList targets;
  for (std::int32_t index : action.ComplexTargets) {
    if (index >= 0 && static_cast<std::size_t>(index) < side.size()) targets.push_back(side[index]);
  }
  return targets;
}

// Plays just the first action, through the test action component found from the attacker's node,
// inactive ones included. Without an attacker or such a component it ends at once.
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
    // No result is passed: the test action has been given its targets directly in the lines above.
    auto playback = action->SourceInitialize(nullptr, BattlerSceneController->Cards());
    co_yield action->Play(Reactive, playback);
  }
  // The tester may have been destroyed while the action played, so the reference is tested before
  // the member is written.
  if (self) self->_playRoutine = nullptr;
}

namespace {

using namespace battle_engine;  // NOLINT(google-build-using-namespace): the records of one battle log

// Fills a damage record from a card. The hit points are stored as given, so callers subtract the
// damage first; the count is read from the card. Stats and effects stay unset unless they are
// passed, which is not the same as an empty list.
HitPtr Hit(const BattlerCard& card, std::int64_t hp, std::int32_t gp,
           std::optional<StatMap> stats = std::nullopt, std::optional<EffectList> effects = std::nullopt) {
  auto hit = std::make_shared<HitResult>();
  hit->CardPos = card.Id;
  hit->Type = HitResultType::Damaged;
  hit->Hp = hp;
  hit->Count = card.Count();
  hit->GuildPoints = gp;
  hit->Stats = std::move(stats);
  hit->Effects = std::move(effects);
  return hit;
}

BuffPtr Buff(std::int32_t position, std::optional<StatMap> stats, std::int64_t hp) {
  auto buff = std::make_shared<BuffResult>();
  buff->Position = position;
  buff->Stats = std::move(stats);
  buff->Hp = hp;
  return buff;
}

// A minimal hero configuration with a fixed id and a single stat, enough for results that turn a
// card into another one.
CardConfig TestConfig(std::int64_t hp) {
  CardConfig config;
  config.SetConfigId(10);
  config.SetCardType(CardType::Hero);
  config.Set(StatType::HP, hp);
  return config;
}

// Three separate amounts: the HP stat of the new configuration, the hit points on the record and
// those after the change. Callers that want no visible change pass the same number for all three.
MorphPtr Morph(std::int32_t position, std::int64_t configHp, std::int64_t hp, std::int64_t hpAfter) {
  auto morph = std::make_shared<MorphData>();
  morph->Position = position;
  morph->NewConfig = TestConfig(configHp);
  morph->Hp = hp;
  morph->HpAfterMorph = hpAfter;
  return morph;
}

// A summoned card with fixed values; only its position varies.
SpawnPtr Spawn(std::int32_t position) {
  auto spawn = std::make_shared<SpawnData>();
  spawn->Position = position;
  spawn->NewConfig = TestConfig(100);
  spawn->Hp = 100;
  spawn->HpAfterMorph = 100;
  spawn->Rarity = 340;
  spawn->Stars = 1;
  spawn->GuildPoints = 100;
  spawn->Count = 1;
  return spawn;
}

// Returns a copy, and an empty map for a snapshot without stats, so callers may alter the result
// freely.
StatMap StatsOf(const model::CardSnapshot& snapshot) {
  return snapshot.Stats != nullptr ? *snapshot.Stats : StatMap();
}

// Every stat of the map moved by `by`.
StatMap Shifted(StatMap stats, std::int64_t by) {
  // The map came in by value, so the snapshot it was read from keeps its numbers.
  for (auto& entry : stats) entry.second += by;
  return stats;
}

// Joins the bits of both masks, so the statuses a card already has survive the added one.
CardStatusMask With(CardStatusMask mask, CardStatusMask add) {
  return static_cast<CardStatusMask>(static_cast<std::int64_t>(mask) | static_cast<std::int64_t>(add));
}

// Takes a point off the books on each call when ReduceGP is set, so call it once per hit: starting
// from 5, two calls return 4 and then 3.
std::int32_t GetGp(const BattlerTesterSequence& sequence, ReplayBooks& books, std::int32_t id) {
  if (sequence.ReduceGP) --books.gps[id];
  return books.gps[id];
}

// Plain hits on every target with the given stats, or HP after the hit when `hpStats` is set.
std::vector<HitPtr> PlainHits(const BattlerTesterSequence& sequence, const CardList& targets,
                              std::int64_t dmg, ReplayBooks& books, bool hpStats) {
  std::vector<HitPtr> hits;
  for (const auto& target : targets) {
    // A reference into the books, so the loss lasts beyond this hit: 30 less 10 leaves 20, and the
    // next action on that card starts from 20.
    std::int64_t& hp = books.hps[target->Id];
    hp -= dmg;
    std::optional<StatMap> stats;
    if (hpStats) stats = StatMap{{StatType::HP, hp}};
    hits.push_back(Hit(*target, hp, GetGp(sequence, books, target->Id), std::move(stats)));
  }
  return hits;
}

AbilityResultPtr Simple(AbilityType type, std::vector<HitPtr> hits, StatType source) {
  return std::make_shared<AttackSimpleResult>(type, std::move(hits), source);
}

}  // namespace

// Like PlainHits in how it keeps the books, but the hits carry an effect instead of stats.
std::vector<HitPtr> BattlerTester::GetHitResults(const BattlerTesterSequence& sequence,
                                                 const CardList& targets, std::int64_t dmg,
                                                 ReplayBooks& books, Effect effect) {
  std::vector<HitPtr> hits;
  for (const auto& target : targets) {
    if (sequence.ReduceGP) --books.gps[target->Id];
    books.hps[target->Id] -= dmg;
    std::optional<EffectList> effects;
    // Without an effect the list stays unset rather than empty.
    if (effect != Effect::None) effects = EffectList{effect};
    hits.push_back(
        Hit(*target, books.hps[target->Id], books.gps[target->Id], std::nullopt, std::move(effects)));
  }
  return hits;
}

// Makes up the result that the battle would have reported for an ability. A null return ends the
// replay in Routine. Some kinds book their changes in `books`, so later actions build on them;
// others use fixed numbers or the hit points shown on the card and leave the books as they are.
// Check which kind a branch is before chaining actions after it.
AbilityResultPtr BuildTestResult(const BattlerTesterSequence& sequence,
                                 const BattlerTesterSequence::ActionDesc& action, BattlerCard& attacker,
                                 const CardList& targets, std::int64_t dmg, ReplayBooks& books) {
  // The cast keeps the number and checks nothing, so the values of TestStatType have to match
  // those of StatType.
  const auto s = static_cast<StatType>(action.Stat);
  auto& hps = books.hps;
  // Each call takes the damage off the books again, so a branch must call it no more than once.
  auto hits = [&](Effect effect) {
    return BattlerTester::GetHitResults(sequence, targets, dmg, books, effect);
  };
  switch (action.Ability) {
    case AbilityType::PhysicalAttack: {
      // A physical attack strikes the first target alone; further targets are ignored.
      if (targets.empty()) return nullptr;
      const BattlerCard& first = *targets.front();
      AbilityResultList reactions;
      // Two kinds of reaction are built here; other entries in ReactiveAbils add nothing.
      for (AbilityType reactive : sequence.ReactiveAbils) {
        if (reactive == AbilityType::BuffSelfStats) {
          reactions.push_back(std::make_shared<BuffSelfSilmpleResult>(
              AbilityType::BuffSelfStats, StatMap{{StatType::AGI, 110}}, first.Hp()));
        } else if (reactive == AbilityType::AddPassive) {
          reactions.push_back(std::make_shared<AddPassiveResult>(CardStatusMask::Strong3));
        }
      }
      if (sequence.Defense) reactions.push_back(std::make_shared<PlainResult>(AbilityType::Defence));
      // Taken once and passed on, as a second GetGp call would cost the target another point.
      const std::int32_t gp = GetGp(sequence, books, first.Id);
      hps[first.Id] -= dmg;
      Attack attack;
      attack.Source = s;
      attack.Damage = dmg;
      attack.IsGuildBreaker = sequence.ReduceGP;
      std::optional<StatMap> stats;
      if (sequence.ReduceGP) stats = StatMap{{StatType::AGI, 80}};
      return std::make_shared<PhysicalAttackResult>(attack, Hit(first, hps[first.Id], gp, std::move(stats)),
                                                    std::move(reactions));
    }
    case AbilityType::AtkAbsorbBonus: {
      auto result = std::make_shared<AttackSimpleResult>(AbilityType::AtkAbsorbBonus,
                                                         PlainHits(sequence, targets, dmg, books, true), s);
      // Names the absorbed stat on top of the ordinary hits; it is the same stat that the attack
      // is based on.
      result->AbsorbedStat = s;
      return result;
    }
    case AbilityType::AtkAllBonus:
    case AbilityType::AtkBonus:
    case AbilityType::AtkforkBonus:
      return Simple(action.Ability, hits(Effect::None), s);
    case AbilityType::AtkBonusBomb:
      // The attacker dies in its own blast, so the books hold 0 for it when a later action looks
      // it up.
      hps[attacker.Id] = 0;
      return Simple(action.Ability, PlainHits(sequence, targets, dmg, books, true), s);
    case AbilityType::AtkvampBonus:
    case AbilityType::AtkvampGrowBonus: {
      auto result = std::make_shared<AttackSimpleResult>(action.Ability, hits(Effect::None), s);
      // A fixed amount for the attacker that is not entered in the books. The growing variant also
      // reports the attacker's target stats.
      result->Hp = 110;
      if (action.Ability == AbilityType::AtkvampGrowBonus)
        result->BuffedStats = StatsOf(attacker.TargetSnapshot());
      return result;
    }
    case AbilityType::AtksilenceBonus: {
      auto result = std::make_shared<AttackSimpleResult>(action.Ability, hits(Effect::None), s);
      std::vector<CardStatusMask> statuses;
      // The statuses form a plain list in the order of the targets, so the first status belongs to
      // the first hit. Both loops must run over the same list.
      for (const auto& target : targets) {
        statuses.push_back(With(target->TargetSnapshot().Status(), CardStatusMask::Silent));
      }
      result->Statuses = std::move(statuses);
      return result;
    }
    case AbilityType::AtkBonusBombAlly: {
      // Filled by the caller's complex targets: see Routine.
      return nullptr;
    }
    case AbilityType::AtkDispelBonus:
      return Simple(action.Ability, PlainHits(sequence, targets, dmg, books, true), s);
    case AbilityType::AtkeffectBonus:
      // Another cast that keeps the number: TestEffect values have to match those of Effect.
      return Simple(action.Ability, hits(static_cast<Effect>(action.EffectAbilityEffect)), s);
    case AbilityType::Burn: {
      std::vector<std::shared_ptr<const BurnData>> cards;
      for (const auto& target : targets) {
        std::int64_t& hp = hps[target->Id];
        // A burn has two steps and ignores `dmg`. With 20 hit points it shows 19 and then 18; with
        // Shield 9 and then 1; with Kill 19 and then 0, or 0 both times when KillAfterFirstDamage
        // is set.
        const std::int64_t after = action.Kill ? 0 : sequence.Shield ? 1 : hp - 2;
        const std::int64_t first = action.Kill       ? (action.KillAfterFirstDamage ? 0 : hp - 1)
                                   : sequence.Shield ? (hp - 1) / 2
                                                     : hp - 1;
        // Booked after the first step has been worked out, since that still needs the old value.
        hp = after;
        auto burn = std::make_shared<BurnData>();
        // Assigns just the inherited hit part of the record; the fields of the burn itself follow
        // below.
        static_cast<HitResult&>(*burn) = *Hit(*target, first, GetGp(sequence, books, target->Id));
        burn->HpAfterBurn = hp;
        burn->CountAfterBurn = target->Count();
        cards.push_back(std::move(burn));
      }
      return std::make_shared<BurnResult>(std::move(cards), s);
    }
    case AbilityType::Devour: {
      std::vector<std::shared_ptr<const DevourData>> cards;
      for (const auto& target : targets) {
        hps[target->Id] -= dmg;
        // What the target loses the attacker gains, and the sum runs on: an attacker with 30 and
        // two targets at 5 damage gets records of 35 and 40.
        hps[attacker.Id] += dmg;
        auto devour = std::make_shared<DevourData>();
        devour->TargetCardId = target->Id;
        devour->TargetCardHp = hps[target->Id];
        devour->TargetCardCount = target->Count();
        devour->SourceCardHp = hps[attacker.Id];
        devour->SourceStats = StatsOf(attacker.TargetSnapshot());
        devour->TargetCardEffects = EffectList{Effect::Bleed};
        cards.push_back(std::move(devour));
      }
      return std::make_shared<DevourResult>(std::move(cards), s);
    }
    case AbilityType::Corruption: {
      std::vector<std::shared_ptr<const CorruptionData>> cards;
      for (const auto& target : targets) {
        hps[target->Id] -= dmg;
        auto corruption = std::make_shared<CorruptionData>();
        static_cast<HitResult&>(*corruption) = *Hit(*target, dmg, GetGp(sequence, books, target->Id));
        corruption->HpAfterCorruption = hps[target->Id];
        corruption->CountAfterCorruption = target->Count();
        cards.push_back(std::move(corruption));
      }
      return std::make_shared<CorruptionResult>(std::move(cards), s);
    }
    case AbilityType::Decay: {
      std::vector<std::shared_ptr<const DecayData>> cards;
      for (const auto& target : targets) {
        hps[target->Id] -= dmg;
        auto decay = std::make_shared<DecayData>();
        decay->TargetCardId = target->Id;
        decay->TargetCardHp = hps[target->Id];
        decay->TargetCardCount = target->Count();
        // Decay moves every stat by the damage, up for the attacker and down for the target. Both
        // are shifted copies; the snapshots themselves do not change.
        decay->Stats = Shifted(StatsOf(attacker.TargetSnapshot()), dmg);
        decay->TargetStats = Shifted(StatsOf(target->TargetSnapshot()), -dmg);
        decay->TargetEffects = EffectList{Effect::Decay};
        cards.push_back(std::move(decay));
      }
      return std::make_shared<DecayResult>(std::move(cards), s);
    }
    case AbilityType::BuffAllStats: {
      std::vector<BuffPtr> buffs;
      // Counts from the hit points on the card, not from the books, and books nothing.
      for (const auto& target : targets)
        buffs.push_back(Buff(target->Id, StatMap{{StatType::HP, target->Hp() + 100}}, target->Hp() + 100));
      return std::make_shared<BuffSimpleResult>(AbilityType::BuffAllStats, std::move(buffs));
    }
    case AbilityType::BuffRaceStats:
    case AbilityType::BuffStats: {
      std::vector<BuffPtr> buffs;
      for (const auto& target : targets) {
        hps[target->Id] += dmg;
        // With 20 booked and a `dmg` of 5, the stat map says 25 while the record's own hit points
        // still say 20, the amount before the buff.
        buffs.push_back(Buff(target->Id, StatMap{{StatType::HP, hps[target->Id]}}, hps[target->Id] - dmg));
      }
      return std::make_shared<BuffSimpleResult>(action.Ability, std::move(buffs));
    }
    case AbilityType::BuffAddStatSelf:
      return std::make_shared<BuffSelfSilmpleResult>(AbilityType::BuffAddStatSelf,
                                                     StatMap{{StatType::HP, 105}}, 105);
    case AbilityType::DebuffAllEnemy: {
      // Every target ends at the same amount whatever it had before.
      const std::int64_t resHp = sequence.Shield ? 1 : 50;
      std::vector<BuffPtr> buffs;
      for (const auto& target : targets)
        buffs.push_back(Buff(target->Id, StatMap{{StatType::HP, resHp}}, resHp));
      return std::make_shared<DebuffSimpleResult>(AbilityType::DebuffAllEnemy, std::move(buffs));
    }
    case AbilityType::DebuffEnemyAbsorb: {
      std::vector<BuffPtr> buffs;
      for (const auto& target : targets) buffs.push_back(Buff(target->Id, std::nullopt, target->Hp() - 10));
      // The targets' losses are in the list; the gain of the card that absorbs them goes on the
      // result itself, as fixed numbers.
      auto result = std::make_shared<DebuffSimpleResult>(AbilityType::DebuffEnemyAbsorb, std::move(buffs));
      result->Buffs = StatMap{{StatType::HP, 110}};
      result->Hp = 110;
      return result;
    }
    case AbilityType::DebuffSilence: {
      // Keyed by card id, unlike the list that the silencing attack fills in target order.
      CardMap<CardStatusMask> statuses;
      for (const auto& target : targets)
        statuses.Set(target->Id, With(target->Status(), CardStatusMask::Silent));
      return std::make_shared<StatusMapResult>(AbilityType::DebuffSilence, std::move(statuses));
    }
    case AbilityType::BreakGuildpoints: {
      std::vector<BuffPtr> buffs;
      for (const auto& target : targets) buffs.push_back(Buff(target->Id, std::nullopt, target->Hp()));
      return std::make_shared<BreakGuildpointsResult>(std::move(buffs));
    }
    case AbilityType::HealAll: {
      CardMap<std::int64_t> healed;
      // The map holds the hit points after healing, not the amount healed: a card at 40 is entered
      // with 50.
      for (const auto& target : targets) healed.Set(target->Id, target->Hp() + 10);
      return std::make_shared<HealAllResult>(AbilityType::HealAll, s, std::move(healed), std::nullopt);
    }
    case AbilityType::Morph:
      // The new configuration takes the attacker's present hit points, so the morph changes the
      // card but not its health.
      return std::make_shared<AbstractMorphResult>(
          AbilityType::Morph, Morph(attacker.Id, attacker.Hp(), attacker.Hp(), attacker.Hp()));
    case AbilityType::MorphEnemy:
    case AbilityType::MorphAlly: {
      std::vector<MorphPtr> morphs;
      for (const auto& target : targets) {
        // An enemy at 40 becomes a card with an HP stat of 50 and goes from 40 to 50; an ally at
        // 40 stays at 40 throughout.
        const std::int64_t hp = target->Hp();
        morphs.push_back(action.Ability == AbilityType::MorphEnemy ? Morph(target->Id, hp + 10, hp, hp + 10)
                                                                   : Morph(target->Id, hp, hp, hp));
      }
      return std::make_shared<AbstractMorphManyResult>(action.Ability, std::move(morphs));
    }
    case AbilityType::Rise:
    case AbilityType::RiseSelf:
      return std::make_shared<AbstractMorphResult>(action.Ability, Morph(attacker.Id, 100, 100, 100));
    case AbilityType::Shapeshift:
      // Without a target there is no card to take the shape of: the replay ends.
      if (targets.empty()) return nullptr;
      return std::make_shared<AbstractMorphResult>(
          AbilityType::Shapeshift, Morph(attacker.Id, attacker.Hp(), attacker.Hp(), attacker.Hp()),
          targets.front()->Id);
    case AbilityType::Revive: {
      std::vector<std::shared_ptr<const ReviveData>> revived;
      for (const auto& target : targets) {
        auto revive = std::make_shared<ReviveData>();
        revive->Position = target->Id;
        // The card is revived with a copy of the configuration that its animated snapshot holds.
        revive->Config = CardConfig::Clone(target->AnimatedSnapshot().Config());
        revive->Openings = AbilityResultList{std::make_shared<BuffSelfSilmpleResult>(
            AbilityType::BuffSelfStats, StatMap{{StatType::HP, 2}}, 200)};
        revived.push_back(std::move(revive));
      }
      return std::make_shared<ReviveResult>(std::move(revived));
    }
    case AbilityType::StealAbility:
    case AbilityType::Sacrifice: {
      std::vector<std::int32_t> ids;
      for (const auto& target : targets) ids.push_back(target->Id);
      auto result = std::make_shared<CardListResult>(action.Ability, std::move(ids));
      // Both kinds report the ids of the targets; a sacrifice also sets what the attacker gains,
      // here an empty stat map and a fixed number of hit points.
      if (action.Ability == AbilityType::Sacrifice) {
        result->BuffedStats = StatMap();
        result->Hp = 1000;
      }
      return result;
    }
    case AbilityType::Summon: {
      std::vector<MorphPtr> morphs;
      // The targets only mark the places: each new card appears at the position of one of them,
      // which Routine has hidden beforehand.
      for (const auto& target : targets) morphs.push_back(Morph(target->Id, 100, 100, 100));
      return std::make_shared<SummonResult>(std::move(morphs));
    }
    case AbilityType::SummonDead: {
      std::vector<SpawnPtr> spawns;
      for (const auto& target : targets) spawns.push_back(Spawn(target->Id));
      return std::make_shared<SummonSpawnResult>(AbilityType::SummonDead, std::move(spawns));
    }
    case AbilityType::Defence:
      return std::make_shared<PlainResult>(AbilityType::Defence);
    case AbilityType::AddPassive:
      return std::make_shared<AddPassiveResult>(CardStatusMask::GuildBreaker);
    case AbilityType::Dispel: {
      std::vector<BuffPtr> buffs;
      for (const auto& target : targets) {
        hps[target->Id] -= dmg;
        // With 20 booked and a `dmg` of 5, the stat map says 15 and the record's own hit points
        // 20, the amount before the loss.
        buffs.push_back(Buff(target->Id, StatMap{{StatType::HP, hps[target->Id]}}, hps[target->Id] + dmg));
      }
      return std::make_shared<BuffSimpleResult>(AbilityType::Dispel, std::move(buffs));
    }
    case AbilityType::AddOtherPassive: {
      CardMap<CardStatusMask> statuses;
      for (const auto& target : targets) statuses.Set(target->Id, CardStatusMask::GuildBreaker);
      return std::make_shared<StatusMapResult>(AbilityType::AddOtherPassive, std::move(statuses));
    }
    case AbilityType::SelfPacked: {
      auto result = std::make_shared<SelfPackedAbilityResult>();
      result->SetAbilityId(action.AbilityId);
      result->Stats.Set(StatType::AGI, 100);
      return result;
    }
    case AbilityType::TargetPacked: {
      std::vector<BuffPtr> buffs;
      for (const auto& target : targets)
        buffs.push_back(Buff(target->Id, StatMap{{StatType::HP, target->Hp()}}, target->Hp() + 100));
      // One buff result is merged in twice, so that the packed result is put together from two
      // parts.
      const BuffSimpleResult all(AbilityType::BuffAllStats, std::move(buffs));
      auto result = std::make_shared<TargetPackedAbilityResult>();
      result->Merge(all);
      result->Merge(all);
      return result;
    }
    case AbilityType::Effect: {
      // The effect works on the attacker, not on the targets: damaging kinds go from its present
      // hit points down by `dmg`. The books are left as they are.
      const std::int64_t h = attacker.Hp();
      switch (action.EffectAbilityEffect) {
        case TestEffect::Poison:
          return std::make_shared<AbstractEffectResult>(Effect::Poison, h, h - dmg,
                                                        EffectList{Effect::Poison});
        case TestEffect::Bleed:
          return std::make_shared<AbstractEffectResult>(Effect::Bleed, h, h - dmg, EffectList{Effect::Bleed});
        case TestEffect::Burn:
          return std::make_shared<AbstractEffectResult>(Effect::Burn, h, h - dmg, EffectList{Effect::Burn});
        case TestEffect::Decay: {
          auto result =
              std::make_shared<AbstractEffectResult>(Effect::Decay, h, h - dmg, EffectList{Effect::Decay});
          result->Stats = StatMap{{StatType::ATK, 100},
                                  {StatType::WIS, 100},
                                  {StatType::DEF, 100},
                                  {StatType::AGI, 100},
                                  {StatType::HP, 90}};
          return result;
        }
        case TestEffect::Heal:
          // Runs the other way round, from `dmg` below up to the present hit points, so the card
          // ends at the health it really has.
          return std::make_shared<AbstractEffectResult>(Effect::Heal, h - dmg, h, EffectList{Effect::Heal});
        default:
          // No record for any other kind: the replay ends, as for a kind it does not build.
          return nullptr;
      }
    }
    default:
      return nullptr;
  }
}

// Wraps a play so that several can share one set with staggered starts. The play is taken by value
// and moves into the coroutine, which may run long after the caller has gone on.
generic::Steps BattlerTester::PlayWithDelay(float delay, generic::Steps routine) {
  if (delay > 0) co_yield features::battler::BattleWait::Seconds(delay);
  co_yield std::move(routine);
}

// Plays the sequence one action after another, or gathers all plays and runs them together with
// PlayParallel. It lives across frames, so after each wait it tests `self` before it touches the
// tester or the sequence again.
generic::Steps BattlerTester::Routine() {
  generic::Ref<BattlerTester> self(this);
  auto* scene = BattlerSceneController.Get();
  const BattlerTesterSequence& sequence = *ActionSequense;
  ReplayBooks books;
  // The books start from what the cards show now and are keyed by card id, the same id that the
  // results use.
  for (const auto& card : scene->Cards()) {
    books.hps[card->Id] = card->Hp();
    books.gps[card->Id] = card->GuildPoints();
  }
  float skipSecs = sequence.SkipSeconds;
  auto parallel = std::make_shared<generic::RoutinesSet>();
  bool anyParallel = false;

  for (std::size_t index = 0; index < sequence.Actions.size(); ++index) {
    const ActionDesc& action = sequence.Actions[index];
    BattlerCard* attacker = GetAtkCard(action);
    // An action without a card or without a matching card action is passed over and the replay
    // goes on; only a null result ends it.
    if (attacker == nullptr) continue;
    features::battler::IBattlerCardAction* cardAction = attacker->GetAction(action.Ability, action.AbilityId);
    if (cardAction == nullptr) continue;

    // Only an attacker whose animated configuration is a CardConfig is given new data, made for
    // the HeroId of the action; its looks are carried over.
    if (dynamic_cast<const CardConfig*>(&attacker->AnimatedSnapshot().Config()) != nullptr) {
      auto info = std::make_shared<CardInfoSerializable>();
      if (attacker->Info) {
        info->_icon = attacker->Info->Icon();
        info->_avatar = attacker->Info->Avatar();
        info->_frame = attacker->Info->Frame();
      }
      const auto at = static_cast<std::size_t>(std::max(action.Attacker - 1, 0));
      attacker->SetData(model::CardSnapshot::FromBaseData(GetSerializedData(at).Make(action.HeroId)), info,
                        kBothSnapshots);
    }

    const CardList targets = GetTargets(action);
    // One damage number serves all targets and is reckoned from the first. If that has 30 booked,
    // Kill gives 30 and Shield 29, which leaves it at 1; a second target with 50 keeps 20 or 21.
    // Without either flag, or without targets, it stays 1.
    std::int64_t dmg = 1;
    if (!targets.empty()) {
      const std::int64_t first = books.hps[targets.front()->Id];
      if (action.Kill) {
        dmg = first;
      } else if (sequence.Shield) {
        dmg = first - 1;
      }
    }

    AbilityResultPtr result;
    // Built here and not in BuildTestResult because it needs the allies that die along, which are
    // not passed there.
    if (action.Ability == AbilityType::AtkBonusBombAlly) {
      std::vector<std::int32_t> killed;
      for (const auto& ally : GetComplexTargets(action)) {
        // An ally hidden by an earlier step has to be visible before it can be shown dying.
        ally->Show();
        killed.push_back(ally->Id);
      }
      auto bomb = std::make_shared<AttackSimpleResult>(AbilityType::AtkBonusBombAlly,
                                                       PlainHits(sequence, targets, dmg, books, false),
                                                       static_cast<StatType>(action.Stat));
      bomb->KilledCards = std::move(killed);
      result = bomb;
    } else {
      if (action.Ability == AbilityType::Summon || action.Ability == AbilityType::SummonDead) {
        // The places must look empty before the new cards come in, so the targets are hidden and
        // one frame is let through first.
        for (const auto& target : targets) target->Hide();
        co_yield generic::NextFrame();
        if (!self) co_return;
      }
      result = BuildTestResult(sequence, action, *attacker, targets, dmg, books);
    }
    // A kind the replay does not build ends it here.
    if (result == nullptr) co_return;
    result->SetAbilityId(action.AbilityId);

    // The card has to break before it can rise again, so the crash is played out first. A card
    // without that effect goes straight on.
    if ((action.Ability == AbilityType::Rise || action.Ability == AbilityType::RiseSelf) &&
        attacker->CrashEffect() != nullptr) {
      co_yield attacker->CrashEffect()->Crash(generic::Ref<BattlerCard>(attacker));
      if (!self) co_return;
    }

    auto playback = cardAction->SourceInitialize(result, scene->Cards());
    // The length is taken from the prepared playback, so SourceInitialize has to come first.
    const float length = cardAction->GetDuration(*playback, attacker->BattlerConfigId());
    generic::Steps play = cardAction->Play(Reactive, playback);

    // In parallel mode nothing plays yet and SkipSeconds has no say: the results are built one
    // after another from the books, and the plays wait in the set.
    if (sequence.PlayParallel) {
      // The delay grows with the place in the sequence, and passed-over actions count too: at 0.5
      // seconds the third action starts after 1 second even if the second was left out.
      parallel->Add(PlayWithDelay(sequence.ParallelDelay * static_cast<float>(index), std::move(play)));
      anyParallel = true;
      continue;
    }
    // SkipSeconds is a budget of playing time. With 5 seconds and three actions of 2 seconds, 3
    // and then 1 remain and the first two are skipped; the third takes it to -1 and is played
    // normally.
    skipSecs -= length;
    if (skipSecs < 0) {
      scene->SetSkipEffects(false);
      co_yield std::move(play);
      if (!self) co_return;
    } else {
      scene->SetSkipEffects(true);
      auto routine = generic::Routine::Run(std::move(play));
      // A skipped action is still run to its end, here and without waiting, so that the cards
      // reach the state the next action starts from.
      generic::RoutineExecute::RunToEnd(*routine);
    }
  }

  // The gathered plays start together only now, and the routine waits for the whole set.
  if (anyParallel) {
    co_yield generic::EnumeratorPtr(std::static_pointer_cast<generic::IRoutine>(parallel));
    if (!self) co_return;
  }

  // The follow-up blow uses the attacker and targets of the first action again, with fixed numbers
  // that stand apart from the books.
  if (sequence.ShowPhysAtkNext && !sequence.Actions.empty()) {
    const ActionDesc& first = sequence.Actions.front();
    BattlerCard* attacker = GetAtkCard(first);
    const CardList targets = GetTargets(first);
    // Without a first target there is no one to strike: the follow-up is left out.
    auto* cardAction = attacker != nullptr ? attacker->GetAction(AbilityType::PhysicalAttack, 0) : nullptr;
    if (cardAction != nullptr && !targets.empty()) {
      // The last action may have been a skipped one that left effects switched off.
      scene->SetSkipEffects(false);
      Attack attack;
      attack.Source = StatType::ATK;
      attack.Damage = 10;
      const BattlerCard& target = *targets.front();
      AbilityResultPtr result =
          std::make_shared<PhysicalAttackResult>(attack, Hit(target, 10, target.GuildPoints()), std::nullopt);
      co_yield cardAction->Play(Reactive, cardAction->SourceInitialize(result, scene->Cards()));
      if (!self) co_return;
    }
  }
  // Marks the replay as over. Every wait above is followed by a test of `self`, so the member can
  // be written here directly.
  _playRoutine = nullptr;
}

}  // namespace orvik::devtools
