/*
 * Wraps calls from C++ into named script functions and turns their answers back into C++ values.
 * Each wrapper creates a ScriptCall, which takes the interpreter lock, finds the function, builds
 * the argument tuple through the Arg overloads and keeps the result until it goes out of scope.
 * The wrapper then checks the result's type and copies it out, as texts pass through a shared
 * buffer. Script failures don't reach the caller as errors: the wrapper falls back to a default or
 * leaves the output alone. The interpreter must be running before a ScriptCall is made.
 */
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "networkmodel/script/python_util.h"

#include "networkmodel/script/python_lib.h"

#include <array>
#include <climits>

namespace {

// A Python object made by the caller, handed to the call (which takes it over).
struct Owned {
    // Selects the Arg overload that passes the object on without a new reference; its single
    // reference then moves into the argument tuple.
    PyObject* object;
};

// New references; null when the value cannot be made (a text that is not UTF-8).
PyObject* Arg(const std::string& text) {
    PyObject* o = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "strict");
    // Without this the decoding error would stay pending during later interpreter calls and be
    // shown as a script error when the lock is released.
    if (!o)
        PyErr_Clear();
    return o;
}
PyObject* Arg(const char* text) {
    return Arg(std::string(text ? text : ""));
}
PyObject* Arg(int value) {
    return PyLong_FromLong(value);
}
PyObject* Arg(const Sorrel_SnmpRoInfo& record) {
    // The script gets the record's address as an int. It is valid only while the caller's record
    // lives, so a script must not keep it beyond the call.
    return PyLong_FromVoidPtr(const_cast<Sorrel_SnmpRoInfo*>(&record));
}
PyObject* Arg(Owned owned) {
    return owned.object;
}

// Copies at once out of the buffer that the next conversion overwrites. Null and objects that are
// neither str nor bytes give "".
std::string Text(PyObject* o) {
    return PyObject_AsString(o);
}

bool IsStr(PyObject* o) {
    return o && PyUnicode_Check(o);
}

// Also true for a script's True and False, as bool is a subclass of int; they read as 1 and 0.
bool IsInt(PyObject* o) {
    return o && PyLong_Check(o);
}

// A value beyond the int range reads as -1, as the conversion's overflow answer, never as its low bits.
int IntOf(PyObject* o) {
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(o, &overflow);
    // -1 is both a valid value and the error answer, so the pending error tells them apart.
    if (v == -1 && PyErr_Occurred())
        PyErr_Clear();
    // 4294967297 fits a long long but not an int; a plain cast would typically give 1, here it is
    // -1.
    if (overflow != 0 || v < INT_MIN || v > INT_MAX)
        return -1;
    return static_cast<int>(v);
}

// Every pair of a dict, as text; with strOnly pairs whose key or value is no str are skipped.
void DictToMap(PyObject* dict, ScriptMap& out, bool strOnly) {
    Py_ssize_t pos = 0;
    PyObject *key, *value;
    while (PyDict_Next(dict, &pos, &key, &value)) {
        if (strOnly && (!IsStr(key) || !IsStr(value)))
            continue;
        const std::string k = Text(key); // copied before the value reuses the shared buffer
        // Without strOnly, keys that are no text all read as "" and share one entry: {1: "a", 2:
        // "b"} ends as "" with "b".
        out[k] = Text(value);
    }
}

// Returns a new reference, meant to be wrapped in Owned. A pair whose key or value is not valid
// UTF-8 is left out.
PyObject* MapToDict(const ScriptMap& values) {
    PyObject* dict = PyDict_New();
    for (const auto& [key, value] : values) {
        PyObject* k = Arg(key);
        PyObject* v = Arg(value);
        if (k && v)
            PyDict_SetItem(dict, k, v);
        // PyDict_SetItem takes references of its own, so ours are dropped whether or not the pair
        // went in.
        Py_XDECREF(k);
        Py_XDECREF(v);
    }
    return dict;
}

// One call of a module function under the interpreter lock; the result lives as long as the call.
class ScriptCall {
public:
    ScriptCall(int id, int line) : m_lock(id, "pythonutil", line) {}
    // The body runs before m_lock is destroyed, so these references are still released under the
    // interpreter lock.
    ~ScriptCall() {
        Py_XDECREF(m_result);
        Py_XDECREF(m_module);
    }
    ScriptCall(const ScriptCall&) = delete;
    ScriptCall& operator=(const ScriptCall&) = delete;

    // Whether the function exists; it is kept for Run.
    bool Find(const char* module, const char* function) {
        // Once imported, the module stays for the life of the object, and a later Find under
        // another module name would still search the first. Use one ScriptCall per module.
        if (!m_module)
            m_module = PyImport_ImportModule(module);
        // An import may hand back another object that the module put in its place: no module
        // dictionary, so no function.
        if (!m_module || !PyModule_Check(m_module))
            return false;
        // A missing name gives null without an error, so an absent function is silent. A failed
        // import does leave its error pending, and it is shown when the lock is released. The
        // borrowed function relies on m_module being held.
        m_function = PyDict_GetItemString(PyModule_GetDict(m_module), function); // borrowed
        return m_function != nullptr;
    }

    // Calls the function with the arguments; false when it is missing, an argument cannot be made or
    // the call raised.
    // Owned arguments go through Find and RunFound, so they are made only for a call that happens.
    template <class... A> bool Run(const char* module, const char* function, const A&... args) {
        // Find comes first, so no argument is converted when there is nothing to call.
        return Find(module, function) && RunFound(args...);
    }

    // Needs a successful Find before it and may run once per object: a second result would replace
    // the first without releasing it.
    template <class... A> bool RunFound(const A&... args) {
        std::array<PyObject*, sizeof...(A)> items = {Arg(args)...};
        PyObject* tuple = PyTuple_New(static_cast<Py_ssize_t>(items.size()));
        bool ok = tuple != nullptr;
        // The loop runs to the end even after a failed argument, because every object made must
        // reach an owner. PyTuple_SET_ITEM takes over the reference, so releasing the tuple
        // releases its items, and an empty slot is harmless there. Without a tuple the items are
        // dropped one by one.
        for (std::size_t i = 0; i < items.size(); ++i) {
            ok = ok && items[i];
            if (tuple)
                PyTuple_SET_ITEM(tuple, static_cast<Py_ssize_t>(i), items[i]);
            else
                Py_XDECREF(items[i]);
        }
        if (ok)
            m_result = PyObject_CallObject(m_function, tuple);
        Py_XDECREF(tuple);
        return m_result != nullptr;
    }

    // Borrowed, and null after a failed call; use it only while the ScriptCall is in scope.
    PyObject* Result() const { return m_result; }

private:
    PyThreadStateLock m_lock;
    PyObject* m_module = nullptr;
    PyObject* m_function = nullptr;
    PyObject* m_result = nullptr;
};

// A list's item, borrowed; null outside the list.
PyObject* Item(PyObject* list, Py_ssize_t i) {
    // The checks come first because PyList_Size on another type and PyList_GetItem past the end
    // would each leave an error pending. The list itself must not be null.
    return PyList_Check(list) && i < PyList_Size(list) ? PyList_GetItem(list, i) : nullptr;
}

} // namespace

// ---- module and function given by the caller ----

void call_python_func_rt(const char* module, const char* function, const std::string& a, const std::string& b,
                         ScriptMap& out) {
    ScriptCall call(10, __LINE__);
    // Pairs are added to what out already holds; it is not cleared.
    if (call.Run(module, function, a, b) && PyDict_Check(call.Result()))
        DictToMap(call.Result(), out, true);
}

void call_python_func_parseconfig(const char* module, const char* function, const std::string& a,
                                  std::string& out) {
    ScriptCall call(30, __LINE__);
    if (call.Run(module, function, a) && IsStr(call.Result()))
        out = Text(call.Result());
}

// The type of the result selects the output: a str goes to second, the first item of a list goes
// to first if it is a str, and any other type puts "script error" into second. When the call
// itself fails, both stay as they were.
void call_python_snmp_getconfig(const char* module, const char* function, const std::string& a, int b,
                                const std::string& c, const Sorrel_SnmpRoInfo& info, int d,
                                std::string& first, std::string& second) {
    ScriptCall call(40, __LINE__);
    if (!call.Run(module, function, a, b, c, info, d))
        return;
    PyObject* r = call.Result();
    if (IsStr(r))
        second = Text(r);
    else if (PyList_Check(r)) {
        if (PyObject* head = Item(r, 0); IsStr(head))
            first = Text(head);
    } else
        second = "script error";
}

// A dict fills out, a str becomes message and any other type is reported as "script error". A call
// that raised changes neither, so an unchanged message does not prove success.
void call_python_snmp_getcdptable(const char* module, const char* function, const std::string& a, int b,
                                  const Sorrel_SnmpRoInfo& info, int d, ScriptMap& out,
                                  std::string& message) {
    ScriptCall call(60, __LINE__);
    if (!call.Run(module, function, a, b, info, d))
        return;
    PyObject* r = call.Result();
    if (PyDict_Check(r))
        DictToMap(r, out, false);
    else if (IsStr(r))
        message = Text(r);
    else
        message = "script error";
}

void call_python_telnet_getproperty(const char* module, const char* function, const std::string& a,
                                    ScriptMap& properties) {
    if (properties.empty())
        return;
    ScriptCall call(80, __LINE__);
    // The dict is made only after Find succeeded, since RunFound is what takes it over. Changes
    // that the script makes to it are not copied back into properties.
    if (call.Find(module, function))
        call.RunFound(a, Owned{MapToDict(properties)});
}

// ---- fixed modules ----

int call_python_onlyusesnmp(int a, const std::string& b, const std::string& c) {
    // 0 stands both for the script's own 0 and for a missing function, an error or a result that
    // is no int.
    ScriptCall call(40, __LINE__);
    return call.Run("pythonconfig", "OnlyUseSnmp", a, b, c) && IsInt(call.Result()) ? IntOf(call.Result())
                                                                                    : 0;
}

int call_python_notparse(int a) {
    ScriptCall call(50, __LINE__);
    return call.Run("pythonconfig", "CanNotBackEndParse", a) && IsInt(call.Result()) ? IntOf(call.Result())
                                                                                     : 0;
}

bool call_python_property_isusesnmp(const std::string& a) {
    ScriptCall call(90, __LINE__);
    // Defaults to true: only a clear int 0 says no, while a missing function, an error or None
    // counts as yes.
    return !(call.Run("pythonconfig", "ispropertyusesnmp", a) && IsInt(call.Result()) &&
             IntOf(call.Result()) == 0);
}

bool call_python_isusecdp(int a, const std::string& b) {
    ScriptCall call(100, __LINE__);
    // Defaults to false, and any int other than 1 is also a no.
    return call.Run("pythonconfig", "isusecdp", a, b) && IsInt(call.Result()) && IntOf(call.Result()) == 1;
}

bool call_python_is_msfc(int a, const std::string& b, const std::string& c, const std::string& d) {
    ScriptCall call(170, __LINE__);
    // Any positive int is a yes. One beyond the int range reads as -1 and is therefore a no.
    return call.Run("pythonconfig", "ismsfc", a, b, c, d) && IsInt(call.Result()) && IntOf(call.Result()) > 0;
}

void call_python_get_showcmd(int a, const std::string& b, const std::string& c, int d, std::string& out) {
    ScriptCall call(175, __LINE__);
    // The type is not checked here: a result that is no text empties out, while a failed call
    // leaves it as it was.
    if (call.Run("pythonconfig", "getshowcmd", a, b, c, d))
        out = Text(call.Result());
}

void call_python_get_showversioncmd(int a, const std::string& b, const std::string& c, std::string& out) {
    {
        ScriptCall call(180, __LINE__);
        if (call.Run("pythonconfig", "getshowversion", a, b, c) && IsStr(call.Result()))
            out = Text(call.Result());
    }
    // Covers a missing function, an error, a result that is no str and an empty answer. out is not
    // cleared on entry, so text passed in survives a failed call and keeps the default away.
    if (out.empty())
        out = "show version";
}

bool call_python_have_more(const std::string& a) {
    ScriptCall call(190, __LINE__);
    return call.Run("pythonconfig", "havemore", a) && IsInt(call.Result()) && IntOf(call.Result()) == 1;
}

bool call_python_process_more(const std::string& a, std::string& out) {
    ScriptCall call(191, __LINE__);
    // out changes only when the function returns true.
    if (!call.Run("pythonconfig", "processmore", a) || !IsStr(call.Result()))
        return false;
    out = Text(call.Result());
    return true;
}

bool call_python_is_liveaccess(int a, const std::string& b, const std::string& c) {
    ScriptCall call(210, __LINE__);
    // As in call_python_property_isusesnmp, only an int 0 gives false; without a usable answer the
    // result is true.
    return !(call.Run("pythonconfig", "isliveaccess", a, b, c) && IsInt(call.Result()) &&
             IntOf(call.Result()) == 0);
}

bool call_python_is_l2device(int a) {
    ScriptCall call(220, __LINE__);
    return !(call.Run("pythonconfig", "isl2device", a) && IsInt(call.Result()) && IntOf(call.Result()) == 0);
}

bool call_python_isusefix(int a) {
    // Has to come before the ScriptCall, whose constructor takes the interpreter lock, and that
    // needs a running interpreter.
    if (!pythonlib_is_inited())
        return false;
    ScriptCall call(250, __LINE__);
    return call.Run("pythonconfig", "isusefix", a) && IsInt(call.Result()) && IntOf(call.Result()) > 0;
}

void call_python_fix(std::string& line) {
    if (!pythonlib_is_inited())
        return;
    ScriptCall call(260, __LINE__);
    // The line is replaced only by a str; on any failure the caller keeps its original text.
    if (call.Run("pythonconfig", "fixline", line) && IsStr(call.Result()))
        line = Text(call.Result());
}

// Builds a list of row lists, each exactly columns long. With columns = 3, {"a", "b"} becomes
// ["a", "b", ""], and a row of four cells loses its last.
void call_python_export_excel(const std::vector<std::vector<std::string>>& rows, int columns,
                              const char* path) {
    if (!pythonlib_is_inited() || columns <= 0 || !path)
        return;
    ScriptCall call(221, __LINE__);
    // Checked before the list is built, because only RunFound releases it.
    if (!call.Find("pygeneral", "exportexcel"))
        return;
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        PyObject* row = PyList_New(columns);
        for (int c = 0; c < columns; ++c) {
            PyObject* cell = Arg(c < static_cast<int>(rows[r].size()) ? rows[r][c] : std::string());
            // The row takes over one reference per cell, so None needs a new one. It stands in for
            // a cell that is not valid UTF-8.
            PyList_SET_ITEM(row, c, cell ? cell : Py_NewRef(Py_None));
        }
        PyList_SET_ITEM(list, static_cast<Py_ssize_t>(r), row);
    }
    call.RunFound(Owned{list}, path);
}

void call_python_func(int a) {
    if (!pythonlib_is_inited())
        return;
    ScriptCall call(260, __LINE__);
    call.Run("pygeneral", "pythonfunc", a);
}

bool call_python_custom_report(const std::string& a, int b) {
    // The start must precede the ScriptCall, which needs a running interpreter for its lock.
    pythonlib_init();
    ScriptCall call(310, __LINE__);
    if (!call.Find("pygeneral", "customreport"))
        return false;
    // A text that cannot be made a str means no call: no report was made.
    PyObject* text = Arg(a);
    if (!text)
        return false;
    Py_DECREF(text);
    // The result is ignored: true means that the script was called, even if it raised. That is why
    // the text was tried beforehand, as RunFound's false would not tell the two cases apart.
    call.RunFound(a, b);
    return true;
}

bool call_python_get_value(int a, std::string& out) {
    pythonlib_init();
    ScriptCall call(310, __LINE__);
    if (!call.Run("pygeneral", "orvant_getvalue", a))
        return false;
    // Any result counts as success; one that is neither str nor bytes gives an empty out together
    // with true.
    out = Text(call.Result());
    return true;
}

// Asks first whether the device is to be expanded, and only an int 0 stops it; a failed question
// goes on to the second call. True says that the expansion was tried, not that it worked.
bool call_python_get_subdevice(const std::string& a, const std::string& b, int c,
                               const Sorrel_SnmpRoInfo& info, int e) {
    {
        // The inner scope ends the first call, and with it the lock entry under id 130, before the
        // second registers under the same id.
        ScriptCall ask(130, __LINE__);
        if (ask.Run("pygeneral", "isexpanddevice", c) && IsInt(ask.Result()) && IntOf(ask.Result()) == 0)
            return false;
    }
    ScriptCall call(130, __LINE__);
    call.Run("pygeneral", "expanddevice", a, b, c, info, e);
    return true;
}

bool call_python_get_subdevice_forui(const std::string& a, int b, const Sorrel_SnmpRoInfo& info, int d,
                                     SnmpMgrDeviceInfo& out) {
    {
        ScriptCall ask(131, __LINE__);
        // Stricter than call_python_get_subdevice: an answer that is no int, such as None, also
        // stops here. A question that could not be asked still goes on.
        if (ask.Run("pygeneral", "isexpanddevice", b) && (!IsInt(ask.Result()) || IntOf(ask.Result()) == 0))
            return false;
    }
    ScriptCall call(131, __LINE__);
    if (!call.Run("pygeneral", "expanddeviceforui", a, b, info, d))
        return false;
    PyObject* r = call.Result();
    // The expected result is a list of two: a list of four texts and a dict whose values are lists
    // of twelve.
    if (!PyList_Check(r) || PyList_Size(r) != 2)
        return false;
    PyObject* head = PyList_GetItem(r, 0);
    // A head of another shape leaves the four texts as they were, and the devices are still read.
    if (PyList_Check(head) && PyList_Size(head) == 4) {
        std::string* texts[] = {&out.first, &out.second, &out.third, &out.fourth};
        for (Py_ssize_t i = 0; i < 4; ++i)
            *texts[i] = Text(PyList_GetItem(head, i));
    }
    PyObject* devices = PyList_GetItem(r, 1);
    if (PyDict_Check(devices)) {
        out.entries.reserve(out.entries.size() + static_cast<std::size_t>(PyDict_Size(devices)));
        Py_ssize_t pos = 0;
        PyObject *key, *value;
        while (PyDict_Next(devices, &pos, &key, &value)) {
            // A device whose list has another length is left out while the rest are kept. The
            // dict's keys are not used.
            if (!PyList_Check(value) || PyList_Size(value) != 12)
                continue;
            // Counts from 1, so item(6) reads index 5. The fields below don't follow the script's
            // order: fourth takes item 6 and fifth takes item 4.
            auto item = [value](int n) { return Text(PyList_GetItem(value, n - 1)); };
            SnmpMgrDeviceInfo::Entry e;
            e.first = item(1);
            e.second = item(2);
            e.third = "Cisco";
            e.fourth = item(6);
            e.fifth = item(4);
            e.sixth = item(12);
            e.seventh = item(5);
            e.eighth = item(8);
            e.ninth = item(11);
            // Entries are appended; those already in out remain.
            out.entries.push_back(std::move(e));
        }
    }
    return true;
}

bool call_python_get_interfaces(const std::string& a, const Sorrel_SnmpRoInfo& info, int c, ScriptMap& m1,
                                ScriptMap& m2, ScriptMap& m3, ScriptMap& m4, ScriptMap& m5) {
    ScriptCall call(320, __LINE__);
    if (!call.Run("pygeneral", "getinterfaces", a, info, c) || !PyList_Check(call.Result()))
        return false;
    ScriptMap* maps[] = {&m1, &m2, &m3, &m4, &m5};
    const Py_ssize_t n = PyList_Size(call.Result());
    // Position decides the map: item 0 goes to m1, item 4 to m5. A list of six fills none of them,
    // yet the function returns true. An item that is no dict leaves its map unchanged.
    for (Py_ssize_t i = 0; n <= 5 && i < n; ++i)
        if (PyObject* item = PyList_GetItem(call.Result(), i); PyDict_Check(item))
            DictToMap(item, *maps[i], false);
    return true;
}

void call_python_hsrp_device(const std::string& a, std::string& out) {
    ScriptCall call(150, __LINE__);
    if (call.Run("retrieve", "snmpgethsrpactive", a) && IsStr(call.Result()))
        out = Text(call.Result());
}

// A str goes to first and the head of a list to second, the other way round from
// call_python_snmp_getconfig, so don't swap the two when copying code.
void call_python_get_interfaceinfo(const std::string& a, int b, const std::string& c,
                                   const Sorrel_SnmpRoInfo& info, int e, std::string& first,
                                   std::string& second) {
    ScriptCall call(160, __LINE__);
    if (!call.Run("retrieve", "RetrieveInterfaceInfo", a, b, c, info, e))
        return;
    if (IsStr(call.Result()))
        first = Text(call.Result());
    else if (PyObject* head = Item(call.Result(), 0); IsStr(head))
        second = Text(head);
}

void call_python_retrieve_data_via_snmp(const std::string& a, int b, const std::string& c,
                                        const std::string& d, const std::string& e,
                                        const Sorrel_SnmpRoInfo& info, int g, int h, int i) {
    ScriptCall call(270, __LINE__);
    // The result is dropped; an error raised by the script is shown and cleared when the
    // ScriptCall releases the lock.
    call.Run("retrieve", "retrieve_data_via_snmp", a, b, c, d, e, info, g, h, i);
}

// d is the table kind, 1 to 5 when called through ParseKind. A result that is no text empties out,
// which ParseKind then reports as failure.
void call_python_parse_data(const std::string& a, const std::string& b, int c, int d, std::string& out) {
    ScriptCall call(140, __LINE__);
    if (call.Run("dataparser", "parsedata", a, b, c, d, 0))
        out = Text(call.Result());
}

void call_python_parse_data_ex(const std::string& a, const std::string& b, const std::string& c, int d, int e,
                               std::string& out) {
    ScriptCall call(140, __LINE__);
    if (call.Run("dataparser", "parsedataex", a, b, c, d, e))
        out = Text(call.Result());
}

void call_python_func_cdp(const std::string& a, const std::string& b, int c, int d, ScriptMap& out) {
    ScriptCall call(20, __LINE__);
    if (call.Run("cdptable", "GetCDPTable", a, b, c, d) && PyDict_Check(call.Result()))
        DictToMap(call.Result(), out, true);
}

void call_python_snmp_getcdptablefull(const std::string& a, const std::string& b,
                                      const Sorrel_SnmpRoInfo& info, int d, int e, std::string& first,
                                      std::string& second) {
    ScriptCall call(70, __LINE__);
    if (!call.Run("cdptable", "GetCdpTableViaSnmpFull", a, b, info, d, e))
        return;
    // A str lands in second and a list's first str in first; any other result leaves both
    // unchanged.
    if (IsStr(call.Result()))
        second = Text(call.Result());
    else if (PyObject* head = Item(call.Result(), 0); IsStr(head))
        first = Text(head);
}

// False means only that a or b is not valid UTF-8. A missing function or a script that raised
// returns true with out untouched, so callers must look at out.
bool call_python_parse_cdp(const std::string& a, const std::string& b, int c, int d, int e,
                           std::string& out) {
    ScriptCall call(140, __LINE__);
    if (!call.Find("cdptablecli", "parsecdptable")) {
        return true;
    }
    // Made only to test the texts and released at once; RunFound converts them again for the call.
    PyObject* sa = Arg(a);
    PyObject* sb = Arg(b);
    const bool texts = sa && sb;
    Py_XDECREF(sa);
    Py_XDECREF(sb);
    if (!texts)
        return false;
    if (call.RunFound(a, b, c, d, e))
        out = Text(call.Result());
    return true;
}

// The answer is either a number, returned directly, or a str, placed in out with 0 returned. 0 is
// also the answer on failure, so clear out beforehand to tell the cases apart.
int call_python_guess(const std::string& a, int b, int c, std::string& out) {
    if (!pythonlib_is_inited())
        return 0;
    ScriptCall call(240, __LINE__);
    if (!call.Run("livecli", "guess", a, b, c))
        return 0;
    if (IsStr(call.Result())) {
        out = Text(call.Result());
        return 0;
    }
    return IsInt(call.Result()) ? IntOf(call.Result()) : 0;
}

bool call_python_process_cli_data(std::string& text, bool flag) {
    ScriptCall call(290, __LINE__);
    // The flag is passed as 1 or 0. text is both input and output and changes only when the
    // function returns true.
    if (!call.Run("livecli", "processclidata", text, flag ? 1 : 0) || !IsStr(call.Result()))
        return false;
    text = Text(call.Result());
    return true;
}

void call_python_getpropertycmd(const std::string& a, int b, const std::string& c, const std::string& d,
                                int e, std::set<std::string>& out) {
    ScriptCall call(24, __LINE__);
    if (!call.Run("property", "getparsecmd", a, b, c, d, e) || !PyList_Check(call.Result()))
        return;
    for (Py_ssize_t i = 0; i < PyList_Size(call.Result()); ++i)
        if (PyObject* item = PyList_GetItem(call.Result(), i); IsStr(item))
            out.insert(Text(item));
}

bool call_python_parseproperty(const std::string& a, const std::string& b, int c, const std::string& d,
                               const std::string& e, const Sorrel_SnmpRoInfo& info, int g, int h,
                               const std::set<std::string>& keys, const ScriptMap& values) {
    ScriptCall call(25, __LINE__);
    if (!call.Find("property", "parseproperty"))
        return false;
    // Holds only the asked keys that have a value; a key missing from values is left out instead
    // of being sent empty.
    ScriptMap chosen;
    for (const std::string& key : keys)
        if (const auto it = values.find(key); it != values.end())
            chosen.insert(*it);
    // Only a non-zero int is a yes. One beyond the int range reads as -1 and so counts as true.
    return call.RunFound(a, b, c, d, e, info, g, h, Owned{MapToDict(chosen)}) && IsInt(call.Result()) &&
           IntOf(call.Result()) != 0;
}

void call_python_func_rtneighbor(const std::string& a, const Sorrel_SnmpRoInfo& info, int c, int d,
                                 const std::string& e, const std::string& f, ScriptMap& out) {
    ScriptCall call(110, __LINE__);
    if (!call.Run("routingprotocol", "GetProtocolNeighbor", a, info, c, d, e, f))
        return;
    PyObject* r = call.Result();
    // A list gives only names, stored as keys with empty values; a dict gives full pairs. Either
    // way the pairs are merged into out.
    if (PyList_Check(r)) {
        for (Py_ssize_t i = 0; i < PyList_Size(r); ++i)
            out[Text(PyList_GetItem(r, i))] = std::string();
    } else if (PyDict_Check(r)) {
        DictToMap(r, out, false);
    }
}

void call_python_getsnmpfuncname(int a, const std::string& b, const std::string& c, std::string& out) {
    ScriptCall call(120, __LINE__);
    if (call.Run("snmpgetconfig", "SnmpGetFuncname", a, b, c) && IsStr(call.Result()))
        out = Text(call.Result());
}

void call_python_get_ipphone(const std::string& a, const std::string& b, const Sorrel_SnmpRoInfo& info,
                             int d) {
    ScriptCall call(130, __LINE__);
    call.Run("ipphone", "SnmpGetIpPhoneFromIP", a, b, info, d);
}

int call_python_get_route_count(int a, const std::string& b) {
    // 0 may be a real count or the lack of a usable answer; the two can't be told apart here.
    ScriptCall call(200, __LINE__);
    return call.Run("routingtablecountcli", "getroutecount", a, b) && IsInt(call.Result())
               ? IntOf(call.Result())
               : 0;
}

// False means just one thing: the script answered with an empty str. A failed call or a result
// that is no str returns true and leaves out alone.
bool call_python_parsedotfile(const std::string& a, std::string& out) {
    ScriptCall call(280, __LINE__);
    if (!call.Run("parsedotnet", "parse", a) || !IsStr(call.Result()))
        return true;
    out = Text(call.Result());
    return !out.empty();
}

void call_python_get_splitecommand(int a, std::vector<std::pair<std::string, int>>& out) {
    ScriptCall call(300, __LINE__);
    if (!call.Run("splitecommand", "getcommand", a) || !PyList_Check(call.Result()))
        return;
    for (Py_ssize_t i = 0; i < PyList_Size(call.Result()); ++i) {
        PyObject* item = PyList_GetItem(call.Result(), i);
        if (!PyList_Check(item) || PyList_Size(item) != 2)
            continue;
        const std::string text = Text(PyList_GetItem(item, 0));
        PyObject* number = PyList_GetItem(item, 1);
        // -1 marks an unusable number, including one too large for an int, and the test below
        // drops it. ["show run", 0] is kept, while ["", 3] and ["show run", -5] are not.
        const int n = IsInt(number) ? IntOf(number) : -1;
        if (n >= 0 && !text.empty())
            out.emplace_back(text, n);
    }
}

bool call_python_get_match_rte(const std::string& a, int b, const std::string& c,
                               const Sorrel_SnmpRoInfo& info, int e, std::map<int, std::string>& out) {
    ScriptCall call(330, __LINE__);
    if (!call.Run("routingentrysnmp", "get_matched_rte", a, b, c, info, e) || !PyDict_Check(call.Result()))
        return false;
    Py_ssize_t pos = 0;
    PyObject *key, *value;
    // Keys that are no int are skipped. Keys beyond the int range all read as -1 and share one
    // entry.
    while (PyDict_Next(call.Result(), &pos, &key, &value))
        if (IsInt(key))
            out[IntOf(key)] = Text(value);
    return true;
}

void python_test() {
    if (!pythonlib_is_inited())
        return;
    ScriptCall call(261, __LINE__);
    // With no arguments RunFound builds an empty tuple, so the function is called without
    // parameters.
    call.Run("mypytest", "testfunc");
}
