#pragma once
// Sets or clears state bits of a page's devices and sites for as long as it lives (printing draws the
// neighbour sign only when the page asks for it); the states come back when it ends.

#include <utility>
#include <vector>

class CCompBase;
class CNetMap;

class CTemporarilyModifyMapDeviceStates {
public:
    // Every component of base type 6 or type 74 whose state has any of the bits.
    CTemporarilyModifyMapDeviceStates(CNetMap* map, unsigned bits, bool set);
    ~CTemporarilyModifyMapDeviceStates();
    CTemporarilyModifyMapDeviceStates(const CTemporarilyModifyMapDeviceStates&) = delete;
    CTemporarilyModifyMapDeviceStates& operator=(const CTemporarilyModifyMapDeviceStates&) = delete;

private:
    std::vector<std::pair<CCompBase*, int>> m_saved;
};
