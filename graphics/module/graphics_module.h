#pragma once
// Start-up and shut-down of the graphics library: InitGraphics does every registration the library makes
// (its tagged-object classes in the tag registry), ExitGraphics undoes them. The program calls InitGraphics
// once at start and ExitGraphics at the end; tests call them too. Calling either again changes nothing.

#include "graphics/ioobj/io_obj_create_entries.h"

#include <span>

// A tagged-object class of this library as InitGraphics registers it.
struct IOObjTagEntry {
    const char* tag;
    IOObjCreateEntries::Creator creator;
};

// The tagged-object classes InitGraphics registers, in registration order.
std::span<const IOObjTagEntry> GraphicsTagEntries();

void InitGraphics();
void ExitGraphics();
