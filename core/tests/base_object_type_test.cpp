/*
 * Checks the static lookups of OVObjectTypeHelper against literal ids: names to ids and back,
 * manager types to object types and back, and the document extension and folder name of a type. A
 * failed id lookup is expected to give -1, and a type without text an empty string.
 */
#include "core/base/ov_object_type_helper.h"

#include <gtest/gtest.h>

namespace {

using H = OVObjectTypeHelper;

TEST(OVObjectTypeHelper, NamesAndManagerTypes) {
    EXPECT_EQ(H::ToString(266), "Baseline"); // the first of the two rows with 266
    // Two rows share 266, so the lookups do not round-trip: "ProjectManager" gives 266, yet 266
    // gives "Baseline".
    EXPECT_EQ(H::ToIntType("ProjectManager"), 266);
    EXPECT_EQ(H::ManagerType2ObjectType(266), 267);
    EXPECT_EQ(H::ObjectType2ManagerType(267), 266);
    EXPECT_EQ(H::ToString(1290), "ProcedureCenter");
    EXPECT_EQ(H::ObjectType2ManagerType(276), -1);
    EXPECT_EQ(H::ObjectType2ManagerType(277), -1);
    EXPECT_EQ(H::ObjectType2ManagerType(287), 1307);
    EXPECT_EQ(H::ObjectType2ManagerType(269), 1297);
    EXPECT_EQ(H::ToString(287), "");
    // Case counts: the table holds "Baseline", so the lower-case spelling misses.
    EXPECT_EQ(H::ToIntType("baseline"), -1);
    EXPECT_EQ(H::ToIntType(nullptr), -1);
    EXPECT_EQ(H::ToIntType("LinkGroupManager"), 1313);
    EXPECT_EQ(H::ManagerType2ObjectType(9999), -1);
}

TEST(OVObjectTypeHelper, ExtensionsAndFolders) {
    EXPECT_EQ(H::GetDocumentExtension(258), "xml");
    EXPECT_EQ(H::GetDocumentExtension(266), "xml");
    EXPECT_EQ(H::GetDocumentExtension(278), "*");
    EXPECT_EQ(H::GetDocumentExtension(1281), "");
    EXPECT_EQ(H::GetDocumentExtension(298), "linkGroup");
    EXPECT_EQ(H::GetDocumentFolderName(266), "");
    EXPECT_EQ(H::GetDocumentFolderName(267), "");
    EXPECT_EQ(H::GetDocumentFolderName(289), "");
    EXPECT_EQ(H::GetDocumentFolderName(270), "IC Condition");
    EXPECT_EQ(H::GetDocumentFolderName(261), "DeviceAnnotation");
}

TEST(OVObjectTypeHelper, BrandedTypes) {
    for (int t : {257, 258, 259, 260, 262, 263, 264, 270, 272, 273})
        EXPECT_TRUE(H::IsKestObjectType(t)) << t;
    for (int t : {261, 266, 271, 1282, -1})
        EXPECT_FALSE(H::IsKestObjectType(t)) << t;
}

} // namespace
