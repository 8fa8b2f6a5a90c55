// Typed prices and quantities that no order form may take, with the message
// each is refused with, for the form tests of every market whose prices
// cannot be below zero.
#pragma once

namespace vxtest {

struct TypedNumber {
    bool price;  // the price field, else the quantity field
    const char* text;
    const char8_t* message;  // UTF-8
};

inline const TypedNumber kUnsoundTypedNumbers[] = {
    {true, "-1", u8"委託價格不可為負數"}, {true, "nan", u8"請輸入商品價格"},
    {true, "inf", u8"請輸入商品價格"},    {true, "1e2", u8"請輸入商品價格"},
    {false, "1e2", u8"數量輸入錯誤"},     {false, "0x10", u8"數量輸入錯誤"},
    {false, "12abc", u8"數量輸入錯誤"},   {false, "1,000", u8"數量輸入錯誤"},
    {false, "-3", u8"委託數量不可為負數"},
};

}  // namespace vxtest
