// A year of operations posted by the program's own postings (AnneeTVA.h). Each quarter's
// return, on either basis, is computed and posted; every box equals what the operations make with
// the formulas of the form.

#include "AnneeTVA.h"
#include "CalculComptabilite.h"
#include "DeclaTVAFixture.h"
#include "DeclarationModule.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"

#include <map>

namespace {

// Checks the computed CA3 boxes against figures that TAnneeTVA works out from the operations it
// made. A test generates the year, then verifierAnnee posts it and takes the four quarters in
// order: calculer fills the boxes, the reference is compared, and poster stores the return. The
// order matters because a quarter's credit feeds the next one. The test parameter is the VAT
// basis, written to the settings row and read back by encaissement.
class CalculIndependant : public DeclaTVAFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void lignesDeDepart() override
    {
        sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA, PERIODE_TVA) VALUES (1, :G, 'F', 'Trimestrielle')"),
            {{QStringLiteral("G"), QString::fromLatin1(GetParam())}});
    }
    void SetUp() override
    {
        DeclaTVAFixture::SetUp();
        annee_ = std::make_unique<TAnneeTVA>(*this, 2025);
        sql(QStringLiteral("DELETE FROM EXERCICES WHERE ID = 2"));
    }
    void TearDown() override
    {
        // annee_ was built on this fixture, so it goes before the base class takes the fixture
        // down.
        annee_.reset();
        DeclaTVAFixture::TearDown();
    }
    bool encaissement() const { return QString::fromLatin1(GetParam()) != QStringLiteral("D"); }

    TCases calculer(int Id, const QDate& Debut, const QDate& Fin)
    {
        inserer(QStringLiteral("DECLA_TVA"),
            {{QStringLiteral("ID"), Id}, {QStringLiteral("DATE_DEBUT"), Debut.startOfDay()}, {QStringLiteral("DATE_FIN"), Fin.startOfDay()},
                {QStringLiteral("ETAT"), QStringLiteral("En cours")}});
        // The row was inserted by plain SQL, so the list has to be reopened to see it. The boxes'
        // table is then opened on this Id and left in an unposted append, which poster completes.
        donnees::Rouvrir(md->TblListeDeclaTVA);
        donnees::Rouvrir(md->TblDeclaTVA, {{"ID", Id}});
        md->TblDeclaTVA.Append();
        md->TblDeclaTVA.FieldByName(QStringLiteral("ID")).SetAsInteger(Id);
        // The boxes and the balance as the window computes them, the balance from the boxes'
        // own read: the same as the balance read on its own.
        md->CalculCasesEtSolde(encaissement(), Debut, Fin);
        // Kept aside because the balance computed next writes to the same two fields. The
        // comparison is exact, so both ways must give identical values.
        const double collectee = md->TVACollectee;
        const double deductible = md->TVADeductible;
        if (encaissement())
            md->CalculSoldeTVAEncaissement(Debut, Fin);
        else
            md->CalculSoldeTVADebit(Debut, Fin);
        EXPECT_EQ(collectee, md->TVACollectee);
        EXPECT_EQ(deductible, md->TVADeductible);
        TCases cases;
        for (int i = 0; i < md->TblDeclaTVA.FieldCount(); ++i)
            if (md->TblDeclaTVA.Fields(i).FieldName().startsWith(QStringLiteral("CASE_")))
                cases.insert(md->TblDeclaTVA.Fields(i).FieldName(), md->TblDeclaTVA.Fields(i).AsFloat());
        return cases;
    }
    // The return stored and posted as its generation does.
    void poster(int Id, const QDate& Debut, const QDate& Fin)
    {
        const auto c = [this](const char* Nom) { return champ(Nom); };
        // Needs the record calculer left open. The boxes are stored and the state set before the
        // procedure posts the entry, whose amounts are read from that same record.
        md->TblDeclaTVA.Post();
        md->TblListeDeclaTVA.Edit();
        md->TblListeDeclaTVA.FieldByName(QStringLiteral("ETAT")).SetAsString(QString::fromUtf8("Déclarée"));
        md->TblListeDeclaTVA.Post();
        // Box 32 is passed as the period's amount plus its adjustment. The refund is 0, so any
        // credit is carried forward whole in box 27.
        ExecuterProcedure(md->SpTransfertComptaTVA,
            {{"EXERCICE", 1}, {"DATE_DEBUT", Debut.startOfDay()}, {"DATE_FIN", Fin.startOfDay()}, {"DATE_DECLARATION", Fin.startOfDay()},
                {"NATURE", QString::fromUtf8("TVA déclarée")}, {"WMNT_CASE_32", c("CASE_32") + c("CASE_32J")}, {"WMNT_CASE_32A", c("CASE_32A")},
                {"WMNT_CASE_25", c("CASE_25")}, {"WMNT_CASE_25A", c("CASE_25A")}, {"WMNT_CASE_26A", 0.0}, {"WMNT_CASE_27A", c("CASE_27A")},
                {"ID_TVA", double(Id)}});
    }

    // The year posted by the recomputation, then each quarter's return computed, checked against
    // the operations and posted.
    void verifierAnnee()
    {
        // Posts the operations, so they have to be generated before this method is called.
        CalculComptabilite();
        ASSERT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
        double credit = 0;
        for (int t = 0; t < 4; ++t) {
            SCOPED_TRACE(t + 1);
            // For t = 0 this gives 1 January, and three months later less a day is 31 March 2025;
            // t = 3 ends on 31 December.
            const QDate debut(2025, t * 3 + 1, 1);
            const QDate fin = debut.addMonths(3).addDays(-1);
            const TCases cases = calculer(t + 1, debut, fin);
            TAnneeTVA::Reference r = annee_->AttenduCA3(t, encaissement(), credit);
            for (const char* code :
                {"01", "03", "04", "05", "08", "08T", "09", "09T", "9B", "9BT", "16", "17", "19", "20", "22", "23", "25", "27", "28", "32"}) {
                // The form splits a box between the period and its J adjustment, while the
                // reference holds one figure, so their sum is compared, to half a cent.
                EXPECT_NEAR(
                    ValeurCase(cases, QString::fromLatin1(code)) + ValeurCase(cases, QString::fromLatin1(code), QStringLiteral("J")), r[code], 0.005)
                    << code;
            }
            // The next quarter's reference starts from this credit in whole euros, and the return
            // is posted before that quarter is computed.
            credit = arrondi(r["27"], 0);
            poster(t + 1, debut, fin);
        }
    }

    std::unique_ptr<TAnneeTVA> annee_;
};

TEST_P(CalculIndependant, EveryBoxOfEachQuarterIsWhatTheOperationsMake)
{
    annee_->Generer();
    verifierAnnee();
}

TEST_P(CalculIndependant, ManualEntriesAddTheirBoxesToEachQuarter)
{
    annee_->Generer();
    annee_->GenererEcritures();
    verifierAnnee();
}

TEST_P(CalculIndependant, DepositsAddTheirBoxesToEachQuarter)
{
    annee_->Generer();
    annee_->GenererAcomptes();
    verifierAnnee();
}

// Runs each test once per basis: D for debits, E for receipts.
INSTANTIATE_TEST_SUITE_P(Bases, CalculIndependant, ::testing::Values("D", "E"));

} // namespace
