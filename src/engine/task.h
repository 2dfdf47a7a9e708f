#pragma once
// Timed steps: C++20 coroutines that a component owns and the engine resumes once per frame.
//
//   engine::Task<> Deal::run() {
//     co_await engine::seconds(1.0);          // first frame at or past 1 s from now
//     auto reply = co_await http.post_form(...);  // a Completion resolved by the network
//     if (!card_) co_return;                  // Refs may read absent after any wait
//     co_await engine::next_frame();
//   }
//   component.start_step(run());
//
// A Task is lazy and move-only; destroying it destroys its frame, and with it every frame it is
// awaiting. A step runs at once up to its first wait. It stops, without resuming again, when its
// component's object (or an ancestor) is deactivated or destroyed, or when the component stops
// all its steps; disabling only the component does not stop it. Each wait lives in the
// coroutine frame and unlinks itself from the scheduler when the frame goes, so nothing
// dangles; a value that reaches a Completion after its step stopped is dropped.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class StepScheduler;
struct RootStep;

namespace detail {

struct PromiseBase {
  std::coroutine_handle<> continuation;
  RootStep* root = nullptr;
  std::exception_ptr error;

  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      auto next = h.promise().continuation;
      return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

template <>
struct Promise<void> : PromiseBase {
  void return_void() {}
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::Promise<T> {
    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Task() {
    if (h_) h_.destroy();
  }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }

  // Awaiting a Task from another Task runs it as a nested step of the same root.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    h_.promise().continuation = parent;
    h_.promise().root = parent.promise().root;
    return h_;
  }
  T await_resume() {
    auto& p = h_.promise();
    if (p.error) std::rethrow_exception(p.error);
    if constexpr (!std::is_void_v<T>) return std::move(*p.value);
  }

 private:
  Handle h_;
};

// One suspended wait. It lives inside the awaiting coroutine's frame.
struct WaitNode {
  enum class Kind { kFrame, kTime, kUntil, kSignal };

  WaitNode() = default;
  WaitNode(const WaitNode&) = delete;
  WaitNode& operator=(const WaitNode&) = delete;
  ~WaitNode();

  Kind kind = Kind::kFrame;
  std::coroutine_handle<> handle;
  RootStep* root = nullptr;
  std::uint64_t frame = 0;       // kFrame: the frame it was registered in
  double deadline = 0;           // kTime
  std::function<bool()> until;   // kUntil
  std::exception_ptr until_error;  // kUntil: what the predicate threw; the wait rethrows it
  bool signalled = false;        // kSignal
  StepScheduler* scheduler = nullptr;  // set while linked
  bool queued = false;                 // in the scheduler's list of this pass's due waits
  WaitNode* prev = nullptr;
  WaitNode* next = nullptr;
};

// Hooks a node into the scheduler of the step that awaits it. Returns false when the coroutine
// was not started as a component's step (then it cannot wait and is resumed at once).
bool link_wait(WaitNode& node, RootStep* root, std::coroutine_handle<> h);

namespace detail {

template <class Derived>
struct WaitAwaiter {
  WaitNode node;
  bool await_ready() const noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> h) {
    static_cast<Derived*>(this)->prepare();
    return link_wait(node, h.promise().root, h);
  }
  void await_resume() const noexcept {}
};

struct NextFrame : WaitAwaiter<NextFrame> {
  void prepare() { node.kind = WaitNode::Kind::kFrame; }
};
struct Seconds : WaitAwaiter<Seconds> {
  double duration;
  explicit Seconds(double s) : duration(s) {}
  void prepare();
};
struct Until : WaitAwaiter<Until> {
  std::function<bool()> pred;
  explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
  void prepare() {
    node.kind = WaitNode::Kind::kUntil;
    node.until = std::move(pred);
  }
  // A predicate that threw ends the step with that exception, logged by its root.
  void await_resume() const {
    if (node.until_error) std::rethrow_exception(node.until_error);
  }
};

}  // namespace detail

// Resumes on the next frame.
inline detail::NextFrame next_frame() { return {}; }
// Resumes on the first frame at which `s` seconds of frame time have passed.
inline detail::Seconds seconds(double s) { return detail::Seconds(s); }
// Checks `pred` once per frame from the next frame on, and resumes when it holds.
inline detail::Until until(std::function<bool()> pred) { return detail::Until(std::move(pred)); }

// A value that arrives later (a network reply). The producer holds the Resolver.
template <class T>
struct CompletionState {
  std::optional<T> value;
  WaitNode* waiter = nullptr;
  bool cancelled = false;
  std::function<void()> on_cancel;

  void cancel() {
    if (value || cancelled) return;
    cancelled = true;
    if (auto fn = std::move(on_cancel)) fn();
  }
};

template <class T>
class Resolver {
 public:
  explicit Resolver(std::shared_ptr<CompletionState<T>> s) : s_(std::move(s)) {}
  // At most once. Dropped when the awaiting step stopped first.
  void resolve(T value) const {
    if (!s_ || s_->cancelled || s_->value) return;
    s_->value.emplace(std::move(value));
    if (s_->waiter) s_->waiter->signalled = true;
  }
  bool cancelled() const { return !s_ || s_->cancelled; }
  void on_cancel(std::function<void()> fn) const {
    if (!s_) return;
    if (s_->cancelled) {
      fn();
      return;
    }
    s_->on_cancel = std::move(fn);
  }

 private:
  std::shared_ptr<CompletionState<T>> s_;
};

template <class T>
class [[nodiscard]] Completion {
 public:
  explicit Completion(std::shared_ptr<CompletionState<T>> s) : s_(std::move(s)) {}
  // Movable until it is awaited (the wait node itself stays behind: it is never linked yet).
  Completion(Completion&& o) noexcept : s_(std::move(o.s_)) {}
  Completion& operator=(Completion&& o) noexcept {
    if (this != &o) {
      release();
      s_ = std::move(o.s_);
    }
    return *this;
  }
  Completion(const Completion&) = delete;
  Completion& operator=(const Completion&) = delete;
  ~Completion() { release(); }

  bool ready() const { return s_ && s_->value.has_value(); }

  bool await_ready() const noexcept { return ready(); }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> h) {
    node_.kind = WaitNode::Kind::kSignal;
    s_->waiter = &node_;
    return link_wait(node_, h.promise().root, h);
  }
  T await_resume() {
    s_->waiter = nullptr;
    if (s_->value) return std::move(*s_->value);
    // Only when awaited outside a timed step, which cannot wait: there is no value yet.
    if constexpr (std::is_default_constructible_v<T>) {
      return T{};
    } else {
      std::terminate();
    }
  }

 private:
  void release() {
    if (!s_) return;
    s_->waiter = nullptr;
    s_->cancel();
    s_.reset();
  }
  std::shared_ptr<CompletionState<T>> s_;
  WaitNode node_;
};

template <class T>
std::pair<Completion<T>, Resolver<T>> make_completion() {
  auto s = std::make_shared<CompletionState<T>>();
  return {Completion<T>(s), Resolver<T>(s)};
}

// A started step: the root Task and who owns it.
struct RootStep {
  Task<> task;
  Component* owner = nullptr;
  bool running = false;
  bool kill_requested = false;
};

// Keeps every suspended wait of the engine and resumes the due ones once per frame.
class StepScheduler {
 public:
  double now() const { return now_; }
  std::uint64_t frame() const { return frame_; }
  void set_now(double now, std::uint64_t frame) {
    now_ = now;
    frame_ = frame;
  }

  // Resumes, in the order they began waiting, the waits that are due this frame. Waits that
  // begin during the pass are looked at next frame.
  void run_due();
  std::size_t waiting() const { return count_; }

  void link(WaitNode& n);
  void unlink(WaitNode& n);

  // Runs a root step until it next waits (or ends) and tidies it up afterwards.
  static void resume(RootStep& root, std::coroutine_handle<> h);

  // Time comparisons allow for frame times summed in floating point.
  static constexpr double kTimeSlack = 1e-6;

 private:
  bool due(WaitNode& n) const;

  double now_ = 0;
  std::uint64_t frame_ = 0;
  WaitNode* head_ = nullptr;
  WaitNode* tail_ = nullptr;
  std::size_t count_ = 0;
  std::vector<WaitNode*> due_;
};

}  // namespace engine
