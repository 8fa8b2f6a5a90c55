// The shared entry fields as a compact window holds them: the price kinds of
// every trade type (connected and not), the two-leg default price, the
// quantity checks, the account list by the window's account types with the
// host's account preselected and the broadcast of a pick, and the drawing of
// the coloured product label.
#include "MiniTestEnv.h"

#include "../support/Canvas.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradePriceSetting.h"
#include "markets/OptionMStatic.h"
#include "markets/SelectEdit.h"
#include "markets/TradeBarAgent.h"
#include "nxproxy/NXPRecords.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "win/Controls.h"

#include <cmath>

namespace minitest {
namespace {

// A compact window with the three bases every market window has.
class CFieldsMini : public CTestMini, public CSelectEdit, public CTradeBarAgent {
public:
    explicit CFieldsMini(TRADE_TYPE eType) : CTestMini(eType) {}
    // The window owns the keys put into m_pKey. A test that removes one must delete it and set the
    // slot to null, or it would be deleted twice here.
    ~CFieldsMini() override
    {
        delete m_pKey[0];
        delete m_pKey[1];
    }
    // Legs other than 0 and 1 have no key and give null; so does a leg that has not been set.
    CStockKey* GetStockKey(int nLeg) override { return nLeg == 0 || nLeg == 1 ? m_pKey[nLeg] : nullptr; }
    // Uses the market table that AccountTypesOfEachMarketsList checks, with this window's own deal
    // type.
    BOOL IsSupportAccType(int nAccType) override { return IsAccTypeOfDeal(nAccType, GetDealType()); }
    // The base records the account for the tests, then the list is moved to it. The result tells
    // whether the list holds that account.
    int AccountChange(AccInfo* pAcc) override
    {
        CTestMini::AccountChange(pAcc);
        return SelectAccountById(&m_cbAccount, CString(pAcc->szAccID));
    }
    CStockKey* m_pKey[2] = {nullptr, nullptr};
    CComboBox m_cbAccount;

protected:
    // Attaches the members to the dialog's controls while the window is created, so they cannot be
    // used before Create.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CTestMini::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_MINI_QTY, m_ctrlSelQ);
        DDX_Control(pDX, IDC_MINI_PRICE, m_ctrlSelP);
        DDX_Control(pDX, IDC_MINI_ACCOUNT, m_cbAccount);
    }
};

// The host's account manager: the current account of each kind.
class HostAccounts : public IAccountMgr {
public:
    int GetState() override { return 0; }
    int GetAccount(CString& out, LPCSTR kind) override
    {
        // Only the first letter of the kind counts: 'S' is stock, 'F' futures, and anything else
        // gets the overseas account. An empty account is reported as 0, meaning none is chosen.
        out = kind[0] == 'S' ? stock : kind[0] == 'F' ? futures : overseas;
        return out.IsEmpty() ? 0 : 1;
    }
    int GetAccountList(CStringArray&) override { return 0; }
    CString stock, futures, overseas;
};

class EntryFieldsTest : public MiniEnv {
protected:
    // The account managers are locals of the tests, so the deal manager's pointer to one is
    // dropped before the base environment is taken down.
    void TearDown() override
    {
        deal->SetAccMgrIF(nullptr);
        MiniEnv::TearDown();
    }
    // Create has to come first, because the two Init calls work on the fields that DoDataExchange
    // attaches. Tests call DestroySelectCtrls before the window object goes.
    std::unique_ptr<CFieldsMini> OpenFields(TRADE_TYPE eType, NX_TT eTT)
    {
        auto wnd = std::make_unique<CFieldsMini>(eType);
        EXPECT_TRUE(wnd->Create(kTestTemplate, Host()));
        wnd->InitVolSelect(eTT);
        wnd->InitPriceSelect(wnd.get(), eTT);
        return wnd;
    }
    // The caller owns the new key; the tests hand it over by storing it in the window's m_pKey.
    CStockKey* Key(const char* id)
    {
        CStockKey* key = nullptr;
        EXPECT_TRUE(stocks->GetNewStockKey(id, &key, 0, 0)) << id;
        return key;
    }
    // Reads the items through the parent window and the control id, so it works only for a list
    // that has the id IDC_MINI_ACCOUNT.
    std::vector<std::string> Accounts(CComboBox& list)
    {
        return changetest::ComboItems(list.GetParent()->GetSafeHwnd(), IDC_MINI_ACCOUNT);
    }
};

TEST_F(EntryFieldsTest, PriceKindsOfEveryKindConnectedAndNot)
{
    const NX_BS buy = static_cast<NX_BS>('B'), none = static_cast<NX_BS>('N');
    for (int connected : {2, 0}) {
        // The state is set before the window opens, and the whole set of checks is run once for
        // each state.
        svc->connState = connected;
        auto wnd = OpenFields(0, NX_TT_STOCK);
        wnd->m_pKey[0] = Key("2330.TW");
        CVxtSelectCtrl& p = wnd->m_ctrlSelP;
        struct Case { int kind; const char8_t* text; double value; };
        // These kinds show a caption in place of a number. The value then reads as 0, so
        // IsPriceTextNumeric is what tells them from a real price of 0.
        const Case named[] = {{1, u8"漲停", 0}, {2, u8"跌停", 0}, {4, u8"市價", 0}, {24, u8"範圍市價", 0}};
        for (const Case& c : named) {
            wnd->SetPriceByKind(NX_TT_STOCK, static_cast<NX_PT>(c.kind), buy, none);
            EXPECT_EQ(Utf8(p.GetValueText()), U8(c.text)) << c.kind;
            EXPECT_EQ(p.GetValue(), 0.0);
            EXPECT_FALSE(wnd->IsPriceTextNumeric());
        }
        // The reference price does not depend on the connection, so 1060 is expected in both
        // rounds. It is also the known value that the kinds without a rule must leave alone.
        wnd->SetPriceByKind(NX_TT_STOCK, static_cast<NX_PT>(3), buy, none);  // the reference price
        EXPECT_DOUBLE_EQ(p.GetValue(), 1060.0);
        for (int kind : {5, 23, 25}) {  // kinds the field has no rule for: nothing changes
            wnd->SetPriceByKind(NX_TT_STOCK, static_cast<NX_PT>(kind), buy, none);
            EXPECT_DOUBLE_EQ(p.GetValue(), 1060.0) << kind;
        }
        wnd->SetPriceByKind(NX_TT_STOCK, NX_PT_LIMIT, buy, none);
        if (connected) {
            EXPECT_GT(p.GetValue(), 0.0);
            EXPECT_TRUE(wnd->IsPriceTextNumeric());
        } else {
            EXPECT_EQ(p.GetValueText(), "");  // not connected: a listed stock's price stays empty
        }
        // The fixed-price session takes no price, whatever the kind.
        for (int kind : {0, 1, 3, 4}) {
            wnd->SetPriceByKind(NX_TT_FIXED, static_cast<NX_PT>(kind), buy, none);
            EXPECT_FALSE(p.IsWindowEnabled());
            EXPECT_EQ(p.GetValueText(), "");
        }
        // The fixed-price session has disabled the field, and the next kind of another trade type
        // must enable it again.
        wnd->SetPriceByKind(NX_TT_STOCK, static_cast<NX_PT>(4), buy, none);
        EXPECT_TRUE(p.IsWindowEnabled());
        wnd->DestroySelectCtrls();
    }
}

TEST_F(EntryFieldsTest, SpreadPriceMayBeZeroAndIsWrittenWhenNotConnected)
{
    svc->connState = 0;
    auto wnd = OpenFields(2, static_cast<NX_TT>(10));
    // A price is put in first, so a field that was merely left alone would be noticed.
    wnd->m_ctrlSelP.SetValue(12);
    wnd->SetPriceByKind(static_cast<NX_TT>(10), NX_PT_LIMIT, static_cast<NX_BS>('B'), static_cast<NX_BS>('N'));
    EXPECT_EQ(wnd->m_ctrlSelP.GetValue(), 0.0);
    EXPECT_NE(wnd->m_ctrlSelP.GetValueText(), "");  // written, not emptied
    // Without an instrument the reference kind writes 0.
    wnd->SetPriceByKind(static_cast<NX_TT>(10), static_cast<NX_PT>(3), static_cast<NX_BS>('B'), static_cast<NX_BS>('N'));
    EXPECT_EQ(wnd->m_ctrlSelP.GetValue(), 0.0);
    wnd->DestroySelectCtrls();
}

TEST_F(EntryFieldsTest, TwoLegDefaultPriceAlignsTheLegsDecimals)
{
    // A buy leg asked at 1.5 (one decimal) and a sell leg bid at 2.25 (two decimals).
    vx::qds::FindMutable("2330.TW")->decimals = 1;
    // Quotes are stored as whole numbers scaled by the decimals: 15 with one decimal is 1.5 and
    // 225 with two is 2.25. To combine them, 15 is first raised to 150.
    vx::qds::SetQuoteField("2330.TW", 50, 15, 0);
    vx::qds::SetQuoteField("2317.TW", 49, 225, 0);
    auto wnd = OpenFields(4, static_cast<NX_TT>(8));
    wnd->m_pKey[0] = Key("2330.TW");
    wnd->m_pKey[1] = Key("2317.TW");
    const NX_BS buy = static_cast<NX_BS>('B'), sell = static_cast<NX_BS>('S');
    EXPECT_DOUBLE_EQ(wnd->GetDefaultPrice(static_cast<NX_TT>(8), NX_PT_LIMIT, buy, sell), 0.75);  // (225 - 150) / 100
    // As a buy leg the second stock is read from field 50 and no longer from 49, so that field
    // needs a price too: 1.50 + 2.25 = 3.75.
    vx::qds::SetQuoteField("2317.TW", 50, 225, 0);
    EXPECT_DOUBLE_EQ(wnd->GetDefaultPrice(static_cast<NX_TT>(8), NX_PT_LIMIT, buy, buy), 3.75);  // the same side: the sum
    // The window would delete this key itself, so the slot is cleared right after the delete.
    delete wnd->m_pKey[1];
    wnd->m_pKey[1] = nullptr;
    EXPECT_EQ(wnd->GetDefaultPrice(static_cast<NX_TT>(8), NX_PT_LIMIT, buy, sell), 0.0);  // both legs needed
    EXPECT_EQ(wnd->GetDefaultPrice(static_cast<NX_TT>(150), NX_PT_LIMIT, buy, sell), 0.0);
    wnd->DestroySelectCtrls();
}

TEST_F(EntryFieldsTest, QuantityChecksByTradeTypeAndSymbol)
{
    auto wnd = OpenFields(0, NX_TT_STOCK);
    struct Case { NX_TT tt; const char* symbol; double value; int message; };
    // A fraction gives message 49440, zero 49135 and a negative number 59422; whole positive
    // quantities pass. A message of 0 in the table stands for no complaint.
    const Case cases[] = {
        {NX_TT_STOCK, "", 1.5, 49440}, {NX_TT_STOCK, "", 0, 49135}, {NX_TT_STOCK, "", 2, 0},
        {NX_TT_STOCK, "", -1, 59422},  {NX_TT_STOCK, "2330.TW", 1.5, 49440}, {NX_TT_STOCK, "2330.TW", 3, 0},
        {static_cast<NX_TT>(1), "", 1.5, 49440}, {static_cast<NX_TT>(11), "2330.TW", 7, 0},
    };
    for (const Case& c : cases) {
        wnd->m_ctrlSelQ.SetValue(c.value);
        // CheckVolume returns the message text itself, and an empty string means the quantity is
        // accepted.
        EXPECT_EQ(wnd->CheckVolume(c.tt, c.symbol), c.message ? LoadResString(c.message) : CString())
            << c.tt << " " << c.symbol << " " << c.value;
    }
    wnd->DestroySelectCtrls();
}

TEST_F(EntryFieldsTest, AccountListTakesTheWindowsAccountTypesAndTheHostsAccount)
{
    // Declared before the windows so that it outlives them, as the deal manager keeps using it
    // while they are open.
    HostAccounts host;
    host.stock = "a1";  // case is ignored
    host.futures = "A2";
    deal->SetAccMgrIF(&host);
    auto stock = OpenFields(0, NX_TT_STOCK);
    stock->FillAccountList(&stock->m_cbAccount, "T1", 1, 0);
    EXPECT_EQ(Accounts(stock->m_cbAccount), (std::vector<std::string>{"A1-stock", "A4-other"}));
    EXPECT_EQ(stock->m_cbAccount.GetCurSel(), 0);
    // The account is remembered in the host's spelling "a1", although the list entry it matched is
    // written "A1".
    EXPECT_EQ(CDealMgr::strAccLastTradeID, "a1");

    auto futures = OpenFields(1, NX_TT_FUTURE);
    futures->FillAccountList(&futures->m_cbAccount, "T1", 1, 0);
    EXPECT_EQ(Accounts(futures->m_cbAccount), (std::vector<std::string>{"A2-futures"}));
    // Stock, futures and overseas accounts are remembered separately, so filling this list does
    // not touch the stock account above.
    EXPECT_EQ(CDealMgr::strAccLastTradeIDFutOpt, "A2");

    auto overseas = OpenFields(6, static_cast<NX_TT>(100));
    overseas->FillAccountList(&overseas->m_cbAccount, "T1", 1, 0);
    EXPECT_EQ(Accounts(overseas->m_cbAccount), (std::vector<std::string>{"A3-overseas", "A4-other"}));
    EXPECT_TRUE(CDealMgr::strAccLastTradeIDHK.IsEmpty());  // the host has no overseas account chosen

    // No fill, an unknown service: an empty list and nothing selected.
    stock->FillAccountList(&stock->m_cbAccount, "T1", 0, 0);
    EXPECT_EQ(stock->m_cbAccount.GetCount(), 0);
    EXPECT_EQ(stock->m_cbAccount.GetCurSel(), -1);
    stock->FillAccountList(&stock->m_cbAccount, "NOPE", 1, 0);
    EXPECT_EQ(stock->m_cbAccount.GetCount(), 0);
    // The list has just been left empty by the unknown service, so even an account that exists
    // cannot be selected.
    EXPECT_FALSE(stock->SelectAccountById(&stock->m_cbAccount, "A1"));
    stock->FillAccountList(nullptr, "T1", 1, 0);  // no list: nothing happens
    for (auto* w : {stock.get(), futures.get(), overseas.get()}) w->DestroySelectCtrls();
}

TEST_F(EntryFieldsTest, AnAccountTheListDoesNotHoldIsNeitherChosenNorRemembered)
{
    HostAccounts host;
    host.stock = "ZZ9";  // the host's current stock account is none of this service's
    deal->SetAccMgrIF(&host);
    auto stock = OpenFields(0, NX_TT_STOCK);
    stock->FillAccountList(&stock->m_cbAccount, "T1", 1, 0);
    EXPECT_EQ(stock->m_cbAccount.GetCurSel(), 0);        // the first account, as with no host account
    EXPECT_TRUE(CDealMgr::strAccLastTradeID.IsEmpty());  // but it is not the host's account
    // Moves away from the first entry, so that a failed selection falling back to it would be
    // seen.
    stock->m_cbAccount.SetCurSel(1);
    EXPECT_FALSE(stock->SelectAccountById(&stock->m_cbAccount, "ZZ9"));
    EXPECT_EQ(stock->m_cbAccount.GetCurSel(), 1);  // the choice stands, and is not taken for ZZ9
    EXPECT_FALSE(stock->TakesOrderAccount(&stock->m_cbAccount, "ZZ9"));
    // A1 is accepted while A4 is the selected entry: what counts is that the list holds the
    // account, whatever its case.
    EXPECT_TRUE(stock->TakesOrderAccount(&stock->m_cbAccount, "a1"));
    EXPECT_TRUE(stock->TakesOrderAccount(&stock->m_cbAccount, ""));  // an order naming no account
    EXPECT_TRUE(stock->SelectAccountById(&stock->m_cbAccount, "a1"));
    EXPECT_EQ(stock->m_cbAccount.GetCurSel(), 0);
    stock->DestroySelectCtrls();
}

TEST_F(EntryFieldsTest, APickedAccountIsRememberedAndBroadcast)
{
    deal->GetTradeSetting()->SetViewSyncAccTrade(1);
    auto one = OpenFields(0, NX_TT_STOCK);
    auto other = OpenFields(5, static_cast<NX_TT>(9));
    one->FillAccountList(&one->m_cbAccount, "T1", 1, 0);
    other->FillAccountList(&other->m_cbAccount, "T1", 1, 0);
    one->m_cbAccount.SetCurSel(1);  // A4
    // The second window starts on A4, so that finding it on A1 later proves that it followed.
    other->m_cbAccount.SetCurSel(1);
    one->m_cbAccount.SetCurSel(0);  // A1
    // SetCurSel sends no change notification, so the handler is called by hand. It remembers the
    // account and broadcasts it; the other window gets it through AccountChange and selects A1 in
    // its own list.
    EXPECT_TRUE(one->OnAccountChanged(&one->m_cbAccount));
    EXPECT_EQ(CDealMgr::strAccLastTradeID, "A1");
    EXPECT_EQ(other->m_cbAccount.GetCurSel(), 0);  // followed the pick
    EXPECT_EQ(one->accounts.size(), 1u);           // the sender hears its own broadcast
    // With nothing selected there is no account to remember or send, and the handler reports that
    // with FALSE.
    one->m_cbAccount.SetCurSel(-1);
    EXPECT_FALSE(one->OnAccountChanged(&one->m_cbAccount));
    for (auto* w : {one.get(), other.get()}) w->DestroySelectCtrls();
}

TEST_F(EntryFieldsTest, AccountTypesOfEachMarketsList)
{
    struct Case { int deal; std::vector<int> types; };
    // The first number is an NX_DEAL value, an enum separate from the TRADE_TYPE given to
    // OpenFields. Type 0 is taken by each market listed; the other types split them into stock,
    // overseas and futures groups.
    const Case cases[] = {{0, {0, 1, 4}}, {5, {0, 1, 4}}, {4, {0, 3, 4}}, {1, {0, 2}}, {6, {0, 2}}, {2, {0, 2}}, {3, {0, 2}}};
    for (const Case& c : cases) {
        std::vector<int> taken;
        for (int t = 0; t <= 4; ++t)
            if (CTradeBarAgent::IsAccTypeOfDeal(t, static_cast<NX_DEAL>(c.deal))) taken.push_back(t);
        EXPECT_EQ(taken, c.types) << c.deal;
    }
}

// The label's pixels: where its text starts and whether the side's colour shows.
struct Drawn {
    int firstInk = -1;   // leftmost column that is not background
    bool sideColour = false;
};

// Draws the label on a canvas of its own and scans it column by column from the left, so the first
// differing pixel gives the left edge of the text. firstInk stays -1 if nothing but background was
// drawn.
Drawn Look(COptionMStatic& label, int w, int h)
{
    Canvas canvas(w, h);
    label.Draw(&canvas.dc, CRect(0, 0, w, h));
    Drawn d;
    for (int x = 0; x < w && d.firstInk < 0; ++x)
        for (int y = 0; y < h; ++y)
            if (canvas.At(x, y) != label.m_clrBack) {
                d.firstInk = x;
                break;
            }
    // Any side other than 'B' is searched for in the sell colour, so a label without a side must
    // not contain that one.
    const COLORREF side = GetColor(label.m_eBS == static_cast<NX_BS>('B') ? 0 : 1);
    for (int x = 0; x < w && !d.sideColour; ++x)
        for (int y = 0; y < h; ++y)
            if (canvas.At(x, y) == side) d.sideColour = true;
    // Opposite corners still in the background colour show that the fill covers the whole
    // rectangle and the text stays inside it.
    EXPECT_EQ(canvas.At(0, 0), label.m_clrBack);
    EXPECT_EQ(canvas.At(w - 1, h - 1), label.m_clrBack);
    return d;
}

TEST_F(EntryFieldsTest, ProductLabelDrawsTheTextCentredWithTheSideInItsColour)
{
    COptionMStatic label;
    EXPECT_EQ(label.m_clrBack, GetColor(6));
    EXPECT_EQ(label.m_nAlign, 7);
    EXPECT_EQ(Look(label, 200, 24).firstInk, -1);  // no text: background only

    // This overload takes no side, so the label draws the plain text and no side colour may
    // appear.
    label.SetText("TXO", GetSideBackColor(static_cast<NX_BS>('N')));
    const Drawn centred = Look(label, 200, 24);
    EXPECT_GT(centred.firstInk, 50);
    EXPECT_FALSE(centred.sideColour);
    // Alignment 4 starts at the left edge, where 7 centres the text; 7 is set again before the
    // side checks.
    label.SetAlign(4);
    EXPECT_LT(Look(label, 200, 24).firstInk, 5);

    label.SetAlign(7);
    label.SetText("TXO", static_cast<NX_BS>('B'), GetSideBackColor(static_cast<NX_BS>('B')));
    EXPECT_EQ(Utf8(label.m_strBS), U8(u8"買進"));
    EXPECT_EQ(label.m_clrBack, GetColor(2));
    const Drawn buy = Look(label, 200, 24);
    EXPECT_TRUE(buy.sideColour);
    EXPECT_LT(buy.firstInk, centred.firstInk);  // "TXO(買進)" is wider, so it starts further left

    label.SetText("TXO", static_cast<NX_BS>('S'), GetSideBackColor(static_cast<NX_BS>('S')));
    EXPECT_EQ(Utf8(label.m_strBS), U8(u8"賣出"));
    EXPECT_TRUE(Look(label, 200, 24).sideColour);
    // An unknown side gets the neutral background 6, the same as 'N'.
    label.SetSideColor(static_cast<NX_BS>('X'));
    EXPECT_EQ(label.m_clrBack, GetColor(6));
    // Clear removes both text and side, so the label is back to drawing only its background.
    label.Clear();
    EXPECT_EQ(label.GetText(), "");
    EXPECT_EQ(label.m_eBS, static_cast<NX_BS>('N'));
    EXPECT_EQ(Look(label, 200, 24).firstInk, -1);
    EXPECT_EQ(GetSideBackColor(static_cast<NX_BS>('B')), GetColor(2));
    EXPECT_EQ(GetSideBackColor(static_cast<NX_BS>('S')), GetColor(3));
    EXPECT_EQ(GetSideBackColor(static_cast<NX_BS>('N')), GetColor(6));
}

}  // namespace
}  // namespace minitest
