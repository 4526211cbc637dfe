#pragma once
// Undoable edits of a map page. A command is new (0), inited (1: Do acts) or executed (2: Undo acts); Do
// and Undo out of turn change nothing. A command bound to a page marks the page modified after Do and puts
// back the page's status, as it was when the command was made, after Undo.

#include "platform/docengine/document.h"

class CNetMap;

class CXCommand {
public:
    enum State : int { kNew = 0, kInited = 1, kExecuted = 2 };

    CXCommand() = default;
    CXCommand(const CXCommand&) = delete;
    CXCommand& operator=(const CXCommand&) = delete;
    virtual ~CXCommand() = default;

    virtual void Do();
    virtual void Undo();
    virtual void SetExecuted() { m_state = kExecuted; }
    virtual void SetInited() { m_state = kInited; }
    int GetState() const { return m_state; }

protected:
    virtual void DoMethod() = 0;
    virtual void UndoMethod() = 0;

private:
    int m_state = kNew;
};

// A command bound to one page (borrowed).
class CXCommandMap : public CXCommand {
public:
    explicit CXCommandMap(CNetMap* map);

    void Do() override;
    void Undo() override;
    CNetMap* GetNetMap() const { return m_map; }

private:
    CNetMap* m_map;
    vexa::docengine::Document::Status m_keptStatus;
};
