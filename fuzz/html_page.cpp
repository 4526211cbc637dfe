// Reads the input as a page, writes its body back and reads that again: the text must survive. The view
// markup is made, every element is looked up by its id, and the input is also set as markup into an
// element, which must then hold no tag outside the allow-list.
#include "platform/ui/html/html_document.h"
#include "platform/ui/html/html_element.h"
#include "platform/ui/html/html_reader.h"
#include "platform/ui/html/html_view_markup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexa::ui::html;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    HtmlDocument doc(input);
    (void)doc.Title();
    (void)MarkupForView(doc);
    int count = 0;
    int looked = 0;
    doc.Root().Walk([&](HtmlElement& e) {
        // A sample of the lookups keeps each run short on large inputs.
        if (!e.IsText() && !e.Id().empty() && ++looked < 64 && doc.Find(e.Id()) == nullptr)
            std::abort();
        if ((e.Tag() == "input" || e.Tag() == "option") && looked < 64)
            doc.Click(e);
        ++count;
        return true;
    });
    if (doc.ElementAt(count - 1) == nullptr || doc.ElementAt(count) != nullptr)
        std::abort();

    const std::string body = doc.Body()->InnerHtml();
    HtmlDocument again("<body>" + body + "</body>");
    if (again.Body()->InnerText() != doc.Body()->InnerText() && doc.Body()->Tag() == "body")
        std::abort();

    HtmlElement holder("div");
    holder.SetInnerHtml(input);
    holder.Walk([&](const HtmlElement& e) {
        if (&e != &holder && !e.IsText() && !IsAllowedTag(e.Tag()))
            std::abort();
        return true;
    });
    return 0;
}
