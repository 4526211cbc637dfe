#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Fills numbered placeholders ("{0}", "{1}" ...) of a format text with parameters given in order.
// "{\" before a digit keeps the brace literal: "{\0}" yields "{0}".
class StrFormat {
public:
    StrFormat() = default;

    void SetFormat(const std::string& format);
    StrFormat& operator*(const std::string& format) {
        SetFormat(format);
        return *this;
    }

    StrFormat& AddParam(int value);
    StrFormat& AddParam(const std::string& value);
    StrFormat& AddParam(double value);
    StrFormat& operator<<(int value) { return AddParam(value); }
    StrFormat& operator<<(const std::string& value) { return AddParam(value); }
    StrFormat& operator<<(double value) { return AddParam(value); }
    StrFormat& operator<<(int64_t value);

    bool SetParam(int i, int value);
    bool SetParam(int i, const std::string& value);
    bool SetParam(int i, double value);
    // Numbers are read from the start of the parameter text; a text that is no number leaves the
    // argument unchanged but still answers true.
    bool GetParam(int i, int& value) const;
    bool GetParam(int i, std::string& value) const;
    bool GetParam(int i, double& value) const;
    int GetParamCount() const { return static_cast<int>(m_params.size()); }
    void ClearParams() { m_params.clear(); }

    // 0 with result set; 1 when a placeholder names a missing parameter (result untouched).
    // The second argument is kept for callers and not used.
    int Build(std::string& result, std::string& second) const;
    std::string str() const;

private:
    std::string m_format;
    std::vector<std::string> m_params;
    std::vector<std::string> m_segments;
    std::vector<int> m_indexes;
};
