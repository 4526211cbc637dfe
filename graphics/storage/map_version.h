#pragma once
// The format version of the page being read, for the whole process: component readers ask it for the fields
// that depend on the version. The page sets it when it reads and defines these.

int GetCurrentMapVersion();
void SetCurrentMapVersion(int version);
