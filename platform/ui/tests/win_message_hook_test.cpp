/*
 * Checks message hooks, which see a window's messages ahead of its handlers, and a scripted
 * replacement for the drag service. Hooks are told apart by a key address, so two can watch one
 * window and be removed singly. A hook may delete its window, and the handler is then not called.
 * ScriptedDrag takes the place of the current service while it exists and gives it back at the end
 * of its scope.
 */
#include "platform/ui/dlg/drag_service.h"
#include "platform/ui/testing/scripted_drag.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/wnd.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vexa::ui {
namespace {

using WinMessageHookTest = testing::UiTest;

TEST_F(WinMessageHookTest, HooksSeeMessagesBeforeHandlersAndMoves) {
    CWnd top;
    ASSERT_TRUE(top.Create(nullptr, CRect(10, 10, 210, 110), 0, WS_POPUP | WS_VISIBLE));
    std::vector<std::string> order;
    top.OnMessage(WM_USER + 1, [&](Message&) {
        order.push_back("handler");
        return LRESULT(7);
    });
    // The addresses serve as keys, not the values, which are both zero; two objects that exist
    // together have different addresses.
    static const char keyA = 0, keyB = 0;
    std::vector<uint32_t> seenA;
    top.SetMessageHook(&keyA, [&](CWnd* wnd, const Message& m) {
        EXPECT_EQ(wnd, &top);
        seenA.push_back(m.message);
        if (m.message == WM_USER + 1)
            order.push_back("hook");
    });
    int seenB = 0;
    top.SetMessageHook(&keyB, [&](CWnd*, const Message& m) { seenB += m.message == WM_USER + 1 ? 1 : 0; });
    // The result is the handler's: the hooks return nothing and cannot change it.
    EXPECT_EQ(top.SendMessage(WM_USER + 1), 7);
    EXPECT_EQ(order, (std::vector<std::string>{"hook", "handler"}));
    EXPECT_EQ(seenB, 1);

    // A move of the window arrives as WM_WINDOWPOSCHANGED while a hook is set.
    seenA.clear();
    top.MoveWindow(CRect(40, 40, 240, 140));
    testing::PumpEvents();
    EXPECT_NE(std::find(seenA.begin(), seenA.end(), CWnd::WM_WINDOWPOSCHANGED), seenA.end());

    top.RemoveMessageHook(&keyA);
    EXPECT_FALSE(top.HasMessageHook(&keyA));
    EXPECT_TRUE(top.HasMessageHook(&keyB));
    seenA.clear();
    top.SendMessage(WM_USER + 1);
    EXPECT_TRUE(seenA.empty());
    EXPECT_EQ(seenB, 2);
    top.RemoveMessageHook(&keyB);
    top.DestroyWindow();
}

TEST_F(WinMessageHookTest, HookMayDestroyTheWindow) {
    auto wnd = std::make_unique<CWnd>();
    ASSERT_TRUE(wnd->Create(nullptr, CRect(0, 0, 50, 50), 0, WS_POPUP));
    bool handled = false;
    wnd->OnMessage(WM_USER + 2, [&](Message&) {
        handled = true;
        return LRESULT(1);
    });
    static const char key = 0;
    wnd->SetMessageHook(&key, [&](CWnd*, const Message&) { wnd.reset(); });
    // The call goes through a plain pointer because wnd is emptied while it runs; raw must not be
    // used after that.
    CWnd* raw = wnd.get();
    // Zero, not the handler's 1, since the message ends with the window.
    EXPECT_EQ(raw->SendMessage(WM_USER + 2), 0);
    EXPECT_FALSE(handled);
}

TEST_F(WinMessageHookTest, ScriptedDragRecordsAndAnswers) {
    CWnd source;
    ASSERT_TRUE(source.Create(nullptr, CRect(0, 0, 50, 50), 0, WS_POPUP));
    {
        testing::ScriptedDrag drags;
        // One answer for two drags: the first gets MOVE from the list, the second gets COPY, the
        // one effect it allows.
        drags.answers.push_back(DROPEFFECT_MOVE);
        EXPECT_EQ(DragService::Get().DoDragDrop({&source, "a,ä", DROPEFFECT_COPY | DROPEFFECT_MOVE}), DROPEFFECT_MOVE);
        EXPECT_EQ(DragService::Get().DoDragDrop({&source, "b", DROPEFFECT_COPY}), DROPEFFECT_COPY);
        ASSERT_EQ(drags.asked.size(), 2u);
        EXPECT_EQ(drags.asked[0].text, "a,ä");
        EXPECT_EQ(&DragService::Get(), &drags);
    }
    // The stock service is back; without a window it drags nothing.
    EXPECT_EQ(DragService::Get().DoDragDrop({nullptr, "x", DROPEFFECT_COPY}), DROPEFFECT_NONE);
    source.DestroyWindow();
}

} // namespace
} // namespace vexa::ui
