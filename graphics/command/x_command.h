#pragma once
// Undoable edits of a map page. A command is new (0), inited (1: Do acts) or executed (2: Undo acts); Do
// and Undo out of turn change nothing. A command bound to a page marks the page modified after Do and puts
// back the page's status, as it was when the command was made, after Undo.

#include "platform/docengine/document.h"

#include <vector>

class CCompBase;
class CNetMap;
class CXCommandMap;

// The label walk of one run of several commands. Commands that change where things stand invalidate the
// placements of their page's labels (CNetMap::InvalidPlacedLabelRect), a walk over the labels that may hold
// one, the deleted and hidden ones among them, which keep theirs. Within one run, the first command to
// reach its walk on a page walks it; a later one only invalidates the labels that commands of the run
// brought back from deletion since, which is all a second walk would add: nothing else in a command turns
// a label on or off. A run of k commands thus walks once, not k times.
class CLabelWalkShare {
public:
    // At a command's walk on its page.
    void Walk(CNetMap* map);
    // After a command ran (borrowed until the next Forget or the end of the run).
    void Ran(const CXCommandMap& command);
    // After a command that may turn labels on or off in other ways: the next walk is a whole one.
    void Forget() { m_pages.clear(); }

private:
    struct Page {
        CNetMap* map;
        std::vector<const CXCommandMap*> ranSince; // commands run since the page's walk
    };
    std::vector<Page> m_pages; // the pages walked in this run
};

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

    // Runs with the label walk of the share (borrowed), or, null, with a walk of their own.
    void SetLabelWalkShare(CLabelWalkShare* share) { m_labelWalkShare = share; }
    // Invalidates the placements of the labels the last run brought back from deletion, as the page's
    // label walk would now.
    virtual void InvalidateRestoredLabels() const {}

protected:
    // The page's label walk (CNetMap::InvalidPlacedLabelRect), or its share.
    void InvalidLabels();
    CLabelWalkShare* GetLabelWalkShare() const { return m_labelWalkShare; }
    // The label walk's test and invalidation for one component.
    static void InvalidateLabelIfWalkWould(CCompBase* comp);

private:
    CNetMap* m_map;
    vexa::docengine::Document::Status m_keptStatus;
    CLabelWalkShare* m_labelWalkShare = nullptr;
};
