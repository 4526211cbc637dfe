#pragma once
// Drop-down combos for tests: a dialog-like host window with its combos, and a drop window whose selection
// text and answer the test chooses, counting how often the combo asks.

#include "guitoolkit/combos/drop_wnd.h"
#include "guitoolkit/combos/user_combo_box.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/tree_ctrl.h"

#include <string>

namespace combostest {

class AnswerTree : public vexa::ui::CTreeCtrl {
public:
    AnswerTree() {
        OnMessage(CUserComboBox::WM_GETSELECTTEXT, [this](vexa::ui::Message& m) {
            ++asked;
            if (result >= 0)
                *reinterpret_cast<std::string*>(m.wParam) = text;
            return result;
        });
    }
    vexa::ui::CWnd* GetAttachWnd() const { return m_attach; }
    void SetAttachWnd(vexa::ui::CWnd* wnd) { m_attach = wnd; }

    std::string text = "caption";
    vexa::ui::LRESULT result = 0;
    int asked = 0;

protected:
    bool RoutesInput() const override { return true; }

private:
    vexa::ui::CWnd* m_attach = nullptr;
};

class AnswerCombo : public CUserComboBox {
public:
    CDropWnd<AnswerTree>* Tree() const { return dynamic_cast<CDropWnd<AnswerTree>*>(GetDropWnd()); }

protected:
    std::unique_ptr<vexa::ui::CWnd> CreatePopupWnd() override {
        auto tree = std::make_unique<CDropWnd<AnswerTree>>(this);
        if (!tree->CreateDrop(vexa::ui::WS_CHILD, kDropId))
            return nullptr;
        return tree;
    }
};

} // namespace combostest
