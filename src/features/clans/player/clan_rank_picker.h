// The panel over a player's profile in which a clan's leader or admin picks a member's new rank; it
// hands the choice back and sends nothing itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "model/players/player_records.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ActionButton;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
class Node;
class Toggle;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::clans {

class ClanRankButton final : public platform::Component {
 public:
  void Initialize(model::ClanRank rank, std::function<void(model::ClanRank)> onClickAction);
  model::ClanRank Value = model::ClanRank::Unknown;
  bool IsSelected() const;
  // Sets the toggle without telling its listeners.
  void SetIsSelected(bool value);

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClanRankButton>& f);

 private:
  void OnToggle(bool on);

  generic::Ref<platform::Toggle> _toggle;
  generic::Ref<platform::Label> _text;
  std::function<void(model::ClanRank)> _onClick;
};

class ClanPlayerProfileChangeRankUISubview final : public platform::Component {
 public:
  static constexpr const char* TitleKey = "CLAN_PLAYER_PROFILE_SELECT_RANK_TITLE";

  // The ranks a leader or admin may give, strongest first.
  static std::vector<model::ClanRank> ChangeableRanks();

  // Binds the buttons to the ranks once; false while their number differs from the ranks'.
  bool Initialize();
  void Show(const std::string& playerName, model::ClanRank currentRank,
            std::function<void(model::ClanRank)> onSelect, bool canSetAdmin);
  void Hide();
  bool IsShown() const;
  void OnSelected(model::ClanRank rank);
  model::ClanRank SelectedRank = model::ClanRank::Unknown;

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClanPlayerProfileChangeRankUISubview>& f);

 private:
  void OnOk();

  std::vector<generic::Ref<ClanRankButton>> _clanRankButtons;
  generic::Ref<platform::Node> _content;
  generic::Ref<platform::Label> _title;
  generic::Ref<gui::ActionButton> _okButton;
  generic::Ref<gui::ActionButton> _backButton;
  std::function<void(model::ClanRank)> _onSelect;
  bool _inited = false;
};

}  // namespace orvik::features::clans
