/*
 * Wraps each record test in a setup and teardown of process-wide state. SetUp runs the schema
 * script into the database, publishes pointers to the fixture's own members through
 * GetCurrBaselineInfo and empties the device cache, and TearDown withdraws the pointers while
 * those members still exist. SetUp does not install the adaptor, so a test that wants notices must
 * register m_adaptor itself; TearDown unregisters it either way. Two query helpers return database
 * contents as plain strings or counts for the assertions.
 */
#pragma once
// A fresh SQLite database with the record tables, installed as the current baseline's database with a
// baseline folder of its own, and a property adaptor that records what it is told.

#include "networkmodel/record/basic_device_property.h"
#include "networkmodel/record/interface_setting.h"
#include "networkmodel/record/module_property.h"
#include "networkmodel/record/property_adaptor.h"
#include "networkmodel/record/property_attribute.h"

#include "core/db/ado_db_fields.h"
#include "core/db/ado_sql_ex.h"
#include "core/db/curr_baseline_info.h"
#include "core/storage/ov_file_system.h"
#include "core/text/stl_helper.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexa::test {

// Each notice as "<operation> <detail>"; the two checks answer as set.
class RecordingAdaptor : public PropertyDataAdaptor {
public:
    // Grows in order of arrival and is not cleared by this class, so a test interested only in
    // later notices must clear it first.
    std::vector<std::string> calls;
    // Setting this to false makes onPropertyAttributeSaved refuse. The notice is recorded all the
    // same, because Note runs before the flag is read.
    bool allowAttributeSave = true;
    bool allowAttributeDelete = true;

    bool onDevicePropertySaved(BasicDeviceProperty* r, std::string& context) override {
        return Note("onDevicePropertySaved " + r->deviceName + " " + context);
    }
    bool onInterfaceSettingSaved(InterfaceSetting* r, std::string& context) override {
        return Note("onInterfaceSettingSaved " + r->deviceName + "/" + r->interfaceName + " " + context);
    }
    bool onModulePropertySaved(std::vector<ModuleProperty>& modules, std::string& context) override {
        // at(0) throws on an empty list, so this notice needs at least one module.
        // onDeviceModulesSaved prints only the size and accepts an empty list.
        return Note("onModulePropertySaved " + std::to_string(modules.size()) + " " + modules.at(0).slot +
                    " " + context);
    }
    bool onDeviceModulesSaved(std::vector<ModuleProperty>& modules, std::string& context) override {
        return Note("onDeviceModulesSaved " + std::to_string(modules.size()) + " " + context);
    }
    bool onPropertyAttributeSaved(PropertyAttribute* a, std::string& context) override {
        Note("onPropertyAttributeSaved " + a->attributename + " " + context);
        return allowAttributeSave;
    }
    bool onCustomAttributeDeleted(PropertyAttribute* a, std::string& context) override {
        // No space separates the id from the context. Attribute "colour" with id 7 and context "c"
        // is noted as "onCustomAttributeDeleted colour 7c", and an empty context leaves no
        // trailing space.
        Note("onCustomAttributeDeleted " + a->attributename + " " + std::to_string(a->id) + context);
        return allowAttributeDelete;
    }
    bool onCustomValueSaved(CustomMadePropertyValue* v, std::string& context) override {
        return Note("onCustomValueSaved " + v->attributevalue + " " + context);
    }
    bool onCustomDeviceValueSaved(CustomMadeDeviceValue* v, std::string& context) override {
        return Note("onCustomDeviceValueSaved " + v->attributevalue + " " + context);
    }
    bool onCustomModuleValueSaved(CustomMadeModuleValue* v, std::string& context) override {
        return Note("onCustomModuleValueSaved " + v->attributevalue + " " + context);
    }
    bool onCustomInterfaceValueSaved(CustomMadeInterfaceValue* v, std::string& context) override {
        return Note("onCustomInterfaceValueSaved " + v->attributevalue + " " + context);
    }
    bool onAttributeListRequested(std::string& context) override {
        Note("onAttributeListRequested" + context);
        return false;
    }
    bool onInterfacePropertiesSaved(std::vector<std::string>& devices, int kind,
                                    std::string& context) override {
        // Only the first device is named, followed by the number of devices and the kind. Devices
        // r1 and r2 with kind 2 and an empty context give "onInterfacePropertiesSaved r1 2 2".
        return Note("onInterfacePropertiesSaved " + devices.at(0) + " " + std::to_string(devices.size()) +
                    " " + std::to_string(kind) + context);
    }

private:
    // The constant true lets a notice method record and answer in one return statement.
    bool Note(const std::string& call) {
        calls.push_back(call);
        return true;
    }
};

class RecordDb : public ::testing::Test {
protected:
    void SetUp() override {
        m_db.SetActiveDBType(4);
        m_db.SetConnectString(("Data Source=\"" + TempDir() + "/records.db\";").c_str());
        const std::string schema = ReadFile(std::string(VEXA_TEST_DATA_DIR) + "/record_tables.sql");
        std::vector<std::string> statements;
        // The split knows nothing of SQL syntax, so the schema script must not have a semicolon
        // inside a comment or a text literal. Comment lines are removed only after the split.
        StlHelper::splitString(schema, ";", statements);
        for (std::string sql : statements) {
            // Drop the comment lines.
            std::string kept;
            for (const std::string& line : StlHelper::splitStringToLinesNoTrump(sql))
                if (line.rfind("--", 0) != 0)
                    kept += line + "\n";
            // The piece after the last semicolon can be nothing but line feeds, and it is skipped
            // so that no empty statement is run.
            if (kept.find_first_not_of(" \n") != std::string::npos) {
                // A failure here ends SetUp before the pointers are installed. The test body is
                // then skipped, but TearDown still runs.
                ASSERT_GE(m_db.DoSQL(kept.c_str(), 3), 0) << kept;
            }
        }
        // Scratch data: no waiting for the disk on every statement.
        m_db.DoSQL("PRAGMA synchronous = OFF", 3);
        m_db.DoSQL("PRAGMA journal_mode = MEMORY", 3);
        m_baseline.SetRootFolder(TempPath("Baseline").c_str());
        GetCurrBaselineInfo()->m_pAdoDB = &m_db;
        GetCurrBaselineInfo()->m_pFileSystem = &m_baseline;
        // The cache belongs to the class and not to a record, so entries from an earlier test in
        // the same process could otherwise answer for this new database.
        BasicDeviceProperty::clearCachedData();
    }

    void TearDown() override {
        // The registration outlives the fixture, and m_adaptor does not.
        PropertyAdaptor::setAdaptor(nullptr);
        GetCurrBaselineInfo()->m_pAdoDB = nullptr;
        GetCurrBaselineInfo()->m_pFileSystem = nullptr;
        BasicDeviceProperty::clearCachedData();
    }

    // One column of every row of a query, in row order.
    std::vector<std::string> Column(const std::string& sql, const char* column) {
        // Rows come in the order the query gives them, so a test that compares a whole list needs
        // an "order by". A failed query yields the single entry "<failed>", which keeps it apart
        // from an empty result.
        std::vector<std::string> values;
        _RecordsetPtr rs = m_db.DoQuery(sql.c_str());
        if (!rs)
            return {"<failed>"};
        for (; !rs->GetadoEOF(); rs->MoveNext())
            values.push_back(CAdoDBFields::GetFieldValueString(rs, column, ""));
        return values;
    }

    // The name is pasted into the query as it stands, so a "where" clause may follow it. A failed
    // query gives -1, while 0 means an existing table without matching rows.
    int Rows(const std::string& table) {
        _RecordsetPtr rs = m_db.DoQuery(("select count(*) as n from " + table).c_str());
        return rs ? CAdoDBFields::GetFieldValueInt(rs, "n", -1) : -1;
    }

    CAdoSqlEx m_db;
    OVFileSystem m_baseline;
    RecordingAdaptor m_adaptor;
};

} // namespace vexa::test
