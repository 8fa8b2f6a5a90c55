// A quote click over the quantity a trader typed, through one compact window:
// the face's sound form, the quantity field typed over key by key, then the
// quote window's order of the form's own symbol and side (the symbol sync
// mark and another price), then the face's send with every question answered
// yes. The click keeps the typed quantity only when the shared rule reads it
// as sound: every quantity of the table (TypedNumbers.h) that the face
// refuses stays in the field exactly as typed, and the send refuses it with
// the table's message and books nothing; a sound one is kept and booked.
// So is a count the rule reads as a number but no order of the window holds
// (the face's own tooMany rows): the click leaves it as typed, and the send
// refuses it as it does without a click, never sending the click's own count.
#pragma once

#include "support/TypedFaces.h"

#include "win/String.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace vxtest {

struct QuoteClickFace {
    TypedFace face;                      // name, decimalQuantity, fill, type and send
    std::function<void()> click;         // the quote click of the form's own symbol and side
    std::function<CString()> quantity;   // the quantity field's text
    const char* sound = "3";             // a sound quantity that the click does not carry
    // What the broker booked of the sound quantity (the window's order handed on too).
    std::function<void(const vx::nxsim::BookOrder&)> booked;
    // Counts beyond what an order of the window holds, with the send's refusal.
    std::vector<TypedNumber> tooMany;
};

inline void ExpectQuoteClickKeepsOnlySoundQuantities(const QuoteClickFace& q, const vx::nxsim::Service& svc)
{
    const TypedFace& face = q.face;
    for (Road road : kBothRoads) {
        RoadScope scope(road);
        {
            vx::UiScript ui;
            AnswerYes(ui);
            face.fill();
            face.type(false, q.sound);
            q.click();
            EXPECT_DOUBLE_EQ(std::atof(q.quantity().GetString()), std::atof(q.sound))
                << face.name << ": the sound quantity after the click";
            const size_t before = svc.book.orders.size();
            face.send();
            vx::PumpMessages();
            ASSERT_EQ(svc.book.orders.size(), before + 1)
                << face.name << ", a sound quantity through a quote click on the " << RoadName(road) << ": "
                << BoxesSaid(ui);
            if (q.booked) q.booked(svc.book.orders.back());
        }
        auto refused = [&](const TypedNumber& t, bool click) {
            const std::string what = std::string(face.name) + ", quantity " + t.text + " typed" +
                                     (click ? ", then a quote click," : "") + " on the " + RoadName(road);
            vx::UiScript ui;
            AnswerYes(ui);
            face.fill();
            face.type(false, t.text);
            if (click) q.click();
            EXPECT_EQ(std::string(q.quantity().GetString()), t.text) << what << ": the text changed";
            const size_t before = svc.book.orders.size();
            face.send();
            vx::PumpMessages();
            EXPECT_EQ(svc.book.orders.size(), before) << what << " was booked";
            const std::string said = ui.Boxes().empty() ? std::string("nothing") : ui.Boxes()[0].utf8;
            EXPECT_EQ(said, reinterpret_cast<const char*>(t.message)) << what << ": " << BoxesSaid(ui);
        };
        for (const TypedNumber& t : kUnsoundTypedNumbers)
            if (!t.price && Applies(t, face.negativePrices, face.decimalQuantity)) refused(t, true);
        for (const TypedNumber& t : q.tooMany) {
            refused(t, false);
            refused(t, true);
        }
    }
}

}  // namespace vxtest
