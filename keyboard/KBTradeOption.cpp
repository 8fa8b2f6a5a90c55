/*
 * Runs the keyboard form for an order in a single option contract, from typed fields to a filled
 * COrder and back. A field change enters through OnFieldChanged, which refills the lists that
 * depend on it, product before month before strike, and then looks for the contract that the four
 * choices name. That contract's pooled quote key is the shared state: the quote texts, the named
 * prices and the order's product id come from it. OnOrder has UI2Order check the form and sends
 * the result to the bar, while Order2UI_default drives the same fields from an existing order.
 * Type codes "2" to "6" pass control to the strategy panel.
 */
#include "keyboard/KBTradeOption.h"

#include "keyboard/KBTradeBar.h"
#include "keyboard/KBTradeBarCore.h"
#include "keyboard/KBTradeFieldRules.h"
#include "keyboard/KBTradeOptionM.h"

#include "common/TradeSymbolUtil.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeService.h"
#include "markets/FuturesOrderRules.h"
#include "markets/OptionTreeLists.h"
#include "markets/OrderInputCheck.h"
#include "order/FutOptSymbol.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "vxcommon/vxCommon.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"
#include "xtp/XtpManagers.h"

#include <climits>
#include <cstring>

IMPLEMENT_DYNCREATE(CKBTradeOption, CKBTradeBase)

BEGIN_MESSAGE_MAP(CKBTradeOption, CKBTradeBase)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(WM_USER + 100, CKBTradeOption::OnDataNotify)
END_MESSAGE_MAP()

namespace {

constexpr const char* kLogClass = "CKBTradeOption";

// The fields in tab order (which is also their order on screen).
constexpr UINT kTabOrder[11] = {
    CKBTradeOption::IDF_ACCOUNT, CKBTradeOption::IDF_TYPE,   CKBTradeOption::IDF_BS,
    CKBTradeOption::IDF_CALLPUT, CKBTradeOption::IDF_PRODUCT, CKBTradeOption::IDF_MONTH,
    CKBTradeOption::IDF_STRIKE,  CKBTradeOption::IDF_VOLUME, CKBTradeOption::IDF_PRICE,
    CKBTradeOption::IDF_COND,    CKBTradeOption::IDF_OFFSET,
};

// A type code and the resource id of its name. The ids do not run in step with the codes ("2" has
// 50267, "3" has 50266), so a name has to be looked up here and cannot be computed from its code.
struct TypeRow {
    const char* code;
    UINT nName;
};
constexpr TypeRow kTypes[6] = {{"1", 50265}, {"2", 50267}, {"3", 50266}, {"4", 50268}, {"5", 50269}, {"6", 50270}};

// An offset code with the resource id of its text and the value the order gets. The table feeds
// both offset maps and is searched backwards by SelectOffset, so a new row reaches typing and
// order filling alike.
struct OffsetRow {
    const char* code;
    UINT nName;
    NX_OFFSET value;
};
constexpr OffsetRow kOffsets[3] = {{"1", 49196, NX_OFFSET_AUTO}, {"2", 49026, NX_OFFSET_OPEN}, {"3", 49027, NX_OFFSET_CLOSE}};

// Item data of the C/P list, handed to OptionOfStrike as the call flag. It is not the list
// position: InitFields adds the call first, so the call is item 0 with data 1 and the put is item
// 1 with data 0.
constexpr int kCallValue = 1, kPutValue = 0;

// Takes its text by value, so the caller's string keeps its blanks.
CString Trimmed(CString s)
{
    s.Trim();
    return s;
}

// Decides whether a change handler has work to do. Outer blanks and letter case do not count:
// going from "b" to " B" is no change, so the handlers that test it leave lists and prices as they
// are.
bool Differ(const CString& a, const CString& b) { return Trimmed(a).CompareNoCase(Trimmed(b)) != 0; }

template <size_t N>
CString FixedText(const char (&field)[N])
{
    // The record's character arrays may be filled to the last byte with no terminating zero, so
    // the length is capped at N. A plain CString(field) could read on into the next member.
    return CString(field, static_cast<int>(strnlen(field, N)));
}

}  // namespace

CKBTradeOption::CKBTradeOption()
{
    // MFC lets a map's hash table be sized only while the map is empty, so this comes before
    // InitFields adds the codes.
    for (CMapStringToString* m : {&m_mapTypeCode, &m_mapBSCode, &m_mapCondCode, &m_mapOffsetCode}) m->InitHashTable(17);
    m_mapTypeText.InitHashTable(17);
}

CKBTradeOption::~CKBTradeOption()
{
    // Both keys were taken from the shared pool and have to go back to it; the panel must not
    // delete them itself.
    ReturnPooledKey(m_pOptionKey);
    ReturnPooledKey(m_pTargetKey);
}

// ---- pooled keys ------------------------------------------------------------------------

CStockKey* CKBTradeOption::TakePooledKey(const CString& strID, int nTickID)
{
    // Adds the id to the pool, fetches its key and asks for its data, so the key is ready to
    // answer quote requests. Null comes back without a stock manager, for an empty id, or when the
    // pool has no key for it. Each key taken here is given back through ReturnPooledKey.
    CStockMgr2* stocks = StockMgr();
    if (!stocks || strID.IsEmpty()) return nullptr;
    stocks->AddPoolStockKey(strID, 1);
    CStockKey* key = stocks->GetPoolStockKey(strID);
    if (!key) return nullptr;
    key->UpdateDBData(2, "");
    key->UpdateQuote();
    // The caller picks one of two tick requests: SubscribeTarget passes 21 and gets AddTickID,
    // SetOptionSymbol passes 0 and gets UpdateTick.
    if (nTickID) key->AddTickID(nTickID);
    else key->UpdateTick(48, 0, 0);
    return key;
}

void CKBTradeOption::ReturnPooledKey(CStockKey*& pKey)
{
    if (pKey)
        if (CStockMgr2* stocks = StockMgr()) stocks->DelPoolStockKey(pKey);
    // The parameter is a reference, so the member itself becomes null and a second call does
    // nothing. It is cleared even when there is no stock manager left to take the key.
    pKey = nullptr;
}

int CKBTradeOption::SetOptionSymbol(const CString& strID)
{
    // A key that already stands for this id is kept, which spares a return and a new request when
    // a field change leads to the same contract. Otherwise the old key is returned before the new
    // one is taken, and the member stays null if the taking fails.
    if (m_pOptionKey && m_pOptionKey->IsMyID(strID)) return 1;
    if (!StockMgr()) return 0;
    ReturnPooledKey(m_pOptionKey);
    m_pOptionKey = TakePooledKey(strID, 0);
    return m_pOptionKey ? 1 : 0;
}

void CKBTradeOption::ReleaseStockKey() { ReturnPooledKey(m_pOptionKey); }

void CKBTradeOption::SubscribeTarget()
{
    // Follows the quote of the chosen product's target, separately from the option's own key. With
    // no product chosen, or with the same target as before, the present key stays; only a
    // different target replaces it.
    CStrikeMonth* product = GetChosenProduct();
    if (!StockMgr() || !product) return;
    const CString id = markets::OptionTargetId(product);
    if (m_pTargetKey && m_pTargetKey->IsMyID(id)) return;
    ReturnPooledKey(m_pTargetKey);
    m_pTargetKey = TakePooledKey(id, 21);
}

// ---- creation -----------------------------------------------------------------------------

CKBTradeCtrlText* CKBTradeOption::NewFieldControl(UINT nID)
{
    // Picks the control class for each field. CreateFields casts the result back to these classes
    // with static_cast, which checks nothing at run time, so a change here has to be matched in
    // the switch there.
    switch (nID) {
    case IDF_ACCOUNT: return new CKBTradeCtrlCombo;
    case IDF_CALLPUT:
    case IDF_PRODUCT:
    case IDF_MONTH:
    case IDF_STRIKE: return new CKBTradeCtrlTypedCombo;
    case IDF_PRICE: return new CKBTradeCtrlPrice;
    default: return new CKBTradeCtrlText;
    }
}

int CKBTradeOption::CreateFields()
{
    // Lists all the ids first, since m_arrFieldID is the order in which MoveFocus walks, and then
    // creates one child window for each. The ids also serve as control ids, and most of them as
    // the resource ids of the captions.
    m_arrFieldID.RemoveAll();
    for (UINT id : kTabOrder) m_arrFieldID.Add(id);
    for (UINT id : kTabOrder) {
        CKBTradeCtrlText* field = NewFieldControl(id);
        if (!field) return -1;
        if (!field->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id)) {
            // A control whose window could not be created is not yet held by any member, so it is
            // deleted here before the failure is reported.
            delete field;
            return -1;
        }
        field->SetOwner(this);
        CUIntArray keys;
        keys.Add(VK_LEFT);
        keys.Add(VK_RIGHT);
        keys.Add(VK_RETURN);
        // Left, Right and Enter go to OnFieldKey rather than staying in the field; that is how the
        // focus moves along the row.
        field->SetForwardKeys(keys, TRUE);
        switch (id) {
        case IDF_ACCOUNT: m_pCtrlAccount = static_cast<CKBTradeCtrlCombo*>(field); break;
        case IDF_TYPE: m_pCtrlType = field; break;
        case IDF_BS: m_pCtrlBS = field; break;
        case IDF_CALLPUT: m_pCtrlCallPut = static_cast<CKBTradeCtrlTypedCombo*>(field); break;
        case IDF_PRODUCT: m_pCtrlProduct = static_cast<CKBTradeCtrlTypedCombo*>(field); break;
        case IDF_MONTH: m_pCtrlMonth = static_cast<CKBTradeCtrlTypedCombo*>(field); break;
        case IDF_STRIKE: m_pCtrlStrike = static_cast<CKBTradeCtrlTypedCombo*>(field); break;
        case IDF_VOLUME: m_pCtrlVolume = field; break;
        case IDF_PRICE: m_pCtrlPrice = static_cast<CKBTradeCtrlPrice*>(field); break;
        case IDF_COND: m_pCtrlCond = field; break;
        case IDF_OFFSET: m_pCtrlOffset = field; break;
        default: break;
        }
    }
    return 0;
}

void CKBTradeOption::SetupCodeField(CKBTradeCtrlText* pField, UINT nCaption, const char* lpszCaption, UINT nFirst,
                                    UINT nLast, int nMaxLen)
{
    // Sets the parts that the code fields have in common. A given lpszCaption wins over the
    // resource id, and a zero nFirst or nMaxLen leaves the accepted characters or the length
    // unset, for fields that set these in another way or need none.
    if (!pField) return;
    pField->SetCaption(lpszCaption ? CString(lpszCaption) : LoadResString(nCaption));
    if (nFirst) pField->SetAcceptRange(nFirst, nLast, TRUE);
    if (nMaxLen) pField->SetMaxLength(nMaxLen);
}

int CKBTradeOption::InitFields()
{
    // The controls have to exist before anything is set up, and a failure here travels through
    // OnCreate, where -1 stops the creation of the panel window.
    if (CreateFields() == -1) return -1;
    // Account: chosen from its list only.
    SetupCodeField(m_pCtrlAccount, IDF_ACCOUNT, nullptr, 0, 0, 0);
    // Type: codes 1 to 6, each shown as itself.
    m_mapTypeCode.RemoveAll();
    m_mapTypeText.RemoveAll();
    // The code map tells the field what to show for a typed code, while the text map holds the
    // names that GetTypeText puts in the caption.
    for (const TypeRow& t : kTypes) {
        m_mapTypeCode.SetAt(t.code, t.code);
        m_mapTypeText.SetAt(t.code, LoadResString(t.nName));
    }
    SetupCodeField(m_pCtrlType, IDF_TYPE, nullptr, '1', '6', 1);
    if (m_pCtrlType) m_pCtrlType->SetCodeMap(&m_mapTypeCode);
    // B/S: b and B buy, s and S sell.
    m_mapBSCode.RemoveAll();
    m_mapBS.RemoveAll();
    // Each side has two entries because the lookups take the typed text as it stands. "b" shows as
    // "B" and gives NX_BS_BUY, and "s" shows as "S" and gives the sell side; any other text finds
    // no side in GetUiBS.
    for (const char* c : {"b", "B", "s", "S"}) {
        const bool buy = c[0] == 'b' || c[0] == 'B';
        m_mapBSCode.SetAt(c, buy ? "B" : "S");
        m_mapBS.SetAt(c, buy ? NX_BS_BUY : NX_BS('S'));
    }
    if (m_pCtrlBS) {
        SetupCodeField(m_pCtrlBS, IDF_BS, nullptr, 0, 0, 1);
        CUIntArray chars;
        for (char c : {'b', 's', 'B', 'S'}) chars.Add(static_cast<UINT>(c));
        m_pCtrlBS->SetAcceptChars(chars, TRUE);
        m_pCtrlBS->SetCodeMap(&m_mapBSCode);
    }
    // The product, month and strike lists and the call or put.
    if (m_pCtrlProduct) {
        // Letters in both cases and digits are accepted, as three ranges added one after the
        // other.
        SetupCodeField(m_pCtrlProduct, IDF_PRODUCT, nullptr, 'a', 'z', 0);
        m_pCtrlProduct->SetAcceptRange('A', 'Z', TRUE);
        m_pCtrlProduct->SetAcceptRange('0', '9', TRUE);
        m_pCtrlProduct->SetCurSel(-1);
        FillProductList();
    }
    if (m_pCtrlMonth) {
        SetupCodeField(m_pCtrlMonth, IDF_MONTH, nullptr, '0', '9', 0);
        m_pCtrlMonth->SetValueText("");
    }
    if (m_pCtrlStrike) {
        SetupCodeField(m_pCtrlStrike, IDF_STRIKE, nullptr, '0', '9', 0);
        m_pCtrlStrike->SetValueText("");
    }
    if (m_pCtrlCallPut) {
        SetupCodeField(m_pCtrlCallPut, 0, "C/P", 'a', 'z', 0);
        m_pCtrlCallPut->SetAcceptRange('A', 'Z', TRUE);
        // The order of these two items matters beyond the display: SelectCallPut chooses by
        // position, 0 for the call and 1 for the put, while FindSelectedSymbol reads the item
        // data.
        m_pCtrlCallPut->ResetContent();
        m_pCtrlCallPut->AddItem(LoadResString(49188), kCallValue);
        m_pCtrlCallPut->AddItem(LoadResString(49189), kPutValue);
    }
    SetupCodeField(m_pCtrlVolume, IDF_VOLUME, nullptr, 0, 0, 0);
    KBAcceptNumberText(m_pCtrlVolume);
    if (m_pCtrlBS) m_pCtrlBS->SetText("");
    if (m_pCtrlCallPut) m_pCtrlCallPut->SetCurSel(-1);
    if (m_pCtrlVolume) m_pCtrlVolume->SetText("");
    InitPriceField();
    InitCondField();
    if (m_pCtrlOffset) {
        m_mapOffsetCode.RemoveAll();
        m_mapOffset.RemoveAll();
        // One map gives the text shown for a code, the other the value for the order; they share
        // their keys, so a code that can be shown can also be sent.
        for (const OffsetRow& o : kOffsets) {
            m_mapOffsetCode.SetAt(o.code, LoadResString(o.nName));
            m_mapOffset.SetAt(o.code, o.value);
        }
        SetupCodeField(m_pCtrlOffset, IDF_OFFSET, nullptr, '1', '3', 1);
        m_pCtrlOffset->SetCodeMap(&m_mapOffsetCode);
        // The offset starts at "1", the automatic one, which is also what ResetOffset restores and
        // what GetUiOffset falls back to.
        m_pCtrlOffset->SetText("1");
    }
    if (m_pCtrlAccount) m_pCtrlAccount->SetCurSel(0);
    return 0;
}

void CKBTradeOption::SetupPriceTyping()
{
    if (!m_pCtrlPrice) return;
    // Number characters and at most 8 of them. This limits only what can be typed; whether the
    // text is a usable price is decided later, in UI2Order.
    KBAcceptNumberText(m_pCtrlPrice);
    m_pCtrlPrice->SetMaxLength(8);
}

void CKBTradeOption::InitPriceField()
{
    SetupPriceTyping();
    // Before a side is typed the field offers every price item.
    KBFillPriceItems(m_pCtrlPrice, true, true);
}

void CKBTradeOption::SetCondCodes(BOOL bMarket)
{
    // A market price fills at once or not at all: IOC and FOK only.
    KBSetCondCodes(m_pCtrlCond, m_mapCondCode, m_mapCond, bMarket != FALSE);
    if (m_pCtrlCond) m_pCtrlCond->SetCodeMap(&m_mapCondCode);
}

void CKBTradeOption::InitCondField()
{
    if (!m_pCtrlCond) return;
    SetupCodeField(m_pCtrlCond, IDF_COND, nullptr, 0, 0, 1);
    // The field starts with the codes for a price that is not a market price; UpdateCondByPrice
    // swaps them when a market price is chosen.
    SetCondCodes(FALSE);
}

int CKBTradeOption::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base window comes first because the fields are its children.
    if (CKBTradeBase::OnCreate(lpcs) == -1) return -1;
    return InitFields();
}

void CKBTradeOption::OnDestroy()
{
    if (m_pCtrlCallPut) m_pCtrlCallPut->ResetContent();
    // The controls go first and the members are cleared after them, so the null tests throughout
    // the panel turn any later call into a no-op while the base class finishes the destruction.
    DestroyFields();
    m_pCtrlAccount = nullptr;
    m_pCtrlType = m_pCtrlBS = m_pCtrlVolume = m_pCtrlCond = m_pCtrlOffset = nullptr;
    m_pCtrlProduct = m_pCtrlMonth = m_pCtrlStrike = m_pCtrlCallPut = nullptr;
    m_pCtrlPrice = nullptr;
    CKBTradeBase::OnDestroy();
}

// ---- layout and drawing ------------------------------------------------------------------

int CKBTradeOption::FieldBottom(int) const { return 54; }

void CKBTradeOption::LayoutFields()
{
    if (!GetSafeHwnd()) return;
    // LayoutCells fills the rectangles of the eleven fields and gives their right edge, which also
    // bounds the tip. The bottoms are then set one by one by FieldBottom before the windows are
    // moved, so a field's height is decided there.
    const int right = LayoutCells(m_rcFields, 11, RowFieldWidth(11), 54);
    for (int i = 0; i < 11; ++i) m_rcFields[i].bottom = FieldBottom(i);
    MoveFieldsTo(m_rcFields, 11);
    const int top = TipTop();
    // The tip strip lies under the row and is 25 high: a top of 60 gives a bottom of 85.
    // OnFieldFocus redraws just this rectangle.
    m_rcTip = CRect(4, top, right - 1, top + 25);
}

void CKBTradeOption::FillBackground(CDC* pDC)
{
    FillPanelBackground(pDC);
}

void CKBTradeOption::DrawExtra(CDC*, const CRect&) {}

void CKBTradeOption::DrawCaptions(CDC* pDC, const CRect& rc)
{
    // The tip belongs to the active field, and only type, B/S, condition and offset have one here.
    // For the other fields the text stays 0 and the frame remains empty.
    UINT text = 0;
    if (m_pCtrlType && m_pCtrlType->IsActive()) text = 50276;
    else if (m_pCtrlBS && m_pCtrlBS->IsActive()) text = 50298;
    else if (m_pCtrlCond && m_pCtrlCond->IsActive()) text = CondTipId();
    else if (m_pCtrlOffset && m_pCtrlOffset->IsActive()) text = 50277;
    if (!text) return;
    DrawKBTipText(pDC, rc, LoadResString(text), -13, 400, DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

UINT CKBTradeOption::CondTipId() const
{
    // The tip has to name the codes that are in force, and these depend on whether the price is a
    // market price, just as in SetCondCodes.
    return KBIsMarketPrice(m_pCtrlPrice) ? 50285 : 50274;
}

void CKBTradeOption::OnDraw(CDC* pDC)
{
    // The order is back to front: the background would cover a tip drawn before it. DrawTipFrame
    // returns the rectangle in which the tip text is then placed.
    if (!pDC) return;
    FillBackground(pDC);
    DrawCaptions(pDC, DrawTipFrame(pDC));
    DrawExtra(pDC, m_rcInfo);
}

void CKBTradeOption::RedrawCallPut()
{
    if (m_pCtrlCallPut) m_pCtrlCallPut->Invalidate();
}
void CKBTradeOption::RedrawProduct()
{
    if (m_pCtrlProduct) m_pCtrlProduct->Invalidate();
}
void CKBTradeOption::RedrawMonth()
{
    if (m_pCtrlMonth) m_pCtrlMonth->Invalidate();
}
void CKBTradeOption::RedrawStrike()
{
    if (m_pCtrlStrike) m_pCtrlStrike->Invalidate();
}
void CKBTradeOption::RedrawPrice()
{
    if (m_pCtrlPrice) m_pCtrlPrice->Invalidate();
}

// ---- clearing ----------------------------------------------------------------------------

void CKBTradeOption::InitTypeField()
{
    if (!m_pCtrlType) return;
    m_pCtrlType->SetCaption(LoadResString(IDF_TYPE));
    m_pCtrlType->SetText("");
}
void CKBTradeOption::ClearBS()
{
    if (m_pCtrlBS) m_pCtrlBS->SetText("");
}
void CKBTradeOption::ClearCallPut()
{
    if (m_pCtrlCallPut) m_pCtrlCallPut->SetCurSel(-1);
}
void CKBTradeOption::ClearProduct()
{
    if (m_pCtrlProduct) m_pCtrlProduct->SetCurSel(-1);
}
void CKBTradeOption::ClearMonth()
{
    if (m_pCtrlMonth) m_pCtrlMonth->SetCurSel(-1);
}
void CKBTradeOption::ClearStrike()
{
    if (m_pCtrlStrike) m_pCtrlStrike->SetCurSel(-1);
}
void CKBTradeOption::ClearVolume()
{
    if (m_pCtrlVolume) m_pCtrlVolume->SetText("");
}
void CKBTradeOption::ClearPrice()
{
    if (m_pCtrlPrice) m_pCtrlPrice->SetPrice(0, CString(), 0);
}
void CKBTradeOption::ClearCond()
{
    if (m_pCtrlCond) m_pCtrlCond->SetText("");
}
void CKBTradeOption::ResetOffset()
{
    if (m_pCtrlOffset) m_pCtrlOffset->SetText("1");
}

void CKBTradeOption::ClearInput()
{
    // Clears the fields from left to right and puts the offset back to its default instead of
    // emptying it. The account is left as chosen, so the next order goes to the same one.
    // UpdateWindow paints the empty form at once.
    InitTypeField();
    ClearBS();
    ClearCallPut();
    ClearProduct();
    ClearMonth();
    ClearStrike();
    ClearVolume();
    ClearPrice();
    ClearCond();
    ResetOffset();
    if (GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}

void CKBTradeOption::FocusFirstField() { FocusField(IDF_TYPE); }

// ---- codes ---------------------------------------------------------------------------------

CString CKBTradeOption::GetTypeText(const CString& strCode) const
{
    // A code without a name, such as an empty one, gets the field's ordinary caption.
    CString text;
    if (m_mapTypeText.Lookup(Trimmed(strCode), text)) return text;
    return LoadResString(IDF_TYPE);
}

NX_BS CKBTradeOption::GetUiBS()
{
    // The side comes from the typed code through m_mapBS; an empty or unknown code gives
    // NX_BS_NONE, which UI2Order refuses.
    NX_BS side = NX_BS_NONE;
    if (!m_pCtrlBS || !m_mapBS.Lookup(m_pCtrlBS->GetText(), side)) return NX_BS_NONE;
    return side;
}

NX_COND CKBTradeOption::GetUiCond() const
{
    // Looks in the codes that SetCondCodes last filled in. A code typed under one kind of price
    // that the other kind does not offer therefore gives NX_COND_NONE, and UI2Order asks for a new
    // one.
    NX_COND cond = NX_COND_NONE;
    if (!m_pCtrlCond || !m_mapCond.Lookup(m_pCtrlCond->GetText(), cond)) return NX_COND_NONE;
    return cond;
}

NX_OFFSET CKBTradeOption::GetUiOffset() const
{
    // Unlike side and condition, a missing or unknown offset is no error: it counts as automatic.
    NX_OFFSET offset = NX_OFFSET_AUTO;
    if (!m_pCtrlOffset || !m_mapOffset.Lookup(m_pCtrlOffset->GetText(), offset)) return NX_OFFSET_AUTO;
    return offset;
}

// ---- the lists from the tree ---------------------------------------------------------------

CStrikeMonth* CKBTradeOption::GetChosenProduct() const
{
    // The item data is an index into m_vecProductIds and not a pointer, and the product is looked
    // up by id in the tree at each call. Callers should not keep the result, and they have to
    // expect null when nothing is chosen.
    if (!m_pCtrlProduct || m_pCtrlProduct->GetCurSel() < 0) return nullptr;
    const DWORD item = m_pCtrlProduct->GetItemData(m_pCtrlProduct->GetCurSel());
    if (item >= m_vecProductIds.size()) return nullptr;
    return markets::FindOptionProduct(m_vecProductIds[item]);
}

COptSymbolList* CKBTradeOption::GetMonthOfItem(DWORD dwItem) const
{
    // Resolves a month by product, year and month number, for the same reason as products are
    // resolved by id: the list outlives any single state of the tree.
    if (dwItem >= m_vecMonths.size()) return nullptr;
    const MonthRef& ref = m_vecMonths[dwItem];
    return markets::FindOptionMonth(ref.strProduct, ref.nYear, ref.nMonth);
}

COptSymbolList* CKBTradeOption::GetChosenMonth() const
{
    if (!m_pCtrlMonth || m_pCtrlMonth->GetCurSel() < 0) return nullptr;
    return GetMonthOfItem(m_pCtrlMonth->GetItemData(m_pCtrlMonth->GetCurSel()));
}

void CKBTradeOption::FillProductList()
{
    if (!m_pCtrlProduct) return;
    // Rebuilds the list, but m_vecProductIds only grows, so an index once given out keeps its
    // meaning. With ids A and B at 0 and 1, a tree that now holds B and C gives B its old 1 and
    // adds C as 2.
    m_pCtrlProduct->ResetContent();
    const CFutOptSymbolArray& tree = CStockMgr2::arrOption;
    for (INT_PTR i = 0; i < tree.GetSize(); ++i) {
        const CStrikeMonth* product = tree[i];
        if (!product) continue;
        const CString id = markets::OptionProductId(product);
        size_t at = 0;
        while (at < m_vecProductIds.size() && m_vecProductIds[at].CompareNoCase(id) != 0) ++at;
        if (at == m_vecProductIds.size()) m_vecProductIds.push_back(id);
        m_pCtrlProduct->AddItem(markets::OptionProductCode(product), static_cast<DWORD>(at));
    }
    // No product is chosen after a refill, whatever was chosen before.
    m_pCtrlProduct->SetCurSel(-1);
}

void CKBTradeOption::FillMonthItems(CKBTradeCtrlTypedCombo* pField, const CStrikeMonth* pProduct)
{
    if (!pField || !pProduct) return;
    const CString productId = markets::OptionProductId(pProduct);
    // Appends the product's months to the field without emptying it; FillMonthList does that
    // beforehand. A month whose year and number cannot be read is left out, since it could not be
    // found again later.
    for (POSITION pos = pProduct->m_lstMonth.GetHeadPosition(); pos;) {
        const COptSymbolList* month = pProduct->m_lstMonth.GetNext(pos);
        MonthRef ref;
        ref.strProduct = productId;
        if (!markets::OptionMonthOf(month, ref.nYear, ref.nMonth)) continue;
        size_t at = 0;
        // Two months are the same only if year, month and product all agree, because m_vecMonths
        // collects the months of every product listed so far.
        while (at < m_vecMonths.size() && !(m_vecMonths[at].nYear == ref.nYear && m_vecMonths[at].nMonth == ref.nMonth &&
                                              m_vecMonths[at].strProduct.CompareNoCase(productId) == 0))
            ++at;
        if (at == m_vecMonths.size()) m_vecMonths.push_back(ref);
        pField->AddItem(markets::OptionMonthText(month), static_cast<DWORD>(at));
    }
}

void CKBTradeOption::FillMonthList(int bFill)
{
    if (!m_pCtrlMonth) return;
    // The text is read before ResetContent, which would lose it. A month that the new product
    // lists under the same text is chosen again; otherwise, or with bFill 0, nothing is chosen.
    const CString remembered = m_pCtrlMonth->GetText();
    m_pCtrlMonth->ResetContent();
    CStrikeMonth* product = bFill ? GetChosenProduct() : nullptr;
    if (product) FillMonthItems(m_pCtrlMonth, product);
    m_pCtrlMonth->SetCurSel(product ? m_pCtrlMonth->FindItem(remembered) : -1);
}

void CKBTradeOption::FillStrikeList(int bFill)
{
    if (!m_pCtrlStrike) return;
    // Works as FillMonthList does, one level down: a strike that the new month also has stays
    // chosen. It reads the chosen month, so the month list must already be up to date.
    const CString remembered = m_pCtrlStrike->GetText();
    m_pCtrlStrike->ResetContent();
    COptSymbolList* month = bFill ? GetChosenMonth() : nullptr;
    if (month)
        for (const markets::OptionStrike& s : markets::OptionStrikes(month))
            m_pCtrlStrike->AddItem(s.strStrike, static_cast<DWORD>(s.nPos));
    m_pCtrlStrike->SetCurSel(month ? m_pCtrlStrike->FindItem(remembered) : -1);
}

int CKBTradeOption::FindSelectedSymbol()
{
    // Turns call or put, month and strike into one contract and points m_pOptionKey at it. The
    // product takes part through the month, which carries its product id. A 0 means that no
    // contract is named yet or none was found, and OnFieldChanged then releases the key.
    if (!m_pCtrlCallPut || !m_pCtrlStrike || m_pCtrlCallPut->GetCurSel() < 0) return 0;
    COptSymbolList* month = GetChosenMonth();
    if (!month || m_pCtrlStrike->GetCurSel() < 0) return 0;
    // The strike is found by its text in the month as the tree holds it now.
    const int pos = markets::OptionStrikePos(month, m_pCtrlStrike->GetText());
    const int call = static_cast<int>(m_pCtrlCallPut->GetItemData(m_pCtrlCallPut->GetCurSel()));
    const CSymbolInfoFutOpt* rec = markets::OptionOfStrike(month, pos, call);
    if (!rec) return 0;
    return SetOptionSymbol(markets::OptionSymbolId(rec));
}

// ---- field changes ---------------------------------------------------------------------------

void CKBTradeOption::OnFieldChanged(UINT nID, CString strOld, CString strNew)
{
    // Runs the field's own handler first and searches for the contract second, because the handler
    // may refill the lists that the search reads. When the search fails the key is released;
    // without that, quotes and orders would still refer to the contract chosen before the change.
    switch (nID) {
    case IDF_VOLUME: OnVolumeChanged(strOld, strNew); break;
    case IDF_TYPE: OnTypeChanged(strOld, strNew); break;
    case IDF_BS:
        OnBSChanged(strOld, strNew);
        UpdateBSColor();
        break;
    case IDF_CALLPUT:
        OnCallPutChanged(strOld, strNew);
        if (!FindSelectedSymbol()) ReleaseStockKey();
        break;
    case IDF_PRODUCT:
        OnProductChanged(strOld, strNew);
        // The target depends on the product alone, so the other fields do not subscribe it again.
        SubscribeTarget();
        if (!FindSelectedSymbol()) ReleaseStockKey();
        break;
    case IDF_MONTH:
        OnMonthChanged(strOld, strNew);
        if (!FindSelectedSymbol()) ReleaseStockKey();
        break;
    case IDF_STRIKE:
        OnStrikeChanged(strOld, strNew);
        if (!FindSelectedSymbol()) ReleaseStockKey();
        break;
    case IDF_PRICE: UpdateCondByPrice(strOld, strNew); break;
    default: break;
    }
    if (GetSafeHwnd()) Invalidate();
}

// This panel has no two-part fields, so there is nothing to do.
BOOL CKBTradeOption::OnSubFieldChanged(UINT, CString, CString) { return TRUE; }

void CKBTradeOption::OnTypeChanged(CString strOld, CString strNew)
{
    strOld.Trim();
    strNew.Trim();
    CKBTradeBarCore* bar = GetBarCore();
    if (!Differ(strOld, strNew) || !bar || !m_pCtrlType) return;
    // With "1" in the field and "3" typed, this field goes back to "1", the strategy panel's type
    // becomes "3" with its name as caption, and the bar changes to that panel. The strategy is
    // built before ChangeTrade, so the panel appears already set up.
    if (strNew.GetLength() == 1 && strNew[0] >= '2' && strNew[0] <= '6') {
        // The strategy codes belong to the strategy panel: this field keeps its
        // code, the strategy panel takes the new one and shows itself.
        m_pCtrlType->SetValueText(strOld);
        auto* strategy = dynamic_cast<CKBTradeOptionM*>(bar->GetTradeWnd(NX_DEAL_OPTION_M));
        if (strategy && strategy->TypeField()) {
            strategy->TypeField()->SetValueText(strNew);
            strategy->TypeField()->SetCaption(GetTypeText(strNew));
            strategy->CreateStrategy();
        }
        // The bar is told which of the two option panels was used last: 1 for the strategy panel,
        // 0 below for this one.
        bar->SetLastOptionM(1);
        ChangeTrade(NX_DEAL_OPTION_M);
        return;
    }
    bar->SetLastOptionM(0);
    if (strNew == "1") m_pCtrlType->SetCaption(GetTypeText("1"));
}

void CKBTradeOption::OnBSChanged(CString strOld, CString strNew)
{
    // The price items depend on the side, so they are filled anew when it really changes; "b"
    // replaced by "B" keeps them.
    if (!Differ(strOld, strNew) || !m_pCtrlPrice) return;
    // The side of the typed code: "b" is a buy as "B" is.
    KBFillPriceItems(m_pCtrlPrice, Trimmed(strNew));
    if (GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}

void CKBTradeOption::UpdateBSColor()
{
    // The side's colour goes to all fields of the row and not just to B/S. OnFieldChanged calls
    // this after each B/S change, so clearing the side also takes the colour back to that of no
    // side.
    const COLORREF value = KBSideColor(static_cast<char>(GetUiBS()));
    for (INT_PTR i = 0; i < m_arrFieldID.GetSize(); ++i)
        if (CKBTradeCtrlText* field = FieldAt(i)) field->SetColors(::GetSysColor(COLOR_INFOTEXT), value, TRUE);
}

void CKBTradeOption::OnCallPutChanged(CString strOld, CString strNew)
{
    // Lots and price were meant for the other contract and are dropped when the call or put really
    // changes. A change to no choice leaves them alone.
    if (Differ(strOld, strNew) && m_pCtrlCallPut && m_pCtrlCallPut->GetCurSel() >= 0) {
        ClearVolume();
        ClearPrice();
    }
    RedrawCallPut();
}

void CKBTradeOption::OnProductChanged(CString strOld, CString strNew)
{
    if (!Differ(strOld, strNew) || !m_pCtrlProduct) return;
    CStrikeMonth* product = GetChosenProduct();
    // The month list has to be filled before the strike list, since the strikes are those of the
    // month chosen by then. Without a product both lists are emptied and the caption goes back to
    // the field's own name.
    if (product) {
        m_pCtrlProduct->SetCaption(markets::OptionProductName(product));
        FillMonthList(1);
        FillStrikeList(1);
    } else {
        m_pCtrlProduct->SetCaption(LoadResString(IDF_PRODUCT));
        FillMonthList(0);
        FillStrikeList(0);
    }
    // What was typed for the previous product does not carry over, whereas type, side and call or
    // put stay.
    ClearVolume();
    ClearPrice();
    ClearCond();
    ResetOffset();
    RedrawProduct();
}

void CKBTradeOption::OnMonthChanged(CString strOld, CString strNew)
{
    if (!Differ(strOld, strNew)) return;
    RedrawMonth();
    // The strikes follow the new month, with the old strike kept if it is listed there too; lots
    // and price are dropped in either case.
    FillStrikeList(1);
    ClearVolume();
    ClearPrice();
}

void CKBTradeOption::OnStrikeChanged(CString strOld, CString strNew)
{
    if (!Differ(strOld, strNew)) return;
    RedrawStrike();
    ClearVolume();
    ClearPrice();
}

void CKBTradeOption::UpdateCondByPrice(CString strOld, CString)
{
    // The old text and the field's present content are compared so that the codes are replaced
    // only when the price crosses between market and other. Going from 12.5 to 13 changes nothing
    // in the condition field.
    const bool wasMarket = KBIsMarketPrice(strOld);
    const bool isMarket = KBIsMarketPrice(m_pCtrlPrice);
    if (wasMarket != isMarket && m_pCtrlCond) SetCondCodes(isMarket);
    RedrawPrice();
}

void CKBTradeOption::OnVolumeChanged(CString strOld, CString strNew)
{
    if (Differ(strOld, strNew) && m_pCtrlVolume) m_pCtrlVolume->Invalidate();
}

// ---- keys and focus -----------------------------------------------------------------------

BOOL CKBTradeOption::OnFieldKey(UINT nID, UINT nVK)
{
    // KBMoveByKey decides whether the key moves the focus and calls the lambda with direction and
    // wrapping. TRUE tells the field that the key is used up; for other keys the panel is only
    // redrawn.
    if (KBMoveByKey(nVK, [&](BOOL bBackward, BOOL bWrap) { MoveFocus(nID, bBackward, bWrap); })) return TRUE;
    if (GetSafeHwnd()) Invalidate();
    return FALSE;
}

void CKBTradeOption::MoveFocus(UINT nID, BOOL bBackward, BOOL bWrap)
{
    if (m_arrFieldID.GetSize() == 0) return;
    FocusField(KBMoveTarget(m_arrFieldID, nID, bBackward != FALSE, bWrap != FALSE));
}

int CKBTradeOption::FocusField(UINT nID)
{
    // Besides activating the field, this supplies a value that can be assumed from the fields
    // before it. The answer is 0 for an unknown id or a field that does not exist.
    CKBTradeCtrlText* field = nullptr;
    switch (nID) {
    case IDF_ACCOUNT: field = m_pCtrlAccount; break;
    case IDF_TYPE: field = m_pCtrlType; break;
    case IDF_BS: field = m_pCtrlBS; break;
    case IDF_PRODUCT: field = m_pCtrlProduct; break;
    case IDF_CALLPUT: field = m_pCtrlCallPut; break;
    case IDF_VOLUME: field = m_pCtrlVolume; break;
    case IDF_PRICE: field = m_pCtrlPrice; break;
    case IDF_OFFSET: field = m_pCtrlOffset; break;
    case IDF_MONTH:
        field = m_pCtrlMonth;
        // Entering the month right after a product takes the product's first month.
        if (field && m_pCtrlProduct && !m_pCtrlProduct->GetText().IsEmpty() && field->GetText().IsEmpty())
            field->SendMessage(WM_KB_MENU_CLOSE, 0, 0);
        break;
    case IDF_STRIKE:
        field = m_pCtrlStrike;
        // The strike gets its value in the same way as the month, once a month is there.
        // SendMessage returns only after the field has handled the message, so the choice is made
        // before the field becomes active.
        if (field && m_pCtrlMonth && !m_pCtrlMonth->GetText().IsEmpty() && field->GetText().IsEmpty())
            field->SendMessage(WM_KB_MENU_CLOSE, 0, 0);
        break;
    case IDF_COND:
        field = m_pCtrlCond;
        // Once a price is in, an empty condition becomes "1". A code already typed is not
        // overwritten.
        if (field && m_pCtrlPrice && !m_pCtrlPrice->GetText().IsEmpty() && field->GetText().IsEmpty()) {
            field->SetText("1");
            field->Invalidate();
        }
        break;
    default: return 0;
    }
    if (!field) return 0;
    field->SetActive(TRUE);
    return 1;
}

void CKBTradeOption::OnFieldFocus(UINT nID, BOOL bActive)
{
    if (bActive) {
        switch (nID) {
        case IDF_PRODUCT: RedrawProduct(); break;
        case IDF_MONTH: RedrawMonth(); break;
        case IDF_STRIKE: RedrawStrike(); break;
        case IDF_CALLPUT: RedrawCallPut(); break;
        case IDF_PRICE: RedrawPrice(); break;
        default: break;
        }
    }
    // Redrawn on gaining and on losing the focus, since the tip text depends on which field is
    // active.
    if (GetSafeHwnd()) InvalidateRect(&m_rcTip);
}

BOOL CKBTradeOption::GetQuoteText(int nField, CString& strText)
{
    // The text is set to "--" before anything can fail, so the caller has something to show even
    // on FALSE. TRUE means a real value: an INT32_MIN answer, an empty text or "--" from the key
    // all count as none.
    strText = "--";
    if (!m_pOptionKey) return FALSE;
    if (m_pOptionKey->GetFieldString(nField, strText, 0) == INT32_MIN) return FALSE;
    return !strText.IsEmpty() && strText.CompareNoCase("--") != 0;
}

LRESULT CKBTradeOption::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    const int code = static_cast<int>(wParam);
    const char* body = reinterpret_cast<const char*>(lParam);
    // Only codes 3 to 6 are handled, and lParam is then read as a zero-terminated id. Without an
    // option key there is nothing to update.
    if (code < 3 || code > 6 || !body || !m_pOptionKey) return 1;
    CString id;
    m_pOptionKey->GetID(id, 0);
    // The notice is passed on only if it names the contract on the form, compared exactly, case
    // included; notices for other symbols are dropped.
    if (!id.IsEmpty() && std::strcmp(body, id) == 0) m_pOptionKey->OnQDSDataNotify(code, body);
    return 1;
}

// ---- accounts -------------------------------------------------------------------------------

BOOL CKBTradeOption::IsSupportAccType(int nAccType) { return nAccType == 0 || nAccType == 2 || nAccType == 4; }

void CKBTradeOption::EnableDeal(LPCSTR lpszTSID, int bEnable, int nThird)
{
    CKBTradeBase::EnableDeal(lpszTSID, bEnable, nThird);
    FillAccountList(m_pCtrlAccount, lpszTSID, bEnable);
    // A service that trades options needs the options tree; the product list
    // is filled once it has products.
    CKBTradeBarCore* bar = GetBarCore();
    // The order of the tests matters: the tree is asked for only when an enabled service trades
    // options. The test for an empty list protects the user's choice, because FillProductList
    // would clear it when a further service is enabled.
    if (bEnable && bar && bar->IsSupportedTradeDealType(NX_DEAL_OPTION) && markets::EnsureOptionTree() &&
        m_pCtrlProduct && m_pCtrlProduct->GetCount() == 0)
        FillProductList();
}

int CKBTradeOption::FillAccountList(CKBTradeCtrlCombo* pField, LPCSTR lpszTSID, int bFill)
{
    if (!pField) return 0;
    // The list names each account by id: the service's records are replaced
    // when it renews its accounts.
    m_accounts.Fill(pField, lpszTSID ? lpszTSID : "", bFill, [this](int nType) { return IsSupportAccType(nType) != FALSE; });
    return 1;
}

int CKBTradeOption::SetOrderAccount(COrder* pOrder)
{
    if (!m_pCtrlAccount || !pOrder) return 0;
    // The account record is looked up at the moment of ordering and its texts are copied into the
    // order, so the order does not depend on the record afterwards. With no account chosen the
    // refusal is logged as well as shown.
    const AccInfo* acc = m_accounts.Chosen(m_pCtrlAccount);
    if (!acc) {
        if (CVxLogMgr* log = LogMgr()) log->WriteLog(kLogClass, "CHECK_ACCINFO", LoadResString(49133));
        return Refuse(49133, this, IDF_ACCOUNT);
    }
    pOrder->strAccSSID = FixedText(acc->szSSID);
    pOrder->strAccDeal = FixedText(acc->szAccID);
    pOrder->strAccUI = acc->GetAccUI();
    pOrder->strAccKey = FixedText(acc->szAccKey);
    return 1;
}

int CKBTradeOption::SelectAccount(const CString& strAccID, CKBTradeCtrlCombo* pField)
{
    return m_accounts.Select(pField, strAccID) ? 1 : 0;
}

// ---- the order ------------------------------------------------------------------------------

int CKBTradeOption::Refuse(UINT nMsg, CWnd* pOwner, UINT nField) { return Refuse(LoadResString(nMsg), pOwner, nField); }

int CKBTradeOption::Refuse(const CString& strMsg, CWnd* pOwner, UINT nField)
{
    // Returns 0 in every case, so a check can end with "return Refuse(...)". The focus is set
    // after the message, which leaves the user in the field that needs correcting.
    ShowErrorMsg(strMsg, pOwner);
    FocusField(nField);
    return 0;
}

CString CKBTradeOption::OrderSymbolOf(CStockKey* pKey)
{
    // The quote service's full id, as every order form's order carries it: the
    // send road resolves it (the trade id the broker is sent is looked up from
    // it), where the key's display id would be refused as an unknown product.
    CString id;
    if (pKey) pKey->GetID(id, 0);
    return id;
}

int CKBTradeOption::CheckLots(COrder* pOrder, CStockKey* pKey)
{
    // A whole number of units that an order's quantity can hold.
    const CString msg = markets::FuturesLotsCheck(*pOrder, m_pCtrlVolume->GetText(), pKey);
    if (msg.IsEmpty()) return 1;
    return Refuse(msg, this, IDF_VOLUME);
}

int CKBTradeOption::UI2Order(COrder* pOrder)
{
    // Fills the order while checking the form roughly from left to right, and stops at the first
    // field that fails. On 0 the order may be partly filled and must not be sent. Most failures
    // show a message; a missing control, key, name or id ends without one.
    if (!pOrder || !m_pCtrlCallPut || !m_pCtrlProduct || !m_pCtrlMonth || !m_pCtrlStrike || !m_pCtrlVolume ||
        !m_pCtrlPrice)
        return 0;
    CDealMgr* mgr = DealMgr();
    pOrder->SetDealType(NX_DEAL_OPTION);
    if (mgr) pOrder->SetTSID(mgr->GetActServiceTSID());
    if (!SetOrderAccount(pOrder)) return 0;
    if (!m_pCtrlType) return 0;
    // Only code "1" is an order of this panel; the strategy codes are handled by the other one.
    if (Trimmed(m_pCtrlType->GetText()).CompareNoCase("1") != 0) return Refuse(50281, this, IDF_TYPE);
    const NX_BS side = GetUiBS();
    if (side == NX_BS_NONE) return Refuse(49137, this, IDF_BS);
    pOrder->SetBS(side);
    pOrder->SetTT(NX_TT_OPTION);
    pOrder->SetOT(static_cast<NX_OT>(0));
    struct Chosen {
        CKBTradeCtrlTypedCombo* field;
        UINT msg;
        UINT id;
    };
    // The text and the list choice are both required, because text typed into the field may match
    // no entry. The first field that fails gives the message and gets the focus.
    for (const Chosen& c : {Chosen{m_pCtrlCallPut, 50282, IDF_CALLPUT}, Chosen{m_pCtrlProduct, 49134, IDF_PRODUCT},
                            Chosen{m_pCtrlMonth, 50283, IDF_MONTH}, Chosen{m_pCtrlStrike, 50284, IDF_STRIKE}})
        if (c.field->GetText().IsEmpty() || c.field->GetCurSel() < 0) return Refuse(c.msg, nullptr, c.id);
    // All four choices can be made and still name no contract in the tree; the key is null then
    // and no order can be built.
    if (!m_pOptionKey) return 0;
    CString name;
    m_pOptionKey->GetName(name);
    const CString id = OrderSymbolOf(m_pOptionKey);
    if (name.IsEmpty() || id.IsEmpty()) return 0;
    pOrder->SetProdID(id);
    pOrder->SetProdName(name);

    if (!CheckLots(pOrder, m_pOptionKey)) return 0;

    // Price by kind: the named prices from the option's quote, 0 when it has none yet.
    const int kind = m_pCtrlPrice->GetPriceType();
    pOrder->SetPT(static_cast<NX_PT>(kind));
    double price = 0;
    const int quoteField = markets::QuoteFieldOfPriceKind(kind);
    // Three ways to a price: a kind with a quote field takes the quote, so "12.5" becomes 12.5;
    // kind 4 keeps 0; any other kind reads the typed text. A typed 0 is refused with the same
    // message as an empty field.
    if (quoteField) {
        CString quote;
        if (GetQuoteText(quoteField, quote)) price = std::atof(quote.GetString());
    } else if (kind != 4) {
        // A premium is a plain number above zero: "nan" or "-5" is none.
        const markets::InputCheck read = m_pCtrlPrice->ReadTypedPrice(NX_DEAL_OPTION, &price);
        if (read != markets::INPUT_OK && read != markets::INPUT_EMPTY)
            return Refuse(markets::PriceCheckText(read), this, IDF_PRICE);
        if (read == markets::INPUT_EMPTY || price == 0) return Refuse(49136, this, IDF_PRICE);
    }
    pOrder->SetPrice(price);
    const NX_COND cond = GetUiCond();
    if (cond == NX_COND_NONE) return Refuse(49138, this, IDF_COND);
    pOrder->SetCond(cond);
    pOrder->SetOffset(GetUiOffset());
    return 1;
}

void CKBTradeOption::OnOrder(char cBS)
{
    CWnd* bar = GetBarCore();
    if (!bar) return;
    auto* order = new COrder;
    if (UI2Order(order)) {
        // cBS is the side the user asked to send and has to agree with the side in the form. With
        // "b" typed and a sell requested, nothing is sent, a message appears and the focus goes to
        // B/S.
        if (order->eBS == static_cast<NX_BS>(cBS) && order->eBS != NX_BS_NONE) {
            // SendMessage returns after the bar has handled the command, and the order is deleted
            // below. A handler that needs it longer has to make its own copy.
            bar->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(KBC_ORDER)),
                             reinterpret_cast<LPARAM>(order));
            FocusFirstField();
        } else {
            ShowErrorMsg(50175, this);
            FocusField(IDF_BS);
        }
    }
    delete order;
}

// ---- filling from an order -------------------------------------------------------------------

int CKBTradeOption::SelectProduct(const CString& strProductId)
{
    if (!m_pCtrlProduct) return 0;
    // Compares ids and not the shown codes, and passes over an entry whose product the tree no
    // longer holds. An entry that is already chosen is not chosen again.
    for (int i = 0; i < m_pCtrlProduct->GetCount(); ++i) {
        const DWORD at = m_pCtrlProduct->GetItemData(i);
        if (at >= m_vecProductIds.size() || m_vecProductIds[at].CompareNoCase(strProductId) != 0) continue;
        if (!markets::FindOptionProduct(m_vecProductIds[at])) continue;
        if (m_pCtrlProduct->GetCurSel() != i) m_pCtrlProduct->SetCurSel(i);
        return 1;
    }
    return 0;
}

int CKBTradeOption::SelectMonth(int nYear, int nMonth)
{
    if (!m_pCtrlMonth) return 0;
    // Only year and month are compared: the list holds the months of the chosen product, so
    // SelectProduct has to come first.
    for (int i = 0; i < m_pCtrlMonth->GetCount(); ++i) {
        const DWORD at = m_pCtrlMonth->GetItemData(i);
        if (at < m_vecMonths.size() && m_vecMonths[at].nYear == nYear && m_vecMonths[at].nMonth == nMonth) {
            m_pCtrlMonth->SetCurSel(i);
            return 1;
        }
    }
    return 0;
}

int CKBTradeOption::SelectStrike(const CString& strStrike)
{
    if (!m_pCtrlStrike) return 0;
    // Searches the strikes of the chosen month by their text, so product and month must be set
    // before.
    const int i = m_pCtrlStrike->FindItem(strStrike);
    if (i < 0) return 0;
    m_pCtrlStrike->SetCurSel(i);
    return 1;
}

int CKBTradeOption::SelectCallPut(const CString& strSymbolID)
{
    if (!m_pCtrlCallPut || !m_pCtrlMonth || !m_pCtrlStrike || m_pCtrlStrike->GetCurSel() < 0) return 0;
    COptSymbolList* month = GetChosenMonth();
    if (!month) return 0;
    const int pos = markets::OptionStrikePos(month, m_pCtrlStrike->GetText());
    // A strike's put and call are neighbours, at pos and pos + 1. If the second record is missing
    // or has another strike, the pair is incomplete and 0 is returned without a choice.
    const CSymbolInfoFutOpt* first = markets::OptionRecordAt(month, pos);
    const CSymbolInfoFutOpt* second = markets::OptionRecordAt(month, pos + 1);
    if (!first || !second || first->m_strStrike.CompareNoCase(second->m_strStrike) != 0) return 0;
    // The tree keeps the put before the call.
    if (markets::OptionSymbolId(first).CompareNoCase(strSymbolID) == 0) m_pCtrlCallPut->SetCurSel(1);
    else if (markets::OptionSymbolId(second).CompareNoCase(strSymbolID) == 0) m_pCtrlCallPut->SetCurSel(0);
    return 1;
}

int CKBTradeOption::SelectSymbol(const CSymbolInfoFutOpt* pRecord)
{
    if (!pRecord) return 0;
    // Every step below refills the lists behind it; the record is read first,
    // for a refill may rebuild nothing but must not be trusted to keep it.
    const CString product = pRecord->m_strProduct;
    const int year = pRecord->m_nYear, month = pRecord->m_nMonth;
    const CString strike = pRecord->m_strStrike;
    const CString id = markets::OptionSymbolId(pRecord);
    // Each step needs the list that the step before it filled, and the && stops at the first one
    // that fails. Call or put comes last because it is read from the records at the chosen strike.
    if (!SelectProduct(product) || !SelectMonth(year, month) || !SelectStrike(strike)) return 0;
    return SelectCallPut(id);
}

int CKBTradeOption::SelectCond(NX_COND eCond)
{
    if (!m_pCtrlCond) return 0;
    CString code = "1";
    // The map leads from code to condition, so the reverse way is a search. It covers only the
    // codes in force for the present kind of price; a condition not among them becomes "1".
    for (POSITION pos = m_mapCond.GetStartPosition(); pos;) {
        CString key;
        NX_COND value = NX_COND_NONE;
        m_mapCond.GetNextAssoc(pos, key, value);
        if (value == eCond) {
            code = key;
            break;
        }
    }
    m_pCtrlCond->SetText(code);
    return 1;
}

int CKBTradeOption::SelectOffset(NX_OFFSET eOffset)
{
    if (!m_pCtrlOffset) return 0;
    CString code = "1";
    for (const OffsetRow& o : kOffsets)
        if (o.value == eOffset) code = o.code;
    m_pCtrlOffset->SetText(code);
    return 1;
}

int CKBTradeOption::Order2UI_ID(COrder* pOrder, int, DWORD)
{
    if (!pOrder || !KBTakesOrder(*pOrder, NX_DEAL_OPTION, m_accounts, false)) return 0;
    // Looks the contract up in the options tree before the form is touched, so an unknown contract
    // leads to a message and leaves the fields as they were.
    const CSymbolInfoFutOpt* rec = CStockMgr2::arrOption.GetFutOptSymbolInfo(pOrder->strProdID);
    if (!rec) {
        MsgBoxStr(LoadResString(50060), this, MB_OK);
        return 0;
    }
    if (!m_pCtrlType) return 0;
    // A single contract belongs to type "1", whatever the field held before.
    m_pCtrlType->SetText("1");
    SelectSymbol(rec);
    return 1;
}

int CKBTradeOption::Order2UI_default(COrder* pOrder, int nArg, DWORD dwFlags)
{
    // The contract is chosen first, because a change of product, month or strike clears lots and
    // price, and a change of product also condition and offset. Filled in earlier, those values
    // would be lost.
    if (!pOrder || !Order2UI_ID(pOrder, nArg, dwFlags)) return 0;
    SelectAccount(pOrder->strAccDeal, m_pCtrlAccount);
    if (!m_pCtrlBS || !m_pCtrlVolume || !m_pCtrlPrice) return 0;
    if (pOrder->eBS == NX_BS_BUY) m_pCtrlBS->SetText("b");
    else if (pOrder->eBS == NX_BS('S')) m_pCtrlBS->SetText("s");
    const int unit = pOrder->GetVolUnit();
    if (pOrder->nVol > 0 && unit > 0) {
        CString lots;
        // The order counts in its own quantity, the form in lots: a quantity of 10 with a unit of
        // 5 shows 2. Without a usable quantity or unit the field is emptied and gets the focus.
        lots.Format("%d", pOrder->nVol / unit);
        m_pCtrlVolume->SetText(lots);
    } else {
        m_pCtrlVolume->SetText("");
        FocusField(IDF_VOLUME);
    }
    if (pOrder->ePT == NX_PT_UP) {
        m_pCtrlPrice->SetPrice(pOrder->fPrice, LoadResString(49020), 1);
    } else if (pOrder->ePT == NX_PT_DOWN) {
        m_pCtrlPrice->SetPrice(pOrder->fPrice, LoadResString(49021), 2);
    } else {
        // Bit 0 of dwFlags asks for a fitting price instead of the order's own. It depends on the
        // side, which was set above, and is written into the caller's order as well as into the
        // field.
        if (dwFlags & 1) pOrder->fPrice = COrderUtil::GetFitPrice(m_pOptionKey, GetUiBS());
        m_pCtrlPrice->SetPrice(pOrder->fPrice, FormatPrice(pOrder->fPrice, 3, TRUE), 0);
    }
    // The condition follows the price, since the kind of price decides which condition codes
    // SelectCond can find.
    SelectCond(pOrder->eCond);
    SelectOffset(pOrder->eOffset);
    return 1;
}

// Answers success without changing the form or reading the order.
int CKBTradeOption::Order2UI_BSID(COrder*, int, DWORD) { return 1; }
