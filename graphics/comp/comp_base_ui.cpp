// The parts of the component base that reach the UI layer: the base outline and opening the hyperlink.
#include "graphics/comp/comp_base.h"

#include "graphics/comp/component_page.h"
#include "graphics/drawing/draw_functions.h"
#include "graphics/kinds.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <cctype>
#include <filesystem>

using vexa::ui::CDC;
using vexa::ui::CRect;

// ---- drawing

void CCompBase::OnDraw(CDC* dc, double zoom, short mode) {
    const CRect r = GetNormalRect(zoom);
    const vexa::ui::COLORREF colour =
        mode == Code(DrawMode::Outline) ? vexa::ui::RGB(0, 164, 0) : vexa::ui::RGB(0, 0, 0);
    const vexa::ui::CPen pen(vexa::ui::PS_DOT, 1, colour);
    const vexa::ui::CPen oldPen = dc->SelectObject(pen);
    const vexa::ui::GdiObject oldBrush = dc->SelectStockObject(
        mode == Code(DrawMode::Outline) ? vexa::ui::HOLLOW_BRUSH : vexa::ui::GRAY_BRUSH);
    // Rectangle draws sides parallel to the axes, so a turned component has to go through
    // DrawRotateRect.
    if (GetRadian() != 0)
        DrawRotateRect(dc, r, GetRadian(), colour);
    else
        dc->Rectangle(r);
    if (!dc->IsPrinting()) {
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
}

// ---- hyperlink

namespace {

std::string TrimBlanks(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // Blank text has no character to keep, and calling substr with npos as its start would throw.
    if (first == std::string::npos)
        return {};
    // For "  ab " the first kept index is 2 and the last is 3, so two characters are copied.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// "name:" at the start, as URL schemes are spelt.
bool HasScheme(const std::string& text) {
    // The cast is needed because isalpha is undefined for negative char values.
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text) {
        if (c == ':')
            return true;
        // A character that no scheme may hold settles the matter before a later colon: "docs/a:b"
        // is a plain path, while a drive such as "C:" counts as a scheme.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

} // namespace

void CCompBase::OnOpenURL() {
    m_url = TrimBlanks(m_url);
    if (m_url.empty())
        return;
    // Web addresses have to be taken out before HasScheme, which would turn them away like any
    // other scheme.
    if (vexa::ui::IsAllowedWebUrl(m_url)) {
        vexa::ui::OpenUrl(m_url);
        return;
    }
    std::string path = m_url;
    constexpr std::string_view kFilePrefix = "file:///";
    if (path.compare(0, kFilePrefix.size(), kFilePrefix) == 0)
        // The path of a file URL is absolute: its slash after the host stays.
        path.erase(0, kFilePrefix.size() - 1);
    else if (HasScheme(path))
        return;
    // The folder of the page is needed below, so nothing opens without a map or a full name.
    if (!m_netMap || component_page::GetFullName(*m_netMap).empty())
        return;
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(component_page::GetFullName(*m_netMap)).parent_path();
    fs::path file(path);
    // On a page stored in /maps, "docs/a.txt" becomes /maps/docs/a.txt; an absolute path stays as
    // it is.
    if (file.is_relative())
        file = folder / file;
    vexa::ui::OpenFileInFolder(file.string(), folder.string(), [](const std::string& resolved) {
        return vexa::ui::AfxMessageBox("Open the file \"" + resolved + "\"?",
                                       vexa::ui::MB_YESNO | vexa::ui::MB_ICONQUESTION) == vexa::ui::IDYES;
    });
}
