#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Progress and errors of the data process that parses collected device files, published as events
// for any subscriber: 224 when the process begins, 225 for one error (the record as second pointer),
// 226 when it ends. The publisher type is 265 when a context is given (it is the first pointer), 295
// when it is null. The error record belongs to the caller and is valid only during the publishing
// call; a subscriber that keeps it copies it.
struct _SORRELPROCESSERROR {
    std::string strText1;
    std::vector<std::string> listText1;
    std::vector<std::string> listText2;
    std::string strText2;
    std::string strText3;
    std::string strText4;
    int32_t nValue = 0;
};

enum {
    kSorrelContextPublisher = 265,
    kSorrelPlainPublisher = 295,
    kSorrelProcessBegin = 224,
    kSorrelProcessError = 225,
    kSorrelProcessEnd = 226,
};

void BeginSorrelProcess(void* context);
void AddSorrelProcessError(const _SORRELPROCESSERROR& error, void* context);
void EndSorrelProcess(void* context);
// Publishes {first, [second], [third], "", message, "", 0} without a context; a null message is
// the empty text.
void AddHardCodeError(const std::string& first, const std::string& second, const std::string& third,
                      const char* message);

// Copies a file that failed to parse into OVFileSystem::GetFailedFileFolder() under its own name,
// replacing a copy already there; the source stays. A path without a separator, or naming no
// file, does nothing.
void MvParseFailedFile(const std::string& path);
