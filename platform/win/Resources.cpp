// String tables of the loaded modules. (Filled in with the module registry.)
#include "win/String.h"

BOOL CString::LoadString(UINT) {
    Empty();
    return FALSE;
}
