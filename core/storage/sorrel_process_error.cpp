/*
 * Announces the begin, the errors and the end of a parsing run through the event dispatcher, and
 * keeps copies of files that failed to parse. The three event functions share one publishing
 * helper, which picks the publisher type by whether a context was given. Begin and end carry no
 * record.
 */
#include "core/storage/sorrel_process_error.h"

#include "core/runtime/event_dispatcher.h"
#include "core/storage/ov_file_system.h"
#include "platform/os/path_resolve.h"
#include "platform/os/whole_file.h"

namespace {

void PublishSorrelEvent(int eventType, void* context, const _SORRELPROCESSERROR* error) {
    const int publisher = context ? kSorrelContextPublisher : kSorrelPlainPublisher;
    // Subscribers get a pointer, not a copy; they only read the record.
    EventDispatcher::Instance()->DoAfter(publisher, eventType, context,
                                         const_cast<_SORRELPROCESSERROR*>(error));
}

} // namespace

void BeginSorrelProcess(void* context) {
    PublishSorrelEvent(kSorrelProcessBegin, context, nullptr);
}

void AddSorrelProcessError(const _SORRELPROCESSERROR& error, void* context) {
    PublishSorrelEvent(kSorrelProcessError, context, &error);
}

void EndSorrelProcess(void* context) {
    PublishSorrelEvent(kSorrelProcessEnd, context, nullptr);
}

void AddHardCodeError(const std::string& first, const std::string& second, const std::string& third,
                      const char* message) {
    // Lives on this stack frame, so subscribers may use its address only until the publishing call
    // returns.
    _SORRELPROCESSERROR error;
    error.strText1 = first;
    error.listText1.push_back(second);
    error.listText2.push_back(third);
    // Constructing a std::string from a null pointer is undefined, hence the substitute.
    error.strText3 = message ? message : "";
    AddSorrelProcessError(error, nullptr);
}

void MvParseFailedFile(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos)
        return;
    // "/data/in/r1.txt" gives "r1.txt", while "/data/in/" gives an empty name and is ignored
    // below.
    const std::string name = path.substr(separator + 1);
    if (name.empty() || name == "." || name == "..")
        return;
    std::string bytes;
    // The source is read in full before the target is touched, so an unreadable file leaves an
    // earlier copy as it was.
    if (!vexa::os::ReadWholeFile(vexa::os::ResolvePath(path), bytes))
        return;
    vexa::os::WriteFileReplacing(OVFileSystem::GetFailedFileFolder() + name, bytes);
}
