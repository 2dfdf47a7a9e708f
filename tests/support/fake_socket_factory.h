#pragma once
// A socket factory for common::Backend that makes net::FakeSocketIo sockets and remembers each
// one it made, in order, with the namespace asked for. The component owns the socket; once it
// destroys it, the entry reads as gone (null), so a test can check that a link was closed with
// its component.
//
//   test_support::FakeSocketFactory sockets(net);
//   sockets.install(engine.shared<common::Backend>());
//   ... the component opens "/rummy" ...
//   ASSERT_EQ(sockets.namespaces(), std::vector<std::string>{"/rummy"});
//   sockets.socket(0)->deliver_connect();
//   run_frames(1);
//   ... the component is destroyed ...
//   EXPECT_EQ(sockets.socket(0), nullptr);

#include <memory>
#include <string>
#include <vector>

#include "common/backend.h"
#include "net/fake_socket_io.h"
#include "net/net_context.h"

namespace test_support {

class FakeSocketFactory {
 public:
  explicit FakeSocketFactory(net::NetContext& context);

  // Sets backend.make_socket to this factory (which must outlive every socket it makes, or at
  // least every later call).
  void install(common::Backend& backend);

  // The namespaces opened, one per socket made, in order.
  std::vector<std::string> namespaces() const;
  std::size_t count() const;
  // The i-th socket made, or null once its owner has destroyed it (or i is out of range).
  net::FakeSocketIo* socket(std::size_t i) const;
  // The last live socket made on `namespace_name`, or null.
  net::FakeSocketIo* socket(const std::string& namespace_name) const;

 private:
  struct Entry {
    std::string namespace_name;
    net::FakeSocketIo* socket = nullptr;  // null once destroyed
  };
  struct Registry {
    std::vector<Entry> made;
  };
  class TrackedSocket;

  net::NetContext& context_;
  std::shared_ptr<Registry> state_ = std::make_shared<Registry>();
};

}  // namespace test_support
