// The forced values of a CA12 return: the totals follow each typed figure, the save checks each
// tax against its base in the order of the form, and writes the list row and the record at once.

#include "DeclaCA12Fixture.h"
#include "OutilsDonnees.h"
#include "VueCA12Enregistree.h"

using donnees::S;

namespace {

// Starts each test with return 1 in both tables and its record open in edit mode. The vue member
// stands in for the window, so focus and totals can be checked without one.
struct ForcerCA12Test : DeclaCA12Fixture {
    void SetUp() override
    {
        DeclaCA12Fixture::SetUp();
        // The amounts start at 0, so a figure found later in this row can only come from the save.
        inserer(QStringLiteral("DECLA_TVA"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), Debut2025.startOfDay()}, {QStringLiteral("DATE_FIN"), Fin2025.startOfDay()},
                {QStringLiteral("MONTANT_DU"), 0.0}, {QStringLiteral("SOLDE"), 0.0}, {QStringLiteral("PAIEMENT"), 0.0},
                {QStringLiteral("ETAT"), QStringLiteral("En cours")}});
        ca12(1, {});
        donnees::Rouvrir(md->TblListeDeclaTVA);
        // Edit needs an open dataset placed on the record, hence the reopening on ID 1 just before
        // it.
        donnees::Rouvrir(md12->TblDeclaTVACA12Forcer, {{"ID", 1}});
        md12->TblDeclaTVACA12Forcer.Edit();
        // Through this pointer the module tells vue which box gets the focus and what total to
        // show.
        md12->VueForcer = &vue;
    }
    // Sets the field as typing would, and the totals that depend on it are recalculated at once,
    // before any save.
    void saisir(const char* Colonne, double Valeur) { md12->TblDeclaTVACA12Forcer.FieldByName(QString::fromLatin1(Colonne)).SetAsFloat(Valeur); }
    // Reads the record being edited, not the table: the tests use it for totals that are not yet
    // saved.
    double force(const char* Colonne) const { return md12->TblDeclaTVACA12Forcer.FieldByName(QString::fromLatin1(Colonne)).AsFloat(); }
    // The save refused, with its message, or accepted with none.
    QStringList enregistrer() { return poster(md12->TblDeclaTVACA12Forcer); }

    VueCA12Enregistree vue;
};

// The tax box comes first, then its base. The text is compared in full, so it must follow the
// program's message letter for letter.
QString TexteTaux(const char* Taxe, const char* Base)
{
    return S("Le montant de la taxe due (case %1) ne correspondand pas à l'application du taux de la base HT (case %2), Veuillez vérifier votre "
             "saisie")
        .arg(QString::fromLatin1(Taxe), QString::fromLatin1(Base));
}

TEST_F(ForcerCA12Test, TheSaveChecksEachTaxAgainstItsBaseInTheOrderOfTheForm)
{
    struct Cas {
        const char* Nom;
        std::vector<std::pair<const char*, double>> Saisies;
        QString Message; // none: saved
        // Name of the control expected to get the focus, empty when the save is accepted. It is
        // compared with its capitals, as in "EdCAse09T".
        const char* Focus;
    };
    const QString deductions = S("Les montant des cases 20 & 21 ne peuvent être simultanément supérieurs à 0, veuillez vérifier votre saisie");
    // The expected tax is the base times the rate, rounded to the euro: 1010 at 5,5 % is 55,55, so
    // 56 passes and 55 does not; 1000 at 2,1 % is 21, so 20 is refused; 3 acts at 14,89 make
    // 44,67, so 45 passes. Box 09 has no rate, only a ceiling: its tax may equal the base but not
    // exceed it. With two wrong taxes, 5AT and 06T, only the first in the form's order is
    // reported.
    const std::vector<Cas> cas{
        {"5A at 20 %", {{"CASE_5A", 1000}, {"CASE_5AT", 200}}, {}, ""},
        {"5A a euro short", {{"CASE_5A", 1000}, {"CASE_5AT", 199}}, TexteTaux("5AT", "5A"), "EdCase5AT"},
        {"06 rounded half away from zero", {{"CASE_06", 1010}, {"CASE_06T", 56}}, {}, ""},
        {"06 rounded down", {{"CASE_06", 1010}, {"CASE_06T", 55}}, TexteTaux("06T", "06"), "EdCase06T"},
        {"08 at 2,1 %", {{"CASE_08", 1000}, {"CASE_08T", 20}}, TexteTaux("08T", "08"), "EdCase08T"},
        {"09 tax equal to its base", {{"CASE_09", 100}, {"CASE_09T", 100}}, {}, ""},
        {"09 tax above its base", {{"CASE_09", 100}, {"CASE_09T", 101}},
            S("Le montant de la taxe (Case 09T) ne peut être supérieure au montant de la base HT (Case 09), veuillez vérifier votre saisie"),
            "EdCAse09T"},
        {"both deductions", {{"CASE_20", 10}, {"CASE_21", 5}}, deductions, "EdCase20"},
        {"one deduction", {{"CASE_20", 10}, {"CASE_21", 0}}, {}, ""},
        {"4J at 0,6 %", {{"CASE_4J", 1000}, {"CASE_4JT", 6}}, {}, ""},
        {"67 at 11 %", {{"CASE_67", 1000}, {"CASE_67T", 110}}, {}, ""},
        {"73 at 12 %", {{"CASE_73", 1000}, {"CASE_73T", 18}}, TexteTaux("73T", "73"), "EdCase73T"},
        {"76A at 33,7 %", {{"CASE_76A", 1000}, {"CASE_76AT", 337}}, {}, ""},
        {"82 at 5,6 %", {{"CASE_82", 1000}, {"CASE_82T", 56}}, {}, ""},
        {"acts at 14,89 each", {{"CASE_44", 3}, {"CASE_44T", 45}}, {}, ""},
        {"the first of two faults", {{"CASE_5A", 1000}, {"CASE_5AT", 1}, {"CASE_06", 1000}, {"CASE_06T", 1}}, TexteTaux("5AT", "5A"), "EdCase5AT"},
        {"a fault after box 09", {{"CASE_09", 100}, {"CASE_09T", 101}, {"CASE_36", 1000}},
            S("Le montant de la taxe (Case 09T) ne peut être supérieure au montant de la base HT (Case 09), veuillez vérifier votre saisie"),
            "EdCAse09T"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // An accepted save is expected to leave the focus empty, so the name left by an earlier
        // refusal must be cleared first.
        vue.Focus.clear();
        // A refused save leaves the record in edit mode with its figures. Both datasets are
        // cancelled so that none of them reach the next case.
        md12->TblDeclaTVACA12Forcer.Cancel();
        md->TblListeDeclaTVA.Cancel();
        // The record is read again from the table, where the accepted cases remain: 5A at 1000 and
        // 5AT at 200 are still there for the cases that follow. Having passed the checks once,
        // they do not cause a later refusal.
        donnees::Rouvrir(md12->TblDeclaTVACA12Forcer, {{"ID", 1}});
        md12->TblDeclaTVACA12Forcer.Edit();
        for (const auto& [colonne, valeur] : c.Saisies)
            saisir(colonne, valeur);
        const QStringList refus = enregistrer();
        // A refusal must give exactly one message, and an accepted save none.
        EXPECT_EQ(refus, c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        EXPECT_EQ(vue.Focus, QString::fromLatin1(c.Focus));
        // The state confirms the outcome: back to browsing after a save, still not browsing after
        // a refusal, so the user can correct the figure.
        EXPECT_EQ(md12->TblDeclaTVACA12Forcer.State() == dsBrowse, c.Message.isEmpty());
    }
}

TEST_F(ForcerCA12Test, AForcedTaxOfBoxFourteenCountsInBoxSixteen)
{
    saisir("CASE_5AT", 200);
    // 200 + 30 = 230 in box 16. With nothing to deduct yet, the same 230 runs down through 19, 28,
    // 33 and 56 to 57.
    saisir("CASE_14T", 30);
    EXPECT_DOUBLE_EQ(force("CASE_16"), 230);
    EXPECT_DOUBLE_EQ(force("CASE_19"), 230);
    EXPECT_DOUBLE_EQ(force("CASE_28"), 230);
    EXPECT_DOUBLE_EQ(force("CASE_33"), 230);
    EXPECT_DOUBLE_EQ(force("CASE_56"), 230);
    EXPECT_DOUBLE_EQ(force("CASE_57"), 230);
    // The deduction adds up in 22 and 26, and box 28 becomes 230 - 50 = 180, which box 57 follows.
    saisir("CASE_20", 50);
    EXPECT_DOUBLE_EQ(force("CASE_22"), 50);
    EXPECT_DOUBLE_EQ(force("CASE_26"), 50);
    EXPECT_DOUBLE_EQ(force("CASE_28"), 180);
    EXPECT_DOUBLE_EQ(force("CASE_57"), 180);
    EXPECT_EQ(vue.Libelle, QStringLiteral("TVA due"));
    // The view holds the last total sent to it. The amount is trimmed because only the figure
    // matters here, not its padding.
    EXPECT_EQ(vue.Montant.trimmed(), QStringLiteral("180"));
}

TEST_F(ForcerCA12Test, BoxFiftyFiveAddsTheAssimilatedTaxesNotTheirBases)
{
    // The bases of 1000 are there to be left out: only 50 + 12 + 57 + 66 = 185 may reach box 55,
    // so one base added by mistake would show at once. CASE_4A is typed alone and counts as it is.
    saisir("CASE_36", 1000);
    saisir("CASE_36T", 50);
    saisir("CASE_4A", 12);
    saisir("CASE_76", 1000);
    saisir("CASE_76T", 57);
    saisir("CASE_78B", 1000);
    saisir("CASE_78BT", 66);
    EXPECT_DOUBLE_EQ(force("CASE_55"), 50 + 12 + 57 + 66);
    EXPECT_DOUBLE_EQ(force("CASE_56"), 50 + 12 + 57 + 66);
}

TEST_F(ForcerCA12Test, ACreditOfTheForcedReturnIsRefundableFromAHundredAndFifty)
{
    // With no tax due, the 150 of box 23 is all credit. It sits exactly on the threshold, which is
    // therefore included, and fills DM_A, DM_C and DM_E.
    saisir("CASE_23", 150);
    EXPECT_DOUBLE_EQ(force("CASE_29"), 150);
    EXPECT_DOUBLE_EQ(force("DM_A"), 150);
    EXPECT_DOUBLE_EQ(force("DM_C"), 150);
    EXPECT_DOUBLE_EQ(force("DM_E"), 150);
    // Of the 150, the 100 put in DM_D goes to box 50 and leaves 150 - 100 = 50 in DM_E.
    saisir("DM_D", 100);
    EXPECT_DOUBLE_EQ(force("DM_E"), 50);
    EXPECT_DOUBLE_EQ(force("CASE_50"), 100);
    // One cent below the threshold, DM_A falls back to 0. DM_D still holds its 100, so DM_E is
    // 149,99 - 100 = 49,99.
    saisir("CASE_23", 149.99);
    EXPECT_DOUBLE_EQ(force("DM_A"), 0);
    EXPECT_DOUBLE_EQ(force("DM_E"), -100 + 149.99);
}

TEST_F(ForcerCA12Test, TheSaveWritesTheListRowAndTheRecordWithWhatIsDue)
{
    saisir("CASE_5A", 1000);
    saisir("CASE_5AT", 200);
    // Stops the test if the save is refused, since the tables read below would then hold nothing
    // to compare.
    ASSERT_TRUE(enregistrer().isEmpty());
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT CASE_5AT FROM DECLARATION_TVA_CA12 WHERE ID = 1")).toDouble(), 200);
    // Only boxes 5A and 5AT were typed. Box 56 and the balance in the record, then the amount due
    // and balance in the list row, get their 200 from the recalculation and the save.
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT CASE_56 FROM DECLARATION_TVA_CA12 WHERE ID = 1")).toDouble(), 200);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT SOLDE_DECLARATION FROM DECLARATION_TVA_CA12 WHERE ID = 1")).toDouble(), 200);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT MONTANT_DU FROM DECLA_TVA WHERE ID = 1")).toDouble(), 200);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT SOLDE FROM DECLA_TVA WHERE ID = 1")).toDouble(), 200);
}

TEST_F(ForcerCA12Test, AFailedWriteOfTheRecordLeavesTheListRowUnwritten)
{
    // The exception is created first because the trigger names it. The trigger then rejects every
    // update of the record's table.
    sql(QStringLiteral("CREATE EXCEPTION E_ESSAI_CA12 'refus'"));
    sql(QStringLiteral("CREATE TRIGGER T_ESSAI_CA12 FOR DECLARATION_TVA_CA12 BEFORE UPDATE AS BEGIN EXCEPTION E_ESSAI_CA12; END"));
    // 200 is 20 % of 1000, so the figures pass the checks and it is the database that refuses the
    // write.
    saisir("CASE_5A", 1000);
    saisir("CASE_5AT", 200);
    // The exception is swallowed because the test does not depend on how the failure is reported,
    // only on what the tables hold afterwards.
    try {
        md12->TblDeclaTVACA12Forcer.Post();
    } catch (...) {
    }
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT COALESCE(CASE_5AT, 0) FROM DECLARATION_TVA_CA12 WHERE ID = 1")).toDouble(), 0);
    // The list row must still hold its starting 0: an amount due there without its record would
    // leave the two tables in disagreement.
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT MONTANT_DU FROM DECLA_TVA WHERE ID = 1")).toDouble(), 0);
}

} // namespace
