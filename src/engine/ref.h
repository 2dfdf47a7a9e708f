#pragma once
// Ref<T>: a non-owning reference to an object or component that reads as absent once its
// target is destroyed. Every field that points at something in a scene holds a Ref, never a
// raw pointer: after any wait, code checks the Ref again, and a destroyed target simply tests
// false.
//
//   Ref<GameObject> card = hand.child(0);
//   card->destroy();               // queued; freed at the end of the frame
//   engine.frame(dt);
//   if (!card) { /* gone */ }
//
// A tracked thing (GameObject, Component) owns a life token; the Ref watches it weakly. The
// token dies before the memory is freed, so a Ref never yields a dangling pointer.

#include <memory>
#include <type_traits>

namespace engine {

class Tracked {
 public:
  Tracked() = default;
  // A copy is a new thing with a life of its own.
  Tracked(const Tracked&) : life_(std::make_shared<char>()) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() = default;

  const std::shared_ptr<char>& life_token() const { return life_; }

 protected:
  // Called when the thing is destroyed; every Ref to it reads as absent from here on.
  void end_life() { life_.reset(); }

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) life_ = target->life_token();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.get()) {
    if (ptr_) life_ = other.life();
  }

  // The target, or nullptr once it has been destroyed.
  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  // Two Refs are equal when they name the same living target (both absent counts as equal).
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  const std::weak_ptr<char>& life() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
