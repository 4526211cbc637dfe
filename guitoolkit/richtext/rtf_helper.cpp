/*
 * Converts, measures, renders and reformats RTF strings. GetText and GetRTF work on parsed
 * documents alone; the other methods load the string into one hidden rich edit shared by the whole
 * process, so a control got from BuildRichEdit holds its text only until the next such call. That
 * control is available on the GUI thread alone; elsewhere these methods, once past their argument
 * checks, return null, 0, a zero size or an empty string. Formats are carried over by a
 * CRichEditFontProperty attached to the control after the selection is set.
 */
#include "guitoolkit/richtext/rtf_helper.h"

#include "guitoolkit/richtext/dlg_rich_edit.h"
#include "guitoolkit/richtext/font_property.h"
#include "guitoolkit/richtext/rich_edit_rtf_serialize.h"
#include "platform/ui/gdi/image.h"
#include "platform/ui/richtext/rtf_reader.h"
#include "platform/ui/richtext/rtf_writer.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPicture>
#include <QThread>

using namespace vexa::ui;

const char CRTFHelper::kDefaultRTF[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
    "{\\*\\generator Msftedit 5.41.21.2500;}\\viewkind4\\uc1\\pard\\f0\\fs20\\par\r\n"
    "}\r\n";

namespace {

// The hidden rich edit, made on first use on the GUI thread; null on any other thread or when it died.
CAutosizeRichEditCtrl* HiddenRichEdit() {
    QCoreApplication* app = QCoreApplication::instance();
    // This test stands before the static below, so that a call from another thread cannot be the
    // one that creates the dialog there.
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    // Lives to the end of the process, as the widgets it owns may outlive static destruction.
    static CDlgRichEdit* dialog = [] {
        auto* dlg = new CDlgRichEdit;
        dlg->CreateDialogWindow();
        return dlg;
    }();
    CAutosizeRichEditCtrl& edit = dialog->RichEdit();
    // The dialog is made once and not remade, so its control's window is tested on every call.
    return edit.IsWindow() ? &edit : nullptr;
}

void Load(CRichEditCtrl* edit, std::string& rtf) {
    CRichEditRTFSerializeBuffer(edit, 1).DoStream(rtf);
}

std::string Save(CRichEditCtrl* edit) {
    std::string out;
    CRichEditRTFSerializeBuffer(edit, 0).DoStream(out);
    return out;
}

// Lays rtf out in the hidden control at the box's width and returns the size it took.
CSize Measure(CAutosizeRichEditCtrl* edit, std::string& rtf, CSize box) {
    // The box must be set before the load and the size read after it; until SetInitRect runs, the
    // shared control still has the previous caller's box.
    edit->SetInitRect(CRect(0, 0, box.cx, box.cy));
    edit->SetVertAlign(0);
    edit->ReCalSize();
    Load(edit, rtf);
    return edit->GetSize();
}

} // namespace

CRichEditCtrl* CRTFHelper::BuildRichEdit(std::string& rtf) {
    CAutosizeRichEditCtrl* edit = HiddenRichEdit();
    if (!edit)
        return nullptr;
    Load(edit, rtf);
    return edit;
}

std::string CRTFHelper::GetText(std::string& rtf, CRichEditCtrl*) {
    return rtf::ReadRtf(rtf).PlainText();
}

std::string CRTFHelper::GetRTF(std::string& plainText, CRichEditCtrl*) {
    // The text goes in at the start of the default document's one paragraph, in the format of its mark.
    const rtf::Document base = rtf::ReadRtf(kDefaultRTF);
    const rtf::Paragraph& mark = base.paragraphs.front();
    rtf::Document doc = rtf::ReadPlainText(plainText, mark.mark);
    // ReadPlainText was given just the mark's format, so the paragraph properties are copied here,
    // to every paragraph.
    for (rtf::Paragraph& p : doc.paragraphs)
        p.props = mark.props;
    doc.lastClosed = true;
    return rtf::WriteRtf(doc);
}

CSize CRTFHelper::GetRTFPaintSize(std::string& rtf, CSize box, CRichEditCtrl*) {
    CAutosizeRichEditCtrl* edit = HiddenRichEdit();
    if (!edit)
        return CSize(0, 0);
    return Measure(edit, rtf, box);
}

std::unique_ptr<Metafile> CRTFHelper::GetMetaFileA(std::string& rtf, CSize box, CSize& boxOut, CSize& contentSize,
                                                   int) {
    CAutosizeRichEditCtrl* edit = HiddenRichEdit();
    if (!edit)
        return nullptr;
    // Measuring leaves the text laid out in the control, and that layout is what Render draws
    // below. boxOut hands back the box as given, contentSize the size the text took.
    contentSize = Measure(edit, rtf, box);
    boxOut = box;
    QPicture picture;
    {
        // The inner scope ends the painter before the picture is used, as a QPicture's recording
        // is complete only once its painter has ended.
        QPainter painter(&picture);
        edit->Render(painter);
    }
    return std::make_unique<Metafile>(picture, QSize(contentSize.cx, contentSize.cy));
}

int CRTFHelper::GetRTFFontProp(std::string& rtf, int selStart, int selEnd, IFontProperty* target, CRichEditCtrl*) {
    if (!target)
        return 0;
    CAutosizeRichEditCtrl* edit = HiddenRichEdit();
    if (!edit)
        return 0;
    Load(edit, rtf);
    edit->SetSel(selStart, selEnd);
    CRichEditFontProperty prop;
    // With a control attached and no callback, prop works straight on the selection set above and
    // makes no end call.
    prop.SetRichEdit(edit);
    std::string name;
    unsigned char charset = 0;
    prop.GetFontFaceName(name, charset);
    target->SetFontFaceName(name.c_str(), charset, 0);
    // A mixed property comes back as -1, which a setter takes as leave alone: with 10 and 12 point
    // text selected, the target keeps the size it had.
    target->SetFontSize(prop.GetFontSize());
    target->SetFontStyleBold(prop.GetFontStyleBold());
    target->SetFontStyleItalic(prop.GetFontStyleItalic());
    target->SetFontStyleUnderline(prop.GetFontStyleUnderline());
    target->SetFontColor(static_cast<int>(prop.GetFontColor()));
    target->SetFontAlignHorz(prop.GetFontAlignHorz());
    // Nothing is read from the text here: a new prop hands over its initial 1, the centre.
    target->SetFontAlignVert(prop.GetFontAlignVert());
    target->SetFontBullet(prop.GetFontBullet());
    return 1;
}

std::string CRTFHelper::GetRTFAfterFontFormat(std::string& rtf, int selStart, int selEnd, IFontProperty* source,
                                              CRichEditCtrl*) {
    // Without a source the input comes back unchanged, whereas without the hidden control the
    // result is empty.
    if (!source)
        return rtf;
    CAutosizeRichEditCtrl* edit = HiddenRichEdit();
    if (!edit)
        return {};
    Load(edit, rtf);
    edit->SetSel(selStart, selEnd);
    CRichEditFontProperty prop;
    prop.SetRichEdit(edit);
    std::string name;
    unsigned char charset = 0;
    source->GetFontFaceName(name, charset);
    prop.SetFontFaceName(name.c_str(), charset, 0);
    // The same rule works the other way round: a source that answers -1 leaves 10 and 12 point
    // runs at 10 and 12.
    prop.SetFontSize(source->GetFontSize());
    prop.SetFontStyleBold(source->GetFontStyleBold());
    prop.SetFontStyleItalic(source->GetFontStyleItalic());
    prop.SetFontStyleUnderline(source->GetFontStyleUnderline());
    prop.SetFontColor(static_cast<int>(source->GetFontColor()));
    prop.SetFontAlignHorz(source->GetFontAlignHorz());
    prop.SetFontAlignVert(source->GetFontAlignVert());
    prop.SetFontBullet(source->GetFontBullet());
    // The whole document is saved, not only the selection that was changed.
    return Save(edit);
}
