/*
 * Carries out the chat calls as step routines that send an HTTP request for the main account, read
 * the reply and finish the caller's task. ChatsManager hands out one Chat per id asked for and
 * lets callers who ask during a running request share its answer. A sent message is first saved
 * through ChatUnsent; its file goes when the backend accepts it or when a fetched page shows it
 * arrived. Routines hold a shared_ptr to their Chat, so it outlives the work in progress.
 */
#include "backend_sdk/standalone/chats.h"

#include <algorithm>
#include <stdexcept>

#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/standalone/account.h"
#include "backend_sdk/standalone/config.h"
#include "backend_sdk/standalone/http_request_helper.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "generic/routines/instructions.h"

namespace ostrel {

using orvik::generic::Json;
using orvik::generic::NextFrame;
using orvik::generic::Steps;

namespace {

// How many times a message is sent under a new id after the backend reports an id collision.
constexpr int kCollisionRetries = 5;

// The sizes are compared first because std::equal reads as many characters of `b` as `a` has. The
// casts matter too: std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// One reply of the messages endpoint. `partial` tells PagesFlow that the backend holds more
// messages than this page carries.
struct Page {
  bool success = false;
  std::string error;
  ChatMessages messages;
  bool partial = false;
};

Page ReadPage(const HttpResponse& response) {
  Page page;
  HttpArrayResponse json(response);
  if (!json.success) {
    page.error = json.error;
    return page;
  }
  for (const Json& element : json.array.AsArray()) {
    try {
      // An element that can't be parsed is logged and left out, so one bad message doesn't cost
      // the caller the whole page.
      page.messages.push_back(ChatMessageBase::FromJson(element));
    } catch (const std::exception& e) {
      Log::Warning(std::string(e.what()) + " : " + orvik::generic::WriteJson(element));
    }
  }
  page.partial = response.HasHeader("X-PARTIAL-CONTENT");
  page.success = true;
  return page;
}

std::shared_ptr<Account> MainAccount() { return SdkStub::GetMainAccount(); }

// Fetches a chat's information and builds the Chat from it. Success and failure both update the
// manager before finishing the task, so a completion callback that asks for the same id again gets
// the stored chat or starts a fresh request, not the one just ending.
Steps ChatFlow(ChatsManager* manager, std::string id, std::shared_ptr<AsyncTask<ChatPtr>> task) {
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequest(
      HttpRequestHelper::HttpGet(Config::ChatsUrl() + "/" + UrlEscape(id)), MainAccount(),
      [reply](const HttpResponse& r) { *reply = r; });
  HttpDictionaryResponse json(*reply);
  if (json.success) {
    ChatInfoBase info = ChatInfoBase::FromJson(json.dictionary);
    // The id names the chat's folder on disk, so it must be one plain name.
    if (!IsPlainFileName(info.Id())) {
      json.success = false;
      // This error leaves the block and takes the same path below as a failed reply.
      json.error = "The chat id '" + info.Id() + "' is not a plain name";
    } else {
      auto chat = std::make_shared<Chat>(std::move(info));
      manager->Remember(id, chat);
      task->FinishSuccessfully(chat);
      co_return;
    }
  }
  // A failure is not kept: the next request for this chat asks the backend again.
  manager->Forget(id);
  task->FinishUnsuccessfully(json.error);
}

Steps InfoFlow(std::shared_ptr<Chat> chat, std::shared_ptr<AsyncTask<std::shared_ptr<IChatInfo>>> task) {
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequest(HttpRequestHelper::HttpGet(chat->Url()), MainAccount(),
                                          [reply](const HttpResponse& r) { *reply = r; });
  HttpDictionaryResponse json(*reply);
  if (!json.success) {
    task->FinishUnsuccessfully(json.error);
    co_return;
  }
  // The existing object is updated in place, so references obtained earlier through Info() show
  // the new values as well.
  chat->MutableInfo()->Update(json.dictionary);
  task->FinishSuccessfully(chat->MutableInfo());
}

// Gathers up to `limit` messages, page by page. Going forward moves `since` to the last message
// received, going backward moves `before`, and the other bound stays as given. If a later page
// fails, the task fails and the pages already collected are dropped.
Steps PagesFlow(std::shared_ptr<Chat> chat, bool forward, int limit, std::optional<std::string> locale,
                std::optional<Guid> since, std::optional<Guid> before,
                std::shared_ptr<AsyncTask<ChatMessages>> task) {
  ChatMessages collected;
  int remaining = limit;
  while (true) {
    QueryParameters query;
    if (forward) query.emplace_back("forward", "true");
    if (since) query.emplace_back("since", since->ToString());
    if (before) query.emplace_back("before", before->ToString());
    if (locale) query.emplace_back("locale", *locale);
    query.emplace_back("limit", std::to_string(remaining));
    auto reply = std::make_shared<HttpResponse>();
    co_yield HttpRequestHelper::SendRequest(HttpRequestHelper::HttpGet(chat->Url() + "/messages", query),
                                            MainAccount(), [reply](const HttpResponse& r) { *reply = r; });
    Page page = ReadPage(*reply);
    if (!page.success) {
      task->FinishUnsuccessfully(page.error);
      co_return;
    }
    if (!page.messages.empty()) {
      collected.insert(collected.end(), page.messages.begin(), page.messages.end());
      // Just the rest is asked for next: with a limit of 50, a partial page of 20 leaves 30 for
      // the following request.
      remaining -= static_cast<int>(page.messages.size());
      (forward ? since : before) = page.messages.back()->Id();
    }
    // The test for an empty page prevents an endless loop: with no last message the bound can't
    // advance, and the same request would be repeated. This also covers a partial page whose
    // elements all failed to parse.
    if (!page.partial || remaining < 1 || page.messages.empty()) break;
  }
  // Backward pages are joined in the order received and then turned round as a whole, so the
  // reversal must wait until the last page is in.
  if (!forward) std::reverse(collected.begin(), collected.end());
  for (const auto& message : collected) {
    // A message the backend returns has arrived, even if the reply to its sending was lost, so its
    // saved copy is no longer needed. Check avoids queuing a delete for every message that has no
    // file.
    if (chat->Unsent().Check(message->Id())) chat->Unsent().Remove(message->Id());
  }
  task->FinishSuccessfully(std::move(collected));
}

// Makes a single request, with one "ids[]" parameter per id, and passes on the messages in the
// order of the reply. An id may be absent from the result.
Steps ByIdFlow(std::shared_ptr<Chat> chat, std::vector<Guid> ids, std::optional<std::string> locale,
               std::shared_ptr<AsyncTask<ChatMessages>> task) {
  QueryParameters query;
  if (locale) query.emplace_back("locale", *locale);
  for (const Guid& id : ids) query.emplace_back("ids[]", id.ToString());
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequest(HttpRequestHelper::HttpGet(chat->Url() + "/messages", query),
                                          MainAccount(), [reply](const HttpResponse& r) { *reply = r; });
  Page page = ReadPage(*reply);
  if (!page.success) {
    task->FinishUnsuccessfully(page.error);
    co_return;
  }
  task->FinishSuccessfully(std::move(page.messages));
}

// Turns the saved files into send tasks that are already finished as failed with the error
// "Unsent"; nothing is sent here.
Steps UnsentFlow(std::shared_ptr<Chat> chat,
                 std::shared_ptr<AsyncTask<std::vector<SendMessageTaskPtr>>> task) {
  std::vector<SendMessageTaskPtr> tasks;
  for (const Guid& id : chat->Unsent().ScanMessages()) {
    ChatUnsent::Record record = chat->Unsent().Get(id);
    // The file can disappear between the scan and this read, or fail to load; it is then passed
    // over.
    if (!record.message) continue;
    auto send = std::make_shared<SendMessageTask>(chat, *record.message, id, record.expiresIn);
    send->SetLogErrorMessage("Error while sending message to chat '" + chat->Id() + "'");
    send->Finish(false, Nothing{}, std::string("Unsent"));
    tasks.push_back(send);
    // Handles one file per frame, so a long backlog doesn't hold up a single frame with disk
    // reads.
    co_yield NextFrame();
  }
  task->FinishSuccessfully(std::move(tasks));
}

// Posts the message until it is accepted, fails, or has used up its new ids. The first send plus
// kCollisionRetries gives at most 6 posts. On a final failure the saved file stays, so
// RequestUnsent can offer the message later.
Steps SendFlow(std::shared_ptr<Chat> chat, std::shared_ptr<SendMessageTask> task) {
  for (int collisions = 0;; ++collisions) {
    // The body is rebuilt on each pass because a collision changes the task's id.
    Json body = Json::MakeObject();
    body.Set("uid", task->Id().ToString());
    body.Set("message", task->Message());
    if (task->ExpiresIn()) body.Set("expires_in", *task->ExpiresIn());
    auto reply = std::make_shared<HttpResponse>();
    co_yield HttpRequestHelper::SendRequest(HttpRequestHelper::HttpPost(chat->Url() + "/messages", body),
                                            MainAccount(), [reply](const HttpResponse& r) { *reply = r; });
    if (reply->success) {
      chat->Unsent().Remove(task->Id());
      task->FinishSuccessfully(Nothing{});
      co_return;
    }
    if (reply->reason && EqualsIgnoringCase(*reply->reason, "collision") && collisions < kCollisionRetries) {
      chat->Unsent().Remove(task->Id());
      Log::Warning("UID collision detected: retry sending with another uid");
      // The text is saved again under the new id and the task takes that id, which keeps the file
      // name, the task and the next request in step.
      task->ChangeMessageId(chat->Unsent().Add(task->Message(), task->ExpiresIn()));
      continue;
    }
    int status = reply->statusCode.value_or(0);
    // Codes 400 to 499 mean the request itself was refused, so the failure is permanent. Others
    // count as temporary: 503 does, and so does a reply without a status, which becomes 0.
    task->FinishUnsuccessfully(reply->error, status < 400 || status > 499);
    co_return;
  }
}

}  // namespace

void SendMessageTask::StartTask() {
  // The task holds its chat weakly; from here the routine's shared_ptr keeps the chat alive until
  // sending ends.
  auto chat = _chat.lock();
  if (!chat) {
    FinishUnsuccessfully("The chat is gone", false);
    return;
  }
  StartTaskRoutine(shared_from_this(),
                   SendFlow(chat, std::dynamic_pointer_cast<SendMessageTask>(shared_from_this())));
}

// The id is read from `_info`, not from `info`, which has been moved from by then.
Chat::Chat(ChatInfoBase info)
    : _info(std::make_shared<ChatInfoBase>(std::move(info))), _unsent(_info->Id()) {}

Chat::~Chat() { Dispose(); }

void Chat::Dispose() {
  if (_disposed) return;
  _disposed = true;
  _unsent.Dispose();
}

std::string Chat::Url() const { return Config::ChatsUrl() + "/" + UrlEscape(_info->Id()); }

std::shared_ptr<ITaskOf<std::shared_ptr<IChatInfo>>> Chat::RequestInfo() {
  auto chat = shared_from_this();
  using InfoTask = AsyncTask<std::shared_ptr<IChatInfo>>;
  return InfoTask::Create(
      [chat](InfoTask& task) -> std::optional<Steps> { return InfoFlow(chat, task.Self()); },
      "Error while requesting chat info '" + Id() + "'");
}

// A limit below 1 throws at once in the caller, whereas request errors arrive through the task.
std::shared_ptr<ITaskOf<ChatMessages>> Chat::RequestMessages(bool forward, int limit,
                                                             std::optional<std::string> locale,
                                                             std::optional<Guid> fromMessage,
                                                             std::optional<Guid> tillMessage) {
  if (limit < 1) throw std::invalid_argument("Value of 'limit' must be a great than 0");
  auto chat = shared_from_this();
  return AsyncTask<ChatMessages>::Create(
      [=](AsyncTask<ChatMessages>& task) -> std::optional<Steps> {
        return PagesFlow(chat, forward, limit, locale, fromMessage, tillMessage, task.Self());
      },
      "Error while requesting messages from chat '" + Id() + "'");
}

std::shared_ptr<ITaskOf<ChatMessages>> Chat::RequestMessages(const std::vector<Guid>& ids,
                                                             std::optional<std::string> locale) {
  auto chat = shared_from_this();
  return AsyncTask<ChatMessages>::Create(
      [=](AsyncTask<ChatMessages>& task) -> std::optional<Steps> {
        return ByIdFlow(chat, ids, locale, task.Self());
      },
      "Error while requesting message updates from chat '" + Id() + "'");
}

std::shared_ptr<ITaskOf<std::vector<SendMessageTaskPtr>>> Chat::RequestUnsent() {
  auto chat = shared_from_this();
  using Result = std::vector<SendMessageTaskPtr>;
  return AsyncTask<Result>::Create(
      [chat](AsyncTask<Result>& task) -> std::optional<Steps> { return UnsentFlow(chat, task.Self()); },
      "Error while requesting unsent messgaes for chat '" + Id() + "'");
}

// The message is saved before the task starts, so a failed send or a restart leaves it on disk.
// With an empty main account id nothing is saved, and the message just gets a random id.
SendMessageTaskPtr Chat::SendMessage(const std::string& message, std::optional<std::int32_t> expiresIn) {
  Guid id = SdkStub::GetMainAccount()->Id().IsEmpty() ? Guid::Random() : _unsent.Add(message, expiresIn);
  auto task = std::make_shared<SendMessageTask>(weak_from_this(), message, id, expiresIn);
  task->SetLogErrorMessage("Error while sending message to chat '" + Id() + "'");
  task->Start();
  return task;
}

ChatsManager::~ChatsManager() { Dispose(); }

// Answers from the stored chats, else joins a running request, else starts one. The stored chats
// must be checked first, because a successful request keeps its entry in `_requests`.
std::shared_ptr<ITaskOf<ChatPtr>> ChatsManager::RequestChat(const std::string& id) {
  using ChatTask = AsyncTask<ChatPtr>;
  std::string failure = "Error while trying to get chat '" + id + "'";
  if (auto found = _chats.find(id); found != _chats.end()) {
    auto task = std::make_shared<ChatTask>();
    task->FinishSuccessfully(found->second);
    return task;
  }
  if (auto running = _requests.find(id); running != _requests.end()) {
    // The running request keeps the joined task alive until it answers: a caller that holds only its
    // completion callback, and not the task, still hears of the chat.
    auto task = std::make_shared<ChatTask>();
    running->second->NotifyWhenFinished([task](ITask& done) {
      auto& typed = dynamic_cast<ITaskOf<ChatPtr>&>(done);
      // Copies the outcome of the shared request, and the error text if it failed, to the joined
      // caller's own task.
      task->Finish(done.Success(), typed.Result(),
                   done.Success() ? std::nullopt : std::optional<std::string>(done.ErrorMessage()));
    });
    return task;
  }
  ChatsManager* self = this;
  auto task = std::make_shared<ChatTask>(
      [self, id](ChatTask& started) -> std::optional<Steps> { return ChatFlow(self, id, started.Self()); });
  task->SetLogErrorMessage(failure);
  // Registered before Start, so that Forget finds the entry however early the flow fails.
  _requests[id] = task;
  task->Start();
  return task;
}

// The chats stay in the map after this; a second call is harmless because Chat::Dispose returns
// early.
void ChatsManager::Dispose() {
  for (auto& [id, chat] : _chats) chat->Dispose();
}

}  // namespace ostrel
