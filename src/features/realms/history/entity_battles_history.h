// The siege history of one realm entity: its finished sieges, newest first, grouped by freshness and
// date and grown backwards a page at a time; each row names the attacking clan or clans, the outcome,
// the steps and the length, and opens the replay or the attacking clan's profile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/battler/realm/realm_battle_data.h"
#include "framework/container/dependent.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"
#include "generic/math/color.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/battler/battle_state.h"
#include "model/missions/mission_id.h"
#include "model/realm/realm_history.h"
#include "platform/scene/component.h"
#include "ui/loaded_list/loaded_ui_data.h"
#include "ui/loaded_list/loaded_ui_item.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization
namespace orvik::model {
class IDateTimeProvider;
class IRealmEntitiesController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::platform {
class Button;
class Graphic;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class ClanLogoImage;
class IPopupManager;
class IScreenManager;
class LoadedUIList;
}  // namespace orvik::ui

namespace orvik::features::realms {

// One finished siege as a row of the loaded list.
class EntityBattleHistoryInfo final : public ui::ILoadedUIData {
 public:
  static constexpr std::int32_t SingleType = 1;
  static constexpr std::int32_t ManyType = 2;

  EntityBattleHistoryInfo(model::EntityBattleHistoryData data, std::string selfClanId, bool isLair)
      : Data(std::move(data)), SelfClanId(std::move(selfClanId)), _isLair(isLair) {}

  model::EntityBattleHistoryData Data;
  std::string SelfClanId;
  std::function<void(const std::string& battleId, model::BattleProgress state)> ShowBattleAction;
  std::function<void(const std::optional<std::string>& clanId)> ShowClanAction;
  // Whether a replay can open the battle; an expired one still answers that it is gone.
  bool CanReplay = true;

  std::int32_t GetPrefabType() const override {
    return _isLair && Data.BestAttackers.size() >= 2 ? ManyType : SingleType;
  }
  generic::DateTime GetSortOrder() const override { return Data.CreatedTime; }

  // The first best attacker, else the attacker; none without either.
  const model::ClanBaseData* MainClan() const;
  void ShowBattle() const;
  void ShowClan() const;
  // Best attacker `index`; nothing for one out of range.
  void ShowClan(std::int32_t index) const;

 private:
  bool _isLair = false;
};

// The panel of the siege history: the list, the entity's description and the back button.
class EntityBattlesUIHistoryRoot final : public platform::Component {
 public:
  static constexpr const char* ClanMineKey = "BATTLES_HISTORY_CAVE_DESC";
  static constexpr const char* AvanpostKey = "BATTLES_HISTORY_CASTLE_SECOND_DESC";
  static constexpr const char* MainCastleKey = "BATTLES_HISTORY_CASTLE_DESC";
  static constexpr const char* LairKey = "BATTLES_HISTORY_LAIR_DESC";

  generic::Ref<platform::Node> _root;
  generic::Ref<ui::LoadedUIList> _list;
  generic::Ref<platform::Label> _description;
  generic::Ref<platform::Button> _backButton;
  generic::Enevt<> OnBackClick;

  bool IsShown() const;
  ui::LoadedUIList* List() const { return _list.Get(); }
  void Show(const model::MissionId& missionId);
  void Hide();
  void Awake() override;
  static void Describe(platform::Fields<EntityBattlesUIHistoryRoot>& f);

 private:
  void Back() { OnBackClick.Dispatch(); }
};

// One row of the siege history: a siege of one or of several clans, or a date or freshness row.
class EntityBattlesHistoryUIItem final : public ui::LoadedUIItem {
 public:
  static constexpr const char* AttackWinKey = "BATTLES_HISTORY_BATTLELOG_ATK_WIN";
  static constexpr const char* AttackDefeatKey = "BATTLES_HISTORY_BATTLELOG_ATK_DEFEAT";
  static constexpr const char* DefenceWinKey = "BATTLES_HISTORY_BATTLELOG_DEF_WIN";
  static constexpr const char* DefenceDefeatKey = "BATTLES_HISTORY_BATTLELOG_DEF_DEFEAT";
  static constexpr const char* LairWinKey = "BATTLES_HISTORY_BATTLELOG_DEF_LAIR_WIN";
  static constexpr const char* LairDefeatKey = "BATTLES_HISTORY_BATTLELOG_DEF_LAIR_DEFEAT";
  static constexpr const char* RoundsKey = "BATTLES_HISTORY_BATTLELOG_ROUNDS";
  static constexpr const char* TimeKey = "BATTLES_HISTORY_BATTLELOG_TIME";

  generic::Ref<platform::Graphic> _coloredImage;
  generic::Ref<platform::Button> _replayButton;
  generic::Ref<platform::Button> _clanButton;
  generic::Ref<ui::ClanLogoImage> _clanLogo;
  generic::Ref<platform::Label> _description;
  generic::Ref<platform::Label> _timers;
  std::vector<generic::Ref<platform::Button>> _clans;
  std::vector<generic::Ref<ui::ClanLogoImage>> _logos;
  generic::Color _goodColor{0.59607846f, 1.0f, 0.023529412f, 0.30588236f};
  generic::Color _badColor{1.0f, 0.023529412f, 0.18431373f, 0.30588236f};
  generic::Color _valColor{1, 1, 1, 1};

  // "date" -2, "time" -1, else 2 with clan buttons and 1 without.
  std::int32_t GetPrefabType() const override;
  float GetHeight(const ui::ILoadedUIData& data) const override;
  void SetData(const std::shared_ptr<ui::ILoadedUIData>& data, generic::DateTime currentTime) override;

  void Awake() override;
  void OnDisable() override;
  static void Describe(platform::Fields<EntityBattlesHistoryUIItem>& f);

 private:
  void Fill(const EntityBattleHistoryInfo& row);
  void OnReplay();
  void OnClan();
  void OnBestClan(std::int32_t index);

  std::string _cellIdentifier;
  bool _initialized = false;
  std::function<void()> _showBattle;
  std::function<void()> _showClan;
  std::function<void(std::int32_t)> _showBestClan;
};

// Drives the siege history panel of an entity screen, which owns it, builds it up through the
// container and switches to the history when `ActivateView` is raised.
class EntityBattlesHistoryMediator : public framework::IDependent, public generic::Tracked {
 public:
  static constexpr const char* UnavailableKey = "BATTLER_BATTLE_UNAVAILABLE";
  // An older page shows no sooner than this after it was asked for, so the spinner is seen.
  static constexpr double ScrollPauseSeconds = 1;

  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IRealmEntitiesController, RealmEntitiesController);
  DEPENDENCY(model::IUserProfile, UserProfile);

  EntityBattlesUIHistoryRoot* View = nullptr;
  model::MissionId EntityID = model::MissionId::Default();
  generic::Enevt<> ActivateView;
  // Watches a realm battle; the live battle's command, handed in by the game when it is installed.
  // Without it a replay opens nothing.
  std::function<void(const battler::RealmBattleData& data, std::int32_t fromStep)> WatchBattle;

  ~EntityBattlesHistoryMediator() override;

  void Please(EntityBattlesUIHistoryRoot* view, bool subscribe);
  void ShowHistory(model::MissionId missionId);
  void RequestLogs(generic::DateTime referenceTime);
  void OnBackClick();

  // The battle a replay opens: the entity's realm and the player's clan on its side.
  battler::RealmBattleData BattleData(const std::string& battleId) const;
  void ShowBattle(const std::string& battleId, model::BattleProgress state);
  void ShowClan(const std::optional<std::string>& clanId);

 protected:
  virtual void ShowMessagePopup(const std::string& message);

 private:
  generic::Steps History(bool newLogs);

  std::shared_ptr<generic::IRoutine> _routine;
};

}  // namespace orvik::features::realms
