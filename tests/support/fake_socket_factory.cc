/*
 * Puts fakes behind a backend's socket maker and keeps one registry entry for each, in order of
 * making. Entries are never removed: a destroyed socket only nulls its pointer, so indexes and
 * counts stay put.
 */
#include "support/fake_socket_factory.h"

namespace test_support {

// A fake that clears its entry when its owner lets it go.
class FakeSocketFactory::TrackedSocket final : public net::FakeSocketIo {
 public:
  TrackedSocket(net::NetContext& context, std::weak_ptr<Registry> state, std::size_t index)
      : FakeSocketIo(context), state_(std::move(state)), index_(index) {}
  ~TrackedSocket() override {
    // The registry is held weakly, so a socket that outlives the factory finds nothing to clear.
    if (const auto state = state_.lock()) state->made[index_].socket = nullptr;
  }

 private:
  std::weak_ptr<Registry> state_;
  std::size_t index_;
};

FakeSocketFactory::FakeSocketFactory(net::NetContext& context) : context_(context) {}

void FakeSocketFactory::install(common::Backend& backend) {
  backend.make_socket = [this](const std::string& namespace_name) {
    // Taken before the entry is added, so it is the position that entry will get.
    const std::size_t index = state_->made.size();
    auto socket = std::make_unique<TrackedSocket>(context_, state_, index);
    state_->made.push_back({namespace_name, socket.get()});
    return std::unique_ptr<net::SocketIo>(std::move(socket));
  };
}

std::vector<std::string> FakeSocketFactory::namespaces() const {
  std::vector<std::string> out;
  for (const auto& e : state_->made) out.push_back(e.namespace_name);
  return out;
}

std::size_t FakeSocketFactory::count() const { return state_->made.size(); }

net::FakeSocketIo* FakeSocketFactory::socket(std::size_t i) const {
  return i < state_->made.size() ? state_->made[i].socket : nullptr;
}

net::FakeSocketIo* FakeSocketFactory::socket(const std::string& namespace_name) const {
  // Newest first, skipping destroyed ones: after a reconnect on the same namespace the replacement
  // is found.
  for (auto it = state_->made.rbegin(); it != state_->made.rend(); ++it)
    if (it->namespace_name == namespace_name && it->socket) return it->socket;
  return nullptr;
}

}  // namespace test_support
