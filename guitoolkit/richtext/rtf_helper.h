#pragma once
// Conversions of stored RTF. GetText and GetRTF run on the RTF codec alone, so any thread may call them; the
// others load the text into one hidden auto-size rich edit shared by the whole process and run on the GUI
// thread only (elsewhere they give their empty result). Each call replaces what that rich edit holds. A
// CRTFHelper keeps no state of its own; the rich-edit arguments are ignored, as callers pass null.

#include "platform/ui/gdi/types.h"

#include <memory>
#include <string>

namespace vexa::ui {
class CRichEditCtrl;
class Metafile;
} // namespace vexa::ui

class IFontProperty;

class CRTFHelper {
public:
    // One empty paragraph in Arial 10 points: the document plain text is put into.
    static const char kDefaultRTF[];

    // The hidden rich edit loaded with rtf; not owned, valid until the next call.
    vexa::ui::CRichEditCtrl* BuildRichEdit(std::string& rtf);
    // Plain text: paragraphs joined by CR LF. Input that is not RTF is taken as plain text.
    std::string GetText(std::string& rtf, vexa::ui::CRichEditCtrl* richEdit = nullptr);
    // The text as RTF in the format of the default document.
    std::string GetRTF(std::string& plainText, vexa::ui::CRichEditCtrl* richEdit = nullptr);
    // box.cx and the height the text needs laid out at that width, in pixels.
    vexa::ui::CSize GetRTFPaintSize(std::string& rtf, vexa::ui::CSize box,
                                    vexa::ui::CRichEditCtrl* richEdit = nullptr);
    // The text laid out as GetRTFPaintSize lays it out, recorded into a picture of the content size (owned
    // by the caller); boxOut = box, contentSize = the laid-out size. The text draws on no background of its
    // own, so transparentText changes nothing here.
    std::unique_ptr<vexa::ui::Metafile> GetMetaFileA(std::string& rtf, vexa::ui::CSize box, vexa::ui::CSize& boxOut,
                                                     vexa::ui::CSize& contentSize, int transparentText);
    // Hands the properties of characters selStart..selEnd to the target (strike-out not); 0 without target.
    int GetRTFFontProp(std::string& rtf, int selStart, int selEnd, IFontProperty* target,
                       vexa::ui::CRichEditCtrl* richEdit = nullptr);
    // The RTF with the source's properties applied to characters selStart..selEnd (-1 values left alone);
    // a copy of rtf without source.
    std::string GetRTFAfterFontFormat(std::string& rtf, int selStart, int selEnd, IFontProperty* source,
                                      vexa::ui::CRichEditCtrl* richEdit = nullptr);
};
