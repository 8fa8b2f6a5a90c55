// The names of the pictures the host writes, and the clean-up before a run's
// first picture: what an earlier run left in the folder goes, so that the
// folder shows this run (a picture that comes only at some times of the day
// would otherwise stay from a run at another time). Only the host's own names
// are removed; any other file in the folder stays.
#include "host/Demo.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Every fixed name SnapWindow is given (the message boxes are numbered apart).
constexpr const char* kPictures[] = {
    "change-futopt", "change-overseas", "change-reduce", "change-stock-price", "conditional-confirm",
    "conditional-sheet", "confirm-emerging", "confirm-future", "confirm-futures-spread", "confirm-hk",
    "confirm-odd-lot", "confirm-option-spread", "confirm-option", "confirm-stock", "confirm-us", "ctx-emerging",
    "ctx-futures-confirm", "ctx-futures-order", "ctx-futures-result", "ctx-option-order", "ctx-overseas-hk",
    "ctx-overseas-us", "ctx-spread-order", "estimate-dialog", "kb-futures-confirm", "kb-futures-form",
    "kb-option-order", "kb-overseas-hk", "kb-spread-confirm", "kb-spread-form", "kb-strategy-order",
    "keyboard-dialog", "keyboard-stock-codes", "keyboard-stock-s2-sent", "keyboard-stock-s2", "keyboard-stock",
    "main-window", "mini-emerge-order", "mini-emerge-sent", "mini-futures-order", "mini-futures-sent",
    "mini-option-order", "mini-overseas-hk", "mini-overseas-us", "mini-spread-order", "mini-spread-sent",
    "mini-stock-board-order", "mini-stock-odd-form", "mini-stock-odd-order", "mini-strategy-order", "mini_emerge",
    "mini_futures", "mini_odd", "mini_option", "mini_overseas", "mini_spread", "mini_stock", "mini_strategy",
    "option-combination-picker", "order-bar", "price-picker", "quota-dialog", "quota-popup", "send-confirm",
    "send-wait-answer", "send-wait-sending", "symbol-search-futures-spread", "symbol-search-option-combination",
    "symbol-search", "tradebar-futures", "tradebar-market-menu", "tradebar-odd-lot-hint",
    "tradebar-option-combination", "tradebar-order-cursor", "tradebar-stock-board", "tradebar-stock-odd",
    "tradebar-stocks", "watchlist-confirm-download", "watchlist-confirm-upload", "watchlist-risk-warning",
    "watchlist-settings",
};

// "message-box-NN", two digits.
bool IsMessageBoxName(const std::string& name) {
    const std::string head = "message-box-";
    return name.size() == head.size() + 2 && name.compare(0, head.size(), head) == 0 &&
           std::isdigit(static_cast<unsigned char>(name[head.size()])) &&
           std::isdigit(static_cast<unsigned char>(name[head.size() + 1]));
}

}  // namespace

bool IsPictureName(const std::string& name) {
    return IsMessageBoxName(name) ||
           std::any_of(std::begin(kPictures), std::end(kPictures), [&name](const char* p) { return name == p; });
}

bool RemoveEarlierPictures(HostSession& s) {
    int removed = 0;
    bool all = true;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(s.pngDir, ec)) {
        const fs::path& p = e.path();
        std::error_code kind;
        if (p.extension() != ".png" || !e.is_regular_file(kind) || !IsPictureName(p.stem().string())) continue;
        std::error_code gone;
        if (fs::remove(p, gone)) {
            ++removed;
        } else {
            std::fprintf(stderr, "vxhost: cannot remove the earlier picture %s: %s\n", p.c_str(), gone.message().c_str());
            all = false;
        }
    }
    if (ec) {
        std::fprintf(stderr, "vxhost: cannot read the PNG folder %s: %s\n", s.pngDir.c_str(), ec.message().c_str());
        return false;
    }
    if (removed) std::printf("host: removed %d pictures an earlier run left in %s\n", removed, s.pngDir.c_str());
    return all;
}
