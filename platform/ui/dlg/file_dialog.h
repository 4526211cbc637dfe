#pragma once
// Open and save file dialogs. Callers give the filter in the classic form ("Log Files (*.zip)|*.zip||")
// unchanged; the dialog itself is a replaceable service so tests answer it with scripted paths.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vexa::ui {

class CWnd;

constexpr uint32_t OFN_READONLY = 0x00000001;
constexpr uint32_t OFN_OVERWRITEPROMPT = 0x00000002;
constexpr uint32_t OFN_HIDEREADONLY = 0x00000004;
constexpr uint32_t OFN_ALLOWMULTISELECT = 0x00000200;
constexpr uint32_t OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr uint32_t OFN_PATHMUSTEXIST = 0x00000800;
constexpr uint32_t OFN_FILEMUSTEXIST = 0x00001000;

// One entry of a classic filter string: its description and its patterns ("*.vexa;*.l2map").
struct FileFilter {
    std::string description;
    std::string patterns;
    bool operator==(const FileFilter&) const = default;
};
// Splits "desc|pat|desc|pat||"; a trailing description without patterns is dropped.
std::vector<FileFilter> ParseFileFilter(const std::string& filter);
// The name filters of a Qt file dialog for the same entries ("desc (pat1 pat2)").
std::vector<std::string> ToQtNameFilters(const std::vector<FileFilter>& filters);

// The dialog window as its opening hook sees it: the caption it opens with.
struct FileDialogOpening {
    std::string caption;
    void SetWindowText(const std::string& text) { caption = text; }
    const std::string& GetWindowText() const { return caption; }
};

struct FileDialogRequest {
    bool open = true;
    std::string defaultExt; // without the dot as callers pass it (".zip" is accepted too)
    std::string fileName;   // initial name or path
    uint32_t flags = 0;
    std::string filter; // classic filter string, unchanged
    std::string initialDir;
    std::string title;
    CWnd* parent = nullptr;
    // Folder mode: the user picks a folder (initialDir preselects it); the path comes back in paths.
    bool folder = false;
    // Runs as the dialog opens, before the user sees it; the caption it leaves becomes the title.
    std::function<void(FileDialogOpening&)> onOpen;
};

struct FileDialogResult {
    int code = 2; // IDOK or IDCANCEL
    std::vector<std::string> paths;
};

// Runs the request through the installed service, its opening hook first.
FileDialogResult RunFileDialog(FileDialogRequest request);

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual FileDialogResult Run(const FileDialogRequest& request) = 0;
};

class CFileDialog {
public:
    CFileDialog(bool open, const std::string& defaultExt = {}, const std::string& fileName = {},
                uint32_t flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const std::string& filter = {},
                CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK or IDCANCEL. On IDOK a save path without extension gets the default extension.
    virtual int DoModal();

    std::string GetPathName() const;
    // The name with extension, the extension without the dot, the name without extension.
    std::string GetFileName() const;
    std::string GetFileExt() const;
    std::string GetFileTitle() const;
    std::string GetFolderPath() const;

    // Iteration over a multiple selection: position 0 is the end.
    intptr_t GetStartPosition() const { return m_paths.empty() ? 0 : 1; }
    std::string GetNextPathName(intptr_t& pos) const;

    FileDialogRequest& Request() { return m_request; }
    void SetInitialDir(const std::string& dir) { m_request.initialDir = dir; }
    void SetTitle(const std::string& title) { m_request.title = title; }

private:
    FileDialogRequest m_request;
    std::vector<std::string> m_paths;
};

} // namespace vexa::ui
