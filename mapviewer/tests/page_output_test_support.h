#pragma once
// A page view as the viewer program derives it, on a page of its own inside a map document: "Crop Size"
// crops the page as one undo step, and the print steps are logged in order.

#include "graphics/comp/comp_device.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "mapviewer/center/gui_map_viewer_init.h"
#include "mapviewer/doc/topology_base_doc.h"
#include "mapviewer/view/topology_base_view.h"
#include "platform/ui/app/preview_view.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace page_output_test {

class CroppingView : public CTopologyBaseView {
public:
    CroppingView() {
        OnCommandId(ID_CROP_SIZE, [this] {
            events.push_back("crop");
            ReCropMapSize(nullptr, 0, 0, 0);
        });
    }
    bool OnPreparePrinting(vexa::ui::CPrintInfo* info) override {
        return !refusePrinting && CTopologyBaseView::OnPreparePrinting(info);
    }
    void OnBeginPrinting(vexa::ui::CDC* dc, vexa::ui::CPrintInfo* info) override {
        events.push_back("begin");
        if (atBegin)
            atBegin();
        CTopologyBaseView::OnBeginPrinting(dc, info);
    }
    void OnEndPrinting(vexa::ui::CDC* dc, vexa::ui::CPrintInfo* info) override {
        events.push_back("end");
        CTopologyBaseView::OnEndPrinting(dc, info);
    }
    using CTopologyBaseView::m_nPrintPageHeight;
    using CTopologyBaseView::m_nPrintPageWidth;

    std::vector<std::string> events;
    bool refusePrinting = false;
    std::function<void()> atBegin; // runs as each begin step starts
};

class PageOutputTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGraphics();
        InitGuiMapViewer();
        work = vexa::test::TempPath("page_output");
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work);
        doc = std::make_unique<CTopologyBaseDoc>();
        doc->SetZipPath(work + "/Campus.vexa");
        map.SetNetMapSize({1000, 700});
        view.SetNetMap(&map);
        ASSERT_TRUE(view.Create(nullptr, vexa::ui::CRect(0, 0, 400, 300), 0, vexa::ui::WS_VISIBLE));
        map.SetParentWnd(&view);
        view.OnInitialUpdate();
        doc->AddView(&view);
    }
    void TearDown() override {
        // A test that failed half-way still releases the page before the waiting thread is joined.
        if (vexa::ui::CPreviewView* preview = view.GetPreview())
            preview->OnPreviewClose();
        if (view.IsInPrint())
            view.OnEndPrinting(nullptr, nullptr);
        if (pendingLock.valid())
            pendingLock.wait();
        view.DestroyWindow();
        UiTest::TearDown();
    }

    CCompDevice* AddDevice(vexa::ui::CRect rect, const std::string& name) {
        auto* d = static_cast<CCompDevice*>(CNetMap::CreateComponent(1000));
        d->SetNormalRect(rect);
        d->SetDevNmgrID(name);
        map.AddCreatedComponent(d, true, true);
        return d;
    }
    // Whether another thread can take the page's lock now.
    bool PageLockIsFree() {
        auto taken = std::async(std::launch::async, [this] {
            map.Lock();
            map.Unlock();
        });
        if (taken.wait_for(std::chrono::milliseconds(300)) == std::future_status::ready)
            return true;
        pendingLock = std::move(taken); // finishes once the page is released
        return false;
    }

    std::string work;
    std::unique_ptr<CTopologyBaseDoc> doc;
    CNetMap map;
    CroppingView view;
    std::future<void> pendingLock;
};

} // namespace page_output_test
