#pragma once
// A diagram drawing read by the drawing import library and turned into one SVG document per page. The
// library tells its binary, XML and zipped forms apart by content, so the file name plays no part. Drawings
// come from outside: whatever the library throws or reports ends here as a drawing without pages, and
// nothing is thrown to the caller. A page whose SVG does not parse, or whose size is empty or absurd, is
// left out.

#include <QByteArray>
#include <QSizeF>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class QSvgRenderer;

namespace vexa::ui {

struct VisioPage {
    QByteArray svg;
    // Natural size in pixels at 96 dots per inch (zoom 1.0).
    QSizeF size;
    // Parsed once, shared by the copies of the page; draws the page into any rectangle.
    std::shared_ptr<QSvgRenderer> renderer;
};

class VisioDrawing {
public:
    VisioDrawing();
    ~VisioDrawing();
    VisioDrawing(const VisioDrawing&);
    VisioDrawing& operator=(const VisioDrawing&);

    // Reads a drawing file; false, with no pages, when it cannot be read, the library rejects it or it
    // has no page to show. The pages of an earlier load go either way.
    bool Load(const std::string& path);
    // The same for a drawing already in memory.
    bool LoadData(const void* data, std::size_t size);

    const std::vector<VisioPage>& Pages() const { return m_pages; }
    bool IsEmpty() const { return m_pages.empty(); }

    // Largest side a page may have, in pixels at zoom 1.0 (about 25 m); larger ones are left out.
    static constexpr double kMaxPageSide = 100000.0;

    // The natural size of an SVG document from its root element's width and height (in, pt, pc, mm, cm,
    // px or plain user units), else from its view box; an empty size when neither gives one.
    static QSizeF NaturalSize(const QByteArray& svg);

private:
    std::vector<VisioPage> m_pages;
};

} // namespace vexa::ui
