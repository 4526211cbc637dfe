#pragma once
// The viewer's map package document: binds its page-tab view as the page host before the package opens,
// and adds a page view when the program makes a package around a new page.

#include "mapviewer/doc/topology_base_doc.h"

#include <string>
#include <vector>

class CTopologyDoc : public CTopologyBaseDoc {
public:
    bool OnOpenDocument(const std::string& path) override;
    int InitialCreateMapData(CNetMap* map, std::string name) override;

    // The pages through the page host; nothing without one.
    virtual void GetAllMapsOfHost(std::vector<CNetMap*>& maps);
    virtual void RemoveFromRecentFileList(const std::string& path);

private:
    // The first view, which is the page-tab view the template made.
    void BindPageHost();
};
