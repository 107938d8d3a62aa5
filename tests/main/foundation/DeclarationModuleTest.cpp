// The declarations of the data modules on the engine: datasets without a database of their own
// reach the principal one by its name, a procedure call sets only the inputs it gives, and the
// fields declared before opening keep their labels.
#include "BaseFixture.h"
#include "DeclarationModule.h"
#include "VclDeriv.h"

#include <cmath>
#include <utility>

namespace {

using Declarations = BaseFixture;

TEST_F(Declarations, AProcedureCallLeavesTheInputsItDoesNotGiveNull)
{
    TSStoredProc taux;
    DeclarerProcedure(taux, QStringLiteral("SpTaux"), QStringLiteral("REC_TAUX_TVA"));
    ExecuterProcedure(taux, {{"DF_TYPE_TVA", QStringLiteral("03")}});
    EXPECT_EQ(std::llround(taux.ParamByName(QStringLiteral("WTAUX_TVA")).AsFloat() * 100), 2000);
    // The code of the call before is not carried over: no rate is found for a null code.
    ExecuterProcedure(taux, {});
    EXPECT_TRUE(taux.ParamByName(QStringLiteral("WTAUX_TVA")).IsNull());
}

TEST_F(Declarations, DeclaredFieldsKeepTheirLabelsAcrossReopenings)
{
    TQuery taux;
    DeclarerLecture(taux, QStringLiteral("QrTaux"), QStringLiteral("SELECT DF_TYPE_TVA, DF_TVA_LIB, DF_TVA_POURC FROM TVA ORDER BY DF_TYPE_TVA"));
    DeclarerChamps(taux, {{"DF_TYPE_TVA", ftString, 2, "Code"}, {"DF_TVA_LIB", ftString, 60, "Libellé"}, {"DF_TVA_POURC", ftFloat}});
    const std::pair<const char*, const char*> libelles[] = {{"DF_TYPE_TVA", "Code"}, {"DF_TVA_LIB", "Libellé"}, {"DF_TVA_POURC", "DF_TVA_POURC"}};
    for (int ouverture = 1; ouverture <= 2; ++ouverture) {
        SCOPED_TRACE(ouverture);
        taux.Close();
        taux.Open();
        EXPECT_EQ(taux.FieldByName(QStringLiteral("DF_TVA_LIB")).AsString(), QStringLiteral("EXONERE OU NON SOUMIS A LA TVA"));
        for (const auto& [champ, libelle] : libelles)
            EXPECT_EQ(taux.FieldByName(QString::fromLatin1(champ)).DisplayLabel(), QString::fromUtf8(libelle)) << champ;
    }
}

} // namespace
