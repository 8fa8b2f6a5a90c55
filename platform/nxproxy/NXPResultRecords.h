// The result records the proxy hands out, one per row of a query or one per
// answer to a new order or a change. The order record reads each of them
// (Order::Import...). Packed, with the fields at their fixed offsets, checked
// at compile time. Gaps are bytes no reader here looks at. A text field is
// read no further than its width: the next field's offset, or the stated
// width for the last.
#pragma once

#include "nxproxy/NXPRecordText.h"

#pragma pack(push, 1)

// A row of the order query (listed and emerging-board stocks).
struct NXP_QUERYORDER_RECORD {
    // The digits of the integer are year, month and day: year is n / 10000, month is n / 100 %
    // 100, day is n % 100. A later day is a larger integer, so two dates compare directly. 0 is no
    // calendar day, so a zeroed row carries no valid date.
    int32_t nDate;                   // 0: YYYYMMDD
    int32_t nTT;                     // 4: proxy trade type
    // Takes bytes 8 to 79. NXP_QUERYMATCH_RECORD gives the symbol the same 72 bytes, but the first
    // stock history row has only 20. NXPCopyText from here into that row therefore keeps at most
    // 19 bytes of a longer symbol.
    char szSymbol[72];               // 8: symbol code
    int32_t nBS;                     // 80: proxy side code
    int32_t nOT;                     // 84
    int32_t nPT;                     // 88
    // Under pack(1) the compiler inserts no padding, so the gap has to be declared. nPT ends at 92
    // and these 4 bytes bring fPrice to 96, a multiple of 8. Without them fPrice and all that
    // follows would move down by 4 and the NXP_AT checks would stop the build.
    char _r92[4];
    double fPrice;                   // 96
    int32_t nVol;                    // 104
    // Bytes 108 to 119. The overseas form of this row splits the same span into a 4-byte gap and
    // the double dVol at 112, so the span must stay 12 bytes long for szOrderNo to sit at 120 in
    // both forms.
    char _r108[12];
    char szOrderNo[32];              // 120
    int32_t nVolMatch;               // 152
    // The same pattern as after nVol: a 32-bit count followed by 12 bytes, of which the overseas
    // form uses the last 8 for a double. It repeats after nVolCancel and nVolQcurrent, which gives
    // the three counts their stride of 16 bytes: 152, 168, 184.
    char _r156[12];
    int32_t nVolCancel;              // 168
    char _r172[12];
    int32_t nVolQcurrent;            // 184
    char _r188[12];
    // Unsigned, so widening the value to 64 bits fills the upper half with zeros and a right shift
    // brings in zeros. With int32_t a value whose top bit is set would be sign-extended instead.
    uint32_t nActionFlag;            // 200
    char szOrderDate[10];            // 204
    // Six digits of time and three of milliseconds are nine characters, which together with the
    // terminator fill the ten bytes exactly. As an example, 093015250 stands for 09:30:15 and 250
    // milliseconds. There is no room for separators such as colons.
    char szOrderTime[10];            // 214: HHMMSS, then milliseconds
    int32_t nSuccess;                // 224
    // Bytes 228 to 483. A sender may fill all 256 without a terminator, so read it through
    // NXPGetText or NXPTextView. A plain strlen on such a field would run on into szOrderKey at
    // 484.
    char szStatus[256];              // 228
    char szOrderKey[32];             // 484
    char szOrderSource[32];          // 516
    char szActionDesc[256];          // 548
    char szActionCmd[16];            // 804
    char szOID[32];                  // 820
    // Bytes 852 to 883. The overseas form has a gap here, so code that handles both forms cannot
    // take this text from an overseas row.
    char szROID[32];                 // 852
    int32_t nOFT;                    // 884: 1 or 2
    // NXPSetText keeps at most three bytes here, since the last one stays zero. A text of two
    // double-byte characters is four bytes long: the cut at three would split the second
    // character, so only the first is kept and two bytes are stored.
    char szCID[4];                   // 888
    // The width runs up to the next field, 892 + 12 = 904, so it includes the bytes that bring
    // fMatchAvgPrice to a multiple of 8. Narrowing the array to the length of a real code would
    // need a gap of the difference behind it.
    char szExchCode[12];             // 892
    double fMatchAvgPrice;           // 904
    char szAccount[32];              // 912
    int32_t nPayType;                // 944
    // Which of the three dates this is cannot be read from the field itself. szTime2 goes with it,
    // and tsDate2 further down carries a second date as a time stamp.
    char szDate2[10];                // 948: settlement, due or validity date
    char szTime2[10];                // 958
    char szEmergeBroker[40];         // 968
    char szConfirmDate[10];          // 1008
    // Four bytes wider than the other time texts of the row: 1018 + 14 = 1032, where nCond begins.
    // Code that copies it into a ten-byte time field keeps nine characters at most.
    char szConfirmTime[14];          // 1018
    int32_t nCond;                   // 1032
    char _r1036[4];
    // The three stamps stand back to back, 24 bytes apart: 1040, 1064, 1088. "None" is tTime ==
    // -1, not 0, because 0 is the first second of 1970. A stamp that was only zeroed therefore
    // reads as a real moment.
    NXP_TIMESTAMP tsOrder;           // 1040
    NXP_TIMESTAMP tsDate2;           // 1064
    NXP_TIMESTAMP tsConfirm;         // 1088
    // Fills the row from 1112 up to 1416. The overseas form places its currency, its nKind and its
    // settlement currency inside this span, so its length cannot change for one form alone.
    char _r1112[304];
};
// The size is also the step from one row to the next in an array: row i begins at i * 1416. As
// 1416 is 8 * 177, an array that starts on an 8-byte boundary keeps the doubles of all its rows on
// such boundaries. One byte more or less would shift each later row.
static_assert(sizeof(NXP_QUERYORDER_RECORD) == 1416);
// The size check alone would miss two fields of equal width that changed places: swapping nOT and
// nPT still gives 1416 bytes. NXP_AT compares each named field with its offset and names the type
// and field when the build stops. Gaps have no check of their own, but a wrong gap moves the next
// named field, and a wrong tail changes the size.
NXP_AT(NXP_QUERYORDER_RECORD, nDate, 0); NXP_AT(NXP_QUERYORDER_RECORD, nTT, 4); NXP_AT(NXP_QUERYORDER_RECORD, szSymbol, 8);
NXP_AT(NXP_QUERYORDER_RECORD, nBS, 80); NXP_AT(NXP_QUERYORDER_RECORD, nOT, 84); NXP_AT(NXP_QUERYORDER_RECORD, nPT, 88);
NXP_AT(NXP_QUERYORDER_RECORD, fPrice, 96); NXP_AT(NXP_QUERYORDER_RECORD, nVol, 104); NXP_AT(NXP_QUERYORDER_RECORD, szOrderNo, 120);
NXP_AT(NXP_QUERYORDER_RECORD, nVolMatch, 152); NXP_AT(NXP_QUERYORDER_RECORD, nVolCancel, 168); NXP_AT(NXP_QUERYORDER_RECORD, nVolQcurrent, 184);
NXP_AT(NXP_QUERYORDER_RECORD, nActionFlag, 200); NXP_AT(NXP_QUERYORDER_RECORD, szOrderDate, 204); NXP_AT(NXP_QUERYORDER_RECORD, szOrderTime, 214);
NXP_AT(NXP_QUERYORDER_RECORD, nSuccess, 224); NXP_AT(NXP_QUERYORDER_RECORD, szStatus, 228); NXP_AT(NXP_QUERYORDER_RECORD, szOrderKey, 484);
NXP_AT(NXP_QUERYORDER_RECORD, szOrderSource, 516); NXP_AT(NXP_QUERYORDER_RECORD, szActionDesc, 548); NXP_AT(NXP_QUERYORDER_RECORD, szActionCmd, 804);
NXP_AT(NXP_QUERYORDER_RECORD, szOID, 820); NXP_AT(NXP_QUERYORDER_RECORD, szROID, 852); NXP_AT(NXP_QUERYORDER_RECORD, nOFT, 884);
NXP_AT(NXP_QUERYORDER_RECORD, szCID, 888); NXP_AT(NXP_QUERYORDER_RECORD, szExchCode, 892); NXP_AT(NXP_QUERYORDER_RECORD, fMatchAvgPrice, 904);
NXP_AT(NXP_QUERYORDER_RECORD, szAccount, 912); NXP_AT(NXP_QUERYORDER_RECORD, nPayType, 944); NXP_AT(NXP_QUERYORDER_RECORD, szDate2, 948);
NXP_AT(NXP_QUERYORDER_RECORD, szTime2, 958); NXP_AT(NXP_QUERYORDER_RECORD, szEmergeBroker, 968); NXP_AT(NXP_QUERYORDER_RECORD, szConfirmDate, 1008);
NXP_AT(NXP_QUERYORDER_RECORD, szConfirmTime, 1018); NXP_AT(NXP_QUERYORDER_RECORD, nCond, 1032); NXP_AT(NXP_QUERYORDER_RECORD, tsOrder, 1040);
NXP_AT(NXP_QUERYORDER_RECORD, tsDate2, 1064); NXP_AT(NXP_QUERYORDER_RECORD, tsConfirm, 1088);

// The overseas form: the same offsets, with the fields marked for it.
struct NXP_QUERYORDER_RECORD_HK {
    int32_t nDate;                   // 0: YYYYMMDD
    int32_t nTT;                     // 4: proxy trade type
    char szSymbol[72];               // 8: symbol code
    int32_t nBS;                     // 80: proxy side code
    int32_t nOT;                     // 84
    int32_t nPT;                     // 88
    char _r92[4];
    double fPrice;                   // 96
    int32_t nVol;                    // 104
    char _r108[4];
    // The quantity again as a double, 8 bytes behind the 32-bit one at 104. A fractional quantity
    // such as 0.5 fits only here, because an int32_t holds whole numbers. A double also holds each
    // 32-bit integer exactly.
    double dVol;                     // 112
    char szOrderNo[32];              // 120
    int32_t nVolMatch;               // 152
    char _r156[4];
    // The filled, cancelled and current quantities follow the pattern of nVol and dVol: the double
    // sits 8 bytes after its integer, at 160, 176 and 192. The gaps between them are therefore 4
    // bytes, not 12 as in the stock form.
    double dVolMatch;                // 160
    int32_t nVolCancel;              // 168
    char _r172[4];
    double dVolCancel;               // 176
    int32_t nVolQcurrent;            // 184
    char _r188[4];
    double dVolQcurrent;             // 192
    uint32_t nActionFlag;            // 200
    char szOrderDate[10];            // 204
    char szOrderTime[10];            // 214: HHMMSS, then milliseconds
    int32_t nSuccess;                // 224
    char szStatus[256];              // 228
    char szOrderKey[32];             // 484
    char szOrderSource[32];          // 516
    char szActionDesc[256];          // 548
    char szActionCmd[16];            // 804
    char szOID[32];                  // 820
    // Keeps the place of the stock form's szROID, so that nOFT stays at 884 in both forms.
    char _r852[32];
    int32_t nOFT;                    // 884: 1 or 2
    char szCID[4];                   // 888
    char szExchCode[12];             // 892
    double fMatchAvgPrice;           // 904
    char szAccount[32];              // 912
    int32_t nPayType;                // 944
    char szDate2[10];                // 948: settlement, due or validity date
    char szTime2[10];                // 958
    // Stands where the stock form has szEmergeBroker. The 40 bytes are kept so that szConfirmDate
    // stays at 1008.
    char _r968[40];
    char szConfirmDate[10];          // 1008
    // Spans what the stock form uses for szConfirmTime, nCond, its 4-byte gap and the three time
    // stamps, and then 4 bytes of its tail: 14 + 4 + 4 + 72 + 4 = 98. An overseas row thus has a
    // confirmation date but neither a confirmation time nor any NXP_TIMESTAMP.
    char _r1018[98];
    // Nine bytes, so eight characters and a terminator. The field ends at the odd offset 1125,
    // which is harmless because only bytes follow until the gap reaches 1400.
    char szCurrency[9];              // 1116
    char _r1125[275];
    // Lies at 1400, inside the tail gap of the stock form. Reading it through an overseas pointer
    // to a stock row would return bytes that the stock layout gives no meaning to, so the kind of
    // row must be known before this field is used.
    int32_t nKind;                   // 1400
    // Convert the text before comparing it as a number. Twelve bytes are enough for the longest
    // 32-bit value in decimal: -2147483648 is 11 characters plus the terminator. As the last field
    // it ends the row, so a read past its width would enter the next row of an array.
    char szSettleCurrency[12];       // 1404: number as text
};
// Both forms of the order row are 1416 bytes long, so an array of either has the same step and the
// size cannot tell which form a row has.
static_assert(sizeof(NXP_QUERYORDER_RECORD_HK) == 1416);
// The overseas form is a type of its own, not derived from the stock one, so a field moved in one
// is not moved in the other. These checks hold the shared fields at the same offsets as the stock
// list above, and add the ones only this form names.
NXP_AT(NXP_QUERYORDER_RECORD_HK, nDate, 0); NXP_AT(NXP_QUERYORDER_RECORD_HK, nTT, 4); NXP_AT(NXP_QUERYORDER_RECORD_HK, szSymbol, 8);
NXP_AT(NXP_QUERYORDER_RECORD_HK, nBS, 80); NXP_AT(NXP_QUERYORDER_RECORD_HK, nOT, 84); NXP_AT(NXP_QUERYORDER_RECORD_HK, nPT, 88);
NXP_AT(NXP_QUERYORDER_RECORD_HK, fPrice, 96); NXP_AT(NXP_QUERYORDER_RECORD_HK, nVol, 104); NXP_AT(NXP_QUERYORDER_RECORD_HK, dVol, 112);
NXP_AT(NXP_QUERYORDER_RECORD_HK, szOrderNo, 120); NXP_AT(NXP_QUERYORDER_RECORD_HK, nVolMatch, 152); NXP_AT(NXP_QUERYORDER_RECORD_HK, dVolMatch, 160);
NXP_AT(NXP_QUERYORDER_RECORD_HK, nVolCancel, 168); NXP_AT(NXP_QUERYORDER_RECORD_HK, dVolCancel, 176); NXP_AT(NXP_QUERYORDER_RECORD_HK, nVolQcurrent, 184);
NXP_AT(NXP_QUERYORDER_RECORD_HK, dVolQcurrent, 192); NXP_AT(NXP_QUERYORDER_RECORD_HK, nActionFlag, 200); NXP_AT(NXP_QUERYORDER_RECORD_HK, szOrderDate, 204);
NXP_AT(NXP_QUERYORDER_RECORD_HK, szOrderTime, 214); NXP_AT(NXP_QUERYORDER_RECORD_HK, nSuccess, 224); NXP_AT(NXP_QUERYORDER_RECORD_HK, szStatus, 228);
NXP_AT(NXP_QUERYORDER_RECORD_HK, szOrderKey, 484); NXP_AT(NXP_QUERYORDER_RECORD_HK, szOrderSource, 516); NXP_AT(NXP_QUERYORDER_RECORD_HK, szActionDesc, 548);
NXP_AT(NXP_QUERYORDER_RECORD_HK, szActionCmd, 804); NXP_AT(NXP_QUERYORDER_RECORD_HK, szOID, 820); NXP_AT(NXP_QUERYORDER_RECORD_HK, nOFT, 884);
NXP_AT(NXP_QUERYORDER_RECORD_HK, szCID, 888); NXP_AT(NXP_QUERYORDER_RECORD_HK, szExchCode, 892); NXP_AT(NXP_QUERYORDER_RECORD_HK, fMatchAvgPrice, 904);
NXP_AT(NXP_QUERYORDER_RECORD_HK, szAccount, 912); NXP_AT(NXP_QUERYORDER_RECORD_HK, nPayType, 944); NXP_AT(NXP_QUERYORDER_RECORD_HK, szDate2, 948);
NXP_AT(NXP_QUERYORDER_RECORD_HK, szTime2, 958); NXP_AT(NXP_QUERYORDER_RECORD_HK, szConfirmDate, 1008); NXP_AT(NXP_QUERYORDER_RECORD_HK, szCurrency, 1116);
NXP_AT(NXP_QUERYORDER_RECORD_HK, nKind, 1400); NXP_AT(NXP_QUERYORDER_RECORD_HK, szSettleCurrency, 1404);

// A row of the fill query (listed and emerging-board stocks).
struct NXP_QUERYMATCH_RECORD {
    int32_t nDate;                   // 0
    int32_t nTT;                     // 4
    char szSymbol[72];               // 8
    // Only 1 means buy, and any other value counts as sell. A zeroed record therefore reads as a
    // sell, so test that a row was filled before using its side.
    int32_t nBS;                     // 80: 1 buy, else sell
    int32_t nOT;                     // 84
    // At 88, not 96 as in the order row: a fill row has no nPT and needs no gap before its price.
    // From here on the two stock layouts part, so an order row and a fill row cannot be read
    // through each other's type.
    double fPrice;                   // 88
    int32_t nVol;                    // 96
    // Twelve bytes up to dAmount at 112. The overseas form has the double dVol at 104 inside them.
    char _r100[12];
    double dAmount;                  // 112
    char szOrderNo[32];              // 120
    char szMatchDate[10];            // 152
    char szMatchTime[10];            // 162
    // The number in the name is the field's offset, here and in the other nValue and dValue fields
    // with such a suffix. It says nothing about the meaning. If such a field moves, its name, the
    // offset comment and the NXP_AT line all have to follow.
    int32_t nValue172;               // 172
    double dValue176;                // 176
    int32_t nValue184;               // 184
    char szOrderSource[32];          // 188
    char szCID[4];                   // 220
    // Seven bytes, ending at the odd offset 231. The three texts behind it start at 231, 263 and
    // 295, and the last is 33 bytes wide so that nEMGType begins at 328: 7 + 32 + 32 + 33 = 104 =
    // 328 - 224.
    char szExchCode[7];              // 224
    char szAccount[32];              // 231
    char szOID[32];                  // 263
    char szOMID[33];                 // 295
    int32_t nEMGType;                // 328
    int32_t nCond;                   // 332
    // One stamp of 24 bytes, the only NXP_TIMESTAMP in a fill row. It holds the moment both as UTC
    // seconds and as local calendar time, so the two must not be mixed in one comparison: ftLocal
    // differs from UTC by the local offset.
    NXP_TIMESTAMP tsMatch;           // 336
    // From 360 to the end of the row at 504. The overseas form keeps its account, currency, order
    // source, order date and time, and kind here.
    char _r360[144];
};
// 504 is 8 * 63, so the doubles of consecutive rows keep their alignment if the array starts
// aligned. A field taken out of the tail gap must shorten the gap by its own width, or this check
// fails.
static_assert(sizeof(NXP_QUERYMATCH_RECORD) == 504);
// Because the fields are packed, a changed text width moves all later fields at once. The first
// NXP_AT that fails names the field directly behind the change, which is the quickest hint to
// where it was made.
NXP_AT(NXP_QUERYMATCH_RECORD, nDate, 0); NXP_AT(NXP_QUERYMATCH_RECORD, nTT, 4); NXP_AT(NXP_QUERYMATCH_RECORD, szSymbol, 8);
NXP_AT(NXP_QUERYMATCH_RECORD, nBS, 80); NXP_AT(NXP_QUERYMATCH_RECORD, nOT, 84); NXP_AT(NXP_QUERYMATCH_RECORD, fPrice, 88);
NXP_AT(NXP_QUERYMATCH_RECORD, nVol, 96); NXP_AT(NXP_QUERYMATCH_RECORD, dAmount, 112); NXP_AT(NXP_QUERYMATCH_RECORD, szOrderNo, 120);
NXP_AT(NXP_QUERYMATCH_RECORD, szMatchDate, 152); NXP_AT(NXP_QUERYMATCH_RECORD, szMatchTime, 162); NXP_AT(NXP_QUERYMATCH_RECORD, nValue172, 172);
NXP_AT(NXP_QUERYMATCH_RECORD, dValue176, 176); NXP_AT(NXP_QUERYMATCH_RECORD, nValue184, 184); NXP_AT(NXP_QUERYMATCH_RECORD, szOrderSource, 188);
NXP_AT(NXP_QUERYMATCH_RECORD, szCID, 220); NXP_AT(NXP_QUERYMATCH_RECORD, szExchCode, 224); NXP_AT(NXP_QUERYMATCH_RECORD, szAccount, 231);
NXP_AT(NXP_QUERYMATCH_RECORD, szOID, 263); NXP_AT(NXP_QUERYMATCH_RECORD, szOMID, 295); NXP_AT(NXP_QUERYMATCH_RECORD, nEMGType, 328);
NXP_AT(NXP_QUERYMATCH_RECORD, nCond, 332); NXP_AT(NXP_QUERYMATCH_RECORD, tsMatch, 336);

// The overseas form: the same offsets, with the fields marked for it.
struct NXP_QUERYMATCH_RECORD_HK {
    int32_t nDate;                   // 0
    int32_t nTT;                     // 4
    char szSymbol[72];               // 8
    int32_t nBS;                     // 80: 1 buy, else sell
    int32_t nOT;                     // 84
    double fPrice;                   // 88
    int32_t nVol;                    // 96
    char _r100[4];
    // Eight bytes behind the integer nVol, as in the overseas order row. Here the gap before it is
    // the 4 bytes at 100.
    double dVol;                     // 104
    double dAmount;                  // 112
    char szOrderNo[32];              // 120
    char szMatchDate[10];            // 152
    char szMatchTime[10];            // 162
    int32_t nValue172;               // 172
    double dValue176;                // 176
    int32_t nValue184;               // 184
    // Covers the stock form's szOrderSource and szCID, 32 + 4 = 36 bytes. The overseas order
    // source is found at 405 instead, under a name of its own, and there is no szCID in this form.
    char _r188[36];
    char szExchCode[7];              // 224
    // The stock form's szAccount lies here. The overseas account is at 360, so a reader that takes
    // the account from 231 for both forms would get bytes this layout does not define.
    char _r231[32];
    char szOID[32];                  // 263
    char szOMID[33];                 // 295
    // Covers nEMGType, nCond and tsMatch of the stock form: 4 + 4 + 24 = 32. The time of an
    // overseas fill is thus available only from the two texts at 152 and 162.
    char _r328[32];
    // From here the fields lie in the stock form's tail gap. Four bytes wider than the stock
    // account, so NXPCopyText into a 32-byte account field keeps at most 31 of up to 35
    // characters.
    char szAccountHK[36];            // 360
    char szCurrency[9];              // 396
    // The odd width makes up for the nine-byte currency before it: 405 + 35 = 440, a multiple of
    // 4, where the integers begin again.
    char szOrderSourceHK[35];        // 405
    // The order's own date and time as integers, while the date and time of the fill are texts.
    // They cannot be compared without converting one of them first.
    int32_t nOrderDate;              // 440
    int32_t nOrderTime;              // 444
    int32_t nPT;                     // 448
    char _r452[32];
    int32_t nKind;                   // 484
    // In contrast to the overseas order row, this text is not the last member: it ends at 500 and
    // 4 bytes follow. Its distance from nKind is the same 4 bytes in both rows.
    char szSettleCurrency[12];       // 488
    char _r500[4];
};
// Equal to the stock fill row, so rows of both forms have the same step.
static_assert(sizeof(NXP_QUERYMATCH_RECORD_HK) == 504);
// Fields that have the stock name have the stock offset. The overseas account and order source
// have moved, and their HK suffix marks that: a template that reads szAccount by name will not
// compile for this type instead of reading the wrong place.
NXP_AT(NXP_QUERYMATCH_RECORD_HK, nDate, 0); NXP_AT(NXP_QUERYMATCH_RECORD_HK, nTT, 4); NXP_AT(NXP_QUERYMATCH_RECORD_HK, szSymbol, 8);
NXP_AT(NXP_QUERYMATCH_RECORD_HK, nBS, 80); NXP_AT(NXP_QUERYMATCH_RECORD_HK, nOT, 84); NXP_AT(NXP_QUERYMATCH_RECORD_HK, fPrice, 88);
NXP_AT(NXP_QUERYMATCH_RECORD_HK, nVol, 96); NXP_AT(NXP_QUERYMATCH_RECORD_HK, dVol, 104); NXP_AT(NXP_QUERYMATCH_RECORD_HK, dAmount, 112);
NXP_AT(NXP_QUERYMATCH_RECORD_HK, szOrderNo, 120); NXP_AT(NXP_QUERYMATCH_RECORD_HK, szMatchDate, 152); NXP_AT(NXP_QUERYMATCH_RECORD_HK, szMatchTime, 162);
NXP_AT(NXP_QUERYMATCH_RECORD_HK, nValue172, 172); NXP_AT(NXP_QUERYMATCH_RECORD_HK, dValue176, 176); NXP_AT(NXP_QUERYMATCH_RECORD_HK, nValue184, 184);
NXP_AT(NXP_QUERYMATCH_RECORD_HK, szExchCode, 224); NXP_AT(NXP_QUERYMATCH_RECORD_HK, szOID, 263); NXP_AT(NXP_QUERYMATCH_RECORD_HK, szOMID, 295);
NXP_AT(NXP_QUERYMATCH_RECORD_HK, szAccountHK, 360); NXP_AT(NXP_QUERYMATCH_RECORD_HK, szCurrency, 396); NXP_AT(NXP_QUERYMATCH_RECORD_HK, szOrderSourceHK, 405);
NXP_AT(NXP_QUERYMATCH_RECORD_HK, nOrderDate, 440); NXP_AT(NXP_QUERYMATCH_RECORD_HK, nOrderTime, 444); NXP_AT(NXP_QUERYMATCH_RECORD_HK, nPT, 448);
NXP_AT(NXP_QUERYMATCH_RECORD_HK, nKind, 484); NXP_AT(NXP_QUERYMATCH_RECORD_HK, szSettleCurrency, 488);

// A row of the futures and options order query.
struct NXP_TFX_QUERYORDER_RECORD {
    int32_t nDate;                   // 0
    int32_t nTT;                     // 4
    char szSymbol[72];               // 8
    int32_t nBS;                     // 80
    // The first place where this row differs from the stock order row, which has nOT at 84 and nPT
    // at 88. There is no nOT here, and the price follows at 88 with no gap before it.
    int32_t nPT;                     // 84
    double fPrice;                   // 88
    int32_t nVol;                    // 96
    int32_t nOffset;                 // 100
    int32_t nCond;                   // 104
    // A second symbol with its own side in nBS2, as wide as the first. The pair takes 108 to 183
    // and is present in the layout even for an order with one symbol, so an empty text here has to
    // be expected.
    char szSymbol2[72];              // 108
    int32_t nBS2;                    // 180
    char szOID[32];                  // 184
    char szROID[32];                 // 216
    char szOrderNo[32];              // 248
    int32_t nVolMatch;               // 280
    // Directly behind the filled quantity. The counts in this row are plain 32-bit integers
    // without the 12-byte gaps of the stock row, and no overseas form with doubles shares the
    // layout.
    int32_t nVolCancel;              // 284
    uint32_t nActionFlag;            // 288
    // Integers here and in nOrderTime, where the stock row has ten-byte texts. NXPGetText does not
    // accept them, so an import written for the stock row cannot be reused for these two by name
    // alone.
    int32_t nOrderDate;              // 292
    int32_t nOrderTime;              // 296
    // Only 0 and 2 are singled out, and any other value, negative ones included, counts as valid.
    // A zeroed row therefore reads as failed, the opposite of what a plain "nonzero is an error"
    // test would assume.
    int32_t nStatus;                 // 300: 0 failed, 2 replaced, else valid
    char szStatus[256];              // 304
    char szOrderKey[32];             // 560
    char szOrderSource[32];          // 592
    int32_t nOFT;                    // 624
    char szCID[4];                   // 628
    char szAccount[32];              // 632
    int32_t nVolQcurrent;            // 664
    // Brings fMatchAvgPrice from 668 to 672, a multiple of 8. The gap after nSession does the same
    // for fExtra at 1000.
    char _r668[4];
    double fMatchAvgPrice;           // 672
    int32_t nDate2;                  // 680
    int32_t nTime2;                  // 684
    char szActionCmd[16];            // 688
    // Eight bytes wider than the 256 of the stock row, because its width reaches to nConfirmDate:
    // 704 + 264 = 968. A copy into a 256-byte field may lose the last characters.
    char szActionDesc[264];          // 704
    int32_t nConfirmDate;            // 968
    int32_t nConfirmTime;            // 972
    // A price, a price type and a condition of their own beside fPrice, nPT and nCond further up.
    // Both sets are always in the layout, so a reader has to pick the right one deliberately.
    double fNewPrice;                // 976
    int32_t nNewPT;                  // 984
    int32_t nNewCond;                // 988
    int32_t nSession;                // 992
    char _r996[4];
    double fExtra;                   // 1000
    char szExtra[32];                // 1008
};
// 1040 bytes, against 1416 for a stock row. Walking an array with the wrong type would be right
// for row 0 only and land 376 bytes further off with each row.
static_assert(sizeof(NXP_TFX_QUERYORDER_RECORD) == 1040);
// The offsets are tied to the names of this type. From 84 on, the same offset often means another
// field than in the stock row: 100 is nOffset here and lies inside a double there.
NXP_AT(NXP_TFX_QUERYORDER_RECORD, nDate, 0); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nTT, 4); NXP_AT(NXP_TFX_QUERYORDER_RECORD, szSymbol, 8);
NXP_AT(NXP_TFX_QUERYORDER_RECORD, nBS, 80); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nPT, 84); NXP_AT(NXP_TFX_QUERYORDER_RECORD, fPrice, 88);
NXP_AT(NXP_TFX_QUERYORDER_RECORD, nVol, 96); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nOffset, 100); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nCond, 104);
NXP_AT(NXP_TFX_QUERYORDER_RECORD, szSymbol2, 108); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nBS2, 180); NXP_AT(NXP_TFX_QUERYORDER_RECORD, szOID, 184);
NXP_AT(NXP_TFX_QUERYORDER_RECORD, szROID, 216); NXP_AT(NXP_TFX_QUERYORDER_RECORD, szOrderNo, 248); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nVolMatch, 280);
NXP_AT(NXP_TFX_QUERYORDER_RECORD, nVolCancel, 284); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nActionFlag, 288); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nOrderDate, 292);
NXP_AT(NXP_TFX_QUERYORDER_RECORD, nOrderTime, 296); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nStatus, 300); NXP_AT(NXP_TFX_QUERYORDER_RECORD, szStatus, 304);
NXP_AT(NXP_TFX_QUERYORDER_RECORD, szOrderKey, 560); NXP_AT(NXP_TFX_QUERYORDER_RECORD, szOrderSource, 592); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nOFT, 624);
NXP_AT(NXP_TFX_QUERYORDER_RECORD, szCID, 628); NXP_AT(NXP_TFX_QUERYORDER_RECORD, szAccount, 632); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nVolQcurrent, 664);
NXP_AT(NXP_TFX_QUERYORDER_RECORD, fMatchAvgPrice, 672); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nDate2, 680); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nTime2, 684);
NXP_AT(NXP_TFX_QUERYORDER_RECORD, szActionCmd, 688); NXP_AT(NXP_TFX_QUERYORDER_RECORD, szActionDesc, 704); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nConfirmDate, 968);
NXP_AT(NXP_TFX_QUERYORDER_RECORD, nConfirmTime, 972); NXP_AT(NXP_TFX_QUERYORDER_RECORD, fNewPrice, 976); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nNewPT, 984);
NXP_AT(NXP_TFX_QUERYORDER_RECORD, nNewCond, 988); NXP_AT(NXP_TFX_QUERYORDER_RECORD, nSession, 992); NXP_AT(NXP_TFX_QUERYORDER_RECORD, fExtra, 1000);
NXP_AT(NXP_TFX_QUERYORDER_RECORD, szExtra, 1008);

// A row of the futures and options fill query.
struct NXP_TFX_QUERYMATCH_RECORD {
    int32_t nDate;                   // 0
    int32_t nTT;                     // 4
    // Symbol and name share the 72 bytes that the order row gives to the symbol alone: 20 + 52 =
    // 72. That keeps nBS at 80 in both, but the symbol must not be read with the order row's
    // width, or an unterminated one would run on into the name.
    char szSymbol[20];               // 8
    char szName[52];                 // 28
    int32_t nBS;                     // 80
    int32_t nPT;                     // 84
    double fPrice;                   // 88
    int32_t nVolMatch;               // 96
    int32_t nOffset;                 // 100
    int32_t nCond;                   // 104
    // The same split as for the first symbol, 20 + 52 bytes, so nBS2 is at 180 as in the order
    // row.
    char szSymbol2[20];              // 108
    char szName2[52];                // 128
    int32_t nBS2;                    // 180
    double dValue184;                // 184
    int32_t nValue192;               // 192
    char szOrderNo[32];              // 196
    int32_t nMatchTime;              // 228
    int32_t nChkUI;                  // 232
    // Moves dValue240 from 236 to the 8-byte boundary.
    char _r236[4];
    double dValue240;                // 240
    double dValue248;                // 248
    char szAccount[32];              // 256
    // Starts a run of five texts at mostly odd offsets. Their widths add up to 9 + 32 + 32 + 32 +
    // 7 = 112, which brings nSession back to a multiple of 4 at 400. Changing one width means
    // making it up in another or in a gap.
    char szCurrency[9];              // 288
    char szOID[32];                  // 297
    char szOMID[32];                 // 329
    char szOrderSource[32];          // 361
    char szCID[7];                   // 393
    int32_t nSession;                // 400
    // The last field, separate from nDate at 0, while the time that belongs to a fill is at 228.
    // Date and time of the fill are therefore not neighbours as in the other rows.
    int32_t nMatchDate;              // 404
};
// 408 is 8 * 51. The last field ends exactly here, so the row has no tail gap and a new field
// would change the size.
static_assert(sizeof(NXP_TFX_QUERYMATCH_RECORD) == 408);
// 8 + 20 = 28 and 28 + 52 = 80 are the sums behind the first checks. The second symbol repeats
// them from 108.
NXP_AT(NXP_TFX_QUERYMATCH_RECORD, nDate, 0); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, nTT, 4); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, szSymbol, 8);
NXP_AT(NXP_TFX_QUERYMATCH_RECORD, szName, 28); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, nBS, 80); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, nPT, 84);
NXP_AT(NXP_TFX_QUERYMATCH_RECORD, fPrice, 88); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, nVolMatch, 96); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, nOffset, 100);
NXP_AT(NXP_TFX_QUERYMATCH_RECORD, nCond, 104); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, szSymbol2, 108); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, szName2, 128);
NXP_AT(NXP_TFX_QUERYMATCH_RECORD, nBS2, 180); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, dValue184, 184); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, nValue192, 192);
NXP_AT(NXP_TFX_QUERYMATCH_RECORD, szOrderNo, 196); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, nMatchTime, 228); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, nChkUI, 232);
NXP_AT(NXP_TFX_QUERYMATCH_RECORD, dValue240, 240); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, dValue248, 248); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, szAccount, 256);
NXP_AT(NXP_TFX_QUERYMATCH_RECORD, szCurrency, 288); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, szOID, 297); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, szOMID, 329);
NXP_AT(NXP_TFX_QUERYMATCH_RECORD, szOrderSource, 361); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, szCID, 393); NXP_AT(NXP_TFX_QUERYMATCH_RECORD, nSession, 400);
NXP_AT(NXP_TFX_QUERYMATCH_RECORD, nMatchDate, 404);

// A row of the futures and options open-interest query.
struct NXP_TFX_QUERYOI_REC {
    // The row begins with nTT and not with a date, so the symbol and the first side are 4 bytes
    // lower than in the order and fill rows: 4 and 76 in place of 8 and 80. The date is at 216.
    int32_t nTT;                     // 0
    char szSymbol[72];               // 4
    int32_t nBS;                     // 76
    // At 80, where the order and fill rows have nBS. Only this second symbol has a name behind it;
    // the first has 72 bytes to itself.
    char szSymbol2[20];              // 80
    char szName2[52];                // 100
    // A third side field next to nBS at 76, and not the nBS2 that the other two-symbol rows have.
    // Take care with the suffix when copying between them.
    int32_t nBS1;                    // 152
    int32_t nVol;                    // 156
    double fAvgPrice;                // 160
    double dValue168;                // 168
    double fPriceRT;                 // 176
    int32_t nVolQcurrent;            // 184
    char _r188[4];
    double dValue192;                // 192
    double dValue200;                // 200
    double dValue208;                // 208
    int32_t nDate;                   // 216
    char _r220[4];
    double dValue224;                // 224
    double dValue232;                // 232
    int32_t nDate2;                  // 240
    char _r244[4];
    double dValue248;                // 248
    double dValue256;                // 256
    char szCurrency[9];              // 264
    // 35 bytes make up for the nine of the currency: 273 + 35 = 308, where the integers begin.
    char szEmergeBroker[35];         // 273
    // Element i is at 308 + 4 * i, and index 3 is the last. The 52 bytes behind the array are a
    // gap, so a loop that runs too far would read undefined bytes without crossing into a named
    // field at first.
    int32_t nQty[4];                 // 308: 308, 312, 316, 320
    char _r324[52];
    double fLoanCash;                // 376
    int32_t nOffset;                 // 384
    char szOrderNo[32];              // 388
    // Twice as wide as szOrderNo, 64 bytes up to 484. The pairs at 516 and 580 are likewise not
    // all equal in width: szOID2 has 52 bytes and szOID 32, so a swap through 32-byte buffers
    // could cut the longer one.
    char szOrderNo2[64];             // 420
    char szOMID[32];                 // 484
    char szOMID2[32];                // 516
    char szOID[32];                  // 548
    char szOID2[52];                 // 580
    int32_t nValue632;               // 632
    // One of two gaps that each follow a single integer, so that the double behind it starts at a
    // multiple of 8: 632 + 4 + 4 = 640, and 648 + 4 + 4 = 656.
    char _r636[4];
    double dValue640;                // 640
    int32_t nValue648;               // 648
    char _r652[4];
    double dValue656;                // 656
};
// The last double ends at 664, so the row has no tail gap.
static_assert(sizeof(NXP_TFX_QUERYOI_REC) == 664);
// The dValue fields take their checks by the offset in their names, which makes a mismatch between
// the name and the number visible in the same line.
NXP_AT(NXP_TFX_QUERYOI_REC, nTT, 0); NXP_AT(NXP_TFX_QUERYOI_REC, szSymbol, 4); NXP_AT(NXP_TFX_QUERYOI_REC, nBS, 76);
NXP_AT(NXP_TFX_QUERYOI_REC, szSymbol2, 80); NXP_AT(NXP_TFX_QUERYOI_REC, szName2, 100); NXP_AT(NXP_TFX_QUERYOI_REC, nBS1, 152);
NXP_AT(NXP_TFX_QUERYOI_REC, nVol, 156); NXP_AT(NXP_TFX_QUERYOI_REC, fAvgPrice, 160); NXP_AT(NXP_TFX_QUERYOI_REC, dValue168, 168);
NXP_AT(NXP_TFX_QUERYOI_REC, fPriceRT, 176); NXP_AT(NXP_TFX_QUERYOI_REC, nVolQcurrent, 184); NXP_AT(NXP_TFX_QUERYOI_REC, dValue192, 192);
NXP_AT(NXP_TFX_QUERYOI_REC, dValue200, 200); NXP_AT(NXP_TFX_QUERYOI_REC, dValue208, 208); NXP_AT(NXP_TFX_QUERYOI_REC, nDate, 216);
NXP_AT(NXP_TFX_QUERYOI_REC, dValue224, 224); NXP_AT(NXP_TFX_QUERYOI_REC, dValue232, 232); NXP_AT(NXP_TFX_QUERYOI_REC, nDate2, 240);
NXP_AT(NXP_TFX_QUERYOI_REC, dValue248, 248); NXP_AT(NXP_TFX_QUERYOI_REC, dValue256, 256); NXP_AT(NXP_TFX_QUERYOI_REC, szCurrency, 264);
NXP_AT(NXP_TFX_QUERYOI_REC, szEmergeBroker, 273); NXP_AT(NXP_TFX_QUERYOI_REC, nQty, 308); NXP_AT(NXP_TFX_QUERYOI_REC, fLoanCash, 376);
NXP_AT(NXP_TFX_QUERYOI_REC, nOffset, 384); NXP_AT(NXP_TFX_QUERYOI_REC, szOrderNo, 388); NXP_AT(NXP_TFX_QUERYOI_REC, szOrderNo2, 420);
NXP_AT(NXP_TFX_QUERYOI_REC, szOMID, 484); NXP_AT(NXP_TFX_QUERYOI_REC, szOMID2, 516); NXP_AT(NXP_TFX_QUERYOI_REC, szOID, 548);
NXP_AT(NXP_TFX_QUERYOI_REC, szOID2, 580); NXP_AT(NXP_TFX_QUERYOI_REC, nValue632, 632); NXP_AT(NXP_TFX_QUERYOI_REC, dValue640, 640);
NXP_AT(NXP_TFX_QUERYOI_REC, nValue648, 648); NXP_AT(NXP_TFX_QUERYOI_REC, dValue656, 656);

// The detail of a futures or options order (added to its order row).
struct NXP_TFX_QUERYORDERDETAIL_RECORD {
    // The named fields begin only at 1264. The block before them has no declared meaning and is
    // not an order row in front: NXP_TFX_QUERYORDER_RECORD has 1040 bytes. The detail must
    // therefore be matched to its order row by other means than by bytes in this record.
    char _r0[1264];
    uint32_t nActionFlag;            // 1264
    int32_t nDate;                   // 1268
    int32_t nTime;                   // 1272
    // Cancelled and filled quantities are 20 bytes apart here, with the average price between
    // them, while in the order row they are neighbours in the reverse order. Copy them one by one,
    // not as a block.
    int32_t nVolCancel;              // 1276
    char _r1280[8];
    double fMatchAvgPrice;           // 1288
    int32_t nVolMatch;               // 1296
    char _r1300[4];
    double dValue1304;               // 1304
    int32_t nValue1312;              // 1312
    // 1316 + 68 = 1384, a multiple of 8, where the new price stands.
    char _r1316[68];
    double fNewPrice;                // 1384
    char _r1392[4];
    // The last field, ending at 1400. The detail has a new price and a new condition but names no
    // nNewPT as the order row does.
    int32_t nNewCond;                // 1396
};
// Only this check covers the total length. If the large first block were shortened, the offset
// checks below would fail as well.
static_assert(sizeof(NXP_TFX_QUERYORDERDETAIL_RECORD) == 1400);
NXP_AT(NXP_TFX_QUERYORDERDETAIL_RECORD, nActionFlag, 1264); NXP_AT(NXP_TFX_QUERYORDERDETAIL_RECORD, nDate, 1268); NXP_AT(NXP_TFX_QUERYORDERDETAIL_RECORD, nTime, 1272);
NXP_AT(NXP_TFX_QUERYORDERDETAIL_RECORD, nVolCancel, 1276); NXP_AT(NXP_TFX_QUERYORDERDETAIL_RECORD, fMatchAvgPrice, 1288); NXP_AT(NXP_TFX_QUERYORDERDETAIL_RECORD, nVolMatch, 1296);
NXP_AT(NXP_TFX_QUERYORDERDETAIL_RECORD, dValue1304, 1304); NXP_AT(NXP_TFX_QUERYORDERDETAIL_RECORD, nValue1312, 1312); NXP_AT(NXP_TFX_QUERYORDERDETAIL_RECORD, fNewPrice, 1384);
NXP_AT(NXP_TFX_QUERYORDERDETAIL_RECORD, nNewCond, 1396);

// The detail of a stock order (added to its order row).
struct NXP_QUERYORDERDETAIL_RECORD {
    // The same design as the futures detail, with a block of 1112 bytes in front. The fields
    // behind it are at other offsets and of partly other types, so the two details need separate
    // readers.
    char _r0[1112];
    uint32_t nActionFlag;            // 1112
    // Date and time are ten-byte texts here, integers in the futures detail. Both together take 20
    // bytes, from 1116 to 1136, so nVolCancel stays on a multiple of 4.
    char szDate[10];                 // 1116
    char szTime[10];                 // 1126
    int32_t nVolCancel;              // 1136
    char _r1140[4];
    double fMatchAvgPrice;           // 1144
    int32_t nVolMatch;               // 1152
    // Rounds the record up from 1156 to 1160, a multiple of 8, so that fMatchAvgPrice stays
    // aligned in an array.
    char _r1156[4];
};
static_assert(sizeof(NXP_QUERYORDERDETAIL_RECORD) == 1160);
NXP_AT(NXP_QUERYORDERDETAIL_RECORD, nActionFlag, 1112); NXP_AT(NXP_QUERYORDERDETAIL_RECORD, szDate, 1116); NXP_AT(NXP_QUERYORDERDETAIL_RECORD, szTime, 1126);
NXP_AT(NXP_QUERYORDERDETAIL_RECORD, nVolCancel, 1136); NXP_AT(NXP_QUERYORDERDETAIL_RECORD, fMatchAvgPrice, 1144); NXP_AT(NXP_QUERYORDERDETAIL_RECORD, nVolMatch, 1152);

// The answer to a stock or overseas new order or change.
struct NXP_ORDER {
    char _r0[8];
    // At 8 here but at 4 in NXP_TFX_ORDER, while szOID is at 40 in both. Reading an answer through
    // the wrong type would thus give a right-looking szOID and an order number that starts four
    // bytes off.
    char szOrderNo[32];              // 8
    char szOID[32];                  // 40
    char _r72[64];
    int32_t nValue;                  // 136: handed to the caller of the parser
    // 0 means refused, so a zeroed answer also reads as refused and not as accepted. Test this
    // field before the two texts that follow, which describe a refusal.
    int32_t nAccepted;               // 140: 0 refused
    // The code is text, not a number, so compare it as text. Codes with leading zeros would become
    // equal after a conversion to an integer.
    char szCode[16];                 // 144: refusal code text
    char szMessage[256];             // 160: refusal message text
};
// 160 + 256 = 416: the message is the last field and ends the record. An unterminated message
// would lead a strlen past the record, which the width-bound read of NXPTextView prevents.
static_assert(sizeof(NXP_ORDER) == 416);
NXP_AT(NXP_ORDER, szOrderNo, 8); NXP_AT(NXP_ORDER, szOID, 40); NXP_AT(NXP_ORDER, nValue, 136);
NXP_AT(NXP_ORDER, nAccepted, 140); NXP_AT(NXP_ORDER, szCode, 144); NXP_AT(NXP_ORDER, szMessage, 160);

// The answer to a futures or options new order or change.
struct NXP_TFX_ORDER {
    char _r0[4];
    char szOrderNo[32];              // 4
    // Fills the 4 bytes between the order number and szOID. NXP_ORDER has no such field, since its
    // order number reaches to 40.
    int32_t nTime;                   // 36
    char szOID[32];                  // 40
    int32_t nValue;                  // 72: handed to the caller of the parser
    // The flag, code and message have the same widths and order as in NXP_ORDER, but begin 64
    // bytes earlier: 76 against 140. That is the 64-byte gap the stock answer has after szOID and
    // this one lacks.
    int32_t nAccepted;               // 76: 0 refused
    char szCode[16];                 // 80: refusal code text
    char szMessage[256];             // 96: refusal message text
};
// 64 bytes less than NXP_ORDER, 352 against 416.
static_assert(sizeof(NXP_TFX_ORDER) == 352);
NXP_AT(NXP_TFX_ORDER, szOrderNo, 4); NXP_AT(NXP_TFX_ORDER, nTime, 36); NXP_AT(NXP_TFX_ORDER, szOID, 40);
NXP_AT(NXP_TFX_ORDER, nValue, 72); NXP_AT(NXP_TFX_ORDER, nAccepted, 76); NXP_AT(NXP_TFX_ORDER, szCode, 80);
NXP_AT(NXP_TFX_ORDER, szMessage, 96);

// The answer to a conditional-order change.
struct NXP_IORDER {
    // Skips to 36, so that nTime and szOID lie where NXP_TFX_ORDER has them. The record ends after
    // szOID and has no accepted flag, no code and no message, so it must not be read through the
    // longer type: those fields would lie beyond its 72 bytes.
    char _r0[36];
    int32_t nTime;                   // 36
    char szOID[32];                  // 40
};
static_assert(sizeof(NXP_IORDER) == 72);
NXP_AT(NXP_IORDER, nTime, 36); NXP_AT(NXP_IORDER, szOID, 40);

// A row of the stock conditional-order query.
struct NXP_QUERYIORDER_RECORD {
    // Begins with the id and the account, while the plain order rows begin with a date. In the
    // futures form the account comes first and the id second.
    char szOID[32];                  // 0
    char szAccount[32];              // 32
    int32_t nDate;                   // 64
    int32_t nTime;                   // 68
    char _r72[8];
    int32_t nTT;                     // 80
    int32_t nIOType;                 // 84
    int32_t nBS;                     // 88
    // Only 20 bytes, against 72 in the plain stock order row, so a symbol of 20 bytes or more from
    // there is cut to 19 by NXPCopyText.
    char szSymbol[20];               // 92
    int32_t nVol;                    // 112
    char _r116[4];
    double fPrice;                   // 120
    int32_t nPT;                     // 128
    // The current, filled and cancelled quantities are three neighbouring integers in this order.
    // The plain row has the current one last, so they cannot be copied as a block.
    int32_t nVolQcurrent;            // 132
    int32_t nVolMatch;               // 136
    int32_t nVolCancel;              // 140
    double fMatchAvgPrice;           // 144
    // Four bytes only to reach 156, where szActionCmd begins. Here the gap comes before a text and
    // not before a double.
    char _r152[4];
    char szActionCmd[16];            // 156
    char szActionDesc[256];          // 172
    uint32_t nActionFlag;            // 428
    char szOrderSource[32];          // 432
    int32_t nOFT;                    // 464
    int32_t nPayType;                // 468
    int32_t nDate2;                  // 472
    int32_t nTime2;                  // 476
    char _r480[8];
    char szStatus[256];              // 488
    // AccInfo has 512 bytes for a text of the same name and this row has 32. A key from AccInfo
    // longer than 31 bytes can be stored here by NXPSetText only in part, and comparing the two
    // whole texts would then report a difference.
    char szAccKey[32];               // 744
    char szExchCode[7];              // 776
    // The width balances the seven bytes of szExchCode: 776 + 7 + 41 = 824, so nStatus is on a
    // multiple of 4.
    char szEmergeBroker[41];         // 783
    int32_t nStatus;                 // 824
    // Brings the size from 828 to 832, a multiple of 8, for the two doubles in the next row of an
    // array.
    char _r828[4];
};
static_assert(sizeof(NXP_QUERYIORDER_RECORD) == 832);
// Shared names do not mean shared offsets with NXP_QUERYORDER_RECORD: szOID is at 0 here and at
// 820 there. The checks make the difference explicit.
NXP_AT(NXP_QUERYIORDER_RECORD, szOID, 0); NXP_AT(NXP_QUERYIORDER_RECORD, szAccount, 32); NXP_AT(NXP_QUERYIORDER_RECORD, nDate, 64);
NXP_AT(NXP_QUERYIORDER_RECORD, nTime, 68); NXP_AT(NXP_QUERYIORDER_RECORD, nTT, 80); NXP_AT(NXP_QUERYIORDER_RECORD, nIOType, 84);
NXP_AT(NXP_QUERYIORDER_RECORD, nBS, 88); NXP_AT(NXP_QUERYIORDER_RECORD, szSymbol, 92); NXP_AT(NXP_QUERYIORDER_RECORD, nVol, 112);
NXP_AT(NXP_QUERYIORDER_RECORD, fPrice, 120); NXP_AT(NXP_QUERYIORDER_RECORD, nPT, 128); NXP_AT(NXP_QUERYIORDER_RECORD, nVolQcurrent, 132);
NXP_AT(NXP_QUERYIORDER_RECORD, nVolMatch, 136); NXP_AT(NXP_QUERYIORDER_RECORD, nVolCancel, 140); NXP_AT(NXP_QUERYIORDER_RECORD, fMatchAvgPrice, 144);
NXP_AT(NXP_QUERYIORDER_RECORD, szActionCmd, 156); NXP_AT(NXP_QUERYIORDER_RECORD, szActionDesc, 172); NXP_AT(NXP_QUERYIORDER_RECORD, nActionFlag, 428);
NXP_AT(NXP_QUERYIORDER_RECORD, szOrderSource, 432); NXP_AT(NXP_QUERYIORDER_RECORD, nOFT, 464); NXP_AT(NXP_QUERYIORDER_RECORD, nPayType, 468);
NXP_AT(NXP_QUERYIORDER_RECORD, nDate2, 472); NXP_AT(NXP_QUERYIORDER_RECORD, nTime2, 476); NXP_AT(NXP_QUERYIORDER_RECORD, szStatus, 488);
NXP_AT(NXP_QUERYIORDER_RECORD, szAccKey, 744); NXP_AT(NXP_QUERYIORDER_RECORD, szExchCode, 776); NXP_AT(NXP_QUERYIORDER_RECORD, szEmergeBroker, 783);
NXP_AT(NXP_QUERYIORDER_RECORD, nStatus, 824);

// A row of the futures and options conditional-order query.
struct NXP_TFX_QUERYIORDER_RECORD {
    // Twelve bytes wider than the account of the stock form. NXPCopyText into a 32-byte account
    // field keeps at most 31 bytes.
    char szAccount[44];              // 0
    char szOID[32];                  // 44
    // The price type stands before the trade type, the reverse of the stock conditional row, where
    // nTT is at 80 and nPT at 128. nTT alone has the same offset in both.
    int32_t nPT;                     // 76
    int32_t nTT;                     // 80
    char szSymbol[20];               // 84
    int32_t nBS;                     // 104
    char _r108[4];
    double fPrice;                   // 112
    int32_t nVol;                    // 120
    int32_t nOffset;                 // 124
    int32_t nCond;                   // 128
    // A 20-byte symbol with its side in nBS2 behind it. The names of both symbols are not next to
    // them but further down, at 804 and 853.
    char szSymbol2[20];              // 132
    int32_t nBS2;                    // 152
    int32_t nVolMatch;               // 156
    int32_t nVolCancel;              // 160
    uint32_t nActionFlag;            // 164
    int32_t nDate;                   // 168
    int32_t nTime;                   // 172
    // Takes the place between the time and the status text so that the latter starts at 180. The
    // gap at 528 does the same for szActionCmd at 532.
    char _r176[4];
    char szStatus[256];              // 180
    char szAccKey[32];               // 436
    char szOrderSource[32];          // 468
    int32_t nOFT;                    // 500
    int32_t nVolQcurrent;            // 504
    char _r508[4];
    double fMatchAvgPrice;           // 512
    int32_t nDate2;                  // 520
    int32_t nTime2;                  // 524
    char _r528[4];
    char szActionCmd[16];            // 532
    char szActionDesc[256];          // 548
    // The two names share 104 bytes in unequal parts, 49 + 55, and nStatus follows at 908. A copy
    // of the second name into a field as wide as the first may lose up to six characters.
    char szName[49];                 // 804
    char szName2[55];                // 853
    int32_t nStatus;                 // 908
    // 68 bytes between the status and the exchange code, from 912 to 980.
    char _r912[68];
    char szExchCode[8];              // 980
    char _r988[4];
};
// 992 against 832 for the stock conditional row. The last 4 bytes are a gap that rounds the length
// to a multiple of 8.
static_assert(sizeof(NXP_TFX_QUERYIORDER_RECORD) == 992);
NXP_AT(NXP_TFX_QUERYIORDER_RECORD, szAccount, 0); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, szOID, 44); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nPT, 76);
NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nTT, 80); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, szSymbol, 84); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nBS, 104);
NXP_AT(NXP_TFX_QUERYIORDER_RECORD, fPrice, 112); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nVol, 120); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nOffset, 124);
NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nCond, 128); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, szSymbol2, 132); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nBS2, 152);
NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nVolMatch, 156); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nVolCancel, 160); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nActionFlag, 164);
NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nDate, 168); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nTime, 172); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, szStatus, 180);
NXP_AT(NXP_TFX_QUERYIORDER_RECORD, szAccKey, 436); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, szOrderSource, 468); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nOFT, 500);
NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nVolQcurrent, 504); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, fMatchAvgPrice, 512); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nDate2, 520);
NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nTime2, 524); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, szActionCmd, 532); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, szActionDesc, 548);
NXP_AT(NXP_TFX_QUERYIORDER_RECORD, szName, 804); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, szName2, 853); NXP_AT(NXP_TFX_QUERYIORDER_RECORD, nStatus, 908);
NXP_AT(NXP_TFX_QUERYIORDER_RECORD, szExchCode, 980);

// A row of the stock or overseas holding query.
struct NXP_HOLDING {
    int32_t nTT;                     // 0
    char szSymbol[20];               // 4
    // Element i is at 24 + 4 * i, so index 27 is the last, at 132. Index 28 would be the address
    // of nHoldingHK[0], which makes an overrun by one read a plausible number.
    int32_t nHolding[28];            // 24
    // Twice as many elements as nHolding, 56 * 4 = 224 bytes from 136 to 360. The same index does
    // not have to mean the same thing in both arrays, so choose the array by the kind of holding
    // first.
    int32_t nHoldingHK[56];          // 136
    double dValue360;                // 360
    char szCurrency[9];              // 368
    char szExchCode[7];              // 377
    // 88 bytes, wider than the names in the other rows, up to nValue472. 384 + 88 = 472.
    char szName[88];                 // 384
    int32_t nValue472;               // 472
    char _r476[4];
    double dValue480;                // 480
    char _r488[40];
    double fAvgPrice;                // 528
    char _r536[32];
    // The first of five integers spaced 16 bytes apart: 568, 584, 600, 616, 632. The 12 bytes
    // after each one are gaps. They are separate members, so a loop over them needs the stride of
    // 16 and cannot index past one of them.
    int32_t nValue568;               // 568
    char _r572[12];
    int32_t nValue584;               // 584
    char _r588[12];
    int32_t nValue600;               // 600
    char _r604[12];
    int32_t nValue616;               // 616
    char _r620[12];
    int32_t nValue632;               // 632
    char _r636[12];
    // Behind the last of the spaced integers, at 648, and so in the place where a sixth would
    // stand: 632 + 16 = 648.
    int32_t nKind;                   // 648
    char _r652[4];
};
// 656 is 8 * 82. The row ends with a 4-byte gap after nKind.
static_assert(sizeof(NXP_HOLDING) == 656);
NXP_AT(NXP_HOLDING, nTT, 0); NXP_AT(NXP_HOLDING, szSymbol, 4); NXP_AT(NXP_HOLDING, nHolding, 24);
NXP_AT(NXP_HOLDING, nHoldingHK, 136); NXP_AT(NXP_HOLDING, dValue360, 360); NXP_AT(NXP_HOLDING, szCurrency, 368);
NXP_AT(NXP_HOLDING, szExchCode, 377); NXP_AT(NXP_HOLDING, szName, 384); NXP_AT(NXP_HOLDING, nValue472, 472);
NXP_AT(NXP_HOLDING, dValue480, 480); NXP_AT(NXP_HOLDING, fAvgPrice, 528); NXP_AT(NXP_HOLDING, nValue568, 568);
NXP_AT(NXP_HOLDING, nValue584, 584); NXP_AT(NXP_HOLDING, nValue600, 600); NXP_AT(NXP_HOLDING, nValue616, 616);
NXP_AT(NXP_HOLDING, nValue632, 632); NXP_AT(NXP_HOLDING, nKind, 648);

// A row of the stock order history.
struct NXP_QUERYHISORDER_REC {
    int32_t nDate;                   // 0
    int32_t nTT;                     // 4
    // 52 bytes narrower than in the live order row, which moves the side from 80 to 28. Price,
    // order number and counts follow at lower offsets too, so history rows need a reader of their
    // own.
    char szSymbol[20];               // 8
    // The rule is the same as for live fills: test for 1 and treat the rest as sell.
    int32_t nBS;                     // 28: 1 buy, else sell
    int32_t nOT;                     // 32
    int32_t nPT;                     // 36
    double fPrice;                   // 40
    int32_t nVol;                    // 48
    // The same 12 bytes after a count as in the live row. The overseas history form keeps a double
    // at 56, in the last 8 of them.
    char _r52[12];
    char szOrderNo[32];              // 64
    int32_t nVolMatch;               // 96
    char _r100[12];
    int32_t nVolCancel;              // 112
    char _r116[12];
    char szOrderSource[32];          // 128
    int32_t nOrderDate;              // 160
    int32_t nOrderTime;              // 164
    int32_t nSuccess;                // 168
    // Description before command, as in the live stock row. The second history form has them the
    // other way round.
    char szActionDesc[256];          // 172
    char szActionCmd[16];            // 428
    char szExchCode[12];             // 444
    double fMatchAvgPrice;           // 456
    // 264 bytes, from 464 to 728, eight more than the status text of the live row.
    char szStatus[264];              // 464
    // 344 bytes up to 1072. The overseas form fills most of this with its id, order source,
    // currency, status and kind.
    char _r728[344];
};
static_assert(sizeof(NXP_QUERYHISORDER_REC) == 1072);
NXP_AT(NXP_QUERYHISORDER_REC, nDate, 0); NXP_AT(NXP_QUERYHISORDER_REC, nTT, 4); NXP_AT(NXP_QUERYHISORDER_REC, szSymbol, 8);
NXP_AT(NXP_QUERYHISORDER_REC, nBS, 28); NXP_AT(NXP_QUERYHISORDER_REC, nOT, 32); NXP_AT(NXP_QUERYHISORDER_REC, nPT, 36);
NXP_AT(NXP_QUERYHISORDER_REC, fPrice, 40); NXP_AT(NXP_QUERYHISORDER_REC, nVol, 48); NXP_AT(NXP_QUERYHISORDER_REC, szOrderNo, 64);
NXP_AT(NXP_QUERYHISORDER_REC, nVolMatch, 96); NXP_AT(NXP_QUERYHISORDER_REC, nVolCancel, 112); NXP_AT(NXP_QUERYHISORDER_REC, szOrderSource, 128);
NXP_AT(NXP_QUERYHISORDER_REC, nOrderDate, 160); NXP_AT(NXP_QUERYHISORDER_REC, nOrderTime, 164); NXP_AT(NXP_QUERYHISORDER_REC, nSuccess, 168);
NXP_AT(NXP_QUERYHISORDER_REC, szActionDesc, 172); NXP_AT(NXP_QUERYHISORDER_REC, szActionCmd, 428); NXP_AT(NXP_QUERYHISORDER_REC, szExchCode, 444);
NXP_AT(NXP_QUERYHISORDER_REC, fMatchAvgPrice, 456); NXP_AT(NXP_QUERYHISORDER_REC, szStatus, 464);

// The overseas form: the same offsets, with the fields marked for it.
struct NXP_QUERYHISORDER_REC_HK {
    int32_t nDate;                   // 0
    int32_t nTT;                     // 4
    char szSymbol[20];               // 8
    int32_t nBS;                     // 28: 1 buy, else sell
    int32_t nOT;                     // 32
    int32_t nPT;                     // 36
    double fPrice;                   // 40
    char _r48[8];
    // The only quantity for the order in this form. The 32-bit slot at 48 is a gap here, unlike in
    // the live overseas row, which has both. Converting the double to an integer drops a fraction:
    // 1.5 becomes 1.
    double dVol;                     // 56
    char szOrderNo[32];              // 64
    char _r96[8];
    double dVolMatch;                // 104
    char _r112[8];
    double dVolCancel;               // 120
    // The place of the stock form's szOrderSource. The overseas one is at 764.
    char _r128[32];
    int32_t nOrderDate;              // 160
    int32_t nOrderTime;              // 164
    int32_t nSuccess;                // 168
    char szActionDesc[256];          // 172
    char szActionCmd[16];            // 428
    char szExchCode[12];             // 444
    // Covers the stock form's average price and status, 8 + 264 = 272 bytes. An overseas history
    // row names no average fill price at all.
    char _r456[272];
    char szOID[36];                  // 728
    char szOrderSourceHK[32];        // 764
    char szCurrency[9];              // 796
    // 259 bytes, because the nine-byte currency before it ends at the odd offset 805: 805 + 259 =
    // 1064.
    char szStatusHK[259];            // 805
    int32_t nKind;                   // 1064
    char _r1068[4];
};
// The same 1072 bytes as the stock form, so the two differ in reading but not in step.
static_assert(sizeof(NXP_QUERYHISORDER_REC_HK) == 1072);
// The order date, order time, success flag and both action texts are checked at the stock offsets.
// They may be read alike from both forms; quantities, source and status may not.
NXP_AT(NXP_QUERYHISORDER_REC_HK, nDate, 0); NXP_AT(NXP_QUERYHISORDER_REC_HK, nTT, 4); NXP_AT(NXP_QUERYHISORDER_REC_HK, szSymbol, 8);
NXP_AT(NXP_QUERYHISORDER_REC_HK, nBS, 28); NXP_AT(NXP_QUERYHISORDER_REC_HK, nOT, 32); NXP_AT(NXP_QUERYHISORDER_REC_HK, nPT, 36);
NXP_AT(NXP_QUERYHISORDER_REC_HK, fPrice, 40); NXP_AT(NXP_QUERYHISORDER_REC_HK, dVol, 56); NXP_AT(NXP_QUERYHISORDER_REC_HK, szOrderNo, 64);
NXP_AT(NXP_QUERYHISORDER_REC_HK, dVolMatch, 104); NXP_AT(NXP_QUERYHISORDER_REC_HK, dVolCancel, 120); NXP_AT(NXP_QUERYHISORDER_REC_HK, nOrderDate, 160);
NXP_AT(NXP_QUERYHISORDER_REC_HK, nOrderTime, 164); NXP_AT(NXP_QUERYHISORDER_REC_HK, nSuccess, 168); NXP_AT(NXP_QUERYHISORDER_REC_HK, szActionDesc, 172);
NXP_AT(NXP_QUERYHISORDER_REC_HK, szActionCmd, 428); NXP_AT(NXP_QUERYHISORDER_REC_HK, szExchCode, 444); NXP_AT(NXP_QUERYHISORDER_REC_HK, szOID, 728);
NXP_AT(NXP_QUERYHISORDER_REC_HK, szOrderSourceHK, 764); NXP_AT(NXP_QUERYHISORDER_REC_HK, szCurrency, 796); NXP_AT(NXP_QUERYHISORDER_REC_HK, szStatusHK, 805);
NXP_AT(NXP_QUERYHISORDER_REC_HK, nKind, 1064);

// A row of the stock order history, second form.
struct NXP_QUERYHISORDER2_REC {
    // 64 bytes, twice the id width of the live stock row. NXPCopyText into a 32-byte id keeps 31
    // bytes at most, and two ids that differ only behind them would become equal.
    char szOID[64];                  // 0
    int32_t nOrderDate;              // 64
    int32_t nOrderTime;              // 68
    int32_t nDate;                   // 72
    int32_t nTT;                     // 76
    int32_t nOT;                     // 80
    int32_t nBS;                     // 84
    char szSymbol[72];               // 88
    int32_t nVol;                    // 160
    char _r164[4];
    double fPrice;                   // 168
    int32_t nPT;                     // 176
    char szOrderNo[32];              // 180
    // Cancelled before filled, the reverse of the first history form and of the live row. Both are
    // int32_t, so exchanging them compiles without complaint in a reader that goes by position.
    int32_t nVolCancel;              // 212
    int32_t nVolMatch;               // 216
    char _r220[4];
    double fMatchAvgPrice;           // 224
    char _r232[4];
    // A confirmation time as an integer. The same moment may also be given by tsConfirm at 872,
    // and no integer for the confirmation date is named.
    int32_t nConfirmTime;            // 236
    char szActionCmd[16];            // 240
    char szActionDesc[256];          // 256
    char szStatus[256];              // 512
    int32_t nSuccess;                // 768
    char szOrderSource[32];          // 772
    char szCID[8];                   // 804
    // Stands beside the "none" value that NXP_TIMESTAMP itself has, tTime == -1. A zeroed tsDate2
    // would not say "none" by itself, since 0 is a valid time value.
    int32_t nHasDate2;               // 812
    char _r816[8];
    // The three stamps end the row: 824, 848, 872, and 872 + 24 = 896.
    NXP_TIMESTAMP tsOrder;           // 824
    NXP_TIMESTAMP tsDate2;           // 848
    NXP_TIMESTAMP tsConfirm;         // 872
};
static_assert(sizeof(NXP_QUERYHISORDER2_REC) == 896);
// The fields have largely the names of the first form at entirely different offsets, and the
// length is 896 instead of 1072. The two history forms are separate layouts, not a shorter and a
// longer version of one.
NXP_AT(NXP_QUERYHISORDER2_REC, szOID, 0); NXP_AT(NXP_QUERYHISORDER2_REC, nOrderDate, 64); NXP_AT(NXP_QUERYHISORDER2_REC, nOrderTime, 68);
NXP_AT(NXP_QUERYHISORDER2_REC, nDate, 72); NXP_AT(NXP_QUERYHISORDER2_REC, nTT, 76); NXP_AT(NXP_QUERYHISORDER2_REC, nOT, 80);
NXP_AT(NXP_QUERYHISORDER2_REC, nBS, 84); NXP_AT(NXP_QUERYHISORDER2_REC, szSymbol, 88); NXP_AT(NXP_QUERYHISORDER2_REC, nVol, 160);
NXP_AT(NXP_QUERYHISORDER2_REC, fPrice, 168); NXP_AT(NXP_QUERYHISORDER2_REC, nPT, 176); NXP_AT(NXP_QUERYHISORDER2_REC, szOrderNo, 180);
NXP_AT(NXP_QUERYHISORDER2_REC, nVolCancel, 212); NXP_AT(NXP_QUERYHISORDER2_REC, nVolMatch, 216); NXP_AT(NXP_QUERYHISORDER2_REC, fMatchAvgPrice, 224);
NXP_AT(NXP_QUERYHISORDER2_REC, nConfirmTime, 236); NXP_AT(NXP_QUERYHISORDER2_REC, szActionCmd, 240); NXP_AT(NXP_QUERYHISORDER2_REC, szActionDesc, 256);
NXP_AT(NXP_QUERYHISORDER2_REC, szStatus, 512); NXP_AT(NXP_QUERYHISORDER2_REC, nSuccess, 768); NXP_AT(NXP_QUERYHISORDER2_REC, szOrderSource, 772);
NXP_AT(NXP_QUERYHISORDER2_REC, szCID, 804); NXP_AT(NXP_QUERYHISORDER2_REC, nHasDate2, 812); NXP_AT(NXP_QUERYHISORDER2_REC, tsOrder, 824);
NXP_AT(NXP_QUERYHISORDER2_REC, tsDate2, 848); NXP_AT(NXP_QUERYHISORDER2_REC, tsConfirm, 872);

// A row of the futures and options order history, second form.
struct NXP_TFX_QUERYHISORDER2_REC {
    int32_t nDate;                   // 0
    char szOID[32];                  // 4
    char szOrderNo[32];              // 36
    int32_t nTT;                     // 68
    char szSymbol[20];               // 72
    // The short name has 49 bytes and the long one 51, together 100, so that nBS is at 192, a
    // multiple of 4. The second symbol repeats the group of 20 + 49 + 51 bytes from 196.
    char szName[49];                 // 92
    char szLongName[51];             // 141
    int32_t nBS;                     // 192
    char szSymbol2[20];              // 196
    char szName2[49];                // 216
    char szLongName2[51];            // 265
    int32_t nBS2;                    // 316
    int32_t nPT;                     // 320
    char _r324[4];
    double fPrice;                   // 328
    int32_t nOrderDate;              // 336
    int32_t nOrderTime;              // 340
    int32_t nOffset;                 // 344
    int32_t nCond;                   // 348
    // Ordered, filled and cancelled quantities in a row, in the order filled before cancelled. The
    // second stock form has these two reversed.
    int32_t nVol;                    // 352
    int32_t nVolMatch;               // 356
    int32_t nVolCancel;              // 360
    char _r364[4];
    double fMatchAvgPrice;           // 368
    // Eight bytes between the average price and the command text, from 376 to 384.
    char _r376[8];
    char szActionCmd[16];            // 384
    char szActionDesc[256];          // 400
    int32_t nSuccess;                // 656
    char szStatus[256];              // 660
    // 40 bytes wide, up to 956, eight more than in the other futures order rows.
    char szOrderSource[40];          // 916
    char szCID[4];                   // 956
    char szCurrency[9];              // 960
    // Seven bytes after the nine-byte currency round the length from 969 to 976, so that fPrice
    // and fMatchAvgPrice stay aligned in an array.
    char _r969[7];
};
static_assert(sizeof(NXP_TFX_QUERYHISORDER2_REC) == 976);
NXP_AT(NXP_TFX_QUERYHISORDER2_REC, nDate, 0); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, szOID, 4); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, szOrderNo, 36);
NXP_AT(NXP_TFX_QUERYHISORDER2_REC, nTT, 68); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, szSymbol, 72); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, szName, 92);
NXP_AT(NXP_TFX_QUERYHISORDER2_REC, szLongName, 141); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, nBS, 192); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, szSymbol2, 196);
NXP_AT(NXP_TFX_QUERYHISORDER2_REC, szName2, 216); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, szLongName2, 265); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, nBS2, 316);
NXP_AT(NXP_TFX_QUERYHISORDER2_REC, nPT, 320); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, fPrice, 328); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, nOrderDate, 336);
NXP_AT(NXP_TFX_QUERYHISORDER2_REC, nOrderTime, 340); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, nOffset, 344); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, nCond, 348);
NXP_AT(NXP_TFX_QUERYHISORDER2_REC, nVol, 352); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, nVolMatch, 356); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, nVolCancel, 360);
NXP_AT(NXP_TFX_QUERYHISORDER2_REC, fMatchAvgPrice, 368); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, szActionCmd, 384); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, szActionDesc, 400);
NXP_AT(NXP_TFX_QUERYHISORDER2_REC, nSuccess, 656); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, szStatus, 660); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, szOrderSource, 916);
NXP_AT(NXP_TFX_QUERYHISORDER2_REC, szCID, 956); NXP_AT(NXP_TFX_QUERYHISORDER2_REC, szCurrency, 960);

// A row of the stock fill history.
struct NXP_QUERYHISMATCH_REC {
    int32_t nDate;                   // 0
    int32_t nTT;                     // 4
    char szSymbol[20];               // 8
    int32_t nBS;                     // 28
    int32_t nOT;                     // 32
    char _r36[4];
    double fPrice;                   // 40
    int32_t nVolMatch;               // 48
    // Twelve bytes, so dAmount is at 64. The second form has only 4 here, which moves dAmount to
    // 56 and the fields behind it with it.
    char _r52[12];
    double dAmount;                  // 64
    int32_t nTime;                   // 72
    char szExchCode[16];             // 76
    char szOrderSource[32];          // 92
    // 36 bytes up to 160, where other rows give this text 4 to 8. Copying it into one of those
    // keeps only its beginning.
    char szCID[36];                  // 124
    char szOMID[32];                 // 160
    char szOID[32];                  // 192
    char szOrderNo[32];              // 224
};
// 224 + 32 = 256: the order number ends the row, so it has nothing behind it to stop an unbounded
// read but the next row.
static_assert(sizeof(NXP_QUERYHISMATCH_REC) == 256);
NXP_AT(NXP_QUERYHISMATCH_REC, nDate, 0); NXP_AT(NXP_QUERYHISMATCH_REC, nTT, 4); NXP_AT(NXP_QUERYHISMATCH_REC, szSymbol, 8);
NXP_AT(NXP_QUERYHISMATCH_REC, nBS, 28); NXP_AT(NXP_QUERYHISMATCH_REC, nOT, 32); NXP_AT(NXP_QUERYHISMATCH_REC, fPrice, 40);
NXP_AT(NXP_QUERYHISMATCH_REC, nVolMatch, 48); NXP_AT(NXP_QUERYHISMATCH_REC, dAmount, 64); NXP_AT(NXP_QUERYHISMATCH_REC, nTime, 72);
NXP_AT(NXP_QUERYHISMATCH_REC, szExchCode, 76); NXP_AT(NXP_QUERYHISMATCH_REC, szOrderSource, 92); NXP_AT(NXP_QUERYHISMATCH_REC, szCID, 124);
NXP_AT(NXP_QUERYHISMATCH_REC, szOMID, 160); NXP_AT(NXP_QUERYHISMATCH_REC, szOID, 192); NXP_AT(NXP_QUERYHISMATCH_REC, szOrderNo, 224);

// A row of the stock fill history, second form.
struct NXP_QUERYHISMATCH2_REC {
    int32_t nDate;                   // 0
    int32_t nTT;                     // 4
    char szSymbol[20];               // 8
    int32_t nBS;                     // 28
    int32_t nOT;                     // 32
    char _r36[4];
    double fPrice;                   // 40
    int32_t nVolMatch;               // 48
    char _r52[4];
    // Eight bytes lower than in the first form. Up to nVolMatch at 48 the two forms agree, so a
    // mistaken type would show right prices and wrong amounts.
    double dAmount;                  // 56
    int32_t nTime;                   // 64
    char szExchCode[16];             // 68
    char szOrderSource[32];          // 84
    char szCID[4];                   // 116
    char szAccount[32];              // 120
    char szOMID[32];                 // 152
    char szOID[32];                  // 184
    // 40 bytes, so that tsOrder starts at 256, a multiple of 8.
    char szOrderNo[40];              // 216
    NXP_TIMESTAMP tsOrder;           // 256
};
static_assert(sizeof(NXP_QUERYHISMATCH2_REC) == 280);
NXP_AT(NXP_QUERYHISMATCH2_REC, nDate, 0); NXP_AT(NXP_QUERYHISMATCH2_REC, nTT, 4); NXP_AT(NXP_QUERYHISMATCH2_REC, szSymbol, 8);
NXP_AT(NXP_QUERYHISMATCH2_REC, nBS, 28); NXP_AT(NXP_QUERYHISMATCH2_REC, nOT, 32); NXP_AT(NXP_QUERYHISMATCH2_REC, fPrice, 40);
NXP_AT(NXP_QUERYHISMATCH2_REC, nVolMatch, 48); NXP_AT(NXP_QUERYHISMATCH2_REC, dAmount, 56); NXP_AT(NXP_QUERYHISMATCH2_REC, nTime, 64);
NXP_AT(NXP_QUERYHISMATCH2_REC, szExchCode, 68); NXP_AT(NXP_QUERYHISMATCH2_REC, szOrderSource, 84); NXP_AT(NXP_QUERYHISMATCH2_REC, szCID, 116);
NXP_AT(NXP_QUERYHISMATCH2_REC, szAccount, 120); NXP_AT(NXP_QUERYHISMATCH2_REC, szOMID, 152); NXP_AT(NXP_QUERYHISMATCH2_REC, szOID, 184);
NXP_AT(NXP_QUERYHISMATCH2_REC, szOrderNo, 216); NXP_AT(NXP_QUERYHISMATCH2_REC, tsOrder, 256);

// A row of the overseas fill history.
struct NXP_QUERYHISMATCH_REC_HK {
    int32_t nDate;                   // 0
    int32_t nTT;                     // 4
    char szSymbol[20];               // 8
    int32_t nBS;                     // 28
    int32_t nOT;                     // 32
    char _r36[4];
    double fPrice;                   // 40
    // The whole-number slot of the stock form at 48 and the 4 bytes behind it are a gap here. The
    // filled quantity is given as a double at 56 only.
    char _r48[8];
    double dVolMatch;                // 56
    double dAmount;                  // 64
    // Time of the order at 72, while the stock fill history has nTime at the same offset. In this
    // row nTime is at 88, so a shared reader would silently take the one for the other.
    int32_t nOrderTime;              // 72
    char szExchCode[12];             // 76
    int32_t nTime;                   // 88
    // 132 bytes up to 224. They span the places where the stock form has its source, szCID, szOMID
    // and szOID; this form names only a source, at 269.
    char _r92[132];
    char szOrderNo[36];              // 224
    char szCurrency[9];              // 260
    char szOrderSource[35];          // 269
    int32_t nPT;                     // 304
    // Ends the row at 312, which is why it is 56 bytes longer than the stock form's 256.
    int32_t nKind;                   // 308
};
static_assert(sizeof(NXP_QUERYHISMATCH_REC_HK) == 312);
NXP_AT(NXP_QUERYHISMATCH_REC_HK, nDate, 0); NXP_AT(NXP_QUERYHISMATCH_REC_HK, nTT, 4); NXP_AT(NXP_QUERYHISMATCH_REC_HK, szSymbol, 8);
NXP_AT(NXP_QUERYHISMATCH_REC_HK, nBS, 28); NXP_AT(NXP_QUERYHISMATCH_REC_HK, nOT, 32); NXP_AT(NXP_QUERYHISMATCH_REC_HK, fPrice, 40);
NXP_AT(NXP_QUERYHISMATCH_REC_HK, dVolMatch, 56); NXP_AT(NXP_QUERYHISMATCH_REC_HK, dAmount, 64); NXP_AT(NXP_QUERYHISMATCH_REC_HK, nOrderTime, 72);
NXP_AT(NXP_QUERYHISMATCH_REC_HK, szExchCode, 76); NXP_AT(NXP_QUERYHISMATCH_REC_HK, nTime, 88); NXP_AT(NXP_QUERYHISMATCH_REC_HK, szOrderNo, 224);
NXP_AT(NXP_QUERYHISMATCH_REC_HK, szCurrency, 260); NXP_AT(NXP_QUERYHISMATCH_REC_HK, szOrderSource, 269); NXP_AT(NXP_QUERYHISMATCH_REC_HK, nPT, 304);
NXP_AT(NXP_QUERYHISMATCH_REC_HK, nKind, 308);

// A row of the futures and options fill history.
struct NXP_TFX_QUERYHISMATCH_REC {
    int32_t nDate;                   // 0
    int32_t nTT;                     // 4
    char szSymbol[20];               // 8
    char szName[49];                 // 28
    char szLongName[51];             // 77
    int32_t nBS;                     // 128
    char _r132[4];
    double fPrice;                   // 136
    // There are two quantities in this row, nVol here and nVolMatch at 284. The stock fill history
    // has only nVolMatch, so check which one a futures reader needs.
    int32_t nVol;                    // 144
    char szSymbol2[20];              // 148
    char szName2[49];                // 168
    char szLongName2[51];            // 217
    int32_t nBS2;                    // 268
    double dValue272;                // 272
    int32_t nValue280;               // 280
    int32_t nVolMatch;               // 284
    double dValue288;                // 288
    double dValue296;                // 296
    int32_t nTime;                   // 304
    char szOrderNo[32];              // 308
    char szCurrency[9];              // 340
    // Starts at 349 and is 64 bytes wide. With the seven bytes of szCID it brings nOffset to 420:
    // 349 + 64 + 7.
    char szOID[64];                  // 349
    char szCID[7];                   // 413
    int32_t nOffset;                 // 420
};
static_assert(sizeof(NXP_TFX_QUERYHISMATCH_REC) == 424);
NXP_AT(NXP_TFX_QUERYHISMATCH_REC, nDate, 0); NXP_AT(NXP_TFX_QUERYHISMATCH_REC, nTT, 4); NXP_AT(NXP_TFX_QUERYHISMATCH_REC, szSymbol, 8);
NXP_AT(NXP_TFX_QUERYHISMATCH_REC, szName, 28); NXP_AT(NXP_TFX_QUERYHISMATCH_REC, szLongName, 77); NXP_AT(NXP_TFX_QUERYHISMATCH_REC, nBS, 128);
NXP_AT(NXP_TFX_QUERYHISMATCH_REC, fPrice, 136); NXP_AT(NXP_TFX_QUERYHISMATCH_REC, nVol, 144); NXP_AT(NXP_TFX_QUERYHISMATCH_REC, szSymbol2, 148);
NXP_AT(NXP_TFX_QUERYHISMATCH_REC, szName2, 168); NXP_AT(NXP_TFX_QUERYHISMATCH_REC, szLongName2, 217); NXP_AT(NXP_TFX_QUERYHISMATCH_REC, nBS2, 268);
NXP_AT(NXP_TFX_QUERYHISMATCH_REC, dValue272, 272); NXP_AT(NXP_TFX_QUERYHISMATCH_REC, nValue280, 280); NXP_AT(NXP_TFX_QUERYHISMATCH_REC, nVolMatch, 284);
NXP_AT(NXP_TFX_QUERYHISMATCH_REC, dValue288, 288); NXP_AT(NXP_TFX_QUERYHISMATCH_REC, dValue296, 296); NXP_AT(NXP_TFX_QUERYHISMATCH_REC, nTime, 304);
NXP_AT(NXP_TFX_QUERYHISMATCH_REC, szOrderNo, 308); NXP_AT(NXP_TFX_QUERYHISMATCH_REC, szCurrency, 340); NXP_AT(NXP_TFX_QUERYHISMATCH_REC, szOID, 349);
NXP_AT(NXP_TFX_QUERYHISMATCH_REC, szCID, 413); NXP_AT(NXP_TFX_QUERYHISMATCH_REC, nOffset, 420);

// A row of the futures and options order history.
struct NXP_TFX_QUERYHISORDER_REC {
    int32_t nDate;                   // 0
    // 32 bytes between the date and the trade type. The second form has szOID in the same span
    // from 4 to 36, but here the bytes are a gap.
    char _r4[32];
    int32_t nTT;                     // 36
    char szSymbol[20];               // 40
    char szName[52];                 // 60
    int32_t nBS;                     // 112
    int32_t nPT;                     // 116
    double fPrice;                   // 120
    int32_t nVol;                    // 128
    int32_t nOffset;                 // 132
    int32_t nCond;                   // 136
    char szSymbol2[20];              // 140
    char szName2[52];                // 160
    int32_t nBS2;                    // 212
    char szOrderNo[32];              // 216
    int32_t nVolMatch;               // 248
    int32_t nVolCancel;              // 252
    char szOrderSource[32];          // 256
    int32_t nOrderDate;              // 288
    int32_t nOrderTime;              // 292
    int32_t nSuccess;                // 296
    // Four bytes wider than 256 so that fMatchAvgPrice is at 560, a multiple of 8: 300 + 260.
    char szStatus[260];              // 300
    double fMatchAvgPrice;           // 560
    char szActionCmd[16];            // 568
    char szActionDesc[256];          // 584
};
// The description ends the row: 584 + 256 = 840.
static_assert(sizeof(NXP_TFX_QUERYHISORDER_REC) == 840);
NXP_AT(NXP_TFX_QUERYHISORDER_REC, nDate, 0); NXP_AT(NXP_TFX_QUERYHISORDER_REC, nTT, 36); NXP_AT(NXP_TFX_QUERYHISORDER_REC, szSymbol, 40);
NXP_AT(NXP_TFX_QUERYHISORDER_REC, szName, 60); NXP_AT(NXP_TFX_QUERYHISORDER_REC, nBS, 112); NXP_AT(NXP_TFX_QUERYHISORDER_REC, nPT, 116);
NXP_AT(NXP_TFX_QUERYHISORDER_REC, fPrice, 120); NXP_AT(NXP_TFX_QUERYHISORDER_REC, nVol, 128); NXP_AT(NXP_TFX_QUERYHISORDER_REC, nOffset, 132);
NXP_AT(NXP_TFX_QUERYHISORDER_REC, nCond, 136); NXP_AT(NXP_TFX_QUERYHISORDER_REC, szSymbol2, 140); NXP_AT(NXP_TFX_QUERYHISORDER_REC, szName2, 160);
NXP_AT(NXP_TFX_QUERYHISORDER_REC, nBS2, 212); NXP_AT(NXP_TFX_QUERYHISORDER_REC, szOrderNo, 216); NXP_AT(NXP_TFX_QUERYHISORDER_REC, nVolMatch, 248);
NXP_AT(NXP_TFX_QUERYHISORDER_REC, nVolCancel, 252); NXP_AT(NXP_TFX_QUERYHISORDER_REC, szOrderSource, 256); NXP_AT(NXP_TFX_QUERYHISORDER_REC, nOrderDate, 288);
NXP_AT(NXP_TFX_QUERYHISORDER_REC, nOrderTime, 292); NXP_AT(NXP_TFX_QUERYHISORDER_REC, nSuccess, 296); NXP_AT(NXP_TFX_QUERYHISORDER_REC, szStatus, 300);
NXP_AT(NXP_TFX_QUERYHISORDER_REC, fMatchAvgPrice, 560); NXP_AT(NXP_TFX_QUERYHISORDER_REC, szActionCmd, 568); NXP_AT(NXP_TFX_QUERYHISORDER_REC, szActionDesc, 584);

// A row of the futures and options closed-position history.
struct NXP_TFX_QUERYCLOSEDOI_REC {
    char _r0[4];
    // A gap of 4 bytes comes first, so the date is not at 0 as in most history rows.
    int32_t nDate;                   // 4
    int32_t nTime;                   // 8
    char szSymbol[20];               // 12
    int32_t nBS;                     // 32
    int32_t nVolMatch;               // 36
    double dValue40;                 // 40
    char szCurrency[16];             // 48
    // Five doubles in a row from 64 to 104, declared one by one. Their names carry the offsets, so
    // inserting one means renaming those behind it.
    double dValue64;                 // 64
    double dValue72;                 // 72
    double dValue80;                 // 80
    double dValue88;                 // 88
    double dValue96;                 // 96
    char szName[49];                 // 104
    char szOrderNo[32];              // 153
    char szODID[32];                 // 185
    // From 217 to 224. Three texts of 49 + 32 + 32 bytes end at an odd offset, and the gap
    // restores the multiple of 8.
    char _r217[7];
};
static_assert(sizeof(NXP_TFX_QUERYCLOSEDOI_REC) == 224);
NXP_AT(NXP_TFX_QUERYCLOSEDOI_REC, nDate, 4); NXP_AT(NXP_TFX_QUERYCLOSEDOI_REC, nTime, 8); NXP_AT(NXP_TFX_QUERYCLOSEDOI_REC, szSymbol, 12);
NXP_AT(NXP_TFX_QUERYCLOSEDOI_REC, nBS, 32); NXP_AT(NXP_TFX_QUERYCLOSEDOI_REC, nVolMatch, 36); NXP_AT(NXP_TFX_QUERYCLOSEDOI_REC, dValue40, 40);
NXP_AT(NXP_TFX_QUERYCLOSEDOI_REC, szCurrency, 48); NXP_AT(NXP_TFX_QUERYCLOSEDOI_REC, dValue64, 64); NXP_AT(NXP_TFX_QUERYCLOSEDOI_REC, dValue72, 72);
NXP_AT(NXP_TFX_QUERYCLOSEDOI_REC, dValue80, 80); NXP_AT(NXP_TFX_QUERYCLOSEDOI_REC, dValue88, 88); NXP_AT(NXP_TFX_QUERYCLOSEDOI_REC, dValue96, 96);
NXP_AT(NXP_TFX_QUERYCLOSEDOI_REC, szName, 104); NXP_AT(NXP_TFX_QUERYCLOSEDOI_REC, szOrderNo, 153); NXP_AT(NXP_TFX_QUERYCLOSEDOI_REC, szODID, 185);

// A row of the futures equity history.
struct NXP_TFX_HisPrivilege_REC {
    int32_t nVol;                    // 0
    char szCurrency[12];             // 4
    // Element i is at 16 + 8 * i, with index 9 the last at 88. fPrice follows at 96 with the same
    // type, so index 10 would return the price without any sign of an error.
    double dValue[10];               // 16
    double fPrice;                   // 96
};
static_assert(sizeof(NXP_TFX_HisPrivilege_REC) == 104);
NXP_AT(NXP_TFX_HisPrivilege_REC, nVol, 0); NXP_AT(NXP_TFX_HisPrivilege_REC, szCurrency, 4); NXP_AT(NXP_TFX_HisPrivilege_REC, dValue, 16);
NXP_AT(NXP_TFX_HisPrivilege_REC, fPrice, 96);

// A row of the futures margin calls.
struct NXP_TFX_MARGINPRESS_REC {
    char _r0[32];
    int32_t nDate;                   // 32
    char _r36[4];
    double dValue40;                 // 40
    double dValue48;                 // 48
    double dValue56;                 // 56
    // Divides the amounts into three before and three after it, each group with a date in front
    // and a 4-byte gap to reach a multiple of 8.
    int32_t nDate2;                  // 64
    char _r68[4];
    double dValue72;                 // 72
    double dValue80;                 // 80
    double dValue88;                 // 88
    char szCurrency[16];             // 96
    double fPrice;                   // 112
};
static_assert(sizeof(NXP_TFX_MARGINPRESS_REC) == 120);
NXP_AT(NXP_TFX_MARGINPRESS_REC, nDate, 32); NXP_AT(NXP_TFX_MARGINPRESS_REC, dValue40, 40); NXP_AT(NXP_TFX_MARGINPRESS_REC, dValue48, 48);
NXP_AT(NXP_TFX_MARGINPRESS_REC, dValue56, 56); NXP_AT(NXP_TFX_MARGINPRESS_REC, nDate2, 64); NXP_AT(NXP_TFX_MARGINPRESS_REC, dValue72, 72);
NXP_AT(NXP_TFX_MARGINPRESS_REC, dValue80, 80); NXP_AT(NXP_TFX_MARGINPRESS_REC, dValue88, 88); NXP_AT(NXP_TFX_MARGINPRESS_REC, szCurrency, 96);
NXP_AT(NXP_TFX_MARGINPRESS_REC, fPrice, 112);

// A row of the futures cover calls.
struct NXP_TFX_COVERCALL_REC {
    char szSymbol[20];               // 0
    char szName[52];                 // 20
    int32_t nVol;                    // 72
    // Named a code and not a symbol, with the same 20 bytes as szSymbol. It has its own quantity
    // right behind it, as the first has its nVol.
    char szCode2[20];                // 76
    int32_t nVolQcurrent;            // 96
    char _r100[4];
    double fPrice;                   // 104
};
static_assert(sizeof(NXP_TFX_COVERCALL_REC) == 112);
NXP_AT(NXP_TFX_COVERCALL_REC, szSymbol, 0); NXP_AT(NXP_TFX_COVERCALL_REC, szName, 20); NXP_AT(NXP_TFX_COVERCALL_REC, nVol, 72);
NXP_AT(NXP_TFX_COVERCALL_REC, szCode2, 76); NXP_AT(NXP_TFX_COVERCALL_REC, nVolQcurrent, 96); NXP_AT(NXP_TFX_COVERCALL_REC, fPrice, 104);

// The amount a futures account may withdraw.
struct NXP_TFX_WITHDRAWAMOUNT_REC {
    char szAccount[32];              // 0
    // The amount stands before its currency here. In the second form and in the deposit row the
    // currency comes first.
    double fAmount;                  // 32
    char szCurrency[9];              // 40
    char _r49[7];
};
static_assert(sizeof(NXP_TFX_WITHDRAWAMOUNT_REC) == 56);
NXP_AT(NXP_TFX_WITHDRAWAMOUNT_REC, szAccount, 0); NXP_AT(NXP_TFX_WITHDRAWAMOUNT_REC, fAmount, 32); NXP_AT(NXP_TFX_WITHDRAWAMOUNT_REC, szCurrency, 40);

// The amount a futures account may withdraw to its bank (second form).
struct NXP_TFX_WITHDRAWBANKACCOUNT_REC {
    // The currency begins at 53, the same offset as in the deposit row below, where 21 + 32 bytes
    // of symbol and order number precede it. In this row those bytes are a gap.
    char _r0[53];
    char szCurrency[9];              // 53
    char _r62[256];
    // 34 bytes, two more than in the first form, so that fAmount is at 352. NXPCopyText into the
    // 32-byte account of the first form can cut it.
    char szAccount[34];              // 318
    double fAmount;                  // 352
};
static_assert(sizeof(NXP_TFX_WITHDRAWBANKACCOUNT_REC) == 360);
NXP_AT(NXP_TFX_WITHDRAWBANKACCOUNT_REC, szCurrency, 53); NXP_AT(NXP_TFX_WITHDRAWBANKACCOUNT_REC, szAccount, 318); NXP_AT(NXP_TFX_WITHDRAWBANKACCOUNT_REC, fAmount, 352);

// A deposit of a futures account from its bank.
struct NXP_TFX_PAYBANKACCOUNT_REC {
    char szSymbol[21];               // 0
    char szOrderNo[32];              // 21
    char szCurrency[9];              // 53
    // 258 bytes from the even offset 62 to 320. The odd widths before it, 21 and 9, are made up
    // for by this field together with them: 21 + 32 + 9 + 258 = 320.
    char szName[258];                // 62
    double fAmount;                  // 320
};
static_assert(sizeof(NXP_TFX_PAYBANKACCOUNT_REC) == 328);
NXP_AT(NXP_TFX_PAYBANKACCOUNT_REC, szSymbol, 0); NXP_AT(NXP_TFX_PAYBANKACCOUNT_REC, szOrderNo, 21); NXP_AT(NXP_TFX_PAYBANKACCOUNT_REC, szCurrency, 53);
NXP_AT(NXP_TFX_PAYBANKACCOUNT_REC, szName, 62); NXP_AT(NXP_TFX_PAYBANKACCOUNT_REC, fAmount, 320);

// A futures withdrawal application.
struct NXP_TFX_QueryWithdrawInfo {
    char szAccCreator[32];           // 0
    // nDate2 comes before nDate here, so the usual order of the two dates is reversed. Both are
    // int32_t, and only the names tell them apart.
    int32_t nDate2;                  // 32
    int32_t nDate;                   // 36
    int32_t nTime;                   // 40
    char szOID[32];                  // 44
    int32_t nStatus;                 // 76
    // The quantity is a double at 80. The history row has an integer nVol at 76 instead and fPrice
    // at 80, so the two withdrawal rows must not share a reader even though date, time, id and
    // currency lie at equal offsets.
    double dVol;                     // 80
    char szCurrency[9];              // 88
    char szSymbol[21];               // 97
    char szName[32];                 // 118
    char szExchCode[33];             // 150
    // 65 bytes, after 33 for the exchange code, bring the integers back to a multiple of 4: 150 +
    // 33 + 65 = 248.
    char szOrderSource[65];          // 183
    int32_t nSupportGTC;             // 248
    uint32_t nActionFlag;            // 252
    char szCID[4];                   // 256
    char _r260[4];
};
static_assert(sizeof(NXP_TFX_QueryWithdrawInfo) == 264);
NXP_AT(NXP_TFX_QueryWithdrawInfo, szAccCreator, 0); NXP_AT(NXP_TFX_QueryWithdrawInfo, nDate2, 32); NXP_AT(NXP_TFX_QueryWithdrawInfo, nDate, 36);
NXP_AT(NXP_TFX_QueryWithdrawInfo, nTime, 40); NXP_AT(NXP_TFX_QueryWithdrawInfo, szOID, 44); NXP_AT(NXP_TFX_QueryWithdrawInfo, nStatus, 76);
NXP_AT(NXP_TFX_QueryWithdrawInfo, dVol, 80); NXP_AT(NXP_TFX_QueryWithdrawInfo, szCurrency, 88); NXP_AT(NXP_TFX_QueryWithdrawInfo, szSymbol, 97);
NXP_AT(NXP_TFX_QueryWithdrawInfo, szName, 118); NXP_AT(NXP_TFX_QueryWithdrawInfo, szExchCode, 150); NXP_AT(NXP_TFX_QueryWithdrawInfo, szOrderSource, 183);
NXP_AT(NXP_TFX_QueryWithdrawInfo, nSupportGTC, 248); NXP_AT(NXP_TFX_QueryWithdrawInfo, nActionFlag, 252); NXP_AT(NXP_TFX_QueryWithdrawInfo, szCID, 256);

// A row of the futures withdrawal history.
struct NXP_TFX_QueryHisWithdraw_REC {
    char _r0[32];
    int32_t nDate;                   // 32
    int32_t nOrderDate;              // 36
    int32_t nOrderTime;              // 40
    char szOID[32];                  // 44
    int32_t nVol;                    // 76
    double fPrice;                   // 80
    char szCurrency[9];              // 88
    char szSymbol[21];               // 97
    // At 118, where the application row has szName. Here szName comes after it, at 374, so the
    // second name stands first in memory.
    char szName2[256];               // 118
    char szName[32];                 // 374
    // 106 bytes, narrower than the 256 usual for a status text, as szCID follows at 512. A longer
    // status is cut to 105 bytes when it is written with NXPSetText.
    char szStatus[106];              // 406
    char szCID[4];                   // 512
    char szOrderSource[32];          // 516
    char _r548[4];
};
static_assert(sizeof(NXP_TFX_QueryHisWithdraw_REC) == 552);
NXP_AT(NXP_TFX_QueryHisWithdraw_REC, nDate, 32); NXP_AT(NXP_TFX_QueryHisWithdraw_REC, nOrderDate, 36); NXP_AT(NXP_TFX_QueryHisWithdraw_REC, nOrderTime, 40);
NXP_AT(NXP_TFX_QueryHisWithdraw_REC, szOID, 44); NXP_AT(NXP_TFX_QueryHisWithdraw_REC, nVol, 76); NXP_AT(NXP_TFX_QueryHisWithdraw_REC, fPrice, 80);
NXP_AT(NXP_TFX_QueryHisWithdraw_REC, szCurrency, 88); NXP_AT(NXP_TFX_QueryHisWithdraw_REC, szSymbol, 97); NXP_AT(NXP_TFX_QueryHisWithdraw_REC, szName2, 118);
NXP_AT(NXP_TFX_QueryHisWithdraw_REC, szName, 374); NXP_AT(NXP_TFX_QueryHisWithdraw_REC, szStatus, 406); NXP_AT(NXP_TFX_QueryHisWithdraw_REC, szCID, 512);
NXP_AT(NXP_TFX_QueryHisWithdraw_REC, szOrderSource, 516);

// An overseas withdrawal application or history row.
struct NXP_HKQueryWithdrawInfo {
    // 256 bytes, far wider than the 32 of most account fields, so a copy into one of those keeps
    // only its first 31 bytes at most.
    char szAccount[256];             // 0
    char szOID[36];                  // 256
    int32_t nDate;                   // 292
    int32_t nTime;                   // 296
    char szCurrency[12];             // 300
    double fAmount;                  // 312
    char _r320[4];
    int32_t nStatus;                 // 324
    char _r328[4];
    char szStatus[256];              // 332
    // Signed here, while the other 32-bit nActionFlag fields are unsigned. A value with the top
    // bit set is negative, so cast it to uint32_t before widening or shifting it.
    int32_t nActionFlag;             // 588
    char szOrderSource[32];          // 592
};
static_assert(sizeof(NXP_HKQueryWithdrawInfo) == 624);
NXP_AT(NXP_HKQueryWithdrawInfo, szAccount, 0); NXP_AT(NXP_HKQueryWithdrawInfo, szOID, 256); NXP_AT(NXP_HKQueryWithdrawInfo, nDate, 292);
NXP_AT(NXP_HKQueryWithdrawInfo, nTime, 296); NXP_AT(NXP_HKQueryWithdrawInfo, szCurrency, 300); NXP_AT(NXP_HKQueryWithdrawInfo, fAmount, 312);
NXP_AT(NXP_HKQueryWithdrawInfo, nStatus, 324); NXP_AT(NXP_HKQueryWithdrawInfo, szStatus, 332); NXP_AT(NXP_HKQueryWithdrawInfo, nActionFlag, 588);
NXP_AT(NXP_HKQueryWithdrawInfo, szOrderSource, 592);

// A row of the stock book (transactions).
struct NXP_QUERYTRANS_RECORD {
    int32_t nDate;                   // 0
    // 32 bytes between the date and the symbol, so nothing of the live row's offsets applies but
    // nDate at 0.
    char _r4[32];
    char szSymbol[72];               // 36
    int32_t nTT;                     // 108
    int32_t nBS;                     // 112
    int32_t nOT;                     // 116
    int32_t nVolMatch;               // 120
    char _r124[4];
    double fPrice;                   // 128
    // Ten integers up to the end of the row: index i is at 136 + 4 * i, and index 9 at 172 is the
    // last. An index of 10 would read the date of the next row.
    int32_t nValue[10];              // 136: 136 to 172
};
static_assert(sizeof(NXP_QUERYTRANS_RECORD) == 176);
NXP_AT(NXP_QUERYTRANS_RECORD, nDate, 0); NXP_AT(NXP_QUERYTRANS_RECORD, szSymbol, 36); NXP_AT(NXP_QUERYTRANS_RECORD, nTT, 108);
NXP_AT(NXP_QUERYTRANS_RECORD, nBS, 112); NXP_AT(NXP_QUERYTRANS_RECORD, nOT, 116); NXP_AT(NXP_QUERYTRANS_RECORD, nVolMatch, 120);
NXP_AT(NXP_QUERYTRANS_RECORD, fPrice, 128); NXP_AT(NXP_QUERYTRANS_RECORD, nValue, 136);

// A row of the overseas book.
struct NXP_QUERYTRANS_RECORD_HK {
    char szAccount[72];              // 0
    // Two dates side by side at 72 and 76, after an account of 72 bytes.
    int32_t nDate;                   // 72
    int32_t nDate2;                  // 76
    char szSymbol[20];               // 80
    char szName[52];                 // 100
    int32_t nBS;                     // 152
    int32_t nVolMatch;               // 156
    double dValue160;                // 160
    double fPrice;                   // 168
    char szCurrency[16];             // 176
    double dValue192;                // 192
    double dValue200;                // 200
    double dValue208;                // 208
    // Six more doubles after the three single ones, so 192 to 263 is an unbroken run of nine.
    // dValue[0] is at 216, not at 192: the array index does not count from the first of the run.
    double dValue[6];                // 216: 216 to 256
    char szOrderSource[32];          // 264
};
static_assert(sizeof(NXP_QUERYTRANS_RECORD_HK) == 296);
NXP_AT(NXP_QUERYTRANS_RECORD_HK, szAccount, 0); NXP_AT(NXP_QUERYTRANS_RECORD_HK, nDate, 72); NXP_AT(NXP_QUERYTRANS_RECORD_HK, nDate2, 76);
NXP_AT(NXP_QUERYTRANS_RECORD_HK, szSymbol, 80); NXP_AT(NXP_QUERYTRANS_RECORD_HK, szName, 100); NXP_AT(NXP_QUERYTRANS_RECORD_HK, nBS, 152);
NXP_AT(NXP_QUERYTRANS_RECORD_HK, nVolMatch, 156); NXP_AT(NXP_QUERYTRANS_RECORD_HK, dValue160, 160); NXP_AT(NXP_QUERYTRANS_RECORD_HK, fPrice, 168);
NXP_AT(NXP_QUERYTRANS_RECORD_HK, szCurrency, 176); NXP_AT(NXP_QUERYTRANS_RECORD_HK, dValue192, 192); NXP_AT(NXP_QUERYTRANS_RECORD_HK, dValue200, 200);
NXP_AT(NXP_QUERYTRANS_RECORD_HK, dValue208, 208); NXP_AT(NXP_QUERYTRANS_RECORD_HK, dValue, 216); NXP_AT(NXP_QUERYTRANS_RECORD_HK, szOrderSource, 264);

// A row of the stock credit book.
struct NXP_QUERYCREDIT_RECORD {
    int32_t nOT;                     // 0
    int32_t nDate;                   // 4
    char szSymbol[20];               // 8
    char szName[52];                 // 28
    double fPrice;                   // 80
    int32_t nVolMatch;               // 88
    // Seven integers from 92 to 119. The odd count after nVolMatch brings dValue120 to a multiple
    // of 8: 88 + 4 + 28 = 120.
    int32_t nValue[7];               // 92: 92 to 116
    double dValue120;                // 120
    // Three more integers, then a 4-byte gap that rounds 140 to 144.
    int32_t nValue2[3];              // 128: 128 to 136
    char _r140[4];
};
static_assert(sizeof(NXP_QUERYCREDIT_RECORD) == 144);
NXP_AT(NXP_QUERYCREDIT_RECORD, nOT, 0); NXP_AT(NXP_QUERYCREDIT_RECORD, nDate, 4); NXP_AT(NXP_QUERYCREDIT_RECORD, szSymbol, 8);
NXP_AT(NXP_QUERYCREDIT_RECORD, szName, 28); NXP_AT(NXP_QUERYCREDIT_RECORD, fPrice, 80); NXP_AT(NXP_QUERYCREDIT_RECORD, nVolMatch, 88);
NXP_AT(NXP_QUERYCREDIT_RECORD, nValue, 92); NXP_AT(NXP_QUERYCREDIT_RECORD, dValue120, 120); NXP_AT(NXP_QUERYCREDIT_RECORD, nValue2, 128);

// A bank balance row.
struct NXP_BankBalance_REC {
    char szTSID[32];                 // 0
    int32_t nVol;                    // 32
    // Each of the two integers has an 8-byte slot to itself, so nVolMatch is at 40 and fPrice at
    // 48. The second half of a slot is a gap and must not be read as the upper half of a 64-bit
    // number.
    char _r36[4];
    int32_t nVolMatch;               // 40
    char _r44[4];
    double fPrice;                   // 48
    double fPriceRT;                 // 56
    char szAccCreator[256];          // 64
    double fAvg;                     // 320
    char szAccount[32];              // 328
};
static_assert(sizeof(NXP_BankBalance_REC) == 360);
NXP_AT(NXP_BankBalance_REC, szTSID, 0); NXP_AT(NXP_BankBalance_REC, nVol, 32); NXP_AT(NXP_BankBalance_REC, nVolMatch, 40);
NXP_AT(NXP_BankBalance_REC, fPrice, 48); NXP_AT(NXP_BankBalance_REC, fPriceRT, 56); NXP_AT(NXP_BankBalance_REC, szAccCreator, 64);
NXP_AT(NXP_BankBalance_REC, fAvg, 320); NXP_AT(NXP_BankBalance_REC, szAccount, 328);

// A subscription money transfer row.
struct NXP_TRANSMONEY_REC {
    int32_t nDate;                   // 0
    // Seven integers fill the rest of the 32 bytes, the last at 28. There is no double and no
    // text, so the row needs no gap.
    int32_t nValue[7];               // 4
};
static_assert(sizeof(NXP_TRANSMONEY_REC) == 32);
NXP_AT(NXP_TRANSMONEY_REC, nDate, 0); NXP_AT(NXP_TRANSMONEY_REC, nValue, 4);

// A subscription row.
struct NXP_PURCHASEQUERY_REC {
    char szSymbol[20];               // 0
    char szName[49];                 // 20
    // 259 bytes after a name of 49: 20 + 49 + 259 = 328, a multiple of 8 for fPrice.
    char szBrokerName[259];          // 69
    double fPrice;                   // 328
    double fPriceRT;                 // 336
    int32_t nVol;                    // 344
    int32_t nVolMatch;               // 348
    int32_t nVolCancel;              // 352
    int32_t nDate;                   // 356
    char szOID[32];                  // 360
    // Seven integers from 392 to 419, and then szOrderSource at 420, which is 256 bytes wide here
    // and 32 in most other rows.
    int32_t nValue[7];               // 392
    char szOrderSource[256];         // 420
    char szStatus[256];              // 676
    char szActionDesc[256];          // 932
    char szEmergeBroker[32];         // 1188
    int32_t nValue1220;              // 1220
    // A single byte here and in nStatus, so the range is 0 to 255 and storing 256 would give 0.
    // Reading either one as a 32-bit integer would mix in the byte next to it and the gap behind.
    uint8_t nActionFlag;             // 1224
    uint8_t nStatus;                 // 1225
    char _r1226[6];
};
// 1226 + 6 = 1232, a multiple of 8 again after the two single bytes.
static_assert(sizeof(NXP_PURCHASEQUERY_REC) == 1232);
NXP_AT(NXP_PURCHASEQUERY_REC, szSymbol, 0); NXP_AT(NXP_PURCHASEQUERY_REC, szName, 20); NXP_AT(NXP_PURCHASEQUERY_REC, szBrokerName, 69);
NXP_AT(NXP_PURCHASEQUERY_REC, fPrice, 328); NXP_AT(NXP_PURCHASEQUERY_REC, fPriceRT, 336); NXP_AT(NXP_PURCHASEQUERY_REC, nVol, 344);
NXP_AT(NXP_PURCHASEQUERY_REC, nVolMatch, 348); NXP_AT(NXP_PURCHASEQUERY_REC, nVolCancel, 352); NXP_AT(NXP_PURCHASEQUERY_REC, nDate, 356);
NXP_AT(NXP_PURCHASEQUERY_REC, szOID, 360); NXP_AT(NXP_PURCHASEQUERY_REC, nValue, 392); NXP_AT(NXP_PURCHASEQUERY_REC, szOrderSource, 420);
NXP_AT(NXP_PURCHASEQUERY_REC, szStatus, 676); NXP_AT(NXP_PURCHASEQUERY_REC, szActionDesc, 932); NXP_AT(NXP_PURCHASEQUERY_REC, szEmergeBroker, 1188);
NXP_AT(NXP_PURCHASEQUERY_REC, nValue1220, 1220); NXP_AT(NXP_PURCHASEQUERY_REC, nActionFlag, 1224); NXP_AT(NXP_PURCHASEQUERY_REC, nStatus, 1225);

// A row of the subscription list (read by no import).
struct NXP_PURCHASELIST_REC {
    char szSymbol[20];               // 0
    // 52 bytes, up to the end of the row at 72. It is three wider than szName in the subscription
    // row above, whose broker name begins at an odd offset.
    char szName[52];                 // 20
};
static_assert(sizeof(NXP_PURCHASELIST_REC) == 72);
NXP_AT(NXP_PURCHASELIST_REC, szSymbol, 0); NXP_AT(NXP_PURCHASELIST_REC, szName, 20);

// A row of the quota query (read by no import).
struct NXP_QUOTA_REC {
    char szSymbol[20];               // 0
    // Follows the symbol directly, 20 + 4 = 24. A symbol without a terminator would run on into
    // this number if it were read without its width.
    int32_t nQuota;                  // 20
};
static_assert(sizeof(NXP_QUOTA_REC) == 24);
NXP_AT(NXP_QUOTA_REC, szSymbol, 0); NXP_AT(NXP_QUOTA_REC, nQuota, 20);

// A row of the futures report query (read by no import).
struct NXP_TFX_QueryReport_REC {
    char szAccount[32];              // 0
    // The text ends the record at 288. NXPSetText stores at most 255 bytes of a longer report
    // line, and no field tells that a text was cut.
    char szText[256];                // 32
};
static_assert(sizeof(NXP_TFX_QueryReport_REC) == 288);
NXP_AT(NXP_TFX_QueryReport_REC, szAccount, 0); NXP_AT(NXP_TFX_QueryReport_REC, szText, 32);

// A row of the realised gains.
struct NXP_GAINS_REC {
    int32_t nDate;                   // 0
    char szAccount[32];              // 4
    char szSymbol[20];               // 36
    char szName[49];                 // 56
    // 35 bytes so that nTT starts at 140: the 49-byte name before it ends at the odd offset 105.
    char szOrderNo[35];              // 105
    int32_t nTT;                     // 140
    int32_t nOT;                     // 144
    int32_t nBS;                     // 148
    int32_t nVol;                    // 152
    char _r156[4];
    double fPrice;                   // 160
    // 16 bytes between the price and the three amounts that end the row.
    char _r168[16];
    double dValue184;                // 184
    double dValue192;                // 192
    double dValue200;                // 200
};
static_assert(sizeof(NXP_GAINS_REC) == 208);
NXP_AT(NXP_GAINS_REC, nDate, 0); NXP_AT(NXP_GAINS_REC, szAccount, 4); NXP_AT(NXP_GAINS_REC, szSymbol, 36);
NXP_AT(NXP_GAINS_REC, szName, 56); NXP_AT(NXP_GAINS_REC, szOrderNo, 105); NXP_AT(NXP_GAINS_REC, nTT, 140);
NXP_AT(NXP_GAINS_REC, nOT, 144); NXP_AT(NXP_GAINS_REC, nBS, 148); NXP_AT(NXP_GAINS_REC, nVol, 152);
NXP_AT(NXP_GAINS_REC, fPrice, 160); NXP_AT(NXP_GAINS_REC, dValue184, 184); NXP_AT(NXP_GAINS_REC, dValue192, 192);
NXP_AT(NXP_GAINS_REC, dValue200, 200);

// A row of the unrealised gains.
struct NXP_UNGAINS_REC {
    int32_t nDate;                   // 0
    char szSymbol[20];               // 4
    char szName[52];                 // 24
    int32_t nTT;                     // 76
    int32_t nOT;                     // 80
    int32_t nBS;                     // 84
    char _r88[4];
    // At 92, after a 4-byte gap and followed by 8 bytes more. The realised row has nVol directly
    // after nBS, so the group of nTT, nOT, nBS and nVol cannot be copied as one block.
    int32_t nVol;                    // 92
    char _r96[8];
    double fAvgPrice;                // 104
    double dValue112;                // 112
    // 40 bytes around a single double: the next gap, after dValue160, is as long. 120 + 40 = 160
    // and 168 + 40 = 208.
    char _r120[40];
    double dValue160;                // 160
    char _r168[40];
    double dValue208;                // 208
    double dValue216;                // 216
    char _r224[8];
    double dValue232;                // 232
    double dValue240;                // 240
    double dValue248;                // 248
    double dValue256;                // 256
    char _r264[8];
    // The last field, ending the row at 280. The average price is far from it at 104.
    double fPriceRT;                 // 272
};
static_assert(sizeof(NXP_UNGAINS_REC) == 280);
NXP_AT(NXP_UNGAINS_REC, nDate, 0); NXP_AT(NXP_UNGAINS_REC, szSymbol, 4); NXP_AT(NXP_UNGAINS_REC, szName, 24);
NXP_AT(NXP_UNGAINS_REC, nTT, 76); NXP_AT(NXP_UNGAINS_REC, nOT, 80); NXP_AT(NXP_UNGAINS_REC, nBS, 84);
NXP_AT(NXP_UNGAINS_REC, nVol, 92); NXP_AT(NXP_UNGAINS_REC, fAvgPrice, 104); NXP_AT(NXP_UNGAINS_REC, dValue112, 112);
NXP_AT(NXP_UNGAINS_REC, dValue160, 160); NXP_AT(NXP_UNGAINS_REC, dValue208, 208); NXP_AT(NXP_UNGAINS_REC, dValue216, 216);
NXP_AT(NXP_UNGAINS_REC, dValue232, 232); NXP_AT(NXP_UNGAINS_REC, dValue240, 240); NXP_AT(NXP_UNGAINS_REC, dValue248, 248);
NXP_AT(NXP_UNGAINS_REC, dValue256, 256); NXP_AT(NXP_UNGAINS_REC, fPriceRT, 272);

// A detail of the unrealised gains.
struct NXP_UNGAINS_DETAIL_REC {
    int32_t nDate;                   // 0
    // 20 bytes between the date and the quantity. The record names no symbol and no account, so a
    // detail can be assigned only through the gains row it was asked for.
    char _r4[20];
    // A double here, while the gains row has an integer nVol. Adding details up in an int32_t
    // would lose fractions: 0.5 + 0.5 would give 0 if each were converted first.
    double dVol;                     // 24
    double fPrice;                   // 32
    double dValue40;                 // 40
    double dValue48;                 // 48
    double dValue56;                 // 56
};
static_assert(sizeof(NXP_UNGAINS_DETAIL_REC) == 64);
NXP_AT(NXP_UNGAINS_DETAIL_REC, nDate, 0); NXP_AT(NXP_UNGAINS_DETAIL_REC, dVol, 24); NXP_AT(NXP_UNGAINS_DETAIL_REC, fPrice, 32);
NXP_AT(NXP_UNGAINS_DETAIL_REC, dValue40, 40); NXP_AT(NXP_UNGAINS_DETAIL_REC, dValue48, 48); NXP_AT(NXP_UNGAINS_DETAIL_REC, dValue56, 56);

#pragma pack(pop)
