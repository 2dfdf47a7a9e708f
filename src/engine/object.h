#pragma once
// The scene tree: objects that own their children and components, and the components' life
// cycle as a game engine calls it.
//
//   GameObject& slot = engine.create_object("Slot", &hand);
//   auto& sprite = slot.add_component<SpriteRenderer>();
//   slot.set_active(false);     // on_disable, and every timed step of its components stops
//
// Life cycle of a component, in order: awake (once, when its object is first active in the
// hierarchy), on_enable (each time it becomes enabled and active), start (once, in the frame's
// update pass before its first update), update (every frame while enabled and active),
// on_disable, on_destroy (once, if it was awake). Objects built by a scene builder or cloned by
// instantiate() get awake / on_enable after the whole tree is in place.
//
// Ownership is the tree: a parent owns its children (unique_ptr) and an object its components.
// Everything else holds a Ref. destroy() only queues; the memory goes at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/task.h"

namespace engine {

class Engine;
class GameObject;

// Originals mapped to their clones, so that a cloned component can point its Refs at the
// clone's own objects where they pointed into the template. Keys are the Tracked part of each
// thing, so a Ref to a component whose class has other bases remaps too.
class CloneMap {
 public:
  void add(const Tracked* original, Tracked* clone) { map_[original] = clone; }
  template <class T>
  Ref<T> remap(const Ref<T>& r) const {
    T* target = r.get();
    if (!target) return r;
    auto it = map_.find(static_cast<const Tracked*>(target));
    return it == map_.end() ? r : Ref<T>(dynamic_cast<T*>(it->second));
  }

 private:
  std::unordered_map<const Tracked*, Tracked*> map_;
};

class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& game_object() const { return *owner_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool is_active_and_enabled() const;
  // True from destroy() (of the component or its object) until it is freed.
  bool is_destroying() const;
  void destroy();

  // Starts a timed step; it runs at once up to its first wait. Refused (false) while the
  // object is not active in the hierarchy.
  bool start_step(Task<> step);
  void stop_all_steps();
  std::size_t running_steps() const { return steps_.size(); }

  // A copy of this component for a cloned object; nullptr when it cannot be copied.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }
  virtual void on_cloned(const CloneMap&) {}

 protected:
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class StepScheduler;

  void send_enable();
  void send_disable();
  void finish_root(RootStep* root);

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_sent_ = false;
  bool destroying_ = false;
  bool destroyed_ = false;
  std::vector<std::unique_ptr<RootStep>> steps_;
};

// Base for concrete components: gives them clone() by copy when they are copyable.
//   class Card : public engine::ComponentOf<Card> { ... };
//   class GameManager_Pool : public engine::ComponentOf<GameManager_Pool, HandManagerBase> {...};
template <class T, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    if constexpr (std::is_copy_constructible_v<T>) {
      return std::make_unique<T>(static_cast<const T&>(*this));
    } else {
      return nullptr;
    }
  }
};

class GameObject : public Tracked {
 public:
  GameObject(Engine& engine, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool on);

  // --- tree ---
  GameObject* parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: the scene's root), as the last child. With
  // `keep_world_position` the object stays where it is on screen.
  void set_parent(GameObject* parent, bool keep_world_position = true);
  std::size_t child_count() const { return children_.size(); }
  GameObject* child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  std::size_t sibling_index() const;
  void set_sibling_index(std::size_t index);
  GameObject& create_child(std::string name);
  // The first direct child with this name, active or not.
  GameObject* find_child(std::string_view name) const;
  // The first descendant (depth first, in child order) with this name.
  GameObject* find_descendant(std::string_view name, bool include_inactive = true) const;
  bool is_descendant_of(const GameObject& ancestor) const;

  // --- components ---
  template <class T, class... Args>
  T& add_component(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto& ch : children_) ch->get_components_in_children(out, include_inactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Queues this object and its subtree for destruction at the end of the frame.
  void destroy();
  bool is_destroying() const { return destroying_; }

  // --- transform (no rotation) ---
  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 p) { local_position_ = p; }
  Vec3 position() const;
  void set_position(Vec3 world);
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s) { local_scale_ = s; }
  Vec3 lossy_scale() const;

  // --- rectangle of UI objects ---
  // The size a new object has until somebody sets one.
  static constexpr Vec2 kNewSize{100, 100};
  Vec2 anchored_position() const { return anchored_position_; }
  void set_anchored_position(Vec2 p) { anchored_position_ = p; }
  Vec2 size() const { return size_; }
  void set_size(Vec2 s) { size_ = s; }
  Vec2 pivot() const { return pivot_; }
  void set_pivot(Vec2 p) { pivot_ = p; }

 private:
  friend class Engine;
  friend class Component;

  void attach(std::unique_ptr<Component> c);
  void refresh_activation(bool parent_active);
  void mark_destroying();
  // Sends awake / on_enable to every component of the active part of the subtree.
  void bring_to_life();
  std::vector<Ref<GameObject>> children_snapshot() const;
  void tear_down();
  std::unique_ptr<GameObject> detach();

  Engine* engine_;
  std::string name_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool live_ = false;  // part of the running tree; false while a builder or a clone fills it
  bool destroying_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 local_position_;
  Vec3 local_scale_{1, 1, 1};
  Vec2 anchored_position_;
  Vec2 size_ = kNewSize;
  Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
