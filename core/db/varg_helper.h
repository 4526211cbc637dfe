#pragma once
// Reads the arguments of a late-bound call in the order the caller wrote them. The array is in call
// order reversed (the last argument first); every extraction takes the next one, converts it only when
// its type is the expected one, and a single mismatch makes the reader bad for good.

#include "core/db/ado_variant.h"

#include <string>
#include <vector>

class VARGHelper {
public:
    // args is borrowed; a null array makes a bad reader.
    VARGHelper(int count, VARIANT* args);

    explicit operator bool() const { return m_good; }
    VARGHelper& operator>>(std::string& value);
    VARGHelper& operator>>(int& value);
    VARGHelper& operator>>(bool& value);
    // A script array of texts; a non-text element stops the list there and makes the reader bad.
    VARGHelper& operator>>(std::vector<std::string>& value);

    // The elements of a script array: its "length", then the properties "0", "1", ...; an index that
    // cannot be read is skipped. False when the value is no object or has no integer length.
    static bool VtToArray(const CComVariant& value, std::vector<CComVariant>& elements);

private:
    bool CheckStatus(VARTYPE type);

    int m_count;
    VARIANT* m_args;
    int m_next;
    bool m_good;
};
