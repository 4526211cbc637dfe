#pragma once

#include "core/base/pathname.h"

#include <string>
#include <vector>

// The companion-folder layout of one map page file: dir + head + "_Folders/" and the folders inside it.
// Folder results end in '/'. With verification on, every getter (except GetVirtualSub_VexaFolder) answers
// empty unless the path names an existing regular file with a map extension (".xmap", ".vexa", ".map",
// ".l2map", compared exactly).
class CVexaFileSystem : public Pathname {
public:
    CVexaFileSystem(std::string mapFile, bool verify);

    std::string GetMapName() const;
    std::string GetL2MapPathName() const;
    std::string GetXMapPathName() const;
    std::string GetL3MapPathName() const;
    std::string GetMapPathName() const;
    std::string GetCurrentMapFolder(bool create = false) const;
    std::string GetCurrentMapFolder2(bool create = false) const;
    std::string GetVirtualSub_VexaFolder() const;

    // Each folder getter: empty when the folder is missing and create is false; with create the
    // missing folders of the chain are made, top down.
    std::string GetMapFolder(bool create) const;
    std::string GetMapFolder_Name(bool create) const;
    std::string GetMapDataFolder(bool create) const;
    std::string GetSubWorkspaceFolder(bool create) const;
    std::string GetSub_ConfigFolder(bool create) const;
    std::string GetSub_DevicePropertyFolder(bool create) const;
    std::string GetSub_InterfacePropertyFolder(bool create) const;
    std::string GetSub_ZoremFolder(bool create) const;
    std::string GetSub_DesignFolter(bool create) const;
    std::string GetSub_DeviceInfoFolder(bool create) const;
    std::string GetSub_SorrelPlusFolder(bool create) const;
    std::string GetSub_VexaFolder(bool create) const;
    std::string GetSub_ExtDocFolder(bool create) const;
    std::string GetSub_DesignFiltersFolder(bool create) const;
    std::string GetSub_NoteFolder(bool create) const;
    std::string GetSub_ShowCmdFolder(bool create) const;
    std::string GetSub_ImageFolder(bool create) const;

    // Appends the map files directly in folder, in name order: kind 1 ".map" and ".vexa", kind 2 ".l2map",
    // any other kind all three (extensions compared without case; ".xmap" never).
    static void GetAllVexaMaps(const char* folder, std::vector<std::string>& out, int kind);
    void GetAllSubMaps(std::vector<std::string>& out, int kind) const;

    // A new, empty, private (0700) folder under the user's temporary folder, named by a fresh braced GUID;
    // no trailing separator. Empty when no such folder can be made: two packages never share a folder.
    static std::string GetTempMapDirectory();

    bool Verify() const { return true; }

private:
    bool IsMapFile() const;
    // parent + name + '/', made when missing and create is set; empty when parent is empty or the
    // folder is missing.
    static std::string SubFolder(const std::string& parent, const char* name, bool create);

    bool m_verify;
};
