#pragma once
// A document node: a description, the full name of its file, an extension, a status and a modified flag.
// Reading and writing go through the serializer the document makes (CreateSerializable); the serializer
// sets the status as it reads. Status values: 0 new, 1 loaded, 4 kept by unloading, 5 head loaded.

#include "platform/docengine/node.h"

#include <memory>
#include <string>

namespace vexa::docengine {

class Serializable;

class Document : public Node {
public:
    enum Status : int {
        kNew = 0,
        kLoaded = 1,
        kKept = 4,
        kHeadLoaded = 5,
    };

    // The flag says whether the document has a file of its own; it is kept for the callers that ask.
    Document(bool ownsFile, int nodeType, std::string name, int64_t guid);
    Document(const Document&) = default;
    // Copies the framework part (name, id, description, file, extension, status, flag).
    Document& operator=(const Document&) = default;
    ~Document() override = default;

    bool OwnsFile() const { return m_ownsFile; }
    const std::string& GetDescription() const { return m_description; }
    void SetDescription(const std::string& text) { m_description = text; }
    const std::string& GetFullName() const { return m_fullName; }
    void SetFullName(const std::string& path);
    const std::string& GetExtension() const { return m_extension; }
    void SetExtension(const std::string& extension) { m_extension = extension; }

    Status GetStatus() const { return m_status; }
    void SetStatus(Status status) { m_status = status; }
    bool IsHeadLoaded() const { return m_status == kHeadLoaded || m_status == kLoaded; }
    bool IsLoaded() const { return m_status == kLoaded; }

    bool IsModified() const { return m_modified; }
    // Stores the flag and tells the document (OnSetModified).
    void SetModified(bool modified);

    // Run the serializer's head read, body read or save; false without a serializer. A save that
    // succeeds is followed by OnAfterSave.
    bool LoadHead();
    bool Load();
    bool Save();
    // Drops the content (OnUnload).
    void Unload() { OnUnload(); }

    virtual std::unique_ptr<Serializable> CreateSerializable() = 0;

protected:
    virtual void OnSetModified(bool) {}
    virtual void OnAfterSave() {}
    virtual void OnUnload() {}

private:
    bool m_ownsFile;
    std::string m_description;
    std::string m_fullName;
    std::string m_extension;
    Status m_status = kNew;
    bool m_modified = false;
};

} // namespace vexa::docengine
