#include "networkmodel/hook/hook_api.h"

#include <gtest/gtest.h>

namespace {

// No module to patch exists here: the hook is one object and its calls change nothing, however often.
TEST(ErrorHook, OneHookThatChangesNothing) {
    CHookAPI& hook = CHookAPI::Instance();
    EXPECT_EQ(&hook, &CHookAPI::Instance());
    hook.InitHook();
    hook.InitHook();
    hook.UnHook();
}

} // namespace
