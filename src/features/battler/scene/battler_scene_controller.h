#pragma once
// The battle scene: its roots and camera, the field shown, the card slots of both sides and the card
// views, and the actions that play each ability result on them. It holds no game rules.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle_engine/ability_results.h"
#include "features/battler/locations/battler_location.h"
#include "features/battler/scene/battler_scene_controller_base.h"
#include "framework/container/dependent.h"
#include "generic/routines/steps.h"
#include "model/battler/card_data.h"
#include "platform/render/geometry.h"
#include "platform/render/projection.h"

namespace orvik::platform {
struct PointerEventData;
}

namespace orvik::model {
class IBattleChat;
class IBattleChatFactory;
}  // namespace orvik::model
namespace orvik::ui {
class BackKeyTable;
}

namespace orvik::features::battler {

class BattlerBonusAction;
class BattlerUI;
class ClearableRoutineExecutorWrapper;
class ICardInfo;

// A routine that plays one ability and how long it takes on the round's timeline.
struct BattlerAction {
  std::shared_ptr<generic::IRoutine> Action;
  float Duration = 1;
};

struct CardAction {
  // Null when no card action ran.
  SourcePlaybackPtr Playback;
  BattlerAction Action;
};

// What the round playback asks of the scene: the cards and the action for each ability result.
class ICardActionController {
 public:
  virtual ~ICardActionController() = default;
  virtual const CardList& Cards() const = 0;
  virtual CardAction BaseAction(battle_engine::AbilityResultPtr result, std::int32_t id, bool stopStrong) = 0;
};

class IBattlerSceneController {
 public:
  using SetCardDataHook =
      std::function<void(BattlerCard&, std::shared_ptr<const model::ICardData>, SnapshotType)>;
  virtual ~IBattlerSceneController() = default;

  virtual bool IsShown() const = 0;
  // Keep the battle camera's viewport equal to the game's.
  virtual bool UpdateViewport() const = 0;
  virtual void SetUpdateViewport(bool value) = 0;
  virtual float AppearInterval() const = 0;
  virtual BattlerLocationFactory* Locations() const = 0;
  virtual BattlerLocation* Location() const = 0;
  virtual battler::BattlerUI* BattlerUI() const = 0;
  // Shows the cards' stats change with a bonus result; null when the scene has none.
  virtual BattlerBonusAction* BonusAction() const = 0;
  virtual void LoadBattlerLocation() = 0;
  virtual void LoadSiegeLocation(std::int32_t siegeId) = 0;
  virtual void LoadRealmLocation(const model::MissionId& id) = 0;
  virtual void LoadLabyrinthLocation() = 0;
  virtual void LoadLocation(std::int32_t id, const platform::Node& prototype) = 0;
  virtual void InitCards(std::int32_t attackers, std::int32_t defenders, bool allowCrowns) = 0;
  virtual void SetOnSetCardData(SetCardDataHook hook) = 0;
  virtual void SetCardOwnerFromQueue(std::function<std::optional<std::string>(std::int32_t)> lookup) = 0;
  virtual void SetCardOwnerIconSetup(std::function<void(BattlerCard&)> setup) = 0;
  // False when the scene already was in that state.
  virtual bool Toggle(bool value) = 0;
  // The battle's chat strip on or off; off also closes the chat panel.
  virtual void ToggleChat(bool enable) = 0;
  virtual void SetPositions() = 0;
  // Waits a frame; fading out, the camera draws nothing for one more frame; then the overlay's fade.
  virtual generic::Steps Fade(bool fadeOut, float duration) = 0;
  virtual void Initialize() = 0;
  // A check of a step's snapshots against the cards shown, for scenes that keep their own copy; the
  // cards here take every snapshot as given, so there is nothing to check.
  virtual void CheckSnapshots(const std::vector<model::CardSnapshot>& /*snapshots*/, std::int64_t /*step*/) {}
  virtual void SetSnapshots(const std::vector<model::CardSnapshot>& snapshots,
                            const std::vector<std::shared_ptr<const ICardInfo>>& infos,
                            bool appearPositions) = 0;
  virtual void SetDatas(const std::vector<std::shared_ptr<const model::ICardData>>& datas,
                        const std::vector<std::shared_ptr<const ICardInfo>>& infos) = 0;
  virtual void ClearAfterBattle() = 0;
  virtual generic::Steps CardAppear(std::int32_t index) = 0;
  // Whether the cards' snapshots agree with what they show; always so here.
  virtual bool CheckCardSnapshots() { return true; }
  virtual std::int32_t OwnersCount() const = 0;
  virtual std::int32_t OpponentsCount() const = 0;
  virtual bool SkipEffects() const = 0;
  virtual void SetSkipEffects(bool skip) = 0;
  virtual void StopEffects() = 0;
  virtual platform::Camera* Camera() const = 0;
  // Whether a live realm battle's party panel is here and may recall parties now.
  virtual bool RecallUnlocked() const { return false; }
};

class BattlerSceneController final : public BattlerSceneControllerBase,
                                     public IBattlerSceneController,
                                     public ICardActionController,
                                     public framework::IDependent {
 public:
  // Finds the card template by default in the "battler" bundle, else among the game's templates.
  static std::function<const platform::Node*()> CardTemplateLoader;
  static constexpr float PreloadStacksRatio = 0.5F;

  // Set in the scene.
  generic::Ref<platform::Node> _sceneRoot;
  generic::Ref<BattlerLocationFactory> _locations;
  generic::Ref<platform::Camera> _camera;
  float _appearInterval = 0.1F;
  generic::Ref<battler::BattlerUI> _battlerUI;
  generic::Ref<BattlerBonusAction> _bonusAction;
  // The card template; loaded on first use when the scene does not name one.
  const platform::Node* _card = nullptr;

  // Services.
  // The scene's own pool serves when none is given.
  engine::IPoolManager* Pool = nullptr;
  DEPENDENCY(generic::IRoutineExecutor, Executor);
  // The chat of the battle screen; none outside the game.
  DEPENDENCY(model::IBattleChatFactory, BattleChats);
  DEPENDENCY(ui::BackKeyTable, BackKeys);
  bool PreloadEffects = false;

  SetCardDataHook OnSetCardData;
  std::function<std::optional<std::string>(std::int32_t)> CardOwnerFromQueue;
  std::function<void(BattlerCard&)> CardOwnerIconSetup;
  // Opens the party of a tapped unit of a realm battle, true when it did; set by whoever watches the
  // realm battle, none otherwise.
  std::function<bool(std::int32_t)> PartyWidget;
  // Whether that battle's recall is open; set with the party widget.
  std::function<bool()> RecallOpen;

  BattlerSceneController();
  ~BattlerSceneController() override;

  void Start() override;
  void LateUpdate(const platform::FrameTime& time) override;
  // The battle camera's viewport on a screen of w by h pixels, in parts of the screen.
  static platform::Rect FieldViewport(float w, float h);
  // Lays the field out on a screen of w by h pixels: the wide layout spreads its sides by the
  // screen's aspect ratio, and in both layouts no card stands under the chat strip, when the battle
  // shows one (null when not).
  static void LayOutField(BattlerLocation& location, const platform::Camera* camera, float w, float h,
                          bool portrait, platform::Node* chatStrip);
  // Stands the wide layout's alliance strips, the attackers' at the left and the defenders' at the
  // right, each in the room its side's outermost card leaves at the screen's side, so that they stand
  // beside the field at the overlay's own scale rather than over its outer columns.
  static void FitAlliancesBesideField(const BattlerLocation& location, const platform::Camera& camera,
                                      float w, battler::BattlerUI& ui);
  // Holds the tall layout's alliance strips, at the screen's top corners, to the room over the field's
  // cards in their columns, so that their rows scroll there rather than stand over the cards below.
  static void FitAlliancesAboveField(const BattlerLocation& location, const platform::Camera& camera,
                                     battler::BattlerUI& ui);
  // The room kept between the chat strip and the hit points of the cards above it, in pixels.
  static constexpr float ChatStripGap = 8;
  // The chat goes with the services it was made of, before the scene itself.
  void OnDispose() override;
  static void Describe(platform::Fields<BattlerSceneController>& f);

  // The base's services.
  generic::IRoutineExecutor* RoutineExecutor() const override { return Executor; }
  engine::IPoolManager* PoolManager() const override { return Pool != nullptr ? Pool : _ownPool.get(); }
  bool SkipEffects() const override { return _skipEffects; }
  void SetSkipEffects(bool skip) override { _skipEffects = skip; }
  IBattlerLocation* GetLocation() const override { return Location(); }

  bool IsShown() const override { return _toggled.value_or(false); }
  bool UpdateViewport() const override { return _updateViewport; }
  void SetUpdateViewport(bool value) override { _updateViewport = value; }
  battler::BattlerUI* BattlerUI() const override { return _battlerUI.Get(); }
  BattlerBonusAction* BonusAction() const override { return _bonusAction.Get(); }
  float AppearInterval() const override { return _appearInterval; }
  BattlerLocationFactory* Locations() const override { return _locations.Get(); }
  BattlerLocation* Location() const override;
  platform::Camera* Camera() const override { return _camera.Get(); }
  bool RecallUnlocked() const override { return RecallOpen && RecallOpen(); }
  void LoadBattlerLocation() override;
  void LoadSiegeLocation(std::int32_t siegeId) override;
  void LoadRealmLocation(const model::MissionId& id) override;
  void LoadLabyrinthLocation() override;
  void LoadLocation(std::int32_t id, const platform::Node& prototype) override;
  void InitCards(std::int32_t attackers, std::int32_t defenders, bool allowCrowns) override;
  void SetOnSetCardData(SetCardDataHook hook) override { OnSetCardData = std::move(hook); }
  void SetCardOwnerFromQueue(std::function<std::optional<std::string>(std::int32_t)> lookup) override {
    CardOwnerFromQueue = std::move(lookup);
  }
  void SetCardOwnerIconSetup(std::function<void(BattlerCard&)> setup) override {
    CardOwnerIconSetup = std::move(setup);
  }
  bool Toggle(bool value) override;
  void ToggleChat(bool enable) override;
  // The back key: closes an open battle chat, true when it did.
  bool ExitView();
  model::IBattleChat* BattleChat() const { return _chat.get(); }
  void SetPositions() override;
  generic::Steps Fade(bool fadeOut, float duration) override;
  void Initialize() override;
  void SetSnapshots(const std::vector<model::CardSnapshot>& snapshots,
                    const std::vector<std::shared_ptr<const ICardInfo>>& infos,
                    bool appearPositions) override;
  void SetDatas(const std::vector<std::shared_ptr<const model::ICardData>>& datas,
                const std::vector<std::shared_ptr<const ICardInfo>>& infos) override;
  void ClearAfterBattle() override { BattlerSceneControllerBase::ClearAfterBattle(_cards); }
  void StopEffects() override { BattlerSceneControllerBase::StopEffects(_cards); }
  generic::Steps CardAppear(std::int32_t index) override;
  std::int32_t OwnersCount() const override { return _ownersCount; }
  std::int32_t OpponentsCount() const override { return _opponentsCount; }

  const CardList& Cards() const override { return _cards; }
  CardAction BaseAction(battle_engine::AbilityResultPtr result, std::int32_t id, bool stopStrong) override;

  bool ShowPartyWidget(std::int32_t unitId) { return PartyWidget && PartyWidget(unitId); }
  // A tap on the battle screen's panel: opens the party of the living card nearest under the pointer
  // and marks the event used when it did.
  void OnCardClick(platform::PointerEventData& data);
  // The slot whose root lies nearest the ray's meeting with the slot's own ground, within its reach,
  // among those holding a living card; ties keep the earlier slot. None when no slot qualifies.
  std::optional<std::size_t> SlotUnderRay(const platform::Ray& ray) const;
  // The owner of a unit: none below 1, one that left into a queue, else the queue's.
  std::optional<std::string> SearchCardOwnerId(std::int32_t unitId) const;
  const std::vector<BattlerCardPoint>& CardRoots() const { return _cardRoots; }
  bool IsInitialized() const { return _initialized; }

 private:
  void WireCard(BattlerCard& card, std::size_t slot);
  generic::Steps LeaveField(generic::Ref<BattlerCard> card, battle_engine::AbilityResultPtr result);
  generic::Steps StopStrong();
  void Preload(std::size_t multiplier, std::optional<std::size_t> fixedCount);

  // Made with the battle screen's chat panel and strip, when the screen has both.
  void MakeChat();

  std::unique_ptr<model::IBattleChat> _chat;
  CardList _cards;
  CardList _initialCards;
  std::unique_ptr<engine::IPoolManager> _ownPool;
  std::vector<std::unique_ptr<ClearableRoutineExecutorWrapper>> _executors;
  std::vector<BattlerCardPoint> _cardRoots;
  std::map<std::int32_t, std::string> _ownerIdCache;
  std::int32_t _ownersCount = 0;
  std::int32_t _opponentsCount = 0;
  bool _initialized = false;
  bool _skipEffects = false;
  bool _updateViewport = true;
  // Whether the battle shows its chat strip, which the field keeps clear of.
  bool _chatShown = false;
  std::optional<bool> _toggled;
};

}  // namespace orvik::features::battler
