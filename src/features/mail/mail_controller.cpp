/*
 * Holds the received and sent letters in memory and tells of changes to them through MailNotifier.
 * Server data comes in by UpdateMail, AddSentLetter and UpdateLetter, is parsed by MailFactory and
 * lands in one of two lists sorted newest first. The ids of read and deleted letters are
 * remembered until Clear, so a later fetch can neither turn a letter unread again nor bring a
 * deleted one back. A routine wakes every half second and takes out letters whose time has run
 * out, working from a separate list of ids ordered by expiry. OnInjected sets all of this going
 * and OnDispose stops it.
 */
#include "features/mail/mail_controller.h"

#include <algorithm>

#include "config/constants/global_config.h"
#include "features/mail/info/mail_info_factory.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/events/mail_events.h"
#include "model/events/networking_events.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::mail {

using generic::DateTime;
using model::LetterData;
using model::LetterInfo;
using model::LetterState;
using model::MailEvents;

namespace {

// Orders letters newest first.
struct LetterDateComparer {
  // The comparison is strict, so two letters of the same date are equivalent; std::sort requires
  // this, and >= would break its ordering rule.
  bool operator()(const model::IMailController::Letter& a, const model::IMailController::Letter& b) const {
    return a->CreatedAt > b->CreatedAt;
  }
};

// Letters of one moment keep no particular order.
void SortNewestFirst(std::vector<model::IMailController::Letter>& letters) {
  std::sort(letters.begin(), letters.end(), LetterDateComparer{});
}

// Looks each key of one object up in the other. The sizes are compared first, so looking one way
// is enough: {a, b} against {a} already fails on size. If either side is not an object, plain
// equality decides.
bool SameValues(const generic::Json& was, const generic::Json& now) {
  if (!was.IsObject() || !now.IsObject()) return was == now;
  if (was.AsObject().size() != now.AsObject().size()) return false;
  for (const auto& [key, value] : was.AsObject()) {
    const generic::Json* other = now.Find(key);
    if (other == nullptr || !(*other == value)) return false;
  }
  return true;
}

}  // namespace

MailController::MailController() = default;
MailController::~MailController() = default;

void MailController::OnInjected() {
  _viewDataProvider = std::make_unique<model::MailListDataProvider>(*this);
  // A reply finds the letter it answers among the letters kept here.
  if (MailFactory) MailFactory->SetMailbox(this);
  Please(true);
  localization::Localization::Shared().OnLanguageUpdated.Please(true, this,
                                                                &MailController::OnLanguageUpdated);
  // Being injected a second time would otherwise leave two routines walking the same list.
  if (_expireRoutine) RoutineExecutor->StopRoutine(_expireRoutine);
  _expireRoutine = RoutineExecutor->StartRoutine(ExpireRoutine());
}

void MailController::OnDispose() {
  Please(false);
  localization::Localization::Shared().OnLanguageUpdated.Please(false, this,
                                                                &MailController::OnLanguageUpdated);
  if (_expireRoutine) RoutineExecutor->StopRoutine(_expireRoutine);
  _expireRoutine.reset();
}

// Subscribing and unsubscribing share this one list, so an event added here is also dropped in
// OnDispose.
void MailController::Please(bool subscribe) {
  using model::NetworkingEvents;
  NetworkingNotifier->Please<NetworkingEvents::UnreadMailCountReceived>(
      subscribe, this, &MailController::OnUnreadMailCountReceived);
  NetworkingNotifier->Please<NetworkingEvents::NewMailCountReceived>(subscribe, this,
                                                                     &MailController::OnNewMailCountReceived);
  NetworkingNotifier->Please<NetworkingEvents::ProfileUpdated>(subscribe, this,
                                                               &MailController::OnProfileUpdated);
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this, &MailController::OnGameStopped);
}

std::vector<MailController::Letter> MailController::GetMail(
    const std::function<bool(const LetterInfo&)>& predicate) const {
  std::vector<Letter> found;
  for (const auto& letter : _inboxMail)
    if (predicate(*letter)) found.push_back(letter);
  return found;
}

// Mail that the server has announced but no fetch has brought yet counts too, so this can be true
// while the inbox is empty.
bool MailController::HasUnreadMail() const {
  if (_unloadedUnreadMailCount > 0 || _unloadedNewMailCount > 0) return true;
  return std::ranges::any_of(_inboxMail,
                             [](const Letter& letter) { return letter->State == LetterState::unread; });
}

bool MailController::HasUnloadedUnreadMail() const {
  return _unloadedUnreadMailCount >= 1 || _unloadedNewMailCount > 0;
}

MailController::Letter MailController::FindIn(const std::vector<Letter>& list, const std::string& id) const {
  for (const auto& letter : list)
    if (letter->ID == id) return letter;
  return nullptr;
}

void MailController::UpdateMail(const std::optional<LetterData::List>& inbox,
                                const std::optional<LetterData::List>& sent) {
  // The counts stand for mail not yet fetched; after a fetch HasUnreadMail goes by the letters
  // themselves.
  _unloadedUnreadMailCount = 0;
  _unloadedNewMailCount = 0;
  // The two merges are separate statements so that a change in the inbox does not keep the sent
  // list from being merged. An absent or empty list leaves its mailbox as it is.
  const bool inboxChanged = inbox && !inbox->empty() && ReceiveMail(*inbox, _inboxMail, true);
  const bool sentChanged = sent && !sent->empty() && ReceiveMail(*sent, _sentMail, false);
  _mailRequestedOnce = true;
  if (inboxChanged || sentChanged) {
    MakeExpiringLettersList();
    MailNotifier->Notify<MailEvents::MailListUpdated>();
  } else {
    MailNotifier->Notify<MailEvents::MailListUpdatedWithNoChanges>();
  }
}

// Merges the data into the list by id and returns whether any letter went in. Letters the data
// does not mention stay: a list of A and B given B and C ends as A, the new B and C, sorted by
// date.
bool MailController::ReceiveMail(const LetterData::List& data, std::vector<Letter>& curLettersList,
                                 bool inbox) {
  const DateTime now = DateTimeProvider->OnlineSyncTime();
  std::vector<Letter> newMail;
  for (const auto& letter : data) {
    if (!letter || _deleted.contains(letter->Id)) continue;
    // A letter is out of time at the very moment of its expiry, the same rule as in ExpireLetters.
    // Favourites are let in however old they are.
    if (letter->State != LetterState::favorite && letter->ExpiresAt && now >= *letter->ExpiresAt) continue;
    // The server may not have taken in the reading yet; what was read on this device wins over its
    // unread state.
    if (letter->State == LetterState::unread && _read.contains(letter->Id)) letter->State = LetterState::read;
    // A sent letter that came back unchanged is skipped, which lets UpdateMail report no changes.
    // A received letter is replaced whenever it parses, changed or not.
    if (!inbox) {
      Letter had = FindIn(curLettersList, letter->Id);
      if (had && had->State == letter->State && SameValues(had->Data->Contents, letter->Contents)) continue;
    }
    auto info = MailFactory->ParseServerMail(letter, inbox);
    if (!info) continue;
    TryAddToThread(*info);
    newMail.push_back(std::move(info));
  }
  if (newMail.empty()) return false;
  // The old copies leave before the new ones are appended, or a letter fetched again would stand
  // in the list twice.
  std::erase_if(curLettersList, [&newMail](const Letter& letter) {
    return std::ranges::any_of(newMail, [&letter](const Letter& fresh) { return fresh->ID == letter->ID; });
  });
  curLettersList.insert(curLettersList.end(), newMail.begin(), newMail.end());
  SortNewestFirst(curLettersList);
  return true;
}

void MailController::TryAddToThread(const LetterInfo& letter) {
  if (letter.ThreadId.empty()) return;
  _letterThreads[letter.ThreadId].insert(letter.ID);
}

// Rebuilds the expiry list from both mailboxes, latest expiry first, so that ExpireLetters can
// work from its end. Received favourites are left out because their expiry does not count.
void MailController::MakeExpiringLettersList() {
  std::vector<Letter> expiring;
  for (const auto& letter : _inboxMail)
    if (letter->ExpiresAt && letter->State != LetterState::favorite) expiring.push_back(letter);
  for (const auto& letter : _sentMail)
    if (letter->ExpiresAt) expiring.push_back(letter);
  std::stable_sort(expiring.begin(), expiring.end(),
                   [](const Letter& a, const Letter& b) { return *a->ExpiresAt > *b->ExpiresAt; });
  _expiringLetters.clear();
  for (const auto& letter : expiring) _expiringLetters.push_back(letter->ID);
}

// The loop has no end of its own and runs until the routine is stopped. The wait comes first, so
// no letter expires during the start itself.
generic::Steps MailController::ExpireRoutine() {
  while (true) {
    co_yield generic::Wait::Seconds(0.5f);
    ExpireLetters();
  }
}

// Walks from the back, where the soonest expiry stands, and stops at the first letter still in
// time. With expiries of 12:00, 11:00 and 10:00 in the list at 10:30, the 10:00 letter goes and
// the walk ends at 11:00.
void MailController::ExpireLetters() {
  const DateTime now = DateTimeProvider->OnlineSyncTime();
  for (std::size_t i = _expiringLetters.size(); i-- > 0;) {
    // Copied, because RemoveLetter erases this very entry from the list while the id is still in
    // use.
    const std::string id = _expiringLetters[i];
    Letter letter = FindIn(_inboxMail, id);
    const bool received = letter != nullptr;
    if (!letter) letter = FindIn(_sentMail, id);
    // An id can outlast its letter, as after Clear, which leaves this list alone; such entries are
    // dropped here.
    if (!letter) {
      _expiringLetters.erase(_expiringLetters.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!letter->ExpiresAt || *letter->ExpiresAt > now) break;
    // A letter made a favourite after the list was built never expires; it is passed over, and the
    // next fetch leaves it out of the list.
    if (letter->State == LetterState::favorite) continue;
    // A letter whose favourite switch is still unanswered is passed over and looked at again on
    // the next pass.
    if (letter->FavReqWaiting) continue;
    if (received) {
      RemoveLetter(id, false);
    } else {
      // A sent letter whose time has run out leaves the sent list too.
      std::erase(_sentMail, letter);
      _expiringLetters.erase(_expiringLetters.begin() + static_cast<std::ptrdiff_t>(i));
      MailNotifier->Notify<MailEvents::LetterDeleted>(id);
    }
  }
}

// Removes a received letter; an id not in the inbox does nothing. The events go out after the
// removal, so listeners already find the mailbox without the letter. Expiry passes false and so
// sends no SendLetterDeleted.
void MailController::RemoveLetter(const std::string& id, bool sendToServer) {
  Letter letter = FindIn(_inboxMail, id);
  if (!letter) return;
  if (RemoveLetterReturnRead(*letter)) MailNotifier->Notify<MailEvents::UnreadCountChanged>();
  MailNotifier->Notify<MailEvents::LetterDeleted>(id);
  if (sendToServer) MailNotifier->Notify<MailEvents::SendLetterDeleted>(id);
}

bool MailController::RemoveLetterReturnRead(const LetterInfo& letter) {
  // The id and the thread are copied because erasing the inbox entry may free the letter this
  // reference points to.
  const std::string id = letter.ID;
  const bool unread = !letter.Read();
  const std::string thread = letter.ThreadId;
  std::erase_if(_inboxMail, [&id](const Letter& each) { return each->ID == id; });
  _deleted.insert(id);
  std::erase(_expiringLetters, id);
  if (!thread.empty()) {
    if (auto found = _letterThreads.find(thread); found != _letterThreads.end()) found->second.erase(id);
  }
  if (unread) _read.insert(id);
  return unread;
}

void MailController::ReadLetter(const std::string& id) {
  Letter letter = FindIn(_inboxMail, id);
  if (!letter || letter->Read()) return;
  letter->State = LetterState::read;
  _read.insert(id);
  MailNotifier->Notify<MailEvents::LetterUpdated>(letter);
  MailNotifier->Notify<MailEvents::UnreadCountChanged>();
  MailNotifier->Notify<MailEvents::SendLetterRead>(letter);
}

// Only asks for the switch: the state stays as it is, and the wanted value travels with
// SendLetterFavSwitched. The new state arrives with later server data.
void MailController::SwitchFavourite(const std::string& id) {
  Letter letter = FindIn(_inboxMail, id);
  if (!letter) return;
  const bool favourite = letter->State != LetterState::favorite;
  if (favourite) {
    const auto count = std::ranges::count_if(
        _inboxMail, [](const Letter& each) { return each->State == LetterState::favorite; });
    // With a limit of 10, a letter is accepted while 9 are favourites and refused once there are
    // 10. Taking the mark off skips this check.
    if (count >= GlobalConfig->MaxFavLetters()) {
      auto args = std::make_shared<ui::InfoPopupArgs>();
      args->Title = Localization->Get("POPUP_TITLE_ERROR");
      args->Info = Localization->Format("MAIL_RESTR_FAV", {std::to_string(GlobalConfig->MaxFavLetters())});
      PopupManager->ShowPopup<ui::InfoPopup>(args, {}, true);
      return;
    }
  }
  letter->FavReqWaiting = true;
  MailNotifier->Notify<MailEvents::SendLetterFavSwitched>(letter, favourite);
  MailNotifier->Notify<MailEvents::LetterUpdated>(letter);
}

// Applies server data to a letter already in the inbox. Data for a letter that is deleted, not
// held or not parsable is ignored, and nothing is added.
void MailController::UpdateLetter(const std::shared_ptr<LetterData>& data) {
  if (!data || _deleted.contains(data->Id)) return;
  auto fresh = MailFactory->ParseServerMail(data, true);
  if (!fresh) return;
  Letter letter = FindIn(_inboxMail, data->Id);
  if (!letter) return;
  const bool wasFavourite = letter->State == LetterState::favorite;
  // The held object is changed in place, so whoever shares this pointer sees the new values.
  letter->Update(*fresh);
  // A favourite outlives its expiry; once it is a favourite no more its expiry counts again, and one
  // already past leaves the mailbox as it has left the server's list.
  if (wasFavourite && letter->State != LetterState::favorite && letter->ExpiresAt) MakeExpiringLettersList();
  MailNotifier->Notify<MailEvents::LetterUpdated>(letter);
}

void MailController::AddSentLetter(const std::shared_ptr<LetterData>& data) {
  auto letter = MailFactory->ParseServerMail(data, false);
  if (!letter) return;
  _sentMail.push_back(letter);
  // The append puts the letter at the oldest end, so the order has to be restored.
  SortNewestFirst(_sentMail);
  TryAddToThread(*letter);
  MailNotifier->Notify<MailEvents::MailListUpdated>();
}

void MailController::OnUnreadMailCountReceived(std::int32_t count) {
  if (count == _unloadedUnreadMailCount) return;
  _unloadedUnreadMailCount = count;
  MailNotifier->Notify<MailEvents::UnreadCountChanged>();
}

void MailController::OnNewMailCountReceived(std::int32_t count) {
  if (count == _unloadedNewMailCount) return;
  _unloadedNewMailCount = count;
  MailNotifier->Notify<MailEvents::UnreadCountChanged>();
}

// Brings the player's new nickname and icon into sent clan letters that have the player as
// correspondent. The ids are compared without regard to upper or lower case.
void MailController::OnProfileUpdated() {
  const std::string& self = UserProfile->Id();
  auto same = [](std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
  };
  for (const auto& letter : _sentMail) {
    if (letter->Type != model::MailType::ClanMail || !letter->Correspondent) continue;
    if (!same(letter->Correspondent->ID, self)) continue;
    letter->Correspondent->Name = UserProfile->Nickname();
    letter->Correspondent->Avatar = UserProfile->PlayerIcon();
    // Dropped so that an avatar kept from before the change is not used again.
    letter->CorrespondentAvatar.reset();
  }
}

void MailController::OnGameStopped(model::StopArgs) { Clear(); }

void MailController::OnLanguageUpdated(std::string) {
  ParseAgain(_inboxMail, true);
  ParseAgain(_sentMail, false);
}

// Builds each letter anew from its stored server data, keeping the order. One that no longer
// parses drops out of the list, and the rest become new objects, so pointers taken earlier no
// longer belong to the mailbox.
void MailController::ParseAgain(std::vector<Letter>& list, bool inbox) {
  std::vector<Letter> again;
  again.reserve(list.size());
  for (const auto& letter : list) {
    // ReadLetter changes the state on the letter alone; without this copy a letter read here would
    // come back unread.
    letter->Data->State = letter->State;
    if (auto parsed = MailFactory->ParseServerMail(letter->Data, inbox)) again.push_back(std::move(parsed));
  }
  list = std::move(again);
}

// Forgets the read and deleted ids along with the letters, so they have no effect on mail fetched
// later. No event is raised.
void MailController::Clear() {
  _inboxMail.clear();
  _sentMail.clear();
  _read.clear();
  _deleted.clear();
  _mailRequestedOnce = false;
  _latestMailRequestTime = DateTime::MinValue();
}

}  // namespace orvik::features::mail
