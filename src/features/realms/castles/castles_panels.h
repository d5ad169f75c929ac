// The panels of the castles screen: the overview of the four castles, the rules, the shield and
// pretender rows with their popups, and the message strip of the party screens.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/realms/castles/castle_widgets.h"
#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "model/records/server_records.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ActionButton;
}  // namespace orvik::gui
namespace orvik::platform {
class Button;
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class LoadedUIList;
}  // namespace orvik::ui

namespace orvik::features::realms {

// CastlesView::Switch records one of these values together with a number. Main, the value of a
// fresh state pair, goes with 0. DarkCastle and Avanpost share one panel and take the number as
// the castle's index, 0 for DarkCastle.
ORVIK_ENUM(CastlesState, std::int32_t, Main = 0, DarkCastle = 1, Avanpost = 2, Rules = 3, History = 4,
           Battles = 5, Parties = 6, SendParty = 7, Shield = 8, SpecialRules = 9, Pretendent = 10)

struct CastleUIItemData {
  CastleUserUIData Owner;
  bool BattleIsActive = false;
  bool Captured = false;
};

// One castle of the overview. It reports a press and leaves the reaction to its listener.
class CastleUIItem final : public platform::Component {
 public:
  generic::Ref<CastleUIUserIcon> _userIcon;
  generic::Ref<platform::Node> _battleObject;
  generic::Ref<platform::Node> _capturedObject;
  // Shown while the castle is not captured.
  generic::Ref<platform::Node> _intactObject;
  // Carries no index. The event of the same name in CastlesUIMainRoot does carry one, so the
  // item's place has to be added on the way there.
  generic::Enevt<> OnCastleClick;

  void SetupData(const CastleUserUIData& owner, bool battleIsActive, bool captured);
  // Unpacks the struct into the overload above, so both forms of the call end in the same code.
  void SetupData(const CastleUIItemData& data) { SetupData(data.Owner, data.BattleIsActive, data.Captured); }
  void SetupActive(bool active);
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<CastleUIItem>& f);

 private:
  void Click() { OnCastleClick.Dispatch(); }
};

// The shield row, used both in the overview and in its popup. It keeps the data, the permission
// and the time as fields, because Refresh takes no arguments and can draw only from what is
// stored.
class CastlesUIShieldRoot final : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Node> _activeRoot;
  generic::Ref<platform::Label> _activeTimer;
  generic::Ref<platform::Node> _lockedRoot;
  generic::Ref<platform::Label> _lockedTimer;
  generic::Ref<platform::Node> _setupRoot;
  generic::Ref<platform::Button> _button;
  // Raised by a press on the row's button. Setup changes none of the row's own fields, so the row
  // shows a new shield only after another UpdateState.
  generic::Enevt<> SetupShield;

  // None hides the row.
  void UpdateState(std::optional<model::CastleShieldData> data, bool canSetup, generic::DateTime currentTime);
  void Awake() override;
  // A row that becomes active again is redrawn from the stored fields, without waiting for new
  // data.
  void OnEnable() override { Refresh(); }
  void OnDestroy() override;
  static void Describe(platform::Fields<CastlesUIShieldRoot>& f);

 private:
  void Refresh();
  void Setup() { SetupShield.Dispatch(); }

  std::optional<model::CastleShieldData> _data;
  bool _canSetup = false;
  generic::DateTime _time = generic::DateTime::MinValue();
};

// The pretender row follows the same pattern as the shield row, stored data plus Refresh, but
// raises no event.
class CastlesUIPretendentRoot final : public platform::Component {
 public:
  static constexpr const char* _desc = "CASTLE_RETEN_DIS";
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _pretendentTimer;
  generic::Ref<platform::Label> _pretendentDescription;

  // The overview and the popup hold separate rows, so new data has to be given to each of them.
  // CastlesView::Pretendents collects both.
  void UpdateState(std::optional<model::PretendentData> data, generic::DateTime currentTime);
  void OnEnable() override { Refresh(); }
  static void Describe(platform::Fields<CastlesUIPretendentRoot>& f);

 private:
  void Refresh();

  std::optional<model::PretendentData> _data;
  generic::DateTime _time = generic::DateTime::MinValue();
};

class CastlesUIMainRoot final : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  std::vector<generic::Ref<CastleUIItem>> _castles;
  generic::Ref<CastlesUIShieldRoot> _shield;
  generic::Ref<CastlesUIPretendentRoot> _pretendent;
  generic::Ref<platform::Button> _closeButton;
  generic::Ref<platform::Button> _chroniclesButtons;
  generic::Ref<platform::Button> _rulesButton;

  // The castle's index. CastlesView opens index 0 as DarkCastle and other indexes as Avanpost.
  generic::Enevt<std::int32_t> OnCastleClick;
  generic::Enevt<> OnRulesClick;
  generic::Enevt<> OnHistoryClick;
  generic::Enevt<> OnCloseClick;

  // May be null, as the reference can be unset. CastlesView::Shields tests it before use.
  CastlesUIShieldRoot* Shield() const { return _shield.Get(); }
  CastlesUIPretendentRoot* Pretendent() const { return _pretendent.Get(); }
  void Show(const std::vector<CastleUIItemData>& datas);
  void Hide();
  void Awake() override;
  static void Describe(platform::Fields<CastlesUIMainRoot>& f);

 private:
  void Close() { OnCloseClick.Dispatch(); }
  void Rules() { OnRulesClick.Dispatch(); }
  void History() { OnHistoryClick.Dispatch(); }
};

class CastlesUIRulesRoot final : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Button> _button;
  generic::Ref<platform::ScrollRect> _scroll;
  // The panel does not choose where back leads. CastlesView closes the screen from SpecialRules
  // and otherwise returns to the previous state.
  generic::Enevt<> OnRulesBack;

  void Show(const std::string& title, const std::string& text);
  // The rules of the screen's state it was opened from.
  void Show(CastlesState state, std::int32_t rounds);
  // Called directly for the SpecialRules state, where the text does not depend on the state the
  // screen was in before.
  void ShowCastleRules(std::int32_t rounds);
  void ShowLairRules(std::int32_t rounds);
  void Hide();
  static void Describe(platform::Fields<CastlesUIRulesRoot>& f);

 private:
  void Back() { OnRulesBack.Dispatch(); }
};

// The popups over the screen that hold one shield row or one pretender row.
class CastlesUIRowPopup : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Button> _button;
  // CastlesView ties this to closing the whole screen, not to a return to the overview.
  generic::Enevt<> OnBackClick;

  void Show();
  void Hide();
  static void Describe(platform::Fields<CastlesUIRowPopup>& f);

 private:
  void Back() { OnBackClick.Dispatch(); }
};

// Describe is static and hides the one of the base class, so a call through this type reaches only
// the version declared here. The same holds for the pretender popup.
class CastlesUIShieldPopup final : public CastlesUIRowPopup {
 public:
  generic::Ref<CastlesUIShieldRoot> _shield;
  static void Describe(platform::Fields<CastlesUIShieldPopup>& f);
};

class CastlesUIPretendentPopup final : public CastlesUIRowPopup {
 public:
  generic::Ref<CastlesUIPretendentRoot> _pretendent;
  static void Describe(platform::Fields<CastlesUIPretendentPopup>& f);
};

// The chronicle of the main castle's owners: its loaded list and back.
class CastlesUIHistoryRoot final : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<ui::LoadedUIList> _list;
  generic::Ref<platform::Button> _backButton;
  generic::Enevt<> OnBackClick;

  // The list is exposed because Switch only shows the panel and the entries come from outside.
  ui::LoadedUIList* List() const { return _list.Get(); }
  void Show();
  void Hide();
  void Awake() override;
  static void Describe(platform::Fields<CastlesUIHistoryRoot>& f);

 private:
  void Back() { OnBackClick.Dispatch(); }
};

class CastleMessageRoot final : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Button> _button;
  generic::Ref<platform::Label> _message;
  generic::Enevt<> OnHideClicked;

  // A pointer rather than a reference, so a caller is able to pass no message at all.
  void Show(const std::string* message);
  void Hide();
  void Awake() override;
  static void Describe(platform::Fields<CastleMessageRoot>& f);

 private:
  void HideClicked();
};

}  // namespace orvik::features::realms
