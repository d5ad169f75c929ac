/*
 * Shows one opened letter, in a landscape panel or on a portrait page. Init must run first: it
 * fixes the layout, picks the title in use and subscribes the buttons, once. SetData then fills
 * every block from the LetterInfo and hides the blocks whose addition the letter lacks, so one
 * widget can show letter after letter. The loot step also decides which buttons and which expiry
 * text follow, so its place in the order matters. Clicks are only passed on, as a ButtonClick with
 * the letter and a ButtonType, and Update keeps the remaining time current.
 */
#include "features/mail/letter/letter_body_widget.h"

#include <cmath>

#include "config/heroes/hero_entries.h"
#include "config/loot/loot_extensions.h"
#include "features/heroes/hero_cells.h"
#include "features/loot/craft_loot_ui_item.h"
#include "features/loot/letter_strips.h"
#include "features/mail/list/mail_ui_item.h"
#include "generic/handlers/handler.h"
#include "generic/numbers/big_number.h"
#include "generic/text/utf8.h"
#include "gui/scrolling/scroll_delegate.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/small_components.h"
#include "localization/localization.h"
#include "model/mail/letters.h"
#include "model/players/avatar.h"
#include "model/players/clan_permissions.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/models/date_utils.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/picture_under_list.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::mail {

using model::LetterInfo;
using model::LetterState;
using model::MailType;
using platform::SetActive;
using platform::SetText;

namespace {

// The picture under a short letter: the desk it lies open on.
constexpr const char* LetterDeskSprite = "under_letter_desk";

std::string Get(std::string_view key) { return localization::Localization::Shared().Get(key); }
std::string Format(std::string_view key, const std::vector<std::string>& arguments) {
  return localization::Localization::Shared().Format(key, arguments);
}
// A missing text becomes an empty string, so creators may leave out texts a letter has no use for.
std::string TextOf(const LetterInfo& letter, std::string_view key) {
  const std::string* text = letter.GetTextByKey(key);
  return text != nullptr ? *text : std::string();
}
std::string LocalTime(generic::DateTime time) { return ui::date_utils::FormatLocalTime(time, false); }

// This helper and the ones below do nothing when the part is absent. Most parts are optional in
// the template, and callers rely on this instead of testing each one.
void Listen(const generic::Ref<gui::ActionButton>& button, generic::Handler<> action) {
  if (gui::ActionButton* b = button.Get()) b->Subscribe(action);
}
void Interactable(const generic::Ref<gui::ActionButton>& button, bool on) {
  if (gui::ActionButton* b = button.Get()) b->SetInteractable(on);
}
void Show(const generic::Ref<gui::ActionButton>& button, bool on) {
  if (gui::ActionButton* b = button.Get()) b->OwnerNode().SetActive(on);
}
template <class T>
void ShowPart(const generic::Ref<T>& part, bool on) {
  if (T* p = part.Get()) p->OwnerNode().SetActive(on);
}
void Tint(const generic::Ref<platform::Graphic>& graphic, platform::Color color) {
  if (platform::Graphic* g = graphic.Get()) g->SetColor(color);
}
void Tint(const generic::Ref<platform::Label>& label, platform::Color color) {
  if (platform::Label* l = label.Get()) l->SetColor(color);
}

// "+#;-#;0" or "+#;-#;+0": a sign before every number but zero, which may take a plus.
std::string Signed(std::int32_t value, bool plusZero) {
  // A negative number brings its own minus from to_string, so only the plus is added: 5 gives
  // "+5", -5 gives "-5", and 0 gives "+0" or "0" by the flag.
  if (value > 0) return "+" + std::to_string(value);
  if (value < 0) return std::to_string(value);
  return plusZero ? "+0" : "0";
}

}  // namespace

// Joins the names with commas until the limit is passed, then cuts and adds dots. The limit is
// tested only after a second name is added, so a single name is never cut, however long. The dots
// come on top of the limit: with a limit of 10, "Alexander" and "Bob" give "Alexander,...".
std::string LetterUtils::FormRecipientsString(const model::LetterRecipientsAddition& addition,
                                              std::size_t lengthLimit) {
  if (addition.Recipients.empty()) return {};
  auto name = [](const model::PlayerInfo& player) {
    return ui::UIHelper::FormattedPlayerName(player.Nickname, player.Rank);
  };
  std::string text = name(addition.Recipients.front());
  for (std::size_t i = 1; i < addition.Recipients.size(); ++i) {
    text += ", " + name(addition.Recipients[i]);
    // The limit counts characters, and the cut falls between two of them.
    if (const std::size_t kept = generic::utf8::FirstCodePoints(text, lengthLimit).size();
        kept < text.size()) {
      // The kept size is in bytes, although the limit is in characters: of "Żółw", four characters
      // in seven bytes, a limit of 2 keeps four bytes. A plain cut at the limit could split a
      // letter in half.
      text.resize(kept);
      text += "...";
      break;
    }
  }
  return text;
}

// Every colour is optional, so a template may name just the ones it wants to set.
void LetterBodyWidget::ColorScheme::Describe(platform::Fields<ColorScheme>& f) {
  f.Optional("background", &ColorScheme::Background)
      .Optional("header", &ColorScheme::Header)
      .Optional("message", &ColorScheme::Message)
      .Optional("landscapeInfoBg", &ColorScheme::LandscapeInfoBg)
      .Optional("lootBg", &ColorScheme::LootBg)
      .Optional("landscapeFromHeader", &ColorScheme::LandscapeFromHeader)
      .Optional("landscapeFromText", &ColorScheme::LandscapeFromText);
}

void LetterBodyWidget::Init(bool forLandscape) {
  // A second call changes nothing, not even the layout. Without this guard the buttons would be
  // subscribed again and one click would be dispatched twice.
  if (_inited) return;
  _inited = true;
  _landscapeMode = forLandscape;
  Listen(_firstButton, generic::Handler<>(this, &LetterBodyWidget::OnFirstButton));
  Listen(_secondButton, generic::Handler<>(this, &LetterBodyWidget::OnSecondButton));
  if (auto* strip = _lootWidget.Get()) strip->Init();
  if (auto* strip = _medalsWidget.Get()) strip->Init();
  if (auto* strip = _unitsWidget.Get()) strip->Init();
  if (auto* strip = _lostHeroesWidget.Get()) strip->Init();
  auto* background = _backround.Get() ? &platform::RectTransform::Of(_backround->OwnerNode()) : nullptr;
  if (forLandscape) {
    // The background reaches under the list beside the panel.
    if (background != nullptr) {
      // With a centred pivot, 200 more width adds 100 on each side, and the shift by -100 moves
      // all of it to the left, so the right edge stays where it was.
      background->SetSizeDelta({200, 0});
      background->SetAnchoredPosition({-100, 0});
    }
    // SetData writes the title through this reference, without asking again which layout is in
    // use. That is why Init has to come before the first letter.
    _usingTitle = _landscapeTitle;
    ShowPart(_landscapeTitle, true);
    ShowPart(_portraitTitle, false);
    SetActive(_landscapeFromGroup, true);
    Listen(_landscapeDeleteBtn, generic::Handler<>(this, &LetterBodyWidget::OnDeleteClick));
    Show(_landscapeBackBtn, true);
    // The list's rows carry the favourite mark in this layout.
    Show(_favouriteBtn, false);
    Listen(_landscapeBackBtn, generic::Handler<>(this, &LetterBodyWidget::OnBackClick));
  } else {
    // The portrait layout resets size and position itself instead of relying on what the template
    // holds.
    if (background != nullptr) {
      background->SetSizeDelta({0, 0});
      background->SetAnchoredPosition({0, 0});
    }
    _usingTitle = _portraitTitle;
    ShowPart(_portraitTitle, true);
    ShowPart(_landscapeTitle, false);
    SetActive(_landscapeFromGroup, false);
    Show(_landscapeDeleteBtn, false);
    Show(_landscapeBackBtn, false);
  }
  Listen(_iconBtn, generic::Handler<>(this, &LetterBodyWidget::OnIconClick));
  Listen(_favouriteBtn, generic::Handler<>(this, &LetterBodyWidget::OnFavouriteClick));
}

void LetterBodyWidget::SetScrolls(platform::Node* horizontal, platform::Node* vertical) {
  if (auto* strip = _lootWidget.Get()) strip->SetScrolls(horizontal, vertical);
  if (auto* strip = _medalsWidget.Get()) strip->SetScrolls(horizontal, vertical);
  if (auto* strip = _lostHeroesWidget.Get()) strip->SetScrolls(horizontal, vertical);
}

// Index 0 means the first button, any other the second. The button's own flag is asked, not
// whether its parents are visible too, because SetButtons uses the answer to decide whether to
// show the group around the buttons.
bool LetterBodyWidget::ButtonShown(int index) const {
  const auto& button = index == 0 ? _firstButton : _secondButton;
  return button.Get() != nullptr && button->OwnerNode().ActiveSelf();
}

// The meaning of a button is looked up at the moment of the click. So one subscription in Init is
// enough, while SetButton gives the slot a new type for each letter.
void LetterBodyWidget::Raise(int index) {
  if (_letter) ButtonClick.Dispatch(_letter, _btnTypes[static_cast<std::size_t>(index)]);
}

// A correspondent comes before an inactive clan, so a letter with both opens the sender's profile.
// With neither, a tap does nothing.
void LetterBodyWidget::OnIconClick() {
  if (!_letter) return;
  if (_letter->Correspondent) {
    ButtonClick.Dispatch(_letter, ButtonType::ViewSenderProfile);
  } else if (auto* inactive = _letter->GetAddition<model::InactiveClanAddition>();
             inactive && inactive->Clan) {
    ButtonClick.Dispatch(_letter, ButtonType::ViewClanProfile);
  }
}

void LetterBodyWidget::OnFavouriteClick() {
  if (_letter) ButtonClick.Dispatch(_letter, ButtonType::SwitchFavourite);
}

void LetterBodyWidget::OnDeleteClick() {
  if (_letter) ButtonClick.Dispatch(_letter, ButtonType::Delete);
}

// Shows a letter, replacing the one before. A null letter is ignored and leaves the earlier
// content in place. The player is held as a plain pointer that the widget does not own, and it may
// be null: the buttons that depend on the player's rights are then left out.
void LetterBodyWidget::SetData(std::shared_ptr<LetterInfo> letter, const model::Player* curPlayer,
                               std::function<generic::DateTime()> curTimeFunc, bool inThreadView) {
  if (!letter) return;
  _curTimeFunc = std::move(curTimeFunc);
  _letter = std::move(letter);
  _curPlayer = curPlayer;
  const LetterInfo& info = *_letter;
  SetText(_usingTitle, TextOf(info, LetterInfo::OpenedTitle));
  SetText(_msg, TextOf(info, LetterInfo::OpenedMessage));
  // The extra paragraph is hidden when empty, so it takes the place of no other text.
  const std::string more = TextOf(info, "add_message");
  SetText(_additionalTextInfo, more);
  ShowPart(_additionalTextInfo, !more.empty());

  // Clan letters get their own colours, except inside a thread, where all letters look alike.
  SetColors(info.Type == MailType::ClanMail && !inThreadView ? _clanColors : _normalColors);
  if (_landscapeMode) {
    SetText(_landscapeDate, LocalTime(info.CreatedAt));
    // A clan letter the player sent has a list of recipients instead of one person, so the line
    // with a single name is left out for it.
    const bool sentClan = info.Sent && info.Type == MailType::ClanMail;
    const bool from = info.Correspondent && !sentClan;
    SetActive(_landscapeFromGroup, from);
    if (from) {
      // The correspondent is the other side of the letter: the writer of a received one, the
      // addressee of a sent one.
      SetText(_landscapeFromFrom, Get(info.Sent ? ToKey : FromKey));
      // A writer who never named himself is named as the game names a nameless player everywhere.
      SetText(_landscapeFromName, ui::UIHelper::Literal(ui::UIHelper::ShownPlayerName(
                                      info.Correspondent->Name, info.Correspondent->PlayerType)));
    }
    Show(_landscapeDeleteBtn, !info.Sent);
    // A favourite cannot be deleted from here, and neither can a letter whose favourite request is
    // still waiting for its answer, as its state may be about to change.
    Interactable(_landscapeDeleteBtn, info.State != LetterState::favorite && !info.FavReqWaiting);
  }
  SetIcon();
  SetRecipients();
  bool hasNoMedalsLoot = false;
  // Must run before the calls below: it fills the flag that SetButtons and SetExpiry read and
  // returns the medals that SetSections shows.
  auto medals = SetLoot(hasNoMedalsLoot);
  SetSections(medals);
  SetButtons(hasNoMedalsLoot);
  SetFavourite();
  SetSentState();
  SetExpiry(hasNoMedalsLoot);
}

// Only the title of the layout in use is tinted, while the shared parts are tinted in both. The
// scheme is applied anew for every letter, so a clan letter's colours do not carry over to the
// next one.
void LetterBodyWidget::SetColors(const ColorScheme& scheme) {
  Tint(_backround, scheme.Background);
  Tint(_msg, scheme.Message);
  Tint(_lootGroupHeader, scheme.Message);
  Tint(_sentState, scheme.Message);
  Tint(_expireTxt, scheme.Message);
  Tint(_recipients, scheme.Message);
  Tint(_recipientsTo, scheme.Header);
  Tint(_lootGroupBackground, scheme.LootBg);
  if (_landscapeMode) {
    Tint(_landscapeTitle, scheme.Header);
    Tint(_landscapeFromBackground, scheme.LandscapeInfoBg);
    Tint(_landscapeFromFrom, scheme.LandscapeFromHeader);
    Tint(_landscapeFromName, scheme.LandscapeFromText);
    Tint(_landscapeDate, scheme.LandscapeFromText);
  } else {
    Tint(_portraitTitle, scheme.Header);
  }
}

void LetterBodyWidget::SetIcon() {
  const LetterInfo& info = *_letter;
  auto* inactive = info.GetAddition<model::InactiveClanAddition>();
  // The sender's portrait needs both the avatar and the correspondent, since the leader's mark
  // comes from the correspondent's rank.
  if (info.CorrespondentAvatar && info.Correspondent) {
    if (auto* portrait = _portrait.Get())
      portrait->Setup(info.CorrespondentAvatar.get(), info.Correspondent->Rank == model::ClanRank::Leader,
                      false);
    Interactable(_iconBtn, true);
  } else {
    // Without an avatar the icon set by the letter's creator is wrapped in a temporary one. It
    // lives only to the end of this block, so it may be used only during the call to Setup.
    model::Avatar icon;
    icon.icon = info.IconID;
    if (auto* portrait = _portrait.Get()) portrait->Setup(&icon, false, false);
    // In this branch the icon can be tapped only when the letter names an inactive clan, whose
    // profile then opens.
    Interactable(_iconBtn, inactive != nullptr && inactive->Clan.has_value());
  }
  // Under a short letter stands the desk it lies open on, whoever sent it: its own picture stands in
  // the header's portrait, where drawn large it was an icon filling the page.
  if (auto* mark = _letterMark.Get()) mark->SetSpriteName(LetterDeskSprite);
  if (auto* under = _underPage.Get()) under->SetWanted(true);
}

void LetterBodyWidget::SetRecipients() {
  auto* addition = _letter->GetAddition<model::LetterRecipientsAddition>();
  SetActive(_recipientsRoot, addition != nullptr);
  if (addition == nullptr) return;
  // The names are cut at 40 characters, while the line below gives the full number of recipients,
  // so a cut list still tells how many there are.
  SetText(_recipients, ui::UIHelper::Literal(LetterUtils::FormRecipientsString(*addition, 40)));
  SetText(_recipientsTo, Format(RecipientsToKey, {std::to_string(addition->Recipients.size())}));
}

// Splits the loot: ordinary items go into the loot strip here, medals are returned for their own
// strip. The flag tells whether the letter holds anything besides medals, whether or not that is
// shown.
std::vector<std::shared_ptr<const model::LootUIItemData>> LetterBodyWidget::SetLoot(bool& hasNoMedalsLoot) {
  std::vector<std::shared_ptr<const model::LootUIItemData>> medals;
  hasNoMedalsLoot = false;
  const LetterInfo& info = *_letter;
  auto hideLoot = [this] {
    ShowPart(_lootWidget, false);
    ShowPart(_lootGroupHeader, false);
  };
  auto* loot = info.GetAddition<model::LootLetterAddition>();
  if (loot == nullptr) {
    hideLoot();
    return medals;
  }
  // Looks at the letter's real loot, even if it is hidden or a reward list is shown in its place.
  // So a letter with hidden items still gets its pick-up button.
  for (const auto& item : loot->Loot) {
    if (config::LootExtensions::IsMedal(item.Type)) {
      medals.push_back(std::make_shared<model::LootUIItemData>(item));
    } else {
      hasNoMedalsLoot = true;
    }
  }
  const std::vector<model::LootUIItemData>* items = nullptr;
  // A reward list takes the place of the loot on screen and is shown even when the loot is marked
  // hidden. Hidden loot without such a list leaves nothing to show.
  if (auto* reward = info.GetAddition<model::RewardLetterAddition>()) {
    items = &reward->Loot;
  } else if (!loot->Hidden) {
    items = &loot->Loot;
  }
  std::vector<std::shared_ptr<const model::LootUIItemData>> shown;
  auto* recipients = info.GetAddition<model::LetterRecipientsAddition>();
  // A sent clan letter gives the loot to each recipient, so the label tells both numbers: a count
  // of 5 sent to 3 recipients reads "5x3".
  const bool perRecipient = info.Sent && info.Type == MailType::ClanMail && recipients != nullptr;
  if (items != nullptr) {
    for (const auto& item : *items) {
      if (config::LootExtensions::IsMedal(item.Type)) continue;
      // The label is changed on a copy, because the original belongs to the letter, which may be
      // shown again.
      auto copy = std::make_shared<model::LootUIItemData>(item);
      if (perRecipient)
        copy->Text = item.Count.ToString() + "x" + std::to_string(recipients->Recipients.size());
      shown.push_back(std::move(copy));
    }
  }
  // Also reached when there were only medals: the ordinary strip and its header are hidden, and
  // the medals are still returned.
  if (shown.empty()) {
    hideLoot();
    return medals;
  }
  if (auto* strip = _lootWidget.Get()) {
    strip->SetData(shown, [this](std::int32_t id) { OnLoot(id); });
    strip->OwnerNode().SetActive(true);
  }
  ShowPart(_lootGroupHeader, true);
  SetText(_lootGroupHeader, Get(info.Sent ? LootHeaderSentKey : LootHeaderInboxKey));
  return medals;
}

// Fills the blocks that depend on the letter's additions. Each block is switched on or off every
// time, because the widget is reused and a block left alone would still show the letter before.
void LetterBodyWidget::SetSections(const std::vector<std::shared_ptr<const model::LootUIItemData>>& medals) {
  const LetterInfo& info = *_letter;
  auto onLoot = [this](std::int32_t id) { OnLoot(id); };
  if (auto* strip = _medalsWidget.Get()) {
    strip->OwnerNode().SetActive(!medals.empty());
    if (!medals.empty()) strip->SetData(medals, onLoot);
  }
  auto* units = info.GetAddition<model::UnitsLetterAddition>();
  // The presence of the addition is enough to show the strip. RealmMailCreator is one source of
  // it, for returned armies.
  if (auto* strip = _unitsWidget.Get()) {
    strip->OwnerNode().SetActive(units != nullptr);
    if (units != nullptr) {
      std::vector<std::shared_ptr<const model::LootUIItemData>> items;
      for (const auto& item : units->Loot) items.push_back(std::make_shared<model::LootUIItemData>(item));
      strip->SetData(items, onLoot);
    }
  }
  auto* bank = info.GetAddition<model::BankLotAddition>();
  SetActive(_bankLotRoot, bank != nullptr);
  if (bank != nullptr) {
    SetText(_bankLotTitle, bank->Title);
    SetText(_bankLotDesc, bank->Desc);
    if (auto* pic = _bankLotPic.Get()) pic->SetSpriteName(bank->Pic);
  }
  auto* lost = info.GetAddition<model::LostHeroesLetterAddition>();
  if (auto* strip = _lostHeroesWidget.Get()) {
    strip->OwnerNode().SetActive(lost != nullptr);
    if (lost != nullptr) {
      std::vector<std::shared_ptr<const model::HeroLootUIData>> heroes;
      for (const auto& hero : lost->Heroes) heroes.push_back(std::make_shared<model::HeroLootUIData>(hero));
      // The empty braces pass no click handler, so lost heroes are shown without a reaction to a
      // tap.
      strip->SetData(heroes, {});
    }
  }
  if (_userInfoRoot) {
    auto* user = info.GetAddition<model::UserInfoLetterAddition>();
    SetActive(_userInfoRoot, user != nullptr);
    if (user != nullptr) {
      SetBestHeroes(*user);
      SetText(_restarts, generic::BigNumber::Grouped(static_cast<double>(user->Restarts)));
      SetText(_reachedLevel, generic::BigNumber::Grouped(static_cast<double>(user->ReachedLevel)));
    }
  }
  auto* influence = info.GetAddition<model::InfluenceAddition>();
  SetActive(_influenceLostGroup, influence != nullptr);
  if (influence != nullptr)
    SetText(_influencePoints,
            generic::BigNumber::ShortenToString(static_cast<std::int64_t>(influence->Value)));

  // The rating line: a weekly or battler rating, replaced below by a siege's result.
  const std::string scoreTitle = TextOf(info, "rating_score_title");
  auto* weekly = info.GetAddition<model::WeeklyRatingAddition>();
  auto* battler = info.GetAddition<model::BattlerRatingAddition>();
  // Set first for weekly and battler ratings. The siege and labyrinth steps below switch the same
  // group on again for their own results, so they have to stay after this line.
  SetActive(_ratingGroup, weekly != nullptr || battler != nullptr);
  if (weekly != nullptr || battler != nullptr) {
    SetText(_ratingHeader, scoreTitle);
    // If a letter had both ratings, the weekly one would be shown.
    SetText(_ratingText, generic::BigNumber::Grouped(static_cast<double>(
                             weekly != nullptr ? weekly->RatingResult : battler->Rating)));
  }
  // Hidden before the siege steps, since siegeTexts is the one place that shows it again.
  SetActive(_bossSiegeRoot, false);
  auto siegeTexts = [this](std::string finder, std::string valuable, std::string hit, std::string total) {
    SetText(_bossSiegeFinderText, std::move(finder));
    SetText(_bossSiegeValuableText, std::move(valuable));
    SetText(_bossSiegeHitText, std::move(hit));
    SetText(_bossSiegeTotalText, std::move(total));
    SetActive(_bossSiegeRoot, true);
  };
  // Used for boss sieges and the labyrinth: one result in the rating line and four names in the
  // siege block. A text the letter does not have becomes an empty line.
  auto siegeResult = [&](const std::string& result) {
    SetText(_ratingHeader, scoreTitle);
    SetText(_ratingText, result);
    SetActive(_ratingGroup, true);
    siegeTexts(TextOf(info, "boss_siege_finder"), TextOf(info, "boss_siege_valuable"),
               TextOf(info, "boss_siege_hit"), TextOf(info, "boss_siege_total"));
  };
  if (auto* siege = info.GetAddition<model::BossSiegeRatingAddition>()) siegeResult(siege->RatingResult);
  if (auto* lair = info.GetAddition<model::LairSiegeRatingAddition>()) {
    // A lair siege has one or two results. With points "120" and an empty total the single group
    // shows 120; with a total of "900" the double group shows 120 and 900 side by side, and the
    // single one is hidden.
    if (lair->PointsTotal.empty()) {
      SetActive(_ratingGroup, true);
      SetText(_ratingHeader, scoreTitle);
      SetText(_ratingText, lair->Points);
      SetActive(_ratingDoubleGroup, false);
    } else {
      SetActive(_ratingGroup, false);
      SetActive(_ratingDoubleGroup, true);
      SetText(_ratingDoubleHeader1, scoreTitle);
      SetText(_ratingDoubleText1, lair->Points);
      SetText(_ratingDoubleHeader2, TextOf(info, "rating_score_full_title"));
      SetText(_ratingDoubleText2, lair->PointsTotal);
    }
    // The siege block is reused for other values: the second line holds the best player's points,
    // the last the average. The two unused lines are cleared, or they would keep the names from an
    // earlier siege letter.
    siegeTexts("", lair->PointsMvp, "", lair->PointsAverage);
  } else {
    // Only lair sieges use the double group, so every other letter has to hide it.
    SetActive(_ratingDoubleGroup, false);
  }
  if (auto* labyrinth = info.GetAddition<model::LabyrinthRatingAddition>())
    siegeResult(labyrinth->RatingResult);

  auto* defense = info.GetAddition<model::BattlerDefenseAddition>();
  SetActive(_battlerDefenseRoot, defense != nullptr);
  ShowPart(_battlerDefenseLosePointsReason, defense != nullptr && !defense->LoseReasonKey.empty());
  if (defense != nullptr) {
    SetText(_battlerDefenseText, TextOf(info, "rating_title"));
    SetText(_battlerDefenseValueText, generic::BigNumber::Grouped(static_cast<double>(defense->NewRating)));
    // Zero is written "(0)" after a loss, subtype 1, and "(+0)" otherwise. A change of 12 reads
    // "(+12)", one of -7 reads "(-7)".
    SetText(_battlerDefenseDiffText, "(" + Signed(defense->RatingDiff, info.Subtype != 1) + ")");
    Tint(_battlerDefenseDiffText, info.Subtype == 1   ? _battlerDefenseLostColor
                                  : info.Subtype == 2 ? _battlerDefenseDrawColor
                                                      : _battlerDefenseWonColor);
    if (!defense->LoseReasonKey.empty())
      SetText(_battlerDefenseLosePointsReason, Get(defense->LoseReasonKey));
  }
  SetReplied();
  // The sold listing, as the marketplace shows the player's own: the item, its count and its price.
  auto* lot = info.GetAddition<model::MarketLotAddition>();
  SetActive(_lotGroup, lot != nullptr);
  if (lot != nullptr) {
    // The item's description can be null when the letter's creator could not obtain one. The cell
    // then gets a null pointer and the name is empty, while count and price are still shown.
    if (auto* item = _lotItem.Get()) item->SetData(lot->Lot.LootData, nullptr, true);
    SetText(_lotName, lot->Lot.LootData ? lot->Lot.LootData->Title : std::string());
    SetText(_lotQuantity, Format("TRADE_SEARCH_WIDGET_COUNT",
                                 {generic::BigNumber::Grouped(static_cast<double>(lot->Lot.Quantity))}));
    SetText(_lotPrice,
            Format("TRADE_SEARCH_WIDGET_PRICE",
                   {generic::BigNumber::ShortenToString(static_cast<std::int64_t>(lot->Lot.Price))}));
  }
  auto* rarity = info.GetAddition<model::RarityUpgradeAddition>();
  SetActive(_heroRarityGroup, rarity != nullptr);
  if (rarity != nullptr) {
    // The three texts arrive finished in the addition, so nothing is computed or translated here.
    SetText(_heroRarityLvlChange, rarity->LvlChangeText);
    SetText(_heroRarityGildChange, rarity->GildChangeText);
    SetText(_heroRarityDmgChange, rarity->DmgText);
  }
}

void LetterBodyWidget::SetReplied() {
  // The block quotes the letter answered, found among the player's letters; the server keeps only its
  // id, which says nothing to a player, so the block hides once that letter is gone.
  auto* reply = _letter->GetAddition<model::InReplyAddition>();
  const auto answered = reply != nullptr ? reply->Previous() : nullptr;
  SetActive(_prevLetterRoot, answered != nullptr);
  if (answered == nullptr) return;
  // Asked before the correspondent, because a sent letter has one too, and there it is the
  // addressee. The other order would name that person as the writer of the player's own letter.
  if (answered->Sent) {
    SetText(_prevLetterFrom, Get(InReplyToYoursKey));
  } else if (answered->Correspondent) {
    SetText(_prevLetterFrom,
            Format(InReplyToKey, {ui::UIHelper::Literal(ui::UIHelper::FormattedPlayerName(
                                     answered->Correspondent->Name, answered->Correspondent->PlayerType))}));
  } else {
    SetText(_prevLetterFrom, Get(InReplyKey));
  }
  SetText(_prevLetterText, ui::UIHelper::Literal(ShortenPreview(TextOf(*answered, LetterInfo::OpenedMessage),
                                                                QuoteLines, QuoteCharacters)));
}

// Gives a slot its type, text and state and makes it visible. A later call for the same index
// replaces the earlier one, which SetButtons makes use of.
void LetterBodyWidget::SetButton(int index, ButtonType type, const char* key, bool interactable) {
  const auto& button = index == 0 ? _firstButton : _secondButton;
  _btnTypes[static_cast<std::size_t>(index)] = type;
  if (gui::ActionButton* b = button.Get()) {
    b->SetupText(Get(key));
    b->SetInteractable(interactable);
    b->OwnerNode().SetActive(true);
  }
}

// Chooses the two buttons by two separate chains of conditions. The first mostly fills slot 0, the
// second mostly slot 1, and in each the first match wins, so the order of the rows is part of the
// rule.
void LetterBodyWidget::SetButtons(bool hasNoMedalsLoot) {
  Show(_firstButton, false);
  Show(_secondButton, false);
  // Clears the types along with the buttons, so that nothing from the letter before can be
  // dispatched.
  _btnTypes = {ButtonType::None, ButtonType::None};
  const LetterInfo& info = *_letter;
  const bool favourite = info.State == LetterState::favorite;
  // The pick-up button of a favourite is shown but cannot be pressed.
  auto pickUp = [&] { SetButton(0, ButtonType::Loot, LootBtnKey, !favourite); };
  if (!info.Sent) {
    // The first row that matches the letter.
    if (info.Type == MailType::PVPMail && info.Subtype == 3) {
      SetButton(0, ButtonType::PVP, PvpBtnKey, !favourite);
    } else if (hasNoMedalsLoot) {
      pickUp();
    } else if (info.Type == MailType::BattlerDefenseResult) {
      SetButton(0, ButtonType::BattlerViewBattles, "MAIL_BATTLER_DEFEND_OPEN_TOLOG_MESSAGE", true);
    } else if (info.Type == MailType::ClanChanges && info.Subtype == 1) {
      auto* inactive = info.GetAddition<model::InactiveClanAddition>();
      const auto self = inactive != nullptr ? inactive->SelfClanId() : std::nullopt;
      // The button to leave is shown in any case, but works only if the clan in the letter is the
      // one the player is in now. After a change of clan an old letter must not make the player
      // leave the new one.
      const bool own = inactive != nullptr && inactive->Clan && self && *self == inactive->Clan->ID;
      SetButton(0, ButtonType::LeaveClan, LeaveClanBtnKey, !favourite && own);
    } else if (info.Type == MailType::ClanChanges && info.Subtype == 3 && _curPlayer != nullptr &&
               model::user_permissions::CanManagePlayer(*_curPlayer, info.Correspondent.get())) {
      SetButton(0, ButtonType::KickFromClan, "CLAN_PLAYER_PROFILE_BUTTON_KICK", true);
    } else if (info.Type == MailType::ClanChanges && info.Subtype == 8) {
      auto* ownership = info.GetAddition<model::ChangeClanOwnershipAddition>();
      // The one case in which the first chain fills both slots. The second chain has no row for
      // ClanChanges, so neither button is replaced.
      if (ownership != nullptr && ownership->CanManageChanges) {
        SetButton(0, ButtonType::ConfirmLeadershipChange, "MAIL_LETTER_BUTTON_CHANGE_LEADERSHIP", true);
        SetButton(1, ButtonType::KickFromClan, "CLAN_PLAYER_PROFILE_BUTTON_KICK", true);
      }
    }
    // The first row after that.
    if (info.Type == MailType::PrivateMail) {
      SetButton(1, ButtonType::Reply, ReplyBtnKey, true);
    } else if (info.Type == MailType::ClanMail) {
      // Replying to a clan letter writes to the clan, so it takes a player who is in one and whose
      // rank may send such letters.
      if (_curPlayer != nullptr && _curPlayer->Clan &&
          model::user_permissions::CanSendClanLetter(_curPlayer->Rank))
        SetButton(1, ButtonType::Reply, ReplyBtnKey, true);
    } else if (info.Type == MailType::BossSiege || info.Type == MailType::LairSiege ||
               info.Type == MailType::Labyrinth) {
      // Any loot is enough here, medals included, while the first chain asks for something other
      // than medals. A siege letter with medals alone gets its pick-up button from this line.
      if (info.GetAddition<model::LootLetterAddition>() != nullptr) pickUp();
      // Stays empty when the letter has no siege to replay, and then there is no replay button.
      // The type follows the kind of siege, so the receiver of the click knows which replay to
      // open.
      std::optional<std::string> best;
      ButtonType replay = ButtonType::BossSiegeViewReplay;
      if (auto* siege = info.GetAddition<model::BossSiegeRatingAddition>()) best = siege->BestSiegeId;
      if (auto* lair = info.GetAddition<model::LairSiegeRatingAddition>()) {
        best = lair->BestSiegeId;
        replay = ButtonType::LairSiegeViewReplay;
      }
      if (auto* labyrinth = info.GetAddition<model::LabyrinthRatingAddition>()) {
        best = labyrinth->BestSiegeId;
        replay = ButtonType::LabyrinthViewReplay;
      }
      if (best) SetButton(1, replay, BossSiegeViewReplayKey, true);
    } else if (info.Type == MailType::System && info.Subtype == 3) {
      // A click on this button dispatches the type None along with the letter.
      SetButton(0, ButtonType::None, BtnIosNewKey, true);
    } else if (info.Type == MailType::DelayedPurchase) {
      // Offers the pick-up by type alone, whatever loot the letter carries.
      pickUp();
    }
  }
  // Runs last, when both buttons have their final state; with neither shown, the group disappears
  // too.
  SetActive(_btnGroup, ButtonShown(0) || ButtonShown(1));
}

// Shows a row of portraits, reusing those made for earlier letters. If three exist and the letter
// has five known heroes, two more are made; a following letter with two heroes hides the other
// three.
void LetterBodyWidget::SetBestHeroes(const model::UserInfoLetterAddition& user) {
  platform::Node* root = _bestHeroesLayoutRoot.Get();
  if (root == nullptr) return;
  // A hero the game does not know has no portrait to show.
  std::size_t shown = 0;
  for (const auto& [hero, frame] : user.BestHeroes) {
    if (!hero) continue;
    // Reached when every existing portrait is taken. Without a prefab no more can be made, and the
    // row ends with the ones already there.
    if (shown == _bestHeroes.size()) {
      if (!_portraitPrefab) break;
      platform::Node& made = _portraitPrefab.Instantiate(root);
      made.SetLocalScale({0.8F, 0.8F, 1.0F});
      _bestHeroes.emplace_back(made.GetComponent<heroes::HeroPortrait>());
    }
    if (auto* portrait = _bestHeroes[shown].Get()) {
      portrait->OwnerNode().SetActive(true);
      portrait->SetHero(hero->ID, frame);
    }
    // Counts the slot even if its portrait is gone, so the index moves on and the next hero gets
    // the next slot.
    ++shown;
  }
  for (std::size_t i = shown; i < _bestHeroes.size(); ++i)
    if (auto* portrait = _bestHeroes[i].Get()) portrait->OwnerNode().SetActive(false);
  root->SetActive(shown > 0);
}

void LetterBodyWidget::SetFavourite() {
  // In landscape the mark belongs to the list's rows, and Init has already hidden this button.
  if (_landscapeMode) return;
  const LetterInfo& info = *_letter;
  Show(_favouriteBtn, !info.Sent);
  if (info.Sent) return;
  if (auto* icon = _favouriteIcon.Get()) icon->Setup(info.State == LetterState::favorite ? 0 : 1);
  // Locked while a request is under way, so a second tap cannot send another one before the first
  // is answered.
  Interactable(_favouriteBtn, !info.FavReqWaiting);
}

void LetterBodyWidget::SetSentState() {
  const LetterInfo& info = *_letter;
  const bool shown = info.Sent && info.Type != MailType::ClanMail;
  ShowPart(_sentState, shown);
  if (!shown) return;
  // A favourite counts as read. The time shown is that of the letter's last update.
  if (info.State == LetterState::read || info.State == LetterState::favorite) {
    SetText(_sentState, Format(SentReadKey, {LocalTime(info.UpdatedAt)}));
  } else if (info.State == LetterState::deleted) {
    // A deleted letter is reported like a read one, unless it carried loot, which has a wording of
    // its own.
    const bool loot = info.GetAddition<model::LootLetterAddition>() != nullptr;
    SetText(_sentState, Format(loot ? SentDeletedWithLootKey : SentReadKey, {LocalTime(info.UpdatedAt)}));
  } else {
    SetText(_sentState, Get(SentUnreadKey));
  }
}

// Favourites and sent letters show no expiry, nor do letters without an end date. The wording
// differs when there are items to lose.
void LetterBodyWidget::SetExpiry(bool hasNoMedalsLoot) {
  const LetterInfo& info = *_letter;
  const bool shown = info.ExpiresAt && info.State != LetterState::favorite && !info.Sent;
  SetActive(_expireGroup, shown);
  if (!shown) return;
  _usingExpireKey = hasNoMedalsLoot ? ExpireWithLootKey : ExpireKey;
  // A value no real countdown reaches, so the next call is sure to write the text. Without it, a
  // letter with the same seconds left as the one before would keep that letter's wording.
  _prevShownExpireSecs = INT64_MIN;
  // Called after the group is switched on, because UpdateExpiry returns early while it is hidden.
  UpdateExpiry();
}

// Runs every frame through Update, so it stops early when there is no letter, no end date, no
// clock or no visible group.
void LetterBodyWidget::UpdateExpiry() {
  if (!_letter || !_letter->ExpiresAt || !_curTimeFunc) return;
  const platform::Node* group = _expireGroup.Get();
  if (group == nullptr || !group->ActiveSelf()) return;
  // The fraction is dropped, so 59.9 seconds count as 59. The comparison below then lets the text
  // be built again only when the whole number changes, about once a second instead of once a
  // frame.
  const auto seconds =
      static_cast<std::int64_t>(std::trunc((*_letter->ExpiresAt - _curTimeFunc()).TotalSeconds()));
  if (seconds == _prevShownExpireSecs) return;
  _prevShownExpireSecs = seconds;
  SetText(_expireTxt, Format(_usingExpireKey,
                             {ui::UIHelper::FormatTimer(static_cast<double>(seconds), 3,
                                                        [](std::string_view key) { return Get(key); })}));
}

void LetterBodyWidget::Update(const platform::FrameTime&) { UpdateExpiry(); }

// Drops the listeners of all three events, so nothing that subscribed is called by a widget that
// is gone.
void LetterBodyWidget::OnDestroy() {
  HideView.Dispose();
  ButtonClick.Dispose();
  LootClick.Dispose();
}

void LetterBodyWidget::Describe(platform::Fields<LetterBodyWidget>& f) {
  using W = LetterBodyWidget;
  // Ties the template's field names to members, so each string must match the templates exactly,
  // "_backround" included. Only the two buttons and the message are required; a template may leave
  // out any other part, which is why the code above checks parts before use.
  f.Optional("_lootWidget", &W::_lootWidget)
      .Optional("_medalsWidget", &W::_medalsWidget)
      .Optional("_unitsWidget", &W::_unitsWidget)
      .Optional("_lostHeroesWidget", &W::_lostHeroesWidget)
      .Optional("_lootGroupHeader", &W::_lootGroupHeader)
      .Optional("_lootGroupBackground", &W::_lootGroupBackground)
      .Optional("_backround", &W::_backround)
      .Optional("_btnGroup", &W::_btnGroup)
      .Required("_firstButton", &W::_firstButton)
      .Required("_secondButton", &W::_secondButton)
      .Optional("_portraitTitle", &W::_portraitTitle)
      .Optional("_iconBtn", &W::_iconBtn)
      .Optional("_portrait", &W::_portrait)
      .Optional("_underPage", &W::_underPage)
      .Optional("_letterMark", &W::_letterMark)
      .Required("_msg", &W::_msg)
      .Optional("_scrollArea", &W::_scrollArea)
      .Optional("_pageDelegate", &W::_pageDelegate)
      .Optional("_additionalTextInfo", &W::_additionalTextInfo)
      .Optional("_landscapeTitle", &W::_landscapeTitle)
      .Optional("_landscapeFromGroup", &W::_landscapeFromGroup)
      .Optional("_landscapeFromBackground", &W::_landscapeFromBackground)
      .Optional("_landscapeFromFrom", &W::_landscapeFromFrom)
      .Optional("_landscapeFromName", &W::_landscapeFromName)
      .Optional("_landscapeDate", &W::_landscapeDate)
      .Optional("_landscapeDeleteBtn", &W::_landscapeDeleteBtn)
      .Optional("_landscapeBackBtn", &W::_landscapeBackBtn)
      .Optional("_ratingGroup", &W::_ratingGroup)
      .Optional("_ratingHeader", &W::_ratingHeader)
      .Optional("_ratingText", &W::_ratingText)
      .Optional("_ratingDoubleGroup", &W::_ratingDoubleGroup)
      .Optional("_ratingDoubleHeader1", &W::_ratingDoubleHeader1)
      .Optional("_ratingDoubleText1", &W::_ratingDoubleText1)
      .Optional("_ratingDoubleHeader2", &W::_ratingDoubleHeader2)
      .Optional("_ratingDoubleText2", &W::_ratingDoubleText2)
      .Optional("_bankLotRoot", &W::_bankLotRoot)
      .Optional("_bankLotTitle", &W::_bankLotTitle)
      .Optional("_bankLotDesc", &W::_bankLotDesc)
      .Optional("_bankLotPic", &W::_bankLotPic)
      .Optional("_influenceLostGroup", &W::_influenceLostGroup)
      .Optional("_influencePoints", &W::_influencePoints)
      .Optional("_bossSiegeRoot", &W::_bossSiegeRoot)
      .Optional("_bossSiegeFinderText", &W::_bossSiegeFinderText)
      .Optional("_bossSiegeValuableText", &W::_bossSiegeValuableText)
      .Optional("_bossSiegeHitText", &W::_bossSiegeHitText)
      .Optional("_bossSiegeTotalText", &W::_bossSiegeTotalText)
      .Optional("_battlerDefenseRoot", &W::_battlerDefenseRoot)
      .Optional("_battlerDefenseText", &W::_battlerDefenseText)
      .Optional("_battlerDefenseValueText", &W::_battlerDefenseValueText)
      .Optional("_battlerDefenseDiffText", &W::_battlerDefenseDiffText)
      .Optional("_battlerDefenseLosePointsReason", &W::_battlerDefenseLosePointsReason)
      .Optional("_battlerDefenseLostColor", &W::_battlerDefenseLostColor)
      .Optional("_battlerDefenseDrawColor", &W::_battlerDefenseDrawColor)
      .Optional("_battlerDefenseWonColor", &W::_battlerDefenseWonColor)
      .Optional("_recipientsRoot", &W::_recipientsRoot)
      .Optional("_recipientsTo", &W::_recipientsTo)
      .Optional("_recipients", &W::_recipients)
      .Optional("_prevLetterRoot", &W::_prevLetterRoot)
      .Optional("_prevLetterFrom", &W::_prevLetterFrom)
      .Optional("_prevLetterText", &W::_prevLetterText)
      .Optional("_heroRarityGroup", &W::_heroRarityGroup)
      .Optional("_heroRarityLvlChange", &W::_heroRarityLvlChange)
      .Optional("_heroRarityGildChange", &W::_heroRarityGildChange)
      .Optional("_heroRarityDmgChange", &W::_heroRarityDmgChange)
      .Optional("_userInfoRoot", &W::_userInfoRoot)
      .Optional("_bestHeroesLayoutRoot", &W::_bestHeroesLayoutRoot)
      .Optional("_lotGroup", &W::_lotGroup)
      .Optional("_lotItem", &W::_lotItem)
      .Optional("_lotName", &W::_lotName)
      .Optional("_lotQuantity", &W::_lotQuantity)
      .Optional("_lotPrice", &W::_lotPrice)
      .Optional("_portraitPrefab", &W::_portraitPrefab)
      .Optional("_restarts", &W::_restarts)
      .Optional("_reachedLevel", &W::_reachedLevel)
      .Optional("_favouriteBtn", &W::_favouriteBtn)
      .Optional("_favouriteIcon", &W::_favouriteIcon)
      .Optional("_sentState", &W::_sentState)
      .Optional("_expireGroup", &W::_expireGroup)
      .Optional("_expireTxt", &W::_expireTxt)
      .Optional("_normalColors", &W::_normalColors)
      .Optional("_clanColors", &W::_clanColors);
}

}  // namespace orvik::features::mail
