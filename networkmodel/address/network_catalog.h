#pragma once
// Numbered network technologies and their names.

#include <string>

class NetworkCatalog {
public:
    static constexpr int routing = 1;
    static constexpr int ospf = 2;
    static constexpr int eigrp = 3;
    static constexpr int igrp = 4;
    static constexpr int rip = 5;
    static constexpr int bgp = 6;
    static constexpr int redistribution = 10;
    static constexpr int multicasting = 11;
    static constexpr int mpls = 12;
    static constexpr int isdn = 13;
    static constexpr int frameRelay = 14;
    static constexpr int atm = 15;
    static constexpr int voip = 16;
    static constexpr int qos = 17;
    static constexpr int nat = 18;

    // "OSPF_OV" and so on; "UNKNOWN_OV" for any other number.
    static std::string toString(int technology);
};
