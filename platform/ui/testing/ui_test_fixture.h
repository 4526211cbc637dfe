#pragma once
// GoogleTest fixtures: the offscreen application for drawing tests; for window tests also a fake timer clock
// and scripted services that every test can fill with answers and read back.

#include "platform/ui/testing/fake_clock.h"
#include "platform/ui/testing/scripted_services.h"
#include "platform/ui/testing/ui_harness.h"

#include <gtest/gtest.h>

#include <memory>

namespace vexa::ui::testing {

// The offscreen application alone, for tests that only draw.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }
};

class UiTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        clock = std::make_unique<FakeClock>();
        services = std::make_unique<ScriptedServices>();
    }
    void TearDown() override {
        PumpEvents();
        services.reset();
        clock.reset();
    }

    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<ScriptedServices> services;
};

} // namespace vexa::ui::testing
