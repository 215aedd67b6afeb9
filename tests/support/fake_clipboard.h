#pragma once

#include <string>

#include "platform/clipboard.h"

// A clipboard that lives in the test: what is copied stays here, what is pasted comes from here.
class FakeClipboard final : public Clipboard {
public:
    std::string text() override { return contents; }
    void setText(const std::string& text) override { contents = text; }

    std::string contents;
};
