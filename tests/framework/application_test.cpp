/*
 * Checks how a library's Application objects share one general object, obtain their diagnostics
 * object and report failures. An application is created by name through the class registry; it
 * then either builds its own chain of folder, settings and diagnostics or is handed a finished
 * diagnostics object. Failures are forced by withdrawing a class's registration for a while, and
 * they come back as text or, in the raising variant, as a runtime error. The last tests cover the
 * registry itself and an application that is still held when the process exits.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "automation/class_registry.h"
#include "automation/regional_settings.h"
#include "framework/bootstrap_chain.h"
#include "framework/cls_general.h"
#include "tests/framework/known_folders_fixture.h"
#include "tests/framework/test_library.h"

namespace KVNFrameworkTest {
namespace {

// Makes the test library's classes known under their names; without it CreateObject could not find
// "KVNFrameworkTest.Application".
const automation::LinkedLibrary kTestClasses(&RegisterClasses);

// Creates applications by registered name, as a client of the library would, so the registration
// is exercised along with the class.
class ApplicationTest : public mervane_test::KnownFoldersTest {
 protected:
  static std::shared_ptr<Application> NewApplication() {
    return automation::CreateObject<Application>("KVNFrameworkTest.Application");
  }
};

TEST_F(ApplicationTest, TheGeneralObjectLivesFromTheFirstApplicationUntilTheLastEnds) {
  // Holds only if the applications of earlier tests have ended, because the general object is
  // shared by the whole library.
  EXPECT_EQ(ThisLibrary().General(), nullptr);
  auto first = NewApplication();
  // A weak pointer, so that the test itself does not keep the general object alive and hide a
  // release that comes too late or not at all.
  const std::weak_ptr<framework::clsGeneral> general = ThisLibrary().General();
  auto second = NewApplication();
  EXPECT_EQ(ThisLibrary().lInstances(), 2);
  EXPECT_EQ(ThisLibrary().General(), general.lock());
  first.reset();
  EXPECT_FALSE(general.expired());
  EXPECT_EQ(second->sFullVersion(), "1.5.0.12");
  second.reset();
  EXPECT_TRUE(general.expired());
  EXPECT_EQ(ThisLibrary().lInstances(), 0);
}

TEST_F(ApplicationTest, TheGeneralObjectBuildsTheLibrarysOwnChain) {
  auto application = NewApplication();
  const auto& general = ThisLibrary().General();
  EXPECT_EQ(general->sError(), "");
  ASSERT_NE(general->oDebug(), nullptr);
  // Compares pointers, not contents: diagnostics, settings and folder must be linked to the very
  // objects the general object holds, not to second copies.
  EXPECT_EQ(general->oDebug()->oSetting(), general->oSetting());
  EXPECT_EQ(general->oSetting()->oFolder(), general->oFolder());
  EXPECT_EQ(general->oFolder()->sProductName(), "KVNFrameworkTest");
  EXPECT_EQ(general->oFolder()->sAppPath(), ThisLibrary().sFolder());
  EXPECT_EQ(general->oFileHandling(), nullptr);
}

TEST_F(ApplicationTest, CreateDebugObjectBuildsTheChainAndBinds) {
  auto application = NewApplication();
  // With both arguments empty, the library's own product name and folder are used, as the checks
  // below show.
  EXPECT_EQ(application->CreateDebugObject("", ""), "");
  const auto debug = application->oDebug();
  ASSERT_NE(debug, nullptr);
  ASSERT_NE(debug->oSetting(), nullptr);
  EXPECT_EQ(debug->oSetting()->oFolder()->sProductName(), "KVNFrameworkTest");
  // Without this check, the comparison on the next line would also pass if both paths were empty.
  EXPECT_NE(ThisLibrary().sFolder(), "");
  EXPECT_EQ(debug->oSetting()->oFolder()->sAppPath(), ThisLibrary().sFolder());
  // Bound already: nothing changes.
  EXPECT_EQ(application->CreateDebugObject("Other", "/nowhere"), "");
  EXPECT_EQ(application->oDebug(), debug);
}

TEST_F(ApplicationTest, ClassInitializeBindsTheDiagnosticsObjectAndClosesItsTrace) {
  auto application = NewApplication();
  // The chain is built in the order of dependence: the settings need the folder, and the
  // diagnostics object needs the settings.
  framework::BootstrapChain chain;
  chain.CreateFolder("Host", temp_.Path());
  chain.CreateSetting();
  chain.CreateDiagnostics();
  const auto debug = chain.oDebug;
  EXPECT_EQ(application->ClassInitialize(debug), "");
  EXPECT_EQ(application->oDebug(), debug);
  // The trace frame of ClassInitialize is closed again.
  std::vector<std::string> trace{"untouched"};
  // The call leaves the array alone when no frame is open, so the marker text survives only if
  // ClassInitialize closed the frame it had opened.
  debug->GetErrInfoTrace(trace);
  EXPECT_EQ(trace, std::vector<std::string>{"untouched"});
}

TEST_F(ApplicationTest, ADiagnosticsObjectWithoutSettingsFailsTheRegistrationWithItsText) {
  auto application = NewApplication();
  // Made directly, without the chain, so it has no settings object. Registration fails on that,
  // but the diagnostics object is already bound by then and stays bound, so an error text does not
  // mean that oDebug is null.
  const auto debug = std::make_shared<KVNDebugDLL::Application>();
  EXPECT_EQ(application->ClassInitialize(debug),
            "Application.ClassInitialize:\r\nObject variable or With block variable not set");
  EXPECT_EQ(application->oDebug(), debug);
}

TEST_F(ApplicationTest, ClassInitializeWithoutADiagnosticsObjectReturnsTheErrorText) {
  auto application = NewApplication();
  // The heading carries the error number here, unlike the text for a diagnostics object that lacks
  // settings.
  EXPECT_EQ(application->ClassInitialize(nullptr),
            "Application.ClassInitialize(Error 91): \r\nObject variable or With block variable not set");
}

TEST_F(ApplicationTest, AMissingDiagnosticsLibraryIsNamedInTheErrorInformation) {
  // The registration has to be withdrawn before the first application is made, because that is
  // when the general object builds its chain. Folder and settings come earlier in the chain and
  // therefore still exist.
  automation::ScopedRegistration absent("KVNDebugDLL.Application", nullptr);
  const std::string expected =
      "Error Information:\r\nNumber:\t\t429\r\nDescr.:\t\tActiveX component can't create object\r\n"
      "Module:\t\tclsGeneral\r\nProcedure:\tClass_Initialize\r\nSource:\t\tKVNFrameworkTest\r\n"
      "Library:\t\tKVNDebugDLL.dll";
  auto application = NewApplication();
  const auto& general = ThisLibrary().General();
  EXPECT_EQ(general->sError(), expected);
  EXPECT_NE(general->oFolder(), nullptr);
  EXPECT_NE(general->oSetting(), nullptr);
  EXPECT_EQ(general->oDebug(), nullptr);

  // ClassInitialize returns the general object's text and binds nothing.
  EXPECT_EQ(application->ClassInitialize(std::make_shared<KVNDebugDLL::Application>()), expected);
  EXPECT_EQ(application->oDebug(), nullptr);
  // This call makes its own attempt and fails in the same way, so the text names Application and
  // CreateDebugObject where the stored one names clsGeneral and Class_Initialize.
  const std::string text = application->CreateDebugObject("", "");
  EXPECT_NE(text.find("Module:\t\tApplication\r\nProcedure:\tCreateDebugObject"), std::string::npos) << text;
  EXPECT_NE(text.find("Library:\t\tKVNDebugDLL.dll"), std::string::npos) << text;
}

TEST_F(ApplicationTest, TheRaisingStyleRaisesTheErrorInformationOfTheStepThatFailed) {
  // The application is created while all classes are still registered, so the failure arises
  // inside CreateDebugObject and not before.
  auto application = automation::CreateObject<RaisingApplication>("KVNFrameworkTest.RaisingApplication");
  {
    automation::ScopedRegistration absent("KVNSettings.Setting", nullptr);
    try {
      application->CreateDebugObject("", "");
      FAIL() << "no error raised";
    } catch (const automation::RuntimeError& e) {
      EXPECT_EQ(e.Number(), automation::error::kCannotCreateObject);
      EXPECT_NE(e.Description().find("Descr.:\t\tActiveX component can't create object"), std::string::npos);
      EXPECT_NE(e.Description().find("Library:\t\tKVNSettings.dll"), std::string::npos) << e.Description();
    }
  }
  // The registration is back once the inner scope has ended. The same object must now succeed,
  // which shows that the failed attempt left nothing behind that blocks another one.
  application->CreateDebugObject("", "");
  EXPECT_NE(application->oDebug(), nullptr);
}

TEST_F(ApplicationTest, TheRaisingClassInitializeRaisesWithoutADiagnosticsObject) {
  RaisingApplication application;
  try {
    // The returning style answers a null diagnostics object with a text; this style must raise the
    // "object not set" error instead.
    application.ClassInitialize(nullptr, -1);
    FAIL() << "no error raised";
  } catch (const automation::RuntimeError& e) {
    EXPECT_EQ(e.Number(), automation::error::kObjectNotSet);
  }
}

TEST_F(ApplicationTest, SVersionRendersWithTheRegionalDecimalSeparator) {
  auto application = NewApplication();
  // The override applies to the whole process, so it is taken back at the end. The checks are
  // EXPECTs, which do not leave the test early and skip that step. The minor number is padded to
  // two digits: version 1.5 reads "V1,05" or "V1.05".
  automation::RegionalSettings::OverrideUser(automation::NumberSeparators{",", "."});
  EXPECT_EQ(application->sVersion(), "V1,05");
  automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
  EXPECT_EQ(application->sVersion(), "V1.05");
  automation::RegionalSettings::OverrideUser(std::nullopt);
}

TEST(ClassRegistry, EveryRegisteredClassOfTheLinkedLibrariesIsCreatableByItsName) {
  for (const auto& name : automation::ClassRegistry::Instance().Names()) {
    EXPECT_FALSE(automation::ClassRegistry::Instance().Create(name).IsNothing()) << name;
  }
  // The loop above would also pass with an empty registry, so the names that must be there are
  // asked for one by one.
  for (const char* name : {"KVNSettings.Folder", "KVNSettings.Setting", "KVNDebugDLL.Application",
                           "KVNFrameworkTest.Application"}) {
    EXPECT_TRUE(automation::ClassRegistry::Instance().IsRegistered(name)) << name;
  }
}

// A static of the program, made before the library's own: the end of the process destroys it
// after them, as it would another library's state that still holds an Application then.
struct HeldUntilExit : mervane_test::TemporaryKnownFolders {
  // A destructor's body runs before the members are destroyed, so this line is printed before the
  // application is let go.
  ~HeldUntilExit() { std::fputs("holder ends\n", stderr); }
  std::shared_ptr<Application> application;
};

TEST(LibraryAtExit, AnApplicationStillHeldAtExitReleasesTheLibrarysResourceWhenItEnds) {
  // A fresh process, so the library's statics are made after the holder.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Statics are destroyed in reverse order of their construction, so the holder, made first, ends
  // last. Its application then still has to reach the library's state and release the resource.
  // The shared pointer holds null but has a deleter, which runs all the same and prints the second
  // line. The pattern is anchored at both ends, so missing, repeated or swapped lines fail.
  EXPECT_EXIT(
      {
        static HeldUntilExit holder;
        holder.application = automation::CreateObject<Application>("KVNFrameworkTest.Application");
        SharedResource() =
            std::shared_ptr<void>(nullptr, [](void*) { std::fputs("resource released\n", stderr); });
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^holder ends\nresource released\n$");
}

}  // namespace
}  // namespace KVNFrameworkTest
