#pragma once
// Randomised placement of the devices of a path on a canvas that already shows some devices: path devices
// found on the canvas (by exact name) keep their positions, the others are placed near the line between
// their placed neighbours along the path, away from everything else, and at the path's ends continuing
// outward. Draws come from layout_random; each call seeds it from the clock.

#include "platform/ui/gdi/types.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A device already on the canvas.
struct ExistNode {
    ExistNode() = default;
    ExistNode(const std::string& nodeName, vexa::ui::CPoint pos) : name(nodeName), x(pos.x), y(pos.y) {}

    std::string name;
    int32_t x = 0;
    int32_t y = 0;
    ExistNode* next = nullptr; // list form only; the list's builder links it
};

// One device of the path, in path order.
struct PathNode {
    PathNode() = default;
    PathNode(const std::string& nodeName, int32_t nodeIndex) : name(nodeName), index(nodeIndex) {}
    PathNode(const PathNode&) = default;
    // Copies name, index, flag and position; the link and the caller's texts stay.
    PathNode& operator=(const PathNode& o);

    std::string name;
    int32_t index = 0;   // the caller's, carried along
    uint8_t toPlace = 1; // 1: needs a position
    int32_t x = 100;
    int32_t y = 100;
    PathNode* next = nullptr;           // list form only
    std::array<std::string, 4> texts{}; // the caller's, never read here
};

// Delete every node reachable from head; null does nothing.
void freenodelist(ExistNode* head);
void freenodelist(PathNode* head);

// List form. False, with the path as the matching left it, when an end has more than one node to place or
// fewer than two path nodes are found; false untouched for a path of fewer than two nodes.
bool MapArithmetic(ExistNode* existing, PathNode* path, double spread, unsigned long maxAttempts);

// Vector form inside a canvas of the given size; false only for a path of fewer than two nodes.
bool MapArithmetic1(const std::vector<ExistNode>& existing, std::vector<PathNode>& path,
                    vexa::ui::CSize canvas, double spread, unsigned long maxAttempts);
