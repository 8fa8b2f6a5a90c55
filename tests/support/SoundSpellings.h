// A sound price or quantity written the other ways the shared reading of a
// typed number (markets/OrderInputCheck) takes as that same number: with a
// sign, blanks before or after it, or leading zeros. A face that reads the
// text by the rule books each as it books the plain text; one that reads it a
// second way of its own ("+1060" is not "1060.000000") refuses a price the
// trader entered, with a message that says he entered none.
//
// Each spelling is typed key by key over the sound form of a TypedFace
// (TypedFaces.h) and sent; the booking must be the plain form's, same price
// and same quantity.
#pragma once

#include "support/TypedFaces.h"

#include <string>
#include <vector>

namespace vxtest {

inline std::vector<std::string> SoundSpellings(const std::string& plain)
{
    return {"+" + plain, " " + plain, "0" + plain, plain + " "};
}

inline void ExpectSoundSpellingsBooked(const TypedFace& face, const vx::nxsim::Service& svc, const char* price,
                                       const char* quantity)
{
    vx::UiScript plain;
    AnswerYes(plain);
    face.fill();
    const size_t first = svc.book.orders.size();
    face.send();
    vx::PumpMessages();
    ASSERT_EQ(svc.book.orders.size(), first + 1) << face.name << ", the sound form: " << BoxesSaid(plain);
    const double bookedPrice = svc.book.orders.back().price;
    const int bookedVol = svc.book.orders.back().vol;
    for (bool isPrice : {true, false}) {
        for (const std::string& text : SoundSpellings(isPrice ? price : quantity)) {
            const std::string what =
                std::string(face.name) + ", " + (isPrice ? "price \"" : "quantity \"") + text + "\" typed";
            vx::UiScript ui;
            AnswerYes(ui);
            face.fill();
            face.type(isPrice, text.c_str());
            const size_t before = svc.book.orders.size();
            face.send();
            vx::PumpMessages();
            ASSERT_EQ(svc.book.orders.size(), before + 1) << what << " was not booked: " << BoxesSaid(ui);
            EXPECT_DOUBLE_EQ(svc.book.orders.back().price, bookedPrice) << what;
            EXPECT_EQ(svc.book.orders.back().vol, bookedVol) << what;
        }
    }
}

// The same on both roads of the host's send, and a field of blanks alone,
// which the rule reads as the empty field it is: the price asks for one
// ("請輸入商品價格"), the quantity for one ("請輸入商品數量"), and nothing is
// booked. A face that read the text as the field's number would take the
// blanks for a 0 and, where its prices are differences, send it.
inline void ExpectSoundSpellingsBookedOnBothRoads(const TypedFace& face, const vx::nxsim::Service& svc,
                                                  const char* price, const char* quantity)
{
    for (Road road : kBothRoads) {
        RoadScope scope(road);
        SCOPED_TRACE(RoadName(road));
        ExpectSoundSpellingsBooked(face, svc, price, quantity);
        for (bool isPrice : {true, false}) {
            const std::string what = std::string(face.name) + ", " + (isPrice ? "price" : "quantity") + " of blanks";
            vx::UiScript ui;
            AnswerYes(ui);
            face.fill();
            face.type(isPrice, "  ");
            const size_t before = svc.book.orders.size();
            face.send();
            vx::PumpMessages();
            EXPECT_EQ(svc.book.orders.size(), before) << what << " was booked";
            const std::string said = ui.Boxes().empty() ? std::string("nothing") : ui.Boxes()[0].utf8;
            EXPECT_EQ(said, reinterpret_cast<const char*>(isPrice ? u8"請輸入商品價格" : u8"請輸入商品數量"))
                << what << ": " << BoxesSaid(ui);
        }
    }
}

}  // namespace vxtest
