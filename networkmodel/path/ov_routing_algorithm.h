#pragma once

#include <cstdint>

// Route codes: where a route of a route table came from, as the router's code column prints it.
// Stored hops and route table files keep the number, so values without a name (6 to 8, 16, 17, 19,
// 20, 23 to 25) may still turn up and must be carried through unchanged.
enum OV_RoutingAlgorithm : int32_t {
    OV_RA_UNKNOWN = -1,
    OV_RA_RIP = 0,       // "R   "
    OV_RA_IGRP = 1,      // "I   "
    OV_RA_STATIC = 2,    // "S   "
    OV_RA_CONNECTED = 3, // "C   "
    OV_RA_EIGRP = 4,     // "D   "
    OV_RA_EIGRP_EX = 5,  // "D EX"
    OV_RA_OSPF_N2 = 9,   // "O N2"
    OV_RA_OSPF_E2 = 10,  // "O E2"
    OV_RA_OSPF_N1 = 11,  // "O N1"
    OV_RA_OSPF_E1 = 12,  // "O E1"
    OV_RA_OSPF_IA = 13,  // "O IA"
    OV_RA_OSPF = 14,     // "O   "
    OV_RA_BGP = 15,      // "B   "
    OV_RA_ISIS = 18,     // "i   "
    OV_RA_ISIS_L1 = 21,  // "i L1"
    OV_RA_ISIS_L2 = 22,  // "i L2"
    OV_RA_ODR = 26,      // "o   "
    OV_RA_FIXUP = 27,    // "F UP": a route of a fix-up route table
};
