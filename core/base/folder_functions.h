#pragma once

class CCallBackBase;

// Whole-folder operations. None of them follows a link out of the folder it was given: links are
// removed, counted or copied as links themselves.

// Removes the folder and everything below it; failures are passed over and nothing is reported.
void DeleteFolder(const char* path);
// Removes each file directly in the folder; sub-folders and the folder stay.
void DeleteFolderFile(const char* path);
// Copies the entries of source that match pattern (null: all) into target, sub-folders with all
// their contents. failIfExists keeps existing target files. newExt replaces everything from the
// first dot of a copied top-level file's name. Returns 1; check the result on disk when it matters.
int CopyFolder(const char* source, const char* target, const char* pattern, int failIfExists,
               const char* newExt, CCallBackBase* progress);
// 1 when no file lies anywhere below the folder (or it does not exist), 0 otherwise.
int IsFolderEmpty(const char* path);
// The number of files directly in the folder.
int GetFileNumberInFolder(const char* path);
