// Run-time classes: names, kinds, creation by name.
#include "win/Object.h"
#include "win/Wnd.h"

#include <gtest/gtest.h>

#include <memory>

// Exercises run-time class records on a few small classes declared with the DYNAMIC, DYNCREATE and
// SERIAL macros. The first two tests look classes up and create objects by name, and the third
// walks base chains with IsKindOf and DYNAMIC_DOWNCAST. No test registers anything itself, because
// the IMPLEMENT macros do that at file scope before a test runs.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
public:
    virtual int Sides() const { return 0; }
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CSquareShape : public CShape {
    DECLARE_DYNCREATE(CSquareShape)
public:
    int Sides() const override { return 4; }
};
IMPLEMENT_DYNCREATE(CSquareShape, CShape)

class CStrategyLeg : public CObject {
    DECLARE_SERIAL(CStrategyLeg)
};
IMPLEMENT_SERIAL(CStrategyLeg, CObject, 0)

class CPanelWnd : public CWnd {
    DECLARE_DYNCREATE(CPanelWnd)
};
IMPLEMENT_DYNCREATE(CPanelWnd, CWnd)

TEST(RuntimeClass, CreatesARegisteredClassByItsName) {
    CRuntimeClass* cls = CRuntimeClass::FromName("CSquareShape");
    ASSERT_EQ(cls, RUNTIME_CLASS(CSquareShape));
    EXPECT_STREQ(cls->m_lpszClassName, "CSquareShape");
    EXPECT_EQ(cls->m_nObjectSize, static_cast<int>(sizeof(CSquareShape)));
    EXPECT_EQ(cls->GetBaseClass(), RUNTIME_CLASS(CShape));

    std::unique_ptr<CObject> obj(CRuntimeClass::CreateObject("CSquareShape"));
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetRuntimeClass(), RUNTIME_CLASS(CSquareShape));
    // The factory hands back a plain CObject, so the checked cast must succeed before Sides can be
    // called; obj keeps the ownership.
    CShape* shape = DYNAMIC_DOWNCAST(CShape, obj.get());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Sides(), 4);
}

TEST(RuntimeClass, RefusesUnknownAndNonCreatableClasses) {
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CShape"), nullptr);  // DYNAMIC only
    EXPECT_EQ(CRuntimeClass::CreateObject(nullptr), nullptr);
}

TEST(RuntimeClass, KindsFollowTheBaseChain) {
    CSquareShape sq;
    EXPECT_TRUE(sq.IsKindOf(RUNTIME_CLASS(CSquareShape)));
    EXPECT_TRUE(sq.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(sq.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(sq.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_EQ(DYNAMIC_DOWNCAST(CWnd, &sq), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CSquareShape, static_cast<CObject*>(nullptr)), nullptr);

    // CreateObject only constructs the object, and no window is created for it. CPanelWnd reaches
    // CCmdTarget through CWnd.
    std::unique_ptr<CObject> panel(RUNTIME_CLASS(CPanelWnd)->CreateObject());
    EXPECT_TRUE(panel->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_EQ(RUNTIME_CLASS(CStrategyLeg)->m_wSchema, 0u);
    EXPECT_TRUE(CStrategyLeg().IsSerializable());
    // A schema of 0 still counts as serializable, as CStrategyLeg shows; a class declared with
    // DYNCREATE alone does not.
    EXPECT_FALSE(sq.IsSerializable());
}
