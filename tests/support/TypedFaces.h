// The table of typed numbers (TypedNumbers.h) driven through one face of a
// market as a trader drives it: a sound form, one field typed over key by key
// (and, where the face says how, the same text put into the field as its
// value, as an order put into the form or a pick does), the face's own send,
// on both roads of the host's send with every question answered yes. The
// sound form must reach the simulated broker's book, so a refusal is the
// face's and not the harness's; every text that applies must be refused with
// the shared rule's message and leave the book as it was.
#pragma once

#include "support/SendRoad.h"
#include "support/TypedNumbers.h"

#include "nxproxy/NXSim.h"
#include "vxcommon/UiScript.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

namespace vxtest {

struct TypedFace {
    const char* name;
    bool negativePrices = false;   // its prices are differences, which may be below zero
    bool decimalQuantity = false;  // its quantity is a fixed amount with decimals
    std::function<void()> fill;    // a sound form, ready to send
    // The field (price or quantity) emptied, then the text typed key by key.
    std::function<void(bool price, const char* text)> type;
    // The field given the text as its value, without keys (optional).
    std::function<void(bool price, const char* text)> set;
    std::function<void()> send;  // the face's send button or key
};

inline std::string BoxesSaid(const vx::UiScript& ui)
{
    std::string all;
    for (const std::string& s : ui.BoxTexts()) all += "[" + s + "]";
    return all;
}

// One entry through the face, typed (keys) or put in as the field's value.
inline void ExpectRefused(const TypedFace& face, const vx::nxsim::Service& svc, const TypedNumber& t, bool keys)
{
    const std::string what = std::string(face.name) + ", " + (t.price ? "price " : "quantity ") + vx::big5::ToUtf8(t.text) +
                             (keys ? " typed" : " put in") + " on the " + RoadName(HostRoad());
    vx::UiScript ui;
    AnswerYes(ui);
    face.fill();
    (keys ? face.type : face.set)(t.price, t.text);
    const size_t before = svc.book.orders.size();
    face.send();
    vx::PumpMessages();
    EXPECT_EQ(svc.book.orders.size(), before) << what << " was booked";
    const std::string said = ui.Boxes().empty() ? std::string("nothing") : ui.Boxes()[0].utf8;
    EXPECT_EQ(said, reinterpret_cast<const char*>(t.message)) << what << ": " << BoxesSaid(ui);
}

// The sound form booked, then every text of the table that applies refused,
// on both roads.
inline void ExpectUnsoundTextsRefused(const TypedFace& face, const vx::nxsim::Service& svc,
                                      std::span<const TypedNumber> texts = kUnsoundTypedNumbers)
{
    for (Road road : kBothRoads) {
        RoadScope scope(road);
        {
            vx::UiScript ui;
            AnswerYes(ui);
            face.fill();
            const size_t before = svc.book.orders.size();
            face.send();
            vx::PumpMessages();
            ASSERT_EQ(svc.book.orders.size(), before + 1)
                << face.name << ", the sound form on the " << RoadName(road) << ": " << BoxesSaid(ui);
        }
        for (const TypedNumber& t : texts) {
            if (!Applies(t, face.negativePrices, face.decimalQuantity)) continue;
            ExpectRefused(face, svc, t, true);
            if (face.set) ExpectRefused(face, svc, t, false);
        }
    }
}

}  // namespace vxtest
