#pragma once
// The real Socket.IO client: a manager on one server address, with one socket per namespace,
// on the shared NetContext. All protocol decisions live in SocketIoMachine; this is the
// network glue (Beast HTTP for long-polling, Beast WebSocket after the upgrade, TLS with
// certificate and host name checks for https).
//
//   net::SocketIoManager manager(net_context, "http://127.0.0.1:3000");
//   net::SocketIo& table = manager.socket("/table");
//   table.on_connect([&] { table.emit("get-table", record); });
//   table.open();                        // connects, and reconnects without limit
//
// Destroying the manager ends the session; no handler runs after that.
//
// A component that needs a link of its own takes one socket with a manager of its own:
//
//   std::unique_ptr<net::SocketIo> link = net::make_own_socket(net_context, url, "/table");
//   link->open();
//   link.reset();                        // leaves the namespace and ends the session

#include <memory>
#include <string>

#include "net/socket_io.h"
#include "net/socketio_machine.h"

namespace net {

class NetContext;

class SocketIoManager {
 public:
  // `url` is http:// or https://, host and port; a path in it is not used. An address that
  // cannot be used is logged, and every attempt then fails as a connection error would.
  SocketIoManager(NetContext& context, const std::string& url, SocketIoOptions options = {});
  ~SocketIoManager();
  SocketIoManager(const SocketIoManager&) = delete;
  SocketIoManager& operator=(const SocketIoManager&) = delete;

  // The socket of `nsp` (a leading "/" is added when missing), owned by the manager.
  SocketIo& socket(const std::string& nsp);

  // Connects the engine without joining a namespace (a socket's open() does this too).
  void open();
  // Leaves every namespace and closes the engine; no reconnection follows.
  void close();

  bool on_websocket() const;

  class Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

// One socket on `nsp` of the server at `url`, owning its manager; destroying it ends the link.
std::unique_ptr<SocketIo> make_own_socket(NetContext& context, const std::string& url,
                                          const std::string& nsp, SocketIoOptions options = {});

}  // namespace net
