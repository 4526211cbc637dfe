#pragma once

#include <set>
#include <string>
#include <vector>

// The contract of a reload module: a library shipped in a package that exports
// GetIVerUpdateLoadObj (no arguments) handing out a new object of this interface.
class IVerUpdateLoadObj {
public:
    virtual ~IVerUpdateLoadObj() = default;
    virtual bool Init(const char* sourceFolder, int current, int target, bool flag) = 0;
    virtual bool TestCanExeAndSet(bool& canExecute) = 0;
    virtual bool ClearCanExe() = 0;
    virtual bool OVExeUpdate() = 0;
    virtual int GetLastErrorCode() = 0;
    virtual std::string GetLastError() = 0;
};

// The reload step of an install: copies the files "Reload.ini" names from reloadfiles into the bin
// folder, loads the modules with dlopen and asks them in turn. Names must be plain file names that
// are not already in the bin folder, since releasing deletes them from there again.
class CReloadUpdate : public IVerUpdateLoadObj {
public:
    explicit CReloadUpdate(std::string binFolder);
    ~CReloadUpdate() override;

    bool Init(const char* sourceFolder, int current, int target, bool flag) override;
    bool TestCanExeAndSet(bool& canExecute) override;
    bool ClearCanExe() override;
    bool OVExeUpdate() override;
    int GetLastErrorCode() override { return m_errorCode; }
    std::string GetLastError() override { return m_error; }

    bool ClearObj();

private:
    bool LoadFile(const std::string& path);
    bool CopyToBin();
    void DeleteFromBin();
    // Deletes the module objects, unloads the modules and removes the copied files.
    void ReleaseModules();
    bool LoadObj();
    bool Fail(int code, std::string text);

    std::string m_binFolder;
    std::vector<std::string> m_modules;
    std::set<std::string> m_files;
    std::string m_sourceFolder;
    int m_current = -1, m_target = -1;
    bool m_flag = false;
    int m_errorCode = -1;
    std::string m_error;
    bool m_loaded = false;
    std::vector<IVerUpdateLoadObj*> m_objects;
    std::vector<void*> m_handles;
    std::vector<std::string> m_copied;
};
