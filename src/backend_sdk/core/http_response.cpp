/*
 * Turns a finished reply into a wrapper holding parsed JSON and builds the completion handlers
 * that pass such wrappers to callbacks or tasks. A wrapper first copies the reply's fields;
 * ReadBody then stores the parsed value or marks the copy as failed. The adapters branch on the
 * reply and not on the copy, so a success callback must check the wrapper's `success` before it
 * uses the JSON.
 */
#include "backend_sdk/core/http_response.h"

#include <exception>

#include "backend_sdk/core/log.h"

namespace ostrel {

using orvik::generic::Json;
namespace platform = orvik::platform;

namespace {

// Reads a successful reply's body as JSON of the wanted kind; a reply that failed is left as it is.
template <class Store>
void ReadBody(HttpResponseBase& wrapper, bool wantObject, Store store) {
  // Leaving early keeps the error the exchange reported, which "Data is empty" would otherwise
  // replace.
  if (!wrapper.success) return;
  // Only the wrapper changes; the reply it was copied from still reports success.
  auto fail = [&wrapper](std::string error) {
    Log::Error(error);
    wrapper.error = std::move(error);
    wrapper.success = false;
  };
  if (wrapper.data.empty()) {
    fail("Data is empty");
    return;
  }
  Json value;
  try {
    value = orvik::generic::ParseJson(wrapper.Text());
  } catch (const std::exception& e) {
    fail(std::string("JSON parsing failed: ") + e.what());
    return;
  }
  // Valid JSON of the other kind is refused: "[1]" fails for a dictionary and "{}" for an array.
  if (wantObject ? !value.IsObject() : !value.IsArray()) {
    fail(wantObject ? "Data is not a dictionary" : "Data is not an array");
    return;
  }
  store(std::move(value));
}

// Either callback may be empty, and that outcome is then dropped. The wrapper lives only for the
// handler's call, so a callback must copy or move out what it wants to keep.
template <class Wrapper>
HttpCompletionHandler TwoWayAdapter(std::function<void(Wrapper&)> onSuccess,
                                    std::function<void(Wrapper&)> onFail) {
  return [onSuccess = std::move(onSuccess), onFail = std::move(onFail)](const IHttpResponse& response) {
    Wrapper wrapper(response);
    // The exchange's own outcome decides: a body that did not parse still takes the success path.
    if (response.Success()) {
      if (onSuccess) onSuccess(wrapper);
    } else if (onFail) {
      onFail(wrapper);
    }
  };
}

// The handler shares ownership of the task, so the task lives at least as long as the handler.
// `task` must not be null, as it is used without a check.
template <class Wrapper>
HttpCompletionHandler TaskAdapter(std::shared_ptr<TaskBase> task, std::function<void(Wrapper&)> onSuccess) {
  return [task = std::move(task), onSuccess = std::move(onSuccess)](const IHttpResponse& response) {
    Wrapper wrapper(response);
    if (response.Success()) {
      // The callback runs before the task finishes, so its work is done by the time the task
      // reports success.
      if (onSuccess) onSuccess(wrapper);
      task->FinishSuccessfully();
    } else {
      // For a failed reply ReadBody changed nothing, so this is the error of the exchange itself.
      task->Finish(false, wrapper.error);
    }
  };
}

}  // namespace

// Everything is copied, so the wrapper stays usable after the reply is gone.
HttpResponseBase::HttpResponseBase(const IHttpResponse& response)
    : id(response.Id()),
      success(response.Success()),
      error(response.Error()),
      reason(response.Reason()),
      statusCode(response.StatusCode()),
      headers(response.Headers()),
      data(response.Data()) {}

// Error and reason are not set here, while Failed leaves the data unset.
HttpResponse HttpResponse::Successful(std::string id, platform::Bytes data, std::optional<int> statusCode,
                                      platform::HttpHeaders headers) {
  HttpResponse response;
  response.id = std::move(id);
  response.success = true;
  response.data = std::move(data);
  response.statusCode = statusCode;
  response.headers = std::move(headers);
  return response;
}

HttpResponse HttpResponse::Failed(std::string id, std::string error, std::optional<std::string> reason,
                                  std::optional<int> statusCode, platform::HttpHeaders headers) {
  HttpResponse response;
  response.id = std::move(id);
  response.success = false;
  response.error = std::move(error);
  response.reason = std::move(reason);
  response.statusCode = statusCode;
  response.headers = std::move(headers);
  return response;
}

HttpDictionaryResponse::HttpDictionaryResponse(const IHttpResponse& reply) : HttpResponseBase(reply) {
  // The raw text is taken before parsing, so it remains at hand when the body turns out not to be
  // a dictionary.
  if (success && !data.empty()) response = std::string(Text());
  // ReadBody calls the lambda before it returns and never stores it, so capturing `this` in a
  // constructor works here.
  ReadBody(*this, true, [this](Json value) { dictionary = std::move(value); });
}

HttpCompletionHandler HttpDictionaryResponse::Adapter(std::function<void(HttpDictionaryResponse&)> onSuccess,
                                                      std::function<void(HttpDictionaryResponse&)> onFail) {
  return TwoWayAdapter<HttpDictionaryResponse>(std::move(onSuccess), std::move(onFail));
}

HttpCompletionHandler HttpDictionaryResponse::Adapter(
    std::shared_ptr<TaskBase> task, std::function<void(HttpDictionaryResponse&)> onSuccess) {
  return TaskAdapter<HttpDictionaryResponse>(std::move(task), std::move(onSuccess));
}

HttpArrayResponse::HttpArrayResponse(const IHttpResponse& reply) : HttpResponseBase(reply) {
  // No raw text is set aside as for a dictionary; after a parsing failure the bytes are still in
  // `data`.
  ReadBody(*this, false, [this](Json value) { array = std::move(value); });
}

HttpCompletionHandler HttpArrayResponse::Adapter(std::function<void(HttpArrayResponse&)> onSuccess,
                                                 std::function<void(HttpArrayResponse&)> onFail) {
  return TwoWayAdapter<HttpArrayResponse>(std::move(onSuccess), std::move(onFail));
}

HttpCompletionHandler HttpArrayResponse::Adapter(std::shared_ptr<TaskBase> task,
                                                 std::function<void(HttpArrayResponse&)> onSuccess) {
  // There is no failure callback in this form: a failed exchange is reported through the task
  // alone.
  return TaskAdapter<HttpArrayResponse>(std::move(task), std::move(onSuccess));
}

}  // namespace ostrel
