#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "networkmodel/script/python_lib.h"

#include "core/runtime/ov_thread.h"
#include "core/settings/conf.h"
#include "core/storage/ov_file_system.h"
#include "networkmodel/lock/lock_mgr.h"
#include "platform/os/path_resolve.h"

#include <signal.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

struct Bridge {
    OV_Thread::Mutex lock;
    bool started = false;
    // The thread state of the starting thread, released after start.
    PyThreadState* mainState = nullptr;
    std::vector<char> buffer;
    std::set<std::string> folders;
};

Bridge& TheBridge() {
    static Bridge bridge;
    return bridge;
}

std::string ResourceFolder() {
    return vexa::os::NativePath(OVFileSystem::GetSystemResourceFolder());
}

// The real path of an existing folder, "" otherwise.
std::string RealFolder(const std::string& path) {
    char real[PATH_MAX];
    struct stat st {};
    if (!::realpath(path.c_str(), real) || ::stat(real, &st) != 0 || !S_ISDIR(st.st_mode))
        return std::string();
    return real;
}

// Puts a folder into sys.path as a str object, at the end or (first) at the front; false when the path
// list or the text is unusable.
bool AddToPath(const std::string& folder, bool first = false) {
    PyObject* path = PySys_GetObject("path"); // borrowed
    PyObject* item = PyUnicode_DecodeUTF8(folder.data(), static_cast<Py_ssize_t>(folder.size()), "strict");
    const bool ok = path && item && PyList_Check(path) &&
                    (first ? PyList_Insert(path, 0, item) : PyList_Append(path, item)) == 0;
    Py_XDECREF(item);
    return ok;
}

// Calls pyinit.<name>(args) when the module and function exist; args is stolen.
void CallPyinit(const char* name, PyObject* args) {
    PyObject* module = PyImport_ImportModule("pyinit");
    PyObject* function = module ? PyObject_GetAttrString(module, name) : nullptr;
    if (module && !function)
        PyErr_Clear();
    if (function && PyCallable_Check(function) && args)
        Py_XDECREF(PyObject_CallObject(function, args));
    Py_XDECREF(function);
    Py_XDECREF(module);
    Py_XDECREF(args);
}

bool StartInterpreter() {
    const std::string resource = ResourceFolder();
    // Texts handed over and file names are UTF-8 whatever the locale; the isolated interpreter would take
    // the locale's encoding (ASCII under the C locale) for file names and the files that scripts open.
    PyPreConfig preconfig;
    PyPreConfig_InitIsolatedConfig(&preconfig);
    preconfig.utf8_mode = 1;
    if (PyStatus_Exception(Py_PreInitialize(&preconfig)))
        return false;
    PyConfig config;
    PyConfig_InitIsolatedConfig(&config);
    const PyStatus status = Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status))
        return false;
    // The installation's Lib folder goes before the standard library; the isolated interpreter reads no
    // environment, so it is put there directly, before any module of ours is imported.
    AddToPath(resource + "Lib", true);
    AddToPath(resource + "python/ovlib");
    AddToPath(resource + "PyLib");
    // Loading the signal module puts the interpreter's own interrupt handler in place of the default one,
    // which would keep Ctrl+C from ending the program; it is loaded here, once, and the program's
    // handling put back.
    struct sigaction interrupt {};
    const bool kept = ::sigaction(SIGINT, nullptr, &interrupt) == 0;
    Py_XDECREF(PyImport_ImportModule("signal"));
    PyErr_Clear();
    if (kept)
        ::sigaction(SIGINT, &interrupt, nullptr);
    TheBridge().mainState = PyEval_SaveThread();
    return true;
}

} // namespace

bool pythonlib_init_ex(const char* logFolder) {
    Bridge& bridge = TheBridge();
    OV_Thread::Guard guard(&bridge.lock);
    if (bridge.started)
        return false;
    if (!StartInterpreter())
        return false;
    bridge.started = true;
    CConf fallback("fix_livesetting.ini");
    CConf primary("livesetting.ini");
    const bool debug = CConf::LoadIntValue(fallback, primary, "discover", "pythondebug", 0) != 0;
    bridge.buffer.assign(1024, '\0');
    const std::string folder = logFolder && *logFolder ? logFolder : OVFileSystem::GetLogFolder();
    PyThreadStateLock holder(0, "pythonlib", __LINE__);
    CallPyinit("pythonlib_init", Py_BuildValue("(si)", folder.c_str(), debug ? 1 : 0));
    return true;
}

bool pythonlib_init() {
    return pythonlib_init_ex(nullptr);
}

bool pythonlib_is_inited() {
    Bridge& bridge = TheBridge();
    OV_Thread::Guard guard(&bridge.lock);
    return bridge.started;
}

void pythonlib_destroy() {
    Bridge& bridge = TheBridge();
    OV_Thread::Guard guard(&bridge.lock);
    if (!bridge.started)
        return;
    {
        PyThreadStateLock holder(0, "pythonlib", __LINE__);
        CallPyinit("pythonlib_clear", PyTuple_New(0));
    }
    // Finalise on the starting thread's own state when this is that thread.
    if (PyGILState_GetThisThreadState() == bridge.mainState)
        PyEval_RestoreThread(bridge.mainState);
    else
        PyGILState_Ensure();
    // Finalising sets the interrupt signal back to the default: the program's handling stays.
    struct sigaction interrupt {};
    const bool kept = ::sigaction(SIGINT, nullptr, &interrupt) == 0;
    Py_FinalizeEx();
    if (kept)
        ::sigaction(SIGINT, &interrupt, nullptr);
    bridge.mainState = nullptr;
    bridge.started = false;
    bridge.folders.clear();
    bridge.buffer.clear();
    bridge.buffer.shrink_to_fit();
}

bool pythonlib_add_directory(const std::string& folder) {
    Bridge& bridge = TheBridge();
    if (!pythonlib_is_inited())
        return false;
    const std::string real = RealFolder(folder);
    std::string root = RealFolder(ResourceFolder());
    if (real.empty() || root.empty())
        return false;
    root += '/';
    if ((real + '/').compare(0, root.size(), root) != 0)
        return false;
    // The checked folder itself goes on the path: a relative or linked form could lead elsewhere later.
    PyThreadStateLock holder(340, "pythonlib", __LINE__);
    if (bridge.folders.count(real))
        return true;
    if (!AddToPath(real))
        return false;
    bridge.folders.insert(real);
    return true;
}

PyThreadStateLock::PyThreadStateLock(int id, const char* file, int line)
    : m_state(static_cast<int>(PyGILState_Ensure())), m_id(id) {
    CLockMgr::Instance()->AddLock(id, file, line);
}

namespace {

// Shows a pending error and clears it. The script's error hook shows it when there is one; the
// interpreter's own printing is not used, as it ends the whole program when the error is an exit request
// or the hook answers with one.
void ShowPendingError() {
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    if (value && traceback)
        PyException_SetTraceback(value, traceback);
    PyObject* shownValue = value ? value : Py_None;
    PyObject* shownTraceback = traceback ? traceback : Py_None;
    bool shown = false;
    if (!PyErr_GivenExceptionMatches(type, PyExc_SystemExit)) {
        PySys_SetObject("last_type", type);
        PySys_SetObject("last_value", shownValue);
        PySys_SetObject("last_traceback", shownTraceback);
        PyObject* hook = PySys_GetObject("excepthook"); // borrowed
        if (hook && hook != Py_None) {
            PyObject* result = PyObject_CallFunctionObjArgs(hook, type, shownValue, shownTraceback, nullptr);
            shown = result != nullptr;
            Py_XDECREF(result);
            if (!shown) {
                PyObject *hookType, *hookValue, *hookTraceback;
                PyErr_Fetch(&hookType, &hookValue, &hookTraceback);
                PyErr_NormalizeException(&hookType, &hookValue, &hookTraceback);
                PySys_WriteStderr("Error in sys.excepthook:\n");
                PyErr_Display(hookType, hookValue, hookTraceback);
                PySys_WriteStderr("\nOriginal exception was:\n");
                Py_XDECREF(hookType);
                Py_XDECREF(hookValue);
                Py_XDECREF(hookTraceback);
            }
        }
    }
    if (!shown)
        PyErr_Display(type, shownValue, shownTraceback);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    PyErr_Clear();
}

} // namespace

PyThreadStateLock::~PyThreadStateLock() {
    if (PyErr_Occurred())
        ShowPendingError();
    CLockMgr::Instance()->DelLock(m_id);
    PyGILState_Release(static_cast<PyGILState_STATE>(m_state));
}

const char* PyObject_AsString(void* object) {
    PyObject* o = static_cast<PyObject*>(object);
    if (o && PyUnicode_Check(o)) {
        Py_ssize_t size = 0;
        const char* utf8 = PyUnicode_AsUTF8AndSize(o, &size);
        if (!utf8)
            return "";
        std::vector<char>& buffer = TheBridge().buffer;
        if (buffer.size() < static_cast<std::size_t>(size) + 1)
            buffer.resize(static_cast<std::size_t>(size) + 1);
        std::copy(utf8, utf8 + size, buffer.begin());
        buffer[static_cast<std::size_t>(size)] = '\0';
        return buffer.data();
    }
    if (o && PyBytes_Check(o))
        return PyBytes_AsString(o);
    return "";
}
