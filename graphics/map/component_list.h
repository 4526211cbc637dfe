#pragma once
// A list of component pointers in drawing order, head at the bottom. The list never owns what it holds: the
// page deletes the components of its main list itself. Every change raises the list's version, so an index
// built over the list knows when it is out of date.

#include <cstdint>
#include <list>

class CCompBase;

class CComponentList {
public:
    using const_iterator = std::list<CCompBase*>::const_iterator;

    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    auto rbegin() const { return m_items.rbegin(); }
    auto rend() const { return m_items.rend(); }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    CCompBase* front() const { return m_items.front(); }
    CCompBase* back() const { return m_items.back(); }
    int GetCount() const { return static_cast<int>(m_items.size()); }

    void push_back(CCompBase* c) { Touch(), m_items.push_back(c); }
    void push_front(CCompBase* c) { Touch(), m_items.push_front(c); }
    const_iterator insert(const_iterator before, CCompBase* c) { return Touch(), m_items.insert(before, c); }
    const_iterator erase(const_iterator at) { return Touch(), m_items.erase(at); }
    void pop_front() { Touch(), m_items.pop_front(); }
    void pop_back() { Touch(), m_items.pop_back(); }
    // Removes every entry holding c.
    void remove(CCompBase* c) { Touch(), m_items.remove(c); }
    void clear() { Touch(), m_items.clear(); }

    // Raised by every change.
    uint64_t Version() const { return m_version; }

private:
    void Touch() { ++m_version; }

    std::list<CCompBase*> m_items;
    uint64_t m_version = 0;
};
