#pragma once
// The child layout of a seat object: 0 the occupied view (0/0/0 the coin label, 0/0/1 the name
// label, 0/1 the frame, 0/1/0 the picture, 0/3 the waiting badge, 0/4 the dropped badge) and
// 1 the empty view.

#include <array>
#include <cstddef>

#include "engine/object.h"

namespace rummy_table::seat {

template <std::size_t N>
engine::GameObject* child_at(engine::GameObject* object, const std::array<std::size_t, N>& path) {
  for (std::size_t i : path) object = object ? object->child(i) : nullptr;
  return object;
}

template <class T, std::size_t N>
T* component_at(engine::GameObject* seat, const std::array<std::size_t, N>& path) {
  engine::GameObject* object = child_at(seat, path);
  return object ? object->get_component<T>() : nullptr;
}

inline constexpr std::array<std::size_t, 3> kCoins = {0, 0, 0};
inline constexpr std::array<std::size_t, 3> kName = {0, 0, 1};
inline constexpr std::array<std::size_t, 2> kFrame = {0, 1};
inline constexpr std::array<std::size_t, 3> kPicture = {0, 1, 0};
inline constexpr std::array<std::size_t, 2> kWaiting = {0, 3};
inline constexpr std::array<std::size_t, 2> kDropped = {0, 4};

}  // namespace rummy_table::seat
