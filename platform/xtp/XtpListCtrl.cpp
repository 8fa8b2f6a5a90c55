/*
 * Gives the list control its runtime class information, based on CListCtrl.
 */
#include "xtp/XtpListCtrl.h"

IMPLEMENT_DYNAMIC(CXTListCtrl, CListCtrl)
