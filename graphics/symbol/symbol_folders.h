#pragma once
// File helpers of the symbol folder maintenance (CSymbolManager::Refresh and ChangedTypeName).

#include <map>
#include <string>
#include <vector>

// Appends folder + name of every sub-folder (sorted), with '/' separators. Returns out's size.
int ListSubFolders(std::vector<std::string>& out, const std::string& folder);
// Renames a file or folder; a failure is logged to "ChangeIcon" and answers false.
bool RenamePathByShell(const std::string& from, const std::string& to);
// Copies each sub-folder of source into target under its own name, or, byId, under the type name of the
// catalogue symbol whose id the sub-folder's name holds. Nothing when source equals target.
void CopySymbolFolders(const std::string& source, const std::string& target, bool byId);
// In a shared online workspace: base image name -> state flag -> file of folder's images; else nothing.
int CollectImageFiles(const std::string& folder, std::map<std::string, std::map<int, std::string>>& out);
