#pragma once

#include <cstdint>

// The routing protocol behind a route; each route code maps onto one (RoutingTableEntry).
enum RoutingProtocolType : int32_t {
    RPT_NONE = 0,
    RPT_CONNECTED = 1,
    RPT_STATIC = 2,
    RPT_EIGRP = 3,
    RPT_IGRP = 4,
    RPT_OSPF = 5,
    RPT_RIP = 7,
    RPT_BGP = 8,
    RPT_FIXUP = 9,
};
