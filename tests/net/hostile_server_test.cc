// The real HTTP and Socket.IO clients against a raw server on loopback that sends what no
// real server would: a secret in the reason phrase, chunked bodies split before their last
// CRLF, JSON nested 75,000 deep, a megabyte of empty rows. Each ends in a clear result, with
// bounded memory, no abort and nothing of the server's text in the log.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/log_scan.h"
#include "net/http_beast_client.h"
#include "net/json_record.h"
#include "net/net_context.h"
#include "net/socketio_client.h"
#include "support/raw_http_server.h"

namespace net {
namespace {

using testing_support::RawHttpServer;
constexpr std::chrono::milliseconds kLimit{10000};
const std::string kOk = "HTTP/1.1 200 OK";

// Gives valid, balanced JSON, so depth is the one reason to refuse it: nested(2) is [[1]].
std::string nested(std::size_t depth) {
  return std::string(depth, '[') + "1" + std::string(depth, ']');
}

// Each further row costs three characters, and the last two places are kept for the closing
// brackets. For sizes above the fixed text the result is at most two characters short of the
// request: 1 << 20 gives about 349,500 rows.
std::string empty_rows(std::size_t bytes) {
  std::string rows = R"({"code":200,"rows":[{})";
  while (rows.size() + 4 < bytes) rows += ",{}";
  return rows + "]}";
}

// Makes a tiny reply expensive to hold: where a std::string takes 32 bytes, a Row takes 1,792
// bytes for three characters of JSON, and a megabyte of them would need over 600 MB.
struct Rows {
  struct Row {
    std::string f[56];  // as wide as a login row
  };
  int code = 0;
  std::vector<Row> rows;
};
// The empty tuple names no field of Row, so f only gives the row its size.
[[maybe_unused]] inline auto rummy_record_fields(const Rows::Row*) { return std::make_tuple(); }
RUMMY_RECORD(Rows, code, rows)

class HostileServerTest : public ::testing::Test {
 protected:
  // Turns the callback into a return value. If no result comes in time, the test is marked failed
  // and a default HttpResult is returned, so callers never read an empty optional.
  HttpResult post(const std::string& url) {
    HttpOptions options;
    options.allow_plain_http = true;
    BeastHttpClient client(net_, options);
    std::optional<HttpResult> got;
    client.start_post_form(url, {{"password", test_values::kPassword}}, {},
                           [&](HttpResult r) { got = std::move(r); });
    // The server runs on this same io context, so one loop drives both ends of the exchange.
    net_.run_until([&] { return got.has_value(); }, kLimit);
    EXPECT_TRUE(got.has_value()) << "no result in time";
    return got.value_or(HttpResult{});
  }

  NetContext net_;
};

TEST_F(HostileServerTest, ChunkedRepliesSplitBeforeTheirLastCrlfReadCleanly) {
  struct Case {
    const char* what;
    std::string body;
  };
  const Case cases[] = {
      {"empty body", ""},
      {"one chunk", R"({"code":200})"},
      {"many chunks", empty_rows(5000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawHttpServer server(net_.io(), [&](const RawHttpServer::Request&) {
      return RawHttpServer::chunked_split(kOk, c.body);
    });
    const HttpResult r = post(server.url());
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.body, c.body);
  }
}

TEST_F(HostileServerTest, TheReasonPhraseNeverReachesTheFailure) {
  // The captured log may already hold earlier lines; the mark limits the check to what this
  // request adds.
  const std::size_t mark = test_log::capture().lines().size();
  RawHttpServer server(net_.io(), [](const RawHttpServer::Request&) {
    return RawHttpServer::sized("HTTP/1.1 500 " + test_values::kPassword + " " +
                                    test_values::kAadhaarNumber,
                                R"({"code":500})");
  });
  const HttpResult r = post(server.url());
  EXPECT_EQ(r.outcome, HttpOutcome::kProtocolError);
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(r.error, "HTTP 500");
  EXPECT_TRUE(test_log::lines_since(mark).empty());
}

TEST_F(HostileServerTest, DeepOrHugeRepliesAreClearDataErrors) {
  struct Case {
    const char* what;
    std::string body;
    const char* error;
  };
  const Case cases[] = {
      {"75000 levels deep", R"({"code":200,"rows":)" + nested(75000) + "}",
       "JSON nested deeper than 128"},
      {"1 MB of empty rows", empty_rows(1 << 20), "a JSON list longer than 10000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawHttpServer server(net_.io(), [&](const RawHttpServer::Request&) {
      return RawHttpServer::chunked_split(kOk, c.body, "", 16384);
    });
    const HttpResult r = post(server.url());
    // The transfer itself succeeds. Refusing the body is left to json_read, so the fault shows as
    // a data error and not as a failed request.
    ASSERT_TRUE(r.ok()) << r.error;
    // The lenient reader must keep the same limits as the plain one.
    for (JsonReader mode : {JsonReader::kPlain, JsonReader::kLenient}) {
      const auto read = json_read<Rows>(r.body, mode);
      EXPECT_EQ(read.error, c.error);
      EXPECT_TRUE(read.value.rows.empty());
    }
  }
}

// Engine.IO long-polling by hand: the handshake, the namespace join, then one batch with the
// join's answer and an event, sent chunked and split before its last CRLF.
class RawSocketIoServer {
 public:
  RawSocketIoServer(boost::asio::io_context& io, std::string event)
      : event_(std::move(event)),
        server_(io, [this](const RawHttpServer::Request& r) { return answer(r); }) {}
  std::string url() const { return server_.url(""); }

 private:
  // Plays the server's side as a small state machine. A POST is answered "ok" and may record the
  // join; a GET without a sid gets the handshake; the first GET after the join gets the batch;
  // other GETs get the no-op packet "6".
  RawHttpServer::Reply answer(const RawHttpServer::Request& r) {
    const std::string plain = "Content-Type: text/plain; charset=UTF-8\r\n";
    if (r.head.rfind("POST", 0) == 0) {
      if (r.body.find("40/table,") != std::string::npos) joined_ = true;
      return RawHttpServer::sized(kOk, "ok", plain);
    }
    if (r.head.find("sid=") == std::string::npos) {
      return RawHttpServer::sized(
          kOk,
          R"(0{"sid":"raw1","upgrades":[],"pingInterval":25000,"pingTimeout":20000,)"
          R"("maxPayload":1000000})",
          plain);
    }
    // A poll that arrives before the join must not carry the join's answer, and sent_ makes the
    // event go out just once.
    if (joined_ && !sent_) {
      sent_ = true;
      return RawHttpServer::chunked_split(kOk, "40/table,{\"sid\":\"n1\"}\x1e" + event_, plain);
    }
    return RawHttpServer::sized(kOk, "6", plain);
  }

  std::string event_;
  bool joined_ = false;
  bool sent_ = false;
  // Declared last because its callback uses the members above: they are built before it and
  // destroyed after it.
  RawHttpServer server_;
};

TEST_F(HostileServerTest, ADeepEventIsRefusedAndABinaryEventDropped) {
  struct Case {
    const char* what;
    std::string packet;
    const char* handler_text;  // nullptr: the link drops with "parse error"
    // With nullptr the log is not checked, which does not claim that it stays empty.
    const char* log;
  };
  // The depth limit must hold even for an event without a handler. In the binary case, "451-"
  // announces one attachment and "bAQID" is that attachment; both must be dropped without ending
  // the link, which the later "after" event proves.
  const Case cases[] = {
      {"a plain event", R"(42/table,["trigger",[[1]]])", "[[1]]", nullptr},
      {"75000 levels deep", R"(42/table,["trigger",)" + nested(75000) + "]", nullptr,
       "Socket.IO: unreadable message (JSON nested deeper than 128)"},
      {"deep in an event nobody handles", R"(42/table,["other",)" + nested(75000) + "]", nullptr,
       "Socket.IO: unreadable message (JSON nested deeper than 128)"},
      // Binary data is not supported: the handler would get the placeholder as the data.
      {"a binary event, then a plain one",
       "451-/table,[\"trigger\",{\"_placeholder\":true,\"num\":0}]\x1e" "bAQID\x1e"
       R"(42/table,["trigger","after"])",
       "after", "Socket.IO: binary event \"trigger\" dropped; binary data is not supported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t mark = test_log::capture().lines().size();
    RawSocketIoServer server(net_.io(), c.packet);
    SocketIoOptions options;
    // The raw server speaks long-polling only, so the client must not try to move to WebSocket.
    options.upgrade = false;
    SocketIoManager manager(net_, server.url(), options);
    SocketIo& table = manager.socket("/table");
    std::optional<std::string> text, dropped;
    table.on("trigger", [&](const std::string& t) { text = t; });
    table.on_disconnect([&](const std::string& reason) { dropped = reason; });
    table.open();
    // Either outcome ends the wait, so a refused event does not have to run into the time limit.
    net_.run_until([&] { return text || dropped; }, kLimit);
    if (c.handler_text) {
      // An array reaches the handler as its JSON text, [[1]], while a JSON string arrives without
      // its quotes, as after.
      EXPECT_EQ(text, c.handler_text);
      EXPECT_FALSE(dropped);
    } else {
      EXPECT_FALSE(text);
      EXPECT_EQ(dropped, "parse error");
    }
    if (c.log) {
      EXPECT_TRUE(test_log::any_contains(test_log::lines_since(mark), c.log));
    }
    // The handlers refer to text and dropped, which are destroyed before manager, so the link is
    // closed while both still exist.
    manager.close();
  }
}

}  // namespace
}  // namespace net
