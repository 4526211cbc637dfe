/*
 * Drives an HTML panel inside a top-level window and checks what its owner sees. A navigation
 * loads a file, a resource or a blank page and reports to the handler in a fixed order; a click
 * goes to the handler first and runs its default action only if the handler declines it. The
 * fixture creates the host window before the panel and destroys them in reverse order. Addresses
 * meant for other programs are recorded by the test services, where the tests read them back.
 */
#include "platform/ui/app/resources.h"
#include "platform/ui/html/html_document.h"
#include "platform/ui/html/html_element.h"
#include "platform/ui/html/html_panel.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"
#include "testing/file_helpers.h"

#include <log4cpp/AppenderSkeleton.hh>
#include <log4cpp/Category.hh>

#include <QAbstractScrollArea>

#include <string>
#include <vector>

namespace vexa::ui {
namespace {

using html::HtmlElement;

// What the panel told its owner, in order.
class RecordingHandler : public HtmlPanelHandler {
public:
    explicit RecordingHandler(CHtmlPanel& panel) : m_panel(panel) {}
    void OnBeforeNavigate(const std::string& url) override {
        // The address in brackets is read from the panel during the call, so the record shows
        // whether it was already set at that stage.
        calls.push_back("before " + url + " [" + m_panel.GetLocationURL() + "]");
    }
    void OnNavigateComplete(const std::string& url) override {
        calls.push_back("navigated " + url + " [" + m_panel.GetLocationURL() + "]");
    }
    void OnDocumentComplete(const std::string& url) override { calls.push_back("complete " + url); }
    bool OnElementEvent(int32_t eventId, HtmlElement& element) override {
        // Event number, class and data are joined by spaces; a missing attribute leaves its place
        // empty but keeps the space.
        events.push_back(std::to_string(eventId) + " " + element.GetAttribute("class") + " " +
                         element.GetAttribute("data"));
        return takeEvents;
    }
    std::vector<std::string> calls;
    std::vector<std::string> events;
    bool takeEvents = false;

private:
    CHtmlPanel& m_panel;
};

class GuiLog : public log4cpp::AppenderSkeleton {
public:
    GuiLog() : AppenderSkeleton("html-panel-test"), m_category(log4cpp::Category::getInstance("gui")) {
        // The category is shared and does not own an appender passed by reference, so the
        // destructor has to take it out again before the object dies.
        m_category.addAppender(*this);
    }
    ~GuiLog() override { m_category.removeAppender(this); }
    void close() override {}
    bool requiresLayout() const override { return false; }
    void setLayout(log4cpp::Layout*) override {}
    std::vector<std::string> lines;

protected:
    void _append(const log4cpp::LoggingEvent& event) override { lines.push_back(event.message); }

private:
    log4cpp::Category& m_category;
};

// A top-level window that records caption presses.
class Host : public CWnd {
public:
    Host() {
        // For this message wParam carries the hit-test code, which tells a caption press from one
        // on another part of the frame.
        OnMessage(WM_NCLBUTTONDOWN, [this](Message& m) {
            captionPresses.push_back(m.wParam);
            return 0;
        });
    }
    std::vector<WPARAM> captionPresses;
};

class HtmlPanelTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(host.Create(nullptr, CRect(0, 0, 400, 300), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(panel.Create(&host, CRect(0, 0, 400, 300), 102));
        panel.SetHandler(&handler);
    }
    void TearDown() override {
        // The child goes before its parent, and both before the base fixture ends.
        panel.DestroyWindow();
        host.DestroyWindow();
        UiTest::TearDown();
    }
    std::string Page(const std::string& name, const std::string& markup) {
        const std::string path = test::TempPath("pages/" + name);
        test::WriteFile(path, markup);
        return path;
    }

    Host host;
    CHtmlPanel panel;
    RecordingHandler handler{panel};
};

TEST_F(HtmlPanelTest, NavigationRunsTheCycleWithTheAddressSetOnlyOnCompletion) {
    EXPECT_EQ(panel.GetLocationURL(), "");
    EXPECT_EQ(panel.GetDocument(), nullptr);
    ASSERT_TRUE(panel.Navigate("about:blank"));
    const std::string page =
        Page("a.html", "<html><head><title>Tip</title></head><body><p id=x>hi</p></body>");
    ASSERT_TRUE(panel.Navigate(page));
    // The second "before" entry shows an empty address although about:blank was loaded: a new
    // navigation clears it, and it is set again by the time of the "navigated" call.
    const std::vector<std::string> expected = {
        "before about:blank []",  "navigated about:blank [about:blank]",   "complete about:blank",
        "before " + page + " []", "navigated " + page + " [" + page + "]", "complete " + page,
    };
    EXPECT_EQ(handler.calls, expected);
    EXPECT_EQ(panel.GetTitle(), "Tip");
    EXPECT_EQ(panel.GetElementText("x"), "hi");
}

TEST_F(HtmlPanelTest, AddressesThatAreNotPagesNeverLoad) {
    const std::string page = Page("stay.html", "<body><p id=x>stay</p></body>");
    ASSERT_TRUE(panel.Navigate(page));
    // Drops the calls of the first load, so an empty list means the refused addresses raised none.
    handler.calls.clear();
    EXPECT_FALSE(panel.Navigate("http://example.com/a"));
    EXPECT_FALSE(panel.Navigate("mailto:ops@example.com"));
    EXPECT_FALSE(panel.Navigate("javascript:alert(1)"));
    EXPECT_FALSE(panel.Navigate("ftp://example.com/x"));
    EXPECT_TRUE(handler.calls.empty());
    EXPECT_EQ(panel.GetLocationURL(), page);
    EXPECT_EQ(panel.GetElementText("x"), "stay");
    // Web and mail addresses are handed to the opener service; the script and ftp ones are not
    // passed on.
    const std::vector<std::string> opened = {"http://example.com/a", "mailto:ops@example.com"};
    EXPECT_EQ(services->urlOpen.opened, opened);

    // A missing file still completes, with an empty page.
    EXPECT_TRUE(panel.Navigate(test::TempPath("pages/missing.html")));
    EXPECT_EQ(panel.GetElementText("x"), "");
    EXPECT_EQ(panel.GetLocationURL(), test::TempPath("pages/missing.html"));
}

TEST_F(HtmlPanelTest, ResourcePagesLoadByNameAndNumber) {
    const std::string five = Page("five.html", "<body><p id=n>five</p></body>");
    // A page number is looked up as # plus the digits, and a name in upper case, so tip.html in
    // the address finds TIP.HTML.
    Resources::Instance().AddDataPath("HTML", "#5", five);
    Resources::Instance().AddDataPath("HTML", "TIP.HTML", five);
    ASSERT_TRUE(panel.Navigate("res:///opt/vexa/bin/vexareader/5"));
    EXPECT_EQ(panel.GetElementText("n"), "five");
    // The blank page in between clears the text, so the second match can't be left over from the
    // first load.
    ASSERT_TRUE(panel.Navigate("about:blank"));
    ASSERT_TRUE(panel.Navigate("res:///opt/vexa/bin/vexareader/tip.html"));
    EXPECT_EQ(panel.GetElementText("n"), "five");
}

TEST_F(HtmlPanelTest, MyNavigateSkipsTheSamePageUnlessForcedAndLogs) {
    GuiLog log;
    const std::string page = Page("sub/nomal.html", "<body><div id=content></div></body>");
    panel.MyNavigate(page, false);
    EXPECT_FALSE(panel.IsNavigating());
    EXPECT_EQ(handler.calls.size(), 3u);
    const std::vector<std::string> expectedLog = {"Begin MyNavigate", "End MyNavigate"};
    EXPECT_EQ(log.lines, expectedLog);

    // The same page under another spelling of its path.
    std::string other = test::TempPath("pages/sub/../sub/nomal.html");
    // The edit exists only in the loaded tree; if the next call reloaded the file, the text would
    // be empty again.
    panel.SetElementText("content", "kept");
    panel.MyNavigate(other, false);
    EXPECT_EQ(handler.calls.size(), 3u);
    EXPECT_EQ(panel.GetElementText("content"), "kept");
    EXPECT_EQ(log.lines.size(), 2u);

    // Forcing reloads even the same page: three more calls, two more log lines, and the edit is
    // gone.
    panel.MyNavigate(other, true);
    EXPECT_EQ(handler.calls.size(), 6u);
    EXPECT_EQ(panel.GetElementText("content"), "");
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_FALSE(panel.IsNavigating());

    // An address that never completes leaves the wait at once under the manual clock.
    panel.MyNavigate("ftp://example.com/", false);
    // The navigation still counts as running since nothing completed it, yet both log lines are
    // written, 4 + 2 = 6.
    EXPECT_TRUE(panel.IsNavigating());
    EXPECT_EQ(log.lines.size(), 6u);
}

TEST_F(HtmlPanelTest, SetTextIsEscapedAndSetHtmlFiltered) {
    ASSERT_TRUE(panel.Navigate(
        Page("c.html", "<body><div id=content></div><span id=s style='color:red'>s</span></body>")));
    EXPECT_TRUE(panel.SetElementText("content", "<b>x</b>"));
    EXPECT_EQ(panel.GetElementHtml("content"), "&lt;b&gt;x&lt;/b&gt;");
    EXPECT_TRUE(panel.SetElementHtml("content", "<b>x</b><script>y()</script>"));
    EXPECT_EQ(panel.GetElementHtml("content"), "<b>x</b>&lt;script&gt;y()&lt;/script&gt;");
    EXPECT_FALSE(panel.SetElementText("nothing", "x"));
    EXPECT_TRUE(panel.SetElementAttribute("content", "data", "R1"));
    EXPECT_EQ(panel.GetElementAttribute("content", "data"), "R1");
    EXPECT_TRUE(panel.SetElementDisplay("s", "none"));
    // Changing the display rewrites the style, so color:red comes back with a space and a
    // semicolon.
    EXPECT_EQ(panel.GetElementAttribute("s", "style"), "color: red; display: none;");

    panel.SetBodyHtml("<p id=p>body</p>");
    EXPECT_EQ(panel.GetBodyHtml(), "<p id=\"p\">body</p>");
}

TEST_F(HtmlPanelTest, BodyHeightFollowsTheContent) {
    ASSERT_TRUE(panel.Navigate(Page("h.html", "<body><div id=content>one line</div></body>")));
    const int oneLine = panel.GetBodyScrollHeight();
    EXPECT_GT(oneLine, 0);
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += "line<br>";
    panel.SetElementHtml("content", many);
    // Forty lines against one: a factor of ten leaves room for margins, yet fails if the height
    // did not follow the new content.
    EXPECT_GT(panel.GetBodyScrollHeight(), oneLine * 10);
}

TEST_F(HtmlPanelTest, ClicksReportTheElementThenRunTheDefault) {
    ASSERT_TRUE(panel.Navigate(Page("k.html", R"(<body>
<a id=hop class=next_hop data="R2" href="http://example.com/">Go to Next Hop</a>
<a id=rel href="second.html">next</a>
<input type=checkbox id=cb></body>)")));
    // Written beside the first page, since the relative link is resolved against that page's
    // folder; the file only has to exist by the time of the click.
    Page("second.html", "<body><p id=two>second</p></body>");
    html::HtmlDocument& doc = *panel.GetDocument();

    // The first click is claimed by the handler, so the address is not opened; the second raises
    // the same event but is let through.
    handler.takeEvents = true;
    panel.ClickElement(*doc.Find("hop"));
    EXPECT_TRUE(services->urlOpen.opened.empty());
    handler.takeEvents = false;
    panel.ClickElement(*doc.Find("hop"));
    const std::vector<std::string> opened = {"http://example.com/"};
    EXPECT_EQ(services->urlOpen.opened, opened);
    const std::vector<std::string> events = {"-600 next_hop R2", "-600 next_hop R2"};
    EXPECT_EQ(handler.events, events);

    panel.ClickElement(*doc.Find("cb"));
    EXPECT_TRUE(doc.IsChecked(*doc.Find("cb")));

    panel.ClickElement(*doc.Find("rel"));
    EXPECT_EQ(panel.GetElementText("two"), "second");
}

TEST_F(HtmlPanelTest, APressOnTheHeaderDragsTheTopLevelWindow) {
    ASSERT_TRUE(
        panel.Navigate(Page("d.html", "<body><div id=header>Path Log</div><p id=other>text</p></body>")));
    panel.PressElement(*panel.GetDocument()->Find("other"));
    EXPECT_TRUE(host.captionPresses.empty());

    // Find the header's text on the screen, as a press would.
    HtmlElement* hit = nullptr;
    // The grid of 4 by 2 pixels over the top left corner is fine enough to meet the heading
    // without knowing the font's metrics, and both loops stop at the first hit.
    for (int y = 0; y < 60 && !hit; y += 2)
        for (int x = 2; x < 60 && !hit; x += 4)
            if (HtmlElement* e = panel.ElementAtPoint(CPoint(x, y)); e && e->Id() == "header")
                hit = e;
    ASSERT_NE(hit, nullptr);
    panel.PressElement(*hit);
    ASSERT_EQ(host.captionPresses.size(), 1u);
    EXPECT_EQ(host.captionPresses[0], static_cast<WPARAM>(HTCAPTION));
    // The header has neither class nor data, which leaves the two trailing spaces.
    EXPECT_EQ(handler.events.back(), "-605  ");
}

TEST_F(HtmlPanelTest, HostFlagsSwitchTheScrollBars) {
    auto* area = qobject_cast<QAbstractScrollArea*>(panel.GetWidget());
    ASSERT_NE(area, nullptr);
    // The panel starts with its bars off. Setting the two flags below replaces that state, and the
    // bars then appear only when the content needs them.
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    panel.SetHostFlags(HTML_HOSTFLAG_NO3DBORDER | HTML_HOSTFLAG_FLAT_SCROLLBAR);
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(panel.GetHostFlags(), HTML_HOSTFLAG_NO3DBORDER | HTML_HOSTFLAG_FLAT_SCROLLBAR);
}

} // namespace
} // namespace vexa::ui
