#pragma once
// The component factory: which class each type code makes. Every row of the table names one component
// class and the codes it is made for; the class's own code fills the row's creator from the init function
// (RegisterComponentCreator). A row without a creator, and a code in no row, make nothing.
//
// Codes 10, 11 and 56 of older pages share the rows of 52, 53 and 62: their creators give components that
// carry the newer codes, so such components are written back under those.

#include <cstdint>
#include <span>
#include <string_view>

class CCompBase;

// Makes a new, empty component for the code (the rows whose class takes the code pass it on); the caller
// owns it.
using ComponentCreator = CCompBase* (*)(int16_t code);

struct ComponentFactoryRow {
    const char* className;
    // The code every component of the row carries; 0 when it carries the code it was made for.
    int16_t carriedCode;
    int16_t baseType;
};

// The rows in table order.
std::span<const ComponentFactoryRow> ComponentFactoryRows();
// The row of a code, or null when no row holds it.
const ComponentFactoryRow* FindComponentFactoryRow(int code);

// Fills the row of that class; false for a class the table does not name. Null empties the row.
bool RegisterComponentCreator(std::string_view className, ComponentCreator creator);

// The component of that code, or null (no row, or a row without a creator). Codes outside 16 bits give
// null as well.
CCompBase* CreateComponentOfType(int code);
