#pragma once
// The update library's own resources: the hint window's picture, bitmap 5342.

#include <cstdint>

constexpr uint32_t IDB_VER_UPDATE_HINT = 5342;

// Registers them by id with the resource table; once per process is enough, more is harmless.
void RegisterHintResources();
