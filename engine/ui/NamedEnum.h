#pragma once
// Enums that scene files and the driver write by name ("radial"), not by number.
//   template <> struct EnumNames<FillMethod> { static constexpr std::array names{"none", ...}; };
//   template <> struct Codec<FillMethod> : NamedEnumCodec<FillMethod> {};
#include <array>
#include <string>

#include "engine/core/Reflection.h"

namespace engine {

template <class E>
struct EnumNames;  // names, in the order of the enum's values

template <class E>
struct NamedEnumCodec {
  static json encode(const E& v, const RefContext&) { return EnumNames<E>::names.at(std::size_t(v)); }
  static void decode(const json& j, E& v, const RefContext&) {
    if (j.is_string()) {
      const std::string name = j.get<std::string>();
      for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i)
        if (name == EnumNames<E>::names[i]) return void(v = E(i));
    }
    std::string known;
    for (const char* n : EnumNames<E>::names) known += (known.empty() ? "\"" : ", \"") + std::string(n) + "\"";
    throw FieldError("expected one of " + known + ", got " + j.dump());
  }
};

}  // namespace engine
