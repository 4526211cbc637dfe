#pragma once
// The local machine's network adapters: kernel interface names by type, and the permanent (burnt-in) MAC
// addresses of the physical Ethernet adapters as the drivers report them, not the possibly overridden
// current address. Types keep the numbering callers use: 6 Ethernet, 71 wireless, 24 loopback, 23 PPP,
// 131 tunnel, 1 anything else.

#include <list>
#include <set>
#include <string>

constexpr int kNetAdapterEthernet = 6;
constexpr int kNetAdapterWireless = 71;
constexpr int kNetAdapterLoopback = 24;

// Appends the names of the adapters of the type (every adapter for -1), sorted by name; the third argument
// is not read. False when the interface tree cannot be read. Prints a line per adapter.
bool GetNetAdapterNames(std::list<std::string>& out, int interfaceType, int unused);
// The adapter's permanent address as "00-1A-2B-3C-4D-5E"; "" on any failure. Prints the text.
std::string DriverGetMACadress(const char* adapterName);
// The permanent addresses of the physical Ethernet adapters, sorted, without repeats (a failed read adds
// "" once).
std::set<std::string> DriverGetMACadresses();
// Whether a device backs the adapter (virtual, bridge and loopback adapters have none).
bool IsPhysicalNetAdapter(const char* adapterName);

// The interface tree read from then on; "" restores the system's. For tests.
void SetNetAdapterRoot(const std::string& root);
