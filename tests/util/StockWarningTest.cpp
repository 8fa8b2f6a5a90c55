// The checks an order window runs before sending, on the simulated broker and
// data service: the stock warning prompt, the disposal marks and the order
// validation with its "send anyway" question.
#include "LiveUtilEnv.h"
#include "UtilStrings.h"

#include "common/StockWarning.h"
#include "frame/TradePriceSetting.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"

#include "support/OrderFill.h"

#include <string>

namespace utiltest {
namespace {

// Takes the bytes as they are, without conversion, so the result can be compared with the utf8
// text of a recorded box. The pointer must not be null.
std::string Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// A quota reply of the "/Result" form for 2330.TW.
std::string Quota(const char* qty1, const char* qty2, const char* stop1, const char* stop2)
{
    // The two margin rates are fixed because these tests vary only the quotas and the stop flags.
    return std::string("<Result Code='0'><Data><Row ID='2330' Qty1='") + qty1 + "' Qty2='" + qty2 +
           "' Marge1='60' Marge2='90' Stop1='" + stop1 + "' Stop2='" + stop2 + "'/></Data></Result>";
}

// The marks reply with the flags of markt, marku, markw and marks.
std::string Marks(const char* t, const char* u, const char* w, const char* s)
{
    // Each mark has a message of its own, so the resulting text shows which flags were taken as
    // set.
    return std::string("<Result Code='0'><Data><Row StockID='2330.TW' markt='") + t + "' markt_msg='T-msg' marku='" +
           u + "' marku_msg='U-msg' markw='" + w + "' markw_msg='W-msg' marks='" + s +
           "' marks_msg='S-msg'/></Data></Result>";
}

class StockWarningTest : public LiveUtil
{
protected:
    // Fetched on every call and not kept, because clearing the trade settings removes the record
    // and makes this null.
    CTradeSafeSetting* Safe() { return deal->GetTradeSetting()->GetSafeSetting(); }
    // Writes all three settings each time, so a threshold from an earlier case cannot carry over;
    // left-out quotas become 0.
    void Warn(int32_t bits, int32_t quota1 = 0, int32_t quota2 = 0)
    {
        Safe()->SetSTOCKOrder(bits);
        Safe()->SetSTOCKQuota1(quota1);
        Safe()->SetSTOCKQuota2(quota2);
    }
    COrder Stock(int lots, double price) { return StockBuy("2330.TW", "2330", lots, price); }
};

TEST_F(StockWarningTest, WarningTextFollowsTheChosenBits)
{
    CStockKey* key = Key("2330.TW");
    ASSERT_NE(key, nullptr);
    // This entry holds for account A1 only; the next test stores its reply under the symbol alone,
    // which serves any account.
    svc->quota["2330.TW|A1"] = Quota("9", "20", "y", "N");
    svc->mark["2330.TW"] = Marks("0", "1", "0", "0");
    struct Case {
        // Bits 1 and 2 ask for Stop1 and Stop2, 4 and 8 compare quota1 and quota2 with Qty1 and
        // Qty2, and 0x10 asks for the marks. 0x1F sets all five but gives four texts, because
        // Stop2 is 'N'.
        int32_t bits, quota1, quota2;
        const char8_t* warning;  // empty: no prompt
    } cases[] = {
        {0x00, 99, 99, u8""},                    // nothing asked for: no query matters
        {0x01, 0, 0, u8"【停資】"},               // lower-case y counts as stopped
        {0x02, 0, 0, u8""},                      // Stop2 'N'
        {0x04, 10, 0, u8"【融資配額 10 張以下設定】"},  // 10 > 9 lots left
        {0x04, 9, 0, u8""},                      // equal: no warning
        {0x08, 0, 20, u8""},
        {0x08, 0, 21, u8"【融券配額 21 張以下設定】"},
        {0x10, 0, 0, u8"【警示處置股】"},
        {0x1F, 10, 21, u8"【停資】【融資配額 10 張以下設定】【融券配額 21 張以下設定】【警示處置股】"},
        {0xE0, 0, 0, u8""},                      // the three bits without service data add nothing
    };
    for (const auto& c : cases) {
        Warn(c.bits, c.quota1, c.quota2);
        // Created anew for each case, so the box count below covers this case alone.
        vx::UiScript ui;
        ui.Answer(IDOK);
        const std::string want = Utf8(c.warning);
        // The result is 1 both when nothing is asked and when the user presses OK, so only the
        // recorded boxes tell the two apart.
        EXPECT_EQ(CheckStockWarning(nullptr, key, "2330.TW", "A1"), 1) << c.bits;
        if (want.empty()) {
            EXPECT_TRUE(ui.Boxes().empty()) << c.bits;
            continue;
        }
        ASSERT_EQ(ui.Boxes().size(), 1u) << c.bits;
        EXPECT_EQ(ui.Boxes()[0].utf8, Utf8(u8"該商品") + want + Utf8(u8"，是否繼續下單？")) << c.bits;
        // The low four bits of a message box type hold the button set; icon and default button lie
        // above them.
        EXPECT_EQ(ui.Boxes()[0].type & 0x0F, static_cast<UINT>(MB_OKCANCEL)) << c.bits;
    }
}

TEST_F(StockWarningTest, CancelFailedQueriesAndMissingSettings)
{
    CStockKey* key = Key("2330.TW");
    svc->quota["2330.TW"] = Quota("1", "1", "Y", "x");  // any account
    // Bits 1 and 2 ask for both stop flags; the reply has "Y" for the first and "x" for the
    // second.
    Warn(0x03);
    {
        vx::UiScript ui;
        ui.Answer(IDCANCEL);
        // Cancelling gives -1, which differs from the 0 returned below when the settings are
        // missing, so a caller must not treat the result as a plain yes or no.
        EXPECT_EQ(CheckStockWarning(nullptr, key, "2330.TW", "B9"), -1);
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_NE(ui.Boxes()[0].utf8.find(Utf8(u8"【停資】")), std::string::npos);
        EXPECT_EQ(ui.Boxes()[0].utf8.find(Utf8(u8"【停券】")), std::string::npos);  // only "Y" counts
    }
    {
        // A failed quota query (Code -1) and a stock without marks leave their warnings out.
        svc->quota["2330.TW"] = "<Result Code='-1'><Data><Row Stop1='Y'/></Data></Result>";
        // Every warning is asked for, with thresholds of 99. The failed reply even carries
        // Stop1='Y', so a box would appear if its code were ignored. The order may still go on,
        // with result 1.
        Warn(0x1F, 99, 99);
        vx::UiScript ui;
        EXPECT_EQ(CheckStockWarning(nullptr, key, "2330.TW", "A1"), 1);
        EXPECT_TRUE(ui.Boxes().empty());
    }
    CTradePriceSetting* settings = deal->GetTradeSetting();
    // Kept at the end of the test, because Warn would use a null record after this.
    settings->Clear();  // no safety record until the settings are built again
    ASSERT_EQ(settings->GetSafeSetting(), nullptr);
    EXPECT_EQ(CheckStockWarning(nullptr, key, "2330.TW", "A1"), 0);
}

TEST_F(StockWarningTest, DisposalMarksCountAndText)
{
    CStockKey* key = Key("2330.TW");
    EXPECT_EQ(PoolRefs("2330.TW"), 1);
    // Both "1" and "Y" count as set, so markt and markw apply and the count goes from 5 to 7. Each
    // message ends with its own line break.
    svc->mark["2330.TW"] = Marks("1", "0", "Y", "0");
    CString text = "old";
    int count = 5;  // the caller's starting value is kept and added to
    EXPECT_EQ(GetDisposalStockMsg(0, key, text, count), 1);
    EXPECT_STREQ(text, "T-msg\r\nW-msg\r\n");
    EXPECT_EQ(count, 7);
    count = 0;
    // Deal type 10 is handled like type 0, while type 1 at the end of the test is refused.
    EXPECT_EQ(GetDisposalStockMsg(10, key, text, count), 1);
    EXPECT_EQ(count, 2);

    svc->mark["2330.TW"] = Marks("0", "0", "0", "0");
    count = 0;
    EXPECT_EQ(GetDisposalStockMsg(0, key, text, count), 0);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(count, 0);

    svc->mark.clear();  // no answer
    // A query without an answer still empties the old text but leaves the count at 1.
    text = "old";
    count = 1;
    EXPECT_EQ(GetDisposalStockMsg(0, key, text, count), 0);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(count, 1);
    EXPECT_EQ(GetDisposalStockMsg(1, key, text, count), 0);  // not a stock deal
}

TEST_F(StockWarningTest, OnlyPriceFaultsMaySendAnyway)
{
    LoadUtilStrings();
    struct Case {
        const char* what;
        COrder order;
        AUTH_OPTION action;
        int answer;            // the user's answer to a question
        // accepted is 1 only when the user said yes to the question. A valid order also has result
        // 1, but with accepted 0.
        int result, accepted;
        bool question;         // asked whether to send anyway
        const char8_t* text;   // what the box said
    };
    // This order and the next differ from the valid one in a single field, so the box text can be
    // traced to that fault.
    COrder noSide = Stock(2, 1065);
    noSide.eBS = NX_BS_NONE;
    COrder unknown = Stock(2, 1065);
    unknown.eType = static_cast<NX_DEAL>(42);
    const Case cases[] = {
        {"valid", Stock(2, 1065), AUTH_NEW, IDYES, 1, 0, false, nullptr},
        {"off the tick, sent anyway", Stock(2, 1066), AUTH_NEW, IDYES, 1, 1, true, u8"委託價格有誤\n請確定是否送出"},
        {"off the tick, not sent", Stock(2, 1066), AUTH_NEW, IDNO, 0, 0, true, u8"委託價格有誤\n請確定是否送出"},
        {"above the limit", Stock(2, 1200), AUTH_NEW, IDYES, 1, 1, true, u8"委託價格有誤\n請確定是否送出"},
        {"price change off the tick", Stock(2, 1066), AUTH_CHANGE_PRICE, IDYES, 1, 1, true,
         u8"委託價格有誤\n請確定是否送出"},
        {"no side", noSide, AUTH_NEW, IDYES, 0, 0, false, u8"未指定買賣別"},
        {"no quantity", Stock(0, 1065), AUTH_NEW, IDYES, 0, 0, false, u8"數量不可為0"},
        {"above the maximum", Stock(500, 1065), AUTH_NEW, IDYES, 0, 0, false, u8"委託數量超過上限 499 張"},
        {"unknown deal type", unknown, AUTH_CHANGE_PRICE, IDYES, 0, 0, false, u8"未定義的委託類別"},
    };
    for (const auto& c : cases) {
        // The check gets a copy, so nothing it might write into the order reaches the constant
        // table.
        COrder order = c.order;
        vx::UiScript ui;
        // Yes is prepared even for faults that cannot be overridden, so their result 0 comes from
        // the fault and not from the answer.
        ui.Answer(c.answer);
        int accepted = 0;
        EXPECT_EQ(IsOrderValid(&order, c.action, nullptr, accepted), c.result) << c.what;
        EXPECT_EQ(accepted, c.accepted) << c.what;
        EXPECT_EQ(PoolRefs("2330.TW"), 0) << c.what << ": the pool entry is given back";
        if (!c.text) {
            EXPECT_TRUE(ui.Boxes().empty()) << c.what;
            continue;
        }
        ASSERT_EQ(ui.Boxes().size(), 1u) << c.what;
        EXPECT_EQ(ui.Boxes()[0].utf8, Utf8(c.text)) << c.what;
        const UINT type = ui.Boxes()[0].type;
        // The question must have No as its default button, so that pressing Enter does not send a
        // faulty order. The masks pick out the buttons (0x0F), the icon (0xF0) and the default
        // button (0xF00).
        if (c.question) {
            EXPECT_EQ(type & 0x0F, static_cast<UINT>(MB_YESNO)) << c.what;
            EXPECT_EQ(type & 0xF00, static_cast<UINT>(MB_DEFBUTTON2)) << c.what;
            EXPECT_EQ(type & 0xF0, static_cast<UINT>(MB_ICONQUESTION)) << c.what;
        } else {
            EXPECT_EQ(type & 0x0F, static_cast<UINT>(MB_OK)) << c.what;
        }
    }
    // A null order is refused without touching accepted, so the caller's 7 stays.
    int accepted = 7;
    EXPECT_EQ(IsOrderValid(nullptr, AUTH_NEW, nullptr, accepted), 0);
    EXPECT_EQ(accepted, 7);
}

}  // namespace
}  // namespace utiltest
