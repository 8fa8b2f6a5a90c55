// The request records that an order is written into before it goes to the
// proxy: new orders (stocks; futures and options), changes and cancels (both
// families) and the delete of a reserved overseas order. The proxy reads them
// as they stand, so each is packed, every field sits at its fixed offset and
// the offsets are checked at compile time. A sender zeroes a record before it
// fills it; fields nobody writes stay 0. Texts follow NXPRecordText.h.
#pragma once

#include "nxproxy/NXPRecordText.h"

#pragma pack(push, 1)

// A new order of listed, emerging-board and overseas stocks.
struct NXP_NEWORDER_INFO {
    // This record has no filler fields: the order of the fields alone puts both doubles on
    // multiples of 8 (40 and 664). A field added or resized in the middle would move all that
    // follow it. As a plain number, a time of 09:30:05 is 93005, without its leading zero.
    int32_t nTime;                   // 0: HHMMSS
    // The overseas value is shifted, so an overseas trade type of 103 is written here as 3. The
    // number alone does not say which family it came from.
    int32_t nTT;                     // 4: trade type (overseas: less 100)
    char szSymbol[20];               // 8
    // Zero is neither side, so a zeroed record is not a usable order until this is written.
    int32_t nBS;                     // 28: 1 buy, 2 sell
    int32_t nOT;                     // 32
    int32_t nPT;                     // 36
    double fPrice;                   // 40
    int32_t nVol;                    // 48: in order units
    int32_t nReqSeq;                 // 52: set by the request builder
    char szAccount[32];              // 56
    char szAccKey[512];              // 88
    char szEmergeBroker[32];         // 600
    // A date such as 20250314 fits in 32 bits as a plain decimal number.
    int32_t nTDate;                  // 632: the trading date YYYYMMDD the order was dated for, 0 when undated
    // Twenty bytes here, but only four in the other records that have a szCID, so a text that fits
    // this field may not fit theirs.
    char szCID[20];                  // 636
    int32_t nSettleCurrency;         // 656
    // A 0 or 1 flag drawn from the form type, not the form type itself.
    int32_t nOFT2;                   // 660: 1 when the order's form type holds 2 (a pre-order)
    // Kept beside nVol, which holds whole numbers only; a double can also carry a fraction.
    double dVol;                     // 664: overseas: in order units
    int32_t nKind;                   // 672
    int32_t nOddDP;                  // 676
    int32_t nUS;                     // 680: 1: a US-market order
    int32_t nEMGType;                // 684
    char szReqExtra[32];             // 688
    char szROID[32];                 // 720
    int32_t nMark;                   // 752
    // Zero already means ROD, so a record that is zeroed and not written here asks for ROD. An
    // order without a condition has to store 32 explicitly.
    int32_t nCond;                   // 756: 0 ROD, 1 FOK, 2 IOC, 32 none
};
// The size check alone would miss two fields of equal size changing places; the offset checks
// below catch that. Widening szCID from 20 to 24 bytes, for example, would push nSettleCurrency
// from 656 to 660 and stop the build.
static_assert(sizeof(NXP_NEWORDER_INFO) == 760);
NXP_AT(NXP_NEWORDER_INFO, nTime, 0); NXP_AT(NXP_NEWORDER_INFO, nTT, 4); NXP_AT(NXP_NEWORDER_INFO, szSymbol, 8);
NXP_AT(NXP_NEWORDER_INFO, nBS, 28); NXP_AT(NXP_NEWORDER_INFO, nOT, 32); NXP_AT(NXP_NEWORDER_INFO, nPT, 36);
NXP_AT(NXP_NEWORDER_INFO, fPrice, 40); NXP_AT(NXP_NEWORDER_INFO, nVol, 48); NXP_AT(NXP_NEWORDER_INFO, nReqSeq, 52);
NXP_AT(NXP_NEWORDER_INFO, szAccount, 56); NXP_AT(NXP_NEWORDER_INFO, szAccKey, 88); NXP_AT(NXP_NEWORDER_INFO, szEmergeBroker, 600);
NXP_AT(NXP_NEWORDER_INFO, nTDate, 632); NXP_AT(NXP_NEWORDER_INFO, szCID, 636); NXP_AT(NXP_NEWORDER_INFO, nSettleCurrency, 656); NXP_AT(NXP_NEWORDER_INFO, nOFT2, 660);
NXP_AT(NXP_NEWORDER_INFO, dVol, 664); NXP_AT(NXP_NEWORDER_INFO, nKind, 672); NXP_AT(NXP_NEWORDER_INFO, nOddDP, 676);
NXP_AT(NXP_NEWORDER_INFO, nUS, 680); NXP_AT(NXP_NEWORDER_INFO, nEMGType, 684); NXP_AT(NXP_NEWORDER_INFO, szReqExtra, 688);
NXP_AT(NXP_NEWORDER_INFO, szROID, 720); NXP_AT(NXP_NEWORDER_INFO, nMark, 752); NXP_AT(NXP_NEWORDER_INFO, nCond, 756);

// A new order of futures, options, futures spreads and option combinations.
struct NXP_TFX_NEWORDER_INFO {
    // Only the first 32 bytes are laid out as in NXP_NEWORDER_INFO. From there the two part: nPT
    // sits at 32 here and at 36 there, so a record of one kind must never be passed as the other.
    int32_t nTime;                   // 0
    int32_t nTT;                     // 4
    char szSymbol[20];               // 8: first leg
    int32_t nBS;                     // 28: first leg
    // A price type of 4 or 24 is stored as it is; any other, such as 1, is stored as 0.
    int32_t nPT;                     // 32: 4 and 24 kept, else 0
    // Fills bytes 36 to 39 so that fPrice lands on 40. With packing on, the compiler adds no such
    // gap by itself, and without this field everything after it would sit 4 bytes too low.
    char _r36[4];
    double fPrice;                   // 40
    int32_t nVol;                    // 48: contracts
    int32_t nOffset;                 // 52
    int32_t nOffsetTrade;            // 56
    // The codes 0 to 2 agree with the stock record, but no code for "none" is listed here, so 32
    // should not be carried over from there.
    int32_t nCond;                   // 60: 0 ROD, 1 FOK, 2 IOC
    // The second leg's symbol and side stand apart from the first leg's, which are at 8 and 28.
    // Left unwritten, they read as an empty text and 0.
    char szSymbol2[20];              // 64
    int32_t nBS2;                    // 84
    int32_t nReqSeq;                 // 88: set by the request builder
    char szAccount[32];              // 92
    char szAccKey[512];              // 124
    int32_t nOFT2;                   // 636: 1 when the order's form type holds 2
    char szCID[4];                   // 640
    // Nine texts of 32 bytes run from here without a gap: 644 + 9 * 32 = 932, where nMark begins.
    char szReqExtra[32];             // 644
    char szConID1[32];               // 676
    char szConID2[32];               // 708
    // The leg prices are texts, unlike fPrice, which is a double; writing a number's bytes here
    // would not give a readable price.
    char szPrice1[32];               // 740
    char szPrice2[32];               // 772
    char szYM1[32];                  // 804
    char szYM2[32];                  // 836
    char szCP1[32];                  // 868
    char szCP2[32];                  // 900
    int32_t nMark;                   // 932
};
// nMark ends at 932 + 4 = 936, so the record has no tail filler, and a field added after it
// changes the size the proxy reads.
static_assert(sizeof(NXP_TFX_NEWORDER_INFO) == 936);
NXP_AT(NXP_TFX_NEWORDER_INFO, nTime, 0); NXP_AT(NXP_TFX_NEWORDER_INFO, nTT, 4); NXP_AT(NXP_TFX_NEWORDER_INFO, szSymbol, 8);
NXP_AT(NXP_TFX_NEWORDER_INFO, nBS, 28); NXP_AT(NXP_TFX_NEWORDER_INFO, nPT, 32); NXP_AT(NXP_TFX_NEWORDER_INFO, fPrice, 40);
NXP_AT(NXP_TFX_NEWORDER_INFO, nVol, 48); NXP_AT(NXP_TFX_NEWORDER_INFO, nOffset, 52); NXP_AT(NXP_TFX_NEWORDER_INFO, nOffsetTrade, 56);
NXP_AT(NXP_TFX_NEWORDER_INFO, nCond, 60); NXP_AT(NXP_TFX_NEWORDER_INFO, szSymbol2, 64); NXP_AT(NXP_TFX_NEWORDER_INFO, nBS2, 84);
NXP_AT(NXP_TFX_NEWORDER_INFO, nReqSeq, 88); NXP_AT(NXP_TFX_NEWORDER_INFO, szAccount, 92); NXP_AT(NXP_TFX_NEWORDER_INFO, szAccKey, 124);
NXP_AT(NXP_TFX_NEWORDER_INFO, nOFT2, 636); NXP_AT(NXP_TFX_NEWORDER_INFO, szCID, 640); NXP_AT(NXP_TFX_NEWORDER_INFO, szReqExtra, 644);
NXP_AT(NXP_TFX_NEWORDER_INFO, szConID1, 676); NXP_AT(NXP_TFX_NEWORDER_INFO, szConID2, 708); NXP_AT(NXP_TFX_NEWORDER_INFO, szPrice1, 740);
NXP_AT(NXP_TFX_NEWORDER_INFO, szPrice2, 772); NXP_AT(NXP_TFX_NEWORDER_INFO, szYM1, 804); NXP_AT(NXP_TFX_NEWORDER_INFO, szYM2, 836);
NXP_AT(NXP_TFX_NEWORDER_INFO, szCP1, 868); NXP_AT(NXP_TFX_NEWORDER_INFO, szCP2, 900); NXP_AT(NXP_TFX_NEWORDER_INFO, nMark, 932);

// A change or cancel of a listed, emerging-board or overseas order.
struct NXP_CHANGEORDER_INFO {
    // Holds the first 4 bytes so that nOFT2 starts at 4. Removing it would shift the whole record,
    // not just its head.
    char _r0[4];
    int32_t nOFT2;                   // 4
    int32_t nTime;                   // 8
    int32_t nTT;                     // 12
    char szSymbol[20];               // 16
    int32_t nBS;                     // 36
    int32_t nOT;                     // 40
    int32_t nPT;                     // 44
    double fPrice;                   // 48
    int32_t nVol;                    // 56: order quantity
    // The meaning depends on the request: a change gives the part to take off, a cancel gives what
    // remains. Code that fills this has to know which of the two it is building.
    int32_t nChangeVol;              // 60: quantity to take off (cancel: what remains)
    char szOrderNo[32];              // 64
    char szOID[32];                  // 96
    char szOrderKey[32];             // 128
    char szAccount[32];              // 160
    char szAccKey[512];              // 192
    int32_t nVolQcurrent;            // 704
    int32_t nVolMatch;               // 708
    char szCID[4];                   // 712
    // Brings fNewPrice to 720, a multiple of 8, after the 4-byte szCID that ends at 716.
    char _r716[4];
    double fNewPrice;                // 720
    int32_t nNewPT;                  // 728
    // A fixed gap in the layout rather than alignment: without it nSettleCurrency would move from
    // 748 to 732 and every later field would follow 16 bytes too low.
    char _r732[16];
    int32_t nSettleCurrency;         // 748
    // The double forms of the order quantity and the quantity to take off, beside nVol and
    // nChangeVol at 56 and 60.
    double dVol;                     // 752
    double dChangeVol;               // 760
    int32_t nKind;                   // 768
    int32_t nOddDP;                  // 772
    int32_t nUS;                     // 776
    int32_t nEMGType;                // 780
    char szReqExtra[32];             // 784
    int32_t nMark;                   // 816
    // The new condition comes before the present one here, and the two have the same type, so a
    // mix-up between them compiles without complaint.
    int32_t nNewCond;                // 820
    int32_t nCond;                   // 824
    // Tail filler that rounds the size from 828 up to 832, a multiple of 8, so the doubles stay
    // aligned in an array of these records.
    char _r828[4];
};
// The filler fields have no offset check of their own; a wrong length in one shows up in the check
// of the next named field, or in this size for the last one.
static_assert(sizeof(NXP_CHANGEORDER_INFO) == 832);
NXP_AT(NXP_CHANGEORDER_INFO, nOFT2, 4); NXP_AT(NXP_CHANGEORDER_INFO, nTime, 8); NXP_AT(NXP_CHANGEORDER_INFO, nTT, 12);
NXP_AT(NXP_CHANGEORDER_INFO, szSymbol, 16); NXP_AT(NXP_CHANGEORDER_INFO, nBS, 36); NXP_AT(NXP_CHANGEORDER_INFO, nOT, 40);
NXP_AT(NXP_CHANGEORDER_INFO, nPT, 44); NXP_AT(NXP_CHANGEORDER_INFO, fPrice, 48); NXP_AT(NXP_CHANGEORDER_INFO, nVol, 56);
NXP_AT(NXP_CHANGEORDER_INFO, nChangeVol, 60); NXP_AT(NXP_CHANGEORDER_INFO, szOrderNo, 64); NXP_AT(NXP_CHANGEORDER_INFO, szOID, 96);
NXP_AT(NXP_CHANGEORDER_INFO, szOrderKey, 128); NXP_AT(NXP_CHANGEORDER_INFO, szAccount, 160); NXP_AT(NXP_CHANGEORDER_INFO, szAccKey, 192);
NXP_AT(NXP_CHANGEORDER_INFO, nVolQcurrent, 704); NXP_AT(NXP_CHANGEORDER_INFO, nVolMatch, 708); NXP_AT(NXP_CHANGEORDER_INFO, szCID, 712);
NXP_AT(NXP_CHANGEORDER_INFO, fNewPrice, 720); NXP_AT(NXP_CHANGEORDER_INFO, nNewPT, 728); NXP_AT(NXP_CHANGEORDER_INFO, nSettleCurrency, 748);
NXP_AT(NXP_CHANGEORDER_INFO, dVol, 752); NXP_AT(NXP_CHANGEORDER_INFO, dChangeVol, 760); NXP_AT(NXP_CHANGEORDER_INFO, nKind, 768);
NXP_AT(NXP_CHANGEORDER_INFO, nOddDP, 772); NXP_AT(NXP_CHANGEORDER_INFO, nUS, 776); NXP_AT(NXP_CHANGEORDER_INFO, nEMGType, 780);
NXP_AT(NXP_CHANGEORDER_INFO, szReqExtra, 784); NXP_AT(NXP_CHANGEORDER_INFO, nMark, 816); NXP_AT(NXP_CHANGEORDER_INFO, nNewCond, 820);
NXP_AT(NXP_CHANGEORDER_INFO, nCond, 824);

// A change or cancel of a futures or options order.
struct NXP_TFX_CHANGEORDER_INFO {
    // The same kinds of data as in NXP_CHANGEORDER_INFO, but in another order and with no
    // szAccKey, which makes this record far shorter: 288 bytes against 832. Fill it by field name,
    // never by copying a block from the other.
    int32_t nOFT2;                   // 0
    int32_t nTime;                   // 4
    char szOID[32];                  // 8
    char szOrderKey[32];             // 40
    // This comes before nVol, the reverse of the stock change record, where nVol is at 56 and
    // nChangeVol at 60.
    int32_t nChangeVol;              // 72
    int32_t nVol;                    // 76
    char szAccount[32];              // 80
    char szOrderNo[32];              // 112
    int32_t nTT;                     // 144
    int32_t nVolQcurrent;            // 148
    int32_t nVolMatch;               // 152
    char szCID[4];                   // 156
    char szSymbol[20];               // 160
    char szSymbol2[20];              // 180
    int32_t nNewPT;                  // 200
    // Brings fNewPrice from 204 to 208, a multiple of 8.
    char _r204[4];
    double fNewPrice;                // 208
    int32_t nNewCond;                // 216
    // The present price type, price and condition follow the new ones, so both sets travel in one
    // record.
    int32_t nPT;                     // 220
    double fPrice;                   // 224
    int32_t nCond;                   // 232
    int32_t nOffset;                 // 236
    int32_t nBS;                     // 240
    int32_t nBS2;                    // 244
    char szReqExtra[32];             // 248
    int32_t nMark;                   // 280
    // Rounds the size from 284 up to 288, a multiple of 8.
    char _r284[4];
};
static_assert(sizeof(NXP_TFX_CHANGEORDER_INFO) == 288);
NXP_AT(NXP_TFX_CHANGEORDER_INFO, nOFT2, 0); NXP_AT(NXP_TFX_CHANGEORDER_INFO, nTime, 4); NXP_AT(NXP_TFX_CHANGEORDER_INFO, szOID, 8);
NXP_AT(NXP_TFX_CHANGEORDER_INFO, szOrderKey, 40); NXP_AT(NXP_TFX_CHANGEORDER_INFO, nChangeVol, 72); NXP_AT(NXP_TFX_CHANGEORDER_INFO, nVol, 76);
NXP_AT(NXP_TFX_CHANGEORDER_INFO, szAccount, 80); NXP_AT(NXP_TFX_CHANGEORDER_INFO, szOrderNo, 112); NXP_AT(NXP_TFX_CHANGEORDER_INFO, nTT, 144);
NXP_AT(NXP_TFX_CHANGEORDER_INFO, nVolQcurrent, 148); NXP_AT(NXP_TFX_CHANGEORDER_INFO, nVolMatch, 152); NXP_AT(NXP_TFX_CHANGEORDER_INFO, szCID, 156);
NXP_AT(NXP_TFX_CHANGEORDER_INFO, szSymbol, 160); NXP_AT(NXP_TFX_CHANGEORDER_INFO, szSymbol2, 180); NXP_AT(NXP_TFX_CHANGEORDER_INFO, nNewPT, 200);
NXP_AT(NXP_TFX_CHANGEORDER_INFO, fNewPrice, 208); NXP_AT(NXP_TFX_CHANGEORDER_INFO, nNewCond, 216); NXP_AT(NXP_TFX_CHANGEORDER_INFO, nPT, 220);
NXP_AT(NXP_TFX_CHANGEORDER_INFO, fPrice, 224); NXP_AT(NXP_TFX_CHANGEORDER_INFO, nCond, 232); NXP_AT(NXP_TFX_CHANGEORDER_INFO, nOffset, 236);
NXP_AT(NXP_TFX_CHANGEORDER_INFO, nBS, 240); NXP_AT(NXP_TFX_CHANGEORDER_INFO, nBS2, 244); NXP_AT(NXP_TFX_CHANGEORDER_INFO, szReqExtra, 248);
NXP_AT(NXP_TFX_CHANGEORDER_INFO, nMark, 280);

// The delete of a reserved overseas order (held for the next trading day).
struct NXP_CANCEL_PREORDERDEL_INFO {
    // The shortest of the records. It carries no account, price or quantity field, so szOrderKey,
    // the symbol and the side are what can single out the order.
    int32_t nTime;                   // 0
    int32_t nTT;                     // 4
    char szOrderKey[32];             // 8
    char szSymbol[20];               // 40
    int32_t nBS;                     // 60
    int32_t nReserved;               // 64
};
// 4 + 4 + 32 + 20 + 4 + 4 = 68. There is no double inside, so the size needs no rounding to a
// multiple of 8.
static_assert(sizeof(NXP_CANCEL_PREORDERDEL_INFO) == 68);
NXP_AT(NXP_CANCEL_PREORDERDEL_INFO, nTime, 0); NXP_AT(NXP_CANCEL_PREORDERDEL_INFO, nTT, 4); NXP_AT(NXP_CANCEL_PREORDERDEL_INFO, szOrderKey, 8);
NXP_AT(NXP_CANCEL_PREORDERDEL_INFO, szSymbol, 40); NXP_AT(NXP_CANCEL_PREORDERDEL_INFO, nBS, 60); NXP_AT(NXP_CANCEL_PREORDERDEL_INFO, nReserved, 64);

#pragma pack(pop)
