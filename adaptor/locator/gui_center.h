#pragma once
// The main client's centre. Nothing in this program provides it and its key is empty, so it always
// answers with its defaults: the plain default of each result, except where an operation says otherwise.

#include "adaptor/locator/ov_adaptor_base.h"
#include "core/base/ov_guid2.h"

#include <cstdint>
#include <string>

namespace vexa::ui {
class CWnd;
}

// The message-parameter record of a property-bar update: zeroed, the value in its second field.
struct GuiMsgParam {
    int32_t message = 0;
    int32_t value = 0;
};

class GuiCenter : public COVAdaptorBase {
public:
    // The implementation once registered, else the default object; never null. Ask at every use.
    static GuiCenter* Instance();
    // The implementation's OnDestroy once one was found, else false; frees nothing.
    static bool Destroy();

    virtual bool Cleanup() { return true; }

    // Whether the user holds the given administration right; false by default, so uploads are given up.
    virtual bool VerifyAdmin(int right);

    // The identifier of the active map: -1 by default, no map.
    virtual OVGuid2 GetActiveMapId();
    // The view showing that map and page: null by default, with matched false.
    virtual vexa::ui::CWnd* GetMatchedTopologyView(const std::string& map, const std::string& page,
                                                   bool& matched);
    // True by default: highlighting may go on.
    virtual bool ProbeHighlight();
    // True at once unless name is the property bar's device; otherwise the answer of the record form,
    // given a zeroed record holding value.
    virtual bool UpdatePropertyBar(const std::string& name, int value);
    // False by default.
    virtual bool UpdatePropertyBar(GuiMsgParam& param);

protected:
    GuiCenter() = default;
    ~GuiCenter() override = default;
    // No key: no library name would ever provide it.
    std::string GetDllKey() const override { return {}; }

private:
    static bool m_sbInstImplClass;
};
