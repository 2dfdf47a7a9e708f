// The Socket.IO client against the real socket.io server in testserver/, over loopback.
// Skipped unless the test script has started the server and exported its addresses.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/log.h"
#include "net/net_context.h"
#include "net/socketio_client.h"
#include "support/testserver_control.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Everything one socket reported, in order, with the time of each connect and disconnect.
struct Recorder {
  explicit Recorder(net::SocketIo& socket) {
    socket.on_connect([this] {
      ++connects;
      connected_at = Clock::now();
    });
    socket.on_disconnect([this](const std::string& reason) {
      disconnects.push_back(reason);
      disconnected_at = Clock::now();
    });
    socket.on_connect_error([this](const std::string& m) { connect_errors.push_back(m); });
    for (const char* event : {"echo", "trigger", "rummy_timer", "number", "a", "b", "c", "d"}) {
      socket.on(event, [this, event](const std::string& text) {
        events.push_back({event, text});
      });
    }
  }

  int connects = 0;
  std::vector<std::string> disconnects;
  std::vector<std::string> connect_errors;
  std::vector<std::pair<std::string, std::string>> events;
  Clock::time_point connected_at{};
  Clock::time_point disconnected_at{};
};

class SocketIoIntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = testing_support::TestServer::from_env();
    if (!server_) GTEST_SKIP() << "RUMMY_TESTSERVER_URL / RUMMY_TESTSERVER_CONTROL not set";
    // Short heartbeats for the sessions these tests open.
    ASSERT_EQ(server_->post("/config", R"({"pingInterval":300,"pingTimeout":200})").status, 200);
  }

  void TearDown() override {
    manager_.reset();
    net_.run_until([] { return false; }, 50ms);  // lets the leave packets go out
  }

  // A fixed random value makes every first reconnection delay exactly 1 s.
  net::SocketIo& make_socket(const std::string& url, const std::string& nsp, bool upgrade = true,
                             std::string ca = {}) {
    net::SocketIoOptions options;
    options.random = [] { return 0.0; };
    options.upgrade = upgrade;
    options.extra_ca_file = std::move(ca);
    manager_ = std::make_unique<net::SocketIoManager>(net_, url, options);
    return manager_->socket(nsp);
  }

  bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    net_.run_until(done, limit);
    return done();
  }

  json control_get(const std::string& path) {
    const auto reply = server_->get(path);
    EXPECT_EQ(reply.status, 200) << path;
    return json::parse(reply.body, nullptr, false);
  }

  // The server's record of the events `event` received on `nsp`, and of its connections there.
  json events(const std::string& nsp, const std::string& event) {
    return control_get("/events?nsp=" + nsp + "&event=" + event);
  }

  std::string transport_of(const std::string& nsp) {
    const auto clients = control_get("/clients?nsp=" + nsp);
    if (!clients.is_object() || clients["clients"].size() != 1) return "";
    return clients["clients"][0].value("transport", "");
  }

  std::optional<testing_support::TestServer> server_;
  net::NetContext net_;
  std::unique_ptr<net::SocketIoManager> manager_;
};

TEST_F(SocketIoIntegrationTest, EventsBothWaysOnPollingAndAfterTheUpgrade) {
  for (const bool upgrade : {false, true}) {
    SCOPED_TRACE(upgrade ? "upgraded to websocket" : "polling only");
    const std::string nsp = upgrade ? "/sio-ws" : "/sio-polling";
    auto& socket = make_socket(server_->url(), nsp, upgrade);
    Recorder rec(socket);
    socket.open();
    ASSERT_TRUE(wait_for([&] { return rec.connects == 1; }));
    EXPECT_FALSE(socket.id().empty());
    if (upgrade) {
      ASSERT_TRUE(wait_for([&] { return manager_->on_websocket(); }));
    }
    EXPECT_EQ(transport_of(nsp), upgrade ? "websocket" : "polling");

    // Unicode both ways, and a payload far larger than one TCP segment.
    const json small = {{"text", "€ ü 🂡 \x1e end"}, {"n", 1}};
    const json big = {{"blob", std::string(200 * 1024, 'q')}, {"n", 2}};
    socket.emit("echo", small);
    socket.emit("echo", big);
    ASSERT_TRUE(wait_for([&] { return rec.events.size() == 2; }));
    EXPECT_EQ(rec.events[0].first, "echo");
    EXPECT_EQ(json::parse(rec.events[0].second), small);
    EXPECT_EQ(json::parse(rec.events[1].second), big);

    // What the server sent: no argument, a string, a number.
    for (const char* body : {R"({"event":"trigger","noArg":true})",
                             R"({"event":"rummy_timer","data":"25"})",
                             R"({"event":"number","data":7})"}) {
      const auto b = json::parse(body);
      auto request = b;
      request["nsp"] = nsp;
      ASSERT_EQ(server_->post("/emit", request.dump()).status, 200);
    }
    ASSERT_TRUE(wait_for([&] { return rec.events.size() == 5; }));
    EXPECT_EQ(rec.events[2], (std::pair<std::string, std::string>{"trigger", ""}));
    EXPECT_EQ(rec.events[3], (std::pair<std::string, std::string>{"rummy_timer", "25"}));
    EXPECT_EQ(rec.events[4], (std::pair<std::string, std::string>{"number", "7"}));

    const auto record = control_get("/events?nsp=" + nsp + "&event=echo");
    ASSERT_EQ(record["events"].size(), 2u);
    EXPECT_EQ(record["events"][0]["args"][0], small);
    if (upgrade) {
      EXPECT_EQ(record["events"][1]["transport"], "websocket");
    }
    EXPECT_TRUE(rec.disconnects.empty());
    EXPECT_TRUE(rec.connect_errors.empty());
  }
}

TEST_F(SocketIoIntegrationTest, SurvivesHeartbeatsAndRefusesAnOversizedEmitLocally) {
  auto& socket = make_socket(server_->url(), "/sio-heartbeat");
  Recorder rec(socket);
  socket.open();
  ASSERT_TRUE(wait_for([&] { return rec.connects == 1; }));
  net_.run_until([] { return false; }, 2s);  // several 300 ms ping rounds
  EXPECT_TRUE(rec.disconnects.empty());
  EXPECT_TRUE(socket.connected());

  engine::log::Capture log;
  socket.emit("echo", {{"blob", std::string(1100 * 1000, 'x')}});
  EXPECT_TRUE(log.contains("more than the server accepts"));
  socket.emit("echo", {{"after", true}});
  ASSERT_TRUE(wait_for([&] { return rec.events.size() == 1; }));
  EXPECT_EQ(rec.events[0].second, R"({"after":true})");
  EXPECT_TRUE(rec.disconnects.empty());
}

// The polling connections given up at the switch are dropped a few seconds later; that must
// not take the WebSocket with them.
TEST_F(SocketIoIntegrationTest, UpgradedLinkOutlivesTheClosedPollingConnections) {
  auto& socket = make_socket(server_->url(), "/sio-after-upgrade");
  Recorder rec(socket);
  socket.open();
  ASSERT_TRUE(wait_for([&] { return rec.connects == 1 && manager_->on_websocket(); }));
  const auto id = socket.id();

  net_.run_until([] { return false; }, 3500ms);  // past the 3 s drop of the old connections
  EXPECT_TRUE(rec.disconnects.empty());
  EXPECT_EQ(rec.connects, 1);
  ASSERT_TRUE(socket.connected());
  EXPECT_EQ(socket.id(), id);

  socket.emit("echo", {{"still", "here"}});
  ASSERT_TRUE(wait_for([&] { return rec.events.size() == 1; }));
  EXPECT_EQ(rec.events[0].second, R"({"still":"here"})");
  // The server saw it from the same socket, over the WebSocket.
  const auto record = control_get("/events?nsp=/sio-after-upgrade&event=echo");
  std::vector<json> seen;
  for (const auto& e : record["events"]) {
    if (e["socketId"] == id) seen.push_back(e);
  }
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]["transport"], "websocket");
  EXPECT_TRUE(rec.disconnects.empty());
}

TEST_F(SocketIoIntegrationTest, ServerRestartReconnectsAndSendsTheOfflineEmit) {
  auto& socket = make_socket(server_->url(), "/sio-restart");
  Recorder rec(socket);
  socket.open();
  ASSERT_TRUE(wait_for([&] { return rec.connects == 1 && manager_->on_websocket(); }));

  ASSERT_EQ(server_->post("/restart", R"({"downMs":200})").status, 200);
  ASSERT_TRUE(wait_for([&] { return !rec.disconnects.empty(); }));
  EXPECT_EQ(rec.disconnects[0], "transport close");
  socket.emit("echo", {{"offline", 1}});  // kept until the next connect
  ASSERT_TRUE(wait_for([&] { return rec.connects == 2; }, 8s));
  const auto gap = rec.connected_at - rec.disconnected_at;
  // The first delay after a drop is 1 s with the fixed random value; allow for the handshake.
  EXPECT_GE(gap, 900ms);
  EXPECT_LE(gap, 3s);
  ASSERT_TRUE(wait_for([&] { return rec.events.size() == 1; }));
  EXPECT_EQ(rec.events[0].second, R"({"offline":1})");
}

TEST_F(SocketIoIntegrationTest, KeepsRetryingUntilTheServerComesUp) {
  ASSERT_EQ(server_->post("/stop").status, 200);
  auto& socket = make_socket(server_->url(), "/sio-late");
  Recorder rec(socket);
  socket.open();
  // Attempts at 0 and 1 s fail as connection errors; the one at 3 s finds the server.
  const bool failed = wait_for([&] { return rec.connect_errors.size() >= 2; }, 4s);
  ASSERT_EQ(server_->post("/start").status, 200);
  ASSERT_TRUE(failed);
  EXPECT_EQ(rec.connect_errors[0], "xhr poll error");
  EXPECT_EQ(rec.connects, 0);
  ASSERT_TRUE(wait_for([&] { return rec.connects == 1; }, 8s));
  EXPECT_TRUE(rec.disconnects.empty());
}

TEST_F(SocketIoIntegrationTest, SilentServerIsDetectedByTheHeartbeat) {
  if (server_->relay_url().empty()) GTEST_SKIP() << "RUMMY_TESTSERVER_RELAY not set";
  auto& socket = make_socket(server_->relay_url(), "/sio-silent");
  Recorder rec(socket);
  socket.open();
  ASSERT_TRUE(wait_for([&] { return rec.connects == 1 && manager_->on_websocket(); }));

  ASSERT_EQ(server_->post("/silence", R"({"on":true})").status, 200);
  const auto silent_at = Clock::now();
  const bool detected = wait_for([&] { return !rec.disconnects.empty(); }, 3s);
  const auto detected_after = Clock::now() - silent_at;
  ASSERT_EQ(server_->post("/silence", R"({"on":false})").status, 200);
  ASSERT_TRUE(detected);
  EXPECT_EQ(rec.disconnects[0], "ping timeout");
  EXPECT_LE(detected_after, 900ms);  // ping interval + ping timeout is 500 ms
  ASSERT_TRUE(wait_for([&] { return rec.connects == 2; }, 8s));
}

TEST_F(SocketIoIntegrationTest, RefusalAndServerDisconnectAreNotRetried) {
  ASSERT_EQ(server_->post("/refuse", R"({"nsp":"/sio-locked","message":"not allowed","data":{"why":"test"}})")
                .status,
            200);
  {
    auto& socket = make_socket(server_->url(), "/sio-locked");
    Recorder rec(socket);
    socket.open();
    ASSERT_TRUE(wait_for([&] { return !rec.connect_errors.empty(); }));
    EXPECT_EQ(rec.connect_errors[0], "not allowed");
    net_.run_until([] { return false; }, 2500ms);
    EXPECT_EQ(rec.connect_errors.size(), 1u);
    EXPECT_EQ(rec.connects, 0);
  }
  {
    auto& socket = make_socket(server_->url(), "/sio-kicked");
    Recorder rec(socket);
    socket.open();
    ASSERT_TRUE(wait_for([&] { return rec.connects == 1; }));
    ASSERT_EQ(server_->post("/kick", R"({"nsp":"/sio-kicked"})").status, 200);
    ASSERT_TRUE(wait_for([&] { return !rec.disconnects.empty(); }));
    EXPECT_EQ(rec.disconnects[0], "io server disconnect");
    net_.run_until([] { return false; }, 2500ms);
    EXPECT_EQ(rec.connects, 1);
    EXPECT_EQ(transport_of("/sio-kicked"), "");
  }
}

TEST_F(SocketIoIntegrationTest, HttpsAndWssVerifyTheCertificate) {
  const char* tls_url = std::getenv("RUMMY_TESTSERVER_TLS_URL");
  const char* ca = std::getenv("RUMMY_TESTSERVER_CA");
  if (!tls_url || !*tls_url || !ca || !*ca) GTEST_SKIP() << "no TLS listener configured";
  {
    auto& socket = make_socket(tls_url, "/sio-tls", true, ca);
    Recorder rec(socket);
    socket.open();
    ASSERT_TRUE(wait_for([&] { return rec.connects == 1 && manager_->on_websocket(); }));
    socket.emit("echo", {{"secure", true}});
    ASSERT_TRUE(wait_for([&] { return rec.events.size() == 1; }));
    EXPECT_EQ(transport_of("/sio-tls"), "websocket");
  }
  {
    // The self-signed certificate is not in the system store.
    auto& socket = make_socket(tls_url, "/sio-tls-untrusted");
    Recorder rec(socket);
    socket.open();
    ASSERT_TRUE(wait_for([&] { return !rec.connect_errors.empty(); }));
    EXPECT_EQ(rec.connects, 0);
  }
}

// The event emitted in the same call as the close is the last the server handles from this
// socket, and the leave is a leave (the namespace's DISCONNECT), not a dropped link. On
// polling the last POST may still be out when the close comes.
TEST_F(SocketIoIntegrationTest, EmitsRightBeforeCloseReachTheServerAndTheLeaveFollows) {
  struct Case {
    const char* name;
    bool upgrade;
    bool post_out;  // an earlier emit's POST is still out at the close
  };
  for (const Case& c : {Case{"ws", true, false}, Case{"poll", false, false},
                        Case{"post", false, true}}) {
    SCOPED_TRACE(c.name);
    for (int round = 0; round < 10; ++round) {
      SCOPED_TRACE(round);
      const std::string nsp = std::string("/sio-last-") + c.name + std::to_string(round);
      auto& socket = make_socket(server_->url(), nsp, c.upgrade);
      Recorder rec(socket);
      socket.open();
      ASSERT_TRUE(
          wait_for([&] { return rec.connects == 1 && (!c.upgrade || manager_->on_websocket()); }));
      net_.run_until([] { return false; }, 20ms);  // nothing left in flight
      const std::string id = socket.id();
      if (c.post_out) socket.emit("a", {{"n", 0}});
      socket.emit("b", {{"n", 1}});
      socket.emit("leave-table", {{"user_id", "7"}});
      socket.close();
      manager_.reset();
      ASSERT_TRUE(wait_for([&] { return transport_of(nsp).empty(); }, 2s)) << "still connected";
      const json record = control_get("/events?nsp=" + nsp);
      std::vector<std::string> names;
      for (const auto& e : record["events"])
        if (e["socketId"] == id) names.push_back(e["event"]);
      EXPECT_EQ(names, c.post_out ? (std::vector<std::string>{"a", "b", "leave-table"})
                                  : (std::vector<std::string>{"b", "leave-table"}));
      std::string reason = "(no record)";
      for (const auto& r : record["connections"])
        if (r["socketId"] == id) reason = r.value("reason", "(still connected)");
      EXPECT_EQ(reason, "client namespace disconnect");
    }
  }
}

// Opened and closed at once, in every phase of the link: before the handshake, during it,
// with the namespace join out, during the probe, after the switch. The server must not keep
// one Engine.IO session of them, which only its ping time-out (45 s here) would end.
TEST_F(SocketIoIntegrationTest, QuickOpenAndCloseCyclesLeaveNoSessionAtTheServer) {
  ASSERT_EQ(server_->post("/config", R"({"pingInterval":25000,"pingTimeout":20000})").status, 200);
  const int mark = control_get("/sessions")["next"];
  for (int cycle = 0; cycle < 100; ++cycle) {
    auto& socket = make_socket(server_->url(), "/sio-cycles");
    socket.open();
    if (cycle % 3 == 1) socket.emit("echo", {{"cycle", cycle}});
    // 0 to about 20 ms of network time: the phase the close falls in.
    net_.run_until([] { return false; }, std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::microseconds(cycle * 200)));
    if (cycle % 2) socket.close();  // the socket leaves, then the manager goes
    manager_.reset();
  }
  json record;
  const bool all_closed = wait_for([&] {
    record = control_get("/sessions?since=" + std::to_string(mark));
    for (const auto& s : record["sessions"])
      if (s["open"] == true) return false;
    return true;
  }, 4s);
  EXPECT_TRUE(all_closed) << record.dump();
  EXPECT_GT(record["sessions"].size(), 50u) << "most cycles reach the server";
  // Ended by the client's close: a close packet or frame ("transport close"), or, when the
  // server was still answering an echo as the close came in, its failed write ("transport
  // error"); never by the server's own time-out.
  for (const auto& s : record["sessions"]) {
    EXPECT_TRUE(s["reason"] == "transport close" || s["reason"] == "transport error") << s.dump();
  }
  EXPECT_TRUE(control_get("/clients?nsp=/sio-cycles")["clients"].empty());
}

// The process stops (a debugger, a closed laptop lid) past the ping time-out: the server's
// last ping waits in the socket, and the server has already ended the session. What the
// player does on waking must go to the next session, once, not into the dead one.
TEST_F(SocketIoIntegrationTest, EmitMadeOnWakingAfterAFreezeIsDeliveredOnceOnTheNextSession) {
  for (const bool upgrade : {false, true}) {
    SCOPED_TRACE(upgrade ? "websocket" : "polling");
    const std::string nsp = upgrade ? "/sio-frozen-ws" : "/sio-frozen-poll";
    auto& socket = make_socket(server_->url(), nsp, upgrade);
    Recorder rec(socket);
    socket.open();
    ASSERT_TRUE(
        wait_for([&] { return rec.connects == 1 && (!upgrade || manager_->on_websocket()); }));
    const std::string first_id = socket.id();
    net_.run_until([] { return false; }, 400ms);  // a ping round or so

    // No frame runs: nothing reads the socket, no timer is served. Ping interval and
    // time-out are 300 and 200 ms. The freeze is real time, as a stopped process has.
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(control_get("/clients?nsp=" + nsp)["clients"].empty()) << "the server ended it";
    // The first frame after waking: the network's turn, then the move.
    net_.poll();
    socket.emit("d", {{"move", "drop-card"}});

    ASSERT_TRUE(wait_for([&] { return rec.connects == 2; }, 5s));
    ASSERT_FALSE(rec.disconnects.empty());
    EXPECT_EQ(rec.disconnects[0], "ping timeout");
    // The server's record, of this client's two sessions only (earlier runs may be in it).
    const auto received = [&](const std::string& id) {
      const json record = events(nsp, "d");
      std::size_t n = 0;
      for (const auto& e : record["events"]) n += e["socketId"] == id;
      return n;
    };
    const std::string second_id = socket.id();
    ASSERT_TRUE(wait_for([&] { return received(second_id) > 0; }, 3s));
    net_.run_until([] { return false; }, 500ms);  // a second copy would be in by now
    EXPECT_EQ(received(second_id), 1u);
    EXPECT_EQ(received(first_id), 0u);
    EXPECT_EQ(rec.disconnects.size(), 1u);
    EXPECT_EQ(socket.id(), second_id);
  }
}

// A string the server cut in the middle of an emoji carries a lone UTF-16 surrogate escape.
// It reads as the replacement character, and the link and the rest of the burst go on.
TEST_F(SocketIoIntegrationTest, LoneSurrogateInAnEventKeepsTheLinkAndTheBurst) {
  for (const bool upgrade : {false, true}) {
    SCOPED_TRACE(upgrade ? "websocket" : "polling");
    const std::string nsp = upgrade ? "/sio-surrogate-ws" : "/sio-surrogate-poll";
    // Written by hand: the JSON library would not hold a lone surrogate.
    const std::string replies = R"([{"event":"a","data":"first"},)"
                                R"({"event":"b","data":{"name":"Ab\ud83d","pair":"\ud83d\ude00"}},)"
                                R"({"event":"c","data":"\udc00x\ud800"},)"
                                R"({"event":"d","data":"last"}])";
    const std::string script =
        R"({"nsp":")" + nsp + R"(","event":"burst","replies":)" + replies + "}";
    ASSERT_EQ(server_->post("/socket-reply", script).status, 200);
    auto& socket = make_socket(server_->url(), nsp, upgrade);
    Recorder rec(socket);
    socket.open();
    ASSERT_TRUE(
        wait_for([&] { return rec.connects == 1 && (!upgrade || manager_->on_websocket()); }));
    socket.emit("burst", json::object());
    ASSERT_TRUE(wait_for([&] { return rec.events.size() == 4; }));
    using Got = std::pair<std::string, std::string>;
    const std::vector<Got> expected = {
        {"a", "first"},
        {"b", "{\"name\":\"Ab\uFFFD\",\"pair\":\"\U0001F600\"}"},
        {"c", "\uFFFDx\uFFFD"},
        {"d", "last"}};
    EXPECT_EQ(rec.events, expected);
    EXPECT_TRUE(rec.disconnects.empty());
    EXPECT_EQ(rec.connects, 1);
    EXPECT_TRUE(socket.connected());
  }
}

}  // namespace
