/*
 * Stores comparison results by device name and creates the page's component finder. The writing
 * methods create a device's entry on first use, while the reading ones use find and so never add
 * an empty one.
 */
#include "graphics/map/page_queries.h"

#include "graphics/map/map_comp_finder.h"

PageQueries::PageQueries(CNetMap& page) : m_finder(std::make_unique<CMapCompFinder>(&page)) {}

PageQueries::~PageQueries() = default;

void PageQueries::MergeCompareResult(const std::string& deviceName, const CompareResult& result) {
    CompareResult& into = m_compareResults[deviceName];
    // A category already stored keeps its items, as emplace does not overwrite.
    for (const auto& [category, items] : result)
        into.emplace(category, items);
}

PageQueries::CompareResult PageQueries::GetCompareResult(const std::string& deviceName) const {
    const auto found = m_compareResults.find(deviceName);
    return found == m_compareResults.end() ? CompareResult() : found->second;
}

void PageQueries::SetCompareCategories(const std::string& deviceName,
                                       const std::set<std::string>& categories) {
    CompareResult& result = m_compareResults[deviceName];
    result.clear();
    for (const std::string& category : categories)
        result[category];
}

int PageQueries::IsDeviceInfoChanged(const std::string& deviceName) const {
    const auto found = m_compareResults.find(deviceName);
    // Presence alone counts: a category without items also gives 1.
    return found != m_compareResults.end() && found->second.count("Device Data") ? 1 : 0;
}
