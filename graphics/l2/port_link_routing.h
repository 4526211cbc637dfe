#pragma once
// Routes of link lines that end on switch ports: a link leaves a port perpendicular to the edge it sits on,
// bends at an offset that the current strategy chooses, and reaches the other end. The strategies are
// chosen for a scope by the selector objects; with none chosen, the random strategy routes.
//
// The current strategy and the increasing strategy's table are process-wide and unguarded: links are
// routed one at a time.

#include <map>
#include <string>
#include <utility>

class CCompBase;
class CCompSwitch;
class CCompSwitchPort;
class CLinkLine;

class PortLinkLayoutStrategy {
public:
    virtual ~PortLinkLayoutStrategy() = default;
    virtual void Reset() = 0;
    // How far from the port centre the first bend lies for a port on an edge.
    virtual int GetOffset(CCompSwitchPort* port, int edge) = 0;

    static PortLinkLayoutStrategy* GetCurrent();
    static void SetCurrent(PortLinkLayoutStrategy* strategy);
};

// 50 ... 149, drawn from a generator of its own seeded once.
class PortLinkRandomLayoutStrategy : public PortLinkLayoutStrategy {
public:
    void Reset() override {}
    int GetOffset(CCompSwitchPort* port, int edge) override;
    static PortLinkRandomLayoutStrategy& Instance();
};

// Always 50.
class PortLinkFixoffsetLayoutStrategy : public PortLinkLayoutStrategy {
public:
    void Reset() override {}
    int GetOffset(CCompSwitchPort*, int) override { return 50; }
    static PortLinkFixoffsetLayoutStrategy& Instance();
};

// Per switch edge, the first link gets the edge's counter (which then grows by 7 at the top and right, by 4
// at the bottom and left) and each further link at the same switch edge 10 more than the one before.
class PortLinkIncreasingLayoutStrategy : public PortLinkLayoutStrategy {
public:
    void Reset() override;
    int GetOffset(CCompSwitchPort* port, int edge) override;
    static PortLinkIncreasingLayoutStrategy& Instance();

private:
    std::map<std::pair<std::string, int>, int> m_offsets;
    int m_top = 0, m_bottom = 0, m_right = 0, m_left = 0;
};

// Selectors: each makes its strategy current (resetting it) for its lifetime and puts the previous one
// back when it ends.
class _UseRandomPLLStrategy {
public:
    _UseRandomPLLStrategy();
    ~_UseRandomPLLStrategy();
    _UseRandomPLLStrategy(const _UseRandomPLLStrategy&) = default;
    _UseRandomPLLStrategy& operator=(const _UseRandomPLLStrategy&) = default;

private:
    PortLinkLayoutStrategy* m_saved;
};

class _UseIncreasingPLLStrategy {
public:
    _UseIncreasingPLLStrategy();
    ~_UseIncreasingPLLStrategy();
    _UseIncreasingPLLStrategy(const _UseIncreasingPLLStrategy&) = default;
    _UseIncreasingPLLStrategy& operator=(const _UseIncreasingPLLStrategy&) = default;

private:
    PortLinkLayoutStrategy* m_saved;
};

class _UseFixOffsetPLLStrategy {
public:
    _UseFixOffsetPLLStrategy();
    ~_UseFixOffsetPLLStrategy();
    _UseFixOffsetPLLStrategy(const _UseFixOffsetPLLStrategy&) = default;
    _UseFixOffsetPLLStrategy& operator=(const _UseFixOffsetPLLStrategy&) = default;

private:
    PortLinkLayoutStrategy* m_saved;
};

// Gives link the route between the centres of comp1 and comp2 (2, 4, 5 or 6 vertices) and answers the
// vertex count; without a port at either end the route is straight.
int SetPortLinkPoints(CCompBase* comp1, CCompBase* comp2, CLinkLine* link);
// The route between two ports of one switch: straight across opposite edges, one bend for perpendicular
// edges, a U below the edge for ports on the same edge. Answers the vertex count.
int SetSameSwitchPortLinkPoints(CCompSwitch* sw, CCompSwitchPort* port1, CCompSwitchPort* port2,
                                CLinkLine* link);
