#include "platform/ui/visio/visio_drawing.h"

#include <QFile>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <libvisio/libvisio.h>
#include <librevenge-stream/librevenge-stream.h>
#include <librevenge/librevenge.h>

#include <cmath>
#include <limits>

namespace vexa::ui {
namespace {

// Drawings larger than this are not read at all (the library takes the size as 32 bits).
constexpr qint64 kMaxFileSize = 512ll * 1024 * 1024;

// A length of the SVG root element in pixels at 96 dpi; negative when it has no usable value.
double LengthInPixels(QStringView text) {
    text = text.trimmed();
    struct Unit {
        const char* suffix;
        double pixels;
    };
    static constexpr Unit kUnits[] = {{"in", 96.0}, {"pt", 96.0 / 72.0}, {"pc", 16.0},
                                      {"mm", 96.0 / 25.4}, {"cm", 96.0 / 2.54}, {"px", 1.0}};
    double factor = 1.0;
    for (const Unit& u : kUnits)
        if (text.endsWith(QLatin1String(u.suffix), Qt::CaseInsensitive)) {
            factor = u.pixels;
            text.chop(2);
            break;
        }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return -1;
    return value * factor;
}

// The SVG documents of the generator, one per page; empty when the library refused the drawing.
librevenge::RVNGStringVector Convert(const unsigned char* data, unsigned size) {
    librevenge::RVNGStringVector pages;
    librevenge::RVNGStringStream input(data, size);
    if (!libvisio::VisioDocument::isSupported(&input))
        return {};
    // Empty namespace: plain svg elements with the default SVG namespace, as the renderer wants them.
    librevenge::RVNGSVGDrawingGenerator generator(pages, "");
    if (!libvisio::VisioDocument::parse(&input, &generator))
        return {};
    return pages;
}

} // namespace

VisioDrawing::VisioDrawing() = default;
VisioDrawing::~VisioDrawing() = default;
VisioDrawing::VisioDrawing(const VisioDrawing&) = default;
VisioDrawing& VisioDrawing::operator=(const VisioDrawing&) = default;

QSizeF VisioDrawing::NaturalSize(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (!xml.isStartElement() || xml.name() != QLatin1String("svg"))
        return {};
    const QXmlStreamAttributes attrs = xml.attributes();
    const double w = LengthInPixels(attrs.value("width"));
    const double h = LengthInPixels(attrs.value("height"));
    if (w > 0 && h > 0)
        return QSizeF(w, h);
    const QList<QStringView> box = attrs.value("viewBox").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (box.size() == 4) {
        const double bw = LengthInPixels(box[2]);
        const double bh = LengthInPixels(box[3]);
        if (bw > 0 && bh > 0)
            return QSizeF(bw, bh);
    }
    return {};
}

bool VisioDrawing::Load(const std::string& path) {
    m_pages.clear();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return false;
    const QByteArray bytes = file.readAll();
    return LoadData(bytes.constData(), std::size_t(bytes.size()));
}

bool VisioDrawing::LoadData(const void* data, std::size_t size) {
    m_pages.clear();
    if (!data || size == 0 || size > std::size_t(kMaxFileSize))
        return false;
    librevenge::RVNGStringVector svgs;
    try {
        svgs = Convert(static_cast<const unsigned char*>(data), unsigned(size));
    } catch (...) {
        // The library's own failures: the drawing is not shown.
        return false;
    }
    for (unsigned i = 0; i < svgs.size(); ++i) {
        VisioPage page;
        page.svg = QByteArray(svgs[i].cstr(), qsizetype(svgs[i].size()));
        page.size = NaturalSize(page.svg);
        if (page.size.isEmpty() || page.size.width() > kMaxPageSide || page.size.height() > kMaxPageSide)
            continue;
        page.renderer = std::make_shared<QSvgRenderer>(page.svg);
        if (!page.renderer->isValid())
            continue;
        m_pages.push_back(std::move(page));
    }
    return !m_pages.empty();
}

} // namespace vexa::ui
