// The picker pages on the simulated instruments: both product trees built,
// and a parent window for a page that records the OK a page posts when it
// completes a pick.
#pragma once

#include "StrategyEnv.h"

#include "frame/TradeConfigInfo.h"
#include "symbols/DlgSearchBar.h"
#include "win/Collections.h"
#include "win/WinApi.h"

#include <memory>
#include <string>
#include <vector>

class LegsEnv : public StrategyEnvTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A group whose single node has the value.
    DlgGroupInfo* Group(const char* value);
    // Creates the page as a child of the parent window, sized w x h.
    void Place(CDlgSearchBar& page, int w = 600, int h = 420);
    // OKs posted to the parent since the last call (messages pumped first).
    int TakeOKs();
    // UTF-8 of a Big5 text.
    static std::string U8(const CString& s);

    HWND parent = nullptr;
    CPrivateNode node;
    CPtrArray nodes;
    DlgGroupInfo group{1};
};
