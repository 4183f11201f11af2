#pragma once
// Engine in simulated time with the desktop SDK behind the bridge and a fresh
// data folder.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "game/sdk/SdkMessages.h"
#include "sandbox/desktop/DesktopSdk.h"
#include "support/ScratchDir.h"

class SdkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Engine::setSimulated(true);
    config.dataDir = dir.path();
    config.cashReplyDelay = 0.5;
    configure(config);
    sdk = std::make_shared<sandbox::DesktopSdk>(config);
    Zt::SdkMessages::SetNativeSide(sdk);
  }
  void TearDown() override {
    Zt::SdkMessages::SetNativeSide(nullptr);
    engine::Engine::reset();
  }
  // Tests change the configuration here before the SDK is made.
  virtual void configure(sandbox::DesktopSdkConfig&) {}

  testsupport::ScratchDir dir;
  sandbox::DesktopSdkConfig config;
  std::shared_ptr<sandbox::DesktopSdk> sdk;
};
