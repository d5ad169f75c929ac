// The answers every reader of one state of the store shares: made once for a state however many read
// it at once, made again for a newer state and never taken back to an older one, kept for no key whose
// making failed, and bounded in the keys they keep.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "local_server/server/shared_answers.h"

namespace orvik::local_server {
namespace {

SharedAnswers::Made Number(int value) { return std::make_shared<const int>(value); }
int Read(const SharedAnswers::Made& made) { return *std::static_pointer_cast<const int>(made); }

TEST(SharedAnswersTest, ReadersOfOneStateShareOneMakingAndANewerStateIsMadeAgain) {
  SharedAnswers answers;
  std::atomic<int> makings{0};
  std::vector<std::thread> readers;
  std::atomic<int> wrong{0};
  for (int i = 0; i < 16; ++i)
    readers.emplace_back([&] {
      const auto made = answers.Get("table", 3, [&] {
        ++makings;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Number(30);
      });
      if (Read(made) != 30) ++wrong;
    });
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(makings.load(), 1);
  EXPECT_EQ(wrong.load(), 0);

  // A reader whose view is older is given the newer answer; one whose view is newer makes its own.
  EXPECT_EQ(Read(answers.Get("table", 2, [] { return Number(20); })), 30);
  EXPECT_EQ(Read(answers.Get("table", 4, [] { return Number(40); })), 40);
  EXPECT_EQ(Read(answers.Get("table", 4, [] { return Number(41); })), 40);
  EXPECT_EQ(Read(answers.Get("other", 4, [] { return Number(7); })), 7);
}

TEST(SharedAnswersTest, AFailedMakingKeepsNothingAndTheKeysKeptAreBounded) {
  SharedAnswers answers;
  EXPECT_THROW(answers.Get("table", 1, []() -> SharedAnswers::Made { throw std::runtime_error("refused"); }),
               std::runtime_error);
  EXPECT_EQ(Read(answers.Get("table", 1, [] { return Number(1); })), 1);

  for (std::size_t i = 0; i < SharedAnswers::kMostKept; ++i)
    answers.Get("key" + std::to_string(i), 1, [] { return Number(2); });
  // "table" was read longest ago and made way; the newest keys stand.
  EXPECT_EQ(Read(answers.Get("table", 1, [] { return Number(3); })), 3);
  EXPECT_EQ(
      Read(answers.Get("key" + std::to_string(SharedAnswers::kMostKept - 1), 1, [] { return Number(4); })),
      2);
}

}  // namespace
}  // namespace orvik::local_server
