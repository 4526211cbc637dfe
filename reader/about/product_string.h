#pragma once
// The product identification the about box and the ticket address show.

#include <string>

// The product number of "updateParams.ini" (configuration folder), section "versionManager", key
// "CurProductID"; 114387 when it is missing or -1.
int GetCurProductID();

// "OV <current version>-<product number>" in upper case with every blank and '.' turned into 'D'.
std::string GetProductString();
