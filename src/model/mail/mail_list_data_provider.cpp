/*
 * Turns the mailbox into the rows a mail screen shows, worked out anew on each call. A viewed
 * thread wins over the filter tab; otherwise the tab narrows the letters, they are sorted by
 * creation time, and outside the Sent and Favourite tabs the letters of one thread fold into a
 * single row. Thread summaries come last, since they need to know which threads are shown.
 */
#include "model/mail/mail_list_data_provider.h"

#include <algorithm>
#include <unordered_map>

#include "model/mail/mail_controller.h"

namespace orvik::model {

namespace {

using Letter = std::shared_ptr<LetterInfo>;

// Stable, so letters created at the same moment keep their order; in a thread view the received
// ones then stay ahead of the sent ones.
void NewestFirst(std::vector<Letter>& letters) {
  std::stable_sort(letters.begin(), letters.end(),
                   [](const Letter& a, const Letter& b) { return a->CreatedAt > b->CreatedAt; });
}

// Each thread's letters among `received`, then among all sent letters, as the summaries count them.
void Summarise(std::map<std::string, ThreadInfo>& threads, const std::vector<Letter>& received,
               const std::vector<Letter>& sent) {
  if (threads.empty()) return;
  // The keys are views of the ids in `threads`, so that map must not gain or lose entries while
  // `members` is in use.
  std::unordered_map<std::string_view, std::vector<const LetterInfo*>> members;
  members.reserve(threads.size());
  // An entry for each shown thread up front lets `add` pass over letters of other threads.
  for (const auto& [id, thread] : threads) members[id];
  auto add = [&members](const std::vector<Letter>& letters) {
    for (const auto& letter : letters) {
      if (letter->ThreadId.empty()) continue;
      if (auto found = members.find(letter->ThreadId); found != members.end())
        found->second.push_back(letter.get());
    }
  };
  add(received);
  add(sent);
  for (auto& [id, thread] : threads) thread.Recalculate(&members[id]);
}

}  // namespace

bool MailListDataProvider::IsClanMail(MailType type) {
  return type == MailType::ClanMail || type == MailType::ClanChanges || type == MailType::ClanMine ||
         type == MailType::DarkCastle || type == MailType::Realm;
}

bool MailListDataProvider::IsPrivateMail(MailType type) {
  return type == MailType::PrivateMail || type == MailType::NpcPrivateMail;
}

void MailListDataProvider::CalculateLetters(bool includeViewingLetter, std::vector<Letter>& list,
                                            std::map<std::string, ThreadInfo>& threads) const {
  threads.clear();
  list.clear();
  const auto& inbox = _mailController.IncomeLetters();
  const auto& sent = _mailController.SentLetters();

  if (ViewingThread) {
    const auto& index = _mailController.LetterThreads();
    auto thread = index.find(*ViewingThread);
    // An unknown thread leaves both outputs empty, as cleared above.
    if (thread == index.end()) return;
    for (const auto& letter : inbox)
      if (thread->second.contains(letter->ID)) list.push_back(letter);
    for (const auto& letter : sent)
      if (thread->second.contains(letter->ID)) list.push_back(letter);
    NewestFirst(list);
    return;
  }

  std::vector<Letter> narrowed;
  narrowed.reserve(inbox.size());
  auto keep = [&](auto predicate) {
    for (const auto& letter : inbox)
      if (predicate(*letter)) narrowed.push_back(letter);
  };
  switch (Filter) {
    case MailFilterType::Clan:
      keep([](const LetterInfo& letter) { return IsClanMail(letter.Type); });
      break;
    case MailFilterType::Ingame:
      keep([](const LetterInfo& letter) { return !IsClanMail(letter.Type) && !IsPrivateMail(letter.Type); });
      break;
    case MailFilterType::Private:
      keep([](const LetterInfo& letter) { return IsPrivateMail(letter.Type); });
      break;
    case MailFilterType::New:
      keep([&](const LetterInfo& letter) {
        // The letter being viewed can stay under New after it has been read, so that opening it
        // does not drop it from the list.
        return !letter.Read() || (includeViewingLetter && ViewingLetter && letter.ID == *ViewingLetter);
      });
      break;
    case MailFilterType::Sent:
      // Sent letters are not folded by thread and get no summaries.
      list = sent;
      NewestFirst(list);
      return;
    case MailFilterType::Favourite:
      keep([](const LetterInfo& letter) { return letter.State == LetterState::favorite; });
      // Favourites are not folded either: three favourites of one thread give three rows but one
      // summary.
      NewestFirst(narrowed);
      list = narrowed;
      for (const auto& letter : list)
        if (!letter->ThreadId.empty() && !threads.contains(letter->ThreadId))
          threads[letter->ThreadId].Id = letter->ThreadId;
      // A favourite's thread is summed up over all its received letters, not the favourites alone.
      Summarise(threads, inbox, sent);
      return;
    default:
      narrowed = inbox;
      break;
  }

  // Sorting must come before the folding, which keeps the first letter it meets of each thread: of
  // two letters from 10:00 and 12:00, the one from 12:00 becomes the row.
  NewestFirst(narrowed);
  for (const auto& letter : narrowed) {
    if (letter->ThreadId.empty()) {
      list.push_back(letter);
    } else if (!threads.contains(letter->ThreadId)) {
      threads[letter->ThreadId].Id = letter->ThreadId;
      list.push_back(letter);
    }
  }
  // Only received letters that passed the filter count here: under New, a thread with five
  // received letters, two of them unread, is summed up over those two and its sent ones.
  Summarise(threads, narrowed, sent);
}

}  // namespace orvik::model
