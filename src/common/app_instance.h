#pragma once
// The "one instance" of a component (GameController::Instance, InternetCheck::Instance, ...),
// kept per running app rather than in a process-wide static, so that every test and every app
// in the process starts clean.
//
//   void InternetCheck::awake() { if (!common::instance<InternetCheck>(engine())) ...
//     common::set_instance(engine(), this); }
//
// The slot holds a Ref: once the instance's object is destroyed it reads as empty again.

#include "engine/engine.h"
#include "engine/ref.h"

namespace common {

template <class T>
struct InstanceSlot {
  engine::Ref<T> current;
};

// The current instance, or nullptr (none yet, or destroyed).
template <class T>
T* instance(engine::Engine& engine) {
  return engine.shared<InstanceSlot<T>>().current.get();
}

template <class T>
void set_instance(engine::Engine& engine, T* value) {
  engine.shared<InstanceSlot<T>>().current = engine::Ref<T>(value);
}

}  // namespace common
