/*
 * Covers small system services: opening web addresses, the command line, device facts and the
 * worker pool. Most cases feed in fixed text and compare results, but the opener test starts a
 * real script and waits for the file it leaves, and the pool tests use real threads. The opener
 * program, the command line and the pool's replay switch are process-wide, so the tests that
 * change them set them back or to a usual value at the end.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/storage/atomic_file.h"
#include "platform/support/temp_folder.h"
#include "platform/system/command_line.h"
#include "platform/system/device_info.h"
#include "platform/system/url_opener.h"
#include "platform/system/worker_pool.h"

namespace orvik::platform {
namespace {

TEST(UrlOpener, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
  for (const char* url :
       {"https://example.com", "HTTP://example.com/path?q=1#top", "https://user@host:8080/x"}) {
    EXPECT_TRUE(IsOpenableUrl(url)) << url;
  }
  // Beyond foreign schemes, the list holds addresses without a host, with a space or newline
  // inside, and one with a leading dash, which a program could read as an option.
  for (const char* url :
       {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "https://", "https:///path",
        "http://exa mple.com", "https://host/\nsecond", "-https://x", "ftp://x", "http:example.com", ""}) {
    EXPECT_FALSE(IsOpenableUrl(url)) << url;
    // OpenUrl has to refuse by itself, since callers may not have asked IsOpenableUrl first.
    EXPECT_FALSE(OpenUrl(url)) << url;
  }
}

TEST(UrlOpener, TheAddressReachesTheOpenerAsOneArgumentAndNoShellRuns) {
  testing::TempFolder folder;
  auto script = folder / "opener.sh";
  auto record = folder / "arguments.txt";
  // The script prints one argument per line to a ".part" file and then renames it, so the record
  // appears only when complete. Mode 0700 lets it be executed.
  ASSERT_TRUE(WriteFileAtomically(script,
                                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " +
                                      record.string() + ".part\nmv " + record.string() + ".part " +
                                      record.string() + "\n",
                                  0700));
  SetUrlOpenerProgram(script.string());
  auto marker = folder / "pwned";
  // A shell would run the touch commands in this address and create the marker file. ${IFS} takes
  // the place of a space, which the address check refuses.
  std::string url =
      "https://example.com/?a=1&b=$(touch${IFS}" + marker.string() + ")';touch'" + marker.string();
  ASSERT_TRUE(OpenUrl(url));
  // The script runs in its own process, so the test polls for its record, for at most 500 × 10 ms,
  // about five seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  auto text = ReadTextFile(record);
  ASSERT_TRUE(text) << text.ErrorText();
  // One line equal to the whole address proves that it arrived unsplit and unexpanded.
  EXPECT_EQ(*text, url + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));

  // A program that cannot be started must show up as a false result from OpenUrl.
  SetUrlOpenerProgram((folder / "no-such-program").string());
  EXPECT_FALSE(OpenUrl("https://example.com"));
  SetUrlOpenerProgram("xdg-open");
}

TEST(CommandLine, ReadsTheProcessArgumentsAndCanBeSet) {
  auto fromSystem = CommandLine::Arguments();
  ASSERT_FALSE(fromSystem.empty());
  EXPECT_NE(fromSystem.front().find("platform"), std::string::npos);
  CommandLine::Set({"game", "-level=5", "--sound-debug", "two words"});
  EXPECT_EQ(CommandLine::Arguments().size(), 4u);
  // Only the argument containing a space gains quotes in the joined text.
  EXPECT_EQ(CommandLine::Text(), "game -level=5 --sound-debug \"two words\"");
  CommandLine::Set(fromSystem);
}

TEST(Device, ParsesSystemTexts) {
  EXPECT_EQ(Device::ParseLocale("en_US.UTF-8").language, "en-US");
  EXPECT_EQ(Device::ParseLocale("pt_BR@euro").country, "BR");
  EXPECT_EQ(Device::ParseLocale("C.UTF-8").language, "");
  EXPECT_EQ(Device::ParseLocale("de").language, "de");
  // 16318440 kB / 1024 is about 15935.98, and the fraction is dropped, giving 15935.
  EXPECT_EQ(Device::ParseMemoryMb("MemTotal:       16318440 kB\nMemFree: 1 kB\n"), 15935);
  EXPECT_EQ(Device::ParseMemoryMb("nothing"), 0);
  EXPECT_EQ(Device::ParseProcessor("processor\t: 0\nmodel name\t: AMD EPYC 7B13\n"), "AMD EPYC 7B13");
  // The longer PRETTY_NAME is chosen over NAME, with its quotes removed.
  EXPECT_EQ(Device::ParseOsRelease("NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
            "Debian GNU/Linux 12 (bookworm)");
}

TEST(Device, FactsAreGatheredAndTheScreenIsKept) {
  DeviceFacts facts = Device::Gather();
  EXPECT_FALSE(facts.model.empty());
  EXPECT_FALSE(facts.operatingSystem.empty());
  EXPECT_GT(facts.processorCount, 0);
  EXPECT_GT(facts.systemMemoryMb, 0);
  EXPECT_EQ(facts.uniqueIdentifier.size(), 32u);
  // Gathering again must give the same identifier, so it cannot be drawn at random on each call.
  EXPECT_EQ(Device::Gather().uniqueIdentifier, facts.uniqueIdentifier);
  Device::SetScreen({.width = 1280, .height = 720, .dpi = 96, .refreshRate = 60});
  EXPECT_EQ(Device::Facts().screen.width, 1280);
}

}  // namespace
}  // namespace orvik::platform

namespace orvik::platform {
namespace {

TEST(WorkerPool, RunsEveryJobBeforeItIsDestroyed) {
  std::atomic<int> done{0};
  {
    // The pool's destructor runs at the end of this scope and must finish all 200 jobs; the
    // counter is declared outside so that it outlives them.
    WorkerPool pool(3);
    for (int i = 0; i < 200; ++i) pool.Post([&] { done.fetch_add(1); });
  }
  EXPECT_EQ(done.load(), 200);
}

TEST(WorkerPool, JobsRunWhereTheyArePostedWhileAReplayAsksForIt) {
  WorkerPool pool(2);
  // The switch is static and affects a pool that already exists.
  WorkerPool::RunJobsWhereTheyArePosted(true);
  // Plain variables are enough here because the job runs on this same thread, inside Post.
  std::thread::id ranOn;
  bool done = false;
  pool.Post([&] {
    ranOn = std::this_thread::get_id();
    done = true;
  });
  WorkerPool::RunJobsWhereTheyArePosted(false);
  EXPECT_TRUE(done) << "the job ran before Post returned";
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  // This flag is atomic because a pool thread sets it while the test thread polls it.
  std::atomic<bool> later{false};
  pool.Post([&] { later = true; });
  for (int wait = 0; wait < 500 && !later; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(later) << "the pool's own threads run jobs again";
}

}  // namespace
}  // namespace orvik::platform
