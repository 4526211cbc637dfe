// Default names of new pages and the checks of the page-name dialog.

#include "reader/pages/page_names.h"

#include <gtest/gtest.h>

namespace {

using vexa::reader::CheckPageName;
using vexa::reader::NextPageName;
using vexa::reader::PageNumberAfterPrefix;

TEST(PageNames, NextNameTakesOneMoreThanTheLargestNumberOfItsKind) {
    struct Case {
        int kind;
        std::vector<std::string> pages;
        const char* expected;
    };
    // Prefixes match without regard to case and only a whole trailing number counts. In the second
    // row 1 and 7 count and PageX does not, so the result is 8; in the third, a bare prefix, a
    // number followed by text and the other kind's page all count for nothing, so numbering starts
    // at 1. Kind 0 is numbered like kind 2, and one past the largest int is formed without
    // wrapping.
    const Case cases[] = {
        {1, {}, "L3 Page1"},
        {2, {}, "L2 Page1"},
        {1, {"L3 Page1", "l3 page7", "L3 PageX"}, "L3 Page8"},
        {1, {"L3 Page", "L3 Page2 copy", "L2 Page9"}, "L3 Page1"},
        {2, {"L3 Page4", "L2 Page3", "L2 PAGE10"}, "L2 Page11"},
        {0, {"L2 Page2"}, "L2 Page3"},
        {1, {"L3 Page2147483647"}, "L3 Page2147483648"},
        {1, {"L3 Page2147483647", "L3 Page2147483648"}, "L3 Page2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(NextPageName(c.kind, c.pages), c.expected);
    }
    EXPECT_EQ(PageNumberAfterPrefix("L3 Page12", "L3 Page"), 12);
    EXPECT_EQ(PageNumberAfterPrefix("L3 Page1a", "L3 Page"), 0);
}

TEST(PageNames, CheckRefusesEmptyForbiddenUnchangedAndTakenNames) {
    const std::vector<std::string> pages{"Core", "Edge", "Branch"};
    const std::string forbidden = "The name of page can not contain the following chars : \r\n * : \" \\ / ? | < > ";
    struct Case {
        const char* typed;
        const char* reference;
        const char* message; // empty: accepted
        const char* kept;
    };
    // The order of the checks shows here: Core is itself in the page list, yet it is refused as
    // unchanged rather than as taken. EDGE collides with Edge because case is ignored, while core2
    // merely starts like Core and passes.
    const Case cases[] = {
        {"   ", "Core", "The name of page can not be empty.", ""},
        {"a/b", "Core", forbidden.c_str(), "a/b"},
        {"a*b", "Core", forbidden.c_str(), "a*b"},
        {"x?", "Core", forbidden.c_str(), "x?"},
        {" Core ", "Core", "Please change the name of page.", "Core"},
        {"EDGE", "Core", "The name of page exist, please enter an other name.", "EDGE"},
        {"  Site 9 ", "Core", "", "Site 9"},
        {"core2", "Core", "", "core2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // CheckPageName trims this string in place, even when it refuses the name, so it needs a
        // modifiable copy.
        std::string name = c.typed;
        EXPECT_EQ(CheckPageName(name, c.reference, pages), c.message);
        EXPECT_EQ(name, c.kept);
    }
}

} // namespace
