/*
 * Checks chat records, user records and the cloud save writer through what a caller can observe.
 * JSON goes in through FromJson and comes back through getters or ToString, while the writer is
 * judged by the file on disk. The log sink is shared by the whole process, so the test that
 * replaces it resets it at its end. The writer test puts the process id into its directory name to
 * keep parallel runs apart.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "backend_sdk/core/chats.h"
#include "backend_sdk/core/cloud_saves.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/users.h"
#include "platform/storage/atomic_file.h"

namespace ostrel {
namespace {

using orvik::generic::DateTime;
using orvik::generic::ParseJson;

// State 0 means that there is no translation entry, 2 that it is done, and 1 covers the rest,
// including an entry without a state. The text is handed out only in state 2: the partial "sal" of
// the queued row stays hidden.
TEST(ChatRecordsTest, MessagesReadTheirTranslationStateAndRefuseABadId) {
  const char* id = "6f1c2a4e-9b7d-4c3e-8a21-0d5e6f7a8b9c";
  struct Case {
    const char* text;
    int state;
    std::optional<std::string> translation;
  };
  for (const Case& c : {
           Case{"", 0, std::nullopt},
           Case{R"(,"text":{})", 0, std::nullopt},
           Case{R"(,"text":{"trans":{"state":"done","text":"salut"}})", 2, "salut"},
           Case{R"(,"text":{"trans":{"state":"queued","text":"sal"}})", 1, std::nullopt},
           Case{R"(,"text":{"trans":{}})", 1, std::nullopt},
       }) {
    // Each row's text is spliced in before the closing brace, so a row that isn't empty has to
    // begin with its own comma.
    std::string json = std::string(R"({"id":")") + id +
                       R"(","message":"hail","created_at":"2026-03-01T12:00:00.000Z")" + c.text + "}";
    auto message = ChatMessageBase::FromJson(ParseJson(json));
    EXPECT_EQ(message->TranslationState(), c.state) << c.text;
    EXPECT_EQ(message->Translation(), c.translation) << c.text;
    EXPECT_EQ(message->Timestamp(), DateTime(2026, 3, 1, 12, 0)) << c.text;
  }
  Log::SetSink([](LogLevel, const std::string&) {});
  // A record without a date still loads, with the default DateTime; a malformed id or a value that
  // is no object throws instead.
  EXPECT_EQ(ChatMessageBase::FromJson(ParseJson(std::string(R"({"id":")") + id + "\"}"))->Timestamp(),
            DateTime());
  EXPECT_THROW(ChatMessageBase::FromJson(ParseJson(R"({"id":"nope","created_at":""})")), XelException);
  EXPECT_THROW(ChatMessageBase::FromJson(ParseJson("[]")), XelException);
  Log::SetSink({});
}

TEST(ChatRecordsTest, ChatInfoAndUnsentMessagesWriteTheirCompactForms) {
  ChatInfoBase info = ChatInfoBase::FromJson(ParseJson(
      R"({"friendly_id":"tavern","subject":"Inn \"Boar\"","nb_players_online":3,"is_private":true})"));
  EXPECT_EQ(info.Id(), "tavern");
  // Dates missing from the input are written as the default DateTime, the first day of year 1.
  EXPECT_EQ(info.ToString(),
            R"({"friendly_id":"tavern","subject":"Inn \"Boar\"","nb_players_online":3,"is_private":true,)"
            R"("created_at":"0001-01-01T00:00:00.000Z","updated_at":"0001-01-01T00:00:00.000Z"})");
  // An update replaces the other fields rather than merging them: the subject is missing from this
  // JSON, so it is cleared.
  info.Update(ParseJson(R"({"friendly_id":"other"})"));
  EXPECT_EQ(info.Id(), "tavern") << "an update keeps the id";
  EXPECT_EQ(info.Subject(), std::nullopt);

  UnsentChatMessageBase unsent{Guid::Parse("6F1C2A4E-9B7D-4C3E-8A21-0D5E6F7A8B9C"), "a \"quote\""};
  // The id was parsed from capitals and is written in lower case.
  EXPECT_EQ(unsent.ToString(), R"({"id":"6f1c2a4e-9b7d-4c3e-8a21-0d5e6f7a8b9c","message":"a \"quote\""})");
}

// A user record with no avatar of its own.
struct Record final : UserBase {
  using UserBase::UserBase;
  AvatarTexture GetAvatar(const AvatarTexture& placeholder = {}) const override { return placeholder; }
};

// Records are compared by content. A second object with equal fields is ignored and the proxy
// keeps its first record; a new avatar address replaces it and notifies once.
TEST(UserRecordsTest, AProxyKeepsItsIdentityAndTellsOnlyRealChanges) {
  auto first = std::make_shared<Record>("u1", std::nullopt, DateTime(2026, 1, 2, 3, 4));
  EXPECT_EQ(first->ToString(),
            R"({"uid":"u1","avatar_url":null,"avatar_updated_at":"2026-01-02T03:04:00.000Z"})");
  UserProxy proxy(first);
  int updates = 0;
  proxy.OnUpdated([&](IUser& user) {
    // Listeners receive the proxy, not the record inside it, so their reference stays valid when
    // the record is swapped.
    EXPECT_EQ(&user, &proxy);
    ++updates;
  });
  proxy.Update(std::make_shared<Record>("u1", std::nullopt, DateTime(2026, 1, 2, 3, 4)));
  EXPECT_EQ(proxy.Get(), first);
  EXPECT_EQ(updates, 0);
  proxy.Update(std::make_shared<Record>("u1", "https://cdn.example/a.png", DateTime(2026, 1, 2, 3, 4)));
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(proxy.AvatarURL(), std::optional<std::string>("https://cdn.example/a.png"));
}

TEST(CloudSaveWriterTest, TheOldCopyStaysWholeUntilTheNewOneIsClosed) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("gloomdelver-writer-" + std::to_string(::getpid()));
  fs::path file = dir / "saves" / "slot1";
  // The directories don't exist yet; this call creates them along with the file.
  ASSERT_TRUE(orvik::platform::WriteFileAtomically(file, std::string_view("old")).Ok());
  int committed = 0;
  {
    // Destroying a writer that was never closed drops its text: the old file stays and the
    // callback doesn't run.
    CloudSaveWriter abandoned(file, [&] { ++committed; });
    abandoned.Write("half");
  }
  EXPECT_EQ(*orvik::platform::ReadTextFile(file), "old");
  CloudSaveWriter writer(file, [&] { ++committed; });
  writer.Write("new ");
  writer.Write("content");
  EXPECT_EQ(*orvik::platform::ReadTextFile(file), "old");
  EXPECT_EQ(committed, 0);
  ASSERT_TRUE(writer.Close().Ok());
  EXPECT_EQ(*orvik::platform::ReadTextFile(file), "new content");
  EXPECT_EQ(committed, 1);
  // Close commits once. A second call returns an error and leaves the callback count at 1.
  EXPECT_FALSE(writer.Close().Ok());
  EXPECT_EQ(committed, 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ostrel
