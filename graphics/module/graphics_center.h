#pragma once
// The graphics library's service object: the program initialises it once at start-up, which loads the
// symbol and hyperlink icon catalogues and fixes the map format version new pages take. It also carries
// three host hooks that no module of this program installs; every user tests for null.

#include "graphics/highlight/highlight_helper.h"

#include <string>

// Answers device vendor module keys for the host.
class GraphicsModuleMediator {
public:
    virtual ~GraphicsModuleMediator() = default;
    virtual std::string GetDeviceVendorModuleKey(const std::string& a, const std::string& b) = 0;
    virtual std::string GetDeviceVendorModuleKey(const std::string& a) = 0;
};


// Host operations the map page calls.
class NetMapAssistantBase {
public:
    virtual ~NetMapAssistantBase() = default;
};

class GraphicsCenter {
public:
    static GraphicsCenter& Instance();

    // Loads the symbol catalogue and the icon catalogue, then sets the map format version by run model
    // (0, 1, 4, 5, 6: 21, or 20 with the flag; 2: 20; 3: 19; 7 and above, or negative: 14). False, with
    // the versions untouched, when the icon profile cannot be loaded. The folder is not used.
    bool Init(const char* resourceFolder, bool olderFormat);

    void SetGraphicsModuleMediator(GraphicsModuleMediator* mediator) { m_mediator = mediator; } // borrowed
    GraphicsModuleMediator* GetGraphicsModuleMediator() const { return m_mediator; }
    // Owned: installing another (or null) deletes the one installed.
    void SetHighlightHelper(IHighlightHelper* helper);
    IHighlightHelper* GetHighlightHelper() const { return GetInstalledHighlightHelper(); }
    void SetNetMapAssistant(NetMapAssistantBase* assistant);
    NetMapAssistantBase* GetNetMapAssistant() const { return m_assistant; }
    // Empty without a mediator.
    std::string GetDeviceVendorModuleKey(const std::string& a) const;
    std::string GetDeviceVendorModuleKey(const std::string& a, const std::string& b) const;

    // The format version Init sets for a run model.
    static int MapVersionForRunModel(int runModel, bool olderFormat);

private:
    GraphicsCenter() = default;
    ~GraphicsCenter();
    GraphicsCenter(const GraphicsCenter&) = delete;
    GraphicsCenter& operator=(const GraphicsCenter&) = delete;

    GraphicsModuleMediator* m_mediator = nullptr;
    NetMapAssistantBase* m_assistant = nullptr;
};

// Kind 1 blinks in the first colour, any other kind in the second. Until called, blinking draws black.
void UseBlinkColor(short kind);
