#pragma once
// The row of one starter of the starter table in a study, found by its start method (not the row
// at the starter lines' own setting, which shares its code); a test that names a starter the
// study has no row for fails with its code.

#include "study/startingstudy.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kelvara::test {

inline const StarterStudy &rowOf(const StartingStudy &study, int code)
{
    const auto found = std::find_if(study.rows.begin(), study.rows.end(),
                                    [code](const StarterStudy &row) {
                                        return row.starter.code() == code
                                               && !row.linesSetting;
                                    });
    if (found == study.rows.end())
        throw std::logic_error("no row for starter " + std::to_string(code));
    return *found;
}

} // namespace kelvara::test
