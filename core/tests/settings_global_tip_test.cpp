/*
 * Checks which tips may be shown and how a tip reaches the main window. CGlobalTipConfig is a
 * single shared object that counts the grants of a named tip and lets two borrowed hooks take part
 * in the answer. CGlobalTipHelper turns its call forms into a GlobalTipRequest and passes it to
 * the main window by send or post, which a fake bridge records here. Grants, the help tip setting
 * and the run model are shared by the tests, so each test uses tip names whose count is still free
 * and puts changed settings back.
 */
#include "core/settings/global_set.h"
#include "core/settings/global_tip_config.h"
#include "core/settings/global_tip_helper.h"
#include "core/settings/ov_environment.h"
#include "core/tests/fake_window_bridge.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A tip is granted five times by name and refused from the sixth on. A refusal, whether for a
// spent count, an unknown name or a null name, leaves the caller's text as it was.
TEST(CGlobalTipConfig, NamedTipIsGrantedFiveTimes) {
    CGlobalTipConfig* config = CGlobalTipConfig::Instance();
    for (int i = 0; i < 5; ++i) {
        std::string text;
        EXPECT_TRUE(config->IsTipShow("Device Name", text)) << i;
        EXPECT_EQ(text, "Zoom in to view the device name.");
    }
    std::string text = "kept";
    EXPECT_FALSE(config->IsTipShow("Device Name", text));
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(config->IsTipShow("No Such Tip", text));
    EXPECT_FALSE(config->IsTipShow(nullptr, text));
    // The count belongs to the single name: this tip is granted although "Device Name" is used up.
    EXPECT_TRUE(config->IsTipShow("DeviceSettingWizard_Start", text));
    EXPECT_EQ(text, "Click here to test and auto-\r\nfill crendentials via live network.");
}

// Seven refusals with the setting off are more than the five grants a tip has. Five grants still
// follow once it is on again, so a refusal for this reason uses up nothing.
TEST(CGlobalTipConfig, HelpTipSettingOffRefusesWithoutCounting) {
    CGlobalTipConfig* config = CGlobalTipConfig::Instance();
    std::string text;
    CGlobalSet::Instance()->SetShowHelpTip(false);
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(config->IsTipShow("L2Bar", text));
    // The setting lives in the shared instance, and the grants expected in this file depend on it
    // being on.
    CGlobalSet::Instance()->SetShowHelpTip(true);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(config->IsTipShow("L2Bar", text)) << i;
    EXPECT_FALSE(config->IsTipShow("L2Bar", text));
}

// Vetoes a single key and lets the others through. IsAutoDelete answers false because the test
// keeps the object on its own stack.
class Sink : public IGlobalTipConfigEvent {
public:
    bool IsAutoDelete() override { return false; }
    bool IsTipEnabled(const char* key) override { return std::string(key) != "MonitorBar"; }
};

// Gives a recognisable answer for a topic: the context is a std::string made of the topic and an
// exclamation mark, so "x" gives "x!".
class TipView : public ITipViewHelper {
public:
    bool IsTipShow(const char* topic) override { return std::string(topic) == "Device Name"; }
    bool GetTipContext(const char* topic, boost::any& context) override {
        context = std::string(topic) + "!";
        return true;
    }
};

TEST(CGlobalTipConfig, HooksAnswerAndAreBorrowed) {
    CGlobalTipConfig* config = CGlobalTipConfig::Instance();
    Sink sink;
    config->SetTipEvent(&sink);
    std::string text;
    EXPECT_FALSE(config->IsTipShow("MonitorBar", text));
    EXPECT_TRUE(config->IsTipShow("SearchOutput", text));
    // Takes the hook out while the sink still exists; the config outlives this test and would
    // otherwise keep a pointer to a dead object.
    config->SetTipEvent(nullptr);

    // The int is a marker. Without a helper the call has to return false and leave the context
    // alone, and the any_cast below would throw if the type had changed.
    boost::any context = 5;
    EXPECT_FALSE(config->IsTipShowEx("Device Name"));
    EXPECT_FALSE(config->GetTipContext("x", context));
    EXPECT_EQ(boost::any_cast<int>(context), 5);
    TipView view;
    config->SetTipViewHelper(&view);
    EXPECT_TRUE(config->IsTipShowEx("Device Name"));
    EXPECT_TRUE(config->GetTipContext("x", context));
    EXPECT_EQ(boost::any_cast<std::string>(context), "x!");
    config->SetTipViewHelper(nullptr); // the view stays the caller's
    EXPECT_FALSE(config->IsTipShowEx("Device Name"));
}

// Gives each test a main window with handle 500 and the Reader run model, under which tips are
// sent. The run model belongs to a shared object, so the earlier one is saved in SetUp before it
// is replaced and is restored in TearDown even if a test fails.
class TipHelper : public ::testing::Test {
protected:
    void SetUp() override {
        bridge.mainWindow = 500;
        saved = OVEnvironment::Instance()->GetCurrentVersion().GetRunModel();
        SetRunModel(OVVersion_Reader);
    }
    void TearDown() override { SetRunModel(saved); }
    static void SetRunModel(enumOVVersionType model) {
        OVEnvironment::Instance()->GetCurrentVersion().SetRunModel(model);
    }
    vexa::test::FakeWindowBridge bridge;
    enumOVVersionType saved = OVVersion_Reader;
};

// Calls the forms of ShowGlobalTooltip and compares the fields the receiver would see. Four calls
// leave three requests, since the last one is dropped.
TEST_F(TipHelper, FormsFillTheRequest) {
    // Being static, the vector can be used in the callback without a capture.
    static std::vector<GlobalTipRequest> seen;
    bridge.onSend = [](WindowHandle, uint32_t message, uint64_t w, int64_t) {
        if (message == WM_GLOBAL_TIP_SHOW)
            seen.push_back(*GlobalTipRequest::FromWParam(w)); // valid only during the call
    };
    const TipPoint at{10, 20};
    CGlobalTipHelper::ShowGlobalTooltip(&at, "here", 3000);
    CGlobalTipHelper::ShowGlobalTooltip(WindowHandle{77}, 12, "ctl", 4, 5);
    CGlobalTipHelper::ShowGlobalTooltip("Device Name", WindowHandle{78}, true, false);
    CGlobalTipHelper::ShowGlobalTooltip("Device Name", false, false); // no tip view: nothing
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& call : bridge.sends) {
        // Requests go to the main window of the fixture, handle 500, while the window a tip
        // belongs to travels inside the request.
        EXPECT_EQ(call.target, 500u);
        EXPECT_EQ(call.lParam, 0);
    }

    // Form 0 is a tip at a point. The third argument, 3000, arrives in the field named second, and
    // no window is set.
    EXPECT_EQ(seen[0].form, 0);
    EXPECT_EQ(seen[0].point.x, 10);
    EXPECT_EQ(seen[0].point.y, 20);
    EXPECT_EQ(seen[0].second, 3000);
    EXPECT_EQ(seen[0].text, "here");
    EXPECT_EQ(seen[0].window, kNoWindow);

    EXPECT_EQ(seen[1].form, 1);
    EXPECT_EQ(seen[1].window, 77u);
    EXPECT_EQ(seen[1].controlId, 12u);
    EXPECT_EQ(seen[1].first, 4);
    EXPECT_EQ(seen[1].second, 5);
    EXPECT_EQ(seen[1].named, 0);

    // A named tip shares form 1 with the control tip before it; the named field tells them apart.
    // It carries its key and leaves the text empty.
    EXPECT_EQ(seen[2].form, 1);
    EXPECT_EQ(seen[2].window, 78u);
    EXPECT_EQ(seen[2].named, 1);
    EXPECT_EQ(seen[2].key, "Device Name");
    EXPECT_EQ(seen[2].posted, 0);
    EXPECT_EQ(seen[2].text, "");
}

// Under these two run models the four show calls in each pass produce nothing, while the hide call
// goes through. Two passes therefore leave exactly two sends, and a hide message carries no
// request, so its wParam is 0.
TEST_F(TipHelper, LimitedRunModelsSendNoTipButStillHide) {
    for (auto model : {OVVersion_Standard, OVVersion_Trial}) {
        SetRunModel(model);
        const TipPoint at{1, 2};
        CGlobalTipHelper::ShowGlobalTooltip(&at, "x", 1);
        CGlobalTipHelper::ShowGlobalTooltip(WindowHandle{1}, 2, "x", 3, 4);
        CGlobalTipHelper::ShowGlobalTooltip("Device Name", true, false);
        CGlobalTipHelper::ShowGlobalTooltip("Device Name", true, true);
        CGlobalTipHelper::HideGlobalTooltip();
    }
    EXPECT_TRUE(bridge.posts.empty());
    ASSERT_EQ(bridge.sends.size(), 2u);
    for (const auto& call : bridge.sends) {
        EXPECT_EQ(call.message, WM_GLOBAL_TIP_HIDE);
        EXPECT_EQ(call.wParam, 0u);
    }
}

// A posted message is handled after the call has returned, so a request on the caller's stack
// would be gone by then. The message therefore carries a shared pointer as payload, and wParam
// points to that same object.
TEST_F(TipHelper, PostedNamedTipOwnsItsRequest) {
    CGlobalTipHelper::ShowGlobalTooltip("Device Name", true, true);
    ASSERT_EQ(bridge.posts.size(), 1u);
    const auto& call = bridge.posts[0];
    const GlobalTipRequest* request = GlobalTipRequest::FromWParam(call.wParam);
    // The pointer form of any_cast answers null for another payload type instead of throwing,
    // which is why the next line checks it.
    auto* owner = std::any_cast<std::shared_ptr<GlobalTipRequest>>(&call.payload);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->get(), request);
    EXPECT_EQ(request->posted, 1);
    EXPECT_EQ(request->key, "Device Name");
    EXPECT_EQ(request->form, 1);
}

TEST_F(TipHelper, NoMainWindowDropsTheRequest) {
    // Overrides the handle from SetUp. With no window to receive them, show and hide requests are
    // dropped and not queued for later.
    bridge.mainWindow = kNoWindow;
    CGlobalTipHelper::ShowGlobalTooltip("Device Name", true, true);
    CGlobalTipHelper::HideGlobalTooltip();
    EXPECT_TRUE(bridge.posts.empty());
    EXPECT_TRUE(bridge.sends.empty());
}

} // namespace
