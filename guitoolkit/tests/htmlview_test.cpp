/*
 * Drives a CDHTMLView with small pages written to temporary files and checks what the program side
 * sees of them. Pages are loaded first, then values move between page elements and variables
 * through UpdateData, or clicks and presses are sent to elements and reach handlers from the
 * view's event map. Message boxes and opened web links are recorded by the fixture's services, so
 * a test can read them back. The map has to be filled before a page loads, because loading
 * connects the element sinks. The last test closes the view from inside its own handler and checks
 * that the click ends there.
 */
#include "guitoolkit/html/dhtml_view.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/html/html_document.h"
#include "platform/ui/html/html_element.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"
#include "testing/file_helpers.h"

#include <QCoreApplication>
#include <QTextBrowser>

#include <functional>
#include <string>
#include <vector>

namespace {

using vexa::ui::html::HtmlDocument;
using vexa::ui::html::HtmlElement;

// A view with a settable exchange and event map that records what happened.
class TestView : public CDHTMLView {
public:
    // Runs from DoDataExchange, so each UpdateData call runs the function set here, with true for
    // page to variables and false for variables to page. When it is empty nothing is exchanged.
    std::function<void(bool)> exchange;
    // The view gets a pointer to this vector, not a copy. Changes to it reach the sinks only when
    // they are connected again, by a page load or by ConnectDHtmlElementEvents.
    std::vector<DHtmlEventMapEntry> map;
    std::vector<std::string> seen;
    bool safe = false;

    bool IsExternalDispatchSafe() override { return safe; }

protected:
    void DoDataExchange(bool save) override {
        if (exchange)
            exchange(save);
    }
    const std::vector<DHtmlEventMapEntry>* GetDHtmlEventMap() const override { return &map; }
    // The log entry holds the target and, in brackets, the current URL at that moment, which shows
    // when the current URL changes.
    void OnBeforeNavigate(const std::string& url) override {
        CDHTMLView::OnBeforeNavigate(url);
        std::string current;
        GetCurrentUrl(current);
        seen.push_back("before " + url + " [" + current + "]");
    }
    // The entry is written before the base class runs, so it still shows the URL from before this
    // navigation completed. Calling the base first could change what the bracketed part records.
    void OnNavigateComplete(const std::string& url) override {
        std::string current;
        GetCurrentUrl(current);
        seen.push_back("navigated " + url + " [" + current + "]");
        CDHTMLView::OnNavigateComplete(url);
    }
};

class HtmlViewTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(host.Create(nullptr, vexa::ui::CRect(0, 0, 500, 400), 0, vexa::ui::WS_POPUP));
        ASSERT_TRUE(view.Create(&host, vexa::ui::CRect(0, 0, 500, 400), 1));
    }
    // The view is a child of the host, so it goes first, and both windows are gone before the base
    // fixture is torn down.
    void TearDown() override {
        view.DestroyWindow();
        host.DestroyWindow();
        UiTest::TearDown();
    }
    // The first load creates the browser through OnInitialUpdate, which also navigates to
    // about:blank. Each page gets its own file name, page1.html, page2.html and so on, so two
    // loads in one test never share an address.
    void Load(const std::string& markup) {
        if (!view.GetBrowser())
            view.OnInitialUpdate();
        const std::string path = vexa::test::TempPath("view/page" + std::to_string(++m_pages) + ".html");
        vexa::test::WriteFile(path, markup);
        view.Navigate(path);
    }

    vexa::ui::CWnd host;
    TestView view;

private:
    int m_pages = 0;
};

TEST_F(HtmlViewTest, AFreshViewShowsAboutBlankWithAnEmptyUrlUntilComplete) {
    // The string starts non-empty, so the check proves that GetCurrentUrl overwrites it.
    std::string url = "x";
    view.GetCurrentUrl(url);
    EXPECT_EQ(url, "");
    // A made-up pointer that is never followed. It shows that the failing call sets the output to
    // null and does not leave it as it was.
    HtmlDocument* doc = reinterpret_cast<HtmlDocument*>(1);
    EXPECT_EQ(view.GetDHtmlDocument(&doc), E_NOINTERFACE);
    EXPECT_EQ(doc, nullptr);

    view.OnInitialUpdate();
    // In both entries the URL is still empty; it reads about:blank only after the navigation has
    // completed.
    const std::vector<std::string> seen = {"before about:blank []", "navigated about:blank []"};
    EXPECT_EQ(view.seen, seen);
    view.GetCurrentUrl(url);
    EXPECT_EQ(url, "about:blank");
    EXPECT_EQ(view.GetDHtmlDocument(&doc), S_OK);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(view.GetBrowser()->GetDlgCtrlID(), CDHTMLView::kBrowserId);
    EXPECT_EQ(view.GetDefaultURL(), "about:blank");
}

TEST_F(HtmlViewTest, IntegerAndNumberExchangeUsesTheStrictScanners) {
    struct Case {
        const char* text;
        const char* kind;
        bool accepted;
        double value;
        const char* prompt;
    };
    // Spaces and tabs around a number are accepted, other trailing characters are not. 4294967296
    // is 2 to the power 32 and would wrap to 0 in 32 bits, and 70000 is above the short limit of
    // 32767, so both must be refused and not cut down. The value one lower, 4294967295, is the
    // largest that an unsigned 32-bit variable holds.
    const Case cases[] = {
        {" 42\t", "int", true, 42, nullptr},
        {"-7", "int", true, -7, nullptr},
        {"0", "int", true, 0, nullptr},
        {"12abc", "int", false, 0, "Please enter an integer."},
        {"", "int", false, 0, "Please enter an integer."},
        {"abc", "int", false, 0, "Please enter an integer."},
        {"4294967296", "int", false, 0, "Please enter an integer."},
        {"-1", "ulong", false, 0, "Please enter a positive integer."},
        {"4294967295", "ulong", true, 4294967295.0, nullptr},
        {"70000", "short", false, 0, "Please enter an integer."},
        {"-32768", "short", true, -32768, nullptr},
        {" 2.5 ", "double", true, 2.5, nullptr},
        {"1e3", "double", true, 1000, nullptr},
        {"2.5x", "double", false, 0, "Please enter a number."},
        {"inf", "double", false, 0, "Please enter a number."},
        {"-0", "double", false, 0, "Please enter a number."},
    };
    Load("<body><input type=text id=n value=''><input type=text id=after value='5'></body>");
    for (const Case& c : cases) {
        // The record of message boxes is kept by the fixture, so it is cleared to let the count of
        // one below apply to this case alone.
        services->messageBox.asked.clear();
        view.SetElementProperty("n", DISPID_VALUE, c.text);
        double got = 0;
        int32_t after = 0;
        // The function refers to locals of this loop pass. It is replaced at the start of the next
        // pass before UpdateData can call it again.
        view.exchange = [&](bool save) {
            // The type of v selects the overload, and with it the range check and the prompt. The
            // result is widened to double, which holds all 32-bit integers exactly.
            const std::string kind = c.kind;
            if (kind == "int") {
                int32_t v = 0;
                view.DDX_DHtml_ElementText(save, "n", DISPID_VALUE, v);
                got = v;
            } else if (kind == "ulong") {
                uint32_t v = 0;
                view.DDX_DHtml_ElementText(save, "n", DISPID_VALUE, v);
                got = v;
            } else if (kind == "short") {
                int16_t v = 0;
                view.DDX_DHtml_ElementText(save, "n", DISPID_VALUE, v);
                got = v;
            } else {
                double v = 0;
                view.DDX_DHtml_ElementText(save, "n", DISPID_VALUE, v);
                got = v;
            }
            // A second field after the tested one: it stays 0 if the exchange stops at the refused
            // value and becomes 5 if it goes on.
            view.DDX_DHtml_ElementText(save, "after", DISPID_VALUE, after);
        };
        // A reply is queued only where a message box is expected, so an accepted value leaves no
        // unused answer behind for the next case.
        if (!c.accepted)
            services->messageBox.answers.push_back(vexa::ui::IDOK);
        EXPECT_EQ(view.UpdateData(true), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(got, c.value) << c.text;
            EXPECT_EQ(after, 5) << c.text;
            EXPECT_TRUE(services->messageBox.asked.empty()) << c.text;
        } else {
            ASSERT_EQ(services->messageBox.asked.size(), 1u) << c.text;
            EXPECT_EQ(services->messageBox.asked[0].text, c.prompt) << c.text;
            // The exchange stopped at the refused value and focused its element.
            EXPECT_EQ(after, 0) << c.text;
            EXPECT_EQ(view.GetBrowser()->GetDocument()->FocusedElement(),
                      view.GetBrowser()->GetDocument()->Find("n"))
                << c.text;
        }
    }
}

TEST_F(HtmlViewTest, LoadingFormatsNumbers) {
    Load("<body><input type=text id=a><input type=text id=b><p id=c></p></body>");
    int16_t s = -12;
    double d = 1.0 / 3;
    float f = 2.5f;
    view.exchange = [&](bool save) {
        view.DDX_DHtml_ElementText(save, "a", DISPID_VALUE, s);
        view.DDX_DHtml_ElementText(save, "b", DISPID_VALUE, d);
        // A paragraph has no value property, so the number goes into its inner text.
        view.DDX_DHtml_ElementText(save, "c", DISPID_IHTMLELEMENT_INNERTEXT, f);
    };
    EXPECT_TRUE(view.UpdateData(false));
    EXPECT_EQ(*view.GetElementProperty("a", DISPID_VALUE), "-12");
    // One third is written with 15 significant digits.
    EXPECT_EQ(*view.GetElementProperty("b", DISPID_VALUE), "0.333333333333333");
    EXPECT_EQ(view.GetElementText("c"), "2.5");
}

TEST_F(HtmlViewTest, RadioCollectionsCheckBoxesAndSelections) {
    Load(R"(<body><input type=radio name=speed value=10><input type=radio name=speed value=100>
<input type=radio name=speed value=1000><input type=radio name=lone>
<input type=checkbox id=cb><select id=s><option value=a>Alpha</option><option value=b>Beta</option></select></body>)");
    // Three buttons share the name "speed" and count as a collection. A name with one button is
    // found as a plain element, and an unknown name is an error.
    HtmlElement* first = nullptr;
    bool collection = false;
    EXPECT_EQ(view.GetElement("speed", &first, &collection), S_OK);
    EXPECT_TRUE(collection);
    EXPECT_EQ(view.GetElement("lone", &first, &collection), S_OK);
    EXPECT_FALSE(collection);
    EXPECT_EQ(view.GetElement("none", &first, &collection), E_NOINTERFACE);

    // The starting values are ones that the exchange would not produce here, so it is visible
    // which variables were written and which were left alone.
    long radio = -5;
    long lone = 7;
    int check = 0;
    std::string selText, selValue;
    long selIndex = 0;
    view.exchange = [&](bool save) {
        view.DDX_DHtml_Radio(save, "speed", radio);
        view.DDX_DHtml_Radio(save, "lone", lone);
        view.DDX_DHtml_CheckBox(save, "cb", check);
        view.DDX_DHtml_SelectString(save, "s", selText);
        view.DDX_DHtml_SelectValue(save, "s", selValue);
        view.DDX_DHtml_SelectIndex(save, "s", selIndex);
    };
    ASSERT_TRUE(view.UpdateData(true));
    // With no button chosen the index is -1. The list reports the same when no option is selected.
    EXPECT_EQ(radio, -1);
    EXPECT_EQ(lone, 7); // one button is no collection: nothing exchanged
    EXPECT_EQ(check, 0);
    EXPECT_EQ(selText, "");
    EXPECT_EQ(selIndex, -1);

    HtmlDocument& doc = *view.GetBrowser()->GetDocument();
    // The result is the position in the group counted from 0, not the value attribute: the third
    // button gives 2, not 1000.
    view.GetBrowser()->ClickElement(*doc.FindAll("speed")[2]);
    view.GetBrowser()->ClickElement(*doc.Find("cb"));
    view.GetBrowser()->ClickElement(*doc.Options(*doc.Find("s"))[1]);
    ASSERT_TRUE(view.UpdateData(true));
    EXPECT_EQ(radio, 2);
    EXPECT_EQ(check, 1);
    EXPECT_EQ(selText, "Beta");
    EXPECT_EQ(selValue, "b");
    EXPECT_EQ(selIndex, 1);

    // Now the other direction. The text, the value and the index all name the first option, so the
    // three list exchanges agree and their order does not matter.
    radio = 1;
    check = 2;
    selText = "Alpha";
    selValue = "a";
    selIndex = 0;
    ASSERT_TRUE(view.UpdateData(false));
    EXPECT_TRUE(doc.IsChecked(*doc.FindAll("speed")[1]));
    EXPECT_FALSE(doc.IsChecked(*doc.FindAll("speed")[2]));
    EXPECT_FALSE(doc.IsChecked(*doc.Find("cb")));
    // A check value of 2 is the third state: the box is indeterminate and does not count as
    // checked.
    EXPECT_TRUE(doc.IsIndeterminate(*doc.Find("cb")));
    EXPECT_EQ(doc.SelectedIndex(*doc.Find("s")), 0);
    EXPECT_EQ(view.Select_FindString(doc.Find("s"), "Beta"), 1);
    // The search is case sensitive, so "beta" is not found and gives -1.
    EXPECT_EQ(view.Select_FindString(doc.Find("s"), "beta"), -1);

    // Embedded controls are not there.
    std::optional<std::string> control = "kept";
    // Exchanging an embedded control empties the variable but does not count as a refusal, so
    // UpdateData still succeeds.
    view.exchange = [&](bool save) { view.DDX_DHtml_AxControl(save, "ctl", "Caption", control); };
    ASSERT_TRUE(view.UpdateData(true));
    EXPECT_FALSE(control.has_value());
    void* dispatch = &control;
    EXPECT_EQ(view.GetControlDispatch("ctl", &dispatch), E_NOINTERFACE);
    EXPECT_EQ(dispatch, nullptr);
}

TEST_F(HtmlViewTest, ConnectingTwiceKeepsOneSinkPerElement) {
    std::vector<std::string> handled;
    // The returned handler keeps its own copy of the label pointer, because the parameter is gone
    // by the time a click arrives. The list is held by reference and must outlive the clicks.
    const auto record = [&handled](const char* what) {
        return [&handled, what](HtmlElement* e) {
            handled.push_back(std::string(what) + " " + e->GetAttribute("data"));
            return S_OK;
        };
    };
    // Two entries name "box", for a click and for a press. They must share one sink, or a second
    // connection would make each handler run twice.
    view.map = {
        {DHtmlEventKind::Element, DISPID_HTMLELEMENTEVENTS_ONCLICK, "box", record("box")},
        {DHtmlEventKind::Element, DISPID_HTMLELEMENTEVENTS_ONMOUSEDOWN, "box", record("box-down")},
        {DHtmlEventKind::Control, DISPID_HTMLELEMENTEVENTS_ONCLICK, "ctl", record("ctl")},
        {DHtmlEventKind::Class, DISPID_HTMLELEMENTEVENTS_ONCLICK, "next_hop", record("hop")},
        {DHtmlEventKind::Tag, DISPID_HTMLELEMENTEVENTS_ONCLICK, "IMG", record("img")},
    };
    Load(R"(<body><div id=box data=B><a id=inner href="#">in the box</a></div>
<a class="link next_hop" data=R2 href="#">Go to Next Hop</a><img id=pic data=P src="none.gif"></body>)");
    // Only the "box" element counts here: the control, class and tag entries add nothing to this
    // number.
    EXPECT_EQ(view.ElementSinkCount(), 1u);
    EXPECT_EQ(view.ConnectDHtmlElementEvents(), S_OK);
    EXPECT_EQ(view.ElementSinkCount(), 1u);
    EXPECT_EQ(view.ControlSinkCount(), 0u);

    HtmlDocument& doc = *view.GetBrowser()->GetDocument();
    // The click lands on the link inside the box. The handler receives the box that the entry
    // names, not the link, hence "box B".
    view.GetBrowser()->ClickElement(*doc.Find("inner"));
    // A press alone must run only the mouse-down entry, so no second "box B" follows it.
    view.GetBrowser()->PressElement(*doc.Find("box"));
    // The link has no id, so it is looked up by class. It carries two classes, and the entry has
    // to match one of them and not the whole attribute.
    for (const auto& c : doc.Body()->Children())
        if (c->HasClass("next_hop"))
            view.GetBrowser()->ClickElement(*c);
    // The entry says "IMG" and the page says "img": tag names are compared without regard to case.
    view.GetBrowser()->ClickElement(*doc.Find("pic"));
    const std::vector<std::string> expected = {"box B", "box-down B", "hop R2", "img P"};
    EXPECT_EQ(handled, expected);

    // A new page drops the sinks of the old one.
    view.map.resize(1);
    Load("<body><p>no box</p></body>");
    EXPECT_EQ(view.ElementSinkCount(), 0u);
}

TEST_F(HtmlViewTest, ScriptNeverRunsAndWebLinksGoToTheUrlService) {
    Load(R"P(<head><title>Page title</title></head><body><p id=x>before</p>
<script>document.getElementById('x').innerText = 'ran';</script>
<a id=run href="javascript:document.getElementById('x').innerText='ran'" onclick="document.getElementById('x').innerText='ran'">run</a>
<a id=web href="http://example.com/path">web</a></body>)P");
    std::string url;
    view.GetCurrentUrl(url);
    HtmlDocument& doc = *view.GetBrowser()->GetDocument();
    // This link offers two ways to run script, its address and its onclick attribute. The
    // paragraph must keep its text, and the address must not reach the URL service either.
    view.GetBrowser()->ClickElement(*doc.Find("run"));
    EXPECT_EQ(view.GetElementText("x"), "before");
    const auto* browser = qobject_cast<QTextBrowser*>(view.GetBrowser()->GetWidget());
    ASSERT_NE(browser, nullptr);
    // The source of the script block must not appear as page text.
    EXPECT_FALSE(browser->toPlainText().contains("getElementById"));
    EXPECT_TRUE(browser->toPlainText().contains("before"));
    EXPECT_TRUE(services->urlOpen.opened.empty());

    view.GetBrowser()->ClickElement(*doc.Find("web"));
    EXPECT_EQ(services->urlOpen.opened, std::vector<std::string>{"http://example.com/path"});
    std::string after;
    view.GetCurrentUrl(after);
    // The web link was handed to the service, so the view itself stays on its page.
    EXPECT_EQ(after, url);
}

TEST_F(HtmlViewTest, TextHtmlPropertiesAndTitle) {
    // Set before loading, so that the title of the loaded page becomes the window text.
    view.SetUseHtmlTitle(true);
    Load("<head><title>Page title</title></head><body><div id=d class=k></div></body>");
    EXPECT_EQ(view.GetWindowText(), "Page title");
    // Text is stored as text: its markup characters come back as entities when the element is read
    // as HTML.
    view.SetElementText("d", "<b>&</b>");
    EXPECT_EQ(view.GetElementHtml("d"), "&lt;b&gt;&amp;&lt;/b&gt;");
    // Ordinary markup is kept, but the object tag is turned into visible text, so no embedded
    // object comes into the page.
    view.SetElementHtml("d", "<b>bold</b><object data=x></object>");
    EXPECT_EQ(view.GetElementHtml("d"), "<b>bold</b>&lt;object data=x&gt;&lt;/object&gt;");
    EXPECT_EQ(*view.GetElementProperty("d", DISPID_IHTMLELEMENT_CLASSNAME), "k");
    // An unknown property number and a missing element both give no value, which differs from a
    // property that is present but empty.
    EXPECT_FALSE(view.GetElementProperty("d", 12345).has_value());
    EXPECT_FALSE(view.GetElementProperty("missing", DISPID_VALUE).has_value());
    view.SetElementProperty("d", DISPID_IHTMLELEMENT_TITLE, "tip");
    EXPECT_EQ(view.GetBrowser()->GetElementAttribute("d", "title"), "tip");
    EXPECT_STREQ(DhtmlPropertyName(DISPID_IHTMLINPUTELEMENT_CHECKED), "checked");
}

TEST_F(HtmlViewTest, ResourcePagesAndTheExternalObject) {
    const std::string page = vexa::test::TempPath("view/res5.html");
    vexa::test::WriteFile(page, "<body><p id=r>from the resources</p></body>");
    // The resource is registered under the name "#5", which is how the numeric id 5 is looked up.
    vexa::ui::Resources::Instance().AddDataPath("HTML", "#5", page);
    view.OnInitialUpdate();
    ASSERT_TRUE(view.LoadFromResource(5));
    std::string url;
    view.GetCurrentUrl(url);
    EXPECT_EQ(url, "res://" + QCoreApplication::applicationFilePath().toStdString() + "/5");
    EXPECT_EQ(view.GetElementText("r"), "from the resources");

    int external = 0;
    // The object is a plain int whose address serves as an opaque pointer. Having the object is
    // not enough: GetExternal hands it out only once the view also says that dispatch is allowed,
    // and until then the output is null.
    void* out = &external;
    EXPECT_EQ(view.GetExternal(&out), E_NOTIMPL);
    view.SetExternalDispatch(&external);
    EXPECT_EQ(view.GetExternal(&out), E_NOTIMPL);
    EXPECT_EQ(out, nullptr);
    view.safe = true;
    EXPECT_EQ(view.GetExternal(&out), S_OK);
    EXPECT_EQ(out, &external);
}

TEST_F(HtmlViewTest, AHandlerThatClosesTheViewEndsTheClick) {
    const struct {
        const char* name;
        int32_t event;
        const char* element;
    } cases[] = {
        {"click on a check box", DISPID_HTMLELEMENTEVENTS_ONCLICK, "cb"},
        {"click on a link", DISPID_HTMLELEMENTEVENTS_ONCLICK, "next"},
        {"press on a link", DISPID_HTMLELEMENTEVENTS_ONMOUSEDOWN, "next"},
    };
    const std::string other = vexa::test::TempPath("view/other.html");
    // The link target really exists, so a navigation that wrongly went on would be logged in seen.
    vexa::test::WriteFile(other, "<body><p>other</p></body>");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case closes its view for good, so it needs a new one. The handler refers to this
        // local view, which outlives the click because both end with the loop pass.
        TestView closing;
        ASSERT_TRUE(closing.Create(&host, vexa::ui::CRect(0, 0, 500, 400), 2));
        // The map is set before the first page load, so the sinks are in place once the page is
        // there.
        closing.map = {{DHtmlEventKind::Element, c.event, c.element, [&closing](HtmlElement*) {
                            closing.DestroyWindow();
                            return S_OK;
                        }}};
        closing.OnInitialUpdate();
        const std::string page = vexa::test::TempPath("view/closing.html");
        vexa::test::WriteFile(page, "<body><p><input type=checkbox id=cb> box <a id=next href=\"" + other +
                                        "\">next</a></p></body>");
        closing.Navigate(page);
        host.ShowWindow(vexa::ui::SW_SHOW);
        // Fetched while the view is open, because the panel is asked about its window again after
        // the view has been destroyed.
        vexa::ui::CHtmlPanel* panel = closing.GetBrowser();
        // Looks for the element by probing points two pixels apart, row by row. An x of -1 means
        // not found, and both loops stop at the first hit.
        vexa::ui::CPoint at(-1, -1);
        for (int y = 0; y < 80 && at.x < 0; y += 2)
            for (int x = 2; x < 200 && at.x < 0; x += 2)
                if (HtmlElement* e = panel->ElementAtPoint(vexa::ui::CPoint(x, y)); e && e->Id() == c.element)
                    at = vexa::ui::CPoint(x, y);
        ASSERT_GE(at.x, 0);
        auto* browser = qobject_cast<QTextBrowser*>(panel->GetWidget());
        // The point is relative to the panel, but a text browser takes its mouse input in its
        // viewport, so the offset between the two is removed.
        const QPoint inViewport = browser->viewport()->mapFrom(browser, QPoint(at.x, at.y));
        // Drops the entries from the loads above, so anything left later was caused by the click.
        closing.seen.clear();
        vexa::ui::testing::InputScript(browser->viewport())
            .Click(vexa::ui::CPoint(inViewport.x(), inViewport.y()))
            .Run();
        // Lets work that was queued by the click run before the checks, so a late navigation would
        // be noticed too.
        vexa::ui::testing::PumpEvents();
        EXPECT_FALSE(closing.IsWindow());
        EXPECT_FALSE(panel->IsWindow());
        EXPECT_TRUE(closing.seen.empty()) << "nothing more is loaded";
    }
}

} // namespace
