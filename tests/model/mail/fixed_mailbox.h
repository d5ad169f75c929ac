// A mailbox of letters that a test puts in by hand, for the screens and badges that read the mail.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/mail/mail_controller.h"
#include "model/mail/mail_list_data_provider.h"

namespace orvik::model::testing {

// Stands in for the mail controller in tests. Readers get what the test put into the public
// fields, while the calls that would change mail do nothing, so a screen under test can't alter
// the letters by itself.
class FixedMailbox : public IMailController {
 public:
  // Letters keep the order they are put in; the list tests fill the inbox newest first.
  std::vector<Letter> inbox, sent;
  // Filled by Index(), so it is out of date after a change to the letters until that is called
  // again.
  std::map<std::string, std::set<std::string>> threads;
  // Set by the test and not worked out from the states of the letters.
  bool unreadMail = false;
  // Declared after the letters and threads, so that they already exist when it is built from this
  // mailbox.
  MailListDataProvider provider{*this};

  // The thread index of the letters put in.
  void Index() {
    // Clearing first keeps threads of removed letters from surviving a second call.
    threads.clear();
    for (const auto* list : {&inbox, &sent})
      for (const auto& letter : *list)
        if (!letter->ThreadId.empty()) threads[letter->ThreadId].insert(letter->ID);
  }

  const std::vector<Letter>& IncomeLetters() const override { return inbox; }
  // Searches the inbox alone, leaving out sent letters, and keeps its order; no match gives an
  // empty list.
  std::vector<Letter> GetMail(const std::function<bool(const LetterInfo&)>& predicate) const override {
    std::vector<Letter> found;
    for (const auto& letter : inbox)
      if (predicate(*letter)) found.push_back(letter);
    return found;
  }
  bool HasMail() const override { return !inbox.empty(); }
  bool HasUnreadMail() const override { return unreadMail; }
  const std::vector<Letter>& SentLetters() const override { return sent; }
  generic::DateTime LatestMailRequestTime() const override { return {}; }
  void SetLatestMailRequestTime(generic::DateTime) override {}
  bool HasUnloadedUnreadMail() const override { return false; }
  // Reports the mail as already requested, so callers may treat the inbox as loaded.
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

}  // namespace orvik::model::testing
