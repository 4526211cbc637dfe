#pragma once

// Progress of a folder copy: told after each file, whether or not that file's copy succeeded.
class CCallBackBase {
public:
    virtual ~CCallBackBase() = default;
    virtual void OnFileCopied() = 0;
};
