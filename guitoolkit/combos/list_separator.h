#pragma once

#include <string>

// The user's list separator, as check combos join the ticked texts with it: ";" where the system
// locale writes decimals with a comma, "," otherwise. Read from the system locale, not LC_NUMERIC,
// which stays "C" for the files.
std::string UserListSeparator();
