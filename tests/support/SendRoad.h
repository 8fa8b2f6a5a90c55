// The two roads a host hands an order on to the deal manager's send: the
// confirmed road (the confirmation dialog with the trading password, then the
// send-and-wait dialog) and the direct road through the trade center, which
// asks nothing. The test hosts that send what a window hands them pass
// DirectArg() as the send's direct argument; a test picks the road with a
// RoadScope and lets AnswerYes answer whatever the road asks.
#pragma once

#include "vxcommon/UiScript.h"
#include "win/WinApi.h"

namespace vxtest {

enum class Road : int { Confirmed = 0, Direct = 1 };

inline Road& HostRoad()
{
    static Road road = Road::Confirmed;
    return road;
}

inline int DirectArg() { return HostRoad() == Road::Direct ? 1 : 0; }

inline const char* RoadName(Road road) { return road == Road::Direct ? "direct road" : "confirmed road"; }

class RoadScope {
public:
    explicit RoadScope(Road road) : m_saved(HostRoad()) { HostRoad() = road; }
    ~RoadScope() { HostRoad() = m_saved; }
    RoadScope(const RoadScope&) = delete;
    RoadScope& operator=(const RoadScope&) = delete;

private:
    Road m_saved;
};

inline constexpr Road kBothRoads[] = {Road::Direct, Road::Confirmed};

// Every question answered yes, as a trader in a hurry does: each box its Yes
// or OK, each dialog the trading password where it asks for one and then OK
// (the send-and-wait dialog, which has no OK, its close button 8).
inline void AnswerYes(vx::UiScript& ui, const char* password = "1234")
{
    ui.AffirmAll();
    ui.OnEveryDialog([password](HWND h) {
        if (HWND edit = GetDlgItem(h, 710)) SetWindowTextA(edit, password);
        vx::PressButton(h, GetDlgItem(h, IDOK) ? IDOK : 8);
    });
}

}  // namespace vxtest
