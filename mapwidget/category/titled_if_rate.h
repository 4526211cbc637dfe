#pragma once
// The rate of a link's interfaces with the interface kind it was found on ("GigabitEthernet", 1000000
// kbit/s). Its text ("GigabitEthernet: 1G") names the interface-rate categories and their settings entries.

#include <string>

class TitledIfRate {
public:
    TitledIfRate() = default;
    TitledIfRate(int rate, const std::string& title) : rate(rate), title(title) {}

    // "<title>: <n>K" below 1000 kbit/s, else the rate in M or G with up to three decimals and no
    // trailing zeros ("T1: 1.544M", "X: 2.5M"); the same in every locale.
    std::string ToString() const;

    bool operator==(const TitledIfRate& other) const { return title == other.title && rate == other.rate; }
    // Either key less (not an ordering for sorting).
    bool operator<(const TitledIfRate& other) const { return title < other.title || rate < other.rate; }

    int rate = 0; // kbit/s
    std::string title;
};
