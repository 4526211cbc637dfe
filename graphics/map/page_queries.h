#pragma once
// The page's workspace comparison results: per device name, the data categories that differ. An installed
// assistant would fill them; the page keeps them until the next full comparison. Private to the page:
// callers go through CNetMap.

#include "graphics/map/page_compare.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class CMapCompFinder;
class CNetMap;

class PageQueries {
public:
    using CompareResult = PageCompareResult;

    // The page is borrowed and outlives the part.
    explicit PageQueries(CNetMap& page);
    ~PageQueries();
    PageQueries(const PageQueries&) = delete;
    PageQueries& operator=(const PageQueries&) = delete;

    // The page's finder of components by name, id and link ends.
    CMapCompFinder* Finder() const { return m_finder.get(); }

    // Forgets every stored result (a full comparison starts).
    void ClearCompareResults() { m_compareResults.clear(); }
    // Adds the categories of result the device's stored result lacks.
    void MergeCompareResult(const std::string& deviceName, const CompareResult& result);
    // The stored result for the device, or an empty one.
    CompareResult GetCompareResult(const std::string& deviceName) const;
    // Replaces the device's result by one holding these categories, each without items.
    void SetCompareCategories(const std::string& deviceName, const std::set<std::string>& categories);
    // 1 when the stored result for the device has a "Device Data" category, else 0.
    int IsDeviceInfoChanged(const std::string& deviceName) const;

private:
    std::unique_ptr<CMapCompFinder> m_finder;
    std::map<std::string, CompareResult> m_compareResults;
};
