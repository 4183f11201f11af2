// Threads: answers that Java sends from its own thread wait in the game's
// queue and reach the managers on the main thread between frames, in the
// order sent; a native thread that calls into Java is attached for it.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "JniFixture.h"

namespace {
class JniThreads : public JniFixture {};
}  // namespace

TEST_F(JniThreads, AnswersFromAJavaThreadArriveOnTheMainThreadBetweenFramesInOrder) {
  // See which thread posts each message, then queue it as the game does.
  std::mutex m;
  std::vector<std::thread::id> posters;
  side->setMessageSink([&](engine::native::NativeMessage msg) {
    {
      std::lock_guard lock(m);
      posters.push_back(std::this_thread::get_id());
    }
    Zt::SdkMessages::Post(std::move(msg.receiver), std::move(msg.method), std::move(msg.message));
  });
  const auto mainThread = std::this_thread::get_id();
  auto* cash = Zt::NetCashManager::Instance();
  std::vector<std::string> replies;
  std::vector<std::thread::id> runOn;
  for (int i = 1; i <= 30; ++i) {
    cash->NetCashGetUserInfo("user" + std::to_string(i), "tok", [&](bool ok, const std::string& action,
                                                                     const std::string& desc) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(action, "get_user");
      replies.push_back(desc);
      runOn.push_back(std::this_thread::get_id());
    });
  }
  java("waitForAnswers");
  // Sent, but waiting for the frame.
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(Zt::SdkMessages::Pending(), 30u);
  engine::Engine::frame();
  ASSERT_EQ(replies.size(), 30u);
  for (int i = 1; i <= 30; ++i) {
    EXPECT_NE(replies[size_t(i - 1)].find("\"userid\":\"user" + std::to_string(i) + "\""), std::string::npos)
        << replies[size_t(i - 1)];
  }
  for (auto id : runOn) EXPECT_EQ(id, mainThread);
  std::lock_guard lock(m);
  ASSERT_EQ(posters.size(), 30u);
  for (auto id : posters) EXPECT_NE(id, mainThread);
}

TEST_F(JniThreads, AVideoResultFromJavaIsRoutedToItsPosition) {
  auto* ad = Zt::ADManager::Instance();
  std::vector<std::string> seen;
  ad->OpenAd("gold_mfzs", [&](Zt::ADResult r, const Zt::ADParam* p) {
    seen.push_back(std::to_string(int(r)) + " " + (p ? p->GetValue("ecpm") + " " + p->GetSid() : "-"));
  });
  setAnswer("openAd", "fail");
  ad->OpenAd("extra_win", [&](Zt::ADResult r, const Zt::ADParam*) { seen.push_back("extra " + std::to_string(int(r))); });
  answersArrive();
  EXPECT_EQ(seen, (std::vector<std::string>{"0 1000 jvm_gold_mfzs", "extra 1"}));
}

TEST_F(JniThreads, ANativeThreadIsAttachedForItsCall) {
  engine::native::Result imei, netState;
  bool attachedBefore = true, attachedAfter = false;
  std::thread worker([&] {
    attachedBefore = engine::native::jni::JavaVm::attached();
    imei = side->callStatic("getImei", {}, engine::native::ResultKind::String);
    netState = side->callStatic("getNetState", {}, engine::native::ResultKind::Int);
    attachedAfter = engine::native::jni::JavaVm::attached();
  });
  worker.join();
  EXPECT_FALSE(attachedBefore);
  EXPECT_TRUE(attachedAfter);
  EXPECT_EQ(imei, engine::native::Result("860000000000017"));
  EXPECT_EQ(netState, engine::native::Result(std::int32_t(1)));
  EXPECT_EQ(takeCalls().size(), 2u);
}
