// Drawing-object records of map pages (shapes, texts, rich texts, pictures), in both page formats: the
// first byte picks the object and the format, the rest is its record. What was read is written again and
// read back, in the same format.
#include "graphics/drawing/draw_base.h"
#include "graphics/drawing/draw_image.h"
#include "graphics/drawing/draw_rich_text.h"
#include "graphics/drawing/draw_text.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/draw-objects-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return folder;
}

std::unique_ptr<CDrawObject> Make(uint8_t kind) {
    switch (kind % 4) {
    case 0:
        return std::make_unique<CDrawBase>(int16_t(kind / 8 % 12)); // shape types 0..11
    case 1:
        return std::make_unique<CDrawText>();
    case 2:
        return std::make_unique<CDrawRichText>();
    default:
        return std::make_unique<CDrawImage>();
    }
}

bool LoadLineText(CDrawObject& obj, const std::string& text) {
    const std::string path = Folder() + "/record.txt";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !written)
        return false;
    CRWFileEx file;
    return file.Open(path, CRWFileEx::modeRead) && obj.Load(file);
}

bool LoadXml(CDrawObject& obj, const std::string& doc) {
    CMarkup xml(doc);
    if (!xml.FindElem("Component"))
        return false;
    xml.IntoElem();
    return obj.LoadXml(xml);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Texts measure and rich texts lay out with fonts, which need the GUI application.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const uint8_t kind = data[0];
    const bool xml = kind & 4;
    const std::string record(reinterpret_cast<const char*>(data + 1), size - 1);
    std::unique_ptr<CDrawObject> obj = Make(kind);
    if (!(xml ? LoadXml(*obj, record) : LoadLineText(*obj, record)))
        return 0;
    std::unique_ptr<CDrawObject> again = Make(kind);
    if (xml) {
        CMarkup out;
        out.AddElem("Component");
        out.IntoElem();
        obj->SaveXml(out);
        LoadXml(*again, out.GetDoc());
    } else {
        // The saved record starts with its "OBJ" line, which the page reader takes.
        const std::string saved = obj->GetSave();
        LoadLineText(*again, saved.substr(saved.find('\n') + 1));
    }
    return 0;
}
