#include "automation/class_registry.h"

#include <gtest/gtest.h>

#include "tests/automation/error_number.h"

namespace automation {
namespace {

struct Greeter {
  virtual ~Greeter() = default;
  virtual std::string Hello() const { return "real"; }
};

struct GreeterDouble : Greeter {
  std::string Hello() const override { return "double"; }
};

struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};

// A class whose constructor creates another class by name, as an Application creates its
// dependencies.
struct Outer {
  std::shared_ptr<Greeter> inner = CreateObject<Greeter>("TestLib.Greeter");
};

int registrations = 0;
void RegisterTestClasses(ClassRegistry& registry) {
  ++registrations;
  registry.Register<Greeter>("TestLib.Greeter");
  registry.Register<Counted>("TestLib.Counted");
  registry.Register<Outer>("TestLib.Outer");
}

const LinkedLibrary kTestClasses(&RegisterTestClasses);

TEST(ClassRegistry, CreatesByNameWithoutCaseAndRegistersALibraryOnce) {
  EXPECT_EQ(CreateObject<Greeter>("testlib.GREETER")->Hello(), "real");
  EXPECT_EQ(CreateObject<Outer>("TestLib.Outer")->inner->Hello(), "real");
  ClassRegistry::Instance().AddLibrary(&RegisterTestClasses);
  EXPECT_EQ(registrations, 1);
  EXPECT_EQ(ClassRegistry::Instance().Create("TestLib.Greeter").ClassName(), "Greeter");
}

TEST(ClassRegistry, EveryRegisteredClassIsCreatableByItsName) {
  for (const auto& name : ClassRegistry::Instance().Names()) {
    EXPECT_FALSE(ClassRegistry::Instance().Create(name).IsNothing()) << name;
  }
}

TEST(ClassRegistry, AMissingClassRaises429WithItsName) {
  try {
    ClassRegistry::Instance().Create("KVNNowhere.Application");
    FAIL() << "created a class nobody registered";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number(), error::kCannotCreateObject);
    EXPECT_EQ(e.Description(), "ActiveX component can't create object");
    EXPECT_EQ(e.Source(), "KVNNowhere.Application");
  }
}

TEST(ClassRegistry, ADoubleReplacesAClassForAScopeAndAbsenceCanBeStaged) {
  {
    ScopedRegistration fake("TestLib.Greeter",
                            ScopedRegistration::Double<GreeterDouble>(
                                "TestLib.Greeter", [] { return std::make_shared<GreeterDouble>(); }));
    EXPECT_EQ(CreateObject<Greeter>("TestLib.Greeter")->Hello(), "double");
  }
  EXPECT_EQ(CreateObject<Greeter>("TestLib.Greeter")->Hello(), "real");
  {
    ScopedRegistration absent("TestLib.Greeter", nullptr);
    EXPECT_EQ(ErrorNumberOf([] { CreateObject<Greeter>("TestLib.Greeter"); }), error::kCannotCreateObject);
  }
  EXPECT_TRUE(ClassRegistry::Instance().IsRegistered("TestLib.Greeter"));
}

TEST(ClassRegistry, AClassOfAnotherTypeIsATypeMismatch) {
  EXPECT_EQ(ErrorNumberOf([] { CreateObject<Greeter>("TestLib.Counted"); }), error::kTypeMismatch);
}

TEST(ObjectRef, TheLastReferenceReleasedDestroysTheObject) {
  ObjectRef first = ClassRegistry::Instance().Create("TestLib.Counted");
  auto second = first.As<Counted>();
  EXPECT_EQ(Counted::alive, 1);
  first = ObjectRef();
  EXPECT_EQ(Counted::alive, 1);
  second.reset();
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(ObjectRef().As<Counted>(), nullptr);
}

TEST(ObjectRef, HandsOutAPublicBaseOfTheClassItWasMadeAs) {
  const ObjectRef object(std::make_shared<GreeterDouble>(), "GreeterDouble");
  EXPECT_EQ(object.As<Greeter>()->Hello(), "double");
  EXPECT_TRUE(object.Is(ObjectRef(object)));
  EXPECT_FALSE(object.Is(ObjectRef(std::make_shared<GreeterDouble>(), "GreeterDouble")));
}

}  // namespace
}  // namespace automation
