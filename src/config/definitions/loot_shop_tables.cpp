// The loot tables (items, tickets, siege-boss summons, contents, packs, recycle packs, recipes) and
// the shop tables (offers, marketplace, VIP, screening groups), with the eviction tables and the
// catalogued tables that nothing reads.
#include "config/definitions/definition_helpers.h"
#include "config/definitions/table_headers.h"
#include "config/enumerations/enumerations.h"
#include "config/tables/table_validator.h"

namespace orvik::config::tables {
namespace {

namespace loot = LootConfigHeader;
namespace tickets = InappTicketConfigHeader;
namespace siege = SiegeBossSummonConfigHeader;
namespace recipe = RecipesConfigHeaders;

// Loot items are checked by column name; the description columns are free.
const ColumnRule kLoot[] = {{loot::Id, c::UniquePositiveInt}, {loot::SortId, c::IntOrEmpty},
                            {loot::Type, c::LootTypeNumber},  {loot::NameId, c::Unchecked},
                            {loot::DescrId, c::Unchecked},    {loot::SmallIconId, c::Unchecked},
                            {loot::IconId, c::Unchecked},     {loot::PreviewIconId, c::Unchecked},
                            {loot::RarityId, c::Int},         {loot::IsHidden, c::BinaryInt},
                            {loot::IsEnabled, c::BinaryInt},  {loot::CanSend, c::BinaryIntOrEmpty}};
// The first twelve columns repeat those of kLoot in the same order and with the same rules, but
// through the tickets' own header names; InappId and DefaultPrice are added at the end. The lists
// are separate, so a rule changed in kLoot has to be changed here as well. DefaultPrice is checked
// as text, not as a number.
const ColumnRule kInappTickets[] = {
    {tickets::Id, c::UniquePositiveInt}, {tickets::SortId, c::IntOrEmpty},
    {tickets::Type, c::LootTypeNumber},  {tickets::NameId, c::Unchecked},
    {tickets::DescrId, c::Unchecked},    {tickets::SmallIconId, c::Unchecked},
    {tickets::IconId, c::Unchecked},     {tickets::PreviewIconId, c::Unchecked},
    {tickets::RarityId, c::Int},         {tickets::IsHidden, c::BinaryInt},
    {tickets::IsEnabled, c::BinaryInt},  {tickets::CanSend, c::BinaryIntOrEmpty},
    {tickets::InappId, c::String},       {tickets::DefaultPrice, c::String}};
// Holds the twelve loot columns plus BossId, which must be an integer. SortId stands last here
// instead of second, so the order cannot be assumed to be that of kLoot.
const ColumnRule kSiegeBossSummon[] = {{siege::Id, c::UniquePositiveInt},
                                       {siege::Type, c::LootTypeNumber},
                                       {siege::NameId, c::Unchecked},
                                       {siege::DescrId, c::Unchecked},
                                       {siege::SmallIconId, c::Unchecked},
                                       {siege::IconId, c::Unchecked},
                                       {siege::PreviewIconId, c::Unchecked},
                                       {siege::BossId, c::Int},
                                       {siege::RarityId, c::Int},
                                       {siege::IsHidden, c::BinaryInt},
                                       {siege::IsEnabled, c::BinaryInt},
                                       {siege::CanSend, c::BinaryIntOrEmpty},
                                       {siege::SortId, c::IntOrEmpty}};

// value has a rule of its own instead of a number rule, and previewsprite may hold anything.
const ColumnRule kLootContent[] = {{"id", c::UniquePositiveInt},
                                   {"value", c::ContentValue},
                                   {"previewsprite", c::Unchecked},
                                   {"ishidden", c::BinaryInt},
                                   {"isenabled", c::BinaryInt}};
// Shared by the loot packs and the bank packs, so a change to these rules affects both tables.
const ColumnRule kLootPacks[] = {{"id", c::UniquePositiveInt},
                                 {"contents", c::PackContents},
                                 {"ishidden", c::BinaryInt},
                                 {"isenabled", c::BinaryInt}};
// level has no uniqueness rule, unlike the ids of the loot packs. The packs cell goes through a
// check made for this table and not through the one used for the contents of a loot pack.
const ColumnRule kRecyclePacks[] = {
    {"level", c::Int}, {"packs", c::RecyclePacks}, {"ishidden", c::BinaryInt}, {"isenabled", c::BinaryInt}};

// ingredients and result are left open, so a malformed one is not caught by these rules. id must
// be positive, but its rule is not one of the unique ones used for loot ids. An empty filter is
// accepted; any other must belong to RecipeFilter.
const ColumnRule kRecipes[] = {{recipe::id, c::PositiveInt},
                               {recipe::nameid, c::String},
                               {recipe::iconid, c::String},
                               {recipe::basechance, c::Float},
                               {recipe::maxchance, c::Float},
                               {recipe::ingredients, c::Unchecked},
                               {recipe::result, c::Unchecked},
                               {recipe::priority, c::PositiveInt},
                               {recipe::ishidden, c::BinaryInt},
                               {recipe::isenabled, c::BinaryInt},
                               {recipe::filter, c::EnumOrEmpty<RecipeFilter>}};

// Stands in for the standard header check, which the recipe definition switches off. Each of the
// eleven names must be found somewhere in the header. Columns may come in any order, and extra
// ones are let through. The failure concerns the table as a whole, so row and column are -1.
void RecipeHeaders(const ConfigTable& table) {
  // The sequence does not bind the file; it just settles which name is reported when several are
  // absent. If both result and filter are lacking, the error names result, as it comes first. That
  // is also why isenabled may precede ishidden here while kRecipes has them the other way round. A
  // column added to kRecipes is not demanded of the file until it is added here too.
  static constexpr std::string_view kOrder[] = {recipe::id,         recipe::nameid,    recipe::iconid,
                                                recipe::basechance, recipe::maxchance, recipe::ingredients,
                                                recipe::result,     recipe::priority,  recipe::isenabled,
                                                recipe::ishidden,   recipe::filter};
  const auto header = table.Header();
  for (std::string_view name : kOrder) {
    // The names are compared exactly, so a difference in case or a stray space counts as absent.
    // An empty header fails at the first name.
    if (std::find(header.begin(), header.end(), name) == header.end()) {
      throw ConfigValidationException(&table, -1, -1, "No header " + std::string(name));
    }
  }
}

// The id must be unique, but its rule does not ask for a positive number as the loot ids do. type
// and value have rules made for offers, while the keys, icons and text ids are left open.
const ColumnRule kOffers[] = {
    {"id", c::UniqueInt},         {"type", c::OfferTypeNumber},   {"value", c::OfferValue},
    {"minlevel", c::Int},         {"maxlevel", c::Int},           {"price", c::PositiveInt},
    {"adsprice", c::PositiveInt}, {"isenabled", c::BinaryInt},    {"getkey", c::Unchecked},
    {"gotkey", c::Unchecked},     {"offericon", c::Unchecked},    {"bonusicon", c::Unchecked},
    {"nameid", c::Unchecked},     {"descriptionid", c::Unchecked}};

// itemid is unique, so an item can have one row at most. minprice has the Long rule and
// depositprice the Int rule, so the former may be far larger. type goes through a rule for names,
// unlike the numeric type of the loot tables.
const ColumnRule kMarketplaceMain[] = {{"itemid", c::UniqueInt},
                                       {"depositprice", c::Int},
                                       {"minprice", c::Long},
                                       {"type", c::MarketplaceTypeName},
                                       {"includetowishes", c::Unchecked}};

// bonuses is the one column here with a rule of its own; the others take the plain integer, text
// and flag rules.
const ColumnRule kVipAccount[] = {{"id", c::Int},
                                  {"nameid", c::String},
                                  {"iconid", c::String},
                                  {"bonuses", c::VipBonuses},
                                  {"ishidden", c::BinaryInt},
                                  {"isenabled", c::BinaryInt}};

// The four columns ending in offerprob are checked one by one as floats; no rule in this list
// relates them to each other. This table has neither ishidden nor isenabled, so a row cannot be
// switched off by a flag.
const ColumnRule kScreeningGroups[] = {{"id", c::Int},
                                       {"name", c::String},
                                       {"playertypes", c::PlayerTypes},
                                       {"artifactofferprob", c::Float},
                                       {"novicepackofferprob", c::Float},
                                       {"bankofferprob", c::Float},
                                       {"bonusofferprob", c::Float},
                                       {"adsperday", c::Int}};

}  // namespace

// Ten files make up this one table. The neighbouring string literals are joined by the compiler
// without anything in between, so each piece but the last must end in "|"; without it two file
// names would run together into one. The tickets and siege-boss summons are kept out of this list
// because their rows have additional columns.
const TableDefinition LootConfigTable{
    .name = "LootConfigTable",
    .files =
        "looting.ITEM_currency.csv|looting.ITEM_heroes.csv|looting.ITEM_expendables.csv|"
        "looting.ITEM_artifacts.csv|looting.ITEM_Loot.csv|looting.ITEM_Rewards.csv|looting.ITEM_Units.csv|"
        "looting.ITEM_Runes.csv|looting.ITEM_Clan_Boss_Guns.csv|looting.ITEM_Towers.csv",
    .softMerge = true,
    .columns = kLoot,
    .header = HeaderCheck::Lenient};
// Points to the loot table as its base and yet gives its own full column list, because of the two
// columns that loot items lack. The base is a static object, so the stored address remains valid.
const TableDefinition InappTicketsTable{.name = "InappTicketsTable",
                                        .files = "looting.ITEM_Tickets.csv",
                                        .base = &LootConfigTable,
                                        .columns = kInappTickets,
                                        .header = HeaderCheck::Lenient};
// A second table on the loot base. It uses the same lenient header mode as the base and the
// tickets, with its own list because of BossId.
const TableDefinition SiegeBossSummonConfigTable{.name = "SiegeBossSummonConfigTable",
                                                 .files = "looting.ITEM_Siege_Boss.csv",
                                                 .base = &LootConfigTable,
                                                 .columns = kSiegeBossSummon,
                                                 .header = HeaderCheck::Lenient};
// Five files with the same columns. Unlike the loot items, soft merging is not requested here, so
// the two tables differ in more than their columns. The split literals need their closing "|" here
// too.
const TableDefinition LootContentConfigTable{
    .name = "LootContentConfigTable",
    .files =
        "looting.CURRENCY_contents.csv|looting.DAILY_contents.csv|looting.DTASK_contents.csv|"
        "looting.HERO_contents.csv|looting.TRASH_contents.csv",
    .columns = kLootContent};
// Covers the five groups of the contents table and also ARENA and CRAFT, which have no contents
// file in the list above. The bank's packs are left to the next definition.
const TableDefinition LootPacksConfigTable{
    .name = "LootPacksConfigTable",
    .files =
        "looting.CURRENCY_packs.csv|looting.DAILY_packs.csv|looting.DTASK_packs.csv|looting.HERO_packs.csv|"
        "looting.TRASH_packs.csv|looting.ARENA_packs.csv|looting.CRAFT_packs.csv",
    .columns = kLootPacks};
// Has the same columns as its base but is a table of its own, so the bank packs can be looked up
// apart from the others.
const TableDefinition BankPacksConfigTable{.name = "BankPacksConfigTable",
                                           .files = "looting.BANK_packs.csv",
                                           .base = &LootPacksConfigTable,
                                           .columns = kLootPacks};
const TableDefinition RecyclePacksConfigTable{
    .name = "RecyclePacksConfigTable", .files = "recycles.recycles.csv", .columns = kRecyclePacks};
// Three settings belong together: the standard header check is off, the header is not exposed, and
// RecipeHeaders takes over the check as the prepare step. Removing that step would leave the file
// without a test for absent columns.
const TableDefinition RecipesConfigTable{.name = "RecipesConfigTable",
                                         .files = "craft.recipes.csv",
                                         .columns = kRecipes,
                                         .exposeHeader = false,
                                         .header = HeaderCheck::None,
                                         .prepare = RecipeHeaders};
// The header mode is AnyOrder, so the order of kOffers need not be the order of the columns in the
// file.
const TableDefinition OffersConfigTable{.name = "OffersConfigTable",
                                        .files = "offers.offers.csv",
                                        .columns = kOffers,
                                        .header = HeaderCheck::AnyOrder};
// The one definition in this file marked optional. It also reports failures in the Report form,
// whereas the other tables here keep the default.
const TableDefinition MarketplaceMainConfigTable{.name = "MarketplaceMainConfigTable",
                                                 .files = "auction_house.main.csv",
                                                 .optional = true,
                                                 .columns = kMarketplaceMain,
                                                 .header = HeaderCheck::Presence,
                                                 .failure = FailureForm::Report};
const TableDefinition VipAccountConfigTable{
    .name = "VipAccountConfigTable", .files = "bank.vip.csv", .columns = kVipAccount};
const TableDefinition ScreeningGroupsConfigTable{
    .name = "ScreeningGroupsConfigTable", .files = "screeningGroups.groups.csv", .columns = kScreeningGroups};
// Neither eviction table gives column rules or asks for a header check. They are not marked
// unread, which sets them apart from the three definitions that follow.
const TableDefinition EvictionConfigTable{
    .name = "EvictionConfigTable", .files = "eviction.main.csv", .header = HeaderCheck::None};
const TableDefinition EvictionDataConfigTable{
    .name = "EvictionDataConfigTable", .files = "eviction.second.csv", .header = HeaderCheck::None};
// Marked unread, but still listed in kCatalogue, so code that walks the catalogue meets it and has
// to take the mark into account.
const TableDefinition PromoCodesConfigTable{
    .name = "PromoCodesConfigTable", .files = "promo.main.csv", .unread = true, .header = HeaderCheck::None};
const TableDefinition RestractionMainConfigTable{.name = "RestractionMainConfigTable",
                                                 .files = "restraction.main.csv",
                                                 .unread = true,
                                                 .header = HeaderCheck::None};
// Kept as a table of its own beside the main one, with no base linking the two.
const TableDefinition RestractionAdditionConfigTable{.name = "RestractionAdditionConfigTable",
                                                     .files = "restraction.addition.csv",
                                                     .unread = true,
                                                     .header = HeaderCheck::None};

}  // namespace orvik::config::tables
