#pragma once
// Helpers of the component tests: line-text files to read records from, XML round trips, and a symbol that
// records how it was drawn and reports a chosen image name.

#include "graphics/comp/comp_base.h"
#include "graphics/storage/rw_file_ex.h"
#include "graphics/symbol/symbol.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "testing/file_helpers.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace comptest {

// A line-text file holding text, open for reading.
struct TextFile {
    explicit TextFile(const std::string& text, const std::string& name = "comp.txt") {
        const std::string path = vexa::test::TempPath(name);
        vexa::test::WriteFile(path, text);
        file.Open(path, CRWFileEx::modeRead);
    }
    CRWFileEx file;
};

// The line-text record of a component without its "OBJ" header.
inline std::string LineText(CCompBase& comp) {
    std::ostringstream out;
    comp.Save(out);
    const std::string all = out.str();
    return all.substr(all.find('\n') + 1);
}

// The XML record of a component, as the page writes it.
inline std::string Xml(CCompBase& comp) {
    CMarkup xml;
    xml.AddElem("Component");
    xml.AddAttrib("Type", comp.GetType());
    xml.IntoElem();
    comp.SaveXml(xml);
    xml.OutOfElem();
    return xml.GetDoc();
}

// Reads an XML record into comp as the page does.
inline bool LoadXml(CCompBase& comp, const std::string& doc) {
    CMarkup xml;
    if (!xml.SetDoc(doc) || !xml.FindElem("Component"))
        return false;
    xml.IntoElem();
    return comp.LoadXml(xml);
}

// The record with the element name (and its content) left out.
inline std::string Without(std::string doc, const std::string& name) {
    for (const std::string& empty : {"<" + name + "/>", "<" + name + " />"})
        if (const size_t at = doc.find(empty); at != std::string::npos)
            return doc.erase(at, empty.size());
    const size_t open = doc.find("<" + name + ">");
    const std::string close = "</" + name + ">";
    const size_t end = doc.find(close, open);
    if (open != std::string::npos && end != std::string::npos)
        doc.erase(open, end + close.size() - open);
    return doc;
}

// A symbol that draws a rectangle where it is asked to and reports reportName (or the name it was set to).
class RecordingSymbol : public CSymbol {
public:
    explicit RecordingSymbol(unsigned id = 7) : CSymbol(1000) { SetObjectID(id); }
    void OnDraw(vexa::ui::CDC* dc, vexa::ui::CRect rect, float, short mode, bool overview,
                std::string& drawnImage) override {
        draws.push_back({rect, mode, overview, GetActiveState(), GetImageName()});
        dc->FillSolidRect(rect, vexa::ui::RGB(0, 0, 200));
        drawnImage = reportName.empty() ? GetImageName() : reportName;
    }
    struct Draw {
        vexa::ui::CRect rect;
        short mode;
        bool overview;
        int state;
        std::string image;
    };
    std::vector<Draw> draws;
    std::string reportName;
};

// Lines of a recording that begin with prefix.
inline std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    return out;
}

} // namespace comptest
