#pragma once
// The table of named hints with a per-process show limit, and the two optional hooks that may veto a hint
// or answer for the tip-of-the-day topics.

#include <boost/any.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

// The tip-of-the-day helper a host registers. The host keeps it alive while it is registered; the
// configuration never deletes it.
class ITipViewHelper {
public:
    virtual bool IsTipShow(const char* topic) = 0;
    // Fills context with the topic's elements; false for an unknown topic.
    virtual bool GetTipContext(const char* topic, boost::any& context) = 0;

protected:
    ~ITipViewHelper() = default;
};

// A sink that may veto named tips.
class IGlobalTipConfigEvent {
public:
    virtual ~IGlobalTipConfigEvent() = default;
    // Asked when the configuration ends: true hands the sink over to be deleted.
    virtual bool IsAutoDelete() = 0;
    virtual bool IsTipEnabled(const char* key) = 0;
};

class CGlobalTipConfig {
public:
    // Built on first use (safe against racing threads), destroyed at process exit.
    static CGlobalTipConfig* Instance();

    CGlobalTipConfig(const CGlobalTipConfig&) = delete;
    CGlobalTipConfig& operator=(const CGlobalTipConfig&) = delete;

    // Whether the named tip may be shown now; on true text gets its words. Every call for a known key counts
    // (unless the sink or the help-tip setting refuses first), so a tip is granted at most its limit of
    // times per process.
    bool IsTipShow(const char* key, std::string& text);
    // The tip view's answers; false while none is registered (the context then stays as it was).
    bool IsTipShowEx(const char* topic);
    bool GetTipContext(const char* topic, boost::any& context);

    void SetTipEvent(IGlobalTipConfigEvent* sink);
    // Not owned; null unregisters.
    void SetTipViewHelper(ITipViewHelper* helper);

private:
    struct TipEntry {
        uint32_t limit = 0;
        int32_t count = 0;
        std::string text;
    };

    CGlobalTipConfig();
    ~CGlobalTipConfig();
    // False for a null key or one already present (which keeps its values).
    bool AddTipConfig(const char* key, uint32_t limit, const char* text);

    std::mutex m_lock; // the counts and the hooks
    std::map<std::string, TipEntry> m_tips;
    IGlobalTipConfigEvent* m_event = nullptr;
    ITipViewHelper* m_tipView = nullptr;
};
