// COrder: defaults, Swap, Clear and the result-data slot helpers.
#include "order/Order.h"
#include "order/OrderRooms.h"

#include <cstring>
#include <utility>

COrder::COrder() { SetOrderDefaults(); }

// Takes only the base part: sub-orders, texts and slots start at their defaults even if base is
// itself a COrder.
COrder::COrder(const COrderBase& base) : COrderBase(base) { SetOrderDefaults(); }

COrder::~COrder() = default;

void* COrder::operator new(size_t size)
{
    if (void* room = orderrooms::Take(size)) return room;
    return ::operator new(size);
}

void COrder::operator delete(void* p, size_t size) noexcept
{
    // Mirrors operator new: a block that Give declines came from the global heap and goes back
    // there.
    if (!orderrooms::Give(p, size)) ::operator delete(p);
}

// Only the constructors call it: the value slots are new, and a new variant
// holds false already.
void COrder::SetOrderDefaults()
{
    std::memset(&varData, 0, sizeof varData);
    nResultFlag = 0;
    ChkUI = -1;
    SubMode = -1;
}

void COrder::Swap(COrder& other)
{
    COrder tmp(std::move(*this));
    *this = std::move(other);
    other = std::move(tmp);
}

// PickKind, m_strCheckMsg and TradePwd also keep their values.
void COrder::Clear()
{
    COrderBase::Clear();
    std::memset(&varData, 0, sizeof varData);
    nResultFlag = 0;
    ChkUI = -1;
    SubOrders.clear();
    SubMode = -1;
    GroupID.Empty();
    FillMode = 0;
}

double COrder::GetSlotDouble(int i) const
{
    // A double covers slots i and i + 1, so the last start is 82; 83 gives 0.0.
    if (i < 0 || i + 1 >= RESULT_SLOTS) return 0.0;
    double d;
    std::memcpy(&d, &varData.nSlot[i], sizeof d);
    return d;
}

void COrder::SetSlotDouble(int i, double v)
{
    if (i < 0 || i + 1 >= RESULT_SLOTS) return;
    // Copied bytewise, since slots are int32_t and may lack double alignment. Writing at 4 also
    // replaces slot 5, the second leg's side.
    std::memcpy(&varData.nSlot[i], &v, sizeof v);
}
