/*
 * Checks the command that shows collected loot and the one that fetches pending loot from the
 * server before showing it. Collecting sends a request, and the test plays the server by answering
 * or failing it. On success the loot is issued, the pending flag is cleared and a popup opens if
 * there is something to show. On failure nothing is issued and the flag stays set. Fakes for the
 * popups, the list former and the describer record or simplify what the commands ask of them.
 */
#include "core/loot/pending_loot_commands.h"

#include "../artifacts/artifact_world.h"
#include "framework/events/notifier.h"
#include "model/events/loot_events.h"
#include "model/events/request_events.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_popup_args.h"

namespace orvik::core {
namespace {

using config::LootData;
using config::LootType;
using generic::Quad;

// Keeps the arguments of each collected-loot popup, so a test can read its rows and call its click
// handler.
struct FakePopups : model::ILootPopups {
  std::vector<std::shared_ptr<model::CollectedLootPopupArgs>> collected;
  void ShowCollectedLoot(std::shared_ptr<model::CollectedLootPopupArgs> args) override {
    collected.push_back(std::move(args));
  }
  void ShowLootHint(std::shared_ptr<model::LootHintPopupArgs>, bool) override {}
  void ShowInfo(const std::string&, const std::string&) override {}
  void ShowIssuedLoot(std::shared_ptr<const model::IIssuedLootCollection>, bool) override {}
};

// Shows trash and bottles, in ascending id order.
struct FakeFormer : model::ILootListUIFormer {
  std::vector<LootType> filters{LootType::Trash, LootType::Bottle};
  const std::vector<LootType>& DefaultCraftFilters() const override { return filters; }
  const std::vector<LootType>& DefaultLootFilters() const override { return filters; }
  const std::vector<LootType>& FullLootFilters() const override { return filters; }
  std::vector<std::shared_ptr<const model::LootUIItemData>> GetLootUIData(
      const std::vector<LootType>&) const override {
    return {};
  }
  void Sort(std::vector<std::shared_ptr<const model::LootUIItemData>>& list) const override {
    // Ascending by id, so the descending lists expected below show that the command reverses the
    // sorted result.
    std::ranges::sort(list, {}, [](const auto& item) { return item->Id; });
  }
  std::int32_t GetOrder(std::int32_t, LootType) const override { return 0; }
};

// Writes each hint request as text, with the flags as suffixes, so one string comparison checks
// the id and both flags.
struct FakeDescriber : model::ILootDescriber {
  std::vector<std::string> hints;
  void ShowStarsNotEnoughLootPopup() override {}
  void ShowLootHintPopup(std::int32_t id, bool force, bool canUse) override {
    hints.push_back(std::to_string(id) + (force ? " forced" : "") + (canUse ? " usable" : ""));
  }
  void ShowDeadClanMedal() override {}
  void ShowChestInfoPopup(std::int32_t) override {}
  std::shared_ptr<model::LootHintPopupArgs> Describe(std::int32_t) override { return nullptr; }
  std::shared_ptr<model::LootUIItemData> GetLootUIItemData(std::int32_t id, Quad count, bool) override {
    auto item = std::make_shared<model::LootUIItemData>();
    item->Id = id;
    item->Count = count;
    return item;
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetLootUIItemData(
      const model::IIssuedLootCollection*) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetMedals(const std::vector<LootData>&,
                                                                LootType) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetAdditions() override { return {}; }
  model::ShortLootUIData GetShortDescription(std::int32_t) override { return {}; }
};

class PendingLootCommandsTest : public fakes::ArtifactWorld {
 protected:
  void SetUp() override {
    // The base class prepares the catalogue and the holdings, and the controller is wired to this
    // fixture's notifier afterwards. TearDown goes the other way, disposing the controller before
    // the base is torn down.
    ArtifactWorld::SetUp();
    lootController.LootNotifier = &lootEvents;
    lootController.OnInjected();
  }
  void TearDown() override {
    lootController.OnDispose();
    ArtifactWorld::TearDown();
  }
  // Sets the dependencies both commands share; a test that collects adds the notifier and the
  // request controller itself.
  template <class C>
  std::shared_ptr<C> Make() {
    auto command = std::make_shared<C>();
    command->LootConfig = &loot;
    command->PopupManager = &popups;
    command->LootListUIFormer = &former;
    command->LootDescriber = &describer;
    return command;
  }
  std::vector<std::int32_t> Shown(std::size_t popup = 0) {
    // Goes through at(), so asking for a popup that was not shown throws and fails the test.
    std::vector<std::int32_t> ids;
    for (const auto& item : popups.collected.at(popup)->Loot) ids.push_back(item->Id);
    return ids;
  }

  framework::Notifier<model::ILootEvent> lootEvents;
  FakePopups popups;
  FakeFormer former;
  FakeDescriber describer;
};

TEST_F(PendingLootCommandsTest, RowsCountEveryElementAndOnlyShownKindsAreListed) {
  auto show = Make<ShowCollectedLootCommand>();
  // Gold is not kept on loot, 43 is an artifact outside the filters and 41 comes to nothing.
  show->Execute({{40, Quad(2)},
                 {0, Quad(100)},
                 {43, Quad(1)},
                 {41, Quad(0)},
                 {41, Quad(3)},
                 {40, Quad(1)},
                 {40, Quad(1)},
                 {41, Quad(1)},
                 {40, Quad(1)}});
  ASSERT_EQ(popups.collected.size(), 1u);
  const auto& args = *popups.collected[0];
  EXPECT_EQ(args.LinesFillCount, 1);
  // The row count is taken before filtering: nine elements at four to a row round up to 3,
  // although six of them are listed.
  EXPECT_EQ(args.LinesCount, 3) << "nine elements, four to a row";
  EXPECT_FALSE(args.ShowInfo);
  EXPECT_FALSE(args.ShowBack);
  // Gold, the artifact and the empty 41 are gone, and repeated ids stay separate entries: two of
  // 41 and four of 40.
  EXPECT_EQ(Shown(), (std::vector<std::int32_t>{41, 41, 40, 40, 40, 40})) << "sorted, then reversed";

  show->ShowHint = true;
  show->Execute({{40, Quad(1)}, {40, Quad(1)}, {40, Quad(1)}, {40, Quad(1)}, {40, Quad(1)}});
  // Five elements would fill two rows, but with ShowHint set both counts are 4.
  EXPECT_EQ(popups.collected[1]->LinesFillCount, 4);
  EXPECT_EQ(popups.collected[1]->LinesCount, 4);

  show->Execute({});
  // An empty list opens no popup, so the count stays at the two shown above.
  EXPECT_EQ(popups.collected.size(), 2u);

  // A click asks the describer for the hint with force set and canUse not set.
  popups.collected[0]->OnItemClicked(40);
  EXPECT_EQ(describer.hints, (std::vector<std::string>{"40 forced"}));
}

TEST_F(PendingLootCommandsTest, CollectingIssuesThePendingLootAndShowsIt) {
  // Sets the pending flag, so that the check below can show that a successful answer clears it.
  items.Restore(true);
  auto collect = Make<CollectPendingLootCommand>();
  collect->LootNotifier = &lootEvents;
  collect->RequestController = &requests;
  collect->Execute();
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/profile/items/collect_pending");
  // Item 41 comes with amount 0, so it is left out of the popup, while the 3 of item 40 are added
  // to the holdings.
  fakes::FakeRequests::Answer(requests.sent[0], R"({"loot":{"40":3,"41":0}})");
  EXPECT_EQ(Held(40), Quad(3));
  EXPECT_FALSE(items.HasPendingLoot());
  ASSERT_EQ(popups.collected.size(), 1u);
  EXPECT_TRUE(popups.collected[0]->ShowInfo);
  EXPECT_TRUE(popups.collected[0]->ShowBack);
  // Two elements would need one row; the collecting command shows 4, like ShowHint above.
  EXPECT_EQ(popups.collected[0]->LinesCount, 4);
  EXPECT_EQ(Shown(), (std::vector<std::int32_t>{40}));
}

TEST_F(PendingLootCommandsTest, NothingCollectedClearsTheFlagAndShowsNothing) {
  // A reply with empty loot and one with no loot field at all are handled alike: both count as a
  // successful collection with nothing in it.
  for (const char* reply : {R"({"loot":{}})", R"({"ok":true})"}) {
    items.Restore(true);
    auto collect = Make<CollectPendingLootCommand>();
    collect->LootNotifier = &lootEvents;
    collect->RequestController = &requests;
    collect->Execute();
    fakes::FakeRequests::Answer(requests.sent.back(), reply);
    EXPECT_FALSE(items.HasPendingLoot()) << reply;
  }
  EXPECT_TRUE(popups.collected.empty());
}

// A collection the server turns down, or fails at, is told and issues nothing, the loot staying pending
// to collect again; a lost connection still stops the game.
TEST_F(PendingLootCommandsTest, ARefusedCollectionIsToldAndLeavesTheLootPending) {
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<std::int32_t> told;
  // The handler is built from a closure because the receiver is a local lambda and not a method of
  // a tracked object. It captures told by reference, so told has to live as long as the handler
  // can be called.
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  // Set once, before the loop, so the flag has to survive all three failures to pass the check at
  // the end.
  items.Restore(true);
  // 409 and 500 are answers from the server and are told to the player; 0 means no answer came and
  // goes to the stop path.
  for (const int status : {409, 500, 0}) {
    auto collect = Make<CollectPendingLootCommand>();
    collect->LootNotifier = &lootEvents;
    collect->RequestController = &requests;
    collect->NetworkingNotifier = &networking;
    collect->Execute();
    // Stops the test here if no request was sent, because back() on an empty list is undefined.
    ASSERT_FALSE(requests.sent.empty());
    net::NetworkingException failure = requests.sent.back()->MakeException("refused");
    // The status is changed on a copy of the exception, which is then handed to the request as its
    // failure.
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  // The stop list holds the single status 0, so neither refusal stopped the game.
  EXPECT_EQ(requests.stopped, (std::vector<std::int32_t>{0}));
  EXPECT_TRUE(items.HasPendingLoot()) << "the loot stays pending";
  EXPECT_EQ(Held(40), Quad(0));
  EXPECT_TRUE(popups.collected.empty());
}

}  // namespace
}  // namespace orvik::core
