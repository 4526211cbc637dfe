/*
 * Runs statements on up to two database connections and reads rows from one of them.
 * ReadConfigInfo stores the settings, InitSomeDB opens the slots and picks the active one, and
 * Query fills the active slot's recordset, which the navigation and read methods then use. Slot i
 * is bit 1 << i, both in m_nInitState and in the targets argument. Engine errors go to
 * dump_com_error and become a return value, except in SetItemValue and CancelUpdate, which let
 * _com_error through.
 */
#include "core/db/double_ado.h"

#include "core/db/com_error.h"
#include "core/settings/conf.h"
#include "platform/db/connection.h"

#include <limits>

namespace {

const char* const kDoublePrefix[2] = {"Main", "Back"};

} // namespace

CDoubleAdo::~CDoubleAdo() {
    // In a destructor the virtual call resolves to this class's own Close, not to an override in a
    // derived class.
    if (m_nInitState)
        Close();
}

void CDoubleAdo::ReadConfigInfo(const char* iniFile, const char* section, const char*) {
    CConf conf(iniFile);
    for (int i = 0; i < 2; ++i) {
        const std::string p = kDoublePrefix[i];
        // The prefix yields key names such as MainDBType and BackDBType. The default of -1 makes
        // InitSomeDB skip the slot.
        m_nDBType[i] = conf.GetIntValue(section, (p + "DBType").c_str(), -1);
        m_nTimeOut[i] = conf.GetIntValue(section, (p + "TimeOut").c_str(), 3);
        m_strConnect[i] = conf.GetIniKeyValue(section, (p + "ConnectInfo").c_str(), "");
        m_strUser[i] = conf.GetIniKeyValue(section, (p + "DBUser").c_str(), "");
        m_strPasswd[i] = conf.GetIniKeyValue(section, (p + "DBPasswd").c_str(), "");
    }
    m_nPrefer = conf.GetIntValue(section, "Prefer", 0);
}

int CDoubleAdo::InitSomeDB(bool firstOnly) {
    // Once either slot is open the current mask is returned and nothing more is opened. Changed
    // settings take effect only after Close has cleared the mask.
    if (m_nInitState)
        return m_nInitState;
    for (int i = 0; i < 2; ++i) {
        if (m_strConnect[i].empty() || m_nDBType[i] < 0)
            continue;
        auto pairs = vexa::db::ParseConnectionText(m_strConnect[i]);
        vexa::db::Error error;
        std::unique_ptr<vexa::db::Connection> engine;
        if (m_nDBType[i] == 4 || m_nDBType[i] == 5) {
            engine = vexa::db::OpenSqlite(pairs["data source"], m_nTimeOut[i], error);
        } else if (m_nDBType[i] == 7) {
            // Credentials in the connection text win; the separate INI values fill in only what it
            // leaves empty.
            if (pairs["user id"].empty())
                pairs["user id"] = m_strUser[i];
            if (pairs["password"].empty())
                pairs["password"] = m_strPasswd[i];
            engine = vexa::db::OpenPostgres(pairs, m_nTimeOut[i], error);
        } else {
            dump_com_error(_com_error(E_FAIL, "no database engine for kind " + std::to_string(m_nDBType[i]),
                                      "CDoubleAdo"));
            continue;
        }
        if (!engine) {
            // Throwing and catching on the spot gives dump_com_error the _com_error it takes; the
            // loop then goes on to the next slot.
            try {
                ThrowEngineError(error);
            } catch (const _com_error& e) {
                dump_com_error(e);
            }
            continue;
        }
        m_pConnection[i] = std::make_shared<AdoConnection>(std::move(engine), m_nDBType[i]);
        m_pRecordset[i] = std::make_shared<_Recordset>();
        // Slot 0 adds 1 and slot 1 adds 2, so a mask of 3 means both are open.
        m_nInitState |= 1 << i;
        // Slot order decides which connection is tried first here; m_nPrefer matters only for the
        // choice of the active slot below.
        if (firstOnly)
            break;
    }
    const int first = m_nPrefer == 0 ? 0 : 1;
    // The preferred slot wins if open, then the other, else -1. With Prefer 1 and a mask of 1,
    // first is 1 but its bit 2 is clear, so slot 0 becomes active.
    m_nActive = (m_nInitState & (1 << first)) ? first : (m_nInitState & (1 << (1 - first))) ? 1 - first : -1;
    return m_nInitState;
}

bool CDoubleAdo::Close() {
    for (int i = 0; i < 2; ++i) {
        if (m_pConnection[i])
            m_pConnection[i]->Close();
        m_pConnection[i].reset();
        m_pRecordset[i].reset();
    }
    // The zero mask is what lets InitSomeDB open the slots again.
    m_nInitState = 0;
    m_nActive = -1;
    return true;
}

bool CDoubleAdo::CloseRecordset() {
    for (auto& rs : m_pRecordset)
        if (rs && rs->GetState() != _Recordset::adStateClosed)
            rs->Close();
    return true;
}

int CDoubleAdo::DoSQL(const char* sql, int targets) {
    int result = 0;
    bool failed = false;
    // Slot 0 runs last, so its count is the one returned when both succeed: 3 rows on slot 1 and 5
    // on slot 0 give 5. A failure on one slot does not stop the other.
    for (int i = 1; i >= 0; --i) {
        // A targeted slot that is not open is skipped and does not count as a failure. With
        // targets 3 and a mask of 1, only slot 0 runs.
        if (!(targets & m_nInitState & (1 << i)))
            continue;
        try {
            const int64_t n = m_pConnection[i]->Execute(sql ? sql : "", {});
            // A count beyond the int range is capped, so it cannot wrap to a negative number and
            // resemble the -2 failure code.
            result = static_cast<int>(std::min<int64_t>(n, std::numeric_limits<int>::max()));
        } catch (const _com_error& e) {
            dump_com_error(e);
            failed = true;
        }
    }
    return failed ? -2 : result;
}

int CDoubleAdo::DoBatchSql(const std::vector<std::string>& statements, int targets) {
    int result = 0;
    bool failed = false;
    for (int i = 1; i >= 0; --i) {
        if (!(targets & m_nInitState & (1 << i)))
            continue;
        AdoConnection& c = *m_pConnection[i];
        try {
            // Each slot has its own transaction, so a rollback on one leaves the other's commit in
            // place.
            c.Execute("BEGIN", {});
            int64_t last = 0;
            for (const std::string& s : statements)
                if (!s.empty())
                    last = c.Execute(s, {});
            c.Execute("COMMIT", {});
            result = static_cast<int>(std::min<int64_t>(last, std::numeric_limits<int>::max()));
        } catch (const _com_error& e) {
            dump_com_error(e);
            if (c.Engine())
                c.Engine()->Execute("ROLLBACK");
            failed = true;
        }
    }
    return failed ? -2 : result;
}

_Recordset* CDoubleAdo::Active() const {
    // The pointer is borrowed: m_pRecordset keeps ownership and drops it in Close.
    return m_nActive < 0 ? nullptr : m_pRecordset[m_nActive].get();
}

bool CDoubleAdo::Query(const char* sql) {
    if (!Active())
        return false;
    try {
        Active()->Open(sql ? sql : "", m_pConnection[m_nActive], {});
        return true;
    } catch (const _com_error& e) {
        dump_com_error(e);
    }
    return false;
}

void CDoubleAdo::GotoFirstRecord() {
    try {
        if (Active())
            Active()->MoveFirst();
    } catch (const _com_error& e) {
        dump_com_error(e);
    }
}

void CDoubleAdo::GotoLastRecord() {
    try {
        if (Active())
            Active()->MoveLast();
    } catch (const _com_error& e) {
        dump_com_error(e);
    }
}

void CDoubleAdo::GotoNextRecord() {
    try {
        if (Active())
            Active()->MoveNext();
    } catch (const _com_error& e) {
        dump_com_error(e);
    }
}

int CDoubleAdo::GetRecordCount() {
    try {
        return Active() ? Active()->GetRecordCount() : 0;
    } catch (const _com_error& e) {
        dump_com_error(e);
    } catch (...) {
    }
    return 0;
}

bool CDoubleAdo::IsEndOfRecordset() {
    try {
        return Active() ? Active()->GetadoEOF() : true;
    } catch (const _com_error& e) {
        dump_com_error(e);
    } catch (...) {
    }
    // Errors report the end of the rows, so a loop that reads until the end stops instead of
    // spinning.
    return true;
}

_variant_t CDoubleAdo::GetItemValueAt(long column) {
    try {
        if (Active())
            return Active()->GetValue(static_cast<int32_t>(column));
    } catch (const _com_error& e) {
        dump_com_error(e);
    }
    // The numeric conversions and ToText reject VT_NULL with _com_error, so a failed read cannot
    // pass for 0 or an empty text.
    return _variant_t::Null();
}

_variant_t CDoubleAdo::GetItemValue(const char* fieldName) {
    try {
        if (Active())
            return Active()->GetCollect(fieldName ? fieldName : "");
    } catch (const _com_error& e) {
        dump_com_error(e);
    }
    return _variant_t::Null();
}

void CDoubleAdo::SetItemValue(const char* fieldName, const _variant_t& value) {
    // There is no catch here, so the caller sees the _com_error, whereas AddNewRecordset and
    // UpdateRecordset record it and carry on with the other slot.
    for (int i = 1; i >= 0; --i)
        if (m_pRecordset[i])
            m_pRecordset[i]->PutCollect(fieldName ? fieldName : "", value);
}

void CDoubleAdo::AddNewRecordset() {
    for (int i = 1; i >= 0; --i) {
        try {
            if (m_pRecordset[i])
                m_pRecordset[i]->AddNew();
        } catch (const _com_error& e) {
            dump_com_error(e);
        }
    }
}

void CDoubleAdo::UpdateRecordset() {
    for (int i = 1; i >= 0; --i) {
        try {
            if (m_pRecordset[i])
                m_pRecordset[i]->Update();
        } catch (const _com_error& e) {
            dump_com_error(e);
        }
    }
}

void CDoubleAdo::CancelUpdate() {
    for (int i = 1; i >= 0; --i)
        if (m_pRecordset[i])
            m_pRecordset[i]->CancelUpdate();
}

int CDoubleAdo::WhereTableExist(const char* table) {
    int found = 0;
    if (!table || !vexa::db::IsPlainIdentifier(table))
        return 0;
    for (int i = 0; i < 2; ++i) {
        if (!(m_nInitState & (1 << i)) || !m_pConnection[i]->Engine())
            continue;
        if (m_pConnection[i]->Engine()->TableExists(table))
            found |= 1 << i;
    }
    return found;
}
