// Small stand-ins for the loot screens' tests: a popup queue that records what it is asked to show,
// and a describer that describes every loot id.
#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "model/bank/bank_mediator_helper.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_describer.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::loot::testing {

// Nothing is ever opened or closed by this queue: it keeps what it is given, and a test plays the
// user by running the close callback found in the recorded arguments.
class RecordingPopups final : public ui::IPopupManager {
 public:
  struct Shown {
    std::type_index type;
    std::shared_ptr<ui::PopupArgs> args;
    bool force;
  };
  // Grows in the order of the calls, so an index is a popup's place in the sequence. Closing
  // removes nothing; a test that runs a second scenario clears it first.
  std::vector<Shown> shown;
  std::vector<std::type_index> closed;

  bool AnyPopupVisible() const override { return visible; }
  ui::Popup* OpenedPopup() const override { return nullptr; }
  // Records the type alone. The entry stays in `shown` and its close callback does not run, so a
  // test can count the requests to close without setting off what follows a close.
  void ClosePopup(std::type_index type, bool, bool) override { closed.push_back(type); }
  void CloseAllPopups() override {}
  void EnqueueBlocker(ui::PopupBlocker&) override {}
  // The callback parameter is dropped unrun; what is kept for the test is the type, the arguments
  // and the force flag.
  void Enqueue(std::type_index type, std::shared_ptr<ui::PopupArgs> args, std::function<void()>,
               bool force) override {
    shown.push_back({type, std::move(args), force});
  }
  void Update(std::type_index, std::shared_ptr<ui::PopupArgs>) override {}

  // Matches the exact type the popup was enqueued under, so asking for a base class would count
  // nothing.
  template <class P>
  std::size_t Count() const {
    std::size_t n = 0;
    for (const Shown& s : shown) n += s.type == std::type_index(typeid(P)) ? 1 : 0;
    return n;
  }
  // Null when the popup at `i` carries arguments of another type, which lets tests ask what kind
  // of popup stands at an index. An index past the end throws std::out_of_range.
  template <class A>
  std::shared_ptr<A> Args(std::size_t i) const {
    return std::dynamic_pointer_cast<A>(shown.at(i).args);
  }
  // Set by the test and independent of `shown`: a recorded popup does not make AnyPopupVisible
  // true.
  bool visible = false;
};

class EveryLootDescriber final : public model::ILootDescriber {
 public:
  // Ids whose hint popup was asked for, in call order and with repeats kept.
  std::vector<std::int32_t> hints;
  void ShowStarsNotEnoughLootPopup() override {}
  void ShowLootHintPopup(std::int32_t id, bool, bool) override { hints.push_back(id); }
  void ShowDeadClanMedal() override {}
  void ShowChestInfoPopup(std::int32_t) override {}
  std::shared_ptr<model::LootHintPopupArgs> Describe(std::int32_t) override { return nullptr; }
  // The texts follow from the arguments, so a test can predict them: id 100 gets the icon "art_10"
  // and the title "Item 100". Ids 30 apart share an icon, since 100 % 30 and 130 % 30 are both 10.
  std::shared_ptr<model::LootUIItemData> GetLootUIItemData(std::int32_t id, generic::Quad count,
                                                           bool) override {
    auto data = std::make_shared<model::LootUIItemData>();
    data->Id = id;
    data->Count = count;
    data->Icon = "art_" + std::to_string(id % 30);
    data->Title = "Item " + std::to_string(id);
    data->Text = count.ToString();
    return data;
  }
  // Works on the aggregated entries, so the list has one item for each of those, in their order. A
  // null collection gives an empty list.
  std::vector<std::shared_ptr<model::LootUIItemData>> GetLootUIItemData(
      const model::IIssuedLootCollection* collection) override {
    std::vector<std::shared_ptr<model::LootUIItemData>> list;
    if (collection)
      for (const auto& entry : collection->AggregatedEntries())
        list.push_back(GetLootUIItemData(entry.Id(), entry.Count, true));
    return list;
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetMedals(const std::vector<config::LootData>&,
                                                                config::LootType) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetAdditions() override { return {}; }
  model::ShortLootUIData GetShortDescription(std::int32_t) override { return {}; }
};

// The bank's pack previews as the describer shows each drop; none are hidden.
class DescribedPacks final : public model::IBankMediatorHelper {
 public:
  // The describer is held by reference and must outlive this object; a fixture has to declare it
  // first.
  explicit DescribedPacks(model::ILootDescriber& describer) : _describer(describer) {}
  // The pack asked for makes no difference: any call returns a copy of `lines`, which is empty
  // until a test fills it. The source id is passed through as PackId, or an empty string when
  // there is none.
  model::PackInfoItemsData GetPackPreview(const config::PackFormats*, std::optional<std::string> sourceId,
                                          bool) override {
    model::PackInfoItemsData preview;
    preview.PackId = sourceId.value_or("");
    preview.Items = lines;
    return preview;
  }
  model::PackInfoItemsData GetPackPreview(const std::vector<config::LootData>*,
                                          std::optional<std::string> sourceId, bool notzero) override {
    // The cast picks the overload above. A bare nullptr would fit both pointer parameters and not
    // compile.
    return GetPackPreview(static_cast<const config::PackFormats*>(nullptr), std::move(sourceId), notzero);
  }
  // Describes the drop with a count of 1, whatever range the info holds. An info without a loot
  // entry yields nullopt, as there is no id to describe.
  std::optional<model::PackInfoUIItemData> GetUIData(const config::PackedLootInfo& info) override {
    if (!info.LootEntry()) return std::nullopt;
    return model::PackInfoUIItemData(
        _describer.GetLootUIItemData(info.LootEntry()->ID(), generic::Quad(1), true), info);
  }
  void TryShowTicketInfo() override {}
  std::vector<model::PackInfoUIItemData> lines;

 private:
  model::ILootDescriber& _describer;
};

}  // namespace orvik::features::loot::testing

#include <map>

#include "config/loot/loot_config.h"
#include "config/loot/loot_entries.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"

namespace orvik::features::loot::testing {

// The chests of a test and the items they are made of: everything is trash but the chests.
class FewChests final : public config::ILootConfig {
 public:
  // Decides two answers: an id in this map has the type Chest, and GetChest returns its entry.
  // Tests fill it directly.
  std::map<std::int32_t, std::shared_ptr<config::ChestConfigEntry>> chests;
  // Never null: an id nobody registered still gets a fresh entry, of the type Trash.
  std::shared_ptr<const config::ILootBaseEntry> operator[](std::int32_t id) const override {
    return std::make_shared<config::LootBaseData>(
        id, chests.contains(id) ? config::LootType::Chest : config::LootType::Trash, id, false, false);
  }
  // The one item of the unique kinds: only gold and bottles, when a test names their ids.
  std::int32_t operator[](config::LootType type) const override {
    if (type == config::LootType::Gold) return goldId;
    return type == config::LootType::Bottle ? bottleId : -1;
  }
  std::int32_t goldId = -1;
  std::int32_t bottleId = -1;
  std::shared_ptr<const config::LootContentEntry> operator[](
      config::EntryIdentifier<config::LootContentEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::LootPackEntry> operator[](
      config::EntryIdentifier<config::LootPackEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::ILootDescriptionEntry> GetDescription(std::int32_t,
                                                                      std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::IInappTicketData> GetInappTicket(std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::ILootChestData> GetChest(std::int32_t id) const override {
    auto it = chests.find(id);
    return it == chests.end() ? nullptr : it->second;
  }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetLootForRandomCraft() const override {
    return {};
  }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetBaseLoot() const override { return {}; }
  int CompareRarity(std::int32_t, std::int32_t) const override { return 0; }
  std::vector<std::shared_ptr<const config::InappTicketEntry>> GetInappTickets() const override { return {}; }
  // Returns a reference, so the empty list has to be a member that lives as long as the config; a
  // local one would dangle.
  const std::vector<std::int32_t>& BossSiegeSummonItems() const override { return none; }
  const std::vector<std::int32_t>& LabyrinthSummonItems() const override { return none; }
  std::vector<std::int32_t> none;
};

// Loot held by id; what is issued is recorded and added.
class HeldLoot final : public model::ILootHelper, public model::ILootController {
 public:
  // Amount by id. Spend, MoveUnits and Issue change it; the loot's type plays no part, so one id
  // has a single stock.
  std::map<std::int32_t, std::int64_t> held;
  std::vector<config::LootData> issued;
  // All or nothing: with 5 held, spending 7 returns false and leaves 5. Looking up an unknown id
  // creates an entry of 0, so spending 0 of it succeeds.
  bool Spend(config::LootType, generic::Quad count, std::int32_t id) override {
    auto amount = static_cast<std::int64_t>(count);
    if (held[id] < amount) return false;
    held[id] -= amount;
    return true;
  }
  // Uses find because the method is const and indexing would insert; an id not held counts as 0.
  generic::Quad Count(config::LootType, std::int32_t id, model::LootStorageType) const override {
    auto it = held.find(id);
    return generic::Quad(it == held.end() ? 0 : it->second);
  }
  std::int64_t SpendInteger(config::LootType, std::int64_t, std::int32_t) override { return 0; }
  // Units go into and out of the stock; taking more than is held takes nothing.
  bool MoveUnits(std::int32_t id, bool add, generic::Quad count) override {
    const auto amount = static_cast<std::int64_t>(count);
    if (!add && held[id] < amount) return false;
    held[id] += add ? amount : -amount;
    return true;
  }
  bool MoveRunes(std::int32_t, bool, generic::Quad) override { return false; }
  void SetupGoldAfterAscend(generic::Quad) override {}
  void TransferSouls() override {}
  // Adds to the stock and makes one record per item, in the order given. An id listed twice, with
  // 2 and 3, raises the stock by 5 but keeps two records. The records carry the type Trash
  // whatever the item is.
  model::IssuedLootCollection Issue(std::span<const config::LootData> loot, model::LootIssueSource source,
                                    std::optional<config::PackFormats> packs) override {
    std::vector<std::optional<model::LootIssuedData>> records;
    for (const config::LootData& item : loot) {
      issued.push_back(item);
      held[item.Id()] += static_cast<std::int64_t>(item.Count());
      records.emplace_back(model::LootIssuedData(
          std::make_shared<config::LootBaseData>(item.Id(), config::LootType::Trash, 0, false, false),
          item.Count(), generic::Quad(0), item.Count()));
    }
    return model::IssuedLootCollection(std::move(records), source, std::move(packs));
  }
  // Formats are not opened here: the result is empty and neither `held` nor `issued` changes.
  model::IssuedLootCollection Issue(const config::PackFormats&, model::LootIssueSource source) override {
    return model::IssuedLootCollection({}, source);
  }
};

}  // namespace orvik::features::loot::testing
