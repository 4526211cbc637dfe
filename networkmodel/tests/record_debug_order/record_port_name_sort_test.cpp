// Built with the standard library's debug mode: checked iterators and algorithm preconditions abort
// the program when a comparison is not a strict weak order and std::sort walks off its range.
#include "networkmodel/record/interface_setting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#ifndef _GLIBCXX_DEBUG
#error "this test is meant for the library's debug mode"
#endif

namespace {

TEST(RecordPortNameDebugSort, SortsWithoutAssertions) {
    const std::vector<std::string> base = {
        "lo0",
        "Loopback0",
        "Lo0",
        "lo",
        "Loopback",
        "loopback2",
        "Loopback1",
        "xLoy",
        "xloy",
        "1/1",
        "2/1",
        "10",
        "",
        "Null",
        "Mgmt",
        "Vlan",
        "Vlan1",
        "Vlan10",
        "eth1",
        "Eth1",
        "Ethernet1/1",
        "Ethernet1/1.100",
        "Ethernet1//2",
        "Ethernet1/2",
        "GigabitEthernet0/1",
        "GigabitEthernet0/10",
        "ge-0/0/0",
        "Tunnel0",
    };
    // Many arrangements, with repeats, so the sort leaves its small-range path and partitions without
    // bound checks of its own.
    std::vector<std::string> names;
    for (int copy = 0; copy < 4; ++copy)
        names.insert(names.end(), base.begin(), base.end());
    for (std::size_t shift = 0; shift < names.size(); ++shift) {
        std::vector<std::string> work = names;
        std::rotate(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(shift), work.end());
        if (shift % 2 == 1)
            std::reverse(work.begin(), work.end());
        std::sort(work.begin(), work.end(), &InterfaceSetting::PortNameLess);
        ASSERT_TRUE(std::is_sorted(work.begin(), work.end(), &InterfaceSetting::PortNameLess)) << shift;
        std::stable_sort(work.begin(), work.end(), &InterfaceSetting::PortNameLess);
        EXPECT_EQ(work.front(), "lo") << shift; // a loopback text part without a number
    }
}

} // namespace
