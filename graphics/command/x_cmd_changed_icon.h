#pragma once
// Changes the symbol of a device: done it takes the new symbol and image, undone the old ones. A device is
// refitted to its new image keeping its bottom edge, takes the symbol's type code, and its labels follow;
// a switch is refitted around its new symbol and its ports laid out again (its type code stays).

#include "graphics/command/x_command.h"

#include <cstdint>
#include <string>

class CCompBase;

class CXCmdChangedIcon : public CXCommandMap {
public:
    explicit CXCmdChangedIcon(CNetMap* map) : CXCommandMap(map) {}

    // The component (borrowed) and its symbol id now; the command becomes inited.
    void Init(CCompBase* comp, uint32_t oldSymbolId);
    void SetCurrent(uint32_t symbolId, const std::string& imageName, const std::string& undoImageName);

protected:
    void DoMethod() override;
    void UndoMethod() override;

private:
    void ChangedIcon(uint32_t symbolId, const std::string& imageName);
    void ChangedIconL2Switch(uint32_t symbolId, const std::string& imageName);

    CCompBase* m_comp = nullptr;
    uint32_t m_oldSymbolId = 0;
    uint32_t m_symbolId = 0;
    std::string m_imageName;
    std::string m_undoImageName;
};
