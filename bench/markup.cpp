// Reading a large map page: the cursor walk of CMarkup against the same walk written directly on
// pugixml. Run by hand on a Release build:  build-release/bench/markup --benchmark_counters_tabular=true
#include "platform/markup/markup.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <charconv>
#include <cstdio>
#include <string>

namespace {

// 50 MiB, that is 52,428,800 bytes. Page() checks it before each component, so the finished text
// runs slightly past it.
constexpr std::size_t kTargetBytes = 50u << 20;

// The text goes in as it is, without escaping, so callers must pass none that holds markup
// characters such as < or &.
void Element(std::string& out, const char* name, const std::string& text) {
    out += '<';
    out += name;
    out += '>';
    out += text;
    out += "</";
    out += name;
    out += ">\n";
}

// The longest finite double needs 331 characters here (sign, 309 integer digits, point, 20
// decimals), so the buffer always holds the result. to_chars writes no terminator, hence the
// string is cut at r.ptr. For example, 1.25 becomes 1.25 followed by eighteen zeros.
std::string Fixed20(double v) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 20);
    return std::string(buf, r.ptr);
}

// A page: a head and many components, each with the drawing-object fields, a few unknown
// elements a reader passes over, text and a list of points.
const std::string& Page() {
    static const std::string page = [] {
        std::string s = "<Root>\n<Head>\n";
        Element(s, "MapVersion", "3");
        Element(s, "Name", "Generated page");
        Element(s, "ActiveZoom", Fixed20(1.25));
        s += "</Head>\n<Body>\n<Components>\n";
        // The size is tested only between components, so the last one is complete and the closing
        // tags below keep the document well formed.
        for (int i = 0; s.size() < kTargetBytes; ++i) {
            s += "<Component Type=\"" + std::to_string(3 + i % 40) + "\">\n";
            Element(s, "OBJ", "OBJ");
            Element(s, "Type", std::to_string(3 + i % 40));
            Element(s, "ObjectID", std::to_string(i + 1));
            // The left edge runs from -500 to 499, which gives the integer conversions negative
            // numbers as well.
            Element(s, "RectLeft", std::to_string(i % 1000 - 500));
            Element(s, "RectTop", std::to_string(i % 700));
            Element(s, "RectRight", std::to_string(i % 1000 + 40));
            Element(s, "RectBottom", std::to_string(i % 700 + 30));
            Element(s, "Radian", Fixed20(i * 0.001));
            Element(s, "State", "1");
            // Neither walk asks for this element, so the search for Visible, which starts at
            // State, has to step over it.
            Element(s, "Extension", "unknown to this reader");
            Element(s, "Visible", "1");
            Element(s, "Name", "Device-" + std::to_string(i));
            Element(s, "Description", "interface GigabitEthernet0/" + std::to_string(i % 48));
            s += "<Points>\n";
            for (int p = 0; p < 3; ++p) {
                s += "<Point>\n";
                Element(s, "Pointsx", Fixed20(i * 1.5 + p));
                Element(s, "Pointsy", Fixed20(i * -0.75 - p));
                s += "</Point>\n";
            }
            s += "</Points>\n</Component>\n";
        }
        s += "</Components>\n</Body>\n</Root>\n";
        return s;
    }();
    return page;
}

// What one walk gathered. The sums show that two walks read the same values, and they give the
// optimiser a result it can't discard.
struct Totals {
    long long ints = 0;
    double doubles = 0;
    std::size_t textBytes = 0;
    long long elements = 0;
};

// The names stand in the order the elements have within a component. Next only searches forward
// from its last hit, so a name listed too early or too late would make it miss others.
const char* const kIntNames[] = {"Type",      "ObjectID",   "RectLeft", "RectTop",
                                 "RectRight", "RectBottom", "State",    "Visible"};

void WalkCursor(CMarkup& m, Totals& t) {
    // Each iteration walks the same CMarkup again, so the cursor has to go back to the start
    // first.
    m.ResetPos();
    std::string text;
    int n = 0;
    double d = 0;
    m.FindElem("Root");
    m.IntoElem();
    m.FindElem("Head");
    m.IntoElem();
    m.GetData("MapVersion", n);
    m.GetData("Name", text);
    m.GetData("ActiveZoom", d);
    // Back up to the level of Head, where Body follows as a sibling. Each IntoElem needs its
    // OutOfElem, or the next search would run among the wrong children.
    m.OutOfElem();
    m.FindElem("Body");
    m.IntoElem();
    m.FindElem("Components");
    m.IntoElem();
    while (m.FindElem("Component")) {
        ++t.elements;
        m.GetAttrib("Type", n);
        t.ints += n;
        m.IntoElem();
        m.GetData("OBJ", text);
        t.textBytes += text.size();
        for (const char* name : kIntNames) {
            if (m.GetData(name, n))
                t.ints += n;
            // Counted whether or not the read succeeded, as the fixed additions below are. A
            // component with three points adds 1 + 8 + 4 + 3 * 3 = 22.
            ++t.elements;
        }
        if (m.GetData("Radian", d))
            t.doubles += d;
        if (m.GetData("Name", text))
            t.textBytes += text.size();
        if (m.GetData("Description", text))
            t.textBytes += text.size();
        t.elements += 4;
        if (m.FindElem("Points")) {
            m.IntoElem();
            while (m.FindElem("Point")) {
                m.IntoElem();
                if (m.GetData("Pointsx", d))
                    t.doubles += d;
                if (m.GetData("Pointsy", d))
                    t.doubles += d;
                m.OutOfElem();
                t.elements += 3;
            }
            m.OutOfElem();
        }
        m.OutOfElem();
    }
}

// The same reads on pugixml: forward search from the last element read, pugixml's own conversions.
pugi::xml_node Next(pugi::xml_node parent, pugi::xml_node& cur, const char* name) {
    // An empty cur means nothing has been found under this parent yet, so the search starts at its
    // first child. On a miss cur stays where it was, and a later name can still be found from
    // there.
    pugi::xml_node n = cur ? cur.next_sibling(name) : parent.child(name);
    if (n)
        cur = n;
    return n;
}

void WalkPugi(const pugi::xml_document& doc, Totals& t) {
    std::string text;
    pugi::xml_node head = doc.child("Root").child("Head");
    pugi::xml_node cur;
    int n = Next(head, cur, "MapVersion").text().as_int();
    text = Next(head, cur, "Name").child_value();
    double d = Next(head, cur, "ActiveZoom").text().as_double();
    (void)n;
    (void)d;
    pugi::xml_node comps = doc.child("Root").child("Body").child("Components");
    for (pugi::xml_node c = comps.child("Component"); c; c = c.next_sibling("Component")) {
        ++t.elements;
        t.ints += c.attribute("Type").as_int();
        // A fresh cursor for each component; one carried over would go on searching among the
        // previous component's children.
        pugi::xml_node at;
        text = Next(c, at, "OBJ").child_value();
        t.textBytes += text.size();
        for (const char* name : kIntNames) {
            if (pugi::xml_node e = Next(c, at, name))
                t.ints += e.text().as_int();
            ++t.elements;
        }
        if (pugi::xml_node e = Next(c, at, "Radian"))
            t.doubles += e.text().as_double();
        // The value is copied into a string before it is measured, so this walk pays for the copy
        // as the cursor walk does.
        if (pugi::xml_node e = Next(c, at, "Name"))
            t.textBytes += (text = e.child_value()).size();
        if (pugi::xml_node e = Next(c, at, "Description"))
            t.textBytes += (text = e.child_value()).size();
        t.elements += 4;
        if (pugi::xml_node pts = Next(c, at, "Points")) {
            pugi::xml_node pc;
            while (pugi::xml_node p = Next(pts, pc, "Point")) {
                pugi::xml_node pp;
                if (pugi::xml_node e = Next(p, pp, "Pointsx"))
                    t.doubles += e.text().as_double();
                if (pugi::xml_node e = Next(p, pp, "Pointsy"))
                    t.doubles += e.text().as_double();
                t.elements += 3;
            }
        }
    }
}

// The totals are those of a single walk. kIsIterationInvariantRate multiplies them by the
// iteration count and divides by the time, which gives elements per second.
void Report(benchmark::State& state, const Totals& t) {
    state.counters["elements"] = benchmark::Counter(static_cast<double>(t.elements));
    state.counters["elem/s"] =
        benchmark::Counter(static_cast<double>(t.elements), benchmark::Counter::kIsIterationInvariantRate);
    benchmark::DoNotOptimize(t.ints);
    benchmark::DoNotOptimize(t.doubles);
}

void BM_LoadCMarkup(benchmark::State& state) {
    for (auto _ : state) {
        // Made inside the loop, so each iteration parses into a new object and its destruction is
        // timed too.
        CMarkup m;
        if (!m.SetDoc(Page()))
            state.SkipWithError(m.GetError().c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Page().size()));
}

void BM_LoadPugixml(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document doc;
        // load_buffer parses a private copy, which leaves the shared page text intact for the next
        // iteration; the time includes that copy.
        if (!doc.load_buffer(Page().data(), Page().size()))
            state.SkipWithError("parse failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Page().size()));
}

void BM_WalkCMarkup(benchmark::State& state) {
    CMarkup m;
    // Parsed once ahead of the loop, so only the walk is timed.
    m.SetDoc(Page());
    Totals t;
    for (auto _ : state) {
        // Cleared for each walk, otherwise the totals would grow with the number of iterations.
        t = Totals();
        WalkCursor(m, t);
    }
    Report(state, t);
}

void BM_WalkPugixml(benchmark::State& state) {
    pugi::xml_document doc;
    doc.load_buffer(Page().data(), Page().size());
    Totals t;
    for (auto _ : state) {
        t = Totals();
        WalkPugi(doc, t);
    }
    Report(state, t);
}

// Both walks must see the same document the same way.
void BM_CheckSameReads(benchmark::State& state) {
    CMarkup m;
    m.SetDoc(Page());
    pugi::xml_document doc;
    doc.load_buffer(Page().data(), Page().size());
    for (auto _ : state) {
        Totals a, b;
        WalkCursor(m, a);
        WalkPugi(doc, b);
        // The doubles are compared exactly. That works only while both walks add the same values
        // in the same order and both libraries convert each text to the same double.
        if (a.ints != b.ints || a.doubles != b.doubles || a.textBytes != b.textBytes ||
            a.elements != b.elements)
            state.SkipWithError("the walks disagree");
    }
}

} // namespace

// The page and both walks are deterministic, so one iteration settles whether they agree.
BENCHMARK(BM_CheckSameReads)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCMarkup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPugixml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkCMarkup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkPugixml)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
