/*
 * Exercises a device record as a plain value and in its CSV form, through construction, reset,
 * copying, saving and loading. Whole records are compared through View, so a change in any field
 * it lists is noticed without naming that field. Load tests mostly start from a filled record,
 * which separates a load that changes nothing from one that writes empty values. The CSV text is a
 * version line followed by one data line, with the three numbers near its start and the extra text
 * behind the other texts.
 */
#include "networkmodel/record/basic_device_property.h"
#include "networkmodel/tests/record_test_support.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using vexa::test::FilledDeviceRecord;
using vexa::test::View;

const char kNewRecordCsv[] = "version,100\n0,-1,-1,-1,,,,,,,,,,,,,,,,,,,,,\n";

TEST(RecordDeviceProperty, NewAndNamedRecords) {
    const BasicDeviceProperty r;
    EXPECT_EQ(r.id, -1);
    EXPECT_EQ(r.deviceId, -1);
    EXPECT_EQ(r.deviceType, -1);
    const auto view = View(r);
    // Starts at 3 because the three numbers checked above hold -1 and not an empty text.
    for (std::size_t i = 3; i < view.size(); ++i)
        EXPECT_EQ(view[i].second, "") << view[i].first;
    EXPECT_TRUE(r.customValues.empty());

    BasicDeviceProperty named("r1");
    EXPECT_EQ(named.deviceName, "r1");
    // With the name removed the record must equal a default one, which shows that the constructor
    // sets nothing else.
    named.deviceName.clear();
    EXPECT_EQ(View(named), View(r));
}

TEST(RecordDeviceProperty, InitResetsAFilledRecordButKeepsItsExtraText) {
    BasicDeviceProperty r = FilledDeviceRecord();
    r.customValues.emplace_back(1, "core-1", 3, "v");
    r.init();
    BasicDeviceProperty fresh;
    fresh.extraData = r.extraData; // init leaves the extra text alone
    EXPECT_EQ(View(r), View(fresh));
    // The comparison above would pass even if init had emptied the extra text, since fresh took
    // its copy after the reset. This check proves that the text survived.
    EXPECT_EQ(r.extraData.getFieldValue("Role"), "core, edge");
}

TEST(RecordDeviceProperty, CopiesAreIndependent) {
    BasicDeviceProperty source = FilledDeviceRecord();
    source.customValues.emplace_back(1, "core-1", 3, "blue");
    const auto before = View(source);

    BasicDeviceProperty copy(source);
    BasicDeviceProperty assigned;
    assigned = source;
    EXPECT_EQ(View(copy), before);
    EXPECT_EQ(View(assigned), before);
    for (BasicDeviceProperty* r : {&copy, &assigned}) {
        r->vendor = "changed";
        r->extraData.setFiledValue("Role", "changed");
        // Edits an existing element and then adds one, so sharing of the elements or of the list
        // itself would show up in the source.
        r->customValues[0].attributevalue = "changed";
        r->customValues.emplace_back();
    }
    EXPECT_EQ(View(source), before);

    BasicDeviceProperty& self = source;
    // Both sides are the same object here. An assignment that emptied its target before reading
    // would lose the record.
    source = self;
    EXPECT_EQ(View(source), before);
}

TEST(RecordDeviceProperty, CsvOfANewRecord) {
    EXPECT_EQ(BasicDeviceProperty().getCsvString(), kNewRecordCsv);

    BasicDeviceProperty r = FilledDeviceRecord();
    // Loading over a filled record shows that empty fields overwrite old values instead of being
    // passed over.
    ASSERT_TRUE(r.loadFromCsvString(kNewRecordCsv));
    EXPECT_EQ(View(r), View(BasicDeviceProperty()));
}

TEST(RecordDeviceProperty, CsvRoundTripsAwkwardTexts) {
    const BasicDeviceProperty source = FilledDeviceRecord();
    const std::string csv = source.getCsvString();
    // A search backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(csv.rfind("version,100\n", 0), 0u);
    EXPECT_EQ(csv.back(), '\n');

    BasicDeviceProperty back;
    ASSERT_TRUE(back.loadFromCsvString(csv));
    EXPECT_EQ(View(back), View(source));

    // Custom values are not part of the text.
    BasicDeviceProperty withValues = source;
    withValues.customValues.emplace_back(1, "core-1", 3, "blue");
    EXPECT_EQ(withValues.getCsvString(), csv);
}

TEST(RecordDeviceProperty, CsvLoadAnswers) {
    // Holds the marker 0, the numbers 1 to 3 and the twenty texts a to t. The ",x" added by the
    // cases is the 25th field, the extra text.
    const std::string row24 = "0,1,2,3,a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t";
    struct Case {
        const char* what;
        std::string text;
        bool result;
        bool changed;
    };
    // A true answer does not mean the record was filled: an unknown version also answers true and
    // leaves it untouched. A data line needs at least 25 fields, and a 26th is accepted but not
    // stored, so "x,y" still gives the extra text "x".
    const Case cases[] = {
        {"another version changes nothing", "version,99\n" + row24 + ",x\n", true, false},
        {"a first line of one field", "hello\n" + row24 + ",x\n", false, false},
        {"a first line of three fields", "version,100,1\n" + row24 + ",x\n", false, false},
        {"an empty text", "", false, false},
        {"no second line", "version,100\n", false, false},
        {"a second line of 24 fields", "version,100\n" + row24 + "\n", false, false},
        {"a second line of 25 fields", "version,100\n" + row24 + ",x\n", true, true},
        {"a second line of 26 fields", "version,100\n" + row24 + ",x,y\n", true, true},
        {"no final line feed", "version,100\n" + row24 + ",x", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BasicDeviceProperty r = FilledDeviceRecord();
        const auto before = View(r);
        EXPECT_EQ(r.loadFromCsvString(c.text), c.result);
        if (!c.changed) {
            EXPECT_EQ(View(r), before);
            continue;
        }
        EXPECT_EQ(r.id, 1);
        EXPECT_EQ(r.deviceId, 2);
        EXPECT_EQ(r.deviceType, 3);
        EXPECT_EQ(r.sysObjectId, "a");
        EXPECT_EQ(r.deviceName, "b");
        EXPECT_EQ(r.site, "r");
        EXPECT_EQ(r.lastTimeStamp, "s");
        EXPECT_EQ(r.configFileTime, "t");
        EXPECT_EQ(r.extraData.getExtraData(), "x");
    }
}

TEST(RecordDeviceProperty, CsvLoadFieldDetails) {
    // The three numbers are "x1", an empty field and "3z". They load as 0, 0 and 3, so leading
    // digits count and a text without them becomes 0.
    const std::string head = "version,100\n0,x1,,3z,";
    const std::string texts = ",,,,,,,,,,,,,,,,,,,";
    struct Case {
        const char* what;
        std::string text;
        std::string extra;
    };
    // Only the line feed ends the data line, so "core\r\n" leaves "core\r" in the last field. The
    // version line is more lenient, and "100\r" still counts as version 100.
    const Case cases[] = {
        {"extra text taken exactly", head + texts + ",OVField::Role=core\n", "OVField::Role=core"},
        {"a carriage return before the line feed stays", head + texts + ",OVField::Role=core\r\n",
         "OVField::Role=core\r"},
        {"also after a quoted last field", head + texts + ",\"a,b\"\r\n", "a,b\r"},
        {"an empty last field", head + texts + ",\r\n", "\r"},
        {"a line break inside quotes", head + texts + ",\"one\ntwo\"\n", "one\ntwo"},
        {"a first line ending in a carriage return", "version,100\r\n0,x1,,3z," + texts + ",e\n", "e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BasicDeviceProperty r;
        ASSERT_TRUE(r.loadFromCsvString(c.text));
        EXPECT_EQ(r.id, 0); // not a number
        EXPECT_EQ(r.deviceId, 0);
        EXPECT_EQ(r.deviceType, 3);
        EXPECT_EQ(r.extraData.getExtraData(), c.extra);
    }
}

} // namespace
