#pragma once
// The run-time class of a window class: its name, its base's class and a maker using the default
// constructor, so a window can be created by class and asked what it is.

#include <memory>

namespace vexa::ui {

class CWnd;

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    std::unique_ptr<CWnd> (*m_pfnCreateObject)();

    // A new object of the class (not yet a window); null for a class without a maker.
    std::unique_ptr<CWnd> CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    // Whether the class is base or derives from it.
    bool IsDerivedFrom(const CRuntimeClass* base) const {
        for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
            if (c == base)
                return true;
        return false;
    }
};

} // namespace vexa::ui

#define RUNTIME_CLASS(Class) (&Class::class##Class)

// In a class derived from one that has a run-time class: its own, and the override that answers it.
#define DECLARE_DYNCREATE(Class)                                                                             \
public:                                                                                                      \
    static const ::vexa::ui::CRuntimeClass class##Class;                                                     \
    const ::vexa::ui::CRuntimeClass* GetRuntimeClass() const override {                                      \
        return &class##Class;                                                                                \
    }

// The first class of a family that has run-time classes, in the platform layer, which several shared
// libraries link: the record is inline so there is one, and the maker is defined in the class's source with
// IMPLEMENT_DYNCREATE_MAKER.
#define DECLARE_DYNCREATE_BASE(Class)                                                                        \
public:                                                                                                      \
    static std::unique_ptr<::vexa::ui::CWnd> Make##Class();                                                  \
    static inline const ::vexa::ui::CRuntimeClass class##Class = {#Class, nullptr, &Make##Class};            \
    virtual const ::vexa::ui::CRuntimeClass* GetRuntimeClass() const {                                       \
        return &class##Class;                                                                                \
    }                                                                                                        \
    bool IsKindOf(const ::vexa::ui::CRuntimeClass* cls) const {                                              \
        return GetRuntimeClass()->IsDerivedFrom(cls);                                                        \
    }
#define IMPLEMENT_DYNCREATE_MAKER(Class)                                                                     \
    std::unique_ptr<::vexa::ui::CWnd> Class::Make##Class() {                                                 \
        return std::make_unique<Class>();                                                                    \
    }

// In one source file of the class.
#define IMPLEMENT_DYNCREATE(Class, Base)                                                                     \
    const ::vexa::ui::CRuntimeClass Class::class##Class = {                                                  \
        #Class, RUNTIME_CLASS(Base),                                                                         \
        []() -> std::unique_ptr<::vexa::ui::CWnd> { return std::make_unique<Class>(); }};
