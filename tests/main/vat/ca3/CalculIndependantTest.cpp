// A year of operations posted by the program's own postings. Each quarter's return, on either
// basis, is computed and posted; every box equals what this test computes from the operations
// themselves with the formulas of the form.

#include "AnneeTVA.h"
#include "CalculComptabilite.h"
#include "DeclaTVAFixture.h"
#include "DeclarationModule.h"
#include "MParamComp.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <map>

namespace {

// The boxes of a quarter as the form defines them, from the operations.
using Reference = std::map<std::string, double>;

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
        annee_.reset();
        DeclaTVAFixture::TearDown();
    }
    bool encaissement() const { return QString::fromLatin1(GetParam()) != QStringLiteral("D"); }
    static int trimestre(const QDate& Jour) { return (Jour.month() - 1) / 3; }

    // The year generated, and each quarter's boxes from its operations on the company's basis.
    void generer()
    {
        annee_->Generer();
        for (const VenteComptee& vente : encaissement() ? annee_->Recettes : annee_->Factures)
            ajouterVente(vente);
        for (const DepenseComptee& depense : annee_->Depenses)
            ajouterDepense(depense);
    }
    void ajouterVente(const VenteComptee& Vente)
    {
        Reference& r = attendu_[trimestre(Vente.Date)];
        const std::string code = Vente.Taux->Code;
        if (code == "10")
            r["04"] += Vente.Ht;
        else if (code == "00")
            r["05"] += Vente.Ht;
        else {
            r["01"] += Vente.Ht;
            const std::string ligne = code == "03" ? "08" : code == "02" ? "9B" : "09";
            r[ligne] += Vente.Ht;
            r[ligne + "T"] += Vente.Tva;
        }
    }
    void ajouterDepense(const DepenseComptee& Depense)
    {
        Reference& r = attendu_[trimestre(Depense.Date)];
        if (Depense.Intracommunautaire) {
            r["03"] += Depense.Ht;
            r["08"] += Depense.Ht;
            r["08T"] += Depense.Tva;
            r["17"] += Depense.Tva;
            r["20"] += Depense.Tva;
        } else
            r[Depense.Code == QStringLiteral("23") ? "19" : "20"] += Depense.Tva;
    }

    TCases calculer(int Id, const QDate& Debut, const QDate& Fin)
    {
        inserer(QStringLiteral("DECLA_TVA"),
            {{QStringLiteral("ID"), Id}, {QStringLiteral("DATE_DEBUT"), Debut.startOfDay()}, {QStringLiteral("DATE_FIN"), Fin.startOfDay()},
                {QStringLiteral("ETAT"), QStringLiteral("En cours")}});
        donnees::Rouvrir(md->TblListeDeclaTVA);
        if (encaissement())
            calculerEncaissement(Id, Debut, Fin);
        else
            calculerDebit(Id, Debut, Fin);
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
        md->TblDeclaTVA.Post();
        md->TblListeDeclaTVA.Edit();
        md->TblListeDeclaTVA.FieldByName(QStringLiteral("ETAT")).SetAsString(QString::fromUtf8("Déclarée"));
        md->TblListeDeclaTVA.Post();
        ExecuterProcedure(md->SpTransfertComptaTVA,
            {{"EXERCICE", 1}, {"DATE_DEBUT", Debut.startOfDay()}, {"DATE_FIN", Fin.startOfDay()}, {"DATE_DECLARATION", Fin.startOfDay()},
                {"NATURE", QString::fromUtf8("TVA déclarée")}, {"WMNT_CASE_32", c("CASE_32") + c("CASE_32J")}, {"WMNT_CASE_32A", c("CASE_32A")},
                {"WMNT_CASE_25", c("CASE_25")}, {"WMNT_CASE_25A", c("CASE_25A")}, {"WMNT_CASE_26A", 0.0}, {"WMNT_CASE_27A", c("CASE_27A")},
                {"ID_TVA", double(Id)}});
    }

    std::map<int, Reference> attendu_;
    std::unique_ptr<TAnneeTVA> annee_;
};

TEST_P(CalculIndependant, EveryBoxOfEachQuarterIsWhatTheOperationsMake)
{
    generer();
    CalculComptabilite();
    ASSERT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    double credit = 0;
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t + 1);
        const QDate debut(2025, t * 3 + 1, 1);
        const QDate fin = debut.addMonths(3).addDays(-1);
        const TCases cases = calculer(t + 1, debut, fin);
        Reference r = attendu_[t];
        // The lines of the form, from the reference's own boxes.
        r["16"] = r["08T"] + r["09T"] + r["9BT"];
        r["22"] = credit;
        r["23"] = r["19"] + r["20"] + r["22"];
        r["25"] = std::max(r["23"] - r["16"], 0.0);
        r["28"] = std::max(r["16"] - r["23"], 0.0);
        r["27"] = r["25"];
        r["32"] = r["28"];
        for (const char* code :
            {"01", "03", "04", "05", "08", "08T", "09", "09T", "9B", "9BT", "16", "17", "19", "20", "22", "23", "25", "27", "28", "32"}) {
            EXPECT_NEAR(
                ValeurCase(cases, QString::fromLatin1(code)) + ValeurCase(cases, QString::fromLatin1(code), QStringLiteral("J")), r[code], 0.005)
                << code;
        }
        credit = arrondi(r["27"], 0);
        poster(t + 1, debut, fin);
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, CalculIndependant, ::testing::Values("D", "E"));

} // namespace
