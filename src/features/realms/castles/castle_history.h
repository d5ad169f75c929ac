// The chronicle of the main castle: who held it, since when and for how long, loaded a page at a time
// as the player scrolls back. Holds of two days or more are full rows that open the holder's profile;
// shorter ones are small rows naming a temporary king.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"
#include "model/missions/mission_id.h"
#include "model/realm/realm_history.h"
#include "ui/loaded_list/loaded_ui_data.h"
#include "ui/loaded_list/loaded_ui_item.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IAvatar;
class IDateTimeProvider;
class IProfileHelper;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}  // namespace orvik::net
namespace orvik::platform {
class Button;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class ClanLogoImage;
class IScreenManager;
class ISpinner;
class PlayerPortrait;
}  // namespace orvik::ui

namespace orvik::features::realms {

class CastlesView;
class INetworkingRealmRequests;

// One capture of the chronicle as a row of the loaded list.
class CastleHistoryInfo final : public ui::ILoadedUIData {
 public:
  static constexpr std::int32_t EmptyType = 0;
  static constexpr std::int32_t FullType = 1;
  static constexpr std::int32_t SmallType = 2;

  // The row's kind is fixed here, from the hold's length at `currentTime` for the current owner.
  CastleHistoryInfo(std::optional<model::CastleHistoryData> data,
                    std::shared_ptr<const model::IAvatar> avatar, generic::DateTime currentTime);

  std::optional<model::CastleHistoryData> Data;
  std::shared_ptr<const model::IAvatar> Avatar;
  std::function<void(const std::string&)> ShowPlayer;

  std::int32_t GetPrefabType() const override { return _type; }
  generic::DateTime GetSortOrder() const override {
    return Data ? Data->Captured : generic::DateTime::MinValue();
  }

 private:
  std::int32_t _type = EmptyType;
};

// One row of the chronicle: a hold (full or small), a date or freshness row, or the empty row.
class CastleOwnerHistoryUIItem final : public ui::LoadedUIItem {
 public:
  static constexpr const char* _capturedKey = "CASTLE_HISTORY_DATE";
  static constexpr const char* _smallKey = "CASTLE_HISTORY_TEMP_KING";
  static constexpr const char* _smallActiveKey = "CASTLE_HISTORY_TEMP_KING_ACTIVE";

  generic::Ref<ui::PlayerPortrait> _portrait;
  generic::Ref<platform::Label> _playerName;
  generic::Ref<platform::Label> _timeText;
  generic::Ref<platform::Label> _capturedText;
  generic::Ref<ui::ClanLogoImage> _clanLogo;
  generic::Ref<platform::Button> _mainButton;

  // "date" -2, "time" -1, "empty" 0, "small" 2, anything else 1.
  std::int32_t GetPrefabType() const override;
  float GetHeight(const ui::ILoadedUIData& data) const override;
  void SetData(const std::shared_ptr<ui::ILoadedUIData>& data, generic::DateTime currentTime) override;
  void Setup(const model::PlayerBaseData& player, const model::ClanBaseData& clan,
             const model::IAvatar* avatar, generic::DateTime captured,
             std::optional<generic::DateTime> finished);
  // Shows how long the hold lasted, or lasts so far: a running hold once a second, a finished one once.
  void UpdateTimer();
  // The holder's id for a row that opens a profile.
  const std::optional<std::string>& PlayerId() const { return _id; }

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<CastleOwnerHistoryUIItem>& f);

 private:
  void OnMainClick();

  std::string _cellIdentifier;
  generic::DateTime _captured = generic::DateTime::MaxValue();
  std::optional<generic::DateTime> _finished;
  std::function<generic::DateTime()> _currentTime;
  generic::DateTime _lastUpdate = generic::DateTime::MinValue();
  bool _initialized = false;
  std::function<void(const std::string&)> _action;
  std::optional<std::string> _id;
};

// The chronicle state of the castles screen, owned by its mediator: it loads pages of the shown
// castle's chronicle into one held log per castle and hands the list every held record.
class CastleHistoryMediator : public framework::IDependent, public generic::Tracked {
 public:
  static constexpr std::int32_t RequestCount = 10;
  // Rows asked for by scrolling show no sooner than this after the request went out.
  static constexpr double ScrollPauseSeconds = 1;

  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(INetworkingRealmRequests, Requests);
  DEPENDENCY(model::IUserProfile, UserProfile);

  CastlesView* View = nullptr;
  model::MissionId EntityID = model::MissionId::Default();
  // One chronicle per castle, kept while the mediator lives.
  std::vector<std::pair<model::MissionId, std::shared_ptr<model::CastleHistoryLog>>> Logs;

  // The chronicle held for the castle, or null.
  std::shared_ptr<model::CastleHistoryLog> Log(const model::MissionId& id) const;

  ~CastleHistoryMediator() override;

  void Please(CastlesView* view, bool initialize);
  void ShowHistory(model::MissionId id);
  void RequestLogs(generic::DateTime referenceTime);
  void OnBackClick();
  void ShowPlayerAction(const std::string& id);
  void ClearLogs();

 private:
  generic::Steps PageRequest(std::int32_t referenceId, bool pause);
  void StartPage(std::int32_t referenceId, bool pause);

  std::shared_ptr<generic::IRoutine> _routine;
};

}  // namespace orvik::features::realms
