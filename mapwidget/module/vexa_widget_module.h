#pragma once
// Start-up and shut-down of the widget library: InitVexaWidget enters the library's seventeen highlight
// classes in the tag registry, so that pages holding them read them back; ExitVexaWidget removes them again,
// in the reverse order. A tag already registered by someone else keeps its first creator, and is left to
// its owner at exit. The program calls InitVexaWidget once after InitGraphics and ExitVexaWidget before
// ExitGraphics; tests call them too. Calling either again changes nothing.

#include "graphics/module/graphics_module.h"

#include <span>

// The tagged classes InitVexaWidget registers, in registration order.
std::span<const IOObjTagEntry> VexaWidgetTagEntries();

void InitVexaWidget();
void ExitVexaWidget();
