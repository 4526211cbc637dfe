#pragma once
// The tagged value that database fields, bound parameters and script arguments travel in. It keeps the
// type codes callers test (VT_I4, VT_BSTR, VT_DATE, ...); texts are UTF-8; dates are day counts from
// 30 December 1899 with the time of day as the fraction, so they order and subtract as numbers.

#include <cstdint>
#include <memory>
#include <string>

using VARTYPE = unsigned short;

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_BOOL = 11,
    VT_I8 = 20,
};

class _variant_t;

// A script object: the late-bound object a script hands over, answering its properties by name (an
// array answers "length" and "0", "1", ...). False for a name it does not have.
class IScriptObject {
public:
    virtual ~IScriptObject() = default;
    virtual bool GetProperty(const std::string& name, _variant_t& value) = 0;
};

class _variant_t {
public:
    _variant_t() = default;
    _variant_t(short v) : vt(VT_I2), m_int(v) {}
    _variant_t(int v) : vt(VT_I4), m_int(v) {}
    _variant_t(long v) : vt(VT_I4), m_int(static_cast<int32_t>(v)) {}
    _variant_t(int64_t v, VARTYPE type) : vt(type), m_int(v) {}
    _variant_t(double v, VARTYPE type = VT_R8) : vt(type), m_real(v) {}
    _variant_t(bool v) : vt(VT_BOOL), m_int(v ? -1 : 0) {}
    _variant_t(const char* text) : vt(VT_BSTR), m_text(text ? text : ""), m_nullText(!text) {}
    _variant_t(const std::string& text) : vt(VT_BSTR), m_text(text) {}
    _variant_t(std::shared_ptr<IScriptObject> object) : vt(VT_DISPATCH), m_object(std::move(object)) {}

    static _variant_t Null() {
        _variant_t v;
        v.vt = VT_NULL;
        return v;
    }
    // A date from its parts; out-of-range parts are not checked here.
    static _variant_t Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    VARTYPE vt = VT_EMPTY;

    // Typed access without conversion (the value as stored for its type).
    int64_t intVal() const { return m_int; }
    double dblVal() const { return m_real; }
    bool boolVal() const { return m_int != 0; }
    const std::string& bstrVal() const { return m_text; }
    // A VT_BSTR holding no text at all (a null string), as opposed to an empty one.
    bool IsNullText() const { return vt == VT_BSTR && m_nullText; }
    IScriptObject* pdispVal() const { return m_object.get(); }

    // Splits a VT_DATE into its parts; false for other types.
    bool DateParts(int& year, int& month, int& day, int& hour, int& minute, int& second) const;

    // Conversions as the variant rules make them: numbers and numeric texts convert, an empty value is 0,
    // anything else throws _com_error (DISP_E_TYPEMISMATCH, or DISP_E_OVERFLOW when out of range).
    operator int32_t() const;
    operator short() const;
    operator double() const;
    // Texts as they are, numbers printed, dates as "YYYY-MM-DD HH:MM:SS"; null throws.
    std::string ToText() const;

    void Clear() { *this = _variant_t(); }

private:
    int64_t m_int = 0;
    double m_real = 0;
    std::string m_text;
    bool m_nullText = false;
    std::shared_ptr<IScriptObject> m_object;
};

using VARIANT = _variant_t;
using CComVariant = _variant_t;
