/*
 * Turns the trade service's settings and the user's clear word into what an option order form
 * lists, selects and empties. A mask from the active service's record picks the entries,
 * FillOrderList puts them in a combo box with their value as item data, and the selection helpers
 * then go by value, not by index. Settings are read anew on each call, and a missing manager or
 * record leads to a fixed default.
 */
#include "markets/OptionOrderRules.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "order/OrderUtil.h"
#include "win/Controls.h"

namespace markets {

namespace {

bool BarSettingOfDeal(NX_DEAL eDeal, TradeBarSetting& rec)
{
    CDealMgr* mgr = DealMgr();
    // A missing manager and a missing record both give false, and the callers read rec only on
    // true.
    return mgr && mgr->GetTradeBarSetting(mgr->GetActServiceTSID(), eDeal, rec);
}

}  // namespace

int CondMaskOfDeal(NX_DEAL eDeal)
{
    TradeBarSetting rec;
    // 7 is 1 + 2 + 4, so without a record all three conditions are offered.
    return BarSettingOfDeal(eDeal, rec) ? rec.Cond : 7;
}

int OffsetMaskOfDeal(NX_DEAL eDeal)
{
    TradeBarSetting rec;
    // Here 7 leaves out day trade, whose bit is 8.
    return BarSettingOfDeal(eDeal, rec) ? rec.Offset : 7;
}

bool CondReturnsToRod(NX_DEAL eDeal, NX_COND eCond)
{
    TradeBarSetting rec;
    if (!BarSettingOfDeal(eDeal, rec)) return false;
    return (eCond == NX_COND_IOC && rec.IOCAct) || (eCond == NX_COND_FOK && rec.FOKAct);
}

std::vector<OrderListItem> CondItems(int nMask, bool bLimit)
{
    static const struct { OrderListItem item; int bit; } kConds[] = {
        {{NX_COND_ROD, 49029}, 1}, {{NX_COND_IOC, 49033}, 2}, {{NX_COND_FOK, 49032}, 4}};
    std::vector<OrderListItem> out;
    for (const auto& c : kConds) {
        // With mask 7 and no limit kind the list is IOC and FOK; with mask 1 it is empty.
        if (c.item.value == NX_COND_ROD && !bLimit) continue;
        if (nMask & c.bit) out.push_back(c.item);
    }
    return out;
}

std::vector<OrderListItem> ComboCondItems() { return {{NX_COND_IOC, 49033}, {NX_COND_FOK, 49032}}; }

std::vector<OrderListItem> OffsetItems(int nMask)
{
    // The table's order is the list's order. Automatic stands first, so FillOrderList falls back
    // on it when the wanted value is not listed. Mask 9 gives open and day trade.
    static const struct { OrderListItem item; int bit; } kOffsets[] = {{{NX_OFFSET_AUTO, 49196}, 4},
                                                                      {{NX_OFFSET_OPEN, 49026}, 1},
                                                                      {{NX_OFFSET_CLOSE, 49027}, 2},
                                                                      {{NX_OFFSET_DAYTRADE, 49028}, 8}};
    std::vector<OrderListItem> out;
    for (const auto& o : kOffsets)
        if (nMask & o.bit) out.push_back(o.item);
    return out;
}

int FillOrderList(CComboBox& list, const std::vector<OrderListItem>& items, int nSelect)
{
    if (!list.GetSafeHwnd()) return -1;
    list.ResetContent();
    int selected = -1;
    for (const OrderListItem& e : items) {
        const int at = list.AddString(LoadResString(e.text));
        list.SetItemData(at, static_cast<DWORD_PTR>(e.value));
        if (selected < 0 && e.value == nSelect) selected = at;
    }
    if (list.GetCount() == 0) return -1;
    if (selected < 0) selected = 0;
    // Selecting in code sends the parent no selection-change notice, so the caller must update
    // whatever depends on the choice.
    list.SetCurSel(selected);
    return selected;
}

int SelectOrderListValue(CComboBox& list, int nValue)
{
    if (!list.GetSafeHwnd()) return -1;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (static_cast<int>(list.GetItemData(i)) != nValue) continue;
        if (list.GetCurSel() != i) list.SetCurSel(i);
        return i;
    }
    return -1;
}

int SelectedOrderListValue(const CComboBox& list, int nNone)
{
    if (!list.GetSafeHwnd()) return nNone;
    const int at = list.GetCurSel();
    return at < 0 ? nNone : static_cast<int>(list.GetItemData(at));
}

NX_COND CondForPriceKind(NX_PT ePT, NX_COND eCond)
{
    // The limit kind drops the earlier condition: FOK becomes ROD, and a later change to market
    // makes that IOC, not FOK again.
    if (ePT == NX_PT_LIMIT) return NX_COND_ROD;
    return eCond == NX_COND_ROD ? NX_COND_IOC : eCond;
}

OptionClears OptionClearsAfterSend(int t, int bar)
{
    const bool all = (t & 0x01) != 0;
    OptionClears c;
    c.product = all || (t & 0x80);
    // 0x800 does nothing by itself; the service's bits say what it empties. With t 0x800 and bar 5
    // (4 + 1) the side and the volume are cleared and the price stays.
    c.side = all || (t & 0x02) || ((t & 0x800) && (bar & 0x4));
    c.priceKind = all || (t & 0x40);
    c.cond = all || (t & 0x10);
    c.offset = all || (t & 0x20);
    c.price = all || (t & 0x200);
    c.volume = all || (t & 0x100) || ((t & 0x800) && (bar & 0x1));
    return c;
}

int OptionClearType()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* s = mgr ? mgr->GetTradeSetting() : nullptr;
    // A word of 0 has no bit set, so OptionClearsAfterSend then empties nothing.
    return s ? s->GetOPTIONClearType() : 0;
}

int TradeBarClearType()
{
    CDealMgr* mgr = DealMgr();
    TradeDefaultSetting rec;
    return mgr && mgr->GetTradeDefault(rec) ? rec.TradeBarClearType : 0;
}

UINT EstimateCaptionOfSide(int nSide) { return nSide == 'S' ? 49970 : 49971; }

CString EstimateText(double dEstimate)
{
    // Written as a negated comparison so that a NaN, which fails every comparison, gives an empty
    // text too.
    if (!(dEstimate >= 0.0)) return CString();
    CString text;
    // Rounds to a whole number, 1234.6 to "1235", before the digits are grouped; an estimate of
    // zero still shows as a number.
    text.Format("%.0f", dEstimate);
    return COrderUtil::ConvertNumber(text, 0);
}

}  // namespace markets
