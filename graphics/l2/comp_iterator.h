#pragma once
// A forward walk over a collection the caller does not see: First, then Next until IsDone.

template <class Item> class Iterator {
public:
    virtual ~Iterator() = default;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool IsDone() const = 0;
    virtual Item CurrentItem() const = 0;
};
