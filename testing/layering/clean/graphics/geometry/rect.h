/*
 * Supplies an empty Rect type for the files that include it.
 */
#pragma once

struct Rect {};
