#include "session_lobby/rest_request.h"

#include "common/backend.h"
#include "session_lobby/internet_check.h"

namespace Quorvanta {

namespace {

bool secret_field(const std::string& name) {
  return name.find("token") != std::string::npos || name.find("password") != std::string::npos ||
         name == "otp";
}

// A failure text as a log line may show it: besides the keys the log blanks anyway, any place
// where it repeats a secret this request sent (the header, a token or password field) is
// blanked too.
std::string without_sent_secrets(std::string text, const std::vector<std::string>& secrets) {
  for (const std::string& secret : secrets) {
    if (secret.size() < 4) continue;
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
      text.replace(at, secret.size(), "<redacted>");
  }
  return text;
}

// What a log line may say of a reply: its status, its code and how long the server's `message`
// is. Never the message itself, which can echo what the player typed (a UTR, an account number,
// a name), and never the body: profile, KYC and bank replies carry document numbers and pictures.
std::string reply_summary(const net::HttpResult& result) {
  std::string out = "HTTP " + std::to_string(result.status);
  const net::JsonRead<nlohmann::json> tree = net::json_tree(result.body);
  if (!tree || !tree.value.is_object()) return out + ", not a JSON object";
  if (const auto code = tree.value.find("code"); code != tree.value.end()) {
    // A code of digits only: any other text in its place is the server's and stays out.
    std::string text = code->is_number_integer() ? code->dump()
                       : code->is_string()       ? code->get<std::string>()
                                                 : std::string();
    const bool digits = !text.empty() && text.size() <= 12 &&
                        text.find_first_not_of("-0123456789") == std::string::npos;
    out += digits ? ", code " + text : ", code not a number";
  }
  if (const auto message = tree.value.find("message");
      message != tree.value.end() && message->is_string()) {
    out += ", message of " + std::to_string(message->get_ref<const std::string&>().size()) +
           " bytes";
  }
  return out;
}

}  // namespace

RestForm& RestForm::add(std::string name, std::string value) {
  entries_.push_back({std::move(name), std::move(value), Source::kValue});
  return *this;
}

RestForm& RestForm::add_user_id(std::string name) {
  entries_.push_back({std::move(name), {}, Source::kSessionId});
  return *this;
}

RestForm& RestForm::add_token(std::string name) {
  entries_.push_back({std::move(name), {}, Source::kSessionToken});
  return *this;
}

net::FormFields RestForm::resolve(const Manager& session) const {
  net::FormFields fields;
  fields.reserve(entries_.size());
  for (const Entry& e : entries_) {
    switch (e.source) {
      case Source::kValue: fields.push_back({e.name, e.value}); break;
      case Source::kSessionId: fields.push_back({e.name, session.Id}); break;
      case Source::kSessionToken: fields.push_back({e.name, session.Token}); break;
    }
  }
  return fields;
}

std::string RestForm::names() const {
  std::string out;
  for (const Entry& e : entries_) {
    if (!out.empty()) out += ", ";
    out += e.name;
  }
  return out;
}

engine::Task<net::HttpResult> send_rest(engine::Engine* engine, RestRequest request) {
  common::Backend& backend = engine->shared<common::Backend>();
  const Manager& session = engine->shared<Manager>();
  engine::log::debug("RES_Check + POST " + request.path + " fields: " + request.form.names());

  net::HttpResult result;
  std::vector<std::string> secrets{session.TokenLogIn};
  if (!backend.http) {
    result.error = "no HTTP client";
  } else {
    // Keep the client alive for the whole transfer even if the app swaps it meanwhile.
    std::shared_ptr<net::HttpClient> http = backend.http;
    std::string url = backend.settings.api_base + request.path;
    net::FormFields fields = request.form.resolve(session);
    for (const net::FormField& f : fields)
      if (secret_field(f.name)) secrets.push_back(f.value);
    std::vector<net::Header> headers;
    headers.push_back({"Token", session.TokenLogIn});
    auto transfer = http->post_form(std::move(url), std::move(fields), std::move(headers));
    result = co_await std::move(transfer);
  }
  if (result.ok()) {
    engine::log::debug("RES_Value + " + request.path + ": " + reply_summary(result));
  } else if (!request.failure_line.empty()) {
    // The error text names the stage and the status code; it never carries server text.
    engine::log::write(request.failure_level,
                       request.failure_line + without_sent_secrets(result.error, secrets));
  }
  co_return result;
}

void check_reply_code(engine::Engine& engine, int code) {
  if (InternetCheck* check = InternetCheck::Instance(engine)) check->checkinvalid(code);
}

void log_unreadable_reply(const std::string& path, const std::string& why) {
  engine::log::debug("RES_Check + reply of " + path + " could not be read: " + why);
}

}  // namespace Quorvanta
