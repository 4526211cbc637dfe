#pragma once
// A picture file on a map page (BMP, JPEG, GIF, PNG or EMF), drawn whole and stretched into the rectangle,
// or a grey box when there is no picture. It stores only the root block: the file name is not part of the
// page. Copies made by copy construction share the decoded picture.

#include "graphics/drawing/draw_object.h"

#include <memory>
#include <string>

namespace vexa::ui {
class Image;
}

class CDrawImage : public CDrawObject {
public:
    explicit CDrawImage(vexa::ui::CRect rect = {}, const std::string& fileName = {});

    // Reads the file again.
    int CopyObject(const CDrawObject* source, bool copyId) override;
    // Draws as the other form, not turned.
    void OnDraw(vexa::ui::CDC* dc, vexa::ui::CRect rect, float angle, vexa::ui::CPoint centre,
                short mode) override;
    // Mode 2: a dotted frame only. Otherwise the picture, or grey; nothing when rect is below 4 both ways.
    void OnDraw(vexa::ui::CDC* dc, vexa::ui::CRect rect, float angle, short mode) override;
    // Inside rect (right and bottom edges outside), whatever the angles.
    bool IsPointIn(vexa::ui::CRect rect, float angle, vexa::ui::CPoint centre, vexa::ui::CPoint point) override;
    bool IsPointIn(vexa::ui::CRect rect, float angle, vexa::ui::CPoint point) override;

    // The folder put in front of every name given to SetFileName.
    void SetFilePath(const std::string& path) { m_filePath = path; }
    std::string GetFilePath() const { return m_filePath; }
    // Drops the picture and loads path + name. The stored name changes only when a picture loaded; an empty
    // name just drops the picture.
    void SetFileName(const std::string& name);
    std::string GetFileName() const { return m_fileName; }
    bool HasPicture() const { return m_picture != nullptr; }

private:
    std::string m_filePath;
    std::string m_fileName;
    std::shared_ptr<vexa::ui::Image> m_picture;
};
