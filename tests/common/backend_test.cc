/*
 * Checks that a component obtains its own link through common::open_socket and that the link ends
 * with the component. OwnLink asks for its socket when enabled and counts connects. The first test
 * runs with no factory and the second installs a fake one in the shared Backend, then drives each
 * socket by its index.
 */
#include "common/backend.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/net_fixture.h"
#include "support/fake_socket_factory.h"

namespace {

// A component with a link of its own, opened when it is enabled and let go with it.
class OwnLink : public engine::ComponentOf<OwnLink> {
 public:
  int connects = 0;
  bool has_socket() const { return socket_ != nullptr; }

 protected:
  void on_enable() override {
    socket_ = common::open_socket(engine(), "/own");
    if (!socket_) return;
    // The handler captures this, which holds because the component owns the socket. It is set
    // before open() so that no connect can arrive unheard.
    socket_->on_connect([this] { ++connects; });
    socket_->open();
  }
  void on_destroy() override { socket_.reset(); }

 private:
  std::unique_ptr<net::SocketIo> socket_;
};

class BackendSocketTest : public test_support::NetAppTest {};

TEST_F(BackendSocketTest, WithoutAFactoryAComponentGetsNoSocket) {
  auto& obj = engine.create_object("Link");
  auto& link = obj.add_component<OwnLink>();
  EXPECT_FALSE(link.has_socket());
  run_frames(2);
  EXPECT_EQ(link.connects, 0);
}

TEST_F(BackendSocketTest, EachComponentOpensItsOwnSocketAndItGoesWithTheComponent) {
  // Installed before any component is added, since on_enable asks for the socket while
  // add_component runs.
  test_support::FakeSocketFactory sockets(net);
  sockets.install(engine.shared<common::Backend>());

  auto& first = engine.create_object("First");
  auto& a = first.add_component<OwnLink>();
  auto& second = engine.create_object("Second");
  auto& b = second.add_component<OwnLink>();
  ASSERT_EQ(sockets.namespaces(), (std::vector<std::string>{"/own", "/own"}));
  ASSERT_NE(sockets.socket(0), sockets.socket(1));
  EXPECT_EQ(sockets.socket(0)->open_calls(), 1);

  sockets.socket(0)->deliver_connect("a");
  run_frames(1);
  EXPECT_EQ(a.connects, 1);
  EXPECT_EQ(b.connects, 0);

  first.destroy();
  run_frames(1);
  EXPECT_EQ(sockets.socket(0), nullptr);  // released with its component
  ASSERT_NE(sockets.socket(1), nullptr);
  EXPECT_EQ(sockets.socket("/own"), sockets.socket(1));
  sockets.socket(1)->deliver_connect("b");
  run_frames(1);
  EXPECT_EQ(b.connects, 1);
}

}  // namespace
