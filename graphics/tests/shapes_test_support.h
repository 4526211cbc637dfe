#pragma once
// Storing and reading drawing objects in both page formats, for the shape tests.

#include "graphics/drawing/draw_object.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"
#include "testing/file_helpers.h"

#include <string>

namespace shapes_test {

// The object's line-text record without its "OBJ" header line, which the page reader consumes.
inline std::string BlockOf(CDrawObject& obj) {
    const std::string text = obj.GetSave();
    return text.substr(text.find('\n') + 1);
}

template <class Object> bool LoadBlock(Object& obj, const std::string& block) {
    const std::string path = vexa::test::TempPath("shape_block.txt");
    vexa::test::WriteFile(path, block);
    CRWFileEx file(path, CRWFileEx::modeRead);
    return obj.Load(file);
}

inline std::string XmlOf(CDrawObject& obj) {
    CMarkup xml;
    xml.AddElem("Component");
    xml.IntoElem();
    obj.SaveXml(xml);
    return xml.GetDoc();
}

template <class Object> bool LoadXmlDoc(Object& obj, const std::string& doc) {
    CMarkup in(doc);
    in.FindElem("Component");
    in.IntoElem();
    return obj.LoadXml(in);
}

} // namespace shapes_test
