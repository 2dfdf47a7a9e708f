/*
 * Runs the game one frame at a time over two object trees: a persistent one, and a scene tree that
 * is replaced at each scene load. Destroys and scene loads asked for during a frame are only
 * noted, and carried out at its end, so running code does not lose its objects midway. Objects
 * made by a scene builder or by instantiate() are first put together and only then brought to
 * life.
 */
#include "engine/engine.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui_events.h"

namespace engine {

Engine::Engine()
    : persistent_root_(std::make_unique<GameObject>(*this, "<persistent>")),
      scene_root_(std::make_unique<GameObject>(*this, "<scene>")),
      input_(std::make_unique<Input>()),
      tweens_(std::make_unique<TweenRunner>()) {
  // The roots have no parent to take these flags from; create_object() hands them down to the
  // children.
  for (auto* root : {persistent_root_.get(), scene_root_.get()}) {
    root->live_ = true;
    root->active_in_hierarchy_ = true;
  }
}

Engine::~Engine() {
  // Tear the scene down while the engine's parts still exist, so on_destroy calls can use them.
  scene_root_->tear_down();
  // Both trees are torn down before either is emptied, so an on_destroy call can still reach
  // objects of the other tree. The shared services go last.
  persistent_root_->tear_down();
  scene_root_->children_.clear();
  persistent_root_->children_.clear();
  shared_.clear();
}

int Engine::add_poller(std::function<void()> poll) {
  pollers_.emplace_back(next_poller_, std::move(poll));
  return next_poller_++;
}

void Engine::remove_poller(int id) {
  std::erase_if(pollers_, [&](const auto& p) { return p.first == id; });
}

void Engine::set_wall_clock(std::shared_ptr<WallClock> clock) {
  // frame() samples the clock without a null check, so a null one is ignored.
  if (clock) wall_clock_ = std::move(clock);
}

void Engine::frame(double dt) {
  // 1. Clock: every step, call and tween of this frame sees the same "now".
  time_ += dt;
  delta_ = dt;
  ++frame_;
  steps_.set_now(time_, frame_);
  wall_clock_->sample(dt);

  // 2. Network completions and socket events.
  for (std::size_t i = 0; i < pollers_.size(); ++i) {
    // The function is copied and the list walked by index, because a poll may add or remove
    // pollers, which can move or free the stored one while it runs.
    auto poll = pollers_[i].second;
    poll();
  }

  // 3. Input, and what it does to the widgets.
  input_->begin_frame();
  shared<UiEvents>().route(*this);

  // 4. Start and update.
  update_pass();

  // 5-7. Timed steps, delayed calls, tweens.
  steps_.run_due();
  invoker_.run_due(time_);
  tweens_->advance(dt);

  // 8-9. What was asked to go, then a new scene.
  flush_destroys();
  // Comes after the flush, so objects destroyed in this frame are gone before the old scene is
  // torn down.
  apply_scene_load();
}

void Engine::collect_updates(GameObject& obj) {
  // An inactive or dying object cuts off its whole subtree. Otherwise a parent's components come
  // before its children's.
  if (!obj.active_in_hierarchy_ || obj.destroying_) return;
  for (auto& c : obj.components_)
    if (c->enabled_ && !c->destroyed_) pass_.push_back(c.get());
  for (auto& ch : obj.children_) collect_updates(*ch);
}

void Engine::update_pass() {
  // The list is fixed before the first update, so components added during the pass wait for the
  // next frame. Destroys queued meanwhile run in flush_destroys(), after the pointers here are
  // done with.
  pass_.clear();
  collect_updates(*persistent_root_);
  collect_updates(*scene_root_);
  for (std::size_t i = 0; i < pass_.size(); ++i) {
    Component* c = pass_[i];
    // Anything switched off or queued for destruction earlier in this pass is skipped.
    if (!c->is_active_and_enabled() || c->is_destroying() || !c->awoken_) continue;
    // Caught for each component, so that one failure does not stop the others.
    try {
      if (!c->started_) {
        // Set before the call, so a start() that throws is not run again.
        c->started_ = true;
        c->start();
        if (!c->is_active_and_enabled() || c->is_destroying()) continue;
      }
      c->update();
    } catch (const std::exception& e) {
      log::error("update of \"" + c->owner_->name() + "\" failed: " + e.what());
    } catch (...) {
      log::error("update of \"" + c->owner_->name() + "\" failed");
    }
  }
  pass_.clear();
}

GameObject& Engine::create_object(std::string name, GameObject* parent) {
  if (!parent) parent = scene_root_.get();
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  // Stays valid after the moves below: only the unique_ptr moves, not the object.
  GameObject& ref = *obj;
  obj->parent_ = parent;
  // While something is being built, new objects are not live, even under a live parent; they come
  // to life when the building is done.
  obj->live_ = parent->live_ && !building();
  obj->active_in_hierarchy_ = parent->active_in_hierarchy_;
  parent->children_.push_back(std::move(obj));
  return ref;
}

namespace {

// Copies `src` (and its subtree) into `dst`, recording originals for the clone's remapping.
void copy_tree(const GameObject& src, GameObject& dst, CloneMap& map,
               std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
  map.add(&src, &dst);
  pairs.emplace_back(&src, &dst);
  dst.set_active(src.active_self());
  dst.set_local_position(src.local_position());
  dst.set_local_scale(src.local_scale());
  dst.set_anchored_position(src.anchored_position());
  dst.set_size(src.size());
  dst.set_pivot(src.pivot());
  for (std::size_t i = 0; i < src.child_count(); ++i) {
    const GameObject& ch = *src.child(i);
    // A child about to go is not copied and gets no entry in the map.
    if (ch.is_destroying()) continue;
    GameObject& copy = dst.create_child(ch.name());
    copy_tree(ch, copy, map, pairs);
  }
}

}  // namespace

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
  // A count, not a flag: a scene builder may call instantiate(), and the outer build must still
  // hold when the inner one ends.
  ++building_;
  GameObject& root = create_object(original.name() + "(Clone)", parent);
  CloneMap map;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  copy_tree(original, root, map, pairs);
  // copy_tree() copied the local position, which means another place under another parent, so the
  // original's position is set again.
  root.set_position(original.position());
  // Components are copied after the whole tree exists, so Refs into it can be remapped.
  std::vector<Component*> copies;
  for (auto& [src, dst] : pairs) {
    for (auto& c : src->components()) {
      if (c->destroyed_) continue;
      auto copy = c->clone();
      if (!copy) {
        log::warning("component of \"" + src->name() + "\" cannot be cloned; left out");
        continue;
      }
      map.add(c.get(), copy.get());
      copies.push_back(copy.get());
      dst->attach(std::move(copy));
    }
  }
  // Runs once every copy is in the map, so a component can be pointed at a copy made after its
  // own.
  for (Component* c : copies) c->on_cloned(map);
  --building_;
  GameObject* p = root.parent_;
  root.refresh_activation(p->active_in_hierarchy_);
  // Under a parent that is not live yet, the clone is left waiting as well.
  if (p->live_) root.bring_to_life();
  return root;
}

GameObject* Engine::find(std::string_view name) const {
  // The persistent tree is searched first, so a kept object wins over a scene object of the same
  // name.
  for (auto* root : {persistent_root_.get(), scene_root_.get()})
    if (auto* hit = root->find_descendant(name, false)) return hit;
  return nullptr;
}

GameObject* Engine::find_any(std::string_view name) const {
  for (auto* root : {persistent_root_.get(), scene_root_.get()})
    if (auto* hit = root->find_descendant(name, true)) return hit;
  return nullptr;
}

void Engine::dont_destroy_on_load(GameObject& object) {
  GameObject* top = &object;
  // Climbs to the ancestor directly under a root: the whole top-level tree is kept, not just this
  // object.
  while (top->parent_ && top->parent_ != scene_root_.get() &&
         top->parent_ != persistent_root_.get())
    top = top->parent_;
  if (top->parent_ == scene_root_.get()) top->set_parent(persistent_root_.get(), true);
}

void Engine::register_scene(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

std::vector<std::string> Engine::scene_names() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

// Only noted here. A later call in the same frame replaces the name.
void Engine::load_scene(std::string name) { pending_scene_ = std::move(name); }

std::shared_ptr<SceneLoad> Engine::load_scene_async(std::string name) {
  async_load_ = std::make_shared<SceneLoad>();
  async_load_->name = std::move(name);
  return async_load_;
}

void Engine::apply_scene_load() {
  if (async_load_ && !async_load_->is_done) {
    // Loading takes two frames before the scene may be activated.
    async_load_->progress = std::min(0.9f, async_load_->progress + 0.45f);
    // From 0, progress goes to 0.45 and then 0.9, and waits there until activation is allowed.
    if (async_load_->progress >= 0.9f && async_load_->allow_scene_activation) {
      // Taken out of the member first, so a new asynchronous load requested during the switch is
      // not lost.
      auto load = std::move(async_load_);
      switch_scene(load->name);
      load->progress = 1;
      load->is_done = true;
    }
  }
  if (!pending_scene_.empty()) {
    std::string name = std::move(pending_scene_);
    // Cleared before the switch, so a load_scene() call made during it is kept for the next frame.
    pending_scene_.clear();
    switch_scene(name);
  }
}

void Engine::switch_scene(const std::string& name) {
  auto it = builders_.find(name);
  // An unknown name leaves the current scene as it is.
  if (it == builders_.end()) {
    log::error("no scene named \"" + name + "\"");
    return;
  }
  // What the old scene's on_destroy calls queue for destruction stays queued: it may be a
  // persistent object, which must still go at the end of the next frame.
  for (std::size_t i = 0; i < scene_root_->children_.size(); ++i)
    scene_root_->children_[i]->tear_down();
  scene_root_->children_.clear();
  scene_name_ = name;
  ++building_;
  try {
    it->second(*this, *scene_root_);
  } catch (const std::exception& e) {
    // What the builder made before it failed stays and is still brought to life below.
    log::error("building scene \"" + name + "\" failed: " + e.what());
  }
  --building_;
  for (auto& ch : scene_root_->children_) ch->refresh_activation(true);
  // Walks a snapshot of Refs, because an object coming to life may add or remove siblings.
  for (const Ref<GameObject>& ch : scene_root_->children_snapshot())
    if (ch) ch->bring_to_life();
}

void Engine::queue_destroy(GameObject& obj) {
  // Marked at once, so the rest of the frame already skips the object; it is freed in
  // flush_destroys().
  obj.mark_destroying();
  destroy_queue_.emplace_back(obj);
}

void Engine::queue_destroy(Component& c) { component_destroy_queue_.emplace_back(c); }

void Engine::flush_destroys() {
  // on_destroy calls may queue more; they go in this same flush.
  while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
    // Moved to a local list, because on_destroy() may add to the member while this loop runs.
    auto comps = std::move(component_destroy_queue_);
    component_destroy_queue_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      // The same component may have been queued twice, or have gone with its object.
      if (!c) continue;
      c->stop_all_steps();
      if (c->owner_->live_) {
        c->send_disable();
        if (c->awoken_) {
          try {
            c->on_destroy();
          } catch (const std::exception& e) {
            log::error(std::string("on_destroy failed: ") + e.what());
          } catch (...) {
            log::error("on_destroy failed");
          }
        }
      }
      c->destroyed_ = true;
      c->end_life();
      auto& list = c->owner_->components_;
      // Frees the component, so nothing may use c after this.
      std::erase_if(list, [&](const auto& p) { return p.get() == c; });
    }
    auto objs = std::move(destroy_queue_);
    destroy_queue_.clear();
    for (auto& ref : objs)
      if (GameObject* obj = ref.get()) destroy_now(*obj);
  }
}

void Engine::destroy_now(GameObject& obj) {
  obj.tear_down();
  // tear_down() must come first: detach() hands over ownership, and the object ends with this
  // scope.
  auto self = obj.detach();  // freed here
}

}  // namespace engine
