#pragma once
// Trees for tests: a host window that records the tree notices it receives (code, item and the whole
// record) and answers chosen codes, and a builder that fills a tree from an outline.

#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/tree_ctrl.h"
#include "platform/ui/wnd/wnd.h"

#include <QImage>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace treestest {

struct Notice {
    vexa::ui::WPARAM wParam = 0;
    uint32_t code = 0;
    vexa::ui::NMTREEVIEW tree;
    vexa::ui::NMTVKEYDOWN key;
};

class NoticeHost : public vexa::ui::CWnd {
public:
    NoticeHost() {
        OnMessage(vexa::ui::WM_NOTIFY, [this](vexa::ui::Message& m) {
            Notice n;
            n.wParam = m.wParam;
            if (auto* tv = m.Payload<vexa::ui::NMTREEVIEW>()) {
                n.tree = *tv;
                n.code = tv->hdr.code;
            } else if (auto* kd = m.Payload<vexa::ui::NMTVKEYDOWN>()) {
                n.key = *kd;
                n.code = kd->hdr.code;
            }
            notices.push_back(n);
            auto it = answers.find(n.code);
            return it == answers.end() ? vexa::ui::LRESULT(0) : it->second(n);
        });
    }
    std::vector<Notice> With(uint32_t code) const {
        std::vector<Notice> out;
        for (const Notice& n : notices)
            if (n.code == code)
                out.push_back(n);
        return out;
    }
    std::vector<uint32_t> Codes() const {
        std::vector<uint32_t> out;
        for (const Notice& n : notices)
            out.push_back(n.code);
        return out;
    }
    std::vector<Notice> notices;
    std::map<uint32_t, std::function<vexa::ui::LRESULT(const Notice&)>> answers;
};

// Fills the tree from lines "indent name" (two spaces per level), expands everything and returns the items
// by name.
inline std::map<std::string, vexa::ui::HTREEITEM> Fill(vexa::ui::CTreeCtrl& tree,
                                                        const std::vector<std::string>& outline) {
    std::map<std::string, vexa::ui::HTREEITEM> items;
    std::vector<vexa::ui::HTREEITEM> parents;
    for (const std::string& line : outline) {
        const size_t depth = line.find_first_not_of(' ') / 2;
        parents.resize(depth);
        const std::string name = line.substr(depth * 2);
        vexa::ui::HTREEITEM h = tree.InsertItem(name, depth == 0 ? vexa::ui::TVI_ROOT : parents.back());
        items[name] = h;
        parents.push_back(h);
    }
    for (auto& [name, h] : items)
        tree.Expand(h, vexa::ui::TVE_EXPAND);
    return items;
}

// Five 16 x 16 state images, each a flat colour, so tests can tell them apart.
inline QImage StateStrip() {
    QImage strip(80, 16, QImage::Format_RGB32);
    const QRgb colours[5] = {0xFFFFFF, 0x101010, 0x00C000, 0x808000, 0x808080};
    for (int i = 0; i < 5; ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                strip.setPixel(i * 16 + x, y, colours[i]);
    return strip;
}

} // namespace treestest
