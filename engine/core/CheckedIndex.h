#pragma once
// An entry of a list the content sized: a bad index is bad content, told once where it was
// asked for (file:line and function), and the game goes on without the entry.
#include <cstddef>
#include <source_location>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine {

void logBadIndex(std::string_view what, long long index, std::size_t size, const std::source_location& where);

// The entry at `index`, or null (logged) when the list has none there.
template <class List, class I>
auto checkedAt(List& list, I index, std::string_view what,
               const std::source_location& where = std::source_location::current()) -> decltype(&list[0]) {
  static_assert(std::is_integral_v<I>, "an index is a whole number");
  bool inRange = true;
  if constexpr (std::is_signed_v<I>) inRange = index >= 0;
  if (inRange && std::size_t(index) < list.size()) return &list[std::size_t(index)];
  logBadIndex(what, static_cast<long long>(index), list.size(), where);
  return nullptr;
}

}  // namespace engine
