#pragma once
// The engine: the scene tree, the clock and the one frame order.
//
// frame(dt) runs, in this order:
//   1. the clock: time and frame count advance by dt, the wall clock is sampled;
//   2. network completions and socket events (the pollers);
//   3. input: queued pointer and key events become this frame's snapshot, and the UI routing
//      applies it to the widgets (clicks, focus, typing, the wheel; see ui_events.h);
//   4. start and update of every enabled component of an active object, in tree order
//      (persistent objects first, then the scene); objects made during the pass start next
//      frame, objects destroyed during it are skipped;
//   5. due timed steps;
//   6. delayed calls;
//   7. tweens;
//   8. deferred destroys;
//   9. a pending scene load.
//
// Tests drive frame() with a fixed dt (the manual clock); the app feeds it the real elapsed
// time. Records that live for the whole run (the session record and the like) are shared<T>().

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/invoker.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/wall_clock.h"

namespace engine {

class Input;
class TweenRunner;

using SceneBuilder = std::function<void(Engine&, GameObject& scene_root)>;

// Progress of an asynchronous scene load: 0 to 0.9 while loading, 1 once active.
struct SceneLoad {
  std::string name;
  float progress = 0;
  bool allow_scene_activation = true;
  bool is_done = false;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- clock and loop ---
  void frame(double dt);
  double time() const { return time_; }
  double delta_time() const { return delta_; }
  std::uint64_t frame_count() const { return frame_; }

  // Asks the app to end: the loop that drives frame() stops after the current frame. Nothing
  // else changes; a test reads the flag.
  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // The local date and time, sampled at step 1; a ManualWallClock until one is set.
  WallClock& wall_clock() { return *wall_clock_; }
  void set_wall_clock(std::shared_ptr<WallClock> clock);

  // Called at the start of every frame (step 2); returns an id for remove_poller.
  int add_poller(std::function<void()> poll);
  void remove_poller(int id);

  // --- objects ---
  // A new object under `parent` (nullptr: the scene's root). It is live at once: components
  // added to it get awake and on_enable right away.
  GameObject& create_object(std::string name, GameObject* parent = nullptr);
  // A copy of `original` and its subtree with their components, named "<name>(Clone)", under
  // `parent` (nullptr: the scene's root) at the original's world position.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  // The first object with this name in tree order that is active in the hierarchy.
  GameObject* find(std::string_view name) const;
  // The same, inactive objects included.
  GameObject* find_any(std::string_view name) const;
  template <class T>
  T* find_component() const {
    if (T* t = persistent_root_->get_component_in_children<T>(false)) return t;
    return scene_root_->get_component_in_children<T>(false);
  }
  GameObject& scene_root() { return *scene_root_; }
  GameObject& persistent_root() { return *persistent_root_; }
  // Keeps a root object of the scene (and its subtree) alive across scene loads.
  void dont_destroy_on_load(GameObject& object);

  // --- scenes ---
  void register_scene(std::string name, SceneBuilder builder);
  bool has_scene(const std::string& name) const { return builders_.count(name) != 0; }
  // Every registered scene name, in name order.
  std::vector<std::string> scene_names() const;
  // Replaces the scene at the end of the current frame.
  void load_scene(std::string name);
  std::shared_ptr<SceneLoad> load_scene_async(std::string name);
  const std::string& active_scene_name() const { return scene_name_; }

  // --- app-lifetime records, made on first use ---
  template <class T>
  T& shared() {
    auto& slot = shared_[std::type_index(typeid(T))];
    if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    return *static_cast<T*>(slot.get());
  }
  template <class T>
  void set_shared(std::shared_ptr<T> value) {
    shared_[std::type_index(typeid(T))] = std::move(value);
  }

  // --- schedulers ---
  StepScheduler& steps() { return steps_; }
  Invoker::Id invoke(double delay, std::function<void()> fn, Ref<Component> owner = {}) {
    return invoker_.invoke(time_, delay, std::move(fn), owner);
  }
  Invoker::Id invoke_repeating(double delay, double interval, std::function<void()> fn,
                               Ref<Component> owner = {}) {
    return invoker_.invoke(time_, delay, std::move(fn), owner, interval);
  }
  Invoker& invoker() { return invoker_; }
  Input& input() { return *input_; }
  TweenRunner& tweens() { return *tweens_; }

  // Where lifecycle calls are held back while a builder or a clone fills a subtree.
  bool building() const { return building_ > 0; }

 private:
  friend class GameObject;
  friend class Component;

  void update_pass();
  void collect_updates(GameObject& obj);
  void flush_destroys();
  void apply_scene_load();
  void switch_scene(const std::string& name);
  void queue_destroy(GameObject& obj);
  void queue_destroy(Component& c);
  void destroy_now(GameObject& obj);

  double time_ = 0;
  double delta_ = 0;
  std::uint64_t frame_ = 0;
  bool quit_requested_ = false;

  std::unique_ptr<GameObject> persistent_root_;
  std::unique_ptr<GameObject> scene_root_;
  std::string scene_name_;
  std::map<std::string, SceneBuilder> builders_;
  std::string pending_scene_;
  std::shared_ptr<SceneLoad> async_load_;

  std::vector<std::pair<int, std::function<void()>>> pollers_;
  int next_poller_ = 1;
  std::vector<Component*> pass_;
  std::vector<Ref<GameObject>> destroy_queue_;
  std::vector<Ref<Component>> component_destroy_queue_;
  int building_ = 0;

  StepScheduler steps_;
  Invoker invoker_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<TweenRunner> tweens_;
  std::shared_ptr<WallClock> wall_clock_ = std::make_shared<ManualWallClock>();
  std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
};

}  // namespace engine
