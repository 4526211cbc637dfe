#pragma once
// The tip-of-the-day topics: for each topic the page elements a click on which sends a command to the main
// window, and whether the topic's tip is due now. A host registers one helper with CGlobalTipConfig and
// keeps it alive while it is registered.

#include "core/settings/global_tip_config.h"

#include <boost/any.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One clickable element of a topic's page and the command its click sends.
struct TipElemItem {
    const char* elementId = nullptr; // a shared constant
    int32_t commandId = 0;
};

// The tip context of one topic, as GetTipContext hands it out in a boost::any.
struct TipElem {
    std::vector<TipElemItem> items;
};

class TipViewHelper : public ITipViewHelper {
public:
    // Fills the fixed topic table.
    TipViewHelper();
    TipViewHelper(const TipViewHelper&) = default;
    TipViewHelper& operator=(const TipViewHelper&) = default;
    ~TipViewHelper() = default;

    // Whether the topic's tip is to be shown now; a granted tip counts down the topic's "Times" in the
    // user's "graphics.ini".
    bool IsTipShow(const char* topic) override;
    // A copy of the topic's TipElem; false (context untouched) for a topic not in the table.
    bool GetTipContext(const char* topic, boost::any& context) override;

private:
    // False for a null topic or one already present.
    bool AddTipConfig(const char* topic, TipElem elem);

    std::map<std::string, TipElem> m_tips;
};

// The user's tip settings file: the current user's folder + "graphics.ini".
std::string TipSettingsFile();
