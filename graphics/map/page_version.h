#pragma once
// The format version a new page takes. The library's start-up sets it for the run model (14 unless the run
// model says otherwise); each page takes it when it is made. CNetMap::MAP_VERSION_CURRENT names the same
// variable, for callers that hold a page anyway.

extern int gNewPageMapVersion;
