/*
 * Finds the handler for a message or command by walking a chain of static tables from derived
 * class to base, and runs it for commands. Window messages are looked up by message alone through
 * a shared cache; commands and notifications also match on code and id range. OnCmdMsg splits its
 * packed code into message and code, then either reports whether an entry exists or calls matching
 * thunks until one handles the call. Both searches rely on a closing entry with a null pfn in each
 * table.
 */
#include "win/CmdTarget.h"

#include "win/CmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {
// Direct-mapped cache of window-message lookups. Maps are static data, so an
// answer (including "none") never goes stale. The module runs on one UI thread.
struct CacheSlot {
    const AFX_MSGMAP* map;
    UINT message;
    const AFX_MSGMAP_ENTRY* entry;
};
constexpr size_t kCacheSize = 1024;
CacheSlot g_cache[kCacheSize];

size_t CacheIndex(const AFX_MSGMAP* map, UINT message) {
    auto h = reinterpret_cast<uintptr_t>(map) >> 4;
    // The mask needs kCacheSize to be a power of two. Two keys may share an index: the slot holds
    // the full key, so a collision only replaces the older answer.
    return (h ^ (message * 2654435761u)) & (kCacheSize - 1);
}
}  // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* map, UINT message) {
    CacheSlot& slot = g_cache[CacheIndex(map, message)];
    if (slot.map == map && slot.message == message) return slot.entry;
    const AFX_MSGMAP_ENTRY* found = nullptr;
    for (const AFX_MSGMAP* m = map; m && !found; m = m->pfnGetBaseMap ? m->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = m->lpEntries; e->pfn; ++e) {
            if (e->nMessage == message && e->nCode == 0 && e->nID == 0) {
                found = e;
                break;
            }
        }
    }
    slot = {map, message, found};
    return found;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindCommandEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id,
                                                     const AFX_MSGMAP_ENTRY* after) {
    // Resumes behind an entry that declined. The walk restarts at the same map, and if after is
    // not in that chain nothing is found.
    bool skipping = after != nullptr;
    for (const AFX_MSGMAP* m = map; m; m = m->pfnGetBaseMap ? m->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = m->lpEntries; e->pfn; ++e) {
            if (skipping) {
                if (e == after) skipping = false;
                continue;
            }
            if (e->nMessage == message && e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    UINT message = HIWORD(static_cast<DWORD>(nCode));
    UINT code = LOWORD(static_cast<DWORD>(nCode));
    // CN_UPDATE_COMMAND_UI is -1, which the split above turns into 0xFFFF for both halves, so both
    // are replaced here. A plain notification code has message 0 and becomes WM_COMMAND below.
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
        message = VX_MSG_UPDATE_COMMAND_UI;
        code = 0;
    }
    if (message == 0) message = WM_COMMAND;
    const AFX_MSGMAP* map = GetMessageMap();
    // A query returns before pExtra is read and runs no handler.
    if (pHandlerInfo) {
        if (!FindCommandEntry(map, message, code, nID)) return FALSE;
        static_cast<AFX_CMDHANDLERINFO*>(pHandlerInfo)->pTarget = this;
        return TRUE;
    }
    AFX_MSGCALL call{message, 0, 0, nID, code, nullptr};
    if (message == VX_MSG_UPDATE_COMMAND_UI) call.lParam = reinterpret_cast<LPARAM>(pExtra);
    if (message == WM_NOTIFY || message == WM_REFLECT_BASE + WM_NOTIFY) {
        auto* n = static_cast<AFX_NOTIFY*>(pExtra);
        if (!n) return FALSE;
        call.lParam = reinterpret_cast<LPARAM>(n->pNMHDR);
        call.pResult = n->pResult;
    }
    // Entries keep notification codes in 16 bits (WM_NOTIFY codes are negative),
    // as the MAKELONG form above carries them.
    for (const AFX_MSGMAP_ENTRY* e = FindCommandEntry(map, message, code, nID); e;
         e = FindCommandEntry(map, message, code, nID, e)) {
        // Preset to TRUE, so a thunk must clear it to decline; the search then goes on behind that
        // entry, into the base maps too.
        BOOL handled = TRUE;
        e->pfn(this, call, handled);
        if (handled) return TRUE;
    }
    return FALSE;
}
