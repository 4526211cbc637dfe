#pragma once
// The tag registry: one map from a tagged-object class's tag to the function that makes an empty object of
// it. Tags compare exactly (case counts). A library enters its classes from its init function through
// IOObjAutoRegister objects and removes them again by destroying those objects.

#include <functional>
#include <map>
#include <string>

class IOObj;

class IOObjCreateEntries {
public:
    // Makes a new, default-constructed object that the caller owns.
    using Creator = IOObj* (*)();

    // The one registry of the process, made on first use.
    static IOObjCreateEntries* Instance();

    // Adds the pair; a tag already present keeps its creator. A null tag or creator is ignored.
    void Register(const char* tag, Creator creator);
    // Removes the tag's entry; an absent tag changes nothing.
    void UnRegister(const char* tag);
    // The creator of the tag, null when it is not registered.
    Creator GetEntry(const char* tag) const;

private:
    IOObjCreateEntries() = default;

    std::map<std::string, Creator, std::less<>> m_entries;
};

// Registers a tag with its creator for as long as it lives. Going, it removes the tag only when the entry is
// still its own, so a duplicate registration that was dropped cannot take the first one's entry with it.
class IOObjAutoRegister {
public:
    IOObjAutoRegister(const char* tag, IOObjCreateEntries::Creator creator);
    ~IOObjAutoRegister();
    IOObjAutoRegister(const IOObjAutoRegister&) = delete;
    IOObjAutoRegister& operator=(const IOObjAutoRegister&) = delete;

private:
    std::string m_tag;
    IOObjCreateEntries::Creator m_creator;
};
