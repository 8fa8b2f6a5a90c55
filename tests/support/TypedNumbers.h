// Typed prices and quantities that no order form may take, with the message
// each is refused with: one table for every face of every market (the order
// bar, the change dialogs, the compact windows, the keyboard panels). A face
// types each text key by key into its field, or sets it as the field's text,
// and sends; nothing may reach the broker.
//
// Most texts are no number at all. A few are numbers that only some markets
// refuse: a limit price of zero or below where prices are not differences
// (every market but futures spreads and two-leg option orders of legs on two
// sides), and a fraction where the quantity is a count of whole units (every
// quantity but the fixed amount of an overseas order). Applies() tells a face
// which.
#pragma once

namespace vxtest {

enum TypedScope {
    EVERY_FORM,      // no form takes it
    NOT_BELOW_ZERO,  // a form whose prices are above zero refuses it
    WHOLE_UNITS,     // a form whose quantity is whole refuses it
};

struct TypedNumber {
    bool price;  // the price field, else the quantity field
    const char* text;
    const char8_t* message;  // UTF-8
    TypedScope scope = EVERY_FORM;
};

inline const TypedNumber kUnsoundTypedNumbers[] = {
    {true, "-1", u8"委託價格不可為負數", NOT_BELOW_ZERO},
    {true, "-5", u8"委託價格不可為負數", NOT_BELOW_ZERO},
    {true, "0", u8"請輸入商品價格", NOT_BELOW_ZERO},
    {true, "nan", u8"委託價格有誤"},
    {true, "inf", u8"委託價格有誤"},
    {true, "-inf", u8"委託價格有誤"},
    {true, "1e2", u8"委託價格有誤"},
    {true, "0x10", u8"委託價格有誤"},
    {true, "12abc", u8"委託價格有誤"},
    {true, "1,000", u8"委託價格有誤"},
    {true, "98..75", u8"委託價格有誤"},
    {true, "98.7.5", u8"委託價格有誤"},
    {true, "10.6.0", u8"委託價格有誤"},
    {false, "2.5", u8"數量輸入錯誤", WHOLE_UNITS},
    {false, "1.5", u8"數量輸入錯誤", WHOLE_UNITS},
    {false, "37.5", u8"數量輸入錯誤", WHOLE_UNITS},
    {false, "1e2", u8"數量輸入錯誤"},
    {false, "0x10", u8"數量輸入錯誤"},
    {false, "12abc", u8"數量輸入錯誤"},
    {false, "1,000", u8"數量輸入錯誤"},
    {false, "nan", u8"數量輸入錯誤"},
    {false, "inf", u8"數量輸入錯誤"},
    {false, "-3", u8"委託數量不可為負數"},
};

// Full-width digits (and the full-width period, whose trail byte is the
// letter D) as an input method types them in a Chinese-language setting: each
// a double-byte Big5 character. No number is written so, whether the whole
// text is full width or one digit of it is; a field that drops such a key
// turns "1０" into 1 lot and "１０６０" into no price at all, so every form
// keeps them and refuses the text with the shared rule's message. Each fits a
// price field of eight bytes.
inline const TypedNumber kFullWidthTypedNumbers[] = {
    {true, "１", u8"委託價格有誤"},
    {true, "1０６０", u8"委託價格有誤"},
    {true, "１０６０", u8"委託價格有誤"},
    {true, "98．75", u8"委託價格有誤"},
    {false, "1０", u8"數量輸入錯誤"},
    {false, "２", u8"數量輸入錯誤"},
};

// Whether a form refuses the entry: one whose prices may be below zero takes
// "-5", one that takes a fixed amount takes "2.5".
inline bool Applies(const TypedNumber& t, bool bNegativePrices, bool bDecimalQuantity)
{
    if (t.scope == NOT_BELOW_ZERO) return !bNegativePrices;
    if (t.scope == WHOLE_UNITS) return !bDecimalQuantity;
    return true;
}

}  // namespace vxtest
