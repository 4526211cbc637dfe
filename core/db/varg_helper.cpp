/*
 * Turns a reversed argument array into typed C++ values through chained >> calls. Each operator
 * asks CheckStatus about the current slot, converts it, then steps m_next down whether or not that
 * worked. m_good only ever goes from true to false, so a caller can chain its reads and test the
 * reader once at the end.
 */
#include "core/db/varg_helper.h"

// With count 3 the reads visit slots 2, 1 and 0; a fourth finds m_next at -1 and fails.
VARGHelper::VARGHelper(int count, VARIANT* args)
    : m_count(count), m_args(args), m_next(count - 1), m_good(args != nullptr) {}

bool VARGHelper::CheckStatus(VARTYPE type) {
    if (m_good && m_next >= 0 && m_next < m_count && m_args[m_next].vt == type)
        return true;
    m_good = false;
    return false;
}

VARGHelper& VARGHelper::operator>>(std::string& value) {
    // A null text passes the type check but leaves value unchanged and the reader good.
    if (CheckStatus(VT_BSTR) && !m_args[m_next].IsNullText())
        value = m_args[m_next].bstrVal();
    --m_next;
    return *this;
}

VARGHelper& VARGHelper::operator>>(int& value) {
    if (CheckStatus(VT_I4))
        value = static_cast<int>(m_args[m_next].intVal());
    --m_next;
    return *this;
}

VARGHelper& VARGHelper::operator>>(bool& value) {
    if (CheckStatus(VT_BOOL))
        value = m_args[m_next].boolVal();
    --m_next;
    return *this;
}

VARGHelper& VARGHelper::operator>>(std::vector<std::string>& value) {
    if (CheckStatus(VT_DISPATCH)) {
        std::vector<CComVariant> elements;
        if (!VtToArray(m_args[m_next], elements))
            m_good = false;
        for (const CComVariant& e : elements) {
            if (e.vt != VT_BSTR) {
                m_good = false;
                break;
            }
            value.push_back(e.IsNullText() ? std::string() : e.bstrVal());
        }
    }
    --m_next;
    return *this;
}

bool VARGHelper::VtToArray(const CComVariant& value, std::vector<CComVariant>& elements) {
    if (value.vt != VT_DISPATCH || !value.pdispVal())
        return false;
    IScriptObject* object = value.pdispVal();
    _variant_t length;
    if (!object->GetProperty("length", length) || length.vt != VT_I4)
        return false;
    // A negative length gives no elements. Skipped indexes close up, so positions in elements can
    // differ from script indexes.
    for (int64_t i = 0; i < length.intVal(); ++i) {
        _variant_t element;
        if (object->GetProperty(std::to_string(i), element))
            elements.push_back(element);
    }
    return true;
}
