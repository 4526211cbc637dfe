/*
 * Turns a run model and version numbers into text and back, using one table whose row number is
 * the run model's numeric value. The three name getters each pick one column of that row, and the
 * two ToString methods put the code in front of major, dot and minor. FromString goes the other
 * way: it cuts at the first dot, takes the digits off the end of the head and looks up what is
 * left as a code.
 */
#include "core/settings/version.h"

#include <array>

namespace {

struct RunModelTexts {
    const char* code; // two or three capitals, none ending in a digit, all different
    const char* edition;
    const char* title;
};

// Rows must stay in the order of enumOVVersionType, because TextsOf and FromString turn one into
// the other by a plain cast.
constexpr std::array<RunModelTexts, 8> kRunModels = {{
    {"CE", "Enterprise Edition", "Orvant Corrin Enterprise Edition"},
    {"CP", "Professional Edition", "Orvant Corrin Professional Edition"},
    {"CS", "Standard Edition", "Orvant Corrin Standard Edition"},
    {"CT", "Trial Edition", "Orvant Corrin Trial Edition"},
    {"CSV", "Server Edition", "Orvant Corrin Server Edition"},
    {"CW", "Workstation Edition", "Orvant Corrin Workstation Edition"},
    {"CC", "Client Edition", "Orvant Corrin Client Edition"},
    {"VXR", "Reader", "Orvant Vexa Reader"},
}};

const RunModelTexts* TextsOf(enumOVVersionType runModel) {
    const int index = static_cast<int>(runModel);
    return index >= 0 && index < static_cast<int>(kRunModels.size()) ? &kRunModels[index] : nullptr;
}

} // namespace

std::string CVersion::GetRunModelStr() const {
    const RunModelTexts* t = TextsOf(m_runModel);
    return t ? t->code : "";
}

std::string CVersion::GetRunModelLongStr() const {
    const RunModelTexts* t = TextsOf(m_runModel);
    return t ? t->edition : "";
}

std::string CVersion::GetRunModelFullStr() const {
    const RunModelTexts* t = TextsOf(m_runModel);
    return t ? t->title : "";
}

std::string CVersion::ToString() const {
    return GetRunModelStr() + std::to_string(m_major) + "." + m_minor;
}

// This form does not read back: FromString would look up "VXR " with its space and find no row.
std::string CVersion::ToStringWithSpace() const {
    return GetRunModelStr() + " " + std::to_string(m_major) + "." + m_minor;
}

bool CVersion::FromString(const std::string& text) {
    const std::string::size_type dot = text.find('.');
    if (dot == std::string::npos || dot == 0)
        return false;
    const std::string head = text.substr(0, dot);
    std::string::size_type digits = head.size();
    // Steps back over the trailing digits: "VXR8" stops at 3, giving code "VXR" and major 8.
    while (digits > 0 && head[digits - 1] >= '0' && head[digits - 1] <= '9')
        --digits;
    if (digits == head.size() || digits < 2)
        return false;
    // Too many digits for an int is no version text either.
    int major = 0;
    for (std::string::size_type i = digits; i < head.size(); ++i) {
        const int d = head[i] - '0';
        // Tested before multiplying, so the int cannot overflow: after 214748364 a 7 still fits,
        // an 8 does not.
        if (major > (2147483647 - d) / 10)
            return false;
        major = major * 10 + d;
    }
    const std::string code = head.substr(0, digits);
    for (std::size_t row = 0; row < kRunModels.size(); ++row) {
        if (code == kRunModels[row].code) {
            // Members change only once a row matches, so a failed call leaves the object as it
            // was.
            m_runModel = static_cast<enumOVVersionType>(row);
            m_major = major;
            m_minor = text.substr(dot + 1);
            return true;
        }
    }
    return false;
}
