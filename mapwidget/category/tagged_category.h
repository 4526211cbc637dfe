#pragma once
// What every tagged highlight class of this library shares: the creator the tag registry calls and the tag
// the class writes, both taken from the class's kTag; and the host question that most categories pass on.

#include "graphics/module/graphics_center.h"

#include <new>
#include <utility>

class IOObj;

template <class Derived, class Base> class CTagged : public Base {
public:
    using Base::Base;

    // A new default object as its tagged part (for categories not the object's address); null when memory
    // runs out. The caller owns the object.
    static IOObj* CreateIOObj() { return new (std::nothrow) Derived; }
    const char* ObjectTag() override { return Derived::kTag; }
};

// The installed host's answer to op, or fallback when no host is installed (the case in this system).
template <class R, class... P, class... A>
R AskHighlightHelper(R (IHighlightHelper::*op)(P...), R fallback, A&&... args) {
    IHighlightHelper* helper = GraphicsCenter::Instance().GetHighlightHelper();
    return helper ? (helper->*op)(std::forward<A>(args)...) : fallback;
}

// The same for the operations that answer nothing.
template <class... P, class... A> void TellHighlightHelper(void (IHighlightHelper::*op)(P...), A&&... args) {
    if (IHighlightHelper* helper = GraphicsCenter::Instance().GetHighlightHelper())
        (helper->*op)(std::forward<A>(args)...);
}
