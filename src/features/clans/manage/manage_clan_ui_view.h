// The clan management screen: one button that opens the leadership request, which either offers the
// request or tells why it cannot be made yet and how many days the lead stays where it is, and under it
// the request's terms with where the player stands on each.
#pragma once

#include <cstdint>
#include <string>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/time_span.h"
#include "model/players/player_records.h"
#include "platform/scene/component.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ActionButton;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::features::clans {

class ClanRequestLeadershipPopup final : public platform::Component {
 public:
  static constexpr const char* CanSendTitle = "CLAN_MANAGE_REQ_LEADERSHIP_POPUP_TITLE";
  static constexpr const char* CanSendInfo = "CLAN_MANAGE_REQ_LEADERSHIP_POPUP_TEXT";
  static constexpr const char* CannotSendTitle = "CLAN_MANAGE_REQ_LEADERSHIP_RESTRICTIONS_POPUP_TITLE";
  static constexpr const char* CannotSendInfo = "CLAN_MANAGE_REQ_LEADERSHIP_RESTRICTIONS_POPUP_TEXT";
  static constexpr const char* BlockTillInfo = "CLAN_MANAGE_REQ_LEADERSHIP_BLOCK_POPUP_TEXT";

  generic::Enevt<> RequestLeadership;

  void Show();
  void Hide();
  bool IsShown() const;
  // The wording: the offer when the player may ask and the lead is free to pass on, else the
  // restrictions; and the days left while the lead stays, at most 30.
  void SetData(bool canRequestLeadership, generic::TimeSpan blockTill);

  platform::Label* Title() const { return _title.Get(); }
  platform::Label* Info() const { return _info.Get(); }
  platform::Label* AddInfo() const { return _addInfo.Get(); }
  gui::ActionButton* YesButton() const { return _yesBtn.Get(); }
  gui::ActionButton* OkButton() const { return _okBtn.Get(); }
  gui::ActionButton* NoButton() const { return _noBtn.Get(); }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClanRequestLeadershipPopup>& f);

 private:
  void OnYes() { RequestLeadership.Dispatch(); }

  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _info;
  generic::Ref<platform::Label> _addInfo;
  generic::Ref<gui::ActionButton> _yesBtn;
  generic::Ref<gui::ActionButton> _okBtn;
  generic::Ref<gui::ActionButton> _noBtn;
};

// One term of the leadership request on the management screen: what it asks, where the player stands,
// and whether he meets it.
class ClanLeadershipTerm final : public platform::Component {
 public:
  void Set(const std::string& condition, const std::string& yours, bool met);
  bool Met() const { return _isMet; }
  platform::Label* Condition() const { return _condition.Get(); }
  platform::Label* Yours() const { return _yours.Get(); }

  static void Describe(platform::Fields<ClanLeadershipTerm>& f);

 private:
  generic::Ref<platform::Label> _condition;
  generic::Ref<platform::Label> _yours;
  generic::Ref<platform::Node> _met;
  generic::Ref<platform::Node> _unmet;
  bool _isMet = false;
};

// Where the player stands on each term of the leadership request, as the management screen reads it.
struct ClanLeadershipStanding {
  double memberDays = 0;
  double neededDays = 0;
  std::int32_t maxLevel = 0;
  std::int32_t neededLevel = 0;
  model::ClanRank rank = model::ClanRank::Unknown;
  model::ClanRank neededRank = model::ClanRank::Unknown;
  generic::TimeSpan blockTill;
};

class ManageClanUIView final : public ui::InteractableView {
 public:
  static constexpr const char* DaysTermKey = "CLAN_MANAGE_TERM_DAYS";
  static constexpr const char* DaysYoursKey = "CLAN_MANAGE_TERM_DAYS_YOURS";
  static constexpr const char* LevelTermKey = "CLAN_MANAGE_TERM_LEVEL";
  static constexpr const char* LevelYoursKey = "CLAN_MANAGE_TERM_LEVEL_YOURS";
  static constexpr const char* RankTermKey = "CLAN_MANAGE_TERM_RANK";
  static constexpr const char* RankYoursKey = "CLAN_MANAGE_TERM_RANK_YOURS";
  static constexpr const char* LeadTermKey = "CLAN_MANAGE_TERM_LEAD";
  static constexpr const char* LeadFreeKey = "CLAN_MANAGE_TERM_LEAD_FREE";
  static constexpr const char* LeadWaitKey = "CLAN_MANAGE_TERM_LEAD_WAIT";

  ClanRequestLeadershipPopup* ReqPopup() const { return _reqPopup.Get(); }
  void SetData(bool canRequestLeadership, generic::TimeSpan blockTill);
  // The terms under the claim, each beside the player's own figure.
  void SetTerms(const ClanLeadershipStanding& standing);
  gui::ActionButton* RequestButton() const { return _reqBtn.Get(); }
  ClanLeadershipTerm* DaysTerm() const { return _daysTerm.Get(); }
  ClanLeadershipTerm* LevelTerm() const { return _levelTerm.Get(); }
  ClanLeadershipTerm* RankTerm() const { return _rankTerm.Get(); }
  ClanLeadershipTerm* LeadTerm() const { return _leadTerm.Get(); }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ManageClanUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  void OnRequestClick();

  generic::Ref<gui::ActionButton> _reqBtn;
  generic::Ref<ClanRequestLeadershipPopup> _reqPopup;
  generic::Ref<ClanLeadershipTerm> _daysTerm;
  generic::Ref<ClanLeadershipTerm> _levelTerm;
  generic::Ref<ClanLeadershipTerm> _rankTerm;
  generic::Ref<ClanLeadershipTerm> _leadTerm;
};

}  // namespace orvik::features::clans
