#pragma once
// A map package with stored device data, written with the project's own writers, opened in the viewer in
// small; and a record of what a device data page shows, for the pane and browser tests.

#include "mapviewer/tests/viewer_test_support.h"

#include <ostream>
#include <string>
#include <vector>

class CDlgMapInnerData;
class CDlgTabMapData;

namespace viewer_test {

// The package:
// - page "Campus" (id 1; devices R0, R1, R2): page configurations of R0 and R2; data folders "f1" and
//   "core:2" (stored encoded) and a stray plain file beside them; in f1 for R0 a configuration, route tables
//   unqualified and "vrf1", an ARP table "vrf1", MAC and CDP tables, two "show version" outputs (2012 and
//   2013) and a "show clock" output; for R1 a route table "vrf1" and a "show version" output of 2014; in
//   "core:2" a configuration of R1. Attached: "README.NET", "notes.txt", "run.sh" (made executable once
//   unpacked), a link "outside.txt" to a file out of the working folder and a sub-folder "inner".
// - page "campus" (id 2; device R0): a page configuration of R0; no data folders.
// - page "Bare" (id 3): no devices.
class MapDataTest : public ViewerTest {
protected:
    void SetUp() override;

    // Writes, packs and opens the package; the page host after the open.
    PageTabHost* OpenPackage();
    // The working-folder file of a page's stored data, by the page's name.
    std::string PageFile(const std::string& pageName) const;

    std::string root; // the folder packed into the package
};

// What a device data page shows.
struct PageShows {
    std::string device;  // the selected row
    std::string item;    // the selected data-tree item
    std::string content; // the content box
    std::string note;    // the note box
    std::string caption; // above the content
    std::string noteCaption;
    bool operator==(const PageShows&) const = default;
};
void PrintTo(const PageShows& s, std::ostream* os);
PageShows Shows(CDlgMapInnerData& page);
// The browser's current tab and what its page shows.
struct BrowserShows {
    std::vector<std::string> tabs;
    int current = -1;
    PageShows page;
};
BrowserShows Shows(CDlgTabMapData& browser);

// The texts stored in the fixture's files.
inline constexpr const char* kRouteVrf1Text = "R0 routes vrf1";
inline constexpr const char* kShowVersion2012 = "R0 version 2012";
inline constexpr const char* kShowVersion2013 = "R0 version 2013";

} // namespace viewer_test
