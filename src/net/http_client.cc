/*
 * Adapts the callback-style start_ calls to Completions that a step can await. await_result() ties
 * the two together: the callback resolves the shared state, and cancelling the Completion cancels
 * the request through its handle.
 */
#include "net/http_client.h"

#include <memory>

namespace net {

namespace {

engine::Completion<HttpResult> await_result(
    const std::function<HttpHandle(HttpClient::Done)>& start) {
  // Built from the shared state directly so that the Completion is returned as a prvalue.
  auto state = std::make_shared<engine::CompletionState<HttpResult>>();
  engine::Resolver<HttpResult> resolver(state);
  HttpHandle handle = start([resolver](HttpResult r) { resolver.resolve(std::move(r)); });
  // Registered only after start() has returned, because the handle does not exist earlier; the
  // lambda is mutable because cancel() empties its copy of the handle.
  resolver.on_cancel([handle]() mutable { handle.cancel(); });
  return engine::Completion<HttpResult>(std::move(state));
}

}  // namespace

const char* outcome_name(HttpOutcome outcome) {
  switch (outcome) {
    case HttpOutcome::kSuccess:
      return "Success";
    case HttpOutcome::kConnectionError:
      return "ConnectionError";
    case HttpOutcome::kProtocolError:
      return "ProtocolError";
    case HttpOutcome::kDataProcessingError:
      return "DataProcessingError";
  }
  // Reached only by a value outside the enumerators, for instance one made by a cast.
  return "ConnectionError";
}

engine::Completion<HttpResult> HttpClient::post_form(std::string url, FormFields fields,
                                                     std::vector<Header> headers) {
  // Capturing by reference works because await_result() calls the lambda once, before it returns,
  // while the parameters still exist.
  return await_result([&](Done done) {
    return start_post_form(std::move(url), std::move(fields), std::move(headers),
                           std::move(done));
  });
}

engine::Completion<HttpResult> HttpClient::get(std::string url) {
  return await_result([&](Done done) { return start_get(std::move(url), std::move(done)); });
}

}  // namespace net
