/*
 * Maps a result code to its fixed message, and gives a code without one a hexadecimal form.
 */
#include "core/db/com_error.h"

#include <cstdio>

std::string _com_error::ErrorMessage() const {
    switch (m_code) {
    case S_OK: return "No error";
    case E_POINTER: return "Invalid pointer";
    case E_FAIL: return "Unspecified error";
    case E_INVALIDARG: return "The parameter is incorrect";
    case DISP_E_TYPEMISMATCH: return "Type mismatch";
    case DISP_E_OVERFLOW: return "Out of present range";
    case DB_E_ERRORSINCOMMAND: return "Errors in command";
    case ADO_E_ITEMNOTFOUND: return "Item cannot be found in the collection";
    case ADO_E_NOCURRENTRECORD: return "No current record";
    case ADO_E_OBJECTCLOSED: return "Operation is not allowed when the object is closed";
    case ADO_E_NOTUPDATABLE: return "Recordset cannot be updated";
    default: break;
    }
    char text[40];
    // Failure codes are negative as HRESULT, so the cast to unsigned gives %X the type it expects;
    // 0x80004001 prints as "Unknown error 0x80004001", well within the buffer.
    std::snprintf(text, sizeof text, "Unknown error 0x%08X", static_cast<unsigned>(m_code));
    return text;
}
