// The forced values of a return: the declared column and the derived lines follow each typed
// figure, the save checks them, and writes the list row and the record at once.

#include "DeclaTVAFixture.h"
#include "OutilsDonnees.h"
#include "VueDeclaTVAForcer.h"

using donnees::S;

namespace {

// Stands in for the input view: instead of moving the focus, it records which control the module
// asked for.
struct VueForcerEnregistree : TVueDeclaTVAForcer {
    void FocaliserSaisie(const QString& NomControle) override { focus << NomControle; }
    QStringList focus;
};

// Opens the forced record of return 1 in edit, with the list open beside it because the save also
// updates the list row. Tests type through saisir, which sets off the module's recomputation, and
// read the derived figures through force.
struct ForcerTest : DeclaTVAFixture {
    void SetUp() override
    {
        DeclaTVAFixture::SetUp();
        declaration(1, DebutT1, FinT1);
        donnees::Rouvrir(md->TblListeDeclaTVA);
        donnees::Rouvrir(md->TblDeclaTVAForcer, {{"ID", 1}});
        md->TblDeclaTVAForcer.Edit();
        md->VueForcer = &vue;
    }
    void TearDown() override
    {
        // The module holds a plain pointer to a view owned by this fixture, so it is cleared
        // before the module is destroyed.
        md->VueForcer = nullptr;
        DeclaTVAFixture::TearDown();
    }
    void saisir(const char* Colonne, double Valeur) { md->TblDeclaTVAForcer.FieldByName(QString::fromLatin1(Colonne)).SetAsFloat(Valeur); }
    double force(const char* Colonne) const { return md->TblDeclaTVAForcer.FieldByName(QString::fromLatin1(Colonne)).AsFloat(); }
    // The save refused, with its message, or accepted with none.
    QStringList enregistrer() { return poster(md->TblDeclaTVAForcer); }

    VueForcerEnregistree vue;
};

TEST_F(ForcerTest, ATypedFigureDeclaresItsWholeEurosAndTheTotalsFollow)
{
    saisir("CASE_08", 1234.56);
    saisir("CASE_08J", 10.40);
    // The declared base adds both columns and rounds the sum: 1234.56 + 10.40 = 1244.96, declared
    // as 1245. In the same way the tax below gives 246.91 + 2.08 = 248.99, declared as 249.
    EXPECT_DOUBLE_EQ(force("CASE_08A"), 1245);
    saisir("CASE_08T", 246.91);
    saisir("CASE_08TJ", 2.08);
    EXPECT_DOUBLE_EQ(force("CASE_08TA"), 249);
    EXPECT_DOUBLE_EQ(force("CASE_16"), 246.91);
    EXPECT_DOUBLE_EQ(force("CASE_16A"), 249);
    EXPECT_DOUBLE_EQ(force("CASE_28A"), 249);
    EXPECT_DOUBLE_EQ(force("CASE_32A"), 249);
    EXPECT_DOUBLE_EQ(force("CASE_25A"), 0);

    saisir("CASE_20", 300);
    EXPECT_DOUBLE_EQ(force("CASE_23A"), 300);
    // The declared credit is taken between declared figures: 300 - 249 = 51. There is then nothing
    // left to pay, so 28A and 32A fall back to 0.
    EXPECT_DOUBLE_EQ(force("CASE_25A"), 51);
    EXPECT_DOUBLE_EQ(force("CASE_27A"), 51);
    EXPECT_DOUBLE_EQ(force("CASE_28A"), 0);
    EXPECT_DOUBLE_EQ(force("CASE_32A"), 0);
    // The refund typed in its period column waits for the declared one to recompute line 27.
    saisir("CASE_26", 20);
    // The credit of the period, 300 - 246.91 = 53.09, still without the refund of 20.
    EXPECT_DOUBLE_EQ(force("CASE_27"), 53.09);
    saisir("CASE_26A", 20);
    // Typing the declared refund takes it off both columns: 53.09 - 20 = 33.09 and 51 - 20 = 31.
    EXPECT_DOUBLE_EQ(force("CASE_27"), 33.09);
    EXPECT_DOUBLE_EQ(force("CASE_27A"), 31);
}

TEST_F(ForcerTest, LineThirtyTwoSubtractsThirtyAndAddsThirtyOne)
{
    saisir("CASE_08T", 500);
    saisir("CASE_29", 0);
    saisir("CASE_30", 100);
    saisir("CASE_31", 20);
    // 500 - 100 + 20 = 420.
    EXPECT_DOUBLE_EQ(force("CASE_32"), 420);
    EXPECT_DOUBLE_EQ(force("CASE_32A"), 420);
}

TEST_F(ForcerTest, EqualDeductibleAndGrossVatLeaveNeitherCreditNorVatDue)
{
    saisir("CASE_08T", 100);
    saisir("CASE_20", 100);
    // At equality neither side may keep a remainder, in the period, earlier or declared column.
    for (const char* colonne : {"CASE_25", "CASE_25J", "CASE_25A", "CASE_28", "CASE_28J", "CASE_28A"})
        EXPECT_DOUBLE_EQ(force(colonne), 0) << colonne;
}

TEST_F(ForcerTest, TheSaveChecksTheTaxOfEachRateAgainstItsBase)
{
    // The messages are compared whole, so these texts must match those of the module character for
    // character.
    const QString taxe08 = S("Le montant de la taxe due (case 08T) ne correspondand pas à l'application du taux de la base HT (case 08), "
                             "Veuillez vérifier votre saisie");
    const QString taxe11J = S("Le montant de la taxe due (case 11T - ajustement) ne correspondand pas à l'application du taux de la base HT "
                              "(case 11 - ajustement), Veuillez vérifier votre saisie");
    const QString bases = S("Le total des bases HT indiquées aux lignes 08 à 14 doit être égal au montant des opérations imposables figurant lignes "
                            "01 à 3B, veuillez vérifier votre saisie");
    // Saisies are typed in order over a record set to zero. An empty Message means that the save
    // must be accepted, and an empty Focus that no control may be asked for.
    struct Cas {
        const char* Nom;
        std::vector<std::pair<const char*, double>> Saisies;
        QString Message;
        QString Focus;
    };
    // The cases come in pairs around a limit: 20.00 passes and 20.01 fails, and a refund of 100
    // passes on a credit of 100 where 101 fails. The two cases on base totals are refused without
    // any request for focus.
    const std::vector<Cas> cas{
        {"20 % of 100,00 is 20,00", {{"CASE_01", 100}, {"CASE_08", 100}, {"CASE_08T", 20}}, {}, {}},
        {"20,01 is refused", {{"CASE_01", 100}, {"CASE_08", 100}, {"CASE_08T", 20.01}}, taxe08, QStringLiteral("EdCase08T")},
        {"2,1 % of an earlier 100,00 is 2,10", {{"CASE_01", 100}, {"CASE_11J", 100}, {"CASE_11TJ", 2.10}}, {}, {}},
        {"2,11 is refused", {{"CASE_01", 100}, {"CASE_11J", 100}, {"CASE_11TJ", 2.11}}, taxe11J, QStringLiteral("EdCase11TJ")},
        {"bases a cent apart", {{"CASE_01A", 1000}, {"CASE_08A", 999.99}}, bases, {}},
        {"line 3C is no taxable operation", {{"CASE_3CA", 1000}, {"CASE_08A", 1000}}, bases, {}},
        {"a refund of the whole credit", {{"CASE_20", 100}, {"CASE_26A", 100}}, {}, {}},
        {"a refund above the credit", {{"CASE_20", 100}, {"CASE_26A", 101}},
            S("Le montant du remboursement de TVA pour la période en cours ne peut être supérieur au crédit de TVA (Case 25),Veuillez vérifier "
              "votre saisie"),
            QStringLiteral("EdCase26")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // An accepted save leaves the record in browse and a refused one leaves it in edit, so
        // edit mode is reopened only after an accepted case.
        if (md->TblDeclaTVAForcer.State() == dsBrowse)
            md->TblDeclaTVAForcer.Edit();
        // Every box is set back to 0 in its period, J and A columns, since the figures of the
        // previous case would otherwise enter this one's checks.
        for (const QString& code : TMdDeclaTVA::CodesCases())
            for (const char* variante : {"", "J", "A"})
                md->TblDeclaTVAForcer.FieldByName(QStringLiteral("CASE_") + code + QString::fromLatin1(variante)).SetAsFloat(0);
        for (const auto& [colonne, valeur] : c.Saisies)
            saisir(colonne, valeur);
        // Cleared after the typing, so that what remains is what the save itself asked for.
        vue.focus.clear();
        const QStringList refus = enregistrer();
        EXPECT_EQ(refus, c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        EXPECT_EQ(vue.focus, c.Focus.isEmpty() ? QStringList() : QStringList{c.Focus});
        EXPECT_EQ(md->TblDeclaTVAForcer.State() == dsEdit, !c.Message.isEmpty());
    }
}

TEST_F(ForcerTest, TheSaveWritesTheListRowAndTheRecordWithWhatRemainsToPay)
{
    inserer(QStringLiteral("DECLA_TVA_RGLT"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("TYPE_RGLT"), QStringLiteral("Paiement")}, {QStringLiteral("MONTANT_REGLE"), 150}});
    // The figures satisfy the checks of the save: bases of 1000 on both sides and a tax of exactly
    // 20 %.
    saisir("CASE_01", 1000);
    saisir("CASE_08", 1000);
    saisir("CASE_08T", 200);
    saisir("CASE_20", 30.40);
    ASSERT_TRUE(enregistrer().isEmpty());
    // The amount due is the declared one: 30.40 deductible declares 30, and 200 - 30 = 170. The
    // payment of 150 leaves a balance of 20, written to the list row and to the record alike.
    EXPECT_EQ(valeur(QStringLiteral("SELECT MONTANT_DU FROM DECLA_TVA WHERE ID = 1")).toDouble(), 170);
    EXPECT_EQ(valeur(QStringLiteral("SELECT SOLDE FROM DECLA_TVA WHERE ID = 1")).toDouble(), 20);
    EXPECT_EQ(valeur(QStringLiteral("SELECT PAIEMENT FROM DECLA_TVA WHERE ID = 1")).toDouble(), 150);
    EXPECT_EQ(valeur(QStringLiteral("SELECT TVA_COLLECTEE FROM DECLARATION_TVA_CA3 WHERE ID = 1")).toDouble(), 200);
    EXPECT_EQ(valeur(QStringLiteral("SELECT TVA_DEDUCTIBLE FROM DECLARATION_TVA_CA3 WHERE ID = 1")).toDouble(), 30);
    EXPECT_EQ(valeur(QStringLiteral("SELECT SOLDE_DECLARATION FROM DECLARATION_TVA_CA3 WHERE ID = 1")).toDouble(), 20);
    EXPECT_EQ(valeur(QStringLiteral("SELECT CASE_32A FROM DECLARATION_TVA_CA3 WHERE ID = 1")).toDouble(), 170);
}

TEST_F(ForcerTest, AReturnTaxedOnlyInBoxFourteenCollectsNothingChecked)
{
    saisir("CASE_01", 100);
    saisir("CASE_14", 100);
    // A tax of 13 on a base of 100 is accepted, as box 14 is not held to a rate here; its base
    // still counts against box 01.
    saisir("CASE_14T", 13);
    ASSERT_TRUE(enregistrer().isEmpty());
    // The tax of box 14 does not enter TVA_COLLECTEE, which is 0 although 13 was typed.
    EXPECT_EQ(valeur(QStringLiteral("SELECT TVA_COLLECTEE FROM DECLARATION_TVA_CA3 WHERE ID = 1")).toDouble(), 0);
}

} // namespace
