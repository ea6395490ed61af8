#pragma once
// One table per component (or record) type: its public fields in declaration order and its
// callable operations by name. The scene loader, the automation driver, delayed calls, button
// bindings and the validator all go through it. A type describes itself in
//   static void reflect(engine::TypeBuilder<T>& t) { SR_FIELD(t, time); SR_FIELD(t, car, engine::required); ... }
// and the validator reports a required field left unset as "<Type>.<field> is not set".
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

namespace engine {

using json = nlohmann::json;

// A value that does not fit the field it is meant for (bad content, a bad driver request).
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How object references read and write: as paths, within one scene.
class RefContext {
 public:
  virtual ~RefContext() = default;
  virtual SceneObject* resolve(const std::string& path) const = 0;
  virtual std::string pathOf(const SceneObject& object) const = 0;
};

struct FieldInfo {
  std::string name;
  bool readOnly = false;
  std::function<json(const void* self, const RefContext&)> get;
  std::function<void(void* self, const json&, const RefContext&)> set;
  // A required field: what of it is unset ("" the field itself, "[2]" an entry of a list).
  std::function<std::vector<std::string>(const void* self)> unset;
  std::string note;  // said with the field when it is unset: " (the trigger clip)"
};

// A field the scene must set: SR_FIELD(t, audio1, engine::required) or, with a word on what
// it is for, SR_FIELD(t, audio1, engine::required("the trigger clip")).
struct Required {
  const char* note = "";
  constexpr Required operator()(const char* what) const { return {what}; }
};
inline constexpr Required required{};

struct MethodInfo {
  std::string name;
  std::size_t arity = 0;
  std::function<json(void* self, const json& args, const RefContext&)> call;
};

// What `supplyrun validate` reports: each problem names the object it was found on.
class Problems {
 public:
  void add(const SceneObject& where, const std::string& what);
  void add(const std::string& where, const std::string& what) { lines_.push_back(where + ": " + what); }
  const std::vector<std::string>& lines() const { return lines_; }
  bool empty() const { return lines_.empty(); }

 private:
  std::vector<std::string> lines_;
};

template <class T, class = void> struct HasValidate : std::false_type {};
template <class T>
struct HasValidate<T, std::void_t<decltype(T::validate(std::declval<const T&>(), std::declval<Problems&>()))>>
    : std::true_type {};

class TypeInfo {
 public:
  std::string name;
  // The expectations a component states of its scene (objects by name, tags, list lengths).
  std::function<void(const Component&, Problems&)> validate;
  std::function<Component*()> create;     // null for records and abstract types
  std::function<void*(Component*)> self;  // a component as the type the fields are of
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  bool hearsTriggerStay = true;  // it has an OnTriggerStay of its own: the physics skips the others
  // It has that frame hook of its own: the frame's passes skip the others.
  bool hasFixedUpdate = true, hasUpdate = true, hasLateUpdate = true;

  const FieldInfo* field(std::string_view name) const;
  const MethodInfo* method(std::string_view name) const;
};

// Component types by name, for scene files and the driver. Each module registers its own.
class TypeRegistry {
 public:
  static void add(const TypeInfo& type);
  template <class T> static void add();
  static const TypeInfo* find(std::string_view name);
  static std::vector<const TypeInfo*> all();
};

template <class T> const TypeInfo& typeOf();

// What the validator asks of each component: its required fields set ("<Type>.<field> is not
// set" for each that is not), then the expectations of its own validate().
void validateComponent(Component& component, Problems& problems);

// ---- Codecs: a C++ value to and from JSON ------------------------------------------------

// A JSON number as T, refused when it is not finite or out of T's range (a cast would be
// undefined behaviour, and an infinite mass or angle poisons the physics).
template <class T> T numberIn(const json& j) {
  if (!j.is_number()) throw FieldError("expected a number, got " + std::string(j.type_name()));
  if constexpr (std::is_integral_v<T>) {
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max())
                      : j.is_number_integer()
                          ? j.get<std::int64_t>() >= std::int64_t(std::numeric_limits<T>::min()) &&
                                (std::is_unsigned_v<T> ||
                                 j.get<std::int64_t>() <= std::int64_t(std::numeric_limits<T>::max()))
                          : j.get<double>() >= double(std::numeric_limits<T>::min()) &&
                                j.get<double>() < double(std::numeric_limits<T>::max()) + 1.0;
    if (!fits) throw FieldError("the number " + j.dump() + " is out of range");
  } else {
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<T>::max()))
      throw FieldError("the number " + j.dump() + " is out of range");
  }
  return j.get<T>();
}

template <class T, class = void> struct Codec {
  static_assert(sizeof(T) == 0, "no JSON codec for this field type");
};

template <class T> struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static json encode(const T& v, const RefContext&) { return v; }
  static void decode(const json& j, T& v, const RefContext&) {
    if constexpr (std::is_same_v<T, bool>) {
      v = j.get<bool>();
    } else {
      v = numberIn<T>(j);
    }
  }
};

template <class T> struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static json encode(const T& v, const RefContext&) { return static_cast<int>(v); }
  static void decode(const json& j, T& v, const RefContext&) { v = static_cast<T>(numberIn<int>(j)); }
};

template <> struct Codec<std::string> {
  static json encode(const std::string& v, const RefContext&) { return v; }
  static void decode(const json& j, std::string& v, const RefContext&) { v = j.get<std::string>(); }
};

template <glm::length_t N> struct Codec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static json encode(const V& v, const RefContext&) {
    json a = json::array();
    for (glm::length_t i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static void decode(const json& j, V& v, const RefContext&) {
    if (!j.is_array() || j.size() != std::size_t(N))
      throw FieldError("expected a list of " + std::to_string(N) + " numbers");
    for (glm::length_t i = 0; i < N; ++i) v[i] = numberIn<float>(j.at(std::size_t(i)));
  }
};

template <> struct Codec<quat> {  // as Euler angles in degrees
  static json encode(const quat& q, const RefContext& c) { return Codec<vec3>::encode(quatToEuler(q), c); }
  static void decode(const json& j, quat& q, const RefContext& c) {
    vec3 e;
    Codec<vec3>::decode(j, e, c);
    q = eulerToQuat(e);
  }
};

template <class T> struct Codec<std::vector<T>> {
  static json encode(const std::vector<T>& v, const RefContext& c) {
    json a = json::array();
    for (const T& e : v) a.push_back(Codec<T>::encode(e, c));
    return a;
  }
  static void decode(const json& j, std::vector<T>& v, const RefContext& c) {
    if (!j.is_array()) throw FieldError("expected a list, got " + std::string(j.type_name()));
    std::vector<T> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        Codec<T>::decode(j[i], out[i], c);
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
    v = std::move(out);
  }
};

template <class T> struct Codec<std::map<std::string, T>> {
  static json encode(const std::map<std::string, T>& m, const RefContext& c) {
    json o = json::object();
    for (const auto& [k, e] : m) o[k] = Codec<T>::encode(e, c);
    return o;
  }
  static void decode(const json& j, std::map<std::string, T>& m, const RefContext& c) {
    if (!j.is_object()) throw FieldError("expected an object, got " + std::string(j.type_name()));
    std::map<std::string, T> out;
    for (const auto& [k, e] : j.items()) Codec<T>::decode(e, out[k], c);
    m = std::move(out);
  }
};

// An object reference: its path, or null when absent.
template <> struct Codec<Handle<SceneObject>> {
  static json encode(const Handle<SceneObject>& h, const RefContext& c) {
    return h ? json(c.pathOf(*h)) : json(nullptr);
  }
  static void decode(const json& j, Handle<SceneObject>& h, const RefContext& c) {
    if (j.is_null()) return h.reset();
    const std::string path = j.get<std::string>();
    SceneObject* o = c.resolve(path);
    if (!o) throw FieldError("no object at path '" + path + "'");
    h = Handle<SceneObject>(o);
  }
};

// A component reference: the path of its object, which must carry a component of that type.
template <class C> struct Codec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static json encode(const Handle<C>& h, const RefContext& c) {
    return h ? json(c.pathOf(h->gameObject())) : json(nullptr);
  }
  static void decode(const json& j, Handle<C>& h, const RefContext& c) {
    if (j.is_null()) return h.reset();
    const std::string path = j.get<std::string>();
    SceneObject* o = c.resolve(path);
    if (!o) throw FieldError("no object at path '" + path + "'");
    C* comp = o->getComponent<C>();
    if (!comp) throw FieldError("object '" + path + "' has no " + typeOf<C>().name);
    h = Handle<C>(comp);
  }
};

// An asset: its path under content/.
template <class A> struct Codec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
  static json encode(const std::shared_ptr<A>& a, const RefContext&) {
    return a ? json(a->path) : json(nullptr);
  }
  static void decode(const json& j, std::shared_ptr<A>& a, const RefContext&) {
    if (j.is_null()) return a.reset();
    a = Assets::load<A>(j.get<std::string>());
  }
};

template <class T, class = void> struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(&T::reflect)>>
    : std::bool_constant<!std::is_base_of_v<Component, T> && std::is_class_v<T>> {};

// A record (a plain struct with reflect()): an object of its fields.
template <class R> struct Codec<R, std::enable_if_t<IsRecord<R>::value>> {
  static json encode(const R& r, const RefContext& c) {
    json o = json::object();
    for (const FieldInfo& f : typeOf<R>().fields) o[f.name] = f.get(&r, c);
    return o;
  }
  static void decode(const json& j, R& r, const RefContext& c) {
    if (!j.is_object()) throw FieldError("expected an object, got " + std::string(j.type_name()));
    const TypeInfo& t = typeOf<R>();
    for (const auto& [k, v] : j.items()) {
      const FieldInfo* f = t.field(k);
      if (!f) throw FieldError(t.name + " has no field '" + k + "'");
      f->set(&r, v, c);
    }
  }
};

// ---- Whether a required field is set, by its kind ----------------------------------------

template <class F> struct Unset {
  static_assert(sizeof(F) == 0, "only references, assets, strings and lists of them can be required");
};
template <class C> struct Unset<Handle<C>> {
  static void find(const Handle<C>& h, const std::string& at, std::vector<std::string>& out) {
    if (!h) out.push_back(at);
  }
};
template <class A> struct Unset<std::shared_ptr<A>> {
  static void find(const std::shared_ptr<A>& a, const std::string& at, std::vector<std::string>& out) {
    if (!a) out.push_back(at);
  }
};
template <> struct Unset<std::string> {
  static void find(const std::string& s, const std::string& at, std::vector<std::string>& out) {
    if (s.empty()) out.push_back(at);
  }
};
// A required list: each of its entries set (how long it must be is the component's own check).
template <class E> struct Unset<std::vector<E>> {
  static void find(const std::vector<E>& v, const std::string& at, std::vector<std::string>& out) {
    for (std::size_t i = 0; i < v.size(); ++i) Unset<E>::find(v[i], at + "[" + std::to_string(i) + "]", out);
  }
};

// ---- Describing a type -------------------------------------------------------------------

template <class T> class TypeBuilder {
 public:
  using Type = T;
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F> TypeBuilder& field(const char* name, F T::*member) {
    info_.fields.push_back({name, false,
        [member](const void* self, const RefContext& c) {
          return Codec<F>::encode(static_cast<const T*>(self)->*member, c);
        },
        [member](void* self, const json& j, const RefContext& c) {
          Codec<F>::decode(j, static_cast<T*>(self)->*member, c);
        },
        {}, {}});
    return *this;
  }
  template <class F> TypeBuilder& field(const char* name, F T::*member, Required required) {
    field(name, member);
    info_.fields.back().unset = [member](const void* self) {
      std::vector<std::string> out;
      Unset<F>::find(static_cast<const T*>(self)->*member, "", out);
      return out;
    };
    if (*required.note) info_.fields.back().note = std::string(" (") + required.note + ")";
    return *this;
  }

  // A field read and written through accessors (a value kept within a range, say).
  template <class V> TypeBuilder& property(const char* name, V (T::*getter)() const, void (T::*setter)(V)) {
    using D = std::decay_t<V>;
    info_.fields.push_back({name, setter == nullptr,
        [getter](const void* self, const RefContext& c) {
          return Codec<D>::encode((static_cast<const T*>(self)->*getter)(), c);
        },
        [setter, n = std::string(name)](void* self, const json& j, const RefContext& c) {
          if (!setter) throw FieldError("field '" + n + "' is read-only");
          D v{};
          Codec<D>::decode(j, v, c);
          (static_cast<T*>(self)->*setter)(v);
        },
        {}, {}});
    return *this;
  }
  template <class V> TypeBuilder& readOnly(const char* name, V (T::*getter)() const) {
    return property<V>(name, getter, nullptr);
  }

  template <class R, class... A> TypeBuilder& method(const char* name, R (T::*fn)(A...)) {
    info_.methods.push_back({name, sizeof...(A),
        [fn](void* self, const json& args, const RefContext& c) -> json {
          return call(static_cast<T*>(self), fn, args, c, std::index_sequence_for<A...>{});
        }});
    return *this;
  }

 private:
  template <class R, class... A, std::size_t... I>
  static json call(T* self, R (T::*fn)(A...), const json& args, const RefContext& c, std::index_sequence<I...>) {
    if (!args.is_array() || args.size() != sizeof...(A))
      throw FieldError("expects " + std::to_string(sizeof...(A)) + " argument(s)");
    std::tuple<std::decay_t<A>...> values;
    (Codec<std::decay_t<A>>::decode(args[I], std::get<I>(values), c), ...);
    if constexpr (std::is_same_v<R, void>) {
      (self->*fn)(std::get<I>(values)...);
      return nullptr;
    } else if constexpr (std::is_same_v<R, Task>) {
      self->startCoroutine((self->*fn)(std::get<I>(values)...));  // a sequence runs on its owner
      return nullptr;
    } else {
      return Codec<std::decay_t<R>>::encode((self->*fn)(std::get<I>(values)...), c);
    }
  }
  TypeInfo& info_;
};

template <class T> const TypeInfo& typeOf() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = T::kTypeName;
    TypeBuilder<T> builder(t);
    if constexpr (std::is_base_of_v<Component, T>) {
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        t.create = [] { return static_cast<Component*>(new T()); };
      t.self = [](Component* c) -> void* { return static_cast<T*>(c); };
      builder.template property<bool>("enabled", &Component::enabled, &Component::setEnabled);
      if constexpr (HasValidate<T>::value)
        t.validate = [](const Component& c, Problems& p) { T::validate(static_cast<const T&>(c), p); };
      t.hearsTriggerStay = !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>;
      t.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
      t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
      t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    }
    T::reflect(builder);
    return t;
  }();
  return info;
}

template <class T> void TypeRegistry::add() { add(typeOf<T>()); }

}  // namespace engine

// Inside a component class: its type name and the hook the runtime asks for its table.
#define SR_COMPONENT(T)                                                                   \
 public:                                                                                  \
  static constexpr const char* kTypeName = #T;                                            \
  const ::engine::TypeInfo& type() const override { return ::engine::typeOf<T>(); }      \
                                                                                          \
 private:

// A field by its member's name, which is also its name in scene files; a name the scene files
// spell differently keeps the explicit t.field("name", &T::member).
#define SR_FIELD(t, member, ...) \
  (t).field(#member, &std::remove_reference_t<decltype(t)>::Type::member __VA_OPT__(, ) __VA_ARGS__)

// Inside a record struct (a settings record a component holds): its type name.
#define SR_RECORD(T) static constexpr const char* kTypeName = #T;
