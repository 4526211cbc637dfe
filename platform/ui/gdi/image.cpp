#include "platform/ui/gdi/image.h"

#include "platform/ui/gdi/emf_check.h"
#include "platform/ui/gdi/font_map.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>

#include <emf2svg.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

namespace vexa::ui {

namespace {

bool IsEmf(const QByteArray& b) {
    // The header record (type 1) carries the signature " EMF" at offset 40.
    return b.size() >= 88 && uint8_t(b[0]) == 1 && b[1] == 0 && b[2] == 0 && b[3] == 0 &&
           std::memcmp(b.constData() + 40, " EMF", 4) == 0;
}

// A metafile wider or taller than this many pixels is refused.
constexpr int64_t kMaxMetafileSide = 1 << 15;
// A raster picture of more pixels than this (4096 x 4096) is refused.
constexpr int64_t kMaxRasterPixels = int64_t(1) << 24;

int32_t ReadI32(const QByteArray& b, int offset) {
    int32_t v;
    std::memcpy(&v, b.constData() + offset, 4);
    return v;
}

// Surfaces of pixels: what they show is what a cached rendering gives. Printers, PDF writers and pictures
// keep their vectors.
bool DrawsPixels(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (!device)
        return false;
    int type = device->devType();
    return type == QInternal::Image || type == QInternal::Pixmap || type == QInternal::Widget;
}

} // namespace

// A metafile's vectors, which any number of images may share. Rendering goes one at a time: the renderer
// keeps state while it draws.
struct Image::Vectors {
    explicit Vectors(const QByteArray& svg) : renderer(svg) {}
    std::mutex lock;
    QSvgRenderer renderer;
};

namespace {

// The vectors of the last metafiles read, by their bytes; least recently used goes first.
class ReadMetafiles {
public:
    struct Found {
        std::shared_ptr<Image::Vectors> vectors;
        QSize size;
    };

    static ReadMetafiles& Instance() {
        static auto* cache = new ReadMetafiles; // outlives every image
        return *cache;
    }

    std::optional<Found> Find(const QByteArray& bytes) {
        const size_t hash = qHash(bytes);
        std::lock_guard<std::mutex> guard(m_lock);
        for (Entry& e : m_entries) {
            if (e.hash == hash && e.bytes == bytes) {
                e.used = ++m_tick;
                return e.found;
            }
        }
        return std::nullopt;
    }

    void Add(const QByteArray& bytes, Found found) {
        if (bytes.size() > kMaxBytes)
            return;
        std::lock_guard<std::mutex> guard(m_lock);
        m_entries.push_back(Entry{qHash(bytes), bytes, std::move(found), ++m_tick});
        m_bytes += bytes.size();
        while (m_entries.size() > kMaxEntries || m_bytes > kMaxBytes) {
            auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
                                           [](const Entry& a, const Entry& b) { return a.used < b.used; });
            m_bytes -= oldest->bytes.size();
            m_entries.erase(oldest);
        }
    }

private:
    static constexpr size_t kMaxEntries = 64;
    static constexpr qsizetype kMaxBytes = 8 << 20;
    struct Entry {
        size_t hash;
        QByteArray bytes;
        Found found;
        uint64_t used;
    };
    std::mutex m_lock;
    std::vector<Entry> m_entries;
    qsizetype m_bytes = 0;
    uint64_t m_tick = 0;
};

} // namespace

// The last few device sizes of a metafile, rendered; least recently used goes first.
struct Image::PixelCache {
    struct Entry {
        QSize size;
        QImage pixels;
        uint64_t used = 0;
    };
    std::mutex lock;
    std::array<Entry, kCachedSizes> entries;
    uint64_t tick = 0;
};

std::vector<QSize> Image::CachedSizes() const {
    std::vector<QSize> sizes;
    if (!m_cache)
        return sizes;
    std::lock_guard<std::mutex> guard(m_cache->lock);
    for (const PixelCache::Entry& e : m_cache->entries)
        if (!e.pixels.isNull())
            sizes.push_back(e.size);
    return sizes;
}

bool Image::CachedPixels(const QPainter& painter, const QRectF& dest, const QTransform& transform,
                         QImage& pixels, QPoint& at) const {
    if (!m_cache || !DrawsPixels(painter) || transform.type() > QTransform::TxScale)
        return false;
    QRectF mapped = transform.mapRect(dest);
    // Placed beyond whole pixels' reach (a damaged page, a far zoom), the picture is drawn from its vectors.
    constexpr double kReach = double(1 << 30);
    if (!(std::abs(mapped.left()) < kReach && std::abs(mapped.top()) < kReach &&
          std::abs(mapped.right()) < kReach && std::abs(mapped.bottom()) < kReach))
        return false;
    int left = int(std::lround(mapped.left())), top = int(std::lround(mapped.top()));
    int right = int(std::lround(mapped.right())), bottom = int(std::lround(mapped.bottom()));
    pixels = QImage();
    if (right <= left || bottom <= top)
        return true;
    const double ratio = painter.device()->devicePixelRatioF();
    QSize size(int(std::lround((right - left) * ratio)), int(std::lround((bottom - top) * ratio)));
    if (size.isEmpty() || int64_t(size.width()) * size.height() > 4096 * 4096)
        return false;

    std::lock_guard<std::mutex> guard(m_cache->lock);
    PixelCache& cache = *m_cache;
    PixelCache::Entry* slot = &cache.entries[0];
    for (PixelCache::Entry& e : cache.entries) {
        if (!e.pixels.isNull() && e.size == size) {
            slot = &e;
            break;
        }
        if (e.used < slot->used)
            slot = &e;
    }
    if (slot->pixels.isNull() || slot->size != size) {
        QImage rendered(size, QImage::Format_ARGB32_Premultiplied);
        if (rendered.isNull())
            return false;
        rendered.fill(Qt::transparent);
        QPainter p(&rendered);
        p.setRenderHint(QPainter::Antialiasing, true);
        {
            std::lock_guard<std::mutex> vectors(m_svg->lock);
            m_svg->renderer.render(&p, QRectF(0, 0, size.width(), size.height()));
        }
        p.end();
        rendered.setDevicePixelRatio(ratio);
        slot->size = size;
        slot->pixels = std::move(rendered);
    }
    slot->used = ++cache.tick;
    pixels = slot->pixels; // shares the pixels
    at = QPoint(left, top);
    return true;
}

bool Image::DrawCached(QPainter& painter, const QRectF& dest) const {
    const QTransform transform = painter.transform();
    QImage pixels;
    QPoint at;
    if (!CachedPixels(painter, dest, transform, pixels, at))
        return false;
    if (pixels.isNull())
        return true;
    painter.setTransform(QTransform());
    painter.drawImage(at, pixels);
    painter.setTransform(transform);
    return true;
}

Image::Image(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        m_status = file.exists() ? AccessDenied : FileNotFound;
        return;
    }
    Load(file.readAll());
}

Image::Image(const void* data, size_t size) {
    if (!data || size == 0 || size > size_t(std::numeric_limits<int>::max())) {
        m_status = InvalidParameter;
        return;
    }
    Load(QByteArray(static_cast<const char*>(data), qsizetype(size)));
}

Image::~Image() = default;
Image::Image(const Image&) = default;
Image& Image::operator=(const Image&) = default;

void Image::Load(const QByteArray& bytes) {
    if (IsEmf(bytes)) {
        LoadEmf(bytes);
        return;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    // A few bytes may declare a huge picture: the size its header declares is checked before the pixels
    // are decoded, and the decoder may not allocate more than such a picture takes.
    const QSize declared = reader.size();
    if (declared.isValid() && int64_t(declared.width()) * declared.height() > kMaxRasterPixels) {
        m_status = OutOfMemory;
        return;
    }
    reader.setAllocationLimit(int(kMaxRasterPixels * 4 >> 20));
    QImage image;
    if (!reader.read(&image)) {
        bool format = reader.error() == QImageReader::UnsupportedFormatError ||
                      reader.error() == QImageReader::InvalidDataError;
        m_status = format ? UnknownImageFormat : GenericError;
        return;
    }
    m_raster = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_raster.setDotsPerMeterX(image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : kDotsPerMeter);
    m_raster.setDotsPerMeterY(image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : kDotsPerMeter);
    m_size = m_raster.size();
    m_kind = Kind::Raster;
    m_status = Ok;
}

void Image::LoadEmf(const QByteArray& bytes) {
    // The converter trusts what it reads: a file it could read past its end is no picture.
    if (!IsSoundEmf(bytes.constData(), size_t(bytes.size()))) {
        m_status = UnknownImageFormat;
        return;
    }
    // Size: the picture frame (hundredths of a millimetre) at 96 dots per inch, else the bounds in pixels
    // (inclusive). Fields are any 32-bit values, so the sums are taken in 64 bits and bounded.
    const int64_t frameW = int64_t(ReadI32(bytes, 32)) - ReadI32(bytes, 24);
    const int64_t frameH = int64_t(ReadI32(bytes, 36)) - ReadI32(bytes, 28);
    int64_t w = std::llround(double(frameW) * kLogicalDpi / 2540.0);
    int64_t h = std::llround(double(frameH) * kLogicalDpi / 2540.0);
    if (w <= 0 || h <= 0) {
        w = int64_t(ReadI32(bytes, 16)) - ReadI32(bytes, 8) + 1;
        h = int64_t(ReadI32(bytes, 20)) - ReadI32(bytes, 12) + 1;
    }
    if (w <= 0 || h <= 0 || w > kMaxMetafileSide || h > kMaxMetafileSide) {
        m_status = UnknownImageFormat;
        return;
    }
    // The same bytes give the same vectors: a metafile read before is not converted again.
    std::optional<ReadMetafiles::Found> found = ReadMetafiles::Instance().Find(bytes);
    if (!found) {
        std::shared_ptr<Vectors> vectors = Convert(bytes, int(w), int(h));
        if (!vectors) {
            m_status = UnknownImageFormat;
            return;
        }
        found = ReadMetafiles::Found{std::move(vectors), QSize(int(w), int(h))};
        ReadMetafiles::Instance().Add(bytes, *found);
    }
    m_svg = std::move(found->vectors);
    m_cache = std::make_shared<PixelCache>();
    m_size = found->size;
    m_kind = Kind::Svg;
    m_status = Ok;
}

std::shared_ptr<Image::Vectors> Image::Convert(const QByteArray& bytes, int w, int h) {
    generatorOptions options{};
    char ns[] = "";
    options.nameSpace = ns;
    options.svgDelimiter = true;
    // The converter draws nothing from the additional records of a dual file, only parses them: they are
    // left to the plain records every such file carries.
    options.emfplus = false;
    options.imgWidth = w;
    options.imgHeight = h;
    char* svg = nullptr;
    size_t svgLength = 0;
    QByteArray copy = bytes; // the converter takes a writable buffer
    int ok = emf2svg(copy.data(), size_t(copy.size()), &svg, &svgLength, &options);
    QByteArray svgBytes;
    if (svg) {
        svgBytes = QByteArray(svg, qsizetype(svgLength));
        std::free(svg);
    }
    auto vectors = std::make_shared<Vectors>(svgBytes);
    if (!ok || !vectors->renderer.isValid())
        return nullptr;
    return vectors;
}

uint32_t Image::GetWidth() const {
    return m_status == Ok ? uint32_t(m_size.width()) : 0;
}
uint32_t Image::GetHeight() const {
    return m_status == Ok ? uint32_t(m_size.height()) : 0;
}

ImageType Image::GetType() const {
    switch (m_kind) {
    case Kind::Raster:
        return ImageTypeBitmap;
    case Kind::Svg:
    case Kind::Picture:
        return ImageTypeMetafile;
    default:
        return ImageTypeUnknown;
    }
}

void Image::Draw(QPainter& painter, const QRectF& dest, bool smooth) const {
    if (m_status != Ok || dest.isEmpty())
        return;
    switch (m_kind) {
    case Kind::Raster:
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.drawImage(dest, m_raster);
        painter.restore();
        break;
    case Kind::Svg:
        if (!DrawCached(painter, dest)) {
            std::lock_guard<std::mutex> vectors(m_svg->lock);
            m_svg->renderer.render(&painter, dest);
        }
        break;
    case Kind::Picture: {
        if (m_size.isEmpty())
            break;
        painter.save();
        painter.translate(dest.topLeft());
        painter.scale(dest.width() / m_size.width(), dest.height() / m_size.height());
        // Playing a picture scales it by the device's resolution over the picture's (a printer's is many
        // times a screen's); dest is in device units already.
        if (const QPaintDevice* dev = painter.device();
            dev && dev->logicalDpiX() > 0 && dev->logicalDpiY() > 0)
            painter.scale(double(m_picture->logicalDpiX()) / dev->logicalDpiX(),
                          double(m_picture->logicalDpiY()) / dev->logicalDpiY());
        painter.drawPicture(0, 0, *m_picture);
        painter.restore();
        break;
    }
    default:
        break;
    }
}

QImage Image::ToQImage(QSize size) const {
    if (m_status != Ok)
        return QImage();
    if (size.isEmpty())
        size = m_size;
    if (m_kind == Kind::Raster && size == m_size)
        return m_raster;
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return out;
    out.setDotsPerMeterX(kDotsPerMeter);
    out.setDotsPerMeterY(kDotsPerMeter);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing, true);
    Draw(p, QRectF(0, 0, size.width(), size.height()), true);
    return out;
}

Bitmap::Bitmap(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        m_status = InvalidParameter;
        return;
    }
    if (int64_t(width) * height > std::numeric_limits<int32_t>::max() / 4) {
        m_status = OutOfMemory;
        return;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        m_status = OutOfMemory;
        return;
    }
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::transparent);
    m_raster = std::move(image);
    m_size = m_raster.size();
    m_kind = Kind::Raster;
}

Bitmap::Bitmap(const QImage& image) {
    if (image.isNull()) {
        m_status = InvalidParameter;
        return;
    }
    m_raster = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_size = m_raster.size();
    m_kind = Kind::Raster;
}

Status Bitmap::GetPixel(int32_t x, int32_t y, Color* color) const {
    if (!color || m_kind != Kind::Raster || !m_raster.rect().contains(x, y))
        return InvalidParameter;
    QRgb c = m_raster.pixel(x, y);
    *color = Color(uint8_t(qAlpha(c)), uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)));
    return Ok;
}

Status Bitmap::SetPixel(int32_t x, int32_t y, const Color& color) {
    if (m_kind != Kind::Raster || !m_raster.rect().contains(x, y))
        return InvalidParameter;
    m_raster.setPixel(x, y, qPremultiply(qRgba(color.GetR(), color.GetG(), color.GetB(), color.GetA())));
    return Ok;
}

Metafile::Metafile(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        m_status = InvalidParameter;
        return;
    }
    m_picture = std::make_shared<QPicture>();
    m_size = QSize(width, height);
    m_kind = Kind::Picture;
}

Metafile::Metafile(const QPicture& picture, QSize size) {
    m_picture = std::make_shared<QPicture>(picture);
    m_size = size.isEmpty() ? picture.boundingRect().size() : size;
    m_kind = Kind::Picture;
    if (m_size.isEmpty())
        m_status = InvalidParameter;
}

} // namespace vexa::ui
