/*
 * Turns the figures handed to it into localized text and writes them to the screen's labels, icons
 * and blocks. OnInitialize has to run before damage figures arrive, since it builds the element
 * rows that UpdateDamageInfo looks up. Captioned figures go through Set, which formats a
 * localization key and splits caption from figure where the row has a separate value label.
 * Element rows, clan bonuses, sword damage and the VIP name are written straight to their labels.
 * Text reads a row back through the same ValueBeside lookup that Set writes with, so both agree on
 * where a figure stands.
 */
#include "features/statistics/statistics_ui_view.h"

#include <string>

#include "config/arena/arena_entries.h"
#include "config/bank/bank_entries.h"
#include "features/statistics/statistics_texts.h"
#include "generic/enums/enums.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "model/clans/science_modifiers.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/templates/instantiate.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/clans/clan_display_utils.h"
#include "ui/clans/clan_logo_image.h"

namespace orvik::features::statistics {

using config::Element;
using generic::Quad;

namespace {

const localization::Localization& Texts() { return localization::Localization::Shared(); }

// The grouping works on a double, which holds whole numbers exactly only up to 2^53.
std::string Whole(std::int64_t value) { return generic::BigNumber::Grouped(static_cast<double>(value)); }

// This list drives both the making of the rows and the reading of their order. An element missing
// here gets no row, and UpdateDamageInfo then skips its figures. Neutral stands for the root node
// itself; the others become copies of it.
constexpr Element RowElements[] = {Element::Neutral, Element::Fire, Element::Ice};

// Depth-first search that tests the node itself before its children, so when several nodes share a
// name the first in hierarchy order is returned.
const platform::Node* Named(const platform::Node& under, std::string_view name) {
  if (under.Name() == name) return &under;
  for (std::size_t i = 0; i < under.ChildCount(); ++i)
    if (const platform::Node* found = Named(under.Child(i), name)) return found;
  return nullptr;
}

}  // namespace

// Finds the parts of one element row by node name, not by position, so the row's layout can change
// as long as the names stay. Of two labels with the same name the first one met is kept, and a
// part that is not found stays an empty reference.
StatisticsUIView::Row StatisticsUIView::RowOf(platform::Node& row) {
  Row found;
  found.icon = row.GetComponentInChildren<gui::ImageBind>(platform::Search::IncludeInactive);
  for (auto* label : row.GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive)) {
    if (label->OwnerNode().Name() == RowLabelName && !found.text) found.text = label;
    if (label->OwnerNode().Name() == RowElementName && !found.name) found.name = label;
  }
  return found;
}

// Makes one tap row and one damage-per-second row for each element. The order is afterwards read
// back from the hierarchy instead of being assumed, so RowOrder reports where the rows really
// stand.
void StatisticsUIView::OnInitialize() {
  _clickDamageItems.clear();
  _dpsItems.clear();
  _rowOrder.clear();
  auto* clickRoot = _clickDamageRoot.Get();
  auto* dpsRoot = _dpsRoot.Get();
  // With either root missing no row is made at all: both maps stay empty, UpdateDamageInfo finds
  // nothing to fill, and RowOrder returns an empty list.
  if (!clickRoot || !dpsRoot) return;
  for (Element element : RowElements) {
    if (element == Element::Neutral) {
      _clickDamageItems[element] = RowOf(*clickRoot);
      _dpsItems[element] = RowOf(*dpsRoot);
      continue;
    }
    // Each copy goes right after its root, so the later elements read first: Neutral, Ice, Fire.
    for (auto [root, items] : {std::pair{clickRoot, &_clickDamageItems}, std::pair{dpsRoot, &_dpsItems}}) {
      // The copy brings its own icon and labels along, and RowOf looks them up inside the copy, so
      // each element writes to its own row.
      platform::Node& copy = platform::Instantiate(*root, root->Parent());
      copy.SetSiblingIndex(root->SiblingIndex() + 1);
      // A root named "Row" gives "Row Clone" and then, for Fire, "Row Fire". Searching from the
      // end keeps a "Clone" that is part of the root's own name. The order scan below looks for
      // exactly this form, so the two must change together.
      std::string name = root->Name() + " Clone";
      name.replace(name.rfind("Clone"), 5, generic::EnumName(element));
      copy.SetName(std::move(name));
      (*items)[element] = RowOf(copy);
    }
  }
  // Only the tap rows are scanned. Children "Row", "Row Ice" and "Row Fire" under a root named
  // "Row" give Neutral, Ice, Fire, and siblings with other names are passed over.
  if (auto* parent = clickRoot->Parent()) {
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
      const std::string& name = parent->Child(i).Name();
      for (Element element : RowElements) {
        std::string expected = clickRoot->Name();
        if (element != Element::Neutral) expected += " " + std::string(generic::EnumName(element));
        if (name == expected) _rowOrder.push_back(element);
      }
    }
  }
}

void StatisticsUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  if (auto* scroll = _scroll.Get()) scroll->SetEnabled(isActive);
}

// Looks only among the direct children of the caption's parent, so the value label must be a
// sibling of the caption and not nested deeper. A null result tells callers that the caption label
// carries the whole text.
platform::Label* StatisticsUIView::ValueBeside(const platform::Label& caption) {
  platform::Node* row = caption.OwnerNode().Parent();
  if (row == nullptr) return nullptr;
  for (std::size_t i = 0; i < row->ChildCount(); ++i)
    if (row->Child(i).Name() == RowValueName) return row->Child(i).GetComponent<platform::Label>();
  return nullptr;
}

// Writes one figure in either of two layouts. Without a value label the caption label takes the
// whole formatted text; with one, SplitAtFigure gets the unformatted text of the key and the
// formatted one, and its two parts go to the two labels.
void StatisticsUIView::Set(const generic::Ref<platform::Label>& label, std::string_view key,
                           std::vector<std::string> values) {
  if (!label) return;
  // Both layouts use this text and each moves it away, so it must not be read after either branch
  // has passed it on.
  std::string text = Texts().Format(key, values);
  platform::Label* value = ValueBeside(*label.Get());
  if (value == nullptr) {
    platform::SetText(label, std::move(text));
    return;
  }
  auto [caption, figure] = texts::SplitAtFigure(Texts().GetOrKey(key), std::move(text));
  platform::SetText(label, std::move(caption));
  value->SetText(std::move(figure));
}

void StatisticsUIView::UpdateCommonInfo(const Quad& currentGold, const Quad& goldMult,
                                        std::int32_t maxLevel) {
  Set(_currentGold, "STAT_CURRENT_GOLD", {texts::Short(currentGold)});
  Set(_goldMultiplier, "STAT_GOLD_MULT", {texts::GoldMultiplier(goldMult)});
  Set(_maxLevel, "STAT_MAX_REACHED_LEVEL", {Whole(maxLevel)});
}

// One entry of the map fills a row in both groups. An element without a row is skipped, and a row
// whose element is absent from the map keeps its last icon and text.
void StatisticsUIView::UpdateDamageInfo(const Damages& damages, double critChance, double critMult) {
  for (const auto& [element, values] : damages) {
    // The isClick flag affects nothing but the icon; the element name and the figure are written
    // alike in both groups.
    auto fill = [&](const std::map<Element, Row>& rows, const Quad& value, bool isClick) {
      auto row = rows.find(element);
      if (row == rows.end()) return;
      if (auto* icon = row->second.icon.Get())
        icon->SetSpriteName(gui::element_extensions::GetIcon(element, isClick));
      // The key is built from the enum's number, so an element of value 2 reads ELEMENT_2.
      // Renumbering config::Element would attach the names to other elements.
      platform::SetText(row->second.name,
                        Texts().GetOrKey("ELEMENT_" + std::to_string(static_cast<int>(element))));
      platform::SetText(row->second.text, texts::Short(value));
    };
    fill(_clickDamageItems, values.first, true);
    fill(_dpsItems, values.second, false);
  }
  // The chance arrives as a fraction and is shown as a percentage, 0.25 as 25, while the
  // multiplier below is shown unscaled.
  Set(_critChance, "STAT_CRIT_CHANCE", {texts::OneOrTwoDecimals(critChance * 100.0)});
  Set(_critMultiplier, "STAT_CRIT_MULT", {texts::OneOrTwoDecimals(critMult)});
}

void StatisticsUIView::UpdateSessionInfo(std::int64_t heroesLevelUps, const Quad& goldPerMinute,
                                         const Quad& totalSessionGold) {
  Set(_heroesLevelUpsCount, "STAT_HEROES_LEVEL_UPS", {Whole(heroesLevelUps)});
  Set(_goldPerMinute, "STAT_MAX_MONEY_PER_MIN", {texts::Short(goldPerMinute)});
  Set(_totalSessionGold, "STAT_TOTAL_SESSION_GOLD", {texts::Short(totalSessionGold)});
}

void StatisticsUIView::UpdateClicksInfo(std::int64_t totalClicks, std::int32_t maxClicksPerSecond) {
  Set(_totalClicksCount, "STAT_TOTAL_CLICKS", {Whole(totalClicks)});
  Set(_maxClickPerSecond, "STAT_MAX_CLICKS_PER_SECOND", {Whole(maxClicksPerSecond)});
}

// Only the crits arrive as an integer and are written by Whole; the other three counts are doubles
// and go through texts::Short.
void StatisticsUIView::UpdateKillsInfo(std::int64_t crits, double mobs, double bosses, double chests) {
  Set(_critsCount, "STAT_TOTAL_CRITS", {Whole(crits)});
  Set(_mobsKilled, "STAT_MOBS_KILLED", {texts::Short(mobs)});
  Set(_bossesKilled, "STAT_BOSSES_KILLED", {texts::Short(bosses)});
  Set(_chestsOpened, "STAT_CHESTS_OPENED", {texts::Short(chests)});
}

void StatisticsUIView::UpdateAscendTheWorldInfo(std::int32_t restarts, const Quad& goldDonation,
                                                const Quad& dpsDonation) {
  Set(_restarts, "STAT_RESTART_COUNT", {Whole(restarts)});
  Set(_goldDonation, "STAT_RESTART_GOLD_DONATION", {texts::Short(goldDonation)});
  Set(_dpsDonation, "STAT_RESTART_DPS_DONATION", {texts::Short(dpsDonation)});
}

void StatisticsUIView::UpdateSoulsInfo(const Quad& souls, const Quad& activeSouls, std::int64_t dpsMultiplier,
                                       const Quad& soulsMultiplier) {
  Set(_souls, "STAT_SOULS_COUNT", {texts::Short(souls)});
  Set(_activeSouls, "STAT_ACTIVE_SOULS_COUNT", {texts::Short(activeSouls)});
  Set(_soulsDPSMultiplier, "STAT_SOULS_DPS_MULTIPLIER", {texts::Short(Quad(dpsMultiplier))});
  // The multiplier includes the base of 1, which is taken off to leave the bonus as a percentage:
  // 1.5 gives (1.5 - 1) * 100 = 50, and 1 gives 0.
  Set(_soulsBonus, "STAT_SOULS_BONUS", {texts::Short((soulsMultiplier - Quad(1)) * Quad(100))});
}

// A null league is allowed: the nobility then reads "-" and the league icon is hidden, while the
// battle and heart figures are written as usual.
void StatisticsUIView::UpdateHeartsAndPVPInfo(std::int32_t battlesFought, std::int32_t battlesWon,
                                              const Quad& hearts, std::int64_t dpsMultiplier,
                                              const config::ArenaLeagueEntry* league, double heartsBonus) {
  Set(_nobility, "STAT_NOBILITY", {league ? Texts().GetOrKey(league->NobilityID) : std::string("-")});
  if (auto* icon = _leagueIcon.Get()) {
    // Set on every call in both directions, so the icon comes back as soon as a league is passed
    // again.
    icon->OwnerNode().SetActive(league != nullptr);
    if (league) icon->SetSpriteName(league->NobilityIcon);
  }
  Set(_battlesFought, "STAT_BATTLES_FOUGHT", {Whole(battlesFought)});
  // This text takes two values, the wins and the win rate. WinRate gets the wins first and the
  // battles second; both are 32-bit integers, so a swap would compile unnoticed.
  Set(_battlesWon, "STAT_BATTLES_WON", {Whole(battlesWon), texts::WinRate(battlesWon, battlesFought)});
  Set(_hearts, "STAT_HEARTS_COUNT", {texts::Short(hearts)});
  Set(_heartsDPSMultiplier, "STAT_HEARTS_DPS_MULTIPLIER", {texts::Short(Quad(dpsMultiplier))});
  // Unlike the souls multiplier, this bonus carries no base of 1 and is only scaled: 0.2 gives 20.
  Set(_heartsBonus, "STAT_HEARTS_BONUS", {texts::Short(heartsBonus * 100.0)});
}

void StatisticsUIView::UpdateShardsInfo(const Quad& shards, std::int64_t dpsMultiplier) {
  Set(_shards, "STAT_SHARDS_COUNT", {texts::Short(shards)});
  Set(_shardsDPSMultiplier, "STAT_SHARDS_DPS_MULTIPLIER", {texts::Short(static_cast<double>(dpsMultiplier))});
}

// The privacy goes along with each value because it affects how the bonus is shown. Gold is
// formatted by GetBonusMul, the other two by GetBonusVal.
void StatisticsUIView::UpdateClanBonusesInfo(const model::ClanBonusInfo& info,
                                             model::ClanPrivacy clanPrivacy) {
  platform::SetText(_clanDPSBonus, ui::clan_display::GetBonusVal(info.DPSBonus, clanPrivacy));
  platform::SetText(_clanGoldBonus, ui::clan_display::GetBonusMul(info.GoldBonus, clanPrivacy));
  platform::SetText(_clanSoulsBonus, ui::clan_display::GetBonusVal(info.SoulsBonus, clanPrivacy));
}

// The first successful call builds the emblem under its container and keeps it in _logoImage;
// later calls only update it. Without a container or a template nothing is made and LogoImage
// stays null.
void StatisticsUIView::UpdateClanLogo(const std::optional<model::ClanLogo>& logo,
                                      model::ClanPrivacy privacy) {
  if (!_logoImage) {
    platform::Node* container = _clanLogoContainer.Get();
    if (container == nullptr || !_logoImagePrefab) return;
    platform::Node& made = _logoImagePrefab.Instantiate(container);
    // The emblem fills its slot in the row, whatever size its template was authored at.
    auto& rect = platform::RectTransform::Of(made);
    // Anchors on opposite corners with zero offsets tie the emblem's edges to those of its
    // container.
    rect.SetAnchors(glm::vec2(0.0F), glm::vec2(1.0F));
    rect.SetOffsets(glm::vec2(0.0F), glm::vec2(0.0F));
    auto* image = made.GetComponent<ui::ClanLogoImage>();
    if (image == nullptr) return;
    // Initialize comes before the first UpdateLogo, and the reference is stored only after it, so
    // a set _logoImage has been initialized.
    image->Initialize();
    _logoImage = image;
  }
  _logoImage->UpdateLogo(logo, privacy);
}

// The pair holds the damage without the sword first and with it second. Hidden labels keep their
// old text, which is overwritten in the same call that shows the block again.
void StatisticsUIView::UpdateSword(std::optional<std::pair<Quad, Quad>> data) {
  if (auto* sword = _sword.Get()) sword->SetActive(data.has_value());
  if (!data) return;
  const std::string tag = Texts().GetOrKey(SwordTag);
  platform::SetText(_swordWithout, texts::Short(data->first) + " " + tag);
  platform::SetText(_swordWith, texts::Short(data->second) + " " + tag);
}

// The two bonuses are looked up by stat, not by their position on the VIP level, so a level
// lacking one passes 0 to the formatter instead of another stat's value.
void StatisticsUIView::UpdateVipInfo(std::shared_ptr<const config::VipAccountEntry> info) {
  if (auto* group = _vipGroup.Get()) group->SetActive(info != nullptr);
  if (!info) return;
  Set(_vipFirstBonus, "STAT_VIP_DPS_BONUS",
      {Whole(texts::VipDpsBonus(GetVipBonus(*info, config::StatType::DPS)))});
  Set(_vipSecondBonus, "STAT_VIP_SOULS_BONUS",
      {Whole(texts::VipSoulsBonus(GetVipBonus(*info, config::StatType::HeroSoulsMultiplier)))});
  platform::SetText(_vipName, Texts().GetOrKey(info->NameID));
  if (auto* icon = _vipIcon.Get()) icon->SetSpriteName(info->IconID);
}

// Repeated stats are not added up: DPS 0.5 followed by DPS 0.2 gives 0.5.
double StatisticsUIView::GetVipBonus(const config::VipAccountEntry& info, config::StatType statType) {
  for (const auto& [stat, value] : info.Bonuses)
    if (stat == statType) return value;
  return 0;
}

// The field is matched against scene node names. A missing node and a node without a label both
// give an empty string. Caption "Souls" with value "12" gives "Souls 12", and an empty caption
// gives "12" without a leading space.
std::string StatisticsUIView::Text(std::string_view field) const {
  const platform::Node* node = Named(OwnerNode(), field);
  const auto* label = node ? node->GetComponent<platform::Label>() : nullptr;
  if (label == nullptr) return {};
  std::string text(label->Text());
  if (const platform::Label* value = ValueBeside(*label); value && !value->Text().empty())
    text += (text.empty() ? "" : " ") + std::string(value->Text());
  return text;
}

// Ties each field name to its member. _logoImage, the row maps and the row order are left out
// because UpdateClanLogo and OnInitialize fill them at run time.
void StatisticsUIView::Describe(platform::Fields<StatisticsUIView>& f) {
  f.Required("_scroll", &StatisticsUIView::_scroll)
      .Required("_vipGroup", &StatisticsUIView::_vipGroup)
      .Required("_vipIcon", &StatisticsUIView::_vipIcon)
      .Required("_vipName", &StatisticsUIView::_vipName)
      .Required("_vipFirstBonus", &StatisticsUIView::_vipFirstBonus)
      .Required("_vipSecondBonus", &StatisticsUIView::_vipSecondBonus)
      .Required("_clanDPSBonus", &StatisticsUIView::_clanDPSBonus)
      .Required("_clanGoldBonus", &StatisticsUIView::_clanGoldBonus)
      .Required("_clanSoulsBonus", &StatisticsUIView::_clanSoulsBonus)
      .Required("_clanLogoContainer", &StatisticsUIView::_clanLogoContainer)
      .Required("_logoImagePrefab", &StatisticsUIView::_logoImagePrefab)
      .Required("_sword", &StatisticsUIView::_sword)
      .Required("_swordWithout", &StatisticsUIView::_swordWithout)
      .Required("_swordWith", &StatisticsUIView::_swordWith)
      .Required("_clickDamageRoot", &StatisticsUIView::_clickDamageRoot)
      .Required("_dpsRoot", &StatisticsUIView::_dpsRoot)
      .Required("_critChance", &StatisticsUIView::_critChance)
      .Required("_critMultiplier", &StatisticsUIView::_critMultiplier)
      .Required("_currentGold", &StatisticsUIView::_currentGold)
      .Required("_maxLevel", &StatisticsUIView::_maxLevel)
      .Required("_goldMultiplier", &StatisticsUIView::_goldMultiplier)
      .Required("_heroesLevelUpsCount", &StatisticsUIView::_heroesLevelUpsCount)
      .Required("_goldPerMinute", &StatisticsUIView::_goldPerMinute)
      .Required("_totalSessionGold", &StatisticsUIView::_totalSessionGold)
      .Required("_totalClicksCount", &StatisticsUIView::_totalClicksCount)
      .Required("_maxClickPerSecond", &StatisticsUIView::_maxClickPerSecond)
      .Required("_critsCount", &StatisticsUIView::_critsCount)
      .Required("_mobsKilled", &StatisticsUIView::_mobsKilled)
      .Required("_bossesKilled", &StatisticsUIView::_bossesKilled)
      .Required("_chestsOpened", &StatisticsUIView::_chestsOpened)
      .Required("_restarts", &StatisticsUIView::_restarts)
      .Required("_goldDonation", &StatisticsUIView::_goldDonation)
      .Required("_dpsDonation", &StatisticsUIView::_dpsDonation)
      .Required("_souls", &StatisticsUIView::_souls)
      .Required("_activeSouls", &StatisticsUIView::_activeSouls)
      .Required("_soulsDPSMultiplier", &StatisticsUIView::_soulsDPSMultiplier)
      .Required("_soulsBonus", &StatisticsUIView::_soulsBonus)
      .Required("_nobility", &StatisticsUIView::_nobility)
      .Required("_leagueIcon", &StatisticsUIView::_leagueIcon)
      .Required("_battlesFought", &StatisticsUIView::_battlesFought)
      .Required("_battlesWon", &StatisticsUIView::_battlesWon)
      .Required("_hearts", &StatisticsUIView::_hearts)
      .Required("_heartsDPSMultiplier", &StatisticsUIView::_heartsDPSMultiplier)
      .Required("_heartsBonus", &StatisticsUIView::_heartsBonus)
      .Required("_shards", &StatisticsUIView::_shards)
      .Required("_shardsDPSMultiplier", &StatisticsUIView::_shardsDPSMultiplier);
}

}  // namespace orvik::features::statistics
