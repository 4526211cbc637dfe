#pragma once
// The badges components draw over themselves, white being transparent: a path's destination and source,
// a failed check and the second check mark.

#include <cstdint>

constexpr uint32_t IDB_PATH_DESTINATION = 3516; // 16 x 16, B on a green disc
constexpr uint32_t IDB_PATH_SOURCE = 3517;      // 16 x 16, A on an orange disc
constexpr uint32_t IDB_CHECK_FAILED = 3648;     // 15 x 15, a red cross
constexpr uint32_t IDB_CHECK_MARK_2 = 6515;     // 15 x 15, a red exclamation mark

// Registers the badges with the application's resources.
void RegisterCompBitmaps();
