// The customer, article, stock and sales-document tables that the base data module reads, as the
// engine holds them: each table with all its columns, and the type and width of the columns whose
// choice matters (keys, codes shared with other tables, memos, amounts).
#include "BaseModele.h"

#include <gtest/gtest.h>

namespace {

struct SalesTables : BaseModele { };

struct TableVente {
    const char* table;
    int columnCount;
    std::vector<Column> columns;
};

const TableVente tablesVentes[] = {
    {"CIVILITES", 4, {{"CODE_CIV", Varchar, 5}, {"CIV_PRO", Smallint, 0}, {"SUPP_POSS", Char, 1}}},
    {"PAYS", 3, {{"CODE_ISO", Varchar, 3}, {"LIB_PAYS", Varchar, 50}, {"PAYS_UE", Char, 1}}},
    {"CLIENT", 14, {{"CLI_CODE", Varchar, 7}, {"CIVILITE", Integer, 0}, {"CLI_ADR_FACT", Smallint, 0}}},
    {"CLI_ADR", 15, {{"CLI_VILLE", Varchar, 54}, {"CLI_KMS", Double, 0}, {"CLI_TEMPS_TRAJET", Varchar, 40}}},
    {"CLI_ADR_FACT", 10, {{"CLI_CP_FACT", Varchar, 10}, {"CLI_VILLE_FACT", Varchar, 54}, {"ADR_FORCEE", Char, 1}}},
    {"CONTACT_CLIENT", 11, {{"CLI_INTERLOCUTEUR", Varchar, 50}, {"CLI_MAIL", Varchar, 100}, {"CLI_CIVILITE", Smallint, 0}}},
    {"CLI_NOTES", 8, {{"CLI_COMMENTAIRE", Blob, 0}, {"CLI_NOTE_RAPPEL", Char, 1}, {"CLI_NOTE_DATE_ECHEANCE", Timestamp, 0}}},
    {"ARTICLES", 36, {{"ART_CODE", Varchar, 15}, {"ART_DESIGNATION", Blob, 0}, {"ART_LIBCOURT", Varchar, 100}}},
    // the movements of every year share one identifier: wider than the 16 bits the screens read
    {"STOCK", 10, {{"ID", Integer, 0}, {"TYPE_STOCK", Varchar, 6}, {"TYPE_MAJ", Varchar, 30}}},
    {"LIGNE_DF", 31, {{"DF_LIG", Smallint, 0}, {"ART_DESIGNATION_TXT", Blob, 0}, {"DF_MNT_LIG_HT", Double, 0}}},
    {"FACTOPT", 15, {{"DF_TYPE_TVA_PORT", Varchar, 2}, {"COMPTE_COMPTA_FDP", Varchar, 10}, {"DF_FRAIS_DOSSIER_TTC", Double, 0}}},
    {"LIEN_DEV_FACT", 4, {{"ID", Integer, 0}, {"NUM_DEVIS", Varchar, 15}, {"NUM_FACT", Varchar, 15}, {"TYPE_DEVIS", Varchar, 2}}},
    {"LIEN_DEV_BDC", 3, {{"ID", Integer, 0}, {"NUM_BDC", Varchar, 15}}},
    {"CLI_AVOIR", 8, {{"DF_AVOIR", Varchar, 15}, {"DF_RBT", Char, 1}, {"MNT_REMBOURSE_TVA", Double, 0}}},
    {"INIT_CA", 86, {{"ANNEE", Smallint, 0}, {"FACT_12", Smallint, 0}, {"ENTITE_RAISOC", Varchar, 64}}},
    {"SUIVI", 2, {{"ID", Integer, 0}, {"SUIVI", Varchar, 40}}},
    // the stamp mentions are as wide as the translation wizard lets them be typed
    {"LANGUAGE", 110, {{"CODE_LANG", Varchar, 2}, {"ML_DATE_CACHET", Varchar, 100}, {"ML_PIED_BDC", Blob, 0}}},
    {"LISTE_IMPRIMANTES", 1, {{"IMPRIMANTE", Varchar, 255}}},
    {"INTERVENANT", 16, {{"INT_CODE", Varchar, 7}, {"INT_PRENOM", Varchar, 40}, {"INT_SIREN", Varchar, 9}}},
};

} // namespace

TEST_F(SalesTables, EveryTableHasItsColumnsWithTheirTypesAndWidths)
{
    for (const TableVente& t : tablesVentes) {
        SCOPED_TRACE(t.table);
        auto count = query(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"),
            {{QStringLiteral("T"), QString::fromLatin1(t.table)}});
        EXPECT_EQ(count->Fields(0).AsInteger(), t.columnCount);

        for (const Column& c : t.columns)
            expectColumn(t.table, c);
    }
}
