// A small leg grid for the strategy tests: contracts of a few months and
// strikes, a buy and a sell cell of each, and weekly contracts whose week code
// the data service's extended attributes carry.
#pragma once

#include "qdproxy/QDSim.h"
#include "strategy/OptionLegItem.h"
#include "win/Array.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

class LegGrid {
public:
    // A contract; weekCode 6 is a monthly one, below 6 a weekly one whose id
    // the data service knows with "V5"/"V6" attributes.
    CSymbolInfoFutOpt* Contract(int year, int month, bool call, const char* strike, int weekCode = 6) {
        auto s = std::make_unique<CSymbolInfoFutOpt>();
        std::string id = std::string("T") + (weekCode == 6 ? "M" : "W" + std::to_string(weekCode)) +
                         std::to_string(year * 100 + month) + (call ? "C" : "P") + strike + ".TF";
        std::strncpy(s->szSymbolID, id.c_str(), sizeof(s->szSymbolID) - 1);
        s->m_nYear = year;
        s->m_nMonth = month;
        s->m_bCall = call ? 1 : 0;
        s->m_strStrike = strike;
        if (weekCode != 6) {
            vx::qds::Instrument in;
            in.id = id;
            in.ext[3] = "<Ext V1=\"\" V5=\"TX\" V6=\"" + std::to_string(weekCode) + "\"/>";
            vx::qds::AddInstrument(std::move(in));
        }
        m_symbols.push_back(std::move(s));
        return m_symbols.back().get();
    }
    OptionLegItem* Cell(CSymbolInfoFutOpt* s, int buy) {
        m_cells.push_back(std::make_unique<OptionLegItem>(s, buy));
        m_array.Add(m_cells.back().get());
        return m_cells.back().get();
    }
    // Both cells of a contract: buy first.
    void Cells(CSymbolInfoFutOpt* s) {
        Cell(s, 1);
        Cell(s, 0);
    }
    OptionLegItem* Find(int year, int month, bool call, const char* strike, int buy, int weekCode = 6) {
        for (auto& c : m_cells) {
            const CSymbolInfoFutOpt* s = c->pSymbol;
            if (s->m_nYear == year && s->m_nMonth == month && (s->m_bCall != 0) == call && s->m_strStrike == strike &&
                c->bBuy == buy && (weekCode == 6) == (s->szSymbolID[1] == 'M'))
                return c.get();
        }
        return nullptr;
    }
    CPtrArray* Array() { return &m_array; }
    const std::vector<std::unique_ptr<OptionLegItem>>& CellList() const { return m_cells; }

private:
    std::vector<std::unique_ptr<CSymbolInfoFutOpt>> m_symbols;
    std::vector<std::unique_ptr<OptionLegItem>> m_cells;
    CPtrArray m_array;
};

// The grid of the rule tests: 202406 and 202407, strikes 16800, 17000 and
// 17200, calls and puts, a buy and a sell cell each (24 cells).
inline void FillMonthly(LegGrid& g) {
    for (int month : {6, 7})
        for (const char* k : {"16800", "17000", "17200"})
            for (bool call : {true, false}) g.Cells(g.Contract(2024, month, call, k));
}
