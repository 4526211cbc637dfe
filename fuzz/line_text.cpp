// Writes the input as a page file and reads it as the line-text page readers do: drawing-object root
// blocks, tagged objects through the tag registry, text blocks and free lines; the same bytes also go to the
// XML reader of the root block. A block that loads writes and reads back to the same integer fields.
#include "graphics/drawing/draw_object.h"
#include "graphics/ioobj/io_obj.h"
#include "graphics/ioobj/io_obj_create_entries.h"
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr const char* kTag = "OV-OBJ-TAG-FUZZ";

// A tagged object whose record is a drawing object's root block.
class CFuzzTagged : public IOObj {
public:
    static IOObj* CreateIOObj() { return new CFuzzTagged; }
    bool Load(CRWFileEx& file) override { return m_obj.Load(file); }
    bool LoadXml(CMarkup& xml) override { return m_obj.LoadXml(xml); }
    const char* ObjectTag() override { return kTag; }

private:
    CDrawObject m_obj;
};

std::string ScratchPath(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/vexa-fuzz-line-text-" + std::to_string(::getpid()) +
           name;
}

bool WriteAll(const std::string& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    return true;
}

// What a line-text round trip keeps exactly.
bool SameIntegers(const CDrawObject& a, const CDrawObject& b) {
    return a.GetObjectID() == b.GetObjectID() && a.GetNormalRect(1.0) == b.GetNormalRect(1.0) &&
           a.GetState() == b.GetState() && a.IsAlwaysVisible() == b.IsAlwaysVisible() &&
           a.IsVisible() == b.IsVisible();
}

void CheckRoundTrip(const CDrawObject& loaded) {
    if (!std::isfinite(loaded.GetRadian()))
        return;
    CDrawObject copy = loaded;
    const std::string text = copy.GetSave();
    static const std::string path = ScratchPath("-back.txt");
    if (!WriteAll(path, text.data(), text.size()))
        return;
    CRWFileEx file;
    if (!file.Open(path, CRWFileEx::modeRead))
        return;
    std::string header;
    CDrawObject back;
    if (!file.ReadValidLine(header) || !back.Load(file) || !SameIntegers(back, loaded))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static IOObjAutoRegister registration(kTag, &CFuzzTagged::CreateIOObj);
    static const std::string path = ScratchPath(".txt");
    if (!WriteAll(path, data, size))
        return 0;

    CRWFileEx file;
    if (!file.Open(path, CRWFileEx::modeRead))
        return 0;
    // A root block, a text block, then tagged objects until a line that is no tag.
    CDrawObject obj;
    if (obj.Load(file))
        CheckRoundTrip(obj);
    // Loaded numbers drive the geometry unchecked: the hit test and zoom must stay defined for any of them.
    const vexa::ui::CRect rect = obj.GetNormalRect(0.37);
    (void)obj.IsPointIn(rect, obj.GetRadian(), vexa::ui::CPoint(rect.right, rect.top),
                        vexa::ui::CPoint(obj.GetState(), static_cast<int32_t>(obj.GetObjectID())));
    std::string text;
    MapStorageHelper::ReadMultiLineText(file, text);
    while (std::unique_ptr<IOObj> tagged{IOObj::ReadFromFile(file)}) {
        if (!tagged->Load(file))
            break;
    }
    // Whatever is left, as the note reader takes it.
    std::istringstream line;
    bool endFound = false;
    while (MapStorageHelper::ReadLine2(file, line, endFound) || endFound) {
        std::string value = line.str();
        MapStorageHelper::ConvertString(value, true);
    }
    file.Close();

    CMarkup xml(std::string(reinterpret_cast<const char*>(data), size));
    if (xml.FindElem()) {
        xml.IntoElem();
        CDrawObject fromXml;
        fromXml.LoadXml(xml);
    }
    std::remove(path.c_str());
    return 0;
}
