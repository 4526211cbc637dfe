/*
 * Supplies an empty Area type for the files that include it.
 */
#pragma once

struct Area {};
