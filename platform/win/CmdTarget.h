// CCmdTarget and the message-map records.
//
// A class with DECLARE_MESSAGE_MAP lists, between BEGIN_MESSAGE_MAP(theClass,
// baseClass) and END_MESSAGE_MAP(), the messages and commands it handles; a
// lookup walks from the object's own map to its bases' maps, so a derived
// handler wins and a base handler is reached when the derived class has none.
// Each entry holds a small typed thunk that unpacks the message into the
// handler's arguments (the ON_ macros are in MessageMap.h). Window-message
// lookups are cached by (map, message), so a hot message costs one probe.
#pragma once

#include "win/Object.h"
#include "win/WinApi.h"

class CCmdTarget;

// The reflected form of a message: what a control receives when its parent
// hands a notification back to it (ON_WM_CTLCOLOR_REFLECT is 0xBC19).
#ifndef WM_REFLECT_BASE
#define WM_REFLECT_BASE 0xBC00
#endif
#define CN_COMMAND 0
#ifndef CN_UPDATE_COMMAND_UI
#define CN_UPDATE_COMMAND_UI (static_cast<UINT>(-1))
#endif
// The message the update-command-UI entries are kept under: above every
// 16-bit message, so that no WM_COMMAND a control sends (CBN_ERRSPACE's code
// is 0xFFFF too) can reach an update handler.
#define VX_MSG_UPDATE_COMMAND_UI 0x10111u

// What a thunk receives: the message, and for commands and notifications the
// control id and code; pResult is the WM_NOTIFY result slot.
struct AFX_MSGCALL {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;
    UINT nCode;
    LRESULT* pResult;
};

// A thunk returns the message's result; the _EX forms clear `handled` when the
// handler declined, so the search goes on.
using AFX_PTHUNK = LRESULT (*)(CCmdTarget* target, AFX_MSGCALL& call, BOOL& handled);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;    // control notification code, or 0
    UINT nID;      // control id (first of a range), or 0
    UINT nLastID;  // last id of a range
    AFX_PTHUNK pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// WM_NOTIFY routing record passed through OnCmdMsg's pExtra.
struct NMHDR;
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Command routing: nCode is a notification code (WM_COMMAND), or
    // MAKELONG(code, message) for WM_NOTIFY (pExtra: AFX_NOTIFY*) and the
    // reflected forms, or CN_UPDATE_COMMAND_UI (pExtra: the CCmdUI, CmdUI.h).
    // TRUE when a handler took it. With pHandlerInfo (AFX_CMDHANDLERINFO*) it
    // only answers whether a handler is there, and names its target.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

    // The entry for a window message along the chain of maps (cached).
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT message);
    // The entry for a command or notification (id ranges), not cached.
    static const AFX_MSGMAP_ENTRY* FindCommandEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id,
                                                    const AFX_MSGMAP_ENTRY* after = nullptr);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define afx_msg
#define PASCAL
#define CALLBACK

#define DECLARE_MESSAGE_MAP()                      \
protected:                                         \
    static const AFX_MSGMAP* GetThisMessageMap();  \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                  \
        using ThisClass = theClass;                                                    \
        using TheBaseClass = baseClass;                                                \
        static_assert(sizeof(ThisClass) > 0);                                          \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                    \
        {0, 0, 0, 0, nullptr}};                                                              \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                                  \
    }
