/*
 * Drives the fake socket by hand: the deliver calls queue work on the NetContext, and handlers run
 * only once the test polls it. The context is declared before the socket, so it outlives it.
 */
#include <gtest/gtest.h>

#include "net/fake_socket_io.h"
#include "engine/log.h"
#include "net/net_context.h"

namespace net {
namespace {

TEST(FakeSocketIo, DeliversOnTheNextPollInOrder) {
  NetContext context;
  FakeSocketIo socket(context);
  std::vector<std::string> seen;
  socket.on_connect([&] { seen.push_back("connect " + socket.id()); });
  socket.on("rummy_timer", [&](const std::string& t) { seen.push_back("timer " + t); });
  socket.on_disconnect([&](const std::string& r) { seen.push_back("disconnect " + r); });
  socket.open();

  // Emitted before any connect is delivered, so its record must show while_connected as false.
  socket.emit("get-table", {{"user_id", "7"}});
  socket.deliver_connect("abc");
  socket.deliver_event("rummy_timer", "25");
  // Has no handler, so it must add nothing to seen.
  socket.deliver_event("unknown", "x");
  socket.deliver_disconnect("ping timeout");
  EXPECT_TRUE(seen.empty());  // never inside the call
  EXPECT_FALSE(socket.connected());

  context.poll();
  EXPECT_EQ(seen, (std::vector<std::string>{"connect abc", "timer 25", "disconnect ping timeout"}));
  ASSERT_EQ(socket.emits().size(), 1u);
  EXPECT_EQ(socket.emits()[0].event, "get-table");
  EXPECT_EQ(socket.emits()[0].object["user_id"], "7");
  EXPECT_FALSE(socket.emits()[0].while_connected);
  EXPECT_EQ(socket.open_calls(), 1);
}

TEST(FakeSocketIo, NothingRunsAfterTheFakeIsGone) {
  NetContext context;
  bool ran = false;
  {
    FakeSocketIo socket(context);
    socket.on_connect([&] { ran = true; });
    // Still queued when the scope ends and destroys the socket; the later poll must skip it.
    socket.deliver_connect();
  }
  context.poll();
  EXPECT_FALSE(ran);
}

TEST(FakeSocketIo, AThrowingHandlerIsLoggedAndTheNextStillRuns) {
  NetContext context;
  FakeSocketIo socket(context);
  int calls = 0;
  socket.on("x", [&](const std::string&) { throw std::runtime_error("boom"); });
  socket.on("x", [&](const std::string&) { ++calls; });
  socket.deliver_event("x", "");
  // Must exist before the poll, because the handler throws there, not in deliver_event.
  engine::log::Capture capture;
  context.poll();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(capture.contains("boom"));
}

}  // namespace
}  // namespace net
