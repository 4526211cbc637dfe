#pragma once
// The analysis object a component stands for, as a second base of that component: an icon or note box
// names one object, a path or propagation overlay one result of one object. Only a deriving component
// makes one; the page finds them by a dynamic cast. Identifiers of 0 or below name nothing.
//
// Owners store the identifiers as signed decimal text (ToElementText / FromElementText).

#include "core/base/ov_guid2.h"

#include <string>

class KestObjectRef {
public:
    void SetObjectGuid(OVGuid2 guid) { m_objectGuid = guid; }
    OVGuid2 GetObjectGuid() const { return m_objectGuid; }
    // Null stores the empty name.
    void SetObjectName(const char* name) { m_objectName = name ? name : ""; }
    const char* GetObjectName() const { return m_objectName.c_str(); }
    bool IsEmptyName() const { return m_objectName.empty(); }

    static std::string ToElementText(OVGuid2 guid) { return guid.ToStringDec(); }
    static OVGuid2 FromElementText(const std::string& text) { return OVGuid2::ParseDec(text.c_str()); }

protected:
    KestObjectRef() = default;
    KestObjectRef(const KestObjectRef&) = default;
    KestObjectRef& operator=(const KestObjectRef&) = default;
    ~KestObjectRef() = default;

private:
    OVGuid2 m_objectGuid{0};
    std::string m_objectName;
};

class KestObjectResultRef {
public:
    void SetObjectGuid(OVGuid2 guid) { m_objectGuid = guid; }
    OVGuid2 GetObjectGuid() const { return m_objectGuid; }
    void SetResultGuid(OVGuid2 guid) { m_resultGuid = guid; }
    OVGuid2 GetResultGuid() const { return m_resultGuid; }

protected:
    KestObjectResultRef() = default;
    KestObjectResultRef(const KestObjectResultRef&) = default;
    KestObjectResultRef& operator=(const KestObjectResultRef&) = default;
    ~KestObjectResultRef() = default;

private:
    OVGuid2 m_objectGuid{0};
    OVGuid2 m_resultGuid{0};
};
