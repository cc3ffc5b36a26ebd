#pragma once
// The numeric field the windows place: TCustomNumberEdit with its properties set from a
// NumberEditSettings description.

#include "numedit/tcustomnumberedit.h"

namespace kelvara {

class TNumberEdit : public TCustomNumberEdit {
public:
    using TCustomNumberEdit::TCustomNumberEdit;
};

} // namespace kelvara
