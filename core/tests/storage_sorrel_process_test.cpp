/*
 * Checks the events published around a Sorrel process and the copying of files that failed to
 * parse. In the first test free functions publish through the EventDispatcher singleton, and a
 * listener on the stack collects what arrives for comparison afterwards. The second test uses real
 * files and removes its copies from the failed-file folder, which lies outside the input folder.
 */
#include "core/runtime/event_dispatcher.h"
#include "core/runtime/event_subscriber.h"
#include "core/storage/ov_file_system.h"
#include "core/storage/sorrel_process_error.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

using vexa::test::Exists;
using vexa::test::ReadFile;
using vexa::test::TempPath;
using vexa::test::WriteFile;

namespace {

// Hears both publisher types and copies the error record while the call runs.
class SorrelListener : public EventSubscriber {
public:
    // The context is kept to compare addresses and is not followed. The error stays empty when an
    // event brings no data.
    struct Heard {
        int publisher;
        int event;
        void* context;
        std::optional<_SORRELPROCESSERROR> error;
    };

    SorrelListener() {
        EventDispatcher::Instance()->Register(kSorrelContextPublisher, this);
        EventDispatcher::Instance()->Register(kSorrelPlainPublisher, this);
    }
    // The dispatcher outlives the listener and would otherwise keep a pointer to a dead stack
    // object.
    ~SorrelListener() override { EventDispatcher::Instance()->UnRegister(this); }

    void OnBefore(PublishData) override {}
    void OnAfter(PublishData data) override {
        Heard heard{data.nPublisherType, data.nEventType, data.pSender, std::nullopt};
        if (data.pData)
            heard.error = *static_cast<const _SORRELPROCESSERROR*>(data.pData);
        heard_.push_back(heard);
    }

    std::vector<Heard> heard_;
};

TEST(StorageSorrelProcess, EventsReachSubscribers) {
    SorrelListener listener;
    int context = 0;
    _SORRELPROCESSERROR error;
    error.strText1 = "dev";
    error.nValue = 12;

    BeginSorrelProcess(nullptr);
    BeginSorrelProcess(&context);
    AddSorrelProcessError(error, &context);
    AddHardCodeError("first", "second", "third", "message");
    AddHardCodeError("a", "b", "c", nullptr);
    EndSorrelProcess(&context);

    const auto& heard = listener.heard_;
    // A wrong count has to stop the test, since the fixed indexes below would run past the end.
    ASSERT_EQ(heard.size(), 6u);
    // A call with a context arrives as 265 and one without as 295; 224 is a begin, 225 an error
    // and 226 an end. AddHardCodeError takes no context, so both of its calls arrive as 295.
    const std::vector<std::pair<int, int>> numbers = {{295, 224}, {265, 224}, {265, 225},
                                                      {295, 225}, {295, 225}, {265, 226}};
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(std::make_pair(heard[i].publisher, heard[i].event), numbers[i]) << i;
        EXPECT_EQ(heard[i].context, heard[i].publisher == 265 ? &context : nullptr) << i;
        EXPECT_EQ(heard[i].error.has_value(), heard[i].event == 225) << i;
    }
    EXPECT_EQ(heard[2].error->strText1, "dev");
    EXPECT_EQ(heard[2].error->nValue, 12);
    const _SORRELPROCESSERROR& hard = *heard[3].error;
    // The four arguments land in strText1, listText1, listText2 and strText3; the null message of
    // the second call becomes an empty text.
    EXPECT_EQ(hard.strText1, "first");
    EXPECT_EQ(hard.listText1, std::vector<std::string>{"second"});
    EXPECT_EQ(hard.listText2, std::vector<std::string>{"third"});
    EXPECT_EQ(hard.strText3, "message");
    EXPECT_EQ(hard.strText2 + hard.strText4, "");
    EXPECT_EQ(hard.nValue, 0);
    EXPECT_EQ(heard[4].error->strText3, "");
}

TEST(StorageSorrelProcess, FailedFileIsCopiedAndKept) {
    const std::string failed = OVFileSystem::GetFailedFileFolder();
    WriteFile(TempPath("in/a.cfg"), "config a");
    WriteFile(failed + "a.cfg", "older copy");
    MvParseFailedFile(TempPath("in/a.cfg"));
    EXPECT_EQ(ReadFile(failed + "a.cfg"), "config a");
    EXPECT_EQ(ReadFile(TempPath("in/a.cfg")), "config a");

    // Either separator ends the folder part.
    WriteFile(TempPath("in/b.cfg"), "config b");
    MvParseFailedFile(TempPath("in") + "\\b.cfg");
    EXPECT_EQ(ReadFile(failed + "b.cfg"), "config b");

    // A bare name (even of a file in the current folder), a folder and a missing file do nothing.
    ::unlink((failed + "a.cfg").c_str());
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    // Here "a.cfg" exists under its bare name, so the lack of a folder part is what stops the
    // copy. The current folder is process-wide and is put back right after the call.
    ASSERT_EQ(::chdir(TempPath("in").c_str()), 0);
    MvParseFailedFile("a.cfg");
    ASSERT_EQ(::chdir(cwd), 0);
    MvParseFailedFile(TempPath("in") + "/..");
    MvParseFailedFile(TempPath("in/none.cfg"));
    MvParseFailedFile("");
    EXPECT_FALSE(Exists(failed + "a.cfg"));
    EXPECT_FALSE(Exists(failed + "none.cfg"));
    ::unlink((failed + "b.cfg").c_str());
}

} // namespace
