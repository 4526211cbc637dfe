#pragma once
// The service locator. A feature centre ("entry") is a class of virtual operations that one library provides
// and others call without linking to it. Every operation of an entry has a default answer (false, 0, null,
// empty text or nothing), so a program that carries only some libraries still runs: callers that find no
// provider get the entry's own default object.
//
// Providing: a library derives an implementation from the entry and, from its explicit init function,
// stores an accessor into the entry's default object:
//     GuiMapViewerCenter::Instance()->SetInstance(&MyAccessor);
// where MyAccessor returns `static_cast<GuiMapViewerCenter*>(impl)` converted to void* (convert to the
// entry type first: the locator casts the untyped pointer straight back to it). The implementation stays
// owned by the providing library and must outlive every caller; the locator never deletes it, and a
// registration cannot be undone.
//
// Calling: ask the entry's static `Instance` at every use and keep no pointer; a pointer taken before a
// library registered still names the default object. `Instance` never loads a library: nothing named in
// "fix_Dlls.ini" brings code into the process, registration is the only way in.
//
// No lock: entries are looked up, registered and called from the main thread.

#include <string>

class COVAdaptorBase {
public:
    // Takes nothing, answers the implementation object as an untyped pointer.
    using Accessor = void* (*)();

    // Stores the accessor of the providing library.
    void SetInstance(Accessor accessor) { m_pfnGetInstance = accessor; }
    // The implementation, or null while no accessor is stored.
    void* GetInstance() const { return m_pfnGetInstance ? m_pfnGetInstance() : nullptr; }

protected:
    COVAdaptorBase() = default;
    virtual ~COVAdaptorBase();
    COVAdaptorBase(const COVAdaptorBase&) = delete;
    COVAdaptorBase& operator=(const COVAdaptorBase&) = delete;

    // The entry's key: the name of the library that would provide it.
    virtual std::string GetDllKey() const { return {}; }
    virtual std::string GetDefDllName() const { return GetDllKey() + ".dll"; }
    virtual bool OnDestroy() { return false; }

    // The library name "fix_Dlls.ini" [Dll_Names] gives for the key, else GetDefDllName(). Kept for the
    // family's configuration; nothing is loaded by it.
    std::string GetDllName() const;

    // What an entry's Instance answers: the implementation once one is registered (setting `found` for
    // good), else the default object.
    template <class Entry> static Entry* ResolveInstance(Entry& defaultObject, bool& found) {
        void* impl = defaultObject.GetInstance();
        if (!impl)
            return &defaultObject;
        found = true;
        return static_cast<Entry*>(impl);
    }

    // An entry's Destroy asks this of its implementation once one was found; it frees nothing.
    static bool CallOnDestroy(COVAdaptorBase* instance) { return instance->OnDestroy(); }

private:
    Accessor m_pfnGetInstance = nullptr;
};
