// A data module built on one database runs on the add-on's connection once it is bound.
#include "UComponents.h"

#include "Field.h"
#include "Query.h"
#include "ScratchDatabase.h"
#include "StoredProc.h"

#include <gtest/gtest.h>

namespace {

// The same table and procedure in two files, each telling which file it is.
QStringList BaseNommee(const char* nom)
{
    const QString n = QString::fromLatin1(nom);
    return {QStringLiteral("CREATE TABLE ORIGINE (NOM VARCHAR(10))"), QStringLiteral("INSERT INTO ORIGINE VALUES ('%1')").arg(n),
        QStringLiteral("CREATE PROCEDURE QUELLE_BASE RETURNS (NOM VARCHAR(10)) AS BEGIN NOM = '%1'; END").arg(n)};
}

// The components are children of the module, so the module destroys them and can be searched for
// them. InitDataModule is handed the module alone, not each component.
struct ModuleEssai : QObject {
    TQuery* QrOrigine = new TQuery(this);
    TQuery* QrParPaquets = new TQuery(this);
    TStoredProc* SpQuelleBase = new TStoredProc(this);
};

TEST(InitDataModule, QueriesAndProceduresThenRunOnTheGivenConnection)
{
    ScratchDatabase conception{BaseNommee("conception")};
    ScratchDatabase complement{BaseNommee("complement")};
    auto baseConception = conception.connect(QStringLiteral("conception"));
    auto baseComplement = complement.connect(QStringLiteral("complement"));

    ModuleEssai module;
    for (TQuery* q : {module.QrOrigine, module.QrParPaquets}) {
        q->SetDatabase(baseConception.get());
        q->SetSQL(QStringLiteral("SELECT NOM FROM ORIGINE"));
    }
    // A value other than the -1 expected later, so that the check shows InitDataModule changed it.
    module.QrParPaquets->PacketRecords = 5;
    // One query is open and the other closed when the module is bound, so both starting states are
    // covered.
    module.QrOrigine->Open();
    module.SpQuelleBase->SetDatabase(baseConception.get());
    module.SpQuelleBase->StoredProcName = QStringLiteral("QUELLE_BASE");
    module.SpQuelleBase->ExecProc();
    // Proves the procedure really answered from the first file. Without this, "complement" at the
    // end would not show that the connection had changed.
    ASSERT_EQ(module.SpQuelleBase->ParamByName(QStringLiteral("NOM")).AsString(), QStringLiteral("conception"));

    InitDataModule(module, *baseComplement);

    EXPECT_FALSE(module.QrOrigine->Active());
    EXPECT_EQ(module.QrParPaquets->PacketRecords, -1);
    for (TQuery* q : {module.QrOrigine, module.QrParPaquets}) {
        EXPECT_EQ(q->DatabaseName, QStringLiteral("VADOVUZADO"));
        // Neither query is given a database or SQL again: the name read back depends on what
        // InitDataModule did, and "complement" exists only in the second file.
        q->Open();
        EXPECT_EQ(q->FieldByName(QStringLiteral("NOM")).AsString(), QStringLiteral("complement"));
    }
    EXPECT_EQ(module.SpQuelleBase->DatabaseName, QStringLiteral("VADOVUZADO"));
    module.SpQuelleBase->ExecProc();
    EXPECT_EQ(module.SpQuelleBase->ParamByName(QStringLiteral("NOM")).AsString(), QStringLiteral("complement"));
}

} // namespace
