#pragma once
// Signal<Args...>: the listener list of a widget (a button's clicks, a toggle's changes).
// connect() returns an id for disconnect(), or connect_scoped() a ScopedConnection that
// disconnects when it goes out of scope, even after the widget is gone.
//
//   ScopedConnection link = button.on_click().connect_scoped([this] { open_panel(); });
//
// A listener connected during an emit first runs on the next emit; one disconnected during an
// emit does not run in the rest of it. A listener that throws is logged and the rest still run.
// Copying a Signal (cloning its widget) gives an empty one: listeners capture the original's
// objects and would act on them, not on the clone.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace engine {

class ScopedConnection {
 public:
  ScopedConnection() = default;
  explicit ScopedConnection(std::function<void()> disconnect)
      : disconnect_(std::move(disconnect)) {}
  ScopedConnection(ScopedConnection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, {})) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      reset();
      disconnect_ = std::exchange(o.disconnect_, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { reset(); }

  void reset() {
    if (auto fn = std::exchange(disconnect_, {})) fn();
  }
  // Keeps the listener connected for the signal's life.
  void release() { disconnect_ = {}; }

 private:
  std::function<void()> disconnect_;
};

template <class... Args>
class Signal {
 public:
  using Id = std::uint64_t;
  using Listener = std::function<void(Args...)>;

  Signal() : state_(std::make_shared<State>()) {}
  Signal(const Signal&) : Signal() {}
  Signal& operator=(const Signal&) = delete;

  Id connect(Listener fn) {
    Id id = state_->next_id++;
    state_->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(fn), true}));
    return id;
  }
  ScopedConnection connect_scoped(Listener fn) {
    Id id = connect(std::move(fn));
    std::weak_ptr<State> weak = state_;
    return ScopedConnection([weak, id] {
      if (auto s = weak.lock()) remove(*s, id);
    });
  }
  bool disconnect(Id id) { return remove(*state_, id); }
  void clear() {
    for (auto& s : state_->slots) s->live = false;
    state_->slots.clear();
  }
  std::size_t size() const { return state_->slots.size(); }
  bool empty() const { return state_->slots.empty(); }

  void emit(Args... args) const {
    auto keep = state_;  // a listener may drop the widget's last owner of the list
    auto slots = keep->slots;
    for (auto& slot : slots) {
      if (!slot->live) continue;
      try {
        slot->fn(args...);
      } catch (const std::exception& e) {
        log::error(std::string("listener failed: ") + e.what());
      } catch (...) {
        log::error("listener failed");
      }
    }
  }

 private:
  struct Slot {
    Id id;
    Listener fn;
    bool live;
  };
  struct State {
    std::vector<std::shared_ptr<Slot>> slots;
    Id next_id = 1;
  };
  static bool remove(State& s, Id id) {
    for (auto it = s.slots.begin(); it != s.slots.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->live = false;
        s.slots.erase(it);
        return true;
      }
    }
    return false;
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
