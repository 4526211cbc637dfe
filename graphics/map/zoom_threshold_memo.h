#pragma once
// Zoom thresholds of label kinds, read from a page's label settings once per kind while a memo for that
// page lives on this thread. A paint or hit test asks for every label of the page but never changes the
// settings, and each read of the settings takes their lock.

class CNetMap;

class ZoomThresholdMemo {
public:
    explicit ZoomThresholdMemo(CNetMap& map);
    ~ZoomThresholdMemo();
    ZoomThresholdMemo(const ZoomThresholdMemo&) = delete;
    ZoomThresholdMemo& operator=(const ZoomThresholdMemo&) = delete;

    // The kind's threshold on the page: from the innermost live memo of that page, else from its settings.
    static int Threshold(CNetMap& map, unsigned kind);

private:
    static constexpr unsigned kKinds = 64;
    CNetMap& m_map;
    ZoomThresholdMemo* m_outer;
    bool m_known[kKinds] = {};
    int m_values[kKinds] = {};
};
