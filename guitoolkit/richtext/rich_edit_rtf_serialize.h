#pragma once
// RTF between a rich edit control and a file, a byte vector or a string. A stream object is made for one
// direction (load into the control, or save from it) and may run several streams; the control is borrowed.
// Loading an auto-sizing control asks for its resize once, after the whole load, not once per block.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vexa::ui {
class CRichEditCtrl;
}

class CRichEditRTFSerialize {
public:
    // isLoad nonzero: load RTF into the control; 0: save the control's RTF.
    CRichEditRTFSerialize(vexa::ui::CRichEditCtrl* richEdit, int isLoad) : m_pRichEdit(richEdit), m_nLoad(isLoad) {}
    CRichEditRTFSerialize(const CRichEditRTFSerialize&) = default;
    CRichEditRTFSerialize& operator=(const CRichEditRTFSerialize&) = default;

    int IsLoad() const { return m_nLoad; }

    // Fill the buffer with the next bytes to load; report 0 at the end. Return 0 to go on.
    virtual uint32_t OnLoad(uint8_t* buffer, int32_t bufferSize, int32_t* bytesDone) = 0;
    // Take the next bytes saved. Return 0 to go on.
    virtual uint32_t OnSave(uint8_t* buffer, int32_t byteCount, int32_t* bytesDone) = 0;

protected:
    ~CRichEditRTFSerialize() = default;
    // One stream in the object's direction: the control's count of bytes, 0 when there is no live control.
    int32_t DoStream();

    vexa::ui::CRichEditCtrl* m_pRichEdit;
    int m_nLoad;

private:
    static uint32_t StreamInCallback(uintptr_t cookie, uint8_t* buffer, int32_t count, int32_t* done);
    uint32_t InnerStreamInCallback(uint8_t* buffer, int32_t count, int32_t* done);
};

class CRichEditRTFSerializeFile : public CRichEditRTFSerialize {
public:
    CRichEditRTFSerializeFile(vexa::ui::CRichEditCtrl* richEdit, int isLoad) : CRichEditRTFSerialize(richEdit, isLoad) {}
    CRichEditRTFSerializeFile(const CRichEditRTFSerializeFile&) = default;
    CRichEditRTFSerializeFile& operator=(const CRichEditRTFSerializeFile&) = default;

    // Loads the file, or saves into it (a new file renamed over the old one once written, so a failed save
    // keeps the old file). 0 for a null path or a file that cannot be had; the control is then unchanged.
    int32_t DoStream(const char* path);

    uint32_t OnLoad(uint8_t* buffer, int32_t bufferSize, int32_t* bytesDone) override;
    uint32_t OnSave(uint8_t* buffer, int32_t byteCount, int32_t* bytesDone) override;

private:
    std::FILE* m_pFile = nullptr; // open only while a stream runs
};

class CRichEditRTFSerializeBuffer : public CRichEditRTFSerialize {
public:
    CRichEditRTFSerializeBuffer(vexa::ui::CRichEditCtrl* richEdit, int isLoad)
        : CRichEditRTFSerialize(richEdit, isLoad) {}
    CRichEditRTFSerializeBuffer(const CRichEditRTFSerializeBuffer&) = default;
    CRichEditRTFSerializeBuffer& operator=(const CRichEditRTFSerializeBuffer&) = default;

    // Saving appends to what the vector holds.
    int32_t DoStream(std::vector<unsigned char>& bytes);
    // Saving replaces the string's content, unless the stream gave nothing (the string then stays).
    int32_t DoStream(std::string& text);

    uint32_t OnLoad(uint8_t* buffer, int32_t bufferSize, int32_t* bytesDone) override;
    uint32_t OnSave(uint8_t* buffer, int32_t byteCount, int32_t* bytesDone) override;

private:
    std::vector<unsigned char>* m_pBytes = nullptr; // set only while a stream runs
    int m_nReadPos = 0;
};
