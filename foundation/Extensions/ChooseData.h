#pragma once

/// An element of a weighted random choice; derive from it and set `ratio`, the element's weight.
class ChooseData {
public:
    virtual ~ChooseData() = default;

    float ratio = 0.f;

protected:
    ChooseData() = default;
    ChooseData(const ChooseData&) = default;
    ChooseData& operator=(const ChooseData&) = default;
};
