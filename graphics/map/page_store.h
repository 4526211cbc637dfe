#pragma once
// The store of a page's components, for the page's parts that read its components and nothing else of the
// page. The page defines it (net_map.cpp).

class CNetMap;
class ComponentStore;

ComponentStore& StoreOf(CNetMap& page);
