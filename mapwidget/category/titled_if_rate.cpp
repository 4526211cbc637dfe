/*
 * Builds the display text of an interface rate by choosing K, M or G from the kbit/s value and
 * shortening the scaled number.
 */
#include "mapwidget/category/titled_if_rate.h"

#include <charconv>

namespace {

// value with three decimals, trailing zeros and then a trailing point dropped.
std::string ShortDecimal(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    std::string text(buffer, result.ptr);
    // The three fixed decimals guarantee a point that stops this loop: "10.000" becomes "10.",
    // then "10", and never "1".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

std::string TitledIfRate::ToString() const {
    std::string text = title;
    text += ": ";
    if (rate >= 1000000) {
        text += ShortDecimal(rate / 1e6);
        text += "G";
    } else if (rate < 1000) {
        text += std::to_string(rate);
        text += "K";
    } else {
        text += ShortDecimal(rate / 1e3);
        text += "M";
    }
    return text;
}
