#pragma once
// A numeric field's model with a host that records what the user would see and hear.

#include "numedit/numbereditmodel.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvara::test {

struct RecordingHost : NumberEditHost {
    int writes = 0;
    int changes = 0;
    int beeps = 0;
    int focusMoves = 0;
    std::vector<std::string> errors; // entry error messages, in order
    std::vector<std::string> texts;  // every text the field showed, in order
    const NumberEditModel *model = nullptr;

    void textWritten() override
    {
        ++writes;
        if (model && (texts.empty() || texts.back() != model->text()))
            texts.push_back(model->text());
    }
    void onChange() override { ++changes; }
    void beep() override { ++beeps; }
    void entryError(const std::string &message, bool beep) override
    {
        errors.push_back(message);
        if (beep)
            ++beeps;
    }
    void focusNextControl() override { ++focusMoves; }
};

struct Field {
    RecordingHost host;
    NumberEditModel model{host};

    explicit Field(const NumberEditSettings &settings = {})
    {
        host.model = &model;
        model.load(settings);
        host.texts.clear();
        host.changes = 0;
    }

    // Focus entry with nothing selected afterwards and the caret at `caret`.
    void focusAt(int caret)
    {
        model.focusEntry();
        model.setSelection(caret, 0);
    }

    void type(const std::string &keys)
    {
        for (char k : keys)
            model.characterKey(k);
    }
};

inline NumberEditSettings withValue(long double value, int decimals = 2)
{
    NumberEditSettings s;
    s.value = value;
    s.decimalFigures = decimals;
    return s;
}

} // namespace kelvara::test
