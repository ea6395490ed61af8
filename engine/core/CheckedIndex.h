#pragma once
// An entry of a list the content sized: a bad index is bad content, told once where it was
// asked for (file:line and function), and the game goes on without the entry.
#include <cstddef>
#include <cstdint>
#include <source_location>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine {

#if defined(__cpp_lib_source_location)
using SourcePlace = std::source_location;
#else
// clang 14 (the fuzzers' compiler) has no std::source_location over libstdc++ 12: the same
// place from the compilers' builtins, with the members the log line reads.
struct SourcePlace {
  static constexpr SourcePlace current(const char* file = __builtin_FILE(), std::uint_least32_t line = __builtin_LINE(),
                                       const char* function = __builtin_FUNCTION()) {
    return {file, line, function};
  }
  constexpr const char* file_name() const { return file_; }
  constexpr std::uint_least32_t line() const { return line_; }
  constexpr const char* function_name() const { return function_; }
  const char* file_;
  std::uint_least32_t line_;
  const char* function_;
};
#endif

void logBadIndex(std::string_view what, long long index, std::size_t size, const SourcePlace& where);

// The entry at `index`, or null (logged) when the list has none there.
template <class List, class I>
auto checkedAt(List& list, I index, std::string_view what,
               const SourcePlace& where = SourcePlace::current()) -> decltype(&list[0]) {
  static_assert(std::is_integral_v<I>, "an index is a whole number");
  bool inRange = true;
  if constexpr (std::is_signed_v<I>) inRange = index >= 0;
  if (inRange && std::size_t(index) < list.size()) return &list[std::size_t(index)];
  logBadIndex(what, static_cast<long long>(index), list.size(), where);
  return nullptr;
}

}  // namespace engine
