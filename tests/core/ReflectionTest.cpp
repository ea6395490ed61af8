#include <gtest/gtest.h>

#include "Probe.h"

using namespace engine;

namespace {

struct Orbit {
  SR_RECORD(Orbit)
  float distance = 10;
  vec3 offset{0, 1, 0};
  static void reflect(TypeBuilder<Orbit>& t) { t.field("distance", &Orbit::distance).field("offset", &Orbit::offset); }
};

class Gadget : public Component {
  SR_COMPONENT(Gadget)
 public:
  int count = 3;
  float fill = 0;
  std::string label = "x";
  Handle<SceneObject> target;
  Handle<test::Probe> probe;
  std::vector<int> list;
  Orbit orbit;
  float level() const { return fill; }
  void setLevel(float v) { fill = clamp01(v); }
  // The order of registration is the order the first test expects. The member fill is reachable
  // only as the property "fillAmount", so a write goes through setLevel and is clamped to 0..1.
  static void reflect(TypeBuilder<Gadget>& t) {
    t.field("count", &Gadget::count).field("label", &Gadget::label).field("target", &Gadget::target);
    t.field("probe", &Gadget::probe).field("list", &Gadget::list).field("orbit", &Gadget::orbit);
    t.property("fillAmount", &Gadget::level, &Gadget::setLevel);
  }
};

TEST(Reflection, FieldsComeInDeclarationOrderAndRoundTrip) {
  Context ctx;
  Runtime& rt = ctx.runtime();
  SceneObject& holder = rt.createObject("Holder");
  rt.createObject("Target", &holder).addComponent<test::Probe>();
  auto& g = rt.createObject("g").addComponent<Gadget>();
  const TypeInfo& t = g.type();
  std::vector<std::string> names;
  for (const auto& f : t.fields) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"enabled", "count", "label", "target", "probe", "list", "orbit", "fillAmount"}));

  const auto set = [&](const char* f, json v) { t.field(f)->set(t.self(&g), v, rt.refs()); };
  const auto get = [&](const char* f) { return t.field(f)->get(t.self(&g), rt.refs()); };
  set("count", 7);
  set("target", "Holder/Target");
  set("probe", "Holder/Target");
  set("list", {1, 2, 3});
  set("orbit", {{"distance", 4.5}});
  set("fillAmount", 3.0);
  EXPECT_EQ(get("count"), 7);
  EXPECT_EQ(get("target"), "Holder/Target");
  EXPECT_EQ(get("probe"), "Holder/Target");
  EXPECT_EQ(get("list"), json({1, 2, 3}));
  EXPECT_FLOAT_EQ(g.orbit.distance, 4.5f);
  EXPECT_EQ(get("fillAmount"), 1.0) << "a setter keeps its range";
  set("enabled", false);
  EXPECT_FALSE(g.enabled());
  set("target", nullptr);
  EXPECT_EQ(get("target"), nullptr);
}

TEST(Reflection, BadValuesAreRefusedWithAReason) {
  Context ctx;
  Runtime& rt = ctx.runtime();
  rt.createObject("Plain");
  auto& g = rt.createObject("g").addComponent<Gadget>();
  const TypeInfo& t = g.type();
  const std::vector<std::pair<const char*, json>> bad = {
      {"count", "seven"}, {"label", 3}, {"target", "Nowhere"}, {"probe", "Plain"},
      {"list", {1, "two"}}, {"orbit", {{"nope", 1}}}, {"orbit", 5}, {"enabled", "yes"}};
  for (const auto& [field, value] : bad) {
    EXPECT_ANY_THROW(t.field(field)->set(t.self(&g), value, rt.refs())) << field << " = " << value;
  }
  EXPECT_EQ(g.count, 3) << "a refused value changes nothing";
}

TEST(Reflection, OperationsAreCalledByNameWithCheckedArguments) {
  Context ctx;
  Runtime& rt = ctx.runtime();
  auto& p = rt.createObject("p").addComponent<test::Probe>();
  const MethodInfo* add = p.type().method("Add");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->call(&p, {2, 3}, rt.refs()), 5);
  EXPECT_ANY_THROW(add->call(&p, {2}, rt.refs()));
  EXPECT_ANY_THROW(add->call(&p, {2, "x"}, rt.refs()));
  EXPECT_EQ(p.type().method("Missing"), nullptr);
}

}  // namespace

namespace {

class Picky : public engine::Component {
  SR_COMPONENT(Picky)
 public:
  std::vector<int> points;
  static void reflect(engine::TypeBuilder<Picky>& t) { t.field("points", &Picky::points); }
  // Reports into the given list instead of throwing, so one pass can collect several problems.
  static void validate(const Picky& self, engine::Problems& out) {
    if (self.points.size() < 2) out.add(self.gameObject(), "needs at least 2 points");
  }
};

TEST(Reflection, AComponentStatesWhatItExpectsOfItsScene) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  engine::SceneObject& parent = rt.createObject("Level1");
  auto& picky = rt.createObject("Herd", &parent).addComponent<Picky>();
  engine::Problems problems;
  ASSERT_TRUE(picky.type().validate);
  picky.type().validate(picky, problems);
  EXPECT_EQ(problems.lines(), std::vector<std::string>{"Level1/Herd: needs at least 2 points"});
  EXPECT_FALSE(engine::typeOf<test::Probe>().validate) << "types without expectations have no check";
}

}  // namespace
