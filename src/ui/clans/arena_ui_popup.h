// The result of a clan arena fight: a lost battle with the heroes it cost and the influence lost, a
// won battle with its hearts, influence and chest, or a new league with its nobility.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "ui/popups/popup.h"

namespace orvik::config {
// Declared only, which is enough because a shared_ptr can be held and destroyed without the full
// type; code that reads an entry's fields has to include its definition.
struct ArenaLeagueEntry;
struct HeroConfigEntry;
}  // namespace orvik::config
namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class HeroAvatarSetter;

// Undefined matches no panel, so a popup shown with it has none of its three roots on.
ORVIK_ENUM(ArenaPopupType, std::int32_t, Undefined = 0, LostBattle = 1, WonBattle = 2, NewLeague = 3)

class ArenaPopupArgs : public PopupArgs {
 public:
  // Strings, lists and pointers are taken by value and moved in, so a caller can hand over its own
  // without a copy. Members a given type does not read may stay empty or zero.
  ArenaPopupArgs(ArenaPopupType type, std::shared_ptr<const config::ArenaLeagueEntry> league,
                 std::vector<std::shared_ptr<const config::HeroConfigEntry>> lostHeroes,
                 std::string opponentName, std::int64_t influencePoints, std::int64_t addHearts,
                 std::optional<std::string> chestIcon)
      : Type(type),
        League(std::move(league)),
        LostHeroes(std::move(lostHeroes)),
        OpponentName(std::move(opponentName)),
        InfluencePoints(influencePoints),
        AddHearts(addHearts),
        ChestIcon(std::move(chestIcon)) {}

  ArenaPopupType Type;
  std::shared_ptr<const config::ArenaLeagueEntry> League;
  // The order decides which avatar a hero gets, and the size decides the layout. Entries may be
  // null: such an avatar is not filled.
  std::vector<std::shared_ptr<const config::HeroConfigEntry>> LostHeroes;
  std::string OpponentName;
  // Signed: a lost battle shows the amount without its sign, while a won battle shows it only
  // above zero.
  std::int64_t InfluencePoints;
  std::int64_t AddHearts;
  // A sprite name, from which the glow's name is derived by adding "_glow"; none means no chest.
  std::optional<std::string> ChestIcon;
};

class ArenaUIPopup final : public PopupOf<ArenaPopupArgs> {
 public:
  void Awake() override;
  void OnDestroy() override;
  // Shared by the listed buttons, whichever panel they stand on.
  void OnOkButtonClicked() { Close(); }

  static void Describe(platform::Fields<ArenaUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<ArenaPopupArgs> args) override;
  // Undone by OnShow, which enables the popup again before filling it.
  void OnClose() override { SetEnabled(false); }

 private:
  void ShowLost(const ArenaPopupArgs& args);
  void ShowWon(const ArenaPopupArgs& args);
  void ShowLeague(const ArenaPopupArgs& args);

  std::vector<generic::Ref<gui::ActionButton>> _buttons;
  generic::Ref<platform::Node> _loseRoot;
  generic::Ref<platform::Node> _winRoot;
  generic::Ref<platform::Node> _newLeagueRoot;
  generic::Ref<platform::Label> _loseTitle;
  generic::Ref<platform::Label> _loseHint;
  generic::Ref<platform::Label> _losePoints;
  // Groups by hero count: index 0 for one hero, index 1 for two, and so on, with the last one also
  // serving one hero more than its place says. Reordering them in the template shows the wrong
  // layout.
  std::vector<generic::Ref<platform::Node>> _loseHeroes;
  generic::Ref<platform::Label> _loseSingleHeroName;
  generic::Ref<HeroAvatarSetter> _loseSingleHeroAvatar;
  std::vector<generic::Ref<HeroAvatarSetter>> _loseTwoHeroesAvatars;
  std::vector<generic::Ref<HeroAvatarSetter>> _loseThreeHeroesAvatars;
  std::vector<generic::Ref<HeroAvatarSetter>> _loseFourHeroesAvatars;
  // Used for both five and six heroes; each avatar needs a parent of its own, since that parent is
  // what gets hidden.
  std::vector<generic::Ref<HeroAvatarSetter>> _loseFiveHeroesAvatars;
  generic::Ref<platform::Node> _winHeartsRoot;
  generic::Ref<platform::Label> _winHeartsText;
  generic::Ref<platform::Node> _winInfluenceRoot;
  generic::Ref<platform::Label> _winInfluenceText;
  generic::Ref<platform::Node> _winChestRoot;
  generic::Ref<gui::ImageBind> _winChestImage;
  generic::Ref<gui::ImageBind> _winChestGlow;
  generic::Ref<gui::ImageBind> _newLeagueIcon;
  generic::Ref<platform::Label> _leagueTitle;
  generic::Ref<platform::Label> _leagueNobilityHint;
};

}  // namespace orvik::ui
