/*
 * Turns one row of the offers table into an OfferEntry by matching each named cell to its field,
 * so the order of the columns doesn't matter. A column that isn't listed is ignored, and a field
 * whose column is absent keeps the default from the struct.
 */
#include "config/offers/offer_entry.h"

#include "generic/text/parsing.h"

namespace orvik::config {

std::shared_ptr<const OfferEntry> OfferEntry::ParseFromTable(const CsvRow& row,
                                                             std::span<const std::string> header,
                                                             std::span<const ColumnRule> validHeader) {
  namespace parse = generic::parse;
  auto entry = std::make_shared<OfferEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry->ID = parse::ToInt(cell);
    } else if (column == "type") {
      entry->Type = parse::ToEnumFromInt<OfferType>(cell);
    } else if (column == "value") {
      // Only a lone "-" means no value; a cell such as "-5" still goes through the integer parse.
      entry->Value = cell == "-" ? 0 : parse::ToInt(cell);
    } else if (column == "minlevel") {
      entry->MinLevel = parse::ToInt(cell);
    } else if (column == "maxlevel") {
      const int32_t level = parse::ToInt(cell);
      // A negative cell means no upper limit: -1 becomes 100000, while 0 stays 0 and is a real
      // limit.
      entry->MaxLevel = level < 0 ? kNoMaxLevel : level;
    } else if (column == "price") {
      entry->Price = parse::ToInt(cell);
    } else if (column == "adsprice") {
      entry->AdsPrice = parse::ToInt(cell);
    } else if (column == "isenabled") {
      entry->IsEnabled = parse::ToBoolFromInt(cell);
    } else if (column == "getkey") {
      entry->GetKey = cell;
    } else if (column == "gotkey") {
      entry->GotKey = cell;
    } else if (column == "offericon") {
      entry->OfferIcon = cell;
    } else if (column == "bonusicon") {
      entry->BonusIcon = cell;
    } else if (column == "nameid") {
      entry->NameID = cell;
    } else if (column == "descriptionid") {
      entry->DescriptionID = cell;
    }
  });
  return entry;
}

}  // namespace orvik::config
