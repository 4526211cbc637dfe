#pragma once
// Components for page tests: the base class's record under every row of the factory, carrying the code and
// base type of that row, with one extra field so a round trip shows that a class's own block comes back.

#include "graphics/comp/comp_base.h"
#include "graphics/comp/component_factory.h"
#include "graphics/module/graphics_module.h"
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"

#include <string>

namespace maptest {

class CTestComp : public CCompBase {
public:
    explicit CTestComp(int16_t code) : CCompBase(code) {
        if (const ComponentFactoryRow* row = FindComponentFactoryRow(code)) {
            SetBaseType(row->baseType);
            if (row->carriedCode)
                SetType(row->carriedCode);
        }
    }
    std::string name;
    int loadFinished = 0;

    bool Load(CRWFileEx& file) override {
        if (!CCompBase::Load(file))
            return false;
        std::istringstream line;
        bool end = false;
        if (!ReadLine(file, line, end))
            return end;
        name = line.str();
        ConvertString(name, true);
        while (ReadLine(file, line, end)) {
        }
        return end;
    }
    bool LoadXml(CMarkup& xml) override {
        if (!CCompBase::LoadXml(xml))
            return false;
        xml.GetData("TestName", name);
        return true;
    }
    void OnMapLoadFinished(CNetMap*) override { ++loadFinished; }

protected:
    void DoSaveXml(CMarkup& xml) override {
        CCompBase::DoSaveXml(xml);
        xml.AddElem("TestName", name);
    }
};

inline CCompBase* CreateTestComp(int16_t code) {
    return new CTestComp(code);
}

// Fills every row of the factory with the test component.
inline void RegisterTestComponents() {
    for (const ComponentFactoryRow& row : ComponentFactoryRows())
        RegisterComponentCreator(row.className, &CreateTestComp);
}

// Empties every row and marks the library as not started, so the next InitGraphics fills the rows again.
inline void ClearTestComponents() {
    ExitGraphics();
}

} // namespace maptest
