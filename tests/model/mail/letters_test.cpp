// The server letter's parse, the thread summary, and the lists that the mail screens show.
#include "model/mail/letters.h"

#include <gtest/gtest.h>

#include "fixed_mailbox.h"
#include "model/mail/mail_controller.h"
#include "model/mail/mail_list_data_provider.h"

namespace orvik::model {
namespace {

using generic::DateTime;
using generic::Json;

// Builds a letter record that parses unless the arguments spoil it. The body is JSON text inside a
// JSON string, so it is written through WriteJson to escape its quotes. Items are null but
// present, since a record without them is refused; extra takes raw members to append.
Json Record(std::string_view type, std::string_view body, std::string_view extra = "") {
  std::string text = R"({"id":"L1","state":1,"type":")" + std::string(type) + R"(","body":)" +
                     generic::WriteJson(Json(std::string(body))) +
                     R"(,"items":null,"created_at":"2026-04-01T10:00:00.000Z")";
  if (!extra.empty()) text += "," + std::string(extra);
  return generic::ParseJson(text + "}");
}

TEST(LetterParse, TypesSubtypesItemsAndDatesFollowTheServerForm) {
  // The type is matched regardless of case, and the subtype name "victory" becomes 1.
  auto pvp = LetterData::ParseLetter(Record("Pvp_Random", R"({"Subtype":"victory"})"), "me", false);
  ASSERT_TRUE(pvp);
  EXPECT_EQ(pvp->Type, MailType::PVPMail);
  EXPECT_EQ(pvp->Subtype, 1);
  // The body's keys are found in either case.
  EXPECT_TRUE(pvp->Contents.Contains("Subtype"));
  EXPECT_TRUE(pvp->Contents.Contains("subtype"));
  EXPECT_EQ(pvp->CreatedAt, DateTime(2026, 4, 1, 10, 0));

  // A numeric subtype is taken as it is, while an unknown name falls back to 0 without losing the
  // letter.
  EXPECT_EQ(LetterData::ParseLetter(Record("pvp_random", R"({"subtype":3})"), "me", false)->Subtype, 3);
  EXPECT_EQ(LetterData::ParseLetter(Record("pvp_random", R"({"subtype":"nonsense"})"), "me", false)->Subtype,
            0);

  auto expiring = LetterData::ParseLetter(
      Record("system", "{}", R"("expires_at":"2026-04-02T12:00:00Z","thread_id":"T")"), "me", false);
  ASSERT_TRUE(expiring && expiring->ExpiresAt);
  // Expiry is set one minute ahead of the server's time: 12:00 becomes 11:59.
  EXPECT_EQ(*expiring->ExpiresAt, DateTime(2026, 4, 2, 11, 59));
  EXPECT_EQ(expiring->ThreadId, "T");
  // A date that can't be read leaves the letter without an expiry instead of refusing it.
  EXPECT_FALSE(
      LetterData::ParseLetter(Record("system", "{}", R"("expires_at":"soon")"), "me", false)->ExpiresAt);

  auto loot = LetterData::ParseLetter(
      generic::ParseJson(R"({"id":"L","state":1,"type":"system","body":"{}","items":{"50":5,"x":1,"51":0}})"),
      "me", false);
  ASSERT_TRUE(loot);
  ASSERT_EQ(loot->Loot.size(), 2u);  // a zero amount is kept, a key that is no id is not
  EXPECT_EQ(loot->Loot[0].Id(), 50);
}

TEST(LetterParse, MalformedRecordsDropOnlyThemselves) {
  // One thing is wrong in each record, so a refusal points to that rule alone.
  const char* dropped[] = {
      R"({"state":1,"type":"system","body":"{}","items":null})",             // no id
      R"({"id":"L","state":0,"type":"system","body":"{}","items":null})",    // no state
      R"({"id":"L","state":1,"type":"gossip","body":"{}","items":null})",    // an unknown type
      R"({"id":"L","state":1,"type":"system","body":"[1]","items":null})",   // a body that is no object
      R"({"id":"L","state":1,"type":"system","body":"{","items":null})",     // a body that does not parse
      R"({"id":"L","state":1,"type":"system","body":"{}"})",                 // no items
      R"({"id":"L","state":1,"type":"system","body":"{}","items":[50,1]})",  // items that are no object
  };
  Json list = Json::MakeArray();
  for (const char* text : dropped) {
    EXPECT_FALSE(LetterData::ParseLetter(generic::ParseJson(text), "me", false)) << text;
    list.Push(generic::ParseJson(text));
  }
  list.Push(Record("system", "{}"));
  // A bare number among the letters must be skipped too; of the nine elements only the well-formed
  // one is left.
  list.Push(7);
  auto parsed = LetterData::ParseList(&list, "me", false);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->size(), 1u);

  // A clan letter the player sent is read whatever its state and type say.
  auto clanSent = LetterData::ParseLetter(
      generic::ParseJson(
          R"({"id":"C","state":0,"type":"nothing","body":"{}","items":null,"user":{"id":"me"}})"),
      "me", true);
  ASSERT_TRUE(clanSent);
  EXPECT_EQ(clanSent->Type, MailType::ClanMail);
  // State 0 would refuse an ordinary letter; here it becomes read, as the unknown type becomes
  // clan mail.
  EXPECT_EQ(clanSent->State, LetterState::read);
  ASSERT_TRUE(clanSent->Correspondent);
  EXPECT_EQ(clanSent->Correspondent->ID, "me");
}

TEST(LetterParse, TheCorrespondentIsTheOtherParty) {
  // The player is the sender here, so the other party is taken from the user member.
  auto mine = LetterData::ParseLetter(
      Record("private_mail", "{}", R"("sender":{"id":"me"},"user":{"id":"you","name":"You"})"), "me", false);
  ASSERT_TRUE(mine->Correspondent);
  EXPECT_EQ(mine->Correspondent->Name, "You");
  // With the player on both ends there is nobody else to name.
  EXPECT_FALSE(LetterData::ParseLetter(
                   Record("private_mail", "{}", R"("sender":{"id":"me"},"user":{"id":"me"})"), "me", false)
                   ->Correspondent);
  auto theirs = LetterData::ParseLetter(
      Record("private_mail", "{}",
             R"("sender":{"id":"you","role":1,"clan_member":{"role":1,"id":"c","name":"Cl"}})"),
      "me", false);
  // The two roles are separate: the sender's own role 1 marks an NPC, while role 1 inside
  // clan_member is the clan leader.
  EXPECT_EQ(theirs->Correspondent->PlayerType, PlayerFlag::Npc);
  EXPECT_EQ(theirs->Correspondent->Rank, ClanRank::Leader);
}

// Makes a letter without going through the parser. The minute sets its age within one hour, and an
// empty thread leaves it outside the thread index.
std::shared_ptr<LetterInfo> Info(std::string id, MailType type, LetterState state, std::string thread,
                                 int minute, bool sent = false) {
  auto data = std::make_shared<LetterData>();
  data->Id = std::move(id);
  data->Type = type;
  data->State = state;
  data->ThreadId = std::move(thread);
  data->CreatedAt = DateTime(2026, 4, 1, 10, minute);
  auto letter = std::make_shared<LetterInfo>(data, std::map<std::string, std::string, std::less<>>{}, 0);
  letter->Sent = sent;
  return letter;
}

TEST(ThreadSummary, CountsLettersAndWhatCanBeDeleted) {
  auto favourite = Info("a", MailType::PrivateMail, LetterState::favorite, "T", 1);
  auto sent = Info("b", MailType::PrivateMail, LetterState::read, "T", 2, true);
  auto unread = Info("c", MailType::PrivateMail, LetterState::unread, "T", 3);
  ThreadInfo one;
  std::vector<const LetterInfo*> alone{favourite.get()};
  one.Recalculate(&alone);
  // One letter is not shown as a thread, and its being a favourite blocks deleting the whole.
  EXPECT_FALSE(one.ShowAsThread);
  EXPECT_TRUE(one.HasFavorites);
  EXPECT_FALSE(one.CanDeleteWholeThread());
  std::vector<const LetterInfo*> pair{unread.get(), sent.get()};
  // The same summary is used again, so the favourite found in the first pass must not linger.
  one.Recalculate(&pair);
  EXPECT_TRUE(one.ShowAsThread);
  // A sent letter can't be deleted by itself, yet it does not stop the whole thread from being
  // deleted.
  EXPECT_TRUE(one.CanDeleteWholeThread());
  EXPECT_FALSE(unread->Read());
  EXPECT_FALSE(sent->CanDelete());
  EXPECT_FALSE(favourite->CanDelete());
}

using Box = testing::FixedMailbox;

std::vector<std::string> Ids(const std::vector<std::shared_ptr<LetterInfo>>& list) {
  std::vector<std::string> ids;
  for (const auto& letter : list) ids.push_back(letter->ID);
  return ids;
}

TEST(MailList, EachThreadShowsOnceByItsNewestLetterThatTheFilterKeeps) {
  Box box;
  // Newest first, as the mailbox keeps them.
  box.inbox = {Info("p3", MailType::PrivateMail, LetterState::unread, "T", 30),
               Info("sys", MailType::System, LetterState::read, "", 25),
               Info("c2", MailType::ClanMail, LetterState::read, "T", 20),
               Info("f1", MailType::PrivateMail, LetterState::favorite, "U", 15),
               Info("f2", MailType::PrivateMail, LetterState::favorite, "U", 14),
               Info("d", MailType::DarkCastle, LetterState::unread, "", 10)};
  box.sent = {Info("s1", MailType::PrivateMail, LetterState::read, "T", 22, true)};
  // The index has to be built after both lists are filled, or the provider would see no threads.
  box.Index();
  std::vector<std::shared_ptr<LetterInfo>> list;
  std::map<std::string, ThreadInfo> threads;

  // The filter is applied before a thread is reduced to one letter: with no filter T shows p3, but
  // under Clan p3 is dropped and c2 stands for T. The Favourite filter is the exception that lists
  // f1 and f2 although they share U. The DarkCastle letter d counts as clan mail.
  struct Case {
    MailFilterType filter;
    std::vector<std::string> ids;
  } cases[] = {
      {MailFilterType::None, {"p3", "sys", "f1", "d"}},
      {MailFilterType::Clan, {"c2", "d"}},
      {MailFilterType::Ingame, {"sys"}},
      {MailFilterType::Private, {"p3", "f1"}},
      {MailFilterType::New, {"p3", "d"}},
      {MailFilterType::Sent, {"s1"}},
      {MailFilterType::Favourite, {"f1", "f2"}},
  };
  for (const auto& c : cases) {
    box.provider.Filter = c.filter;
    // The list and map are reused between calls, so each call must replace their contents, not add
    // to them.
    box.provider.CalculateLetters(false, list, threads);
    EXPECT_EQ(Ids(list), c.ids) << generic::EnumName(c.filter);
  }

  box.provider.Filter = MailFilterType::Clan;
  box.provider.CalculateLetters(false, list, threads);
  // The clan letter and the sent letter make the thread, without the private letter.
  EXPECT_TRUE(threads.at("T").ShowAsThread);
  box.provider.Filter = MailFilterType::None;
  box.provider.CalculateLetters(false, list, threads);
  EXPECT_TRUE(threads.at("U").HasFavorites);
  EXPECT_FALSE(threads.at("U").CanDeleteWholeThread());

  box.provider.Filter = MailFilterType::New;
  box.provider.ViewingLetter = "sys";
  box.provider.CalculateLetters(true, list, threads);
  // The letter sys is already read and would fail the New filter; being the one in view keeps it
  // listed, in its place by date.
  EXPECT_EQ(Ids(list), (std::vector<std::string>{"p3", "sys", "d"}));

  // Viewing a thread sets the filter aside: New is still chosen, yet the read letters s1 and c2
  // appear. Inbox and sent letters are merged newest first, by minutes 30, 22 and 20.
  box.provider.ViewingThread = "T";
  box.provider.CalculateLetters(false, list, threads);
  EXPECT_EQ(Ids(list), (std::vector<std::string>{"p3", "s1", "c2"}));
  // Inside one thread there are no summaries to show.
  EXPECT_TRUE(threads.empty());
  // A thread that isn't in the index gives an empty list and no error.
  box.provider.ViewingThread = "nowhere";
  box.provider.CalculateLetters(false, list, threads);
  EXPECT_TRUE(list.empty());

  // Realm letters count as clan mail, as DarkCastle ones do, but private mail from an NPC does
  // not.
  EXPECT_TRUE(MailListDataProvider::IsClanMail(MailType::Realm));
  EXPECT_FALSE(MailListDataProvider::IsClanMail(MailType::NpcPrivateMail));
}

}  // namespace
}  // namespace orvik::model
