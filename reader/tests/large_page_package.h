#pragma once
// A page of more components than a short counts: devices on a grid seven wide, so that the view shows whole
// rows and End shows the last one. Each device has its name label below it and a link to its left and its
// upper neighbour; the label and the links are written before their device, so the device written last is
// the page's last component. Devices are added until the page holds more components than asked.
//
// The page can be written two ways that give the same file: built in memory and saved by the page's own
// writer, which costs seconds in the checked build at this size, or its component records written as text
// round a head the page's writer saved, which costs a fraction of that.

#include "platform/ui/gdi/types.h"

#include <string>

namespace reader_test::large_page {

constexpr int kColumns = 7;
constexpr int kPitch = 80;
constexpr int kSide = 40;
constexpr int kMargin = 40;
// The shipped catalogue's router; a device that names no image of it takes the symbol's size when read.
constexpr unsigned kRouterSymbol = 1;
inline const char* const kRouterImage = "Router";

vexa::ui::CRect Cell(int i);
std::string DeviceName(int i);

struct Written {
    int devices = 0;
    int components = 0;
};

// Writes the page "Large" to path with more than moreThan components, through the page's writer.
Written SaveThroughPage(const std::string& path, int moreThan);
// The same file, its components written as text.
Written WriteAsText(const std::string& path, int moreThan);

} // namespace reader_test::large_page
