/*
 * Runs a table of cases against the text store that keeps key and value pairs in one string. Each
 * case loads a start text, sets some fields in order, then compares the whole text and reads
 * single keys back. The same loop then checks that clearing keeps the text and that a copy does
 * not follow later changes to its source.
 */
#include "networkmodel/record/extra_data.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using KeyValue = std::pair<std::string, std::string>;

TEST(RecordExtraData, SetAndGetFields) {
    struct Case {
        const char* what;
        // Loaded as it stands, so a case can begin with entries that were never set through the
        // object, or with text that holds none.
        std::string start;
        std::vector<KeyValue> sets;
        // The exact text after all sets, which fixes the order of entries as well as their values.
        std::string text;
        std::vector<KeyValue> reads; // key, expected value
    };
    // An entry is the prefix "OVField::", the key, "=" and the value, which runs up to the next
    // prefix or the end of the text. That is why the value "aOVField::b" is stored whole but reads
    // back as "a". A key has to match completely and in case, and a missing key reads as empty,
    // just as an empty value does.
    const Case cases[] = {
        {"append in first-set order",
         "",
         {{"Group", "A"}, {"Role", "core"}},
         "OVField::Group=AOVField::Role=core",
         {{"Group", "A"}, {"Role", "core"}, {"Missing", ""}}},
        {"replace in place, entries keep their order",
         "OVField::Group=AOVField::Role=core",
         {{"Group", "BB"}},
         "OVField::Group=BBOVField::Role=core",
         {{"Group", "BB"}, {"Role", "core"}}},
        {"replace the last entry",
         "OVField::Group=AOVField::Role=core",
         {{"Role", "edge"}},
         "OVField::Group=AOVField::Role=edge",
         {{"Role", "edge"}}},
        {"MAC value normalised",
         "",
         {{"MacAddress", "00-11-22-33-44-55"}},
         "OVField::MacAddress=0011.2233.4455",
         {{"MacAddress", "0011.2233.4455"}}},
        {"MAC value without an address emptied, entry kept",
         "OVField::MacAddress=0011.2233.4455OVField::Role=x",
         {{"MacAddress", "abc"}},
         "OVField::MacAddress=OVField::Role=x",
         {{"MacAddress", ""}, {"Role", "x"}}},
        {"all-zero MAC emptied", "", {{"MacAddress", "00:00:00:00:00:00"}}, "OVField::MacAddress=", {}},
        {"the other MAC key is stored as given",
         "",
         {{"MACAddress", "00-11-22-33-44-55"}},
         "OVField::MACAddress=00-11-22-33-44-55",
         {{"MACAddress", "00-11-22-33-44-55"}, {"MacAddress", ""}}},
        {"a value is cut at an embedded prefix",
         "",
         {{"Note", "aOVField::b"}},
         "OVField::Note=aOVField::b",
         {{"Note", "a"}}},
        {"Group does not match SubGroup",
         "OVField::SubGroup=x",
         {{"Group", "y"}},
         "OVField::SubGroup=xOVField::Group=y",
         {{"Group", "y"}, {"SubGroup", "x"}, {"Sub", ""}}},
        {"keys differing in case stay apart",
         "",
         {{"group", "a"}, {"Group", "b"}},
         "OVField::group=aOVField::Group=b",
         {{"group", "a"}, {"Group", "b"}, {"GROUP", ""}}},
        {"an empty value",
         "",
         {{"Group", ""}, {"Role", "r"}},
         "OVField::Group=OVField::Role=r",
         {{"Group", ""}, {"Role", "r"}}},
        {"text with no entries", "free text", {}, "free text", {{"Group", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExtraData data;
        data.setExtraData(c.start);
        for (const KeyValue& kv : c.sets)
            data.setFiledValue(kv.first, kv.second);
        EXPECT_EQ(data.getExtraData(), c.text);
        for (const KeyValue& kv : c.reads)
            EXPECT_EQ(data.getFieldValue(kv.first), kv.second) << kv.first;

        data.clear(); // keeps the text
        EXPECT_EQ(data.getExtraData(), c.text);
        // Copied before the source is emptied, so a copy sharing its text would come back empty.
        ExtraData copy(data);
        data.setExtraData("");
        EXPECT_EQ(copy.getExtraData(), c.text);
    }
}

} // namespace
