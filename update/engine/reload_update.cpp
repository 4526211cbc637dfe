/*
 * Loads the modules of a staged reload package into the running process and drives them as one.
 * Init reads the ini file, copies the named files into the bin folder and loads each library;
 * TestCanExeAndSet then asks the modules in list order, OVExeUpdate runs them, and ClearObj or the
 * destructor takes them down. The lists filled by LoadFile steer copying and loading, while
 * m_copied records what must be deleted again.
 */
#include "update/engine/reload_update.h"

#include "update/apply/update_apply.h"

#include <cstdio>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

bool PlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

bool FileExists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a dangling link also counts as an existing file.
    return ::lstat(path.c_str(), &st) == 0;
}

using CreateFn = IVerUpdateLoadObj* (*)();

} // namespace

CReloadUpdate::CReloadUpdate(std::string binFolder) : m_binFolder(vexa::update::WithSlash(std::move(binFolder))) {}

CReloadUpdate::~CReloadUpdate() {
    // Must come before ClearObj, which deletes the objects this call reaches.
    ClearCanExe();
    ClearObj();
}

bool CReloadUpdate::Fail(int code, std::string text) {
    m_errorCode = code;
    m_error = std::move(text);
    return false;
}

bool CReloadUpdate::Init(const char* sourceFolder, int current, int target, bool flag) {
    m_errorCode = -1;
    if (!sourceFolder)
        return Fail(-1, "The parameter(pSrcDir) is null");
    m_sourceFolder = vexa::update::WithSlash(sourceFolder);
    m_modules.clear();
    m_files.clear();
    if (!LoadFile(vexa::update::FindNoCase(m_sourceFolder, "Reload.ini")))
        return false;
    if (m_modules.empty())
        return Fail(1, "None Dll for load date is valid.");
    // The modules' Init gets the numbers, so they are kept before loading.
    m_current = current;
    m_target = target;
    m_flag = flag;
    return LoadObj();
}

bool CReloadUpdate::LoadFile(const std::string& path) {
    if (!FileExists(path))
        return Fail(1, "Failed to open the file " + path);
    for (const auto& [key, value] : vexa::update::ini::SectionLines(path, "reload_dll")) {
        if (!value.empty()) {
            m_modules.push_back(value);
            // A module is also a file to copy. The set keeps a name listed in both sections
            // single; a second copy would find the first in the bin folder and be refused.
            m_files.insert(value);
        }
    }
    for (const auto& [key, value] : vexa::update::ini::SectionLines(path, "bin_files"))
        if (!value.empty())
            m_files.insert(value);
    return true;
}

bool CReloadUpdate::CopyToBin() {
    for (const std::string& name : m_files) {
        // A name reaching elsewhere, or one that would overwrite (and later delete) a file of the
        // installation, is refused.
        bool refused = !PlainName(name) || FileExists(m_binFolder + name);
        if (refused || !vexa::update::CopyFile(m_sourceFolder + name, m_binFolder + name)) {
            // A refused name may belong to the installation and must stay. Only a failed copy can
            // leave a partial file here, and it is not yet in m_copied, so DeleteFromBin would
            // miss it.
            if (!refused)
                std::remove((m_binFolder + name).c_str());
            DeleteFromBin();
            return Fail(-1, "Failed to copy files to bin directory");
        }
        m_copied.push_back(name);
    }
    return true;
}

void CReloadUpdate::DeleteFromBin() {
    for (const std::string& name : m_copied)
        std::remove((m_binFolder + name).c_str());
    m_copied.clear();
}

bool CReloadUpdate::LoadObj() {
    if (m_loaded)
        return true;
    if (!CopyToBin())
        return false;
    auto failAll = [this](std::string text) {
        ReleaseModules();
        return Fail(-1, std::move(text));
    };
    for (const std::string& name : m_modules) {
        // RTLD_NOW resolves undefined functions here, so a missing one fails the load instead of a
        // later call.
        void* handle = ::dlopen((m_binFolder + name).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return failAll("Failed to load dll " + name);
        auto create = reinterpret_cast<CreateFn>(::dlsym(handle, "GetIVerUpdateLoadObj"));
        if (!create) {
            ::dlclose(handle);
            return failAll("Failed to get interface address from " + name);
        }
        IVerUpdateLoadObj* object = create();
        if (!object) {
            ::dlclose(handle);
            return failAll("Failed to create instance from" + name);
        }
        if (!object->Init(m_sourceFolder.c_str(), m_current, m_target, m_flag)) {
            // The object's destructor is code inside the library, so the object goes before the
            // handle is closed.
            delete object;
            ::dlclose(handle);
            return failAll("Failed to init parameters for " + name);
        }
        m_objects.push_back(object);
        m_handles.push_back(handle);
    }
    m_loaded = true;
    return true;
}

// The answer is in canExecute; the return value is always true. If the third module (i = 2)
// declines, modules 0 and 1, which had agreed, get ClearCanExe and later ones are not asked.
bool CReloadUpdate::TestCanExeAndSet(bool& canExecute) {
    canExecute = true;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        bool agreed = false;
        if (!m_objects[i]->TestCanExeAndSet(agreed)) {
            canExecute = false;
            m_errorCode = m_objects[i]->GetLastErrorCode();
            m_error = m_objects[i]->GetLastError();
        } else if (!agreed) {
            canExecute = false;
            m_error = "A module can not allow load date.";
        }
        if (!canExecute) {
            for (size_t j = 0; j < i; ++j)
                m_objects[j]->ClearCanExe();
            break;
        }
    }
    return true;
}

bool CReloadUpdate::ClearCanExe() {
    for (IVerUpdateLoadObj* object : m_objects)
        object->ClearCanExe();
    return true;
}

bool CReloadUpdate::OVExeUpdate() {
    // Stops at the first failure; modules that already ran are not undone.
    for (IVerUpdateLoadObj* object : m_objects) {
        if (!object->OVExeUpdate()) {
            m_errorCode = object->GetLastErrorCode();
            m_error = object->GetLastError();
            return false;
        }
    }
    return true;
}

void CReloadUpdate::ReleaseModules() {
    for (IVerUpdateLoadObj* object : m_objects)
        delete object;
    m_objects.clear();
    for (void* handle : m_handles)
        ::dlclose(handle);
    m_handles.clear();
    DeleteFromBin();
}

bool CReloadUpdate::ClearObj() {
    // A failed LoadObj has already released its modules and copies, so nothing is left to do then.
    if (!m_loaded)
        return true;
    ReleaseModules();
    m_modules.clear();
    m_files.clear();
    m_loaded = false;
    return true;
}
