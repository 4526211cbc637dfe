#pragma once
// Images of the float drawing side: raster pictures (BMP, JPEG, GIF, PNG through Qt's readers), enhanced
// metafiles (converted to SVG and drawn by QtSvg) and recorded pictures. Each has a size in pixels and a
// load status; drawing one scales it into any rectangle under the world transform.
//
// A metafile drawn on pixels (an image, pixmap or widget) under a transform that only scales and shifts is
// rendered once per device size into a cached picture, which later draws of that size copy; the cache keeps
// the last few sizes of each image and is shared by its copies. Printers, PDF writers and recordings get
// the vectors every time. A metafile whose bytes were read before (the same file or stream, unchanged) is
// not converted again: its vectors are shared with the earlier image while that is among the last few read.

#include "platform/ui/gdi/draw_enums.h"
#include "platform/ui/gdi/types.h"

#include <QImage>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QPicture;
class QRectF;

namespace vexa::ui {

class Image {
public:
    explicit Image(const std::string& path);
    Image(const void* data, size_t size); // a file's bytes, as a stream would give them
    virtual ~Image();
    Image(const Image&);
    Image& operator=(const Image&);

    static Image* FromFile(const std::string& path) { return new Image(path); }
    static Image* FromStream(const void* data, size_t size) { return new Image(data, size); }

    uint32_t GetWidth() const;
    uint32_t GetHeight() const;
    Status GetLastStatus() const { return m_status; }
    ImageType GetType() const;
    virtual Image* Clone() const { return new Image(*this); }

    // Draws the whole image into dest (current painter transform applies).
    void Draw(QPainter& painter, const QRectF& dest, bool smooth) const;
    // Renders the image at the given size (its own size when empty) into ARGB pixels.
    QImage ToQImage(QSize size = QSize()) const;
    bool IsRaster() const { return m_kind == Kind::Raster; }
    QImage& Pixels() { return m_raster; }
    const QImage& Pixels() const { return m_raster; }
    // How many device sizes of a metafile are kept rendered.
    static constexpr int kCachedSizes = 8;
    // The sizes a metafile holds rendered now (none for other images); for tests.
    std::vector<QSize> CachedSizes() const;
    // Whether two images draw from the same vectors (both metafiles); for tests.
    bool SharesVectors(const Image& other) const { return m_svg && m_svg == other.m_svg; }

    // A metafile's vectors, shared by the images that draw them.
    struct Vectors;

protected:
    Image() = default;
    // Draws a metafile from its rendered copy of dest's device size; false when the surface or transform
    // calls for vectors.
    bool DrawCached(QPainter& painter, const QRectF& dest) const;
    // The rendered copy of dest mapped by transform, and its device top-left; false as DrawCached. A null
    // image means nothing is to be drawn.
    bool CachedPixels(const QPainter& painter, const QRectF& dest, const QTransform& transform, QImage& pixels,
                      QPoint& at) const;
    void Load(const QByteArray& bytes);
    void LoadEmf(const QByteArray& bytes);
    // The vectors of a metafile drawn at w x h pixels; null when it cannot be converted.
    static std::shared_ptr<Vectors> Convert(const QByteArray& bytes, int w, int h);

    enum class Kind { None, Raster, Svg, Picture };
    Kind m_kind = Kind::None;
    QImage m_raster;
    std::shared_ptr<Vectors> m_svg; // metafiles only
    std::shared_ptr<QPicture> m_picture;
    struct PixelCache;
    std::shared_ptr<PixelCache> m_cache; // metafiles only
    QSize m_size;
    Status m_status = Ok;

    friend class Graphics;
};

class Bitmap : public Image {
public:
    // A transparent ARGB bitmap; OutOfMemory when the pixels cannot be had.
    Bitmap(int32_t width, int32_t height);
    explicit Bitmap(const std::string& path) : Image(path) {}
    Bitmap(const void* data, size_t size) : Image(data, size) {}
    explicit Bitmap(const QImage& image);
    static Bitmap* FromFile(const std::string& path) { return new Bitmap(path); }
    Image* Clone() const override { return new Bitmap(*this); }

    Status GetPixel(int32_t x, int32_t y, Color* color) const;
    Status SetPixel(int32_t x, int32_t y, const Color& color);
};

// An enhanced metafile read from a file or memory, or a picture recorded through a Graphics made on it.
class Metafile : public Image {
public:
    explicit Metafile(const std::string& path) : Image(path) {}
    Metafile(const void* data, size_t size) : Image(data, size) {}
    // An empty picture of the given size in pixels, to record into.
    Metafile(int32_t width, int32_t height);
    explicit Metafile(const QPicture& picture, QSize size = QSize());
    Image* Clone() const override { return new Metafile(*this); }

    QPicture* Picture() { return m_picture.get(); }
};

} // namespace vexa::ui
