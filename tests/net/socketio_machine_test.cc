// The protocol state machine on a recording transport and a manual clock.
#include "net/socketio_machine.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace net {
namespace {

using namespace std::chrono_literals;
using Kind = SocketIoEvent::Kind;

struct Call {
  std::string kind;  // get, post, close_polling, ws_open, ws_send, ws_close
  std::uint64_t gen = 0;
  std::string text;    // target, body, frame, or "graceful" / "drop" for the closes
  std::string target;  // of a post
};

class RecordingTransport : public EngineIoTransport {
 public:
  void poll_get(std::uint64_t gen, const std::string& target) override {
    calls.push_back({"get", gen, target, {}});
  }
  void poll_post(std::uint64_t gen, const std::string& target, std::string body) override {
    calls.push_back({"post", gen, std::move(body), target});
  }
  void close_polling(std::uint64_t gen, bool graceful) override {
    calls.push_back({"close_polling", gen, graceful ? "graceful" : "drop", {}});
  }
  void ws_open(std::uint64_t gen, const std::string& target) override {
    calls.push_back({"ws_open", gen, target, {}});
  }
  void ws_send(std::uint64_t gen, std::string text) override {
    calls.push_back({"ws_send", gen, std::move(text), {}});
  }
  void ws_close(std::uint64_t gen, bool graceful) override {
    calls.push_back({"ws_close", gen, graceful ? "graceful" : "drop", {}});
  }

  std::vector<Call> calls;
};

constexpr const char* kOpenPolling =
    R"(0{"sid":"S1","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":1000000})";
constexpr const char* kOpenUpgrade =
    R"(0{"sid":"S1","upgrades":["websocket"],"pingInterval":300,"pingTimeout":200,"maxPayload":1000000})";

class SocketIoMachineTest : public ::testing::Test {
 protected:
  SocketIoMachineTest() : machine_(make_options(), transport_, [this] { return now_; }) {}

  static SocketIoOptions make_options() {
    SocketIoOptions o;
    o.random = [] { return 0.0; };  // delays 1000, 2000, 4000, 5000...
    return o;
  }

  // Runs the clock forward in 10 ms frames, ticking each frame.
  void run_for(std::chrono::milliseconds d) {
    for (auto end = now_ + d; now_ < end;) {
      now_ += 10ms;
      machine_.tick();
    }
  }

  std::vector<Call> take_calls() { return std::exchange(transport_.calls, {}); }

  std::vector<Call> calls_of(const std::string& kind) const {
    std::vector<Call> out;
    for (const auto& c : transport_.calls) {
      if (c.kind == kind) out.push_back(c);
    }
    return out;
  }

  // The pending request of a kind, the latest one.
  Call last(const std::string& kind) const {
    const auto all = calls_of(kind);
    EXPECT_FALSE(all.empty()) << "no " << kind;
    return all.empty() ? Call{} : all.back();
  }

  void reply_get(const std::string& body, int status = 200) {
    machine_.on_get_reply(last("get").gen, status, body);
  }
  void reply_post(int status = 200) { machine_.on_post_reply(last("post").gen, status); }

  // Joins /table and completes the handshake and the namespace connect, over polling.
  void connect_table(const char* open = kOpenPolling) {
    machine_.join("/table");
    reply_get(open);
    reply_post();
    reply_get(R"(40/table,{"sid":"T1"})");
    ASSERT_TRUE(machine_.connected("/table"));
  }

  std::vector<SocketIoEvent> events() { return machine_.take_events(); }

  std::chrono::milliseconds now_{100000};
  RecordingTransport transport_;
  SocketIoMachine machine_;
};

TEST_F(SocketIoMachineTest, HandshakeThenNamespaceConnectOverPolling) {
  machine_.join("/table");
  const auto handshake = last("get");
  EXPECT_EQ(handshake.text.rfind("/socket.io/?EIO=4&transport=polling&t=", 0), 0u);
  EXPECT_EQ(handshake.text.find("sid="), std::string::npos);

  reply_get(kOpenPolling);
  EXPECT_EQ(last("post").text, "40/table,");
  EXPECT_NE(last("get").text.find("&sid=S1"), std::string::npos);  // the long poll is pending
  EXPECT_TRUE(events().empty());

  reply_post();
  reply_get(R"(40/table,{"sid":"T1"})");
  EXPECT_EQ(events(), (std::vector<SocketIoEvent>{{Kind::kConnect, "/table", "", "T1"}}));
  EXPECT_EQ(machine_.socket_id("/table"), "T1");
  EXPECT_EQ(calls_of("get").size(), 3u);  // a new poll after every reply
}

TEST_F(SocketIoMachineTest, EventsArriveInOrderWithTheHandlerText) {
  connect_table();
  events();
  reply_get("42/table,[\"rummy_timer\",\"25\"]\x1e" "42/other,[\"x\",1]\x1e"
            "42/table,[\"get-table\",{\"code\":406}]\x1e" "42/table,[\"trigger\"]\x1e"
            "42/table,5[\"ask\",7]");
  const std::vector<SocketIoEvent> expected = {
      {Kind::kEvent, "/table", "rummy_timer", "25"},
      {Kind::kEvent, "/table", "get-table", R"({"code":406})"},
      {Kind::kEvent, "/table", "trigger", ""},
      {Kind::kEvent, "/table", "ask", "7"},
  };
  EXPECT_EQ(events(), expected);
  for (const auto& post : calls_of("post")) EXPECT_EQ(post.text.find("43"), std::string::npos);
}

TEST_F(SocketIoMachineTest, PingsAreAnsweredAndTheClientNeverPings) {
  connect_table();
  reply_get("2");
  EXPECT_EQ(last("post").text, "3");
  for (const auto& post : calls_of("post")) EXPECT_NE(post.text, "2");
}

TEST_F(SocketIoMachineTest, WatchdogFiresAtPingIntervalPlusTimeout) {
  connect_table();
  events();
  run_for(250ms);
  reply_get("2");  // re-arms: the deadline is now 500 ms after this ping
  run_for(490ms);
  EXPECT_TRUE(machine_.connected("/table"));
  run_for(10ms);
  EXPECT_EQ(events(), (std::vector<SocketIoEvent>{{Kind::kDisconnect, "/table", "", "ping timeout"}}));
  EXPECT_FALSE(machine_.connected("/table"));

  // The first delay after a drop is the backoff's first.
  take_calls();
  run_for(990ms);
  EXPECT_TRUE(calls_of("get").empty());
  run_for(10ms);
  ASSERT_EQ(calls_of("get").size(), 1u);
  reply_get(kOpenPolling);
  EXPECT_EQ(last("post").text, "40/table,");
}

TEST_F(SocketIoMachineTest, ConnectTimeoutCoversTheAttemptUpToTheOpenPacket) {
  machine_.join("/table");
  const auto first = last("get");
  run_for(19990ms);
  EXPECT_TRUE(events().empty());
  run_for(10ms);
  EXPECT_EQ(events(), (std::vector<SocketIoEvent>{{Kind::kConnectError, "/table", "", "timeout"}}));

  // The abandoned attempt's late reply changes nothing.
  machine_.on_get_reply(first.gen, 200, kOpenPolling);
  EXPECT_EQ(machine_.state(), SocketIoMachine::State::kWaitingToReconnect);
  EXPECT_TRUE(calls_of("post").empty());

  run_for(1000ms);
  EXPECT_EQ(machine_.state(), SocketIoMachine::State::kOpening);
  EXPECT_NE(last("get").gen, first.gen);

  // Once open, the namespace connect may take as long as the server likes.
  reply_get(kOpenPolling);
  reply_post();
  run_for(450ms);
  reply_get("2");
  run_for(450ms);
  EXPECT_TRUE(events().empty());
}

TEST_F(SocketIoMachineTest, FailedAttemptsRetryWithoutLimitOnTheBackoffDelays) {
  machine_.join("/table");
  std::vector<std::int64_t> gaps;
  auto since = now_;
  for (int attempt = 0; attempt < 7; ++attempt) {
    reply_get("", 0);  // connection refused
    const auto e = events();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0], (SocketIoEvent{Kind::kConnectError, "/table", "", "xhr poll error"}));
    const auto gets = calls_of("get").size();
    since = now_;
    while (calls_of("get").size() == gets) run_for(10ms);
    gaps.push_back((now_ - since).count());
  }
  EXPECT_EQ(gaps, (std::vector<std::int64_t>{1000, 2000, 4000, 5000, 5000, 5000, 5000}));

  // Success resets the backoff: the first delay after the next drop is 1 s again.
  reply_get(kOpenPolling);
  reply_get("1");  // the server closed the session
  EXPECT_EQ(events(), (std::vector<SocketIoEvent>{{Kind::kDisconnect, "/table", "", "transport close"}}));
  const auto gets = calls_of("get").size();
  run_for(1000ms);
  EXPECT_EQ(calls_of("get").size(), gets + 1);
}

TEST_F(SocketIoMachineTest, UpgradeWaitsForTheProbeAndThePendingPoll) {
  machine_.join("/table");
  reply_get(kOpenUpgrade);
  const auto ws = last("ws_open");
  EXPECT_EQ(ws.text, "/socket.io/?EIO=4&transport=websocket&sid=S1");
  EXPECT_EQ(last("post").text, "40/table,");  // the namespace connect goes over polling

  machine_.on_ws_open(ws.gen);
  EXPECT_EQ(last("ws_send").text, "2probe");
  machine_.on_ws_text(ws.gen, "3probe");
  // The GET and the POST are still out: nothing more on the WebSocket yet.
  EXPECT_EQ(calls_of("ws_send").size(), 1u);

  reply_post();
  EXPECT_EQ(calls_of("ws_send").size(), 1u);
  const auto gets = calls_of("get").size();
  // The server releases the poll with a noop; a real message may ride along with it.
  reply_get("2\x1e" "6\x1e" R"(40/table,{"sid":"T1"})");
  EXPECT_EQ(calls_of("get").size(), gets);  // polling stays paused
  std::vector<std::string> frames;
  for (const auto& c : calls_of("ws_send")) frames.push_back(c.text);
  EXPECT_EQ(frames, (std::vector<std::string>{"2probe", "5", "3"}));  // upgrade, then the pong
  EXPECT_TRUE(machine_.on_websocket());
  EXPECT_EQ(last("close_polling").gen, ws.gen);
  EXPECT_EQ(events(), (std::vector<SocketIoEvent>{{Kind::kConnect, "/table", "", "T1"}}));

  // From now on everything travels as WebSocket frames.
  machine_.emit("/table", "get-table", {{"user_id", "7"}});
  EXPECT_EQ(last("ws_send").text, R"(42/table,["get-table",{"user_id":"7"}])");
  machine_.on_ws_text(ws.gen, R"(42/table,["trigger"])");
  machine_.on_ws_text(ws.gen, "2");
  EXPECT_EQ(last("ws_send").text, "3");
  EXPECT_EQ(events(), (std::vector<SocketIoEvent>{{Kind::kEvent, "/table", "trigger", ""}}));

  machine_.on_ws_closed(ws.gen);
  EXPECT_EQ(events(), (std::vector<SocketIoEvent>{{Kind::kDisconnect, "/table", "", "transport close"}}));
}

TEST_F(SocketIoMachineTest, FailedProbeAfterThePauseResumesPolling) {
  machine_.join("/table");
  reply_get(kOpenUpgrade);
  const auto ws = last("ws_open");
  reply_post();
  machine_.on_ws_open(ws.gen);
  machine_.on_ws_text(ws.gen, "3probe");  // paused; the GET is still out
  machine_.on_ws_closed(ws.gen);          // the probe dies before the switch
  const auto gets = calls_of("get").size();
  reply_get(R"(40/table,{"sid":"T1"})");
  EXPECT_EQ(calls_of("get").size(), gets + 1);  // polling goes on
  EXPECT_FALSE(machine_.on_websocket());
  EXPECT_EQ(calls_of("ws_send").size(), 1u);  // no upgrade packet
  EXPECT_TRUE(machine_.connected("/table"));
}

TEST_F(SocketIoMachineTest, WrongProbeAnswerOrNoAnswerKeepsPolling) {
  for (bool answer_wrong : {true, false}) {
    SCOPED_TRACE(answer_wrong ? "wrong answer" : "no answer");
    machine_.close();
    take_calls();
    machine_.join("/table");
    reply_get(kOpenUpgrade);
    const auto ws = last("ws_open");
    machine_.on_ws_open(ws.gen);
    reply_post();
    if (answer_wrong) {
      machine_.on_ws_text(ws.gen, "3nope");
    } else {
      // The server keeps pinging over polling while the probe hangs for 10 s.
      for (int i = 0; i < 34; ++i) {
        run_for(300ms);
        reply_get("2");
        reply_post();
      }
    }
    EXPECT_EQ(last("ws_close").gen, ws.gen);
    EXPECT_FALSE(machine_.on_websocket());
    EXPECT_EQ(machine_.state(), SocketIoMachine::State::kOpen);
    reply_get(R"(40/table,{"sid":"T1"})");
    EXPECT_TRUE(machine_.connected("/table"));
    events();
  }
}

// A poll reply that arrives while the probe is out: the next GET is held back, because the
// server would release it only at its 100 ms upgrade check and the switch would wait for that.
class PollHoldTest : public SocketIoMachineTest {
 protected:
  // Handshake with an upgrade, the namespace connect posted, the probe sent and unanswered;
  // then a ping and the connect reply come in on the first long poll. The pong is left out.
  Call probe_with_held_poll(const char* open = kOpenUpgrade) {
    machine_.join("/table");
    reply_get(open);
    reply_post();
    const auto ws = last("ws_open");
    machine_.on_ws_open(ws.gen);
    gets_ = calls_of("get").size();
    reply_get("2\x1e" R"(40/table,{"sid":"T1"})");
    EXPECT_TRUE(machine_.connected("/table"));
    EXPECT_EQ(calls_of("get").size(), gets_) << "the poll was not held";
    EXPECT_EQ(last("post").text, "3");  // held poll or not, the ping is answered at once
    return ws;
  }

  std::vector<std::string> frames() const {
    std::vector<std::string> out;
    for (const auto& c : calls_of("ws_send")) out.push_back(c.text);
    return out;
  }

  std::size_t gets_ = 0;
};

TEST_F(PollHoldTest, ProbeAnswerSwitchesWithoutAnotherPoll) {
  for (const bool post_out : {false, true}) {
    SCOPED_TRACE(post_out ? "a POST still out at the answer" : "nothing out at the answer");
    machine_.close();
    take_calls();
    const auto ws = probe_with_held_poll();
    if (!post_out) reply_post();

    machine_.on_ws_text(ws.gen, "3probe");
    if (post_out) {
      EXPECT_EQ(frames(), std::vector<std::string>{"2probe"});
      run_for(200ms);  // the hold runs out while paused: still no GET
      EXPECT_EQ(calls_of("get").size(), gets_);
      reply_post();
    }
    EXPECT_EQ(frames(), (std::vector<std::string>{"2probe", "5"}));
    EXPECT_TRUE(machine_.on_websocket());
    run_for(200ms);
    EXPECT_EQ(calls_of("get").size(), gets_);
    EXPECT_TRUE(machine_.connected("/table"));
  }
}

TEST_F(PollHoldTest, HangingProbeReleasesThePollAfterTheHold) {
  struct Case {
    const char* open;
    std::chrono::milliseconds hold;
  };
  const Case cases[] = {
      {kOpenUpgrade, 100ms},  // ping time-out 200 ms: the 100 ms cap
      {R"(0{"sid":"S1","upgrades":["websocket"],"pingInterval":300,"pingTimeout":60,"maxPayload":1000000})",
       30ms},  // half the ping time-out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hold.count());
    machine_.close();
    take_calls();
    probe_with_held_poll(c.open);
    EXPECT_EQ(machine_.next_deadline(), now_ + c.hold);  // the glue's timer must wake for it
    run_for(c.hold - 10ms);
    EXPECT_EQ(calls_of("get").size(), gets_);
    run_for(10ms);
    EXPECT_EQ(calls_of("get").size(), gets_ + 1);
    EXPECT_FALSE(machine_.on_websocket());
  }
}

TEST_F(PollHoldTest, FailedProbeReleasesThePollAtOnce) {
  for (const bool wrong_answer : {true, false}) {
    SCOPED_TRACE(wrong_answer ? "wrong answer" : "probe closed");
    machine_.close();
    take_calls();
    const auto ws = probe_with_held_poll();
    if (wrong_answer) {
      machine_.on_ws_text(ws.gen, "3nope");
    } else {
      machine_.on_ws_closed(ws.gen);
    }
    EXPECT_EQ(calls_of("get").size(), gets_ + 1);
    run_for(200ms);
    EXPECT_EQ(calls_of("get").size(), gets_ + 1);  // released once, not again at the deadline
    reply_get("6");
    EXPECT_EQ(calls_of("get").size(), gets_ + 2);  // no probe, no more holding
  }
}

TEST_F(PollHoldTest, DropWhileHeldLeavesNoHoldForTheNextSession) {
  probe_with_held_poll();
  reply_post(400);  // the pong fails: the link dies with the poll held
  run_for(1000ms);
  reply_get(kOpenPolling);
  EXPECT_EQ(machine_.next_deadline(), now_ + 500ms);  // only the ping watchdog
}

TEST_F(SocketIoMachineTest, RefusalAndServerDisconnectEndRetrying) {
  struct Case {
    const char* reply;
    SocketIoEvent expected;
  };
  const Case cases[] = {
      {R"(44/table,{"message":"not allowed","data":{"why":"test"}})",
       {Kind::kConnectError, "/table", "", "not allowed"}},
      {"41/table,", {Kind::kDisconnect, "/table", "", "io server disconnect"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    machine_.join("/table");
    reply_get(kOpenPolling);
    reply_post();
    if (c.expected.kind == Kind::kDisconnect) {
      reply_get(R"(40/table,{"sid":"T1"})");
      events();
    }
    const auto poll = last("get");
    take_calls();
    machine_.on_get_reply(poll.gen, 200, c.reply);
    EXPECT_EQ(events(), std::vector<SocketIoEvent>{c.expected});
    EXPECT_EQ(machine_.state(), SocketIoMachine::State::kClosed);
    run_for(30s);
    EXPECT_TRUE(calls_of("get").empty());  // the close packet goes out, no new attempt
    EXPECT_EQ(last("post").text, "1");
  }
}

TEST_F(SocketIoMachineTest, EmitsWhileOfflineWaitForTheNextConnect) {
  machine_.join("/table");
  EXPECT_TRUE(machine_.emit("/table", "drop-card", {{"card", "ks"}}));
  reply_get(kOpenPolling);
  EXPECT_EQ(last("post").text, "40/table,");  // not before the namespace is joined
  reply_post();
  reply_get(R"(40/table,{"sid":"T1"})");
  EXPECT_EQ(last("post").text, R"(42/table,["drop-card",{"card":"ks"}])");
  events();

  // Dropped, emitted offline, reconnected: it goes out right after the new connect reply.
  reply_post();
  reply_get("", 400);
  EXPECT_FALSE(machine_.connected("/table"));
  machine_.emit("/table", "pack-game", {{"n", 1}});
  machine_.emit("/table", "declare", {{"n", 2}});
  run_for(1000ms);
  reply_get(kOpenPolling);
  reply_post();
  reply_get(R"(40/table,{"sid":"T2"})");
  EXPECT_EQ(last("post").text,
            "42/table,[\"pack-game\",{\"n\":1}]\x1e" "42/table,[\"declare\",{\"n\":2}]");
  EXPECT_EQ(events(), (std::vector<SocketIoEvent>{{Kind::kDisconnect, "/table", "", "transport error"},
                                                  {Kind::kConnect, "/table", "", "T2"}}));
}

TEST_F(SocketIoMachineTest, EmitAfterAMissedPingDeadlineWaitsForTheReconnect) {
  connect_table();
  events();
  reply_post();
  // The process slept: no tick ran, but the deadline has passed.
  now_ += 600ms;
  machine_.emit("/table", "get-card", {{"x", 1}});
  EXPECT_EQ(events(), (std::vector<SocketIoEvent>{{Kind::kDisconnect, "/table", "", "ping timeout"}}));
  for (const auto& post : calls_of("post")) EXPECT_EQ(post.text.find("get-card"), std::string::npos);
  run_for(1000ms);
  reply_get(kOpenPolling);
  reply_post();
  reply_get(R"(40/table,{"sid":"T2"})");
  EXPECT_EQ(last("post").text, R"(42/table,["get-card",{"x":1}])");
}

TEST_F(SocketIoMachineTest, RefusedEmits) {
  connect_table();
  reply_post();
  take_calls();
  EXPECT_FALSE(machine_.emit("/table", "disconnect", nlohmann::json::object()));
  EXPECT_FALSE(machine_.emit("/table", "x", {{"bad", std::string("\xff")}}));
  EXPECT_FALSE(machine_.emit("/table", "x", {{"big", std::string(1000000, 'a')}}));
  EXPECT_TRUE(calls_of("post").empty());
  EXPECT_TRUE(machine_.connected("/table"));
  EXPECT_TRUE(machine_.emit("/table", "x", {{"big", std::string(200000, 'a')}}));
  EXPECT_EQ(calls_of("post").size(), 1u);
}

TEST_F(SocketIoMachineTest, PostsAreBatchedWithinMaxPayload) {
  machine_.join("/table");
  reply_get(R"(0{"sid":"S1","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":60})");
  // The connect POST is in flight; these queue behind it.
  machine_.emit("/table", "a", {{"v", std::string(10, 'x')}});  // 34 bytes each
  machine_.emit("/table", "b", {{"v", std::string(10, 'x')}});
  machine_.emit("/table", "c", {{"v", std::string(10, 'x')}});
  reply_get(R"(40/table,{"sid":"T1"})");
  EXPECT_EQ(calls_of("post").size(), 1u);  // one POST at a time
  reply_post();
  EXPECT_EQ(last("post").text, R"(42/table,["a",{"v":"xxxxxxxxxx"}])");
  reply_post();
  EXPECT_EQ(last("post").text, R"(42/table,["b",{"v":"xxxxxxxxxx"}])");
  reply_post();
  EXPECT_EQ(last("post").text, R"(42/table,["c",{"v":"xxxxxxxxxx"}])");
}

TEST_F(SocketIoMachineTest, ClientCloseLeavesAndEndsTheSession) {
  connect_table();
  reply_post();
  events();
  machine_.close();
  // The leave first, then the close packet once the server has had it: in one POST the
  // server would count the leave as a dropped link.
  EXPECT_EQ(last("post").text, "41/table,");
  EXPECT_EQ(events(), (std::vector<SocketIoEvent>{{Kind::kDisconnect, "/table", "", "io client disconnect"}}));
  EXPECT_FALSE(machine_.connected("/table"));
  machine_.on_post_reply(last("post").gen, 200);
  EXPECT_EQ(last("post").text, "1");
  machine_.on_post_reply(last("post").gen, 200);
  EXPECT_FALSE(machine_.leaving());
  take_calls();
  run_for(10s);
  EXPECT_TRUE(transport_.calls.empty());
}

TEST_F(SocketIoMachineTest, MalformedTrafficDropsTheLinkAndReconnects) {
  // The last one nests 75000 arrays deep, far below the frame limit: refused, not dumped.
  const std::string deep = "42/table,[\"trigger\"," + std::string(75000, '[') +
                           std::string(75000, ']') + "]";
  for (const std::string& body : {std::string("9"), std::string("4x"),
                                  std::string(R"(42/table,["connect"])"), deep}) {
    SCOPED_TRACE(body.substr(0, 40));
    connect_table();
    events();
    reply_post();
    reply_get(body);
    EXPECT_EQ(events(), (std::vector<SocketIoEvent>{{Kind::kDisconnect, "/table", "", "parse error"}}));
    run_for(1000ms);
    EXPECT_EQ(machine_.state(), SocketIoMachine::State::kOpening);
    machine_.close();
    take_calls();
  }
}

// --- leaving -----------------------------------------------------------------------------------

// The server handles one POST's packets all at once and what they ask afterwards, so an event
// sharing its POST with the leave would find the namespace gone, and a leave sharing the close
// packet's would count as a dropped link. A POST in flight at the close is waited for: a second
// one at once would end the session.
TEST_F(SocketIoMachineTest, LeaveWithAPostOutSendsTheRestThenTheLeaveInPostsOfTheirOwn) {
  connect_table();
  reply_post();
  events();
  machine_.emit("/table", "drop-card", {{"n", 1}});  // its POST is out
  machine_.emit("/table", "leave-table", {{"n", 2}});
  machine_.close();
  const SocketIoEvent left{Kind::kDisconnect, "/table", "", "io client disconnect"};
  EXPECT_EQ(events(), std::vector<SocketIoEvent>{left});
  ASSERT_EQ(calls_of("post").size(), 2u);  // the namespace connect, the drop
  EXPECT_EQ(last("close_polling").text, "graceful");
  EXPECT_TRUE(machine_.leaving());

  const auto gen = last("post").gen;
  machine_.on_post_reply(gen, 200);
  EXPECT_EQ(last("post").text, R"(42/table,["leave-table",{"n":2}])");
  EXPECT_EQ(last("post").gen, gen);
  EXPECT_NE(last("post").target.find("&sid=S1"), std::string::npos);
  machine_.on_post_reply(gen, 200);
  EXPECT_EQ(last("post").text, "41/table,");
  machine_.on_post_reply(gen, 200);
  EXPECT_EQ(last("post").text, "1");
  machine_.on_post_reply(gen, 200);
  EXPECT_FALSE(machine_.leaving());
  EXPECT_EQ(calls_of("post").size(), 5u);
  EXPECT_TRUE(events().empty());

  // A failed POST: the session is gone at the server, nothing more is sent to it.
  take_calls();
  connect_table();
  reply_post();
  events();
  machine_.emit("/table", "drop-card", {{"n", 1}});
  machine_.emit("/table", "leave-table", {{"n", 2}});
  machine_.close();
  const auto posts = calls_of("post").size();
  machine_.on_post_reply(last("post").gen, 400);
  EXPECT_EQ(calls_of("post").size(), posts);
  EXPECT_FALSE(machine_.leaving());
}

TEST_F(SocketIoMachineTest, LeavingOneNamespaceWaitsForTheEventsBeforeIt) {
  connect_table();
  machine_.join("/chat");
  reply_post();
  reply_get(R"(40/chat,{"sid":"C1"})");
  ASSERT_TRUE(machine_.connected("/chat"));
  events();
  machine_.emit("/table", "a", {{"n", 1}});  // its POST is out
  machine_.emit("/table", "b", {{"n", 2}});
  machine_.leave("/table");
  reply_post();
  EXPECT_EQ(last("post").text, R"(42/table,["b",{"n":2}])");
  reply_post();
  EXPECT_EQ(last("post").text, "41/table,");
  EXPECT_TRUE(machine_.connected("/chat"));
}

// On the WebSocket the transport writes frames one after another, each once the one before
// it is written, and the close frame last: the leave goes after the events, the close after it.
TEST_F(SocketIoMachineTest, LeaveOnTheWebSocketFollowsTheEventsAndTheCloseFollowsIt) {
  machine_.join("/table");
  reply_get(kOpenUpgrade);
  const auto ws = last("ws_open");
  machine_.on_ws_open(ws.gen);
  machine_.on_ws_text(ws.gen, "3probe");
  reply_post();
  reply_get(R"(6)");
  ASSERT_TRUE(machine_.on_websocket());
  machine_.on_ws_text(ws.gen, R"(40/table,{"sid":"T1"})");
  take_calls();
  machine_.emit("/table", "leave-table", {{"n", 1}});
  machine_.close();
  std::vector<std::string> order;
  for (const auto& c : transport_.calls) order.push_back(c.kind + " " + c.text);
  EXPECT_EQ(order, (std::vector<std::string>{R"(ws_send 42/table,["leave-table",{"n":1}])",
                                             "ws_send 41/table,", "ws_close graceful"}));
  EXPECT_FALSE(machine_.leaving());
}

// Closed while the handshake is out: the server may have made the session, and it is closed
// once the reply names it, instead of staying open until the server's ping time-out.
TEST_F(SocketIoMachineTest, CloseDuringTheHandshakeClosesTheSessionItMade) {
  struct Case {
    const char* what;
    int status;
    const char* body;
    bool closes;
  };
  const Case cases[] = {
      {"the session made", 200, kOpenPolling, true},
      {"refused", 400, R"({"code":3,"message":"Bad request"})", false},
      {"no reply", 0, "", false},
      {"not an open packet", 200, "6", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    take_calls();
    machine_.join("/table");
    const auto handshake = last("get");
    machine_.close();
    EXPECT_EQ(last("close_polling").text, "graceful");
    EXPECT_TRUE(machine_.leaving());
    machine_.on_get_reply(handshake.gen, c.status, c.body);
    if (c.closes) {
      ASSERT_EQ(calls_of("post").size(), 1u);
      EXPECT_EQ(last("post").text, "1");
      EXPECT_EQ(last("post").gen, handshake.gen);
      EXPECT_NE(last("post").target.find("&sid=S1"), std::string::npos);
      EXPECT_TRUE(machine_.leaving());
      machine_.on_post_reply(handshake.gen, 200);
    } else {
      EXPECT_TRUE(calls_of("post").empty());
    }
    EXPECT_FALSE(machine_.leaving());
    EXPECT_EQ(machine_.state(), SocketIoMachine::State::kClosed);
    EXPECT_TRUE(calls_of("ws_open").empty());
    EXPECT_TRUE(events().empty());
  }
}

// --- a process that stood still ------------------------------------------------------------------

// Frozen past the ping deadline: the server's last ping still waits in the socket, and the
// server has ended the session. The deadline is judged before the ping is read: no pong, no
// re-armed watchdog, and the emit made on waking waits for the next session.
TEST_F(SocketIoMachineTest, StalePingAfterAFreezeIsNotReadAndTheEmitWaits) {
  for (const bool websocket : {false, true}) {
    SCOPED_TRACE(websocket ? "websocket" : "polling");
    machine_.close();
    take_calls();
    std::uint64_t gen = 0;
    if (websocket) {
      machine_.join("/table");
      reply_get(kOpenUpgrade);
      const auto ws = last("ws_open");
      gen = ws.gen;
      machine_.on_ws_open(gen);
      machine_.on_ws_text(gen, "3probe");
      reply_post();
      reply_get("6");
      machine_.on_ws_text(gen, R"(40/table,{"sid":"T1"})");
    } else {
      connect_table();
      reply_post();
      gen = last("get").gen;
    }
    ASSERT_TRUE(machine_.connected("/table"));
    events();
    take_calls();

    now_ += 600ms;  // no tick ran: the process stood still
    if (websocket) {
      machine_.on_ws_text(gen, "2");
    } else {
      machine_.on_get_reply(gen, 200, "2");
    }
    EXPECT_EQ(events(),
              (std::vector<SocketIoEvent>{{Kind::kDisconnect, "/table", "", "ping timeout"}}));
    EXPECT_TRUE(calls_of("ws_send").empty());
    EXPECT_TRUE(calls_of("post").empty()) << "no pong into the dead session";
    machine_.emit("/table", "drop-card", {{"card", "ks"}});
    EXPECT_TRUE(calls_of("post").empty());

    run_for(1000ms);
    reply_get(kOpenPolling);
    reply_post();
    reply_get(R"(40/table,{"sid":"T2"})");
    std::size_t sent = 0;
    for (const auto& post : calls_of("post"))
      sent += post.text.find("drop-card") != std::string::npos;
    EXPECT_EQ(sent, 1u);
    EXPECT_EQ(last("post").text, R"(42/table,["drop-card",{"card":"ks"}])");
  }
}

// --- binary events -------------------------------------------------------------------------------

// A binary event would hand its handler the placeholder in place of the data: it is dropped
// with a warning, its attachments are skipped, and what follows arrives as usual.
TEST_F(SocketIoMachineTest, BinaryEventsAreDroppedWithAWarning) {
  connect_table();
  events();
  engine::log::Capture log;
  reply_get(
      "451-/table,[\"trigger\",{\"_placeholder\":true,\"num\":0}]\x1e"
      "bAQID\x1e"
      "452-/table,[\"trigger\",{\"_placeholder\":true,\"num\":0},"
      "{\"_placeholder\":true,\"num\":1}]\x1e"
      "bAQID\x1e"
      "bBAUG\x1e"
      "42/table,[\"trigger\",\"after\"]");
  EXPECT_EQ(events(), (std::vector<SocketIoEvent>{{Kind::kEvent, "/table", "trigger", "after"}}));
  EXPECT_TRUE(
      log.contains("Socket.IO: binary event \"trigger\" dropped; binary data is not supported"));
  EXPECT_FALSE(log.contains("_placeholder"));
  EXPECT_TRUE(machine_.connected("/table"));
}

}  // namespace
}  // namespace net
