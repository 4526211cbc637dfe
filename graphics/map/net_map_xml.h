#pragma once
// The XML form of a map page: Root holding Head (settings and notes) and Body (layers, components, tagged
// objects). Readers search forward by element name, so the writer's order binds; optional elements may be
// missing and unknown ones are passed over.

class CMarkup;
class CNetMap;

class NetMapXml {
public:
    // The head into the page; false at a missing required element, keeping what was read. Notes come back
    // sorted by title; the status becomes head loaded.
    static bool ReadHead(CNetMap& map, CMarkup& xml);
    // The head when it is not read yet, then layers, components and tagged objects; the status becomes
    // loaded. Each component's element is removed from xml once it is read.
    static bool ReadBody(CNetMap& map, CMarkup& xml);
    // The whole page, deleted components left out.
    static void Write(CNetMap& map, CMarkup& xml);
};
