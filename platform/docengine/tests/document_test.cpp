/*
 * Checks the document operations and the factory registry with small fakes. A Trace is shared by a
 * TestDocument and the serializers it makes, so serializer calls and document hooks land in one
 * list and their order can be compared. Setting the trace's answer to false plays a failing
 * serializer. The registry test works on the process-wide instance and empties it at the end.
 */
#include "platform/docengine/document.h"
#include "platform/docengine/document_manager.h"
#include "platform/docengine/node_factory_registry.h"
#include "platform/docengine/serializable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vexa::docengine;

namespace {

struct Trace {
    std::vector<std::string> calls;
    bool answer = true;
};

class TestSerializer : public SerializeFile {
public:
    // SerializeFile stores the null texts as empty strings.
    TestSerializer(Node* node, Trace* trace) : SerializeFile(node, nullptr, nullptr), m_trace(trace) {}
    bool LoadHead() override { return Note("head"); }
    bool Load() override { return Note("load"); }
    bool Save() override { return Note("save"); }
    bool DeleteFile() override { return Note("delete"); }
    std::unique_ptr<Serializable> Clone() const override { return std::make_unique<TestSerializer>(*this); }

private:
    bool Note(const char* what) {
        // Noted before the answer is returned, so a failing call shows up in the trace as well.
        m_trace->calls.push_back(what);
        return m_trace->answer;
    }
    Trace* m_trace;
};

class TestDocument : public Document {
public:
    explicit TestDocument(Trace* trace) : Document(true, 257, "", -1), m_trace(trace) {}
    std::unique_ptr<Serializable> CreateSerializable() override {
        return std::make_unique<TestSerializer>(this, m_trace);
    }

protected:
    void OnSetModified(bool modified) override { m_trace->calls.push_back(modified ? "mod1" : "mod0"); }
    void OnAfterSave() override { m_trace->calls.push_back("after"); }
    void OnUnload() override { m_trace->calls.push_back("unload"); }

private:
    Trace* m_trace;
};

class TestFactory : public NodeFactory {
public:
    explicit TestFactory(int type) : m_type(type) {}
    Node* CreateNode(int type) override {
        // Null for a foreign type is what makes the registry go on to the next factory.
        return type == m_type ? new DocumentManager(type, "made", 7) : nullptr;
    }

private:
    int m_type;
};

} // namespace

TEST(DocEngineDocument, OperationsRunTheSerializerAndCallBack) {
    Trace trace;
    TestDocument doc(&trace);
    EXPECT_EQ(doc.GetStatus(), Document::kNew);
    EXPECT_EQ(doc.GetGuid(), -1);
    EXPECT_TRUE(doc.LoadHead());
    EXPECT_TRUE(doc.Load());
    EXPECT_TRUE(doc.Save());
    doc.SetModified(true);
    doc.Unload();
    // "after" directly follows "save" because Document::Save calls the hook itself, before
    // returning.
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"head", "load", "save", "after", "mod1", "unload"}));
    EXPECT_TRUE(doc.IsModified());

    // A failed save is not followed by the after-save call.
    trace.calls.clear();
    trace.answer = false;
    EXPECT_FALSE(doc.Save());
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"save"}));
}

TEST(DocEngineDocument, StatusAnswersAndFrameworkCopy) {
    Trace trace;
    TestDocument a(&trace), b(&trace);
    a.SetStatus(Document::kHeadLoaded);
    // Head loaded is true for kHeadLoaded and for kLoaded; IsLoaded is true for kLoaded alone.
    EXPECT_TRUE(a.IsHeadLoaded());
    EXPECT_FALSE(a.IsLoaded());
    a.SetStatus(Document::kLoaded);
    EXPECT_TRUE(a.IsLoaded());
    a.SetName("page");
    a.SetGuid(42);
    a.SetDescription("text");
    a.SetFullName("/tmp/x.vexa");
    a.SetExtension(".vexa");
    // TestDocument's implicit assignment copies the Node and Document parts and also the trace
    // pointer, which is the same in both objects.
    b = a;
    EXPECT_EQ(b.GetName(), "page");
    EXPECT_EQ(b.GetGuid(), 42);
    EXPECT_EQ(b.GetDescription(), "text");
    EXPECT_EQ(b.GetFullName(), "/tmp/x.vexa");
    EXPECT_EQ(b.GetExtension(), ".vexa");
    EXPECT_EQ(b.GetStatus(), Document::kLoaded);
}

TEST(DocEngineRegistry, FactoriesAnswerInOrderUntilRemoved) {
    NodeFactoryRegistry* reg = NodeFactoryRegistry::Instance();
    // The registry takes these over on Register, so the test must not delete them.
    auto* first = new TestFactory(900);
    auto* second = new TestFactory(901);
    EXPECT_TRUE(reg->Register(first));
    EXPECT_FALSE(reg->Register(first));
    EXPECT_FALSE(reg->Register(nullptr));
    EXPECT_TRUE(reg->Register(second));
    // The first factory is asked for 901 and returns null, then the second makes the node. The
    // node belongs to the caller, hence the unique_ptr.
    std::unique_ptr<Node> n(reg->CreateNode(901));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->GetNodeType(), 901);
    EXPECT_EQ(n->GetName(), "made");
    EXPECT_EQ(reg->CreateNode(902), nullptr);
    EXPECT_TRUE(reg->Unregister(first));
    // The factory is already deleted here; Unregister only compares addresses and does not look
    // into the object.
    EXPECT_FALSE(reg->Unregister(first));
    EXPECT_EQ(reg->CreateNode(900), nullptr);
    reg->Cleanup();
    EXPECT_EQ(reg->CreateNode(901), nullptr);
}
