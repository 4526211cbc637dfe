#pragma once
// The embedded script interpreter: started once per process, isolated from the user's environment
// (no user site folder, no current folder on the path, no PYTHON* variables), with UTF-8 file names
// whatever the locale. Its module path is the installation's "Resource/Lib", the standard library,
// "Resource/python/ovlib" and "Resource/PyLib".
// Script modules are only ever imported and called with built argument tuples; no source text is run.
//
// Any thread may call. Start and stop are serialised by the bridge lock; each call into a script holds
// the interpreter lock through a PyThreadStateLock, which also prints and clears any script error
// left pending, so no error ever reaches the caller.

#include <string>

// Starts the interpreter and calls pyinit.pythonlib_init(log folder, debug) when present; an empty or
// null folder means the installation's log folder. True when this call started it.
bool pythonlib_init_ex(const char* logFolder);
bool pythonlib_init();
bool pythonlib_is_inited();
// Calls pyinit.pythonlib_clear() when present, then finalises; a later init starts afresh.
void pythonlib_destroy();
// Appends a folder to the module path once, as its real path. Only folders inside the installation's
// resource folder (links resolved) are taken; false for others and before start.
bool pythonlib_add_directory(const std::string& folder);

// Holds the interpreter lock for its scope and registers with the lock registry under id.
class PyThreadStateLock {
public:
    PyThreadStateLock(int id, const char* file, int line);
    ~PyThreadStateLock();
    PyThreadStateLock(const PyThreadStateLock&) = delete;
    PyThreadStateLock& operator=(const PyThreadStateLock&) = delete;

private:
    int m_state;
    int m_id;
};

// A str as UTF-8, a bytes object's bytes, anything else "". The text lives in a buffer shared by all
// calls (or in the bytes object): copy it before the next conversion. Only under a PyThreadStateLock.
const char* PyObject_AsString(void* object);

// Calls mypytest.testfunc() when started.
void python_test();
