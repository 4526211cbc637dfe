#pragma once
// A list of component pointers in drawing order, head at the bottom. The list never owns what it holds: the
// page deletes the components of its main list itself. A list may have an observer (the page's store),
// told of every entry inserted and of every entry before it is erased.

#include <iterator>
#include <list>

class CCompBase;

class CComponentList {
public:
    using const_iterator = std::list<CCompBase*>::const_iterator;

    class Observer {
    public:
        virtual void OnInserted(const_iterator at) = 0;
        virtual void OnErasing(const_iterator at) = 0;
        virtual void OnCleared() = 0;

    protected:
        ~Observer() = default;
    };

    CComponentList() = default;
    explicit CComponentList(Observer* observer) : m_observer(observer) {}
    // A copy holds the same entries, without the observer.
    CComponentList(const CComponentList& other) : m_items(other.m_items) {}
    CComponentList& operator=(const CComponentList& other) {
        if (this != &other) {
            clear();
            for (CCompBase* c : other)
                push_back(c);
        }
        return *this;
    }

    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    auto rbegin() const { return m_items.rbegin(); }
    auto rend() const { return m_items.rend(); }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    CCompBase* front() const { return m_items.front(); }
    CCompBase* back() const { return m_items.back(); }
    int GetCount() const { return static_cast<int>(m_items.size()); }

    void push_back(CCompBase* c) { insert(end(), c); }
    void push_front(CCompBase* c) { insert(begin(), c); }
    const_iterator insert(const_iterator before, CCompBase* c) {
        const const_iterator at = m_items.insert(before, c);
        if (m_observer)
            m_observer->OnInserted(at);
        return at;
    }
    const_iterator erase(const_iterator at) {
        if (m_observer)
            m_observer->OnErasing(at);
        return m_items.erase(at);
    }
    void pop_front() { erase(begin()); }
    void pop_back() { erase(std::prev(end())); }
    // Removes every entry holding c.
    void remove(CCompBase* c) {
        for (const_iterator it = begin(); it != end();)
            it = *it == c ? erase(it) : std::next(it);
    }
    void clear() {
        if (m_observer)
            m_observer->OnCleared();
        m_items.clear();
    }

private:
    std::list<CCompBase*> m_items;
    Observer* m_observer = nullptr;
};
