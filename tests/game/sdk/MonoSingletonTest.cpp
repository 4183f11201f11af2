// Every test has a run of its own (tests/support/RunPerTest.cpp), so the
// managers' one-per-run state is fresh in each.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "game/sdk/ad/ADAndroid.h"
#include "game/sdk/ad/ADManager.h"
#include "game/sdk/ad/ADPc.h"
#include "game/sdk/extend/Singleton.h"
#include "game/sdk/pay/PayManager.h"
#include "game/sdk/tj/TjManager.h"
#include "LogLines.h"

using namespace Zt;

namespace {
class MonoSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
  }
  // The platform is a static setting; it goes back to Android, which the other tests count on.
  void TearDown() override { Extend::SingletonInterfaceExtend::SetPlatform(Extend::Platform::Android); }
  LogLines log;
};

// Counts live root nodes by name; destroyed ones that are still listed are skipped.
int countNamed(const std::string& name) {
  int n = 0;
  for (auto& r : engine::World::roots()) n += r->name() == name && !r->destroyed();
  return n;
}
}  // namespace

TEST_F(MonoSingletonTest, FirstAccessMakesOneNamedObjectWithTheAndroidImplementation) {
  ADManager* a = ADManager::Instance();
  ADManager* b = ADManager::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(countNamed("ADManager"), 1);
  EXPECT_EQ(a->node()->name(), "ADManager");
  // The node is kept across scene loads, so a scene change does not end the manager.
  EXPECT_TRUE(a->node()->keptAcrossLoads());
  EXPECT_EQ(a->Tag(), "AD");
  EXPECT_NE(dynamic_cast<ADAndroid*>(a->Interface()), nullptr);
  EXPECT_TRUE(log.has("Instance Name: ADManager"));
  EXPECT_TRUE(log.has("AssemblyCreate platform=ANDROID"));
  EXPECT_EQ(TjManager::Instance()->Tag(), "Tj");
}

TEST_F(MonoSingletonTest, TheConfiguredDesktopPlatformBuildsThePcVariants) {
  // Set before the first Instance call, since that call builds the implementation for the current
  // platform.
  Extend::SingletonInterfaceExtend::SetPlatform(Extend::Platform::Pc);
  EXPECT_NE(dynamic_cast<ADPc*>(ADManager::Instance()->Interface()), nullptr);
  EXPECT_NE(dynamic_cast<PayPc*>(PayManager::Instance()->Interface()), nullptr);
  EXPECT_FALSE(PayManager::Instance()->IsSupportExit());
  EXPECT_TRUE(log.has("AssemblyCreate platform=PC"));
}

TEST_F(MonoSingletonTest, EveryServiceHasBothPlatformClassesRegistered) {
  for (const char* tag : {"AD", "Core", "NetCash", "Pay", "Social", "Tj", "Xyx"}) {
    for (const char* platform : {"Android", "Pc"}) {
      // Implementations are registered under a name put together from these parts, for example
      // "Zt.ADAndroid".
      EXPECT_TRUE(Extend::SingletonInterfaceExtend::IsRegistered(std::string("Zt.") + tag + platform))
          << tag << platform;
    }
  }
}

TEST_F(MonoSingletonTest, AManagerAlreadyInTheSceneIsUsedAsItIs) {
  engine::Node* holder = engine::Node::create("SomeHolder");
  ADManager* placed = holder->addComponent<ADManager>();
  EXPECT_EQ(ADManager::Instance(), placed);
  // Adopting a placed component skips the creation of an implementation, so Interface is null and
  // calls are answered by the manager's base class.
  EXPECT_EQ(placed->Interface(), nullptr);
  EXPECT_TRUE(placed->IsAdReady("gold_mfzs"));  // the base's defaults answer
  EXPECT_EQ(countNamed("ADManager"), 0);
}

TEST_F(MonoSingletonTest, TwoManagersInTheSceneAreAnErrorAndTheFirstIsUsed) {
  ADManager* first = engine::Node::create("A")->addComponent<ADManager>();
  engine::Node::create("B")->addComponent<ADManager>();
  // The duplicate is reported but not fatal, and the one found first wins.
  EXPECT_EQ(ADManager::Instance(), first);
  EXPECT_TRUE(log.has("More than 1!"));
}

TEST_F(MonoSingletonTest, AfterShutdownDestroyedTheManagerInstanceAnswersNull) {
  ASSERT_NE(ADManager::Instance(), nullptr);
  engine::Engine::shutdown();
  EXPECT_TRUE(log.has("OnDestroy~~~~~~~"));
  // A manager destroyed at shutdown is not made again; callers running that late must be ready for
  // null.
  EXPECT_EQ(ADManager::Instance(), nullptr);
  EXPECT_NE(TjManager::Instance(), nullptr);  // one flag per manager class
}

namespace {
struct Counted : Extend::Singleton<Counted> {
  // Counts attempts, failed ones included.
  static inline int inits = 0;
  static inline bool failOnce = false;
  void OnSingletonInit() override {
    ++inits;
    if (failOnce) {
      // Cleared before throwing, so the next attempt succeeds.
      failOnce = false;
      throw std::runtime_error("init failed");
    }
  }
};
}  // namespace

TEST(Singleton, MadeOnceOnFirstUseAndRetriedWhenItsInitFailed) {
  Counted::failOnce = true;
  EXPECT_THROW(Counted::Instance(), std::runtime_error);
  Counted* a = Counted::Instance();
  EXPECT_EQ(Counted::Instance(), a);
  // One failed and one successful attempt make 2; the repeated Instance call adds none, and the
  // one after Dispose makes 3.
  EXPECT_EQ(Counted::inits, 2);
  Counted::Dispose();
  EXPECT_NE(Counted::Instance(), nullptr);
  EXPECT_EQ(Counted::inits, 3);
}
