// The attack screen's panel: the opponent (portrait, name with clan tag, flag, clan), the party rows that
// pair each opponent party with the player's attack party, the attacks left with the refill countdown,
// and the attack and back buttons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/battler/parties/battler_party_ui_item.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::model {
struct ClanLogo;
}
namespace orvik::platform {
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class ClanLogoImage;
}

namespace orvik::features::battler {

class BattlerAttackPanel final : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  std::vector<generic::Ref<platform::Node>> _trainingObjects, _mainObjects;
  generic::Ref<ui::ClanLogoImage> _clanLogo;
  generic::Ref<platform::Label> _clanTitle;
  generic::Ref<platform::Node> _flagRoot;
  generic::Ref<gui::ImageBind> _playerFlag;
  generic::Ref<platform::Label> _playerName;
  generic::Ref<gui::ImageBind> _target;
  generic::Ref<platform::ScrollRect> _scroller;
  generic::Ref<platform::Node> _partiesRoot;
  platform::TemplateRef _partyPrefab;
  std::vector<generic::Ref<platform::Node>> _attackCounters;
  generic::Ref<platform::Label> _attackTimer;
  generic::Ref<platform::Node> _attackTextRoot;
  generic::Ref<platform::Label> _attackHint;
  generic::Ref<gui::ActionButton> _attackButton, _backButton;

  generic::Enevt<std::int32_t> EditPartyClicked;
  generic::Enevt<> AttackClicked, BackClicked;

  void Initialize();
  void Show(bool training);
  void Hide();
  bool IsShown() const;
  void SetTargetData(const std::string& opponentTitle, const std::string& opponentIcon,
                     const std::string& flag, bool showLocation);
  // The lit counters, the countdown (kept while `time` is not positive) and whether the button works.
  void SetState(bool canAttack, float time, std::int32_t count, bool training);
  void SetClanData(const std::string& title, const std::optional<model::ClanLogo>& logo);
  void InitParties(std::int32_t count);
  void UpdateParties(const std::vector<BattlerPartyUIItemData>& datas, bool resetScrollPosition);
  const std::vector<generic::Ref<BattlerPartyUIItem>>& Items() const { return _opponentPartyItems; }

  void Awake() override { Initialize(); }
  static void Describe(platform::Fields<BattlerAttackPanel>& f);

 private:
  std::vector<generic::Ref<BattlerPartyUIItem>> _opponentPartyItems;
  bool _initialized = false;
};

}  // namespace orvik::features::battler
