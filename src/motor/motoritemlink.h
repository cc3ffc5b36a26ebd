#pragma once
// What the windows that work on the motor-starting window's motor (the start-current graph, the
// starting study) need of it to describe their inputs as a job's item and to take one back. They
// are given it when they are made.

#include "item/jobitem.h"

#include <functional>

namespace kelvara {

struct MotorItemLink {
    // The motor window's item: its motor and load as the boxes hold them, with their sources.
    std::function<JobItem()> item;
    // The motor window shows the item's motor and load and recalculates, as opening its files
    // does.
    std::function<void(const JobItem &)> open;

    // Whether both are given.
    explicit operator bool() const { return item && open; }
};

} // namespace kelvara
