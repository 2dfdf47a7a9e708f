/*
 * Carries out activation, start-up, timed steps and teardown for the scene tree. A change of
 * activation runs down the tree through refresh_activation, while attach and bring_to_life wake
 * components that join a running tree. Destroying either type only queues it with the engine;
 * tear_down is what ends a subtree. Callbacks may change the tree while it is being walked, so the
 * loops that make them go by index or over a snapshot, and flags are set before the call they
 * guard.
 */
#include "engine/object.h"

#include <algorithm>
#include <exception>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {
namespace {

// Every component callback is an error boundary: one failing component logs a line and the
// frame goes on.
template <class Fn>
void guarded(const char* what, Fn&& fn) {
  // Callers set their flags before coming here, so a callback that throws still counts as sent: a
  // failed awake is not tried again.
  try {
    fn();
  } catch (const std::exception& e) {
    log::error(std::string(what) + " failed: " + e.what());
  } catch (...) {
    log::error(std::string(what) + " failed");
  }
}

}  // namespace

// ---------------------------------------------------------------- Component

Component::Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Engine& Component::engine() const { return owner_->engine(); }

bool Component::is_active_and_enabled() const {
  return enabled_ && owner_ && owner_->active_in_hierarchy_ && !destroyed_;
}

// The owner's mark counts too, so a component of a dying object reports true though its own
// destroy() was never called.
bool Component::is_destroying() const {
  return destroying_ || destroyed_ || (owner_ && owner_->destroying_);
}

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The new value is kept even when no callback goes out; attach, bring_to_life or
  // refresh_activation reads it later. Testing awoken_ keeps on_enable from coming before awake.
  if (!owner_ || !owner_->live_ || !owner_->active_in_hierarchy_ || !awoken_) return;
  if (on)
    send_enable();
  else
    send_disable();
}

void Component::send_enable() {
  if (enable_sent_ || destroyed_) return;
  // Set before the callback, so an on_enable that disables its own component still gets the
  // matching on_disable.
  enable_sent_ = true;
  guarded("on_enable", [&] { on_enable(); });
}

void Component::send_disable() {
  // Tests what was sent, not enabled_, which set_enabled has already cleared by now. A component
  // switched off inside its awake therefore gets neither callback.
  if (!enable_sent_) return;
  enable_sent_ = false;
  guarded("on_disable", [&] { on_disable(); });
}

void Component::destroy() {
  if (destroying_ || destroyed_) return;
  destroying_ = true;
  if (owner_) owner_->engine().queue_destroy(*this);
}

bool Component::start_step(Task<> step) {
  if (!owner_ || !owner_->active_in_hierarchy_ || destroyed_ || !step.valid()) {
    log::warning("a timed step cannot start on an inactive object" +
                 (owner_ ? " \"" + owner_->name() + "\"" : std::string()));
    return false;
  }
  auto root = std::make_unique<RootStep>();
  root->owner = this;
  root->task = std::move(step);
  auto h = root->task.handle();
  h.promise().root = root.get();
  RootStep* raw = root.get();
  // Listed before its first run, so that a step which stops its own object at once is found by
  // stop_all_steps. The RootStep stays at its heap address when the vector grows, which keeps
  // `raw` and the promise's pointer valid.
  steps_.push_back(std::move(root));
  StepScheduler::resume(*raw, h);
  // True means the step was started; it may already have ended or failed during that first run.
  return true;
}

void Component::stop_all_steps() {
  // A step that is running right now (it stopped its own object) cannot be destroyed under its
  // own feet: it is killed when it next waits.
  std::vector<std::unique_ptr<RootStep>> dying;
  for (auto& r : steps_) {
    if (r->running)
      r->kill_requested = true;
    else
      dying.push_back(std::move(r));
  }
  // Moving a step out left a null entry. These go before any frame is destroyed, so the list is
  // whole again by then; running steps stay listed and still count in running_steps().
  std::erase_if(steps_, [](const auto& r) { return !r; });
  dying.clear();  // destroys the frames; their waits unlink themselves
}

void Component::finish_root(RootStep* root) {
  auto it = std::find_if(steps_.begin(), steps_.end(),
                         [&](const auto& r) { return r.get() == root; });
  if (it == steps_.end()) return;
  // Keeps the step alive to the end of this function, because the promise holding the error is
  // read below.
  std::unique_ptr<RootStep> dying = std::move(*it);
  steps_.erase(it);
  auto& p = dying->task.handle().promise();
  // A step removed before it ran to its end is dropped without a log line.
  if (dying->task.done() && p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      log::error("timed step on \"" + owner_->name() + "\" failed: " + e.what());
    } catch (...) {
      log::error("timed step on \"" + owner_->name() + "\" failed");
    }
  }
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::set_active(bool on) {
  if (active_self_ == on) return;
  active_self_ = on;
  // An object without a parent counts as having an active one. Under an inactive parent only
  // active_self_ changes, and no callback is sent.
  refresh_activation(parent_ ? parent_->active_in_hierarchy_ : true);
}

void GameObject::refresh_activation(bool parent_active) {
  const bool now = active_self_ && parent_active && !destroying_;
  const bool was = active_in_hierarchy_;
  // Stored before the callbacks, so they already see the new state.
  active_in_hierarchy_ = now;
  if (now != was && !now) {
    // Steps stop with the object even while a builder is still filling it in.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->stop_all_steps();
  }
  if (now != was && live_) {
    if (now) {
      for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
          c->awoken_ = true;
          guarded("awake", [&] { c->awake(); });
        }
        // The awake just called may have switched the object off, so its activity is tested again.
        if (c->enabled_ && active_in_hierarchy_) c->send_enable();
      }
    } else {
      for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->send_disable();
    }
  }
  // A callback above may have switched this object again; children follow the current state.
  for (std::size_t i = 0; i < children_.size(); ++i)
    children_[i]->refresh_activation(active_in_hierarchy_);
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner must be in place before awake, which may use game_object() or engine().
  raw->owner_ = this;
  components_.push_back(std::move(c));
  if (live_ && active_in_hierarchy_) {
    raw->awoken_ = true;
    guarded("awake", [&] { raw->awake(); });
    if (raw->enabled_ && active_in_hierarchy_) raw->send_enable();
  }
}

void GameObject::bring_to_life() {
  // Set on inactive objects too: a later set_active(true) then wakes their components through
  // refresh_activation.
  live_ = true;
  if (active_in_hierarchy_) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      // A component added by an earlier awake in this loop was already woken by attach.
      if (c->destroyed_ || c->awoken_) continue;
      c->awoken_ = true;
      guarded("awake", [&] { c->awake(); });
      if (c->enabled_ && active_in_hierarchy_) c->send_enable();
    }
  }
  // An awake may move a child elsewhere (dont_destroy_on_load), so walk a copy of the list.
  for (const Ref<GameObject>& ch : children_snapshot())
    if (ch) ch->bring_to_life();
}

std::vector<Ref<GameObject>> GameObject::children_snapshot() const {
  std::vector<Ref<GameObject>> out;
  out.reserve(children_.size());
  for (const auto& ch : children_) out.emplace_back(ch.get());
  return out;
}

void GameObject::set_parent(GameObject* parent, bool keep_world_position) {
  if (!parent) parent = &engine_->scene_root();
  // Moving an object under itself or its own descendant would make a ring of owners cut off from
  // the tree.
  if (parent == parent_ || parent == this || parent->is_descendant_of(*this)) return;
  // Both are read before detach, which clears the parent they are computed from.
  const Vec3 world = position();
  const Vec3 world_scale = lossy_scale();
  std::unique_ptr<GameObject> self = detach();
  if (!self) return;
  parent->children_.push_back(std::move(self));
  parent_ = parent;
  if (keep_world_position) {
    set_position(world);
    const Vec3 ps = parent->lossy_scale();
    // World scale 2 under a parent of scale 4 gives local scale 0.5. On an axis where the parent's
    // scale is 0 the world value is stored as it is.
    local_scale_ = {ps.x != 0 ? world_scale.x / ps.x : world_scale.x,
                    ps.y != 0 ? world_scale.y / ps.y : world_scale.y,
                    ps.z != 0 ? world_scale.z / ps.z : world_scale.z};
  }
  // Activation first: bringing the object to life wakes only what is active under its new
  // parent.
  refresh_activation(parent->active_in_hierarchy_);
  if (parent->live_ && !live_) bring_to_life();
}

// Hands ownership to the caller, who must keep the result or the object is freed. Activation is
// left as it was until refresh_activation runs.
std::unique_ptr<GameObject> GameObject::detach() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& ch) { return ch.get() == this; });
  if (it == siblings.end()) return nullptr;
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

std::size_t GameObject::sibling_index() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return i;
  return 0;
}

void GameObject::set_sibling_index(std::size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const std::size_t from = sibling_index();
  // The limit is the number of siblings left after the erase, so the insert stays in range. In A,
  // B, C, moving A to 1 gives B, A, C; moving it to 9 becomes 2 and gives B, C, A.
  index = std::min(index, s.size() - 1);
  auto self = std::move(s[from]);
  s.erase(s.begin() + static_cast<std::ptrdiff_t>(from));
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

GameObject& GameObject::create_child(std::string name) {
  return engine_->create_object(std::move(name), this);
}

GameObject* GameObject::find_child(std::string_view name) const {
  for (auto& ch : children_)
    if (ch->name_ == name && !ch->destroying_) return ch.get();
  return nullptr;
}

GameObject* GameObject::find_descendant(std::string_view name, bool include_inactive) const {
  for (auto& ch : children_) {
    // Skipping a child skips its whole subtree. A match deep under the first child comes before a
    // direct second child.
    if (ch->destroying_ || (!include_inactive && !ch->active_in_hierarchy_)) continue;
    if (ch->name_ == name) return ch.get();
    if (auto* hit = ch->find_descendant(name, include_inactive)) return hit;
  }
  return nullptr;
}

bool GameObject::is_descendant_of(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

void GameObject::destroy() {
  if (destroying_) return;
  engine_->queue_destroy(*this);
}

void GameObject::mark_destroying() {
  // Sets marks only; active_in_hierarchy_ follows at the next refresh_activation, which treats a
  // marked object as inactive.
  destroying_ = true;
  for (auto& ch : children_) ch->mark_destroying();
}

Vec3 GameObject::position() const {
  if (!parent_) return local_position_;
  // A parent at 10 with scale 2 puts a local 3 at world 16.
  return parent_->position() + scale(parent_->lossy_scale(), local_position_);
}

void GameObject::set_position(Vec3 world) {
  if (!parent_) {
    local_position_ = world;
    return;
  }
  const Vec3 origin = parent_->position();
  const Vec3 s = parent_->lossy_scale();
  const Vec3 d = world - origin;
  // The reverse of position(): world 16 under that parent gives (16 - 10) / 2 = 3. An axis of
  // scale 0 keeps the plain offset, avoiding a division by zero.
  local_position_ = {s.x != 0 ? d.x / s.x : d.x, s.y != 0 ? d.y / s.y : d.y,
                     s.z != 0 ? d.z / s.z : d.z};
}

Vec3 GameObject::lossy_scale() const {
  if (!parent_) return local_scale_;
  return scale(parent_->lossy_scale(), local_scale_);
}

void GameObject::tear_down() {
  // Children first, so that a parent's on_destroy still finds its children's state settled.
  // Index loops: an on_destroy may add children or components to what is being torn down.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->tear_down();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    c->stop_all_steps();
    // A tree that was never brought to life is taken down without callbacks.
    if (live_) {
      c->send_disable();
      if (c->awoken_) guarded("on_destroy", [&] { c->on_destroy(); });
    }
    // Set after on_destroy, so get_component still finds this component during that callback.
    c->destroyed_ = true;
    c->end_life();
  }
  active_in_hierarchy_ = false;
  end_life();
}

}  // namespace engine
