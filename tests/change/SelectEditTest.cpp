// The order windows' price and quantity fields as the change dialogs use them:
// price kinds by trade type, the numeric-text test and the quantity check.
#include "ChangeTestEnv.h"

#include "frame/LibEntry.h"
#include "markets/SelectEdit.h"

namespace changetest {
namespace {

// Exercises CSelectEdit without a dialog: a subclass whose key lookup answers null stands in for
// the real owner, and its price and quantity controls are created by hand on the environment's
// host window. Each test calls Make, initialises one control, sets values and reads back text or
// an error, then destroys the controls.
struct Fields : CSelectEdit {
    CStockKey* GetStockKey(int) override { return nullptr; }
};

class SelectEditTest : public ChangeEnv {
protected:
    // Returns void because gtest's ASSERT macros need it, so the caller passes in the object to
    // fill.
    void Make(Fields& f)
    {
        CWnd* parent = CWnd::FromHandle(host);
        ASSERT_TRUE(f.m_ctrlSelP.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 20), parent, 691));
        ASSERT_TRUE(f.m_ctrlSelQ.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 120, 50), parent, 690));
    }
};

TEST_F(SelectEditTest, PriceKindsByTradeType)
{
    Fields f;
    Make(f);
    f.InitPriceSelect(nullptr, NX_TT_STOCK);
    f.SetPriceByKind(NX_TT_STOCK, NX_PT_UP, NX_BS_BUY, static_cast<NX_BS>('N'));
    EXPECT_EQ(Utf8(f.m_ctrlSelP.GetValueText()), U8(u8"漲停"));
    EXPECT_FALSE(f.IsPriceTextNumeric());
    f.SetPriceByKind(NX_TT_FIXED, NX_PT_UP, NX_BS_BUY, static_cast<NX_BS>('N'));  // fixed price: nothing to enter
    EXPECT_FALSE(f.m_ctrlSelP.IsWindowEnabled());
    EXPECT_EQ(f.m_ctrlSelP.GetValueText(), "");
    // Follows the fixed-price step on purpose: the control is disabled and blank there, so this
    // also proves that a later kind enables it again.
    f.SetPriceByKind(NX_TT_STOCK, static_cast<NX_PT>(24), NX_BS_BUY, static_cast<NX_BS>('N'));
    EXPECT_TRUE(f.m_ctrlSelP.IsWindowEnabled());
    EXPECT_EQ(Utf8(f.m_ctrlSelP.GetValueText()), U8(u8"範圍市價"));
    f.m_ctrlSelP.SetValue(12.5);
    f.m_ctrlSelP.SetValueText("12.50");
    EXPECT_TRUE(f.IsPriceTextNumeric());
    EXPECT_EQ(f.GetSelectCtrlType(&f.m_ctrlSelP), 0);
    EXPECT_EQ(f.GetSelectCtrlType(&f.m_ctrlSelQ), 1);
    // Null matches neither control and gets its own answer, 2.
    EXPECT_EQ(f.GetSelectCtrlType(nullptr), 2);
    f.DestroySelectCtrls();
    EXPECT_FALSE(::IsWindow(f.m_ctrlSelP.GetSafeHwnd()));
}

TEST_F(SelectEditTest, QuantityCheck)
{
    Fields f;
    Make(f);
    f.InitVolSelect(NX_TT_STOCK);
    struct Case { double value; CString text; };
    // 1.5 and 0 each have their own message; 2 passes, and an empty text means accepted.
    const Case cases[] = {{1.5, LoadResString(49440)}, {0, LoadResString(49135)}, {2, ""}};
    for (const Case& c : cases) {
        f.m_ctrlSelQ.SetValue(c.value);
        EXPECT_EQ(f.CheckVolume(NX_TT_STOCK, ""), c.text) << c.value;
    }
    f.DestroySelectCtrls();
}

}  // namespace
}  // namespace changetest
