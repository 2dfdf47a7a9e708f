/*
 * Keeps suspended coroutine waits in an intrusive doubly linked list and resumes the due ones in a
 * pass over it. An awaiter's node enters through link_wait, run_due collects and resumes it, and
 * unlink takes it out, either just before resumption or from ~WaitNode when its frame is
 * destroyed. The clock and frame number must be set with set_now before run_due, since due()
 * compares against them.
 */
#include "engine/task.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"

namespace engine {

WaitNode::~WaitNode() {
  if (scheduler) scheduler->unlink(*this);
}

void detail::Seconds::prepare() {
  node.kind = WaitNode::Kind::kTime;
  node.deadline = duration;  // made absolute by link_wait
}

bool link_wait(WaitNode& node, RootStep* root, std::coroutine_handle<> h) {
  if (!root || !root->owner) {
    log::error("a coroutine waited outside a timed step; it goes on at once");
    return false;
  }
  StepScheduler& s = root->owner->engine().steps();
  node.handle = h;
  node.root = root;
  // The duration becomes a point in time: seconds(1.0) awaited at now 12.5 gives the deadline
  // 13.5.
  if (node.kind == WaitNode::Kind::kTime) node.deadline += s.now();
  node.frame = s.frame();
  s.link(node);
  return true;
}

void StepScheduler::link(WaitNode& n) {
  n.scheduler = this;
  n.prev = tail_;
  n.next = nullptr;
  if (tail_)
    tail_->next = &n;
  else
    head_ = &n;
  tail_ = &n;
  ++count_;
}

void StepScheduler::unlink(WaitNode& n) {
  if (n.scheduler != this) return;
  if (n.prev)
    n.prev->next = n.next;
  else
    head_ = n.next;
  if (n.next)
    n.next->prev = n.prev;
  else
    tail_ = n.prev;
  n.prev = n.next = nullptr;
  n.scheduler = nullptr;
  --count_;
  if (n.queued) {
    n.queued = false;
    // The entry is nulled, not erased, because run_due may be walking due_ by index and erasing
    // would shift the entries still to come.
    std::replace(due_.begin(), due_.end(), &n, static_cast<WaitNode*>(nullptr));
  }
}

bool StepScheduler::due(WaitNode& n) const {
  switch (n.kind) {
    case WaitNode::Kind::kFrame: return frame_ > n.frame;
    case WaitNode::Kind::kTime: return now_ + kTimeSlack >= n.deadline;
    case WaitNode::Kind::kUntil:
      if (frame_ <= n.frame || !n.until) return false;
      try {
        return n.until();
      } catch (...) {
        // Resumed so that the step itself fails with what its predicate threw.
        n.until_error = std::current_exception();
        return true;
      }
    case WaitNode::Kind::kSignal: return n.signalled;
  }
  return false;
}

void StepScheduler::run_due() {
  due_.clear();
  for (WaitNode* n = head_; n; n = n->next) {
    if (!n->root->owner->is_destroying() && due(*n)) {
      n->queued = true;
      due_.push_back(n);
    }
  }
  for (std::size_t i = 0; i < due_.size(); ++i) {
    WaitNode* n = due_[i];
    if (!n) continue;  // its step was stopped by one resumed earlier in this pass
    due_[i] = nullptr;
    n->queued = false;
    // Its object was destroyed earlier in this pass: the step goes with it at the flush.
    if (n->root->owner->is_destroying()) continue;
    // root and handle are copied out first: resuming can destroy the coroutine frame that holds
    // *n, so n must not be touched after resume().
    RootStep* root = n->root;
    auto h = n->handle;
    unlink(*n);
    resume(*root, h);
  }
  due_.clear();
}

void StepScheduler::resume(RootStep& root, std::coroutine_handle<> h) {
  root.running = true;
  h.resume();
  root.running = false;
  // Stopping waits until h.resume() has returned, since a coroutine may be destroyed only while
  // suspended. The test looks at the root task, as h may belong to a nested one.
  if (root.task.done() || root.kill_requested) root.owner->finish_root(&root);
}

}  // namespace engine
