#pragma once
// The error a database operation raises where the caller is meant to see it: a result code (HRESULT
// values where one exists) with a short system message, the engine's description and the source.

#include <cstdint>
#include <string>

using HRESULT = int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000A);
// A statement the engine refused (syntax, constraint, missing table) on a live connection.
constexpr HRESULT DB_E_ERRORSINCOMMAND = static_cast<HRESULT>(0x80040E14);
// A field name or position the recordset does not have.
constexpr HRESULT ADO_E_ITEMNOTFOUND = static_cast<HRESULT>(0x800A0CC1);
// The recordset is not positioned on a row (before the first, after the last, or empty).
constexpr HRESULT ADO_E_NOCURRENTRECORD = static_cast<HRESULT>(0x800A0BCD);
// The operation needs an open object.
constexpr HRESULT ADO_E_OBJECTCLOSED = static_cast<HRESULT>(0x800A0E78);
// The recordset cannot be changed (not a plain one-table query, or no key to find the row again).
constexpr HRESULT ADO_E_NOTUPDATABLE = static_cast<HRESULT>(0x800A0CB3);

class _com_error {
public:
    explicit _com_error(HRESULT code, std::string description = {}, std::string source = {})
        : m_code(code), m_description(std::move(description)), m_source(std::move(source)) {}

    HRESULT Error() const { return m_code; }
    // The fixed text of the code ("Unspecified error", ...), or "Unknown error 0x...".
    std::string ErrorMessage() const;
    const std::string& Description() const { return m_description; }
    const std::string& Source() const { return m_source; }

private:
    HRESULT m_code;
    std::string m_description;
    std::string m_source;
};
