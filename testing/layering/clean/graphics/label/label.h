/*
 * Supplies an empty Label type for the files that include it.
 */
#pragma once

struct Label {};
