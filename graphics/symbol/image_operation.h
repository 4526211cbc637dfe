#pragma once
// Image change requests: a chain of request objects, each holding at most one strategy that carries symbol
// image changes elsewhere (a local store, a shared-workspace server). The strategies come from the map
// centre of the service locator, which has none in this program: links without a strategy answer true.

#include <map>
#include <memory>
#include <string>
#include <vector>

// The time-out and retry count a strategy uses for one transfer.
class ImageTransmitInfo {
public:
    virtual ~ImageTransmitInfo() = default;
    // "fix_Graphics.ini" [ESGriphicsCall] "TimeOut" seconds (20 when unset, at least 10), in milliseconds;
    // read anew on each call.
    virtual int GetTimeout();
    virtual int GetRetryCount() { return 3; }
};

class ImageOperationStrategy {
public:
    virtual ~ImageOperationStrategy() = default;
    virtual bool DeleteImages(const std::vector<std::string>& symbolNames, const std::string& imageName,
                              ImageTransmitInfo& info) = 0;
    virtual bool Reserved(const std::string&, ImageTransmitInfo&) = 0; // nothing calls it
    virtual bool AddImage(const std::string& typeName, const std::string& imageName,
                          std::map<int, std::string>& files, ImageTransmitInfo& info) = 0;
    virtual bool ModifyImage(const std::string& a, const std::string& b, std::map<int, std::string>& files,
                             ImageTransmitInfo& info) = 0;
    virtual bool ChangeImage(const std::string& a, const std::string& b, const std::string& c,
                             ImageTransmitInfo& info, bool flag) = 0;
};

class ImageOperation {
public:
    // Owns both; either may be null.
    ImageOperation(ImageOperationStrategy* strategy, ImageOperation* next);
    ~ImageOperation();
    ImageOperation(const ImageOperation&) = delete;
    ImageOperation& operator=(const ImageOperation&) = delete;

    // Every link's strategy is asked front to back; the answer is the last link's.
    bool AddImage(const std::string& typeName, const std::string& imageName, std::map<int, std::string>& files,
                  ImageTransmitInfo& info);
    bool ModifyImage(const std::string& a, const std::string& b, std::map<int, std::string>& files,
                     ImageTransmitInfo& info);
    bool ChangeImage(const std::string& a, const std::string& b, const std::string& c, ImageTransmitInfo& info,
                     bool flag);
    // This link's strategy only; always true.
    bool DeleteImages(const std::vector<std::string>& symbolNames, const std::string& imageName,
                      ImageTransmitInfo& info);
    // Names the symbols of the type's symbol type that record the image; false without such a type.
    bool DeleteImage(const std::string& typeName, const std::string& imageName, ImageTransmitInfo& info);

private:
    std::unique_ptr<ImageOperation> m_next;
    std::unique_ptr<ImageOperationStrategy> m_strategy;
};
