// The view parser over a large list-view reply: 5,000 rows of 30 columns.
#include "common/TradeViewParser.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 5000;
constexpr int kCols = 30;

// Builds one line of XML with no white space between elements, which the baseline's walk relies
// on. Row 12 starts with F0='12.00' and ends with F29='12.29', so every value in the reply is
// different.
std::string MakeReply()
{
    std::string xml = "<Info><Data>";
    char cell[64];
    for (int r = 0; r < kRows; ++r) {
        xml += "<Row";
        for (int c = 0; c < kCols; ++c) {
            std::snprintf(cell, sizeof cell, " F%d='%d.%02d'", c, r, c);
            xml += cell;
        }
        xml += "/>";
    }
    return xml + "</Data></Info>";
}

std::vector<ViewFieldDef> MakeDefs()
{
    // One entry more than there are columns: ParseXml gets a bare pointer and no count, so the
    // zeroed last entry marks the end.
    std::vector<ViewFieldDef> defs(kCols + 1);
    for (int c = 0; c < kCols; ++c) {
        defs[c].nColumn = c;
        std::snprintf(defs[c].szName, sizeof defs[c].szName, "F%d", c);
        // Columns 0, 3, 6 and so on to 27 get source kind 1, ten of the thirty, so both kinds are
        // parsed in each row.
        defs[c].nSourceKind = c % 3 == 0 ? 1 : 0;
        defs[c].nUsed = 1;
    }
    std::memset(&defs[kCols], 0, sizeof(ViewFieldDef));
    return defs;
}

void BM_ParseXml5000x30(benchmark::State& state)
{
    const CString reply(MakeReply());
    const std::vector<ViewFieldDef> defs = MakeDefs();
    for (auto _ : state) {
        CPtrArray rows;
        CStringArray details;
        benchmark::DoNotOptimize(CTradeViewParser::ParseXml(reply, defs.data(), &rows, &details));
        // The parsed rows are heap arrays that the caller must delete. This happens inside the
        // timed loop, as the baseline's freeing does.
        for (INT_PTR i = 0; i < rows.GetSize(); ++i) delete static_cast<CStringArray*>(rows[i]);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ParseXml5000x30)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The plain baseline: libxml2's own parse of the same text and a walk that
// copies every attribute value of every row into a standard string.
void BM_ParseXml5000x30PlainBaseline(benchmark::State& state)
{
    const std::string reply = MakeReply();
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(reply.data(), static_cast<int>(reply.size()), nullptr, nullptr, XML_PARSE_NONET);
        std::vector<std::vector<std::string>> rows;
        rows.reserve(kRows);
        // The first child of the root is taken to be Data, which holds because MakeReply puts
        // nothing between the two tags.
        xmlNodePtr data = xmlDocGetRootElement(doc)->children;
        for (xmlNodePtr row = data->children; row; row = row->next) {
            if (row->type != XML_ELEMENT_NODE) continue;
            std::vector<std::string>& texts = rows.emplace_back();
            texts.reserve(kCols);
            // libxml2 keeps an attribute's value in a child text node. An empty value has no
            // child, so it is copied as an empty string.
            for (xmlAttrPtr a = row->properties; a; a = a->next)
                texts.emplace_back(a->children ? reinterpret_cast<const char*>(a->children->content) : "");
        }
        benchmark::DoNotOptimize(rows.size());
        xmlFreeDoc(doc);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ParseXml5000x30PlainBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
