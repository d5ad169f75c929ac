/*
 * Builds the record of one loot issue and sums it per item. Each constructor fills _entries and
 * then runs Aggregate once, so the sums match the entries from the start. Copy filters another
 * collection and sums what is left afresh.
 */
#include "model/loot/issued_loot.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvik::model {

std::string LootIssuedData::ToString() const {
  std::int64_t count = 0;
  // The limits are tested before the cast, which could not represent amounts beyond them; NaN
  // leaves the count at 0.
  if (Count >= Quad(INT64_MAX))
    count = INT64_MAX;
  else if (Count <= Quad(INT64_MIN))
    count = INT64_MIN;
  else if (!Quad::IsNaN(Count))
    count = static_cast<std::int64_t>(Count);
  return fmt::format("[{}:{}]", Id(), count);
}

IssuedLootCollection::IssuedLootCollection(std::vector<std::optional<LootIssuedData>> records,
                                           LootIssueSource source, std::optional<config::PackFormats> packs)
    : _issueSource(source), _source(std::move(packs)) {
  for (auto& record : records) {
    if (record) _entries.push_back(std::move(*record));
  }
  Aggregate();
}

// The unnamed bool only tells this overload from the public one; its value is not read.
IssuedLootCollection::IssuedLootCollection(std::vector<LootIssuedData> entries, LootIssueSource source,
                                           std::optional<config::PackFormats> packs, bool)
    : _entries(std::move(entries)), _issueSource(source), _source(std::move(packs)) {
  Aggregate();
}

IssuedLootCollection IssuedLootCollection::Copy(const IIssuedLootCollection& collection,
                                                const std::function<bool(const LootIssuedData&)>& filter) {
  std::vector<LootIssuedData> kept;
  for (const auto& entry : collection.Entries()) {
    // An empty std::function throws when called, so it is tested first.
    if (!filter || filter(entry)) kept.push_back(entry);
  }
  IssuedLootCollection copy(std::move(kept), collection.IssueSource(), collection.Source(), true);
  copy._sourceLot = collection.SourceLotInfo();
  return copy;
}

// Callable only on a temporary or a moved collection, whose contents move into the result.
IssuedLootCollection IssuedLootCollection::WithSourceLot(
    std::shared_ptr<const config::IBankItemInfo> lot) && {
  _sourceLot = std::move(lot);
  return std::move(*this);
}

void IssuedLootCollection::Aggregate() {
  for (const auto& entry : _entries) {
    auto group = std::find_if(_aggregated.begin(), _aggregated.end(), [&](const LootIssuedData& a) {
      // Records without an entry group together, but never with a real entry whose id is 0.
      return a.Entry == entry.Entry || (a.Entry && entry.Entry && a.Id() == entry.Id());
    });
    if (group == _aggregated.end()) {
      LootIssuedData sum(entry.Entry, Quad::Zero + entry.Count, entry.Before, entry.After);
      _aggregated.push_back(std::move(sum));
      continue;
    }
    group->Count = group->Count + entry.Count;
    // The group spans the lowest Before and highest After: 10 to 15 and 15 to 22 give a count of
    // 12, from 10 to 22.
    if (entry.Before < group->Before) group->Before = entry.Before;
    if (entry.After > group->After) group->After = entry.After;
  }
}

}  // namespace orvik::model
