// The toolkit's list control: the framework's report list (CListCtrl) as the
// trade windows use it. What the toolkit adds on top (its own header, sorting,
// row colours) no caller needs yet, so this is the list itself under the
// toolkit's name.
#pragma once

#include "win/Controls.h"

class CXTListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CXTListCtrl)
public:
    CXTListCtrl() = default;
    ~CXTListCtrl() override = default;
};
