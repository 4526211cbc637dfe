#pragma once

#include "core/base/ov_guid2.h"

class CAdoSqlEx;
class OVFileSystem;

// What the running application works on: the current baseline and the current project. Both
// records exist from library load to unload, start zero-filled and never delete what they point
// to; clients store identifiers, folder layouts and the database through the returned pointers.
struct _CurrBaselineInfo {
    enum { kDeviceNameSize = 260 };

    OVGuid2 m_guid{0};
    OVFileSystem* m_pFileSystem = nullptr;
    // The database used when a caller passes none (GetValidAdoDB).
    CAdoSqlEx* m_pAdoDB = nullptr;
    // The device the property bar shows; guarded by the records' lock.
    char m_szPropertybarDeviceName[kDeviceNameSize] = {};
};

struct _CurrProjectInfo {
    OVGuid2 m_guid{0};
    OVFileSystem* m_pFileSystem = nullptr;
};

_CurrBaselineInfo* GetCurrBaselineInfo();
_CurrProjectInfo* GetCurrProjectInfo();
OVGuid2 GetCurrentBaselineGUID();
OVGuid2 GetCurrentProjectGUID();
OVFileSystem* GetCurrBaselineFileSystem();
OVFileSystem* GetCurrProjectFileSystem();

// db itself when not null, else the current baseline's database (which may be null).
CAdoSqlEx* GetValidAdoDB(CAdoSqlEx* db);

// The name text inside the baseline record; read without the lock, so it may change under the reader.
char* GetPropertybarDeviceName();
// Exact, case-sensitive comparison; false for a null name.
bool IsPropertybarDeviceName(const char* name);
// Cut to 259 characters (never inside a UTF-8 sequence); a null name changes nothing.
void SetPropertybarDeviceName(const char* name);
