#pragma once
// Helpers of the rich-text tests: the fixture with the toolkit's shared rich edit, white pictures to draw on,
// and the character format of a range of a stored RTF text.

#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/richtext/rtf_helper.h"
#include "platform/ui/richtext/rich_edit_ctrl.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <QColor>
#include <QImage>

#include <string>

namespace richtest {

class RichTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
    }
};

inline QImage White(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// The format of characters start..end of the RTF, as the rich edit reports a selection.
inline vexa::ui::CHARFORMAT2A FormatOf(const std::string& rtf, int start, int end) {
    std::string text = rtf;
    vexa::ui::CRichEditCtrl* edit = CRTFHelper().BuildRichEdit(text);
    vexa::ui::CHARFORMAT2A cf;
    if (!edit)
        return cf;
    edit->SetSel(start, end);
    edit->GetSelectionCharFormat(cf);
    return cf;
}

// Whether the range has one colour, and that colour is c.
inline bool ColouredAs(const std::string& rtf, int start, int end, vexa::ui::COLORREF c) {
    const vexa::ui::CHARFORMAT2A cf = FormatOf(rtf, start, end);
    return (cf.dwMask & vexa::ui::CFM_COLOR) && !(cf.dwEffects & vexa::ui::CFE_AUTOCOLOR) &&
           cf.crTextColor == c;
}

} // namespace richtest
