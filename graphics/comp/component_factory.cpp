/*
 * Turns a numeric type code into a new component by way of a row index. An array built at compile
 * time maps codes to rows of the class table, and a parallel array of creator pointers, filled by
 * class name at run time, uses the same indices. Creation reads the code's row, then that row's
 * creator, and calls it; a miss at either step gives null. A class must therefore be registered
 * before its codes can make anything.
 */
#include "graphics/comp/component_factory.h"

#include "graphics/kinds.h"

#include <array>
#include <atomic>
#include <utility>

namespace {

// Rows can move freely for the lookup, since indices are found by name, but a class name must be
// spelled the same here, in BuildCodeTable and at registration.
constexpr ComponentFactoryRow kRows[] = {
    {"CCompSimple", 0, 3},
    {"CCompText", 52, 4},
    {"CCompImage", 53, 5},
    {"CCompButton", 54, 12},
    {"CCompLabel", 55, 13},
    {"CPathLinkBezier", 62, 9},
    {"CCompCloud", 57, 11},
    {"CCompBus", 58, 10},
    {"CLinkLine", 59, 9},
    {"CLinkFlash", 60, 9},
    {"CCompTextEx", 61, 0},
    {"CIllustLinkBezier", 63, 9},
    {"CPropagationLinkBezier", 64, 9},
    {"CCompTextMirel", 65, 0},
    {"CCompCluster", 66, 11},
    {"CCompCurve", 67, 0},
    {"CCompRichText", 70, 4},
    {"CCompRichTextRectangle", 71, 4},
    {"CCompRichTextEllipse", 72, 4},
    {"CCompRichTextHyperlink", 73, 4},
    {"CCompSite", 74, 11},
    {"CCompTable", 75, 18},
    {"CCompDevice", 0, 6},
    {"CCompSwitch", 1022, 6},
    {"CCompSwitchPort", 1023, 6},
    {"CCompBrell", 0, 7},
    {"CCompPropagation", 2002, 16},
    {"CCompMp2mp", 2003, 17},
    {"CCompProbe", 0, 8},
    {"CCompApplication", 4001, 14},
};
constexpr int kRowCount = static_cast<int>(std::size(kRows));

int RowIndexOf(std::string_view name) {
    for (int i = 0; i < kRowCount; ++i)
        if (name == kRows[i].className)
            return i;
    return -1;
}

// Codes 0 to 4001 to their row (-1: none), built once at compile time.
constexpr int kMaxCode = Code(CompType::Application);
using CodeTable = std::array<int8_t, kMaxCode + 1>;

// Entries start at -1 because zero-filled ones would send unlisted codes, such as 12 or 1005, to
// row 0, CCompSimple.
constexpr CodeTable BuildCodeTable() {
    CodeTable t{};
    for (auto& v : t)
        v = -1;
    // Gives the codes from..to, both ends included, the row of that name. An unknown name leaves
    // them at -1 without a build error, while a code above kMaxCode cannot be evaluated at compile
    // time and stops the build. Indices are stored as int8_t, so a row index must not exceed 127.
    auto set = [&t](int from, int to, const char* name) {
        int row = -1;
        for (int i = 0; i < kRowCount; ++i) {
            std::string_view a(kRows[i].className), b(name);
            if (a == b)
                row = i;
        }
        for (int c = from; c <= to; ++c)
            t[c] = static_cast<int8_t>(row);
    };
    set(1, 9, "CCompSimple");
    set(10, 10, "CCompText");
    set(52, 52, "CCompText");
    set(11, 11, "CCompImage");
    set(53, 53, "CCompImage");
    set(54, 54, "CCompButton");
    set(55, 55, "CCompLabel");
    set(56, 56, "CPathLinkBezier");
    set(62, 62, "CPathLinkBezier");
    set(57, 57, "CCompCloud");
    set(58, 58, "CCompBus");
    set(59, 59, "CLinkLine");
    set(60, 60, "CLinkFlash");
    set(61, 61, "CCompTextEx");
    set(63, 63, "CIllustLinkBezier");
    set(64, 64, "CPropagationLinkBezier");
    set(65, 65, "CCompTextMirel");
    set(66, 66, "CCompCluster");
    set(67, 67, "CCompCurve");
    set(70, 70, "CCompRichText");
    set(71, 71, "CCompRichTextRectangle");
    set(72, 72, "CCompRichTextEllipse");
    set(73, 73, "CCompRichTextHyperlink");
    set(74, 74, "CCompSite");
    set(75, 75, "CCompTable");
    set(1000, 1004, "CCompDevice");
    set(1006, 1010, "CCompDevice");
    for (int c : {1021, 1024, 1026, 1027, 1028, 1030, 1036, 1037, 1047, 1048, 1050})
        set(c, c, "CCompDevice");
    set(1022, 1022, "CCompSwitch");
    set(1023, 1023, "CCompSwitchPort");
    set(2001, 2001, "CCompBrell");
    set(2004, 2005, "CCompBrell");
    set(2002, 2002, "CCompPropagation");
    set(2003, 2003, "CCompMp2mp");
    set(3001, 3007, "CCompProbe");
    set(4001, 4001, "CCompApplication");
    return t;
}

constexpr CodeTable kCodeRows = BuildCodeTable();

// Creators are filled at start-up and read by every page read; atomics keep a late registration safe.
std::array<std::atomic<ComponentCreator>, kRowCount>& Creators() {
    // Being local to the function, the array exists from the first call on, so a registration made
    // during static initialisation finds it ready, with null in the rows not yet filled.
    static std::array<std::atomic<ComponentCreator>, kRowCount> creators{};
    return creators;
}

// The range test must come first, as the code indexes the array directly.
int RowOfCode(int code) {
    return code >= 0 && code <= kMaxCode ? kCodeRows[code] : -1;
}

} // namespace

std::span<const ComponentFactoryRow> ComponentFactoryRows() {
    return kRows;
}

const ComponentFactoryRow* FindComponentFactoryRow(int code) {
    const int row = RowOfCode(code);
    return row < 0 ? nullptr : &kRows[row];
}

bool RegisterComponentCreator(std::string_view className, ComponentCreator creator) {
    const int row = RowIndexOf(className);
    if (row < 0)
        return false;
    Creators()[row].store(creator);
    return true;
}

CCompBase* CreateComponentOfType(int code) {
    const int row = RowOfCode(code);
    if (row < 0)
        return nullptr;
    // One load serves both the null test and the call, so a registration in between cannot change
    // the pointer. The creator gets the code asked for: 56 finds the CPathLinkBezier row, yet
    // passes on 56, not 62. The narrowing loses nothing, because a found row means a code from 0
    // to 4001.
    ComponentCreator create = Creators()[row].load();
    return create ? create(static_cast<int16_t>(code)) : nullptr;
}
