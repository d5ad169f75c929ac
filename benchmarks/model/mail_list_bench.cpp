/*
 * Times how long a mail list provider takes to work out its letters and threads from a full
 * in-memory mailbox. The mailbox stands in for the mail controller: it hands the provider fixed
 * letters and a thread index, and its other overrides do nothing or return constants. It is filled
 * once, before timing, and the filter is set on the provider before the first pass.
 */
#include <benchmark/benchmark.h>

#include "model/mail/mail_controller.h"
#include "model/mail/mail_list_data_provider.h"

namespace orvik::model {
namespace {

using generic::DateTime;

// A full mailbox: 400 received letters and 100 sent ones in 100 threads, newest first.
class FullBox final : public IMailController {
 public:
  FullBox() {
    for (int i = 0; i < 500; ++i) {
      auto data = std::make_shared<LetterData>();
      data->Id = "L" + std::to_string(i);
      // Letters 100 apart share a thread, so each thread holds five. As 100 is a multiple of 5,
      // the Sent test below gives all five the same answer: 20 threads are wholly sent and 80
      // wholly received.
      data->ThreadId = "T" + std::to_string(i % 100);
      data->Type = i % 3 == 0 ? MailType::ClanMail : (i % 3 == 1 ? MailType::PrivateMail : MailType::System);
      // The test for 7 comes first, so letter 14 is a favourite although it is even.
      data->State =
          i % 7 == 0 ? LetterState::favorite : (i % 2 == 0 ? LetterState::unread : LetterState::read);
      // A higher index is an older letter: letter 0 is stamped 08:20 and letter 499 00:01, so
      // appending in index order keeps both lists newest first.
      data->CreatedAt = DateTime(2026, 4, 1) + generic::TimeSpan::FromMinutes(500 - i);
      auto letter = std::make_shared<LetterInfo>(data, std::map<std::string, std::string, std::less<>>{}, 0);
      letter->Sent = i % 5 == 0;
      (letter->Sent ? sent : inbox).push_back(letter);
      threads[data->ThreadId].insert(data->Id);
    }
  }
  std::vector<Letter> inbox, sent;
  std::map<std::string, std::set<std::string>> threads;
  // Handed this object before the constructor body has added any letters. Being the last member,
  // it is destroyed before the lists and the thread index.
  MailListDataProvider provider{*this};

  const std::vector<Letter>& IncomeLetters() const override { return inbox; }
  // Ignores the predicate and finds nothing; letters are reachable only through the two lists.
  std::vector<Letter> GetMail(const std::function<bool(const LetterInfo&)>&) const override { return {}; }
  bool HasMail() const override { return true; }
  bool HasUnreadMail() const override { return true; }
  const std::vector<Letter>& SentLetters() const override { return sent; }
  DateTime LatestMailRequestTime() const override { return {}; }
  void SetLatestMailRequestTime(DateTime) override {}
  bool HasUnloadedUnreadMail() const override { return false; }
  bool MailRequestedOnce() const override { return true; }
  void SetMailRequestedOnce(bool) override {}
  const std::map<std::string, std::set<std::string>>& LetterThreads() const override { return threads; }
  MailListDataProvider& ViewDataProvider() override { return provider; }
  void RemoveLetter(const std::string&, bool) override {}
  void ReadLetter(const std::string&) override {}
  void SwitchFavourite(const std::string&) override {}
  void UpdateMail(const std::optional<LetterData::List>&, const std::optional<LetterData::List>&) override {}
  void AddSentLetter(const std::shared_ptr<LetterData>&) override {}
  void UpdateLetter(const std::shared_ptr<LetterData>&) override {}
  void Clear() override {}
  bool RemoveLetterReturnRead(const LetterInfo&) override { return false; }
};

// The mail screen's list rebuilt, by filter tab (0: all, 1: clan, 4: new, 6: favourites).
void CalculateLetters(benchmark::State& state) {
  FullBox box;
  box.provider.Filter = static_cast<MailFilterType>(state.range(0));
  // Both outputs outlive the loop, so each pass after the first is given the containers the
  // previous one filled.
  std::vector<std::shared_ptr<LetterInfo>> list;
  std::map<std::string, ThreadInfo> threads;
  for (auto _ : state) {
    box.provider.CalculateLetters(false, list, threads);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(CalculateLetters)->Arg(0)->Arg(1)->Arg(4)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::model
