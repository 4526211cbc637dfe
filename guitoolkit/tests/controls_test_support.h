#pragma once
// Support for the control tests: bitmaps drawn by a test and registered under a resource id (controls load
// their pictures by id), and windows that record the commands reaching them.

#include <QColor>
#include <QImage>

#include <cstdint>
#include <vector>

// A window (of Base's kind) that records the commands that reach it and handles them all.
template <class Base> class CommandRecorder : public Base {
public:
    std::vector<uint32_t> commands;

protected:
    bool OnCommand(uint32_t id) override {
        commands.push_back(id);
        return true;
    }
};

// Registers image under the bitmap id (written to a temporary PNG); a later call for the id replaces it.
void RegisterTestBitmap(uint32_t id, const QImage& image);
// A strip of frames of the given width and height, each filled with its colour.
QImage FrameStrip(const std::vector<QColor>& colors, int frameWidth, int height);
// The pixel at (x, y) as 0x00RRGGBB.
uint32_t PixelAt(const QImage& image, int x, int y);
