#pragma once
// Bitmaps drawn by a test and registered under a resource id, for controls that load their pictures by id.

#include <QColor>
#include <QImage>

#include <cstdint>
#include <vector>

// Registers image under the bitmap id (written to a temporary PNG); a later call for the id replaces it.
void RegisterTestBitmap(uint32_t id, const QImage& image);
// A strip of frames of the given width and height, each filled with its colour.
QImage FrameStrip(const std::vector<QColor>& colors, int frameWidth, int height);
// The pixel at (x, y) as 0x00RRGGBB.
uint32_t PixelAt(const QImage& image, int x, int y);
