#pragma once
// Asked by the deletion cascade whether a device that lost a link through a deletion is to be marked.

class CCompBase;

class ICmdObserver {
public:
    virtual ~ICmdObserver() = default;
    virtual bool AcceptDevice(CCompBase* device) = 0;
    // A new observer of the same kind, for one more delete command; the caller owns it.
    virtual ICmdObserver* Clone() = 0;
};
