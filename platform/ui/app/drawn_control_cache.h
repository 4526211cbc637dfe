#pragma once
// Keeps the pixels a style draws for a large control whose look depends only on its style option: a
// toolbar's background, a scroll bar. Drawing them runs gradient fills over every pixel (and, for fills of
// many rows, hands slices to the toolkit's thread pool and waits), on each paint of each such widget; a kept
// image is one copy. An image is kept only when the drawing covers every pixel of the control's rectangle
// with opaque paint, so copying it gives exactly what drawing in place gives over any background; any other
// drawing, and any painter that is not a plain raster painter at whole-pixel offsets, is drawn in place.

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

#include <QImage>

class QPainter;
class QRect;

namespace vexa::ui {

class DrawnControlCache {
public:
    explicit DrawnControlCache(std::size_t capacity = 48) : m_capacity(capacity) {}

    // Paints `rect` on `painter` as `draw` would, through the image kept under `key` (made with `draw` on
    // first use). `key` must name everything the drawing depends on except the rectangle's position.
    void Draw(const std::string& key, const QRect& rect, QPainter* painter,
              const std::function<void(QPainter*)>& draw);
    // Whether a painter can take a kept image in place of drawing.
    static bool Accepts(const QPainter* painter, const QRect& rect);
    void Clear();
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        QImage image; // null: the drawing leaves pixels uncovered, so it is always drawn in place
        std::list<std::string>::iterator use;
    };
    std::size_t m_capacity;
    std::unordered_map<std::string, Entry> m_entries;
    std::list<std::string> m_uses; // most recent first
};

} // namespace vexa::ui
