#pragma once
// The document of one opened map package (or of a single page opened on its own). It owns no page: it
// turns the chosen file into a working folder and a list of page files, hands the list to the page host
// (INetMapMediator), keeps the package path and the working folder, keeps the title and the recent-file
// list in step with the pages, and removes the working folder it made when it closes.
//
// The framework drops a document whose open failed without closing it, so every failed open removes the
// folder it made before answering. A close removes only that folder: never a folder the document was
// handed, never one outside the temporary root, and links inside it are removed, not followed. The folder
// is claimed for this process (platform/os/owned_paths.h), so a killed process leaves it to the next start.
//
// Saving writes the modified pages into the working folder and packs the folder into the package file
// through a temporary file beside it, renamed into place once complete; a save that fails says so, keeps
// the document modified and leaves the package file as it was. Closing a modified document asks first.

#include "mapwidget/archive/map_path.h"
#include "platform/ui/app/document.h"

#include <string>
#include <vector>

class CNetMap;
class INetMapMediator;

class CTopologyBaseDoc : public vexa::ui::CDocument {
public:
    CTopologyBaseDoc();
    ~CTopologyBaseDoc() override;

    // ---- framework steps
    // Keeps the package path when one is set; the recent-file list follows the host.
    void SetPathName(const std::string& path, bool addToMRU = true) override;
    // Also sets the active page's modified flag.
    void SetModifiedFlag(bool modified = true) override;
    // Fails without a working folder, so an empty map document is never made.
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    // Empties the pages of the views, removes the working folder, then detaches the views.
    void OnCloseDocument() override;
    // Asks to save when the document or one of its pages is modified: Yes saves (Cancel keeps it open,
    // and so does a failed save), No discards.
    bool SaveModified() override;
    // An opened package is written where it came from; anything else asks for a package file first.
    bool OnSaveDocument(const std::string& path) override;

    // A new package around a page the program made; TRUE unless the page is null.
    virtual int InitialCreateMapData(CNetMap* map, std::string name);
    // Unpacks the package (or copies the single page) into a new working folder and lists its page files.
    virtual bool PreOpen(const char* path, std::vector<std::string>& files);
    virtual bool EnablePanZoomBar() { return true; }

    // ---- paths
    std::string GetZipPath() const { return m_mapPath.GetZipPath(); }
    void SetZipPath(const std::string& path) { m_mapPath.SetZipPath(path); }
    std::string GetUnZipPath() const { return m_mapPath.GetUnZipPath(); }
    void SetUnZipPath(const std::string& path) { m_mapPath.SetUnZipPath(path); }
    CMapPath GetMapPath() const { return m_mapPath; }
    // The file name without extension of the document's path, and of the package path.
    std::string GetMapName() const;
    std::string GetDispMapName() const;

    // ---- pages, through the host
    INetMapMediator* GetNetMapMediator() const { return m_pMediator; }
    // The host binds itself before the open or create steps.
    void SetNetMapMediator(INetMapMediator* mediator) { m_pMediator = mediator; }
    void SetNetMap(CNetMap* map) { m_pNetMap = map; }
    // The host's active page (not the page handed to InitialCreateMapData); null without a host.
    CNetMap* GetNetMap() const;
    // Left unchanged without a host.
    void GetAllMaps(std::vector<CNetMap*>& maps) const;

    // The file name without extension, with "*" while a page is modified; empty without a host.
    void SetWndTitle();
    // The open map document of the path (compared ignoring case) in this document's template, or null.
    CTopologyBaseDoc* FindVexaDoc(const char* path) const;

    // ---- saving: each answers true only when the package file was written
    // Asks for the package file, then writes it.
    bool Save();
    // The same, with the active page marked modified first; needs an active page.
    bool SaveAs();
    // Writes the package file at the package path.
    bool SaveAction();

protected:
    // Asks for the target package file; false on cancel or when another document holds it.
    bool SavePre();
    bool SavePost();

    CNetMap* m_pNetMap = nullptr;           // borrowed
    CMapPath m_mapPath;                     // the package and its working folder ("/" at the end)
    INetMapMediator* m_pMediator = nullptr; // borrowed; null after every failed open

private:
    // Fails an open: forgets the host and removes the folder this open made.
    bool FailOpen();
    void RemoveWorkFolder();
    // The document's flag or any page's.
    bool IsAnythingModified() const;
    // Asks for the target, writes the package there; the document keeps its old target when it fails.
    bool SaveToChosenFile();
    // Writes the modified pages, packs the working folder into the package path and clears the modified
    // flags; false, with a message, the flags kept and the package file untouched, when a step fails.
    bool WritePackage();

    std::string m_madeFolder; // the working folder this document made, without trailing separator
    bool m_openedPackage = false; // the package path names the package file this document reads and writes
};
