/*
 * Fills one popup with one of three results, a lost battle, a won battle or a new league, from the
 * arguments handed to OnShow. OnShow switches the three roots first, exactly one on for a known
 * type, then passes the arguments to the matching Show method. The small helpers skip references
 * that resolve to nothing, so a template without some widget still shows the rest. Awake ties the
 * listed buttons to the closing handler and OnDestroy unties them.
 */
#include "ui/clans/arena_ui_popup.h"

#include <string>

#include "config/arena/arena_entries.h"
#include "config/heroes/hero_entries.h"
#include "generic/handlers/handler.h"
#include "gui/sprites/image_bind.h"
#include "gui/sprites/sprite_manager.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/hero_avatar_setter.h"

namespace orvik::ui {

namespace {

const localization::Localization& Texts() { return localization::Localization::Shared(); }

void Reveal(const generic::Ref<platform::Node>& node, bool on) {
  if (platform::Node* n = node.Get()) n->SetActive(on);
}

void SetText(const generic::Ref<platform::Label>& label, std::string text) {
  if (platform::Label* l = label.Get()) l->SetText(std::move(text));
}

// A missing hero entry leaves the avatar with whatever it showed before; the setter is given only
// real entries.
void SetHero(const generic::Ref<HeroAvatarSetter>& avatar,
             const std::shared_ptr<const config::HeroConfigEntry>& hero) {
  if (HeroAvatarSetter* setter = avatar.Get(); setter != nullptr && hero) setter->SetData(*hero);
}

void SetSprite(const generic::Ref<gui::ImageBind>& image, std::string name) {
  if (gui::ImageBind* bind = image.Get()) bind->SetSpriteName(std::move(name));
}

}  // namespace

void ArenaUIPopup::Awake() {
  Popup::Awake();
  for (auto& ref : _buttons)
    if (gui::ActionButton* button = ref.Get())
      button->Subscribe(generic::Handler<>(this, &ArenaUIPopup::OnOkButtonClicked));
}

// Removal goes through the plain button inside each action button, and the handler must name the
// same object and method as in Awake to match the one subscribed there.
void ArenaUIPopup::OnDestroy() {
  for (auto& ref : _buttons) {
    gui::ActionButton* button = ref.Get();
    if (platform::Button* plain = button != nullptr ? button->Button() : nullptr)
      plain->onClick.Listeners.Unsubscribe(generic::Handler<>(this, &ArenaUIPopup::OnOkButtonClicked));
  }
}

// Without arguments the type counts as Undefined: the three roots go dark and no branch below
// dereferences the null pointer. The roots are set on each show, so a popup reused for another
// result hides the previous panel.
void ArenaUIPopup::OnShow(std::shared_ptr<ArenaPopupArgs> args) {
  SetEnabled(true);
  const ArenaPopupType type = args ? args->Type : ArenaPopupType::Undefined;
  Reveal(_loseRoot, type == ArenaPopupType::LostBattle);
  Reveal(_winRoot, type == ArenaPopupType::WonBattle);
  Reveal(_newLeagueRoot, type == ArenaPopupType::NewLeague);
  if (type == ArenaPopupType::LostBattle) ShowLost(*args);
  if (type == ArenaPopupType::WonBattle) ShowWon(*args);
  if (type == ArenaPopupType::NewLeague) ShowLeague(*args);
}

// The number of lost heroes drives the layout: it picks the hint, the one group of avatars that is
// visible and the list of avatars to fill. With no heroes no group shows and the single-hero hint
// is used.
void ArenaUIPopup::ShowLost(const ArenaPopupArgs& args) {
  const auto& heroes = args.LostHeroes;
  const std::size_t n = heroes.size();
  // The opponent's name is another player's text: shown as written.
  SetText(_loseTitle, Texts().Format("CLAN_ARENA_LOST", {UIHelper::Literal(args.OpponentName)}));
  SetText(_loseHint, Texts().Get(n > 1 ? "CLAN_ARENA_LOST_HINT_MULTI" : "CLAN_ARENA_LOST_HINT"));
  // The loss is shown without its sign, so -30 reads "30". Negating in unsigned arithmetic also
  // covers the lowest 64-bit value, whose positive counterpart does not fit a signed one.
  const std::int64_t points = args.InfluencePoints;
  SetText(_losePoints, std::to_string(points < 0 ? 0 - static_cast<std::uint64_t>(points)
                                                 : static_cast<std::uint64_t>(points)));
  // The last group holds the avatars of five or six heroes, so six show it too.
  for (std::size_t i = 0; i < _loseHeroes.size(); ++i)
    Reveal(_loseHeroes[i], n == i + 1 || (i + 1 == _loseHeroes.size() && n == i + 2));
  // Stops at the shorter of the two lists, so a template with too few avatars is never indexed
  // past its end.
  auto fill = [&heroes](const std::vector<generic::Ref<HeroAvatarSetter>>& avatars) {
    for (std::size_t i = 0; i < avatars.size() && i < heroes.size(); ++i) SetHero(avatars[i], heroes[i]);
  };
  switch (n) {
    case 1:
      // The name needs the entry itself, hence the check here; SetHero does its own.
      if (heroes[0])
        SetText(_loseSingleHeroName,
                Texts().Format("CLAN_ARENA_LOST_HERO", {Texts().Get(heroes[0]->NameID)}));
      SetHero(_loseSingleHeroAvatar, heroes[0]);
      break;
    case 2:
      fill(_loseTwoHeroesAvatars);
      break;
    case 3:
      fill(_loseThreeHeroesAvatars);
      break;
    case 4:
      fill(_loseFourHeroesAvatars);
      break;
    case 5:
    case 6:
      // Runs over the avatars rather than the heroes, so spare places are switched off too. With
      // six avatars and five heroes, the one at index 5 has its parent hidden, and a later show
      // with six heroes turns it back on.
      for (std::size_t i = 0; i < _loseFiveHeroesAvatars.size(); ++i) {
        HeroAvatarSetter* avatar = _loseFiveHeroesAvatars[i].Get();
        if (avatar == nullptr) continue;
        // The parent is switched, not the avatar, so that everything under the same parent
        // disappears with it.
        if (platform::Node* parent = avatar->OwnerNode().Parent()) parent->SetActive(i < n);
        if (i < n) SetHero(_loseFiveHeroesAvatars[i], heroes[i]);
      }
      break;
    default:
      break;
  }
}

// Each reward has its own root and appears only when there is something to give: zero or negative
// hearts and influence are hidden, though their texts are still written. The chest depends on
// whether an icon name is present, not on a number.
void ArenaUIPopup::ShowWon(const ArenaPopupArgs& args) {
  Reveal(_winHeartsRoot, args.AddHearts > 0);
  SetText(_winHeartsText, std::to_string(args.AddHearts));
  Reveal(_winInfluenceRoot, args.InfluencePoints > 0);
  SetText(_winInfluenceText, std::to_string(args.InfluencePoints));
  Reveal(_winChestRoot, args.ChestIcon.has_value());
  if (args.ChestIcon) {
    SetSprite(_winChestImage, *args.ChestIcon);
    // A chest drawn without a glow of its own shows none, rather than a blank square, and names no
    // sprite the game lacks.
    const std::string glowName = *args.ChestIcon + "_glow";
    // For an icon named "chest" the lookup is for "chest_glow". The glow's node is set either way,
    // so one hidden for an earlier chest comes back for a chest that has it.
    const bool glows = gui::SpriteManager::FindSprite(glowName, false) != nullptr;
    if (glows) SetSprite(_winChestGlow, glowName);
    if (gui::ImageBind* glow = _winChestGlow.Get()) glow->OwnerNode().SetActive(glows);
  }
}

// Without a league the icon and both labels are left untouched. The nobility name is itself a
// localisation key, so it is looked up first and then placed into the hint's text.
void ArenaUIPopup::ShowLeague(const ArenaPopupArgs& args) {
  if (!args.League) return;
  SetSprite(_newLeagueIcon, args.League->IconID);
  SetText(_leagueTitle, Texts().Get(args.League->NameID));
  SetText(_leagueNobilityHint,
          Texts().Format("CLAN_ARENA_NEW_LEAGUE_HINT", {Texts().Get(args.League->NobilityID)}));
}

void ArenaUIPopup::Describe(platform::Fields<ArenaUIPopup>& f) {
  using P = ArenaUIPopup;
  // The strings are the keys the fields are known by, separate from the C++ names, so a renamed
  // member does not need a new key.
  f.Required("_buttons", &P::_buttons)
      .Required("_loseRoot", &P::_loseRoot)
      .Required("_winRoot", &P::_winRoot)
      .Required("_newLeagueRoot", &P::_newLeagueRoot)
      .Required("_loseTitle", &P::_loseTitle)
      .Required("_loseHint", &P::_loseHint)
      .Required("_losePoints", &P::_losePoints)
      .Required("_loseHeroes", &P::_loseHeroes)
      .Required("_loseSingleHeroName", &P::_loseSingleHeroName)
      .Required("_loseSingleHeroAvatar", &P::_loseSingleHeroAvatar)
      .Required("_loseTwoHeroesAvatars", &P::_loseTwoHeroesAvatars)
      .Required("_loseThreeHeroesAvatars", &P::_loseThreeHeroesAvatars)
      .Required("_loseFourHeroesAvatars", &P::_loseFourHeroesAvatars)
      .Required("_loseFiveHeroesAvatars", &P::_loseFiveHeroesAvatars)
      .Required("_winHeartsRoot", &P::_winHeartsRoot)
      .Required("_winHeartsText", &P::_winHeartsText)
      .Required("_winInfluenceRoot", &P::_winInfluenceRoot)
      .Required("_winInfluenceText", &P::_winInfluenceText)
      .Required("_winChestRoot", &P::_winChestRoot)
      .Required("_winChestImage", &P::_winChestImage)
      .Required("_winChestGlow", &P::_winChestGlow)
      .Required("_newLeagueIcon", &P::_newLeagueIcon)
      .Required("_leagueTitle", &P::_leagueTitle)
      .Required("_leagueNobilityHint", &P::_leagueNobilityHint);
}

}  // namespace orvik::ui
