#pragma once
// The one way the app talks to the REST API. The owner of a request gives its path, its form
// fields in order and the reader of its reply; this does the rest the same way every time:
// base address + path, the "Token" header with the session's TokenLogIn as it is when the
// request goes out, the player's id and token where the owner put them, the reply read only
// after a successful transfer, and a 411 handed to InternetCheck for the owners that ask.
//
//   engine::Task<> APIManager::PostRequest() {
//     Quorvanta::RestRequest req{"api/rummy/get_table_master"};
//     req.form.add_user_id().add("no_of_players", Playernumber).add_token();
//     req.check_invalid = true;
//     auto r = co_await Quorvanta::post_rest<RummyResponse>(&engine(), std::move(req));
//     if (!r.ok()) co_return;        // failed transfer or unreadable reply: apply nothing
//     if (r.reply->code == 200) ...
//   }
//
// Diagnostic lines name the path and the field names, never a value; a "RES_Value + " line
// names the path, the reply's code and the length of the server's `message`, never its text
// nor the reply body. Nothing is retried; the HTTP client ends a transfer that stalls.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/task.h"
#include "net/http_client.h"
#include "net/json_record.h"
#include "session_lobby/manager.h"

namespace Quorvanta {

// Form fields in the owner's order. The identity fields take the session's Id and Token at
// the moment the request is sent.
class RestForm {
 public:
  RestForm& add(std::string name, std::string value);
  RestForm& add_user_id(std::string name = "user_id");
  RestForm& add_token(std::string name = "token");

  net::FormFields resolve(const Manager& session) const;
  // "mobile, password": what a diagnostic line may show.
  std::string names() const;

 private:
  enum class Source { kValue, kSessionId, kSessionToken };
  struct Entry {
    std::string name;
    std::string value;
    Source source;
  };
  std::vector<Entry> entries_;
};

struct RestRequest {
  RestRequest() = default;
  explicit RestRequest(std::string request_path) : path(std::move(request_path)) {}

  std::string path;  // appended to the REST API base address, e.g. "api/User/login"
  RestForm form;
  net::JsonReader reader = net::JsonReader::kPlain;
  // Hand the reply's code to InternetCheck.checkinvalid before the owner acts on it. Set by
  // the lobbies' table lists and seated checks, the home page profile form, the table status
  // polls, the chip-plan list, the profile panel's profile form, the account statement and
  // the withdrawal log; the automatic login answers its own 411 instead.
  bool check_invalid = false;
  // Start of the line written for a failed transfer, followed by the transfer's error text;
  // empty writes none.
  std::string failure_line = "Error: ";
  // Where that line goes: the debug log, or the error log for the owners that ask (the table
  // status polls).
  engine::log::Level failure_level = engine::log::Level::kDebug;
};

template <class Reply>
struct RestResult {
  net::HttpResult transfer;
  std::optional<Reply> reply;  // set only when the transfer succeeded and the reply was read

  bool ok() const { return reply.has_value(); }
};

// Sends the request; the transfer's result, whatever it is. Reads the header and the identity
// fields from engine->shared<Manager>() when it runs.
engine::Task<net::HttpResult> send_rest(engine::Engine* engine, RestRequest request);

// Hands `code` to the app's InternetCheck, when there is one.
void check_reply_code(engine::Engine& engine, int code);

// Writes the "could not read" line for a reply of `path`.
void log_unreadable_reply(const std::string& path, const std::string& why);

template <class Reply>
engine::Task<RestResult<Reply>> post_rest(engine::Engine* engine, RestRequest request) {
  RestResult<Reply> result;
  const net::JsonReader reader = request.reader;
  const bool check_invalid = request.check_invalid;
  const std::string path = request.path;
  result.transfer = co_await send_rest(engine, std::move(request));
  if (!result.transfer.ok()) co_return result;
  net::JsonRead<Reply> read = net::json_read<Reply>(result.transfer.body, reader);
  if (!read) {
    log_unreadable_reply(path, read.error);
    co_return result;
  }
  result.reply = std::move(read.value);
  if (check_invalid) check_reply_code(*engine, result.reply->code);
  co_return result;
}

}  // namespace Quorvanta
