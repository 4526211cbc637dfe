#pragma once

#include <cstdint>
#include <string>

// Which program of the family is running. 7 is this viewer.
enum enumOVVersionType : int32_t {
    OVVersion_Enterprise = 0,
    OVVersion_Professional = 1,
    OVVersion_Standard = 2,
    OVVersion_Trial = 3,
    OVVersion_Server = 4,
    OVVersion_Workstation = 5,
    OVVersion_Client = 6,
    OVVersion_Reader = 7,
};

// A run model with the product's major and minor version, and its text form: the run model's short
// code, the major version, a dot and the minor version ("VXR8.1M2").
class CVersion {
public:
    CVersion() = default;

    void SetMajorVersion(int major) { m_major = major; }
    void SetMinorVersion(const std::string& minor) { m_minor = minor; }
    void SetRunModel(enumOVVersionType runModel) { m_runModel = runModel; }
    enumOVVersionType GetRunModel() const { return m_runModel; }
    int GetMajorVersion() const { return m_major; }
    std::string GetMinorVersion() const { return m_minor; }

    // The texts of the run model; empty for a run model outside 0 to 7.
    std::string GetRunModelStr() const;
    std::string GetRunModelLongStr() const;
    std::string GetRunModelFullStr() const;

    std::string ToString() const;
    std::string ToStringWithSpace() const;
    // Takes all three values from the text, or none: false for a text without a dot, a head that
    // does not end in digits, a code shorter than two characters or not among the short codes.
    bool FromString(const std::string& text);

private:
    enumOVVersionType m_runModel = OVVersion_Server;
    int m_major = 4;
    std::string m_minor = "1M";
};
