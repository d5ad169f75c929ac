// The column names of the tables whose readers find their columns by name, and the separators of
// the PvP tables' list cells.
#pragma once

#include <string_view>

namespace orvik::config {

namespace LootConfigHeader {
// These names form the base set that the two namespaces below pull in, so a change of text here
// reaches the tables of all three.
inline constexpr std::string_view Id = "id";
inline constexpr std::string_view Type = "type";
inline constexpr std::string_view NameId = "nameid";
inline constexpr std::string_view DescrId = "descrid";
inline constexpr std::string_view SmallIconId = "smalliconid";
inline constexpr std::string_view IconId = "iconid";
inline constexpr std::string_view PreviewIconId = "previewiconid";
inline constexpr std::string_view RarityId = "rarityid";
inline constexpr std::string_view IsHidden = "ishidden";
inline constexpr std::string_view IsEnabled = "isenabled";
inline constexpr std::string_view CanSend = "cansend";
inline constexpr std::string_view SortId = "sortid";
}  // namespace LootConfigHeader

namespace InappTicketConfigHeader {
using namespace LootConfigHeader;
// The using directive above makes the loot names available here as well, so
// InappTicketConfigHeader::Id is "id". Unlike the loot names, the two added here contain an
// underscore.
inline constexpr std::string_view InappId = "inapp_id";
inline constexpr std::string_view DefaultPrice = "default_price";
}  // namespace InappTicketConfigHeader

namespace SiegeBossSummonConfigHeader {
using namespace LootConfigHeader;
inline constexpr std::string_view BossId = "bossid";
}  // namespace SiegeBossSummonConfigHeader

namespace QuestsConfigHeader {
// Stands on its own and repeats id, descrid and others instead of borrowing them, so a change to
// the loot names doesn't reach the quests.
inline constexpr std::string_view Id = "id";
inline constexpr std::string_view DescrId = "descrid";
inline constexpr std::string_view IconId = "iconid";
inline constexpr std::string_view Group = "group";
inline constexpr std::string_view Loot = "loot";
inline constexpr std::string_view Type = "type";
inline constexpr std::string_view Param1 = "param1";
inline constexpr std::string_view Param2 = "param2";
inline constexpr std::string_view Param3 = "param3";
inline constexpr std::string_view ParamD1 = "paramd1";
inline constexpr std::string_view Progress = "progress";
inline constexpr std::string_view IsEnabled = "isenabled";
inline constexpr std::string_view MinLevel = "minlevel";
}  // namespace QuestsConfigHeader

namespace RealmConfigHeader {
// The realm column rules are built from these constants, so changing a text here changes the
// header that the realm file is checked against, not just the lookup by name.
inline constexpr std::string_view Id = "id";
inline constexpr std::string_view NameId = "nameid";
// The constant's name and its text differ: the column is descrid, as in the other tables.
inline constexpr std::string_view DescriptionId = "descrid";
inline constexpr std::string_view ChatPrefix = "chatprefix";
inline constexpr std::string_view CustomChats = "customchats";
inline constexpr std::string_view ChatsRule = "chatsrule";
inline constexpr std::string_view LocaleAllow = "localeallow";
inline constexpr std::string_view LocaleDeny = "localedeny";
inline constexpr std::string_view EventsEnabled = "eventsenabled";
inline constexpr std::string_view LeaguesEnabled = "leaguesenabled";
inline constexpr std::string_view SiegesEnabled = "siegesenabled";
inline constexpr std::string_view ClanMinesEnabled = "clanminesenabled";
inline constexpr std::string_view LabyrinthEnabled = "labyrinthenabled";
inline constexpr std::string_view RoyalHuntEnabled = "royalhuntenabled";
// The column is spelled marketplaceenabled. Its rule is a 0 or 1 flag, while the other features
// ending in Enabled, from events to the royal hunt, take a date or stay empty.
inline constexpr std::string_view MarketEnabled = "marketplaceenabled";
inline constexpr std::string_view SiegesOffset = "siegesoffset";
inline constexpr std::string_view SiegesSetting = "siegessetting";
inline constexpr std::string_view IsHidden = "ishidden";
inline constexpr std::string_view IsEnabled = "isenabled";
inline constexpr std::string_view ShortEvents = "shortevents";
inline constexpr std::string_view HideLocation = "hidelocation";
// In the file the word order is turned round: minnewbie and maxnewbie. Both cells may be empty.
inline constexpr std::string_view NewbieMin = "minnewbie";
inline constexpr std::string_view NewbieMax = "maxnewbie";
inline constexpr std::string_view Group = "group";
inline constexpr std::string_view Offset = "offset";
}  // namespace RealmConfigHeader

namespace RecipesConfigHeaders {
// Here the constants are spelled exactly like their columns, in lower case, unlike the other
// header namespaces.
inline constexpr std::string_view id = "id";
inline constexpr std::string_view nameid = "nameid";
inline constexpr std::string_view iconid = "iconid";
inline constexpr std::string_view basechance = "basechance";
inline constexpr std::string_view maxchance = "maxchance";
inline constexpr std::string_view ingredients = "ingredients";
inline constexpr std::string_view result = "result";
inline constexpr std::string_view priority = "priority";
inline constexpr std::string_view ishidden = "ishidden";
inline constexpr std::string_view isenabled = "isenabled";
inline constexpr std::string_view filter = "filter";
}  // namespace RecipesConfigHeaders

namespace RecyclePacksSeparators {
// The RecyclePacks check splits with these two: 3,7:20 is pack 3 without a weight and pack 7 with
// weight 20. Changing one changes which cells pass.
inline constexpr char ContentsSeparator = ',';
inline constexpr char ContentWeightSeparator = ':';
}  // namespace RecyclePacksSeparators

namespace PvpTableSeparators {
// The list separators have separate constants though all are a comma, so one list can change its
// format without touching the others.
inline constexpr char FlagSeparator = ',';
inline constexpr char CountryCodeSeparator = ',';
inline constexpr char DisabledCountriesSeparator = ',';
inline constexpr char EnabledCountriesSeparator = ',';
// Differs from the comma so that both can occur in one enabled countries cell without being
// confused.
inline constexpr char EnabledCountriesDivider = ':';
}  // namespace PvpTableSeparators

}  // namespace orvik::config
