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

}  // namespace vxtest
