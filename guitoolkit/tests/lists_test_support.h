#pragma once
// A host window for list tests: it owns one list control and keeps every message the list sends it
// (application messages and WM_COMMAND).

#include "guitoolkit/lists/report_list_base.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/wnd.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace liststest {

struct Sent {
    uint32_t message;
    vexa::ui::WPARAM wParam;
    vexa::ui::LPARAM lParam;
    bool operator==(const Sent&) const = default;
};

class ListHost : public vexa::ui::CWnd {
public:
    // Records the message; answers what answers[message] says (0 when nothing is set).
    void Watch(uint32_t message) {
        OnMessage(message, [this, message](vexa::ui::Message& m) {
            sent.push_back({message, m.wParam, m.lParam});
            auto it = answers.find(message);
            return it == answers.end() ? vexa::ui::LRESULT(0) : it->second(m);
        });
    }
    std::vector<Sent> With(uint32_t message) const {
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (s.message == message)
                out.push_back(s);
        return out;
    }
    std::vector<Sent> sent;
    std::map<uint32_t, std::function<vexa::ui::LRESULT(vexa::ui::Message&)>> answers;
};

constexpr uint32_t kListId = 4712;

// Makes the list window and its columns ("A;B": 100 pixels each for a plain list).
inline bool MakeList(CReportListBase& list, vexa::ui::CWnd* host, const vexa::ui::CRect& rc,
                     const std::string& columns) {
    if (!list.Create(host, kListId, &rc, vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE))
        return false;
    return columns.empty() || list.SetColumnHeader(columns);
}
inline bool MakeList(vexa::ui::CListCtrl& list, vexa::ui::CWnd* host, const vexa::ui::CRect& rc,
                     const std::string& columns) {
    if (!list.Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, rc, host, kListId))
        return false;
    size_t start = 0;
    while (start < columns.size()) {
        const size_t end = std::min(columns.find(';', start), columns.size());
        list.InsertColumn(list.GetColumnCount(), columns.substr(start, end - start), vexa::ui::LVCFMT_LEFT,
                          100);
        start = end + 1;
    }
    return true;
}

template <class List> class ListTest : public vexa::ui::testing::UiTest {
protected:
    // A fresh host and list (the columns from a column description string when the list takes one).
    void Make(const std::string& columns, int w = 400, int h = 300) {
        list.reset();
        host = std::make_unique<ListHost>();
        for (uint32_t m : {0xA710u, 0xA711u, 0xA712u, 0x500u, 0x501u, 0x502u, 0x503u, 0x504u,
                           uint32_t(vexa::ui::WM_COMMAND)})
            host->Watch(m);
        ASSERT_TRUE(host->Create(nullptr, vexa::ui::CRect(0, 0, w + 40, h + 40), 0, vexa::ui::WS_VISIBLE));
        list = std::make_unique<List>();
        Prepare(*list);
        ASSERT_TRUE(MakeList(*list, host.get(), vexa::ui::CRect(0, 0, w, h), columns));
        host->sent.clear();
    }
    // Settings that must be made before the window exists.
    virtual void Prepare(List&) {}
    void TearDown() override {
        list.reset();
        host.reset();
        UiTest::TearDown();
    }

    std::unique_ptr<ListHost> host;
    std::unique_ptr<List> list;
};

} // namespace liststest
