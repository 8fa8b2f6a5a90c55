// Text of the drawing layer: fixed metrics (see Gdi.h) and Pango glyphs drawn at
// those positions, so that what is measured is what is drawn, on every machine.
#include "win/GdiInternal.h"

#include "win/Big5.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace vx::gdi {

namespace {
// Text up to this em is drawn from the face's pixel strikes (see Look below).
constexpr int kLargestStrike = 16;

bool Bold(const LOGFONTA& lf) { return lf.lfWeight >= 600; }

struct Advances {
    int half;
    int full;
};
// The advances of the regular weight: lfWidth where it is set, else half the
// em and the em.
Advances RegularAdvancesOf(const LOGFONTA& lf) {
    if (lf.lfWidth != 0) {
        int w = std::abs(lf.lfWidth);
        return {w, 2 * w};
    }
    int em = vx::FontEmHeight(lf);
    return {em / 2, em};
}
// The face has no bold of its own: a bold strike is the regular one struck
// again a pixel to the right, so each of its characters stands a pixel wider
// and advances a pixel further, as an emboldened bitmap font does on Windows.
// Without it the struck column of a letter lands on the first column of the
// next ("HKD", "USD" and 委託量 ran together).
Advances AdvancesOf(const LOGFONTA& lf) {
    Advances a = RegularAdvancesOf(lf);
    if (Bold(lf) && vx::FontEmHeight(lf) <= kLargestStrike) ++a.half, ++a.full;
    return a;
}

const std::string& DoubleByteUtf8(unsigned char lead, unsigned char trail) {
    static std::unordered_map<unsigned, std::string> cache;
    unsigned key = (unsigned(lead) << 8) | trail;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    char b[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    return cache.emplace(key, vx::big5::ToUtf8(std::string_view(b, 2))).first->second;
}

// The one-byte characters as texts of their own, for glyphs to point at.
std::string_view AsciiUtf8(unsigned char c) {
    static const auto table = [] {
        std::array<char, 128> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<char>(i);
        return t;
    }();
    return std::string_view(&table[c & 0x7F], 1);
}

bool g_recording = false;
std::vector<vx::TextRecord>& Records() {
    static auto* r = new std::vector<vx::TextRecord>;
    return *r;
}

// Text up to the face's largest pixel strike is hinted, so the strikes are
// used and strokes read black as the system's fonts do: unhinted, the light
// face's one-pixel strokes come out mid grey, and the order forms' 16-pixel
// prices read as if their fields were disabled. The strikes sit higher than
// the outlines' ascent; the baseline (Ascent) keeps them inside the line.
// Larger text is drawn from the outlines: smoothed where its strokes are
// wider than a pixel (bold, or past kLargestAliased), else hinted to the
// pixel grid and unsmoothed, as a system draws a face's small sizes that
// have no strikes: smoothed, the light face's thin strokes of an 18-pixel
// margin figure spread over two columns of grey.
constexpr int kLargestAliased = 24;
constexpr int kSmallestStrike = 11;

// The width of the face's one-byte glyphs in its strike of an em: 6 pixels
// at 11 and 12, 7 at 13 and 14, 8 at 15 and 16. At an odd em the half
// advance (em / 2) is a pixel short of it, and a run of letters drawn from
// that strike is squashed into it: the strokes of neighbours meet and the O
// of "ROD" and "IOC" reads 0 or U.
int StrikeHalfWidth(int em) { return (em + 1) / 2; }

// The em whose strike draws the one-byte characters of a struck text: its
// own, where its advance holds that strike's glyphs, else the largest
// smaller strike the advance holds (the 12-pixel strike for 13-pixel text,
// whose letters then read as the order bar's 12-pixel lists do). Text drawn
// from the outlines keeps its em.
int AsciiStrikeEm(int em, int halfAdvance)
{
    if (em > kLargestStrike || em < kSmallestStrike || StrikeHalfWidth(em) <= halfAdvance) return em;
    for (int s = em - 1; s >= kSmallestStrike; --s)
        if (StrikeHalfWidth(s) <= halfAdvance) return s;
    return em;
}

enum class Look { Strike, Aliased, Smooth };

Look LookOf(int em, LONG weight)
{
    if (em <= kLargestStrike) return Look::Strike;
    return weight < 600 && em <= kLargestAliased ? Look::Aliased : Look::Smooth;
}

PangoContext* Context(Look look) {
    auto make = [](Look l) {
        PangoFontMap* map = pango_cairo_font_map_new();
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 96.0);
        PangoContext* c = pango_font_map_create_context(map);
        cairo_font_options_t* fo = cairo_font_options_create();
        cairo_font_options_set_antialias(fo, l == Look::Aliased ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(fo, l == Look::Strike    ? CAIRO_HINT_STYLE_SLIGHT
                                              : l == Look::Aliased ? CAIRO_HINT_STYLE_FULL
                                                                   : CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_subpixel_order(fo, CAIRO_SUBPIXEL_ORDER_DEFAULT);
        pango_cairo_context_set_font_options(c, fo);
        cairo_font_options_destroy(fo);
        return c;
    };
    static PangoContext* strike = make(Look::Strike);
    static PangoContext* aliased = make(Look::Aliased);
    static PangoContext* smooth = make(Look::Smooth);
    return look == Look::Strike ? strike : look == Look::Aliased ? aliased : smooth;
}

int PlainAscent(int em) { return (em * 4 + 2) / 5; }

// A text's colour as cairo's solid source, made once per colour: the cells of
// a row change colour from text to text, and a source made for each text cost
// more than its setting. The patterns are those SetSource makes; the set is
// emptied when it grows past its bound.
void SetTextSource(cairo_t* cr, COLORREF c)
{
    struct Patterns : std::unordered_map<COLORREF, cairo_pattern_t*> {
        ~Patterns() { Clear(); }
        void Clear() {
            for (auto& [colour, pattern] : *this) cairo_pattern_destroy(pattern);
            clear();
        }
    };
    static Patterns patterns;
    auto it = patterns.find(c);
    if (it == patterns.end()) {
        if (patterns.size() >= 256) patterns.Clear();
        cairo_pattern_t* solid = cairo_pattern_create_rgb(GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
        it = patterns.emplace(c, solid).first;
    }
    cairo_set_source(cr, it->second);
}

// A text shaped once: its runs of glyphs with the advances of the fixed
// metrics. Texts that are drawn again and again (a quote strip repaints the
// same cells on every notice) are shaped only the first time; the cache is
// emptied when it grows past its bound.
struct ShapedRun {
    PangoFont* font;
    PangoGlyphString* glyphs;
    int width;
    // The run's glyphs placed from the pen as Pango's renderer places them,
    // and the cairo font they are drawn in, so that a drawing needs neither
    // the renderer nor the saving of the context state it does per run; none
    // (the run is drawn by Pango) where a glyph is missing from the font.
    cairo_scaled_font_t* scaled = nullptr;
    std::vector<cairo_glyph_t> placed;
    // Every pixel the placed glyphs may touch, from the pen at the origin:
    // the glyphs' ink rounded out to whole pixels (empty for blanks). Only
    // runs with placed glyphs at whole pixels have it.
    bool inkKnown = false;
    RECT ink{0, 0, 0, 0};
    // Drawn from the face's pixel strikes (hinted), not from its outlines.
    bool strike = false;
};

void PlaceGlyphs(ShapedRun& run)
{
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run.font));
    if (!scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) return;
    int xPosition = 0;
    for (int i = 0; i < run.glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& gi = run.glyphs->glyphs[i];
        if (gi.glyph != PANGO_GLYPH_EMPTY) {
            if (gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
                run.placed.clear();
                return;
            }
            const double cx = static_cast<double>(xPosition + gi.geometry.x_offset) / PANGO_SCALE;
            const double cy = static_cast<double>(gi.geometry.y_offset) / PANGO_SCALE;
            run.placed.push_back(cairo_glyph_t{gi.glyph, cx, cy});
        }
        xPosition += gi.geometry.width;
    }
    run.scaled = cairo_scaled_font_reference(scaled);
    // Whole-pixel glyphs are put where they are placed, so their ink is the
    // font's ink extents rounded out; a glyph off the pixel grid is rounded
    // by cairo and its pixels are not known here.
    for (const cairo_glyph_t& g : run.placed)
        if (g.x != std::floor(g.x) || g.y != std::floor(g.y)) return;
    run.inkKnown = true;
    if (run.placed.empty()) return;
    cairo_text_extents_t te{};
    cairo_scaled_font_glyph_extents(scaled, run.placed.data(), static_cast<int>(run.placed.size()), &te);
    if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) {
        run.inkKnown = false;
        return;
    }
    if (te.width <= 0 || te.height <= 0) return;
    run.ink = RECT{static_cast<LONG>(std::floor(te.x_bearing)), static_cast<LONG>(std::floor(te.y_bearing)),
                   static_cast<LONG>(std::ceil(te.x_bearing + te.width)),
                   static_cast<LONG>(std::ceil(te.y_bearing + te.height))};
}

// Draws a run with the origin of its glyphs at (x, y), as
// pango_cairo_show_glyph_string draws it at that point.
void ShowRun(cairo_t* cr, const ShapedRun& run, int x, int y)
{
    if (!run.scaled) {
        cairo_move_to(cr, x, y);
        pango_cairo_show_glyph_string(cr, run.font, run.glyphs);
        return;
    }
    static std::vector<cairo_glyph_t> at;
    at.resize(run.placed.size());
    const double baseX = x, baseY = y;
    for (size_t k = 0; k < at.size(); ++k) {
        const cairo_glyph_t& g = run.placed[k];
        at[k] = cairo_glyph_t{g.index, baseX + g.x, g.y == 0 ? baseY : baseY + g.y};
    }
    cairo_set_scaled_font(cr, run.scaled);
    // A run of a face's pixel strikes is shown glyph by glyph: shown
    // together, cairo masks them with the outlines' extents, which fall a row
    // short of the strikes, and the tops of the letters go ("ROD" read "RUD",
    // "2" read "Z" in the dialogs' 13-pixel text).
    if (run.strike) {
        for (const cairo_glyph_t& one : at) cairo_show_glyphs(cr, &one, 1);
        return;
    }
    cairo_show_glyphs(cr, at.data(), static_cast<int>(at.size()));
}

// The one-byte characters are shaped at asciiEm, the others at the
// context's size.
std::vector<ShapedRun> Shape(PangoContext* ctx, const std::string& text, const std::vector<int>& advanceAt,
                             int em, int asciiEm)
{
    std::vector<ShapedRun> runs;
    PangoAttrList* attrs = pango_attr_list_new();
    if (asciiEm != em)
        for (size_t i = 0; i < text.size();) {
            if (static_cast<unsigned char>(text[i]) >= 0x80) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
            PangoAttribute* size = pango_attr_size_new_absolute(asciiEm * PANGO_SCALE);
            size->start_index = static_cast<guint>(i);
            size->end_index = static_cast<guint>(end);
            pango_attr_list_insert(attrs, size);
            i = end;
        }
    GList* items = pango_itemize(ctx, text.c_str(), 0, static_cast<int>(text.size()), attrs, nullptr);
    for (GList* l = items; l; l = l->next) {
        auto* item = static_cast<PangoItem*>(l->data);
        PangoGlyphString* gs = pango_glyph_string_new();
        pango_shape(text.c_str() + item->offset, item->length, &item->analysis, gs);
        int runWidth = 0;
        for (int k = 0; k < gs->num_glyphs; ++k) {
            int cluster = item->offset + gs->log_clusters[k];
            bool first = k == 0 || gs->log_clusters[k] != gs->log_clusters[k - 1];
            int a = 0;
            if (first) {
                int next = (k + 1 < gs->num_glyphs) ? item->offset + gs->log_clusters[k + 1] : item->offset + item->length;
                for (int b = cluster; b < std::max(next, cluster + 1) && b < static_cast<int>(advanceAt.size()); ++b)
                    if (advanceAt[static_cast<size_t>(b)] > 0) a += advanceAt[static_cast<size_t>(b)];
            }
            gs->glyphs[k].geometry.width = a * PANGO_SCALE;
            gs->glyphs[k].geometry.x_offset = 0;
            runWidth += a;
        }
        runs.push_back({static_cast<PangoFont*>(g_object_ref(item->analysis.font)), gs, runWidth, nullptr, {}});
        PlaceGlyphs(runs.back());
        pango_item_free(item);
    }
    g_list_free(items);
    pango_attr_list_unref(attrs);
    return runs;
}

// The smallest box holding both (an empty box holds nothing).
RECT UnionInk(const RECT& a, const RECT& b)
{
    if (a.left >= a.right || a.top >= a.bottom) return b;
    if (b.left >= b.right || b.top >= b.bottom) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// A shaped text: its runs of glyphs and, when every run's is known, the ink
// of the whole text from the pen at the origin.
struct Shaped {
    std::vector<ShapedRun> runs;
    bool inkKnown = false;
    RECT ink{0, 0, 0, 0};
    // A text of a face's pixel strikes, drawn once glyph by glyph into a mask
    // of its pixels (see StrikeMask), and its place from the pen at the origin
    // on the baseline; none for a text of outlines or without ink.
    cairo_surface_t* mask = nullptr;
    POINT maskAt{0, 0};
};

Shaped WithInk(std::vector<ShapedRun> runs)
{
    Shaped shaped{std::move(runs)};
    shaped.inkKnown = true;
    int pen = 0;
    for (const ShapedRun& run : shaped.runs) {
        if (!run.inkKnown) {
            shaped.inkKnown = false;
            break;
        }
        const RECT& r = run.ink;
        shaped.ink = UnionInk(shaped.ink, RECT{r.left + pen, r.top, r.right + pen, r.bottom});
        pen += run.width;
    }
    return shaped;
}

// A text of the face's pixel strikes is drawn once, glyph by glyph (see
// ShowRun), into a mask cut to its pixels; each drawing then paints its
// colour through the mask in one step, as fast as the glyphs were shown
// together, and the mask's bounds are the text's exact ink.
// The text's glyphs drawn as coverage (A8) on a sheet with pad pixels about
// the pen's line, the pen at pad on the baseline pad + em, and the bounds of
// the pixels they touch (empty, right <= left, where none). The caller
// destroys the sheet.
cairo_surface_t* CoverageSheet(const Shaped& shaped, int em, int pad, RECT& ink)
{
    int width = 0;
    for (const ShapedRun& run : shaped.runs) width += run.width;
    const int w = width + 2 * pad, h = em + 2 * pad;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    cairo_set_source_rgb(cr, 0, 0, 0);
    int pen = pad;
    for (const ShapedRun& run : shaped.runs) {
        ShowRun(cr, run, pen, pad + em);
        pen += run.width;
    }
    cairo_destroy(cr);
    cairo_surface_flush(sheet);
    const unsigned char* data = cairo_image_surface_get_data(sheet);
    const int stride = cairo_image_surface_get_stride(sheet);
    ink = RECT{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (data[y * stride + x]) {
                ink.left = std::min<LONG>(ink.left, x);
                ink.top = std::min<LONG>(ink.top, y);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
    return sheet;
}

void StrikeMask(Shaped& shaped, int em)
{
    const int pad = em + 2;
    RECT ink;
    cairo_surface_t* sheet = CoverageSheet(shaped, em, pad, ink);
    const unsigned char* data = cairo_image_surface_get_data(sheet);
    const int stride = cairo_image_surface_get_stride(sheet);
    shaped.inkKnown = true;
    shaped.ink = RECT{0, 0, 0, 0};
    if (ink.right > ink.left) {
        const int mw = ink.right - ink.left, mh = ink.bottom - ink.top;
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, mw, mh);
        cairo_surface_flush(mask);
        unsigned char* out = cairo_image_surface_get_data(mask);
        const int outStride = cairo_image_surface_get_stride(mask);
        for (int y = 0; y < mh; ++y)
            std::memcpy(out + y * outStride, data + (ink.top + y) * stride + ink.left, static_cast<size_t>(mw));
        cairo_surface_mark_dirty(mask);
        shaped.mask = mask;
        shaped.maskAt = POINT{ink.left - pad, ink.top - pad - em};
        shaped.ink = RECT{shaped.maskAt.x, shaped.maskAt.y, shaped.maskAt.x + mw, shaped.maskAt.y + mh};
    }
    cairo_surface_destroy(sheet);
}

// A text's glyphs shaped, or null where none has a character. The key is the
// font's size and face and, for each glyph, its character (after its length)
// and its advance, built in one pass in a buffer kept between calls: the text
// and the advance of each of its bytes that shaping needs are made only for a
// text not seen before.
const Shaped* ShapedRuns(const LOGFONTA& lf, int em, const std::vector<Glyph>& g, size_t from, size_t to)
{
    struct Cache : std::unordered_map<std::string, Shaped> {
        ~Cache() { Clear(); }
        void Clear() {
            for (auto& [k, shaped] : *this) {
                for (ShapedRun& r : shaped.runs) {
                    if (r.scaled) cairo_scaled_font_destroy(r.scaled);
                    pango_glyph_string_free(r.glyphs);
                    g_object_unref(r.font);
                }
                if (shaped.mask) cairo_surface_destroy(shaped.mask);
            }
            clear();
        }
    };
    static Cache cache;
    static std::string key;
    const bool strike = em <= kLargestStrike;
    const int asciiEm = strike ? AsciiStrikeEm(em, RegularAdvancesOf(lf).half) : em;
    const char face[3] = {Bold(lf) ? 'b' : 'n', lf.lfItalic ? 'i' : 'r', static_cast<char>(asciiEm)};
    constexpr size_t head = sizeof em + sizeof face;
    size_t size = head;
    for (size_t i = from; i < to; ++i)
        if (!g[i].utf8.empty()) size += 1 + g[i].utf8.size() + sizeof(int);
    if (size == head) return nullptr;
    key.resize(size);
    char* out = key.data();
    std::memcpy(out, &em, sizeof em);
    std::memcpy(out + sizeof em, face, sizeof face);
    out += head;
    for (size_t i = from; i < to; ++i) {
        const std::string_view u = g[i].utf8;
        if (u.empty()) continue;
        *out++ = static_cast<char>(u.size());
        std::memcpy(out, u.data(), u.size());
        out += u.size();
        std::memcpy(out, &g[i].advance, sizeof(int));
        out += sizeof(int);
    }
    auto it = cache.find(key);
    if (it != cache.end()) return &it->second;
    if (cache.size() >= 4096) cache.Clear();

    // The text of the glyphs and the advance that belongs to each of its bytes.
    std::string text;
    std::vector<int> advanceAt;
    for (size_t i = from; i < to; ++i) {
        if (g[i].utf8.empty()) continue;
        advanceAt.resize(text.size() + g[i].utf8.size(), -1);
        advanceAt[text.size()] = g[i].advance;
        text += g[i].utf8;
    }
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, vx::kMingFace);
    pango_font_description_set_absolute_size(desc, em * PANGO_SCALE);
    pango_font_description_set_weight(desc, Bold(lf) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    PangoContext* ctx = Context(LookOf(em, lf.lfWeight));
    pango_context_set_font_description(ctx, desc);
    pango_font_description_free(desc);
    std::vector<ShapedRun> runs = Shape(ctx, text, advanceAt, em, asciiEm);
    for (ShapedRun& run : runs) run.strike = strike;
    Shaped& shaped = cache.emplace(key, WithInk(std::move(runs))).first->second;
    if (strike) StrikeMask(shaped, em);
    return &shaped;
}

}  // namespace

namespace {
// The glyphs of n bytes of Big5 text into out, which keeps its room between
// calls (a row of cells lays out many short texts).
void ShapeInto(const LOGFONTA& lf, const char* s, size_t n, std::vector<Glyph>& out) {
    out.clear();
    Advances adv = AdvancesOf(lf);
    out.reserve(n);
    for (size_t i = 0; i < n;) {
        auto c = static_cast<unsigned char>(s[i]);
        if (vx::big5::IsLeadByte(c) && i + 1 < n) {
            out.push_back({DoubleByteUtf8(c, static_cast<unsigned char>(s[i + 1])), adv.full, 2});
            i += 2;
            continue;
        }
        if (c < 0x20) out.push_back({std::string_view(), 0, 1});  // control characters take no room
        else if (c < 0x80) out.push_back({AsciiUtf8(c), adv.half, 1});
        else out.push_back({std::string_view("\xEF\xBF\xBD", 3), adv.half, 1});
        ++i;
    }
}
}  // namespace

std::vector<Glyph> Shape(const LOGFONTA& lf, const char* s, int count) {
    std::vector<Glyph> out;
    if (!s) return out;
    ShapeInto(lf, s, count < 0 ? std::strlen(s) : static_cast<size_t>(count), out);
    return out;
}

int Width(const std::vector<Glyph>& g, size_t from, size_t to) {
    int w = 0;
    for (size_t i = from; i < std::min(to, g.size()); ++i) w += g[i].advance;
    return w;
}

// The pixels a shaped text's glyphs really cover, from the pen at the origin
// on the baseline: the glyphs are drawn as they are drawn on a window's
// picture, and the pixels they touch are read. The font's extents are rounded
// out and may claim a row the glyphs never touch, or fall a row short of a
// strike; this is what a picture shows.
RECT PixelInk(const Shaped& shaped, int em)
{
    if (shaped.runs.empty() || shaped.runs.front().strike) return shaped.ink;
    const int pad = em + 2;
    RECT ink;
    cairo_surface_destroy(CoverageSheet(shaped, em, pad, ink));
    if (ink.right <= ink.left) return RECT{0, 0, 0, 0};
    return RECT{ink.left - pad, ink.top - pad - em, ink.right - pad, ink.bottom - pad - em};
}

// Where a line's baseline lies below its top: four fifths of the em, or lower
// where the face's glyphs reach above that (the small sizes' pixel strikes
// stand a pixel taller than the outlines), as far as the descenders still end
// inside the line. So a text drawn in a box of its em height shows every pixel
// of its glyphs, and a clip at the box's edge cuts none of them.
int Ascent(const LOGFONTA& lf)
{
    static std::unordered_map<int, int> ascents;
    const int em = vx::FontEmHeight(lf);
    const int key = em * 4 + (Bold(lf) ? 2 : 0) + (lf.lfItalic ? 1 : 0);
    if (auto it = ascents.find(key); it != ascents.end()) return it->second;
    // The tallest and the deepest glyphs the forms show: capitals, digits,
    // brackets, descenders and wide characters.
    static const char kReference[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789()[]|/gjpqy\xB0\xEA\xB1\x69\xBB\xF9";
    std::vector<Glyph> g;
    ShapeInto(lf, kReference, sizeof kReference - 1, g);
    int ascent = PlainAscent(em);
    if (const Shaped* shaped = ShapedRuns(lf, em, g, 0, g.size())) {
        const RECT ink = PixelInk(*shaped, em);
        const int above = -ink.top, below = ink.bottom;
        if (above > ascent) ascent = std::max(ascent, std::min<int>(above, em - below));
    }
    return ascents.emplace(key, ascent).first->second;
}

void DrawGlyphs(const DC& dc, const LOGFONTA& lf, const std::vector<Glyph>& g, size_t from, size_t to, int x,
                int y, COLORREF color, const RECT* clip) {
    to = std::min(to, g.size());
    if (from >= to) return;
    int em = vx::FontEmHeight(lf);

    const int baseline = y + Ascent(lf);
    const int w = Width(g, from, to);
    const Shaped* shaped = ShapedRuns(lf, em, g, from, to);

    // What the drawing may touch, so that a clip that holds it all (a row's,
    // where a cell's holds the text) may stay in place: the glyphs' ink (a
    // strike text's, its mask's bounds) and the lines.
    RECT ink{0, 0, 0, 0};
    bool inkKnown = !shaped || shaped->inkKnown;
    if (shaped && inkKnown)
        ink = RECT{x + shaped->ink.left, baseline + shaped->ink.top, x + shaped->ink.right, baseline + shaped->ink.bottom};
    if (lf.lfUnderline) ink = UnionInk(ink, RECT{x, baseline + 1, x + w, baseline + 2});
    if (lf.lfStrikeOut) ink = UnionInk(ink, RECT{x, y + em / 2, x + w, y + em / 2 + 1});
    cairo_t* cr = KeptCairo(dc, clip, inkKnown ? &ink : nullptr);
    if (!cr) return;
    x += dc.origin.x;  // the kept context draws in target coordinates
    y += dc.origin.y;
    const int base = baseline + dc.origin.y;
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    SetTextSource(cr, color);
    if (shaped && shaped->mask) {
        cairo_mask_surface(cr, shaped->mask, x + shaped->maskAt.x, base + shaped->maskAt.y);
    } else if (shaped) {
        int pen = x;
        for (const ShapedRun& run : shaped->runs) {
            ShowRun(cr, run, pen, base);
            pen += run.width;
        }
    }
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    if (lf.lfUnderline) {
        cairo_rectangle(cr, x, base + 1, w, 1);
        cairo_fill(cr);
    }
    if (lf.lfStrikeOut) {
        cairo_rectangle(cr, x, y + em / 2, w, 1);
        cairo_fill(cr);
    }
}

void RecordText(const DC& dc, const std::string& big5, const RECT& device, COLORREF color, const LOGFONTA& lf,
                const std::vector<Glyph>& g, size_t from, size_t to, const RECT* clipDevice, const std::string& full) {
    if (!g_recording || big5.empty()) return;
    vx::TextRecord rec;
    rec.text = big5;
    rec.rect = device;
    rec.color = color;
    rec.font = lf;
    rec.wnd = dc.wnd;
    CRect clip(ClipOnTarget(dc));
    if (clipDevice) {
        CRect extra(ToTarget(dc, *clipDevice)), a = clip;
        if (!clip.IntersectRect(&a, &extra)) clip.SetRectEmpty();
    }
    if (!clip.IsRectEmpty()) clip.OffsetRect(-dc.origin.x, -dc.origin.y);
    rec.clip = clip;
    const int em = vx::FontEmHeight(lf);
    const Shaped* shaped = ShapedRuns(lf, em, g, from, std::min(to, g.size()));
    rec.inkKnown = true;
    if (shaped) {
        const RECT ink = PixelInk(*shaped, em);
        const int baseline = device.top + Ascent(lf);
        if (ink.right > ink.left)
            rec.ink = RECT{device.left + ink.left, baseline + ink.top, device.left + ink.right, baseline + ink.bottom};
    }
    rec.painted = PaintingWindow();
    rec.standard = PaintingStandardLook();
    rec.full = full;
    Records().push_back(std::move(rec));
}

}  // namespace vx::gdi

using namespace vx::gdi;

int vx::FontEmHeight(const LOGFONTA& lf) {
    if (lf.lfHeight < 0) return -lf.lfHeight;
    if (lf.lfHeight > 0) return lf.lfHeight;
    return 12;
}

SIZE vx::MeasureText(const LOGFONTA& lf, const char* big5, int count) {
    // A width depends only on the two advances and the bytes: texts measured
    // again and again (every cell of a quote strip on every notice) are
    // measured once. The cache is emptied when it grows past its bound.
    static std::unordered_map<std::string, int> widths;
    static std::string key;  // kept between calls, as most look-ups find their text
    const size_t n = !big5 ? 0 : count < 0 ? std::strlen(big5) : static_cast<size_t>(count);
    const Advances adv = AdvancesOf(lf);
    key.clear();
    key.append(reinterpret_cast<const char*>(&adv.half), sizeof adv.half);
    key.append(reinterpret_cast<const char*>(&adv.full), sizeof adv.full);
    if (n) key.append(big5, n);
    auto it = widths.find(key);
    if (it == widths.end()) {
        if (widths.size() >= 4096) widths.clear();
        it = widths.emplace(key, Width(Shape(lf, big5, static_cast<int>(n)))).first;
    }
    return SIZE{it->second, FontEmHeight(lf)};
}

SIZE vx::GetDialogBaseUnits(const LOGFONTA& lf) {
    // The average width of the 52 ASCII letters, rounded, and the cell height.
    SIZE s = MeasureText(lf, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
    return SIZE{(s.cx + 26) / 52, s.cy};
}

void vx::StartTextRecording() {
    Records().clear();
    g_recording = true;
}

std::vector<vx::TextRecord> vx::StopTextRecording() {
    g_recording = false;
    return std::exchange(Records(), {});
}

BOOL GetTextExtentPoint32A(HDC h, LPCSTR text, int count, LPSIZE out) {
    DC* dc = LookupDC(h);
    if (!dc || !out) return FALSE;
    *out = vx::MeasureText(CurrentFont(*dc), text ? text : "", text ? count : 0);
    return TRUE;
}

BOOL GetTextMetricsA(HDC h, LPTEXTMETRICA tm) {
    DC* dc = LookupDC(h);
    if (!dc || !tm) return FALSE;
    const LOGFONTA& lf = CurrentFont(*dc);
    int em = vx::FontEmHeight(lf);
    auto g = Shape(lf, "a", 1);
    *tm = TEXTMETRICA{};
    tm->tmHeight = em;
    tm->tmAscent = Ascent(lf);
    tm->tmDescent = em - tm->tmAscent;
    tm->tmAveCharWidth = g[0].advance;
    tm->tmMaxCharWidth = 2 * g[0].advance;
    tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = vx::GetScreenDpi();
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmStruckOut = lf.lfStrikeOut;
    tm->tmPitchAndFamily = 6;  // variable pitch, TrueType
    tm->tmCharSet = lf.lfCharSet;
    return TRUE;
}

int GetTextFaceA(HDC h, int count, LPSTR out) {
    DC* dc = LookupDC(h);
    if (!dc) return 0;
    const char* face = CurrentFont(*dc).lfFaceName;
    int n = static_cast<int>(std::strlen(face));
    if (!out) return n + 1;
    if (count <= 0) return 0;
    int k = std::min(n, count - 1);
    std::memcpy(out, face, static_cast<size_t>(k));
    out[k] = 0;
    return k;
}

namespace {
void PutText(DC& dc, int xDev, int yDev, const std::vector<Glyph>& g, size_t from, size_t to, const RECT* clip,
             const std::string& big5, const std::string& full = {}) {
    const LOGFONTA& lf = CurrentFont(dc);
    int w = Width(g, from, to), h = vx::FontEmHeight(lf);
    RECT box{xDev, yDev, xDev + w, yDev + h};
    if (dc.st.bkMode == OPAQUE) {
        CRect fill(box);
        if (clip) {
            CRect c(*clip), a = fill;
            fill.IntersectRect(&a, &c);
        }
        FillTargetRect(dc, fill, dc.st.bkColor);
    }
    DrawGlyphs(dc, lf, g, from, to, xDev, yDev, dc.st.textColor, clip);
    RecordText(dc, big5, box, dc.st.textColor, lf, g, from, to, clip, full);
}

}  // namespace

BOOL ExtTextOutA(HDC h, int x, int y, UINT options, const RECT* rc, LPCSTR text, UINT count, const INT* dx) {
    DC* dc = LookupDC(h);
    if (!dc) return FALSE;
    const LOGFONTA& lf = CurrentFont(*dc);
    if (rc && (options & ETO_OPAQUE)) FillTargetRect(*dc, ToDevice(*dc, *rc), dc->st.bkColor);
    if (!text || count == 0) return TRUE;
    auto g = Shape(lf, text, static_cast<int>(count));
    if (dx) {  // one advance per byte; a double-byte character takes both
        size_t b = 0;
        for (auto& gl : g) {
            gl.advance = dx[b] + (gl.bytes == 2 ? dx[b + 1] : 0);
            b += static_cast<size_t>(gl.bytes);
        }
    }
    int w = Width(g), hgt = vx::FontEmHeight(lf);
    UINT align = dc->st.textAlign;
    if (align & TA_UPDATECP) { x = dc->st.pos.x; y = dc->st.pos.y; }
    if ((align & TA_CENTER) == TA_CENTER) x -= w / 2;
    else if (align & TA_RIGHT) x -= w;
    if ((align & TA_BASELINE) == TA_BASELINE) y -= Ascent(lf);
    else if (align & TA_BOTTOM) y -= hgt;
    if (align & TA_UPDATECP) dc->st.pos.x += w;
    POINT p = ToDevice(*dc, x, y);
    RECT clipDev;
    const RECT* clip = nullptr;
    if (rc && (options & ETO_CLIPPED)) {
        clipDev = ToDevice(*dc, *rc);
        clip = &clipDev;
    }
    int saveMode = dc->st.bkMode;
    if (rc && (options & ETO_OPAQUE)) dc->st.bkMode = TRANSPARENT;  // already filled
    PutText(*dc, p.x, p.y, g, 0, g.size(), clip, std::string(text, count));
    dc->st.bkMode = saveMode;
    return TRUE;
}

BOOL TextOutA(HDC h, int x, int y, LPCSTR text, int count) {
    if (!text) return FALSE;
    if (count < 0) count = static_cast<int>(std::strlen(text));
    return ExtTextOutA(h, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

int DrawTextA(HDC h, LPCSTR text, int count, LPRECT rc, UINT fmt) {
    DC* dc = LookupDC(h);
    if (!dc || !rc || !text) return 0;
    std::string src(text, count < 0 ? std::strlen(text) : static_cast<size_t>(count));
    // Prefix characters: "&&" is one "&", a single "&" marks the next character.
    if (!(fmt & DT_NOPREFIX)) {
        std::string t;
        for (size_t i = 0; i < src.size(); i += vx::big5::CharLen(src, i)) {
            if (src[i] == '&') {
                if (i + 1 < src.size() && src[i + 1] == '&') { t += '&'; ++i; }
                continue;
            }
            t.append(src, i, vx::big5::CharLen(src, i));
        }
        src.swap(t);
    }
    const LOGFONTA& lf = CurrentFont(*dc);
    int lineH = vx::FontEmHeight(lf);
    // The glyphs and the lines are laid out in buffers kept between calls.
    static std::vector<Glyph> g;
    ShapeInto(lf, src.c_str(), src.size(), g);
    if (fmt & DT_EXPANDTABS) {
        auto tab = Shape(lf, "a", 1)[0].advance * 8;
        for (size_t i = 0, b = 0; i < g.size(); b += static_cast<size_t>(g[i].bytes), ++i)
            if (src[b] == '\t') g[i].advance = tab;
    }
    CRect r(*rc);
    int width = r.Width();

    // Lines: [from, to) glyph ranges, with the byte offset of each glyph.
    // A single line needs no byte offsets (it is drawn whole).
    std::vector<size_t> byteAt;
    if (!(fmt & DT_SINGLELINE)) {
        byteAt.assign(g.size() + 1, 0);
        for (size_t i = 0; i < g.size(); ++i) byteAt[i + 1] = byteAt[i] + static_cast<size_t>(g[i].bytes);
    }
    auto isBreak = [&](size_t i) { return src[byteAt[i]] == '\n' || src[byteAt[i]] == '\r'; };
    static std::vector<std::pair<size_t, size_t>> lines;
    lines.clear();
    if (fmt & DT_SINGLELINE) {
        lines.push_back({0, g.size()});
    } else {
        size_t start = 0;
        for (size_t i = 0; i <= g.size(); ++i) {
            if (i == g.size() || isBreak(i)) {
                lines.push_back({start, i});
                if (i < g.size() && src[byteAt[i]] == '\r' && i + 1 < g.size() && src[byteAt[i + 1]] == '\n') ++i;
                start = i + 1;
            }
        }
        if (fmt & DT_WORDBREAK) {
            std::vector<std::pair<size_t, size_t>> wrapped;
            for (auto [a, b] : lines) {
                size_t s = a;
                while (true) {
                    while (s < b && src[byteAt[s]] == ' ' && s != a) ++s;  // a wrapped line drops its leading blanks
                    size_t e = s, lastBreak = s;
                    int w = 0;
                    while (e < b) {
                        bool ascii = g[e].bytes == 1 && src[byteAt[e]] != ' ';
                        if (!ascii || e == s) lastBreak = e;  // a break may come before any non-word character
                        if (src[byteAt[e]] == ' ') lastBreak = e;
                        if (w + g[e].advance > width && e > s) break;
                        w += g[e].advance;
                        ++e;
                    }
                    if (e >= b) { wrapped.push_back({s, b}); break; }
                    size_t cut = lastBreak > s ? lastBreak : e;
                    // A word longer than the line is not split (it overflows), as Windows does.
                    if (lastBreak == s && g[s].bytes == 1) {
                        cut = e;
                        while (cut < b && g[cut].bytes == 1 && src[byteAt[cut]] != ' ') ++cut;
                    }
                    size_t end = cut;
                    while (end > s && src[byteAt[end - 1]] == ' ') --end;
                    wrapped.push_back({s, end});
                    s = cut;
                    if (s >= b) break;
                }
            }
            lines.swap(wrapped);
        }
    }

    int total = lineH * static_cast<int>(lines.size());
    int maxW = 0;
    for (auto [a, b] : lines) maxW = std::max(maxW, Width(g, a, b));

    if (fmt & DT_CALCRECT) {
        if (fmt & DT_SINGLELINE || lines.size() <= 1 || !(fmt & DT_WORDBREAK)) rc->right = rc->left + maxW;
        else rc->right = rc->left + maxW;
        rc->bottom = rc->top + total;
        return total;
    }

    int y = r.top;
    if (fmt & DT_SINGLELINE) {
        if (fmt & DT_VCENTER) y = r.top + (r.Height() - lineH) / 2;
        else if (fmt & DT_BOTTOM) y = r.bottom - lineH;
    }
    RECT clipDev = ToDevice(*dc, r);
    const RECT* clip = (fmt & DT_NOCLIP) ? nullptr : &clipDev;
    const bool wholeLine = lines.size() == 1 && lines[0].first == 0 && lines[0].second == g.size();
    for (auto [a, b] : lines) {
        // A line of the whole text (a single-line cell) is drawn from the
        // text's own glyphs and bytes, without copies.
        std::vector<Glyph> part;
        std::string partText;
        if (!wholeLine) {
            part.assign(g.begin() + static_cast<long>(a), g.begin() + static_cast<long>(b));
            partText = src.substr(byteAt[a], byteAt[b] - byteAt[a]);
        }
        std::vector<Glyph>& line = wholeLine ? g : part;
        std::string& text8 = wholeLine ? src : partText;
        int w = Width(line);
        std::string full;  // the line before an ellipsis shortened it
        if ((fmt & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) && w > width) {
            full = text8;
            std::vector<Glyph> dots = Shape(lf, "...", 3);
            int dotsW = Width(dots);
            size_t keep = line.size();
            while (keep > 0 && Width(line, 0, keep) + dotsW > width) --keep;
            size_t bytes = 0;
            for (size_t i = 0; i < keep; ++i) bytes += static_cast<size_t>(line[i].bytes);
            line.resize(keep);
            line.insert(line.end(), dots.begin(), dots.end());
            text8 = text8.substr(0, bytes) + "...";
            w = Width(line);
            if (fmt & DT_MODIFYSTRING) { /* the caller's buffer is left as it is */ }
        }
        int x = r.left;
        if (fmt & DT_CENTER) x = r.left + (width - w) / 2;
        else if (fmt & DT_RIGHT) x = r.right - w;
        POINT p = ToDevice(*dc, x, y);
        PutText(*dc, p.x, p.y, line, 0, line.size(), clip, text8, full);
        y += lineH;
    }
    if ((fmt & DT_SINGLELINE) && (fmt & (DT_VCENTER | DT_BOTTOM))) return (y - r.top);
    return total;
}
